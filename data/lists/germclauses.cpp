// Filter and sort clauses of the list queries. Every id, operator, number,
// day number and direction of a request is parsed and written again from the
// parsed value; every value is bound. A malformed item or sort key is left out.
#include "data/lists/germclauses.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/sql/sqlident.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"

#include <QLocale>

namespace
{
// Turns the text of a filter and a sort request into BoundSql pieces, SQL text with placeholders
// plus the values for them in the same order. whereClause splits the filter into items and hands
// most of them to conditionClause, which picks a builder by field type; a condition across links
// comes back to conditionClause for its last hop. An empty BoundSql stands for "no condition", and
// joined drops it, which is how malformed items disappear. orderClause then puts the joins before
// the finished where clause and the sort order after it.
const QString recordSetSep = QStringLiteral(",");
const QString hopSep = QStringLiteral("||*");
const QString hopPieceSep = QStringLiteral("||^");
const QString choiceSep = QStringLiteral("##");

// Wildcards typed as part of a choice or tag are matched as themselves.
QString escapeLike(QString text)
{
    // The backslash has to go first. "50%" becomes "50\%"; were the percent sign escaped earlier,
    // this step would double its new backslash and leave the percent sign a live wildcard.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text;
}

BoundSql bound(const QString &text, const QVariant &value)
{
    return BoundSql{text, {value}};
}

BoundSql joined(const QList<BoundSql> &parts, const QString &separator)
{
    BoundSql result;
    for (const BoundSql &part : parts) {
        // Skipping empty parts keeps separators from standing alone: "a", empty, "b" give "a AND
        // b". Texts and values are appended together, so placeholders keep matching their values.
        if (part.isEmpty())
            continue;
        if (!result.isEmpty())
            result.text += separator;
        result += part;
    }
    return result;
}

bool parseField(const QString &column, int *fieldId)
{
    return sqlIdent::parseColumn(column, fieldId);
}

// ">=5", "<2.5", "!=-1": an operator of the number filter and a number.
bool parseComparison(const QString &half, QString *op, double *number)
{
    // Longer operators come first: if ">" were tried before ">=", then ">=5" would leave "=5",
    // which is not a number.
    static const QStringList operators = {QStringLiteral(">="), QStringLiteral("<="),
                                          QStringLiteral("!="), QStringLiteral(">"),
                                          QStringLiteral("<"),  QStringLiteral("=")};
    for (const QString &candidate : operators) {
        if (!half.startsWith(candidate))
            continue;
        const QString digits = half.mid(candidate.size());
        bool ok = false;
        *number = QLocale::c().toDouble(digits, &ok);
        // Digits with blanks around them are refused, even where the conversion would accept them.
        // The C locale makes the dot the decimal sign whatever the user's settings.
        if (!ok || digits.trimmed() != digits)
            return false;
        *op = candidate;
        return true;
    }
    return false;
}

BoundSql numberCondition(const QString &qualified, const QString &value)
{
    const QStringList halves = value.split(Str::semicolon());
    // Both halves must be present, but either may be empty: ">=5;<10" gives two comparisons joined
    // by AND, ">=5;" gives one, and ";" gives no condition.
    if (halves.size() != 2)
        return BoundSql();
    QList<BoundSql> conditions;
    for (const QString &half : halves) {
        if (half.isEmpty())
            continue;
        QString op;
        double number = 0;
        // One bad half drops the whole condition, not just its own side of the range.
        if (!parseComparison(half, &op, &number))
            return BoundSql();
        conditions << bound(QStringLiteral("%1 %2 ?").arg(qualified, op), number);
    }
    return joined(conditions, QStringLiteral(" AND "));
}

BoundSql dateCondition(const QString &qualified, const QString &value)
{
    const QStringList halves = value.split(Str::semicolon());
    if (halves.size() < 2)
        return BoundSql();
    QList<BoundSql> conditions;
    // The first half is the lower bound and the second the upper, both inclusive: "100;" keeps
    // days from 100 on. Halves after the second are ignored.
    const char *ops[] = {">=", "<="};
    for (int i = 0; i < 2; ++i) {
        if (halves.at(i).isEmpty())
            continue;
        int day = 0;
        if (!sqlIdent::parseInt(halves.at(i), &day))
            return BoundSql();
        conditions << bound(QStringLiteral("%1 %2 ?").arg(qualified, QLatin1String(ops[i])), day);
    }
    return joined(conditions, QStringLiteral(" AND "));
}

BoundSql choiceCondition(const QString &qualified, const QString &value)
{
    const QStringList pieces = value.split(Str::sepSub(), Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return BoundSql();
    int mode = 0;
    if (!sqlIdent::parseInt(pieces.at(0), &mode))
        return BoundSql();
    QList<BoundSql> conditions;
    for (QString choice : pieces.at(1).split(choiceSep, Qt::SkipEmptyParts)) {
        // Framing a choice in "#" makes it match whole: "3" becomes "#3#", which is not found in
        // "#13#". Splitting "#3##5#" at "##" leaves "#3" and "5#", so each end is checked on its
        // own.
        if (!choice.startsWith(QLatin1Char('#')))
            choice.prepend(QLatin1Char('#'));
        if (!choice.endsWith(QLatin1Char('#')))
            choice.append(QLatin1Char('#'));
        conditions << bound(QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(qualified),
                            QLatin1Char('%') + escapeLike(choice) + QLatin1Char('%'));
    }
    // A mode other than 0 asks for every choice to be present, 0 for at least one.
    BoundSql all = joined(conditions, mode != 0 ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    if (all.isEmpty())
        return all;
    // whereClause joins its conditions with AND, which binds tighter than OR, so the group needs
    // its own parentheses.
    return QStringLiteral("(") + all + BoundSql{QStringLiteral(")"), {}};
}

// The link column is empty: "-1" or NULL.
BoundSql emptyLink(const QString &qualified)
{
    // Comparing NULL with "-1" does not yield true, hence the separate IS NULL test. The outer
    // parentheses hold the OR together inside a longer clause.
    return bound(QStringLiteral("((%1 == ?) OR (%1 IS NULL))").arg(qualified),
                 QStringLiteral("-1"));
}

BoundSql textCondition(int type, const QString &qualified, const QString &value)
{
    const QString target = type == Enums::FT_String || type == Enums::FT_Composite
                               ? QStringLiteral("UPPER(%1)").arg(qualified)
                               : qualified;
    // A trailing asterisk asks for a prefix: "AB*" becomes "AB%", while "AB" becomes "%AB%" and
    // matches anywhere. Wildcards inside the value stay active here, as no escape is applied.
    const QString pattern = value.endsWith(QLatin1Char('*'))
                                ? value.left(value.size() - 1) + QLatin1Char('%')
                                : QLatin1Char('%') + value + QLatin1Char('%');
    return bound(target + QStringLiteral(" LIKE ?"), pattern);
}

// Hops "column ||^ linked object ||^ field ||^ field type ||^ value" joined
// by "||*": each hop but the last narrows the current table's link column to
// the records of the next object; the last one holds the condition.
BoundSql fieldLinkCondition(const QString &table, const QString &value)
{
    const QStringList hops = value.split(hopSep, Qt::SkipEmptyParts);
    QString current = table;
    QStringList opened;
    BoundSql chain;
    for (int i = 0; i < hops.size(); ++i) {
        const QStringList pieces = hops.at(i).split(hopPieceSep);
        int columnId = 0, objId = 0, fieldId = 0, type = 0;
        // Each hop needs five pieces with valid ids and type, even the ones before the last, whose
        // field, type and value are not used. A single malformed hop drops the whole condition.
        if (pieces.size() != 5 || !sqlIdent::parseId(pieces.at(0), &columnId)
            || !sqlIdent::parseId(pieces.at(1), &objId) || !sqlIdent::parseId(pieces.at(2), &fieldId)
            || !sqlIdent::parseInt(pieces.at(3), &type))
            return BoundSql();
        const QString link = current + QLatin1Char('.') + sqlIdent::column(columnId);
        const QString linked = sqlIdent::table(objId);
        if (i + 1 < hops.size()) {
            // The subselect stays open so that the next hop lands inside it. Two hops from table t
            // through A to B give "t.x IN (SELECT f0 FROM A WHERE A.y IN (SELECT f0 FROM B WHERE
            // ...))".
            chain.text += QStringLiteral("%1 IN (SELECT f0 FROM %2 WHERE ").arg(link, linked);
            opened << QStringLiteral(")");
            current = linked;
            continue;
        }
        // Asking for an empty link tests the link column of the current table itself; a subselect
        // on the linked table could not find a record that is not there.
        if (type == Enums::FT_Object && pieces.at(4) == QLatin1String("-1")) {
            chain += emptyLink(link);
        } else {
            // This call cannot recurse without end: the value was cut at the hop separators, so if
            // the type is again FT_FieldLink it lacks the five pieces and comes back empty.
            const BoundSql inner =
                GermClauses::conditionClause(type, sqlIdent::column(fieldId), pieces.at(4), linked);
            // Without an inner condition the subselect would end in a bare WHERE, so the chain is
            // given up.
            if (inner.isEmpty())
                return BoundSql();
            chain.text += QStringLiteral("%1 IN (SELECT f0 FROM %2 WHERE ").arg(link, linked);
            chain += inner;
            chain.text += QStringLiteral(")");
        }
    }
    if (hops.isEmpty())
        return BoundSql();
    // Closes one parenthesis for each hop before the last; the last hop has closed its own.
    chain.text += opened.join(QString());
    return chain;
}

BoundSql tagCondition(const QString &column, const QString &value, const QString &table)
{
    QList<BoundSql> conditions;
    for (const QString &tag : value.split(Str::comma(), Qt::SkipEmptyParts)) {
        // Only the column is raised to upper case; the tag is bound in the case it arrives in.
        // Several tags are alternatives, so one match is enough.
        conditions << bound(QStringLiteral("UPPER(%1.%2) LIKE ? ESCAPE '\\'").arg(table, column),
                            QLatin1Char('%') + escapeLike(tag) + QLatin1Char('%'));
    }
    const BoundSql any = joined(conditions, QStringLiteral(" OR "));
    if (any.isEmpty())
        return any;
    return QStringLiteral("( ") + any + BoundSql{QStringLiteral(" )"), {}};
}

BoundSql recordSetCondition(const QString &target, const QString &table)
{
    QStringList ids;
    for (const QString &piece : target.split(recordSetSep, Qt::SkipEmptyParts)) {
        int id = 0;
        // One malformed id drops the whole set condition, so the list is then not narrowed by it.
        if (!sqlIdent::parseInt(piece, &id))
            return BoundSql();
        ids << QString::number(id);
    }
    // The ids are written into the text instead of being bound, which is possible because each was
    // parsed to an int and printed again. An empty target gives "IN ()", not an empty condition.
    return BoundSql{QStringLiteral("%1.f0 IN (%2)").arg(table, ids.join(QLatin1Char(','))), {}};
}

// One parsed sort key. The two linked ids mean something only when throughLink is set; fieldId is
// then the link column to join on, not the field sorted by.
struct SortKey {
    int fieldId = 0;
    QString collation;
    QString direction;
    bool throughLink = false;
    int linkedObjId = 0;
    int linkedFieldId = 0;
};

// "numeric flag : field : direction [: linked object : linked field]"
bool parseSortKey(const QString &text, SortKey *key)
{
    const QStringList pieces = text.split(Str::colon(), Qt::SkipEmptyParts);
    if (pieces.size() < 3)
        return false;
    int numeric = 0;
    if (!sqlIdent::parseInt(pieces.at(0), &numeric) || !sqlIdent::parseId(pieces.at(1), &key->fieldId))
        return false;
    // Direction and collation become part of the SQL text, so the direction must be exactly one of
    // these two words.
    if (pieces.at(2) != QLatin1String("ASC") && pieces.at(2) != QLatin1String("DESC"))
        return false;
    key->direction = pieces.at(2);
    key->collation = numeric != 0 ? QStringLiteral("BINARY") : QStringLiteral("LOCALE");
    // "0:7:DESC:3:2" sorts by field 2 of object 3, reached through link field 7, with the LOCALE
    // collation; "1:7:ASC" sorts by field 7 itself with BINARY. Four pieces count as a plain key
    // and the fourth is ignored.
    key->throughLink = pieces.size() == 5;
    if (key->throughLink
        && (!sqlIdent::parseId(pieces.at(3), &key->linkedObjId)
            || !sqlIdent::parseId(pieces.at(4), &key->linkedFieldId)))
        return false;
    return true;
}
}

BoundSql GermClauses::conditionClause(int type, const QString &column, const QString &value,
                               const QString &table)
{
    // This comes before the column is parsed because a link chain carries its own column ids, and
    // column may then hold nothing useful.
    if (type == Enums::FT_FieldLink)
        return fieldLinkCondition(table, value);
    int fieldId = 0;
    if (!parseField(column, &fieldId))
        return BoundSql();
    const QString qualified = table + QLatin1Char('.') + sqlIdent::column(fieldId);
    switch (type) {
    case Enums::FT_Number:
    case Enums::FT_Calc:
        return numberCondition(qualified, value);
    case Enums::FT_Date:
        return dateCondition(qualified, value);
    case Enums::FT_Combi:
        return choiceCondition(qualified, value);
    case Enums::FT_Radio:
    case Enums::FT_Object:
        // An exact comparison, so NULL links are not found by "-1" here; callers send that case to
        // emptyLink first.
        return bound(qualified + QStringLiteral(" == ?"), value);
    default:
        return textCondition(type, qualified, value);
    }
}

// Items look like type, optional mode, target and value. The two references are written only when
// a record to select is named, so the caller must set them beforehand. The result has no WHERE
// keyword.
BoundSql GermClauses::whereClause(const QString &filter, int &selectFlag, int &selectId,
                           const QString &table)
{
    QList<BoundSql> conditions;
    for (const QString &item : filter.split(Str::sepList(), Qt::SkipEmptyParts)) {
        const QStringList pieces = item.split(Str::sepPair());
        if (pieces.size() != 2)
            continue;
        const QStringList key = pieces.at(0).split(Str::sepRef());
        int type = 0, mode = 0;
        if (key.size() > 2 || !sqlIdent::parseInt(key.at(0), &type)
            || (key.size() == 2 && !sqlIdent::parseInt(key.at(1), &mode)))
            continue;
        const QStringList targetValue = pieces.at(1).split(Str::sepRef());
        if (targetValue.size() != 2)
            continue;
        const QString &target = targetValue.at(0);
        const QString &value = targetValue.at(1);

        // This type adds no condition; it only names the record to select. If several are given,
        // the last one that parses wins.
        if (type == 100) {
            int recId = 0;
            if (sqlIdent::parseInt(target, &recId)) {
                selectFlag = 0;
                selectId = recId;
            }
            continue;
        }
        if (type == 102) {
            conditions << recordSetCondition(target, table);
            continue;
        }
        int fieldId = 0;
        // For FT_FieldLink the target need not be an id; fieldId stays 0 and the column built from
        // it is not used.
        if (type != Enums::FT_FieldLink && !sqlIdent::parseId(target, &fieldId))
            continue;
        const QString column = sqlIdent::column(fieldId);
        if (type == Enums::FT_String && mode == 8)
            conditions << tagCondition(column, value, table);
        else if (type == Enums::FT_Object && value == QLatin1String("-1"))
            conditions << emptyLink(table + QLatin1Char('.') + column);
        else
            conditions << conditionClause(type, column, value, table);
    }
    return joined(conditions, QStringLiteral(" AND "));
}

// The returned function keeps the host pointer, so the host must outlive it. A null host, a
// negative object id or an unknown object or field answers false.
GermClauses::TimeFields GermClauses::timeFieldsOf(MainHost *host)
{
    return [host](int objId, int fieldId) {
        const omObject *object = host && objId >= 0 ? host->objById(objId) : nullptr;
        const omField *field = object ? omObject::fieldById(object, fieldId) : nullptr;
        return field && field->type == Enums::FT_Time;
    };
}

BoundSql GermClauses::orderClause(const QString &table, const QString &sort, const BoundSql &where,
                                  const TimeFields &timeFields, bool reversed)
{
    // A link table's records belong to no object of their own.
    sqlIdent::Table parsed;
    const int tableObjId = sqlIdent::parseTable(table, &parsed) && !parsed.isLink() ? parsed.first : -1;

    QList<SortKey> keys;
    const QStringList keyTexts = sort.split(Str::sepList(), Qt::SkipEmptyParts);
    // More than two keys are not cut down to two: none is used and the records are ordered by f0
    // alone. One malformed key likewise discards the other.
    if (keyTexts.size() <= 2) {
        for (const QString &text : keyTexts) {
            SortKey key;
            if (!parseSortKey(text, &key)) {
                keys.clear();
                break;
            }
            keys << key;
        }
    }

    QString joins;
    QStringList order;
    for (const SortKey &key : keys) {
        QString source = table;
        if (key.throughLink) {
            // Numbering by position keeps aliases distinct even when both keys join the same
            // table; a plain first key and a linked second one give "j2". The left join keeps
            // records whose link is empty.
            source = QStringLiteral("j%1").arg(order.size() + 1);
            joins += QStringLiteral(" LEFT JOIN %1 AS %2 ON %3.%4=%2.f0")
                         .arg(sqlIdent::table(key.linkedObjId), source, table,
                              sqlIdent::column(key.fieldId));
        }
        const int sortField = key.throughLink ? key.linkedFieldId : key.fieldId;
        const int sortObjId = key.throughLink ? key.linkedObjId : tableObjId;
        QString value = source + QLatin1Char('.') + sqlIdent::column(sortField);
        // Without its colon "09:30" sorts as "0930". The function may be empty, so it is tested
        // before the call.
        if (timeFields && timeFields(sortObjId, sortField))
            value = QStringLiteral("REPLACE(%1, ':', '')").arg(value);
        // NULLs come first ascending and last descending: turning every key
        // turns the whole order.
        const QString direction = !reversed ? key.direction
            : key.direction == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
        order << QStringLiteral("%1 COLLATE %2 %3").arg(value, key.collation, direction);
    }
    // f0 settles ties between equal keys, and it turns with them, so the reversed order mirrors
    // the normal one.
    order << table + (reversed ? QStringLiteral(".f0 DESC") : QStringLiteral(".f0"));

    // SQL wants joins, where and order in this sequence. The joins hold no placeholders, so the
    // values of the where clause still line up.
    BoundSql tail{joins, {}};
    tail += where;
    tail.text += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return tail;
}

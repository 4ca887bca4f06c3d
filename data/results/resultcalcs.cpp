// Result fields: per row the sums of fields of linked records, calculation
// by calculation, under link, value, date and period conditions.
#include "data/results/resultquery.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"

#include <QDate>
#include <QHash>

// The working state of one calculation: its object's name table and the
// pieces of its statements.
class ResultCalc
{
public:
    // Keeps references to query and calc, so both must outlive the object; resultField builds a
    // new one for each calculation.
    ResultCalc(ResultQuery &query, const omFormResResFieldCalc &calc, int dateSign, int periodMode)
        : query(query), calc(calc), dateSign(dateSign), periodMode(periodMode),
          names(query.host)
    {
    }

    // Must succeed before sums is called: it sets object and groupKey, which sums uses without a
    // check.
    bool prepare(const ResultIds &ids);
    // The grouped sums: main id text -> sum.
    bool sums(QHash<QString, double> *out);

private:
    bool fail(ResultFailure kind) { query.failure = kind; return false; }
    int nameIndex(const QString &name) const;
    bool valueConditions();
    bool dateCondition();
    // The condition on a column of the name table: on the calculation
    // object itself, or through one or two object links.
    bool columnCondition(int index, const QString &name, const BoundSql &test, BoundSql *out);
    void append(const BoundSql &condition);

    ResultQuery &query;
    const omFormResResFieldCalc &calc;
    int dateSign;
    int periodMode;
    ExportHelper names;
    omObject *object = nullptr;
    // Id of the calculation object's link field whose column the sums are grouped by; -1 until
    // prepare has set it.
    int groupKey = -1;
    bool throughLink = false;
    QHash<QString, QString> linkMap; // intermediate record -> main record
    QList<BoundSql> linkClauses;     // one per chunk of ids; none without a link condition
    BoundSql conditions;             // value and date conditions joined by " AND "
};

int ResultCalc::nameIndex(const QString &name) const
{
    for (int i = 0; i < names.colNames.size(); ++i)
        if (names.colNames.value(i) == name)
            return i;
    return -1;
}

// run binds values by position, so the text and the values of a condition have to be added
// together and in the same order.
void ResultCalc::append(const BoundSql &condition)
{
    if (!conditions.isEmpty())
        conditions.text += QStringLiteral(" AND ");
    conditions += condition;
}

// Works out how the calculation's records reach the main object, then collects the conditions. A
// direct link has the main record's id in the group column; a field link first needs a look-up
// through an intermediate object.
bool ResultCalc::prepare(const ResultIds &ids)
{
    object = query.host->objById(calc.objId);
    if (!object)
        return fail(ResultFailure::CalcStructure);
    // The conditions name their columns as text, so this table has to be filled before
    // valueConditions and dateCondition look names up.
    for (omField *field : object->fields)
        if (field->isBasicColumnType())
            names.columns(object->id, object->fullName(), field, QString(), QString(), -1, true);

    omField *link = omObject::fieldById(object, calc.linkFieldId);
    if (!link)
        return fail(ResultFailure::CalcStructure);
    if (link->type != Enums::FT_FieldLink) {
        groupKey = calc.linkFieldId;
        if (query.options.linkCondition)
            linkClauses = ids.inClauses(sqlIdent::column(groupKey));
    } else {
        // The records reach the main object through the object that the
        // field link's own object link points at.
        const auto *fieldLink = static_cast<omFieldLinkField *>(link);
        omField *objectLink = omObject::fieldById(object, fieldLink->linkFieldId);
        if (!objectLink || objectLink->type != Enums::FT_Object)
            return fail(ResultFailure::CalcStructure);
        const int middle = static_cast<omObjLinkField *>(objectLink)->linkedObjectId;
        if (!query.host->objById(middle))
            return fail(ResultFailure::CalcStructure);
        // Reads for each intermediate record its own id and the main id it shows. If records 7 and
        // 9 both show main record 3, linkMap holds 7 -> 3 and 9 -> 3, and sums adds both groups to
        // record 3.
        const QString head = QStringLiteral("SELECT f0, %1 FROM %2 WHERE ")
                                 .arg(sqlIdent::column(fieldLink->shownFieldId), sqlIdent::table(middle));
        QList<QVariantList> read;
        QList<int> middleIds;
        // The look-up is limited to the given ids even when linkCondition is off; sums relies on
        // that to drop the groups of other records, whose ids linkMap then lacks.
        for (const BoundSql &in : ids.inClauses(sqlIdent::column(fieldLink->shownFieldId))) {
            if (!query.run(head + in, &read))
                return fail(ResultFailure::Lookup);
            for (const QVariantList &row : qAsConst(read)) {
                linkMap.insert(dbText::value(row.at(0)), dbText::value(row.at(1)));
                middleIds << row.at(0).toInt();
            }
        }
        groupKey = objectLink->id;
        throughLink = true;
        if (query.options.linkCondition)
            linkClauses = ResultIds{middleIds, {}}.inClauses(sqlIdent::column(groupKey));
    }
    return valueConditions() && dateCondition();
}

// test is the part after the column name, such as "> ?". For a column of a linked object the test
// moves into a sub-select on that object, and the calculation's link column is matched against the
// ids it yields.
bool ResultCalc::columnCondition(int index, const QString &name, const BoundSql &test,
                                 BoundSql *out)
{
    const QPair<int, int> ids = names.colIds.value(index);
    const BoundSql onField = sqlIdent::column(ids.second) + QStringLiteral(" ") + test;
    if (ids.first == object->id) {
        *out = onField;
        return true;
    }
    omObjLinkField *firstHop = nullptr;
    for (omField *field : omObject::fieldsOfType(object, Enums::FT_Object)) {
        // The added dot makes sure that a whole name part matches: a link named Part does not take
        // the name Partner.City.
        if (name.startsWith(field->fullName() + QLatin1Char('.'))) {
            firstHop = static_cast<omObjLinkField *>(field);
            break;
        }
    }
    if (!firstHop)
        return fail(ResultFailure::CalcCondition);
    BoundSql inner = QStringLiteral("SELECT f0 FROM %1 WHERE ").arg(sqlIdent::table(ids.first)) + onField;
    const int target = firstHop->linkedObjectId;
    // The first link does not lead straight to the column's object, so one more link is looked for
    // on its target. The first link field that points there is used; a longer chain fails.
    if (target != ids.first) {
        omField *secondHop = nullptr;
        for (omField *field : omObject::fieldsOfType(query.host->objById(target), Enums::FT_Object)) {
            if (static_cast<omObjLinkField *>(field)->linkedObjectId == ids.first) {
                secondHop = field;
                break;
            }
        }
        if (!secondHop)
            return fail(ResultFailure::CalcCondition);
        inner = QStringLiteral("SELECT f0 FROM %1 WHERE %2 IN (")
                    .arg(sqlIdent::table(target), sqlIdent::column(secondHop->id))
                + inner + BoundSql{QStringLiteral(")"), {}};
    }
    *out = QStringLiteral("%1 IN (").arg(sqlIdent::column(firstHop->id)) + inner
           + BoundSql{QStringLiteral(")"), {}};
    return true;
}

namespace
{
// The comparison of a value condition as SQL; empty for one not allowed.
QString sqlOperator(const QString &op)
{
    if (op == QLatin1String("="))
        return QStringLiteral("==");
    if (op == QStringLiteral("\u2264"))
        return QStringLiteral("<=");
    if (op == QStringLiteral("\u2265"))
        return QStringLiteral(">=");
    static const QStringList allowed{">=", "<=", ">", "<", "==", "!="};
    return allowed.contains(op) ? op : QString();
}
}

// Adds one condition per part of the condition text, all joined by AND. A text that is not empty
// but splits into nothing is a failure, so that it cannot silently widen the sum.
bool ResultCalc::valueConditions()
{
    if (calc.condition.isEmpty())
        return true;
    const QStringList all = calc.splitConditions();
    if (all.isEmpty())
        return fail(ResultFailure::CalcCondition);
    for (const QString &text : all) {
        const QStringList parts = omFormRes::parseCondition(text);
        const QString &name = parts.at(0);
        // Only the comparison and the bound value go into the statement.
        const QString sqlOp = sqlOperator(parts.at(1));
        const int index = nameIndex(name);
        if (sqlOp.isEmpty() || index < 0)
            return fail(ResultFailure::CalcCondition);
        QVariant value = parts.at(2);
        const omField *field = names.colFields.value(index);
        // A date in the format given by formulas() is bound as its Julian day number; a text that
        // is no such date is bound unchanged.
        if (field && field->type == Enums::FT_Date) {
            const QDate date = QDate::fromString(parts.at(2), query.formulas()->dateFormat());
            if (date.isValid())
                value = date.toJulianDay();
        }
        BoundSql condition;
        if (!columnCondition(index, name, BoundSql{sqlOp + QStringLiteral(" ?"), {value}}, &condition))
            return false;
        append(condition);
    }
    return true;
}

// Adds nothing without a date field or for a result type other than 2 and 3. Type 2 compares with
// the request's single date, where a dateSign of 1 means no limit; type 3 needs a full period, and
// periodMode picks the part of it.
bool ResultCalc::dateCondition()
{
    if (calc.dateField.isEmpty())
        return true;
    const int type = query.form->resultType;
    if (type == 2 && dateSign != 1) {
        const QString name = calc.dateFieldName();
        const int index = nameIndex(name);
        if (index < 0)
            return fail(ResultFailure::CalcCondition);
        BoundSql condition;
        const BoundSql test{Enums::comparisonSign(dateSign) + QStringLiteral(" ?"), {query.dateValue}};
        if (!columnCondition(index, name, test, &condition))
            return false;
        append(condition);
    } else if (type == 3) {
        if (!query.periodGiven)
            return fail(ResultFailure::Period);
        const QString name = calc.dateFieldName();
        const int index = nameIndex(name);
        if (index < 0)
            return fail(ResultFailure::CalcCondition);
        BoundSql test;
        // For a period from 100 to 130, mode 1 takes days up to 99, mode 2 up to 130 and mode 3
        // from 100 to 130. Modes 1 and 3 together thus cover the days of mode 2.
        if (periodMode == 1) {
            test = BoundSql{QStringLiteral("< ?"), {query.periodFrom}};
        } else if (periodMode == 2) {
            test = BoundSql{QStringLiteral("<= ?"), {query.periodTo}};
        } else if (periodMode == 3) {
            // The "within" test names its column twice.
            test = BoundSql{QStringLiteral(">= ? AND %1 <= ?")
                                .arg(sqlIdent::column(names.colIds.value(index).second)),
                            {query.periodFrom, query.periodTo}};
        } else {
            return true;
        }
        BoundSql condition;
        if (!columnCondition(index, name, test, &condition))
            return false;
        append(condition);
    }
    return true;
}

// Runs one grouped statement per chunk of ids, or a single one over the whole table when
// linkCondition is off, and adds the results up by main record.
bool ResultCalc::sums(QHash<QString, double> *out)
{
    const QString key = sqlIdent::column(groupKey);
    const QString head = QStringLiteral("SELECT %1, SUM(%2) FROM %3")
                             .arg(key, sqlIdent::column(calc.sumFieldId), sqlIdent::table(object->id));
    const BoundSql groupBy{QStringLiteral(" GROUP BY ") + key, {}};
    QList<BoundSql> statements;
    if (!query.options.linkCondition) {
        statements << (conditions.isEmpty() ? head + groupBy
                                            : head + (QStringLiteral(" WHERE ") + conditions) + groupBy);
    } else {
        for (const BoundSql &link : qAsConst(linkClauses)) {
            BoundSql where = QStringLiteral(" WHERE ") + link;
            if (!conditions.isEmpty())
                where += QStringLiteral(" AND ") + conditions;
            statements << head + where + groupBy;
        }
    }
    QList<QVariantList> read;
    for (const BoundSql &statement : qAsConst(statements)) {
        // run empties read before it starts, so a failed chunk does not count the rows of the
        // previous one again.
        query.run(statement, &read); // a refused statement adds nothing
        for (const QVariantList &row : qAsConst(read)) {
            QString id = dbText::value(row.at(0));
            if (throughLink)
                id = linkMap.value(id);
            if (!id.isEmpty())
                (*out)[id] += row.at(1).toDouble();
        }
    }
    return true;
}

// Adds the calculations of one field into its column, each with its sign. A row that gets no sum
// keeps its cell as it was, which after resetMatrix is empty rather than 0.
bool ResultQuery::resultField(const omFormResResField &field, int column, const ResultIds &ids,
                              QString *total)
{
    QHash<QString, int> rowOf;
    // Walking backwards lets the lower row overwrite: with id 7 in rows 0 and 2, the sum goes to
    // row 0 and row 2 gets none.
    for (int r = rows.size() - 1; r >= 0; --r)
        rowOf.insert(rows.at(r).value(idColumn), r); // the first row wins
    double sum = 0;
    for (const omFormResResFieldCalc::Ptr &calc : field.calcs) {
        ResultCalc step(*this, *calc, field.dateSign, field.periodMode);
        QHash<QString, double> sums;
        if (!step.prepare(ids) || !step.sums(&sums))
            return false;
        const double sign = calc->plus ? 1 : -1;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            const int r = rowOf.value(it.key(), -1);
            if (r < 0)
                continue; // a record that is no row of this pass
            QString &cell = rows[r][column];
            // The cell carries the running value as text between calculations: 10 from a plus
            // calculation and 4 from a minus one leave 6. The total is built from the sums
            // themselves, not from the cells.
            const double value = (cell.isEmpty() ? 0 : readNumber(cell)) + sign * it.value();
            cell = dbText::fixed(value, field.decimals);
            sum += sign * it.value();
        }
    }
    if (total)
        *total = dbText::fixed(sum, field.decimals);
    return true;
}

// Stops at the first field that fails; columns already filled stay filled. totals gets entries
// only for fields with a total, so its positions do not follow k.
bool ResultQuery::computeResultFields(const ResultIds &ids, int firstColumn, QStringList *totals)
{
    for (int k = 0; k < form->resultFields.size(); ++k) {
        const omFormResResField &field = *form->resultFields.at(k);
        QString total;
        if (!resultField(field, firstColumn + k, ids, totals && field.total ? &total : nullptr))
            return false;
        if (totals && field.total)
            *totals << total;
    }
    return true;
}

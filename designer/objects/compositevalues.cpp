/*
 * Builds the text of a composite formula for one record, in steps that must run in order. prepare
 * registers the object's columns and keeps the paths of those the formula names, readRecordValues
 * fetches their stored values by column index, setDisplayValues turns these into shown texts by
 * reference name, and calcComposite puts them into the formula and works out its function markers
 * through evaluate. An evaluator that returns false leaves its marker in the text as written; true
 * with an empty result removes it. The read plan, the prepared query and the linked cells are kept
 * between records, so const reads still change the instance.
 */
#include "designer/objects/compositevalues.h"

#include "core/str.h"
#include "data/lists/linkpathcolumns.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"
#include "data/transfer/exporthelper.h"
#include "formula/numbertext.h"
#include "formula/textfunc.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

#include <algorithm>

namespace {

// An entry of columnPaths is the column index, itemSep and the path, whose hops are parted by
// hopSep: index 7 with two hops reads 7||,first||.second. prepare writes the entries and readPlan
// splits them, so both must use the same marks.
const QString itemSep = QStringLiteral("||,");
const QString hopSep = QStringLiteral("||.");
const QString innerSep = QStringLiteral("||+");

// The text without one pair of enclosing quotes; false when it has none.
bool unquote(const QString &text, QString *inner)
{
    // Straight quotes, guillemets and curly quotes count. The opening and closing mark must belong
    // to the same pair.
    static const QList<QPair<QChar, QChar>> pairs{
        {QLatin1Char('"'), QLatin1Char('"')}, {QChar(0x00AB), QChar(0x00BB)}, {QChar(0x201C), QChar(0x201D)}};
    for (const auto &pair : pairs) {
        // The size test keeps a lone straight quote from matching as both its own start and end.
        // Just the outer pair goes; quotes further in stay.
        if (text.size() >= 2 && text.startsWith(pair.first) && text.endsWith(pair.second)) {
            *inner = text.mid(1, text.size() - 2);
            return true;
        }
    }
    return false;
}

QString twoDigits(int n)
{
    return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
}

} // namespace

// May be called again with another formula: the registry and all column maps are emptied first, so
// no column of an earlier object survives. Without an object the maps stay empty and nothing can
// be read.
void compositeValues::prepare(const omObject *object, const QString &formula, ExportHelper *registry)
{
    objectId = object ? object->id : -1;
    wrongFormat = Str::wrongRequestFormat();
    compositeFormula = formula;
    referencedNames = usefulFunctions::templateFieldNames(formula, true);
    functionItems = usefulFunctions::templateFunctionMarkers(formula);
    registry->clear();
    // readPlan compares paths only, and the table name in its statement comes from objectId.
    // Dropping the plan here keeps a statement for another object with equal paths from being
    // reused.
    plan = ReadPlan();
    columnPaths.clear();
    columnDecimals.clear();
    columnKinds.clear();
    columnNames.clear();
    nameKinds.clear();
    if (!object)
        return;
    for (omField *field : object->fields) {
        if (field->type == 4 || field->type == 9)
            continue;
        if (field->type == 1 && static_cast<const omStringField *>(field)->subtype == 6)
            continue;
        registry->columns(object->id, object->fullName(), field, QString(), QString(), -1, true, false);
    }
    QList<int> indexes = registry->colNames.keys();
    // The keys come in no useful order. Sorting makes the order of columnPaths repeatable and lets
    // the lowest index win where a name occurs twice in nameKinds.
    std::sort(indexes.begin(), indexes.end());
    for (int index : qAsConst(indexes)) {
        const omField *field = registry->colFields.value(index);
        if (!field)
            continue;
        Kind kind;
        kind.type = field->type;
        if (field->type == 24)
            kind.resultKind = static_cast<const omCalcField *>(field)->resultKind;
        const QString name = registry->colNames.value(index);
        columnKinds.insert(index, kind);
        columnNames.insert(index, name);
        // Kinds and names are kept for every registered column with a field, paths and decimals
        // just for the columns the formula names.
        if (!nameKinds.contains(name))
            nameKinds.insert(name, kind);
        if (!referencedNames.contains(name))
            continue;
        // Taken before the append, so it is the place the new path is about to get. columnDecimals
        // is keyed by this position and not by the column index; OwnColumn carries both to join
        // them again.
        const int position = columnPaths.size();
        columnPaths << QString::number(index) + itemSep + registry->colRefs.value(index);
        if (field->type == 2)
            columnDecimals.insert(position, static_cast<const omNumberField *>(field)->decimals);
        else if (field->type == 24)
            columnDecimals.insert(position, static_cast<const omCalcField *>(field)->decimals);
    }
}

// Parses columnPaths into the columns of the record itself, read by one statement, and the linked
// ones, read cell by cell. The result is rebuilt when columnPaths, a public member, no longer
// equals the list the plan was made from.
const compositeValues::ReadPlan &compositeValues::readPlan() const
{
    // A run reads every record with the same paths: they are parsed once.
    if (plan.planned && plan.paths == columnPaths)
        return plan;
    plan = ReadPlan();
    plan.planned = true;
    plan.paths = columnPaths;
    for (int position = 0; position < columnPaths.size(); ++position) {
        const QStringList parts = columnPaths.at(position).split(itemSep, Qt::SkipEmptyParts);
        // An entry with an empty path leaves one part after the split and is passed over, so that
        // column gets no value at all.
        if (parts.size() != 2)
            continue;
        int index = -1;
        const QStringList hops = parts.at(1).split(hopSep, Qt::SkipEmptyParts);
        linkPathColumns::Path path;
        if (!sqlIdent::parseInt(parts.at(0), &index) || hops.isEmpty()
            || !linkPathColumns::parsePath(hops, innerSep, &path)) {
            // The plan is already marked as planned, so a malformed path is remembered and each
            // later record fails at once without parsing again.
            plan.malformed = true;
            return plan;
        }
        // One hop means the value stands in the object's own table; more hops lead through links
        // to other tables.
        if (path.size() == 1)
            plan.own << OwnColumn{position, index, path.first().fieldId};
        else
            plan.linked << qMakePair(index, path);
    }
    // The column list of the statement is built from the sorted list, and readRecordValues takes
    // result value i for own column i. Sorting after the statement was built would mix up the
    // values.
    std::stable_sort(plan.own.begin(), plan.own.end(),
                     [](const OwnColumn &a, const OwnColumn &b) { return a.fieldId < b.fieldId; });
    QStringList columns;
    for (const OwnColumn &column : qAsConst(plan.own))
        columns << sqlIdent::column(column.fieldId);
    // The record id is bound at the question mark, which lets one prepared statement serve all
    // records. Without own columns the select list is empty, and readRecordValues then leaves the
    // statement alone.
    plan.ownStatement = QStringLiteral("SELECT %1 FROM %2 WHERE f0 = ?")
                            .arg(columns.join(QStringLiteral(", ")), sqlIdent::table(objectId));
    return plan;
}

// Fills `values` with stored texts, not yet fit for display; setDisplayValues does that part. It
// is emptied first, so after a failure nothing of the previous record remains in it.
bool compositeValues::readRecordValues(const QSqlDatabase &db, int recordId, QMap<int, QString> *values,
                                       QString *error) const
{
    values->clear();
    const ReadPlan &read = readPlan();
    if (read.malformed) {
        *error = wrongFormat;
        return false;
    }
    if (!read.own.isEmpty()) {
        // The statement is the same for every record of a run: prepared once per connection.
        if (!ownQuery || ownQueryConnection != db.connectionName() || ownQuery->lastQuery() != read.ownStatement) {
            ownQuery.reset(new QSqlQuery(db));
            ownQuery->setForwardOnly(true);
            ownQueryConnection = db.connectionName();
            if (!ownQuery->prepare(read.ownStatement)) {
                *error = ownQuery->lastError().text();
                // A query that could not be prepared is thrown away, so the next record tries to
                // prepare it afresh.
                ownQuery.reset();
                return false;
            }
        }
        QSqlQuery &query = *ownQuery;
        query.addBindValue(recordId);
        if (!query.exec()) {
            *error = query.lastError().text();
            return false;
        }
        // A record that is not found is no failure: its columns are filled from null values. A
        // column with decimals then reads as zero, for example 0.00 with two decimals.
        const bool found = query.next();
        for (int i = 0; i < read.own.size(); ++i) {
            const OwnColumn &column = read.own.at(i);
            const QVariant value = found ? query.value(i) : QVariant();
            QString text = dbText::value(value);
            const auto decimals = columnDecimals.constFind(column.position);
            if (decimals != columnDecimals.constEnd())
                text = QString::number(value.toDouble(), 'f', decimals.value());
            values->insert(column.index, text);
        }
        // Ends the result set but keeps the statement prepared for the next record.
        query.finish();
    }
    if (!read.linked.isEmpty()) {
        // One RecordCells object serves all records until finishReading lets go of it.
        if (!linkedCells)
            linkedCells.reset(new linkPathColumns::RecordCells);
        const QString start = QString::number(recordId);
        for (const auto &column : read.linked)
            values->insert(column.first, linkedCells->cell(db, start, column.second));
    }
    return true;
}

// Rebuilds recordValues from scratch, keyed by reference name, which is how the formula and its
// functions look values up. A column index that prepare did not register is skipped.
void compositeValues::setDisplayValues(const QMap<int, QString> &values)
{
    recordValues.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!columnKinds.contains(it.key()))
            continue;
        const Kind kind = columnKinds.value(it.key());
        QString text = it.value();
        // Dates are stored as Julian day numbers: 2451545 becomes 01.01.2000 with the format
        // dd.MM.yyyy. An empty text, 0 and anything that is not a whole number stay as they are.
        // dateFormat has to be set before this runs.
        if (kind.isDate()) {
            bool ok = false;
            const qint64 day = text.toLongLong(&ok);
            if (!text.isEmpty() && text != QLatin1String("0") && ok)
                text = QDate::fromJulianDay(day).toString(dateFormat);
        } else if (kind.type == 5) {
            // Stored without a colon: 0930 is shown as 09:30. A text that is no valid time is kept
            // unchanged.
            const QTime time = QTime::fromString(text, QStringLiteral("HHmm"));
            if (time.isValid())
                text = time.toString(QStringLiteral("HH:mm"));
        } else if (kind.type == 21 && !text.isEmpty()) {
            // Choices are stored between number signs: #red##blue# splits into #red and blue#, is
            // joined to #red, blue# and ends as red, blue.
            text = text.split(QStringLiteral("##"), Qt::SkipEmptyParts)
                       .join(QStringLiteral(", "))
                       .remove(QLatin1Char('#'));
        }
        recordValues.insert(columnNames.value(it.key()), text);
    }
}

// Constants are replaced before record values, so a constant whose text holds a bracketed field
// name gets that field's value too. A function marker such as [Upper(City)] is untouched by the
// plain replacement of [City], since the brackets must enclose the bare name.
QString compositeValues::calcComposite(TextFunc &words) const
{
    QString text = compositeFormula;
    for (auto it = stringConstants.cbegin(); it != stringConstants.cend(); ++it)
        text.replace(QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
    for (auto it = recordValues.cbegin(); it != recordValues.cend(); ++it)
        text.replace(QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
    // Results are collected first and put in afterwards. The functions take their arguments from
    // recordValues and not from the text, so the outcome of one cannot become the argument of
    // another.
    QList<QPair<QString, QString>> results;
    for (const QString &item : functionItems) {
        QString result;
        if (evaluate(item, words, &result))
            results << qMakePair(item, result);
    }
    for (const auto &result : qAsConst(results))
        text.replace(QLatin1Char('[') + result.first + QLatin1Char(']'), result.second);
    return text;
}

bool compositeValues::evaluate(const QString &item, TextFunc &words, QString *result) const
{
    // The first opening and the last closing parenthesis bound the arguments, so parentheses
    // inside them are kept. `call` includes its own opening parenthesis, as in Upper(, and the
    // comparisons below rely on that.
    const int open = item.indexOf(QLatin1Char('('));
    const int close = item.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < 0 || close < open)
        return false;
    const QString call = item.left(open + 1);
    const QString args = item.mid(open + 1, close - open - 1);
    // A question mark marks a condition, which String( alone accepts; with any other function the
    // marker fails here.
    if (args.contains(QLatin1Char('?')))
        return call == QLatin1String("String(") && evaluateCondition(args, result);
    if (call == QLatin1String("Fill(")) {
        // Fill(Number,5) pads the value of Number to width 5. The last comma is the divider, so a
        // name may contain commas itself.
        const int comma = args.lastIndexOf(QLatin1Char(','));
        if (comma < 0)
            return false;
        const QString name = args.left(comma);
        bool ok = false;
        const int width = args.mid(comma + 1).toInt(&ok);
        if (!ok || !recordValues.contains(name))
            return false;
        *result = TextFunc::padNumber(recordValues.value(name), width);
        return true;
    }
    if (call == QLatin1String("Split("))
        return evaluateSplit(args, result);
    if (call.compare(QLatin1String("Week("), Qt::CaseInsensitive) == 0)
        return evaluateWeek(call, args, result);
    return evaluateOnField(call, args, words, result);
}

// Handles name, operator, comparison value, question mark and two answers parted by a colon. For
// Price>10?"high":"low" and a price of 15 the name is Price, 15 > 10 picks "high", and the quotes
// are dropped.
bool compositeValues::evaluateCondition(const QString &args, QString *result) const
{
    static const QRegularExpression opExpr(QStringLiteral("[=><]{1}"));
    const QRegularExpressionMatch match = opExpr.match(args);
    if (!match.hasMatch())
        return false;
    const QString name = args.left(match.capturedStart());
    const QChar op = match.captured().at(0);
    const QStringList rest = args.mid(match.capturedEnd()).split(QLatin1Char('?'), Qt::KeepEmptyParts);
    // Exactly one question mark may follow the operator, so an answer that contains one makes the
    // marker fail.
    if (rest.size() != 2)
        return false;
    const QString compare = rest.at(0);
    const int colon = rest.at(1).indexOf(QLatin1Char(':'));
    if (colon < 0 || !recordValues.contains(name))
        return false;
    const QString first = rest.at(1).left(colon);
    const QString second = rest.at(1).mid(colon + 1);
    const QString value = recordValues.value(name);

    QString chosen;
    double compareNumber = 0;
    double valueNumber = 0;
    // When the comparison value is no number, the texts are tested for equality whichever operator
    // was written. When it is a number but the field's value is not, neither answer is chosen and
    // the result is empty.
    if (!numberText::readNumber(compare, compareNumber)) {
        chosen = value == compare ? first : second;
    } else if (numberText::readNumber(value, valueNumber)) {
        const bool firstChosen = (op == QLatin1Char('=') && valueNumber == compareNumber)
            || (op == QLatin1Char('>') && valueNumber > compareNumber)
            || (op == QLatin1Char('<') && valueNumber < compareNumber);
        chosen = firstChosen ? first : second;
    }
    QString inner;
    if (unquote(chosen, &inner))
        chosen = inner;
    else if (recordValues.contains(chosen))
        chosen = recordValues.value(chosen);
    *result = chosen;
    return true;
}

// For Name,"-",2 the two marks are found at 4 and 7, which gives the name Name, the separator -
// and the number 2. A value a-b-c then yields b.
bool compositeValues::evaluateSplit(const QString &args, QString *result) const
{
    const int first = args.indexOf(QStringLiteral(",\""));
    const int last = args.lastIndexOf(QStringLiteral("\","));
    if (first < 0 || last < first + 1)
        return false;
    const QString name = args.left(first);
    const QString separator = args.mid(first + 2, last - first - 2);
    const int number = args.mid(last + 2).toInt();
    // Pieces count from 1. A text that is no number converts to 0 and is refused here, while a
    // number past the last piece gives an empty result.
    if (number <= 0)
        return false;
    const QStringList pieces = recordValues.value(name).split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    *result = pieces.value(number - 1);
    return true;
}

// The argument is a date field and a mode. A value that does not parse in dateFormat, or an
// unknown mode, gives an empty text and still counts as worked out. For 1 January 2000, a
// Saturday, number gives 6, as Qt counts Monday as 1.
bool compositeValues::evaluateWeek(const QString &call, const QString &args, QString *result) const
{
    const int comma = args.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    const QString name = args.left(comma);
    const QString mode = args.mid(comma + 1).trimmed();
    const QDate date = QDate::fromString(recordValues.value(name), dateFormat);
    QString text;
    if (date.isValid()) {
        if (mode == QLatin1String("number"))
            text = QString::number(date.dayOfWeek());
        else if (mode == QLatin1String("short") || mode == QLatin1String("\"ddd\""))
            text = QLocale::system().dayName(date.dayOfWeek(), QLocale::ShortFormat);
        else if (mode == QLatin1String("full") || mode == QLatin1String("\"dddd\""))
            text = QLocale::system().dayName(date.dayOfWeek(), QLocale::LongFormat);
    }
    if (!text.isEmpty()) {
        // The spelling of the call sets the first letter: Week( gives a capital, any other casing
        // such as week( a small one. The emptiness test above is needed because at(0) requires a
        // character.
        const QChar head = call == QLatin1String("Week(") ? text.at(0).toUpper() : text.at(0).toLower();
        text.replace(0, 1, head);
    }
    *result = text;
    return true;
}

// The argument must be exactly a name in recordValues. Functions from the word table are tried
// first, then letter case, then dates and times in words; what is left is a character position, or
// a date part if the field is a date.
bool compositeValues::evaluateOnField(const QString &call, const QString &args, TextFunc &words,
                                      QString *result) const
{
    if (!recordValues.contains(args))
        return false;
    const QString value = recordValues.value(args);
    const QMap<QString, NumberFunction> table = words.functionTable();
    const auto entry = table.constFind(call);
    if (entry != table.constEnd()) {
        *result = words.formatNumber(entry->code, entry->language, value, entry->capital);
        return true;
    }
    if (call == QLatin1String("Lower(")) {
        *result = value.toLower();
        return true;
    }
    if (call == QLatin1String("Upper(")) {
        *result = value.toUpper();
        return true;
    }
    if (call == QLatin1String("Capital(")) {
        *result = value.isEmpty() ? value : value.at(0).toUpper() + value.mid(1);
        return true;
    }
    QString language;
    if (TextFunc::hasDate(call, language)) {
        *result = words.dateInWords(language, value, dateFormat, false, false);
        return true;
    }
    if (TextFunc::hasDateW(call, language)) {
        *result = words.dateInWords(language, value, dateFormat, true, false);
        return true;
    }
    if (TextFunc::hasDateW2(call, language)) {
        *result = words.dateInWords(language, value, dateFormat, true, true);
        return true;
    }
    if (TextFunc::hasTimeW(call, language)) {
        *result = words.timeInWords(language, value, false);
        return true;
    }
    if (TextFunc::hasTimeW2(call, language)) {
        *result = words.timeInWords(language, value, true);
        return true;
    }
    if (!nameKinds.contains(args))
        return false;
    if (nameKinds.value(args).isDate())
        return evaluateOnDate(call, value, words, result);
    bool isPosition = false;
    // The function name may be a number: 2(Code) takes the second character and -1(Code) the last,
    // which in a text of 5 characters is index 4. Zero or a position outside the text gives an
    // empty result.
    const int position = call.left(call.size() - 1).toInt(&isPosition);
    if (!isPosition)
        return false;
    const int length = value.size();
    if (position >= 1 && position <= length)
        *result = value.at(position - 1);
    else if (position < 0 && position >= -length)
        *result = value.at(length + position);
    else
        result->clear();
    return true;
}

// First finds which part the call asks for, then parses the date. An unknown call therefore fails
// even for an empty date, while a known one gives an empty text.
bool compositeValues::evaluateOnDate(const QString &call, const QString &value, TextFunc &words,
                                     QString *result) const
{
    bool isPosition = false;
    const int position = call.left(call.size() - 1).toInt(&isPosition);
    QString language;
    enum { None, Position, Day, Month, Year, MonthW, MonthWLower, MonthW2 } part = None;
    if (isPosition)
        part = Position;
    else if (call == QLatin1String("Day("))
        part = Day;
    else if (call == QLatin1String("Month("))
        part = Month;
    else if (call == QLatin1String("Year("))
        part = Year;
    else if (TextFunc::hasMonthW(call, language))
        part = MonthW;
    else if (TextFunc::hasMonthWLower(call, language))
        part = MonthWLower;
    else if (TextFunc::hasMonthW2(call, language))
        part = MonthW2;
    if (part == None)
        return false;
    const QDate date = QDate::fromString(value, dateFormat);
    if (!date.isValid()) {
        result->clear();
        return true;
    }
    switch (part) {
    case Position: {
        // Positions count the characters of the date without its separator: with dd.MM.yyyy and a
        // dot, 01.02.2024 becomes 01022024 and position 4 is 2. Positions below 1 or past the end
        // leave the marker standing.
        QString digits = date.toString(dateFormat);
        if (!dateSeparator.isEmpty())
            digits.remove(dateSeparator);
        if (position < 1 || position > digits.size())
            return false;
        *result = digits.at(position - 1);
        return true;
    }
    case Day:
        *result = twoDigits(date.day());
        return true;
    case Month:
        *result = twoDigits(date.month());
        return true;
    case Year:
        *result = QString::number(date.year());
        return true;
    case MonthW:
        *result = words.monthName(language, date.month());
        return true;
    case MonthWLower:
        *result = words.monthName(language, date.month()).toLower();
        return true;
    case MonthW2:
        *result = words.monthNameGenitive(language, date.month()).toLower();
        return true;
    case None:
        break;
    }
    return false;
}

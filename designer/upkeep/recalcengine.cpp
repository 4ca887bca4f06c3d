/*
 * Recomputes the stored formula and period fields of one object, record by record, and writes back
 * the values that changed. prepare() turns the definitions into an evaluation order, expressions
 * and argument columns; writeField() then reads the arguments of each record, has the evaluator
 * compute the value and updates the row, one transaction per field. The calls must come as
 * clear(), filling of the record keys, prepare(), then the fields in the prepared order, because a
 * formula reads what earlier fields have committed. The kept statements and the argument types of
 * the current record are state shared between the methods.
 */
#include "designer/upkeep/recalcengine.h"

#include "core/enums.h"
#include "core/logger.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/lists/linkpathcolumns.h"
#include "data/sql/sqlident.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omperiodfield.h"
#include "model/omobject.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <QVariant>

#include <algorithm>

namespace {

// Limits the passes prepare() makes to order formulas that use other formulas. A pass places at
// most one field.
constexpr int orderingPasses = 100;

} // namespace

// Leaves valueTypes alone, as readFormulaValues() resets it for each record, and changedRows,
// which counts over several objects.
void recalcEngine::clear()
{
    objId = -1;
    objectName.clear();
    recordKeys.clear();
    calcOrder.clear();
    calcFormulas.clear();
    calcRefs.clear();
    calcDecimals.clear();
    periodOrder.clear();
    periodExpressions.clear();
    periodColumns.clear();
    periodKinds.clear();
    periodFallbacks.clear();
    arguments.clear();
    objectErrors.clear();
    incomplete.clear();
}

// Expects clear() to have run, since it adds to the lists and maps without emptying them. After a
// false return the state is only partly filled and no field should be written from it.
bool recalcEngine::prepare(const omObject *object, ExportHelper *registry, QString *failure)
{
    objId = object->id;
    objectName = object->fullName();
    registry->clear();
    for (omField *field : object->fields)
        if (omField::isCalcArgument(field->type))
            registry->columns(objId, objectName, field, QString(), QString(), -1, true, false);
    // Unresolved columns do not stop the preparation. The text is kept for the caller, and a
    // formula that needs a missing column fails further down as having an unknown argument.
    if (!registry->errors.isEmpty())
        incomplete = trText(QStringLiteral("Recalculation in object ")) + QLatin1Char('"') + objectName
            + QLatin1Char('"') + trText(QStringLiteral(" can be incomplete.")) + QLatin1Char('\n')
            + registry->errors.join(QLatin1Char('\n')) + QLatin1Char('\n');

    // Sorting by key gives the arguments a fixed order.
    QList<int> keys = registry->colNames.keys();
    std::sort(keys.begin(), keys.end());
    QSet<QString> names;
    QHash<int, QString> ownNames; // field id -> column name, own fields only
    QSet<QString> ownCalcNames;
    for (int key : qAsConst(keys)) {
        const omField *field = registry->colFields.value(key);
        if (!field)
            continue;
        Argument argument;
        argument.key = key;
        argument.name = registry->colNames.value(key);
        argument.path = registry->colRefs.value(key);
        argument.type = field->type;
        arguments << argument;
        names << argument.name;
        // Only a path that is exactly this object and this field marks the object's own column. A
        // column reached through a link can come from a calculated field too, but it must not
        // count as a dependency within this object.
        if (argument.path == Str::fmtPair().arg(Str::sepSub()).arg(objId).arg(field->id)) {
            ownNames.insert(field->id, argument.name);
            if (field->type == Enums::FT_Calc)
                ownCalcNames << argument.name;
        }
    }

    const QString todayText = Str::today();
    for (const omField *field : omObject::fieldsOfType(object, Enums::FT_Period)) {
        const auto *period = static_cast<const omPeriodField *>(field);
        if (period->date1 != todayText && period->date2 != todayText)
            continue;
        // Resolves one end of a period to the name used in the expression: the today text itself,
        // or the column name of an own field given by its id. With field 5 in a column named
        // Ordered, the ends "5" and "~today" give "[Ordered]-[~today]".
        const auto operand = [&](const QString &end, QString *text) {
            if (end == todayText) {
                *text = end;
                return true;
            }
            int fieldId = -1;
            if (!sqlIdent::parseInt(end, &fieldId) || !ownNames.contains(fieldId))
                return false;
            *text = ownNames.value(fieldId);
            periodColumns.insert(field->id, *text);
            return true;
        };
        QString start;
        QString end;
        const bool startKnown = operand(period->date1, &start);
        const bool endKnown = operand(period->date2, &end);
        // A period with an end that cannot be resolved is left out of periodOrder, so its stored
        // values stay untouched.
        if (!startKnown || !endKnown)
            continue;
        periodExpressions.insert(field->id, QStringLiteral("[%1]-[%2]").arg(start, end));
        periodKinds.insert(field->id, period->format);
        periodFallbacks.insert(field->id, period->negativeText);
        periodOrder << field->id;
    }

    QList<int> waiting;
    QHash<int, QStringList> dependencies;
    for (const omField *field : omObject::fieldsOfType(object, Enums::FT_Calc)) {
        const auto *calc = static_cast<const omCalcField *>(field);
        const QStringList refs = calc->formulaRefs();
        calcFormulas.insert(field->id, calc->formula);
        calcRefs.insert(field->id, refs);
        calcDecimals.insert(field->id, calc->decimals);
        QStringList own;
        for (const QString &ref : refs) {
            if (ref == todayText)
                continue;
            // The names are inserted by one arg() call, so a percent sign followed by a digit
            // inside a name is not taken for a placeholder.
            if (!names.contains(ref)) {
                *failure = trText(QStringLiteral("Object <b>%1</b> recalculation failed: formula in field %2 "
                                                 "contains unknown argument %3"))
                               .arg(objectName, field->fullName(), ref);
                return false;
            }
            // Only the object's own calculated fields restrict the order; other arguments are not
            // written by the formula pass.
            if (ownCalcNames.contains(ref))
                own << ref;
        }
        if (own.isEmpty()) {
            calcOrder << field->id;
        } else {
            waiting << field->id;
            dependencies.insert(field->id, own);
        }
    }

    QSet<QString> ordered;
    for (int id : qAsConst(calcOrder))
        ordered << ownNames.value(id);
    // Each pass places the first waiting field whose needs are all ordered, then starts again from
    // the front, because removing an entry shifts the list. If A uses no formula, B uses A and C
    // uses B, with C and B waiting, the first pass places B, the second C, and the order is A, B,
    // C.
    for (int pass = 0; pass < orderingPasses && !waiting.isEmpty(); ++pass) {
        for (int i = 0; i < waiting.size(); ++i) {
            const QStringList &needs = dependencies[waiting.at(i)];
            if (std::all_of(needs.cbegin(), needs.cend(),
                            [&ordered](const QString &name) { return ordered.contains(name); })) {
                calcOrder << waiting.at(i);
                ordered << ownNames.value(waiting.at(i));
                waiting.removeAt(i);
                break;
            }
        }
    }
    // Fields that wait for each other, or a field that names itself, can never be placed and are
    // still here.
    if (!waiting.isEmpty()) {
        *failure = trText(QStringLiteral("Object <b>%1</b> recalculation failed: calc field formula contains "
                                         "circular reference"))
                       .arg(objectName);
        return false;
    }
    return true;
}

// Returns the columns in the order of `arguments`. The today text is normally not among them, as
// calcFieldValue() fills it in itself.
QList<recalcEngine::Argument> recalcEngine::calcColumns(int fieldId) const
{
    QList<Argument> columns;
    const QStringList refs = calcRefs.value(fieldId);
    for (const Argument &argument : arguments)
        if (refs.contains(argument.name))
            columns << argument;
    return columns;
}

QList<recalcEngine::Argument> recalcEngine::periodArguments(int fieldId) const
{
    QList<Argument> columns;
    // With "~today" at both ends no column was noted, and the expression needs no stored value.
    if (!periodColumns.contains(fieldId))
        return columns;
    const QString name = periodColumns.value(fieldId);
    for (const Argument &argument : arguments)
        if (argument.name == name)
            columns << argument;
    return columns;
}

bool recalcEngine::recalcCalcField(QSqlDatabase db, int fieldId, QString *shownError)
{
    return writeField(db, fieldId, false, shownError);
}

bool recalcEngine::recalcPeriodField(QSqlDatabase db, int fieldId, QString *shownError)
{
    return writeField(db, fieldId, true, shownError);
}

// Computes and stores one field for all records, or for none: every failure after the start of the
// transaction rolls it back. Without an evaluator it returns false before a transaction begins.
bool recalcEngine::writeField(QSqlDatabase db, int fieldId, bool period, QString *shownError)
{
    const QList<Argument> columns = period ? periodArguments(fieldId) : calcColumns(fieldId);
    if (!evaluator || !db.transaction())
        return false;
    // Only a value that differs from the stored one is written; the column's
    // affinity applies to the comparison, so "12.50" equals a stored 12.5.
    const QString statement = QStringLiteral("UPDATE %1 SET %2 = ? WHERE f0 = ? AND %2 IS NOT ?")
                                  .arg(sqlIdent::table(objId), sqlIdent::column(fieldId));
    QSqlQuery update(db);
    // The error text is read before finish() and rollback(), while it still belongs to the failed
    // statement.
    const auto failed = [&] {
        if (logQueries && logger::instance())
            logger::instance()->write(
                QStringLiteral("Query failed: %1(%2)").arg(update.lastError().text(), statement));
        update.finish();
        db.rollback();
        return false;
    };
    if (!update.prepare(statement))
        return failed();
    const QString objectWord = trText(QStringLiteral("Object"));
    const QString recordWord = trText(QStringLiteral("record"));
    int changed = 0;
    for (auto it = recordKeys.cbegin(); it != recordKeys.cend(); ++it) {
        // Names the record in evaluator messages, for example " (Object Orders, record: A-17)"
        // when the record's first value is A-17.
        const QString context = QStringLiteral(" (%1 %2, %3: %4)").arg(objectWord, objectName, recordWord, it.value());
        QHash<QString, QString> values;
        const QString error = readFormulaValues(db, objId, it.key(), columns, period, &values);
        if (!error.isEmpty()) {
            update.finish();
            db.rollback();
            *shownError = error;
            return false;
        }
        bool evaluationFailed = false;
        QString value = period ? periodValue(fieldId, values, context, evaluationFailed)
                               : calcFieldValue(fieldId, values, context, evaluationFailed);
        // An empty value is stored as an empty text, as the columns' defaults are.
        if (value.isNull())
            value = QStringLiteral("");
        if (evaluationFailed) {
            update.finish();
            db.rollback();
            return false;
        }
        // The three binds follow the question marks: the new value, the record id, and the new
        // value again for the comparison. IS NOT also treats a stored NULL as different from an
        // empty text.
        update.addBindValue(value);
        update.addBindValue(it.key());
        update.addBindValue(value);
        if (!update.exec())
            return failed();
        // The driver may report -1 for an unknown count, which must not lower the sum. The sum
        // reaches changedRows only after the commit, so rolled back rows are not counted.
        changed += qMax(0, update.numRowsAffected());
    }
    update.finish();
    if (!db.commit()) {
        db.rollback();
        return false;
    }
    changedRows += changed;
    return true;
}

// Prepares a statement once and reuses it for all further records, with the statement text as the
// key. The cache owns the query: the pointer is good until finish() or a change of connection, and
// callers must not delete it. A failed preparation is not stored; it returns null with `error`
// set.
QSqlQuery *recalcEngine::cachedQuery(QSqlDatabase db, const QString &statement, QString *error)
{
    if (queriesConnection != db.connectionName()) {
        queries.clear();
        queriesConnection = db.connectionName();
    }
    const auto it = queries.constFind(statement);
    if (it != queries.constEnd())
        return it->get();
    auto query = std::make_shared<QSqlQuery>(db);
    query->setForwardOnly(true);
    if (!query->prepare(statement)) {
        *error = query->lastError().text();
        return nullptr;
    }
    queries.insert(statement, query);
    return query.get();
}

// Needed before the connection is closed and removed, as Qt expects no query to outlive its
// connection. A later connection can also get the same name, and the name check in cachedQuery()
// would then keep statements of the closed one.
void recalcEngine::finish()
{
    queries.clear();
    queriesConnection.clear();
}

QString recalcEngine::argumentText(const QVariant &value, int type, bool forPeriod) const
{
    QString text;
    // Fixed notation keeps an exponent out of the formula text: 12.5 becomes "12.500000000".
    if (value.type() == QVariant::Double)
        text = QString::number(value.toDouble(), 'f', 9);
    else if (!value.isNull())
        text = value.toString();
    switch (type) {
    case Enums::FT_Date: {
        if (text.isEmpty() || text == QLatin1String("0"))
            return QString();
        bool ok = false;
        const double day = text.toDouble(&ok);
        if (!ok)
            return text;
        // Dates are stored as Julian day numbers; 2451545 is 1 January 2000.
        const QDate date = QDate::fromJulianDay(qint64(day));
        // Dates meet the division operator in formulas: there "/" is written "\".
        return date.isValid() ? date.toString(forPeriod ? dateFormat : formulaDateFormat) : QString();
    }
    case Enums::FT_Time: {
        if (text.isEmpty())
            return QStringLiteral("0");
        // A time kept as a number has lost its leading zeros, so "930" is padded to "0930" before
        // it is parsed.
        const QTime time = QTime::fromString(text.rightJustified(4, QLatin1Char('0')), Str::timeFormatCompact());
        return time.isValid() ? time.toString(Str::timeFormat()) : text;
    }
    case Enums::FT_Number:
        return text.isEmpty() ? QStringLiteral("0") : text;
    default:
        return text;
    }
}

// Fills `values` for one record and, beside it, valueTypes, which calcFieldValue() consults; the
// two calls therefore belong together for each record. Own columns come from a single SELECT,
// linked ones are followed step by step.
QString recalcEngine::readFormulaValues(QSqlDatabase db, int objectId, int recordId, const QList<Argument> &columns,
                                        bool forPeriod, QHash<QString, QString> *values)
{
    values->clear();
    valueTypes.clear();
    QList<QPair<const Argument *, int>> own; // the argument, its field id
    QList<QPair<const Argument *, linkPathColumns::Path>> linked;
    for (const Argument &column : columns) {
        const QStringList references = column.path.split(Str::sepRef(), Qt::SkipEmptyParts);
        linkPathColumns::Path steps;
        if (references.isEmpty() || !linkPathColumns::parsePath(references, Str::sepSub(), &steps))
            return Str::wrongRequestFormat();
        const linkPathColumns::Reference &first = steps.first();
        // One step within the record's own object needs no link. The pairs point into `columns`,
        // which outlives them.
        if (steps.size() == 1 && first.objId == objectId && first.secondObjId < 0)
            own << qMakePair(&column, first.fieldId);
        else
            linked << qMakePair(&column, steps);
    }
    QString error;
    if (!own.isEmpty()) {
        QList<int> fieldIds;
        // Two arguments on the same field share one selected column; indexOf() below finds its
        // position in the result.
        for (const auto &column : qAsConst(own))
            if (!fieldIds.contains(column.second))
                fieldIds << column.second;
        QStringList selected;
        for (int fieldId : qAsConst(fieldIds))
            selected << sqlIdent::column(fieldId);
        QSqlQuery *query = cachedQuery(db,
                                       QStringLiteral("SELECT %1 FROM %2 WHERE f0 = ?")
                                           .arg(selected.join(QStringLiteral(", ")), sqlIdent::table(objectId)),
                                       &error);
        if (!query)
            return error;
        query->addBindValue(recordId);
        if (!query->exec())
            return query->lastError().text();
        const bool found = query->next();
        for (const auto &column : qAsConst(own)) {
            // A missing record is no error: its null values become "0" for numbers and an empty
            // text for dates.
            const QVariant value = found ? query->value(fieldIds.indexOf(column.second)) : QVariant();
            values->insert(column.first->name, argumentText(value, column.first->type, forPeriod));
            valueTypes.insert(column.first->name, column.first->type);
        }
        query->finish();
    }
    for (const auto &column : qAsConst(linked)) {
        QVariant value;
        int id = recordId;
        for (int i = 0; i < column.second.size(); ++i) {
            const linkPathColumns::Reference &step = column.second.at(i);
            const QString table = sqlIdent::Table{step.objId, step.secondObjId}.sql();
            QSqlQuery *query = cachedQuery(
                db, QStringLiteral("SELECT %1 FROM %2 WHERE f0 = ?").arg(sqlIdent::column(step.fieldId), table),
                &error);
            if (!query)
                return error;
            query->addBindValue(id);
            if (!query->exec())
                return query->lastError().text();
            const bool found = query->next();
            value = found ? query->value(0) : QVariant();
            // The value is taken before finish(), and the statement is released because the next
            // step may use the same cached one.
            query->finish();
            // The value of every step but the last is the record id of the next one.
            if (!found || (i + 1 < column.second.size() && !sqlIdent::parseInt(value.toString(), &id))) {
                value = QVariant();
                break;
            }
        }
        values->insert(column.first->name, argumentText(value, column.first->type, forPeriod));
        valueTypes.insert(column.first->name, column.first->type);
    }
    return QString();
}

QString recalcEngine::calcFieldValue(int fieldId, const QHash<QString, QString> &values, const QString &context,
                                     bool &error)
{
    // A missing date leaves the result empty without calling the evaluator, and `error` stays as
    // it was.
    for (auto it = valueTypes.cbegin(); it != valueTypes.cend(); ++it)
        if ((it.value() == Enums::FT_Date || it.value() == Enums::FT_Time) && values.value(it.key()).isEmpty())
            return QString();
    QString formula = calcFormulas.value(fieldId);
    // Values replace the bracketed names as plain text: "[Price]*[Qty]" with a real 2.5 and an
    // integer 4 becomes "2.500000000*4".
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        formula.replace(QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
    formula.replace(QLatin1Char('[') + Str::today() + QLatin1Char(']'), today.toString(formulaDateFormat));
    return evaluator->calculate(formula, calcDecimals.value(fieldId), error, objectErrors, context);
}

// Builds the text of the period and lets the evaluator measure it. Ends of 01.03.2024 and today
// 05.03.2024 give "01.03.2024-05.03.2024" under the format dd.MM.yyyy. An empty end makes the
// whole value empty, without an error.
QString recalcEngine::periodValue(int fieldId, const QHash<QString, QString> &values, const QString &context,
                                  bool &error)
{
    QString expression = periodExpressions.value(fieldId);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString token = QLatin1Char('[') + it.key() + QLatin1Char(']');
        if (!expression.contains(token))
            continue;
        if (it.value().isEmpty())
            return QString();
        expression.replace(token, it.value());
    }
    // Uses dateFormat, as argumentText() does for periods, so that both ends are written alike.
    expression.replace(QLatin1Char('[') + Str::today() + QLatin1Char(']'), today.toString(dateFormat));
    return evaluator->calcPeriod(QString(), expression, periodKinds.value(fieldId), periodFallbacks.value(fieldId),
                                 error, objectErrors, context);
}

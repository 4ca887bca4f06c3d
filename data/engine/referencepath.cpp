/*
 * Reads field values by following links from record to record, one query per step. A path is
 * parsed completely into id pairs first; then the value read in one step becomes the f0 key of the
 * next, as an integer in walk and as text in walkText. readColumns stands apart and reads several
 * fields of one record.
 */
#include "data/engine/referencepath.h"

#include "core/str.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QVariant>

namespace referencePath
{
namespace
{
using Step = QPair<int, int>; // object id, field id

// Every step is checked before any of them reaches SQL.
Result parseSteps(const QString &path, const Notation &notation, QList<Step> *steps)
{
    const QStringList items = path.split(notation.stepSep, Qt::SkipEmptyParts);
    if (items.isEmpty())
        return Empty;
    for (const QString &item : items) {
        const QStringList ids = item.split(notation.innerSep, Qt::SkipEmptyParts);
        Step step;
        if (ids.size() != 2 || !sqlIdent::parseId(ids.at(0), &step.first)
            || !sqlIdent::parseId(ids.at(1), &step.second))
            return Malformed;
        *steps << step;
    }
    return Ok;
}

// Clears value when there is no row, so that the result of an earlier step cannot pass for this
// one's.
bool readStep(const QSqlDatabase &db, const Step &step, const QVariant &key, QString *value)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE f0==?")
                      .arg(sqlIdent::column(step.second), sqlIdent::table(step.first)));
    query.addBindValue(key);
    if (query.exec() && query.next()) {
        *value = dbText::value(query.value(0));
        return true;
    }
    value->clear();
    return false;
}
}

// Appends to values without clearing it, and leaves it untouched on false.
bool readColumns(const QSqlDatabase &db, int objId, const QList<int> &fieldIds, int recId,
                 QStringList *values)
{
    QStringList cols;
    for (int field : fieldIds)
        cols << sqlIdent::column(field);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE f0==?")
                      .arg(cols.join(QStringLiteral(", ")), sqlIdent::table(objId)));
    query.addBindValue(recId);
    if (!query.exec() || !query.next())
        return false;
    for (int i = 0; i < fieldIds.size(); ++i)
        *values << dbText::value(query.value(i));
    return true;
}

int intOrZero(const QString &text)
{
    int value = 0;
    return sqlIdent::parseInt(text, &value) ? value : 0;
}

Notation columnReference() { return {Str::sepRef(), Str::sepSub()}; }
Notation displayPath() { return {Str::sepPair(), Str::sepSub()}; }
Notation detailPath() { return {Str::sepPair(), Str::sepRef()}; }

// With the steps (5, 2) and (8, 3) and startKey 14, field 2 of object 5 is read where f0 is 14; if
// it holds 31, field 3 of object 8 is read where f0 is 31. Ok means that the path was well formed:
// a missing last row also gives Ok, with an empty value. For Empty and Malformed, value is not
// touched.
Result walk(const QSqlDatabase &db, const QString &path, const Notation &notation, int startKey,
            QString *value, int noRowKey)
{
    QList<Step> steps;
    const Result parsed = parseSteps(path, notation, &steps);
    if (parsed != Ok)
        return parsed;
    int key = startKey;
    for (int i = 0; i < steps.size(); ++i) {
        const bool found = readStep(db, steps.at(i), key, value);
        if (i + 1 < steps.size())
            key = found ? value->toInt() : noRowKey;
    }
    return Ok;
}

Result walkText(const QSqlDatabase &db, const QString &path, const Notation &notation,
                const QString &startKey, QString *value)
{
    QList<Step> steps;
    const Result parsed = parseSteps(path, notation, &steps);
    if (parsed != Ok)
        return parsed;
    QString key = startKey;
    for (const Step &step : steps) {
        readStep(db, step, key, value);
        // A missing row does not end the walk; the next step runs with the empty key.
        key = *value;
    }
    return Ok;
}
}

// The detail card beside a list and the record card's value reads.
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/engine/referencepath.h"
#include "data/engine/valueanswer.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

// Builds the card in two passes: items that name just an object and a field are read together, one
// call per object, and the rest are walked one by one as paths. Values are stored by item
// position, so the answer keeps the request's order and an empty value still holds its place.
QString Germ::detailCard(const QString &tag, const QString &columns)
{
    if (currentRecId == -1)
        return QString();
    const QStringList items = columns.split(Str::sepList(), Qt::SkipEmptyParts);
    QVector<QString> values(items.size());
    QVector<bool> done(items.size(), false);
    QHash<int, QMap<int, int>> groups; // object id -> field id -> item position
    for (int i = 0; i < items.size(); ++i) {
        const QStringList parts = items.at(i).split(Str::sepPair(), Qt::SkipEmptyParts);
        if (parts.isEmpty()) {
            mainWindow->message(Str::dataReadError());
            return QString();
        }
        // More than one part means a path over several steps, which is left to the second pass.
        if (parts.size() != 1)
            continue;
        const QStringList ids = parts.at(0).split(Str::sepRef(), Qt::SkipEmptyParts);
        int obj = -1;
        int field = -1;
        if (ids.size() != 2 || !sqlIdent::parseId(ids.at(0), &obj)
            || !sqlIdent::parseId(ids.at(1), &field))
            continue; // fails as a path below
        groups[obj][field] = i; // an earlier duplicate is walked as a path
    }

    QSqlDatabase db = mainWindow->openDatabase(true);
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        QStringList read;
        // The map is sorted by field id, and its keys and values come in that same order, which
        // ties each column read to its item. With field 12 at position 0 and field 5 at position
        // 1, the columns are read as 5, 12 and stored at positions 1, 0.
        referencePath::readColumns(db, group.key(), group.value().keys(), currentRecId, &read);
        int column = 0;
        for (int position : group.value()) {
            // QStringList::value gives an empty string past the end, so a short or failed read
            // leaves blanks. These items still count as done and are not walked again.
            values[position] = valueAnswer::reduceQuotes(read.value(column++));
            done[position] = true;
        }
    }

    const QString start = QString::number(currentRecId);
    for (int i = 0; i < items.size(); ++i) {
        if (done.at(i))
            continue;
        // Only a malformed path gives up the whole card; with other results the item keeps
        // whatever value the walk left.
        if (referencePath::walkText(db, items.at(i), referencePath::detailPath(), start, &values[i])
            == referencePath::Malformed) {
            mainWindow->message(Str::wrongRequestFormat());
            return QString();
        }
    }
    return tag + Str::sepParts() + QStringList(values.toList()).join(Str::sepPair());
}

namespace
{
// Sub-kinds 1 and 4: record id "||:" field ids; false when malformed.
bool readRecord(const QSqlDatabase &db, const QString &table, const QString &payload,
                bool reduceQuotes, QStringList *out)
{
    QStringList items = payload.split(Str::sepList(), Qt::SkipEmptyParts);
    int objId = -1;
    int recId = 0;
    // The empty test must come first, because takeFirst needs an item. Removing the record id also
    // lines up the remaining items with the selected columns, which the loop below relies on.
    if (items.isEmpty() || !sqlIdent::parseInt(items.takeFirst(), &recId)
        || !sqlIdent::parseObjectTable(table, &objId))
        return false;
    QStringList cols;
    for (const QString &item : items) {
        int field = -1;
        if (!sqlIdent::parseId(item, &field))
            return false;
        cols << sqlIdent::column(field);
    }
    // A record id without fields is a valid request with nothing to read; a SELECT without columns
    // would be a syntax error.
    if (cols.isEmpty())
        return true;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE f0==?")
                      .arg(cols.join(QStringLiteral(", ")), sqlIdent::table(objId)));
    query.addBindValue(recId);
    if (!query.exec())
        return true; // a failed read answers no items
    const bool found = query.next();
    // The column count is known even when no row was found, so a missing record still answers
    // every requested field, each with an empty value.
    const int count = query.record().count();
    for (int i = 0; i < count && i < items.size(); ++i) {
        QString value = found ? dbText::value(query.value(i)) : QString();
        if (reduceQuotes)
            value = valueAnswer::reduceQuotes(value);
        *out << items.at(i) + Str::sepSub() + value;
    }
    return true;
}

// Expects a prepared query with its values bound. A failed query, no row and an empty value all
// come back as empty text, so callers cannot tell them apart.
QString firstValue(QSqlQuery &query)
{
    return query.exec() && query.next() ? dbText::value(query.value(0)) : QString();
}
}

QString Germ::readValues(const QString &table, const QString &payload)
{
    QStringList values;
    if (!readRecord(mainWindow->openDatabase(true), table, payload, true, &values))
        return valueAnswer::failure(Str::dataReadError());
    return valueAnswer::success(Enums::RC_ReadModal_Values, values.join(Str::sepList()));
}

// Differs from readValues in leaving doubled quotes in the values as they are, and in the text
// given for a malformed request.
QString Germ::readLinkRecord(const QString &table, const QString &payload)
{
    QStringList values;
    if (!readRecord(mainWindow->openDatabase(true), table, payload, false, &values))
        return valueAnswer::failure(Str::wrongRequestFormat());
    return valueAnswer::success(Enums::RC_ReadModal_LinkRecord, values.join(Str::sepList()));
}

// The four items are a number echoed in the answer, an object id, a field id and a record id.
QString Germ::readLinkValue(const QString &payload)
{
    const QStringList items = payload.split(Str::sepPair(), Qt::SkipEmptyParts);
    if (items.size() != 4)
        return valueAnswer::failure(Str::wrongRequestFormat());
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        if (!sqlIdent::parseInt(items.at(i), &numbers[i]))
            numbers[i] = 0; // a non-number reads as 0
    }
    QString value;
    // parseInt lets negative numbers through, and these name no table or column. The query is then
    // skipped and the answer succeeds with an empty value.
    if (numbers[1] >= 0 && numbers[2] >= 0) {
        QSqlQuery query(mainWindow->openDatabase(true));
        query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE f0==?")
                          .arg(sqlIdent::column(numbers[2]), sqlIdent::table(numbers[1])));
        query.addBindValue(numbers[3]);
        value = firstValue(query);
    }
    return valueAnswer::success(Enums::RC_ReadModal_LinkValue,
                                QString::number(numbers[0]) + Str::sepParts() + value);
}

// Finds a record by the value of a key field rather than by its id. Items 0 and 5 are handed back
// untouched around the value found. Empty parts are kept, so an empty key value still counts
// towards the six items.
QString Germ::lookupValue(const QString &payload)
{
    const QStringList items = payload.split(Str::sepList());
    int objId = -1;
    int field = -1;
    int keyField = -1;
    if (items.size() != 6 || !sqlIdent::parseId(items.at(1), &objId)
        || !sqlIdent::parseId(items.at(2), &field) || !sqlIdent::parseId(items.at(3), &keyField))
        return valueAnswer::failure(Str::wrongRequestFormat());
    QSqlQuery query(mainWindow->openDatabase(true));
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3==?")
                      .arg(sqlIdent::column(field), sqlIdent::table(objId),
                           sqlIdent::column(keyField)));
    query.addBindValue(items.at(4));
    const QString value = firstValue(query);
    // Passing all values to one arg call fills the places in a single pass, so a "%1" inside a
    // value is not taken for a place marker. Chained calls would replace it.
    return valueAnswer::success(
        Enums::RC_ReadModal_Lookup,
        Str::fmtTriple().arg(Str::sepList(), items.at(0), value, items.at(5)));
}

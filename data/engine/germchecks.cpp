// Questions about the values of a whole object: generated numbers, distinct
// values and uniqueness.
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/engine/referencepath.h"
#include "data/engine/valueanswer.h"
#include "data/sql/dbtext.h"
#include "data/sql/requestdecimals.h"
#include "data/sql/sqlident.h"

#include <QSqlQuery>
#include <QVariant>

// The payload holds a field id, a kind and a number of decimals, optionally followed by a
// dependency field id and its value, so three or five items are accepted. Empty parts are dropped
// by the split, which means an empty dependency value leaves four items and the request is
// refused.
QString Germ::autogenValue(const QString &table, const QString &payload)
{
    const QStringList items = payload.split(Str::sepPair(), Qt::SkipEmptyParts);
    int objectId = -1;
    int field = -1;
    int dependency = -1;
    int decimals = 0;
    if ((items.size() != 3 && items.size() != 5) || !sqlIdent::parseObjectTable(table, &objectId)
        || !sqlIdent::parseId(items.at(0), &field) || !requestDecimals::read(items.at(2), &decimals)
        || (items.size() == 5 && !sqlIdent::parseId(items.at(3), &dependency)))
        return valueAnswer::failure(Str::wrongRequestFormat());
    const int kind = referencePath::intOrZero(items.at(1));
    const QString column = sqlIdent::column(field);
    const QString tableName = sqlIdent::table(objectId);

    QSqlQuery query(mainWindow->openDatabase(true));
    double number = 0;
    // Kind 1 proposes the next number: a highest value of 41 gives 42. MAX over no rows yields a
    // single NULL, so the starting 1 stands for the first record.
    if (kind == 1) {
        number = 1;
        QString statement = QStringLiteral("SELECT MAX( %1 ) + 1 FROM %2").arg(column, tableName);
        if (items.size() == 5) {
            const QString dep = sqlIdent::column(dependency);
            // A dependency value of -1 also matches records whose dependency is NULL or empty, so
            // all of these share one number sequence. Another value counts only the records
            // holding exactly that value.
            statement += items.at(4) == QLatin1String("-1")
                             ? QStringLiteral(" WHERE (%1==? OR %1 IS NULL OR %1=='')").arg(dep)
                             : QStringLiteral(" WHERE %1==?").arg(dep);
        }
        query.prepare(statement);
        if (items.size() == 5)
            query.addBindValue(items.at(4));
    } else if (kind == 2) {
        // Kind 2 repeats the value of the row with the highest rowid; in an empty table the answer
        // stays 0.
        query.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC LIMIT 1")
                          .arg(column, tableName));
    } else {
        return valueAnswer::failure(Str::wrongRequestFormat());
    }
    // A failed query, a missing row, NULL or text that is no number keeps the starting value, and
    // the request still succeeds with it.
    if (query.exec() && query.next() && !query.value(0).isNull()) {
        bool ok = false;
        const double read = dbText::value(query.value(0)).toDouble(&ok);
        if (ok)
            number = read;
    }
    return valueAnswer::success(Enums::RC_ReadModal_Autogen,
                                QString::number(field) + Str::sepParts()
                                    + dbText::fixed(number, decimals));
}

QString Germ::distinctValues(const QString &payload)
{
    const QStringList items = payload.split(Str::sepList(), Qt::SkipEmptyParts);
    int field = -1;
    int objectId = -1;
    if (items.size() != 2 || !sqlIdent::parseId(items.at(0), &field)
        || !sqlIdent::parseId(items.at(1), &objectId))
        return valueAnswer::failure(Str::wrongRequestFormat());
    QSqlQuery query(mainWindow->openDatabase(true));
    query.setForwardOnly(true);
    QStringList values;
    // LOCALE is not one of SQLite's built-in collations, so the connection must have it
    // registered. If the statement fails, the answer is the field id with an empty list.
    if (query.exec(QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1 COLLATE LOCALE ASC")
                       .arg(sqlIdent::column(field), sqlIdent::table(objectId)))) {
        while (query.next())
            values << dbText::value(query.value(0));
    }
    return valueAnswer::success(Enums::RC_ReadModal_Distinct,
                                QString::number(field) + Str::sepList()
                                    + values.join(Str::sepPair()));
}

// Answers the id of the first field whose value another record holds, or empty text when there is
// none. Pairs are tested in payload order and the search stops at the first hit.
QString Germ::checkUnique(const QString &payload)
{
    QStringList items = payload.split(Str::sepList(), Qt::SkipEmptyParts);
    const int recId = items.isEmpty() ? 0 : referencePath::intOrZero(items.takeFirst());
    QList<QPair<int, QString>> pairs;
    for (const QString &item : items) {
        // Empty parts are kept here, unlike in the outer split, so a field with an empty value
        // still forms a pair of two.
        const QStringList pair = item.split(Str::sepPair());
        int field = -1;
        if (pair.size() != 2 || !sqlIdent::parseId(pair.at(0), &field) || objId < 0)
            return valueAnswer::failure(Str::wrongRequestFormat());
        pairs << qMakePair(field, pair.at(1));
    }
    QSqlDatabase db = mainWindow->openDatabase(true);
    QString duplicate;
    for (const auto &pair : pairs) {
        // Any other record holding the value makes a duplicate, not only the first one found.
        QSqlQuery query(db);
        // Excluding the record's own id keeps an unchanged value from counting as its own
        // duplicate; the row with id -1 is left out as well.
        query.prepare(QStringLiteral("SELECT f0 FROM %1 WHERE %2==? AND f0!=? AND f0!=-1 LIMIT 1")
                          .arg(sqlIdent::table(objId), sqlIdent::column(pair.first)));
        query.addBindValue(pair.second);
        query.addBindValue(recId);
        if (query.exec() && query.next()) {
            duplicate = QString::number(pair.first);
            break;
        }
    }
    return valueAnswer::success(Enums::RC_ReadModal_Unique, duplicate);
}

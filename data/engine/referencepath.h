#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Follows object links from a record to the value of a field in a linked
// object. A path is a list of steps "object id <inner> field id" joined by the
// step separator; every step but the last is a link whose value is the record
// id in the next step's object.
namespace referencePath
{
enum Result { Ok, Empty, Malformed };

struct Notation {
    QString stepSep;
    QString innerSep;
};
Notation columnReference(); // "||." steps, "||+" inside
Notation displayPath();     // "||," steps, "||+" inside
Notation detailPath();      // "||," steps, "||." inside

// Integer keys: a missing row or a value that is no number gives the next
// step the key noRowKey (or 0 for a value that is no number).
Result walk(const QSqlDatabase &db, const QString &path, const Notation &notation, int startKey,
            QString *value, int noRowKey = 0);
// The columns of the fields of one record of an object, read with one
// query, in the order asked; false when the query fails or finds no row.
bool readColumns(const QSqlDatabase &db, int objId, const QList<int> &fieldIds, int recId,
                 QStringList *values);

// A decimal integer as the engine reads ids and keys: 0 when not one.
int intOrZero(const QString &text);

// Text keys: the key is bound as text, a missing row gives an empty key.
Result walkText(const QSqlDatabase &db, const QString &path, const Notation &notation,
                const QString &startKey, QString *value);
}

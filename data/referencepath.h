#pragma once

#include <QSqlDatabase>
#include <QString>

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
// Text keys: the key is bound as text, a missing row gives an empty key.
Result walkText(const QSqlDatabase &db, const QString &path, const Notation &notation,
                const QString &startKey, QString *value);
}

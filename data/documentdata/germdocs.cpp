// Values of document markers for one record or several records.
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/engine/referencepath.h"
#include "data/sql/sqlident.h"

#include <QMap>
#include <QVariant>

namespace
{
// Key "||," value items of one record request; false on a malformed path.
bool markerValues(const QSqlDatabase &db, const QString &objText, const QString &recText,
                  const QString &markers, QString *answer)
{
    // Both loops below and the answer run through the keys in ascending order, not in request
    // order.
    QMap<int, QString> paths; // a later marker with the same key wins
    for (const QString &marker : markers.split(Str::sepList())) {
        const QStringList parts = marker.split(Str::sepPair(), Qt::SkipEmptyParts);
        if (parts.size() == 2)
            paths.insert(referencePath::intOrZero(parts.at(0)), parts.at(1));
    }
    int objId = 0;
    if (!sqlIdent::parseId(objText, &objId))
        objId = 0;
    const int recId = referencePath::intOrZero(recText);

    QMap<int, QString> values;
    QMap<int, int> plain; // key -> field id of the object's own table
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        const QStringList steps = it.value().split(Str::sepRef(), Qt::SkipEmptyParts);
        // Paths of several steps, or of none, are left to walk() in the second loop.
        if (steps.size() != 1)
            continue;
        const QStringList ids = steps.at(0).split(Str::sepSub(), Qt::SkipEmptyParts);
        int ignored = -1;
        int field = -1;
        // The object id has to parse but is not used otherwise: the field is read from the table
        // of the request's object.
        if (ids.size() != 2 || !sqlIdent::parseId(ids.at(0), &ignored)
            || !sqlIdent::parseId(ids.at(1), &field))
            return false;
        plain.insert(it.key(), field);
    }
    if (!plain.isEmpty()) {
        QStringList read;
        // One call serves all plain fields. They go out in key order, which is also the order of
        // the loop below: key 9 with field 4 and key 2 with field 7 ask for 7, 4, and the first
        // text belongs to key 2.
        referencePath::readColumns(db, objId, plain.values(), recId, &read);
        // QStringList::value() gives an empty text past the end, so a short result leaves the last
        // keys empty.
        int column = 0;
        for (auto it = plain.cbegin(); it != plain.cend(); ++it, ++column)
            values.insert(it.key(), read.value(column));
    }
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        if (plain.contains(it.key()))
            continue;
        QString value;
        // Only a malformed path ends the request; with any other result the marker keeps the text
        // that `value` holds.
        if (referencePath::walk(db, it.value(), referencePath::columnReference(), recId, &value)
            == referencePath::Malformed)
            return false;
        values.insert(it.key(), value);
    }
    QStringList items;
    for (auto it = paths.cbegin(); it != paths.cend(); ++it)
        items << QString::number(it.key()) + Str::sepPair() + values.value(it.key());
    *answer = items.join(Str::sepList());
    return true;
}

GermAnswer malformedPath()
{
    return GermAnswer(Enums::RC_OfficeExportError,
                      QString::number(Enums::RC_OfficeExportError));
}
}

// Parts: object id, record id, a text returned unchanged in front of the items, markers.
GermAnswer Germ::docRecord(MainHost *mainWindow, const QByteArray &payload)
{
    const QStringList parts = QString::fromUtf8(payload).split(Str::sepParts());
    if (parts.size() < 4)
        return GermAnswer(Enums::RC_OfficeExportError, Str::wrongRequestFormat());
    QString items;
    if (!markerValues(mainWindow->openDatabase(true), parts.at(0), parts.at(1), parts.at(3),
                      &items))
        return malformedPath();
    return GermAnswer(Enums::RC_DocRecord, parts.at(2) + Str::sepParts() + items);
}

GermAnswer Germ::docRecords(MainHost *mainWindow, const QByteArray &payload)
{
    // Empty sections are dropped here and get no place in the answer.
    const QStringList sections =
        QString::fromUtf8(payload).split(Str::sepSections(), Qt::SkipEmptyParts);
    QSqlDatabase db = mainWindow->openDatabase(true);
    QStringList answers;
    for (const QString &section : sections) {
        const QStringList parts = section.split(Str::sepParts());
        if (parts.size() < 3)
            return GermAnswer(Enums::RC_OfficeExportError, Str::wrongRequestFormat());
        QString items;
        // One malformed path gives up the answers already collected; there is no partial answer.
        if (!markerValues(db, parts.at(0), parts.at(1), parts.at(2), &items))
            return malformedPath();
        answers << items;
    }
    return GermAnswer(Enums::RC_DocRecords, answers.join(Str::sepSections()));
}

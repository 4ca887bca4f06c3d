// Values a record card reaches from a record through object links.
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/engine/referencepath.h"
#include "data/engine/valueanswer.h"
#include "data/sql/sqlident.h"

#include <QMap>
#include <QPair>
#include <QVariant>
#include <QVector>

namespace
{
// Meant for results other than Ok: an empty walk is reported as a read error, everything else as a
// wrong format.
QString walkFailure(referencePath::Result result)
{
    return valueAnswer::failure(result == referencePath::Empty ? Str::dataReadError()
                                                               : Str::wrongRequestFormat());
}
}

// The payload is a tag, a record id and then pairs of key and path. Paths of one step are read
// together and longer ones walked singly, after which the answer lists the tag and each key with
// its value in request order.
QString Germ::formulaInputs(int subKind, const QString &payload)
{
    QStringList items = payload.split(Str::sepList(), Qt::SkipEmptyParts);
    int recId = 0;
    if (items.size() < 2 || !sqlIdent::parseInt(items.at(1), &recId))
        return valueAnswer::failure(Str::wrongRequestFormat());
    // The tag is kept for the answer and the record id, already parsed, is dropped, so that only
    // the inputs remain.
    const QString tag = items.takeFirst();
    items.removeFirst();

    QList<QPair<int, QString>> inputs; // key, path
    for (const QString &item : items) {
        const QStringList parts = item.split(Str::sepPair(), Qt::SkipEmptyParts);
        // Items of another shape are left out, including those with an empty key or path, so the
        // answer may hold fewer entries than the request; the keys tell which ones.
        if (parts.size() == 2)
            inputs << qMakePair(referencePath::intOrZero(parts.at(0)), parts.at(1));
    }
    QMap<int, int> plain; // input position -> field id of the section's table
    for (int i = 0; i < inputs.size(); ++i) {
        const QStringList steps = inputs.at(i).second.split(Str::sepRef(), Qt::SkipEmptyParts);
        if (steps.isEmpty()) {
            mainWindow->message(Str::dataReadError());
            return QString();
        }
        const QStringList ids = steps.at(0).split(Str::sepSub(), Qt::SkipEmptyParts);
        int ignored = -1;
        int field = -1;
        // The first id of the step only has to be well formed. The field is read from the
        // section's object, whatever that id says.
        if (steps.size() == 1 && ids.size() == 2 && sqlIdent::parseId(ids.at(0), &ignored)
            && sqlIdent::parseId(ids.at(1), &field))
            plain.insert(i, field);
    }

    QSqlDatabase db = mainWindow->openDatabase(true);
    QVector<QString> values(inputs.size());
    QStringList read;
    // Values come back in the order of the input positions. When the object id is negative or the
    // read fails, these inputs stay empty and are not walked, unlike in hintValues.
    if (!plain.isEmpty() && objId >= 0
        && referencePath::readColumns(db, objId, plain.values(), recId, &read)) {
        int column = 0;
        for (auto it = plain.cbegin(); it != plain.cend(); ++it, ++column)
            values[it.key()] = read.at(column);
    }
    for (int i = 0; i < inputs.size(); ++i) {
        if (plain.contains(i))
            continue;
        // Stricter than the hint and detail card reads: an empty result ends the request too, so
        // no formula is given inputs from a path that could not be followed to its end.
        if (referencePath::walk(db, inputs.at(i).second, referencePath::columnReference(), recId,
                                &values[i])
            != referencePath::Ok) {
            mainWindow->message(Str::wrongRequestFormat());
            return QString();
        }
    }
    QStringList data{tag};
    for (int i = 0; i < inputs.size(); ++i)
        data << QString::number(inputs.at(i).first) + Str::sepPair() + values.at(i);
    return valueAnswer::success(subKind, data.join(Str::sepList()));
}

// Takes a key, a path and a record id, and answers the key with the value reached. The sub-kind is
// passed on into the answer, so the caller decides under which one it is returned.
QString Germ::pathValue(int subKind, const QString &payload)
{
    const QStringList items = payload.split(Str::sepList(), Qt::SkipEmptyParts);
    if (items.size() != 3)
        return valueAnswer::failure(Str::wrongRequestFormat());
    QString value;
    const referencePath::Result result =
        referencePath::walk(mainWindow->openDatabase(true), items.at(1),
                            referencePath::columnReference(), referencePath::intOrZero(items.at(2)), &value);
    if (result != referencePath::Ok)
        return walkFailure(result);
    return valueAnswer::success(subKind, QString::number(referencePath::intOrZero(items.at(0)))
                                             + Str::sepParts() + value);
}

// Here the path comes first and the record id second; the last two items are returned as they
// came, on either side of the value. The path is read in the display notation, not as the column
// reference that pathValue expects.
QString Germ::pathLookup(const QString &payload)
{
    const QStringList items = payload.split(Str::sepList(), Qt::SkipEmptyParts);
    if (items.size() != 4)
        return valueAnswer::failure(Str::wrongRequestFormat());
    QString value;
    const referencePath::Result result =
        referencePath::walk(mainWindow->openDatabase(true), items.at(0),
                            referencePath::displayPath(), referencePath::intOrZero(items.at(1)), &value, -1);
    if (result != referencePath::Ok)
        return walkFailure(result);
    return valueAnswer::success(Enums::RC_ReadModal_PathLookup,
                                Str::fmtTriple().arg(Str::sepList(), items.at(2), value,
                                                     items.at(3)));
}

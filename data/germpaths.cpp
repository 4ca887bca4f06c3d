// Values a record card reaches from a record through object links.
#include "data/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/referencepath.h"
#include "data/sqlident.h"
#include "data/valueanswer.h"

#include <QMap>
#include <QPair>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

namespace
{
// Answers requests for values reached from one record over object links, and wraps them with
// valueAnswer. formulaInputs collects several values in one reply: fields of the record's own
// table come from a single SELECT, the other paths go through referencePath::walk. pathValue and
// pathLookup walk a single path and turn a failed walk into an answer with walkFailure. Numbers
// read through numberOrZero become 0 when they do not parse, so a bad key or record id there does
// not stop the request.
int numberOrZero(const QString &text)
{
    int value = 0;
    return sqlIdent::parseInt(text, &value) ? value : 0;
}

// Call it only after ruling out Ok: any result other than Empty, Ok included, is reported as a
// wrong request.
QString walkFailure(referencePath::Result result)
{
    return valueAnswer::failure(result == referencePath::Empty ? Str::dataReadError()
                                                               : Str::wrongRequestFormat());
}
}

QString Germ::formulaInputs(int subKind, const QString &payload)
{
    QStringList items = payload.split(Str::sepList(), Qt::SkipEmptyParts);
    int recId = 0;
    // The record id is parsed strictly here, not through numberOrZero: without it no input can be
    // read. A payload with the tag and id but no inputs is accepted and gives back the tag alone.
    if (items.size() < 2 || !sqlIdent::parseInt(items.at(1), &recId))
        return valueAnswer::failure(Str::wrongRequestFormat());
    const QString tag = items.takeFirst();
    items.removeFirst();

    QList<QPair<int, QString>> inputs; // key, path
    for (const QString &item : items) {
        const QStringList parts = item.split(Str::sepPair(), Qt::SkipEmptyParts);
        // An item lacking its key or its path is dropped, so the answer can hold fewer inputs than
        // were asked for.
        if (parts.size() == 2)
            inputs << qMakePair(numberOrZero(parts.at(0)), parts.at(1));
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
        // One step made of two ids is a field of the record itself and needs no walk. The first id
        // only has to parse; the table read is that of objId.
        if (steps.size() == 1 && ids.size() == 2 && sqlIdent::parseId(ids.at(0), &ignored)
            && sqlIdent::parseId(ids.at(1), &field))
            plain.insert(i, field);
    }

    QSqlDatabase db = mainWindow->openDatabase(true);
    QVector<QString> values(inputs.size());
    // With a negative objId or no matching row, the plain inputs keep their empty strings and the
    // answer still succeeds.
    if (!plain.isEmpty() && objId >= 0) {
        QStringList cols;
        for (int field : plain)
            cols << sqlIdent::column(field);
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE f0==?")
                          .arg(cols.join(QStringLiteral(", ")), sqlIdent::table(objId)));
        query.addBindValue(recId);
        if (query.exec() && query.next()) {
            int column = 0;
            // QMap iterates in key order both here and when cols was built, so columns and inputs
            // stay paired: with inputs 0 and 2 plain, column 0 goes to values[0] and column 1 to
            // values[2].
            for (auto it = plain.cbegin(); it != plain.cend(); ++it, ++column)
                values[it.key()] = query.value(column).toString();
        }
    }
    for (int i = 0; i < inputs.size(); ++i) {
        if (plain.contains(i))
            continue;
        // Unlike a missing row above, one failed walk gives up the whole answer.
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

QString Germ::pathValue(int subKind, const QString &payload)
{
    const QStringList items = payload.split(Str::sepList(), Qt::SkipEmptyParts);
    // Key, path and record id. Empty items are skipped in the split, so leaving one out fails this
    // count instead of shifting the others.
    if (items.size() != 3)
        return valueAnswer::failure(Str::wrongRequestFormat());
    QString value;
    const referencePath::Result result =
        referencePath::walk(mainWindow->openDatabase(true), items.at(1),
                            referencePath::columnReference(), numberOrZero(items.at(2)), &value);
    if (result != referencePath::Ok)
        return walkFailure(result);
    return valueAnswer::success(subKind, QString::number(numberOrZero(items.at(0)))
                                             + Str::sepParts() + value);
}

QString Germ::pathLookup(const QString &payload)
{
    const QStringList items = payload.split(Str::sepList(), Qt::SkipEmptyParts);
    if (items.size() != 4)
        return valueAnswer::failure(Str::wrongRequestFormat());
    QString value;
    const referencePath::Result result =
        referencePath::walk(mainWindow->openDatabase(true), items.at(0),
                            referencePath::displayPath(), numberOrZero(items.at(1)), &value, -1);
    if (result != referencePath::Ok)
        return walkFailure(result);
    // Only the path and the record id are used for the walk; the last two items go back to the
    // requester unchanged together with the value.
    return valueAnswer::success(Enums::RC_ReadModal_PathLookup,
                                Str::fmtTriple().arg(Str::sepList(), items.at(2), value,
                                                     items.at(3)));
}

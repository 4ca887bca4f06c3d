// The text of a hint field filled in for one record.
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/engine/referencepath.h"
#include "data/sql/sqlident.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"

#include <QMap>
#include <QVariant>
#include <QVector>

namespace
{
bool isPassword(const omField *field)
{
    if (!field || field->type != Enums::FT_String)
        return false;
    const auto *string = dynamic_cast<const omStringField *>(field);
    return string && string->subtype == Enums::SS_Password;
}
}

// Part 1 is the hint field's id and part 2 the record's id. Each marker name in the formula is
// matched to an export column, the column's path is read for the record, and the displayed value
// replaces the bracketed name.
QString Germ::hintValues(const QStringList &parts)
{
    if (parts.size() != 3)
        return QString();
    const QString head = QString::number(objId) + Str::sepParts();
    const int recId = referencePath::intOrZero(parts.at(2));
    omObject *obj = mainWindow->objById(objId);
    // A missing object, a missing field and a field of another type all end as null here, and the
    // answer is then the object id without text.
    const auto *hint = obj ? dynamic_cast<omHintField *>(
                                 omObject::fieldById(obj, referencePath::intOrZero(parts.at(1))))
                           : nullptr;
    if (!hint)
        return head;

    const QStringList names = usefulFunctions::applyTextFunctions(hint->formula, true);
    ExportHelper helper(mainWindow);
    for (omField *field : obj->fields) {
        if (field && omField::isExportable(field->type) && !isPassword(field))
            helper.columns(objId, obj->fullName(), field, QString(), QString(), -1, true, false);
    }

    // Markers that name no column, or a password field, stay unresolved.
    QVector<QString> paths(names.size());
    QVector<omField *> defs(names.size(), nullptr);
    for (int i = 0; i < names.size(); ++i) {
        // The helper's three maps share their keys, so the key of a matching name also leads to
        // the field and its path.
        for (auto it = helper.colNames.cbegin(); it != helper.colNames.cend(); ++it) {
            if (it.value() != names.at(i))
                continue;
            omField *field = helper.colFields.value(it.key());
            // The filter above sees only the object's own fields; this one tests the field behind
            // the matched column, whichever call added it.
            if (!isPassword(field)) {
                paths[i] = helper.colRefs.value(it.key());
                defs[i] = field;
            }
            // The first column with the name decides, even when it is a password field; a later
            // column of the same name is not tried.
            break;
        }
    }

    QSqlDatabase db = mainWindow->openDatabase(true);
    QVector<QString> values(names.size());
    QVector<bool> done(names.size(), false);
    QMap<int, int> plain; // marker position -> field id of the object's own table
    for (int i = 0; i < names.size(); ++i) {
        // A path of a single step needs no link to be followed, so its field can be read together
        // with the others in one call.
        const QStringList steps = paths.at(i).split(Str::sepRef(), Qt::SkipEmptyParts);
        if (steps.size() != 1)
            continue;
        const QStringList ids = steps.at(0).split(Str::sepSub(), Qt::SkipEmptyParts);
        int field = -1;
        if (ids.size() == 2 && sqlIdent::parseId(ids.at(1), &field))
            plain.insert(i, field);
    }
    QStringList read;
    // Keys are marker positions, so two markers for the same field each get their own column. If
    // the read fails, nothing is marked done and the loop below walks these paths one by one.
    if (!plain.isEmpty() && referencePath::readColumns(db, objId, plain.values(), recId, &read)) {
        int column = 0;
        for (auto it = plain.cbegin(); it != plain.cend(); ++it, ++column) {
            values[it.key()] = read.at(column);
            done[it.key()] = true;
        }
    }
    for (int i = 0; i < names.size(); ++i) {
        if (done.at(i) || paths.at(i).isEmpty())
            continue;
        // Only a malformed path drops the whole answer; a path that leads nowhere leaves its
        // marker to be filled from an empty value.
        if (referencePath::walk(db, paths.at(i), referencePath::columnReference(), recId,
                                &values[i])
            == referencePath::Malformed) {
            mainWindow->message(Str::wrongRequestFormat());
            return QString();
        }
    }

    QString text = hint->formula;
    // Markers without a path are skipped, so they remain in the text with their brackets.
    for (int i = 0; i < names.size(); ++i) {
        if (paths.at(i).isEmpty())
            continue;
        const QString shown = mainWindow->displayValue(values.at(i), obj, defs.at(i), false, false);
        text.replace(QStringLiteral("[%1]").arg(names.at(i)), shown);
    }
    return head + text;
}

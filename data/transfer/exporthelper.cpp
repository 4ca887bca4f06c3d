/*
 * Flattens an object's fields into numbered columns by following object links depth first.
 * columns() filters a field and, for a call from outside, puts its object on the path; addLinked()
 * adds a value column or calls columns() for the fields of the linked object; addColumn() files
 * the result. They share objStack, which stops circles, and the column maps, which grow over
 * several outside calls until clear().
 */
#include "data/transfer/exporthelper.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"

ExportHelper::ExportHelper(MainHost *mainWindow) : QObject(nullptr), mainWindow(mainWindow) {}

ExportHelper::~ExportHelper() = default;

void ExportHelper::columns(int objId, QString objName, omField *field, QString namePrefix,
                           QString refPrefix, int parentObjId, bool skipFieldLinks, bool child)
{
    if (!omField::isExportable(field->type))
        return;
    if (skipFieldLinks && field->type == Enums::FT_FieldLink)
        return;
    // A call from outside starts a path of its own; its object leaves the
    // stack after it, or a later call's link back to it would read as a circle.
    const bool outside = parentObjId == -1;
    if (outside)
        objStack.append(objName);
    addLinked(objId, field, namePrefix, refPrefix, parentObjId, child);
    if (outside)
        objStack.removeLast();
}

void ExportHelper::addLinked(int objId, omField *field, const QString &namePrefix, const QString &refPrefix,
                             int parentObjId, bool child)
{
    const QString name =
        namePrefix.isEmpty() ? field->fullName() : namePrefix + QLatin1Char('.') + field->fullName();
    // When field 4 of object 1 links to object 2, that object's field 7 gets the path
    // "1||+4||.2||+7".
    const QString item = Str::fmtPair().arg(Str::sepSub()).arg(objId).arg(field->id);
    const QString ref = refPrefix.isEmpty() ? item : refPrefix + Str::sepRef() + item;
    if (field->type != Enums::FT_Object) {
        addColumn(objId, field, name, ref, child);
        return;
    }

    const int target = static_cast<omObjLinkField *>(field)->linkedObjectId;
    // A link straight back to the object this one was reached from is dropped without an error;
    // the stack check below would report it, so this one must come first.
    if (target == parentObjId)
        return;
    const omObject *linked = mainWindow->objById(target);
    if (!linked)
        return;
    const QString linkedName = linked->fullName();
    if (objStack.contains(linkedName)) {
        if (const omObject *self = mainWindow->objById(objId))
            errors << trText(QStringLiteral("Object \"%1\" has circular reference to object \"%2\""))
                          .arg(self->fullName(), linkedName);
        return;
    }
    // On the stack only while its own fields are read, so two links side by side to the same
    // object both give columns.
    objStack.append(linkedName);
    for (omField *linkedField : linked->fields) {
        if (omField::isExportable(linkedField->type))
            columns(target, linkedName, linkedField, name, ref, objId, true, child);
    }
    objStack.removeLast();
}

void ExportHelper::addColumn(int objId, omField *field, const QString &name, const QString &ref,
                             bool child)
{
    if (child) {
        const int index = childNames.size();
        childNames.insert(index, name);
        childFields.insert(index, field);
        childRefs.insert(index, ref);
        return;
    }
    // The map's size is the next number, so columns run from 0 without gaps as long as the maps
    // grow together and no entry is removed singly. The child set counts on its own.
    const int index = colNames.size();
    colNames.insert(index, name);
    colIds.insert(index, qMakePair(objId, field->id));
    colFields.insert(index, field);
    colRefs.insert(index, ref);
    // An object reached by several links has several columns for the same field id, hence the
    // multi-hash.
    objColumns.insert(objId, qMakePair(field->id, index));
}

// Empties all maps together, so that both sets number from 0 again; the fields they point to are
// not deleted.
void ExportHelper::clear()
{
    objStack.clear();
    errors.clear();
    colNames.clear();
    colFields.clear();
    colIds.clear();
    colRefs.clear();
    objColumns.clear();
    childNames.clear();
    childFields.clear();
    childRefs.clear();
}

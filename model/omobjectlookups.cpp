// The field look-ups of omObject. Those that may meet a null object answer
// null, -1, an empty list or false for it.
#include "model/omobject.h"

#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"

// A field counts as a link only if it has the link class and its type is FT_Object. Whatever fails
// either test answers -1, the same value as a link that holds -1 itself.
static int linkedObjectOf(const omField *field)
{
    const auto *link = dynamic_cast<const omObjLinkField *>(field);
    return link && link->type == Enums::FT_Object ? link->linkedObjectId : -1;
}

// The result keeps the order of object->fields. The tests passed in dereference each field, so the
// list must not hold a null pointer.
template <typename Test>
static QList<omField *> fieldsWhere(const omObject *object, Test test)
{
    QList<omField *> result;
    if (!object)
        return result;
    for (omField *f : object->fields) {
        if (test(f))
            result.append(f);
    }
    return result;
}

// The search stops at the first match, so where two fields would pass, the earlier one in
// object->fields is the answer.
template <typename Test>
static omField *firstWhere(const omObject *object, Test test)
{
    if (!object)
        return nullptr;
    for (omField *f : object->fields) {
        if (test(f))
            return f;
    }
    return nullptr;
}

static QList<int> idsOf(const QList<omField *> &fields)
{
    QList<int> ids;
    for (const omField *f : fields)
        ids.append(f->id);
    return ids;
}

omField *omObject::fieldById(const omObject *object, int fieldId)
{
    return firstWhere(object, [fieldId](const omField *f) { return f->id == fieldId; });
}

QList<omField *> omObject::fieldsOfType(const omObject *object, int type)
{
    return fieldsWhere(object, [type](const omField *f) { return f->type == type; });
}

QList<omField *> omObject::fieldsOfTypes(const omObject *object, const QList<int> &types)
{
    return fieldsWhere(object, [&types](const omField *f) { return types.contains(f->type); });
}

QList<omField *> omObject::fieldsExceptType(const omObject *object, int type)
{
    return fieldsWhere(object, [type](const omField *f) { return f->type != type; });
}

QList<int> omObject::fieldIdsOfType(const omObject *object, int type)
{
    return idsOf(fieldsOfType(object, type));
}

QList<int> omObject::fieldIds(const omObject *object)
{
    return idsOf(fieldsWhere(object, [](const omField *) { return true; }));
}

// Stops at the first field of the type and builds no list, unlike a check on fieldsOfType.
bool omObject::hasFieldOfType(const omObject *object, int type)
{
    return firstWhere(object, [type](const omField *f) { return f->type == type; }) != nullptr;
}

// With countAll false the labels are left out: five fields, two of them labels, give 3 instead of
// 5.
int omObject::fieldCount(const omObject *object, bool countAll)
{
    return fieldsWhere(object, [countAll](const omField *f) {
               return countAll || f->type != Enums::FT_Label;
           }).size();
}

// This is the object's main field, chosen purely by list order; reordering the fields can change
// it, and with it the alignment that fieldAlignment gives a link.
omField *omObject::firstValueField(const omObject *object)
{
    return firstWhere(object, [](const omField *f) { return omField::isOwnValueType(f->type); });
}

// -1 stands both for a null object and for an object without such a field.
int omObject::firstValueFieldId(const omObject *object)
{
    const omField *main = firstValueField(object);
    return main ? main->id : -1;
}

QList<omField *> omObject::inLinkFields(const omObject *object)
{
    return fieldsWhere(object, [](const omField *f) { return omField::isInLink(f); });
}

// Gives just the first in-link to the object; linkFieldsTo collects every link to it, in-link or
// not.
omField *omObject::inLinkFieldTo(const omObject *object, int objectId)
{
    return firstWhere(object, [objectId](const omField *f) {
        return omField::isInLink(f) && linkedObjectOf(f) == objectId;
    });
}

// The type test matters when objectId is -1: linkedObjectOf also answers -1 for fields that are no
// links, and they would all match without it.
QList<omField *> omObject::linkFieldsTo(const omObject *object, int objectId)
{
    return fieldsWhere(object, [objectId](const omField *f) {
        return f->type == Enums::FT_Object && linkedObjectOf(f) == objectId;
    });
}

// The comparison is exact, including case and blanks, against the name each field builds on the
// spot.
omField *omObject::fieldByFullName(const omObject *object, const QString &text)
{
    return firstWhere(object, [&text](const omField *f) { return f->fullName() == text; });
}

// In-links are ignored, and any other field that is no file ends the search at once. One file plus
// one in-link gives true; two files, or a file and a string, give false.
bool omObject::hasSingleFileFieldOnly(const omObject *object)
{
    if (!object)
        return false;
    int files = 0;
    for (const omField *f : object->fields) {
        if (f->type == Enums::FT_File)
            ++files;
        else if (!omField::isInLink(f))
            return false;
    }
    return files == 1;
}

// For an object with at least one file field this is the opposite of hasSingleFileFieldOnly;
// without a file field both are false. One file and a string give true, as do two files alone,
// while a single file beside in-links gives false.
bool omObject::hasMixedFileFields(const omObject *object)
{
    if (!object)
        return false;
    int files = 0;
    bool others = false;
    for (const omField *f : object->fields) {
        if (f->type == Enums::FT_File)
            ++files;
        else if (!omField::isInLink(f))
            others = true;
    }
    return files >= 1 && (others || files >= 2);
}

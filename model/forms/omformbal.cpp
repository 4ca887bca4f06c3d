/*
 * Converts a balance form to JSON and back, and also reads it from XML. The scalar settings come
 * through readOwn for either source, while the entry lists are loaded separately for each format
 * and appended to what the form already holds, so loading expects a fresh form. Construction,
 * reading and writing walk the captions through one visitor and so agree on keys and defaults. The
 * lists hold shared pointers, which copy() replaces with new entries, and the lookups at the end
 * scan them in order.
 */
#include "model/forms/omformbal.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "model/omkeys.h"

#include <QDomElement>
#include <QJsonArray>

namespace {

// The five captions with their keys and English defaults.
template <class Form, class Visit>
void eachCaption(Form &form, Visit visit)
{
    // The constructors, readOwn and toJson all go through this table, so a caption added here is
    // defaulted, read and written without further changes.
    visit("oh", "Operation", form.operationCaption);
    visit("dh", "Date", form.dateCaption);
    visit("ih", "Income", form.incomeCaption);
    visit("eh", "Expense", form.expenseCaption);
    visit("bh", "Balance", form.balanceCaption);
}

template <class Form, class Visit>
void eachFlag(Form &form, Visit visit)
{
    // A flag is stored as the presence of its key. A false flag leaves no key, and readOwn takes a
    // missing key as false even though these members start out true.
    visit("ov", form.operationVisible);
    visit("dsa", form.dateAscending);
    visit("bv", form.balanceVisible);
}

template <class Item>
QJsonArray arrayOf(const QList<Item> &items)
{
    QJsonArray array;
    // Items are dereferenced without a check, so the lists must hold no null pointers; the loaders
    // below append only non-null ones.
    for (const Item &item : items)
        array.append(item->toJson());
    return array;
}

// The id of a list item, -1 when absent; false when the item has no usable
// type (absent or -1) or its id is -1.
template <class Source>
bool idAndType(const Source &item, int &id, int &type)
{
    // Both are reset first because callers pass uninitialised variables and a missing key leaves
    // its variable as it was.
    id = -1;
    type = -1;
    omKeys::read(item, "id", id);
    // An item with id 4 and t 2 passes; one with id 4 and no t fails, and so does one with t 2 and
    // no id.
    return omKeys::read(item, "t", type) && id != -1 && type != -1;
}

} // namespace

omFormBal::omFormBal()
{
    type = Enums::Form_Balance;
    setDefaultCaptions();
}

omFormBal::omFormBal(int id, const QString &name, int objId)
    : omForm(id, name, objId)
{
    type = Enums::Form_Balance;
    setDefaultCaptions();
}

void omFormBal::setDefaultCaptions()
{
    // The translation is fetched once, here. A caption is then plain text and does not follow a
    // later change of language.
    eachCaption(*this, [](const char *, const char *english, QString &caption) {
        caption = trText(QLatin1String(english));
    });
}

template <class Source>
void omFormBal::readOwn(const Source &source)
{
    omKeys::read(source, "pr", prefix);
    omKeys::read(source, "g", group);
    hideRecordCount = omKeys::has(source, "hrc");
    eachCaption(*this, [&](const char *key, const char *english, QString &caption) {
        // A missing caption means it equalled the default when stored, so it is filled with the
        // translation of the language in use now, which may differ from the one in use at storing.
        if (!omKeys::read(source, key, caption))
            caption = trText(QLatin1String(english));
    });
    eachFlag(*this, [&](const char *key, bool &flag) { flag = omKeys::has(source, key); });
}

void omFormBal::fromJson(const QJsonObject &json)
{
    readOwn(json);
    const QJsonObject extra = json.value(QLatin1String("FF")).toObject();
    // This stops the whole load, not just the extra fields: the balance objects and filters below
    // are read only after nid was found.
    if (!omKeys::read(extra, "nid", nextExtraFieldId))
        return;
    for (const QJsonValue &value : extra.value(QLatin1String("FL")).toArray()) {
        const QJsonObject item = value.toObject();
        int id, fieldType;
        // One unusable item is skipped and the rest of the list is still loaded.
        if (!idAndType(item, id, fieldType))
            continue;
        QString header;
        omKeys::read(item, "h", header);
        // Type, id and header go in through the constructor; fromJson then reads the remaining
        // settings from the same item.
        omFormBalExtraField::Ptr field(new omFormBalExtraField(fieldType, id, header));
        field->fromJson(item);
        extraFields << field;
    }
    for (const QJsonValue &value : json.value(QLatin1String("BOO")).toArray()) {
        omFormBalObj::Ptr balObj(new omFormBalObj);
        // The entry decides whether its data is usable; a rejected one is released with its shared
        // pointer.
        if (balObj->fromJson(value.toObject()))
            balObjs << balObj;
    }
    for (const QJsonValue &value : json.value(QLatin1String("FIF")).toArray()) {
        const QJsonObject item = value.toObject();
        int id, fieldType;
        if (!idAndType(item, id, fieldType))
            continue;
        omFormBalField::Ptr filter(omFormBalField::create(fieldType, id));
        // The factory returns null for a type it cannot make, and such a filter is dropped.
        if (!filter)
            continue;
        filter->fromJson(item);
        filterFields << filter;
    }
}

QJsonObject omFormBal::toJson()
{
    QJsonObject json = identityJson();
    omKeys::putText(json, "pr", prefix);
    omKeys::putText(json, "g", group);
    if (hideRecordCount)
        json.insert(QLatin1String("hrc"), 1);
    eachCaption(*this, [&](const char *key, const char *english, const QString &caption) {
        // With English in use, a date caption still reading "Date" is left out, while "Day" is
        // written under "dh".
        if (caption != trText(QLatin1String(english)))
            json.insert(QLatin1String(key), caption);
    });
    eachFlag(*this, [&](const char *key, bool flag) {
        if (flag)
            json.insert(QLatin1String(key), 1);
    });
    // Written even when there are no extra fields, because fromJson needs nid before it goes on to
    // BOO and FIF.
    json.insert(QLatin1String("FF"), QJsonObject{{QLatin1String("nid"), nextExtraFieldId},
                                                 {QLatin1String("FL"), arrayOf(extraFields)}});
    json.insert(QLatin1String("BOO"), arrayOf(balObjs));
    json.insert(QLatin1String("FIF"), arrayOf(filterFields));
    return json;
}

void omFormBal::fromXml(const QDomNode &node)
{
    readOwn(node);
    const QDomElement extra = node.firstChildElement(QStringLiteral("FF"));
    // Unlike in fromJson, a form with no FF element still gets its balance objects and filters.
    // When FF is there but has no nid, loading ends before readLists.
    if (!extra.isNull()) {
        if (!omKeys::read(extra, "nid", nextExtraFieldId))
            return;
        for (QDomNode item = extra.firstChild(); !item.isNull(); item = item.nextSibling()) {
            int id, fieldType;
            if (omKeys::has(item, "id") && idAndType(item, id, fieldType))
                extraFields << omFormBalExtraField::Ptr(
                    new omFormBalExtraField(fieldType, id, omKeys::attribute(item, "h")));
        }
    }
    readLists(node);
}

void omFormBal::readLists(const QDomNode &node)
{
    // A missing BOO gives a null element, whose firstChild() is null too, so the loop does not
    // run. The same holds for FIF below.
    const QDomElement objects = node.firstChildElement(QStringLiteral("BOO"));
    for (QDomNode item = objects.firstChild(); !item.isNull(); item = item.nextSibling()) {
        omFormBalObj::Ptr balObj(new omFormBalObj);
        if (balObj->fromXml(item))
            balObjs << balObj;
    }
    const QDomElement filters = node.firstChildElement(QStringLiteral("FIF"));
    for (QDomNode item = filters.firstChild(); !item.isNull(); item = item.nextSibling()) {
        int fieldType = -1;
        int id = -1;
        // Only the type is required here. A filter without an id is created with -1, whereas
        // fromJson drops it.
        if (!omKeys::read(item, "t", fieldType) || fieldType == -1)
            continue;
        omKeys::read(item, "id", id);
        omFormBalField::Ptr filter(omFormBalField::create(fieldType, id));
        if (!filter)
            continue;
        filter->fromXml(item);
        filterFields << filter;
    }
}

omFormBal omFormBal::copy(const omFormBal &form)
{
    // The copy constructor copies the lists of shared pointers, so at this point both forms point
    // to the same entries. Each list is then emptied and refilled with copies, which leaves the
    // source form's entries untouched.
    omFormBal result(form);
    result.extraFields.clear();
    for (const omFormBalExtraField::Ptr &field : form.extraFields)
        result.extraFields << omFormBalExtraField::Ptr(new omFormBalExtraField(*field));
    result.balObjs.clear();
    for (const omFormBalObj::Ptr &balObj : form.balObjs)
        result.balObjs << omFormBalObj::Ptr(new omFormBalObj(*balObj));
    result.filterFields.clear();
    // Filters are made by a factory according to type, so the copy goes through clone() rather
    // than through a constructor named here.
    for (const omFormBalField::Ptr &filter : form.filterFields)
        result.filterFields << omFormBalField::Ptr(filter->clone());
    return result;
}

omFormBalObj::Ptr omFormBal::balObjAt(int position) const
{
    // QList::value returns a default-constructed pointer, which is null, for a negative position
    // or one past the end; at() would require a valid index.
    return balObjs.value(position);
}

bool omFormBal::hasBalObj(int objId) const
{
    for (const omFormBalObj::Ptr &balObj : balObjs) {
        if (balObj->objId == objId)
            return true;
    }
    return false;
}

// Returns the form's own entry, not a copy, so changes made through the pointer change the form.
// The first match wins.
omFormBalExtraField::Ptr omFormBal::extraFieldById(int id) const
{
    for (const omFormBalExtraField::Ptr &field : extraFields) {
        if (field->id == id)
            return field;
    }
    return omFormBalExtraField::Ptr();
}

omFormBalField::Ptr omFormBal::filterFieldById(int fieldId) const
{
    for (const omFormBalField::Ptr &filter : filterFields) {
        if (filter->id == fieldId)
            return filter;
    }
    return omFormBalField::Ptr();
}

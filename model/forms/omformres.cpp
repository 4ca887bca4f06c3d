/*
 * Turns a result form into JSON and back, reads the older XML form, and looks up its entries,
 * result fields and post-calculations. Both readers start with the shared readHead and then add to
 * lists they do not clear, so they expect a newly made form. The id pass in makeResultIdsUnique
 * runs right after the result fields are read, because resultFieldById returns the first match and
 * would never reach a second field with the same id.
 */
#include "model/forms/omformres.h"

#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/forms/omrestext.h"
#include "model/omidlist.h"
#include "model/omkeys.h"
#include "model/omobject.h"

#include <QDomElement>
#include <QJsonArray>
#include <climits>

namespace {

template <class Source>
void readIds(const Source &source, const char *key, bool unique, QList<int> &ids)
{
    QString text;
    // When the read reports nothing, `ids` keeps its earlier content.
    if (omKeys::read(source, QLatin1String(key), text))
        ids = omIdList::split(text, unique);
}

template <class Item>
QSharedPointer<Item> itemFrom(const QJsonValue &value)
{
    QSharedPointer<Item> item(new Item);
    // A value that is not an object arrives as an empty object, so the item's own fromJson decides
    // whether it counts; on a refusal the new item is freed and null is returned.
    return item->fromJson(value.toObject()) ? item : QSharedPointer<Item>();
}

template <class Item>
QSharedPointer<Item> itemFrom(const QDomNode &node)
{
    QSharedPointer<Item> item(new Item);
    return item->fromXml(node) ? item : QSharedPointer<Item>();
}

template <class Item>
void appendItems(QList<QSharedPointer<Item>> &list, const QJsonArray &array)
{
    for (const QJsonValue &value : array) {
        if (QSharedPointer<Item> item = itemFrom<Item>(value))
            list << item;
    }
}

// The older format keeps a list as the child nodes of one element.
template <class Item>
void appendItems(QList<QSharedPointer<Item>> &list, const QDomNode &parent)
{
    // A null parent has no first child, so an absent element simply adds nothing.
    for (QDomNode node = parent.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (QSharedPointer<Item> item = itemFrom<Item>(node))
            list << item;
    }
}

template <class Item>
QJsonArray arrayOf(const QList<QSharedPointer<Item>> &list)
{
    QJsonArray array;
    for (const QSharedPointer<Item> &item : list)
        array.append(item->toJson());
    return array;
}

template <class Item>
QSharedPointer<Item> byFullName(const QList<QSharedPointer<Item>> &list, const QString &text)
{
    for (const QSharedPointer<Item> &item : list) {
        // Nothing here makes names unique; of two items with the same full name the earlier one is
        // returned.
        if (item->fullName() == text)
            return item;
    }
    return QSharedPointer<Item>();
}

} // namespace

omFormRes::omFormRes()
{
    type = Enums::Form_Result;
}

omFormRes::omFormRes(int id, const QString &name, int objId)
    : omForm(id, name, objId)
{
    type = Enums::Form_Result;
}

template <class Source>
void omFormRes::readHead(const Source &source)
{
    omKeys::read(source, "pr", prefix);
    omKeys::read(source, "g", group);
    // The flag comes from the key itself and not from its value, so toJson has to leave the key
    // out when the flag is false.
    hideRecordCount = omKeys::has(source, "hrc");
    readIds(source, "btn", false, buttons);
    readIds(source, "etabs", true, editTabs);
}

// Each list is read on its own: a form without entries, or without the
// next result-field id, still keeps its result fields and post-calculations.
void omFormRes::fromJson(const QJsonObject &json)
{
    readHead(json);
    for (const QJsonValue &item : json.value(QLatin1String("FF")).toArray()) {
        if (omFormResField::Ptr entry = omFormResField::load(item.toObject()))
            fields << entry;
    }
    const QJsonObject results = json.value(QLatin1String("RF")).toObject();
    omKeys::read(results, "nrfid", resultIdCounter);
    omKeys::read(results, "rt", resultType);
    omKeys::read(results, "pcf", condition);
    appendItems(resultFields, results.value(QLatin1String("RL")).toArray());
    // Has to follow the reading of both the counter and the list, since it may change both.
    // Without any result fields a counter of 1 still becomes 2.
    makeResultIdsUnique();
    appendItems(postCalcs, json.value(QLatin1String("PC")).toArray());
}

QJsonObject omFormRes::toJson()
{
    QJsonObject json = identityJson();
    omKeys::putText(json, "pr", prefix);
    omKeys::putText(json, "g", group);
    if (hideRecordCount)
        json.insert(QLatin1String("hrc"), 1);
    json.insert(QLatin1String("btn"), omIdList::join(buttons));
    json.insert(QLatin1String("etabs"), omIdList::join(editTabs));
    json.insert(QLatin1String("FF"), arrayOf(fields));
    QJsonObject results;
    results.insert(QLatin1String("nrfid"), resultIdCounter);
    results.insert(QLatin1String("rt"), resultType);
    omKeys::putText(results, "pcf", condition);
    results.insert(QLatin1String("RL"), arrayOf(resultFields));
    json.insert(QLatin1String("RF"), results);
    json.insert(QLatin1String("PC"), arrayOf(postCalcs));
    return json;
}

void omFormRes::fromXml(const QDomNode &node)
{
    readHead(node);
    const QDomElement entries = node.firstChildElement(QStringLiteral("FF"));
    for (QDomNode item = entries.firstChild(); !item.isNull(); item = item.nextSibling()) {
        if (omFormResField::Ptr entry = omFormResField::loadXml(item))
            fields << entry;
    }
    const QDomElement results = node.firstChildElement(QStringLiteral("RF"));
    if (!results.isNull()) {
        omKeys::read(results, "nrfid", resultIdCounter);
        omKeys::read(results, "rt", resultType);
        // The older format may hold the condition in Base64, while fromJson takes the text as it
        // stands.
        if (omKeys::read(results, "pcf", condition))
            condition = Enums::decodeIfBase64(condition);
        // Here the result fields are direct children of the "RF" element, without the "RL" list of
        // the JSON form; children that the item's fromXml refuses are dropped.
        appendItems(resultFields, results);
        makeResultIdsUnique();
    }
    appendItems(postCalcs, node.firstChildElement(QStringLiteral("PC")));
}

// A repeated id is replaced by the smallest free one. The counter is raised
// past every id in use, so that the next new result field gets a free id.
void omFormRes::makeResultIdsUnique()
{
    QList<int> seen;
    int highest = 0;
    for (const omFormResResField::Ptr &field : qAsConst(resultFields)) {
        // The first holder of an id keeps it. nextResultFieldId looks at the whole list, later
        // fields included, so a replacement cannot collide with an id still to come: ids 2, 2, 3
        // become 2, 4, 3, because 2 and 3 are both taken when the second field is reached.
        if (seen.contains(field->id))
            field->id = nextResultFieldId();
        seen << field->id;
        // Taken after a replacement, so new ids count too. With a highest id of 5, a counter of 3
        // becomes 6, a counter of 9 stays, and a counter of 1 counts as unset and becomes 6.
        highest = qMax(highest, field->id);
    }
    // Past the largest int there is no id: the smallest free one is next then.
    if (resultIdCounter == 1 || resultIdCounter <= highest)
        resultIdCounter = highest == INT_MAX ? nextResultFieldId() : qMax(resultIdCounter, highest) + 1;
}

omFormRes omFormRes::copy(const omFormRes &form)
{
    // The copy constructor takes over plain values such as the counter and the condition but
    // shares the list items, so each list is emptied and refilled with clones. Clearing drops only
    // this copy's references; the items live on in `form`.
    omFormRes result(form);
    result.fields.clear();
    for (const omFormResField::Ptr &entry : form.fields) {
        if (omFormResField *cloned = omFormResField::clone(entry.data()))
            result.fields << omFormResField::Ptr(cloned);
    }
    result.resultFields.clear();
    for (const omFormResResField::Ptr &field : form.resultFields)
        result.resultFields << omFormResResField::clone(*field);
    // Shared post-calculations would let an edit of the copy change the
    // source and a deletion of one leave the other's entry dangling.
    result.postCalcs.clear();
    for (const omFormResPostCalc::Ptr &calc : form.postCalcs)
        result.postCalcs << omFormResPostCalc::Ptr(new omFormResPostCalc(*calc));
    return result;
}

omFormResField::Ptr omFormRes::fieldById(int fieldId) const
{
    for (const omFormResField::Ptr &entry : fields) {
        if (entry->id == fieldId)
            return entry;
    }
    return omFormResField::Ptr();
}

QList<omFormResField::Ptr> omFormRes::fieldsOfType(const omFormRes *form, int type)
{
    return fieldsOfTypes(form, {type});
}

QList<omFormResField::Ptr> omFormRes::fieldsOfTypes(const omFormRes *form, const QList<int> &types)
{
    QList<omFormResField::Ptr> found;
    if (!form)
        return found;
    for (const omFormResField::Ptr &entry : form->fields) {
        if (types.contains(entry->type))
            found << entry;
    }
    return found;
}

omFormResResField::Ptr omFormRes::resultFieldById(int id) const
{
    for (const omFormResResField::Ptr &field : resultFields) {
        if (field->id == id)
            return field;
    }
    return omFormResResField::Ptr();
}

omFormResResField::Ptr omFormRes::resultFieldByFullName(const omFormRes *form, const QString &text)
{
    return form ? byFullName(form->resultFields, text) : omFormResResField::Ptr();
}

omFormResPostCalc::Ptr omFormRes::postCalcByFullName(const QString &text) const
{
    return byFullName(postCalcs, text);
}

int omFormRes::nextResultFieldId() const
{
    // Starting at 2 keeps 1 from being handed out; ids 2, 3 and 5 give 4. The id is not reserved,
    // so two calls without a field added in between return the same one.
    int id = 2;
    while (resultFieldById(id))
        ++id;
    return id;
}

QStringList omFormRes::usedNames(const omFormRes *form, const omObject *object)
{
    QStringList names;
    // Either pointer may be null; its names are then left out.
    if (object) {
        for (const omField *field : object->fields)
            names << field->fullName();
    }
    if (form) {
        for (const omFormResResField::Ptr &field : form->resultFields)
            names << field->fullName();
        for (const omFormResPostCalc::Ptr &calc : form->postCalcs)
            names << calc->fullName();
    }
    return names;
}

QStringList omFormRes::splitConditions() const
{
    return omResText::splitConditions(condition);
}

QStringList omFormRes::parseCondition(const QString &condition)
{
    return omResText::parseCondition(condition);
}

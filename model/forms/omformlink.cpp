/*
 * Loads, stores, copies and searches the link form. readOwn takes the settings that JSON and XML
 * keep in the same way; the menu flag, the field entries and the children differ between the
 * formats and are read by fromJson and fromXml themselves. Both loaders append to the lists, so
 * they expect a fresh form. Entries and children are shared pointers: toJson may change the first
 * entry in place, and copy() is what separates two forms.
 */
#include "model/forms/omformlink.h"

#include "model/omidlist.h"

#include "core/enums.h"
#include "core/str.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/omkeys.h"

#include <QDomElement>
#include <QJsonArray>

namespace {

template <class Source>
void readIds(const Source &source, const char *key, bool unique, QList<int> &ids)
{
    QString text;
    // Without the key the list stays as it was; an absent key does not empty it.
    if (omKeys::read(source, QLatin1String(key), text))
        ids = omIdList::split(text, unique);
}

omFormChild::Ptr childFrom(const QJsonValue &item)
{
    // Never returns null: an item that is not a JSON object is read as an empty one and gives a
    // child with default values.
    omFormChild::Ptr child(new omFormChild);
    child->fromJson(item.toObject());
    return child;
}

omFormChild::Ptr childFrom(const QDomNode &item)
{
    omFormChild::Ptr child(new omFormChild);
    child->fromXml(item);
    return child;
}

// The first field is always a column of the list, a field link through its
// inner entry, whose flag the outer one mirrors.
void showFirstInList(const QList<omFormLinkField::Ptr> &fields)
{
    // first() must not be called on an empty list.
    if (fields.isEmpty())
        return;
    omFormLinkField *first = fields.first().data();
    first->inList = true;
    // The cast gives null for other kinds of entry, for which the flag set above is enough. For a
    // field link both flags are set, so outer and inner agree.
    if (auto *link = qobject_cast<omFormLinkFLinkField *>(first)) {
        if (link->inner())
            link->inner()->inList = true;
    }
}

void putFlag(QJsonObject &json, const char *key, bool set)
{
    if (set)
        json.insert(QLatin1String(key), true);
}

} // namespace

omFormLink::omFormLink()
{
    type = Enums::Form_Link;
}

omFormLink::omFormLink(int id, const QString &name, int objId)
    : omForm(id, name, objId)
{
    type = Enums::Form_Link;
}

// One body serves QJsonObject and QDomNode. The template can be defined in this source file
// because both functions that use it are here.
template <class Source>
void omFormLink::readOwn(const Source &source)
{
    omKeys::read(source, "pr", prefix);
    omKeys::read(source, "g", group);
    hideRecordCount = omKeys::has(source, "hrc");
    // These five are true or false by presence alone. Four of them start as true in a new form, so
    // loading data without the keys turns them off.
    columnsAscending = omKeys::has(source, "sc");
    rowsAscending = omKeys::has(source, "sr");
    emptyColumnsShown = omKeys::has(source, "ec");
    emptyRowsShown = omKeys::has(source, "er");
    valuesGrouped = omKeys::has(source, "gv");
    readIds(source, "btn", false, buttons);
    readIds(source, "etabs", true, editTabs);
    readIds(source, "tabs", true, tabs);
    omKeys::read(source, "tsd", templateDir);
    omKeys::read(source, "view", view);
    omKeys::read(source, "tt", tableType);
    omKeys::read(source, "cfid", columnFieldId);
    omKeys::read(source, "rfid", rowFieldId);
    omKeys::read(source, "vfid", valueFieldId);
}

void omFormLink::fromJson(const QJsonObject &json)
{
    readOwn(json);
    // Read here and not in readOwn because JSON holds a boolean while XML holds a number as text.
    // Another JSON type, such as the number 1, gives false; a missing key leaves inMenu unchanged.
    if (json.contains(QLatin1String("lp")))
        inMenu = json.value(QLatin1String("lp")).toBool(false);
    for (const QJsonValue &item : json.value(QLatin1String("FF")).toArray()) {
        // load() returns null for an item it cannot turn into an entry, and that item is skipped.
        if (omFormLinkField::Ptr entry = omFormLinkField::load(item.toObject()))
            fields << entry;
    }
    // Children are kept whether or not the form has field entries.
    for (const QJsonValue &item : json.value(QLatin1String("CC")).toArray())
        children << childFrom(item);
}

QJsonObject omFormLink::toJson()
{
    QJsonObject json = identityJson();
    json.insert(QLatin1String("lp"), inMenu);
    omKeys::putText(json, "pr", prefix);
    omKeys::putText(json, "g", group);
    if (hideRecordCount)
        json.insert(QLatin1String("hrc"), 1);
    json.insert(QLatin1String("btn"), omIdList::join(buttons));
    json.insert(QLatin1String("etabs"), omIdList::join(editTabs));
    json.insert(QLatin1String("tabs"), omIdList::join(tabs));
    omKeys::putText(json, "tsd", templateDir);
    json.insert(QLatin1String("view"), view);
    json.insert(QLatin1String("tt"), tableType);
    // An unset id is -1 and is left out; a new form already holds -1, so it reads back the same.
    omKeys::putInt(json, "cfid", columnFieldId, -1);
    omKeys::putInt(json, "rfid", rowFieldId, -1);
    omKeys::putInt(json, "vfid", valueFieldId, -1);
    // These are written as true and hrc as 1, but readOwn looks only at whether the key is there,
    // so both forms read alike.
    putFlag(json, "sc", columnsAscending);
    putFlag(json, "sr", rowsAscending);
    putFlag(json, "ec", emptyColumnsShown);
    putFlag(json, "er", emptyRowsShown);
    putFlag(json, "gv", valuesGrouped);

    // Has to run before the entries are written. It changes the entries themselves, so copies of
    // the form that share them are affected as well.
    showFirstInList(fields);
    QJsonArray entries;
    for (const omFormLinkField::Ptr &entry : qAsConst(fields))
        entries.append(entry->toJson());
    json.insert(QLatin1String("FF"), entries);
    // Without children the key is absent, which fromJson sees as an empty array.
    if (!children.isEmpty()) {
        QJsonArray list;
        for (const omFormChild::Ptr &child : qAsConst(children))
            list.append(child->toJson());
        json.insert(QLatin1String("CC"), list);
    }
    return json;
}

void omFormLink::fromXml(const QDomNode &node)
{
    readOwn(node);
    if (omKeys::has(node, "lp")) {
        bool ok = false;
        // The text is parsed as a decimal number: "1" and "2" switch the menu entry on, while "0"
        // and text such as "true" switch it off.
        const int value = omKeys::attribute(node, "lp").toInt(&ok, 10);
        inMenu = ok && value != 0;
    }
    // A missing element is null and has no first child, so the loop is skipped; the same applies
    // to CC below.
    const QDomElement entries = node.firstChildElement(QStringLiteral("FF"));
    for (QDomNode item = entries.firstChild(); !item.isNull(); item = item.nextSibling()) {
        if (omFormLinkField::Ptr entry = omFormLinkField::loadXml(item))
            fields << entry;
    }
    const QDomElement list = node.firstChildElement(QStringLiteral("CC"));
    for (QDomNode item = list.firstChild(); !item.isNull(); item = item.nextSibling())
        children << childFrom(item);
}

omFormLink omFormLink::copy(const omFormLink &form)
{
    // Starts with entries and children shared with the source. Both lists are then cleared and
    // refilled, so later edits of either form do not reach the other through them.
    omFormLink result(form);
    result.fields.clear();
    for (const omFormLinkField::Ptr &entry : form.fields) {
        // clone() may return null, and the test keeps such an entry from becoming a null pointer
        // in the list. The copy can therefore be shorter than the source.
        if (omFormLinkField *cloned = omFormLinkField::clone(entry.data()))
            result.fields << omFormLinkField::Ptr(cloned);
    }
    result.children.clear();
    for (const omFormChild::Ptr &child : form.children)
        result.children << omFormChild::Ptr(new omFormChild(*child));
    return result;
}

QList<omFormLinkField::Ptr> omFormLink::fieldsOfType(const omFormLink *form, int type)
{
    // The braces make a list of one type, so the null check and the scan live in one place.
    return fieldsOfTypes(form, {type});
}

QList<omFormLinkField::Ptr> omFormLink::fieldsOfTypes(const omFormLink *form, const QList<int> &types)
{
    QList<omFormLinkField::Ptr> found;
    if (!form)
        return found;
    for (const omFormLinkField::Ptr &entry : form->fields) {
        // Entries come back in the form's order, not in the order of types, and an entry appears
        // once even if its type is listed twice.
        if (types.contains(entry->type))
            found << entry;
    }
    return found;
}

// Accepts a null form, for which the result is a null pointer, as it is when no entry matches.
omFormLinkField::Ptr omFormLink::fieldById(const omFormLink *form, int fieldId)
{
    if (form) {
        for (const omFormLinkField::Ptr &entry : form->fields) {
            if (entry->id == fieldId)
                return entry;
        }
    }
    return omFormLinkField::Ptr();
}

omFormChild::Ptr omFormLink::childByObjId(int objId) const
{
    // Several children may list the same object; later ones cannot be reached through this lookup.
    for (const omFormChild::Ptr &child : children) {
        if (child->childObjId == objId)
            return child;
    }
    return omFormChild::Ptr();
}

/*
 * Loads and saves a link to a record of another object, with its default, filter and parameters.
 * JSON texts are taken as stored, while the XML reader passes the default and the filter's start
 * value through a Base64 check.
 */
#include "model/fields/omobjlinkfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omObjLinkField::omObjLinkField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Object;
}

void omObjLinkField::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "oid", linkedObjectId);
    // Only the key's presence counts, so in_link with the value 0 still sets the flag.
    inLink = json.contains("in_link");
    omKeys::read(json, "def", defaultValue);
    omKeys::read(json, "bl_fid", backlinkFieldId);
    // The filter's settings belong to the entry only when it has a filter.
    if (omKeys::read(json, "f", filter)) {
        omKeys::read(json, "ini", filterInitial);
        omKeys::read(json, "p_in", paramIn);
    }
    omKeys::read(json, "p_out", paramOut);
    omKeys::read(json, "copy", copySource);
}

QJsonObject omObjLinkField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    // A filter of 0 means none, and its start value and p_in are then left out; otherwise ini is
    // written even when empty.
    if (filter != 0) {
        json.insert("f", filter);
        json.insert("ini", filterInitial);
        omKeys::putText(json, "p_in", paramIn);
    }
    omKeys::putText(json, "p_out", paramOut);
    if (inLink)
        json.insert("in_link", 1);
    // The default is saved only along with its object: with linkedObjectId at -1, a defaultValue
    // of 3 is not written.
    if (linkedObjectId != -1) {
        json.insert("oid", linkedObjectId);
        json.insert("def", defaultValue);
    }
    omKeys::putInt(json, "bl_fid", backlinkFieldId, -1);
    omKeys::putText(json, "copy", copySource);
    return json;
}

void omObjLinkField::fromXml(const QDomNode &node)
{
    omKeys::read(node, "oid", linkedObjectId);
    inLink = omKeys::has(node, "in_link");
    omKeys::read(node, "def", defaultValue);
    defaultValue = Enums::decodeIfBase64(defaultValue);
    omKeys::read(node, "bl_fid", backlinkFieldId);
    if (omKeys::read(node, "f", filter)) {
        omKeys::read(node, "ini", filterInitial);
        filterInitial = Enums::decodeIfBase64(filterInitial);
        omKeys::read(node, "p_in", paramIn);
    }
    omKeys::read(node, "p_out", paramOut);
    omKeys::read(node, "copy", copySource);
}

/*
 * Loads and saves a one-line text field, where the subtype decides which keys apply. Subtype 2
 * skips mask, regex, unq and afit, while subtype 6 skips afit and writes no filter. In XML the
 * default may be in Base64 and goes through a check, while mask and regex are decoded outright.
 */
#include "model/fields/omstringfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

namespace {
// Subtype 2 (several lines) is read as a text field; its editor keys do not apply.
const int SubtypeText = 2;
// A password is never filtered nor completed from stored values.
const int SubtypePassword = 6;
}

omStringField::omStringField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_String;
}

void omStringField::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "def", defaultValue);
    // Has to come before the tests on subtype; read later, a new entry would be judged by its
    // starting subtype 1.
    omKeys::read(json, "sub", subtype);
    if (subtype != SubtypeText) {
        omKeys::read(json, "mask", mask);
        omKeys::read(json, "regex", regex);
        // Presence alone sets unq and afit, so their stored values do not matter; toJson leaves
        // the key out for false.
        unique = json.contains("unq");
        if (subtype != SubtypePassword)
            autofit = json.contains("afit");
    }
    // The cast keeps the low 16 bits, so 65537 would become 1.
    if (json.contains("cw"))
        columnWidth = quint16(omKeys::toInt(json.value("cw")));
    omKeys::read(json, "copy", copySource);
}

QJsonObject omStringField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    json.insert("sub", subtype);
    if (subtype != SubtypePassword)
        omKeys::putInt(json, "f", filter, 0);
    omKeys::putText(json, "def", defaultValue);
    if (subtype != SubtypeText) {
        if (subtype != SubtypePassword && autofit)
            json.insert("afit", true);
        omKeys::putText(json, "mask", mask);
        omKeys::putText(json, "regex", regex);
        if (unique)
            json.insert("unq", QStringLiteral("1"));
    }
    omKeys::putInt(json, "cw", columnWidth, 0);
    omKeys::putText(json, "copy", copySource);
    return json;
}

void omStringField::fromXml(const QDomNode &node)
{
    omKeys::read(node, "def", defaultValue);
    defaultValue = Enums::decodeIfBase64(defaultValue);
    omKeys::read(node, "sub", subtype);
    if (subtype != SubtypeText) {
        // The older structure always stored these two in Base64.
        if (omKeys::has(node, "mask"))
            mask = Enums::fromBase64(omKeys::attribute(node, "mask"));
        if (omKeys::has(node, "regex"))
            regex = Enums::fromBase64(omKeys::attribute(node, "regex"));
        unique = omKeys::has(node, "unq");
        if (subtype != SubtypePassword)
            autofit = omKeys::has(node, "afit");
    }
    // toUShort gives 0 for text that is no number or is above 65535.
    if (omKeys::has(node, "cw"))
        columnWidth = omKeys::attribute(node, "cw").toUShort();
    omKeys::read(node, "copy", copySource);
}

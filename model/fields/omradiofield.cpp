/*
 * Loads and saves a choice field, with the choices packed into one comma-separated text. The key
 * ini differs between the formats: it is the initial value in JSON but the filter's start value in
 * XML, where JSON uses fini.
 */
#include "model/fields/omradiofield.h"

#include "core/enums.h"
#include "model/omkeys.h"

namespace {
// Split and join both use it, so a choice cannot contain a comma: it would be read back as two.
const QLatin1Char VariantSeparator(',');
}

omRadioField::omRadioField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Radio;
}

// A missing var gives a list of one empty choice, not an empty list, because splitting an empty
// text yields one empty item.
void omRadioField::fromJson(const QJsonObject &json)
{
    // Empty items stay: two commas in a row give an empty choice.
    variants = json.value("var").toString().split(VariantSeparator);
    omKeys::read(json, "v", view);
    omKeys::read(json, "stl", style);
    omKeys::read(json, "ini", initialValue);
    if (omKeys::read(json, "f", filter)) {
        omKeys::read(json, "fini", filterInitial);
        omKeys::read(json, "p_in", paramIn);
    }
    omKeys::read(json, "p_out", paramOut);
    omKeys::read(json, "copy", copySource);
}

QJsonObject omRadioField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    json.insert("var", variants.join(VariantSeparator));
    json.insert("v", view);
    json.insert("stl", style);
    omKeys::putText(json, "ini", initialValue);
    // Without a filter its start value and p_in are not written, matching the readers, which take
    // them only when f is read.
    if (filter != 0) {
        json.insert("f", filter);
        json.insert("fini", filterInitial);
        omKeys::putText(json, "p_in", paramIn);
    }
    omKeys::putText(json, "p_out", paramOut);
    omKeys::putText(json, "copy", copySource);
    return json;
}

void omRadioField::fromXml(const QDomNode &node)
{
    variants = Enums::decodeIfBase64(omKeys::attribute(node, "var")).split(VariantSeparator);
    omKeys::read(node, "v", view);
    omKeys::read(node, "stl", style);
    // The older structure had no initial value of a new record: its "ini"
    // is the filter's start value.
    if (omKeys::read(node, "f", filter)) {
        if (omKeys::read(node, "ini", filterInitial))
            filterInitial = Enums::decodeIfBase64(filterInitial);
        omKeys::read(node, "p_in", paramIn);
    }
    omKeys::read(node, "p_out", paramOut);
    omKeys::read(node, "copy", copySource);
}

/*
 * Loads and saves a number field, where the kind of initial value decides which further key goes
 * with it. Kind 0 goes with niv, kind 1 with max_dep, and other kinds with neither.
 */
#include "model/fields/omnumberfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

namespace {
const int InitialFixed = 0;
const int InitialMaxPlusOne = 1;
}

omNumberField::omNumberField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Number;
}

// JSON and the older XML hold the same keys under the same conditions.
template <class Source>
void omNumberField::readOwn(const Source &source)
{
    omKeys::read(source, "dec", decimals);
    // Must be read before the two tests below, which pick the next key by it.
    omKeys::read(source, "ni", initialKind);
    if (initialKind == InitialFixed)
        omKeys::read(source, "niv", initialNumber);
    if (initialKind == InitialMaxPlusOne)
        omKeys::read(source, "max_dep", maxDependsOn);
    omKeys::read(source, "suf", suffix);
    omKeys::read(source, "copy", copySource);
}

void omNumberField::fromJson(const QJsonObject &json)
{
    readOwn(json);
}

QJsonObject omNumberField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    omKeys::putInt(json, "dec", decimals, 0);
    // Kind 0 is written by leaving ni out: kind 0 with number 5 gives niv 5 and no ni, while kind
    // 1 gives ni 1 and no niv, so an initialNumber held then is not saved.
    if (initialKind != InitialFixed) {
        json.insert("ni", initialKind);
        if (initialKind == InitialMaxPlusOne)
            omKeys::putInt(json, "max_dep", maxDependsOn, -1);
    } else {
        json.insert("niv", initialNumber);
    }
    omKeys::putText(json, "suf", suffix);
    omKeys::putText(json, "copy", copySource);
    return json;
}

void omNumberField::fromXml(const QDomNode &node)
{
    readOwn(node);
}

/*
 * Reads and writes a multiple-choice entry, whose own settings are stored only while `filter` is
 * not 0.
 */
#include "model/linkentries/omformlinkcombifield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omFormLinkCombiField::omFormLinkCombiField()
    : omFormLinkCombiField(-1)
{
}

omFormLinkCombiField::omFormLinkCombiField(int fieldId)
    : omFormLinkField(fieldId)
{
    type = Enums::FT_Combi;
}

void omFormLinkCombiField::fromJson(const QJsonObject &json)
{
    readCommon(json, true);
    if (filter == 0)
        return;
    omKeys::read(json, "fini", filterInitial);
    // A missing "logic" key gives false, although a new entry starts with true; toJson therefore
    // writes the key for either value. With `filter` at 0 this line is not reached and the value
    // stays.
    logicAnd = json.value(QLatin1String("logic")).toBool(false);
}

QJsonObject omFormLinkCombiField::toJson()
{
    QJsonObject json = commonJson(true);
    if (filter != 0) {
        omKeys::putText(json, "fini", filterInitial);
        json.insert(QLatin1String("logic"), logicAnd);
    }
    return json;
}

// The older structure kept no join of the chosen values.
void omFormLinkCombiField::fromXml(const QDomNode &node)
{
    readCommon(node, true);
    if (filter != 0)
        omKeys::read(node, "fini", filterInitial);
}

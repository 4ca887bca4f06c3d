/*
 * Loads and saves a colour with its formula, and also takes in the older field, operator and value
 * condition from XML.
 */
#include "model/fields/ompaintfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

omPaintField::omPaintField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Paint;
}

// A member added to the class must be listed here, or a copy gets its default value.
omPaintField::omPaintField(const omPaintField &other)
    : omField(other, SharedTip), color(other.color), formula(other.formula),
      conditionField(other.conditionField), conditionOp(other.conditionOp),
      conditionValue(other.conditionValue)
{
}

void omPaintField::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "col", color);
    omKeys::read(json, "fla", formula);
}

QJsonObject omPaintField::toJson()
{
    QJsonObject json = commonJson(SharedTip);
    omKeys::putText(json, "col", color);
    omKeys::putText(json, "fla", formula);
    return json;
}

void omPaintField::fromXml(const QDomNode &node)
{
    omKeys::read(node, "col", color);
    // The operator and value are read only when a field is named; otherwise a new entry keeps
    // operator 5 and an empty value.
    if (omKeys::read(node, "fid", conditionField)) {
        omKeys::read(node, "cond", conditionOp);
        omKeys::read(node, "val", conditionValue);
    }
    omKeys::read(node, "fla", formula);
    formula = Enums::decodeIfBase64(formula);
}

#include "model/fields/omconditionfield.h"

#include "core/enums.h"
#include "model/omkeys.h"

namespace {
const int AssignValue = 1;
const int BlockSaving = 2;
}

omConditionField::omConditionField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Condition;
    display = 2;
}

omConditionField::omConditionField(const omConditionField &other)
    : omField(other, 0), active(other.active), condition(other.condition),
      action(other.action), assignTo(other.assignTo), assignValue(other.assignValue),
      blockMessage(other.blockMessage)
{
}

// The keys of the chosen action only; a missing key gives an empty text.
template <class Source>
void omConditionField::readActionKeys(const Source &source)
{
    if (action == AssignValue) {
        if (!omKeys::read(source, "ass_to", assignTo))
            assignTo.clear();
        if (!omKeys::read(source, "ass_val", assignValue))
            assignValue.clear();
    } else if (action == BlockSaving) {
        if (!omKeys::read(source, "b_m", blockMessage))
            blockMessage.clear();
    }
}

void omConditionField::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "cond", condition);
    if (json.contains("a"))
        active = json.value("a").toBool(false);
    omKeys::read(json, "et", action);
    readActionKeys(json);
}

QJsonObject omConditionField::toJson()
{
    QJsonObject json = commonJson(0);
    json.insert("a", active);
    omKeys::putText(json, "cond", condition);
    json.insert("et", action);
    if (action == AssignValue) {
        json.insert("ass_to", assignTo);
        json.insert("ass_val", assignValue);
    } else if (action == BlockSaving) {
        json.insert("b_m", blockMessage);
    }
    return json;
}

void omConditionField::fromXml(const QDomNode &node)
{
    // The older structure keeps the condition under "fla".
    omKeys::read(node, "fla", condition);
    condition = Enums::decodeIfBase64(condition);
    int activeNumber = 0;
    if (omKeys::read(node, "a", activeNumber))
        active = activeNumber != 0;
    omKeys::read(node, "et", action);
    readActionKeys(node);
}

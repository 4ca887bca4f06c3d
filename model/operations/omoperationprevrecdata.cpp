/*
 * Keeps the three field ids of an operation that works with a previous record's value: source,
 * result and the field it depends on. JSON carries all three, XML only the source and result. As
 * in the other operation classes, the shared keys are handled first.
 */
#include "model/operations/omoperationprevrecdata.h"

#include "core/enums.h"
#include "model/omkeys.h"

#include <QDomElement>

omOperationPrevRecData::omOperationPrevRecData()
    : omOperation(-1, QString())
{
    type = Enums::Macro_PrevValue;
}

omOperationPrevRecData::omOperationPrevRecData(const omOperationPrevRecData &other)
    : omOperation(other)
{
    *this = other;
}

// Cloning goes through the copy constructor, which ends here, so a member left out would be
// missing from clones.
omOperationPrevRecData &omOperationPrevRecData::operator=(const omOperationPrevRecData &other)
{
    omOperation::operator=(other);
    sourceFieldId = other.sourceFieldId;
    resultFieldId = other.resultFieldId;
    dependsFieldId = other.dependsFieldId;
    return *this;
}

omOperationPrevRecData *omOperationPrevRecData::copy(const omOperationPrevRecData &other)
{
    return copyOf(other);
}

void omOperationPrevRecData::fromJson(const QJsonObject &json)
{
    readCommonJson(json);
    omKeys::read(json, QStringLiteral("sfid"), sourceFieldId);
    omKeys::read(json, QStringLiteral("rfid"), resultFieldId);
    omKeys::read(json, QStringLiteral("dep"), dependsFieldId);
}

QJsonObject omOperationPrevRecData::toJson() const
{
    QJsonObject json;
    writeCommonJson(json);
    // The three ids are written through putInt with -1 as the extra argument, unlike the base
    // class's form id, which is inserted directly.
    omKeys::putInt(json, QStringLiteral("sfid"), sourceFieldId, -1);
    omKeys::putInt(json, QStringLiteral("rfid"), resultFieldId, -1);
    omKeys::putInt(json, QStringLiteral("dep"), dependsFieldId, -1);
    return json;
}

// No "dep" is read here, so dependsFieldId keeps the value it had before the call.
void omOperationPrevRecData::fromXml(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    readCommonXml(element);
    omKeys::read(element, QStringLiteral("sfid"), sourceFieldId);
    omKeys::read(element, QStringLiteral("rfid"), resultFieldId);
}

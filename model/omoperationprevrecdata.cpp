/*
 * Holds the three field ids of one kind of operation, source, result and the one it depends on,
 * and moves them to and from JSON and XML. The constructor stamps the type, the base helpers
 * handle the common part first, and the readers fill an existing object.
 */
#include "model/omoperationprevrecdata.h"

#include "core/enums.h"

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

// The copy constructor and copy() both come through here, so a new member must be added to this
// list.
omOperationPrevRecData &omOperationPrevRecData::operator=(const omOperationPrevRecData &other)
{
    omOperation::operator=(other);
    sourceFieldId = other.sourceFieldId;
    resultFieldId = other.resultFieldId;
    dependsFieldId = other.dependsFieldId;
    return *this;
}

omOperationPrevRecData::~omOperationPrevRecData() = default;

// The caller owns the returned object; no parent is set.
omOperationPrevRecData *omOperationPrevRecData::copy(const omOperationPrevRecData &other)
{
    auto *result = new omOperationPrevRecData;
    *result = other;
    return result;
}

void omOperationPrevRecData::fromJson(const QJsonObject &json)
{
    readCommonJson(json);
    readInt(json, QStringLiteral("sfid"), sourceFieldId);
    readInt(json, QStringLiteral("rfid"), resultFieldId);
    readInt(json, QStringLiteral("dep"), dependsFieldId);
}

QJsonObject omOperationPrevRecData::toJson() const
{
    QJsonObject json;
    writeCommonJson(json);
    writeIntIfSet(json, QStringLiteral("sfid"), sourceFieldId);
    writeIntIfSet(json, QStringLiteral("rfid"), resultFieldId);
    writeIntIfSet(json, QStringLiteral("dep"), dependsFieldId);
    return json;
}

// XML gives only source and result: "dep" is a JSON key, so dependsFieldId keeps the value it had
// before the call.
void omOperationPrevRecData::fromXml(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    readCommonXml(element);
    xmlIntIfPresent(element, QStringLiteral("sfid"), sourceFieldId);
    xmlIntIfPresent(element, QStringLiteral("rfid"), resultFieldId);
}

/*
 * Keeps an operation that gives a field a value, with an optional condition and a message for
 * either outcome. The JSON methods treat all five own settings as plain keys beside the common
 * ones. XML loading differs: the texts pass through Enums::decodeIfBase64(), tabs come from an
 * attribute, and the messages depend on a condition being there.
 */
#include "model/operations/omoperationsetvalue.h"

#include "core/enums.h"
#include "model/omkeys.h"

#include <QDomElement>

omOperationSetValue::omOperationSetValue()
    : omOperation(-1, QString())
{
    type = Enums::Macro_SetValue;
}

omOperationSetValue::omOperationSetValue(const omOperationSetValue &other)
    : omOperation(other)
{
    *this = other;
}

omOperationSetValue &omOperationSetValue::operator=(const omOperationSetValue &other)
{
    omOperation::operator=(other);
    fieldId = other.fieldId;
    value = other.value;
    condition = other.condition;
    messageOk = other.messageOk;
    messageFail = other.messageFail;
    return *this;
}

omOperationSetValue *omOperationSetValue::copy(const omOperationSetValue &other)
{
    return copyOf(other);
}

void omOperationSetValue::fromJson(const QJsonObject &json)
{
    readCommonJson(json);
    omKeys::read(json, QStringLiteral("sfid"), fieldId);
    omKeys::read(json, QStringLiteral("val"), value);
    omKeys::read(json, QStringLiteral("cond"), condition);
    omKeys::read(json, QStringLiteral("m_ok"), messageOk);
    omKeys::read(json, QStringLiteral("m_fail"), messageFail);
}

QJsonObject omOperationSetValue::toJson() const
{
    QJsonObject json;
    writeCommonJson(json);
    omKeys::putInt(json, QStringLiteral("sfid"), fieldId, -1);
    omKeys::putText(json, QStringLiteral("val"), value);
    omKeys::putText(json, QStringLiteral("cond"), condition);
    // Both messages are handed over whatever the condition holds; only XML loading ties them to
    // it.
    omKeys::putText(json, QStringLiteral("m_ok"), messageOk);
    omKeys::putText(json, QStringLiteral("m_fail"), messageFail);
    return json;
}

void omOperationSetValue::fromXml(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    readCommonXml(element);
    // The parsed tabs are appended, so whatever the list already holds stays in it.
    if (element.hasAttribute(QLatin1String("tabs")))
        tabs.append(parseTabs(element.attribute(QLatin1String("tabs"))));
    omKeys::read(element, QStringLiteral("sfid"), fieldId);
    // Read without a presence check, unlike the texts below: attribute() gives an empty string
    // when "val" is absent, so the old value is replaced either way.
    value = Enums::decodeIfBase64(element.attribute(QLatin1String("val")));
    if (element.hasAttribute(QLatin1String("cond")))
        condition = Enums::decodeIfBase64(element.attribute(QLatin1String("cond")));
    // Without a condition the messages are ignored even if present: on a new object, m_ok="Done"
    // with no "cond" leaves messageOk empty.
    if (condition.isEmpty())
        return;
    if (element.hasAttribute(QLatin1String("m_ok")))
        messageOk = Enums::decodeIfBase64(element.attribute(QLatin1String("m_ok")));
    if (element.hasAttribute(QLatin1String("m_fail")))
        messageFail = Enums::decodeIfBase64(element.attribute(QLatin1String("m_fail")));
}

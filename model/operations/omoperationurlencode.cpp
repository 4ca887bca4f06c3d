/*
 * Keeps the source field, the result field and the encoding name of a URL-encoding operation, and
 * moves them to and from JSON. The name is held as bytes but stored as a JSON string, converted
 * through UTF-8 in both directions.
 */
#include "model/operations/omoperationurlencode.h"

#include "core/enums.h"
#include "model/omkeys.h"

omOperationUrlEncode::omOperationUrlEncode()
    : omOperation(-1, QString())
{
    type = Enums::Macro_UrlEncode;
}

omOperationUrlEncode::omOperationUrlEncode(const omOperationUrlEncode &other)
    : omOperation(other)
{
    *this = other;
}

omOperationUrlEncode &omOperationUrlEncode::operator=(const omOperationUrlEncode &other)
{
    omOperation::operator=(other);
    encoding = other.encoding;
    sourceFieldId = other.sourceFieldId;
    resultFieldId = other.resultFieldId;
    return *this;
}

omOperationUrlEncode *omOperationUrlEncode::copy(const omOperationUrlEncode &other)
{
    return copyOf(other);
}

void omOperationUrlEncode::fromJson(const QJsonObject &json)
{
    readCommonJson(json);
    omKeys::read(json, QStringLiteral("sfid"), sourceFieldId);
    omKeys::read(json, QStringLiteral("rfid"), resultFieldId);
    // Only a present key replaces the encoding, so a new operation loaded without "enc" stays at
    // UTF-8.
    if (json.contains(QLatin1String("enc")))
        encoding = json.value(QLatin1String("enc")).toString().toUtf8();
}

QJsonObject omOperationUrlEncode::toJson() const
{
    QJsonObject json;
    writeCommonJson(json);
    // These three are inserted whatever their value: an unset field id is stored as -1, and "enc"
    // is there for UTF-8 too.
    json.insert(QLatin1String("sfid"), sourceFieldId);
    json.insert(QLatin1String("rfid"), resultFieldId);
    json.insert(QLatin1String("enc"), QString::fromUtf8(encoding));
    return json;
}

// Older versions had no URL encoding operation: nothing to read.
void omOperationUrlEncode::fromXml(const QDomNode &) {}

/*
 * Holds the settings of one kind of operation, a language, a grammatical case, a token and the
 * source and result fields, and moves them to and from JSON and XML. The constructor stamps the
 * type, the readers fill an existing object, and the part common to all operations goes through
 * the base helpers before the own values. Copying in every form ends in the assignment operator.
 */
#include "model/omoperationcase.h"

#include "core/enums.h"

#include <QDomElement>

omOperationCase::omOperationCase()
    : omOperation(-1, QString())
{
    type = Enums::Macro_Declension;
}

omOperationCase::omOperationCase(const omOperationCase &other)
    : omOperation(other)
{
    *this = other;
}

// The copy constructor and copy() both rely on this for the own values, so a new member has to be
// added here or copies lose it.
omOperationCase &omOperationCase::operator=(const omOperationCase &other)
{
    omOperation::operator=(other);
    declensionLanguage = other.declensionLanguage;
    sourceFieldId = other.sourceFieldId;
    grammaticalCase = other.grammaticalCase;
    token = other.token;
    resultFieldId = other.resultFieldId;
    notify = other.notify;
    return *this;
}

omOperationCase::~omOperationCase() = default;

// The new object gets no owner here; it belongs to the caller.
omOperationCase *omOperationCase::copy(const omOperationCase &other)
{
    auto *result = new omOperationCase;
    *result = other;
    return result;
}

// The keys must stay the same as those in toJson, or a saved operation would not read back.
void omOperationCase::fromJson(const QJsonObject &json)
{
    readCommonJson(json);
    readInt(json, QStringLiteral("lang"), declensionLanguage);
    readInt(json, QStringLiteral("case"), grammaticalCase);
    readInt(json, QStringLiteral("sfid"), sourceFieldId);
    readInt(json, QStringLiteral("rfid"), resultFieldId);
    readInt(json, QStringLiteral("notif"), notify);
    readText(json, QStringLiteral("tk"), token);
}

QJsonObject omOperationCase::toJson() const
{
    QJsonObject json;
    writeCommonJson(json);
    json.insert(QLatin1String("lang"), declensionLanguage);
    json.insert(QLatin1String("case"), grammaticalCase);
    json.insert(QLatin1String("sfid"), sourceFieldId);
    json.insert(QLatin1String("rfid"), resultFieldId);
    json.insert(QLatin1String("notif"), notify);
    // The numbers above are inserted whatever they hold; only the token goes through the helper
    // for optional texts.
    writeTextIfSet(json, QStringLiteral("tk"), token);
    return json;
}

void omOperationCase::fromXml(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    readCommonXml(element);
    xmlIntIfPresent(element, QStringLiteral("lang"), declensionLanguage);
    // Case, source and result are overwritten on each read, and a missing "tk" empties the token.
    // Language and notify go through the helper that takes the member itself.
    grammaticalCase = xmlInt(element, QStringLiteral("case"));
    sourceFieldId = xmlInt(element, QStringLiteral("sfid"));
    resultFieldId = xmlInt(element, QStringLiteral("rfid"));
    token = element.attribute(QLatin1String("tk"));
    xmlIntIfPresent(element, QStringLiteral("notif"), notify);
}

/*
 * Keeps the settings of a declension operation and moves them between the object, JSON and the XML
 * form. Each reader takes the shared keys first through the base class, then the keys of this
 * class. The settings start from the defaults in the class declaration, and the readers overwrite
 * them in place.
 */
#include "model/operations/omoperationcase.h"

#include "core/enums.h"
#include "model/omkeys.h"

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

// The copy constructor and copy() both rely on this assignment, so a new member must be added here
// or clones lose its value.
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

// The result is a new operation without a parent, which the caller owns.
omOperationCase *omOperationCase::copy(const omOperationCase &other)
{
    return copyOf(other);
}

void omOperationCase::fromJson(const QJsonObject &json)
{
    readCommonJson(json);
    omKeys::read(json, QStringLiteral("lang"), declensionLanguage);
    omKeys::read(json, QStringLiteral("case"), grammaticalCase);
    omKeys::read(json, QStringLiteral("sfid"), sourceFieldId);
    omKeys::read(json, QStringLiteral("rfid"), resultFieldId);
    omKeys::read(json, QStringLiteral("notif"), notify);
    omKeys::read(json, QStringLiteral("tk"), token);
}

// The numbers are written even at their defaults, so an unset field appears as -1.
QJsonObject omOperationCase::toJson() const
{
    QJsonObject json;
    writeCommonJson(json);
    json.insert(QLatin1String("lang"), declensionLanguage);
    json.insert(QLatin1String("case"), grammaticalCase);
    json.insert(QLatin1String("sfid"), sourceFieldId);
    json.insert(QLatin1String("rfid"), resultFieldId);
    json.insert(QLatin1String("notif"), notify);
    omKeys::putText(json, QStringLiteral("tk"), token);
    return json;
}

void omOperationCase::fromXml(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    readCommonXml(element);
    omKeys::read(element, QStringLiteral("lang"), declensionLanguage);
    // These three are assigned whether or not the attribute exists: a missing one hands xmlInt an
    // empty string instead of leaving the member alone. A missing "tk" likewise empties the token.
    grammaticalCase = omKeys::xmlInt(element.attribute(QStringLiteral("case")));
    sourceFieldId = omKeys::xmlInt(element.attribute(QStringLiteral("sfid")));
    resultFieldId = omKeys::xmlInt(element.attribute(QStringLiteral("rfid")));
    token = element.attribute(QLatin1String("tk"));
    omKeys::read(element, QStringLiteral("notif"), notify);
}

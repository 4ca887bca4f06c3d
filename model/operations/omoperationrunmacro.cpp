/*
 * Keeps an operation that consists of a field id and a macro id on top of the settings held by
 * omOperation. JSON and XML loading read the common settings first and then the same two keys,
 * "sfid" and "mid", which toJson() writes back.
 */
#include "model/operations/omoperationrunmacro.h"

#include "core/enums.h"
#include "model/omkeys.h"

#include <QDomElement>

omOperationRunMacro::omOperationRunMacro()
    : omOperation(-1, QString())
{
    type = Enums::Macro_RunMacro;
}

// Assignment lists the members to copy, and this constructor relies on it: a member added to the
// class must be added there too, or copies will miss it.
omOperationRunMacro::omOperationRunMacro(const omOperationRunMacro &other)
    : omOperation(other)
{
    *this = other;
}

omOperationRunMacro &omOperationRunMacro::operator=(const omOperationRunMacro &other)
{
    omOperation::operator=(other);
    fieldId = other.fieldId;
    macroId = other.macroId;
    return *this;
}

omOperationRunMacro *omOperationRunMacro::copy(const omOperationRunMacro &other)
{
    return copyOf(other);
}

void omOperationRunMacro::fromJson(const QJsonObject &json)
{
    readCommonJson(json);
    omKeys::read(json, QStringLiteral("sfid"), fieldId);
    omKeys::read(json, QStringLiteral("mid"), macroId);
}

QJsonObject omOperationRunMacro::toJson() const
{
    QJsonObject json;
    writeCommonJson(json);
    omKeys::putInt(json, QStringLiteral("sfid"), fieldId, -1);
    omKeys::putInt(json, QStringLiteral("mid"), macroId, -1);
    return json;
}

void omOperationRunMacro::fromXml(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    readCommonXml(element);
    omKeys::read(element, QStringLiteral("sfid"), fieldId);
    omKeys::read(element, QStringLiteral("mid"), macroId);
}

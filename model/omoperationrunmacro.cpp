/*
 * Holds a field id and a macro id for one kind of operation and moves them to and from JSON and
 * XML, with the common part handled first by the base helpers.
 */
#include "model/omoperationrunmacro.h"

#include "core/enums.h"

#include <QDomElement>

omOperationRunMacro::omOperationRunMacro()
    : omOperation(-1, QString())
{
    type = Enums::Macro_RunMacro;
}

omOperationRunMacro::omOperationRunMacro(const omOperationRunMacro &other)
    : omOperation(other)
{
    *this = other;
}

// Every way of copying ends here, so a new member has to be listed here too.
omOperationRunMacro &omOperationRunMacro::operator=(const omOperationRunMacro &other)
{
    omOperation::operator=(other);
    fieldId = other.fieldId;
    macroId = other.macroId;
    return *this;
}

omOperationRunMacro::~omOperationRunMacro() = default;

// The caller takes over the new object.
omOperationRunMacro *omOperationRunMacro::copy(const omOperationRunMacro &other)
{
    auto *result = new omOperationRunMacro;
    *result = other;
    return result;
}

// The field id travels under "sfid" in both formats; toJson and fromXml must keep the same two
// keys.
void omOperationRunMacro::fromJson(const QJsonObject &json)
{
    readCommonJson(json);
    readInt(json, QStringLiteral("sfid"), fieldId);
    readInt(json, QStringLiteral("mid"), macroId);
}

QJsonObject omOperationRunMacro::toJson() const
{
    QJsonObject json;
    writeCommonJson(json);
    writeIntIfSet(json, QStringLiteral("sfid"), fieldId);
    writeIntIfSet(json, QStringLiteral("mid"), macroId);
    return json;
}

void omOperationRunMacro::fromXml(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    readCommonXml(element);
    xmlIntIfPresent(element, QStringLiteral("sfid"), fieldId);
    xmlIntIfPresent(element, QStringLiteral("mid"), macroId);
}

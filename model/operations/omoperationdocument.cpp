/*
 * Keeps the settings of a document operation: the template name and whether to print. Both readers
 * pass the template name through one check before storing it, and a refused name leaves the
 * operation without a template. The run mode is fixed by the constructor and is neither read nor
 * written.
 */
#include "model/operations/omoperationdocument.h"

#include "core/enums.h"
#include "core/logger.h"
#include "model/omkeys.h"

#include <QDomElement>

omOperationDocument::omOperationDocument()
    : omOperation(-1, QString())
{
    type = Enums::Macro_Document;
    runMode = 2;
}

omOperationDocument::omOperationDocument(const omOperationDocument &other)
    : omOperation(other)
{
    *this = other;
}

omOperationDocument &omOperationDocument::operator=(const omOperationDocument &other)
{
    omOperation::operator=(other);
    templateName = other.templateName;
    print = other.print;
    return *this;
}

omOperationDocument *omOperationDocument::copy(const omOperationDocument &other)
{
    return copyOf(other);
}

bool omOperationDocument::isSafeTemplateName(const QString &name)
{
    // Both separators are refused on every platform, because a file may come from another system.
    // Dots are refused only as the whole name: "a..b.docx" passes, ".." does not. An empty name
    // passes too.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

void omOperationDocument::takeTemplateName(const QString &name)
{
    if (isSafeTemplateName(name)) {
        templateName = name;
        return;
    }
    // Drops any earlier name as well. The log line gives only the id, so the readers must have
    // read the shared keys before calling this.
    templateName.clear();
    if (logger *log = logger::instance())
        log->write(QStringLiteral("Operation %1: template name refused, not a plain file name")
                       .arg(id));
}

void omOperationDocument::fromJson(const QJsonObject &json)
{
    readCommonJson(json, false);
    if (json.contains(QLatin1String("tmpl")))
        takeTemplateName(json.value(QLatin1String("tmpl")).toString());
    // Presence alone counts, so "p": 0 also turns printing on and a missing key turns it off.
    print = json.contains(QLatin1String("p"));
}

QJsonObject omOperationDocument::toJson() const
{
    QJsonObject json;
    writeCommonJson(json, false);
    omKeys::putText(json, QStringLiteral("tmpl"), templateName);
    if (print)
        json.insert(QLatin1String("p"), 1);
    return json;
}

void omOperationDocument::fromXml(const QDomNode &node)
{
    const QDomElement element = node.toElement();
    readCommonXml(element, false);
    // The shared XML reader does not handle "tabs", so this class reads them itself.
    if (element.hasAttribute(QLatin1String("tabs")))
        tabs.append(parseTabs(element.attribute(QLatin1String("tabs"))));
    takeTemplateName(element.attribute(QLatin1String("tmpl")));
    print = element.hasAttribute(QLatin1String("p"));
}

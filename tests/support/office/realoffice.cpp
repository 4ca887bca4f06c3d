/*
 * Drives LibreOffice through its UNO interface for the tests: it finds out whether the office can
 * be used, opens documents without a window, and counts, finds or closes those that are open. The
 * last three share one walk over the desktop's components and differ only in what they do with
 * each.
 */
#include "tests/support/office/realoffice.h"

#include "platform/com/comdispatch.h"
#include "platform/uno/unoclient.h"

#include <QProcess>
#include <QUrl>

#include <functional>

namespace realOffice {
const char *missing = "soffice not found: install libreoffice-writer, libreoffice-calc and python3-uno";

bool available()
{
    // The cheaper check comes first; Python is started only when the office is installed.
    if (!unoClient::officeInstalled())
        return false;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import uno")});
    // The exit code means something only after a normal exit, so a crashed interpreter is ruled
    // out before it is read. A Python that cannot start or takes over 30 seconds counts as
    // unavailable.
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

qint32 openHidden(const automationHandle &manager, const automationHandle &desktop, const QString &url,
                  automationHandle *document)
{
    automationHandle hidden;
    qint32 result = comGetValue("o", &hidden, manager, "Bridge_GetStruct(%S)",
                                {QStringLiteral("com.sun.star.beans.PropertyValue")});
    // Each step runs only if the one before succeeded, so the code returned below is that of the
    // first failure.
    if (automationResult::succeeded(result))
        result = comPutValue(hidden, "Name = %S", {QStringLiteral("Hidden")});
    if (automationResult::succeeded(result))
        result = comPutValue(hidden, "Value = %b", {true});
    if (!automationResult::succeeded(result))
        return result;
    // LoadComponentFromURL takes a sequence of properties, so even the single "Hidden" one has to
    // be wrapped in an array.
    automationValue arguments;
    arguments.vt = automationValue::Array | automationValue::Object;
    arguments.value = QVariantList{QVariant::fromValue(hidden)};
    return comGetValue("o", document, desktop, "LoadComponentFromURL(%S, %S, %u, %v)",
                       {url, QStringLiteral("_blank"), 0u, arguments});
}

namespace {
// Calls `each` with every component of the desktop; false when the office
// does not say them all.
bool forEachComponent(const automationHandle &desktop, const std::function<void(const automationHandle &)> &each)
{
    automationHandle components;
    if (!automationResult::succeeded(comGetValue("o", &components, desktop, "getComponents().createEnumeration()")))
        return false;
    for (int more = 0; automationResult::succeeded(comGetValue("b", &more, components, "hasMoreElements()")) && more;) {
        automationHandle component;
        if (!automationResult::succeeded(comGetValue("o", &component, components, "nextElement()")))
            return false;
        each(component);
    }
    return true;
}
}

int openDocuments(const automationHandle &desktop)
{
    int count = 0;
    // A walk that breaks off gives -1 instead of the partial count, which keeps a failure apart
    // from an office with no documents.
    return forEachComponent(desktop, [&count](const automationHandle &) { ++count; }) ? count : -1;
}

bool holdsDocument(const automationHandle &desktop, const QString &path)
{
    bool held = false;
    forEachComponent(desktop, [&](const automationHandle &component) {
        QString location;
        // Components that cannot tell a location are passed over. The comparison is plain text, so
        // the path must be spelled as toLocalFile gives it; a relative path does not match.
        if (automationResult::succeeded(comGetValue("S", &location, component, "getLocation()")))
            held = held || QUrl(location).toLocalFile() == path;
    });
    return held;
}

void closeDocuments(const automationHandle &desktop)
{
    // True hands over ownership: a party that objects to closing now becomes responsible for
    // closing the document later. Results are ignored, so one refusal does not stop the walk.
    forEachComponent(desktop, [](const automationHandle &component) { comCallMethod(component, "close(%b)", {true}); });
}
}

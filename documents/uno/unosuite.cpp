/*
 * Connects to the office through its automation bridge and carries the calls that load, store and
 * command documents. The constructor gets the service manager and from it the desktop, which
 * load() needs; the dispatch helper is made at the first command. Named arguments travel as
 * property structures that propertyList() draws from a cache by name, so repeated commands write
 * only the values that changed. lastResult tells how the start, a load or a store went, not how a
 * command did.
 */
#include "documents/uno/unosuite.h"

#include "core/settings.h"
#include "documents/uno/unoclipboard.h"
#include "platform/com/comdispatch.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QUrl>

namespace {
// The check's office start and end, at the longest.
constexpr int officeCheckWaitMs = 150000;

bool ok(qint32 result)
{
    return automationResult::succeeded(result);
}

// The member text that writes a property's value, by the value's kind.
QString valueMember(const comArg &value)
{
    switch (value.type()) {
    case comArg::Bool: return QStringLiteral("Value = %b");
    case comArg::Int: case comArg::UInt: case comArg::Long: return QStringLiteral("Value = %d");
    default: return QStringLiteral("Value = %S");
    }
}

// The search item's transliteration: none, so that letter case (and width)
// count as written. The office's own default ignores case.
constexpr int exactTransliteration = 0;

// The kind counts too: true and the number 1 differ, so a change of kind is written again.
bool sameValue(const comArg &a, const comArg &b)
{
    return a.type() == b.type() && a.integer == b.integer && a.text == b.text;
}
}

unoSuite::unoSuite()
{
    // The start-up check ends the office it started: what this suite got
    // from that office meanwhile would die under it.
    Settings::waitForOfficeCheck(officeCheckWaitMs);
    comInitialize(comInitGuard, 1);
    lastResult = comCreateObject(QStringLiteral("com.sun.star.ServiceManager"), QString(), &serviceManager);
    if (!ok(lastResult))
        serviceManager.clear();
    if (serviceManager) {
        lastResult = comGetValue("o", &desktop, serviceManager, "createInstance(%S)",
                                 {QStringLiteral("com.sun.star.frame.Desktop")});
        if (!ok(lastResult))
            desktop.clear();
    }
}

unoSuite::~unoSuite()
{
    // Released by hand, because the members' own destructors run only after this body, when
    // comUninitialize() has already been called.
    documentFrame.clear();
    frameDocument.clear();
    dispatcher.clear();
    structures.clear();
    emptyProperty.clear();
    desktop.clear();
    serviceManager.clear();
    comUninitialize(comInitGuard);
}

bool unoSuite::headless() const
{
    // Asked anew at each call, which costs the creation of a clipboard object in the office.
    return unoClipboard(serviceManager).isPrivate();
}

void unoSuite::terminate()
{
    if (!desktop)
        return;
    comCallMethod(desktop, "terminate()");
    // With the desktop gone, load() returns null and a second terminate() does nothing.
    desktop.clear();
}

automationHandle unoSuite::load(const QString &loadMember, const QString &url, bool hidden, bool asTemplate) const
{
    automationHandle document;
    if (!desktop)
        return document;
    const automationValue properties =
        propertyList({{QStringLiteral("Hidden"), hidden}, {QStringLiteral("AsTemplate"), asTemplate}});
    // "_blank" asks for a new frame, so a document already open is not replaced.
    lastResult = comGetValue("o", &document, desktop, loadMember + QStringLiteral("(%S, %S, %u, %v)"),
                             {url, QStringLiteral("_blank"), 0u, properties});
    // A call that succeeds without giving a document is turned into a failure, so that lastResult
    // and the null handle agree.
    if (!ok(lastResult))
        document.clear();
    else if (!document)
        lastResult = automationResult::failed;
    return document;
}

automationHandle unoSuite::makePropertyValue() const
{
    automationHandle property;
    // A UNO structure is not a service, so the bridge makes it through Bridge_GetStruct and not
    // createInstance.
    if (!serviceManager
        || !ok(comGetValue("o", &property, serviceManager, "Bridge_GetStruct(%S)",
                           {QStringLiteral("com.sun.star.beans.PropertyValue")})))
        property.clear();
    return property;
}

// Keeps one structure per property name and writes to it only when the value differs: a
// replacement after a find changes SearchItem.Command from 1 to 3 and sends Quiet as it is. The
// structure is shared, so a list built earlier sees the new value too; use each list before
// building the next.
automationHandle unoSuite::namedStructure(const unoProperty &entry) const
{
    auto found = structures.find(entry.name);
    if (found != structures.end()) {
        if (sameValue(found->value, entry.value))
            return found->structure;
        if (ok(comPutValue(found->structure, valueMember(entry.value), {entry.value}))) {
            found->value = entry.value;
            return found->structure;
        }
        // A structure the bridge no longer holds is made again.
        structures.erase(found);
    }
    const automationHandle property = freshStructure(entry);
    // A structure that could not be made is not kept, and the next call tries again.
    if (property)
        structures.insert(entry.name, {property, entry.value});
    return property;
}

automationHandle unoSuite::freshStructure(const unoProperty &entry) const
{
    const automationHandle property = makePropertyValue();
    if (!property || !ok(comPutValue(property, "Name = %S", {entry.name}))
        || !ok(comPutValue(property, valueMember(entry.value), {entry.value})))
        return automationHandle();
    return property;
}

automationValue unoSuite::propertyList(const unoProperties &properties) const
{
    QVariantList items;
    QSet<QString> named;
    for (const unoProperty &entry : properties) {
        // A name given twice in one list must not change its first entry.
        const bool repeated = named.contains(entry.name);
        named.insert(entry.name);
        // The repeated entry gets a structure of its own, which stays out of the cache.
        const automationHandle property = repeated ? freshStructure(entry) : namedStructure(entry);
        // An entry whose structure cannot be made is left out, and the rest of the list still
        // goes.
        if (property)
            items << QVariant::fromValue(property);
    }
    automationValue list;
    list.vt = automationValue::Array | automationValue::Object;
    list.value = items;
    return list;
}

// A command without arguments gets a list holding one unfilled property, not an empty list. That
// property is made once and shared by all such lists, so it must not be filled in.
automationValue unoSuite::makeArgs() const
{
    if (!emptyProperty)
        emptyProperty = makePropertyValue();
    automationValue list;
    list.vt = automationValue::Array | automationValue::Object;
    list.value = QVariantList{QVariant::fromValue(emptyProperty)};
    return list;
}

automationHandle unoSuite::frameOf(const automationHandle &document)
{
    automationHandle frame;
    if (!document || !ok(comGetValue("o", &frame, document, "getCurrentController().getFrame()")))
        frame.clear();
    return frame;
}

bool unoSuite::executeDispatch(const automationHandle &document, const QString &command,
                               const automationValue &properties) const
{
    // Made once and kept, as the document's frame: a document's commands
    // come by the thousand, and each look-up is a call to the office.
    if (!dispatcher && serviceManager
        && !ok(comGetValue("o", &dispatcher, serviceManager, "createInstance(%S)",
                           {QStringLiteral("com.sun.star.frame.DispatchHelper")})))
        dispatcher.clear();
    if (!dispatcher)
        return false;
    // Only one document's frame is remembered; commands that alternate between two documents look
    // it up each time.
    if (!frameDocument || frameDocument != document) {
        frameDocument = document;
        documentFrame = frameOf(document);
    }
    return ok(comCallMethod(dispatcher, "executeDispatch(%o, %S, %S, %d, %v)",
                            {documentFrame, command, QString(QLatin1String("")), 0, properties}));
}

bool unoSuite::executeDispatch(const automationHandle &document, const QString &command,
                               const unoProperties &properties) const
{
    return executeDispatch(document, command, properties.isEmpty() ? makeArgs() : propertyList(properties));
}

bool unoSuite::storeAs(const automationHandle &document, const QString &path) const
{
    if (!document)
        return false;
    // storeAsURL, unlike storeToURL, makes the new file the document's own location from then on.
    lastResult = comCallMethod(document, "storeAsURL(%S, %v)",
                               {toFileUrl(path), propertyList({{QStringLiteral("Author"), QStringLiteral("VekoBase")}})});
    return ok(lastResult);
}

unoProperties unoSuite::findProperties(const QString &text)
{
    return {{QStringLiteral("SearchItem.SearchString"), text},
            {QStringLiteral("SearchItem.TransliterateFlags"), exactTransliteration},
            {QStringLiteral("SearchItem.Command"), 1},
            {QStringLiteral("Quiet"), true}};
}

unoProperties unoSuite::replaceProperties(const QString &search, const QString &replacement, int algorithm,
                                          bool inSelection)
{
    // inSelection changes nothing but the search flags. The selection is whatever is selected when
    // the command runs, so the caller must select first.
    return {{QStringLiteral("SearchItem.AlgorithmType"), algorithm},
            {QStringLiteral("SearchItem.SearchFlags"), inSelection ? 71680 : 65536},
            {QStringLiteral("SearchItem.TransliterateFlags"), exactTransliteration},
            {QStringLiteral("SearchItem.SearchString"), search},
            {QStringLiteral("SearchItem.ReplaceString"), replacement},
            {QStringLiteral("SearchItem.Command"), 3},
            {QStringLiteral("Quiet"), true}};
}

automationHandle unoSuite::literalDescriptor(const automationHandle &from)
{
    const automationHandle descriptor = objectAt(from, QStringLiteral("createReplaceDescriptor()"));
    // All three settings must take hold. Otherwise the caller gets null and reports or skips the
    // sheet, instead of searching by rules that could match too much.
    if (!descriptor || !ok(comPutValue(descriptor, ".SearchCaseSensitive = %b", {true}))
        || !ok(comPutValue(descriptor, ".SearchRegularExpression = %b", {false}))
        || !ok(comPutValue(descriptor, ".SearchWords = %b", {false})))
        return automationHandle();
    return descriptor;
}

automationHandle unoSuite::objectAt(const automationHandle &from, const QString &path, comArgs arguments)
{
    automationHandle found;
    // A null start gives null, so look-ups can be chained and only the last one checked.
    if (!from || !ok(comGetValue("o", &found, from, path, arguments)))
        found.clear();
    return found;
}

QString unoSuite::toFileUrl(const QString &path)
{
    QString slashed = path;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A relative path is resolved here, because the office is a process of its own with its own
    // working directory.
    const QString absolute = QDir::cleanPath(QFileInfo(slashed).absoluteFilePath());
    QStringList segments;
    for (const QString &segment : absolute.split(QLatin1Char('/')))
        segments << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    QString joined = segments.join(QLatin1Char('/'));
    // An absolute Windows path can start with its drive letter; the slash then separates it from
    // the host name.
    if (!joined.startsWith(QLatin1Char('/')))
        joined.prepend(QLatin1Char('/'));
    return QStringLiteral("file://localhost") + joined;
}

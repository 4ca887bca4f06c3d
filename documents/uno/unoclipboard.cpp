/*
 * Reads and fills the office's clipboard through bridge calls. Its contents come as a transferable
 * with a list of flavors; flavorData() looks for the wanted type in it and dataOf() fetches the
 * text, for text() and save() alike. restore() hands the transferable itself back and leaves the
 * saved HTML unused. If the service cannot be created, the handle is null: reading gives empty
 * results and restoring does nothing.
 */
#include "documents/uno/unoclipboard.h"

#include "platform/com/comdispatch.h"

#include <QVariantList>

namespace {
bool ok(qint32 result)
{
    return automationResult::succeeded(result);
}
}

unoClipboard::unoClipboard(const automationHandle &serviceManager)
{
    if (!serviceManager
        || !ok(comGetValue("o", &clipboard, serviceManager, "createInstance(%S)",
                           {QStringLiteral("com.sun.star.datatransfer.clipboard.SystemClipboard")})))
        clipboard.clear();
}

bool unoClipboard::isPrivate() const
{
    // The clipboard of an office without a desktop is VCL's generic one.
    QString name;
    return clipboard && ok(comGetValue("S", &name, clipboard, "getImplementationName()"))
           && name.contains(QLatin1String("Generic"), Qt::CaseInsensitive);
}

bool unoClipboard::dataOf(const automationHandle &contents, const QVariant &item, const QString &mimeType,
                          QString *text) const
{
    const automationHandle flavor = item.value<automationHandle>();
    QString type;
    // Parameters may follow the type: "text/html;charset=utf-8" counts as "text/html".
    if (!flavor || !ok(comGetValue("S", &type, flavor, ".MimeType")) || !type.startsWith(mimeType))
        return false;
    automationValue data;
    // The type was right, so the search ends here with an empty text instead of going on to other
    // flavors.
    if (!ok(comGetValue("v", &data, contents, "getTransferData(%o)", {flavor})))
        return true;
    if (!(data.vt & automationValue::Array)) {
        *text = data.value.toString();
        return true;
    }
    QByteArray bytes;
    // The cast makes the same byte of −61 and of 195, whichever way the number is signed.
    for (const QVariant &byte : data.value.toList())
        bytes.append(char(byte.toInt()));
    *text = QString::fromUtf8(bytes);
    return true;
}

QString unoClipboard::flavorData(const automationHandle &contents, const QString &mimeType) const
{
    automationValue flavors;
    if (!contents || !ok(comGetValue("v", &flavors, contents, "getTransferDataFlavors()")))
        return QString();
    const QVariantList items = flavors.value.toList();
    QString text;
    const int last = flavorAt.value(mimeType, -1);
    // dataOf() checks the type again, so a remembered position that no longer fits leads to the
    // full search below.
    if (last >= 0 && last < items.size() && dataOf(contents, items.at(last), mimeType, &text))
        return text;
    for (int at = 0; at < items.size(); ++at) {
        if (at != last && dataOf(contents, items.at(at), mimeType, &text)) {
            flavorAt.insert(mimeType, at);
            return text;
        }
    }
    return QString();
}

QString unoClipboard::text() const
{
    automationHandle contents;
    if (!clipboard || !ok(comGetValue("o", &contents, clipboard, "getContents()")))
        return QString();
    return flavorData(contents, QStringLiteral("text/plain;charset=utf-16"));
}

officeClipboardCopy unoClipboard::save() const
{
    officeClipboardCopy copy;
    if (!clipboard || !ok(comGetValue("o", &copy.transferable, clipboard, "getContents()")))
        return officeClipboardCopy();
    copy.html = flavorData(copy.transferable, QStringLiteral("text/html"));
    return copy;
}

void unoClipboard::restore(const officeClipboardCopy &copy)
{
    if (clipboard && copy.transferable)
        comCallMethod(clipboard, "setContents(%o, %o)", {copy.transferable, automationHandle()});
}

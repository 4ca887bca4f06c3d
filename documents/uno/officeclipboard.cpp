/*
 * Picks the clipboard a suite works with and implements the Qt one: forSuite asks the office's
 * clipboard first, and keeps that object only if it proves private.
 */
#include "documents/uno/officeclipboard.h"

#include "documents/uno/unoclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

std::unique_ptr<officeClipboard> officeClipboard::forSuite(const automationHandle &serviceManager)
{
    std::unique_ptr<unoClipboard> own(new unoClipboard(serviceManager));
    if (own->isPrivate())
        return own;
    return std::unique_ptr<officeClipboard>(new qtOfficeClipboard);
}

QString qtOfficeClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

officeClipboardCopy qtOfficeClipboard::save() const
{
    officeClipboardCopy copy;
    if (const QMimeData *data = QGuiApplication::clipboard()->mimeData())
        copy.html = data->html();
    return copy;
}

void qtOfficeClipboard::restore(const officeClipboardCopy &copy)
{
    // QClipboard takes ownership of the data object, so nothing deletes it here.
    auto *data = new QMimeData;
    data->setHtml(copy.html);
    QGuiApplication::clipboard()->setMimeData(data);
}

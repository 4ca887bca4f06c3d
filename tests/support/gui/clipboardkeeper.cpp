/*
 * Copies the clipboard's contents format by format on construction and hands the copy back on
 * destruction, or clears the clipboard if it was empty.
 */
#include "tests/support/gui/clipboardkeeper.h"

#include <QClipboard>
#include <QGuiApplication>

ClipboardKeeper::ClipboardKeeper()
{
    const QMimeData *current = QGuiApplication::clipboard()->mimeData();
    if (!current || current->formats().isEmpty())
        return;
    // The clipboard owns current and may drop it at the next change, hence a copy.
    saved = std::make_unique<QMimeData>();
    for (const QString &format : current->formats())
        saved->setData(format, current->data(format));
}

ClipboardKeeper::~ClipboardKeeper()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (saved)
        clipboard->setMimeData(saved.release());
    else
        clipboard->clear();
}

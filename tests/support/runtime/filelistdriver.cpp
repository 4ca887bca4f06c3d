/*
 * Sends context-menu events to a list widget, triggers menu entries by their text and turns icons
 * into images that can be compared. A missing list, menu, row or entry is recorded as a test
 * failure at the helper, and the bool result lets the caller stop.
 */
#include "tests/support/runtime/filelistdriver.h"

#include <QAction>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

namespace fileListDriver {

QStringList rowTexts(QListWidget *list)
{
    QStringList texts;
    for (int row = 0; list && row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QImage iconImage(const QIcon &icon)
{
    // One fixed size and pixel format make two images comparable with ==.
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage resourceImage(const QString &path)
{
    return iconImage(QIcon(path));
}

bool menuOn(QListWidget *list, QMenu *menu, int row)
{
    if (!list || !menu || !list->item(row)) {
        QTest::qFail("no files list, menu or row", __FILE__, __LINE__);
        return false;
    }
    const QPoint pos = list->visualItemRect(list->item(row)).center();
    // The event carries a position and not a row, so a row scrolled out of view or covered would
    // open the menu for something else or for nothing.
    if (list->itemAt(pos) != list->item(row)) {
        QTest::qFail("the row is not under its own centre", __FILE__, __LINE__);
        return false;
    }
    // A right click's event, so that the list's own context-menu policy decides.
    QContextMenuEvent click(QContextMenuEvent::Mouse, pos, list->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(list->viewport(), &click);
    // sendEvent returns after the event is handled, so visibility can be read at once. This relies
    // on the menu being opened without a blocking exec.
    const bool shown = menu->isVisible();
    menu->hide();
    return shown;
}

bool trigger(QListWidget *list, QMenu *menu, int row, const QString &text)
{
    if (!menuOn(list, menu, row)) {
        QTest::qFail("the files menu did not open", __FILE__, __LINE__);
        return false;
    }
    // The entries are read after the menu was opened, so those added on opening are found. The
    // text must match exactly, including any '&' of a shortcut.
    for (QAction *action : menu->actions())
        if (action->text() == text) {
            action->trigger();
            return true;
        }
    QTest::qFail(qPrintable("no menu entry " + text), __FILE__, __LINE__);
    return false;
}

void doubleClick(QListWidget *list, int row)
{
    // Only the signal is raised, without mouse events; a row outside the list passes a null item.
    emit list->itemDoubleClicked(list->item(row));
}

QByteArray pngBytes(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace fileListDriver

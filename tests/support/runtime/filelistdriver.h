#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QStringList>

class QIcon;
class QListWidget;
class QMenu;

// Drives a detail card's files list as the user does: the files menu over a
// row as a right click asks for it, its entries, a double click; and reads
// what the rows show.
namespace fileListDriver {

QStringList rowTexts(QListWidget *list);
// The icon as a comparable image.
QImage iconImage(const QIcon &icon);
QImage resourceImage(const QString &path);
// Asks for the menu over the row; whether it opened. The menu is hidden again.
bool menuOn(QListWidget *list, QMenu *menu, int row);
// Opens the menu over the row and triggers its entry; false (and a failed
// test) when the menu or the entry is missing.
bool trigger(QListWidget *list, QMenu *menu, int row, const QString &text);
void doubleClick(QListWidget *list, int row);
// A filled image of that size as PNG bytes, for a store to hand out.
QByteArray pngBytes(int width, int height, const QColor &colour);

} // namespace fileListDriver

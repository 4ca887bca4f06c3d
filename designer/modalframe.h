#pragma once

#include <QString>

class QAbstractButton;
class QListWidget;
class QTabWidget;
class QToolButton;

// The shared bottom bar and keys of the designer's small dialogs.
namespace modalFrame {

// The confirming and the cancelling button get their icons (and the icon
// files the styling redraws small icons from) and the program's button style
// at one common width.
void styleButtons(QToolButton *confirm, const QString &confirmIcon, QToolButton *cancel);
// Enter (keypad) and Return click the button anywhere in its window.
void addEnterKeys(QAbstractButton *button);
// The tab bar takes the program's icon size.
void styleTabs(QTabWidget *tabs);
// The kit's list delegate on the list.
void useListDelegate(QListWidget *list);

} // namespace modalFrame

#pragma once

#include <QString>

class QAbstractButton;
class QDialog;
class QFontMetrics;
class panelProgress;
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
// The tab widget is kept at least as wide as its first tab: its title in the
// program's font plus 20 pixels, and no less than the bar needs for the tab's
// icon, padding and title, so that a splitter squeezing it leaves the title whole.
void keepFirstTabWhole(QTabWidget *tabs, const QFontMetrics &metrics);
// The tabs' texts translated; a text too long for the bar (a long language,
// a small screen) is elided and shown whole as the tab's tip.
void translateTabs(QTabWidget *tabs);
// The kit's list delegate on the list.
void useListDelegate(QListWidget *list);
// The dialog's busy overlay: shown over the whole dialog, whose size is
// frozen meanwhile, and painted at once; hidden again with the size freed.
void showBusy(QDialog *dialog, panelProgress *overlay, bool showCancel);
void hideBusy(QDialog *dialog, panelProgress *overlay);
// A new overlay text, painted at once.
void setBusyText(panelProgress *overlay, const QString &text);

} // namespace modalFrame

#include "designer/modalframe.h"

#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "widgets/listdelegate.h"
#include "widgets/panelprogress.h"
#include "widgets/tabelision.h"

#include <QCoreApplication>
#include <QDialog>

#include <QKeySequence>
#include <QFontMetrics>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace modalFrame {

namespace {

void setIcon(QToolButton *button, const QString &icon)
{
    button->setIcon(QIcon(icon));
    button->setProperty("iconSource", icon);
}

} // namespace

void styleButtons(QToolButton *confirm, const QString &confirmIcon, QToolButton *cancel)
{
    setIcon(confirm, confirmIcon);
    setIcon(cancel, Str::cancelIcon());
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{confirm, cancel}, true);
}

void addEnterKeys(QAbstractButton *button)
{
    usefulFunctions::addClickShortcut(button, QKeySequence(Qt::Key_Enter));
    usefulFunctions::addClickShortcut(button, QKeySequence(Qt::Key_Return));
}

void styleTabs(QTabWidget *tabs)
{
    if (usefulFunctions *functions = usefulFunctions::instance())
        tabs->setIconSize(functions->iconSize());
}

void keepFirstTabWhole(QTabWidget *tabs, const QFontMetrics &metrics)
{
    const QString title = tabs->tabText(0);
    QTabBar *bar = tabs->tabBar();
    // The bar measures with the style sheet's padding, which only polishing applies.
    bar->ensurePolished();
    const int programText = metrics.horizontalAdvance(title);
    const int barWidth = bar->sizeHint().width() + qMax(0, programText - bar->fontMetrics().horizontalAdvance(title));
    tabs->setMinimumWidth(qMax(programText + 20, barWidth));
}

void translateTabs(QTabWidget *tabs)
{
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabText(i, trText(tabs->tabText(i)));
    elideTabsWithTips(tabs);
}

void useListDelegate(QListWidget *list)
{
    list->setItemDelegate(new ListDelegate(list));
}

namespace {

// Paints what changed without taking the user's input meanwhile.
void paintNow()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void showBusy(QDialog *dialog, panelProgress *overlay, bool showCancel)
{
    dialog->setMinimumSize(dialog->size());
    dialog->setMaximumSize(dialog->size());
    dialog->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    overlay->ShowCancel(showCancel);
    overlay->SetLabelText(QString());
    overlay->resize(dialog->size());
    overlay->move(0, 0);
    overlay->show();
    overlay->raise();
    overlay->showProgress();
    paintNow();
}

void hideBusy(QDialog *dialog, panelProgress *overlay)
{
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Hidden, not invisible: the overlay of a closed dialog must not come
    // back with it.
    if (!overlay->isHidden()) {
        overlay->hideProgress();
        overlay->hide();
    }
}

void setBusyText(panelProgress *overlay, const QString &text)
{
    overlay->SetLabelText(text);
    paintNow();
}

} // namespace modalFrame

/*
 * Folds, restores and sizes the splitter pane that holds a list's lower filter panel, and places a
 * view's two panels when the view is built. No state is kept here: it lives in the widgets passed
 * in and in the splitter state the host stores. An empty lower panel makes placePanels fold the
 * pane through setShown.
 */
#include "runtime/pane/filterarea.h"

#include "core/mainhost.h"
#include "runtime/filters/filterpanelcore.h"
#include "widgets/tabfilter.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QSplitterHandle>

namespace filterArea {

void setShown(QSplitter *splitter, QWidget *area, bool shown)
{
    splitter->setHandleWidth(shown ? 9 : 0);
    area->setMaximumHeight(shown ? QWIDGETSIZE_MAX : 0);
    for (int i = 0; i < splitter->count(); ++i)
        if (QSplitterHandle *handle = splitter->handle(i))
            handle->setEnabled(shown);
}

void restore(MainHost *host, const QString &key, QSplitter *splitter, int width)
{
    const QByteArray state = host ? host->splitterState(key) : QByteArray();
    if (!state.isEmpty() && splitter->restoreState(state)) {
        // A splitter's saved state carries its handle width, so one saved while folded would bring
        // back a width of 0.
        splitter->setHandleWidth(9);
        return;
    }
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({width / 2, width / 2});
}

int shownHeight(const tabFilter *tabs, const QWidget *panel, int limit)
{
    // With a bar of 30 and a panel hint of 200 this gives 257; a hint of 600 under a limit of 540
    // gives 540.
    return qMin(tabs->barHeight() + panel->sizeHint().height() + 27, limit);
}

void fitShown(const tabFilter *tabs, const QWidget *panel, QWidget *area)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const int half = screens.isEmpty() ? QWIDGETSIZE_MAX : screens.first()->geometry().height() / 2;
    area->setMaximumHeight(shownHeight(tabs, panel, half));
}

bool placePanels(MainHost *host, QWidget *owner, filterPanelCore *below, filterPanelCore *onTab, QSplitter *splitter,
                 QWidget *area, QBoxLayout *layout, tabFilter **tabs,
                 const std::function<void(QWidget *)> &addFilterTab)
{
    // The caller's tab pointer is written only when this holds.
    const bool inUse = !below->isEmpty(false);
    if (!inUse) {
        below->hide();
        setShown(splitter, area, false);
        area->setEnabled(false);
    } else {
        *tabs = new tabFilter(host->toolIconSize(), owner);
        (*tabs)->addWidget(below);
        layout->addWidget(*tabs, 1);
    }
    if (!onTab->isEmpty(false))
        addFilterTab(onTab);
    else
        onTab->hide();
    return inUse;
}

} // namespace filterArea

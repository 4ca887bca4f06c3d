#pragma once

#include <QString>

#include <functional>

class MainHost;
class QBoxLayout;
class QSplitter;
class QWidget;
class filterPanelCore;
class tabFilter;

// The filter area below a record list, as the object pane and the record
// picker lay it out: a splitter pane that folds away when the panel holds no
// editor, and the splitter's state kept by the main window.
namespace filterArea {

// Hidden: no handle, no height, handles off.
void setShown(QSplitter *splitter, QWidget *area, bool shown);

// The state stored under `key`, else both panes stretched and half of
// `width` each.
void restore(MainHost *host, const QString &key, QSplitter *splitter, int width);

// The area's height once shown: the tab bar, the panel and room, but no more
// than `limit`.
int shownHeight(const tabFilter *tabs, const QWidget *panel, int limit);

// On show: the area's maximum height by shownHeight, limited to half the
// first screen's height.
void fitShown(const tabFilter *tabs, const QWidget *panel, QWidget *area);

// A form view's two panels placed: the lower one on a tab widget made in
// `owner` and put into `layout` when it has editors, else the area folds
// away (and is disabled); the other one on the list's filter tab
// (`addFilterTab`) when it has editors, else hidden. True when the area is
// in use; `tabs` then holds the tab widget.
bool placePanels(MainHost *host, QWidget *owner, filterPanelCore *below, filterPanelCore *onTab, QSplitter *splitter,
                 QWidget *area, QBoxLayout *layout, tabFilter **tabs,
                 const std::function<void(QWidget *)> &addFilterTab);

} // namespace filterArea

#pragma once

#include "runtime/filters/ctrlfilter.h"
#include "runtime/lists/arealist.h"

class MainHost;
class omObject;

// The roads that the object pane and the windows laid out like it (the SMS
// form view) wire alike. `Pane` has the pane's LoadData and RequestData.
namespace paneWiring {

// The list: a card asked for to `openModal`, the selection to `changed`,
// Edit and a double click to `open`, a deletion to `remove`; a page change
// and Refresh load again, and the list's requests go on as the pane's.
template <class Pane>
void wireList(areaList *list, Pane *pane, void (Pane::*openModal)(int, int, int, bool),
              void (Pane::*changed)(int, int, bool), void (Pane::*open)(int), void (Pane::*remove)(int, bool))
{
    QObject::connect(list, &areaList::OpenModal, pane, openModal);
    QObject::connect(list, &areaList::SelRecordChanged, pane, changed);
    QObject::connect(list, &areaList::Edit, pane, open);
    QObject::connect(list, &areaList::DoubleClick, pane, open);
    QObject::connect(list, &areaList::DeleteRecord, pane, remove);
    QObject::connect(list, &areaList::PageChanged, pane, [pane] { pane->LoadData(); });
    QObject::connect(list, &areaList::RefreshData, pane, [pane](int rIdToSel) { pane->LoadData(rIdToSel); });
    QObject::connect(list, &areaList::RequestData, pane, &Pane::RequestData);
}

// A filter panel of `object`'s fields on the pane: its apply goes to
// `applied`, its requests on as the pane's.
template <class Pane>
ctrlFilter *makePanel(MainHost *host, omObject *object, int placement, bool scrollable, Pane *pane,
                      void (Pane::*applied)(bool))
{
    auto *panel = new ctrlFilter(host, object, placement, scrollable);
    panel->setParent(pane);
    QObject::connect(panel, &ctrlFilter::ApplyClicked, pane, applied);
    QObject::connect(panel, &ctrlFilter::RequestData, pane, &Pane::RequestData);
    return panel;
}

} // namespace paneWiring

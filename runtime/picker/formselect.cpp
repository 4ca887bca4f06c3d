/*
 * Runs a dialog in which the user picks one or several records of an object. Its list and its two
 * filter panels send nothing themselves: requests leave through RequestData, and the answers come
 * back through HandleAnswer. The first load takes two rounds: LoadData asks for the filter
 * lookups, their answer makes the lower panel apply, and applyFilter then loads the page. While a
 * page is awaited an overlay covers the dialog, and choosing, cancelling and opening cards are
 * refused. The choice is reported by SelectOne or SelectMulti.
 */
#include "runtime/picker/formselect.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "model/omobject.h"
#include "runtime/pane/filterarea.h"
#include "runtime/pane/panerequests.h"
#include "runtime/picker/arealistselect.h"
#include "runtime/picker/arealistselectmulti.h"
#include "widgets/panelprogress.h"
#include "widgets/tabfilter.h"

#include <QApplication>
#include <QIcon>
#include <QShowEvent>

formSelect::formSelect(MainHost *mw, int fid, omObject *obj, bool isMulti, int rIdToSel, bool allowEdit,
                       const QList<filterParameter> &presets, QWidget *parent)
    : sizeSavingDialog(parent), mainWindow(mw), hostAlive(mw), linkFieldId(fid), object(obj),
      objId(obj ? obj->id : -1), recordToSelect(rIdToSel), multi(isMulti)
{
    ui.setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The name must be set before the size is looked up, as it is the key: object 12 gives
    // "formSelect_12", so each object has its own dialog size.
    setObjectName(QStringLiteral("formSelect_%1").arg(objId));
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    setWindowTitle(object ? object->name : QString());
    ui.ctrl_Ok->setText(trText(QStringLiteral("Select")));
    ui.ctrl_Cancel->setText(trText(QStringLiteral("Cancel")));

    table = QStringLiteral("t%1").arg(objId);
    progress = new panelProgress(this);
    progress->hide();
    // Editing needs the caller's consent, a host, and the object's presence in the host's object
    // order. A picker of several records offers none, whatever this says.
    editAllowed = allowEdit && mainWindow && mainWindow->objectOrder().contains(objId);

    if (multi) {
        several = new areaListSelectMulti(mainWindow, object, false, this);
        connect(several, &pickerList::PageChanged, this, qOverload<>(&formSelect::LoadData));
        connect(several, &pickerList::DoubleClick, this, &formSelect::listRecordDoubleClicked);
    } else {
        single = new areaListSelect(mainWindow, object, editAllowed, this);
        if (editAllowed) {
            connect(single, &pickerList::OpenModal, this, &formSelect::openModal);
            connect(single, &pickerList::Edit, this, &formSelect::editClicked);
        }
        connect(single, &pickerList::PageChanged, this, qOverload<>(&formSelect::LoadData));
        connect(single, &pickerList::DoubleClick, this, &formSelect::listRecordDoubleClicked);
    }
    ui.vl_List->addWidget(list(), 1);

    filterBelow = makePanel(1, true, presets);
    // Made like the pane's, so that its items enter the request, but never shown.
    filterOnTab = makePanel(3, false, presets);
    filterOnTab->hide();

    if (filterBelow->isEmpty(false)) {
        filterBelow->hide();
        filterArea::setShown(ui.splitter, ui.verticalLayoutWidget_2, false);
        // filterTabs is made in the other branch only, which is why showEvent tests it first.
        filterAreaShown = false;
    } else {
        filterTabs = new tabFilter(mainWindow ? mainWindow->toolIconSize() : QSize(24, 24), this);
        filterTabs->addWidget(filterBelow);
        ui.vl_Filter->addWidget(filterTabs, 0);
        filterArea::restore(mainWindow, splitterKey(), ui.splitter, width());
    }

    ui.ctrl_Ok->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/ok.png")));
    ui.ctrl_Cancel->setIcon(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")));
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->styleToolButtons(QList<QToolButton *>{ui.ctrl_Ok, ui.ctrl_Cancel}, true);
    // The main widget gets to see this dialog's events before the dialog handles them.
    if (mainWindow && mainWindow->mainWidget())
        installEventFilter(mainWindow->mainWidget());
    ui.ctrl_Cancel->setShortcut(QKeySequence(Qt::SHIFT + Qt::Key_Escape));
    connect(ui.ctrl_Ok, &QToolButton::clicked, this, &formSelect::selectClicked);
    connect(ui.ctrl_Cancel, &QToolButton::clicked, this, &formSelect::reject);
}

formSelect::~formSelect()
{
    // The child widgets are destroyed later, by the base class destructor, so the splitter can
    // still be read here.
    logLine(QStringLiteral("~ %1").arg(objectName()));
    saveSplitters();
}

pickerList *formSelect::list() const
{
    return multi ? static_cast<pickerList *>(several) : static_cast<pickerList *>(single);
}

ctrlFilter *formSelect::makePanel(int placement, bool belowList, const QList<filterParameter> &presets)
{
    auto *panel = new ctrlFilter(mainWindow, object, placement, belowList, presets);
    panel->setParent(this);
    connect(panel, &ctrlFilter::ApplyClicked, this, &formSelect::applyFilter);
    connect(panel, &ctrlFilter::RequestData, this, &formSelect::RequestData);
    connect(panel, &ctrlFilter::DblEnter, this, &formSelect::selectClicked);
    return panel;
}

QString formSelect::splitterKey() const
{
    // For object 12 and a splitter named "splitter" the key is "formSelect_12_splitter".
    return QStringLiteral("formSelect_%1_%2").arg(objId).arg(ui.splitter->objectName());
}

void formSelect::saveSplitters()
{
    // hostAlive is tested before mainWindow is used, since the dialog may outlive its host. A host
    // that is closing gets no state either.
    if (!hostAlive || hostAlive->closing())
        return;
    mainWindow->saveSplitterState(splitterKey(), ui.splitter->saveState());
}

void formSelect::logLine(const QString &text) const
{
    if (hostAlive && mainWindow->debugLog() && logger::instance())
        logger::instance()->write(text);
}

// --- load cycle

// A page turn: the page as it is, no record to look for.
void formSelect::LoadData()
{
    LoadData(-1);
}

void formSelect::LoadData(int rIdToSel)
{
    // Stored before the early returns: a first LoadData(57) sends only the lookups, and
    // applyFilter later passes the stored 57 to the load that fetches the page.
    recordToSelect = rIdToSel;
    pickerList *rows = list();
    if (rows->listFieldIds.isEmpty())
        return;
    if (!filtersLookedUp) {
        filtersLookedUp = true;
        emit RequestData(Enums::RC_FilterInit, paneRequests::lookupText(*filterBelow, *filterOnTab).toUtf8());
        return;
    }
    // Cleared only when a page is really requested, so until then even an apply that changed
    // nothing leads to a load.
    firstLoadPending = false;
    const QString section = paneRequests::listSection(*rows, table, filterPart(rIdToSel));
    // Shown before the request goes out: the answer hides the overlay, so one arriving during the
    // emit would otherwise leave it up for good.
    showOwnProgress();
    emit RequestData(Enums::RC_SelectData, section.toUtf8());
}

QString formSelect::filterPart(int rIdToSel) const
{
    return paneRequests::filterPart(filterBelow->filterItems, filterOnTab->filterItems, rIdToSel);
}

void formSelect::AfterAddEdit(bool afterAdd, int objectId, int rIdToSel)
{
    Q_UNUSED(afterAdd)
    Q_UNUSED(objectId)
    LoadData(rIdToSel);
}

// --- the overlay

bool formSelect::busy() const
{
    return progress->shown();
}

void formSelect::showOwnProgress()
{
    // Equal minimum and maximum sizes stop the dialog from being resized, because the overlay is
    // sized once and would no longer cover it.
    setMinimumSize(size());
    setMaximumSize(size());
    progress->SetLabelText(QString());
    progress->resize(size());
    progress->move(0, 0);
    progress->raise();
    progress->showProgress();
    // The overlay is painted at once; the user's input waits for the answer.
    // The editor the user typed in gets its focus back afterwards.
    focusBeforeWait = QApplication::focusWidget();
    // Disabling takes the focus away from the widgets inside, so the focus widget has to be noted
    // before this.
    ui.workWidget->setEnabled(false);
    progress->repaint();
}

void formSelect::hideOwnProgress()
{
    progress->hideProgress();
    // This also runs for answers that had no overlay, such as the lookups. The focus is then left
    // alone. After a wait the area is enabled first, as a disabled widget cannot take the focus.
    if (!ui.workWidget->isEnabled()) {
        ui.workWidget->setEnabled(true);
        if (focusBeforeWait)
            focusBeforeWait->setFocus();
        focusBeforeWait.clear();
    }
    // Lifts the fixed size that showOwnProgress set.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Ends the wait as an answer would, but leaves the list and its rows as they were.
void formSelect::requestFailed()
{
    if (mainWindow)
        mainWindow->endWait();
    hideOwnProgress();
}

// --- answers

void formSelect::HandleAnswer(int code, const QByteArray &data)
{
    logLine(QStringLiteral("fSel::HA %1").arg(code));
    if (mainWindow)
        mainWindow->endWait();
    // Every answer that reaches the picker ends its wait, not only a page.
    hideOwnProgress();
    switch (code) {
    case Enums::RC_SelectData:
        selectDataAnswer(data);
        break;
    case Enums::RC_FilterInit:
        filterInitAnswer(data);
        break;
    case Enums::RC_TagList:
        filterBelow->setTags(data);
        filterOnTab->setTags(data);
        break;
    default:
        break;
    }
    logLine(QStringLiteral("fSel::HA END"));
}

void formSelect::selectDataAnswer(const QByteArray &data)
{
    pickerList *rows = list();
    for (const QString &section : paneRequests::sections(data)) {
        // Only list sections are used; any other section in the answer is passed over.
        if (section.section(Str::sepParts(), 0, 0) == QLatin1String("L"))
            rows->fillList(section.toUtf8(), recordToSelect, fallbackRecId, false);
    }
    // An empty result, for instance after a narrow filter, leaves nothing to select, so the button
    // is disabled until a page with rows arrives.
    ui.ctrl_Ok->setEnabled(!rows->isEmpty());
}

void formSelect::filterInitAnswer(const QByteArray &data)
{
    paneRequests::takeLookupAnswer(data, filterBelow, filterOnTab);
}

void formSelect::applyFilter(bool changed)
{
    // sender() names the panel only while its signal is being delivered, so this slot relies on
    // being reached through ApplyClicked.
    auto *from = qobject_cast<ctrlFilter *>(sender());
    // Called before the test and not inside it: the other panel's items must be rebuilt even when
    // `changed` alone already decides for a load.
    const bool otherChanged = paneRequests::applyOther(from, filterBelow, filterOnTab);
    if (!changed && !otherChanged && !firstLoadPending)
        return;
    if (from != filterOnTab)
        list()->activateFirstTab();
    // The page number belonged to the old filter; page 5 of it may not exist in the new result.
    list()->resetPaging();
    LoadData(recordToSelect);
}

// --- choosing

void formSelect::listRecordDoubleClicked(int recId)
{
    Q_UNUSED(recId)
    selectClicked();
}

void formSelect::selectClicked()
{
    if (busy())
        return;
    if (multi) {
        // The choice is read before accept() closes the dialog. An empty one is reported too,
        // while the single picker stays open when no row is selected.
        const QHash<int, QString> chosen = several->checkedRecIds();
        accept();
        emit SelectMulti(linkFieldId, chosen);
        return;
    }
    const int recId = single->selectedRecId();
    if (recId == -1)
        return;
    const QString text = single->selectedRecordText();
    accept();
    emit SelectOne(linkFieldId, recId, text);
}

void formSelect::reject()
{
    // The dialog stays open while a page is awaited; QDialog sends the Escape key through here as
    // well.
    if (busy())
        return;
    sizeSavingDialog::reject();
}

// --- record cards

void formSelect::editClicked(int recId)
{
    if (busy())
        return;
    // Opens the record of the picker's own object itself, not a copy, with tab code 1; openModal
    // takes object, tab and copy flag from the list.
    emit OpenModal(-1, objId, recId, cardTabs, 1, false, -1);
}

void formSelect::openModal(int objectId, int recId, int tabCode, bool copy)
{
    if (busy())
        return;
    emit OpenModal(-1, objectId, recId, cardTabs, tabCode, copy, -1);
}

// --- showing

void formSelect::showEvent(QShowEvent *event)
{
    sizeSavingDialog::showEvent(event);
    // The filter area's limit is worked out anew at each showing, from half the dialog's height at
    // that moment: 300 for a dialog 600 high.
    if (filterTabs)
        ui.verticalLayoutWidget_2->setMaximumHeight(filterArea::shownHeight(filterTabs, filterBelow, height() / 2));
}

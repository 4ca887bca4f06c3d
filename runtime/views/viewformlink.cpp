/*
 * Puts a window together from a main list, an optional detail card, filter panels and a tab for
 * each usable child form, and routes their signals between one another and out of the view. Panes
 * are built before the splitters are restored, because hasFilterPane and hasDetailPane decide
 * which splitters take part. Cards are opened through the OpenModal signal, and the file requests
 * of the card and the sub-lists go through downloadFor with the pane that asked. The detail card
 * may be null and a main object id of 0 leaves the card unconnected, so code added here has to
 * allow for both.
 */
#include "runtime/views/viewformlink.h"

#include "core/mainhost.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/detail/avdetail.h"
#include "runtime/filters/ctrlfilterlink.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/lists/projectimages.h"
#include "runtime/pane/filterarea.h"
#include "runtime/sublists/avsublistequal.h"
#include "runtime/sublists/avsublistsub.h"
#include "model/linkends.h"
#include "ui_viewformlink.h"
#include "widgets/tabfilter.h"

#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTableWidget>

namespace {
void setHandlesEnabled(QSplitter *splitter, bool enabled)
{
    // The handles are disabled rather than the splitter itself, which would disable the panes
    // inside it too.
    for (int i = 0; i < splitter->count(); ++i)
        if (QSplitterHandle *handle = splitter->handle(i))
            handle->setEnabled(enabled);
}
} // namespace

viewFormLink::viewFormLink(MainHost *host, omFormLink *linkForm)
    : viewForm(host, 1), ui(new Ui::viewFormLink), form(linkForm)
{
    ui->setupUi(this);
    logLine(QStringLiteral("+vfl"));
    setUpdatesEnabled(false);

    takeForm(form);
    iniPath = mw->projectIniPath(mw->currentProject());

    list = new avListLink(mw, form, mainObj);
    ui->lv_List->addWidget(list);
    ui->splitter->setCollapsible(0, false);
    ui->splitter->setCollapsible(1, true);
    list->installEventFilter(this);
    // The Ctrl keys reach the tables first, which would move their cursors.
    for (const char *name : {"tbl_List", "tbl_Table"})
        if (auto *table = list->findChild<QTableWidget *>(QLatin1String(name)))
            table->installEventFilter(this);

    buildDetail();
    list->setDocumentsVisible(mw->formsWithTemplates().contains(formId));
    list->resolveTemplateFolderField();
    buildFilters();

    // The inner splitter has something to divide only when there are both a card and sub-lists.
    // This must be known before restoreSplitters, which reads hasDetailPane, and it needs
    // buildDetail to have run.
    hasDetailPane = detail && !form->children.isEmpty();
    ui->splitterDetailSub->setHandleWidth(hasDetailPane ? 9 : 0);
    setHandlesEnabled(ui->splitterDetailSub, hasDetailPane);

    restoreSplitters();
    setFrame(ui->splitter, filterMain, ui->verticalLayoutWidget);
    buildSublists();

    // The list is connected last among the panes, so signals it gives while the window is being
    // built do not reach slots that use the sub-lists.
    wireList();
    ui->tabs_Sublist->tabBar()->installEventFilter(this);
    setUpdatesEnabled(true);
    // Last: the engine reads the view's kind and its form.
    makeDocumentExport(mw);
}

viewFormLink::~viewFormLink()
{
    logLine(QStringLiteral("~ %1").arg(objectName()));
    saveSplitters();
}

void viewFormLink::buildDetail()
{
    // The detail pane's height goes, not the splitter's: the splitter holds
    // the sub-list tabs too.
    if (form->tabs.isEmpty()) {
        ui->layoutWidget_1->setMaximumHeight(0);
        return;
    }
    // placeDetail may return no card even though the form has tabs; the pane is then folded just
    // as for a form without tabs.
    detail = placeDetail(form, mainObj, ui->lv_Detail, 0);
    if (!detail) {
        ui->layoutWidget_1->setMaximumHeight(0);
        ui->splitterDetailSub->setHandleWidth(0);
        return;
    }
    if (mainObjId == 0)
        return;
    connect(detail, &avDetail::OpenModal, this, &viewFormLink::openModal);
    connect(detail, &avDetail::Goto, this, &viewFormLink::OpenSdi);
    // The card's signal also carries a wait flag. The lambda passes on the code and the data and
    // leaves the flag out.
    connect(detail, &avDetail::RequestData, this,
            [this](Enums::RCode code, const QByteArray &data) { emit RequestData(code, data); });
    connect(detail, &avDetail::ExportToOffice, this, &viewFormLink::exportToOfficeMacro);
    // The card is named as the requester, so this path does not depend on sender().
    connect(detail, &avDetail::DownloadFiles, this, [this](const QStringList &files, bool thumbs) {
        downloadFor(detail, files, thumbs, false);
    });
    wireDetailFiles();
}

void viewFormLink::buildFilters()
{
    // The call fills both panel pointers through their addresses. Its result is used for restoring
    // and for saving the splitters, so the two always agree on whether the filter splitter takes
    // part.
    hasFilterPane = makeLinkFilters(
        form, &filterMain, &filterList,
        {list, ui->lv_List, [this] { list->selectFirstRow(); }, ui->splitterListFilter, ui->verticalLayoutWidget,
         ui->lv_Filter, &filterTab, [this](QWidget *panel) { list->addFilterTab(panel); }},
        [this] { applyFilter(); }, [this](Enums::RCode code, const QByteArray &data) { emit RequestData(code, data); });
    // Without a main object the folded area takes no input either.
    if (mainObjId == 0)
        ui->verticalLayoutWidget->setEnabled(false);
}

void viewFormLink::restoreSplitters()
{
    restoreLinkSplitters(ui->splitter, ui->splitterListFilter, hasFilterPane,
                         hasDetailPane ? ui->splitterDetailSub : nullptr);
    // A state restored by QSplitter includes the orientation, so this has to follow the restore:
    // the card stays above the sub-lists whatever was stored.
    ui->splitterDetailSub->setOrientation(Qt::Vertical);
}

void viewFormLink::saveSplitters()
{
    // The arguments must match those of restoreSplitters: an inner splitter without two panes is
    // left out, so its folded sizes are not stored over the user's own.
    saveLinkSplitters(ui->splitter, ui->splitterListFilter, hasFilterPane,
                      hasDetailPane ? ui->splitterDetailSub : nullptr);
}

void viewFormLink::buildSublists()
{
    // Without child forms the lower half is folded to nothing. If there is no card either, the
    // whole inner splitter is hidden, which leaves the list alone.
    if (form->children.isEmpty()) {
        ui->layoutWidget_2->setMaximumHeight(0);
        ui->splitterDetailSub->setHandleWidth(0);
        ui->tabs_Sublist->setMaximumSize(0, 0);
        if (!detail) {
            ui->tabs_Sublist->hide();
            ui->splitterDetailSub->hide();
        }
        return;
    }
    const QString folder = projectImages::resourceFolder(mw);
    // The folder is created before it is searched for tab images, so it is there for images added
    // later.
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder);
    const QHash<QString, QString> images = projectImages::imageFiles(folder);
    ui->tabs_Sublist->setIconSize(mw->toolIconSize());
    for (const omFormChild::Ptr &child : qAsConst(form->children))
        if (child)
            addSublist(*child, images);
    // Connected after the tabs are in: adding the first tab makes it current and signals that,
    // which would otherwise call the slot while the other sub-lists are still missing.
    connect(ui->tabs_Sublist, &QTabWidget::currentChanged, this, &viewFormLink::tabSublistChanged);
}

void viewFormLink::addSublist(const omFormChild &child, const QHash<QString, QString> &images)
{
    // A child of relation 1 needs its object to exist, and one of relation 2 a link object between
    // it and the main object. Any other child leaves the pointer null and gets no tab.
    avSublist *sublist = nullptr;
    if (child.relation == 1 && mw->objById(child.childObjId))
        sublist = new avSublistSub(mw, form, const_cast<omFormChild *>(&child));
    else if (child.relation == 2 && linkEnds::linkObjectBetween(mw, mainObjId, child.childObjId))
        sublist = new avSublistEqual(mw, form, child.childObjId, child.openTarget, child.managed);
    if (!sublist)
        return;
    sublist->setUpdatesEnabled(false);
    wireSublist(sublist, child);
    const QString image = images.value(projectImages::key(child.name));
    // The image is scaled to the height of the tool icons and its width follows in proportion; a
    // child with no image of its own gets the general list icon.
    const int height = mw->toolIconSize().height();
    const QIcon icon = image.isEmpty() ? QIcon(QStringLiteral(":/tool/img/tool/list.png"))
                                       : QIcon(QPixmap(image).scaledToHeight(height, Qt::SmoothTransformation));
    // The map is keyed by tab index, not by the child's place in the form. If the first of three
    // children gets no tab, the second one has index 0.
    const int index = ui->tabs_Sublist->addTab(sublist, icon, child.name);
    sublists.insert(index, sublist);
    sublist->setButtonsEnabled(false);
    sublist->setUpdatesEnabled(true);
}

// Without "ctrl" a sub-list only asks for its rows and files.
void viewFormLink::wireSublist(avSublist *sublist, const omFormChild &child)
{
    // The sub-list is captured, so each download is noted for the tab that asked for it, even if
    // another tab is current by then.
    auto download = [this, sublist](const QStringList &files, bool thumbs) {
        downloadFor(sublist, files, thumbs, false);
    };
    // The two kinds share a base class but declare their own signals, so the real type must be
    // found before connecting.
    if (auto *sub = qobject_cast<avSublistSub *>(sublist)) {
        connect(sub, &avSublistSub::RequestData, this, &viewFormLink::RequestData);
        connect(sub, &avSublistSub::DownloadFiles, this, download);
        // This leaves the whole function, not just the branch: an unmanaged sub-list gets neither
        // the file signals below nor the event filter, so the Delete key does nothing through this
        // view.
        if (!child.managed)
            return;
        connect(sub, &avSublistSub::OpenModalSub, this, &viewFormLink::openModalSub);
        connect(sub, &avSublistSub::DoubleClick, this, &viewFormLink::subListRecordDblClicked);
        connect(sub, &avSublistSub::DeleteRecord, this, &viewFormLink::deleteSublistRecord);
        connect(sub, &avSublistSub::Goto, this, &viewFormLink::OpenSdi);
    } else if (auto *equal = qobject_cast<avSublistEqual *>(sublist)) {
        connect(equal, &avSublistEqual::RequestData, this, &viewFormLink::RequestData);
        connect(equal, &avSublistEqual::DownloadFiles, this, download);
        if (!child.managed)
            return;
        connect(equal, &avSublistEqual::OpenModalEqual, this, &viewFormLink::openModalEqual);
        connect(equal, &avSublistEqual::DoubleClick, this, &viewFormLink::subListRecordDblClicked);
        connect(equal, &avSublistEqual::DeleteRecord, this, &viewFormLink::deleteSublistRecord);
        connect(equal, &avSublistEqual::Goto, this, &viewFormLink::OpenSdi);
    }
    // These signals belong to the common base, so one set of connections serves both kinds.
    connect(sublist, &avSublist::FileChanged, this, &viewFormLink::fileChangedSub);
    connect(sublist, &avSublist::RenameFile, this, &viewFormLink::renameFileSub);
    connect(sublist, &avSublist::DelFile, this, &viewFormLink::deleteFileSub);
    connect(sublist, &avSublist::YandexRename, this, &viewFormLink::renameFileYandex);
    connect(sublist, &avSublist::YandexDelete, this, &viewFormLink::deleteFileYandex);
    sublist->installEventFilter(this);
}

void viewFormLink::wireList()
{
    connect(list, &avListLink::OpenModal, this, &viewFormLink::openModal);
    connect(list, &avListLink::RequestData, this, &viewFormLink::RequestData);
    connect(list, &avListLink::ExportToOffice, this, &viewFormLink::exportToOfficeClicked);
    // The list gives SelRecordChanged in two forms: a single record with the one before it, and a
    // set of texts from the table. qOverload sends each form to its own slot, and the same goes
    // for DoubleClick below.
    connect(list, qOverload<int, int, bool>(&avListLink::SelRecordChanged), this,
            &viewFormLink::listRecordChanged);
    connect(list, qOverload<QStringList, bool>(&avListLink::SelRecordChanged), this,
            &viewFormLink::tableRecordChanged);
    connect(list, &avListLink::Edit, this, &viewFormLink::editClicked);
    connect(list, qOverload<int>(&avListLink::DoubleClick), this, &viewFormLink::listRecordDblClicked);
    connect(list, qOverload<int, QString, QString>(&avListLink::DoubleClick), this,
            &viewFormLink::tableRecordDblClicked);
    // A page change reloads with the default -1, naming no record to select, while a refresh
    // passes on the record it was given.
    connect(list, &avListLink::PageChanged, this, [this] { LoadData(); });
    connect(list, &avListLink::RefreshData, this, [this](int rIdToSel) { LoadData(rIdToSel); });
    connect(list, &avListLink::Goto, this, &viewFormLink::OpenSdi);
    connect(list, &avListLink::TableGotoList, this, &viewFormLink::tableGotoList);
    connect(list, &avListLink::DeleteRecord, this, &viewFormLink::deleteRecord);
}

// --- keys and showing

bool viewFormLink::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel never switches the sub-list tabs.
    if (watched == ui->tabs_Sublist->tabBar() && event->type() == QEvent::Wheel)
        return true;
    // Delete on a focused sub-list asks as its delete button does; the key
    // goes on.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && watched->objectName().startsWith(QLatin1String("avSublist"))) {
        // A current record of -1 means that no row is selected, and then there is nothing to
        // delete.
        if (auto *sublist = qobject_cast<avSublist *>(watched))
            if (sublist->currentRecId != -1)
                deleteSublistRecord(sublist->rowObjId, sublist->currentRecId);
    }
    return viewForm::eventFilter(watched, event);
}

// --- record cards

int viewFormLink::cardTab() const
{
    const int current = detail ? detail->currentTab() : -1;
    // The card's current tab is kept if it may be edited. With edit tabs 2 and 5, a current 5
    // gives 5, while 3 or no card gives 2; with no edit tabs at all the result is 1.
    return form->editTabs.contains(current) ? current : form->editTabs.value(0, 1);
}

void viewFormLink::openCard(int rId, const QHash<int, QString> &values)
{
    // A form without editable tabs opens no card, neither for an existing record nor for a new
    // one.
    if (form->editTabs.isEmpty())
        return;
    emit OpenModal(formId, mainObjId, rId, form->editTabs, cardTab(), false, -1, -1, false, values);
}

void viewFormLink::editClicked(int rId)
{
    openCard(rId, QHash<int, QString>());
}

void viewFormLink::listRecordDblClicked(int rId)
{
    openCard(rId, QHash<int, QString>());
}

void viewFormLink::tableRecordDblClicked(int rId, QString colText, QString rowText)
{
    // The values are keyed by field id. For an existing record the map stays empty, so the card
    // opens with nothing filled in beforehand.
    QHash<int, QString> values;
    // An empty cell: a new record on the cell's column and row.
    if (rId == -1) {
        values.insert(form->columnFieldId, colText);
        values.insert(form->rowFieldId, rowText);
    }
    openCard(rId, values);
}

void viewFormLink::openModal(int cardFormId, int objId, int rId, int tabCode, bool copy, int cardMainObjId)
{
    emit OpenModal(cardFormId, objId, rId, form->editTabs, tabCode, copy, cardMainObjId, -1, false,
                   QHash<int, QString>());
}

void viewFormLink::Clear()
{
    logLine(QStringLiteral(" vfl::Clear"));
    // List, card and sub-lists are emptied together, so no pane goes on showing data of a record
    // the others have dropped.
    list->clearList();
    if (detail)
        detail->clearCard();
    clearSublists();
}

// --- record files

void viewFormLink::downloadFiles(QStringList files, bool thumbs, bool forTemplate)
{
    // sender() has to be read here, in the slot itself, and is null when the slot is called
    // directly. Callers that know the requester use downloadFor instead.
    downloadFor(sender(), files, thumbs, forTemplate);
}

void viewFormLink::downloadFor(QObject *requester, const QStringList &files, bool thumbs, bool forTemplate)
{
    logLine(QStringLiteral("vfl::downloadFiles %1").arg(mw->fileStorage()));
    // The class name is needed: without it the method would call itself without end.
    viewForm::downloadFor(requester, files, thumbs, forTemplate);
}

void viewFormLink::axError(int code, QString source, QString desc, QString help)
{
    Q_UNUSED(code) Q_UNUSED(source) Q_UNUSED(desc) Q_UNUSED(help)
}

void viewFormLink::emulateHumanTimeout()
{
}

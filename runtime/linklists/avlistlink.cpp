/*
 * Shows the records linked to a form's record as a flat list and, in view 2, also as a table, each
 * on its own tab with buttons, menus and totals. The constructor turns the form's entries into
 * columns, total lines and goto links; the host then builds its request from listMode, sortOrder
 * and totalsRequest and passes the answer to fillList. Which cell of an answer row means what
 * follows from cellCount and readExtraCells, which have to agree with the request. Clicks and
 * buttons change no data here: they end in signals for the host, mostly about the record in
 * curRecId. With object id 0 the widget lists the project's objects and forms instead, and most of
 * the wiring is left out.
 */
#include "runtime/linklists/avlistlink.h"

#include "ui_avlistlink.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkcalcfield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/omobject.h"
#include "runtime/controls/ctrltotal.h"
#include "runtime/linklists/linkdocumentsdialog.h"
#include "runtime/linklists/linklistparts.h"
#include "runtime/linklists/linktotalwidth.h"
#include "runtime/linklists/totallines.h"
#include "runtime/lists/listcells.h"
#include "runtime/lists/listactions.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/listdialogs.h"
#include "runtime/lists/listpaging.h"
#include "runtime/lists/listsortpart.h"
#include "widgets/flowlayout.h"
#include "widgets/hintwidget.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/menus/smartcontextmenu.h"
#include "widgets/paintdelegate.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableWidgetItem>
#include <QToolButton>

using listCells::isImageRadio;

// The order of the steps matters: tabs are titled while both still exist, buttons exist before the
// bars are shown or hidden, and columns are known before anything is wired.
avListLink::avListLink(MainHost *host, omFormLink *linkForm, omObject *obj)
    : QWidget(host ? host->mainWidget() : nullptr)
    , ui(std::make_unique<Ui::avListLink>())
    , mainWindow(host)
    , form(linkForm)
    , object(obj)
    , records(this, host)
{
    ui->setupUi(this);
    // Falls back from the object to the form's object id, then to -1. An id of 0 selects the list
    // of objects and forms.
    objId = object ? object->id : (form ? form->objId : -1);
    // The table helper gets the addresses of curRecId and prevRecId, and paging gets those of the
    // counters below, so both work on the same values as the methods here.
    records.setTable(ui->tbl_List, &curRecId, &prevRecId);
    records.paging.attach(ui->btn_Prev, ui->btn_Next, [this] { emit PageChanged(); });
    records.paging.bind(&pageNum, &pageCount, &pageOffset, &recCount2);
    records.makeHints(objId);
    connect(&records, &recordTable::SelRecordChanged, this,
            qOverload<int, int, bool>(&avListLink::SelRecordChanged));
    connect(&records, &recordTable::Click, this, qOverload<int>(&avListLink::Click));
    connect(&records, &recordTable::DoubleClick, this, qOverload<int>(&avListLink::DoubleClick));
    connect(&records, &recordTable::RequestData, this, &avListLink::RequestData);
    connect(&records, &recordTable::OpenCard, this,
            [this](int recId, bool copy) { emit OpenModal(form->id, objId, recId, 1, copy, -1); });
    connect(&records, &recordTable::EditRecord, this, &avListLink::Edit);
    // Has to exist before walkEntries, which puts the total lines into it.
    totalsLayout = totalLines::addFlow(ui->layoutTab);

    setTabTitlesAndIcons();
    tableButtons = makeRecordButtons(ui->modalTop_Table, QStringLiteral("Table"));
    listButtons = makeRecordButtons(ui->modalTop, QString());
    ui->btn_Refresh->setText(trText(QStringLiteral("Refresh")));
    ui->btn_Journal->setText(trText(QStringLiteral("Journal")));
    ui->btn_RefreshTable->setText(trText(QStringLiteral("Refresh")));
    ui->btn_JournalTable->setText(trText(QStringLiteral("Journal")));
    ui->btn_Prev->setText(trText(QStringLiteral("Backward")));
    ui->btn_Next->setText(trText(QStringLiteral("Forward")));
    styleButtons();
    limitButtonWidths();
    // These start hidden. fillList shows the list's Refresh and Journal for a project that is not
    // local, and updateRecCount decides about framePaging.
    for (QWidget *widget : {static_cast<QWidget *>(ui->btn_Refresh), static_cast<QWidget *>(ui->btn_Journal),
                            static_cast<QWidget *>(ui->btn_RefreshTable), static_cast<QWidget *>(ui->btn_JournalTable),
                            static_cast<QWidget *>(ui->framePaging), static_cast<QWidget *>(ui->framePaging_Table)})
        widget->hide();

    // Runs after the titles and icons were set by index, because it may remove a tab and so shift
    // or drop index 1.
    applyViewMode();
    if (form && form->view == 2)
        findTableFields();
    walkEntries();
    // The number of paintRefPairs enters cellCount, so the pairs have to be known before the first
    // answer is read.
    if (objId != 0) {
        records.paint.prepare(mainWindow, object);
        paintPairs = records.paint.pairs;
        paintRefPairs = records.paint.refPairs;
        paintRefs = records.paint.refs;
    }
    ui->tbl_List->setItemDelegate(new PaintDelegate(ui->tbl_List));
    ui->tbl_Table->setItemDelegate(new PaintDelegate(ui->tbl_Table));
    // Fixed sections cannot be dragged by the user; column widths are set by code only.
    ui->tbl_List->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tbl_Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    if (objId == 0)
        makeObjectsList();
    // Without a column for the view there is nothing to request, so Create is disabled and wire is
    // skipped: no menus, shortcuts or selection handling are set up for such a form.
    if (!hasColumnsForView()) {
        if (form && form->view == 2) {
            tableButtons.create->setEnabled(false);
        } else {
            listButtons.create->setEnabled(false);
            if (form && form->view == 1)
                ui->btn_Next->setEnabled(false);
        }
        return;
    }
    if (objId != 0)
        wire();
}

avListLink::~avListLink() = default;

// --- construction

avListLink::RecordButtons avListLink::makeRecordButtons(QWidget *bar, const QString &suffix)
{
    // The English text serves as caption key and, with the suffix, as object name: "Create" gives
    // btn_CreateTable on the table tab and btn_Create on the list tab. NoFocus leaves the keyboard
    // focus where it was when a button is clicked.
    auto make = [bar, &suffix](const QString &text, const QString &icon) {
        QToolButton *button = listCore::recordButton(bar, text, icon, QStringLiteral("btn_") + text + suffix);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return button;
    };
    RecordButtons buttons;
    buttons.create = make(QStringLiteral("Create"), QStringLiteral(":/tool/img/tool/add.png"));
    buttons.edit = make(QStringLiteral("Edit"), QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    buttons.copy = make(QStringLiteral("Copy"), QStringLiteral(":/ctrl/img/ctrl/copy.png"));
    buttons.documents = make(QStringLiteral("Documents"), QStringLiteral(":/ctrl/img/ctrl/print.png"));
    // The bar's layout in the ui file has to be a box layout; the cast is unchecked, and
    // addStretch exists only there. The stretch pushes Documents to the far end.
    auto *layout = static_cast<QBoxLayout *>(bar->layout());
    for (QToolButton *button : {buttons.create, buttons.edit, buttons.copy})
        layout->addWidget(button);
    layout->addStretch();
    layout->addWidget(buttons.documents);
    buttons.documents->hide();
    return buttons;
}

void avListLink::setTabTitlesAndIcons()
{
    // Index 0 is the table tab and index 1 the list tab. In view 2 the form's name goes to the
    // table and the list gets a general title; otherwise the list carries the name.
    const QString name = form ? form->name : QString();
    if (form && form->view == 2) {
        ui->tab_TableList->setTabText(0, name);
        ui->tab_TableList->setTabText(1, trText(QStringLiteral("List")));
    } else {
        ui->tab_TableList->setTabText(1, name);
    }
    // The project's picture of the form's name stands for both icons.
    const QIcon picture = listCore::tabIcon(mainWindow, this, name, QIcon());
    ui->tab_TableList->setTabIcon(0, picture.isNull() ? QIcon(Str::formIcon(1, true)) : picture);
    ui->tab_TableList->setTabIcon(1, picture.isNull() ? QIcon(Str::formIcon(1, false)) : picture);
    if (uiPrefs::iconSize.isValid())
        ui->tab_TableList->setIconSize(uiPrefs::iconSize);
}

// Also called at the start of every fillList, so the buttons are styled again with each answer.
void avListLink::styleButtons()
{
    QList<QToolButton *> buttons;
    for (const RecordButtons &bar : {tableButtons, listButtons})
        buttons << bar.create << bar.edit << bar.copy << bar.documents;
    buttons << ui->btn_Refresh << ui->btn_Journal << ui->btn_RefreshTable << ui->btn_JournalTable << ui->btn_Prev
            << ui->btn_Next;
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->styleToolButtons(buttons, false);
    // Measured after styling, since the size hint depends on it. Using the height as least width
    // keeps a button with a very short caption, or none, at least square.
    const int square = listButtons.create->sizeHint().height();
    for (QToolButton *button : buttons)
        button->setMinimumWidth(square);
}

// Create, Edit and Copy share the widest one's width; Refresh and Journal,
// and Prev and Next, pair up.
void avListLink::limitButtonWidths()
{
    listActions::limitButtonWidths(this, {tableButtons.create, tableButtons.edit, tableButtons.copy}, {});
    listActions::limitButtonWidths(this, {listButtons.create, listButtons.edit, listButtons.copy},
                                   {qMakePair(ui->btn_Refresh, ui->btn_Journal), qMakePair(ui->btn_Prev, ui->btn_Next),
                                    qMakePair(ui->btn_RefreshTable, ui->btn_JournalTable)});
}

// Fields that are not found are skipped, so tableFieldIds can hold fewer than three ids and a
// position in it does not tell the role. If the column field is missing, the row field is at index
// 0. The types in tableLook are stored by role.
void avListLink::findTableFields()
{
    if (!object)
        return;
    const int ids[] = {form->columnFieldId, form->rowFieldId, form->valueFieldId};
    // Pointers to the three members in the same order as ids, so that one loop can fill them.
    int *types[] = {&tableLook.columnType, &tableLook.rowType, &tableLook.valueType};
    for (int i = 0; i < 3; ++i) {
        omField *field = object->field(ids[i]);
        if (!field)
            continue;
        tableFieldIds << field->id;
        tableFieldRefs << (mainWindow ? mainWindow->columnRef(object, field, QString()) : QString());
        *types[i] = field->type;
        // Decimals, alignment and pictures concern only the value field, which is the last of the
        // three.
        if (i != 2)
            continue;
        tableLook.valueDecimals = listCells::decimalsOf(field);
        if (mainWindow)
            tableLook.valueAlignment = mainWindow->fieldAlignment(object, field);
        // A field of type 26 shows another field reached by a path, so that final field decides
        // whether the value is a picture; the name kept is still that of the value field itself.
        omField *shown = field->type == 26 && mainWindow ? mainWindow->fieldByPath(object, field) : field;
        if (isImageRadio(shown))
            tableLook.pictureField = field->name;
    }
}

// An entry's type has to match its field's type for a total or a goto link: an entry of type 2 on
// a field of type 24 adds no total, yet still becomes a column if it is marked for the list.
// Totals do not depend on that mark.
void avListLink::walkEntries()
{
    if (!form || !object)
        return;
    QList<omField *> candidates;
    for (const omFormLinkField::Ptr &entry : qAsConst(form->fields)) {
        omField *field = entry ? object->field(entry->id) : nullptr;
        if (!field)
            continue;
        if (entry->type == 2 && field->type == 2) {
            if (auto *number = qobject_cast<omFormLinkNumberField *>(entry.data()); number && number->total)
                totalLines::addLine(mainWindow, field, listCells::decimalsOf(field), ui->tabList, totalsLayout, bottomTotals);
        } else if (entry->type == 24 && field->type == 24) {
            if (auto *calc = qobject_cast<omFormLinkCalcField *>(entry.data()); calc && calc->total)
                totalLines::addLine(mainWindow, field, listCells::decimalsOf(field), ui->tabList, totalsLayout, bottomTotals);
        } else if (entry->type == 10 && field->type == 10) {
            omObject *linked =
                mainWindow ? mainWindow->objById(static_cast<omObjLinkField *>(field)->linkedObjectId) : nullptr;
            // Skips the whole entry, so a link whose object is unknown or has no fields gets
            // neither a goto link nor a column.
            if (!linked || linked->fields.isEmpty())
                continue;
            if (auto *link = qobject_cast<omFormLinkObjField *>(entry.data()))
                addGotoLink(field, link->gotoTarget);
        }
        if (entry->inList)
            candidates << field;
    }
    addColumns(candidates);
}

void avListLink::addGotoLink(omField *field, int target)
{
    // Grouped values get no goto links. gotoFieldIds then stays empty, which also means that no
    // goto cells are counted in cellCount.
    if (form->valuesGrouped)
        return;
    linkListParts::addGoto(field->id, target, mainWindow ? mainWindow->columnRef(object, field, QString()) : QString(),
                           gotoFieldIds, gotoRefs, gotoTargets);
}

void avListLink::addColumns(const QList<omField *> &candidates)
{
    QStringList titles;
    for (omField *field : candidates) {
        QString title;
        // A field for which no title can be formed is dropped here, before any of the parallel
        // lists grows, so their positions stay aligned.
        if (!listCore::formColumnTitle(mainWindow, object, field, title))
            continue;
        shownFields << field;
        // Fields of type 29 take a column on screen but are not requested and have no cell in the
        // answer. Types 1, 29 and 2 give three columns in shownFields but only two ids in
        // shownFieldIds.
        hintColumns << (field->type == 29);
        titles << title;
        if (objId != 0 && field->type != 29) {
            shownFieldIds << field->id;
            shownFieldRefs << (mainWindow ? mainWindow->columnRef(object, field, QString()) : QString());
        }
    }
    // Works on the complete shownFields, so it has to follow the loop; it fills columnWidths and
    // imageColumns, which cellItem looks up by column.
    noteColumnLooks();
    listCore::setColumnTitles(ui->tbl_List, titles);
}

void avListLink::noteColumnLooks()
{
    listCore::noteColumnLooks(mainWindow, object, shownFields, columnWidths, imageColumns);
}

// In view 1 at least one requested field is needed, so a form that shows only fields of type 29
// counts as having no columns. In view 2 any one of the three table fields is enough.
bool avListLink::hasColumnsForView() const
{
    const int view = form ? form->view : 1;
    if (view == 2)
        return !tableFieldIds.isEmpty();
    if (view == 1)
        return !shownFieldIds.isEmpty();
    return true;
}

bool avListLink::isEditable() const
{
    return form && listCore::editsAnyField(form->editTabs, object);
}

void avListLink::wire()
{
    // False without a form, so the form pointer is followed in the next two calls only when there
    // is one.
    editable = isEditable();
    wireRecordButtons(tableButtons, editable && form->view == 2, true);
    wireRecordButtons(listButtons, editable, false);
    makeMenus();

    connect(ui->tab_TableList, &QTabWidget::tabBarClicked, this, &avListLink::tabClicked);
    for (QToolButton *button : {tableButtons.documents, listButtons.documents}) {
        // Both buttons can use the same keys because Qt fires a shortcut only for a visible,
        // enabled button, and the two sit on different tabs.
        button->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_P));
        connect(button, &QToolButton::clicked, this, &avListLink::btnDocumentsClicked);
    }
    // Needs the menu that makeMenus has just created.
    records.popUp(listMenu);
    records.followSelection();
    records.followClicks();
    records.wirePaging(ui->btn_Prev, ui->btn_Next, [this] { emit PageChanged(); });
    // The buttons go off before the request leaves, so that a second click cannot send another one
    // while the answer is awaited. setRefreshEnabled(true) turns them on again.
    const auto refreshed = [this] {
        setRefreshEnabled(false);
        emit RefreshData(curRecId);
    };
    records.wireRefresh(ui->btn_Refresh, refreshed);
    records.wireRefresh(ui->btn_RefreshTable, refreshed, false);
    connect(ui->btn_Journal, &QToolButton::clicked, this, &avListLink::btnJournalClicked);
    connect(ui->btn_JournalTable, &QToolButton::clicked, this, &avListLink::btnJournalClicked);
    connect(ui->tbl_Table, &QTableWidget::customContextMenuRequested, this, &avListLink::tableContextMenu);
    connect(ui->tbl_Table, &QTableWidget::itemSelectionChanged, this, &avListLink::tableSelectionChanged);
    connect(ui->tbl_Table, &QTableWidget::itemClicked, this, &avListLink::tableItemClicked);
    records.shareEvents();
    listCore::shareEvents(mainWindow, ui->tbl_Table);
    // Only the menu's Shift state follows; the key goes on. Delete works
    // where the form allows deleting.
    std::function<void()> remove;
    // Left empty when the form has no button 4, so that the Delete key then has no action to run.
    if (form && form->buttons.contains(4))
        remove = [this] { deleteOne(); };
    records.takeKeys(listMenu, false, remove);
}

// Record buttons of one tab: Create and Copy with "btn" 1, Edit with 3, each
// only on an editable form; the others are hidden.
void avListLink::wireRecordButtons(const RecordButtons &buttons, bool canEdit, bool tableTab)
{
    const bool create = canEdit && form->buttons.contains(1);
    const bool edit = canEdit && form->buttons.contains(3);
    buttons.create->setVisible(create);
    buttons.copy->setVisible(create);
    buttons.edit->setVisible(edit);
    if (create)
        buttons.create->setShortcut(QKeySequence(Qt::Key_Insert));
    // A null pointer stands for a button this form does not offer.
    records.wireRecordButtons(create ? buttons.create : nullptr, edit ? buttons.edit : nullptr,
                              create ? buttons.copy : nullptr);
    if (edit) {
        if (!tableTab) {
            buttons.edit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_E));
            // The test runs at each double click, not now, so it follows the Edit button's state
            // at that moment.
            records.followDoubleClicks([this] { return !listButtons.edit->isHidden(); });
        } else {
            connect(ui->tbl_Table, &QTableWidget::itemDoubleClicked, this, &avListLink::tableItemDoubleClicked);
        }
    }
    // Comes last because updateBars reads the visibility just set.
    updateBars();
}

void avListLink::makeMenus()
{
    listMenu = new smartContextMenu(this);
    listMenu->setObjectName(QStringLiteral("listMenu"));
    tableMenu = new ContextMenu(this);
    tableMenu->setObjectName(QStringLiteral("tableMenu"));
    // Each goto action is a single object shared by both menus, so it is connected once. A field
    // for which no action can be made is left out of the menus, but its cell is still counted and
    // read.
    for (int fieldId : qAsConst(gotoFieldIds)) {
        QAction *action = listCore::gotoAction(mainWindow, fieldId, gotoTargets.value(fieldId), this);
        if (!action)
            continue;
        connect(action, &QAction::triggered, this, &avListLink::gotoActionTriggered);
        gotoActions << action;
        listMenu->addAction(action);
        tableMenu->addAction(action);
    }
    if (!form->buttons.contains(4))
        return;
    const QIcon cancel(QStringLiteral(":/tool/img/tool/cancel.png"));
    // The table menu offers Delete only when values are not grouped; the list menu below has it in
    // either case.
    if (!form->valuesGrouped) {
        auto *remove = new QAction(cancel, trText(QStringLiteral("Delete")), tableMenu);
        remove->setObjectName(QStringLiteral("actionDeleteTable"));
        connect(remove, &QAction::triggered, this, &avListLink::deleteOne);
        tableMenu->addAction(remove);
    }
    auto *remove = new QAction(cancel, trText(QStringLiteral("Delete")) + QStringLiteral(" ?"), listMenu);
    remove->setObjectName(QStringLiteral("actionDelete"));
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(remove, &QAction::triggered, this, &avListLink::deleteOne);
    listMenu->addAction(remove);
    listMenu->setView(remove);
}

// The order list mixes ids of objects and forms, so each id is tried as an object first and then
// as a form. Objects of type 2 and ids that are neither get no row.
void avListLink::makeObjectsList()
{
    ui->framePaging->hide();
    ui->modalTop->hide();
    ui->tab_TableList->setTabText(0, Str::objectsAndForms());
    ui->tbl_List->clear();
    ui->tbl_List->setColumnCount(2);
    ui->tbl_List->setHorizontalHeaderLabels({trText(QStringLiteral("Name")), QString()});
    ui->tbl_List->verticalHeader()->setDefaultSectionSize(records.rowHeight());
    // Collected first because the row count is known only after the skipped ids have dropped out.
    QList<QTableWidgetItem *> items;
    const QList<int> order = mainWindow ? mainWindow->objectOrder() : QList<int>();
    for (int id : order) {
        QString icon;
        QString name;
        if (omObject *listed = mainWindow->objById(id)) {
            if (listed->type == 2)
                continue;
            icon = Str::objectIcon(listed->type);
            name = listed->name;
        } else if (omForm *listedForm = mainWindow->formById(id)) {
            icon = Str::formIcon(listedForm->type, false);
            name = listedForm->name;
        } else {
            continue;
        }
        auto *item = new QTableWidgetItem(QIcon(icon), name);
        item->setData(Qt::UserRole, id);
        // The icon's path, as the tool buttons keep theirs in "iconSource".
        item->setData(Qt::UserRole + 1, icon);
        items << item;
    }
    ui->tbl_List->setRowCount(items.size());
    for (int row = 0; row < items.size(); ++row)
        ui->tbl_List->setItem(row, 0, items.at(row));
    ui->tbl_List->resizeColumnsToContents();
    // Has to follow resizeColumnsToContents, which would overwrite the width of this empty column.
    ui->tbl_List->setColumnWidth(1, 1);
    // wire is not called for object 0, so selection is connected here.
    records.followSelection();
}

// --- view mode and request parts

void avListLink::applyViewMode()
{
    const int view = form ? form->view : 1;
    const bool grouped = form && form->valuesGrouped;
    const linkListParts::ViewLayout layout = linkListParts::viewLayout(view, grouped);
    QTabWidget *tabs = ui->tab_TableList;
    // At most one tab is removed, and only while there are two. The indexOf tests guard against a
    // second call, when the page is already gone. removeTab does not delete the page, so ui
    // pointers into it stay valid.
    if (tabs->count() == 2) {
        if (layout.removeListTab && tabs->indexOf(ui->tabList) >= 0)
            tabs->removeTab(tabs->indexOf(ui->tabList));
        else if (layout.removeTableTab && tabs->indexOf(ui->tabTable) >= 0)
            tabs->removeTab(tabs->indexOf(ui->tabTable));
    }
    updateBars();
}

// A bar shows as the view mode says, unless Documents is hidden too where
// Create and Edit are.
void avListLink::updateBars()
{
    const int view = form ? form->view : 1;
    const bool grouped = form && form->valuesGrouped;
    const linkListParts::ViewLayout layout = linkListParts::viewLayout(view, grouped);
    // Copy needs no test of its own, since wireRecordButtons always gives it the visibility of
    // Create.
    auto empty = [this](const RecordButtons &buttons) {
        return !documentsShown && buttons.create && buttons.create->isHidden() && buttons.edit->isHidden();
    };
    ui->modalTop_Table->setVisible(layout.tableBar && !empty(tableButtons));
    // The list of objects and forms keeps its bar hidden even if Documents is switched on later.
    ui->modalTop->setVisible(objId != 0 && layout.listBar && !empty(listButtons));
}

// The answer depends on the tab that is current at the time of the call, so it has to be asked
// anew for each request.
QString avListLink::listMode() const
{
    const bool tableCurrent = ui->tab_TableList->currentWidget() == ui->tabTable;
    return linkListParts::sectionTag(form ? form->view : 1, form && form->valuesGrouped, tableCurrent);
}

QString avListLink::sortOrder() const
{
    return listSort::sortPart(object, mainWindow);
}

// Sorts table rows by the first value field of the linked object. For linked object 12 with first
// field 7 and ascending rows the result is "12:7:ASC". It is empty unless tableType is 0 and the
// row field is a link (type 10) to a known object with such a field.
QString avListLink::linkSortOrder() const
{
    if (!form || !object || form->tableType != 0 || !mainWindow)
        return QString();
    omField *row = object->field(form->rowFieldId);
    if (!row || row->type != 10)
        return QString();
    omObject *linked = mainWindow->objById(static_cast<omObjLinkField *>(row)->linkedObjectId);
    // An unknown linked object gives -1 as well, so one test covers both cases, and linked is not
    // null below it.
    const int first = linked ? omObject::firstValueFieldId(linked) : -1;
    if (first < 0)
        return QString();
    return QStringLiteral("%1:%2:%3")
        .arg(linked->id)
        .arg(first)
        .arg(form->rowsAscending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}

QString avListLink::totalsRequest() const
{
    return linkListParts::totalsPart(totalLines::requestItems(bottomTotals));
}

QHash<QString, QString> avListLink::totalsSpec() const
{
    QHash<QString, QString> markers;
    totalLines::addMarkers(markers, totalLines::linesOf(bottomTotals));
    return markers;
}

// --- filling

int avListLink::cellCount() const
{
    // The record id comes first, then shown values, paint cells, goto cells and perhaps the folder
    // cell. Three shown fields, one paint pair, two goto fields and a folder field make 1 + 3 + 1
    // + 2 + 1 = 8 cells.
    return 1 + shownFieldIds.size() + paintRefPairs.size() + gotoFieldIds.size()
           + (templateFolderFieldId != -1 ? 1 : 0);
}

// Expects at least five parts: parts 1 to 3 are two counts and the page, part 4 holds the rows,
// and part 0 is not read. Counters are assigned only after all three numbers have parsed, so a bad
// section leaves the old ones in place.
bool avListLink::readSection(const QStringList &parts, QStringList *rows)
{
    if (parts.size() < 5)
        return false;
    bool okCount = false;
    bool okCount2 = false;
    bool okPage = false;
    const qint64 count = parts.at(1).toLongLong(&okCount);
    const qint64 count2 = parts.at(2).toLongLong(&okCount2);
    const int page = parts.at(3).toInt(&okPage);
    if (!okCount || !okCount2 || !okPage)
        return false;
    const int size = mainWindow ? mainWindow->pageSize() : 500;
    // The two counts are kept apart: recCount is the total shown to the user, while the pages of
    // recCount2 decide whether Next is available. Empty pieces are skipped when the rows are
    // split, so an empty part means no rows, not one blank row.
    recCount = count;
    recCount2 = count2;
    pageCount = listPaging::pageCount(count, size);
    pageCount2 = listPaging::pageCount(count2, size);
    // The engine's page is kept as it is, even beyond the page count.
    pageNum = qMax(1, page);
    *rows = parts.at(4).split(Str::sepList(), Qt::SkipEmptyParts);
    return true;
}

// Replaces the list by one answer section. The old rows go first, so a section that cannot be read
// leaves an empty table. The totals come from the same section, as its optional sixth part.
void avListLink::fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    styleButtons();
    if (mainWindow) {
        setDocumentsVisible(form && mainWindow->formsWithTemplates().contains(form->id));
        const bool remote = !mainWindow->isLocal();
        ui->btn_Refresh->setVisible(remote);
        ui->btn_Journal->setVisible(remote);
    }
    records.emptyTable();

    QStringList rows;
    const QStringList parts = QString::fromUtf8(section).split(Str::sepParts());
    if (!readSection(parts, &rows))
        return;
    // Rows are made before updateRecCount runs, because the label takes its first number from the
    // table's row count.
    records.makeRows(rows.size());
    for (QToolButton *button : {listButtons.edit, listButtons.copy, listButtons.documents})
        button->setEnabled(!rows.isEmpty());

    if (rows.isEmpty()) {
        // Without rows the answer's totals are not read, so the old figures have to be cleared
        // here.
        for (const auto &total : qAsConst(bottomTotals))
            total.second->clear();
        records.emptyPage(rIdToSel, warnOnNavFail, [this] { updateRecCount(); }, emitAfterFill);
        return;
    }

    updateRecCount();
    // The condition cells are read with the goto and folder cells.
    const recordTable::page page = records.fillPage(
        rows.size(), [&rows](int row) { return rows.at(row).split(Str::sepPair()); }, cellCount(), -1, rIdToSel,
        fallbackRecId, [this](int row, int recId, const QStringList &cells) {
            records.placeRow(row, recId, cells, shownFields, hintColumns, false,
                             [this, recId](int column, omField *field, const QString &text) {
                                 return cellItem(column, field, text, recId);
                             });
            readExtraCells(recId, cells);
        });
    readTotals(parts);
    records.finishPage(page, imageColumns, columnWidths);
    records.selectFallback(page, rIdToSel, warnOnNavFail, true);
    records.endFill(emitAfterFill);
}

QTableWidgetItem *avListLink::cellItem(int column, omField *field, const QString &text, int recId)
{
    // A link to object 0 keeps its display text: the engine names the
    // object or form already.
    const QString shown =
        listCells::oneLine(mainWindow ? mainWindow->displayValue(text, object, field, true, false) : text);
    QTableWidgetItem *item =
        listCore::recordItem(recId, mainWindow ? int(mainWindow->fieldAlignment(object, field)) : -1);
    // An image column shows a picture sized to the row height and keeps the value only as tooltip.
    // An empty value falls through and gives an ordinary empty cell.
    if (imageColumns.contains(column) && !shown.isEmpty()) {
        item->setData(Qt::DecorationRole, records.pictures.forValue(shown, records.rowHeight()));
        item->setToolTip(shown);
        return item;
    }
    listCore::setCellText(item, shown, columnWidths.value(column), mainWindow);
    return item;
}

// The cells after the shown values: paint columns, goto columns, and the
// template folder cell last.
void avListLink::readExtraCells(int recId, const QStringList &cells, int firstExtra)
{
    // Without a given start the extra cells begin after the id and the shown values. In the
    // example of cellCount that is index 4: the paint cell is at 4, goto cells at 5 and 6, the
    // folder at 7.
    int index = firstExtra >= 0 ? firstExtra : 1 + shownFieldIds.size();
    listCore::readConditionCells(mainWindow, paintRefPairs, cells, index, records.paintValues);
    index = listCore::readGotoCells(cells, index + paintRefPairs.size(), gotoFieldIds, recId, gotoRecIds);
    // Kept by record id, so templateSubDir can look up the current record without the table.
    if (templateFolderFieldId != -1)
        recTemplateFolders.insert(recId, linkListParts::folderCellText(cells.at(index)));
}

// Totals are shown only if the section has exactly six parts and the last one splits to fit the
// number of total lines. Otherwise the lines keep the text they have.
void avListLink::readTotals(const QStringList &parts)
{
    QStringList items;
    if (parts.size() != 6 || !linkListParts::splitTotals(parts.at(5), bottomTotals.size(), &items))
        return;
    totalLines::show(mainWindow, totalLines::linesOf(bottomTotals), items);
}

void avListLink::updateRecCount()
{
    const bool hideCount = form && form->hideRecordCount;
    if (!hideCount)
        ui->labelRecCount->setText(
            trText(QStringLiteral("%1 of %2")).arg(ui->tbl_List->rowCount()).arg(recCount));
    // The flags stand for a previous page, a next page and more than one page. On page 1 with
    // pageCount 3 but pageCount2 1 there is no next page, although the third flag is set.
    records.paging.showButtons({pageNum > 1, pageNum < pageCount2, pageCount > 1});
    // The frame also holds the record count, so it stays visible for a single page unless the form
    // hides the count.
    ui->framePaging->setVisible(objId != 0 && (pageCount > 1 || !hideCount));
}

void avListLink::clearList()
{
    records.clearRows();
    // Raised while the second table is emptied, since removing rows can change its selection and
    // so reach tableSelectionChanged.
    records.filling = true;
    ui->tbl_Table->clearContents();
    ui->tbl_Table->setRowCount(0);
    updateRecCount();
    records.filling = false;
}

void avListLink::clearTable()
{
    records.clearRows();
}

bool avListLink::isEmpty() const
{
    // View 2 is judged by the table alone, even while its list tab is in front.
    const bool table = form && form->view == 2;
    return (table ? ui->tbl_Table : ui->tbl_List)->rowCount() == 0;
}

// --- selection, clicks and record actions

void avListLink::tableItemClicked(QTableWidgetItem *item)
{
    // Sends the current record, not one read from the item. Qt changes the selection on the press
    // and reports the click on release, so selection handling has already run.
    if (item)
        emit Click(curRecId);
}

void avListLink::setDocumentsVisible(bool visible)
{
    // Stored before updateBars, which reads the flag and not the buttons.
    documentsShown = visible;
    tableButtons.documents->setVisible(visible);
    listButtons.documents->setVisible(visible);
    updateBars();
}

void avListLink::setRefreshEnabled(bool enabled)
{
    for (QToolButton *button : {ui->btn_Refresh, ui->btn_Journal, ui->btn_RefreshTable, ui->btn_JournalTable})
        button->setEnabled(enabled);
}

// --- tabs

void avListLink::activateFirstTab()
{
    ui->tab_TableList->setCurrentIndex(0);
}

void avListLink::addFilterTab(QWidget *panel)
{
    listCore::addFilterTab(ui->tab_TableList, panel, this);
}

void avListLink::tabClicked(int idx)
{
    // Qt reports -1 for a click beside the tabs.
    if (idx < 0)
        return;
    // Made current at once, so that listMode already answers for the clicked tab when the signals
    // below are handled.
    ui->tab_TableList->setCurrentIndex(idx);
    if (!form || form->view != 2)
        return;
    if (idx == 1) {
        emit TableGotoList(selectedRecIds);
    } else if (idx == 0 && tableNeedsRefresh) {
        // Lowered before the signal, so one stale mark leads to one request.
        tableNeedsRefresh = false;
        emit RefreshData(curRecId);
    }
}

// --- menus, keys and deletion

void avListLink::tableContextMenu(QPoint pos)
{
    // A cell without an item gets no menu. The next test further asks for exactly one selected
    // entry that is not empty, because the menu's actions work on a single record.
    if (!tableMenu || tableMenu->actions().isEmpty() || !ui->tbl_Table->itemAt(pos))
        return;
    if (selectedRecIds.size() != 1 || selectedRecIds.first().isEmpty())
        return;
    // For a scroll area the menu position is given in viewport coordinates, so it has to be mapped
    // from the viewport and not from the table, whose headers would shift it.
    tableMenu->popup(ui->tbl_Table->viewport()->mapToGlobal(pos));
}

void avListLink::deleteOne()
{
    // Without a current record the host would be asked to delete record -1.
    if (curRecId == -1)
        return;
    // The last argument is true for a plain delete and false while Shift is held. The state is
    // taken from the list menu even if the call came from the table's menu or a key.
    emit DeleteRecord(objId, curRecId, !(listMenu && listMenu->shiftPressed()));
}

void avListLink::gotoActionTriggered()
{
    int fieldId = -1;
    int target = -1;
    // gotoRecIds maps a field id to the linked record of each row's record. If nothing is stored
    // for the current record, the signal still goes out, with -1.
    if (listCore::gotoTarget(qobject_cast<QAction *>(sender()), fieldId, target))
        emit Goto(target, gotoRecIds.value(fieldId).value(curRecId, -1));
}

// --- hints, documents, refresh and journal

void avListLink::resolveTemplateFolderField()
{
    // Has to run before the request is built: once a folder field is found, cellCount expects one
    // more cell per row, and templateFolderRef has to ask for it.
    if (!form || !object || form->templateDir.isEmpty())
        return;
    ExportHelper columns(mainWindow);
    for (omField *field : object->fields) {
        // Only fields of these types can supply the folder's name.
        if (field && (field->type == 1 || field->type == 8 || field->type == 10 || field->type == 21))
            columns.columns(object->id, object->fullName(), field, QString(), QString());
    }
    const QString name = linkListParts::markerName(form->templateDir);
    // The helper's maps share their keys, so a name found here leads to the ids and the reference
    // of the same column. The search ends at the first match.
    for (auto it = columns.colNames.constBegin(); it != columns.colNames.constEnd(); ++it) {
        if (it.value() != name)
            continue;
        const Pair pair = columns.colIds.value(it.key());
        // The pair holds object id and field id. A field of this object is referred to directly, a
        // field of another object by its export path.
        templateFolderFieldId = pair.second;
        if (pair.first == object->id)
            templateFolderRef =
                mainWindow ? mainWindow->columnRef(object, object->field(pair.second), QString()) : QString();
        else
            templateFolderRef = linkListParts::exportPathRef(columns.colRefs.value(it.key()));
        return;
    }
}

QString avListLink::templateFolder() const
{
    if (!mainWindow || !form)
        return QString();
    // Without a project folder the result is empty, so that no path relative to the working
    // directory comes out.
    const QString project = mainWindow->projectDir(mainWindow->currentProject(), false);
    return project.isEmpty() ? QString() : QDir(project).filePath(form->fullName());
}

QString avListLink::templateSubDir() const
{
    if (templateFolderFieldId == -1)
        return QString();
    // The cell text was stored by readExtraCells. A record without one passes an empty text
    // together with the form's template folder.
    return linkListParts::safeSubFolder(recTemplateFolders.value(curRecId), templateFolder());
}

void avListLink::btnDocumentsClicked()
{
    // The dialog is made on the first click and then kept. If no maker is set, or it makes
    // nothing, the click has no effect and the next one tries again.
    if (!documents) {
        const auto &maker = listDialogs::current().makeLinkDocuments;
        if (!maker)
            return;
        documents = maker(mainWindow, object, form, this);
        if (!documents)
            return;
        connect(documents, &linkDocumentsDialog::ExportToOffice, this, &avListLink::ExportToOffice);
    }
    // Set on each click, since the kept dialog may have been opened for another record before.
    documents->subDir = templateSubDir();
    // The template list is requested by form id, or -1 without a form. Its answer comes back
    // through setDocuments, which shares templatesReceived with this call.
    listActions::runDocuments(documents, mainWindow, templatesReceived,
                              [this] { emit RequestData(Enums::RC_TemplateList, QString::number(form ? form->id : -1).toUtf8()); });
}

void avListLink::setDocuments(const QByteArray &answer)
{
    listActions::takeTemplates(documents, templatesReceived, answer);
}


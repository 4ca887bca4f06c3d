/*
 * Shows one page of an object's records in a table with record buttons, paging and a context menu,
 * and turns what the user does into signals for the host. The constructor builds the buttons and
 * columns and wires them only when there are fields to list. For each load prepareColumns settles
 * the extra columns, the host sends its request, and fillList turns the answer into rows through
 * fillRow and cellItem. The selection lives in currentRecId and prevRecId, which are shared with
 * the record table by address.
 */
#include "runtime/lists/arealist.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/lists/answerrows.h"
#include "runtime/lists/listcells.h"
#include "runtime/lists/listactions.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/listdialogs.h"
#include "runtime/lists/listsortpart.h"
#include "widgets/interaction/interaction.h"
#include "widgets/menus/smartcontextmenu.h"
#include "widgets/paintdelegate.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidgetItem>
#include <QToolButton>


areaList::areaList(MainHost *host, omObject *obj, bool importExport, QWidget *parent)
    : QWidget(parent), mainWindow(host), object(obj), records(this, host)
{
    ui.setupUi(this);
    objectId = object ? object->id : -1;
    // The table gets the addresses of both ids, and nothing in this class assigns them after their
    // initial -1. deleteOne, Refresh and the getters read whatever the table last put there.
    records.setTable(ui.tbl_List, &currentRecId, &prevRecId);
    records.makeHints(objectId);

    ui.tabList->setWindowTitle(QString());
    ui.tab_List->setTabText(0, object ? object->name : trText(QStringLiteral("List")));
    setListTabIcon();

    makeRecordButtons(importExport);
    ui.btn_Refresh->setText(trText(QStringLiteral("Refresh")));
    ui.btn_Journal->setText(trText(QStringLiteral("Journal")));
    ui.btn_Prev->setText(trText(QStringLiteral("Backward")));
    ui.btn_Next->setText(trText(QStringLiteral("Forward")));
    // Styling comes before the width limits, because limitButtonWidths measures the buttons and
    // looks at their button style.
    styleButtons();
    limitButtonWidths();
    // All four start hidden. fillList shows Refresh and Journal when the host is not local.
    for (QToolButton *button : {ui.btn_Refresh, ui.btn_Journal, ui.btn_Prev, ui.btn_Next})
        button->hide();

    buildColumns();

    // Without listed fields nothing is connected, the top panel is disabled and contextMenu stays
    // null, so code that uses the menu has to test it.
    if (listFieldIds.isEmpty()) {
        ui.modalTop->setEnabled(false);
        return;
    }
    wire(importExport);
}

areaList::~areaList() = default;

void areaList::makeRecordButtons(bool importExport)
{
    auto make = [this](const QString &text, const QString &icon) {
        return listCore::recordButton(ui.modalTop, text, icon, QStringLiteral("btn_") + text);
    };
    btnCreate = make(QStringLiteral("Create"), QStringLiteral(":/tool/img/tool/add.png"));
    btnEdit = make(QStringLiteral("Edit"), QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    btnCopy = make(QStringLiteral("Copy"), QStringLiteral(":/ctrl/img/ctrl/copy.png"));
    btnExport = make(QStringLiteral("Export"), QStringLiteral(":/ctrl/img/ctrl/export.png"));
    btnImport = make(QStringLiteral("Import"), QStringLiteral(":/ctrl/img/ctrl/import.png"));
    btnDocuments = make(QStringLiteral("Documents"), QStringLiteral(":/ctrl/img/ctrl/print.png"));
    for (QToolButton *button : {btnCreate, btnEdit, btnCopy, btnExport, btnImport})
        ui.hl_ControlButtons->addWidget(button);
    ui.hl_ControlButtons->addStretch();
    ui.hl_ControlButtons->addWidget(btnDocuments);
    // wire repeats this condition when it connects Export and Import, so the two tests must change
    // together: otherwise a visible button could do nothing.
    const bool files = importExport && mainWindow && mainWindow->isLocal();
    btnExport->setVisible(files);
    btnImport->setVisible(files);
    btnDocuments->hide();
}

void areaList::setListTabIcon()
{
    // The icon chosen by object type is handed to tabIcon together with the object's name; any
    // other type hands over a null icon.
    QIcon icon;
    if (object && object->type == 1)
        icon = QIcon(QStringLiteral(":/ctrl/img/ctrl/obj_list.png"));
    else if (object && object->type == 2)
        icon = QIcon(QStringLiteral(":/ctrl/img/ctrl/obj_link.png"));
    if (object)
        icon = listCore::tabIcon(mainWindow, this, object->name, icon);
    ui.tab_List->setTabIcon(0, icon);
    if (uiPrefs::iconSize.isValid())
        ui.tab_List->setIconSize(uiPrefs::iconSize);
}

// The six record buttons share the widest one's width (with room for the
// text beside the icon); Refresh and Journal, and Prev and Next, pair up.
void areaList::limitButtonWidths()
{
    listActions::limitButtonWidths(this, {btnCreate, btnEdit, btnCopy, btnExport, btnImport, btnDocuments},
                                   {qMakePair(ui.btn_Refresh, ui.btn_Journal), qMakePair(ui.btn_Prev, ui.btn_Next)});
}

void areaList::styleButtons()
{
    const QList<QToolButton *> buttons{btnCreate,       btnEdit,         btnCopy,      btnExport,
                                       btnImport,       btnDocuments,    ui.btn_Refresh, ui.btn_Journal,
                                       ui.btn_Prev,     ui.btn_Next};
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->styleToolButtons(buttons, false);
    // The height of Create serves as the least width of every button, so a button showing only an
    // icon gets at least a square. fillList runs this again at each load.
    const int square = btnCreate->sizeHint().height();
    for (QToolButton *button : buttons)
        button->setMinimumWidth(square);
}

void areaList::buildColumns()
{
    // Has to run before the constructor tests listFieldIds. The same column set later decides the
    // hints, pictures and widths in fillList and the field ids in pageRows.
    columns = listCore::readObjectColumns(mainWindow, object, 0, true);
    takeColumns(columns);
    listCore::setColumnTitles(ui.tbl_List, columns.headers);
}

void areaList::wire(bool importExport)
{
    btnCreate->setShortcut(QKeySequence(Qt::Key_Insert));
    btnEdit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_E));
    btnDocuments->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_P));

    records.wireRecordButtons(btnCreate, btnEdit, btnCopy);
    connect(&records, &recordTable::OpenCard, this,
            [this](int recId, bool copy) { emit OpenModal(objectId, recId, 1, copy); });
    connect(&records, &recordTable::EditRecord, this, &areaList::Edit);
    connect(btnDocuments, &QToolButton::clicked, this, &areaList::btnDocumentsClicked);
    records.wirePaging(ui.btn_Prev, ui.btn_Next, [this] { emit PageChanged(); });
    records.wireRefresh(ui.btn_Refresh, [this] {
        // Switched off before the signal goes out, so a second click cannot ask again while the
        // first request is under way. Both Refresh and Journal stay off until
        // setRefreshEnabled(true) is called.
        setRefreshEnabled(false);
        emit RefreshData(currentRecId);
    });
    connect(ui.btn_Journal, &QToolButton::clicked, this, &areaList::btnJournalClicked);

    contextMenu = new smartContextMenu(this);
    auto *remove = new QAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                               trText(QStringLiteral("Delete")) + QStringLiteral(" ?"), contextMenu);
    remove->setObjectName(QStringLiteral("actionDelete"));
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(remove, &QAction::triggered, this, &areaList::deleteOne);
    contextMenu->addAction(remove);
    contextMenu->setView(remove);
    // Deleting the whole page is offered under the same condition as the file buttons:
    // importExport set and a local host.
    if (importExport && mainWindow && mainWindow->isLocal()) {
        auto *all = new QAction(trText(QStringLiteral("Delete all")), contextMenu);
        all->setObjectName(QStringLiteral("actionDeleteAll"));
        connect(all, &QAction::triggered, this, &areaList::deleteAll);
        contextMenu->addAction(all);
        connect(btnExport, &QToolButton::clicked, this, &areaList::Export);
        connect(btnImport, &QToolButton::clicked, this, &areaList::Import);
    }
    records.popUp(contextMenu);
    records.followSelection();
    records.followClicks();
    records.followDoubleClicks();
    connect(&records, &recordTable::SelRecordChanged, this, &areaList::SelRecordChanged);
    connect(&records, &recordTable::Click, this, &areaList::Click);
    connect(&records, &recordTable::DoubleClick, this, &areaList::DoubleClick);
    connect(&records, &recordTable::RequestData, this, &areaList::RequestData);
    records.shareEvents();
    // The key handler receives the menu and a deletion callback, so deleting by key goes through
    // deleteOne and its test for a selected record.
    records.takeKeys(contextMenu, true, [this] { deleteOne(); });
}

// --- request parts

QString areaList::sortOrder() const
{
    return listSort::sortPart(object, mainWindow);
}

void areaList::prepareColumns()
{
    // Call this before the request is built: the references found here become extraColumnRefs, and
    // fillList counts on as many extra cells per row as there are refPairs. Preparing again
    // between request and answer could make the two disagree.
    records.paint.prepare(mainWindow, object);
    extraColumnRefs = records.paint.refs;
    // One delegate for the table's life: a view does not own its delegate, so
    // one made per load would stay behind with its measured sizes.
    if (!qobject_cast<PaintDelegate *>(ui.tbl_List->itemDelegate()))
        ui.tbl_List->setItemDelegate(new PaintDelegate(ui.tbl_List));
}

// --- filling

void areaList::fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    // Fills the table from an answer section. The old rows, the kept cells and pageCardRecId are
    // reset before the section is read, so an unreadable answer leaves an empty list and not the
    // previous page.
    styleButtons();
    if (mainWindow) {
        setDocumentsVisible(mainWindow->formsWithTemplates().contains(objectId));
        const bool remote = !mainWindow->isLocal();
        ui.btn_Refresh->setVisible(remote);
        ui.btn_Journal->setVisible(remote);
    }
    records.emptyTable();
    pageCardRecId = -1;
    filledRows.clear();

    listPaging::answerRows rows;
    // Besides the rows, this receives the paging state, from which the record count and the paging
    // buttons are then shown.
    if (!listPaging::readSection(QString::fromUtf8(section), listCore::pageSize(mainWindow), records.paging.page, rows))
        return;
    records.makeRows(rows.size());
    // Create stays enabled on an empty page, so that a first record can be made; the buttons that
    // need a record go off.
    setEditButtonsEnabled(rows.size() > 0, true);

    if (rows.size() == 0) {
        records.emptyPage(rIdToSel, warnOnNavFail, [this] { updateRecCount(); });
        return;
    }

    updateRecCount();
    // Stays empty without a host, which is why cellItem compares the column with the list's size
    // before it reads an alignment.
    columnAlignments.clear();
    if (mainWindow)
        for (omField *field : qAsConst(columns.fields))
            columnAlignments << int(mainWindow->fieldAlignment(object, field));

    // A row's cells are the record id, the listed values and then one cell for each paint
    // reference. With 3 listed fields and 2 references that makes 1 + 3 + 2 = 6 cells, and the
    // references start at cell 1 + 3 = 4.
    const int values = listFieldIds.size();
    const recordTable::page page = records.fillPage(
        rows.size(), [&rows](int row) { return rows.cells(row); }, 1 + values + records.paint.refPairs.size(),
        1 + values, rIdToSel, fallbackRecId, [this](int row, int recId, const QStringList &cells) { fillRow(row, recId, cells); });
    records.finishPage(page, columns.imageColumns, columns.widths, paintRules::readNumber, true);
    // Uses rIdToSel only if the page really held that record. If record 9 was asked for and the
    // page starts with record 4, the value is 4, whichever row selectFallback picks next.
    pageCardRecId = page.selected ? rIdToSel : listCore::recIdOfRow(ui.tbl_List, 0);
    records.selectFallback(page, rIdToSel, warnOnNavFail, false);
    records.endFill();
}

void areaList::fillRow(int row, int recId, const QStringList &cells)
{
    // Kept as read (the list shares them); pageRows names them when asked.
    filledRows << qMakePair(recId, cells);
    // One prototype per row, copied into each cell by cellItem. Every copy carries the record id
    // under Qt::UserRole, where deleteAll finds it again.
    const QTableWidgetItem rowItem = listCells::rowItem(recId, QStringLiteral("#66ffffff"));
    records.placeRow(row, recId, cells, columns.fields, columns.hints, true,
                     [this, &rowItem](int column, omField *field, const QString &text) {
                         return cellItem(column, field, text, rowItem);
                     });
}

QTableWidgetItem *areaList::cellItem(int column, omField *field, const QString &text, const QTableWidgetItem &rowItem)
{
    // The order matters: the stored value becomes its display text, is brought onto one line, and
    // only then goes through projectItemName. The result is both the text shown and the value a
    // picture is looked up by.
    QString shown = listCells::oneLine(mainWindow ? mainWindow->displayValue(text, object, field, true, false) : text);
    auto *item = new QTableWidgetItem(rowItem);
    if (column < columnAlignments.size())
        item->setTextAlignment(columnAlignments.at(column));
    shown = listCore::projectItemName(mainWindow, field, shown);
    // A picture cell gets no text, only the picture and the value as its tooltip. An empty value
    // takes the text path below, so no picture is looked up for it.
    if (columns.imageColumns.contains(column) && !shown.isEmpty()) {
        item->setData(Qt::DecorationRole, records.pictures.forValue(shown, records.rowHeight()));
        item->setToolTip(shown);
        return item;
    }
    listCore::setCellText(item, shown, columns.widths.value(column), mainWindow);
    return item;
}

int areaList::lastRowRecordId() const
{
    const int rows = ui.tbl_List->rowCount();
    return rows > 0 ? listCore::recIdOfRow(ui.tbl_List, rows - 1) : -1;
}

QList<areaList::listedRow> areaList::pageRows() const
{
    QList<listedRow> rows;
    for (const auto &filled : filledRows) {
        // The cells after the record id, one for each column but a hint's.
        listedRow listed{filled.first, {}};
        // Cell 0 is the record id, so values start at 1, and a hint column advances index but not
        // cell. With fields 10, a hint and 12, the cells {"7", "x", "y"} give record 7 with 10 =
        // "x" and 12 = "y". The loop ends early on a short row and never reaches the paint
        // reference cells.
        int cell = 1;
        for (int index = 0; index < columns.fields.size() && cell < filled.second.size(); ++index)
            if (!columns.hints.value(index))
                listed.values.insert(columns.fields.at(index)->id, filled.second.at(cell++));
        rows << listed;
    }
    return rows;
}

void areaList::clearList()
{
    records.clearRows();
    // Dropped together with the table rows, so that pageRows does not return records the list no
    // longer shows.
    filledRows.clear();
    updateRecCount();
}

// --- paging

void areaList::updateRecCount()
{
    records.showCount(ui.labelRecCount, records.paging.page.totalCount);
    records.paging.showButtons();
}

// --- selection and record buttons

void areaList::setListEnabled(bool enabled)
{
    ui.tbl_List->setEnabled(enabled);
}

void areaList::setRefreshEnabled(bool enabled)
{
    ui.btn_Refresh->setEnabled(enabled);
    ui.btn_Journal->setEnabled(enabled);
}

void areaList::setEditButtonsEnabled(bool recordButtons, bool create)
{
    btnCreate->setEnabled(create);
    btnEdit->setEnabled(recordButtons);
    btnCopy->setEnabled(recordButtons);
    btnDocuments->setEnabled(recordButtons);
}

void areaList::setDocumentsVisible(bool visible)
{
    btnDocuments->setVisible(visible);
}

void areaList::activateFirstTab()
{
    ui.tab_List->setCurrentIndex(0);
}

void areaList::addFilterTab(QWidget *panel)
{
    listCore::addFilterTab(ui.tab_List, panel, this);
}

// --- menu, keys and deletion

void areaList::deleteOne()
{
    // Without a selected record the host would be asked to delete record -1.
    if (currentRecId == -1)
        return;
    // The second argument asks for confirmation: it is true normally and false when the menu
    // reports Shift as pressed.
    emit DeleteRecord(currentRecId, !(contextMenu && contextMenu->shiftPressed()));
}

void areaList::deleteAll()
{
    QMessageBox box(QMessageBox::Question, trText(QStringLiteral("Records deletion")),
                    trText(QStringLiteral("Delete visible records?")));
    QPushButton *yes = box.addButton(trText(QStringLiteral("Yes")), QMessageBox::YesRole);
    QPushButton *no = box.addButton(trText(QStringLiteral("No")), QMessageBox::NoRole);
    // No is the default button, so pressing Enter straight away deletes nothing. Any outcome other
    // than a click on Yes leaves the method below.
    box.setDefaultButton(no);
    Interaction::current().runBox(&box);
    if (box.clickedButton() != yes)
        return;
    QStringList ids;
    // Collects the records of the rows now in the table, not of the other pages. The first
    // existing item of a row is used because a column may have none, and a row whose item holds no
    // number is skipped. Records 4 and 9 are sent as "4, 9".
    for (int row = 0; row < ui.tbl_List->rowCount(); ++row) {
        const QTableWidgetItem *item = listCells::firstItem(ui.tbl_List, row);
        if (!item)
            continue;
        bool ok = false;
        const int id = item->data(Qt::UserRole).toInt(&ok);
        if (ok)
            ids << QString::number(id);
    }
    if (!ids.isEmpty())
        emit DeleteRecords(ids.join(QStringLiteral(", ")));
}

// --- hints, documents, refresh and journal

void areaList::btnDocumentsClicked()
{
    // The dialog is made at the first request and kept for later ones. The QPointer turns null if
    // the dialog is destroyed, and the next click then makes and connects a new one. Without a
    // maker, or when it returns null, the click does nothing.
    if (!documents) {
        const auto &maker = listDialogs::current().makeDocuments;
        if (!maker)
            return;
        documents = maker(mainWindow, object, this);
        if (!documents)
            return;
        connect(documents, &listDocumentsDialog::ExportToOffice, this, &areaList::ExportToOffice);
    }
    listActions::runDocuments(documents, mainWindow, templatesReceived,
                              [this] { emit RequestData(Enums::RC_TemplateList, QString::number(objectId).toUtf8()); });
}

void areaList::setDocuments(const QByteArray &answer)
{
    // The answer may come when no dialog exists; templatesReceived is set even then, and the next
    // run on a remote host no longer asks for the templates.
    listActions::takeTemplates(documents, templatesReceived, answer);
}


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
#include "widgets/hintwidget.h"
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
    : QWidget(parent), mainWindow(host), object(obj)
{
    ui.setupUi(this);
    objectId = object ? object->id : -1;
    paging.attach(ui.btn_Prev, ui.btn_Next, [this] { emit PageChanged(); });
    hints = new hintWidget(QString(), this);
    hints->hide();

    ui.tabList->setWindowTitle(QString());
    ui.tab_List->setTabText(0, object ? object->name : trText(QStringLiteral("List")));
    setListTabIcon();

    makeRecordButtons(importExport);
    ui.btn_Refresh->setText(trText(QStringLiteral("Refresh")));
    ui.btn_Journal->setText(trText(QStringLiteral("Journal")));
    ui.btn_Prev->setText(trText(QStringLiteral("Backward")));
    ui.btn_Next->setText(trText(QStringLiteral("Forward")));
    styleButtons();
    limitButtonWidths();
    for (QToolButton *button : {ui.btn_Refresh, ui.btn_Journal, ui.btn_Prev, ui.btn_Next})
        button->hide();

    buildColumns();
    ui.tbl_List->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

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
    const bool files = importExport && mainWindow && mainWindow->isLocal();
    btnExport->setVisible(files);
    btnImport->setVisible(files);
    btnDocuments->hide();
}

void areaList::setListTabIcon()
{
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
    const int square = btnCreate->sizeHint().height();
    for (QToolButton *button : buttons)
        button->setMinimumWidth(square);
}

void areaList::buildColumns()
{
    columns = listCore::readObjectColumns(mainWindow, object, 0, true);
    listFieldIds = columns.ids;
    listColumnRefs = columns.refs;
    otherFieldIds = columns.otherIds;
    otherColumnRefs = columns.otherRefs;
    const QStringList headers = columns.headers + QStringList{QString()};
    ui.tbl_List->setColumnCount(headers.size());
    ui.tbl_List->setHorizontalHeaderLabels(headers);
}

void areaList::wire(bool importExport)
{
    btnCreate->setShortcut(QKeySequence(Qt::Key_Insert));
    btnEdit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_E));
    ui.btn_Prev->setShortcut(QKeySequence(Qt::Key_PageUp));
    ui.btn_Next->setShortcut(QKeySequence(Qt::Key_PageDown));
    ui.btn_Refresh->setShortcut(QKeySequence(Qt::Key_F5));
    btnDocuments->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_P));

    connect(btnCreate, &QToolButton::clicked, this, &areaList::btnCreateClicked);
    connect(btnEdit, &QToolButton::clicked, this, &areaList::btnEditClicked);
    connect(btnCopy, &QToolButton::clicked, this, &areaList::btnCopyClicked);
    connect(btnDocuments, &QToolButton::clicked, this, &areaList::btnDocumentsClicked);
    connect(ui.btn_Prev, &QToolButton::clicked, this, &areaList::gotoPreviousPage);
    connect(ui.btn_Next, &QToolButton::clicked, this, &areaList::gotoNextPage);
    connect(ui.btn_Refresh, &QToolButton::clicked, this, &areaList::btnRefreshClicked);
    connect(ui.btn_Journal, &QToolButton::clicked, this, &areaList::btnJournalClicked);
    connect(ui.tbl_List, &QTableWidget::customContextMenuRequested, this, &areaList::listContextMenu);
    connect(ui.tbl_List, &QTableWidget::itemSelectionChanged, this, &areaList::listSelectionChanged);
    connect(ui.tbl_List, &QTableWidget::itemClicked, this, &areaList::listItemClicked);
    connect(ui.tbl_List, &QTableWidget::itemDoubleClicked, this, &areaList::listItemDoubleClicked);

    contextMenu = new smartContextMenu(this);
    auto *remove = new QAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                               trText(QStringLiteral("Delete")) + QStringLiteral(" ?"), contextMenu);
    remove->setObjectName(QStringLiteral("actionDelete"));
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(remove, &QAction::triggered, this, &areaList::deleteOne);
    contextMenu->addAction(remove);
    contextMenu->setView(remove);
    if (importExport && mainWindow && mainWindow->isLocal()) {
        auto *all = new QAction(trText(QStringLiteral("Delete all")), contextMenu);
        all->setObjectName(QStringLiteral("actionDeleteAll"));
        connect(all, &QAction::triggered, this, &areaList::deleteAll);
        contextMenu->addAction(all);
        connect(btnExport, &QToolButton::clicked, this, &areaList::Export);
        connect(btnImport, &QToolButton::clicked, this, &areaList::Import);
    }
    if (mainWindow && mainWindow->mainWidget()) {
        ui.tbl_List->installEventFilter(mainWindow->mainWidget());
        ui.tbl_List->viewport()->installEventFilter(mainWindow->mainWidget());
    }
    ui.tbl_List->installEventFilter(this);
}

// --- request parts

QString areaList::pageLimit()
{
    return paging.limit(mainWindow);
}

QString areaList::sortOrder() const
{
    return listSort::sortPart(object, mainWindow);
}

void areaList::resetPaging()
{
    paging.reset();
}

void areaList::prepareColumns()
{
    paint.prepare(mainWindow, object);
    extraColumnRefs = paint.refs;
    // One delegate for the table's life: a view does not own its delegate, so
    // one made per load would stay behind with its measured sizes.
    if (!qobject_cast<PaintDelegate *>(ui.tbl_List->itemDelegate()))
        ui.tbl_List->setItemDelegate(new PaintDelegate(ui.tbl_List));
}

// --- filling

int areaList::rowHeight() const
{
    return listCells::rowHeight(this);
}

int areaList::valueColumnCount() const
{
    return listFieldIds.size();
}

void areaList::fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    styleButtons();
    if (mainWindow) {
        setDocumentsVisible(mainWindow->formsWithTemplates().contains(objectId));
        const bool remote = !mainWindow->isLocal();
        ui.btn_Refresh->setVisible(remote);
        ui.btn_Journal->setVisible(remote);
    }
    listCore::clearTable(ui.tbl_List, rowHeight());

    listPaging::answerRows rows;
    if (!listPaging::readSection(QString::fromUtf8(section), listCore::pageSize(mainWindow), paging.page, rows))
        return;
    rowValues.clear();
    ui.tbl_List->setRowCount(rows.size());
    setEditButtonsEnabled(rows.size() > 0, true);

    if (rows.size() == 0) {
        ui.tbl_List->resizeColumnsToContents();
        updateRecCount();
        emit SelRecordChanged(currentRecId, prevRecId, false);
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
        return;
    }

    filling = true;
    listCore::beginFill(ui.tbl_List);
    updateRecCount();
    pictures.load(mainWindow);

    columnAlignments.clear();
    if (mainWindow)
        for (omField *field : qAsConst(columns.fields))
            columnAlignments << int(mainWindow->fieldAlignment(object, field));

    int fallbackRow = 0;
    bool selected = false;
    const QList<int> filledRows = listCore::fillRows(
        ui.tbl_List, rows.size(), [&rows](int row) { return rows.cells(row); },
        valueColumnCount() + paint.refPairs.size() + 1, [&](int row, int recId, const QStringList &cells) {
            fillRow(row, recId, cells, rIdToSel, fallbackRecId, fallbackRow);
            selected = selected || recId == rIdToSel;
            listCore::readConditionCells(mainWindow, paint.refPairs, cells, 1 + valueColumnCount(), rowValues);
        });

    finishColumns();
    listCore::paintRows(ui.tbl_List, paint, rowValues, filledRows, paintRules::readNumber, mainWindow);
    listCore::showFilled(ui.tbl_List);

    if (!selected) {
        listCore::selectRow(ui.tbl_List, fallbackRow);
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
    }
    filling = false;
    emit SelRecordChanged(currentRecId, prevRecId, false);
}

void areaList::fillRow(int row, int recId, const QStringList &cells, int rIdToSel, int fallbackRecId, int &fallbackRow)
{
    const QTableWidgetItem rowItem = listCells::rowItem(recId, QStringLiteral("#66ffffff"));
    listCore::placeCells(
        ui.tbl_List, row, recId, cells, columns.fields, columns.hints, 0, true,
        [this](QPushButton *button) { connect(button, &QPushButton::pressed, this, &areaList::btnHintClicked); },
        [this, &rowItem](int column, omField *field, const QString &text) {
            return cellItem(column, field, text, rowItem);
        });
    listCore::noteRow(ui.tbl_List, row, recId, rIdToSel, fallbackRecId, fallbackRow);
}

QTableWidgetItem *areaList::cellItem(int column, omField *field, const QString &text, const QTableWidgetItem &rowItem)
{
    QString shown = listCells::oneLine(mainWindow ? mainWindow->displayValue(text, object, field, true, false) : text);
    auto *item = new QTableWidgetItem(rowItem);
    if (column < columnAlignments.size())
        item->setTextAlignment(columnAlignments.at(column));
    shown = listCore::projectItemName(mainWindow, field, shown);
    if (columns.imageColumns.contains(column) && !shown.isEmpty()) {
        item->setData(Qt::DecorationRole, pictures.forValue(shown, rowHeight()));
        item->setToolTip(shown);
        return item;
    }
    listCore::setCellText(item, shown, columns.widths.value(column), mainWindow);
    return item;
}

QTableWidgetItem *areaList::firstItem(int row) const
{
    return listCells::firstItem(ui.tbl_List, row);
}

void areaList::finishColumns()
{
    listCells::finishColumns(ui.tbl_List, columns.imageColumns, columns.widths);
}

void areaList::clearList()
{
    filling = true;
    ui.tbl_List->clearContents();
    ui.tbl_List->setRowCount(0);
    updateRecCount();
    filling = false;
}

bool areaList::isEmpty() const
{
    return ui.tbl_List->rowCount() == 0;
}

QString areaList::currentRowText() const
{
    return listCells::currentRowText(ui.tbl_List);
}

// --- paging

void areaList::gotoNextPage()
{
    paging.next();
}

void areaList::gotoPreviousPage()
{
    paging.previous();
}

void areaList::updatePaging()
{
    paging.update();
}

void areaList::updateRecCount()
{
    ui.labelRecCount->setText(trText(QStringLiteral("%1 of %2"))
                                  .arg(ui.tbl_List->rowCount())
                                  .arg(paging.page.totalCount));
    paging.showButtons();
}

// --- selection and record buttons

void areaList::listSelectionChanged()
{
    if (listCore::followSelection(ui.tbl_List, filling, currentRecId, &prevRecId))
        emit SelRecordChanged(currentRecId, prevRecId, true);
}

void areaList::listItemClicked(QTableWidgetItem *item)
{
    if (listCore::takeRecord(item, currentRecId))
        emit Click(currentRecId);
}

void areaList::listItemDoubleClicked(QTableWidgetItem *item)
{
    if (listCore::takeRecord(item, currentRecId))
        emit DoubleClick(currentRecId);
}

void areaList::btnCreateClicked()
{
    emit OpenModal(objectId, -1, 1, false);
}

void areaList::btnEditClicked()
{
    emit Edit(currentRecId);
}

void areaList::btnCopyClicked()
{
    emit OpenModal(objectId, currentRecId, 1, true);
}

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

void areaList::listContextMenu(QPoint pos)
{
    listCore::popupOnItem(contextMenu, ui.tbl_List, pos);
}

bool areaList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.tbl_List && listCore::tableKey(event, contextMenu, true, [this] { deleteOne(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void areaList::deleteOne()
{
    // Without a selected record the host would be asked to delete record -1.
    if (currentRecId == -1)
        return;
    emit DeleteRecord(currentRecId, !(contextMenu && contextMenu->shiftPressed()));
}

void areaList::deleteAll()
{
    QMessageBox box(QMessageBox::Question, trText(QStringLiteral("Records deletion")),
                    trText(QStringLiteral("Delete visible records?")));
    QPushButton *yes = box.addButton(trText(QStringLiteral("Yes")), QMessageBox::YesRole);
    QPushButton *no = box.addButton(trText(QStringLiteral("No")), QMessageBox::NoRole);
    box.setDefaultButton(no);
    Interaction::current().runBox(&box);
    if (box.clickedButton() != yes)
        return;
    QStringList ids;
    for (int row = 0; row < ui.tbl_List->rowCount(); ++row) {
        const QTableWidgetItem *item = firstItem(row);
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

void areaList::btnHintClicked()
{
    const QString data =
        listActions::hintRequest(qobject_cast<QPushButton *>(sender()), ui.tbl_List->viewport(), objectId, mainWindow, hintRect);
    if (!data.isEmpty())
        emit RequestData(Enums::RC_Hint, data.toUtf8());
}

void areaList::showHint(int code, const QString &text)
{
    listActions::showHint(hints, mainWindow, code, text, hintRect);
}

void areaList::btnDocumentsClicked()
{
    if (!documents) {
        const auto &maker = listDialogs::current().makeDocuments;
        if (!maker)
            return;
        documents = maker(mainWindow, object);
        if (!documents)
            return;
        connect(documents, &listDocumentsDialog::ExportToOffice, this, &areaList::ExportToOffice);
    }
    listActions::runDocuments(documents, mainWindow, templatesReceived,
                              [this] { emit RequestData(Enums::RC_TemplateList, QString::number(objectId).toUtf8()); });
}

void areaList::setDocuments(const QByteArray &answer)
{
    listActions::takeTemplates(documents, templatesReceived, answer);
}

void areaList::btnRefreshClicked()
{
    setRefreshEnabled(false);
    emit RefreshData(currentRecId);
}

void areaList::markJournalRead()
{
    journal.take(mainWindow);
}

void areaList::btnJournalClicked()
{
    journal.run(mainWindow);
}

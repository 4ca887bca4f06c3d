#include "runtime/sublists/avsublistsub.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformchild.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/lists/listactions.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/listsortpart.h"
#include "runtime/sublists/subcolumns.h"
#include "runtime/sublists/sublistforms.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/paintdelegate.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QToolButton>

namespace {

QWidget *parentOf(MainHost *host)
{
    return host ? host->mainWidget() : nullptr;
}

void debugLine(MainHost *host, const QString &text)
{
    if (!host || !host->debugLog())
        return;
    if (logger *log = logger::instance())
        log->write(text);
}

} // namespace

avSublistSub::avSublistSub(MainHost *host, omFormLink *ownForm, omFormChild *entry)
    : avSublist(parentOf(host), 1), mainWindow(host), form(ownForm), child(entry), records(this, host)
{
    ui = new Ui::avSublistSub;
    ui->setupUi(this);
    records.setTable(ui->tbl_List, &currentRecId);
    ui->btn_Prev->setText(trText(QStringLiteral("Backward")));
    ui->btn_Next->setText(trText(QStringLiteral("Forward")));
    const int childId = child ? child->childObjId : -1;
    childObject = mainWindow && child ? mainWindow->objById(childId) : nullptr;
    rowObjId = childId;
    childObjId = childId;
    currentRecId = -1;
    records.makeHints(rowObjId);
    connect(&records, &recordTable::RequestData, this, [this](Enums::RCode code, const QByteArray &data) {
        debugLine(mainWindow, QStringLiteral("avs:hintClick"));
        emit RequestData(code, data);
    });

    createButtons();
    styleButtons();
    ui->btn_Prev->hide();
    ui->btn_Next->hide();

    singleFileOnly = omObject::hasSingleFileFieldOnly(childObject);
    mixedFiles = omObject::hasMixedFileFields(childObject);
    if (singleFileOnly || mixedFiles) {
        if (usefulFunctions *useful = usefulFunctions::instance())
            useful->setupToolbox(ui->listFiles);
        connect(ui->listFiles, &QListWidget::customContextMenuRequested, this, &avSublistSub::fileContextMenu);
        connect(ui->listFiles, &QListWidget::itemDoubleClicked, this, &avSublistSub::fileDoubleClicked);
    }
    ui->splitter->setHandleWidth(mixedFiles ? 9 : 1);
    for (int i = 0; i < ui->splitter->count(); ++i)
        ui->splitter->handle(i)->setEnabled(mixedFiles);

    if (singleFileOnly) {
        ui->verticalLayoutWidget->setMaximumWidth(0);
        btnCreate->setText(trText(QStringLiteral("Add")));
        btnEdit->hide();
        btnCopy->hide();
    } else if (mixedFiles) {
        ui->splitter->setStretchFactor(0, 100);
        ui->splitter->setStretchFactor(1, 1);
    } else {
        ui->listFiles->setMaximumWidth(0);
    }

    if (form && form->type == Enums::Form_Link)
        buildColumns();
    records.paint.prepare(mainWindow, childObject, true);
    conditionKeys = records.paint.refPairs;
    conditionRefs = records.paint.refs;
    ui->tbl_List->setItemDelegate(new PaintDelegate(ui->tbl_List));
    if (form && form->type == Enums::Form_Link && mainWindow) {
        for (omField *field : omObject::fieldsOfType(childObject, Enums::FT_File)) {
            fileColumns << Pair(field->id, columnFieldIds.size() + conditionKeys.size() + fileFieldIds.size());
            fileFieldIds << field->id;
            fileRefs << mainWindow->columnRef(childObject, field, QString());
        }
    }

    listCore::setColumnTitles(ui->tbl_List, columns.headers);

    if (columnFieldIds.isEmpty()) {
        btnCreate->hide();
        btnEdit->hide();
        btnCopy->hide();
    } else if (child && child->managed) {
        connect(btnCreate, &QToolButton::clicked, this, &avSublistSub::btnCreateClicked);
        connect(btnCopy, &QToolButton::clicked, this, &avSublistSub::btnCopyClicked);
        connect(btnEdit, &QToolButton::clicked, this, &avSublistSub::btnEditClicked);
        records.followDoubleClicks();
        connect(&records, &recordTable::DoubleClick, this, [this](int recId) { emit DoubleClick(rowObjId, recId); });
        buildMenu();
    } else {
        ui->modalTop->hide();
    }

    // Made in every case: a single-file object lists its entries even when
    // none of its fields is a column.
    makeFilesMenu();
    if (!singleFileOnly) {
        records.popUp(menu);
        records.followSelection();
        connect(&records, &recordTable::SelRecordChanged, this, [this](int recId) { showRecordFiles(recId, false); });
    }
    records.shareEvents();
}

avSublistSub::~avSublistSub()
{
    delete ui;
}

// --- construction

void avSublistSub::createButtons()
{
    auto make = [this](const QString &text, const QString &icon, const QString &name) {
        QToolButton *button = listCore::recordButton(ui->modalTop, text, icon, name);
        button->setToolButtonStyle(Qt::ToolButtonStyle(uiPrefs::iconStyle));
        ui->hl_ControlButtons->addWidget(button, 1);
        return button;
    };
    btnCreate = make(QStringLiteral("Create"), QStringLiteral(":/tool/img/tool/add.png"), QStringLiteral("btnCreate"));
    btnEdit = make(QStringLiteral("Edit"), QStringLiteral(":/ctrl/img/ctrl/edit.png"), QStringLiteral("btnEdit"));
    btnCopy = make(QStringLiteral("Copy"), QStringLiteral(":/ctrl/img/ctrl/copy.png"), QStringLiteral("btnCopy"));
    ui->hl_ControlButtons->addStretch(0);
    listActions::limitButtonWidths(this, {btnCreate, btnEdit, btnCopy}, {});
}

void avSublistSub::styleButtons()
{
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->styleToolButtons(QList<QToolButton *>{btnCreate, btnEdit, btnCopy, ui->btn_Prev, ui->btn_Next},
                                 false);
}

void avSublistSub::buildColumns()
{
    columns = subColumns::build(mainWindow, childObject, form ? form->objId : -1);
    columnFields = columns.fields;
    columnFieldIds = columns.ids;
    columnRefs = columns.refs;
    columnWidths = columns.widths;
    radioImageColumns = columns.images;
    for (int cell : qAsConst(columns.cells))
        hintColumns << (cell < 0);
}

void avSublistSub::buildMenu()
{
    menu = new ContextMenu(this);
    menu->setObjectName(QStringLiteral("listMenu"));
    const int target = child->openTarget;
    if (target != -1 && mainWindow) {
        QAction *jump = nullptr;
        if (omObject *object = mainWindow->objById(target)) {
            QIcon icon;
            if (object->type == 1)
                icon = QIcon(QStringLiteral(":/ctrl/img/ctrl/obj_list.png"));
            else if (object->type == 2)
                icon = QIcon(QStringLiteral(":/ctrl/img/ctrl/obj_link.png"));
            jump = new QAction(icon, object->name, menu);
        } else if (omForm *goal = mainWindow->formById(target)) {
            const auto *link = dynamic_cast<const omFormLink *>(goal);
            jump = new QAction(QIcon(Str::formIcon(goal->type, link && link->view == 2)), goal->name, menu);
        }
        if (jump) {
            jump->setObjectName(QStringLiteral("actionGoto"));
            connect(jump, &QAction::triggered, this, &avSublistSub::gotoActionTriggered);
            menu->addAction(jump);
        }
    }
    auto *remove =
        new QAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")), trText(QStringLiteral("Delete")), menu);
    remove->setObjectName(QStringLiteral("actionDelete"));
    remove->setShortcut(QKeySequence::Delete);
    // The key works on the table as well as in the menu.
    remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ui->tbl_List->addAction(remove);
    connect(remove, &QAction::triggered, this, &avSublistSub::deleteOne);
    menu->addAction(remove);
}

// --- operations

void avSublistSub::showHint(int code, QString text)
{
    records.showHint(code, text);
}

bool avSublistSub::isEmpty()
{
    return records.isEmpty();
}

void avSublistSub::clearList()
{
    records.clearRows();
    records.showLongCount(ui->framePaging, ui->labelRecCount);
    ui->listFiles->clear();
}

void avSublistSub::setButtonsEnabled(bool enabled)
{
    btnCreate->setEnabled(enabled);
    if (!singleFileOnly) {
        btnEdit->setEnabled(enabled);
        btnCopy->setEnabled(enabled);
    }
}

QString avSublistSub::currentRowText()
{
    return records.currentRowText();
}

QString avSublistSub::sortOrder()
{
    return listSort::sortPart(childObject, mainWindow);
}

// --- filling

int avSublistSub::expectedCells() const
{
    return 1 + columnFieldIds.size() + conditionKeys.size() + fileColumns.size();
}

void avSublistSub::fillList(QString section, int recIdToSelect)
{
    debugLine(mainWindow, QStringLiteral("   avSS %1/%2").arg(section.size()).arg(recIdToSelect));
    const QStringList parts = section.split(Str::sepParts());
    if (parts.size() != 5)
        return;
    const QStringList rows = parts.at(4).split(Str::sepList(), Qt::SkipEmptyParts);

    styleButtons();
    ui->tbl_List->clearContents();
    ui->tbl_List->setRowCount(0);
    ui->listFiles->clear();
    recordFiles.clear();
    records.paintValues.clear();
    if (singleFileOnly) {
        readFiles(rows);
        currentRecId = recIdToSelect;
        showRecordFiles(currentRecId, true);
        return;
    }

    records.emptyTable();
    ui->tbl_List->setRowCount(rows.size());
    btnEdit->setEnabled(!rows.isEmpty());
    btnCopy->setEnabled(!rows.isEmpty());
    if (rows.isEmpty()) {
        currentRecId = -1;
        records.showLongCount(ui->framePaging, ui->labelRecCount);
        records.showEmpty();
        return;
    }

    records.showLongCount(ui->framePaging, ui->labelRecCount);
    alignments.clear();
    for (int column = 0; column < columns.fields.size(); ++column)
        alignments << (mainWindow ? int(mainWindow->fieldAlignment(columns.owners.at(column), columns.fields.at(column)))
                                  : int(Qt::AlignLeft | Qt::AlignVCenter));

    const recordTable::page page = records.fillPage(
        rows.size(), [&rows](int row) { return rows.at(row).split(Str::sepPair()); }, expectedCells(),
        1 + columnFieldIds.size(), recIdToSelect, -1,
        [this](int row, int recId, const QStringList &cells) { fillRow(row, recId, cells); });
    readFiles(rows);

    // Row values are read in the locale only.
    records.finishPage(page, radioImageColumns, columnWidths, paintRules::readLocaleNumber);
    if (ui->tbl_List->selectedItems().isEmpty() && !page.rows.isEmpty())
        listCore::selectRow(ui->tbl_List, page.rows.first());
    records.filling = false;
    const QList<QTableWidgetItem *> chosen = ui->tbl_List->selectedItems();
    currentRecId = chosen.isEmpty() ? -1 : chosen.first()->data(Qt::UserRole).toInt();
    showRecordFiles(currentRecId, false);
    debugLine(mainWindow, QStringLiteral("   END avSS"));
}

void avSublistSub::fillRow(int row, int recId, const QStringList &cells)
{
    listCore::placeCells(
        ui->tbl_List, row, recId, cells, columns.fields, hintColumns, 0, false,
        [this](QPushButton *button) {
            button->setText(QString()); // the button alone, without the field's name
            records.wireHint(button);
        },
        [this, recId](int column, omField *, const QString &text) { return cellItem(column, text, recId); });
}

QTableWidgetItem *avSublistSub::cellItem(int column, const QString &cell, int recId)
{
    omField *field = columns.fields.at(column);
    omObject *owner = columns.owners.at(column);
    QTableWidgetItem *item = listCore::recordItem(recId, alignments.at(column));

    QString shown;
    if (childObjId == 0) {
        // Project items: the cell holds an object or a form id.
        bool number = false;
        const int id = cell.toInt(&number);
        if (!number)
            return item;
        if (omObject *object = mainWindow ? mainWindow->objById(id) : nullptr)
            shown = object->fullName();
        else if (omForm *target = mainWindow ? mainWindow->formById(id) : nullptr)
            shown = target->fullName();
        else
            shown = trText(QStringLiteral("(deleted)"));
    } else {
        shown = mainWindow ? mainWindow->displayValue(cell, owner, field, true, false) : cell;
        if (field->type == Enums::FT_Text || field->type == Enums::FT_Execute)
            shown = listCells::oneLine(shown);
    }
    if (radioImageColumns.contains(column) && !shown.isEmpty()) {
        item->setData(Qt::DecorationRole, records.pictures.forValue(shown, records.rowHeight()));
        item->setToolTip(shown);
        return item;
    }
    item->setText(shown);
    return item;
}

// --- user actions

void avSublistSub::btnCreateClicked()
{
    emit OpenModalSub(rowObjId, -1, false, singleFileOnly);
}

// Without a current record Edit and Copy would open an empty card as if
// Create had been pressed.
void avSublistSub::btnEditClicked()
{
    if (currentRecId != -1)
        emit OpenModalSub(rowObjId, currentRecId, false, false);
}

void avSublistSub::btnCopyClicked()
{
    if (currentRecId != -1)
        emit OpenModalSub(rowObjId, currentRecId, true, false);
}

void avSublistSub::deleteOne()
{
    if (currentRecId == -1)
        return;
    emit DeleteRecord(rowObjId, currentRecId);
}

void avSublistSub::gotoActionTriggered()
{
    if (child)
        emit Goto(child->openTarget, currentRecId);
}

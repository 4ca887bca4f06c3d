#include "runtime/lists/arealist.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "runtime/lists/answerrows.h"
#include "runtime/lists/listcells.h"
#include "runtime/lists/listactions.h"
#include "runtime/lists/listdialogs.h"
#include "runtime/lists/listsortpart.h"
#include "runtime/lists/projectimages.h"
#include "widgets/hintwidget.h"
#include "widgets/interaction/interaction.h"
#include "widgets/menus/smartcontextmenu.h"
#include "widgets/paintdelegate.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidgetItem>
#include <QToolButton>

using listCells::isImageRadio;
using listCells::isPassword;
using listCells::stringWidth;
using listCells::suffixOf;

areaList::areaList(MainHost *host, omObject *obj, bool importExport, QWidget *parent)
    : QWidget(parent), mainWindow(host), object(obj)
{
    ui.setupUi(this);
    objectId = object ? object->id : -1;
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
        auto *button = new QToolButton(ui.modalTop);
        button->setText(trText(text));
        button->setAccessibleName(QStringLiteral("menu"));
        button->setIcon(QIcon(icon));
        button->setProperty("iconSource", icon);
        button->setObjectName(QStringLiteral("btn_") + text);
        return button;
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
    const QSize iconSize = uiPrefs::iconSize;
    const int height = iconSize.height() > 0 ? iconSize.height() : fontMetrics().height() + 6;
    if (object) {
        const QString file = projectImages::imageFiles(projectImages::resourceFolder(mainWindow))
                                 .value(projectImages::key(object->name));
        const QPixmap image(file);
        if (!file.isEmpty() && !image.isNull())
            icon = QIcon(image.scaledToHeight(height, Qt::SmoothTransformation));
    }
    ui.tab_List->setTabIcon(0, icon);
    if (iconSize.isValid())
        ui.tab_List->setIconSize(iconSize);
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
    QStringList headers;
    if (!object) {
        ui.tbl_List->setColumnCount(1);
        ui.tbl_List->setHorizontalHeaderLabels({QString()});
        return;
    }
    for (omField *field : object->fields) {
        if (!field || !omField::isValueType(field->type) || isPassword(field))
            continue;
        if (field->type == 29) {
            columnFields << field;
            hintColumns << true;
            headers << field->name;
            continue;
        }
        const QString ref = mainWindow ? mainWindow->columnRef(object, field, QString()) : QString();
        if (field->display != 1) {
            otherFieldIds << field->id;
            otherColumnRefs << ref;
            continue;
        }
        QString header = field->name;
        omField *shown = field;
        if (field->type == 2 || field->type == 24) {
            if (!suffixOf(field).isEmpty())
                header += QLatin1Char('\n') + suffixOf(field);
        } else if (field->type == 10) {
            omObject *linked = mainWindow ? mainWindow->objById(static_cast<omObjLinkField *>(field)->linkedObjectId)
                                          : nullptr;
            if (!linked || linked->fields.isEmpty())
                continue;
            shown = omObject::firstValueField(linked);
        } else if (field->type == 26) {
            shown = mainWindow ? mainWindow->fieldByPath(object, field) : nullptr;
            if (!shown)
                continue;
            if ((shown->type == 2 || shown->type == 24) && !suffixOf(shown).isEmpty())
                header += QLatin1Char('\n') + suffixOf(shown);
        }
        const int column = columnFields.size();
        listFieldIds << field->id;
        listColumnRefs << ref;
        columnFields << field;
        hintColumns << false;
        headers << header;
        if (field->type == 1 && stringWidth(field) != 0)
            fixedWidths.insert(column, stringWidth(field));
        else if (field->type == 8 && isImageRadio(field))
            imageColumns.insert(column, field->name);
        else if (field->type == 10 && shown) {
            if (stringWidth(shown) != 0)
                fixedWidths.insert(column, stringWidth(shown));
            else if (isImageRadio(shown))
                imageColumns.insert(column, field->name);
        } else if (field->type == 26 && isImageRadio(shown))
            imageColumns.insert(column, field->name);
    }
    headers << QString();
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
    return listPaging::pageLimit(page.currentPage, mainWindow ? mainWindow->pageSize() : 500, &offset);
}

QString areaList::sortOrder() const
{
    MainHost *host = mainWindow;
    return listSort::sortPart(object, [host](int id) { return host ? host->objById(id) : nullptr; });
}

void areaList::resetPaging()
{
    page.currentPage = 1;
    page.filteredCount = 0;
    offset = 0;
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
    ui.tbl_List->clearContents();
    ui.tbl_List->setRowCount(0);
    ui.tbl_List->verticalHeader()->setDefaultSectionSize(rowHeight());
    ui.tbl_List->verticalHeader()->setMinimumSectionSize(1);
    ui.tbl_List->horizontalHeader()->setMinimumSectionSize(1);

    listPaging::answerRows rows;
    const int pageSize = mainWindow ? mainWindow->pageSize() : 500;
    if (!listPaging::readSection(QString::fromUtf8(section), pageSize, page, rows))
        return;
    rowValues.clear();
    ui.tbl_List->setRowCount(rows.size());
    setEditButtonsEnabled(rows.size() > 0, true);

    const QString outOfRange = trText(QStringLiteral("Record is out of filter range."));
    if (rows.size() == 0) {
        ui.tbl_List->resizeColumnsToContents();
        updateRecCount();
        emit SelRecordChanged(currentRecId, prevRecId, false);
        if (rIdToSel != -1 && warnOnNavFail && mainWindow)
            mainWindow->warning(outOfRange);
        return;
    }

    filling = true;
    ui.tbl_List->setUpdatesEnabled(false);
    ui.tbl_List->hide();
    updateRecCount();
    ui.tbl_List->clearSelection();
    pictures.load(mainWindow);

    columnAlignments.clear();
    if (mainWindow)
        for (omField *field : qAsConst(columnFields))
            columnAlignments << int(mainWindow->fieldAlignment(object, field));

    int fallbackRow = 0;
    bool selected = false;
    QList<int> filledRows;
    {
        listCells::quietFill quiet(ui.tbl_List);
        for (int row = 0; row < rows.size(); ++row) {
            const QStringList cells = rows.cells(row);
            if (cells.size() != valueColumnCount() + paint.refPairs.size() + 1)
                continue;
            bool ok = false;
            const int recId = cells.first().toInt(&ok);
            if (!ok)
                continue;
            fillRow(row, recId, cells, rIdToSel, fallbackRecId, fallbackRow);
            if (recId == rIdToSel)
                selected = true;
            collectRowValues(cells);
            filledRows << row;
        }
    }

    finishColumns();
    applyRowColours(filledRows);
    ui.tbl_List->setUpdatesEnabled(true);
    ui.tbl_List->show();
    ui.tbl_List->setColumnWidth(ui.tbl_List->columnCount() - 1, 1);

    if (!selected) {
        if (QTableWidgetItem *item = firstItem(fallbackRow)) {
            ui.tbl_List->setCurrentItem(item);
            ui.tbl_List->selectRow(fallbackRow);
        }
        if (rIdToSel != -1 && warnOnNavFail && mainWindow)
            mainWindow->warning(outOfRange);
    }
    filling = false;
    emit SelRecordChanged(currentRecId, prevRecId, false);
}

void areaList::fillRow(int row, int recId, const QStringList &cells, int rIdToSel, int fallbackRecId, int &fallbackRow)
{
    const QTableWidgetItem rowItem = listCells::rowItem(recId, QStringLiteral("#66ffffff"));
    int cell = 1;
    for (int column = 0; column < columnFields.size(); ++column) {
        omField *field = columnFields.at(column);
        if (hintColumns.at(column)) {
            QPushButton *button = listActions::hintButton(field, recId, true);
            connect(button, &QPushButton::pressed, this, &areaList::btnHintClicked);
            ui.tbl_List->setCellWidget(row, column, button);
            continue;
        }
        ui.tbl_List->setItem(row, column, cellItem(column, field, cells.at(cell++), rowItem));
    }
    if (recId == rIdToSel) {
        ui.tbl_List->setCurrentItem(firstItem(row));
        ui.tbl_List->selectRow(row);
    } else if (recId == fallbackRecId) {
        fallbackRow = row;
    }
}

QTableWidgetItem *areaList::cellItem(int column, omField *field, const QString &text, const QTableWidgetItem &rowItem)
{
    QString shown = listCells::oneLine(mainWindow ? mainWindow->displayValue(text, object, field, true, false) : text);
    auto *item = new QTableWidgetItem(rowItem);
    if (column < columnAlignments.size())
        item->setTextAlignment(columnAlignments.at(column));
    if (field->type == 10 && static_cast<omObjLinkField *>(field)->linkedObjectId == 0 && mainWindow) {
        bool ok = false;
        const int id = shown.toInt(&ok);
        if (ok) {
            if (omObject *named = mainWindow->objById(id))
                shown = named->name;
            else if (omForm *form = mainWindow->formById(id))
                shown = form->name;
        }
    }
    if (imageColumns.contains(column) && !shown.isEmpty()) {
        item->setData(Qt::DecorationRole, pictures.forValue(shown, rowHeight()));
        item->setToolTip(shown);
        return item;
    }
    if (fixedWidths.contains(column) && mainWindow
        && mainWindow->programFontMetrics().horizontalAdvance(shown) > fixedWidths.value(column))
        item->setToolTip(shown);
    item->setText(shown);
    return item;
}

void areaList::collectRowValues(const QStringList &cells)
{
    if (paint.pairs.isEmpty())
        return;
    const int firstExtra = 1 + valueColumnCount();
    for (const Pair &pair : paint.pairs) {
        omObject *owner = mainWindow ? mainWindow->objById(pair.first) : nullptr;
        omField *field = owner ? omObject::fieldById(owner, pair.second) : nullptr;
        if (!field)
            continue;
        const int index = firstExtra + paint.refPairs.indexOf(pair);
        const QString raw = index < cells.size() ? cells.at(index) : QString();
        rowValues[pair] << (mainWindow ? mainWindow->displayValue(raw, owner, field, false, false) : raw);
    }
}

// The rows that were filled, in order, take the collected values in turn.
void areaList::applyRowColours(const QList<int> &filledRows)
{
    if (paint.pairs.isEmpty() || paint.rules.isEmpty())
        return;
    const bool debug = mainWindow && mainWindow->debugLog();
    for (int row : filledRows) {
        QHash<Pair, QString> values;
        for (auto it = rowValues.begin(); it != rowValues.end(); ++it) {
            if (it.value().isEmpty())
                return;
            values.insert(it.key(), it.value().takeFirst());
            if (debug && logger::instance())
                logger::instance()->write(QStringLiteral("r%1, key %2/%3, val %4")
                                              .arg(row)
                                              .arg(it.key().first)
                                              .arg(it.key().second)
                                              .arg(values.value(it.key())));
        }
        QHash<QString, QString> named;
        for (auto it = paint.columnPairs.constBegin(); it != paint.columnPairs.constEnd(); ++it) {
            if (values.contains(it.value()))
                named.insert(it.key(), values.value(it.value()));
        }
        const int rule = paintRules::firstHoldingRule(paint.rules, named);
        if (rule < 0 || paint.rules.at(rule).colour.isEmpty())
            continue;
        for (int column = 0; column < ui.tbl_List->columnCount(); ++column) {
            if (QTableWidgetItem *item = ui.tbl_List->item(row, column))
                item->setData(Qt::BackgroundRole, paint.rules.at(rule).colour);
        }
    }
}

QTableWidgetItem *areaList::firstItem(int row) const
{
    return listCells::firstItem(ui.tbl_List, row);
}

void areaList::finishColumns()
{
    listCells::finishColumns(ui.tbl_List, imageColumns, fixedWidths);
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
    ++page.currentPage;
    updatePaging();
}

void areaList::gotoPreviousPage()
{
    --page.currentPage;
    if (page.currentPage < 1)
        page.currentPage = 1;
    updatePaging();
}

void areaList::updatePaging()
{
    if (suppressPaging)
        return;
    listActions::enablePaging(ui.btn_Prev, ui.btn_Next, page.currentPage, page.totalPages);
    emit PageChanged();
}

void areaList::updateRecCount()
{
    ui.labelRecCount->setText(trText(QStringLiteral("%1 of %2"))
                                  .arg(ui.tbl_List->rowCount())
                                  .arg(page.totalCount));
    suppressPaging = true;
    listActions::applyPaging(ui.btn_Prev, ui.btn_Next, listPaging::buttonsAfterFill(page));
    suppressPaging = false;
}

// --- selection and record buttons

void areaList::listSelectionChanged()
{
    const QList<QTableWidgetItem *> selected = ui.tbl_List->selectedItems();
    if (selected.isEmpty()) {
        currentRecId = -1;
        return;
    }
    QTableWidgetItem *first = selected.first();
    currentRecId = first->data(Qt::UserRole).toInt();
    if (currentRecId == -1 || filling)
        return;
    QTableWidgetItem *above = first->row() > 0 ? ui.tbl_List->item(first->row() - 1, first->column()) : nullptr;
    prevRecId = above ? above->data(Qt::UserRole).toInt() : -1;
    emit SelRecordChanged(currentRecId, prevRecId, true);
}

void areaList::listItemClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    currentRecId = item->data(Qt::UserRole).toInt();
    emit Click(currentRecId);
}

void areaList::listItemDoubleClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    currentRecId = item->data(Qt::UserRole).toInt();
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
    if (!panel)
        return;
    ui.tab_List->addTab(panel, QIcon(QStringLiteral(":/tool/img/tool/filter.png")),
                        trText(QStringLiteral("Filter")));
    connect(panel, SIGNAL(ApplyClicked()), this, SLOT(activateFirstTab()));
}

// --- menu, keys and deletion

void areaList::listContextMenu(QPoint pos)
{
    if (!contextMenu)
        return;
    const bool onItem = ui.tbl_List->itemAt(pos)
                        || ui.tbl_List->item(ui.tbl_List->rowAt(pos.y()), ui.tbl_List->columnAt(pos.x()));
    if (onItem)
        contextMenu->popup(ui.tbl_List->viewport()->mapToGlobal(pos));
}

bool areaList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.tbl_List && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Shift) {
            if (contextMenu)
                contextMenu->setShiftPressed(event->type() == QEvent::KeyPress);
            return true;
        }
        if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            key->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Delete) {
            deleteOne();
            return false;
        }
    }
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
    journalReadMark = listActions::journalReadMark(mainWindow);
}

void areaList::btnJournalClicked()
{
    listActions::runJournal(mainWindow, journalReadMark);
}

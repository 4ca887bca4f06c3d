#include "runtime/balance/avlistemail.h"

#include "ui_avlistemail.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/omobject.h"
#include "runtime/lists/listactions.h"
#include "runtime/lists/listsortpart.h"
#include "widgets/flowlayout.h"
#include "widgets/hintwidget.h"
#include "widgets/menus/smartcontextmenu.h"
#include "widgets/paintdelegate.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QToolButton>

avListEmail::avListEmail(MainHost *host, omFormEmailNotify *emailForm, omObject *obj, const QString &iconPath)
    : QWidget(host ? host->mainWidget() : nullptr)
    , ui(std::make_unique<Ui::avListEmail>())
    , mainWindow(host)
    , form(emailForm)
    , object(obj)
{
    ui->setupUi(this);
    objId = object ? object->id : (form ? form->objId : -1);
    hints = new hintWidget(QString(), this);
    hints->hide();
    totalsLayout = new FlowLayout(-1, 4, 2);
    totalsLayout->setObjectName(QStringLiteral("flowTotals"));
    ui->layoutTab->addLayout(totalsLayout);

    setTabTitleAndIcon(iconPath);
    makeRecordButtons();
    styleButtons();

    buildColumns();
    ui->tbl_List->setItemDelegate(new PaintDelegate(ui->tbl_List));
    ui->tbl_List->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tbl_List->horizontalHeader()->setMinimumSectionSize(1);
    ui->tbl_List->horizontalHeader()->setHighlightSections(false);
    paint.prepare(mainWindow, object);
    conditionPairs = paint.refPairs;
    conditionRefs = paint.refs;

    if (columnFieldIds.isEmpty()) {
        btnCreate->setEnabled(false);
        ui->btn_Next->setEnabled(false);
        return;
    }
    wireRecordButtons();
    makeMenu();
    wire();
}

avListEmail::~avListEmail() = default;

// --- construction

void avListEmail::setTabTitleAndIcon(const QString &iconPath)
{
    ui->tab_List->setTabText(0, form ? form->name : QString());
    const QSize iconSize = uiPrefs::iconSize;
    const int height = iconSize.height() > 0 ? iconSize.height() : fontMetrics().height() + 6;
    QIcon icon(Str::formIcon(6, false));
    const QPixmap image(iconPath);
    if (!iconPath.isEmpty() && !image.isNull())
        icon = QIcon(image.scaledToHeight(height, Qt::SmoothTransformation));
    ui->tab_List->setTabIcon(0, icon);
    if (iconSize.isValid())
        ui->tab_List->setIconSize(iconSize);
}

void avListEmail::makeRecordButtons()
{
    auto make = [this](const QString &text, const QString &icon) {
        auto *button = new QToolButton(ui->modalTop);
        button->setText(trText(text));
        button->setAccessibleName(QStringLiteral("menu"));
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(QIcon(icon));
        button->setProperty("iconSource", icon);
        button->setObjectName(QStringLiteral("btn_") + text);
        return button;
    };
    btnCreate = make(QStringLiteral("Create"), QStringLiteral(":/tool/img/tool/add.png"));
    btnEdit = make(QStringLiteral("Edit"), QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    btnCopy = make(QStringLiteral("Copy"), QStringLiteral(":/ctrl/img/ctrl/copy.png"));
    for (QToolButton *button : {btnCreate, btnEdit, btnCopy})
        ui->hl_ControlButtonsList->addWidget(button, 1);
    ui->hl_ControlButtonsList->addStretch(0);

    for (QToolButton *button : {ui->btn_Refresh, ui->btn_Journal, ui->btn_Prev, ui->btn_Next})
        button->setText(trText(button->text()));
    listActions::limitButtonWidths(this, {btnCreate, btnEdit, btnCopy},
                                   {qMakePair(ui->btn_Refresh, ui->btn_Journal), qMakePair(ui->btn_Prev, ui->btn_Next)});
    ui->btn_Refresh->setEnabled(false);
    ui->btn_Journal->setEnabled(false);
    ui->btn_Prev->setEnabled(false);
    ui->btn_Refresh->hide();
    ui->btn_Journal->hide();
    ui->framePaging->hide();
}

void avListEmail::styleButtons()
{
    const int width = btnCreate->sizeHint().height();
    const QList<QList<QToolButton *>> groups{{btnCreate, btnEdit, btnCopy},
                                             {ui->btn_Refresh, ui->btn_Journal},
                                             {ui->btn_Prev, ui->btn_Next}};
    usefulFunctions *useful = usefulFunctions::instance();
    for (int i = 0; i < groups.size(); ++i) {
        for (QToolButton *button : groups.at(i))
            button->setMinimumWidth(width);
        if (useful)
            useful->styleToolButtons(groups.at(i), i != 0);
    }
}

// The form's entries marked as columns, in form order.
void avListEmail::buildColumns()
{
    formListParts::Columns columns;
    if (form && object) {
        for (const omFormEmailField::Ptr &entry : form->fields) {
            omField *field = entry && entry->inList ? omObject::fieldById(object, entry->id) : nullptr;
            if (!field || !omField::isValueType(field->type) || listCells::isPassword(field))
                continue;
            formListParts::addColumn(columns, mainWindow, object, field, true, field->type == 29);
        }
    }
    columnFields = columns.fields;
    hintColumns = columns.hints;
    columnFieldIds = columns.ids;
    columnRefs = columns.refs;
    imageColumns = columns.imageColumns;
    columnWidths = columns.widths;
    QStringList headers = columns.headers;
    headers << QString();
    ui->tbl_List->setColumnCount(headers.size());
    ui->tbl_List->setHorizontalHeaderLabels(headers);
}

// Record buttons need a field of the object on a tab the form may edit.
bool avListEmail::isEditable() const
{
    if (!form || !object || form->editTabs.isEmpty())
        return false;
    for (const omField *field : object->fields) {
        if (field && form->editTabs.contains(field->tab))
            return true;
    }
    return false;
}

void avListEmail::wireRecordButtons()
{
    const bool editable = isEditable();
    const bool create = editable && form->buttons.contains(1);
    const bool edit = editable && form->buttons.contains(3);
    btnCreate->setVisible(create);
    btnCopy->setVisible(create);
    btnEdit->setVisible(edit);
    if (create) {
        btnCreate->setShortcut(QKeySequence(Qt::Key_Insert));
        connect(btnCreate, &QToolButton::clicked, this, &avListEmail::btnCreateClicked);
        connect(btnCopy, &QToolButton::clicked, this, &avListEmail::btnCopyClicked);
    }
    if (edit) {
        btnEdit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_E));
        connect(btnEdit, &QToolButton::clicked, this, &avListEmail::btnEditClicked);
        connect(ui->tbl_List, &QTableWidget::itemDoubleClicked, this, &avListEmail::listItemDoubleClicked);
    }
}

void avListEmail::makeMenu()
{
    menu = new smartContextMenu(this);
    menu->setObjectName(QStringLiteral("listMenu"));
    if (!form->buttons.contains(4))
        return;
    deleteAction = new QAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                               trText(QStringLiteral("Delete")) + QStringLiteral(" ?"), menu);
    deleteAction->setObjectName(QStringLiteral("actionDelete"));
    deleteAction->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(deleteAction, &QAction::triggered, this, &avListEmail::deleteOne);
    menu->addAction(deleteAction);
    menu->setView(deleteAction);
}

void avListEmail::wire()
{
    connect(ui->tbl_List, &QTableWidget::customContextMenuRequested, this, &avListEmail::listContextMenu);
    connect(ui->tbl_List, &QTableWidget::itemSelectionChanged, this, &avListEmail::listSelectionChanged);
    connect(ui->tbl_List, &QTableWidget::itemClicked, this, &avListEmail::listItemClicked);
    ui->btn_Prev->setShortcut(QKeySequence(Qt::Key_PageUp));
    ui->btn_Next->setShortcut(QKeySequence(Qt::Key_PageDown));
    ui->btn_Refresh->setShortcut(QKeySequence(Qt::Key_F5));
    connect(ui->btn_Prev, &QToolButton::clicked, this, &avListEmail::gotoPreviousPage);
    connect(ui->btn_Next, &QToolButton::clicked, this, &avListEmail::gotoNextPage);
    connect(ui->btn_Refresh, &QToolButton::clicked, this, &avListEmail::btnRefreshClicked);
    connect(ui->btn_Journal, &QToolButton::clicked, this, &avListEmail::btnJournalClicked);
    if (mainWindow && mainWindow->mainWidget()) {
        ui->tbl_List->installEventFilter(mainWindow->mainWidget());
        ui->tbl_List->viewport()->installEventFilter(mainWindow->mainWidget());
    }
    ui->tbl_List->installEventFilter(this);
}

// --- request parts

QString avListEmail::pageLimit()
{
    return listPaging::pageLimit(page.currentPage, mainWindow ? mainWindow->pageSize() : 500, &offset);
}

QString avListEmail::sortOrder() const
{
    MainHost *host = mainWindow;
    return listSort::sortPart(object, [host](int id) { return host ? host->objById(id) : nullptr; });
}

QString avListEmail::totalsRequest() const
{
    return QString();
}

void avListEmail::resetPaging()
{
    page.currentPage = 1;
    page.filteredCount = 0;
    offset = 0;
}

// --- filling

int avListEmail::rowHeight() const
{
    return listCells::rowHeight(this);
}

void avListEmail::setEditEnabled(bool enabled)
{
    btnEdit->setEnabled(enabled);
    btnCopy->setEnabled(enabled);
}

void avListEmail::fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    fillCompleted = false;
    styleButtons();
    if (mainWindow) {
        const bool remote = !mainWindow->isLocal();
        ui->btn_Refresh->setVisible(remote);
        ui->btn_Journal->setVisible(remote);
    }
    filling = true;
    ui->tbl_List->clearContents();
    ui->tbl_List->setRowCount(0);
    ui->tbl_List->verticalHeader()->setDefaultSectionSize(rowHeight());

    QStringList rows;
    const QStringList parts = QString::fromUtf8(section).split(Str::sepParts());
    if (!formListParts::readHeader(parts, mainWindow ? mainWindow->pageSize() : 500, false, page, &rows)) {
        filling = false;
        return;
    }
    // A sixth part holds the totals; this list has none to show.
    paintValues.clear();
    ui->tbl_List->setRowCount(rows.size());
    setEditEnabled(!rows.isEmpty());

    const QString outOfRange = trText(QStringLiteral("Record is out of filter range."));
    if (rows.isEmpty()) {
        ui->tbl_List->resizeColumnsToContents();
        updateRecCount();
        if (rIdToSel != -1 && warnOnNavFail && mainWindow)
            mainWindow->warning(outOfRange);
        endFill();
        return;
    }

    ui->tbl_List->setUpdatesEnabled(false);
    ui->tbl_List->hide();
    updateRecCount();
    ui->tbl_List->clearSelection();
    pictures.load(mainWindow);

    const int cellCount = 1 + columnFieldIds.size() + conditionPairs.size();
    int fallbackRow = 0;
    bool selected = false;
    QList<int> filledRows;
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList cells = rows.at(row).split(Str::sepPair());
        if (cells.size() != cellCount)
            continue;
        bool ok = false;
        const int recId = cells.first().toInt(&ok);
        if (!ok)
            continue;
        fillRow(row, cells, rIdToSel, fallbackRecId, fallbackRow);
        selected = selected || recId == rIdToSel;
        formListParts::readConditionCells(mainWindow, paint, cells, 1 + columnFieldIds.size(), paintValues);
        filledRows << row;
    }

    listCells::finishColumns(ui->tbl_List, imageColumns, columnWidths);
    formListParts::paintRows(ui->tbl_List, paint, paintValues, filledRows);
    ui->tbl_List->setUpdatesEnabled(true);
    ui->tbl_List->show();
    ui->tbl_List->setColumnWidth(ui->tbl_List->columnCount() - 1, 1);

    if (!selected) {
        if (QTableWidgetItem *item = listCells::firstItem(ui->tbl_List, fallbackRow)) {
            ui->tbl_List->setCurrentItem(item);
            ui->tbl_List->selectRow(fallbackRow);
            curRecId = item->data(Qt::UserRole).toInt();
            prevRecId = curRecId;
        }
        if (rIdToSel != -1 && warnOnNavFail && mainWindow)
            mainWindow->warning(outOfRange);
    }
    endFill();
}

void avListEmail::endFill()
{
    filling = false;
    fillCompleted = true;
    if (notifyAfterFill)
        emit SelRecordChanged(curRecId, prevRecId, false);
}

void avListEmail::fillRow(int row, const QStringList &cells, int rIdToSel, int fallbackRecId, int &fallbackRow)
{
    const int recId = cells.first().toInt();
    int cell = 1;
    for (int column = 0; column < columnFields.size(); ++column) {
        omField *field = columnFields.at(column);
        if (hintColumns.at(column)) {
            QPushButton *button = listActions::hintButton(field, recId, false);
            connect(button, &QPushButton::pressed, this, &avListEmail::btnHintClicked);
            ui->tbl_List->setCellWidget(row, column, button);
            continue;
        }
        ui->tbl_List->setItem(row, column, cellItem(column, field, cells.at(cell++), recId));
    }
    if (recId == rIdToSel) {
        ui->tbl_List->setCurrentItem(listCells::firstItem(ui->tbl_List, row));
        ui->tbl_List->selectRow(row);
    } else if (recId == fallbackRecId) {
        fallbackRow = row;
    }
}

QTableWidgetItem *avListEmail::cellItem(int column, omField *field, const QString &text, int recId)
{
    QString shown = mainWindow ? mainWindow->displayValue(text, object, field, true, false) : text;
    // Text and execute fields show on one line.
    if (field->type == 4 || field->type == 28)
        shown = listCells::oneLine(shown);
    auto *item = new QTableWidgetItem;
    item->setData(Qt::UserRole, recId);
    item->setData(Qt::BackgroundRole, QStringLiteral("#66ffffff"));
    if (mainWindow)
        item->setTextAlignment(int(mainWindow->fieldAlignment(object, field)));
    if (imageColumns.contains(column)) {
        const QPixmap picture = shown.isEmpty() ? QPixmap() : pictures.forValue(shown, rowHeight());
        if (!picture.isNull()) {
            item->setData(Qt::DecorationRole, picture);
            item->setToolTip(shown);
        }
        return item;
    }
    if (columnWidths.contains(column) && mainWindow
        && mainWindow->programFontMetrics().horizontalAdvance(shown) > columnWidths.value(column))
        item->setToolTip(shown);
    item->setText(shown);
    return item;
}

void avListEmail::clearList()
{
    filling = true;
    ui->tbl_List->clearContents();
    ui->tbl_List->setRowCount(0);
    updateRecCount();
    filling = false;
}

bool avListEmail::isEmpty() const
{
    return ui->tbl_List->rowCount() == 0;
}

QString avListEmail::currentRowText() const
{
    return listCells::currentRowText(ui->tbl_List);
}

void avListEmail::selectFirstRow()
{
    if (ui->tbl_List->rowCount() == 0)
        return;
    if (QTableWidgetItem *item = listCells::firstItem(ui->tbl_List, 0)) {
        ui->tbl_List->setCurrentItem(item);
        item->setSelected(true);
    }
}

void avListEmail::setRefreshEnabled(bool enabled)
{
    ui->btn_Refresh->setEnabled(enabled);
    ui->btn_Journal->setEnabled(enabled);
}

// --- count label and paging

void avListEmail::updateRecCount()
{
    ui->labelRecCount->setText(trText(QStringLiteral("%1 of %2")).arg(ui->tbl_List->rowCount()).arg(page.totalCount));
    suppressPaging = true;
    listActions::applyPaging(ui->btn_Prev, ui->btn_Next, listPaging::buttonsAfterFill(page));
    suppressPaging = false;
    ui->framePaging->show();
}

void avListEmail::gotoNextPage()
{
    ++page.currentPage;
    updatePaging();
}

void avListEmail::gotoPreviousPage()
{
    page.currentPage = qMax(1, page.currentPage - 1);
    updatePaging();
}

void avListEmail::updatePaging()
{
    if (suppressPaging)
        return;
    listActions::enablePaging(ui->btn_Prev, ui->btn_Next, page.currentPage, page.filteredPages);
    emit PageChanged();
}

// --- selection, clicks and record actions

void avListEmail::listSelectionChanged()
{
    const QList<QTableWidgetItem *> selected = ui->tbl_List->selectedItems();
    if (selected.isEmpty()) {
        curRecId = -1;
        return;
    }
    QTableWidgetItem *first = selected.first();
    curRecId = first->data(Qt::UserRole).toInt();
    if (curRecId == -1 || filling)
        return;
    QTableWidgetItem *above = first->row() > 0 ? ui->tbl_List->item(first->row() - 1, first->column()) : nullptr;
    prevRecId = above ? above->data(Qt::UserRole).toInt() : -1;
    emit SelRecordChanged(curRecId, prevRecId, true);
}

void avListEmail::listItemClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    curRecId = item->data(Qt::UserRole).toInt();
    emit Click(curRecId);
}

void avListEmail::listItemDoubleClicked(QTableWidgetItem *item)
{
    if (!item || btnEdit->isHidden())
        return;
    curRecId = item->data(Qt::UserRole).toInt();
    emit DoubleClick(curRecId);
}

void avListEmail::btnCreateClicked()
{
    emit OpenModal(form->id, objId, -1, 1, false, -1);
}

void avListEmail::btnCopyClicked()
{
    emit OpenModal(form->id, objId, curRecId, 1, true, -1);
}

void avListEmail::btnEditClicked()
{
    emit Edit(curRecId);
}

// --- tabs, menu, keys and deletion

void avListEmail::activateFirstTab()
{
    ui->tab_List->setCurrentIndex(0);
}

void avListEmail::addFilterTab(QWidget *panel)
{
    if (!panel)
        return;
    ui->tab_List->addTab(panel, QIcon(QStringLiteral(":/tool/img/tool/filter.png")),
                         trText(QStringLiteral("Filter")));
    connect(panel, SIGNAL(ApplyClicked()), this, SLOT(activateFirstTab()));
}

void avListEmail::listContextMenu(QPoint pos)
{
    if (!menu || menu->actions().isEmpty())
        return;
    if (ui->tbl_List->itemAt(pos))
        menu->popup(ui->tbl_List->viewport()->mapToGlobal(pos));
}

bool avListEmail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->tbl_List && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Shift) {
            // Only the menu's Shift state follows; the key goes on.
            if (menu)
                menu->setShiftPressed(event->type() == QEvent::KeyPress);
            return QWidget::eventFilter(watched, event);
        }
        if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            key->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Delete && deleteAction) {
            deleteOne();
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void avListEmail::deleteOne()
{
    // Without a current record the host would be asked to delete record -1.
    if (curRecId == -1)
        return;
    emit DeleteRecord(objId, curRecId, !(menu && menu->shiftPressed()));
}

// --- hints, refresh and journal

void avListEmail::btnHintClicked()
{
    const QString data = listActions::hintRequest(qobject_cast<QPushButton *>(sender()), ui->tbl_List->viewport(),
                                                  objId, mainWindow, hintRect);
    if (!data.isEmpty())
        emit RequestData(Enums::RC_Hint, data.toUtf8());
}

void avListEmail::showHint(int code, const QString &text)
{
    listActions::showHint(hints, mainWindow, code, text, hintRect);
}

void avListEmail::btnRefreshClicked()
{
    setRefreshEnabled(false);
    emit RefreshData(curRecId);
}

void avListEmail::markJournalRead()
{
    journalReadMark = listActions::journalReadMark(mainWindow);
}

void avListEmail::btnJournalClicked()
{
    listActions::runJournal(mainWindow, journalReadMark);
}

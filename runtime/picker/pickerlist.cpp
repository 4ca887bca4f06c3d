#include "runtime/picker/pickerlist.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/listsortpart.h"
#include "widgets/paintdelegate.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QToolButton>


namespace {
const int firstRowHeight = 36;
}

pickerList::pickerList(MainHost *host, omObject *obj, bool canEdit, bool isMulti, QWidget *parent)
    : QWidget(parent), mainWindow(host), object(obj), editable(canEdit), multi(isMulti)
{
    objectId = object ? object->id : -1;
}

pickerList::~pickerList() = default;

void pickerList::setUp(const Form &widgets)
{
    form = widgets;
    paging.attach(form.prev, form.next, [this] { emit PageChanged(); });
    form.modalTop->setVisible(editable);
    form.prev->hide();
    form.next->hide();
    form.tabs->setTabText(0, object ? object->name : trText(QStringLiteral("List")));
    form.create->setText(trText(QStringLiteral("Create")));
    form.edit->setText(trText(QStringLiteral("Edit")));
    form.copy->setText(trText(QStringLiteral("Copy")));
    form.prev->setText(trText(QStringLiteral("Backward")));
    form.next->setText(trText(QStringLiteral("Forward")));
    styleButtons();
    form.table->verticalHeader()->setDefaultSectionSize(firstRowHeight);

    buildColumns();
    // The rules are made once: a changed object takes a new picker.
    paint.prepare(mainWindow, object, true);
    extraColumnRefs = paint.refs;
    form.table->setItemDelegate(new PaintDelegate(form.table));

    if (listFieldIds.isEmpty()) {
        for (QToolButton *button : {form.create, form.edit, form.copy, form.next})
            button->setEnabled(false);
        return;
    }
    wire();
}

void pickerList::styleButtons()
{
    if (usefulFunctions *useful = usefulFunctions::instance())
        useful->styleToolButtons(QList<QToolButton *>{form.create, form.edit, form.copy, form.prev, form.next},
                                 false);
}

void pickerList::buildColumns()
{
    columns = listCore::readObjectColumns(mainWindow, object, firstValueColumn(), !multi);
    listFieldIds = columns.ids;
    listColumnRefs = columns.refs;
    otherFieldIds = columns.otherIds;
    otherColumnRefs = columns.otherRefs;
    QStringList headers = columns.headers;
    if (multi)
        headers.prepend(QString());
    headers << QString();
    form.table->setColumnCount(headers.size());
    form.table->setHorizontalHeaderLabels(headers);
    form.table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void pickerList::wire()
{
    if (editable) {
        form.create->setShortcut(QKeySequence(Qt::Key_Insert));
        form.edit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_E));
        connect(form.create, &QToolButton::clicked, this, &pickerList::btnCreateClicked);
        connect(form.edit, &QToolButton::clicked, this, &pickerList::btnEditClicked);
        connect(form.copy, &QToolButton::clicked, this, &pickerList::btnCopyClicked);
    }
    connect(form.table, &QTableWidget::itemSelectionChanged, this, &pickerList::listSelectionChanged);
    connect(form.table, &QTableWidget::itemClicked, this, &pickerList::listItemClicked);
    connect(form.table, &QTableWidget::itemDoubleClicked, this, &pickerList::listItemDoubleClicked);
    form.prev->setShortcut(QKeySequence(Qt::Key_PageUp));
    form.next->setShortcut(QKeySequence(Qt::Key_PageDown));
    connect(form.prev, &QToolButton::clicked, this, &pickerList::gotoPreviousPage);
    connect(form.next, &QToolButton::clicked, this, &pickerList::gotoNextPage);
    if (mainWindow && mainWindow->mainWidget()) {
        form.table->installEventFilter(mainWindow->mainWidget());
        form.table->viewport()->installEventFilter(mainWindow->mainWidget());
    }
}

// --- request parts

QString pickerList::pageLimit()
{
    return paging.limit(mainWindow);
}

QString pickerList::sortOrder() const
{
    return listSort::sortPart(object, mainWindow);
}

void pickerList::resetPaging()
{
    paging.reset();
}

// --- filling

void pickerList::fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    styleButtons();
    listCore::clearTable(form.table, listCells::rowHeight(this));

    const QString text = QString::fromUtf8(section);
    QStringList rows;
    if (!listPaging::readSection(text, listCore::pageSize(mainWindow), paging.page, &rows))
        return;
    // The page stays as the answer gives it, even beyond the page count.
    bool ok = false;
    const int answeredPage = text.split(Str::sepParts()).value(3).toInt(&ok);
    if (ok && answeredPage >= 1)
        paging.page.currentPage = answeredPage;
    rowValues.clear();
    form.table->setRowCount(rows.size());
    form.edit->setEnabled(!rows.isEmpty());
    form.copy->setEnabled(!rows.isEmpty());

    if (rows.isEmpty()) {
        form.table->resizeColumnsToContents();
        updateRecCount();
        emit SelRecordChanged(currentRecId, prevRecId, false);
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
        return;
    }

    filling = true;
    listCore::beginFill(form.table, false);
    updateRecCount();
    pictures.load(mainWindow);

    int fallbackRow = 0;
    bool selected = false;
    const int cellCount = listFieldIds.size() + paint.refPairs.size() + 1;
    const QList<int> filledRows =
        listCore::fillRows(form.table, rows, cellCount, [&](int row, int recId, const QStringList &cells) {
            fillRow(row, cells, rIdToSel, fallbackRecId, fallbackRow);
            selected = selected || recId == rIdToSel;
            listCore::readConditionCells(mainWindow, paint.refPairs, cells, 1 + listFieldIds.size(), rowValues);
        });

    listCells::finishColumns(form.table, columns.imageColumns, columns.widths);
    listCore::paintRows(form.table, paint, rowValues, filledRows);
    form.table->setUpdatesEnabled(true);
    form.table->setColumnWidth(form.table->columnCount() - 1, 1);
    if (multi)
        form.table->resizeColumnToContents(0);

    if (!selected) {
        listCore::selectRow(form.table, fallbackRow);
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
    }
    filling = false;
    // The selection made while filling counts once it is complete.
    listSelectionChanged();
    emit SelRecordChanged(currentRecId, prevRecId, false);
}

void pickerList::fillRow(int row, const QStringList &cells, int rIdToSel, int fallbackRecId, int &fallbackRow)
{
    const int recId = cells.first().toInt();
    if (multi) {
        auto *check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Unchecked);
        check->setData(Qt::BackgroundRole, QStringLiteral("#66ffffff"));
        form.table->setItem(row, 0, check);
    }
    // Hint buttons are made as in the object list, but a press does nothing here.
    listCore::placeCells(
        form.table, row, recId, cells, columns.fields, columns.hints, firstValueColumn(), true, nullptr,
        [this, recId](int column, omField *field, const QString &text) { return cellItem(column, field, text, recId); });
    listCore::noteRow(form.table, row, recId, rIdToSel, fallbackRecId, fallbackRow);
}

QTableWidgetItem *pickerList::cellItem(int column, omField *field, const QString &text, int recId)
{
    // The single list shows zeros with their decimals; the multi list blanks
    // them and keeps texts whole.
    QString shown = mainWindow ? mainWindow->displayValue(text, object, field, multi, false) : text;
    if (!multi)
        shown = listCells::oneLine(shown);
    QTableWidgetItem *item =
        listCore::recordItem(recId, mainWindow ? int(mainWindow->fieldAlignment(object, field)) : -1);
    shown = listCore::projectItemName(mainWindow, field, shown);
    if (columns.imageColumns.contains(column) && !shown.isEmpty()) {
        item->setData(Qt::DecorationRole, pictures.forValue(shown, listCells::rowHeight(this)));
        item->setToolTip(shown);
        return item;
    }
    listCore::setCellText(item, shown, columns.widths.value(column), mainWindow);
    return item;
}

QTableWidgetItem *pickerList::valueItem(int row) const
{
    return listCore::firstItemFrom(form.table, row, firstValueColumn());
}

int pickerList::recIdOfRow(int row) const
{
    return listCore::recIdOfRow(form.table, row, firstValueColumn());
}

bool pickerList::isEmpty() const
{
    return form.table->rowCount() == 0;
}

// --- paging

void pickerList::gotoNextPage()
{
    paging.next();
}

void pickerList::gotoPreviousPage()
{
    paging.previous();
}

void pickerList::updateRecCount()
{
    form.count->setText(trText(QStringLiteral("%1 of %2")).arg(form.table->rowCount()).arg(paging.page.totalCount));
    paging.showButtons();
}

// --- selection and record buttons

void pickerList::listSelectionChanged()
{
    if (listCore::followSelection(form.table, filling, currentRecId, &prevRecId, firstValueColumn()))
        emit SelRecordChanged(currentRecId, prevRecId, true);
}

void pickerList::listItemClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    currentRecId = recIdOfRow(item->row());
    emit Click(currentRecId);
}

void pickerList::listItemDoubleClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    currentRecId = recIdOfRow(item->row());
    emit DoubleClick(currentRecId);
}

void pickerList::btnCreateClicked()
{
    emit OpenModal(objectId, -1, 1, false);
}

void pickerList::btnEditClicked()
{
    emit Edit(currentRecId);
}

void pickerList::btnCopyClicked()
{
    emit OpenModal(objectId, currentRecId, 1, true);
}

void pickerList::activateFirstTab()
{
    form.tabs->setCurrentIndex(0);
}

#include "runtime/picker/pickerlist.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "runtime/lists/listactions.h"
#include "runtime/lists/listsortpart.h"
#include "widgets/paintdelegate.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QToolButton>

using listCells::isImageRadio;
using listCells::isPassword;
using listCells::stringWidth;
using listCells::suffixOf;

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
    QStringList headers;
    if (multi)
        headers << QString();
    if (object) {
        for (omField *field : object->fields) {
            if (!field || !omField::isValueType(field->type) || isPassword(field))
                continue;
            if (field->type == 29) {
                if (multi)
                    continue;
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
                omObject *linked =
                    mainWindow ? mainWindow->objById(static_cast<omObjLinkField *>(field)->linkedObjectId) : nullptr;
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
            const int column = firstValueColumn() + columnFields.size();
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
    }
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
    return listPaging::pageLimit(page.currentPage, mainWindow ? mainWindow->pageSize() : 500, &offset);
}

QString pickerList::sortOrder() const
{
    MainHost *host = mainWindow;
    return listSort::sortPart(object, [host](int id) { return host ? host->objById(id) : nullptr; });
}

void pickerList::resetPaging()
{
    page.currentPage = 1;
    page.filteredCount = 0;
    offset = 0;
}

// --- filling

void pickerList::fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    styleButtons();
    form.table->clearContents();
    form.table->setRowCount(0);
    form.table->verticalHeader()->setDefaultSectionSize(listCells::rowHeight(this));
    form.table->verticalHeader()->setMinimumSectionSize(1);
    form.table->horizontalHeader()->setMinimumSectionSize(1);

    const QString text = QString::fromUtf8(section);
    QStringList rows;
    const int pageSize = mainWindow ? mainWindow->pageSize() : 500;
    if (!listPaging::readSection(text, pageSize, page, &rows))
        return;
    // The page stays as the answer gives it, even beyond the page count.
    bool ok = false;
    const int answeredPage = text.split(Str::sepParts()).value(3).toInt(&ok);
    if (ok && answeredPage >= 1)
        page.currentPage = answeredPage;
    rowValues.clear();
    form.table->setRowCount(rows.size());
    form.edit->setEnabled(!rows.isEmpty());
    form.copy->setEnabled(!rows.isEmpty());

    const QString outOfRange = trText(QStringLiteral("Record is out of filter range."));
    if (rows.isEmpty()) {
        form.table->resizeColumnsToContents();
        updateRecCount();
        emit SelRecordChanged(currentRecId, prevRecId, false);
        if (rIdToSel != -1 && warnOnNavFail && mainWindow)
            mainWindow->warning(outOfRange);
        return;
    }

    filling = true;
    form.table->setUpdatesEnabled(false);
    updateRecCount();
    form.table->clearSelection();
    pictures.load(mainWindow);

    int fallbackRow = 0;
    bool selected = false;
    QList<int> filledRows;
    const int cellCount = listFieldIds.size() + paint.refPairs.size() + 1;
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList cells = rows.at(row).split(Str::sepPair());
        if (cells.size() != cellCount)
            continue;
        bool isNumber = false;
        const int recId = cells.first().toInt(&isNumber);
        if (!isNumber)
            continue;
        fillRow(row, cells, rIdToSel, fallbackRecId, fallbackRow);
        if (recId == rIdToSel)
            selected = true;
        collectRowValues(cells);
        filledRows << row;
    }

    listCells::finishColumns(form.table, imageColumns, fixedWidths);
    applyRowColours(filledRows);
    form.table->setUpdatesEnabled(true);
    form.table->setColumnWidth(form.table->columnCount() - 1, 1);
    if (multi)
        form.table->resizeColumnToContents(0);

    if (!selected) {
        selectRow(fallbackRow);
        if (rIdToSel != -1 && warnOnNavFail && mainWindow)
            mainWindow->warning(outOfRange);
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
    int cell = 1;
    for (int index = 0; index < columnFields.size(); ++index) {
        const int column = firstValueColumn() + index;
        omField *field = columnFields.at(index);
        if (hintColumns.at(index)) {
            // Made as in the object list, but a press does nothing here.
            form.table->setCellWidget(row, column, listActions::hintButton(field, recId, true));
            continue;
        }
        form.table->setItem(row, column, cellItem(column, field, cells.at(cell++), recId));
    }
    if (recId == rIdToSel)
        selectRow(row);
    else if (recId == fallbackRecId)
        fallbackRow = row;
}

QTableWidgetItem *pickerList::cellItem(int column, omField *field, const QString &text, int recId)
{
    // The single list shows zeros with their decimals; the multi list blanks
    // them and keeps texts whole.
    QString shown = mainWindow ? mainWindow->displayValue(text, object, field, multi, false) : text;
    if (!multi)
        shown = listCells::oneLine(shown);
    auto *item = new QTableWidgetItem;
    item->setData(Qt::UserRole, recId);
    item->setData(Qt::BackgroundRole, QStringLiteral("#66ffffff"));
    if (mainWindow)
        item->setTextAlignment(int(mainWindow->fieldAlignment(object, field)));
    if (field->type == 10 && static_cast<omObjLinkField *>(field)->linkedObjectId == 0 && mainWindow) {
        bool ok = false;
        const int id = shown.toInt(&ok);
        if (ok) {
            if (omObject *named = mainWindow->objById(id))
                shown = named->name;
            else if (omForm *named = mainWindow->formById(id))
                shown = named->name;
        }
    }
    if (imageColumns.contains(column) && !shown.isEmpty()) {
        item->setData(Qt::DecorationRole, pictures.forValue(shown, listCells::rowHeight(this)));
        item->setToolTip(shown);
        return item;
    }
    if (fixedWidths.contains(column) && mainWindow
        && mainWindow->programFontMetrics().horizontalAdvance(shown) > fixedWidths.value(column))
        item->setToolTip(shown);
    item->setText(shown);
    return item;
}

void pickerList::selectRow(int row)
{
    QTableWidgetItem *first = multi ? form.table->item(row, 0) : listCells::firstItem(form.table, row);
    if (!first)
        return;
    form.table->setCurrentItem(first);
    form.table->selectRow(row);
}

QTableWidgetItem *pickerList::valueItem(int row) const
{
    for (int column = firstValueColumn(); column < form.table->columnCount(); ++column)
        if (QTableWidgetItem *item = form.table->item(row, column))
            return item;
    return nullptr;
}

int pickerList::recIdOfRow(int row) const
{
    const QTableWidgetItem *item = valueItem(row);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void pickerList::collectRowValues(const QStringList &cells)
{
    if (paint.pairs.isEmpty())
        return;
    const int firstExtra = 1 + listFieldIds.size();
    for (const Pair &pair : qAsConst(paint.pairs)) {
        omObject *owner = mainWindow ? mainWindow->objById(pair.first) : nullptr;
        omField *field = owner ? omObject::fieldById(owner, pair.second) : nullptr;
        if (!field)
            continue;
        const int index = firstExtra + paint.refPairs.indexOf(pair);
        const QString raw = index < cells.size() ? cells.at(index) : QString();
        rowValues[pair] << (mainWindow ? mainWindow->displayValue(raw, owner, field, false, false) : raw);
    }
}

void pickerList::applyRowColours(const QList<int> &filledRows)
{
    if (paint.pairs.isEmpty() || paint.rules.isEmpty())
        return;
    for (int row : filledRows) {
        QHash<Pair, QString> values;
        for (auto it = rowValues.begin(); it != rowValues.end(); ++it) {
            if (it.value().isEmpty())
                return;
            values.insert(it.key(), it.value().takeFirst());
        }
        QHash<QString, QString> named;
        for (auto it = paint.columnPairs.constBegin(); it != paint.columnPairs.constEnd(); ++it) {
            if (values.contains(it.value()))
                named.insert(it.key(), values.value(it.value()));
        }
        const int rule = paintRules::firstHoldingRule(paint.rules, named);
        if (rule < 0 || paint.rules.at(rule).colour.isEmpty())
            continue;
        for (int column = 0; column < form.table->columnCount(); ++column) {
            if (QTableWidgetItem *item = form.table->item(row, column))
                item->setData(Qt::BackgroundRole, paint.rules.at(rule).colour);
        }
    }
}

bool pickerList::isEmpty() const
{
    return form.table->rowCount() == 0;
}

// --- paging

void pickerList::gotoNextPage()
{
    ++page.currentPage;
    updatePaging();
}

void pickerList::gotoPreviousPage()
{
    page.currentPage = qMax(1, page.currentPage - 1);
    updatePaging();
}

void pickerList::updatePaging()
{
    if (suppressPaging)
        return;
    listActions::enablePaging(form.prev, form.next, page.currentPage, page.totalPages);
    emit PageChanged();
}

void pickerList::updateRecCount()
{
    form.count->setText(trText(QStringLiteral("%1 of %2")).arg(form.table->rowCount()).arg(page.totalCount));
    suppressPaging = true;
    listActions::applyPaging(form.prev, form.next, listPaging::buttonsAfterFill(page));
    suppressPaging = false;
}

// --- selection and record buttons

void pickerList::listSelectionChanged()
{
    const QList<QTableWidgetItem *> selected = form.table->selectedItems();
    if (selected.isEmpty()) {
        currentRecId = -1;
        return;
    }
    const int row = selected.first()->row();
    currentRecId = recIdOfRow(row);
    if (currentRecId == -1 || filling)
        return;
    prevRecId = row > 0 ? recIdOfRow(row - 1) : -1;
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

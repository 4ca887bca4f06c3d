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
    : QWidget(parent), mainWindow(host), object(obj), editable(canEdit), multi(isMulti), records(this, host)
{
    objectId = object ? object->id : -1;
}

pickerList::~pickerList() = default;

void pickerList::setUp(const Form &widgets)
{
    form = widgets;
    records.setTable(form.table, &currentRecId, &prevRecId, firstValueColumn());
    records.paging.attach(form.prev, form.next, [this] { emit PageChanged(); });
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
    records.paint.prepare(mainWindow, object, true);
    extraColumnRefs = records.paint.refs;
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
    takeColumns(columns);
    QStringList headers = columns.headers;
    if (multi)
        headers.prepend(QString());
    listCore::setColumnTitles(form.table, headers);
}

void pickerList::wire()
{
    if (editable) {
        form.create->setShortcut(QKeySequence(Qt::Key_Insert));
        form.edit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_E));
        records.wireRecordButtons(form.create, form.edit, form.copy);
        connect(&records, &recordTable::OpenCard, this,
                [this](int recId, bool copy) { emit OpenModal(objectId, recId, 1, copy); });
        connect(&records, &recordTable::EditRecord, this, &pickerList::Edit);
    }
    records.followSelection();
    records.followClicks();
    records.followDoubleClicks();
    connect(&records, &recordTable::SelRecordChanged, this, &pickerList::SelRecordChanged);
    connect(&records, &recordTable::Click, this, &pickerList::Click);
    connect(&records, &recordTable::DoubleClick, this, &pickerList::DoubleClick);
    records.wirePaging(form.prev, form.next, [this] { emit PageChanged(); });
    records.shareEvents();
}

// --- request parts

QString pickerList::sortOrder() const
{
    return listSort::sortPart(object, mainWindow);
}

// --- filling

void pickerList::fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail)
{
    styleButtons();
    records.emptyTable();

    const QString text = QString::fromUtf8(section);
    QStringList rows;
    if (!listPaging::readSection(text, listCore::pageSize(mainWindow), records.paging.page, &rows))
        return;
    // The page stays as the answer gives it, even beyond the page count.
    bool ok = false;
    const int answeredPage = text.split(Str::sepParts()).value(3).toInt(&ok);
    if (ok && answeredPage >= 1)
        records.paging.page.currentPage = answeredPage;
    records.makeRows(rows.size());
    form.edit->setEnabled(!rows.isEmpty());
    form.copy->setEnabled(!rows.isEmpty());

    if (rows.isEmpty()) {
        records.emptyPage(rIdToSel, warnOnNavFail, [this] { updateRecCount(); });
        return;
    }

    updateRecCount();
    const int values = listFieldIds.size();
    const recordTable::page page = records.fillPage(
        rows.size(), [&rows](int row) { return rows.at(row).split(Str::sepPair()); }, 1 + values + records.paint.refPairs.size(),
        1 + values, rIdToSel, fallbackRecId, [this](int row, int recId, const QStringList &cells) { fillRow(row, recId, cells); },
        false);
    records.finishPage(page, columns.imageColumns, columns.widths);
    if (multi)
        form.table->resizeColumnToContents(0);
    records.selectFallback(page, rIdToSel, warnOnNavFail, false);
    records.filling = false;
    // The selection made while filling counts once it is complete.
    if (listCore::followSelection(form.table, false, currentRecId, &prevRecId, firstValueColumn()))
        emit SelRecordChanged(currentRecId, prevRecId, true);
    emit SelRecordChanged(currentRecId, prevRecId, false);
}

void pickerList::fillRow(int row, int recId, const QStringList &cells)
{
    if (multi) {
        auto *check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Unchecked);
        check->setData(Qt::BackgroundRole, QStringLiteral("#66ffffff"));
        form.table->setItem(row, 0, check);
    }
    // Hint buttons are made as in the object list, but a press does nothing here.
    records.placeRow(
        row, recId, cells, columns.fields, columns.hints, true,
        [this, recId](int column, omField *field, const QString &text) { return cellItem(column, field, text, recId); },
        false);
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
        item->setData(Qt::DecorationRole, records.pictures.forValue(shown, listCells::rowHeight(this)));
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

void pickerList::updateRecCount()
{
    records.showCount(form.count, records.paging.page.totalCount);
    records.paging.showButtons();
}

void pickerList::activateFirstTab()
{
    form.tabs->setCurrentIndex(0);
}

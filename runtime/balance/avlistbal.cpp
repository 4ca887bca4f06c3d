#include "runtime/balance/avlistbal.h"

#include "ui_avlistbal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "model/fields/omfield.h"
#include "model/forms/omformbal.h"
#include "model/omobject.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/listsortpart.h"
#include "widgets/paintdelegate.h"

#include <QHeaderView>
#include <QTableWidgetItem>
#include <QToolButton>

avListBal::avListBal(MainHost *host, omFormBal *balanceForm, omObject *obj)
    : QWidget(host ? host->mainWidget() : nullptr)
    , ui(std::make_unique<Ui::avListBal>())
    , mainWindow(host)
    , form(balanceForm)
    , object(obj)
    , records(this, host)
{
    ui->setupUi(this);
    objId = object ? object->id : (form ? form->objId : -1);
    records.setTable(ui->tbl_List, &curRecId);
    records.paging.attach(ui->btn_Prev, ui->btn_Next, [this] { emit PageChanged(); });
    setTabTitleAndIcon();
    buildColumns();

    // Condition values are literals; a number must be written in the neutral form.
    records.paint.prepare(mainWindow, object, true);
    takeConditions(records.paint);
    ui->tbl_List->setItemDelegate(new PaintDelegate(ui->tbl_List));
    ui->tbl_List->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tbl_List->horizontalHeader()->setMinimumSectionSize(1);
    ui->tbl_List->horizontalHeader()->setHighlightSections(false);

    const bool remote = mainWindow && !mainWindow->isLocal();
    ui->btn_Refresh->setVisible(remote);
    ui->btn_Journal->setVisible(remote);
    ui->btn_Refresh->setEnabled(false);
    ui->btn_Journal->setEnabled(false);
    ui->btn_Prev->setEnabled(false);

    if (!columnFieldIds.isEmpty())
        wire();
}

avListBal::~avListBal() = default;

// --- construction

void avListBal::setTabTitleAndIcon()
{
    ui->tab_List->setTabText(0, object ? object->name : trText(QStringLiteral("List")));
    const QString name = form ? form->name : QString();
    ui->tab_List->setTabIcon(0, listCore::tabIcon(mainWindow, this, name, QIcon(QStringLiteral(":/ctrl/img/ctrl/form_balance.png"))));
    if (uiPrefs::iconSize.isValid())
        ui->tab_List->setIconSize(uiPrefs::iconSize);
}

// The object's own fields shown in lists; a hint field is a plain text cell here.
void avListBal::buildColumns()
{
    formListParts::Columns columns;
    if (object) {
        for (omField *field : object->fields) {
            if (!field || !omField::isValueType(field->type) || listCells::isPassword(field) || field->display != 1)
                continue;
            formListParts::addColumn(columns, mainWindow, object, field, false, false);
        }
    }
    takeColumns(columns, ui->tbl_List);
}

void avListBal::wire()
{
    connect(ui->tbl_List, &QTableWidget::itemSelectionChanged, this, &avListBal::listSelectionChanged);
    records.wirePaging(ui->btn_Prev, ui->btn_Next, [this] { emit PageChanged(); });
    // The host reloads the page on PageChanged.
    records.wireRefresh(
        ui->btn_Refresh,
        [this] {
            ui->btn_Refresh->setEnabled(false);
            ui->btn_Journal->setEnabled(false);
            emit PageChanged();
        },
        false);
    connect(ui->btn_Journal, &QToolButton::clicked, this, &avListBal::btnJournalClicked);
    records.shareEvents();
}

// --- request parts

QString avListBal::sortOrder() const
{
    return listSort::sortPart(object, mainWindow);
}

// --- filling

void avListBal::fillList(const QByteArray &section, int rIdToSel, bool warnOnNavFail)
{
    records.emptyTable();
    QStringList rows;
    const QStringList parts = QString::fromUtf8(section).split(Str::sepParts());
    if (!formListParts::readHeader(parts, listCore::pageSize(mainWindow), true, records.paging.page, &rows))
        return;
    records.makeRows(rows.size());

    if (rows.isEmpty()) {
        curRecId = -1;
        records.showEmpty();
        updateRecCount();
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
        return;
    }

    updateRecCount();
    const int values = answeredCount();
    // Without the record to select the first row is selected.
    const recordTable::page page = records.fillPage(
        rows.size(), [&rows](int row) { return rows.at(row).split(Str::sepPair()); }, 1 + values + conditionPairs.size(),
        1 + values, rIdToSel, -1,
        [this](int row, int recId, const QStringList &cells) { fillRow(row, recId, placedCells(cells)); });
    records.selectFallback(page, rIdToSel, warnOnNavFail, false);
    // Condition values are read in the locale.
    records.finishPage(page, imageColumns, columnWidths, paintRules::readLocaleNumber);
    records.filling = false;
}

void avListBal::fillRow(int row, int recId, const QStringList &cells)
{
    for (int column = 0; column < columnFields.size(); ++column) {
        omField *field = columnFields.at(column);
        const QString text = cells.at(column + 1);
        const QString shown = mainWindow ? mainWindow->displayValue(text, object, field, true, false) : text;
        QTableWidgetItem *item =
            listCore::recordItem(recId, mainWindow ? int(mainWindow->fieldAlignment(object, field)) : -1);
        if (imageColumns.contains(column))
            listCore::setFoundPicture(item, shown, records.pictures, records.rowHeight());
        else
            item->setText(shown);
        ui->tbl_List->setItem(row, column, item);
    }
}

void avListBal::clearList()
{
    curRecId = -1;
    records.clearRows();
    updateRecCount();
}

QString avListBal::currentRowKey() const
{
    const QList<QTableWidgetItem *> selected = ui->tbl_List->selectedItems();
    if (selected.isEmpty())
        return QString();
    return QString::number(selected.first()->data(Qt::UserRole).toInt());
}

// --- selection and paging

void avListBal::listSelectionChanged()
{
    if (listCore::followSelection(ui->tbl_List, records.filling, curRecId, nullptr))
        emit SelRecordChanged(curRecId, true);
}

void avListBal::gotoNextPage()
{
    records.paging.next();
}

void avListBal::gotoPreviousPage()
{
    records.paging.previous();
}

void avListBal::updateRecCount()
{
    if (!(form && form->hideRecordCount))
        records.showCount(ui->labelRecCount, records.paging.page.totalCount);
    records.paging.showButtons();
}

// --- tabs, refresh and journal

void avListBal::activateFirstTab()
{
    ui->tab_List->setCurrentIndex(0);
}

void avListBal::addFilterTab(QWidget *panel)
{
    listCore::addFilterTab(ui->tab_List, panel, this);
}

void avListBal::enableRefresh()
{
    ui->btn_Refresh->setEnabled(true);
    ui->btn_Journal->setEnabled(true);
}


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
{
    ui->setupUi(this);
    objId = object ? object->id : (form ? form->objId : -1);
    paging.attach(ui->btn_Prev, ui->btn_Next, [this] { emit PageChanged(); });
    setTabTitleAndIcon();
    buildColumns();

    // Condition values are literals; a number must be written in the neutral form.
    paint.prepare(mainWindow, object, true);
    conditionPairs = paint.refPairs;
    conditionRefs = paint.refs;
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
    columnFields = columns.fields;
    columnFieldIds = columns.ids;
    columnRefs = columns.refs;
    imageColumns = columns.imageColumns;
    columnWidths = columns.widths;
    QStringList headers = columns.headers;
    headers << QString();
    ui->tbl_List->setColumnCount(headers.size());
    ui->tbl_List->setHorizontalHeaderLabels(headers);
}

void avListBal::wire()
{
    connect(ui->tbl_List, &QTableWidget::itemSelectionChanged, this, &avListBal::listSelectionChanged);
    ui->btn_Prev->setShortcut(QKeySequence(Qt::Key_PageUp));
    ui->btn_Next->setShortcut(QKeySequence(Qt::Key_PageDown));
    connect(ui->btn_Prev, &QToolButton::clicked, this, &avListBal::gotoPreviousPage);
    connect(ui->btn_Next, &QToolButton::clicked, this, &avListBal::gotoNextPage);
    connect(ui->btn_Refresh, &QToolButton::clicked, this, &avListBal::btnRefreshClicked);
    connect(ui->btn_Journal, &QToolButton::clicked, this, &avListBal::btnJournalClicked);
    if (mainWindow && mainWindow->mainWidget()) {
        ui->tbl_List->installEventFilter(mainWindow->mainWidget());
        ui->tbl_List->viewport()->installEventFilter(mainWindow->mainWidget());
    }
}

// --- request parts

QString avListBal::pageLimit()
{
    return paging.limit(mainWindow);
}

QString avListBal::sortOrder() const
{
    return listSort::sortPart(object, mainWindow);
}

void avListBal::resetPaging()
{
    paging.reset();
}

// --- filling

int avListBal::rowHeight() const
{
    return listCells::rowHeight(this);
}

void avListBal::fillList(const QByteArray &section, int rIdToSel, bool warnOnNavFail)
{
    filling = true;
    listCore::clearTable(ui->tbl_List, rowHeight());

    QStringList rows;
    const QStringList parts = QString::fromUtf8(section).split(Str::sepParts());
    if (!formListParts::readHeader(parts, listCore::pageSize(mainWindow), true, paging.page, &rows)) {
        filling = false;
        return;
    }
    paintValues.clear();
    ui->tbl_List->setRowCount(rows.size());

    if (rows.isEmpty()) {
        curRecId = -1;
        ui->tbl_List->resizeColumnsToContents();
        updateRecCount();
        filling = false;
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
        return;
    }

    listCore::beginFill(ui->tbl_List);
    updateRecCount();
    pictures.load(mainWindow);

    const int cellCount = 1 + columnFieldIds.size() + conditionPairs.size();
    bool selected = false;
    const QList<int> filledRows =
        listCore::fillRows(ui->tbl_List, rows, cellCount, [&](int row, int recId, const QStringList &cells) {
            fillRow(row, cells, rIdToSel);
            selected = selected || recId == rIdToSel;
            listCore::readConditionCells(mainWindow, paint.refPairs, cells, 1 + columnFieldIds.size(), paintValues);
        });

    if (!selected) {
        listCore::selectRow(ui->tbl_List, 0);
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
    }
    finishFill(filledRows);
}

void avListBal::fillRow(int row, const QStringList &cells, int rIdToSel)
{
    const int recId = cells.first().toInt();
    for (int column = 0; column < columnFields.size(); ++column) {
        omField *field = columnFields.at(column);
        const QString text = cells.at(column + 1);
        const QString shown = mainWindow ? mainWindow->displayValue(text, object, field, true, false) : text;
        QTableWidgetItem *item =
            listCore::recordItem(recId, mainWindow ? int(mainWindow->fieldAlignment(object, field)) : -1);
        if (imageColumns.contains(column))
            listCore::setFoundPicture(item, shown, pictures, rowHeight());
        else
            item->setText(shown);
        ui->tbl_List->setItem(row, column, item);
    }
    if (recId == rIdToSel)
        listCore::selectRow(ui->tbl_List, row);
}

void avListBal::finishFill(const QList<int> &filledRows)
{
    listCells::finishColumns(ui->tbl_List, imageColumns, columnWidths);
    listCore::paintRows(ui->tbl_List, paint, paintValues, filledRows, paintRules::readLocaleNumber);
    listCore::showFilled(ui->tbl_List);
    filling = false;
}

void avListBal::clearList()
{
    filling = true;
    ui->tbl_List->clearContents();
    ui->tbl_List->setRowCount(0);
    curRecId = -1;
    updateRecCount();
    filling = false;
}

bool avListBal::isEmpty() const
{
    return ui->tbl_List->rowCount() == 0;
}

QString avListBal::currentRowText() const
{
    return listCells::currentRowText(ui->tbl_List);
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
    if (listCore::followSelection(ui->tbl_List, filling, curRecId, nullptr))
        emit SelRecordChanged(curRecId, true);
}

void avListBal::gotoNextPage()
{
    paging.next();
}

void avListBal::gotoPreviousPage()
{
    paging.previous();
}

void avListBal::updateRecCount()
{
    if (!(form && form->hideRecordCount))
        ui->labelRecCount->setText(
            trText(QStringLiteral("%1 of %2")).arg(ui->tbl_List->rowCount()).arg(paging.page.totalCount));
    paging.showButtons();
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

// The host reloads the page on PageChanged.
void avListBal::btnRefreshClicked()
{
    ui->btn_Refresh->setEnabled(false);
    ui->btn_Journal->setEnabled(false);
    emit PageChanged();
}

void avListBal::markJournalRead()
{
    journal.take(mainWindow);
}

void avListBal::btnJournalClicked()
{
    journal.run(mainWindow);
}

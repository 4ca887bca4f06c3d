#include "runtime/balance/avlistbal.h"

#include "ui_avlistbal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "model/fields/omfield.h"
#include "model/forms/omformbal.h"
#include "model/omobject.h"
#include "runtime/lists/listactions.h"
#include "runtime/lists/listsortpart.h"
#include "runtime/lists/projectimages.h"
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
    QIcon icon(QStringLiteral(":/ctrl/img/ctrl/form_balance.png"));
    const QSize iconSize = uiPrefs::iconSize;
    const int height = iconSize.height() > 0 ? iconSize.height() : fontMetrics().height() + 6;
    const QString name = form ? form->name : QString();
    const QString file =
        projectImages::imageFiles(projectImages::resourceFolder(mainWindow)).value(projectImages::key(name));
    const QPixmap image(file);
    if (!name.isEmpty() && !file.isEmpty() && !image.isNull())
        icon = QIcon(image.scaledToHeight(height, Qt::SmoothTransformation));
    ui->tab_List->setTabIcon(0, icon);
    if (iconSize.isValid())
        ui->tab_List->setIconSize(iconSize);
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
    return listPaging::pageLimit(page.currentPage, mainWindow ? mainWindow->pageSize() : 500, &offset);
}

QString avListBal::sortOrder() const
{
    MainHost *host = mainWindow;
    return listSort::sortPart(object, [host](int id) { return host ? host->objById(id) : nullptr; });
}

void avListBal::resetPaging()
{
    page.currentPage = 1;
    page.filteredCount = 0;
    offset = 0;
}

// --- filling

int avListBal::rowHeight() const
{
    return listCells::rowHeight(this);
}

void avListBal::fillList(const QByteArray &section, int rIdToSel, bool warnOnNavFail)
{
    filling = true;
    ui->tbl_List->clearContents();
    ui->tbl_List->setRowCount(0);
    ui->tbl_List->verticalHeader()->setDefaultSectionSize(rowHeight());
    ui->tbl_List->verticalHeader()->setMinimumSectionSize(1);

    QStringList rows;
    const QStringList parts = QString::fromUtf8(section).split(Str::sepParts());
    if (!formListParts::readHeader(parts, mainWindow ? mainWindow->pageSize() : 500, true, page, &rows)) {
        filling = false;
        return;
    }
    paintValues.clear();
    ui->tbl_List->setRowCount(rows.size());

    const QString outOfRange = trText(QStringLiteral("Record is out of filter range."));
    if (rows.isEmpty()) {
        curRecId = -1;
        ui->tbl_List->resizeColumnsToContents();
        updateRecCount();
        filling = false;
        if (rIdToSel != -1 && warnOnNavFail && mainWindow)
            mainWindow->warning(outOfRange);
        return;
    }

    ui->tbl_List->setUpdatesEnabled(false);
    ui->tbl_List->hide();
    updateRecCount();
    ui->tbl_List->clearSelection();
    pictures.load(mainWindow);

    const int cellCount = 1 + columnFieldIds.size() + conditionPairs.size();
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
        fillRow(row, cells, rIdToSel);
        selected = selected || recId == rIdToSel;
        formListParts::readConditionCells(mainWindow, paint, cells, 1 + columnFieldIds.size(), paintValues);
        filledRows << row;
    }

    if (!selected) {
        if (QTableWidgetItem *item = ui->tbl_List->item(0, 0)) {
            ui->tbl_List->setCurrentItem(item);
            ui->tbl_List->selectRow(0);
        }
        if (rIdToSel != -1 && warnOnNavFail && mainWindow)
            mainWindow->warning(outOfRange);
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
        } else {
            item->setText(shown);
        }
        ui->tbl_List->setItem(row, column, item);
    }
    if (recId == rIdToSel) {
        ui->tbl_List->setCurrentItem(ui->tbl_List->item(row, 0));
        ui->tbl_List->selectRow(row);
    }
}

void avListBal::finishFill(const QList<int> &filledRows)
{
    listCells::finishColumns(ui->tbl_List, imageColumns, columnWidths);
    formListParts::paintRows(ui->tbl_List, paint, paintValues, filledRows, formListParts::readLocaleNumber);
    ui->tbl_List->setUpdatesEnabled(true);
    ui->tbl_List->show();
    ui->tbl_List->setColumnWidth(ui->tbl_List->columnCount() - 1, 1);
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
    const QList<QTableWidgetItem *> selected = ui->tbl_List->selectedItems();
    curRecId = selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
    if (filling || curRecId == -1)
        return;
    emit SelRecordChanged(curRecId, true);
}

void avListBal::gotoNextPage()
{
    ++page.currentPage;
    updatePaging();
}

void avListBal::gotoPreviousPage()
{
    page.currentPage = qMax(1, page.currentPage - 1);
    updatePaging();
}

void avListBal::updatePaging()
{
    if (suppressPaging)
        return;
    listActions::enablePaging(ui->btn_Prev, ui->btn_Next, page.currentPage, page.filteredPages);
    emit PageChanged();
}

void avListBal::updateRecCount()
{
    if (!(form && form->hideRecordCount))
        ui->labelRecCount->setText(
            trText(QStringLiteral("%1 of %2")).arg(ui->tbl_List->rowCount()).arg(page.totalCount));
    suppressPaging = true;
    listActions::applyPaging(ui->btn_Prev, ui->btn_Next, listPaging::buttonsAfterFill(page));
    suppressPaging = false;
}

// --- tabs, refresh and journal

void avListBal::activateFirstTab()
{
    ui->tab_List->setCurrentIndex(0);
}

void avListBal::addFilterTab(QWidget *panel)
{
    if (!panel)
        return;
    ui->tab_List->addTab(panel, QIcon(QStringLiteral(":/tool/img/tool/filter.png")),
                         trText(QStringLiteral("Filter")));
    connect(panel, SIGNAL(ApplyClicked()), this, SLOT(activateFirstTab()));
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
    journalReadMark = listActions::journalReadMark(mainWindow);
}

void avListBal::btnJournalClicked()
{
    listActions::runJournal(mainWindow, journalReadMark);
}

/*
 * Runs the record table of a list for the widget that owns it: it turns table and button signals
 * into its own signals and fills the table page by page. setTable comes first, as the wiring and
 * filling work on the table it stores. A fill sizes the table with makeRows, then goes through
 * fillPage, finishPage, selectFallback and endFill, handing on the page that fillPage returns. The
 * filling flag spans that whole path and is passed along with each selection change.
 */
#include "runtime/lists/recordtable.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "runtime/lists/listactions.h"
#include "widgets/hintwidget.h"
#include "widgets/menus/smartcontextmenu.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QToolButton>

recordTable::recordTable(QWidget *owner, MainHost *mainHost) : host(mainHost), list(owner) {}

recordTable::~recordTable() = default;

void recordTable::setTable(QTableWidget *recordsTable, int *rec, int *prev, int first)
{
    table = recordsTable;
    // The ids are kept by pointer, so writes here reach the caller's variables, which must outlive
    // this object. Without rec the object's own id is used; prev may stay null, and -1 is then
    // reported as the previous record.
    recId = rec ? rec : &ownRecId;
    prevRecId = prev;
    firstColumn = first;
}

// --- what the table's signals do

int recordTable::rowRecord(const QTableWidgetItem *item) const
{
    // A check column's item carries no record: the row's value item does.
    return firstColumn > 0 ? listCore::recIdOfRow(table, item->row(), firstColumn) : listCore::recIdOf(item);
}

void recordTable::followSelection()
{
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] {
        // filling is read when the signal arrives, so one connection serves both filling and
        // normal use. The true sent here tells a selection change from the false that endFill
        // sends.
        if (listCore::followSelection(table, filling, record(), prevRecId, firstColumn))
            emit SelRecordChanged(record(), prevRecId ? *prevRecId : -1, true);
    });
}

void recordTable::followClicks()
{
    connect(table, &QTableWidget::itemClicked, this, [this](QTableWidgetItem *item) {
        if (!item)
            return;
        // The record is stored before the signal goes out, so receivers that read the shared id
        // find the clicked row.
        record() = rowRecord(item);
        emit Click(record());
    });
}

void recordTable::followDoubleClicks(const std::function<bool()> &allowed)
{
    connect(table, &QTableWidget::itemDoubleClicked, this, [this, allowed](QTableWidgetItem *item) {
        // allowed is asked at each double click, not once at wiring; an empty function means no
        // restriction.
        if (!item || (allowed && !allowed()))
            return;
        record() = rowRecord(item);
        emit DoubleClick(record());
    });
}

void recordTable::popUp(QMenu *menu)
{
    // Qt emits this signal only while the table's context menu policy is Qt::CustomContextMenu.
    // The menu is held by plain pointer and must outlive the connection.
    connect(table, &QTableWidget::customContextMenuRequested, this,
            [this, menu](QPoint pos) { listCore::popupOnItem(menu, table, pos); });
}

void recordTable::takeKeys(smartContextMenu *menu, bool consume, const std::function<void()> &remove)
{
    keyMenu = menu;
    consumeShift = consume;
    deleteOne = remove;
    // A later call replaces the menu, the shift setting and the delete action, but the filter is
    // installed only once.
    if (!keysTaken)
        table->installEventFilter(this);
    keysTaken = true;
}

bool recordTable::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true stops the event before the table sees it; anything tableKey does not take
    // goes on as usual.
    if (watched == table && listCore::tableKey(event, keyMenu, consumeShift, deleteOne))
        return true;
    return QObject::eventFilter(watched, event);
}

void recordTable::shareEvents()
{
    listCore::shareEvents(host, table);
}

// --- buttons

void recordTable::wirePaging(QToolButton *prev, QToolButton *next, const std::function<void()> &changed)
{
    // Both buttons must exist, unlike in wireRecordButtons, where a null button is skipped.
    paging.attach(prev, next, changed);
    prev->setShortcut(QKeySequence(Qt::Key_PageUp));
    next->setShortcut(QKeySequence(Qt::Key_PageDown));
    connect(prev, &QToolButton::clicked, this, [this] { paging.previous(); });
    connect(next, &QToolButton::clicked, this, [this] { paging.next(); });
}

void recordTable::wireRecordButtons(QToolButton *create, QToolButton *edit, QToolButton *copy)
{
    // -1 stands for no record yet: create opens an empty card, while copy passes the current
    // record with the flag set. The record is read at the click, so edit and copy follow the
    // selection.
    if (create)
        connect(create, &QToolButton::clicked, this, [this] { emit OpenCard(-1, false); });
    if (edit)
        connect(edit, &QToolButton::clicked, this, [this] { emit EditRecord(record()); });
    if (copy)
        connect(copy, &QToolButton::clicked, this, [this] { emit OpenCard(record(), true); });
}

void recordTable::wireRefresh(QToolButton *refresh, const std::function<void()> &refreshed, bool withKey)
{
    if (withKey)
        refresh->setShortcut(QKeySequence(Qt::Key_F5));
    // refreshed is called without a check, so it must not be empty.
    connect(refresh, &QToolButton::clicked, this, [refreshed] { refreshed(); });
}

void recordTable::markJournalRead()
{
    journal.take(host);
}

void recordTable::runJournal() const
{
    journal.run(host);
}

void recordTable::makeHints(int objectId)
{
    // wireHint reads this id when a button is pressed, so buttons may be wired before or after
    // this call.
    hintObjectId = objectId;
    hints = new hintWidget(QString(), list);
    hints->hide();
}

void recordTable::wireHint(QPushButton *button)
{
    connect(button, &QPushButton::pressed, this, [this, button] {
        // hintRequest and showHint share hintRect, which carries the place of the hint from the
        // press to the answer. An empty request text sends nothing.
        const QString data = listActions::hintRequest(button, table->viewport(), hintObjectId, host, hintRect);
        if (!data.isEmpty())
            emit RequestData(Enums::RC_Hint, data.toUtf8());
    });
}

void recordTable::showHint(int code, const QString &text)
{
    listActions::showHint(hints, host, code, text, hintRect);
}

// --- filling

void recordTable::emptyTable()
{
    listCore::clearTable(table, rowHeight());
}

void recordTable::makeRows(int count)
{
    // Must run before fillPage, which collects the values finishPage paints from; cleared later,
    // the rows would lose their colours.
    paintValues.clear();
    table->setRowCount(count);
}

void recordTable::placeRow(int row, int recId, const QStringList &cells, const QList<omField *> &fields,
                           const QList<bool> &hints, bool tinted, const listCore::cellMaker &makeItem, bool hintsAsk)
{
    // Left empty when hints are not to ask, so the hint buttons get no request wired.
    std::function<void(QPushButton *)> wire;
    if (hintsAsk)
        wire = [this](QPushButton *button) { wireHint(button); };
    listCore::placeCells(table, row, recId, cells, fields, hints, firstColumn, tinted, wire, makeItem);
}

recordTable::page recordTable::fillPage(int rowCount, const std::function<QStringList(int row)> &cellsOf,
                                        int cellCount, int conditionAt, int rIdToSel, int fallbackRecId,
                                        const listCore::rowFiller &fill, bool hide)
{
    page filled;
    // Stays set after this method returns; endFill clears it once the selection has settled.
    filling = true;
    listCore::beginFill(table, hide);
    // Loaded before the rows, so the fill callback can already use the pictures.
    pictures.load(host);
    filled.rows = listCore::fillRows(table, rowCount, cellsOf, cellCount,
                                     [&](int row, int rec, const QStringList &cells) {
                                         fill(row, rec, cells);
                                         listCore::noteRow(table, row, rec, rIdToSel, fallbackRecId,
                                                           filled.fallbackRow);
                                         // Stays true once the wanted record has been met on any
                                         // row; selectFallback then leaves the selection alone.
                                         filled.selected = filled.selected || rec == rIdToSel;
                                         // conditionAt is where the rules' extra cells start in a
                                         // row's cells; a negative value means the request had
                                         // none.
                                         if (conditionAt >= 0)
                                             listCore::readConditionCells(host, paint.refPairs, cells,
                                                                          conditionAt, paintValues);
                                     });
    return filled;
}

void recordTable::finishPage(const page &filled, const QHash<int, QString> &imageColumns,
                             const QHash<int, int> &widths, paintRules::CellReader readCell, bool logRows)
{
    listCells::finishColumns(table, imageColumns, widths);
    // The host is passed only when the rows are to be logged.
    listCore::paintRows(table, paint, paintValues, filled.rows, readCell, logRows ? host : nullptr);
    listCore::showFilled(table);
}

void recordTable::selectFallback(const page &filled, int rIdToSel, bool warn, bool takeRecord)
{
    if (filled.selected)
        return;
    // The row's first item becomes current, a check column's as well.
    if (listCore::selectRow(table, filled.fallbackRow) && takeRecord) {
        record() = listCore::recIdOfRow(table, filled.fallbackRow, firstColumn);
        // Both ids become the same: falling back to record 42 makes endFill report 42 and 42,
        // provided prevRecId is set.
        if (prevRecId)
            *prevRecId = record();
    }
    listCore::warnOutOfRange(host, rIdToSel, warn);
}

void recordTable::showEmpty()
{
    table->resizeColumnsToContents();
}

void recordTable::endFill(bool notify)
{
    // Cleared before the signal, so a selection made by a receiver no longer counts as part of the
    // fill.
    filling = false;
    if (notify)
        emit SelRecordChanged(record(), prevRecId ? *prevRecId : -1, false);
}

void recordTable::emptyPage(int rIdToSel, bool warn, const std::function<void()> &counted, bool notify)
{
    showEmpty();
    // The counts are brought up to date before endFill notifies, and the warning comes last, when
    // the table is no longer filling.
    counted();
    endFill(notify);
    listCore::warnOutOfRange(host, rIdToSel, warn);
}

void recordTable::clearRows()
{
    // Removing rows can change the selection, hence the flag. It ends up off in any case, so a
    // call in the middle of a fill would end that state early.
    filling = true;
    table->clearContents();
    table->setRowCount(0);
    filling = false;
}

bool recordTable::isEmpty() const
{
    return table->rowCount() == 0;
}

QString recordTable::currentRowText() const
{
    return listCells::currentRowText(table);
}

void recordTable::selectFirstRow()
{
    if (table->rowCount() == 0)
        return;
    // A hint column holds no item: the first item may lie further right.
    if (QTableWidgetItem *item = listCells::firstItem(table, 0)) {
        table->setCurrentItem(item);
        item->setSelected(true);
    }
}

int recordTable::rowHeight() const
{
    return listCells::rowHeight(list);
}

void recordTable::showCount(QLabel *label, qint64 total) const
{
    // 20 rows of 135 records read "20 of 135".
    label->setText(trText(QStringLiteral("%1 of %2")).arg(table->rowCount()).arg(total));
}

void recordTable::showLongCount(QWidget *frame, QLabel *label) const
{
    const int rows = table->rowCount();
    const int pageSize = listCore::pageSize(host);
    // Shown only above one page: with a page size of 500, 500 rows hide the frame and 501 show
    // "501".
    frame->setVisible(rows > pageSize);
    label->setText(rows > pageSize ? QString::number(rows) : QString());
}

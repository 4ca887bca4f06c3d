#pragma once

#include "core/enums.h"
#include "runtime/lists/listcells.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/paintcolumns.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class MainHost;
class QEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class QWidget;
class hintWidget;
class omField;
class smartContextMenu;

// The table side every record list shares, held by the list: it follows the
// table's selection and clicks into the list's own record members, fills a
// page's rows, pops the row menu up, takes the list's keys, asks for hints
// and shows them, turns pages and runs Refresh and Journal. The list hands
// on the signals it wants as its own.
class recordTable : public QObject
{
    Q_OBJECT
public:
    using Pair = QPair<int, int>; // (object id, field id)

    // `list` is the widget the hint panel belongs to and whose font gives
    // the row height.
    recordTable(QWidget *list, MainHost *host);
    ~recordTable() override;

    // The table, whose record ids stand from `firstColumn` on; `recId` and
    // `prevRecId` (none for null) are the list's members that follow it.
    void setTable(QTableWidget *table, int *recId, int *prevRecId = nullptr, int firstColumn = 0);

    // --- what the table's signals do

    // A selection made outside a fill says SelRecordChanged(.., true).
    void followSelection();
    // A click takes its row's record and says Click.
    void followClicks();
    // A double click takes its row's record and says DoubleClick, where
    // `allowed` (when given) holds at the time.
    void followDoubleClicks(const std::function<bool()> &allowed = {});
    // The row menu pops up on an item; nothing without one or its actions.
    void popUp(QMenu *menu);
    // The list's keys on the table (listCore::tableKey).
    void takeKeys(smartContextMenu *menu, bool consumeShift, const std::function<void()> &deleteOne);
    // The host's main window sees the table's and its viewport's events.
    void shareEvents();

    // --- buttons

    // Prev and Next turn the page (PageUp and PageDown); `changed` tells the
    // host to load it.
    void wirePaging(QToolButton *prev, QToolButton *next, const std::function<void()> &changed);
    // Create asks for the card of a new record (-1) and Copy for a copy of
    // the current record (OpenCard); Edit edits the current record
    // (EditRecord). A null button is left alone.
    void wireRecordButtons(QToolButton *create, QToolButton *edit, QToolButton *copy);
    // Refresh (F5 with `withKey`) runs `refreshed`.
    void wireRefresh(QToolButton *refresh, const std::function<void()> &refreshed, bool withKey = true);
    // Called at each load: the journal then lists only the notices after it.
    void markJournalRead();
    void runJournal() const;

    // The hint panel; a hint button's press asks for the hint of a record
    // of `objectId` by RequestData.
    void makeHints(int objectId);
    void wireHint(QPushButton *button);
    void showHint(int code, const QString &text);

    // --- filling

    // The table emptied for a new page, its rows of the list's row height.
    void emptyTable();
    // `count` rows for the page; the row colours' values start anew.
    void makeRows(int count);

    // A record's cells in `row` from the first column on (listCore::placeCells);
    // hint buttons ask for their hints unless `hintsAsk` is false.
    void placeRow(int row, int recId, const QStringList &cells, const QList<omField *> &fields,
                  const QList<bool> &hints, bool tinted, const listCore::cellMaker &makeItem, bool hintsAsk = true);

    // What a page fill found: the filled rows in order, whether the record
    // to select was among them, and the fallback record's row (0 without).
    struct page
    {
        QList<int> rows;
        bool selected = false;
        int fallbackRow = 0;
    };

    // Fills `rowCount` rows with the table quiet and hidden (`hide`), the
    // pictures read once: every row whose cells make a record (`cellCount`
    // cells) goes to `fill`; its condition cells, from `conditionAt` on
    // (none for -1), are kept for the row colours; the record to select has
    // its row selected. The table stays hidden until finishPage.
    page fillPage(int rowCount, const std::function<QStringList(int row)> &cellsOf, int cellCount, int conditionAt,
                  int rIdToSel, int fallbackRecId, const listCore::rowFiller &fill, bool hide = true);
    // After the rows: the columns fitted, the rows coloured (cells read with
    // `readCell`; each row's values logged with `logRows`), the table shown.
    void finishPage(const page &filled, const QHash<int, QString> &imageColumns, const QHash<int, int> &widths,
                    paintRules::CellReader readCell = paintRules::readNumber, bool logRows = false);
    // Without the record to select the fallback row is selected (its record
    // becomes the current and the previous one with `takeRecord`) and the
    // host warns when asked to.
    void selectFallback(const page &filled, int rIdToSel, bool warn, bool takeRecord);
    // An empty page: columns fitted to their titles.
    void showEmpty();
    // The end of a fill: the flag cleared and, with `notify`,
    // SelRecordChanged(.., false).
    void endFill(bool notify = true);
    // A page without rows: the columns fitted, the count shown (`counted`),
    // the fill's end (endFill) and the warning of a record to select that
    // the page does not hold, in that order.
    void emptyPage(int rIdToSel, bool warn, const std::function<void()> &counted, bool notify = true);

    // No rows, the selection left alone while they go.
    void clearRows();
    bool isEmpty() const;
    QString currentRowText() const;
    // The first row's first item current and selected.
    void selectFirstRow();
    // The row height of the list (listCells::rowHeight).
    int rowHeight() const;
    // "shown of total" in `label`.
    void showCount(QLabel *label, qint64 total) const;
    // The row count shown with the paging frame only beyond one page.
    void showLongCount(QWidget *frame, QLabel *label) const;

    MainHost *host = nullptr;
    QTableWidget *table = nullptr;
    int firstColumn = 0;
    bool filling = false;
    listCore::pager paging;
    paintColumns paint;
    QMap<Pair, QStringList> paintValues; // one value per filled row, in row order
    listCells::pictures pictures;        // per fill
    hintWidget *hints = nullptr;
    QRect hintRect;

signals:
    void SelRecordChanged(int recId, int prevRecId, bool requestData);
    void Click(int recId);
    void DoubleClick(int recId);
    void RequestData(Enums::RCode code, QByteArray data);
    void OpenCard(int recId, bool copy);
    void EditRecord(int recId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int rowRecord(const QTableWidgetItem *item) const;
    int &record() { return *recId; }

    QWidget *list = nullptr;
    int ownRecId = -1;
    int *recId = &ownRecId;
    int *prevRecId = nullptr;
    int hintObjectId = -1;
    listCore::journalMark journal;
    smartContextMenu *keyMenu = nullptr;
    bool consumeShift = false;
    std::function<void()> deleteOne;
    bool keysTaken = false;
};

#pragma once

#include "runtime/lists/listcells.h"
#include "runtime/lists/listpaging.h"
#include "runtime/lists/paintcolumns.h"
#include "runtime/lists/paintrules.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class MainHost;
class QAction;
class QEvent;
class QMenu;
class QObject;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class QWidget;
class omField;
class omObject;
class smartContextMenu;

// The steps every record list takes the same way, whatever its form: row
// record ids and the selection, the columns and cells of its fields, the
// frame of a page fill, row colours, paging, the table's keys and menu, the
// filter tab, record buttons, goto actions and the journal mark. The lists
// keep their own state and signals and call these.
namespace listCore {

using Pair = QPair<int, int>; // (object id, field id)

// --- record ids and selection

// The record id an item carries under Qt::UserRole; -1 without an item.
int recIdOf(const QTableWidgetItem *item);
// The first item of `row` from `firstColumn` on (hint cells hold none).
QTableWidgetItem *firstItemFrom(const QTableWidget *table, int row, int firstColumn);
// The record id of a row, read from that item; -1 for an empty row.
int recIdOfRow(const QTableWidget *table, int row, int firstColumn = 0);

// Follows the table's selection: `recId` becomes the selected row's record
// (-1 for none) and, outside a fill and given `prevRecId`, that one becomes
// the row above's. True when the change is to be announced: a record is
// selected and no fill runs.
bool followSelection(const QTableWidget *table, bool filling, int &recId, int *prevRecId, int firstColumn = 0);

// A clicked item's record becomes `recId`; false without an item.
bool takeRecord(const QTableWidgetItem *item, int &recId);

// Makes the row's first item current and selects the row; false for an
// empty row.
bool selectRow(QTableWidget *table, int row, int firstColumn = 0);

// --- columns

// The columns of an object's own list: its value fields marked for the list,
// in field order, hint fields as button columns; the other value fields are
// noted for the request.
struct objectColumns
{
    QList<int> ids;           // the value columns' fields (hint columns take no cell)
    QStringList refs;         // their column references
    QList<int> otherIds;      // value fields not in the list
    QStringList otherRefs;    // their column references
    QList<omField *> fields;  // every column's field, hint columns too
    QList<bool> hints;        // per column: a hint column
    QStringList headers;      // one per column
    QHash<int, QString> imageColumns; // table column -> field name
    QHash<int, int> widths;           // table column -> fixed width
};

// What an object's own list hands its host for the page request: the
// object, the fields of its columns and the others, and the extra columns
// of its row colours.
struct objectRequest
{
    int objectId = -1;
    QList<int> listFieldIds;
    QStringList listColumnRefs;
    QList<int> otherFieldIds;
    QStringList otherColumnRefs;
    QStringList extraColumnRefs;

    void takeColumns(const objectColumns &columns);
};

// `firstColumn`: the table column of the first field; without `withHints`
// hint fields make no column.
objectColumns readObjectColumns(MainHost *host, omObject *object, int firstColumn, bool withHints);

// The title of a form list's column for `field`: its name, with a Number
// or Calculated field's (or a field link's target's) suffix on a second
// line. False for a field that makes no column: no value, a password, or a
// field link leading nowhere.
bool formColumnTitle(MainHost *host, omObject *object, omField *field, QString &title);

// The fixed widths and picture columns of `fields`, shown in that order
// from column 0: a String field's width, a radio field shown as pictures,
// and for a link the looks of the linked object's first value field.
void noteColumnLooks(MainHost *host, omObject *object, const QList<omField *> &fields, QHash<int, int> &widths,
                     QHash<int, QString> &imageColumns);

// The table's column titles and the last, empty 1-pixel column behind them;
// the columns keep the widths they are given.
void setColumnTitles(QTableWidget *table, QStringList titles);

// --- cells

// A new cell of a record's row: the record id, the light background and,
// unless -1, the alignment.
QTableWidgetItem *recordItem(int recId, int alignment);

// The name of the object or form whose id a link to object 0 shows; the
// text itself for another field or id.
QString projectItemName(MainHost *host, const omField *field, const QString &shown);

// A picture column's cell: the project's picture named `shown`, with the
// text as tooltip; no picture and no text when the project has none.
void setFoundPicture(QTableWidgetItem *item, const QString &shown, listCells::pictures &pictures, int rowHeight);

// A text cell; in a fixed-width column (`width` above 0) too narrow for the
// text the text is the tooltip too.
void setCellText(QTableWidgetItem *item, const QString &shown, int width, MainHost *host);

// Fills a page's rows with the table's model quiet (one change notice at
// the end): every row whose cells make a record (`cellCount` cells, the
// first a record id) goes to `fill`; rows of another shape stay empty.
// Returns the filled rows in order.
using rowFiller = std::function<void(int row, int recId, const QStringList &cells)>;
QList<int> fillRows(QTableWidget *table, int rowCount, const std::function<QStringList(int row)> &cellsOf,
                    int cellCount, const rowFiller &fill);
// The same for answer rows of cells joined by "||,".
QList<int> fillRows(QTableWidget *table, const QStringList &rows, int cellCount, const rowFiller &fill);

// Places a record's cells in `row`, column by column from `firstColumn`:
// a hint column gets its button (`tinted`; handed to `wireHint` when given),
// every other column the item `makeItem` makes of the next answer cell.
using cellMaker = std::function<QTableWidgetItem *(int column, omField *field, const QString &text)>;
void placeCells(QTableWidget *table, int row, int recId, const QStringList &cells, const QList<omField *> &fields,
                const QList<bool> &hints, int firstColumn, bool tinted,
                const std::function<void(QPushButton *)> &wireHint, const cellMaker &makeItem);

// The record to select has its row selected; the fallback record's row is
// noted in `fallbackRow`.
void noteRow(QTableWidget *table, int row, int recId, int rIdToSel, int fallbackRecId, int &fallbackRow);

// Reads a row's goto cells from `index` on, one per field: the linked record
// (-1 for a cell that is no number) is noted for `recId`. Returns the index
// after them.
int readGotoCells(const QStringList &cells, int index, const QList<int> &fieldIds, int recId,
                  QHash<int, QHash<int, int>> &targets);

// --- filling

// The page size of the host's project; 500 without a host.
int pageSize(MainHost *host);

// Empties the table for a new page; its rows take `rowHeight`, and both
// headers let sections shrink to 1 pixel.
void clearTable(QTableWidget *table, int rowHeight);

// The cells of an answer row that makes a record: `cellCount` cells, the
// first the record id (decimal), which `recId` receives.
bool recordRow(const QStringList &cells, int cellCount, int &recId);

// The table is hidden (with `hide`) with its updates off and its selection
// cleared while a page is filled.
void beginFill(QTableWidget *table, bool hide = true);
// Updates on, the table shown and its last, empty column 1 pixel wide.
void showFilled(QTableWidget *table);

// The warning for a record to select that the page does not hold; none for
// no record (-1) or when the host did not ask for it.
void warnOutOfRange(MainHost *host, int rIdToSel, bool warn);

// --- row colours

// The condition cells of one row, from `first` on, appended to `values`
// (shown with zeros kept).
void readConditionCells(MainHost *host, const QList<Pair> &refPairs, const QStringList &cells, int first,
                        QMap<Pair, QStringList> &values);

// Colours every filled row whose values meet a rule; the rows take the
// collected values in turn. `readCell` reads a cell as a number; `host`,
// when given and logging, has each row's values written to the log.
void paintRows(QTableWidget *table, const paintColumns &paint, QMap<Pair, QStringList> values,
               const QList<int> &filledRows, paintRules::CellReader readCell = paintRules::readNumber,
               MainHost *host = nullptr);

// --- paging

// A page turn by `step` (the page never below 1). Unless the buttons are
// being set after a fill (`suppressed`), Prev and Next are enabled for
// `pages` and true says the host is to load the page.
bool turnPage(int &page, int step, bool suppressed, QToolButton *prev, QToolButton *next, int pages);

// The paging of a list that keeps its page in a PageState: the page window
// of its requests, Prev and Next, and the page turns it tells its host of.
class pager
{
public:
    listPaging::PageState page;
    qint64 offset = 0; // of the page as last asked for

    // The buttons, and what tells the host to load the page.
    void attach(QToolButton *prev, QToolButton *next, const std::function<void()> &pageChanged);
    // For a list whose page and total page count are members of its own:
    // turns change `currentPage` and are checked against `pages`; the page
    // window's offset and the filtered count live in `sentOffset` and
    // `filteredCount`.
    void bind(int *currentPage, const int *pages, qint64 *sentOffset, qint64 *filteredCount);
    // The page-window part of the request; the offset is kept.
    QString limit(MainHost *host);
    // Page 1, no filtered records, offset 0.
    void reset();
    void next();
    void previous();
    // Prev and Next enabled for the page against the total page count, and
    // the host told; nothing while the buttons are set after a fill.
    void update();
    // The buttons after a fill, as the page says, or as `buttons` says.
    void showButtons();
    void showButtons(const listPaging::PagingButtons &buttons);

private:
    QToolButton *prevButton = nullptr;
    QToolButton *nextButton = nullptr;
    std::function<void()> pageChanged;
    int *boundPage = nullptr;
    const int *boundPages = nullptr;
    qint64 *boundOffset = nullptr;
    qint64 *boundFiltered = nullptr;
    bool suppressed = false;

    int &current() { return boundPage ? *boundPage : page.currentPage; }
};

// --- keys, menu and tabs

// The list's keys on its table: Shift switches `menu` to its no-question
// form (and is consumed with `consumeShift`), Ctrl+Left/Right never move the
// current cell, a released Delete runs `deleteOne` when given. True when the
// event is consumed.
bool tableKey(QEvent *event, smartContextMenu *menu, bool consumeShift, const std::function<void()> &deleteOne);

// The host's main window sees the table's and its viewport's events.
void shareEvents(MainHost *host, QTableWidget *table);

// Opens `menu` at `pos` of the table's viewport when pos is on an item;
// nothing without a menu or an action in it.
void popupOnItem(QMenu *menu, QTableWidget *table, QPoint pos);

// A filter panel as a further tab; applying the filter brings `list`'s
// first tab (its activateFirstTab slot) to the front.
void addFilterTab(QTabWidget *tabs, QWidget *panel, QObject *list);

// The tab icon of a list named `name`: the project's picture of that name
// at the icon height (of `list`'s font without one), else `fallback`.
QIcon tabIcon(MainHost *host, const QWidget *list, const QString &name, const QIcon &fallback);

// A record button: the translated text, the accessible name "menu" and the
// icon, named `objectName`.
QToolButton *recordButton(QWidget *parent, const QString &text, const QString &icon, const QString &objectName);

// Record buttons need a field of the object on a tab the form may edit.
bool editsAnyField(const QList<int> &editTabs, const omObject *object);

// The goto action of a goto field to the object or form `target`, named
// after it, with its icon; null when the target names neither.
QAction *gotoAction(MainHost *host, int fieldId, int target, QObject *parent);

// The "field:target" of a goto action; false for another shape.
bool gotoTarget(const QAction *action, int &fieldId, int &target);

// --- journal

// The read mark of a list's journal: Journal lists the notices received
// after the list's last load.
class journalMark
{
public:
    void take(MainHost *host);
    void run(MainHost *host) const;

private:
    int mark = 0;
};

} // namespace listCore

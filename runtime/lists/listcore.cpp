/*
 * Turns the parts of a server answer into a filled, coloured and paged table, and answers the
 * table's keys, menu and tab requests. The record id stored under Qt::UserRole links the steps:
 * recordItem writes it, and selection, clicks and row lookup read it back. Column descriptions set
 * the order in which placeCells consumes answer cells, so the two must agree. fillRows reports
 * which rows it filled, and paintRows pairs that list with the condition values gathered in the
 * same order. beginFill switches the table's updates off and showFilled switches them on again, so
 * the two belong together.
 */
#include "runtime/lists/listcore.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "runtime/lists/listactions.h"
#include "runtime/lists/listcells.h"
#include "runtime/lists/projectimages.h"
#include "widgets/menus/smartcontextmenu.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QPixmap>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QToolButton>

namespace listCore {

// --- record ids and selection

int recIdOf(const QTableWidgetItem *item)
{
    // An item that carries no id gives 0 here, since an empty QVariant converts to 0; -1 stands
    // for a missing item.
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

QTableWidgetItem *firstItemFrom(const QTableWidget *table, int row, int firstColumn)
{
    // Hint cells are widgets, for which item() returns null, so the scan steps over them to the
    // next column.
    for (int column = firstColumn; column < table->columnCount(); ++column) {
        if (QTableWidgetItem *item = table->item(row, column))
            return item;
    }
    return nullptr;
}

int recIdOfRow(const QTableWidget *table, int row, int firstColumn)
{
    return recIdOf(firstItemFrom(table, row, firstColumn));
}

bool followSelection(const QTableWidget *table, bool filling, int &recId, int *prevRecId, int firstColumn)
{
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    // An empty selection clears recId but leaves *prevRecId at its former value, as does the early
    // return below.
    if (selected.isEmpty()) {
        recId = -1;
        return false;
    }
    const int row = selected.first()->row();
    recId = recIdOfRow(table, row, firstColumn);
    // recId is already updated at this point, so a fill still moves the current record; it just
    // goes unannounced.
    if (recId == -1 || filling)
        return false;
    // Row 0 has no row above it and gives -1; for row 3 the id comes from row 2.
    if (prevRecId)
        *prevRecId = row > 0 ? recIdOfRow(table, row - 1, firstColumn) : -1;
    return true;
}

bool takeRecord(const QTableWidgetItem *item, int &recId)
{
    // Without an item recId keeps its value, unlike in followSelection, where an empty selection
    // sets it to -1.
    if (!item)
        return false;
    recId = recIdOf(item);
    return true;
}

bool selectRow(QTableWidget *table, int row, int firstColumn)
{
    // The item is looked up before anything is changed, so an empty row leaves the current cell
    // and the selection as they were.
    QTableWidgetItem *first = firstItemFrom(table, row, firstColumn);
    if (!first)
        return false;
    table->setCurrentItem(first);
    table->selectRow(row);
    return true;
}

// --- columns

objectColumns readObjectColumns(MainHost *host, omObject *object, int firstColumn, bool withHints)
{
    objectColumns columns;
    if (!object)
        return columns;
    for (omField *field : object->fields) {
        if (!field || !omField::isValueType(field->type) || listCells::isPassword(field))
            continue;
        // A hint field goes into fields, hints and headers but not into ids and refs, because the
        // answer holds no cell for it. The lists therefore differ in length once a hint column
        // exists, and an index into fields must not be used on ids. This test stands before the
        // display test, so display has no say over hint columns.
        if (field->type == 29) {
            if (!withHints)
                continue;
            columns.fields << field;
            columns.hints << true;
            columns.headers << field->name;
            continue;
        }
        const QString ref = host ? host->columnRef(object, field, QString()) : QString();
        // A value field kept out of the table is still noted with its reference, so that the
        // request can name it.
        if (field->display != 1) {
            columns.otherIds << field->id;
            columns.otherRefs << ref;
            continue;
        }
        QString header = field->name;
        omField *shown = field;
        if (field->type == 2 || field->type == 24) {
            // The line break puts the suffix under the name: a field "Weight" with suffix "kg"
            // gets the title "Weight", then "kg" on the second line.
            if (!listCells::suffixOf(field).isEmpty())
                header += QLatin1Char('\n') + listCells::suffixOf(field);
        } else if (field->type == 10) {
            omObject *linked = host ? host->objById(static_cast<omObjLinkField *>(field)->linkedObjectId) : nullptr;
            // A link that leads to no object, or to one without fields, is dropped here entirely:
            // it is not noted among the other fields either.
            if (!linked || linked->fields.isEmpty())
                continue;
            shown = omObject::firstValueField(linked);
        } else if (field->type == 26) {
            // From here on shown is the field at the end of the path, while ids and refs still
            // take the link field itself.
            shown = host ? host->fieldByPath(object, field) : nullptr;
            if (!shown)
                continue;
            if ((shown->type == 2 || shown->type == 24) && !listCells::suffixOf(shown).isEmpty())
                header += QLatin1Char('\n') + listCells::suffixOf(shown);
        }
        // Taken before the field is appended, so it is the index this field is about to get: with
        // firstColumn 1 and two columns already noted it is 3. Hint columns count too, which is
        // why the size of fields is used and not that of ids.
        const int column = firstColumn + columns.fields.size();
        columns.ids << field->id;
        columns.refs << ref;
        columns.fields << field;
        columns.hints << false;
        columns.headers << header;
        // The keys of widths and imageColumns are table columns with firstColumn included, not
        // indexes into fields. A column lands in at most one of the two.
        if (field->type == 1 && listCells::stringWidth(field) != 0)
            columns.widths.insert(column, listCells::stringWidth(field));
        else if (field->type == 8 && listCells::isImageRadio(field))
            columns.imageColumns.insert(column, field->name);
        else if (field->type == 10 && shown) {
            if (listCells::stringWidth(shown) != 0)
                columns.widths.insert(column, listCells::stringWidth(shown));
            else if (listCells::isImageRadio(shown))
                columns.imageColumns.insert(column, field->name);
        } else if (field->type == 26 && listCells::isImageRadio(shown))
            columns.imageColumns.insert(column, field->name);
    }
    return columns;
}

void objectRequest::takeColumns(const objectColumns &columns)
{
    // The four lists are replaced, not extended; objectId and extraColumnRefs stay as the caller
    // set them.
    listFieldIds = columns.ids;
    listColumnRefs = columns.refs;
    otherFieldIds = columns.otherIds;
    otherColumnRefs = columns.otherRefs;
}

bool formColumnTitle(MainHost *host, omObject *object, omField *field, QString &title)
{
    using listCells::suffixOf;
    if (!omField::isValueType(field->type) || listCells::isPassword(field))
        return false;
    // The title is written before the link is followed, so after a false return it may hold the
    // bare name and should not be used.
    title = field->name;
    if ((field->type == 2 || field->type == 24) && !suffixOf(field).isEmpty())
        title += QLatin1Char('\n') + suffixOf(field);
    if (field->type == 26) {
        omField *target = host ? host->fieldByPath(object, field) : nullptr;
        if (!target)
            return false;
        if ((target->type == 2 || target->type == 24) && !suffixOf(target).isEmpty())
            title += QLatin1Char('\n') + suffixOf(target);
    }
    return true;
}

void noteColumnLooks(MainHost *host, omObject *object, const QList<omField *> &fields, QHash<int, int> &widths,
                     QHash<int, QString> &imageColumns)
{
    using listCells::isImageRadio;
    using listCells::stringWidth;
    // The index in fields is taken as the table column, with no offset as in readObjectColumns.
    // Entries are added to the caller's hashes without clearing them first.
    for (int column = 0; column < fields.size(); ++column) {
        omField *field = fields.at(column);
        if (field->type == 1 && stringWidth(field) != 0) {
            widths.insert(column, stringWidth(field));
        } else if (isImageRadio(field)) {
            imageColumns.insert(column, field->name);
        } else if (field->type == 10 && host) {
            // A link shows the first value field of its object, so that field decides the look,
            // while the name kept for a picture column is the link's own.
            omObject *linked = host->objById(static_cast<omObjLinkField *>(field)->linkedObjectId);
            omField *first = linked ? omObject::firstValueField(linked) : nullptr;
            if (stringWidth(first) != 0)
                widths.insert(column, stringWidth(first));
            else if (isImageRadio(first))
                imageColumns.insert(column, field->name);
        } else if (field->type == 26 && host && isImageRadio(host->fieldByPath(object, field))) {
            imageColumns.insert(column, field->name);
        }
    }
}

void setColumnTitles(QTableWidget *table, QStringList titles)
{
    // titles is a copy, so the caller's list does not grow. Three titles make four columns, and
    // column 3 is the empty one that showFilled narrows.
    titles << QString();
    table->setColumnCount(titles.size());
    table->setHorizontalHeaderLabels(titles);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

// --- cells

QTableWidgetItem *recordItem(int recId, int alignment)
{
    // The item belongs to no table yet; the table takes it over with setItem, and until then the
    // caller must see to its deletion.
    auto *item = new QTableWidgetItem;
    item->setData(Qt::UserRole, recId);
    // The colour is kept as a string with its alpha first: 0x66 is 102 of 255, about 40 percent
    // white. paintRows writes to the same role, so a rule's colour replaces this one.
    item->setData(Qt::BackgroundRole, QStringLiteral("#66ffffff"));
    if (alignment != -1)
        item->setTextAlignment(alignment);
    return item;
}

QString projectItemName(MainHost *host, const omField *field, const QString &shown)
{
    if (!host || field->type != 10 || static_cast<const omObjLinkField *>(field)->linkedObjectId != 0)
        return shown;
    bool ok = false;
    const int id = shown.toInt(&ok);
    // An empty or non-numeric text is no id and is shown unchanged.
    if (!ok)
        return shown;
    // Objects are asked before forms, so an object's name wins if both know the id.
    if (omObject *named = host->objById(id))
        return named->name;
    if (omForm *named = host->formById(id))
        return named->name;
    return shown;
}

void setFoundPicture(QTableWidgetItem *item, const QString &shown, listCells::pictures &pictures, int rowHeight)
{
    // An empty value skips the picture lookup and leaves the cell blank.
    const QPixmap picture = shown.isEmpty() ? QPixmap() : pictures.forValue(shown, rowHeight);
    if (picture.isNull())
        return;
    item->setData(Qt::DecorationRole, picture);
    item->setToolTip(shown);
}

void setCellText(QTableWidgetItem *item, const QString &shown, int width, MainHost *host)
{
    // The text is measured in the program font, not the item's. With a width of 80 a text of 95
    // pixels gets the tooltip and one of exactly 80 does not.
    if (width > 0 && host && host->programFontMetrics().horizontalAdvance(shown) > width)
        item->setToolTip(shown);
    item->setText(shown);
}

QList<int> fillRows(QTableWidget *table, int rowCount, const std::function<QStringList(int row)> &cellsOf,
                    int cellCount, const rowFiller &fill)
{
    QList<int> filled;
    // Lives until the function returns, so the view hears of the new cells after the last row.
    // Code run by fill should not wait for change notices of single items.
    listCells::quietFill quiet(table);
    for (int row = 0; row < rowCount; ++row) {
        const QStringList cells = cellsOf(row);
        int recId = -1;
        // A skipped row keeps its place, so row numbers follow the answer: if row 1 of three is
        // malformed, the result is 0 and 2. No rows are added here; the table needs its row count
        // set beforehand.
        if (!recordRow(cells, cellCount, recId))
            continue;
        fill(row, recId, cells);
        filled << row;
    }
    return filled;
}

QList<int> fillRows(QTableWidget *table, const QStringList &rows, int cellCount, const rowFiller &fill)
{
    // The split keeps empty parts, so an empty cell still counts towards cellCount: "5||,||,x"
    // gives three cells. The lambda holds rows by reference, which is enough because it is used
    // just during this call.
    return fillRows(
        table, rows.size(), [&rows](int row) { return rows.at(row).split(Str::sepPair()); }, cellCount, fill);
}

void placeCells(QTableWidget *table, int row, int recId, const QStringList &cells, const QList<omField *> &fields,
                const QList<bool> &hints, int firstColumn, bool tinted,
                const std::function<void(QPushButton *)> &wireHint, const cellMaker &makeItem)
{
    // Cell 0 is the record id, so the fields start at cell 1. With fields value, hint, value and
    // firstColumn 0, columns 0 and 2 take cells 1 and 2, and column 1 gets a button.
    int cell = 1;
    for (int index = 0; index < fields.size(); ++index) {
        const int column = firstColumn + index;
        omField *field = fields.at(index);
        // A hint column does not advance cell; doing so would shift the later values one column to
        // the right. hints needs an entry for each field, and cells one for each field that is no
        // hint.
        if (hints.at(index)) {
            QPushButton *button = listActions::hintButton(field, recId, tinted);
            if (wireHint)
                wireHint(button);
            table->setCellWidget(row, column, button);
            continue;
        }
        table->setItem(row, column, makeItem(column, field, cells.at(cell++)));
    }
}

void noteRow(QTableWidget *table, int row, int recId, int rIdToSel, int fallbackRecId, int &fallbackRow)
{
    // When one record is both the wanted and the fallback one, it is selected and fallbackRow
    // stays as it was.
    if (recId == rIdToSel)
        selectRow(table, row);
    else if (recId == fallbackRecId)
        fallbackRow = row;
}

int readGotoCells(const QStringList &cells, int index, const QList<int> &fieldIds, int recId,
                  QHash<int, QHash<int, int>> &targets)
{
    for (int fieldId : fieldIds) {
        bool ok = false;
        // index is a local copy that moves one cell per field: starting at 4 with two fields it
        // reads cells 4 and 5 and returns 6. The caller has to carry on from the returned value.
        const int linked = cells.at(index++).toInt(&ok, 10);
        targets[fieldId].insert(recId, ok ? linked : -1);
    }
    return index;
}

// --- filling

int pageSize(MainHost *host)
{
    return host ? host->pageSize() : 500;
}

void clearTable(QTableWidget *table, int rowHeight)
{
    table->clearContents();
    table->setRowCount(0);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->verticalHeader()->setMinimumSectionSize(1);
    // A header raises a smaller section to its minimum size, so without this the last column could
    // not shrink to the 1 pixel showFilled asks for.
    table->horizontalHeader()->setMinimumSectionSize(1);
}

bool recordRow(const QStringList &cells, int cellCount, int &recId)
{
    // The count is checked before first() is read. An empty answer line splits into one empty cell
    // and fails here, or at the number test when cellCount is 1. recId is written on success
    // alone.
    if (cells.size() != cellCount)
        return false;
    bool ok = false;
    const int id = cells.first().toInt(&ok);
    if (!ok)
        return false;
    recId = id;
    return true;
}

void beginFill(QTableWidget *table, bool hide)
{
    // Updates stay off until showFilled, so a path that leaves a fill early must still call it, or
    // the table stops repainting.
    table->setUpdatesEnabled(false);
    if (hide)
        table->hide();
    // Dropping a selection makes the table report a change, which followSelection reads as no
    // record.
    table->clearSelection();
}

void showFilled(QTableWidget *table)
{
    table->setUpdatesEnabled(true);
    table->show();
    // This narrows whatever column stands last, so setColumnTitles must have added the empty one,
    // or a column with data would shrink.
    table->setColumnWidth(table->columnCount() - 1, 1);
}

void warnOutOfRange(MainHost *host, int rIdToSel, bool warn)
{
    // Whether the page holds the record is not checked here; the caller decides that before
    // calling.
    if (rIdToSel != -1 && warn && host)
        host->warning(trText(QStringLiteral("Record is out of filter range.")));
}

// --- row colours

void readConditionCells(MainHost *host, const QList<Pair> &refPairs, const QStringList &cells, int first,
                        QMap<Pair, QStringList> &values)
{
    int index = first;
    for (const Pair &pair : refPairs) {
        // The index moves on even when the pair's field is not found, so the next pair still reads
        // its own cell: with first 5, the second pair reads cell 6. A cell past the end reads as
        // an empty string.
        const QString raw = cells.value(index++);
        omObject *owner = host ? host->objById(pair.first) : nullptr;
        omField *field = owner ? omObject::fieldById(owner, pair.second) : nullptr;
        if (!field)
            continue;
        // Each call adds one value per known pair. paintRows takes them from the front, so this
        // must run once for each filled row, in the order of the rows.
        values[pair] << (host ? host->displayValue(raw, owner, field, false, false) : raw);
    }
}

namespace {

void logRowValues(int row, const QMap<Pair, QString> &values)
{
    if (!logger::instance())
        return;
    // Writes one line per value, for example "r3, key 7/12, val 40" for row 3, object 7 and field
    // 12.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        logger::instance()->write(QStringLiteral("r%1, key %2/%3, val %4")
                                      .arg(row)
                                      .arg(it.key().first)
                                      .arg(it.key().second)
                                      .arg(it.value()));
}

} // namespace

// values comes in as a copy because the loop uses it up; the caller's lists stay whole. With
// filled rows 0 and 2 and the values "5" and "9" for a pair, row 0 is judged by 5 and row 2 by 9.
// Passing unfilled rows in filledRows would shift the values.
void paintRows(QTableWidget *table, const paintColumns &paint, QMap<Pair, QStringList> values,
               const QList<int> &filledRows, paintRules::CellReader readCell, MainHost *host)
{
    if (paint.pairs.isEmpty() || paint.rules.isEmpty())
        return;
    const bool debug = host && host->debugLog();
    for (int row : filledRows) {
        QMap<Pair, QString> rowValues;
        for (auto it = values.begin(); it != values.end(); ++it) {
            // The rows take the values in turn: none left, no later row either.
            if (it.value().isEmpty())
                return;
            rowValues.insert(it.key(), it.value().takeFirst());
        }
        if (debug)
            logRowValues(row, rowValues);
        // The rules see values by name, so the pairs are translated here; several names may share
        // one pair.
        QHash<QString, QString> named;
        for (auto it = paint.columnPairs.constBegin(); it != paint.columnPairs.constEnd(); ++it) {
            if (rowValues.contains(it.value()))
                named.insert(it.key(), rowValues.value(it.value()));
        }
        const int rule = paintRules::firstHoldingRule(paint.rules, named, readCell);
        // One rule decides the row. If its colour is empty, the row keeps its background and no
        // further rule is tried here.
        if (rule < 0 || paint.rules.at(rule).colour.isEmpty())
            continue;
        for (int column = 0; column < table->columnCount(); ++column) {
            if (QTableWidgetItem *item = table->item(row, column))
                item->setData(Qt::BackgroundRole, paint.rules.at(rule).colour);
        }
    }
}

// --- paging

bool turnPage(int &page, int step, bool suppressed, QToolButton *prev, QToolButton *next, int pages)
{
    // The page changes even when suppressed; what is held back is the button update and the
    // announcement. Just the lower bound is kept: page 1 with step -1 stays 1.
    page = qMax(1, page + step);
    if (suppressed)
        return false;
    listActions::enablePaging(prev, next, page, pages);
    return true;
}

// The buttons are stored, not owned, and their clicks are not connected here; the caller has to
// lead them to next and previous.
void pager::attach(QToolButton *prev, QToolButton *next, const std::function<void()> &changed)
{
    prevButton = prev;
    nextButton = next;
    pageChanged = changed;
}

// The pointers are kept, so the members behind them must outlive their use by the pager. Each null
// pointer makes the pager fall back to its own value.
void pager::bind(int *currentPage, const int *pages, qint64 *sentOffset, qint64 *filteredCount)
{
    boundPage = currentPage;
    boundPages = pages;
    boundOffset = sentOffset;
    boundFiltered = filteredCount;
}

QString pager::limit(MainHost *host)
{
    return listPaging::pageLimit(current(), pageSize(host), boundOffset ? boundOffset : &offset);
}

void pager::reset()
{
    // The host is not told and the buttons are not touched; the total page count stays too, so the
    // caller must start the load itself.
    current() = 1;
    (boundFiltered ? *boundFiltered : page.filteredCount) = 0;
    (boundOffset ? *boundOffset : offset) = 0;
}

void pager::next()
{
    ++current();
    update();
}

void pager::previous()
{
    // This may reach 0 for a moment; update brings it back to 1 through turnPage. A call on page 1
    // therefore still announces page 1 again.
    --current();
    update();
}

void pager::update()
{
    const int pages = boundPages ? *boundPages : page.totalPages;
    // Step 0 turns no page: it applies the lower bound, sets the buttons and tells whether a load
    // is to be announced.
    if (turnPage(current(), 0, suppressed, prevButton, nextButton, pages) && pageChanged)
        pageChanged();
}

void pager::showButtons()
{
    showButtons(listPaging::buttonsAfterFill(page));
}

void pager::showButtons(const listPaging::PagingButtons &buttons)
{
    // Changing the buttons may lead back into update. The flag keeps that from announcing a page
    // change, which would have a finished fill start the next load.
    suppressed = true;
    listActions::applyPaging(prevButton, nextButton, buttons);
    suppressed = false;
}

// --- keys, menu and tabs

bool tableKey(QEvent *event, smartContextMenu *menu, bool consumeShift, const std::function<void()> &deleteOne)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Shift) {
        if (menu)
            menu->setShiftPressed(event->type() == QEvent::KeyPress);
        // When the key is not consumed, the table still gets Shift for extending its selection.
        return consumeShift;
    }
    if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
        // Returning true from an event filter keeps the key from the table, and ignore() leaves it
        // unaccepted, so Qt offers it to the parent widget.
        key->ignore();
        return true;
    }
    // Delete acts on release, so one press does not also run it on the way down; the event itself
    // still goes on to the table.
    if (event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Delete && deleteOne)
        deleteOne();
    return false;
}

void shareEvents(MainHost *host, QTableWidget *table)
{
    if (!host || !host->mainWidget())
        return;
    // Both are needed: keys reach the table itself, while mouse events reach its viewport.
    table->installEventFilter(host->mainWidget());
    table->viewport()->installEventFilter(host->mainWidget());
}

void popupOnItem(QMenu *menu, QTableWidget *table, QPoint pos)
{
    if (!menu || menu->actions().isEmpty())
        return;
    // Beyond the last row or column rowAt and columnAt give -1, for which item() is null. A hint
    // cell holds no item either, so no menu opens on it.
    if (table->itemAt(pos) || table->item(table->rowAt(pos.y()), table->columnAt(pos.x())))
        menu->popup(table->viewport()->mapToGlobal(pos));
}

void addFilterTab(QTabWidget *tabs, QWidget *panel, QObject *list)
{
    if (!panel)
        return;
    // The tab widget becomes the panel's parent and so takes over its deletion.
    tabs->addTab(panel, QIcon(QStringLiteral(":/tool/img/tool/filter.png")), trText(QStringLiteral("Filter")));
    // By name: the panels and the lists are of several classes; a test checks
    // the names on each of them.
    QObject::connect(panel, SIGNAL(ApplyClicked()), list, SLOT(activateFirstTab()));
}

QIcon tabIcon(MainHost *host, const QWidget *list, const QString &name, const QIcon &fallback)
{
    if (name.isEmpty())
        return fallback;
    const QSize iconSize = uiPrefs::iconSize;
    // Without a set icon size, a font height of 16 gives a picture 22 pixels high; the width
    // follows in proportion.
    const int height = iconSize.height() > 0 ? iconSize.height() : list->fontMetrics().height() + 6;
    const QString file = projectImages::imageFiles(projectImages::resourceFolder(host)).value(projectImages::key(name));
    const QPixmap image(file);
    if (file.isEmpty() || image.isNull())
        return fallback;
    return QIcon(image.scaledToHeight(height, Qt::SmoothTransformation));
}

QToolButton *recordButton(QWidget *parent, const QString &text, const QString &icon, const QString &objectName)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    // The text is translated here, so callers pass the untranslated one.
    button->setText(trText(text));
    button->setAccessibleName(QStringLiteral("menu"));
    button->setIcon(QIcon(icon));
    // A QIcon does not give back the path it was made from, so the path is kept as a property.
    button->setProperty("iconSource", icon);
    return button;
}

bool editsAnyField(const QList<int> &editTabs, const omObject *object)
{
    if (!object || editTabs.isEmpty())
        return false;
    for (const omField *field : object->fields) {
        if (field && editTabs.contains(field->tab))
            return true;
    }
    return false;
}

QAction *gotoAction(MainHost *host, int fieldId, int target, QObject *parent)
{
    QString icon;
    QString text;
    // The object lookup comes first, so a form is considered just when no object has the id.
    if (omObject *targetObject = host ? host->objById(target) : nullptr) {
        icon = Str::objectIcon(targetObject->type);
        text = targetObject->name;
    } else if (omForm *targetForm = host ? host->formById(target) : nullptr) {
        icon = Str::formIcon(targetForm->type, false);
        text = targetForm->name;
    } else {
        return nullptr;
    }
    auto *action = new QAction(QIcon(icon), text, parent);
    action->setObjectName(QStringLiteral("actionGoto_%1").arg(fieldId));
    // gotoTarget reads this text back, so both must keep the same shape: field 12 and target 40
    // give "12:40".
    action->setData(QStringLiteral("%1:%2").arg(fieldId).arg(target));
    return action;
}

bool gotoTarget(const QAction *action, int &fieldId, int &target)
{
    if (!action)
        return false;
    // Empty parts are dropped, so "12:" has one part and is refused before anything is written.
    // "12:x" does set fieldId to 12 and target to 0 before false is returned, so use them after
    // true alone.
    const QStringList parts = action->data().toString().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    bool okField = false;
    bool okTarget = false;
    fieldId = parts.at(0).toInt(&okField);
    target = parts.at(1).toInt(&okTarget);
    return okField && okTarget;
}

// --- journal

void journalMark::take(MainHost *host)
{
    // Has to be called at each load, since run passes on the mark kept here; before the first call
    // it is 0.
    mark = listActions::journalReadMark(host);
}

void journalMark::run(MainHost *host) const
{
    listActions::runJournal(host, mark);
}

} // namespace listCore

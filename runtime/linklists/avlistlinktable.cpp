// The table view of avListLink: the cross table of days by row values, its
// selection and double click.
#include "runtime/linklists/avlistlink.h"

#include "ui_avlistlink.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omformlink.h"
#include "runtime/linklists/linkcrosstable.h"

#include <QBoxLayout>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidgetItem>
#include <QToolButton>

namespace {

// Gathers the form's settings, the field types and the date formats into the one value that both
// readRecords and build work from, so that reading and placing follow the same cell layout.
linkCrossTable::Options tableOptions(const omFormLink *form, const QList<int> &fieldIds, int columnType,
                                     int rowType, int valueType, int decimals, int cellCount)
{
    // With no table fields, value(0, -2) yields -2, which cannot equal a column field id of -1, so
    // two missing fields are not taken for a match.
    linkCrossTable::Options options;
    // Only table type 0 has date columns; the time and link column types make none.
    options.columnIsDate =
        form->tableType == 0 && columnType == 3 && form->columnFieldId == fieldIds.value(0, -2);
    options.groupValues = form->valuesGrouped;
    options.ascending = form->columnsAscending;
    options.emptyColumns = form->emptyColumnsShown;
    options.emptyRows = form->emptyRowsShown;
    options.timeRows = rowType == 5;
    // Cell numbers are one higher than field indexes because a leading cell comes before the
    // fields. With field ids 7, 9, 4 and row field 9, the index is 1 and rowCell is 2; a field
    // that is not in the list gives -1.
    const int rowIndex = fieldIds.indexOf(form->rowFieldId);
    const int valueIndex = fieldIds.indexOf(form->valueFieldId);
    options.rowCell = rowIndex < 0 ? -1 : rowIndex + 1;
    options.valueCell = valueIndex < 0 ? -1 : valueIndex + 1;
    options.hasValue = valueIndex >= 0;
    options.valueType = valueType;
    options.valueDecimals = decimals;
    options.cellCount = cellCount;
    // tableItemDoubleClicked hands titleToDay the same two formats and the current year to turn a
    // column title back into a day, so a change here has to be made there too.
    options.currentYear = QDate::currentDate().year();
    options.dayMonthFormat = usefulFunctions::dayMonthOfFormat(uiPrefs::dateFormat);
    options.fullFormat = uiPrefs::dateFormat;
    return options;
}

} // namespace

// Cells per record: the leading one, the fields, one per paint pair, one per goto field and one
// for the template folder. Three fields, two pairs, one goto field and a folder give 3 + 2 + 1 + 1
// + 1 = 8. A new kind of cell has to be counted here as well.
int avListLink::tableCellCount() const
{
    return tableFieldIds.size() + paintRefPairs.size() + gotoFieldIds.size() + 1
           + (templateFolderFieldId != -1 ? 1 : 0);
}

// One label per value that names a project image; *width gets their total
// width. Null when no value has an image and the layout is horizontal.
QWidget *avListLink::pictureCell(const QStringList &values, Qt::Orientation orientation, int *width)
{
    *width = 0;
    // Created without a parent: the caller owns it until setCellWidget hands it to the table.
    auto *cell = new QWidget;
    QBoxLayout *layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(cell))
                                                       : static_cast<QBoxLayout *>(new QVBoxLayout(cell));
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(0, 0, 0, 0);
    if (orientation == Qt::Horizontal)
        layout->setSpacing(1);
    for (const QString &value : values) {
        if (value.isEmpty())
            continue;
        const QPixmap picture = records.pictures.forValue(value, records.rowHeight());
        if (picture.isNull()) {
            // In a vertical layout a value without a picture still takes a place, as an empty
            // label; in a horizontal one it is left out.
            if (orientation == Qt::Vertical)
                layout->addWidget(new QLabel(cell));
            continue;
        }
        auto *label = new QLabel(cell);
        label->setPixmap(picture);
        label->setScaledContents(true);
        // Fixing the label to the picture's size keeps the layout from stretching it, which scaled
        // contents would otherwise follow.
        label->setFixedSize(picture.size());
        label->setToolTip(value);
        layout->addWidget(label);
        *width += picture.width();
    }
    // Reached on every path, so the caller gets a widget even when no picture was found; *width is
    // then 0.
    return cell;
}

// Makes a cell current and selected. The selection signal may reach the
// host, whose answer may refill the table: the item is looked up again.
bool avListLink::selectCell(int row, int column)
{
    QTableWidget *table = ui->tbl_Table;
    QTableWidgetItem *item = table->item(row, column);
    if (!item)
        return false;
    table->setCurrentItem(item);
    item = table->item(row, column);
    if (item)
        item->setSelected(true);
    // False also when a refill during setCurrentItem removed the cell; fillTable then treats the
    // wanted record as not found.
    return item != nullptr;
}

void avListLink::fillTable(const QByteArray &section, int rIdToSel, bool warnOnNavFail)
{
    QTableWidget *table = ui->tbl_Table;
    styleButtons();
    if (mainWindow) {
        setDocumentsVisible(form && mainWindow->formsWithTemplates().contains(form->id));
        const bool remote = !mainWindow->isLocal();
        ui->btn_RefreshTable->setVisible(remote);
        ui->btn_JournalTable->setVisible(remote);
    }
    // Emptied before the section is parsed, so a short or empty section leaves no rows of the
    // previous fill behind.
    table->clearContents();
    table->setRowCount(0);
    table->verticalHeader()->setDefaultSectionSize(records.rowHeight());
    table->verticalHeader()->setMinimumSectionSize(1);
    // A minimum of 1 allows the last column to be narrowed to one pixel at the end of the fill.
    table->horizontalHeader()->setMinimumSectionSize(1);
    // The colours are worked out from these values further down, so those of the previous fill
    // must be gone first.
    records.paintValues.clear();

    // Parts 1 and 2 are the record counts, part 3 the row values and part 4 the records; part 0 is
    // not read here.
    const QStringList parts = QString::fromUtf8(section).split(Str::sepParts());
    if (parts.size() < 5 || !form)
        return;
    recCount = parts.at(1).toLongLong();
    recCount2 = parts.at(2).toLongLong();
    // Splitting an empty text would otherwise give a list with one empty entry, and the test for
    // no records below would fail.
    const QStringList rowValues = parts.at(3).split(Str::sepList(), Qt::SkipEmptyParts);
    const QStringList items = parts.at(4).split(Str::sepList(), Qt::SkipEmptyParts);

    // With no records the selection is reset by hand, and listeners are told with requestData
    // false, as there is no record to fetch data for.
    if (items.isEmpty()) {
        selectedRecIds.clear();
        curRecId = -1;
        table->resizeColumnsToContents();
        emit SelRecordChanged(selectedRecIds, false);
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
        return;
    }

    records.pictures.load(mainWindow);
    const bool grouped = form->valuesGrouped;
    // Everything of this fill stays local: a selection below may run the
    // host's card request, and its answer must not reach the grids.
    const linkCrossTable::Options options =
        tableOptions(form, tableFieldIds, tableLook.columnType, tableLook.rowType, tableLook.valueType,
                     tableLook.valueDecimals, tableCellCount());
    records.filling = true;
    // Each way out from here on has to switch updates back on, hide the progress display and clear
    // the filling flag.
    table->setUpdatesEnabled(false);
    table->clearSelection();
    if (mainWindow && mainWindow->debugLog() && logger::instance())
        logger::instance()->write(QStringLiteral("avl:fdt"));
    if (mainWindow) {
        mainWindow->showProgress(false, false, false);
        mainWindow->setProgressText(trText(QStringLiteral("Filling table")));
    }

    const linkCrossTable::Grid grid =
        linkCrossTable::build(linkCrossTable::readRecords(items, options), rowValues, options);
    if (grid.spanCut && logger::instance())
        logger::instance()->write(
            QStringLiteral("avl: cross table of form %1 spans more than %2 days, only days with records shown")
                .arg(form->id)
                .arg(linkCrossTable::spanLimit));
    // One untitled column is added behind the grid's own: five titles make six columns. The loops
    // below run over the grid's columns only, so the added one gets no items.
    QStringList titles = grid.columnTitles;
    titles << QString();
    table->setColumnCount(titles.size());
    table->setHorizontalHeaderLabels(titles);

    // Serves only the early return below. The normal path does the same steps one by one, because
    // the selection and the colours come in between.
    auto finish = [&] {
        table->setUpdatesEnabled(true);
        if (mainWindow)
            mainWindow->hideProgress();
        records.filling = false;
    };
    if (grid.columnTitles.isEmpty() || grid.rowTitles.isEmpty()) {
        finish();
        return;
    }

    const int rows = grid.rowTitles.size();
    const int columns = grid.columnTitles.size();
    table->setRowCount(rows);
    table->setVerticalHeaderLabels(grid.rowTitles);
    const bool pictureValues = !tableLook.pictureField.isEmpty();
    // Record ids are held as text in the grid, so the wanted id is converted once and compared as
    // text.
    const QString toSelect = QString::number(rIdToSel);
    int selectRow = -1;
    int selectColumn = -1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QStringList &ids = grid.ids.at(row).at(column);
            const QStringList &values = grid.values.at(row).at(column);
            auto *item = new QTableWidgetItem;
            if (grouped) {
                // The type stored under UserRole matters: a string list for grouped cells, a
                // single string otherwise. tableSelectionChanged tells the two apart by it.
                item->setData(Qt::UserRole, ids);
                const bool anyValue = std::any_of(values.begin(), values.end(),
                                                  [](const QString &value) { return !value.isEmpty(); });
                if (pictureValues) {
                    if (anyValue) {
                        int width = 0;
                        table->setCellWidget(row, column, pictureCell(values, Qt::Horizontal, &width));
                        // resizeColumnsToContents takes the header's size hint into account after
                        // the loop. For a column 100 wide, pictures adding up to 120 set a hint of
                        // 120.
                        if (width > table->columnWidth(column)) {
                            QTableWidgetItem *header = table->horizontalHeaderItem(column);
                            if (header)
                                header->setSizeHint(QSize(width, records.rowHeight()));
                        }
                    }
                } else {
                    // Grouped values stand one per line; resizeRowsToContents later gives the row
                    // the height for them.
                    item->setText(values.join(QLatin1Char('\n')));
                    item->setTextAlignment(int(tableLook.valueAlignment));
                }
                // The search does not stop at a match, so if the id stands in several cells, the
                // last one in row order is selected.
                if (ids.contains(toSelect)) {
                    selectRow = row;
                    selectColumn = column;
                }
            } else {
                // An empty cell has no first entry; value(0) then gives an empty string, which is
                // stored as the id and dropped again by tableSelectionChanged.
                const QString id = ids.value(0);
                const QString value = values.value(0);
                item->setData(Qt::UserRole, id);
                if (!value.isEmpty()) {
                    if (pictureValues) {
                        int width = 0;
                        table->setCellWidget(row, column, pictureCell({value}, Qt::Vertical, &width));
                    } else {
                        item->setText(value);
                        item->setTextAlignment(int(tableLook.valueAlignment));
                    }
                }
                if (!id.isEmpty() && id == toSelect) {
                    selectRow = row;
                    selectColumn = column;
                }
            }
            table->setItem(row, column, item);
        }
        if (!grouped && mainWindow)
            mainWindow->endProgress();
    }

    // Record data of the placed records, in answer order.
    QStringList placedIds;
    // Only ungrouped cells stand for a single record, so extra cells and colours are handled for
    // them alone. With three fields, cells 1 to 3 hold the fields and the extras start at cell 4.
    if (!grouped) {
        const int firstExtra = 1 + tableFieldIds.size();
        for (int index : grid.placed) {
            const linkCrossTable::Record &record = grid.records.at(index);
            placedIds << record.id;
            readExtraCells(record.id.toInt(), record.cells, firstExtra);
        }
    }

    // The selection may call back into the host; the table is read again
    // through item() afterwards.
    const bool found = selectRow >= 0 && selectCell(selectRow, selectColumn);
    // Set again because a fill started by the selection ends by clearing the flag, while this one
    // still has work to do.
    records.filling = true;

    table->resizeColumnsToContents();
    if (!grouped) {
        // The colours come back by record id, so the map from id to cell is needed to apply them.
        // The null test skips positions that have no item, as after a refill during the selection.
        const QHash<QString, linkCrossTable::Position> where = linkCrossTable::positions(grid);
        const auto colours =
            linkCrossTable::cellColours(records.paint.rules, records.paint.columnPairs, records.paintValues, placedIds);
        for (const auto &colour : colours) {
            const linkCrossTable::Position position = where.value(colour.first);
            if (QTableWidgetItem *item = table->item(position.row, position.column))
                item->setData(Qt::BackgroundRole, colour.second);
        }
    }
    table->resizeRowsToContents();
    table->setUpdatesEnabled(true);
    // This is the untitled last column; it has to be narrowed after resizeColumnsToContents, which
    // would set its width anew.
    table->setColumnWidth(table->columnCount() - 1, 1);
    if (mainWindow)
        mainWindow->hideProgress();

    // Falls back to the first cell when nothing is selected. The result is not put into found, so
    // the check for the wanted record still runs although a cell is now selected.
    if (table->rowCount() > 0 && table->selectedItems().isEmpty())
        selectCell(0, 0);
    if (!found)
        listCore::warnOutOfRange(mainWindow, rIdToSel, warnOnNavFail);
    records.filling = false;
    // Reports the final selection once more, this time without a data request.
    emit SelRecordChanged(selectedRecIds, false);
}

// Reads only the first selected cell; all ids come from its UserRole data, which fillTable stored.
void avListLink::tableSelectionChanged()
{
    const QList<QTableWidgetItem *> selected = ui->tbl_Table->selectedItems();
    selectedRecIds.clear();
    if (!selected.isEmpty()) {
        const QVariant data = selected.first()->data(Qt::UserRole);
        if (data.type() == QVariant::StringList)
            selectedRecIds = data.toStringList();
        else
            selectedRecIds << data.toString();
        // A cell without a record holds an empty id. Removing it leaves the list empty, so
        // curRecId becomes -1 and the buttons are disabled.
        selectedRecIds.removeAll(QString());
    }
    bool ok = false;
    // ok stays false for an empty list and turns false for text that is not a number; both cases
    // give -1.
    const int first = selectedRecIds.isEmpty() ? -1 : selectedRecIds.first().toInt(&ok);
    curRecId = ok ? first : -1;
    // These buttons need exactly one record: a grouped cell with ids 12 and 15 sets curRecId to 12
    // but disables them.
    const bool one = selectedRecIds.size() == 1;
    for (QToolButton *button : {tableButtons.edit, tableButtons.copy, tableButtons.documents})
        button->setEnabled(one);
    emit SelRecordChanged(selectedRecIds, true);
}

// The record sent is curRecId, not an id read from the item, so the selection change has to be
// handled before the double click.
void avListLink::tableItemDoubleClicked(QTableWidgetItem *item)
{
    // isHidden tells whether the button itself was hidden, whatever its parents show, so hiding
    // the edit button also turns off the double click.
    if (!item || tableButtons.edit->isHidden())
        return;
    // A section without a header item gives a null pointer here, and its text is then sent empty.
    const QTableWidgetItem *columnHeader = ui->tbl_Table->horizontalHeaderItem(item->column());
    const QTableWidgetItem *rowHeader = ui->tbl_Table->verticalHeaderItem(item->row());
    QString colText = columnHeader ? columnHeader->text() : QString();
    const QString rowText = rowHeader ? rowHeader->text() : QString();
    if (tableLook.columnType == 3)
        colText = linkCrossTable::titleToDay(colText, QDate::currentDate().year(),
                                             usefulFunctions::dayMonthOfFormat(uiPrefs::dateFormat),
                                             uiPrefs::dateFormat);
    emit DoubleClick(curRecId, colText, rowText);
}

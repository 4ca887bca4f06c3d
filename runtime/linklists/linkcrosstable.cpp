/*
 * Lays the records of an answer out as a grid of day columns by row titles, and turns column
 * titles back into days. The raw items pass through readRecords, which drops unusable ones and
 * decodes the rest; build then derives the columns and the sorted row titles and puts the records
 * into cells. Only a finished grid can be searched by record id with positions. Nothing is kept
 * between calls: the settings travel in Options and the result in Grid.
 */
#include "runtime/linklists/linkcrosstable.h"

#include "core/str.h"

#include <QDate>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace linkCrossTable {

QString noDateTitle()
{
    return QStringLiteral(" - ");
}

QString timeText(const QString &hhmm)
{
    if (hhmm.size() != 4)
        return hhmm;
    return hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2);
}

QString valueText(const QString &raw, int valueType)
{
    if (valueType == 5)
        return timeText(raw);
    if (valueType == 21) {
        QString text = raw;
        // The pairs must go first: "#a##b#" becomes "#a, b#" and then "a, b". Removing every "#"
        // first would run the choices together as "ab".
        text.replace(QLatin1String("##"), QLatin1String(", "));
        text.remove(QLatin1Char('#'));
        return text;
    }
    return raw;
}

QString sumText(const QString &first, const QString &second, int decimals)
{
    const double sum = first.toDouble() + second.toDouble();
    return QString::number(sum, 'f', qMax(0, decimals));
}

QString dayTitle(qint64 day, int currentYear, const QString &dayMonthFormat, const QString &fullFormat)
{
    if (day == 0)
        return noDateTitle();
    const QDate date = QDate::fromJulianDay(day);
    return date.toString(date.year() == currentYear ? dayMonthFormat : fullFormat);
}

QString titleToDay(const QString &title, int year, const QString &dayMonthFormat, const QString &fullFormat)
{
    // Day and month are read together with the year: read alone they fall
    // in 1900, which has no 29 February.
    const QDate inYear = QDate::fromString(title + QStringLiteral("|") + QString::number(year),
                                           dayMonthFormat + QStringLiteral("|yyyy"));
    // With the format "dd.MM" and the year 2024, "05.03" is read as "05.03|2024" against
    // "dd.MM|yyyy". "29.02" with 2023 is no valid date here, so it goes on to the full format and,
    // failing there too, comes back as text.
    if (inYear.isValid())
        return QString::number(inYear.toJulianDay());
    const QDate full = QDate::fromString(title, fullFormat);
    if (full.isValid())
        return QString::number(full.toJulianDay());
    return title;
}

QList<Record> readRecords(const QStringList &items, const Options &options)
{
    QList<Record> records;
    const int rowCell = options.rowCell;
    const int valueCell = options.valueCell;
    for (int index = 0; index < items.size(); ++index) {
        const QStringList cells = items.at(index).split(Str::sepPair());
        // A skipped item still advances the index, so Record::index stays the position in the
        // answer and can differ from the position in the returned list.
        if (cells.size() != options.cellCount)
            continue;
        Record record;
        record.index = index;
        record.id = cells.first();
        if (options.columnIsDate) {
            bool ok = false;
            record.day = cells.value(1).toLongLong(&ok, 10);
            if (!ok)
                continue;
        }
        // Cell 0 holds the id, so a row cell of 0 or -1 means there is none and the record gets an
        // empty row title.
        const QString row = rowCell > 0 ? cells.value(rowCell) : QString();
        record.row = options.timeRows ? timeText(row) : row;
        if (options.hasValue && valueCell > 0)
            record.value = valueText(cells.value(valueCell), options.valueType);
        record.cells = cells;
        records << record;
    }
    return records;
}

namespace {

// Gives the distinct days in display order. Sets *cut when empty columns were asked for but the
// span is too long to fill.
QList<qint64> columnDays(const QList<Record> &records, const Options &options, bool *cut)
{
    *cut = false;
    if (!options.columnIsDate)
        return {};
    QList<qint64> keys;
    {
        QSet<qint64> seen;
        for (const Record &record : records) {
            if (!seen.contains(record.day)) {
                seen.insert(record.day);
                keys << record.day;
            }
        }
    }
    std::sort(keys.begin(), keys.end());
    if (!options.ascending)
        std::reverse(keys.begin(), keys.end());
    QList<qint64> days;
    // Day 0 is taken out before the span is measured, since its distance to a real Julian day
    // number runs into the millions and would exceed the limit. It also puts the dash column in
    // front whichever way the days are sorted.
    if (keys.removeAll(0) > 0)
        days << 0;
    if (keys.isEmpty())
        return days;
    const qint64 first = keys.first();
    const qint64 last = keys.last();
    const qint64 span = first < last ? last - first : first - last;
    // The days 100 and 103 give 100, 101, 102, 103, or the same backwards when descending. The end
    // is tested after appending, so the last day is included and a single day gives one column.
    if (options.emptyColumns && span <= spanLimit) {
        const qint64 step = first <= last ? 1 : -1;
        for (qint64 day = first;; day += step) {
            days << day;
            if (day == last)
                break;
        }
    } else {
        *cut = options.emptyColumns;
        days << keys;
    }
    return days;
}

QStringList rowKeys(const QList<Record> &records, const QStringList &rowValues, const Options &options)
{
    QStringList keys;
    QSet<QString> seen;
    auto add = [&](const QString &key) {
        if (!seen.contains(key)) {
            seen.insert(key);
            keys << key;
        }
    };
    if (options.emptyRows) {
        for (const QString &value : rowValues) {
            if (!value.isEmpty())
                add(value);
        }
    }
    // Empty texts are skipped among the given row values but not here: a record without a row
    // value still needs a title to be placed under.
    for (const Record &record : records)
        add(record.row);
    // Titles in UTF-16 code-unit order, as QString compares them.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

Grid build(const QList<Record> &records, const QStringList &rowValues, const Options &options)
{
    Grid grid;
    grid.records = records;
    grid.columnDays = columnDays(records, options, &grid.spanCut);
    const QStringList rows = rowKeys(records, rowValues, options);
    // The records and the cut flag stay filled in this case, but no record is listed as placed or
    // unplaced.
    if (grid.columnDays.isEmpty() || rows.isEmpty()) {
        grid.columnDays.clear();
        return grid;
    }
    QHash<qint64, int> columnOf;
    for (int column = 0; column < grid.columnDays.size(); ++column) {
        const qint64 day = grid.columnDays.at(column);
        columnOf.insert(day, column);
        grid.columnTitles << dayTitle(day, options.currentYear, options.dayMonthFormat, options.fullFormat);
    }
    const int columns = grid.columnDays.size();
    grid.rowTitles = rows;
    grid.ids = QVector<QVector<QStringList>>(rows.size(), QVector<QStringList>(columns));
    // Both grids start with the same shape and must grow together, since one row and column pair
    // addresses both.
    grid.values = grid.ids;
    const bool sums = options.valueType == 2 || options.valueType == 24;

    for (int index = 0; index < grid.records.size(); ++index) {
        const Record &record = grid.records.at(index);
        const auto column = columnOf.constFind(record.day);
        if (column == columnOf.constEnd()) {
            grid.unplaced << record.id;
            continue;
        }
        // The titles stay sorted, so a row value's rows lie together.
        const auto first = std::lower_bound(grid.rowTitles.begin(), grid.rowTitles.end(), record.row);
        if (first == grid.rowTitles.end() || *first != record.row) {
            if (options.groupValues)
                grid.unplaced << record.id;
            continue;
        }
        // Kept as a number because inserting a title below invalidates the iterators.
        int row = int(first - grid.rowTitles.begin());
        // Without group values a cell takes one record, so the rows sharing this title are
        // searched for one whose cell in this column is free. Two records "A" on the same day show
        // it: the first fills row 0, the second finds it taken and gets a new row "A" at 1.
        // Inserting at the end of the run keeps the titles sorted, which the binary searches rely
        // on.
        if (!options.groupValues) {
            const int end = int(std::upper_bound(first, grid.rowTitles.end(), record.row) - grid.rowTitles.begin());
            while (row < end && !grid.ids.at(row).at(*column).isEmpty())
                ++row;
            if (row == end) {
                grid.rowTitles.insert(end, record.row);
                grid.ids.insert(end, QVector<QStringList>(columns));
                grid.values.insert(end, QVector<QStringList>(columns));
            }
            grid.placed << index;
        }
        grid.ids[row][*column] << record.id;
        if (options.hasValue) {
            QStringList &values = grid.values[row][*column];
            // A summed cell keeps one running text instead of a list. Its first value stays as it
            // came; "2" followed by "3" with 1 decimal becomes "5.0".
            if (sums && !values.isEmpty())
                values.first() = sumText(values.first(), record.value, options.valueDecimals);
            else
                values << record.value;
        }
    }
    return grid;
}

QHash<QString, Position> positions(const Grid &grid)
{
    QHash<QString, Position> found;
    for (int row = 0; row < grid.ids.size(); ++row) {
        for (int column = 0; column < grid.ids.at(row).size(); ++column) {
            const QStringList &ids = grid.ids.at(row).at(column);
            // Only the first id of a cell is entered, so further ids of a grouped cell are not
            // found. If an id heads several cells, the last one in row order wins.
            if (!ids.isEmpty())
                found.insert(ids.first(), Position{row, column});
        }
    }
    return found;
}

bool conditionHolds(const paintRules::Condition &condition, const QHash<QString, QString> &row)
{
    return paintRules::conditionHolds(condition, row, paintRules::readLocaleNumber);
}

int firstHoldingRule(const QList<paintRules::Rule> &rules, const QHash<QString, QString> &row)
{
    return paintRules::firstHoldingRule(rules, row, paintRules::readLocaleNumber);
}

} // namespace linkCrossTable

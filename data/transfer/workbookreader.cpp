#include "data/transfer/workbookreader.h"

#include "data/transfer/odscontentscan.h"
#include "data/transfer/sheetcells.h"
#include "data/transfer/workbookconversion.h"
#include "data/transfer/xlsxsheetreader.h"

#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <orcus/types.hpp>

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>
#include <ixion/model_iterator.hpp>

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace ss = orcus::spreadsheet;

namespace
{
// The size of a sheet, as Excel has it.
constexpr int sheetRows = 1048576;
constexpr int sheetColumns = 16384;

enum class Kind { None, Xlsx, Ods };

Kind kindOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // By suffix: the library's own detection refuses macro-enabled packages.
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm"))
        return Kind::Xlsx;
    if (suffix == QLatin1String("ods"))
        return Kind::Ods;
    return Kind::None;
}

namespace iface = ss::iface;

// The cells of the first sheet that the file marks as dates (an ODS date
// cell), as the import hands them to the document.
using DateCells = std::unordered_set<quint64>;
quint64 cellKey(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

// The first sheet's import, noting its date cells on the way to the document.
// A row repeated near the sheet's end pushes later rows past it: their
// cells are left out (the reader names their lines), not refused by the
// document with the whole file.
class DateNotingSheet : public iface::import_sheet
{
public:
    DateNotingSheet(iface::import_sheet *sheet, DateCells *dates) : sheet(sheet), dates(dates) {}

    iface::import_sheet_view *get_sheet_view() override { return sheet->get_sheet_view(); }
    iface::import_sheet_properties *get_sheet_properties() override { return sheet->get_sheet_properties(); }
    iface::import_data_table *get_data_table() override { return sheet->get_data_table(); }
    iface::import_auto_filter *get_auto_filter() override { return sheet->get_auto_filter(); }
    iface::import_table *get_table() override { return sheet->get_table(); }
    iface::import_conditional_format *get_conditional_format() override { return sheet->get_conditional_format(); }
    iface::import_named_expression *get_named_expression() override { return sheet->get_named_expression(); }
    iface::import_array_formula *get_array_formula() override { return sheet->get_array_formula(); }
    iface::import_formula *get_formula() override { return sheet->get_formula(); }
    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override
    {
        if (inSheet(row))
            sheet->set_auto(row, col, s);
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t id) override
    {
        if (inSheet(row))
            sheet->set_string(row, col, id);
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override
    {
        // The library makes a value of blanks (or of no number) "not a
        // number": the cell holds nothing.
        if (!std::isnan(value) && inSheet(row))
            sheet->set_value(row, col, value);
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override
    {
        if (inSheet(row))
            sheet->set_bool(row, col, value);
    }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override
    {
        if (!inSheet(row))
            return;
        dates->insert(cellKey(row, col));
        sheet->set_date_time(row, col, year, month, day, hour, minute, second);
    }
    void set_format(ss::row_t row, ss::col_t col, std::size_t xf) override
    {
        if (inSheet(row))
            sheet->set_format(row, col, xf);
    }
    void set_format(ss::row_t rowStart, ss::col_t colStart, ss::row_t rowEnd, ss::col_t colEnd,
                    std::size_t xf) override
    {
        if (inSheet(rowStart))
            sheet->set_format(rowStart, colStart, qMin(rowEnd, ss::row_t(sheetRows - 1)), colEnd, xf);
    }
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t size) override
    {
        if (inSheet(row))
            sheet->fill_down_cells(row, col, size);
    }
    ss::range_size_t get_sheet_size() const override { return sheet->get_sheet_size(); }

private:
    static bool inSheet(ss::row_t row) { return row < sheetRows; }

    iface::import_sheet *sheet;
    DateCells *dates;
};

// The document's own import factory, with the first sheet's dates noted and
// the inline strings the library skipped put into it before it finishes.
class DateNotingFactory : public iface::import_factory
{
public:
    DateNotingFactory(ss::import_factory &factory, DateCells *dates) : factory(factory), dates(dates)
    {
    }

    iface::import_global_settings *get_global_settings() override { return factory.get_global_settings(); }
    iface::import_shared_strings *get_shared_strings() override { return factory.get_shared_strings(); }
    iface::import_named_expression *get_named_expression() override { return factory.get_named_expression(); }
    iface::import_styles *get_styles() override { return factory.get_styles(); }
    iface::import_reference_resolver *get_reference_resolver(ss::formula_ref_context_t cxt) override
    {
        return factory.get_reference_resolver(cxt);
    }
    iface::import_pivot_cache_definition *create_pivot_cache_definition(ss::pivot_cache_id_t id) override
    {
        return factory.create_pivot_cache_definition(id);
    }
    iface::import_pivot_cache_records *create_pivot_cache_records(ss::pivot_cache_id_t id) override
    {
        return factory.create_pivot_cache_records(id);
    }
    iface::import_sheet *append_sheet(ss::sheet_t index, std::string_view name) override
    {
        return noted(index, factory.append_sheet(index, name));
    }
    iface::import_sheet *get_sheet(std::string_view name) override
    {
        iface::import_sheet *sheet = factory.get_sheet(name);
        return sheet && first == sheet ? &firstSheet.value() : sheet;
    }
    iface::import_sheet *get_sheet(ss::sheet_t index) override { return noted(index, factory.get_sheet(index)); }
    void finalize() override { factory.finalize(); }

private:
    iface::import_sheet *noted(ss::sheet_t index, iface::import_sheet *sheet)
    {
        if (index != 0 || !sheet)
            return sheet;
        if (!firstSheet) {
            first = sheet;
            firstSheet.emplace(sheet, dates);
        }
        return &firstSheet.value();
    }

    ss::import_factory &factory;
    DateCells *dates;
    iface::import_sheet *first = nullptr;
    std::optional<DateNotingSheet> firstSheet;
};

using RepeatedRows = QVector<OdsContentScan::RepeatedRow>;

class RegionReader
{
public:
    // `repeats`: rows the file repeats, which the document holds once.
    RegionReader(const ss::document &doc, const DateCells &dates, const QString &dateFormat,
                 const RepeatedRows &repeats)
        : doc(doc), dates(dates), cxt(doc.get_model_context()), dateFormat(dateFormat),
          origin(QDate(doc.get_origin_date().year, doc.get_origin_date().month, doc.get_origin_date().day)),
          repeats(repeats)
    {
        numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    }

    // How many cells the search for the region may look at: a few cells
    // far apart span a used range of billions.
    static constexpr qint64 maxLooks = qint64(1) << 24;
    bool exhausted() const { return looks > maxLooks; }

    // The current region around the first used cell: it grows while a
    // bordering row or column, corners included, holds a cell. False for an
    // empty sheet, and once the search has looked at too many cells.
    bool region(ixion::abs_rc_range_t *range) const
    {
        const ixion::abs_range_t used = cxt.get_data_range(0);
        if (!used.valid())
            return false;
        int lastRow = used.last.row;
        if (!repeats.isEmpty())
            lastRow = qBound(lastRow, repeats.last().row + repeats.last().count - 1, sheetRows - 1);
        const int lastCol = used.last.column;
        // The first row holding a cell, and the first column holding one
        // from there down: the corner of the cells' bounds, which the
        // document keeps, where a search cell by cell would look at billions.
        int top = used.first.row;
        int left = used.first.column;
        int bottom = top;
        int right = left;
        for (bool grew = true; grew;) {
            grew = false;
            while (bottom < lastRow && rowHolds(bottom + 1, left - 1, right + 1)) {
                ++bottom;
                grew = true;
            }
            while (right < lastCol && columnHolds(right + 1, top - 1, bottom + 1)) {
                ++right;
                grew = true;
            }
            while (top > 0 && rowHolds(top - 1, left - 1, right + 1)) {
                --top;
                grew = true;
            }
            while (left > 0 && columnHolds(left - 1, top - 1, bottom + 1)) {
                --left;
                grew = true;
            }
        }
        if (exhausted())
            return false;
        range->first = ixion::abs_rc_address_t(top, left);
        range->last = ixion::abs_rc_address_t(bottom, right);
        return true;
    }

    // The region's rows as texts, a repeated row as often as it stands;
    // false once their texts (a text as often as it stands) pass `maxText`.
    bool texts(const ixion::abs_rc_range_t &range, qint64 maxText, QList<QStringList> *rows)
    {
        const int top = range.first.row;
        const int width = range.last.column - range.first.column + 1;
        rows->clear();
        rows->reserve(range.last.row - top + 1);
        QVector<qint64> rowTexts; // of each row, to count its repeats
        rowTexts.reserve(range.last.row - top + 1);
        qint64 total = 0;
        QStringList row;
        row.reserve(width);
        textSize = 0;
        for (ixion::model_iterator it = cxt.get_model_iterator(0, ixion::rc_direction_t::horizontal, range);
             it.has(); it.next()) {
            const ixion::model_iterator::cell &cell = it.get();
            row << text(cell);
            if (row.size() < width)
                continue;
            // A repeat is its first row again, shared rather than built anew.
            const int r = top + rows->size();
            const int from = sourceRow(r);
            const bool repeat = from != r && from >= top;
            *rows << (repeat ? rows->at(from - top) : row);
            rowTexts << (repeat ? rowTexts.at(from - top) : textSize);
            total += rowTexts.last();
            textSize = 0;
            if (total > maxText) {
                rows->clear();
                return false;
            }
            row.clear();
            row.reserve(width);
        }
        return true;
    }

private:
    // The row whose cells row `r` holds: the first of a repeated row's run.
    int sourceRow(int r) const
    {
        auto after = std::upper_bound(repeats.cbegin(), repeats.cend(), r,
                                      [](int row, const OdsContentScan::RepeatedRow &repeat) { return row < repeat.row; });
        if (after == repeats.cbegin())
            return r;
        const OdsContentScan::RepeatedRow &run = *(after - 1);
        return r < qint64(run.row) + run.count ? run.row : r;
    }

    bool filled(int r, int c) const
    {
        // The growing region's borders step past the sheet's last row and
        // column, which the document refuses to be asked about.
        if (r < 0 || c < 0 || r >= sheetRows || c >= sheetColumns || ++looks > maxLooks)
            return false;
        return cxt.get_celltype(ixion::abs_address_t(0, sourceRow(r), c)) != ixion::celltype_t::empty;
    }
    bool rowHolds(int r, int from, int to) const
    {
        for (int c = qMax(from, 0); c <= to && !exhausted(); ++c)
            if (filled(r, c))
                return true;
        return false;
    }
    bool columnHolds(int c, int from, int to) const
    {
        for (int r = qMax(from, 0); r <= to && !exhausted(); ++r)
            if (filled(r, c))
                return true;
        return false;
    }

    QString text(const ixion::model_iterator::cell &cell)
    {
        switch (cell.type) {
        case ixion::celltype_t::string: {
            const std::string *s = cxt.get_string(std::get<ixion::string_id_t>(cell.value));
            return s ? counted(stored(*s)) : QString();
        }
        case ixion::celltype_t::numeric:
            return number(cell.row, cell.col, std::get<double>(cell.value));
        case ixion::celltype_t::boolean:
            return std::get<bool>(cell.value) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case ixion::celltype_t::formula:
            return cached(cell.row, cell.col, std::get<const ixion::formula_cell *>(cell.value));
        default:
            return QString();
        }
    }

    QString counted(const QString &text)
    {
        textSize += text.size();
        return text;
    }

    static QString stored(const std::string &s)
    {
        QString text = QString::fromUtf8(s.data(), int(s.size()));
        if (text.contains(QLatin1Char('\r')))
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return text;
    }

    // A formula by the result the file keeps; nothing is recalculated.
    QString cached(int r, int c, const ixion::formula_cell *formula)
    {
        if (!formula)
            return QString();
        const ixion::formula_result result = formula->get_result_cache(ixion::formula_result_wait_policy_t::throw_exception);
        switch (result.get_type()) {
        case ixion::formula_result::result_type::value:
            return number(r, c, result.get_value());
        case ixion::formula_result::result_type::string:
            return counted(stored(result.get_string()));
        default:
            return QString();
        }
    }

    QString number(int r, int c, double value)
    {
        if (isDate(r, c) && std::isfinite(value)) {
            const QDate date = origin.addDays(qint64(std::floor(value)));
            if (date.isValid())
                return date.toString(dateFormat);
        }
        return numbers.toString(value, 'f', QLocale::FloatingPointShortest);
    }

    bool isDate(int r, int c) const { return dates.count(cellKey(r, c)) != 0; }

    const ss::document &doc;
    const DateCells &dates;
    const ixion::model_context &cxt;
    QString dateFormat;
    QDate origin;
    QLocale numbers;
    const RepeatedRows &repeats;
    qint64 textSize = 0; // of the row being read
    mutable qint64 looks = 0;
};
}

WorkbookReader::WorkbookReader(const QString &dateFormat) : dateFormat(dateFormat) {}

bool WorkbookReader::readsInProcess(const QString &path) { return kindOf(path) != Kind::None; }

bool WorkbookReader::read(const QString &path, const QString &scratchFolder)
{
    if (readsInProcess(path))
        return readPackage(path);
    refused = Refusal::Unreadable;
    const QString converted = workbookConversion::toXlsx(path, scratchFolder);
    return !converted.isEmpty() && readPackage(converted);
}

bool WorkbookReader::readPackage(const QString &path)
{
    cells.clear();
    columns = 0;
    unread.clear();
    unreadRows = Lines();
    refused = Refusal::Unreadable;
    if (kindOf(path) == Kind::None)
        return false;
    // The file is read once; the scan and the library read what was checked.
    WorkbookPackage package;
    return package.read(path) && readPackage(path, package);
}

bool WorkbookReader::readPackage(const QString &path, const WorkbookPackage &package)
{
    cells.clear();
    columns = 0;
    unread.clear();
    unreadRows = Lines();
    refused = Refusal::Unreadable;
    const Kind kind = kindOf(path);
    if (kind == Kind::None || package.bytes().isEmpty())
        return false;
    if (kind == Kind::Ods)
        return readOds(package);
    SheetCells sheet(maxCells, maxTextSize);
    XlsxSheetReader reader(dateFormat);
    if (!reader.readPackage(package.bytes(), &sheet))
        return false;
    return takeRegion(&sheet);
}

bool WorkbookReader::takeRegion(SheetCells *sheet)
{
    if (sheet->refusal() == SheetCells::Refusal::None)
        sheet->findRegion();
    switch (sheet->refusal()) {
    case SheetCells::Refusal::None:
        break;
    case SheetCells::Refusal::TooManyCells:
        refused = Refusal::TooManyCells;
        return false;
    case SheetCells::Refusal::TooMuchText:
        refused = Refusal::TooMuchText;
        return false;
    case SheetCells::Refusal::Unreadable:
        refused = Refusal::Unreadable;
        return false;
    }
    refused = Refusal::None;
    cells = sheet->regionTexts();
    columns = sheet->regionColumns();
    unread = sheet->unreadNames();
    if (const int past = sheet->regionRowsPastSheet()) {
        unreadRows.first = sheet->regionRows() + 1;
        unreadRows.last = sheet->regionRows() + past;
    }
    return true;
}

bool WorkbookReader::readOds(const WorkbookPackage &package)
{
    // An ".ods" cell is built as often as it repeats: counted before the
    // library builds any, with the texts the library would hold.
    OdsContentScan content;
    if (!content.readPackage(package.bytes(), maxCells, maxTextSize))
        return false;
    if (content.textSize() > maxTextSize || content.cellCount() > maxCells) {
        refused = content.textSize() > maxTextSize ? Refusal::TooMuchText : Refusal::TooManyCells;
        return false;
    }
    // The library reports every fault of a file by an exception.
    try {
        ss::document doc(ss::range_size_t{sheetRows, sheetColumns});
        ss::import_factory model(doc);
        model.set_recalc_formula_cells(false);
        DateCells dates;
        DateNotingFactory factory(model, &dates);
        const std::string_view bytes(package.bytes().constData(), std::size_t(package.bytes().size()));
        orcus::orcus_ods filter(&factory);
        filter.read_stream(bytes);
        if (doc.get_sheet_count() == 0)
            return false;
        refused = Refusal::None;
        for (const OdsContentScan::Cell &cell : content.lostCells())
            unread << SheetCells::cellName(cell.row, cell.column);
        RegionReader reader(doc, dates, dateFormat, content.repeatedRows());
        ixion::abs_rc_range_t range;
        if (!reader.region(&range)) {
            if (!reader.exhausted())
                return true; // an empty sheet: no rows
            unread.clear();
            refused = Refusal::Unreadable;
            return false;
        }
        const qint64 width = range.last.column - range.first.column + 1;
        const qint64 height = range.last.row - range.first.row + 1;
        if (width * height > maxCells || !reader.texts(range, maxTextSize, &cells)) {
            unread.clear();
            refused = width * height > maxCells ? Refusal::TooManyCells : Refusal::TooMuchText;
            return false;
        }
        columns = int(width);
        // Rows past the sheet's end that continue the region.
        if (range.last.row == sheetRows - 1 && content.rowsPastSheet() > 0) {
            unreadRows.first = int(height) + 1;
            unreadRows.last = int(height) + content.rowsPastSheet();
        }
        return true;
    } catch (...) {
        cells.clear();
        columns = 0;
        unread.clear();
        unreadRows = Lines();
        refused = Refusal::Unreadable;
        return false;
    }
}

QString WorkbookReader::csvLine(const QStringList &row, const QString &separator)
{
    QString line;
    for (int i = 0; i < row.size(); ++i) {
        if (i)
            line += separator;
        const QString &cell = row.at(i);
        if ((!separator.isEmpty() && cell.contains(separator)) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n'))
            || cell.contains(QLatin1Char('\r'))) {
            QString quoted = cell;
            quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
            line += QLatin1Char('"') + quoted + QLatin1Char('"');
        } else {
            line += cell;
        }
    }
    return line;
}

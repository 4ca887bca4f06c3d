/*
 * Writes test workbooks through libxlsxwriter: open with a path, add a sheet, write cells, close.
 * Cells go to the sheet added last, with rows and columns counted from 0. After close the writers
 * do nothing.
 */
#include "tests/support/xlsxbook.h"

#include <QFile>

#include <xlsxwriter.h>

XlsxBook::XlsxBook(const QString &path, bool inlineStrings)
{
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook_options options = {};
    // Constant memory makes the library write strings into the cells instead of a shared table. It
    // also flushes each row once a later one begins, so rows must then be written in rising order.
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    book = workbook_new_opt(name.constData(), &options);
    if (book) {
        dateFormat = workbook_add_format(book);
        format_set_num_format(dateFormat, "dd/mm/yyyy");
    }
}

XlsxBook::~XlsxBook() { close(); }

void XlsxBook::addSheet(const QString &name)
{
    if (book)
        sheet = workbook_add_worksheet(book, name.toUtf8().constData());
}

void XlsxBook::text(int row, int col, const QString &text)
{
    if (sheet)
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(), nullptr);
}

void XlsxBook::number(int row, int col, double value)
{
    if (sheet)
        worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(col), value, nullptr);
}

void XlsxBook::date(int row, int col, const QDate &date)
{
    if (!sheet)
        return;
    lxw_datetime when = {date.year(), date.month(), date.day(), 0, 0, 0};
    // A date is stored as a plain number, and only the format makes it show as a date.
    worksheet_write_datetime(sheet, lxw_row_t(row), lxw_col_t(col), &when, dateFormat);
}

void XlsxBook::formula(int row, int col, const QString &formula, double result)
{
    // The library calculates nothing, so the result is stored beside the formula for readers that
    // don't either.
    if (sheet)
        worksheet_write_formula_num(sheet, lxw_row_t(row), lxw_col_t(col), formula.toUtf8().constData(), nullptr,
                                    result);
}

void XlsxBook::formulaText(int row, int col, const QString &formula, const QString &result)
{
    if (sheet)
        worksheet_write_formula_str(sheet, lxw_row_t(row), lxw_col_t(col), formula.toUtf8().constData(), nullptr,
                                    result.toUtf8().constData());
}

void XlsxBook::addVbaProject(const QString &binPath)
{
    if (book)
        workbook_add_vba_project(book, QFile::encodeName(binPath).constData());
}

bool XlsxBook::close()
{
    // A second call, such as the destructor's after an explicit close, returns false and touches
    // nothing.
    if (!book)
        return false;
    // This writes the file and frees the book with its sheets, so both pointers are dropped even
    // on an error.
    const lxw_error error = workbook_close(book);
    book = nullptr;
    sheet = nullptr;
    return error == LXW_NO_ERROR;
}

#pragma once

#include <QDate>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// A workbook written by libxlsxwriter, a real producer of ".xlsx" files, so
// that the import's reader is tested against what others write rather than
// against its own idea of the format. Cells go to the sheet added last.
class XlsxBook
{
public:
    // inlineStrings: the producer's streaming mode, which writes strings
    // inline instead of into the shared table (rows then in order).
    explicit XlsxBook(const QString &path, bool inlineStrings = false);
    ~XlsxBook();
    XlsxBook(const XlsxBook &) = delete;
    XlsxBook &operator=(const XlsxBook &) = delete;

    void addSheet(const QString &name);
    void text(int row, int col, const QString &text);
    void number(int row, int col, double value);
    // A number formatted as a date ("dd/mm/yyyy").
    void date(int row, int col, const QDate &date);
    // A formula with the result the producer stores beside it.
    void formula(int row, int col, const QString &formula, double result);
    void formulaText(int row, int col, const QString &formula, const QString &result);
    // Stores a VBA project part (makes an ".xlsm").
    void addVbaProject(const QString &binPath);
    // Writes the file; false when the producer failed.
    bool close();

private:
    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *dateFormat = nullptr;
};

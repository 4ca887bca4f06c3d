#pragma once

#include "tests/support/office/officefake.h"

#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

class fakeAutomation;

struct excelSheet
{
    QVector<QVector<QVariant>> rows; // from row 1, column 1
    QSet<int> hiddenColumns;
    QStringList pictures;

    QVariant cell(int row, int column) const;
    void setCell(int row, int column, const QVariant &value);
    int rowCount() const { return rows.size(); }
    int columnCount() const;
};

struct excelBookData
{
    QString templatePath;
    QList<QSharedPointer<excelSheet>> sheets;
    int prints = 0;
    bool refreshed = false;
    QString savedAs; // the file "SaveAs" wrote, in the text form a workbook is made from
};

// The Excel the tests start: "Excel.Application" made through the fake
// automation while it lives. A workbook is made from the template file's
// text: sheets apart by form feeds, rows by line feeds, cells by tabs;
// "Add" without a template makes a workbook of one empty sheet.
class fakeExcel : public officeProgram
{
public:
    explicit fakeExcel(fakeAutomation &automation);

    QSharedPointer<excelBookData> book(int index = -1) const;
    // A sheet's rows as texts, cells joined by tabs.
    QStringList sheetText(int sheet = 1, int book = -1) const;

    QStringList macros;
    QStringList ranMacros;
    QVariantMap properties;
    QList<QSharedPointer<excelBookData>> books;
    // The columns every worksheet of a new workbook hides, as its template does.
    QSet<int> templateHiddenColumns;

    // The search settings that stay from one Find or Replace to the next.
    int lookAt = 2;      // xlPart 2, xlWhole 1
    int searchOrder = 1; // xlByRows 1, xlByColumns 2
    bool matchCase = false;
    // The last Find, for FindNext.
    QString findWhat;
    // The rows last copied and the clipboard text they made.
    QVector<QVector<QVariant>> copiedRows;
    QString copiedText;
    // The selection: a sheet and a block.
    QSharedPointer<excelSheet> selectedSheet;
    int selection[4] = {1, 1, 1, 1};
    bool selectedRows = false; // the selection is whole rows
};

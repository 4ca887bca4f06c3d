#pragma once

#include "documents/uno/officeclipboard.h"
#include "documents/uno/unosuite.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

// One LibreOffice (or OpenOffice) Calc document driven through the suite's
// automation bridge: the texts of the used cells, replacements on every
// sheet or inside rows, the marker rows of list regions, row blocks copied
// once per record through the clipboard, cells written, saved, shown,
// printed and closed. Row numbers of the row operations count from 1; only
// the columns A to Z take part in them. The document stays open in the
// suite when the object goes.
class UnoCalc
{
public:
    UnoCalc();
    ~UnoCalc();
    UnoCalc(const UnoCalc &) = delete;
    UnoCalc &operator=(const UnoCalc &) = delete;

    bool isReady() const { return suite.isReady(); }
    // The outcome of the office's start, or of the last open or save.
    qint32 lastResult() const { return suite.lastResult; }

    // "private:factory/scalc" opens a new spreadsheet; true only when a
    // document was loaded.
    bool open(const QString &path, bool hidden, bool asTemplate);
    void close();
    bool setVisible(bool visible);
    bool saveAs(const QString &path);
    // Row and column count from 1; 0 or less addresses the first.
    bool setCellText(const QString &text, int row, int column);

    QStringList usedCellTexts() const;
    // Every search finds its text as written, letter case included. False
    // when a sheet could not be searched.
    bool replaceAll(const QString &search, const QString &replacement);
    void findText(const QString &text);
    void searchReplace(const QString &search, const QString &replacement, int algorithm = 0, bool inSelection = false);
    void replaceInRows(int first, int last, const QMap<QString, QString> &values);

    void gotoFirstCell();
    void selectRows(int first, int last, bool copy);
    // The row index (from 0) of the cell whose whole text is the marker,
    // that row deleted; −1 when no sheet has one in the columns A to Z.
    int takeMarkerRow(const QString &marker);
    // `count` copies of the rows first … last from row `first` on; −1 when
    // another program used the clipboard meanwhile.
    int copyRowBlock(int first, int last, int count);
    void deleteRows();
    void deleteContents(bool all);
    void setBold();
    void dispatchCommand(const QString &command);
    // ".uno:Print", returning once the job is handed to the printer.
    void print();
    // Whether the suite runs without windows (nothing it shows is seen).
    bool headless() const { return suite.headless(); }
    bool executeDispatch(const QString &command, const automationValue &properties);
    automationValue makeArgs() const { return suite.makeArgs(); }
    automationHandle makePropertyValue() const { return suite.makePropertyValue(); }
    static QString toFileUrl(const QString &path) { return unoSuite::toFileUrl(path); }

    // The clipboard the office copies to, chosen when the object is made.
    officeClipboard &clipboard() { return *clipboardSeam; }
    void setClipboard(std::unique_ptr<officeClipboard> seam) { clipboardSeam = std::move(seam); }

private:
    automationHandle controller() const;
    automationHandle sheet(int index) const;
    int sheetCount() const;
    // The clipboard's text once it holds one, `ms` at the longest; empty
    // when it holds none by then.
    QString waitForText(int ms) const;
    // After a copy: the text, waited for as long as a copy may take to come.
    QString clipboardTextAfterCopy() const;

    unoSuite suite;
    automationHandle document;
    automationHandle sheets;
    std::unique_ptr<officeClipboard> clipboardSeam;
    QString copiedText; // the clipboard's text after the last copy of selectRows
};

#pragma once

#include "documents/templates/templatecells.h"

#include <QString>
#include <QStringList>

class MainHost;
class UnoCalc;
class UnoWriter;
class officeObject;
class omForm;
class omFormBal;
class omFormLink;
class omFormRes;
class omObject;

// The layouts a new template gets beyond its record section: the child
// blocks of a link form's record structure, the list structure of a link
// form, and the layouts of result and balance forms, one writer per suite.
// Each writer checks the form kind it serves and writes nothing otherwise;
// a failed office call skips the part that needed it.
class templateStructure
{
public:
    templateStructure(MainHost *host, omObject *object, omForm *form);

    void writeWordChildLists(const officeObject &document);
    void writeWordListStructure(const officeObject &document);
    // From the row after the record section; the row a further block would
    // start in (the given row for a form that is not a link form).
    int writeExcelChildLists(const officeObject &sheet, int row);
    // The last row used: 5, the empty row below the region, when the form
    // has neither filters nor totals.
    int writeExcelListStructure(const officeObject &sheet);
    void writeWriterChildLists(UnoWriter *writer);
    void writeWriterListStructure(UnoWriter *writer);
    // The given row for a form that is not a link form; else the row after
    // the last block.
    int writeCalcChildLists(UnoCalc *calc, int row);
    // The last row used, one lower than Excel's below the "~~~" of row 1.
    int writeCalcListStructure(UnoCalc *calc);

    void writeWordResultStructure(const officeObject &document);
    void writeExcelResultStructure(const officeObject &sheet);
    void writeWordBalanceStructure(const officeObject &document);
    void writeExcelBalanceStructure(const officeObject &sheet);

private:
    const omFormLink *linkForm() const;
    const omFormRes *resultForm() const;
    const omFormBal *balanceForm() const;
    void processEvents() const;
    // The list rows of a link form from row `top` + 1 on.
    int writeCellList(const templateCells::writer &write, int top);
    // The child blocks of a link form, the first one from `row` on.
    int writeCellBlocks(const templateCells::writer &write, int row, bool withCaptions);
    // A named Writer table of one row holding the texts.
    static void writeWriterTable(UnoWriter *writer, const QString &name, const QStringList &cells);

    MainHost *host;
    omObject *object;
    omForm *form;
};

#pragma once

class MainHost;
class UnoCalc;
class UnoWriter;
class officeObject;
class omForm;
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
    // From the row after the record section; the row after the last block.
    int writeExcelChildLists(const officeObject &sheet, int row);
    // The last row written.
    int writeExcelListStructure(const officeObject &sheet);
    void writeWriterChildLists(UnoWriter *writer);
    void writeWriterListStructure(UnoWriter *writer);
    // The given row for a form that is not a link form; else the row after
    // the last block.
    int writeCalcChildLists(UnoCalc *calc, int row);
    // The last row written.
    int writeCalcListStructure(UnoCalc *calc);

    void writeWordResultStructure(const officeObject &document);
    void writeExcelResultStructure(const officeObject &sheet);
    void writeWordBalanceStructure(const officeObject &document);
    void writeExcelBalanceStructure(const officeObject &sheet);

private:
    MainHost *host;
    omObject *object;
    omForm *form;
};

#include "documents/templates/templatestructure.h"

#include "documents/officeobject.h"

// The layouts are filled in by the structure writers as they come; until
// then a template holds its record section only.

templateStructure::templateStructure(MainHost *mainHost, omObject *obj, omForm *formDef)
    : host(mainHost), object(obj), form(formDef)
{
}

void templateStructure::writeWordChildLists(const officeObject &) {}
void templateStructure::writeWordListStructure(const officeObject &) {}
int templateStructure::writeExcelChildLists(const officeObject &, int row) { return row; }
int templateStructure::writeExcelListStructure(const officeObject &) { return 1; }
void templateStructure::writeWriterChildLists(UnoWriter *) {}
void templateStructure::writeWriterListStructure(UnoWriter *) {}
int templateStructure::writeCalcChildLists(UnoCalc *, int row) { return row; }
int templateStructure::writeCalcListStructure(UnoCalc *) { return 1; }
void templateStructure::writeWordResultStructure(const officeObject &) {}
void templateStructure::writeExcelResultStructure(const officeObject &) {}
void templateStructure::writeWordBalanceStructure(const officeObject &) {}
void templateStructure::writeExcelBalanceStructure(const officeObject &) {}

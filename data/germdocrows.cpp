// Document rows, CSV export rows and the composite-field calculation. Until
// their queries are built each logs the request and answers as to a request
// it cannot serve.
#include "data/germ.h"

#include "core/mainhost.h"

void Germ::exportCsv(MainHost *mainWindow, QByteArray)
{
    notBuilt(mainWindow, "exportCsv", Enums::RC_CsvExportError);
}

void Germ::docList(MainHost *mainWindow, QByteArray)
{
    notBuilt(mainWindow, "docList", Enums::RC_OfficeExportError);
}

void Germ::docSubList(MainHost *mainWindow, QByteArray)
{
    notBuilt(mainWindow, "docSubList", Enums::RC_OfficeExportError);
}

void Germ::compositeCalc(MainHost *mainWindow, QByteArray)
{
    notBuilt(mainWindow, "compositeCalc", Enums::RC_CalcError);
}

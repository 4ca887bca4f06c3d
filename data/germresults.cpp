// Result-form reports and document data. Until their queries are built each
// logs the request and answers as to a request it cannot serve.
#include "data/germ.h"

#include "core/mainhost.h"

QString Germ::resultRows(const QStringList &)
{
    notBuilt("resultRows");
    return QString();
}

QString Germ::resultRowsPost(const QStringList &)
{
    notBuilt("resultRowsPost");
    return QString();
}

void Germ::resultDoc(MainHost *mainWindow, QByteArray)
{
    notBuilt(mainWindow, "resultDoc", Enums::RC_OfficeExportError);
}

void Germ::resultTable(MainHost *mainWindow, QByteArray)
{
    notBuilt(mainWindow, "resultTable", Enums::RC_OfficeExportError);
}

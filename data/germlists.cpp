// List and report handlers. Their queries arrive in a later step; until then
// each logs the request and gives the answer of a request it cannot serve.
#include "data/germ.h"

#include "core/mainhost.h"

QString Germ::listPage(const QString &, const QStringList &)
{
    notBuilt("listPage");
    currentRecId = -1;
    return QString();
}

QString Germ::tableList(const QString &, const QStringList &)
{
    notBuilt("tableList");
    return QString();
}

QString Germ::balanceCard(const QString &, const QStringList &)
{
    notBuilt("balanceCard");
    return QString();
}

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

void Germ::resultDoc(MainHost *mainWindow, QByteArray)
{
    notBuilt(mainWindow, "resultDoc", Enums::RC_OfficeExportError);
}

void Germ::resultTable(MainHost *mainWindow, QByteArray)
{
    notBuilt(mainWindow, "resultTable", Enums::RC_OfficeExportError);
}

void Germ::compositeCalc(MainHost *mainWindow, QByteArray)
{
    notBuilt(mainWindow, "compositeCalc", Enums::RC_CalcError);
}

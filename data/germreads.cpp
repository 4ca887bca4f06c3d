// Detail card, record-card value reads, hints and document record reads.
// Their reads arrive in a later step; until then each logs the request and
// gives the answer of a request it cannot serve.
#include "data/germ.h"

#include "core/mainhost.h"

QString Germ::detailCard(const QString &, const QString &)
{
    notBuilt("detailCard");
    return QString();
}

QString Germ::readValues(const QString &, const QString &)
{
    notBuilt("readValues");
    return QString();
}

QString Germ::autogenValue(const QString &, const QString &)
{
    notBuilt("autogenValue");
    return QString();
}

QString Germ::readLinkValue(const QString &)
{
    notBuilt("readLinkValue");
    return QString();
}

QString Germ::readLinkRecord(const QString &, const QString &)
{
    notBuilt("readLinkRecord");
    return QString();
}

QString Germ::lookupValue(const QString &)
{
    notBuilt("lookupValue");
    return QString();
}

QString Germ::distinctValues(const QString &)
{
    notBuilt("distinctValues");
    return QString();
}

QString Germ::checkUnique(const QString &)
{
    notBuilt("checkUnique");
    return QString();
}

QString Germ::formulaInputs(int, const QString &)
{
    notBuilt("formulaInputs");
    return QString();
}

QString Germ::pathValue(int, const QString &)
{
    notBuilt("pathValue");
    return QString();
}

QString Germ::pathLookup(const QString &)
{
    notBuilt("pathLookup");
    return QString();
}

QString Germ::hintValues(const QStringList &)
{
    notBuilt("hintValues");
    return QString();
}

void Germ::docRecord(MainHost *mainWindow, QByteArray)
{
    notBuilt(mainWindow, "docRecord", Enums::RC_OfficeExportError);
}

void Germ::docRecords(MainHost *mainWindow, QByteArray)
{
    notBuilt(mainWindow, "docRecords", Enums::RC_OfficeExportError);
}

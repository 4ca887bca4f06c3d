// List page, table-mode list and balance card. Until their queries are
// built each logs the request and answers as to a request it cannot serve.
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

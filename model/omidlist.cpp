/*
 * Converts between a list of ids and its joined text.
 */
#include "model/omidlist.h"

#include "core/str.h"

#include <QStringList>

QString omIdList::join(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(Str::comma());
}

QList<int> omIdList::split(const QString &text, bool unique)
{
    QStringList parts = text.split(Str::comma(), Qt::SkipEmptyParts);
    // Duplicates are compared as text before conversion, so "7,07,x,7" leaves 7, 07 and x, and the
    // result is 7, 7.
    if (unique)
        parts.removeDuplicates();
    QList<int> ids;
    for (const QString &part : qAsConst(parts)) {
        bool ok = false;
        const int id = part.toInt(&ok, 10);
        if (ok)
            ids << id;
    }
    return ids;
}

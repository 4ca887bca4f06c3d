/*
 * Percent-encodes a separator that holds a bar and decodes it on arrival: "||" travels as
 * "%7C%7C", while ";" stays unchanged.
 */
#include "data/transfer/importrequest.h"

#include <QByteArray>

namespace importRequest
{
QString separatorPart(const QString &sep)
{
    if (!sep.contains(QLatin1Char('|')))
        return sep;
    return QString::fromLatin1(sep.toUtf8().toPercentEncoding());
}

QString separator(const QString &part)
{
    if (!part.contains(QLatin1Char('%')))
        return part;
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part.toUtf8()));
}
}

/*
 * Turns database values and numbers into answer text independent of the locale, and splits id
 * lists into comma-joined chunks.
 */
#include "data/sql/dbtext.h"
#include "data/sql/requestdecimals.h"

#include <QLocale>
#include <cmath>

namespace dbText
{
QString value(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.type() == QVariant::Double)
        return real(value.toDouble());
    return value.toString();
}

QString real(double value)
{
    // Infinity and NaN have no digits to shorten, so they take the default conversion.
    if (!std::isfinite(value))
        return QString::number(value);
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // Negative zero would otherwise show its sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', qBound(0, decimals, requestDecimals::maxDecimals));
}

QStringList idChunks(const QList<int> &ids, int chunk)
{
    QStringList chunks;
    QStringList current;
    for (int id : ids) {
        current << QString::number(id);
        // A chunk size below 1 acts as 1; ids 1, 2, 3 with chunk 2 give "1,2" and "3".
        if (current.size() >= qMax(1, chunk)) {
            chunks << current.join(QLatin1Char(','));
            current.clear();
        }
    }
    if (!current.isEmpty())
        chunks << current.join(QLatin1Char(','));
    return chunks;
}
}

/*
 * Turns one typed value at a time into text through stateless functions, with duration and
 * dateTime building on time and date for their parts.
 */
#include "data/transfer/sheetvaluetext.h"

#include "core/str.h"

#include <QLocale>

namespace sheetValueText
{
QString number(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // 'f' never switches to an exponent, and the shortest precision writes just the digits needed
    // to read back the same double.
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

QString date(const QDate &date, const QString &dateFormat) { return date.toString(dateFormat); }

QString time(const QTime &time)
{
    return time.second() == 0 && time.msec() == 0 ? time.toString(Str::timeFormat())
                                                  : time.toString(QStringLiteral("HH:mm:ss"));
}

QString duration(qint64 msecs)
{
    constexpr qint64 day = 24LL * 3600 * 1000;
    if (msecs < day)
        return time(QTime::fromMSecsSinceStartOfDay(int(msecs)));
    // Only the part past the last full hour goes through QTime, which cannot hold a day or more:
    // 90061000 ms splits into 25 hours and 61000 ms, giving "25:01:01".
    const QTime rest = QTime::fromMSecsSinceStartOfDay(int(msecs % 3600000));
    const QString hours = QString::number(msecs / 3600000) + QLatin1Char(':');
    return hours + (rest.second() == 0 && rest.msec() == 0 ? rest.toString(QStringLiteral("mm"))
                                                           : rest.toString(QStringLiteral("mm:ss")));
}

QString dateTime(const QDateTime &moment, const QString &dateFormat)
{
    const QString day = date(moment.date(), dateFormat);
    return moment.time() == QTime(0, 0) ? day : day + QLatin1Char(' ') + time(moment.time());
}

QString boolean(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
}

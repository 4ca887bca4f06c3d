#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// A workbook cell's value as the import's text, the same for every format:
// numbers (percentages and currencies too) by their value in the default
// locale without group separators, dates in the program's date format,
// times as "HH:mm" ("HH:mm:ss" with seconds), booleans as "TRUE" / "FALSE".
namespace sheetValueText
{
QString number(double value);
QString date(const QDate &date, const QString &dateFormat);
QString time(const QTime &time);
// A span of time from 0 on, in milliseconds: as time() under a day, else
// with all its hours ("25:30"), so that a longer span is never read as a
// time of day.
QString duration(qint64 msecs);
// A date with its time; the date alone at midnight.
QString dateTime(const QDateTime &moment, const QString &dateFormat);
QString boolean(bool value);
}

#pragma once

#include <QStringView>

// What a spreadsheet number format shows of a cell's number: the number
// itself, a date, a time of day, both, or a time that may pass a day
// ("[h]:mm").
enum class NumberFormatKind : quint8 { Number, Date, Time, DateTime, Elapsed };

namespace numberFormatKind
{
// An ".xlsx" built-in format, by its identifier.
NumberFormatKind builtIn(int id);
// A format code: its day, month, year, hour, minute and second parts outside
// quoted text, escapes and bracketed parts ("[Red]", "[$-409]"); an "m" next
// to an hour or a second is minutes ("hh:mm" is a time).
NumberFormatKind ofCode(QStringView code);
}

#pragma once

#include "platform/com/comtypes.h"

// The converters between native values and automation texts and dates. An
// automation date (DATE) counts days since 1899-12-30 00:00; before that day
// its integer part counts backwards and its fraction forwards (-1.25 is
// 1899-12-29 06:00). Each returns an automationResult code.

// An ANSI text (the locale's 8-bit encoding) as a BSTR; a null text gives a
// null BSTR. Unreadable bytes give noUnicodeTranslation.
qint32 comAnsiToBstr(const QByteArray &text, QString *bstr);
// The reverse; a character the encoding cannot hold gives noUnicodeTranslation.
qint32 comBstrToAnsi(const QString &text, QByteArray *ansi);

qint32 comFileTimeToDate(const comFileTime *fileTime, double *date);
qint32 comSystemTimeToDate(const comSystemTime *systemTime, double *date);
// The local time of an instant (seconds since 1970-01-01 UTC).
qint32 comTimeToDate(time_t time, double *date);
qint32 comDateToFileTime(double date, comFileTime *fileTime);
qint32 comDateToSystemTime(double date, comSystemTime *systemTime);
// A DATE between 1970-01-01 and 2038-01-19 03:14:07, read as local time.
qint32 comDateToTime(double date, time_t *time);

// Changes a value to another variant type in place, as the runtime's
// VariantChangeType does with VARIANT_LOCALBOOL; on failure the value is
// left as it was.
qint32 comChangeType(automationValue *value, int type);

#pragma once

#include <QString>
#include <QtGlobal>

namespace cardNumbers {

// A whole number as stored (a date's day number); `number` is set only when
// the text reads.
inline bool wholeNumber(const QString &text, qint64 *number)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (ok && number)
        *number = value;
    return ok;
}

} // namespace cardNumbers

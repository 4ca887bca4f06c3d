#pragma once

#include <QLocale>
#include <QString>

// How formula texts and template values are read as numbers.
namespace numberText {

// The locale-independent form first, then the application's locale.
inline bool readNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    if (!ok)
        value = QLocale().toDouble(text, &ok);
    return ok;
}

// The locale-independent form only.
inline bool readPlainNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

} // namespace numberText

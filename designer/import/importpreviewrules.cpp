#include "designer/import/importpreviewrules.h"

#include "core/enums.h"
#include "data/transfer/csvcells.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"

#include <QDate>
#include <QLocale>

namespace importPreview
{
QStringList encodingNames(const QString &language)
{
    QStringList names{QStringLiteral("UTF-8")};
    if (language == QLatin1String("en"))
        names << QStringLiteral("ASCII 8") << QStringLiteral("CP437") << QStringLiteral("CP850")
              << QStringLiteral("CP860") << QStringLiteral("CP1252") << QStringLiteral("ISO-8859-1")
              << QStringLiteral("ISO-8859-15");
    else if (language == QLatin1String("lt"))
        names << QStringLiteral("CP1257") << QStringLiteral("ISO-8859-4") << QStringLiteral("ISO-8859-13");
    else
        names << QStringLiteral("CP866") << QStringLiteral("ISO-8859-5") << QStringLiteral("KOI8-R")
              << QStringLiteral("KOI8-U") << QStringLiteral("Windows-1251");
    return names;
}

QStringList rowCells(const QString &line, const QString &separator, int headerCount, bool csvRows)
{
    QStringList cells = line.split(separator);
    if (cells.size() == headerCount || separator.isEmpty())
        return cells;
    if (csvRows)
        return csvCells::line(line, separator); // adds the cell after a trailing separator itself
    cells = csvCells::header(line, separator);
    if (line.endsWith(separator))
        cells << QString();
    return cells;
}

QString cellText(QString value, const omField *field, const QString &dateFormat)
{
    const QChar quote = QLatin1Char('"');
    if (value.contains(quote)) {
        if (value.size() > 1 && value.startsWith(quote) && value.endsWith(quote))
            value = value.mid(1, value.size() - 2);
        if (!value.contains(QLatin1String("\"\"")))
            value.replace(quote, QLatin1String("\"\""));
    }
    value.replace(QLatin1Char('\n'), QLatin1String("   "));
    if (!field)
        return value;
    if (field->type == Enums::FT_Date)
        return QDate::fromString(value, dateFormat).isValid() ? value : QString();
    if (field->type == Enums::FT_Number) {
        const auto *number = static_cast<const omNumberField *>(field);
        return QString::number(QLocale().toDouble(value), 'f', number->decimals);
    }
    return value;
}
}

/*
 * Supplies the import dialogs with the encodings on offer, the text a matched cell shows, and the
 * messages about cells, columns and lines that block or limit an import. The functions keep no
 * state: the dialogs collect error texts in lists, and the message builders turn these into rich
 * text. Names and cell texts are escaped where an item is built, so the builders that join items
 * add no escaping of their own.
 */
#include "designer/import/importpreviewrules.h"

#include "core/enums.h"
#include "core/trtext.h"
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

QString importedText(const QString &value)
{
    return lineFeedsBlanked(csvCells::unquoted(value));
}

QString lineFeedsBlanked(QString text)
{
    // CR LF has to go first: "a\r\nb" becomes a, three blanks, b, whereas replacing the LF first
    // would leave the CR behind. A CR without an LF stays.
    return text.replace(QLatin1String("\r\n"), QLatin1String("   ")).replace(QLatin1Char('\n'), QLatin1String("   "));
}

QString cellText(const QString &value, const omField *field, const QString &dateFormat)
{
    const QString text = importedText(value);
    if (!field)
        return text;
    // Text that does not fit dateFormat shows as an empty cell.
    if (field->type == Enums::FT_Date)
        return QDate::fromString(text, dateFormat).isValid() ? text : QString();
    if (field->type == Enums::FT_Number) {
        const auto *number = static_cast<const omNumberField *>(field);
        // Parsed by the default locale but written with a point: where the comma is the decimal
        // sign, "1,5" with 2 decimals shows 1.50. Text that is no number parses as 0 and shows
        // 0.00.
        return QString::number(QLocale().toDouble(text), 'f', number->decimals);
    }
    return text;
}

QString cellName(int line, const QString &column, const QString &text)
{
    constexpr int shown = 40;
    const QString quoted = QLatin1Char('"') + (text.size() > shown ? text.left(shown) + QChar(0x2026) : text)
                           + QLatin1Char('"');
    // Escaping comes after the cut, so no entity is split. The one arg call fills all places in
    // one pass, so a "%2" inside a column name stays as it is.
    return trText("%1 in line %2: %3").arg(column.toHtmlEscaped(), QString::number(line), quoted.toHtmlEscaped());
}

namespace {
// The first `shown` items, then "…" when there are more.
QString firstItems(const QStringList &items, int shown)
{
    QString list = QStringList(items.mid(0, shown)).join(QLatin1String(", "));
    if (items.size() > shown)
        list += QStringLiteral(", \u2026");
    return list;
}
}

QString unreadCellsText(const QStringList &cells)
{
    if (cells.isEmpty())
        return QString();
    return trText("Cells that cannot be read: %1 - data will not be imported").arg(firstItems(cells, namedCells));
}

QString columnName(const QString &name, int column)
{
    // `column` counts from 0, so an unnamed first column is called 1.
    if (name.isEmpty())
        return (trText("Column") + QLatin1Char(' ') + QString::number(column + 1)).toHtmlEscaped();
    return (QLatin1Char('"') + name + QLatin1Char('"')).toHtmlEscaped();
}

QString leftOutColumnsText(const QStringList &columns)
{
    if (columns.isEmpty())
        return QString();
    return trText("Columns that will not be imported: %1").arg(firstItems(columns, namedColumns));
}

QString wrongCellCountText(int line, int cells, int headerCells)
{
    // Meant for counts that differ: equal ones would be reported as too many.
    const QString text = cells < headerCells ? trText("Too few cells in line %1: %2 where the header has %3")
                                             : trText("Too many cells in line %1: %2 where the header has %3");
    return text.arg(QString::number(line), QString::number(cells), QString::number(headerCells));
}

QString wrongLinesText(const QStringList &lines)
{
    // Five lines are named; a sixth in the list only brings the ellipsis.
    QStringList named = lines.mid(0, namedLines);
    if (lines.size() > namedLines)
        named << QString(QChar(0x2026));
    return named.join(QLatin1String("<br/>"));
}
}

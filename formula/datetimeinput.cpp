// Typed dates and times read in every accepted shape, and the stored form of
// the program's date format.

#include "formula/usefulfunctions.h"

#include "core/str.h"
#include "core/uiprefs.h"

#include <QDate>
#include <QTime>

namespace {

// Reads the text by one exact format and then settles the year, which the format may leave out or
// give with two digits. An invalid date means that the text does not fit.
QDate dateWithFormat(const QString &text, const QString &format)
{
    QDate date = QDate::fromString(text, format);
    const int years = format.count(QLatin1Char('y'));
    if (years == 0) {
        // Read without a year the date falls in 1900, which has no 29 February:
        // such a date is read in the current year instead.
        const int year = QDate::currentDate().year();
        // "05.03" is first read as 5 March 1900 and then moved by the difference to the current
        // year.
        if (date.isValid())
            return date.addYears(year - date.year());
        // The year is added to text and format alike. In a year without a 29 February the result
        // stays invalid.
        return QDate::fromString(text + QStringLiteral(" %1").arg(year, 4, 10, QLatin1Char('0')),
                                 format + QStringLiteral(" yyyy"));
    }
    if (date.isValid() && years == 2) {
        // Two-digit years 00..49 are 2000..2049, 50..99 are 1950..1999.
        const int shortYear = date.year() % 100;
        // "30" read as 1930 gives 2000 + 30 - 1930, so 100 years are added; "75" read as 1975
        // gives 0 and stays.
        date = date.addYears((shortYear < 50 ? 2000 : 1900) + shortYear - date.year());
    }
    return date;
}

} // namespace

QString usefulFunctions::normalizeDateText(const QString &text) const
{
    if (text.isEmpty())
        return QString();
    const QString format = dateFormat();
    const int day = format.indexOf(QLatin1Char('d'));
    const int month = format.indexOf(QLatin1Char('M'));
    const int year = format.indexOf(QLatin1Char('y'));
    // The order of the letters in the program's format picks the list: "dd.MM.yyyy" leads to day
    // first, "MM/dd/yyyy" to month first.
    const QStringList &patterns = year < month ? dateFormatsYMD
                                  : month < day ? dateFormatsMDY
                                                : dateFormatsDMY;
    for (const QString &pattern : patterns) {
        for (const QString &separator : dateSeparators) {
            const QDate date = dateWithFormat(text, QString(pattern).replace(QLatin1String("%1"),
                                                                             separator));
            // The first reading that fits wins, so the order of the patterns settles a text that
            // could be read in several ways.
            if (date.isValid())
                return date.toString(format);
        }
    }
    // Tells unreadable text apart from empty text, which gave an empty result above.
    return QStringLiteral("?");
}

QString usefulFunctions::normalizeTimeText(const QString &text, bool compact) const
{
    // The listed separators, then none at all ("0930").
    QStringList separators = timeSeparators;
    // Put last, so each pattern is tried with its separators before it is tried without.
    separators << QString();
    for (const QString &pattern : timeFormats) {
        for (const QString &separator : qAsConst(separators)) {
            const QTime time =
                QTime::fromString(text, QString(pattern).replace(QLatin1String("%1"), separator));
            if (time.isValid())
                return time.toString(compact ? Str::timeFormatCompact() : Str::timeFormat());
        }
    }
    return QStringLiteral("?");
}

QString usefulFunctions::dateFormatSetting() const
{
    // With "." as the separator "dd.MM.yyyy" is stored as "dd MM yyyy"; setDateFormat turns the
    // blanks back into the separator then in use.
    return dateFormat().replace(dateSeparator(), QLatin1String(" "));
}

bool usefulFunctions::setDateFormat(const QString &stored)
{
    const QString format = QString(stored).replace(QLatin1Char(' '), dateSeparator());
    // A format without a day or a month is refused before the preference is touched, so the old
    // one stays in force.
    if (!format.contains(QLatin1Char('d')) || !format.contains(QLatin1Char('M')))
        return false;
    uiPrefs::dateFormat = format;
    return true;
}

/*
 * Puts dates, times and periods into words and recognises the names of the template functions that
 * ask for them. The text builders first pass the language through prepare(), which resolves an
 * empty code and fills the word tables, and use its result as the table key from then on. A date
 * or time that cannot be read gives an empty text. The name tests share matchesName(), which
 * compares the whole name with its opening bracket and hands back the language code found in it.
 */
#include "formula/textfunc.h"

#include "model/fields/omtimefield.h"

#include <QDate>
#include <QTime>

// The table starts with January at index 0, hence month - 1; a month outside 1..12 gives an empty
// text.
QString TextFunc::monthName(const QString &language, int month)
{
    const QString L = prepare(language);
    return month >= 1 && month <= 12 ? monthNames[L].value(month - 1) : QString();
}

QString TextFunc::monthNameGenitive(const QString &language, int month)
{
    const QString L = prepare(language);
    return month >= 1 && month <= 12 ? monthNamesGenitive[L].value(month - 1) : QString();
}

QString TextFunc::dateInWords(const QString &language, const QString &text, const QString &format,
                              bool words, bool genitive)
{
    const QString L = prepare(language);
    const QDate date = QDate::fromString(text, format);
    if (!date.isValid())
        return QString();
    const QString month = monthNameGenitive(L, date.month());
    // The pattern is itself a dictionary entry with numbered places, so a translation can put
    // month, day and year in another order.
    if (!words)
        return word(QStringLiteral("%1 %2, %3."), L)
            .arg(month, QString::number(date.day()), QString::number(date.year()));

    const QString blank = QStringLiteral(" ");
    QString result;
    if (L == QLatin1String("en")) {
        result = QStringLiteral("%1%2 day of %3, %4")
                     .arg(QString::number(date.day()), englishOrdinalSuffix(date.day()), month,
                          QString::number(date.year()));
    } else if (L == QLatin1String("lt")) {
        // yearWords() starts with a blank, which has to go before capitalised() looks at the first
        // character.
        result = capitalised(yearWords(L, date.year()).trimmed()) + blank
            + word(QStringLiteral("yearG"), L) + blank + month + blank
            + dayOrdinalGenitive[L].value(date.day()) + blank + word(QStringLiteral("day"), L);
    } else {
        // Entry 0 of both day tables is empty, so the day is the index as it stands: day 5 is
        // entry 5. No blank is added before yearWords(), which brings its own.
        const QStringList &days = genitive ? dayOrdinalGenitive[L] : dayOrdinal[L];
        result = capitalised(days.value(date.day())) + blank + month + yearWords(L, date.year());
        if (L != QLatin1String("ro"))
            result += blank + word(QStringLiteral("yearG"), L);
    }
    // An ordinal ending in a blank or an empty year word leaves blanks at the ends.
    return singleBlanks(result).trimmed();
}

QString TextFunc::timeInWords(const QString &language, const QString &text, bool hoursTable)
{
    const QString L = prepare(language);
    const QTime time = omTimeField::readStored(text);
    if (!time.isValid())
        return QString();
    // The hour picks the form of the word: under the Slavic plural rule 21:05 takes form 1, while
    // the digits stay "21" and "05".
    const QStringList &hours = hoursTable ? hoursWords[L] : hourWords[L];
    const QString result = QStringLiteral("%1 %2 %3 %4")
                               .arg(time.toString(QStringLiteral("HH")),
                                    hours.value(pluralIndex(time.hour(), L)),
                                    time.toString(QStringLiteral("mm")),
                                    word(QStringLiteral("min."), L));
    return singleBlanks(result);
}

// Kind 3 gives the days alone and kind 2 the years alone, even for a count of 0. The other kinds
// join the parts above zero, and kind 4 leaves out the days: 2 years, 0 months and 5 days give
// years and days, or with kind 4 just the years. If no part is left, the result is empty.
QString TextFunc::periodText(const QString &language, qint64 years, qint64 months, qint64 days,
                             int kind)
{
    const QString L = prepare(language);
    const auto piece = [&L](qint64 count, const QStringList &words, int index) {
        return QString::number(count) + QLatin1Char(' ') + words.value(index);
    };
    const auto yearsPiece = [&] { return piece(years, yearsWords[L], pluralIndex(years, L)); };
    const auto daysPiece = [&] { return piece(days, daysWords[L], pluralIndex(days, L)); };
    // Months run 0..11, so the plural class is the count itself up to five.
    const auto monthsPiece = [&] {
        return piece(months, monthsWords[L], pluralIndex(months, L));
    };

    QStringList pieces;
    if (kind == 3) {
        pieces << daysPiece();
    } else if (kind == 2) {
        pieces << yearsPiece();
    } else {
        if (years > 0)
            pieces << yearsPiece();
        if (months > 0)
            pieces << monthsPiece();
        if (kind != 4 && days > 0)
            pieces << daysPiece();
    }
    return pieces.join(QLatin1Char(' '));
}

bool TextFunc::matchesName(const QString &name, const QString &plain, const QString &form,
                           QString &language)
{
    // The plain name leaves language as the caller set it. A language form overwrites it: with
    // "en" among the codes, "Date_en(" matches "Date_%1(" and stores "en".
    if (name == plain)
        return true;
    for (const QString &code : languageCodes()) {
        if (name == form.arg(code)) {
            language = code;
            return true;
        }
    }
    return false;
}

bool TextFunc::hasDate(const QString &name, QString &language)
{
    return matchesName(name, QStringLiteral("Date("), QStringLiteral("Date_%1("), language);
}

bool TextFunc::hasDateW(const QString &name, QString &language)
{
    // The empty argument just removes the place mark, so the plain name is "DateW(".
    return matchesName(name, QStringLiteral("DateW%1(").arg(QString()),
                       QStringLiteral("DateW_%1("), language);
}

bool TextFunc::hasDateW2(const QString &name, QString &language)
{
    return matchesName(name, QStringLiteral("DateW2%1(").arg(QString()),
                       QStringLiteral("DateW2_%1("), language);
}

bool TextFunc::hasTimeW(const QString &name, QString &language)
{
    return matchesName(name, QStringLiteral("TimeW%1(").arg(QString()),
                       QStringLiteral("TimeW_%1("), language);
}

bool TextFunc::hasTimeW2(const QString &name, QString &language)
{
    return matchesName(name, QStringLiteral("TimeW2%1(").arg(QString()),
                       QStringLiteral("TimeW2_%1("), language);
}

bool TextFunc::hasMonthW(const QString &name, QString &language)
{
    return matchesName(name, QStringLiteral("MonthW("), QStringLiteral("MonthW_%1("), language);
}

bool TextFunc::hasMonthWLower(const QString &name, QString &language)
{
    // Differs from hasMonthW() by the case of the first letter alone; the comparison is
    // case-sensitive.
    return matchesName(name, QStringLiteral("monthW("), QStringLiteral("monthW_%1("), language);
}

bool TextFunc::hasMonthW2(const QString &name, QString &language)
{
    return matchesName(name, QStringLiteral("monthW2("), QStringLiteral("monthW2_%1("), language);
}

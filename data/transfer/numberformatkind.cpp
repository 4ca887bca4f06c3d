/*
 * Sorts spreadsheet number formats by what they show, from a built-in identifier or from a format
 * code. A code is read in two passes: the first gathers its date and time letters and skips
 * literal text, the second judges them, because an "m" gets its meaning from its neighbours.
 */
#include "data/transfer/numberformatkind.h"

#include <QVarLengthArray>

namespace numberFormatKind
{
NumberFormatKind builtIn(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return NumberFormatKind::Date;
    if ((id >= 18 && id <= 21) || id == 45 || id == 47 || id == 32 || id == 33)
        return NumberFormatKind::Time;
    if (id == 22)
        return NumberFormatKind::DateTime;
    if (id == 46)
        return NumberFormatKind::Elapsed;
    // Identifiers not listed above, negative ones included, count as plain numbers.
    return NumberFormatKind::Number;
}

NumberFormatKind ofCode(QStringView code)
{
    // The code's date and time letters in order, a run of one letter once.
    QVarLengthArray<char, 16> parts;
    bool elapsed = false;
    int lastAt = -2; // where the last letter stood
    int i = 0;
    const auto add = [&](char part) {
        // "yyyy" becomes one part, while "d d" gives two, since the letters don't adjoin.
        if (parts.isEmpty() || parts.last() != part || lastAt != i - 1)
            parts.append(part);
        lastAt = i;
    };
    for (; i < code.size(); ++i) {
        const char16_t c = QChar(code.at(i)).toLower().unicode();
        switch (c) {
        case '"': // quoted text
            for (++i; i < code.size() && code.at(i) != QLatin1Char('"'); ++i) {
            }
            break;
        case '[': { // a colour, a locale, a condition; "[h]" is elapsed hours
            // An unclosed bracket takes in the rest of the code and ends the loop.
            const int end = code.indexOf(QLatin1Char(']'), i);
            const QStringView inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1);
            const QChar first = inside.isEmpty() ? QChar() : QChar(inside.at(0)).toLower();
            bool same = !inside.isEmpty() && (first == QLatin1Char('h') || first == QLatin1Char('m') || first == QLatin1Char('s'));
            // All letters must be the same: "[hh]" counts, "[Magenta]" starts with "m" but is
            // dropped.
            for (const QChar letter : inside)
                same = same && letter.toLower() == first;
            if (same) {
                elapsed = true;
                add(char(first.unicode()));
            }
            i = end < 0 ? code.size() : end;
            break;
        }
        case '\\': case '_': case '*': // the next character is literal
            ++i;
            break;
        case 'a': // "AM/PM" and "A/P" mark a time; their "M" is no month
            if (code.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                // Added as an hour, so that an "m" beside the mark is read as minutes.
                add('h');
                i += 4;
            } else if (code.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
                add('h');
                i += 2;
            }
            break;
        case 'y': case 'd': case 'm': case 'h': case 's':
            add(char(c));
            break;
        default:
            break;
        }
    }
    bool date = false;
    bool time = false;
    for (int p = 0; p < parts.size(); ++p) {
        const char part = parts.at(p);
        if (part == 'm') {
            // "mm:ss" is a time by the second that follows, while "d/m/y" has no such neighbour
            // and stays a date.
            const bool minutes = (p > 0 && parts.at(p - 1) == 'h') || (p + 1 < parts.size() && parts.at(p + 1) == 's');
            (minutes ? time : date) = true;
        } else {
            (part == 'h' || part == 's' ? time : date) = true;
        }
    }
    if (date)
        return time ? NumberFormatKind::DateTime : NumberFormatKind::Date;
    // "[h]:mm" ends here as Elapsed; with a date part, the bracket makes no difference.
    if (time)
        return elapsed ? NumberFormatKind::Elapsed : NumberFormatKind::Time;
    return NumberFormatKind::Number;
}
}

/*
 * Turns the text of a number into a formatted or spelled-out text for the number functions of
 * templates. functionTable() maps a function name to a code, a capital flag and a language, and
 * formatNumber() takes these three together with the value. It cuts the value at the decimal
 * separator, picks the format by code and, for the spelled codes, strings together groups of three
 * digits from spellBelowThousand() and spellGroup(). These pieces bring their own leading blanks,
 * which are tidied before the first letter is capitalised.
 */
#include "formula/textfunc.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

struct FunctionRow
{
    const char *name;
    int code;
    bool capital;
    bool formCapital; // capital flag of the language forms
    bool hasForms;
};

// Rows with the same code differ just in name and capital flags. The codes are those
// formatNumber() switches on, apart from 10, which has no case there.
const FunctionRow functionRows[] = {
    {"NumW(", 0, true, true, true},       {"numW(", 0, false, false, true},
    {"NumW2(", 6, true, true, true},      {"numW2(", 6, false, false, true},
    {"NumW3(", 11, true, true, true},     {"numW3(", 11, false, false, true},
    {"Group(", 4, false, false, true},    {"Money(", 3, true, false, true},
    {"MoneyW(", 1, true, true, true},     {"moneyW(", 1, false, false, true},
    {"MoneyW2(", 2, true, true, true},    {"moneyW2(", 2, false, false, true},
    {"Euro(", 7, true, true, true},       {"EuroW(", 8, true, true, true},
    {"euroW(", 8, false, false, true},    {"EuroW2(", 9, true, true, true},
    {"euroW2(", 9, false, false, true},   {"Fill(", 10, false, false, false},
    {"currency(", 12, false, false, true}, {"coin(", 13, false, false, true},
};

// Four groups of three digits: the billions are spelled as one group, which can be 999 at most.
const qint64 largestSpelled = Q_INT64_C(999999999999);

// A value text cut at its decimal separator. The parts stay positional: ".5" is the
// integer 0 with the fraction "5".
struct NumberParts
{
    bool empty = true;   // nothing but separators
    QString integer;
    QString fraction;    // empty unless the text has exactly two parts
};

// The locale's decimal sign counts if the value contains it, otherwise the point does, so under a
// comma locale both "12,5" and "12.5" give "12" and "5". "1.2.3" has three parts: the integer is
// "1" and the fraction stays empty.
NumberParts splitNumber(const QString &value)
{
    const QChar point = QLocale().decimalPoint();
    const QStringList parts = value.split(value.contains(point) ? point : QChar('.'));
    NumberParts result;
    for (const QString &part : parts)
        if (!part.isEmpty())
            result.empty = false;
    if (result.empty)
        return result;
    result.integer = parts.first();
    if (parts.size() == 2)
        result.fraction = parts.at(1);
    return result;
}

// A text of digits too long for 64 bits, as opposed to a text that is no integer at all.
bool isIntegerText(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    return digits.match(text).hasMatch();
}

double readNumber(const QString &text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? number : QLocale().toDouble(text);
}

} // namespace

QMap<QString, NumberFunction> TextFunc::functionTable()
{
    // Filled once, so the language forms are those of the codes known at the first call. The plain
    // names carry an empty language, which prepare() resolves to the interface language at each
    // use.
    if (functions.isEmpty()) {
        for (const FunctionRow &row : functionRows)
            functions.insert(QLatin1String(row.name), NumberFunction{row.code, row.capital, {}});
        for (const QString &code : languageCodes()) {
            for (const FunctionRow &row : functionRows) {
                if (!row.hasForms)
                    continue;
                // "NumW(" loses its bracket and becomes "NumW_en(" for the code "en".
                QString name = QLatin1String(row.name);
                name.chop(1);
                name += QLatin1Char('_') + code + QLatin1Char('(');
                functions.insert(name, NumberFunction{row.code, row.formCapital, code});
            }
        }
    }
    return functions;
}

QString TextFunc::formatNumber(int code, const QString &language, const QString &value,
                               bool capital)
{
    const QString L = prepare(language);
    const NumberParts parts = splitNumber(value);
    if (parts.empty)
        return QString();
    const QString blank = QStringLiteral(" ");
    const QString &fraction = parts.fraction;
    // Cut, not rounded: no fraction gives "00", "3" gives "30" and "456" gives "45".
    const QString twoDigits = fraction.isEmpty()      ? QStringLiteral("00")
                            : fraction.length() == 1 ? fraction + QLatin1Char('0')
                                                     : fraction.left(2);
    const int twoDigitValue = twoDigits.toInt();
    const qint64 fractionValue = fraction.toLongLong();

    bool integerOk = false;
    qint64 i = parts.integer.toLongLong(&integerOk);
    if (!integerOk)
        i = 0;
    // A text that is no integer counts as 0, but digits beyond 64 bits must not be spelled as
    // zero, so the cases that test tooLong return an empty text.
    const bool tooLong = !integerOk && isIntegerText(parts.integer);

    QString result;
    switch (code) {
    case 3:
        result = word(QStringLiteral("%1 sen. %2 jun."), L)
                     .arg(QLocale().toString(readNumber(parts.integer), 'f', 0), twoDigits);
        break;
    case 7:
        result = word(QStringLiteral("%1 euro"), L).arg(value);
        break;
    case 4:
        // Keeps as many decimals as the value was written with: "1234.50" is shown with two.
        result = QLocale().toString(readNumber(value), 'f', fraction.length());
        break;
    case 12:
        if (tooLong)
            return QString();
        result = mainUnitWords[L].value(pluralIndex(i, L));
        break;
    case 13:
        // The coins agree with the amount as written in money: "21.3" is 30 coins.
        result = fractionUnitWords[L].value(pluralIndex(twoDigitValue, L));
        break;
    default: {
        if (tooLong || i > largestSpelled || i < -largestSpelled)
            return QString();
        // "-0.50" is a negative amount even though its integer part is zero.
        const bool fractionSpelled = code == 1 || code == 2 || code == 8 || code == 9
            ? twoDigitValue != 0
            : code == 11 && fraction.length() <= 2 && fractionValue != 0;
        // A zero integer part gets its minus only if the fraction is spelled too: "-0.50" has it
        // under code 1, but not under code 0, which ignores the fraction. Under code 11 "-0.001"
        // has none, as three decimals are not spelled.
        if (i < 0 || (i == 0 && fractionSpelled && parts.integer.trimmed().startsWith('-'))) {
            result = word(QStringLiteral("minus"), L);
            i = -i;
        }
        // 1234567890 splits into 1, 234, 567 and 890. A group of zero is passed over below, so
        // that no scale word stands without a number.
        const int billions = int(i / 1000000000);
        const int millions = int(i % 1000000000 / 1000000);
        const int thousands = int(i % 1000000 / 1000);
        const int m = int(i % 1000);
        if (billions != 0)
            result += spellBelowThousand(L, billions, UnitBillion, false, false);
        if (millions != 0)
            result += spellBelowThousand(L, millions, UnitMillion, false, false);
        if (thousands != 0)
            result += spellBelowThousand(L, thousands, UnitThousand, false, false);
        const QString zero = zeroWord.value(L);
        switch (code) {
        case 0:
        case 6:
            // For UnitNone a group of 0 adds nothing, so 1000 ends with the thousand; the word for
            // zero is needed just when the whole value is 0.
            result += i == 0 ? blank + zero : spellBelowThousand(L, m, UnitNone, false, code == 6);
            break;
        case 11:
            // A round thousand has no "zero" before the integer-part word.
            result += (m != 0 || i == 0) ? spellGroup(L, m, UnitInteger, false, true, i)
                                         : blank + unitWord(L, UnitInteger, i);
            // The number of digits decides the unit: "5" is five tenths, "05" five hundredths. A
            // longer fraction adds nothing.
            if (fraction.length() == 1)
                result += spellBelowThousand(L, int(fractionValue), UnitTenths, false, true);
            else if (fraction.length() == 2)
                result += spellBelowThousand(L, int(fractionValue), UnitHundredths, false, true);
            break;
        case 1:
        case 2:
            // The count handed on is the whole amount, not its last group: in English 1001 ends in
            // the group 1, but the count 1001 picks the plural form of the unit.
            result += i == 0 ? zeroWithUnit(L, UnitMain)
                             : spellGroup(L, m, UnitMain, false, false, i);
            if (code == 1)
                result += blank + word(QStringLiteral("%1 jun."), L).arg(twoDigits);
            else if (twoDigits == QLatin1String("00"))
                result += blank + zero + blank + fractionUnitWords[L].value(pluralIndex(0, L));
            else
                result += spellBelowThousand(L, twoDigitValue, UnitFraction, false, false);
            break;
        case 8:
        case 9:
            result += i == 0 ? zeroWithUnit(L, UnitEuro)
                             : spellGroup(L, m, UnitEuro, false, false, i);
            // Code 8 keeps the cents as digits. In words, zero cents need a branch of their own
            // because spellGroup() writes no zero for UnitCent.
            if (code == 8)
                result += blank + twoDigits + blank
                    + centWords[L].value(pluralIndex(twoDigitValue, L));
            else if (twoDigits == QLatin1String("00"))
                result += blank + zero + blank + centWords[L].value(pluralIndex(0, L));
            else
                result += spellBelowThousand(L, twoDigitValue, UnitCent, false, false);
            break;
        default:
            break;
        }
    }
    }

    result = singleBlanks(result).trimmed();
    return capital ? capitalised(result) : result;
}

// A value already as long as width comes back unchanged, before any other test. A shorter one
// keeps its integer part alone: "7.5" at width 5 gives "00007".
QString TextFunc::padNumber(const QString &value, int width)
{
    if (value.length() >= width)
        return value;
    if (width > maxPadWidth)
        return QString();
    const NumberParts parts = splitNumber(value);
    if (parts.empty)
        return QString();
    // Built in one piece: Qt's own zero padding prepends one character at a time.
    QString digits = QString::number(parts.integer.toLongLong());
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    // The sign counts towards the width: "-7" at width 4 gets two zeros, "-007".
    const int zeros = qMax(0, width - digits.size() - (negative ? 1 : 0));
    QString padded;
    padded.reserve(zeros + digits.size() + 1);
    if (negative)
        padded += QLatin1Char('-');
    padded += QString(zeros, QLatin1Char('0'));
    padded += digits;
    return padded;
}

QString TextFunc::capitalised(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.at(0).toUpper() + text.mid(1);
}

QString TextFunc::singleBlanks(QString text)
{
    // One pass turns four blanks into two, so it repeats until no pair is left.
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
    return text;
}

/*
 * Evaluates one function call of a template over the card's variables. The evaluate method cuts
 * the call into a function name, its opening bracket included, and an argument, then hands it to
 * the first handler that fits: choice, fill, split and week take their arguments apart themselves,
 * while words and datePart get the value of a single variable. True with an empty result means the
 * call was understood but has nothing to show; false leaves the template text alone. The object
 * holds references to the variables and keeps no result of its own.
 */
#include "runtime/card/cardtemplatecall.h"

#include "formula/numbertext.h"
#include "formula/textfunc.h"

#include <QDate>
#include <QLocale>
#include <QtGlobal>

namespace {
using numberText::readNumber;

// Only the first character changes; the rest keeps its case.
QString capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

QString unquoted(QString text)
{
    text = text.trimmed();
    // The size test keeps a lone quotation mark from counting as both the opening and the closing
    // one.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}
} // namespace

// Both hashes and the TextFunc are held by reference and must outlive this object; later changes
// to the variables show in the next call. The date format is copied.
cardTemplateCall::cardTemplateCall(const QHash<QString, QString> &variables, const QHash<QString, bool> &dateNames,
                                   TextFunc &words, const QString &dateFormat)
    : variables(variables), dateNames(dateNames), textFunc(words), dateFormat(dateFormat)
{
}

bool cardTemplateCall::evaluate(const QString &call, QString &result) const
{
    // The first opening and the last closing bracket bound the argument, so brackets inside it
    // survive. "Fill(No,5)" gives "Fill(" and "No,5".
    const int open = call.indexOf(QLatin1Char('('));
    const int close = call.lastIndexOf(QLatin1Char(')'));
    if (open < 1 || close < open)
        return false;
    const QString function = call.left(open + 1);
    const QString argument = call.mid(open + 1, close - open - 1);
    // A question mark marks a condition, which only String( may hold; in other functions it leaves
    // the call unevaluated.
    if (argument.contains(QLatin1Char('?')))
        return function == QLatin1String("String(") && choice(argument, result);
    if (function == QLatin1String("Fill("))
        return fill(argument, result);
    if (function == QLatin1String("Split("))
        return split(argument, result);
    if (function.compare(QLatin1String("Week("), Qt::CaseInsensitive) == 0)
        return week(argument, result);
    // From here on the whole argument must be one variable name, spaces included, since nothing is
    // trimmed.
    if (!variables.contains(argument))
        return false;
    const QString value = variables.value(argument);
    if (words(function, value, result))
        return true;
    return datePart(function, argument, value, result);
}

// "name op value?first:second": a number value compares numerically, any
// other is compared for equality whatever the operator.
bool cardTemplateCall::choice(const QString &argument, QString &result) const
{
    int op = -1;
    for (int i = 0; i < argument.size() && op < 0; ++i)
        if (argument.at(i) == QLatin1Char('=') || argument.at(i) == QLatin1Char('>') || argument.at(i) == QLatin1Char('<'))
            op = i;
    // Refuses both a missing operator and an empty name before it.
    if (op < 1)
        return false;
    const QString name = argument.left(op);
    if (!variables.contains(name))
        return false;
    const QStringList parts = argument.mid(op + 1).split(QLatin1Char('?'));
    if (parts.size() != 2)
        return false;
    // The first colon parts the two branches, so the second may contain colons and the first may
    // not.
    const int colon = parts.at(1).indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const QString text = variables.value(name);
    const QChar sign = argument.at(op);
    bool holds = false;
    double wanted = 0;
    // With Qty at 12, "Qty>10?''big'':''small''" reads 10 as wanted and 12 as have, so the first
    // branch is taken and gives "big". Once the wanted side is a number, a variable that does not
    // read as one leaves the call unevaluated.
    if (readNumber(parts.at(0).trimmed(), wanted)) {
        double have = 0;
        if (!readNumber(text.trimmed(), have))
            return false;
        // qFuzzyCompare works relative to the size of its operands and fails near zero, so both
        // sides are shifted by one.
        holds = sign == QLatin1Char('=') ? qFuzzyCompare(have + 1, wanted + 1)
                : sign == QLatin1Char('>') ? have > wanted
                                           : have < wanted;
    } else {
        holds = parts.at(0).trimmed() == text;
    }
    return branch(holds ? parts.at(1).left(colon) : parts.at(1).mid(colon + 1), result);
}

// A branch is either a literal in doubled apostrophes or typographic quotes, or the name of a
// variable; anything else leaves the whole call as written. The quotes are tested first, so a
// quoted text is never looked up as a name.
bool cardTemplateCall::branch(QString text, QString &result) const
{
    // The size test stops the two marks from overlapping: three apostrophes are not a wrapped
    // text.
    const auto wrapped = [&text](const QString &open, const QString &close) {
        return text.size() >= open.size() + close.size() && text.startsWith(open) && text.endsWith(close);
    };
    if (wrapped(QStringLiteral("''"), QStringLiteral("''"))) {
        result = text.mid(2, text.size() - 4);
        return true;
    }
    if (wrapped(QStringLiteral("\u00ab"), QStringLiteral("\u00bb")) || wrapped(QStringLiteral("\u201c"), QStringLiteral("\u201d"))) {
        result = text.mid(1, text.size() - 2);
        return true;
    }
    if (variables.contains(text)) {
        result = variables.value(text);
        return true;
    }
    return false;
}

bool cardTemplateCall::fill(const QString &argument, QString &result) const
{
    // The last comma parts name and width, so a name may contain commas. Without a comma ok stays
    // false and the call is refused.
    const int comma = argument.lastIndexOf(QLatin1Char(','));
    bool ok = false;
    const int width = comma < 0 ? 0 : argument.mid(comma + 1).trimmed().toInt(&ok);
    if (!ok || width > TextFunc::maxPadWidth || !variables.contains(argument.left(comma)))
        return false;
    result = TextFunc::padNumber(variables.value(argument.left(comma)), width);
    return true;
}

// name,"separator",n
bool cardTemplateCall::split(const QString &argument, QString &result) const
{
    // The quotes belong to the marks searched for, so the separator may itself be a comma. In
    // Code,"-",2 the marks lie at 4 and 7, the separator is the one character at 6, and the value
    // "a-b-c" gives "b".
    const int first = argument.indexOf(QLatin1String(",\""));
    const int last = argument.lastIndexOf(QLatin1String("\","));
    if (first < 0 || last <= first || !variables.contains(argument.left(first)))
        return false;
    const QString separator = argument.mid(first + 2, last - first - 2);
    bool ok = false;
    const int n = argument.mid(last + 2).trimmed().toInt(&ok);
    if (!ok || n < 1 || separator.isEmpty())
        return false;
    const QStringList parts = variables.value(argument.left(first)).split(separator);
    // Parts count from 1; a number past the last part gives an empty text, not a refusal.
    result = n <= parts.size() ? parts.at(n - 1) : QString();
    return true;
}

bool cardTemplateCall::week(const QString &argument, QString &result) const
{
    const int comma = argument.lastIndexOf(QLatin1Char(','));
    const QString name = comma < 0 ? QString() : argument.left(comma);
    if (!variables.contains(name))
        return false;
    const QString format = unquoted(argument.mid(comma + 1));
    const QDate date = QDate::fromString(variables.value(name), dateFormat);
    // An empty or unreadable date gives an empty text before the format is looked at, so even an
    // unknown format counts as evaluated then.
    if (!date.isValid()) {
        result.clear();
        return true;
    }
    // Qt counts from 1 for Monday to 7 for Sunday. The names below come from the default locale,
    // not from a language named in the call.
    const int day = date.dayOfWeek();
    if (format == QLatin1String("number"))
        result = QString::number(day);
    else if (format == QLatin1String("short") || format == QLatin1String("ddd"))
        result = capitalised(QLocale().dayName(day, QLocale::ShortFormat));
    else if (format == QLatin1String("full") || format == QLatin1String("dddd"))
        result = capitalised(QLocale().dayName(day, QLocale::LongFormat));
    else
        return false;
    return true;
}

// False here means only that the function is not one of these; evaluate then tries datePart.
bool cardTemplateCall::words(const QString &function, const QString &value, QString &result) const
{
    const QMap<QString, NumberFunction> table = textFunc.functionTable();
    // The table's keys are compared with the opening bracket attached, as evaluate cuts the name.
    const auto entry = table.constFind(function);
    if (entry != table.constEnd()) {
        result = textFunc.formatNumber(entry->code, entry->language, value, entry->capital);
        return true;
    }
    if (function == QLatin1String("Lower(")) {
        result = value.toLower();
        return true;
    }
    if (function == QLatin1String("Upper(")) {
        result = value.toUpper();
        return true;
    }
    if (function == QLatin1String("Capital(")) {
        result = capitalised(value);
        return true;
    }
    QString language;
    if (TextFunc::hasDate(function, language))
        result = textFunc.dateInWords(language, value, dateFormat, false, false);
    else if (TextFunc::hasDateW(function, language))
        result = textFunc.dateInWords(language, value, dateFormat, true, false);
    else if (TextFunc::hasDateW2(function, language))
        result = textFunc.dateInWords(language, value, dateFormat, true, true);
    else if (TextFunc::hasTimeW(function, language))
        result = textFunc.timeInWords(language, value, false);
    else if (TextFunc::hasTimeW2(function, language))
        result = textFunc.timeInWords(language, value, true);
    else
        return false;
    return true;
}

bool cardTemplateCall::datePart(const QString &function, const QString &name, const QString &value,
                                QString &result) const
{
    bool isPosition = false;
    // A number in place of a function name asks for one character: "3(" over the value "AB12"
    // gives "1".
    const int position = function.left(function.size() - 1).toInt(&isPosition);
    const bool isDate = dateNames.value(name);
    const QDate date = QDate::fromString(value, dateFormat);
    if (isPosition) {
        QString text = value;
        // A date variable that holds no valid date gives an empty text instead of a character of
        // whatever it holds.
        if (isDate)
            text = date.isValid() ? date.toString(dateFormat) : QString();
        // Positions count from 1; one outside the text gives an empty result.
        result = position >= 1 && position <= text.size() ? text.mid(position - 1, 1) : QString();
        return true;
    }
    QString language;
    const bool known = function == QLatin1String("Day(") || function == QLatin1String("Month(")
                       || function == QLatin1String("Year(") || TextFunc::hasMonthW(function, language)
                       || TextFunc::hasMonthWLower(function, language) || TextFunc::hasMonthW2(function, language);
    // The name is settled before the date, so an unknown function stays in the template even when
    // the date is empty, while a known one turns into an empty text.
    if (!known)
        return false;
    result.clear();
    if (!date.isValid())
        return true;
    // Day and month are padded to two digits: 5 becomes "05".
    if (function == QLatin1String("Day("))
        result = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    else if (function == QLatin1String("Month("))
        result = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    else if (function == QLatin1String("Year("))
        result = QString::number(date.year());
    else if (TextFunc::hasMonthW(function, language))
        result = textFunc.monthName(language, date.month());
    else if (TextFunc::hasMonthWLower(function, language))
        result = textFunc.monthName(language, date.month()).toLower();
    else
        result = textFunc.monthNameGenitive(language, date.month()).toLower();
    return true;
}

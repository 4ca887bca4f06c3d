// The formula evaluator of usefulFunctions. It rewrites the formula text step by
// step: every intermediate value is written back into the text and read again
// by the next step, as stored projects expect.

#include "formula/usefulfunctions.h"

#include "core/str.h"
#include "core/trtext.h"
#include "formula/calcfunc.h"
#include "formula/numbertext.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>
#include <QThreadStorage>
#include <QTime>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString operatorChars = QStringLiteral("*/+-");
constexpr int internalDecimals = 9;
constexpr double wholeLimit = 1e15; // beyond this a count of days or minutes means nothing

void report(bool &error, QStringList &messages, const char *text, const QString &formula,
            const QString &context)
{
    error = true;
    messages << trText(QString::fromUtf8(text)).arg(formula) + context;
}

using numberText::readNumber;
using numberText::readPlainNumber;

double numberOrZero(const QString &text)
{
    double value = 0;
    return readNumber(text, value) ? value : 0;
}

bool toWhole(double value, qint64 &whole)
{
    if (!std::isfinite(value) || std::fabs(value) > wholeLimit)
        return false;
    whole = qint64(std::trunc(value));
    return true;
}

// Fixed notation with "."; empty for values that are no finite number.
QString fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString();
    QString text = QString::number(value, 'f', decimals);
    // A value that rounds to zero is written without a sign.
    if (text.startsWith(QLatin1Char('-'))
        && text.indexOf(QRegularExpression(QStringLiteral("[1-9]"))) < 0)
        text.remove(0, 1);
    return text;
}

// The write-back form of an operator's result: 9 decimals, trailing zeros and
// then a trailing separator removed.
QString writeBack(double value)
{
    QString text = fixed(value, internalDecimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    return text;
}

void normalizeSigns(QString &text)
{
    text.replace(QLatin1String("+-"), QLatin1String("-"));
    text.replace(QLatin1String("--"), QLatin1String("+"));
}

// Positions between a "[" and the following "]", where operators do not count.
QVector<bool> bracketMask(const QString &text)
{
    QVector<bool> mask(text.size(), false);
    bool inside = false;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('['))
            inside = true;
        mask[i] = inside;
        if (text.at(i) == QLatin1Char(']'))
            inside = false;
    }
    return mask;
}

bool isOperatorAt(const QString &text, const QVector<bool> &mask, int i)
{
    return !mask.at(i) && operatorChars.contains(text.at(i));
}

// The leftmost of the given operators from the second character on.
int findOperator(const QString &text, const QVector<bool> &mask, const QString &ops)
{
    for (int i = 1; i < text.size(); ++i) {
        if (!mask.at(i) && ops.contains(text.at(i)))
            return i;
    }
    return -1;
}

struct Operands
{
    int start = 0; // of the left operand
    int end = 0;   // past the right operand
    QString left;
    QString right;
};

// A sign at the very start belongs to the first number; a "-" right after "*"
// or "/" belongs to the right operand.
Operands operandsAround(const QString &text, const QVector<bool> &mask, int op, bool product)
{
    Operands o;
    o.start = 0;
    for (int i = op - 1; i >= 1; --i) {
        if (isOperatorAt(text, mask, i)) {
            o.start = i + 1;
            break;
        }
    }
    int i = op + 1;
    if (product && i < text.size() && text.at(i) == QLatin1Char('-'))
        ++i;
    while (i < text.size() && !isOperatorAt(text, mask, i))
        ++i;
    o.end = i;
    o.left = text.mid(o.start, op - o.start).trimmed();
    o.right = text.mid(op + 1, o.end - op - 1).trimmed();
    return o;
}

struct Value
{
    enum Kind { None, Number, Date, Time } kind = None;
    double number = 0; // the number, or the minutes of a time
    QDate date;
};

// QDate::fromString for the formats of whole-number fields ("dd", "MM",
// "yyyy" and one-character separators), read by hand: the general parser
// consults the time zone on every call, which a recalculation of many records
// pays for each operand. Any other format or text goes to the general parser.
QDate dateFromText(const QString &text, const QString &format)
{
    const int d = format.indexOf(QLatin1String("dd"));
    const int m = format.indexOf(QLatin1String("MM"));
    const int y = format.indexOf(QLatin1String("yyyy"));
    if (format.size() == 10 && text.size() == 10 && d >= 0 && m >= 0 && y >= 0
        && format.count(QLatin1Char('d')) == 2 && format.count(QLatin1Char('M')) == 2
        && format.count(QLatin1Char('y')) == 4) {
        bool plain = true;
        for (int i = 0; i < 10 && plain; ++i) {
            const bool digit = (i >= d && i < d + 2) || (i >= m && i < m + 2) || (i >= y && i < y + 4);
            const QChar c = text.at(i);
            const QChar f = format.at(i);
            plain = digit ? (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                          : (!f.isLetterOrNumber() && f != QLatin1Char('\'') && c == f);
        }
        if (plain)
            return QDate(text.midRef(y, 4).toInt(), text.midRef(m, 2).toInt(), text.midRef(d, 2).toInt());
    }
    return QDate::fromString(text, format);
}

Value readValue(const QString &text, const QString &dateFormat)
{
    Value v;
    if (readNumber(text, v.number)) {
        v.kind = Value::Number;
        return v;
    }
    v.date = dateFromText(text, dateFormat);
    if (v.date.isValid()) {
        v.kind = Value::Date;
        return v;
    }
    const QTime time = QTime::fromString(text, Str::timeFormat());
    if (time.isValid()) {
        v.kind = Value::Time;
        v.number = time.hour() * 60 + time.minute();
    }
    return v;
}

QString timeText(qint64 minutes)
{
    const qint64 day = 24 * 60;
    minutes = ((minutes % day) + day) % day;
    return QTime(int(minutes / 60), int(minutes % 60)).toString(Str::timeFormat());
}

// The word tables of TextFunc fill on first use. The object's own tables
// serve its thread; a worker thread (a recalculation) gets tables of its own.
TextFunc &wordsFor(const QObject *owner, TextFunc &own)
{
    if (QThread::currentThread() == owner->thread())
        return own;
    static QThreadStorage<TextFunc *> workerWords;
    if (!workerWords.hasLocalData())
        workerWords.setLocalData(new TextFunc);
    return *workerWords.localData();
}

} // namespace

QString usefulFunctions::calculate(const QString &formula, int decimals, bool &error,
                                   QStringList &messages, const QString &context)
{
    QString text = formula;
    if (text.contains(QLatin1Char('[')) || text.contains(QLatin1Char(']'))) {
        report(error, messages, "Superfluous square brackets: \"%1\"", text, context);
        return QString();
    }
    while (text.contains(QLatin1Char('('))) {
        const int open = text.lastIndexOf(QLatin1Char('('));
        int close = text.indexOf(QLatin1Char(')'), open);
        if (close < 0) {
            report(error, messages, "Missed round bracket: \"%1\"", text, context);
            return QString();
        }
        QStringList pieces = text.mid(open + 1, close - open - 1).split(QLatin1Char(';'));
        if (pieces.size() > 1) {
            for (QString &piece : pieces) {
                bool failed = false;
                piece = arithmetic(piece.trimmed(), internalDecimals, failed, messages, context,
                                   true);
                if (failed)
                    error = true;
                if (failed || piece.isEmpty())
                    return QString();
            }
            const QString arguments = pieces.join(QLatin1Char(';'));
            text.replace(open + 1, close - open - 1, arguments);
            close = open + 1 + arguments.size();
        }
        int start = open;
        QString result;
        if (!evalFunctions(text, open, close, start, result))
            return QString();
        if (result.isEmpty()) {
            // plain parentheses
            QString inner = text.mid(open + 1, close - open - 1);
            normalizeSigns(inner);
            bool failed = false;
            result = arithmetic(inner, internalDecimals, failed, messages, context, true);
            if (failed)
                error = true;
            if (failed || result.isEmpty())
                return QString();
        }
        text.replace(start, close - start + 1, result);
        normalizeSigns(text);
    }
    normalizeSigns(text);
    return arithmetic(text, decimals, error, messages, context, false);
}

QString usefulFunctions::evalArithmetic(const QString &expression, int decimals, bool &error,
                                        QStringList &messages, const QString &context)
{
    return arithmetic(expression, decimals, error, messages, context, false);
}

// Intermediate dates (nested) are written in the formula date format, so that
// a "/" of the date format never meets the division operator; the final
// result is in the program's date format.
QString usefulFunctions::arithmetic(const QString &expression, int decimals, bool &error,
                                    QStringList &messages, const QString &context, bool nested)
{
    const QString inFormat = formulaDateFormat();
    QString text = expression.trimmed();

    // Pass one: products and quotients, left to right.
    for (;;) {
        const QVector<bool> mask = bracketMask(text);
        const int op = findOperator(text, mask, QStringLiteral("*/"));
        if (op < 0)
            break;
        const Operands o = operandsAround(text, mask, op, true);
        const double a = numberOrZero(o.left);
        const double b = numberOrZero(o.right);
        if (text.at(op) == QLatin1Char('/') && b == 0)
            return QString();
        const QString value = writeBack(text.at(op) == QLatin1Char('*') ? a * b : a / b);
        if (value.isEmpty())
            return QString();
        text.replace(o.start, o.end - o.start, value);
        normalizeSigns(text);
    }

    // Pass two: sums and differences of numbers, dates and times, left to right.
    for (;;) {
        const QVector<bool> mask = bracketMask(text);
        const int op = findOperator(text, mask, QStringLiteral("+-"));
        if (op < 0)
            break;
        const bool plus = text.at(op) == QLatin1Char('+');
        const Operands o = operandsAround(text, mask, op, false);
        const Value l = readValue(o.left, inFormat);
        const Value r = readValue(o.right, inFormat);
        if (l.kind == Value::None || r.kind == Value::None)
            return QString();

        QString value;
        qint64 whole = 0;
        if (l.kind == Value::Date && r.kind == Value::Date) {
            if (plus) {
                report(error, messages, "Addition of dates: \"%1\"", text, context);
                return QString();
            }
            value = QString::number(r.date.daysTo(l.date));
        } else if (l.kind == Value::Date) {
            if (!toWhole(r.number, whole))
                return QString();
            value = l.date.addDays(plus ? whole : -whole).toString(inFormat);
        } else if (r.kind == Value::Date) {
            if (!plus) {
                report(error, messages, "Substract date/time from number: \"%1\"", text, context);
                return QString();
            }
            if (!toWhole(l.number, whole))
                return QString();
            value = r.date.addDays(whole).toString(inFormat);
        } else if (l.kind == Value::Time || r.kind == Value::Time) {
            if (plus) {
                const Value &time = l.kind == Value::Time ? l : r;
                const Value &other = l.kind == Value::Time ? r : l;
                if (!toWhole(other.number, whole))
                    return QString();
                value = timeText(qint64(time.number) + whole);
            } else {
                value = writeBack(l.number - r.number);
            }
        } else {
            value = writeBack(plus ? l.number + r.number : l.number - r.number);
        }
        if (value.isEmpty())
            return QString();
        text.replace(o.start, o.end - o.start, value);
    }

    // What is left is the result.
    double number = 0;
    if (readPlainNumber(text, number))
        return fixed(number, qBound(0, decimals, 99));
    if (readNumber(text, number))
        return text;
    if (dateFromText(text, dateFormat()).isValid())
        return text;
    const QDate date = dateFromText(text, inFormat);
    if (date.isValid())
        return nested ? text : date.toString(dateFormat());
    if (QTime::fromString(text, Str::timeFormat()).isValid())
        return text;
    return QString();
}

bool usefulFunctions::evalFunctions(const QString &formula, int open, int close, int &start,
                                    QString &result)
{
    result.clear();
    const QStringList args = formula.mid(open + 1, close - open - 1).split(QLatin1Char(';'));

    int nameStart = open;
    while (nameStart > 0 && formula.at(nameStart - 1).isLetter())
        --nameStart;
    const QString name = formula.mid(nameStart, open - nameStart).toUpper();
    if (name.isEmpty())
        return args.size() <= 1;

    const CalcFunc table;
    if (table.functions.value(name, -1) != args.size())
        return false;

    if (args.size() == 1) {
        bool ownError = false;
        QStringList ownMessages;
        const QString value = arithmetic(args.first(), internalDecimals, ownError, ownMessages,
                                         QString(), true);
        if (ownError || value.isEmpty())
            return false;
        const double x = numberOrZero(value);
        if (name == QLatin1String("INT"))
            result = fixed(std::trunc(x), 0);
        else if (name == QLatin1String("SQRT"))
            result = fixed(std::sqrt(x), internalDecimals);
        else if (name == QLatin1String("ABS"))
            result = fixed(std::fabs(x), internalDecimals);
        else if (name == QLatin1String("LN"))
            result = fixed(std::log(x), internalDecimals);
    } else if (name == QLatin1String("FRAC")) {
        double x = 0, n = 0;
        if (!readNumber(args.at(0), x) || !readNumber(args.at(1), n))
            return false;
        const int places = n > 0 ? int(std::min(std::trunc(n), 99.0)) : 0;
        const QString written = fixed(x - std::trunc(x), places);
        int separator = written.indexOf(QLatin1Char('.'));
        if (separator < 0)
            separator = written.indexOf(QLatin1Char(','));
        if (separator < 0)
            return false;
        QString digits = written.mid(separator + 1);
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        result = digits.isEmpty() ? QStringLiteral("0") : digits;
    } else if (name == QLatin1String("POW")) {
        double a = 0, b = 0;
        if (!readNumber(args.at(0), a) || !readNumber(args.at(1), b))
            return false;
        result = fixed(std::pow(a, b), internalDecimals);
    } else {
        // ADDDAY, ADDMONTH, ADDYEAR: a date or a Julian day number, moved by k.
        const QString format = formulaDateFormat();
        QDate date = QDate::fromString(args.at(0), format);
        double number = 0, k = 0;
        qint64 day = 0, steps = 0;
        if (!date.isValid() && readNumber(args.at(0), number) && toWhole(number, day))
            date = QDate::fromJulianDay(day);
        if (!date.isValid() || !readNumber(args.at(1), k) || !toWhole(k, steps)
            || steps > std::numeric_limits<int>::max() || steps < std::numeric_limits<int>::min())
            return false;
        if (name == QLatin1String("ADDDAY"))
            date = date.addDays(steps);
        else if (name == QLatin1String("ADDMONTH"))
            date = date.addMonths(int(steps));
        else
            date = date.addYears(int(steps));
        if (!date.isValid())
            return false;
        result = date.toString(format);
    }
    if (result.isEmpty())
        return false; // a result that is no finite number
    start = nameStart;
    return true;
}

QString usefulFunctions::calcPeriod(const QString &language, const QString &expression, int kind,
                                    const QString &fallback, bool &error, QStringList &messages,
                                    const QString &context)
{
    if (expression.contains(QLatin1Char('[')) || expression.contains(QLatin1Char(']'))) {
        report(error, messages, "Superfluous square brackets: \"%1\"", expression, context);
        return QString();
    }
    if (expression.indexOf(QLatin1Char('-'), 1) < 0) {
        report(error, messages, "Invalid expression: \"%1\"", expression, context);
        return QString();
    }
    // A date format may hold "-" itself: the first split whose halves are both
    // dates is the one meant.
    const QString format = dateFormat();
    QDate to, from;
    for (int minus = expression.indexOf(QLatin1Char('-'), 1); minus >= 0;
         minus = expression.indexOf(QLatin1Char('-'), minus + 1)) {
        to = dateFromText(expression.left(minus).trimmed(), format);
        from = dateFromText(expression.mid(minus + 1).trimmed(), format);
        if (to.isValid() && from.isValid())
            break;
    }
    if (!to.isValid() || !from.isValid())
        return QString();
    if (to < from)
        return fallback;
    TextFunc &words = wordsFor(this, textFunc);
    if (kind == 3)
        return words.periodText(language, 0, 0, from.daysTo(to), kind);
    int years = 0, months = 0;
    qint64 days = 0;
    periodSpan(from, to, years, months, days);
    return words.periodText(language, years, months, days, kind);
}

void usefulFunctions::periodSpan(const QDate &from, const QDate &to, int &years, int &months,
                                 qint64 &days)
{
    const int previousMonthDays = to.addMonths(-1).daysInMonth();
    const int anchorDay = std::min(to.day(), from.daysInMonth());
    const QDate anchor(from.year(), from.month(), anchorDay);
    if (from.daysTo(to) <= previousMonthDays && anchor < from) {
        years = 0;
        months = 0;
        days = from.daysTo(to);
        return;
    }
    const int fromMonthDays = from.daysInMonth();
    days = to.day() + std::max(0, fromMonthDays - from.day());
    int borrow = 1;
    if (days >= fromMonthDays) {
        days -= fromMonthDays;
        borrow = 0;
    }
    years = to.year() - from.year();
    if (to.month() < from.month()) {
        --years;
        months = 12 - from.month() + to.month() - borrow;
    } else if (to.month() == from.month()) {
        if (borrow) {
            --years;
            months = 11;
        } else {
            months = 0;
        }
    } else {
        months = to.month() - from.month() - borrow;
    }
}

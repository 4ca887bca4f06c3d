#include "designer/objects/calcresultkind.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "formula/calcfunc.h"
#include "formula/numbertext.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"

#include <QStringList>

#include <cmath>

namespace {

const QString TimeFormat = QStringLiteral("HH:mm");
const QLatin1String DateTokenStart("#D");

bool isOperator(QChar c)
{
    return c == QLatin1Char('*') || c == QLatin1Char('/') || c == QLatin1Char('+') || c == QLatin1Char('-');
}

bool isReference(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
}

QString referenceName(QString trimmed)
{
    return trimmed.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

bool readNumber(const QString &text, double *value = nullptr)
{
    double v = 0;
    if (!numberText::readNumber(text, v))
        return false;
    if (value)
        *value = v;
    return true;
}

QString writeNumber(double value)
{
    QString text = QString::number(value, 'f', 6);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

qint64 integerPart(double value)
{
    return static_cast<qint64>(std::trunc(value));
}

// Start of the operand left of the operator at `op`.
int leftStart(const QString &text, int op)
{
    bool inName = false;
    for (int i = op - 1; i >= 1; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(']'))
            inName = true;
        else if (c == QLatin1Char('['))
            inName = false;
        else if (!inName && isOperator(c))
            return i + 1;
    }
    return 0;
}

// End (exclusive) of the operand right of the operator at `op`.
int rightEnd(const QString &text, int op, bool signAllowed)
{
    bool inName = false;
    for (int i = op + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('['))
            inName = true;
        else if (c == QLatin1Char(']'))
            inName = false;
        else if (!inName && isOperator(c)) {
            if (signAllowed && i == op + 1 && c == QLatin1Char('-'))
                continue;
            return i;
        }
    }
    return text.size();
}

// A step may run at most this often on a text before the dry run gives up.
int stepLimit(const QString &text)
{
    return 4 * text.size() + 16;
}

const CalcFunc &functionTable()
{
    static const CalcFunc table;
    return table;
}

bool isDateFunction(const QString &name)
{
    return name == QLatin1String("ADDDAY") || name == QLatin1String("ADDMONTH") || name == QLatin1String("ADDYEAR");
}

} // namespace

calcResultKind::calcResultKind(const QHash<QString, omField *> &fields, const QString &dateFormat,
                               const QDate &today, const QTime &now)
    : fields(fields), dateFormat(dateFormat), today(today), now(QTime(now.hour(), now.minute()))
{
}

QString calcResultKind::dateToken(const QDate &date)
{
    return DateTokenStart + QString::number(date.toJulianDay());
}

QDate calcResultKind::readDate(const QString &text) const
{
    if (text.startsWith(DateTokenStart)) {
        bool ok = false;
        const qint64 day = text.mid(2).toLongLong(&ok);
        return ok ? QDate::fromJulianDay(day) : QDate();
    }
    return QDate::fromString(text, dateFormat);
}

// Tokens are shown to the user as dates in the program's format.
QString calcResultKind::shown(const QString &text) const
{
    const QDate date = text.startsWith(DateTokenStart) ? readDate(text) : QDate();
    return date.isValid() ? date.toString(dateFormat) : text;
}

omField *calcResultKind::lookup(const QString &reference) const
{
    return fields.value(reference, nullptr);
}

int calcResultKind::calcResultType(const QString &formula, QString *detail) const
{
    if (detail)
        detail->clear();
    QString text = formula;
    for (int steps = stepLimit(formula); steps > 0; --steps) {
        const int open = text.lastIndexOf(QLatin1Char('('));
        if (open < 0)
            return flatExpressionType(text);
        const int close = text.indexOf(QLatin1Char(')'), open);
        if (close < 0)
            return 0;
        const QString arguments = text.mid(open + 1, close - open - 1);
        const QString name = calcFunctionName(text, open);
        const QStringList pieces = arguments.split(QLatin1Char(';'));
        if (pieces.size() >= 2 && !isDateFunction(name)) {
            for (const QString &piece : pieces)
                if (flatExpressionType(piece.trimmed()) == 0)
                    return 0;
        }
        int start = 0;
        QString replacement;
        if (!checkCalcFunctions(text, name, open, close, &start, &replacement, detail))
            return 0;
        const QString before = text;
        if (!replacement.isEmpty()) {
            text.replace(start, close - start + 1, replacement);
        } else {
            const int kind = flatExpressionType(arguments);
            if (kind == 0)
                return 0;
            text.replace(open, close - open + 1, kind == 2 ? dateToken(today) : QStringLiteral("1"));
            text.replace(QLatin1String("+-"), QLatin1String("-"));
            text.replace(QLatin1String("--"), QLatin1String("+"));
        }
        if (text == before)
            return 0;
    }
    return 0;
}

bool calcResultKind::checkCalcFunctions(const QString &formula, const QString &name, int open, int close,
                                        int *start, QString *replacement, QString *detail) const
{
    replacement->clear();
    *start = open;
    const QString arguments = formula.mid(open + 1, close - open - 1);
    const int count = arguments.split(QLatin1Char(';')).size();
    if (name.isEmpty()) {
        if (count < 2)
            return true;
        if (detail)
            *detail = trText(QStringLiteral("Function name cannot be empty"));
        return false;
    }
    QString argument = arguments;
    if (count == 1) {
        const int kind = flatExpressionType(arguments);
        if (kind == 0)
            return false;
        argument = kind == 2 ? dateToken(today) : QStringLiteral("1");
    }
    const QHash<QString, int> &table = functionTable().functions;
    if (!table.contains(name)) {
        if (detail)
            *detail = trText(QStringLiteral("Unknown function name <b>%1</b>")).arg(name);
        return false;
    }
    const int wanted = table.value(name);
    if (count != wanted) {
        if (detail)
            *detail = trText(QStringLiteral("The number of function %1 arguments: %2")).arg(name).arg(wanted);
        return false;
    }
    if (name == QLatin1String("SQRT") || name == QLatin1String("INT") || name == QLatin1String("ABS")
        || name == QLatin1String("LN")) {
        if (!readNumber(argument, nullptr)) {
            if (detail)
                *detail = trText(QStringLiteral("Unknown function argument: %1")).arg(shown(argument));
            return false;
        }
        *replacement = QStringLiteral("1");
    } else if (isDateFunction(name)) {
        *replacement = dateToken(today);
    } else {
        *replacement = QStringLiteral("1");
    }
    *start = open - name.size();
    return true;
}

QString calcResultKind::calcFunctionName(const QString &formula, int open)
{
    int i = open - 1;
    for (; i >= 0; --i) {
        const QChar c = formula.at(i);
        const bool asciiLetter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                                 || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (!asciiLetter && !(c.unicode() > 127 && c.isLetter()))
            break;
    }
    return formula.mid(i + 1, open - i - 1).toUpper();
}

int calcResultKind::flatExpressionType(const QString &expression) const
{
    QString text = expression;
    if (!productsAndQuotients(text) || !sumsAndDifferences(text))
        return 0;
    return classify(text);
}

bool calcResultKind::phase1Value(const QString &operand, double *value) const
{
    const QString trimmed = operand.trimmed();
    if (isReference(trimmed)) {
        const omField *field = lookup(referenceName(trimmed));
        if (!field)
            return false;
        const bool one = field->type == Enums::FT_Number || field->type == Enums::FT_Calc
                         || field->type == Enums::FT_Time;
        *value = one ? 1 : 0;
        return true;
    }
    return readNumber(trimmed, value);
}

bool calcResultKind::productsAndQuotients(QString &text) const
{
    int pos = 1;
    for (int steps = stepLimit(text); steps > 0; --steps) {
        const int star = text.indexOf(QLatin1Char('*'), pos);
        const int slash = text.indexOf(QLatin1Char('/'), pos);
        if (star < 0 && slash < 0)
            return true;
        const int op = star < 0 ? slash : (slash < 0 ? star : qMin(star, slash));
        bool inName = false;
        for (int i = op + 1; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('['))
                break;
            if (text.at(i) == QLatin1Char(']')) {
                inName = true;
                break;
            }
        }
        if (inName) {
            pos = op + 1;
            continue;
        }
        const int start = leftStart(text, op);
        const int end = rightEnd(text, op, true);
        double left = 0;
        double right = 0;
        if (!phase1Value(text.mid(start, op - start), &left) || !phase1Value(text.mid(op + 1, end - op - 1), &right))
            return false;
        const bool quotient = text.at(op) == QLatin1Char('/');
        if (quotient && right == 0)
            return false;
        const QString result = writeNumber(quotient ? left / right : left * right);
        const QString before = text;
        text.replace(start, end - start, result);
        if (text == before)
            return false;
        pos = qMax(0, pos - result.size());
    }
    return false;
}

calcResultKind::Value calcResultKind::phase2Value(const QString &operand) const
{
    Value value;
    const QString trimmed = operand.trimmed();
    if (isReference(trimmed)) {
        const QString name = referenceName(trimmed);
        if (name == QLatin1String("~today")) {
            value.date = today;
            return value;
        }
        const omField *field = lookup(name);
        if (!field) {
            value.known = false;
            return value;
        }
        int kind = 0;
        if (field->type == Enums::FT_Number)
            kind = 1;
        else if (field->type == Enums::FT_Date)
            kind = 2;
        else if (field->type == Enums::FT_Time)
            kind = 3;
        else if (const auto *calc = dynamic_cast<const omCalcField *>(field))
            kind = calc->resultKind == 1 || calc->resultKind == 2 ? calc->resultKind : 0;
        if (kind == 1 || kind == 3) {
            value.isNumber = true;
            value.number = 1;
        }
        if (kind == 2)
            value.date = today;
        if (kind == 3) {
            value.isTime = true;
            value.time = now;
        }
        return value;
    }
    if (readNumber(trimmed, &value.number)) {
        value.isNumber = true;
        return value;
    }
    value.date = readDate(trimmed);
    if (value.date.isValid())
        return value;
    value.time = QTime::fromString(trimmed, TimeFormat);
    value.isTime = value.time.isValid();
    value.known = value.isTime;
    return value;
}

QString calcResultKind::combine(QChar op, const Value &left, const Value &right, bool *ok) const
{
    *ok = true;
    auto shifted = [this](const QDate &date, qint64 days) {
        return date.isValid() ? dateToken(date.addDays(days)) : QString();
    };
    if (op == QLatin1Char('+')) {
        if (left.isTime && right.isNumber)
            return left.time.addSecs(60 * integerPart(right.number)).toString(TimeFormat);
        if (!left.isNumber && right.isNumber)
            return shifted(left.date, integerPart(right.number));
        if (!left.isNumber && !right.isNumber) {
            *ok = false;
            return QString();
        }
        if (right.isTime)
            return right.time.addSecs(60 * integerPart(left.number)).toString(TimeFormat);
        if (right.isNumber)
            return writeNumber(left.number + right.number);
        return shifted(right.date, integerPart(left.number));
    }
    if (left.isNumber && right.isNumber)
        return writeNumber(std::fabs(left.number - right.number));
    if (left.isNumber) {
        *ok = false;
        return QString();
    }
    if (right.isNumber)
        return shifted(left.date, -integerPart(right.number));
    const qint64 days = left.date.isValid() && right.date.isValid() ? right.date.daysTo(left.date) : 0;
    return QString::number(days);
}

bool calcResultKind::sumsAndDifferences(QString &text) const
{
    int pos = 1;
    for (int steps = stepLimit(text); steps > 0; --steps) {
        double plain = 0;
        if (numberText::readPlainNumber(text, plain))
            return true;
        const int plus = text.indexOf(QLatin1Char('+'), pos);
        const int minus = text.indexOf(QLatin1Char('-'), pos);
        if (plus < 0 && minus < 0)
            return true;
        int op = plus;
        if (minus >= 0 && (plus < 0 || minus < plus)) {
            bool inName = false;
            for (int i = minus - 1; i >= 0; --i) {
                if (text.at(i) == QLatin1Char(']'))
                    break;
                if (text.at(i) == QLatin1Char('[')) {
                    inName = true;
                    break;
                }
            }
            if (!inName) {
                op = minus;
            } else if (plus < 0) {
                pos = minus + 1;
                continue;
            }
        }
        const int start = leftStart(text, op);
        const int end = rightEnd(text, op, false);
        const Value left = phase2Value(text.mid(start, op - start));
        const Value right = phase2Value(text.mid(op + 1, end - op - 1));
        if (!left.known || !right.known)
            return false;
        bool ok = true;
        const QString result = combine(text.at(op), left, right, &ok);
        if (!ok)
            return false;
        const QString before = text;
        text.replace(start, end - start, result);
        if (text == before)
            return false;
        pos = qMax(0, pos - result.size());
    }
    return false;
}

int calcResultKind::classify(const QString &remaining) const
{
    QString text = remaining.trimmed();
    if (isReference(text)) {
        const QString name = referenceName(text);
        if (name == QLatin1String("~today"))
            return 2;
        const omField *field = lookup(name);
        if (!field)
            return 0;
        if (field->type == Enums::FT_Number)
            return 1;
        if (field->type == Enums::FT_Date)
            return 2;
        if (field->type == Enums::FT_Time)
            return 3;
        if (const auto *calc = dynamic_cast<const omCalcField *>(field))
            return calc->resultKind >= 1 && calc->resultKind <= 3 ? calc->resultKind : 0;
        text = name;
    }
    if (readNumber(text, nullptr))
        return 1;
    if (readDate(text).isValid())
        return 2;
    if (QTime::fromString(text, TimeFormat).isValid())
        return 3;
    return 0;
}

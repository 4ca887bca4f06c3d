// How omObject presents field values before and after entry, and how it cuts
// condition texts ("[Field]", an operator, a value; joined by commas).
#include "model/omobject.h"

#include "core/enums.h"
#include "core/uiprefs.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omdatefield.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/fields/omtimefield.h"

// Only the horizontal part depends on the field; the vertical centring is added at the end for
// all. A null field is judged as type 0 instead of being dereferenced.
Qt::Alignment omObject::fieldAlignment(const omField *field, const omObject *object)
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    switch (field ? field->type : 0) {
    case Enums::FT_Number:
        horizontal = Qt::AlignRight;
        break;
    case Enums::FT_Date:
    case Enums::FT_Time:
    case Enums::FT_Radio:
        horizontal = Qt::AlignHCenter;
        break;
    case Enums::FT_Calc: {
        const auto *calc = dynamic_cast<const omCalcField *>(field);
        // A field that has the calc type but not the calc class counts as kind 1 and so goes
        // right.
        const int kind = calc ? calc->resultKind : 1;
        horizontal = kind == 2 || kind == 3 ? Qt::AlignHCenter : Qt::AlignRight;
        break;
    }
    // The link takes the alignment of the main field of `object`. Passing null on ends the
    // recursion after one step, because firstValueField answers null for a null object.
    case Enums::FT_Object:
        // A main field that is itself a link is judged without an object: left.
        if (const omField *main = firstValueField(object))
            return fieldAlignment(main, nullptr);
        break;
    default:
        break;
    }
    return horizontal | Qt::AlignVCenter;
}

// Only kind 0 has a fixed number to show, written with the field's decimals: 1.5 with two decimals
// becomes "1.50", and negative decimals count as none. Other kinds give "0", or nothing if the
// caller wants generated values left empty.
static QString numberDefault(const omNumberField *field, bool emptyForGenerated)
{
    if (field->initialKind == 0)
        return QString::number(field->initialNumber, 'f', qMax(0, field->decimals));
    return emptyForGenerated ? QString() : QStringLiteral("0");
}

// The stored form is the Julian day number, so 1 January 2000 is stored as "2451545", while the
// shown form follows the user's date format. A view other than 0 has no default.
static QString dateDefault(const omDateField *field, bool storedForm, const QDate &today)
{
    if (field->view != 0)
        return QString();
    return storedForm ? QString::number(today.toJulianDay()) : today.toString(uiPrefs::dateFormat);
}

// The start value is the field's own time or, if that text is empty or unreadable, the current
// time; it is then brought into the field's range. An initial "07:30" with a minimum of 08:00
// gives "0800" stored and "08:00" shown.
static QString timeDefault(const omTimeField *field, bool storedForm, const QTime &now)
{
    if (field->view != 0)
        return QString();
    QTime time = QTime::fromString(field->initialValue, QStringLiteral("HH:mm"));
    if (!time.isValid())
        time = now;
    if (time > field->maxTime)
        time = field->maxTime;
    // The minimum is applied last, so it wins should it lie after the maximum.
    if (time < field->minTime)
        time = field->minTime;
    return time.toString(storedForm ? QStringLiteral("HHmm") : QStringLiteral("HH:mm"));
}

// Without variants there is no default, whatever initialValue holds; otherwise an empty
// initialValue means the first variant.
static QString radioDefault(const omRadioField *field)
{
    if (field->variants.isEmpty())
        return QString();
    return field->initialValue.isEmpty() ? field->variants.first() : field->initialValue;
}

// The class of the field, not its type number, picks the rule. A null field fails every cast and
// gives an empty text. storedForm matters only to dates and times, emptyForGenerated only to
// numbers.
QString omObject::defaultValueText(const omField *field, bool storedForm, bool emptyForGenerated,
                                   const QDateTime &now)
{
    const QDateTime clock = now.isValid() ? now : QDateTime::currentDateTime();
    if (const auto *f = dynamic_cast<const omStringField *>(field))
        return f->defaultValue;
    if (const auto *f = dynamic_cast<const omTextField *>(field))
        return f->defaultValue;
    if (const auto *f = dynamic_cast<const omNumberField *>(field))
        return numberDefault(f, emptyForGenerated);
    if (const auto *f = dynamic_cast<const omDateField *>(field))
        return dateDefault(f, storedForm, clock.date());
    if (const auto *f = dynamic_cast<const omTimeField *>(field))
        return timeDefault(f, storedForm, clock.time());
    if (const auto *f = dynamic_cast<const omRadioField *>(field))
        return radioDefault(f);
    if (const auto *f = dynamic_cast<const omObjLinkField *>(field))
        return f->defaultValue;
    return QString();
}

// The first operator of the list with which the text begins at `from`.
static QString operatorAt(const QString &text, int from)
{
    // The order of the operator list decides: if ">" stood before ">=", the text ">=5" would be
    // cut into ">" and "=5". Callers pass the place just after a found "]", so `from` is at most
    // the text's length.
    const QStringView rest = QStringView(text).mid(from);
    for (const QString &op : Enums::conditionOperators()) {
        if (rest.startsWith(op))
            return op;
    }
    return QString();
}

// Cuts the text into whole conditions, brackets included. With "=" among the operators, "[A] = 1,
// [B]=2" gives "[A]=1" and "[B]=2". A bracket pair without an operator behind it, or a missing
// quote, empties the whole result rather than dropping one condition.
QStringList omObject::splitConditions(const QString &text)
{
    QString work = text;
    // The operator is looked for directly behind "]", so one blank there has to go first. Both
    // replacements run over the whole text, values included.
    work.replace(QStringLiteral("] "), QStringLiteral("]"));
    work.replace(QStringLiteral("= "), QStringLiteral("="));

    QStringList result;
    int position = 0;
    while (position < work.size()) {
        const int open = work.indexOf(QLatin1Char('['), position);
        const int close = open < 0 ? -1 : work.indexOf(QLatin1Char(']'), open);
        // Without a further bracket pair the scan ends and keeps what it has gathered.
        if (close < 0)
            break;
        const QString op = operatorAt(work, close + 1);
        if (op.isEmpty())
            return QStringList();
        // For the operator numbered 7 the closing quote ends the condition, not a comma, so commas
        // within the quotes stay part of the value. The comma after the quote is passed over by
        // the next search for "[".
        if (Enums::conditionOperator(op) == 7) {
            const int quote = work.indexOf(QLatin1Char('"'), close + 2);
            const int endQuote = quote < 0 ? -1 : work.indexOf(QLatin1Char('"'), quote + 1);
            if (endQuote < 0)
                return QStringList();
            result.append(work.mid(open, endQuote + 1 - open).trimmed());
            position = endQuote + 1;
            continue;
        }
        // The operator starts at close + 1, so the search for the end can begin one character
        // later.
        const int comma = work.indexOf(QLatin1Char(','), close + 2);
        if (comma < 0) {
            result.append(work.mid(open).trimmed());
            break;
        }
        result.append(work.mid(open, comma - open).trimmed());
        position = comma + 1;
    }
    // The first of equal conditions stays in its place.
    result.removeDuplicates();
    return result;
}

// Gives name, operator and value, or an empty list if there is no bracket pair. With ">=" matched,
// "[Price]>=10" gives "Price", ">=" and "10". An unknown operator leaves the second part empty and
// its characters at the head of the value; nothing is trimmed.
QStringList omObject::parseCondition(const QString &condition, bool stripBrackets)
{
    const int open = condition.indexOf(QLatin1Char('['));
    const int close = open < 0 ? -1 : condition.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return QStringList();
    const QString name = condition.mid(open + 1, close - open - 1);
    const QString op = operatorAt(condition, close + 1);
    QString value = condition.mid(close + 1 + op.size());
    // This is for a value that is itself a bracketed name: "[A]=[B]" then gives the value "B".
    if (stripBrackets) {
        value.remove(QLatin1Char('['));
        value.remove(QLatin1Char(']'));
    }
    return {name, op, value};
}

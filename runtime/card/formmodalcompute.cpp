// Values computed on the card: calculated, period and composite fields,
// condition fields writing into their targets, the condition test, and
// copying a variable into a field.
#include "runtime/card/formmodal.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/translator.h"
#include "core/uiprefs.h"
#include "formula/numbertext.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omconditionfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omperiodfield.h"
#include "model/omobject.h"
#include "runtime/card/cardnumbers.h"
#include "runtime/card/cardsections.h"
#include "runtime/card/cardtemplatecall.h"
#include "runtime/payloadtext.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace {
using cardNumbers::wholeNumber;

// A date as the card shows it or as it is stored (its day number).
QDate readDate(const QString &text)
{
    // Text that wholeNumber accepts is taken as a day number, anything else as text in the card's
    // date format. 2451545 gives 1 January 2000, while 0 or a negative number gives an invalid
    // date, which callers must test with isValid().
    qint64 day = 0;
    if (wholeNumber(text, &day))
        return day > 0 ? QDate::fromJulianDay(day) : QDate();
    return QDate::fromString(text.trimmed(), uiPrefs::dateFormat);
}

// Operator codes 1 to 6 are the six comparisons below. Any other code, including 7, which
// testCondition handles itself for text, makes the result false.
template <class T>
bool compare(int op, const T &left, const T &right)
{
    switch (op) {
    case 1: return left > right;
    case 2: return left >= right;
    case 3: return left < right;
    case 4: return left <= right;
    case 5: return left == right;
    case 6: return left != right;
    default: return false;
    }
}

// The tolerance grows with the larger operand but never falls below 1e-9, so 0.1 + 0.2 equals 0.3,
// and near 1000000 a difference of up to about 0.001 still counts as equal.
bool sameNumber(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// Equality and the "or equal" operators go through sameNumber, because a calculated value may miss
// a typed one by a rounding error. For codes 2 and 4 the tolerant equality is tried first, then
// the strict comparison 1 or 3.
bool compareNumbers(int op, double left, double right)
{
    if (op == 5)
        return sameNumber(left, right);
    if (op == 6)
        return !sameNumber(left, right);
    if (op == 2 || op == 4)
        return sameNumber(left, right) || compare(op == 2 ? 1 : 3, left, right);
    return compare(op, left, right);
}

// The chosen items of a multiple choice: stored as "#a##b#" or shown as "a, b".
QStringList choiceItems(const QString &text)
{
    // Splitting "#a##b#" at "#" leaves empty pieces at both ends and between the items; skipping
    // them yields a and b. Text without any "#" is taken as the shown form.
    if (!text.contains(QLatin1Char('#')))
        return text.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    QStringList items;
    for (const QString &part : text.split(QLatin1Char('#'), Qt::SkipEmptyParts))
        items << part;
    return items;
}

// Removes one layer of quotes, either a doubled single quote at both ends or one double quote at
// both ends. The size checks keep the opening and closing marks from overlapping: ''abc'' has 7
// characters and gives the 3 from position 2, abc. Text with a mark at one end only comes back
// unchanged.
QString stripQuotes(QString value)
{
    if (value == QLatin1String("''"))
        return QString();
    if (value.size() >= 4 && value.startsWith(QLatin1String("''")) && value.endsWith(QLatin1String("''")))
        return value.mid(2, value.size() - 4);
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

// The name between the first "[" and the next "]"; empty when there is none.
QString bracketedName(const QString &text)
{
    const int open = text.indexOf(QLatin1Char('['));
    const int close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}
} // namespace

// Puts current values in place of the bracketed names, then takes one of two ways. A field that is
// not in hiddenFields gets the filled-in formula through setFieldValue; one that is in it has its
// result calculated here and kept in recordValues.
void formModal::recalcCalculated(int fid, bool notify)
{
    auto *calc = dynamic_cast<omCalcField *>(omObject::fieldById(object, fid));
    if (!calc || calc->type != Enums::FT_Calc)
        return;
    // When a record is copied, the fields listed in calcOnTotals use the formula 0 instead of
    // their own.
    QString formula = mode == ModeCopy && calcOnTotals.contains(fid) ? QStringLiteral("0") : calc->formula;
    for (const QString &name : usefulFunctions::applyTextFunctions(formula, false)) {
        omField *field = omObject::fieldByFullName(object, name);
        QString value;
        // A field of the object wins over a variable of the same name. A name that is neither
        // stays in the formula with its brackets.
        if (field)
            value = fieldValue(field->id, LinkAsId | TimeRaw);
        else if (variables.contains(name))
            value = variables.value(name);
        else
            continue;
        // The type noted by prepareCalcFields comes first, since a name that reaches a linked
        // record may have no field here. With -1 none of the conversions below applies.
        const int type = variableTypes.value(name, field ? field->type : -1);
        qint64 day = 0;
        // An empty number must become 0, or the formula loses an operand: with an empty value
        // "[a]*2" would turn into "*2" instead of "0*2".
        if ((type == Enums::FT_Number || type == Enums::FT_Calc) && value.trimmed().isEmpty()) {
            value = QStringLiteral("0");
        } else if (type == Enums::FT_Date && value != QLatin1String("0") && wholeNumber(value, &day)) {
            // Stored dates are day numbers, so they are turned into the card's date text before
            // they enter the formula. The value 0 is left as it is.
            value = QDate::fromJulianDay(day).toString(uiPrefs::dateFormat);
        } else if (type == Enums::FT_Time && value.size() == 4) {
            const QTime time = QTime::fromString(value, Str::timeFormatCompact());
            if (time.isValid())
                value = time.toString(Str::timeFormat());
        }
        formula.replace(QLatin1Char('[') + name + QLatin1Char(']'), value);
    }
    if (!hiddenFields.contains(fid)) {
        setFieldValue(fid, formula, false, true);
        return;
    }
    bool error = false;
    QStringList messages;
    usefulFunctions *functions = usefulFunctions::instance();
    QString result = functions ? functions->calculate(formula, calc->decimals, error, messages) : QString();
    // A failed calculation, or a missing calculator, leaves an empty result rather than a partial
    // one.
    if (error || !functions)
        result.clear();
    // The old value has to be read before the insert overwrites it. The new result is stored in
    // any case, but the field enters pendingFields only when the caller asked for it and the value
    // differs.
    const QString previous = recordValues.value(fid);
    recordValues.insert(fid, result);
    if (notify && result != previous)
        pendingFields.insert(fid, false);
}

// Fills the "[date]-[date]" text that preparePeriods stored for this field. The period is empty as
// a whole when no text was stored or when one of the variables it uses is empty, because a period
// needs both ends.
void formModal::recalcPeriod(int fid)
{
    auto *period = dynamic_cast<omPeriodField *>(omObject::fieldById(object, fid));
    if (!period || period->type != Enums::FT_Period)
        return;
    QString formula = periodFormulas.value(fid);
    bool empty = formula.isEmpty();
    // The loop stops at the first empty variable that the text uses; empty variables it does not
    // mention have no effect.
    for (auto it = variables.cbegin(); it != variables.cend() && !empty; ++it) {
        const QString marker = QLatin1Char('[') + it.key() + QLatin1Char(']');
        if (!formula.contains(marker))
            continue;
        if (it.value().isEmpty())
            empty = true;
        else
            formula.replace(marker, it.value());
    }
    if (!hiddenFields.contains(fid)) {
        setFieldValue(fid, empty ? QString() : formula, false, true);
        return;
    }
    if (empty) {
        recordValues.insert(fid, QString());
        return;
    }
    bool error = false;
    QStringList messages;
    usefulFunctions *functions = usefulFunctions::instance();
    const QString language = Translator::instance() ? Translator::instance()->language : QString();
    const QString result = functions ? functions->calcPeriod(language, formula, period->format, period->negativeText,
                                                             error, messages)
                                     : QString();
    // An error is stored as an empty value. The field enters pendingFields without comparing old
    // and new, unlike in recalcCalculated.
    recordValues.insert(fid, error ? QString() : result);
    pendingFields.insert(fid, false);
}

// Brackets whose content is not the name of a variable stay in the text. applyTemplate relies on
// this: its template calls and the "[Del(" marker must still be there afterwards.
void formModal::replaceVariables(QString &text) const
{
    if (!text.contains(QLatin1Char('[')))
        return;
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        text.replace(QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
}

// Builds the text in a fixed order: field values, variables, template calls, then the deletion
// marker. The deletion comes last because it counts characters of the finished text.
void formModal::applyTemplate(int fid, bool force)
{
    auto *composite = dynamic_cast<omCompositeField *>(omObject::fieldById(object, fid));
    if (!composite || composite->type != Enums::FT_Composite)
        return;
    QString text = composite->formula;
    QHash<QString, bool> dateNames;
    for (const QString &name : usefulFunctions::applyTextFunctions(text, false)) {
        omField *field = omObject::fieldByFullName(object, name);
        if (!field)
            continue;
        auto *calc = dynamic_cast<omCalcField *>(field);
        // Remembers for each name whether it yields a date, either as a date field or as a
        // calculated field with resultKind 2. The template calls below are given this table along
        // with the variables.
        dateNames.insert(name, field->type == Enums::FT_Date || (calc && field->type == Enums::FT_Calc && calc->resultKind == 2));
        QString value = fieldValue(field->id);
        if (mainWindow)
            value = mainWindow->displayValue(value, object, field, false, false);
        text.replace(QLatin1Char('[') + name + QLatin1Char(']'), value);
    }
    replaceVariables(text);

    const cardTemplateCall calls(variables, dateNames, textFunc, uiPrefs::dateFormat);
    // prepareComposites must have filled templateCalls for this field before. A call that cannot
    // be evaluated stays in the text with its brackets.
    for (const QString &call : templateCalls.value(fid)) {
        QString result;
        if (calls.evaluate(call, result))
            text.replace(QLatin1Char('[') + call + QLatin1Char(']'), result);
    }

    // "[Del(n)]" removes itself and the n characters before it. In "Smith, [Del(2)]" the marker
    // starts at position 7, so the first 5 characters remain and the result is "Smith". The sign
    // of n is ignored, a count beyond the start of the text removes everything before the marker,
    // and a marker whose count is not a number is left alone. One marker is handled per call.
    const int del = text.indexOf(QLatin1String("[Del("));
    const int end = del < 0 ? -1 : text.indexOf(QLatin1String(")]"), del);
    if (end >= 0) {
        bool ok = false;
        const int count = std::abs(text.mid(del + 5, end - del - 5).trimmed().toInt(&ok));
        if (ok)
            text = text.left(std::max(0, del - count)) + text.mid(end + 2);
    }

    if (hiddenValueFields.contains(fid)) {
        recordValues.insert(fid, text);
        // Recomputing the text for an unmodified record that is being edited must not start change
        // handling unless the caller forces it.
        if (mode == ModeAdd || mode == ModeCopy || modified || force)
            handleFieldChanging(fid, Enums::FT_Composite, QList<int>());
        return;
    }
    setFieldValue(fid, text, false, true);
}

// Writes the assigned value into the target field when every part of the condition holds. It
// relies on prepareConditions having listed the field in conditionFields, and fields with action 2
// write nothing here.
void formModal::applyCondition(int fid)
{
    auto *condition = dynamic_cast<omConditionField *>(omObject::fieldById(object, fid));
    if (!condition || condition->type != Enums::FT_Condition || !conditionFields.contains(fid) || condition->action == 2)
        return;
    omField *target = omObject::fieldByFullName(object, bracketedName(condition->assignTo));
    if (!target)
        return;
    const QStringList conditions = omObject::splitConditions(condition->condition);
    if (conditions.isEmpty())
        return;
    // With gather set, testCondition accepts fields of the object and data of the current user as
    // the left side, but not names known merely as variables.
    for (const QString &single : conditions)
        if (!testCondition(single, false, true))
            return;
    QString value = condition->assignValue;
    // A value that starts with "[" names the field to copy from. If that field does not exist,
    // nothing is written, so the bracketed name never ends up in the target as text.
    if (value.startsWith(QLatin1Char('['))) {
        omField *source = omObject::fieldByFullName(object, bracketedName(value));
        if (!source)
            return;
        value = fieldValue(source->id);
    }
    // A target with an entry in cardFieldVariables is written through setFieldValue. Any other
    // target goes straight into recordValues, and the comparison keeps an equal value from
    // starting change handling again.
    if (cardFieldVariables.contains(target->id)) {
        setFieldValue(target->id, value, false, true);
    } else if (fieldValue(target->id, LinkAsId) != value) {
        recordValues.insert(target->id, value);
        handleFieldChanging(target->id, target->type, QList<int>());
    }
    addChanged(target->id);
}

// Parses the whole list first and compares afterwards. The parts are joined by "and": one
// malformed, unknown or failing part makes the result false, and so does an empty list. A name
// known only as a variable is accepted when bracketed is set and gather is not.
bool formModal::testCondition(QString text, bool bracketed, bool gather)
{
    // One parsed part. Its left side is the user value when user is set, else the field's value,
    // and when field is null the variable called name.
    struct Single {
        QString name;
        int op;
        QString value;
        omField *field;
        bool user;
        QString userValue;
    };
    const QStringList conditions = omObject::splitConditions(text);
    if (conditions.isEmpty())
        return false;
    const QHash<QString, QString> user = mainWindow ? mainWindow->userData() : QHash<QString, QString>();

    QList<Single> singles;
    for (const QString &condition : conditions) {
        const QStringList parts = omObject::parseCondition(condition, false);
        if (parts.size() != 3)
            return false;
        Single single{parts.at(0), Enums::conditionOperator(parts.at(1)), parts.at(2).trimmed(), nullptr, false, {}};
        // The key is what follows the first dot after the name of the current user. Without a dot,
        // or with a key the user data lacks, the whole test fails.
        if (single.name.contains(Str::currentUser(), Qt::CaseInsensitive)) {
            const QString key = single.name.mid(single.name.indexOf(QLatin1Char('.')) + 1);
            if (!single.name.contains(QLatin1Char('.')) || !user.contains(key))
                return false;
            single.user = true;
            single.userValue = user.value(key);
        } else {
            single.field = omObject::fieldByFullName(object, single.name);
            if (!single.field && (!bracketed || gather || !variables.contains(single.name)))
                return false;
        }
        singles << single;
    }

    for (const Single &single : qAsConst(singles)) {
        if (single.op == -1)
            return false;
        // Quotes come off before the bracket test, so a quoted "[Name]" is also looked up as a
        // field. If there is no such field, the bracketed text itself is compared.
        QString value = stripQuotes(single.value);
        if (value.startsWith(QLatin1Char('[')) && value.endsWith(QLatin1Char(']')))
            if (omField *named = omObject::fieldByFullName(object, value.mid(1, value.size() - 2)))
                value = fieldValue(named->id);
        const QString left = single.user ? single.userValue
                             : single.field ? fieldValue(single.field->id)
                                            : variables.value(single.name);
        // Type -1 sends user data and plain variables to the text comparisons at the end, where
        // the operators 5, 6 and 7 can hold and the ordering operators 1 to 4 give false.
        const int type = single.user || !single.field ? -1 : single.field->type;
        bool holds = false;
        if (type == Enums::FT_Number || type == Enums::FT_Calc) {
            double l = 0;
            double r = 0;
            // Both sides must be readable as numbers. An empty side therefore fails for every
            // operator, including "not equal".
            holds = numberText::readNumber(left.trimmed(), l) && numberText::readNumber(value.trimmed(), r)
                    && compareNumbers(single.op, l, r);
        } else if (type == Enums::FT_Date || type == Enums::FT_Combi) {
            // An empty left side, which for a date may also be stored as 0, equals an empty value
            // and differs from any other; the ordering operators fail.
            const bool leftEmpty = left.trimmed().isEmpty() || (type == Enums::FT_Date && left.trimmed() == QLatin1String("0"));
            if (leftEmpty) {
                holds = (single.op == 5 && value.isEmpty()) || (single.op == 6 && !value.isEmpty());
            } else if (type == Enums::FT_Combi) {
                // For a multiple choice, "equal" means that the value is among the chosen items.
                // "#red##blue#" is equal to red and to blue, and "not equal" holds for green.
                const bool chosen = choiceItems(left).contains(value);
                holds = (single.op == 5 && chosen) || (single.op == 6 && !chosen);
            } else if (value.isEmpty()) {
                holds = single.op == 6;
            } else {
                const QDate l = readDate(left);
                // The left side may be a day number or shown text, while the right side must be
                // shown text or the word for today, which is resolved at the moment of the test.
                const QDate r = value == Str::today() ? QDate::currentDate() : QDate::fromString(value, uiPrefs::dateFormat);
                holds = l.isValid() && r.isValid() && compare(single.op, l, r);
            }
        } else if (single.op == 5) {
            holds = left.compare(value, Qt::CaseInsensitive) == 0;
        } else if (single.op == 6) {
            holds = left.compare(value, Qt::CaseInsensitive) != 0;
        } else if (single.op == 7) {
            // A second layer of quotes is removed here, so that text in double quotes around
            // doubled single quotes is searched for without either.
            holds = left.contains(stripQuotes(value), Qt::CaseInsensitive);
        }
        if (!holds)
            return false;
    }
    return true;
}

// Copies the variable named in copySources into the field. A link field cannot take the text
// itself and asks for the matching record instead; the other types are converted and stored
// directly. gather decides how that request travels, propagate whether change handling follows.
void formModal::uCopy(int fid, bool gather, bool propagate)
{
    omField *field = omObject::fieldById(object, fid);
    if (!field || !copySources.contains(fid))
        return;
    const QString name = copySources.value(fid);
    QString value = variables.value(name);
    if (mainWindow && mainWindow->debugLog())
        if (logger *log = logger::instance())
            log->write(QStringLiteral("  fm::uCopy %1/%2/%3").arg(fid).arg(name, value));

    if (field->type == Enums::FT_Object) {
        if (value.isEmpty())
            return;
        // The text is looked up in the first value field of the linked object. Without that object
        // or such a field there is nothing to search, and the link stays as it is.
        omObject *target = mainWindow ? mainWindow->objById(static_cast<omObjLinkField *>(field)->linkedObjectId) : nullptr;
        const int valueFid = omObject::firstValueFieldId(target);
        if (!target || valueFid == -1)
            return;
        // The engine binds the text, so it travels as typed, only without separators.
        const QString section = cardSections::lookup(target->id, fid, valueFid, payloadText::clean(value));
        // Only the text is known so far, so it is kept by field id and recordValues is not touched
        // in this branch.
        lookupTexts.insert(fid, value);
        if (hiddenValueFields.contains(fid))
            displayTexts.insert(fid, value);
        // During preparation the section joins the others in pendingRequests; otherwise it is sent
        // at once.
        if (gather)
            pendingRequests << section;
        else
            emit RequestData(Enums::RC_ReadModal, section.toUtf8(), true);
        return;
    }

    if (field->type == Enums::FT_Date) {
        const QDate date = QDate::fromString(value, uiPrefs::dateFormat);
        // Dates travel as day numbers in both branches below: 1 January 2000 becomes 2451545. Text
        // that is not a valid date is passed on unchanged.
        if (date.isValid())
            value = QString::number(date.toJulianDay());
    }
    if (!hiddenValueFields.contains(fid)) {
        setFieldValue(fid, value, false, true);
        return;
    }
    // The compact form is for recordValues only. setFieldValue above has already received the time
    // as shown, so this conversion must stay behind that return.
    if (field->type == Enums::FT_Time) {
        const QTime time = QTime::fromString(value, Str::timeFormat());
        if (time.isValid())
            value = time.toString(Str::timeFormatCompact());
    }
    // An equal value ends here, without an entry in pendingFields and without change handling.
    if (recordValues.value(fid) == value)
        return;
    recordValues.insert(fid, value);
    pendingFields.insert(fid, false);
    if (propagate)
        handleFieldChanging(fid, field->type, QList<int>());
}

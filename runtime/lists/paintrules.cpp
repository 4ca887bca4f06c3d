/*
 * Turns an object's paint fields into rules and finds the rule that colours a row. buildRules
 * checks column names and number literals once, so that evaluation only has to look up cells and
 * compare. firstHoldingRule walks the rules in order and asks conditionHolds for each condition
 * until one fails. Cell texts go through the reader passed in, while literals go through
 * readNumber.
 */
#include "runtime/lists/paintrules.h"

#include "core/enums.h"
#include "formula/numbertext.h"
#include "model/fields/omfield.h"
#include "model/fields/ompaintfield.h"
#include "model/omobject.h"

#include <QLocale>
#include <QRegularExpression>

namespace paintRules {

namespace {

bool isNumericColumn(const omField *field)
{
    return field && (field->type == 2 || field->type == 24);
}

bool isNumberLiteral(const QString &text, bool inLocale)
{
    // Only whether the text can be read matters here; the number is dropped.
    double number = 0;
    return inLocale ? readNumber(text, number) : isNeutralNumber(text);
}

} // namespace

bool isNeutralNumber(const QString &text)
{
    // Accepts "12", "12.", ".5" and "-2e3"; rejects "1,5", "1 000" and an empty text.
    static const QRegularExpression neutral(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    return neutral.match(text).hasMatch();
}

bool readNumber(const QString &text, double &value)
{
    return numberText::readNumber(text.trimmed(), value);
}

bool readLocaleNumber(const QString &text, double &value)
{
    bool ok = false;
    value = QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}

QList<Rule> buildRules(const omObject *object, const QHash<QString, omField *> &columns, bool literalsOnly,
                       bool localeLiterals)
{
    QList<Rule> rules;
    if (!object)
        return rules;
    for (omField *field : omObject::fieldsOfType(object, 23)) {
        const auto *paint = static_cast<const omPaintField *>(field);
        if (paint->formula.isEmpty())
            continue;
        const QStringList parts = omObject::splitConditions(paint->formula);
        if (parts.isEmpty())
            continue;
        Rule rule;
        rule.fieldId = paint->id;
        rule.colour = paint->color;
        bool accepted = true;
        for (const QString &text : parts) {
            const QStringList parsed = omObject::parseCondition(text, true);
            // A usable condition parses into column, operator and value. One bad condition drops
            // the whole rule, because keeping the others would colour more rows than the formula
            // asks for.
            if (parsed.size() != 3 || !columns.contains(parsed.at(0))) {
                accepted = false;
                break;
            }
            Condition condition;
            condition.column = parsed.at(0);
            condition.op = Enums::conditionOperator(parsed.at(1));
            condition.value = parsed.at(2);
            condition.numeric = isNumericColumn(columns.value(condition.column));
            condition.valueIsColumn = !literalsOnly && columns.contains(condition.value);
            // A literal that is no number could never be compared with a numeric column. With
            // localeLiterals the test is readNumber, the reader conditionHolds uses later.
            if (condition.numeric && !condition.valueIsColumn && !isNumberLiteral(condition.value, localeLiterals)) {
                accepted = false;
                break;
            }
            rule.conditions.append(condition);
        }
        // The formula had at least one part and each was appended, so a kept rule has at least one
        // condition.
        if (accepted)
            rules.append(rule);
    }
    return rules;
}

bool conditionHolds(const Condition &condition, const QHash<QString, QString> &row, CellReader readCell)
{
    const auto found = row.constFind(condition.column);
    if (found == row.constEnd())
        return false;
    // Text columns know only operators 5 (same) and 6 (different), ignoring case; any other
    // operator fails.
    if (!condition.numeric) {
        const bool same = found->compare(condition.value, Qt::CaseInsensitive) == 0;
        if (condition.op == 5)
            return same;
        if (condition.op == 6)
            return !same;
        return false;
    }
    double left = 0;
    // An unreadable cell fails the condition whatever the operator, so an empty cell does not
    // count as different from 5.
    if (!readCell(*found, left))
        return false;
    double right = 0;
    if (condition.valueIsColumn) {
        const auto other = row.constFind(condition.value);
        if (other == row.constEnd() || !readCell(*other, right))
            return false;
    } else if (!readNumber(condition.value, right)) {
        return false;
    }
    switch (condition.op) {
    case 1: return left > right;
    case 2: return left >= right;
    case 3: return left < right;
    case 4: return left <= right;
    // For numbers 5 and 7 both mean equal, compared exactly without a tolerance.
    case 5:
    case 7: return left == right;
    case 6: return left != right;
    default: return false;
    }
}

int firstHoldingRule(const QList<Rule> &rules, const QHash<QString, QString> &row, CellReader readCell)
{
    for (int i = 0; i < rules.size(); ++i) {
        bool holds = true;
        for (const Condition &condition : rules.at(i).conditions) {
            if (!conditionHolds(condition, row, readCell)) {
                holds = false;
                break;
            }
        }
        // Earlier rules win: when rules 0 and 2 both hold, 0 is returned and rule 2 is not
        // evaluated.
        if (holds)
            return i;
    }
    return -1;
}

} // namespace paintRules

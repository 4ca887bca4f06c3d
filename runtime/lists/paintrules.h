#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class omField;
class omObject;

// Conditional row colours: the paint fields of an object turned into rules
// over named columns, and their evaluation on one row's values.
namespace paintRules {

struct Condition
{
    QString column;
    int op = -1;
    QString value;
    bool numeric = false;       // the column is a Number or Calculated field
    bool valueIsColumn = false; // the value names another column
};

struct Rule
{
    int fieldId = -1;
    QString colour;
    QList<Condition> conditions;
};

// True for a literal written in the neutral form (decimal point, no groups).
bool isNeutralNumber(const QString &text);

// A number read in the neutral form first, then in the locale.
bool readNumber(const QString &text, double &value);
// A number read in the default locale only.
bool readLocaleNumber(const QString &text, double &value);

// The rules of the object's paint fields in field order. `columns` holds the
// named columns (name -> field); a paint field naming an unknown column, or
// comparing a numeric column with a text that is neither a column nor a
// neutral number, is dropped as a whole. With `literalsOnly` a value never
// names a column: it is always a literal. With `localeLiterals` a numeric
// literal may also be written in the locale (readNumber).
QList<Rule> buildRules(const omObject *object, const QHash<QString, omField *> &columns,
                       bool literalsOnly = false, bool localeLiterals = false);

// How a row's cell text is read as a number.
using CellReader = bool (*)(const QString &text, double &value);

// One condition on a row's values (column name -> display text). Cells are
// read with `readCell`, literals always with readNumber.
bool conditionHolds(const Condition &condition, const QHash<QString, QString> &row,
                    CellReader readCell = readNumber);

// Index of the first rule whose conditions all hold; -1 when none does.
int firstHoldingRule(const QList<Rule> &rules, const QHash<QString, QString> &row,
                     CellReader readCell = readNumber);

} // namespace paintRules

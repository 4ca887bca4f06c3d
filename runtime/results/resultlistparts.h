#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The decisions of the result form list that need no widget: how its numbers
// are written, its page window over an answer, and its rules on result
// values.
namespace resultListParts {

// Pages for `count` records: 0 without records, else rounded up.
int pageCount(qint64 count, int pageSize);

// A result-field or post-calculation cell: empty stays empty, a 0 becomes
// empty, any other number is written in the locale with the decimals. A
// text that is no number stays as it is.
QString valueText(const QString &cell, int decimals, const QLocale &locale = QLocale());

// An added-row total: empty for an empty item or a 0; else the number in the
// locale without group separators, every "." then the decimal point.
QString rowTotalText(const QString &item, int decimals, const QLocale &locale = QLocale());

// The rows of an answer that one page shows. An answer holding more rows
// than a page (every remaining row) shows those from `offset`, at most one
// page; any other answer shows all of its rows.
QStringList pageRows(const QStringList &rows, qint64 offset, int pageSize);

// The totals items of one kind: the part split at "," with empty items
// dropped; false unless there are exactly `count`.
bool totalsItems(const QString &part, int count, QStringList *items);

// One condition of a rule on result values: a result field or
// post-calculation compared with a number or with another such entry.
struct ResultCondition
{
    QString name;
    int op = -1;
    QString value;
};

struct ResultRule
{
    int fieldId = -1;
    QString colour;
    QList<ResultCondition> conditions;
};

// The condition over one row's values (full name -> text, empty counting
// as 0); only the numeric comparisons can hold.
bool resultConditionHolds(const ResultCondition &condition, const QHash<QString, QString> &row);
// Index of the first rule whose conditions all hold; -1 when none does.
int firstHoldingResultRule(const QList<ResultRule> &rules, const QHash<QString, QString> &row);

} // namespace resultListParts

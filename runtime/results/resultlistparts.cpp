/*
 * Turns the texts of a result answer into what one page of the list shows: the slice of rows, the
 * cell and total texts, and the index of the colour rule that applies to a row. Cells and totals
 * share one tolerant number reader, while rules read numbers through paintRules with an empty text
 * counted as 0. Nothing is kept between calls.
 */
#include "runtime/results/resultlistparts.h"

#include "runtime/linklists/linklistparts.h"
#include "runtime/lists/paintrules.h"

namespace resultListParts {

namespace {

bool readCell(const QString &text, const QLocale &locale, double &value)
{
    bool ok = false;
    // The plain form with a "." is tried before the locale, so under a German locale "1.234" reads
    // as 1.234 and not as 1234; a text like "1,5" fails here and goes to the locale.
    value = text.trimmed().toDouble(&ok);
    if (!ok)
        value = locale.toDouble(text.trimmed(), &ok);
    return ok;
}

// A result value; an empty one counts as 0.
bool readEntry(const QString &text, double &value)
{
    return paintRules::readNumber(text.isEmpty() ? QStringLiteral("0") : text, value);
}

} // namespace

int pageCount(qint64 count, int pageSize)
{
    if (count <= 0)
        return 0;
    const qint64 size = pageSize > 0 ? pageSize : 500;
    // Adding size - 1 rounds up: at 500 a page, 501 records give 1000 / 500 = 2 pages and 500
    // records give 999 / 500 = 1.
    return int((count + size - 1) / size);
}

QString valueText(const QString &cell, int decimals, const QLocale &locale)
{
    if (cell.isEmpty())
        return QString();
    double value = 0;
    if (!readCell(cell, locale, value))
        return cell;
    // The test comes before rounding, so 0.004 with two decimals still shows as "0.00".
    if (value == 0)
        return QString();
    return locale.toString(value, 'f', qMax(0, decimals));
}

QString rowTotalText(const QString &item, int decimals, const QLocale &locale)
{
    if (item.isEmpty())
        return QString();
    double value = 0;
    if (readCell(item, locale, value) && value == 0)
        return QString();
    QString text = linkListParts::totalText(item, decimals, locale);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

QStringList pageRows(const QStringList &rows, qint64 offset, int pageSize)
{
    const int size = pageSize > 0 ? pageSize : 500;
    // An answer that fits one page is taken as the page itself and the offset is ignored. With
    // 1200 rows, size 500 and offset 1000, the last 200 rows are returned.
    if (rows.size() <= size)
        return rows;
    if (offset < 0 || offset >= rows.size())
        return QStringList();
    return rows.mid(int(offset), size);
}

bool totalsItems(const QString &part, int count, QStringList *items)
{
    return linkListParts::splitTotals(part, count, items);
}

bool resultConditionHolds(const ResultCondition &condition, const QHash<QString, QString> &row)
{
    paintRules::Condition numeric;
    numeric.column = condition.name;
    numeric.op = condition.op;
    numeric.value = condition.value;
    numeric.numeric = true;
    // A value that is also the name of an entry in the row is compared as that entry, otherwise as
    // a literal number.
    numeric.valueIsColumn = row.contains(condition.value);
    return paintRules::conditionHolds(numeric, row, readEntry);
}

int firstHoldingResultRule(const QList<ResultRule> &rules, const QHash<QString, QString> &row)
{
    for (int i = 0; i < rules.size(); ++i) {
        // A rule without conditions holds for every row, so rules after it are not reached.
        bool holds = true;
        for (const ResultCondition &condition : rules.at(i).conditions) {
            if (!resultConditionHolds(condition, row)) {
                holds = false;
                break;
            }
        }
        if (holds)
            return i;
    }
    return -1;
}

} // namespace resultListParts

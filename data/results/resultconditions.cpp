// The condition text of a result form: rows whose result fields or
// post-calculations fail it are left out.
#include "data/results/resultquery.h"

#include "model/forms/omformres.h"

namespace
{
enum class Compare { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Invalid };

// Accepts "less or equal" and "greater or equal" in both spellings, so "<=" and "≤" give the same
// value; the callers report an unknown sign as a Condition failure.
Compare comparison(const QString &op)
{
    if (op == QLatin1String("="))
        return Compare::Equal;
    if (op == QLatin1String("!="))
        return Compare::NotEqual;
    if (op == QLatin1String("<"))
        return Compare::Less;
    if (op == QLatin1String("<=") || op == QStringLiteral("\u2264"))
        return Compare::LessEqual;
    if (op == QLatin1String(">"))
        return Compare::Greater;
    if (op == QLatin1String(">=") || op == QStringLiteral("\u2265"))
        return Compare::GreaterEqual;
    return Compare::Invalid; // "*=" has no meaning here
}

// Compares exactly, without a tolerance. Cells written as "1.10" and "1.1" still match, as both
// parse to the same double.
bool holds(Compare compare, double left, double right)
{
    switch (compare) {
    case Compare::Equal: return left == right;
    case Compare::NotEqual: return left != right;
    case Compare::Less: return left < right;
    case Compare::LessEqual: return left <= right;
    case Compare::Greater: return left > right;
    case Compare::GreaterEqual: return left >= right;
    default: return false;
    }
}

bool bracketed(const QString &value)
{
    return value.startsWith(QLatin1Char('[')) && value.endsWith(QLatin1Char(']'));
}

// Strips every bracket, not only the outer pair, so "[a[1]]" becomes "a1".
QString unbracketed(QString value)
{
    return value.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

// A result field by full name first, then by name (the last one of a name).
int resultFieldIndex(const omFormRes &form, const QString &name)
{
    for (int k = 0; k < form.resultFields.size(); ++k)
        if (form.resultFields.at(k)->fullName() == name)
            return k;
    for (int k = form.resultFields.size() - 1; k >= 0; --k)
        if (form.resultFields.at(k)->name == name)
            return k;
    return -1;
}
}

// Expects the matrix laid out as request columns, then result fields, with the condition columns
// last among the request columns. With 5 request columns and 2 condition names, the names sit at
// columns 3 and 4 and result field 1 at column 6. The result fields must be computed already, and
// keep needs an entry for each row.
bool ResultQuery::applyResultFieldConditions(const QStringList &conditionNames,
                                             QVector<bool> *keep)
{
    const int requestCount = columns.size();
    const int firstCondition = requestCount - conditionNames.size();
    if (firstCondition < 0)
        return fail(ResultFailure::Condition);
    for (const QString &text : form->splitConditions()) {
        const QStringList parts = omFormRes::parseCondition(text);
        const int k = resultFieldIndex(*form, parts.at(0));
        if (k < 0) {
            // A name that is neither a result field nor a post-calculation is an error rather than
            // a condition to skip.
            if (!form->postCalcByFullName(parts.at(0)))
                return fail(ResultFailure::Condition);
            continue; // applied with the post-calculations
        }
        const Compare compare = comparison(parts.at(1));
        if (compare == Compare::Invalid)
            return fail(ResultFailure::Condition);
        int rightColumn = -1;
        double right = 0;
        if (bracketed(parts.at(2))) {
            const int i = conditionNames.indexOf(unbracketed(parts.at(2)));
            if (i < 0)
                return fail(ResultFailure::Condition);
            rightColumn = firstCondition + i;
        } else {
            right = readNumber(parts.at(2));
        }
        const int column = requestCount + k;
        for (int r = rows.size() - 1; r >= 0; --r) {
            // A row already rejected stays rejected, so the conditions combine as AND.
            if (!keep->at(r))
                continue;
            const QStringList &row = rows.at(r);
            const double rowRight = rightColumn < 0 ? right : readNumber(row.at(rightColumn));
            // An empty cell reads as 0, so a row without any sum passes a condition such as "<=
            // 0".
            if (!holds(compare, readNumber(row.at(column)), rowRight))
                (*keep)[r] = false;
        }
    }
    return true;
}

// Takes up the conditions that applyResultFieldConditions passes over and skips names that are no
// post-calculation, so both have to run for the whole condition text to count. It needs the
// columns that computePostCalcs fills.
bool ResultQuery::applyPostCalcConditions(const QStringList &names, bool skipNonNumbers,
                                          QVector<bool> *keep)
{
    for (const QString &text : form->splitConditions()) {
        const QStringList parts = omFormRes::parseCondition(text);
        const omFormResPostCalc::Ptr calc = form->postCalcByFullName(parts.at(0));
        if (!calc)
            continue;
        const Compare compare = comparison(parts.at(1));
        if (compare == Compare::Invalid)
            return fail(ResultFailure::Condition);
        const QString &value = parts.at(2);
        int rightColumn = -1;
        double right = 0;
        if (bracketed(value)) {
            rightColumn = columnOf(names, unbracketed(value));
            if (rightColumn < 0)
                return fail(ResultFailure::PostCondition);
        } else {
            bool number = false;
            right = value.toDouble(&number);
            // The number must be in C form: "1,5" is no number, so it either passes the condition
            // over or compares as 0.
            if (!number && skipNonNumbers)
                continue;
        }
        const int column = columnOf(names, calc->fullName());
        if (column < 0)
            continue;
        for (int r = rows.size() - 1; r >= 0; --r) {
            if (!keep->at(r))
                continue;
            const QStringList &row = rows.at(r);
            double left = 0;
            // computePostCalcs leaves the cell empty for a result of 0, so an empty cell has to
            // count as 0 here.
            if (!row.at(column).isEmpty() && !readLocaleNumber(row.at(column), &left))
                continue; // a cell that is no number keeps its row
            const double rowRight = rightColumn < 0 ? right : readNumber(row.at(rightColumn));
            if (!holds(compare, left, rowRight))
                (*keep)[r] = false;
        }
    }
    return true;
}

// Keeps the order of the rows. raw holds one list per post-calculation with a value per row, so it
// has to lose the same positions. Rows beyond the end of keep stay. Afterwards keep no longer
// matches rows and must not be applied again.
void ResultQuery::removeRows(const QVector<bool> &keep, QVector<QVector<double>> *raw)
{
    QVector<QStringList> kept;
    kept.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        if (keep.value(r, true))
            kept << rows.at(r);
    if (raw) {
        for (QVector<double> &values : *raw) {
            QVector<double> left;
            for (int r = 0; r < values.size(); ++r)
                if (keep.value(r, true))
                    left << values.at(r);
            values = left;
        }
    }
    rows = kept;
}

// Post-calculations: formulas over the other columns of each row.
#include "data/results/resultquery.h"

#include "data/sql/dbtext.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omformres.h"

// names may be longer than the matrix is wide; a position past columnCount counts as not found, so
// callers can index cells with the result.
int ResultQuery::columnOf(const QStringList &names, const QString &name) const
{
    const int at = names.indexOf(name);
    return at < columnCount ? at : -1;
}

// Works through one post-calculation for all rows before the next, so a formula can use the column
// of an earlier one, but finds that of a later one not yet filled.
bool ResultQuery::computePostCalcs(const QStringList &names, int decimals, QStringList *totals,
                                   QVector<QVector<double>> *raw)
{
    if (raw)
        *raw = QVector<QVector<double>>(form->postCalcs.size(), QVector<double>(rows.size(), 0));
    for (int p = 0; p < form->postCalcs.size(); ++p) {
        const omFormResPostCalc &calc = *form->postCalcs.at(p);
        const QStringList refs = calc.formulaRefs();
        QList<int> refColumns;
        for (const QString &ref : refs) {
            refColumns << columnOf(names, ref);
            if (refColumns.last() < 0)
                return fail(ResultFailure::PostCalc);
        }
        const int target = columnOf(names, calc.fullName());
        if (target < 0)
            return fail(ResultFailure::PostCalc);
        const int places = decimals < 0 ? calc.decimals : decimals;
        double sum = 0;
        for (int r = rows.size() - 1; r >= 0; --r) {
            QString text = calc.formula;
            for (int i = 0; i < refs.size(); ++i) {
                const QString &cell = rows.at(r).at(refColumns.at(i));
                const double value = cell.isEmpty() ? 0 : readNumber(cell);
                // Replaces each occurrence of the bracketed name: with 3.5 in column A and two
                // places, "[A]*2" becomes "3.50*2".
                text.replace(QLatin1Char('[') + refs.at(i) + QLatin1Char(']'),
                             dbText::fixed(value, places));
            }
            bool error = false;
            QStringList messages;
            const QString result = formulas()->calculate(text, 9, error, messages);
            double value = 0;
            // A result that is no number leaves value at 0.
            if (!result.isEmpty() && result != QLatin1String("0"))
                readLocaleNumber(result, &value);
            sum += value;
            if (raw)
                (*raw)[p][r] = value;
            // Zero becomes an empty cell; later formulas and conditions read it back as 0.
            rows[r][target] = value == 0 ? QString() : dbText::fixed(value, calc.decimals);
        }
        // The total adds the results before they are cut to the calculation's decimals.
        if (totals && calc.total)
            *totals << dbText::fixed(sum, calc.decimals);
    }
    return true;
}

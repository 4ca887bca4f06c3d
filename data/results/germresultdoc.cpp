// Result-form data for office documents, column by column: without the
// form's conditions (code 29) and with them (code 33).
#include "data/engine/germ.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/results/resultquery.h"
#include "model/forms/omformres.h"

namespace
{
// How a document request ends: an answer, and for some failures a box first.
struct DocFailure {
    // Goes into the answer in either case; `box` shows the same text to the user first.
    QString text;
    bool box = false;
};

DocFailure docFailure(ResultFailure failure, bool conditionsForm)
{
    switch (failure) {
    case ResultFailure::PlainColumn:
        // The text here is the error code itself, written as a number.
        return {QString::number(Enums::RC_OfficeExportError)};
    case ResultFailure::PathStep:
        return {Str::dataReadError(), true};
    case ResultFailure::CalcStructure:
        return {Str::wrongConditionsResult()};
    case ResultFailure::Lookup:
        return {Str::databaseOperationFailed()};
    case ResultFailure::PostCalc:
        // The same failure is silent in the conditions form (code 33) but opens a box in the plain
        // one (code 29), with a different text.
        if (conditionsForm)
            return {Str::wrongConditions()};
        return {Str::wrongConditionsFinal(), true};
    case ResultFailure::CalcCondition:
    case ResultFailure::Period:
    case ResultFailure::Condition:
    case ResultFailure::PostCondition:
        return {Str::wrongConditions()};
    default:
        return {Str::wrongRequestFormat()};
    }
}

// The answer's code is the export error whatever went wrong; the kind of failure shows in the text
// alone.
GermAnswer answerFailure(MainHost *host, ResultFailure failure, bool conditionsForm)
{
    const DocFailure how = docFailure(failure, conditionsForm);
    if (how.box)
        host->message(how.text);
    return GermAnswer(Enums::RC_OfficeExportError, how.text);
}

// Column paths are split by other separators here than in the list reports, and the link condition
// applies to the plain form only.
ResultOptions docOptions(bool conditionsForm)
{
    ResultOptions options;
    options.stepSep = Str::sepRef();
    options.innerSep = Str::sepSub();
    options.emptyItemFails = false;
    options.linkCondition = !conditionsForm;
    return options;
}

// Keyed column items "name||,path": the distinct names in item order and the
// path of each (a later path of a name replaces the earlier one).
void keyedColumns(const QString &text, QStringList *names, QStringList *paths)
{
    // `names` and `paths` stay parallel. Items a, b, a with the paths p1, p2, p3 give the names a,
    // b and the paths p3, p2: a repeated name keeps its first position. An item that is not two
    // pieces is skipped and does not fail the request.
    for (const QString &item : text.split(Str::sepList(), Qt::SkipEmptyParts)) {
        const QStringList halves = item.split(Str::sepPair(), Qt::SkipEmptyParts);
        if (halves.size() != 2)
            continue;
        const int at = names->indexOf(halves.at(0));
        if (at >= 0) {
            (*paths)[at] = halves.at(1);
        } else {
            *names << halves.at(0);
            *paths << halves.at(1);
        }
    }
}

// The answer items: each column's key and its cells of all rows.
QString columnItems(const ResultQuery &q, const QStringList &names, const QStringList &hidden,
                    const QStringList &labels)
{
    QStringList items;
    auto add = [&](const QString &key, int column) {
        QStringList cells;
        cells.reserve(q.rows.size());
        for (const QStringList &row : q.rows)
            cells << row.at(column);
        // One arg() call fills in the three strings together, so a "%1" inside a key or a cell is
        // not taken for a placeholder.
        items << Str::fmtPair().arg(Str::sepPair(), key, cells.join(Str::sepRef()));
    };
    // Hidden columns are matched by name, not by position.
    for (int c = 0; c < names.size(); ++c)
        if (c != q.recordIdColumn() && !hidden.contains(names.at(c)))
            add(names.at(c), c);
    // The computed columns follow the request columns: with 3 names and 2 labels, the labels
    // belong to columns 3 and 4. openDoc() has checked that there is one label for each computed
    // column.
    for (int k = 0; k < labels.size(); ++k)
        add(labels.at(k), names.size() + k);
    return items.join(Str::sepList());
}

// The steps both document requests share, up to the post-calculations.
bool computeDocRows(ResultQuery &q, const QStringList &columnNames,
                    const QStringList &paths, const QString &filter, const QString &sort)
{
    // The order matters: columns are planned before rows are read, and link paths are resolved
    // before formulas use the cells. A false result leaves its reason in q.failure, which the
    // callers turn into the answer.
    if (!q.planColumns(paths, columnNames))
        return false;
    q.setWidth(columnNames.size());
    q.setClauses(filter, sort);
    q.readRows();
    q.resolvePaths();
    // The computed columns start right behind the request columns; the null pointer means that no
    // totals are wanted.
    return q.computeResultFields(ResultIds{q.rowIdNumbers(), {}}, columnNames.size(), nullptr);
}

// The request of both document requests: parts 0 to 7 alike (code 33 adds
// the condition column names as part 8).
struct DocRequest {
    // In order: form, column items, labels, column names, filter, sort, two parts for the dates,
    // and for code 33 the condition names.
    QStringList parts;
    QStringList names; // request columns, distinct, in item order
    QStringList paths;
    // One for each result field and post-calculation of the form.
    QStringList labels;
    // The names by which post-calculation formulas address the columns, apart from `names`, which
    // comes from the column items.
    QStringList columnNames;
};

bool openDoc(ResultQuery &q, const QByteArray &payload, int partCount, DocRequest *r)
{
    q.failure = ResultFailure::Format;
    // Empty parts are kept, so that an empty filter or sort does not shift the parts behind it.
    r->parts = QString::fromUtf8(payload).split(Str::sepParts());
    // The size test comes before any at(), and the form has to be loaded before the label count
    // can be compared with its fields.
    if (r->parts.size() < partCount || !q.loadForm(r->parts.at(0)))
        return false;
    keyedColumns(r->parts.at(1), &r->names, &r->paths);
    r->labels = r->parts.at(2).split(Str::comma(), Qt::SkipEmptyParts);
    r->columnNames = r->parts.at(3).split(Str::sepList(), Qt::SkipEmptyParts);
    return r->labels.size() == q.form->resultFields.size() + q.form->postCalcs.size()
           && q.setDates(r->parts.at(6), r->parts.at(7));
}
}

GermAnswer Germ::resultDoc(MainHost *mainWindow, const QByteArray &payload)
{
    ResultQuery q(mainWindow, docOptions(false));
    DocRequest r;
    if (!openDoc(q, payload, 8, &r))
        return answerFailure(mainWindow, ResultFailure::Format, false);
    if (!computeDocRows(q, r.names, r.paths, r.parts.at(4), r.parts.at(5))
        || !q.computePostCalcs(r.columnNames, q.pageDecimals(), nullptr))
        return answerFailure(mainWindow, q.failure, false);
    return GermAnswer(Enums::RC_ResultDoc, columnItems(q, r.names, QStringList(), r.labels));
}

GermAnswer Germ::resultTable(MainHost *mainWindow, const QByteArray &payload)
{
    ResultQuery q(mainWindow, docOptions(true));
    DocRequest r;
    if (!openDoc(q, payload, 9, &r))
        return answerFailure(mainWindow, ResultFailure::Format, true);
    const QStringList conditionNames = r.parts.at(8).split(Str::sepList(), Qt::SkipEmptyParts);
    // Condition columns are among the request columns, so there cannot be more of them.
    if (conditionNames.size() > r.names.size())
        return answerFailure(mainWindow, ResultFailure::Format, true);
    if (!computeDocRows(q, r.names, r.paths, r.parts.at(4), r.parts.at(5)))
        return answerFailure(mainWindow, q.failure, true);
    if (mainWindow->debugLog()) {
        if (logger *log = logger::instance()) {
            if (q.recordIdColumn() != 0)
                log->write(QStringLiteral("f0column: %1").arg(q.recordIdColumn()));
            if (r.columnNames.size() != q.width())
                log->write(QStringLiteral("e!!! (headers.count() != colCount) %1/%2")
                               .arg(r.columnNames.size())
                               .arg(q.width()));
        }
    }
    // Conditions on result fields drop rows before the post-calculations run, so these are
    // computed for the remaining rows only.
    QVector<bool> keep(q.rows.size(), true);
    if (!q.applyResultFieldConditions(conditionNames, &keep))
        return answerFailure(mainWindow, q.failure, true);
    q.removeRows(keep);
    // One evaluation: a formula naming a later post-calculation reads its empty cell.
    if (!q.computePostCalcs(r.columnNames, q.pageDecimals(), nullptr))
        return answerFailure(mainWindow, q.failure, true);
    // The flags go by row index; the earlier removal may have shortened the rows, so a fresh
    // vector is needed.
    keep = QVector<bool>(q.rows.size(), true);
    if (!q.applyPostCalcConditions(r.columnNames, true, &keep))
        return answerFailure(mainWindow, q.failure, true);
    q.removeRows(keep);
    // Condition columns were read for testing the rows only, so they are left out of the answer.
    return GermAnswer(Enums::RC_ResultTable, columnItems(q, r.names, conditionNames, r.labels));
}

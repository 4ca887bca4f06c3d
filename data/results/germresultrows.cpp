// Result-form rows: one page with counts and totals (code 27), and all rows
// that pass the form's conditions (code 28).
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/results/resultquery.h"
#include "data/sql/dbtext.h"
#include "data/sql/requestdecimals.h"
#include "data/sql/sqlident.h"
#include "model/forms/omformres.h"

namespace
{
// What both list reports share; each of them then changes the options in which it differs.
ResultOptions listOptions()
{
    ResultOptions options;
    options.stepSep = Str::sepPair();
    options.innerSep = Str::sepRef();
    return options;
}

// The text of the message box. The form with conditions reports broken calculations as wrong
// conditions, while the plain one tells result fields and post-calculations apart.
QString listFailureText(ResultFailure failure, bool conditionsForm)
{
    switch (failure) {
    case ResultFailure::PlainColumn:
    case ResultFailure::PathStep:
    case ResultFailure::EmptyItem:
        return Str::dataReadError();
    case ResultFailure::CalcStructure:
    case ResultFailure::CalcCondition:
        return conditionsForm ? Str::wrongConditions() : Str::wrongConditionsResult();
    case ResultFailure::Lookup:
        return Str::databaseOperationFailed();
    case ResultFailure::PostCalc:
        return conditionsForm ? Str::wrongConditions() : Str::wrongConditionsFinal();
    case ResultFailure::PostCondition:
        return Str::wrongConditionsFinal();
    case ResultFailure::Condition:
        return Str::wrongConditions();
    default:
        return Str::wrongRequestFormat();
    }
}

// The page window "limit||,offset": false when malformed; page 1 without one.
bool pageWindow(const QString &text, int *limit, int *offset, int *page)
{
    *limit = -1;
    *offset = 0;
    *page = 1;
    // The limit stays -1 here, which stands for no page window.
    if (text.isEmpty())
        return true;
    // Text that is no number converts to 0: this rejects the window when it is the limit, but as
    // the offset it means the first row.
    const QStringList halves = text.split(Str::sepPair());
    if (halves.size() != 2)
        return false;
    *limit = halves.at(0).toInt();
    *offset = qMax(0, halves.at(1).toInt());
    // Pages count from 1 by integer division: limit 20 with offset 40 gives page 3, and so does
    // offset 50.
    if (*limit <= 0)
        return false; // no page size to divide by
    *page = *offset / *limit + 1;
    return true;
}

// Main-table totals "field:decimals" items: the field ids and decimals.
bool totalItems(const QString &text, QList<int> *fields, QList<int> *decimals)
{
    // `fields` and `decimals` grow together, so an index fits both. Empty text is valid and asks
    // for no totals.
    for (const QString &item : text.split(Str::sepList(), Qt::SkipEmptyParts)) {
        const QStringList halves = item.split(Str::colon());
        int field = -1;
        int places = 0;
        if (halves.size() != 2 || !sqlIdent::parseId(halves.at(0), &field)
            || !requestDecimals::read(halves.at(1), &places))
            return false;
        *fields << field;
        *decimals << places;
    }
    return true;
}

// An empty list gives an empty string, which makes no valid SELECT; both callers test for that
// before they build the query.
QString sumList(const QString &table, const QList<int> &fields)
{
    QStringList sums;
    for (int field : fields)
        sums << QStringLiteral("SUM(%1.%2)").arg(table, sqlIdent::column(field));
    return sums.join(QStringLiteral(", "));
}

// The answer rows: the cells of the shown columns.
QString answerRows(const ResultQuery &q, int conditionCount)
{
    // The condition columns are the last of the request columns: with 6 request columns and 2
    // conditions, columns 4 and 5 are hidden. The caller must make sure that there are no more
    // conditions than request columns, or the loop would start below zero.
    const int requestCount = q.requestColumns();
    QVector<bool> shown(q.width(), true);
    for (int c = requestCount - conditionCount; c < requestCount; ++c)
        shown[c] = false;
    // Result field k sits at requestCount + k. The post-calculations behind them stay shown.
    for (int k = 0; k < q.form->resultFields.size(); ++k)
        if (!q.form->resultFields.at(k)->inList)
            shown[requestCount + k] = false;
    QStringList rows;
    rows.reserve(q.rows.size());
    for (const QStringList &row : q.rows) {
        QStringList cells;
        for (int c = 0; c < row.size(); ++c)
            if (shown.at(c))
                cells << row.at(c);
        rows << cells.join(Str::sepPair());
    }
    return rows.join(Str::sepList());
}

// A failed query counts as 0, so the reports then answer as they do for an empty table.
int countOf(ResultQuery &q, const BoundSql &sql)
{
    QList<QVariantList> read;
    if (!q.run(sql, &read) || read.isEmpty())
        return 0;
    return read.first().value(0).toInt();
}

QString zeroAnswer()
{
    return QStringList{"0", "0", "0", "", "", ""}.join(Str::sepParts());
}

// Without a flagged total, the second read over all filtered records is spared.
bool needsTotalsPass(const omFormRes &form)
{
    for (const auto &field : form.resultFields)
        if (field->total)
            return true;
    for (const auto &calc : form.postCalcs)
        if (calc->total)
            return true;
    return false;
}

// The totals of the result fields and post-calculations over every filtered
// record: the record id, the request columns the formulas name, and the
// computed columns.
bool totalsPass(ResultQuery &q, const QStringList &names, QStringList *resultTotals,
                QStringList *postTotals)
{
    // Reuses `q` for a second read without a page window, so its columns and rows are no longer
    // those of the page afterwards. The caller must have taken what it needs from them.
    const int requestCount = q.requestColumns();
    QList<ResultColumn> referenced;
    QList<int> taken;
    for (const auto &calc : q.form->postCalcs) {
        for (const QString &ref : calc->formulaRefs()) {
            const int at = names.indexOf(ref);
            // Computed columns (at or beyond requestCount) are not collected here, as their names
            // are appended below anyway; contains() keeps a column named by several formulas from
            // being read twice.
            if (at >= 0 && at < requestCount && !taken.contains(at))
                taken << at;
        }
    }
    // Brings the columns back into request order. With request columns a, b, c and formulas naming
    // c and then a, `taken` becomes 0, 2 and the names f0, a, c, followed by the computed ones.
    std::sort(taken.begin(), taken.end());
    QStringList totalNames{QStringLiteral("f0")};
    // Must stay in step with totalNames: formulas find a cell by the position of its name.
    referenced << ResultColumn{QStringLiteral("f0"), {linkPathColumns::Reference{q.objectId, 0}}};
    for (int at : taken) {
        referenced << q.columns.at(at);
        totalNames << names.at(at);
    }
    totalNames << names.mid(requestCount);

    q.useColumns(referenced);
    // Put back after the read, so the sorted tail is lost for this one query only.
    const BoundSql ordered = q.tail;
    q.tail = q.where; // the totals need no order
    q.readRows();
    q.tail = ordered;
    q.resolvePaths();
    // The records are given as a subselect instead of a list of ids, with the same filter as the
    // rows just read.
    const ResultIds all{{}, QStringLiteral("SELECT %1.f0 FROM %1").arg(q.table) + q.where};
    return q.computeResultFields(all, referenced.size(), resultTotals)
           && q.computePostCalcs(totalNames, -1, postTotals);
}

// The request of both list reports in the layout of code 27 (code 28 adds the
// condition column names as its part 2).
struct ListRequest {
    QStringList items;
    // One name for each column of the result, computed ones included.
    QStringList names;
    // -1 reads without a limit.
    int limit = -1;
    int offset = 0;
    int page = 1;
    // Parallel to totalDecimals.
    QList<int> totalFields;
    QList<int> totalDecimals;
};

// Expects the parts in the order form, items, names, filter, page window, sort, main totals and
// two parts for the dates, so at least nine. On false, q.failure holds the reason.
bool openList(ResultQuery &q, int sectionObject, const QStringList &parts, ListRequest *r)
{
    if (!q.loadForm(parts.at(0)))
        return false;
    // Set after loadForm(), which reports its own reason, to cover the checks that follow.
    q.failure = ResultFailure::Format;
    // The form must belong to the object of the section.
    if (q.objectId != sectionObject)
        return false;
    r->items = parts.at(1).split(Str::sepList(), Qt::SkipEmptyParts);
    r->names = parts.at(2).split(Str::sepList(), Qt::SkipEmptyParts);
    q.setClauses(parts.at(3), parts.at(5));
    if (!pageWindow(parts.at(4), &r->limit, &r->offset, &r->page)
        || !totalItems(parts.at(6), &r->totalFields, &r->totalDecimals)
        || !q.setDates(parts.at(7), parts.at(8)))
        return false;
    if (!q.planColumns(r->items))
        return false;
    q.setWidth(r->items.size());
    // Planning the columns may have left another reason, and the name check below is again a
    // matter of format.
    q.failure = ResultFailure::Format;
    // Formulas look columns up by the position of their name, so a missing or surplus name would
    // shift the cells.
    return r->names.size() == q.width();
}
}

QString Germ::resultRows(const QStringList &parts)
{
    ResultQuery q(mainWindow, [] {
        ResultOptions options = listOptions();
        options.pageWindow = true;
        options.ownDecimals = false;
        return options;
    }());
    // The user gets the reason in a box, and the caller gets an empty string.
    auto failed = [&](ResultFailure failure) {
        mainWindow->message(listFailureText(failure, false));
        return QString();
    };
    ListRequest r;
    if (!openList(q, objId, parts, &r))
        return failed(q.failure);
    const QStringList &items = r.items;
    const QStringList &names = r.names;

    const int total = countOf(q, BoundSql{QStringLiteral("SELECT COUNT(*) FROM %1").arg(q.table), {}});
    // Without a filter, or with an empty table, both counts are equal and the second query is
    // spared.
    const int filteredCount = total == 0 || q.where.isEmpty()
                                  ? total
                                  : countOf(q, QStringLiteral("SELECT COUNT(*) FROM %1").arg(q.table) + q.where);
    if (filteredCount == 0) {
        currentRecId = -1;
        return zeroAnswer();
    }
    q.readRows(r.limit, r.offset);
    currentRecId = q.selectedRecord();

    QStringList mainTotals;
    if (!r.totalFields.isEmpty()) {
        QList<QVariantList> read;
        const BoundSql sql = QStringLiteral("SELECT %1 FROM %2").arg(sumList(q.table, r.totalFields), q.table)
                             + q.where;
        // A failed query does not end the request; the main totals then stay empty.
        if (q.run(sql, &read) && !read.isEmpty())
            for (const QVariant &value : read.first())
                mainTotals << dbText::value(value);
    }

    q.resolvePaths();
    if (!q.computeResultFields(ResultIds{q.rowIdNumbers(), {}}, items.size(), nullptr)
        || !q.computePostCalcs(names, q.pageDecimals(), nullptr))
        return failed(q.failure);
    // Turned into text now, because totalsPass() below replaces the columns and rows of `q`.
    const QString rows = answerRows(q, 0);

    QStringList resultTotals;
    QStringList postTotals;
    if (needsTotalsPass(*q.form) && !totalsPass(q, names, &resultTotals, &postTotals))
        return failed(q.failure);
    return QStringList{QString::number(total),
                       QString::number(filteredCount),
                       QString::number(r.page),
                       rows,
                       mainTotals.join(Str::comma()),
                       resultTotals.join(Str::comma()),
                       postTotals.join(Str::comma())}
        .join(Str::sepParts());
}

QString Germ::resultRowsPost(const QStringList &parts)
{
    ResultQuery q(mainWindow, [] {
        ResultOptions options = listOptions();
        options.emptyItemFails = false;
        options.linkCondition = false;
        return options;
    }());
    auto failed = [&](ResultFailure failure) {
        mainWindow->message(listFailureText(failure, true));
        return QString();
    };
    QStringList listParts = parts;
    // Taking out part 2 moves the later parts one place down, into the layout openList() reads.
    const QStringList conditionNames = listParts.takeAt(2).split(Str::sepList(), Qt::SkipEmptyParts);
    ListRequest r;
    if (!openList(q, objId, listParts, &r))
        return failed(q.failure);
    const QStringList &items = r.items;
    const QStringList &names = r.names;
    // answerRows() counts the hidden columns back from the end of the request columns and relies
    // on this.
    if (conditionNames.size() > items.size())
        return failed(ResultFailure::Format);

    // The filtered count is not queried here: it is the number of rows left once the conditions
    // have been applied.
    const int total = countOf(q, BoundSql{QStringLiteral("SELECT COUNT(*) FROM %1").arg(q.table), {}});
    if (total == 0) {
        currentRecId = -1;
        return zeroAnswer();
    }
    // Reads without the page window, since the conditions have to see every filtered row; the
    // window only supplies the page number of the answer.
    q.readRows();
    currentRecId = q.selectedRecord();
    q.resolvePaths();
    if (!q.computeResultFields(ResultIds{q.rowIdNumbers(), {}}, items.size(), nullptr))
        return failed(q.failure);
    QVector<bool> keep(q.rows.size(), true);
    if (!q.applyResultFieldConditions(conditionNames, &keep))
        return failed(q.failure);
    q.removeRows(keep);

    // One evaluation, as the page (27) and the documents (29, 33) of the form
    // have: a formula naming a later post-calculation reads its empty cell.
    // The conditions and the totals see the values the rows show.
    QVector<QVector<double>> raw;
    if (!q.computePostCalcs(names, q.pageDecimals(), nullptr, &raw))
        return failed(q.failure);
    // One flag for each remaining row; the flags used above no longer fit after the removal.
    keep = QVector<bool>(q.rows.size(), true);
    if (!q.applyPostCalcConditions(names, false, &keep))
        return failed(q.failure);
    // `raw` holds a vector of row values for each post-calculation and is shortened along with the
    // rows; otherwise dropped rows would still count in the totals below.
    q.removeRows(keep, &raw);

    QStringList mainTotals;
    if (!r.totalFields.isEmpty()) {
        // The conditions work on computed cells and are not part of the SQL filter, so the main
        // totals are summed over the ids of the rows that remain.
        QVector<double> sums(r.totalFields.size(), 0);
        QList<QVariantList> read;
        const QString head = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(sumList(q.table, r.totalFields), q.table);
        // The ids may come as several IN clauses, each giving a partial sum: 10.5 and 4.25 add up
        // to 14.75. A NULL sum adds 0.
        for (const BoundSql &in : ResultIds{q.rowIdNumbers(), {}}.inClauses(q.table + QStringLiteral(".f0"))) {
            if (q.run(head + in, &read) && !read.isEmpty())
                for (int i = 0; i < sums.size(); ++i)
                    sums[i] += read.first().value(i).toDouble();
        }
        for (int i = 0; i < sums.size(); ++i)
            mainTotals << dbText::fixed(sums.at(i), r.totalDecimals.at(i));
    }
    QStringList resultTotals;
    // Only fields flagged for a total give an entry, in the order of the form.
    for (int k = 0; k < q.form->resultFields.size(); ++k) {
        const omFormResResField &field = *q.form->resultFields.at(k);
        if (!field.total)
            continue;
        double sum = 0;
        // The sum is taken from the cell texts, so it agrees with the figures in the rows.
        // qAsConst keeps the loop from detaching the shared list.
        for (const QStringList &row : qAsConst(q.rows))
            sum += ResultQuery::readNumber(row.at(items.size() + k));
        resultTotals << dbText::fixed(sum, field.decimals);
    }
    QStringList postTotals;
    // Works like the result totals, but adds up the numbers in `raw` instead of reading cells
    // back.
    for (int p = 0; p < q.form->postCalcs.size(); ++p) {
        const omFormResPostCalc &calc = *q.form->postCalcs.at(p);
        if (!calc.total)
            continue;
        double sum = 0;
        for (double value : raw.at(p))
            sum += value;
        postTotals << dbText::fixed(sum, calc.decimals);
    }
    // The second figure is the number of rows that passed both rounds of conditions.
    return QStringList{QString::number(total),
                       QString::number(q.rows.size()),
                       QString::number(r.page),
                       answerRows(q, conditionNames.size()),
                       mainTotals.join(Str::comma()),
                       resultTotals.join(Str::comma()),
                       postTotals.join(Str::comma())}
        .join(Str::sepParts());
}

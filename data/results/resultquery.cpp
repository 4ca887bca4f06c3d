/*
 * Loads a result form and fills a matrix of cell texts, one row per filtered record, that the
 * calculation and condition steps then extend and thin out. loadForm comes first, as it sets the
 * form, table and database the later steps use; setClauses and planColumns then prepare the
 * statement. readRows sizes the matrix and fills the plain columns, and resolvePaths follows the
 * links from the record ids read there. Most steps report trouble by returning false with the
 * reason in failure, while a refused statement leaves its text in lastSqlError.
 */
#include "data/results/resultquery.h"

#include "core/enums.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/lists/germclauses.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omformres.h"

#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// Each piece is meant for a statement of its own, and the results of all pieces together cover the
// ids. A sub-select takes precedence over the literal list and gives a single piece.
QList<BoundSql> ResultIds::inClauses(const QString &column) const
{
    QList<BoundSql> pieces;
    if (!subSelect.isEmpty()) {
        // Copied whole so that the bound values of the sub-select stay with its placeholders; only
        // the text is replaced.
        BoundSql piece = subSelect;
        piece.text = QStringLiteral("%1 IN (%2)").arg(column, subSelect.text);
        pieces << piece;
        return pieces;
    }
    for (const QString &chunk : dbText::idChunks(ids))
        pieces << BoundSql{QStringLiteral("%1 IN (%2)").arg(column, chunk), {}};
    return pieces;
}

ResultQuery::ResultQuery(MainHost *host, const ResultOptions &options)
    : host(host), options(options)
{
}

ResultQuery::~ResultQuery()
{
    delete ownFormulas;
}

// Prefers the shared instance, which is not owned here. The private one is created on first need
// and deleted by the destructor.
usefulFunctions *ResultQuery::formulas()
{
    if (usefulFunctions *shared = usefulFunctions::instance())
        return shared;
    if (!ownFormulas)
        ownFormulas = new usefulFunctions;
    return ownFormulas;
}

bool ResultQuery::fail(ResultFailure kind)
{
    failure = kind;
    return false;
}

bool ResultQuery::loadForm(const QString &formId)
{
    int id = 0;
    if (!sqlIdent::parseInt(formId, &id))
        return fail(ResultFailure::Format);
    omForm *found = host->formById(id);
    if (!found || found->type != Enums::Form_Result)
        return fail(ResultFailure::Format);
    form = static_cast<omFormRes *>(found);
    objectId = form->objId;
    if (objectId < 0)
        return fail(ResultFailure::Format);
    table = sqlIdent::table(objectId);
    db = host->openDatabase(true);
    return true;
}

// Needs table from loadForm. Both select members go back to -1 first, so a selection from an
// earlier filter cannot linger; selectedRecord takes a selectFlag of -1 as no record asked for.
void ResultQuery::setClauses(const QString &filter, const QString &sort)
{
    selectFlag = -1;
    selectId = -1;
    const BoundSql conditions = GermClauses::whereClause(filter, selectFlag, selectId, table);
    where = conditions.isEmpty() ? BoundSql() : QStringLiteral(" WHERE ") + conditions;
    tail = GermClauses::orderClause(table, sort, where, GermClauses::timeFieldsOf(host));
}

// A period with other than two non-empty halves is no error here: periodGiven stays false, and
// only a calculation that needs the period fails later.
bool ResultQuery::setDates(const QString &date, const QString &periodText)
{
    dateGiven = !date.isEmpty();
    if (dateGiven && !sqlIdent::parseInt(date, &dateValue))
        return fail(ResultFailure::Format);
    const QStringList halves = periodText.split(Str::colon(), Qt::SkipEmptyParts);
    periodGiven = halves.size() == 2;
    if (periodGiven
        && (!sqlIdent::parseInt(halves.at(0), &periodFrom)
            || !sqlIdent::parseInt(halves.at(1), &periodTo)))
        return fail(ResultFailure::Format);
    return true;
}

// The columns are taken over only after every item has parsed, so a failure leaves the earlier
// ones in place.
bool ResultQuery::planColumns(const QStringList &items, const QStringList &itemNames)
{
    QList<ResultColumn> parsed;
    for (int i = 0; i < items.size(); ++i) {
        ResultColumn column;
        column.name = itemNames.value(i);
        const QStringList steps = items.at(i).split(options.stepSep, Qt::SkipEmptyParts);
        if (steps.isEmpty() && options.emptyItemFails)
            return fail(ResultFailure::EmptyItem);
        if (!linkPathColumns::parsePath(steps, options.innerSep, &column.steps))
            return fail(steps.size() == 1 ? ResultFailure::PlainColumn : ResultFailure::PathStep);
        parsed << column;
    }
    useColumns(parsed);
    return true;
}

// Without a plain column for field 0, idColumn stays 0 and the texts of the first column serve as
// record ids.
void ResultQuery::useColumns(const QList<ResultColumn> &parsed)
{
    columns = parsed;
    idColumn = 0;
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).plain() && columns.at(i).steps.first().fieldId == 0)
            idColumn = i; // the last one counts
}

// Fixes the column order the other steps count on: request columns, result fields,
// post-calculations. 4, 2 and 1 of them give a width of 7.
void ResultQuery::setWidth(int requestCount)
{
    columnCount = requestCount + form->resultFields.size() + form->postCalcs.size();
}

void ResultQuery::resetMatrix(int rowCount)
{
    rows = QVector<QStringList>(rowCount);
    for (QStringList &row : rows) {
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c)
            row << QString();
    }
}

// The values are bound in list order to the placeholders in the text. A statement that fails to
// prepare is not executed but is logged in the same way.
bool ResultQuery::run(const BoundSql &sql, QList<QVariantList> *out)
{
    out->clear();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = query.prepare(sql.text);
    for (const QVariant &value : sql.values)
        query.addBindValue(value);
    ok = ok && query.exec();
    if (!ok) {
        lastSqlError = query.lastError().text();
        if (logger *log = logger::instance())
            log->write(QStringLiteral("Result query failed: %1 (%2)").arg(lastSqlError, sql.text));
        return false;
    }
    const int width = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(width);
        for (int c = 0; c < width; ++c)
            row << query.value(c);
        out->append(row);
    }
    return true;
}

// The plain columns decide which rows exist, so without any of them the matrix has no rows. After
// a failed query it is also empty, and the plain columns still count as filled.
bool ResultQuery::readRows(int limit, int offset)
{
    setWidth(columns.size());
    filled = QVector<bool>(columns.size(), false);
    QList<int> plain;
    QStringList select;
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns.at(i).plain())
            continue;
        plain << i;
        select << QStringLiteral("%1.%2").arg(table, sqlIdent::column(columns.at(i).steps.first().fieldId));
    }
    if (plain.isEmpty()) {
        resetMatrix(0);
        return true;
    }
    BoundSql sql = QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), table)
                   + tail;
    if (options.pageWindow && limit >= 0) {
        sql.text += QStringLiteral(" LIMIT ? OFFSET ?");
        sql.values << limit << offset;
    }
    QList<QVariantList> read;
    const bool ok = run(sql, &read);
    resetMatrix(read.size());
    for (int r = 0; r < read.size(); ++r) {
        // The select list skips path columns, so positions are mapped back: with plain columns 0
        // and 2, the second value read goes to column 2.
        for (int p = 0; p < plain.size(); ++p)
            rows[r][plain.at(p)] = dbText::value(read.at(r).at(p));
    }
    for (int i : plain)
        filled[i] = true;
    return ok;
}

int ResultQuery::selectedRecord() const
{
    // The id is taken from the first plain column, not from idColumn.
    const int first = [this] {
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).plain())
                return i;
        return 0;
    }();
    int id = 0;
    if (selectFlag != -1) {
        for (const QStringList &row : rows)
            if (sqlIdent::parseInt(row.value(first), &id) && id == selectId)
                return id;
    }
    if (rows.isEmpty() || !sqlIdent::parseInt(rows.first().value(first), &id))
        return -1;
    return id;
}

QStringList ResultQuery::rowIds() const
{
    QStringList ids;
    ids.reserve(rows.size());
    for (const QStringList &row : rows)
        ids << row.value(idColumn);
    return ids;
}

// Skips repeated ids and texts that are no number, so 7, 7, 9 gives 7, 9; positions do not line up
// with the rows as those of rowIds do.
QList<int> ResultQuery::rowIdNumbers() const
{
    QList<int> ids;
    ids.reserve(rows.size());
    QSet<int> seen;
    for (const QStringList &row : rows) {
        int id = 0;
        if (sqlIdent::parseInt(row.value(idColumn), &id) && !seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }
    return ids;
}

// Has to follow readRows, which supplies the ids and marks the plain columns as filled. Each
// column is marked in turn, so a second call does not read it again.
bool ResultQuery::resolvePaths()
{
    const QStringList start = rowIds();
    for (int c = 0; c < columns.size(); ++c) {
        if (filled.value(c))
            continue;
        filled[c] = true;
        if (columns.at(c).steps.isEmpty())
            continue; // an item without references stays empty
        const QStringList cells = linkPathColumns::cells(db, start, columns.at(c).steps);
        for (int r = 0; r < rows.size(); ++r)
            rows[r][c] = cells.at(r);
    }
    return true;
}

double ResultQuery::readNumber(const QString &text)
{
    return text.toDouble(); // C form; no number reads as 0
}

// The C form is tried first, so "1.234" reads as 1.234 even where the locale groups thousands with
// a dot. On failure value is 0.
bool ResultQuery::readLocaleNumber(const QString &text, double *value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    if (!ok)
        *value = QLocale().toDouble(text, &ok);
    return ok;
}

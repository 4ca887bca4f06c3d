// One page of an object's list: counts, the page window, the page of the
// record to select, the rows with their link-path columns and the totals.
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/lists/listcolumns.h"
#include "data/lists/listquery.h"
#include "data/lists/listsql.h"
#include "data/sql/sqlident.h"
#include "sqlite/sqlitebulkstatement.h"

#include <QSqlQuery>
#include <QVariant>

namespace
{
QString shortAnswer(const QString &tag, int tableCount, int filtered, int page)
{
    return QStringList{tag, QString::number(tableCount), QString::number(filtered),
                       QString::number(page), QString()}
        .join(Str::sepParts());
}

// "limit ||, offset": false unless two integers, a positive limit and an
// offset of at least 0 (the page number divides by the limit).
bool parseWindow(const QString &text, int *limit, int *offset)
{
    const QStringList window = text.split(Str::sepPair(), Qt::SkipEmptyParts);
    return window.size() == 2 && sqlIdent::parseInt(window.at(0), limit)
           && sqlIdent::parseInt(window.at(1), offset) && *limit > 0 && *offset >= 0;
}

// The record's place among the `count` sorted ids, stepped straight from
// SQLite. Where an index gives the order (no sort of all rows), the ids are
// stepped from both ends at once, so that a record near the end is found
// after the few rows behind it; a statement that had to sort is only read
// forward, as a second one would sort again. -1 when the filter leaves the
// record out.
int bulkPositionOf(const QSqlDatabase &db, SQLiteBulkStatement &forward, const listSql::Clauses &c,
                   int count)
{
    if (!forward.next())
        return -1;
    SQLiteBulkStatement backward;
    const BoundSql reversed = QStringLiteral("SELECT %1.f0 FROM %1").arg(c.table) + c.reversedTail;
    bool fromBack = !forward.sorted() && backward.prepare(db, reversed.text)
                    && backward.bindValues(reversed.values);
    for (int front = 0, back = 0;; ++front) {
        if (forward.columnInt64(0) == c.selectId)
            return front;
        if (fromBack && backward.next()) {
            if (backward.columnInt64(0) == c.selectId)
                return qBound(0, count - 1 - back, count - 1);
            // The two ends have met without it.
            if (++back + front >= count)
                return -1;
        } else {
            fromBack = false;
        }
        if (!forward.next())
            return -1;
    }
}

// The window start of the page that holds the record among the `count`
// records the filter passes; -1 when it leaves the record out. The ids (all
// of a table at worst) are stepped without a Qt value per row; values the
// bulk statement does not bind take QSqlQuery.
int pageStartOf(const QSqlDatabase &db, const listSql::Clauses &c, int limit, int count)
{
    const BoundSql statement = QStringLiteral("SELECT %1.f0 FROM %1").arg(c.table) + c.tail;
    SQLiteBulkStatement scan;
    if (scan.prepare(db, statement.text) && scan.bindValues(statement.values)) {
        const int position = bulkPositionOf(db, scan, c, count);
        return position < 0 ? -1 : position - position % limit;
    }
    QSqlQuery query(db);
    if (!listQuery::run(query, statement))
        return -1;
    for (int position = 0; query.next(); ++position) {
        if (query.value(0).toInt() == c.selectId)
            return position - position % limit;
    }
    return -1;
}

// The record the page selects: the one the filter asked for when it is on
// the page, else the page's first record; -1 for a page without rows.
int selectedRecord(const QList<QStringList> &rows, int firstPlain, const listSql::Clauses &c)
{
    int id = -1;
    if (c.selects()) {
        for (const QStringList &row : rows) {
            if (ListColumns::rowId(row, firstPlain, &id) && id == c.selectId)
                return id;
        }
    }
    return !rows.isEmpty() && ListColumns::rowId(rows.first(), firstPlain, &id) ? id : -1;
}
}

QString Germ::listPage(const QString &tag, const QStringList &parts)
{
    currentRecId = -1; // a failed list selects nothing
    listSql::Clauses c;
    if (!listSql::clauses(parts.at(0), parts.at(2), parts.at(4), timeFieldsOf(mainWindow), &c)) {
        failFormat();
        return QString();
    }
    const bool paged = !parts.at(3).isEmpty();
    int limit = 0;
    int offset = 0;
    if (paged && !parseWindow(parts.at(3), &limit, &offset)) {
        failFormat();
        return QString();
    }
    int page = paged ? offset / limit + 1 : 1;

    QSqlDatabase db = mainWindow->openDatabase(true);
    const int tableCount = listSql::count(db, c.table);
    if (tableCount == 0)
        return shortAnswer(tag, 0, 0, page);
    // Joins for sorting change no count: each matches at most one record.
    // Without a filter the table count is the filtered one.
    const int filtered = c.where.isEmpty() ? tableCount : listSql::count(db, c.table, c.where);
    if (c.selects() && paged && filtered > 0) {
        const int start = pageStartOf(db, c, limit, filtered);
        if (start >= 0) {
            offset = start;
            page = start / limit + 1;
        }
    }

    ListColumns columns;
    const ListColumns::Parse parsed = columns.parse(parts.at(1), ListColumns::listSpelling());
    if (parsed == ListColumns::WrongFormat) {
        failFormat();
        return QString();
    }
    BoundSql pageQuery =
        QStringLiteral("SELECT %1 FROM %2").arg(columns.selectText(c.table), c.table) + c.tail;
    if (paged)
        pageQuery.text += QStringLiteral(" LIMIT %1 OFFSET %2").arg(limit).arg(offset);
    if (filtered == 0)
        return shortAnswer(tag, tableCount, 0, page);
    QList<QStringList> rows = columns.readRows(db, pageQuery);

    const listSql::Ending ending =
        listSql::finish(db, c, parts, mainWindow->objById(c.objId), columns, parsed, &rows);
    if (!ending.error.isEmpty()) {
        mainWindow->message(ending.error);
        return QString();
    }
    currentRecId = selectedRecord(rows, columns.firstPlainColumn(), c);
    QStringList answer{tag, QString::number(tableCount), QString::number(filtered),
                       QString::number(page),
                       ListColumns::join(rows, Str::sepList(), Str::sepPair())};
    if (ending.haveTotals)
        answer << ending.totals;
    return answer.join(Str::sepParts());
}

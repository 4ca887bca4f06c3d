// One page of an object's list: counts, the page window, the page of the
// record to select, the rows with their link-path columns and the totals.
#include "data/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/listcolumns.h"
#include "data/listsql.h"
#include "data/listtotals.h"
#include "data/sqlident.h"

#include <QSqlQuery>
#include <QVariant>

namespace
{
// The answer for a list without rows. The empty last part stands where the rows would be, so the
// number of parts matches that of a page without totals.
QString shortAnswer(const QString &tag, int tableCount, int filtered, int page)
{
    return QStringList{tag, QString::number(tableCount), QString::number(filtered),
                       QString::number(page), QString()}
        .join(Str::sepParts());
}

// The window start of the page that holds the record, found in one forward
// pass over the sorted ids; -1 when the filter leaves the record out.
int pageStartOf(const QSqlDatabase &db, const QString &table, const BoundSql &tail, int recId,
                int limit)
{
    QSqlQuery query(db);
    // The tail must be the one the page query uses, or positions and pages would not agree. A
    // failed query also gives -1.
    if (!listSql::run(query, QStringLiteral("SELECT %1.f0 FROM %1").arg(table) + tail))
        return -1;
    for (int position = 0; query.next(); ++position) {
        // With 25 rows a page, position 57 gives 57 - 7 = 50, the start of the third page. The
        // limit must be above 0.
        if (query.value(0).toInt() == recId)
            return position - position % limit;
    }
    return -1;
}
}

// The parts are table name, columns, filter, window (limit and offset), sort and, as an optional
// sixth, the totals. An empty return follows a message to the user; the current record is then -1.
QString Germ::listPage(const QString &tag, const QStringList &parts)
{
    currentRecId = -1; // a failed list selects nothing
    int listedObj = -1;
    if (!sqlIdent::parseObjectTable(parts.at(0), &listedObj)) {
        failFormat();
        return QString();
    }
    const QString table = sqlIdent::table(listedObj);
    // Stays -1 unless the filter holds a record to select, in which case whereClause sets it to 0
    // and fills selectId.
    int selectFlag = -1;
    int selectId = -1;
    BoundSql where = whereClause(parts.at(2), selectFlag, selectId, table);
    if (!where.isEmpty())
        where = QStringLiteral(" WHERE ") + where;
    const BoundSql tail = orderClause(table, parts.at(4), where);

    bool paged = false;
    int limit = 0;
    int offset = 0;
    if (!parts.at(3).isEmpty()) {
        const QStringList window = parts.at(3).split(Str::sepPair(), Qt::SkipEmptyParts);
        // The limit must be positive because it is a divisor below; the offset may be 0.
        if (window.size() != 2 || !sqlIdent::parseInt(window.at(0), &limit)
            || !sqlIdent::parseInt(window.at(1), &offset) || limit <= 0 || offset < 0) {
            failFormat();
            return QString();
        }
        paged = true;
    }
    // Pages count from 1: limit 25 and offset 50 give page 3. Without a window there is one page.
    int page = paged ? offset / limit + 1 : 1;

    QSqlDatabase db = mainWindow->openDatabase(true);
    const int tableCount = listSql::count(db, table);
    if (tableCount == 0) {
        currentRecId = -1;
        return shortAnswer(tag, 0, 0, page);
    }

    if (selectFlag != -1 && paged) {
        const int start = pageStartOf(db, table, tail, selectId, limit);
        // If the filter leaves the record out, the requested window stays as it was.
        if (start >= 0) {
            offset = start;
            page = start / limit + 1;
        }
    }

    ListColumns columns;
    const ListColumns::Parse parsed = columns.parse(parts.at(1), ListColumns::listSpelling());
    if (parsed == ListColumns::WrongFormat || !columns.hasPlain()) {
        failFormat();
        return QString();
    }

    BoundSql pageQuery =
        QStringLiteral("SELECT %1 FROM %2").arg(columns.selectText(table), table) + tail;
    if (paged)
        pageQuery.text += QStringLiteral(" LIMIT %1 OFFSET %2").arg(limit).arg(offset);
    // Joins for sorting change no count: they match at most one record each.
    const int filtered = listSql::count(db, table, where);
    if (filtered == 0) {
        currentRecId = -1;
        return shortAnswer(tag, tableCount, 0, page);
    }
    QSqlQuery query(db);
    QList<QStringList> rows;
    // When the page query fails the rows stay empty, and the answer still carries the counts.
    if (listSql::run(query, pageQuery))
        rows = columns.readRows(query);

    const int first = columns.firstPlainColumn();
    int selected = -1;
    bool found = false;
    for (const QStringList &row : qAsConst(rows)) {
        int id = -1;
        if (selectFlag != -1 && ListColumns::rowId(row, first, &id) && id == selectId) {
            found = true;
            selected = selectId;
            break;
        }
    }
    // Without the wanted record on the page the first row is selected; with no rows or no readable
    // id the result is -1.
    if (!found && (rows.isEmpty() || !ListColumns::rowId(rows.first(), first, &selected)))
        selected = -1;

    QStringList answer{tag, QString::number(tableCount), QString::number(filtered),
                       QString::number(page)};
    QString totalsText;
    bool haveTotals = false;
    if (parts.size() == 6) {
        ListTotals totals;
        if (!totals.parse(parts.at(5))) {
            failFormat();
            return QString();
        }
        // Totals are read over the whole filtered list and not over the page; their part is added
        // when read returns true.
        if (!totals.isEmpty())
            haveTotals = totals.read(db, table, where, mainWindow->objById(listedObj), &totalsText);
    }
    if (parsed == ListColumns::BadPath) {
        mainWindow->message(Str::dataReadError());
        return QString();
    }
    columns.fillPaths(db, rows);
    // Set last, so the returns above leave the -1 from the start in place.
    currentRecId = selected;
    answer << ListColumns::join(rows, Str::sepList(), Str::sepPair());
    if (haveTotals)
        answer << totalsText;
    return answer.join(Str::sepParts());
}

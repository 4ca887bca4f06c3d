// The table (cross-table) mode of a link-form list: every filtered record, no
// paging, and the values of a linked object's field for the table's columns.
#include "data/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/dbtext.h"
#include "data/listcolumns.h"
#include "data/listsql.h"
#include "data/listtotals.h"
#include "data/sqlident.h"

#include <QSqlQuery>
#include <QVariant>

namespace
{
// "object id:field id:direction"; an empty list when empty or malformed.
QString linkedValues(const QSqlDatabase &db, const QString &request)
{
    const QStringList pieces = request.split(Str::colon(), Qt::SkipEmptyParts);
    int obj = -1;
    int field = -1;
    // The direction is put into the SQL text as it stands, so only these two exact words may pass.
    // An empty request yields no pieces and ends here too.
    if (pieces.size() != 3 || !sqlIdent::parseId(pieces.at(0), &obj)
        || !sqlIdent::parseId(pieces.at(1), &field)
        || (pieces.at(2) != QLatin1String("ASC") && pieces.at(2) != QLatin1String("DESC")))
        return QString();
    const QString column = sqlIdent::column(field);
    QSqlQuery query(db);
    // Ordering by f0 after the value gives equal values a fixed order; duplicates are kept.
    if (!listSql::run(query, {QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 %3, %2.f0")
                                  .arg(column, sqlIdent::table(obj), pieces.at(2)),
                              {}}))
        return QString();
    QStringList values;
    while (query.next())
        values << dbText::value(query.value(0));
    return values.join(Str::sepList());
}
}

// parts holds object table, columns, filter, sort and linked-values request, with totals as an
// optional sixth; the first five are read with at(), so the caller must supply them.
QString Germ::tableList(const QString &tag, const QStringList &parts)
{
    currentRecId = -1; // only a requested record that is listed is selected
    int listedObj = -1;
    if (!sqlIdent::parseObjectTable(parts.at(0), &listedObj)) {
        failFormat();
        return QString();
    }
    const QString table = sqlIdent::table(listedObj);
    int selectFlag = -1;
    int selectId = -1;
    BoundSql where = whereClause(parts.at(2), selectFlag, selectId, table);
    // The keyword is added only when there is a condition, since a bare WHERE would break the
    // statement. Both the count and orderClause take the clause with the keyword in place.
    if (!where.isEmpty())
        where = QStringLiteral(" WHERE ") + where;
    const BoundSql tail = orderClause(table, parts.at(3), where);

    QSqlDatabase db = mainWindow->openDatabase(true);
    const int tableCount = listSql::count(db, table);
    // An empty table is answered before the column list is parsed, so a malformed list is not
    // reported in that case.
    if (tableCount == 0)
        return QStringList{tag, QStringLiteral("0"), QStringLiteral("0"), QString(), QString()}
            .join(Str::sepParts());

    ListColumns columns;
    const ListColumns::Parse parsed = columns.parse(parts.at(1), ListColumns::listSpelling());
    // BadPath is let through for now and reported after the totals are parsed, so a format error
    // in the totals wins over it.
    if (parsed == ListColumns::WrongFormat || !columns.hasPlain()) {
        failFormat();
        return QString();
    }
    const QString values = linkedValues(db, parts.at(4));
    const int filtered = listSql::count(db, table, where);
    QSqlQuery query(db);
    QList<QStringList> rows;
    if (listSql::run(query, QStringLiteral("SELECT %1 FROM %2").arg(columns.selectText(table), table)
                                + tail))
        rows = columns.readRows(query);

    // A selectFlag still at -1 means the filter asked for no record. Otherwise the id must turn up
    // among the rows read; a record the filter hides stays unselected.
    if (selectFlag != -1) {
        const int first = columns.firstPlainColumn();
        for (const QStringList &row : qAsConst(rows)) {
            int id = -1;
            if (ListColumns::rowId(row, first, &id) && id == selectId) {
                currentRecId = selectId;
                break;
            }
        }
    }

    QString totalsText;
    bool haveTotals = false;
    if (parts.size() == 6) {
        ListTotals totals;
        if (!totals.parse(parts.at(5))) {
            // The selection may already be set by now, so each later failure takes it back.
            currentRecId = -1;
            failFormat();
            return QString();
        }
        // If the totals cannot be read, haveTotals stays false and the list is still sent, without
        // them.
        if (!totals.isEmpty())
            haveTotals = totals.read(db, table, where, mainWindow->objById(listedObj), &totalsText);
    }
    if (parsed == ListColumns::BadPath) {
        currentRecId = -1;
        mainWindow->message(Str::dataReadError());
        return QString();
    }
    columns.fillPaths(db, rows);
    QStringList answer{tag, QString::number(tableCount), QString::number(filtered), values,
                       ListColumns::join(rows, Str::sepList(), Str::sepPair())};
    // The totals go last, so the five parts before them keep their positions whether or not they
    // are present.
    if (haveTotals)
        answer << totalsText;
    return answer.join(Str::sepParts());
}

// The table (cross-table) mode of a link-form list: every filtered record, no
// paging, and the values of a linked object's field for the table's columns.
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/lists/listcolumns.h"
#include "data/lists/listquery.h"
#include "data/lists/listsql.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"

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
    if (pieces.size() != 3 || !sqlIdent::parseId(pieces.at(0), &obj)
        || !sqlIdent::parseId(pieces.at(1), &field)
        || (pieces.at(2) != QLatin1String("ASC") && pieces.at(2) != QLatin1String("DESC")))
        return QString();
    QSqlQuery query(db);
    if (!listQuery::run(query, {QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 %3, %2.f0")
                                  .arg(sqlIdent::column(field), sqlIdent::table(obj), pieces.at(2)),
                              {}}))
        return QString();
    QStringList values;
    while (query.next())
        values << dbText::value(query.value(0));
    return values.join(Str::sepList());
}

// Only the record the filter asked for, and only when it is listed.
int selectedRecord(const QList<QStringList> &rows, int firstPlain, const listSql::Clauses &c)
{
    if (!c.selects())
        return -1;
    for (const QStringList &row : rows) {
        int id = -1;
        if (ListColumns::rowId(row, firstPlain, &id) && id == c.selectId)
            return id;
    }
    return -1;
}
}

QString Germ::tableList(const QString &tag, const QStringList &parts)
{
    currentRecId = -1; // a failed list selects nothing
    listSql::Clauses c;
    if (!listSql::clauses(parts.at(0), parts.at(2), parts.at(3), timeFieldsOf(mainWindow), &c)) {
        failFormat();
        return QString();
    }
    QSqlDatabase db = mainWindow->openDatabase(true);
    const int tableCount = listSql::count(db, c.table);
    if (tableCount == 0)
        return QStringList{tag, QStringLiteral("0"), QStringLiteral("0"), QString(), QString()}
            .join(Str::sepParts());

    ListColumns columns;
    const ListColumns::Parse parsed = columns.parse(parts.at(1), ListColumns::listSpelling());
    if (parsed == ListColumns::WrongFormat) {
        failFormat();
        return QString();
    }
    const QString values = linkedValues(db, parts.at(4));
    const int filtered = listSql::count(db, c.table, c.where);
    QList<QStringList> rows = columns.readRows(
        db, QStringLiteral("SELECT %1 FROM %2").arg(columns.selectText(c.table), c.table) + c.tail);

    const listSql::Ending ending =
        listSql::finish(db, c, parts, mainWindow->objById(c.objId), columns, parsed, &rows);
    if (!ending.error.isEmpty()) {
        mainWindow->message(ending.error);
        return QString();
    }
    currentRecId = selectedRecord(rows, columns.firstPlainColumn(), c);
    QStringList answer{tag, QString::number(tableCount), QString::number(filtered), values,
                       ListColumns::join(rows, Str::sepList(), Str::sepPair())};
    if (ending.haveTotals)
        answer << ending.totals;
    return answer.join(Str::sepParts());
}

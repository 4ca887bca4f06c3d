#pragma once

#include "data/lists/linkpathcolumns.h"
#include "data/sql/boundsql.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlQuery;

// The requested columns of a list section: plain fields of the listed table,
// read by the section's own query, and link-path columns, resolved afterwards
// from the rows' record ids.
class ListColumns
{
public:
    enum Parse {
        Ok,
        WrongFormat, // a column without references, a plain field that is no id,
                     // or no plain column at all (no record ids to start from)
        BadPath      // a reference of a link-path column that is not two ids
    };
    struct Separators {
        QString column;
        QString step;
        QString inner;
    };
    // The list page's spelling: "||:" columns, "||," steps, "||." inside.
    static Separators listSpelling();
    // The balance card's: columns come one by one, "||." steps, "||+" inside.
    static Separators cardSpelling();

    // Columns of a list text, split on the column separator.
    Parse parse(const QString &text, const Separators &separators);
    // Columns given one per text.
    Parse parse(const QStringList &columns, const Separators &separators);

    bool hasPlain() const { return !plainFields.isEmpty(); }
    // "<table>.f<id>, ..." of the plain columns in column order.
    QString selectText(const QString &table) const;

    // Every row of a query over selectText(): the plain cells filled, the
    // link-path cells empty; no rows when the query fails.
    QList<QStringList> readRows(const QSqlDatabase &db, const BoundSql &statement) const;
    // The record id a row selects: its first plain column read as an integer.
    static bool rowId(const QStringList &row, int firstPlain, int *id);
    int firstPlainColumn() const { return plainPositions.isEmpty() ? -1 : plainPositions.first(); }
    // Fills the link-path cells from the record-id column of the rows.
    void fillPaths(const QSqlDatabase &db, QList<QStringList> &rows) const;

    // Rows joined by rowSep, cells by cellSep.
    static QString join(const QList<QStringList> &rows, const QString &rowSep,
                        const QString &cellSep);

private:
    Parse add(const QString &column, const Separators &separators);

    int columns = 0;
    QList<int> plainPositions;
    QList<int> plainFields;
    int idColumn = -1; // the last plain column of field 0
    QList<int> pathPositions;
    QList<linkPathColumns::Path> paths;
    bool pathsValid = true;
};

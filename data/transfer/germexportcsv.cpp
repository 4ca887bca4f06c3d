// The rows of a list for export to a CSV file.
#include "data/engine/germ.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/documentdata/rowcolumns.h"
#include "data/schema/schemasql.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"

#include <QSqlError>

namespace
{
// A failed count is an empty list.
int rowCount(const QSqlDatabase &db, const QString &table, const BoundSql &where)
{
    QString error;
    const QVariant count = schemaSql::firstValue(
        db, QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where.text), where.values,
        &error);
    if (!error.isEmpty()) {
        if (logger *log = logger::instance())
            log->write(QStringLiteral("CSV export count failed: %1").arg(error));
        return 0;
    }
    return count.toInt();
}

// Rows read, followed and written per page, so that only the answer grows
// with the number of records.
const int PageRows = 32768;

// Quotes doubled; a CR LF inside a cell becomes LF so that CR LF only ends lines.
void appendCell(QString *line, const QString &text)
{
    if (!text.contains(Str::quote()) && !text.contains(QLatin1Char('\r'))) {
        *line += text;
        return;
    }
    QString cell = text;
    *line += cell.replace(Str::quote(), Str::quote() + Str::quote())
                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The page's rows, each cell but the record id, rows after the first led by CR LF.
void appendPage(QByteArray *answer, const rowColumns::Table &rows, bool *first)
{
    const QString cellSep = Str::sepList();
    QString text;
    for (const QStringList &row : rows.cells) {
        if (!*first)
            text += QLatin1String("\r\n");
        *first = false;
        bool firstCell = true;
        for (int position = 0; position < row.size(); ++position) {
            if (position == rows.idPosition)
                continue;
            if (!firstCell)
                text += cellSep;
            firstCell = false;
            appendCell(&text, row.at(position));
        }
    }
    answer->append(text.toUtf8());
}
}

GermAnswer Germ::exportCsv(MainHost *mainWindow, const QByteArray &payload)
{
    const QStringList parts = QString::fromUtf8(payload).split(Str::sepParts());
    int objId = -1;
    if (parts.size() != 7 || !sqlIdent::parseObjectTable(parts.at(1), &objId))
        return GermAnswer(Enums::RC_CsvExportError, Str::wrongRequestFormat());
    const QString table = sqlIdent::table(objId);
    const QStringList items = parts.at(4).split(Str::sepList(), Qt::SkipEmptyParts);
    QSqlDatabase db = mainWindow->openDatabase(true);

    int selectFlag = -1;
    int selectId = -1;
    BoundSql where = whereClause(parts.at(5), selectFlag, selectId, table);
    if (!where.isEmpty())
        where = QStringLiteral(" WHERE ") + where;
    if (rowCount(db, table, where) == 0)
        return GermAnswer(Enums::RC_ExportCsv, QString());

    QList<rowColumns::Column> columns;
    if (rowColumns::parseColumns(items, referencePath::detailPath(), &columns) != rowColumns::Ok)
        return GermAnswer(Enums::RC_CsvExportError, Str::wrongRequestFormat());
    rowColumns::Table rows;
    rows.setColumns(columns);
    QByteArray answer = parts.at(0).toUtf8() + Str::sepParts().toUtf8();
    if (rows.hasPlain()) {
        bool first = true;
        rows.readPages(db,
                       QStringLiteral("SELECT %1 FROM %2").arg(rows.selectList(table), table)
                           + orderClause(table, parts.at(6), where, timeFieldsOf(mainWindow)),
                       dbText::value, PageRows, [&] {
                           rows.followPaths(db);
                           appendPage(&answer, rows, &first);
                       });
    }
    return GermAnswer(Enums::RC_ExportCsv, answer);
}

// The rows of a main list and of a sub-list for office documents, column by
// column.
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/documentdata/rowcolumns.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"

#include <QMap>

namespace
{
// One request with its parts sorted out, so that answerText() works the same for both list kinds
// although their part order differs.
struct DocRequest {
    int objId = 0;
    QString table;   // the row table, rebuilt from its ids
    QString columns; // key "||," spec items
    QString filter;
    QString sort;
    GermClauses::TimeFields timeFields;
};

enum class Outcome { Answered, BadPlain, BadStep };

// Reads the rows and builds the answer. Chain steps in the object of the
// request read the row table (the link table of an equal-link sub-list) when
// `stepsInRowTable` is set.
Outcome answerText(const QSqlDatabase &db, const DocRequest &request, const QString &selectFrom,
                   bool stepsInRowTable, bool itemsWithoutRows, QString *answer)
{
    // QMap runs in ascending key order, so values() and keys() stay parallel and the column at a
    // position belongs to the key at that position. Items with the keys 7, 3, 7 give two columns:
    // position 0 for key 3, position 1 for key 7 with its second spec.
    QMap<int, QString> specs; // a key that comes again replaces the earlier spec
    for (const QString &item : request.columns.split(Str::sepList())) {
        const QStringList pieces = item.split(Str::sepPair(), Qt::SkipEmptyParts);
        // An item without exactly two non-empty pieces is passed over and does not fail the
        // request.
        if (pieces.size() == 2)
            specs.insert(referencePath::intOrZero(pieces.at(0)), pieces.at(1));
    }
    QList<rowColumns::Column> columns;
    switch (rowColumns::parseColumns(specs.values(), referencePath::columnReference(), &columns)) {
    case rowColumns::BadPlain:
        return Outcome::BadPlain;
    case rowColumns::BadStep:
        return Outcome::BadStep;
    case rowColumns::Ok:
        break;
    }

    rowColumns::Table table;
    table.setColumns(columns);
    // With link paths alone there is no field to select, so no statement runs and the table stays
    // without rows.
    if (table.hasPlain()) {
        int selectFlag = -1;
        int selectId = -1;
        BoundSql where = Germ::whereClause(request.filter, selectFlag, selectId, request.table);
        if (!where.isEmpty())
            where = QStringLiteral(" WHERE ") + where;
        // The WHERE text goes into orderClause(), and only what that returns is added to the
        // SELECT. It is joined on after arg(), so a percent sign in a filter is not taken for a
        // placeholder.
        const BoundSql tail = Germ::orderClause(request.table, request.sort, where, request.timeFields);
        table.read(db, selectFrom.arg(table.selectList(request.table)) + tail, dbText::value);
    }
    // Has to come after the read: the paths start from the ids in the rows just fetched.
    table.followPaths(db, stepsInRowTable ? request.objId : -1, request.table);

    answer->clear();
    // A sub-list without rows answers an empty text; a main list still sends its items, each with
    // an empty value.
    if (table.cells.isEmpty() && !itemsWithoutRows)
        return Outcome::Answered;
    QStringList items;
    const QList<int> keys = specs.keys();
    for (int position = 0; position < keys.size(); ++position) {
        // The column at idPosition feeds followPaths() and is left out of the answer. The
        // three-argument arg() fills its placeholders in one pass, so a cell text holding "%1" is
        // not expanded.
        if (position != table.idPosition)
            items << Str::fmtPair().arg(Str::sepPair(), QString::number(keys.at(position)),
                                        table.column(position).join(Str::sepRef()));
    }
    *answer = items.join(Str::sepList());
    return Outcome::Answered;
}

// Bad plain specs are answered with the error code as text and no box; bad link steps show the box
// as well.
GermAnswer respond(MainHost *mainWindow, Outcome outcome, Enums::RCode code, const QString &answer)
{
    switch (outcome) {
    case Outcome::Answered:
        return GermAnswer(code, answer);
    case Outcome::BadPlain:
        return GermAnswer(Enums::RC_OfficeExportError,
                          QString::number(Enums::RC_OfficeExportError));
    case Outcome::BadStep:
        break;
    }
    // The box, and an answer so that the waiting window stops waiting.
    mainWindow->message(Str::dataReadError());
    return GermAnswer(Enums::RC_OfficeExportError, Str::dataReadError());
}

GermAnswer wrongFormat()
{
    return GermAnswer(Enums::RC_OfficeExportError, Str::wrongRequestFormat());
}

// Text that is no id gives 0 and does not reject the request here.
int objectIdOrZero(const QString &text)
{
    int objId = 0;
    return sqlIdent::parseId(text, &objId) ? objId : 0;
}
}

GermAnswer Germ::docList(MainHost *mainWindow, const QByteArray &payload)
{
    const QStringList parts = QString::fromUtf8(payload).split(Str::sepParts());
    if (parts.size() < 4)
        return wrongFormat();
    DocRequest request;
    request.objId = objectIdOrZero(parts.at(0));
    request.table = sqlIdent::table(request.objId);
    request.columns = parts.at(1);
    request.filter = parts.at(2);
    request.sort = parts.at(3);
    request.timeFields = timeFieldsOf(mainWindow);
    QString answer;
    const Outcome outcome = answerText(mainWindow->openDatabase(true), request,
                                       QStringLiteral("SELECT %1 FROM ") + request.table + Str::space(),
                                       false, true, &answer);
    return respond(mainWindow, outcome, Enums::RC_DocList, answer);
}

GermAnswer Germ::docSubList(MainHost *mainWindow, const QByteArray &payload)
{
    const QStringList parts = QString::fromUtf8(payload).split(Str::sepParts());
    sqlIdent::Table rows;
    // The count is tested first because parts.at(1) needs it to hold.
    if (parts.size() < 5 || !sqlIdent::parseTable(parts.at(1), &rows))
        return wrongFormat();
    DocRequest request;
    // This id does not choose the table here; it names the object whose link steps read the row
    // table in place of the object's own.
    request.objId = objectIdOrZero(parts.at(0));
    request.table = rows.sql();
    request.columns = parts.at(2);
    request.filter = parts.at(3);
    request.sort = parts.at(4);
    request.timeFields = timeFieldsOf(mainWindow);
    QString answer;
    const Outcome outcome = answerText(mainWindow->openDatabase(true), request,
                                       QStringLiteral("SELECT %1 FROM ") + request.table, true, false,
                                       &answer);
    return respond(mainWindow, outcome, Enums::RC_DocSubList, answer);
}

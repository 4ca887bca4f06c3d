// The card of a balance form: per balance object, the records that point to
// the card's record through a link field, in the block's columns.
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/lists/listcolumns.h"
#include "data/sql/sqlident.h"

// Builds one text per requested block and joins them behind the tag: each block names a key, an
// object, a link field and columns, and its rows are the object's records whose link field equals
// the card id. ListColumns parses the columns, reads the rows and then fills the path columns, in
// that order. A failure in one block gives up the whole card, including blocks already built.
QString Germ::balanceCard(const QString &tag, const QStringList &parts)
{
    int cardId = -1;
    if (!sqlIdent::parseInt(parts.at(0), &cardId)) {
        failFormat();
        return QString();
    }
    // A section without its block part asks for no block.
    const QStringList blocks = parts.value(1).split(Str::sepList(), Qt::SkipEmptyParts);
    QSqlDatabase db = mainWindow->openDatabase(true);
    QStringList texts;
    for (const QString &block : blocks) {
        QStringList pieces = block.split(Str::sepPair(), Qt::SkipEmptyParts);
        // Key, object, link field and at least one column are needed.
        if (pieces.size() < 4)
            return QString();
        const QString key = pieces.takeFirst();
        int blockObj = -1;
        int linkField = -1;
        if (!sqlIdent::parseId(pieces.takeFirst(), &blockObj)
            || !sqlIdent::parseId(pieces.takeFirst(), &linkField)) {
            failFormat();
            return QString();
        }
        ListColumns columns;
        const ListColumns::Parse parsed = columns.parse(pieces, ListColumns::cardSpelling());
        if (parsed == ListColumns::WrongFormat) {
            failFormat();
            return QString();
        }
        const QString table = sqlIdent::table(blockObj);
        QList<QStringList> rows = columns.readRows(
            db, {QStringLiteral("SELECT %1 FROM %2 WHERE %2.%3==?")
                     .arg(columns.selectText(table), table, sqlIdent::column(linkField)),
                 {cardId}});
        // A bad path is reported only after the block's rows have been read.
        if (parsed == ListColumns::BadPath) {
            mainWindow->message(Str::dataReadError());
            return QString();
        }
        columns.fillPaths(db, rows);
        QStringList text{key};
        // A block without records is sent as its key alone, so the requester still gets an entry
        // for it.
        if (!rows.isEmpty())
            text << ListColumns::join(rows, Str::sepPair(), Str::sepRef());
        texts << text.join(Str::sepPair());
    }
    return Str::fmtPair().arg(Str::sepParts(), tag, texts.join(Str::sepList()));
}

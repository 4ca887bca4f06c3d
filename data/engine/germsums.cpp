/*
 * Stores sums in record fields and looks up the value a field holds in the preceding record. Both
 * entry points split their payload into sections and handle them in order, ending at the first one
 * that fails. A sum section is parsed into two statements before either runs; a previous-value
 * section is a JSON object answered by another one. Table and column names pass through sqlIdent
 * into the SQL text, while record ids and values are bound.
 */
#include "data/engine/germ.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/schema/schemasql.h"
#include "data/sql/dbtext.h"
#include "data/sql/requestdecimals.h"
#include "data/sql/sqlident.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace
{
// One section of code 26, checked and turned into its two statements.
struct SumSection {
    QString select;    // the sum, the record id bound
    QString update;    // the stored text, then the record id bound
    QString recId;
    int decimals = 0;
};

// Kind 1 sums the rows whose link field holds the record id: kind, table, sum field, link field,
// then the tail. Kind 2 finds those rows through a link table: kind, table, sum field, link table,
// id column, record column, then the tail. The tail is target object, store field, record id and
// decimals, which makes 8 or 10 parts. calcSum drops empty parts first, so positions count
// non-empty ones. On false, out may be partly filled.
bool parseSumSection(const QStringList &parts, SumSection *out)
{
    if (parts.size() < 8)
        return false;
    int kind = 0;
    sqlIdent::parseInt(parts.at(0), &kind);
    sqlIdent::Table summed;
    int sumField = 0;
    if (!sqlIdent::parseTable(parts.at(1), &summed) || !sqlIdent::parseId(parts.at(2), &sumField))
        return false;
    const QString sum = QStringLiteral("SELECT SUM(%1) FROM %2 WHERE ")
                            .arg(sqlIdent::column(sumField), summed.sql());
    int next = 0; // first part after the kind's own parts
    if (kind == 1) {
        int linkField = 0;
        if (!sqlIdent::parseId(parts.at(3), &linkField))
            return false;
        out->select = sum + QStringLiteral("%1 = ?").arg(sqlIdent::column(linkField));
        next = 4;
    } else if (kind == 2 && parts.size() >= 10) {
        sqlIdent::Table link;
        int idColumn = 0;
        int recColumn = 0;
        if (!sqlIdent::parseTable(parts.at(3), &link) || !sqlIdent::parseId(parts.at(4), &idColumn)
            || !sqlIdent::parseId(parts.at(5), &recColumn))
            return false;
        out->select = sum + QStringLiteral("f0 IN (SELECT %1 FROM %2 WHERE %3 = ?)")
                                .arg(sqlIdent::column(idColumn), link.sql(), sqlIdent::column(recColumn));
        next = 6;
    } else {
        // Kind 2 with 8 or 9 parts also ends here: it passes the first size check, but its
        // decimals sit at next + 3 = 9 and at() needs that index to exist.
        return false;
    }
    int objId = 0;
    int storeField = 0;
    if (!sqlIdent::parseId(parts.at(next), &objId) || !sqlIdent::parseId(parts.at(next + 1), &storeField)
        || !requestDecimals::read(parts.at(next + 3), &out->decimals))
        return false;
    out->update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE f0 = ?")
                      .arg(sqlIdent::table(objId), sqlIdent::column(storeField));
    out->recId = parts.at(next + 2);
    return true;
}

// Computes and stores one sum; the error text of a failing statement otherwise.
bool storeSum(QSqlDatabase &db, const SumSection &section, QString *error)
{
    bool found = false;
    const QVariant sum = schemaSql::firstValue(db, section.select, {section.recId}, error, &found);
    if (!error->isEmpty())
        return false;
    // No rows give NULL, which counts as 0.
    const QString text = dbText::fixed(found ? sum.toDouble() : 0.0, section.decimals);
    QSqlQuery write(db);
    // The record id that selected the summed rows also names the row to write. An UPDATE that
    // matches no row still succeeds in SQL, so true means that the statement ran, not that a
    // record changed.
    if (!schemaSql::exec(write, section.update, {text, section.recId})) {
        *error = write.lastError().text();
        return false;
    }
    return true;
}

QString compactJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// "Database operation failed", with the statement's error text when there is one.
QString failedText(const QString &error)
{
    return error.isEmpty() ? Str::databaseOperationFailed()
                           : Str::databaseOperationFailed() + Str::space() + error;
}

// Accepts whole, non-negative JSON numbers: 7 and 7.0 pass, 7.5 fails because the cast gives 7,
// and the string "7" fails because it is no double. fieldId is written on success alone.
bool isFieldId(const QJsonValue &value, int *fieldId)
{
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number < 0 || number != static_cast<int>(number))
        return false;
    *fieldId = static_cast<int>(number);
    return true;
}

// Separates a failed lookup from "no earlier record", which is Done with the id 0.
enum class Step { Done, Error };

// The id of the record before the given one (or of the last record for a new one);
// 0 when there is none.
Step previousId(QSqlDatabase &db, const QString &table, const QJsonObject &request, int depFid,
                QVariant *prevId, QString *error)
{
    const int recId = request.value(QStringLiteral("recId")).toInt(-1);
    // Records are ordered by rowid, so a known record is first turned from f0 into its rowid. With
    // rowids 3, 7 and 9, the record at 9 gives 7, the one at 3 gives 0, and a new record gives 9.
    QString statement = QStringLiteral("SELECT MAX(rowid) FROM %1").arg(table);
    QVariantList values;
    if (recId != -1) {
        bool found = false;
        const QVariant rowid = schemaSql::firstValue(
            db, QStringLiteral("SELECT rowid FROM %1 WHERE f0 == ?").arg(table), {recId}, error, &found);
        // An unknown record is an error even when no statement failed; with an empty error,
        // failedText gives the general text alone.
        if (!found) {
            *error = failedText(*error);
            return Step::Error;
        }
        statement += QLatin1String(" WHERE rowid < ?");
        values << rowid;
    } else if (depFid >= 0) {
        // The dependency narrows the search for a new record only; with a recId it is not looked
        // at. Its value is bound as text.
        statement += QStringLiteral(" WHERE %1 = ?").arg(sqlIdent::column(depFid));
        values << request.value(QStringLiteral("depFidVal")).toVariant().toString();
    }
    *prevId = schemaSql::firstValue(db, statement, values, error);
    if (!error->isEmpty()) {
        *error = failedText(*error);
        return Step::Error;
    }
    // MAX over no rows still returns one row, holding NULL, so "none" has to be read from the
    // value and not from a missing row.
    if (prevId->isNull())
        *prevId = 0;
    return Step::Done;
}

// The answer object of one section of code 43, or false with the error text.
bool previousValue(QSqlDatabase &db, const QJsonObject &request, QJsonObject *answer, QString *error)
{
    // The caller still appends this as "{}", so answers stay in step with the request sections.
    if (request.value(QStringLiteral("type")).toInt() != Enums::Macro_PrevValue)
        return true; // an empty object
    sqlIdent::Table table;
    int sourceFid = 0;
    // Stays -1 without a depFid, which previousId takes as "no filter". A request cannot send -1
    // itself, since isFieldId refuses negative numbers.
    int depFid = -1;
    const bool hasDep = request.contains(QStringLiteral("depFid"));
    if (!sqlIdent::parseTable(request.value(QStringLiteral("tname")).toString(), &table)
        || !isFieldId(request.value(QStringLiteral("sourceFid")), &sourceFid)
        || (hasDep && !isFieldId(request.value(QStringLiteral("depFid")), &depFid))) {
        *error = Str::wrongRequestFormat();
        return false;
    }
    QVariant prevId;
    if (previousId(db, table.sql(), request, depFid, &prevId, error) == Step::Error)
        return false;

    bool found = false;
    const QVariant value = schemaSql::firstValue(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE f0 == ?").arg(sqlIdent::column(sourceFid), table.sql()),
        {prevId}, error, &found);
    if (!error->isEmpty()) {
        *error = failedText(*error);
        return false;
    }
    // With prevId 0 and no row whose f0 is 0, the answer is the text "0", the same as for any
    // other id without a row.
    answer->insert(QStringLiteral("value"), found ? dbText::value(value) : QStringLiteral("0"));
    answer->insert(QStringLiteral("resultFid"), request.value(QStringLiteral("resultFid")));
    return true;
}
}

GermAnswer Germ::calcSum(MainHost *mainWindow, const QByteArray &payload)
{
    QSqlDatabase db;
    const QStringList sections =
        QString::fromUtf8(payload).split(Str::sepSections(), Qt::SkipEmptyParts);
    // Sections are parsed and stored one by one, and nothing here rolls back: if the third is
    // malformed, the statements of the first two have already run when the error is returned.
    for (const QString &text : sections) {
        SumSection section;
        if (!parseSumSection(text.split(Str::sepParts(), Qt::SkipEmptyParts), &section)) {
            return GermAnswer(Enums::RC_CalcError, Str::wrongRequestFormat());
        }
        // Opened at the first well-formed section and kept for the rest; an empty payload succeeds
        // without a database.
        if (!db.isOpen())
            db = mainWindow->openDatabase(true);
        if (!db.isOpen())
            return GermAnswer();
        // A failing read never stores 0 over a good sum, a failing write is no success.
        QString error;
        if (!storeSum(db, section, &error)) {
            return GermAnswer(Enums::RC_CalcError, failedText(error));
        }
    }
    return GermAnswer(Enums::RC_CalcSum, QString());
}

GermAnswer Germ::prevRecordData(MainHost *mainWindow, const QByteArray &payload)
{
    QSqlDatabase db = mainWindow->openDatabase(true);
    if (!db.isOpen())
        return GermAnswer();
    QStringList objects;
    const QStringList sections =
        QString::fromUtf8(payload).split(Str::sepSections(), Qt::SkipEmptyParts);
    for (const QString &section : sections) {
        // Text that is not a JSON object becomes an empty request, not a parse error.
        const QJsonObject request = QJsonDocument::fromJson(section.toUtf8()).object();
        QJsonObject answer;
        QString error;
        if (!previousValue(db, request, &answer, &error)) {
            // An error replaces the whole answer, including the objects already collected, and
            // travels under the same code as a success; the "error" key tells them apart.
            return GermAnswer(Enums::RC_PrevRecData,
                              compactJson({{QStringLiteral("error"), error}}));
        }
        objects << compactJson(answer);
    }
    return GermAnswer(Enums::RC_PrevRecData, objects.join(Str::sepSections()));
}

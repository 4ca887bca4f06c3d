/*
 * Turns the lines of a delimited file into inserts and updates of one table. mapColumns ties
 * header names to fields and fillLinkCaches loads the ids of linked records; both come before the
 * first line. For each line splitLine fills cells, then addLine builds lineValues and fieldIds
 * side by side and passes them to addStatement. Without a duplicate check, inserts are gathered
 * into statements of many rows; otherwise they wait in statements. The caller therefore ends with
 * flushRows and the queue. Cells may point into the line, which must stay unchanged until addLine
 * returns.
 */
#include "data/transfer/importrun.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/uiprefs.h"
#include "data/schema/schemasql.h"
#include "data/sql/sqlident.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"

#include <QDate>
#include <QLocale>
#include <QSqlError>

#include <cstring>

// The object's first value field is the key that tells duplicates. Its condition serves both the
// look-up in existing and the WHERE of an update, so the two agree on which rows are meant.
ImportRun::ImportRun(MainHost *host, omObject *object, const QString &table, int mode,
                     QSqlDatabase db)
    : host(host), object(object), table(table), mode(mode), db(db),
      keyId(omObject::firstValueFieldId(object)),
      keyCondition(sqlIdent::column(keyId) + QLatin1String(" = ?")), numbers(QLocale())
{
}

// Replaces a date written in uiPrefs::dateFormat by its Julian day number as text: 1 January 2000
// becomes "2451545". Text that is no such date becomes "0". Results are remembered, since parsing
// a date costs far more than a look-up.
void ImportRun::dayNumber(QByteArray *text)
{
    auto known = days.constFind(*text);
    if (known == days.constEnd()) {
        const QDate date = QDate::fromString(QString::fromUtf8(*text), uiPrefs::dateFormat);
        const QByteArray day = date.isValid() ? QByteArray::number(date.toJulianDay())
                                              : QByteArrayLiteral("0");
        // Keeps the memory bounded for files with very many different dates. Clearing invalidates
        // known, which is why it is set anew from the insert below.
        if (days.size() >= 100000)
            days.clear();
        // a copy of its own, so the line buffer is not shared
        known = days.insert(QByteArray(text->constData(), text->size()), day);
    }
    importValues::copyBytes(text, known->constData(), known->size());
}

// Converts times and combinations; other types pass unchanged, as dates and numbers have their own
// branches in addObjectLine.
void ImportRun::storedForm(const omField *field, QByteArray *text)
{
    if (field->type == Enums::FT_Time) {
        const char *d = text->constData();
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        // An empty time or four digits such as "0930" is taken as the stored form already and
        // skips the conversion; "9:30" goes through storedTime.
        if (text->isEmpty() || (text->size() == 4 && digit(d[0]) && digit(d[1]) && digit(d[2]) && digit(d[3])))
            return;
        *text = importValues::storedTime(QString::fromUtf8(*text)).toUtf8();
    } else if (field->type == Enums::FT_Combi) {
        *text = importValues::storedCombination(QString::fromUtf8(*text),
                                                static_cast<const omCombiField *>(field)->variants)
                    .toUtf8();
    }
}

bool ImportRun::mapColumns(const QStringList &header)
{
    for (omField *field : object->fields) {
        // indexOf finds the first column of that name, so a repeated header name leaves the later
        // column unused. When two fields share a name, the first one keeps the column.
        const int column = header.indexOf(field->fullName());
        if (column >= 0 && !columns.contains(column))
            columns.insert(column, field);
    }
    // A flat copy of the map with the type test done once, because addObjectLine walks it for
    // every line.
    columnUses.clear();
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        columnUses.push_back({it.key(), it.value(), omField::isOwnValueType(it.value()->type)});
    return !columns.isEmpty();
}

// Reads the linked table into a map from text to record id. When two records share a text, the one
// read last wins. A target without a value field still gets an empty cache, which linkId answers
// with -2.
bool ImportRun::cacheFor(omField *field)
{
    if (field->type != Enums::FT_Object)
        return true;
    auto *link = static_cast<omObjLinkField *>(field);
    LinkCache cache;
    cache.targetObjId = link->linkedObjectId;
    omObject *target = host->objById(link->linkedObjectId);
    cache.valueFieldId = target ? omObject::firstValueFieldId(target) : -1;
    if (cache.valueFieldId > 0) {
        QSqlQuery query(db);
        if (!schemaSql::exec(query,
                             QStringLiteral("SELECT f0, %2 FROM %1")
                                 .arg(sqlIdent::table(cache.targetObjId),
                                      sqlIdent::column(cache.valueFieldId)),
                             {}))
            return false;
        while (query.next())
            cache.idByText.insert(query.value(1).toString(), query.value(0).toInt());
    }
    caches.insert(field->id, cache);
    return true;
}

bool ImportRun::fillLinkCaches()
{
    QList<omField *> links;
    for (omField *field : columns)
        if (field->type == Enums::FT_Object)
            links << field;
    // A link object needs both its ends looked up, so its two link fields replace the list
    // gathered from the header.
    if (object->type == Enums::OT_LinkObject)
        links = omObject::inLinkFields(object);
    for (omField *field : links)
        if (!cacheFor(field))
            return false;
    return true;
}

// Returns the id of the linked record with this text, creating the record if there is none.
// Negative results are codes: -1 for empty text, which callers store as the link; -2 when the
// field cannot be resolved and is left out; -3 for a database error, with error set.
int ImportRun::linkId(int fieldId, const QString &text, QString *error)
{
    if (!caches.contains(fieldId))
        return -2;
    LinkCache &cache = caches[fieldId];
    if (text.isEmpty())
        return -1;
    const auto found = cache.idByText.constFind(text);
    if (found != cache.idByText.constEnd())
        return found.value();
    if (cache.valueFieldId <= 0)
        return -2;
    QSqlQuery insert(db);
    if (!schemaSql::exec(insert,
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                             .arg(sqlIdent::table(cache.targetObjId),
                                  sqlIdent::column(cache.valueFieldId)),
                         {text})) {
        *error = insert.lastError().text();
        return -3;
    }
    QString readError;
    // last_insert_rowid() belongs to the connection, so it has to be read before anything else is
    // inserted through db.
    const int id = schemaSql::firstValue(db, QStringLiteral("SELECT last_insert_rowid()"), {},
                                         &readError)
                       .toInt();
    if (!readError.isEmpty()) {
        *error = readError;
        return -3;
    }
    // The next line with the same text finds this id instead of creating a second record.
    cache.idByText.insert(text, id);
    return id;
}

// Tells whether the table holds a row that meets the condition, and what the mode makes of it:
// Fresh to insert, Update or Skip. It is called only when duplicates are checked. The comparison
// is with the table, not with lines still waiting in statements.
ImportRun::Existing ImportRun::existing(const QString &where, const QVariantList &values,
                                        QString *error)
{
    // one prepared look-up per condition for the whole file
    auto query = checks.find(where);
    if (query == checks.end()) {
        query = checks.insert(where, QSqlQuery(db));
        if (!query->prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where))) {
            *error = query->lastError().text();
            return Failed;
        }
    }
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec() || !query->next()) {
        *error = query->lastError().text();
        return Failed;
    }
    const int count = query->value(0).toInt();
    // Ends the read but keeps the query prepared, so the next line can bind and run it again.
    query->finish();
    if (count < 1)
        return Fresh;
    if (mode == Enums::IM_Replace)
        return Update;
    ++skippedDuplicates;
    return Skip;
}

bool ImportRun::splitLine(const QByteArray &line, const QByteArray &sep, int headerSize)
{
    csvCells::cut(line, sep, &spans);
    if (int(spans.size()) != headerSize)
        return false;
    // Grown before the loop because cells keeps pointers into these strings. It does not shrink,
    // so its elements are reused from line to line.
    if (unquotedCells.size() < spans.size())
        unquotedCells.resize(spans.size());
    cells.clear();
    for (size_t column = 0; column < spans.size(); ++column) {
        const char *data = line.constData() + spans[column].start;
        const int size = spans[column].size;
        // A cell without a quote is used where it lies in the line, with no copy. Only a quoted
        // one is decoded and gets a buffer of its own, valid until the next splitLine.
        if (!std::memchr(data, '"', size_t(size))) {
            cells.push_back({data, size});
            continue;
        }
        QByteArray &value = unquotedCells[column];
        value = csvCells::unquoted(QString::fromUtf8(data, size)).toUtf8();
        cells.push_back({value.constData(), value.size()});
    }
    return true;
}

// Grows lineValues and fieldIds together, so an index is good in both. Neither shrinks here:
// values of a longer earlier line can remain behind the current ones, and callers go by their
// count. A later call that grows the arrays invalidates the returned reference.
ImportRun::BoundValue &ImportRun::slot(int n)
{
    if (int(lineValues.size()) <= n) {
        lineValues.resize(size_t(n) + 1);
        fieldIds.resize(size_t(n) + 1);
    }
    return lineValues[size_t(n)];
}

void ImportRun::setText(int n, int fieldId, const char *data, int size)
{
    BoundValue &value = slot(n);
    value.isInteger = false;
    importValues::copyBytes(&value.text, data, size);
    fieldIds[size_t(n)] = fieldId;
}

// Swaps instead of copying, so the caller's array comes back holding an old value and must be
// filled anew before it is read.
void ImportRun::takeText(int n, int fieldId, QByteArray *text)
{
    BoundValue &value = slot(n);
    value.isInteger = false;
    value.text.swap(*text);
    fieldIds[size_t(n)] = fieldId;
}

void ImportRun::setInteger(int n, int fieldId, qint64 number)
{
    BoundValue &value = slot(n);
    value.isInteger = true;
    value.integer = number;
    fieldIds[size_t(n)] = fieldId;
}

// Finds or prepares the statement for this combination of kind, row count and fields. Inserting
// fields 3 and 5 for one row has the shape 0, 1, 3, 5. The condition is not part of the shape;
// that works because one run uses the same condition for all its updates.
int ImportRun::statementFor(int count, bool update, const QString &where, QString *error, int rows)
{
    shape.assign(1, int(update));
    shape.push_back(rows);
    shape.insert(shape.end(), fieldIds.begin(), fieldIds.begin() + count);
    const auto known = statementByShape.find(shape);
    if (known != statementByShape.end())
        return known->second;
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << sqlIdent::column(fieldIds[size_t(i)]) + (update ? QStringLiteral(" = ?") : QString());
    QString sql;
    if (update) {
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                  .arg(table, names.join(QLatin1String(", ")), where);
    } else {
        QStringList marks;
        for (int i = 0; i < count; ++i)
            marks << QStringLiteral("?");
        // Two fields and three rows give "(?, ?), (?, ?), (?, ?)", so values are bound row after
        // row.
        const QString row = QLatin1Char('(') + marks.join(QLatin1String(", ")) + QLatin1Char(')');
        QStringList values;
        for (int i = 0; i < rows; ++i)
            values << row;
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                  .arg(table, names.join(QLatin1String(", ")), values.join(QLatin1String(", ")));
    }
    auto statement = std::make_unique<SQLiteBulkStatement>();
    if (!statement->prepare(db, sql)) {
        *error = statement->lastError();
        return -1;
    }
    bulk.push_back(std::move(statement));
    const int index = int(bulk.size()) - 1;
    statementByShape.emplace(shape, index);
    return index;
}

bool ImportRun::addStatement(int count, bool update, const QString &where, QString *error)
{
    const int index = statementFor(count, update, where, error);
    if (index < 0)
        return false;
    // Without a duplicate check no line looks at what an earlier one wrote, so
    // its statement runs at once (in the same transaction) instead of waiting,
    // in rows of many lines.
    if (mode == Enums::IM_NoCheck && !update)
        return holdRow(index, count, error);
    if (mode == Enums::IM_NoCheck)
        return runStatement(index, lineValues.data(), count, error);
    // an update also carries the values of its condition, set behind the fields
    const int total = update ? int(lineValues.size()) : count;
    statements.push_back({index, BoundValues(lineValues.begin(), lineValues.begin() + total)});
    return true;
}

namespace
{
// Rows per insert: SQLite binds at most 999 values to a statement in older
// builds.
int rowsPerInsert(int count)
{
    // Five fields would allow 199 rows but stop at 64; twenty fields give 49. The inner qMax
    // avoids a division by zero, and the lower bound keeps one row for very wide lines.
    return qBound(1, 999 / qMax(1, count), 64);
}
}

bool ImportRun::holdRow(int index, int count, QString *error)
{
    // Held rows share one statement, so a line with other fields first sends out those waiting.
    // This also keeps the rows in file order.
    if (heldRows > 0 && (index != heldStatement || count != heldCount) && !flushRows(error))
        return false;
    const int rows = rowsPerInsert(count);
    if (heldRows == 0) {
        heldStatement = index;
        heldCount = count;
        if (int(held.size()) < rows * count)
            held.resize(size_t(rows * count));
    }
    // Row 3, counted from zero, of five-field lines starts at place 15. Swapping hands the old
    // buffers back to lineValues for the next line.
    for (int i = 0; i < count; ++i)
        std::swap(held[size_t(heldRows * count + i)], lineValues[size_t(i)]);
    if (++heldRows < rows)
        return true;
    // The last held line is this one: its fields are those of all of them.
    const int many = statementFor(count, false, QString(), error, rows);
    heldRows = 0;
    return many >= 0 && runStatement(many, held.data(), rows * count, error);
}

// Runs the rows that did not fill a whole insert one at a time, with the single-row statement
// already prepared for them. Of 150 five-field lines, 128 have gone out in two inserts and 22 are
// left for here.
bool ImportRun::flushRows(QString *error)
{
    const int rows = heldRows;
    heldRows = 0;
    for (int row = 0; row < rows; ++row) {
        if (!runStatement(heldStatement, held.data() + row * heldCount, heldCount, error))
            return false;
    }
    return true;
}

// Binds the first count values and runs the statement once. Parameters count from 1 while the
// array counts from 0. On failure error holds the statement's text and the caller is expected to
// give up the import.
bool ImportRun::runStatement(int index, const BoundValue *values, int count, QString *error)
{
    SQLiteBulkStatement &statement = *bulk[size_t(index)];
    for (int i = 0; i < count; ++i) {
        const BoundValue &value = values[i];
        const bool bound = value.isInteger
                               ? statement.bindInt(i + 1, value.integer)
                               : statement.bindText(i + 1, value.text.constData(), value.text.size());
        if (!bound) {
            *error = statement.lastError();
            return false;
        }
    }
    if (!statement.run()) {
        *error = statement.lastError();
        return false;
    }
    return true;
}

bool ImportRun::addObjectLine(QString *error)
{
    int count = 0;
    bool update = false;
    QByteArray key;
    for (const ColumnUse &use : columnUses) {
        if (use.column >= int(cells.size()))
            continue;
        omField *field = use.field;
        const CellView cell = cells[size_t(use.column)];
        importValues::copyBytes(&cellText, cell.data, cell.size);
        const bool isLink = field->type == Enums::FT_Object;
        // Taken before line breaks are replaced below, so a link is looked up by the text as the
        // cell has it.
        const QString linkText = isLink ? QString::fromUtf8(cellText) : QString();
        // Only text fields keep their line breaks. "\r\n" goes first; replacing '\n' alone would
        // leave the '\r' behind.
        if (field->type != Enums::FT_Text && std::memchr(cellText.constData(), '\n', size_t(cellText.size())))
            cellText.replace("\r\n", "   ").replace('\n', "   ");
        if (field->type == Enums::FT_Date) {
            dayNumber(&cellText);
        } else if (field->type == Enums::FT_Number) {
            numbers.write(cellText.constData(), cellText.size(),
                          static_cast<omNumberField *>(field)->decimals, &converted);
            cellText.swap(converted);
        } else {
            storedForm(field, &cellText);
        }
        // The key is compared after conversion, in the form the table stores.
        if (mode != Enums::IM_NoCheck && field->id == keyId) {
            const Existing found = existing(keyCondition, {QString::fromUtf8(cellText)}, error);
            if (found == Failed)
                return false;
            // A skipped line counts as success; false is kept for database errors, which make
            // importData roll back.
            if (found == Skip)
                return true;
            update = found == Update;
            // A real copy, made before takeText swaps cellText away; it is needed again for the
            // condition of the update.
            key = QByteArray(cellText.constData(), cellText.size());
        }
        if (isLink) {
            const int id = linkId(field->id, linkText, error);
            if (id == -3)
                return false;
            if (id != -2)
                setInteger(count++, field->id, id);
        } else if (use.ownValue) {
            takeText(count++, field->id, &cellText);
        }
    }
    if (count == 0)
        return true;
    if (update) {
        // The key goes behind the field values, where the WHERE placeholder comes. Its id of -1
        // names no column and stays outside the count that statementFor reads. The resizing drops
        // leftovers of longer lines.
        setText(count, -1, key.constData(), key.size());
        lineValues.resize(size_t(count) + 1);
        fieldIds.resize(size_t(count) + 1);
    }
    return addStatement(count, update, keyCondition, error);
}

bool ImportRun::addLinkObjectLine(QString *error)
{
    const QList<omField *> links = omObject::inLinkFields(object);
    int linkColumn[2] = {-1, -1};
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        for (int i = 0; i < 2; ++i)
            if (it.value() == links.at(i))
                linkColumn[i] = it.key();
    const int cellCount = int(cells.size());
    // A link needs both ends, so a line without both columns writes nothing and is not an error.
    if (linkColumn[0] < 0 || linkColumn[1] < 0 || linkColumn[0] >= cellCount
        || linkColumn[1] >= cellCount)
        return true;
    int ids[2];
    QString linkTexts[2];
    for (int i = 0; i < 2; ++i) {
        const CellView cell = cells[size_t(linkColumn[i])];
        linkTexts[i] = QString::fromUtf8(cell.data, cell.size);
        // Looks up only, without creating. An unknown or empty text gives -1 for now, so a line
        // skipped as a duplicate leaves no new linked records behind.
        ids[i] = caches.value(links.at(i)->id).idByText.value(linkTexts[i], -1);
    }
    const QString where = QStringLiteral("%1 = ? AND %2 = ?")
                              .arg(sqlIdent::column(links.at(0)->id),
                                   sqlIdent::column(links.at(1)->id));
    bool update = false;
    if (mode != Enums::IM_NoCheck) {
        const Existing found = existing(where, {ids[0], ids[1]}, error);
        if (found == Failed)
            return false;
        if (found == Skip)
            return true;
        update = found == Update;
    }
    int count = 0;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        omField *field = it.value();
        if (it.key() >= cellCount || !omField::isOwnValueType(field->type))
            continue;
        const int which = field == links.at(0) ? 0 : field == links.at(1) ? 1 : -1;
        if (which < 0) {
            const CellView cell = cells[size_t(it.key())];
            setText(count++, field->id, cell.data, cell.size);
            continue;
        }
        int id = ids[which];
        // Here linkId separates the two meanings of -1: an unknown text gets a new record and its
        // id, an empty one stays -1 and is stored so. With -2 the column is left out.
        if (id == -1) {
            id = linkId(field->id, linkTexts[which], error);
            if (id == -3)
                return false;
            if (id == -2)
                continue;
        }
        setInteger(count++, field->id, id);
    }
    if (count == 0)
        return true;
    if (update) {
        // Both condition values are the ids used in the look-up, not ones linkId has made since,
        // so the update meets the rows that were found. With two fields they take places 2 and 3.
        setInteger(count, -1, ids[0]);
        setInteger(count + 1, -1, ids[1]);
        lineValues.resize(size_t(count) + 2);
        fieldIds.resize(size_t(count) + 2);
    }
    return addStatement(count, update, where, error);
}

// Expects splitLine to have succeeded for this line. False means a database error with error
// filled in; a line that is skipped or has nothing to write returns true.
bool ImportRun::addLine(QString *error)
{
    return object->type == Enums::OT_LinkObject ? addLinkObjectLine(error) : addObjectLine(error);
}

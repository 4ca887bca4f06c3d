// Data import from delimited text files (request code 13).
#include "data/germ.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "data/csvcells.h"
#include "data/importvalues.h"
#include "data/localrequest.h"
#include "data/schemasql.h"
#include "data/smartfile.h"
#include "data/sqlident.h"
#include "data/sqlite/sqlitebulkstatement.h"
#include "model/omfield.h"
#include "model/omnumberfield.h"
#include "model/omobject.h"
#include "model/omobjlinkfield.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextCodec>
#include <QTimer>
#include <QVector>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace
{
// Record id -> text of a linked object's first value field, searched by text.
struct LinkCache {
    int targetObjId = -1;
    int valueFieldId = -1; // -1: the target has no value field
    // When several target records hold the same text, the row read last keeps the entry, because
    // insert replaces an earlier one.
    QHash<QString, int> idByText;
};

// One bound value: UTF-8 text or an integer.
struct BoundValue {
    // Tells which of the two members below counts; the other may still hold what an earlier line
    // left in it.
    bool isInteger = false;
    qint64 integer = 0;
    QByteArray text;
};
using BoundValues = std::vector<BoundValue>;

// A line's statement kept for after the reading: which statement, with what.
struct Statement {
    // Position in ImportRun::bulk, valid until releaseQueries empties that vector.
    int index = -1;
    BoundValues values;
};

// A cell of the line being read, inside the record or a cell of the long way.
struct CellView {
    // Borrowed and not zero-terminated: it points into the line buffer or into longWayCells, so a
    // view is good for its own line and no longer.
    const char *data = nullptr;
    int size = 0;
};

// Marks the import as running for the request road while it lives.
struct ImportBusy {
    // Set and cleared by scope, so each later return of importData, the failing ones included,
    // also ends the running state.
    ImportBusy() { localRequest::setImportRunning(true); }
    ~ImportBusy() { localRequest::setImportRunning(false); }
    Q_DISABLE_COPY(ImportBusy)
};

// In UTF-16 the byte 3B of ';' is also half of U+013B, so a search by bytes could cut inside a
// character. importData turns files in these encodings into UTF-8 before it sets the separator.
bool isMultiByte(QTextCodec *codec)
{
    const int mib = codec->mibEnum();
    return (mib >= 1013 && mib <= 1019) || mib == 1012; // UTF-16/32 families (and UTF-7)
}

// State of one import. The order of calls is mapColumns, fillLinkCaches, then splitLine and
// addLine for each line, and last runStatement for whatever was kept in statements. The host and
// object pointers are borrowed and must outlive the run.
class ImportRun
{
public:
    ImportRun(MainHost *host, omObject *object, const QString &table, int mode, QSqlDatabase db)
        : host(host), object(object), table(table), mode(mode), db(db),
          keyId(omObject::firstValueFieldId(object)),
          keyCondition(sqlIdent::column(keyId) + QLatin1String(" = ?")), numbers(QLocale())
    {
    }

    bool mapColumns(const QStringList &header);
    bool fillLinkCaches();
    // Cuts a line (UTF-8) at the separator; false when its cell count is not the header's.
    bool splitLine(const QByteArray &line, const QByteArray &sep, const QString &textSep,
                   int headerSize);
    // Builds the statement of the line just split; false with *error set on a
    // database failure.
    bool addLine(QString *error);
    bool runStatement(int index, const BoundValue *values, int count, QString *error);
    // Called before the commit and before a rollback that follows the first statements. It leaves
    // statementByShape and the kept indexes pointing at nothing, so no line may be added or run
    // afterwards.
    void releaseQueries()
    {
        checks.clear();
        bulk.clear();
    }

    MainHost *host;
    omObject *object;
    QString table; // rebuilt from the parsed ids
    // One of IM_NoCheck, IM_Replace and IM_Skip; importData maps other numbers to IM_Skip.
    int mode;
    QSqlDatabase db;
    // Must stay declared ahead of keyCondition: members are initialised in declaration order and
    // keyCondition is built from this id.
    const int keyId;
    const QString keyCondition;
    // Position of the cell in a line -> field. The map iterates by position, so the fields of a
    // statement come in the order of the file's columns.
    QMap<int, omField *> columns;
    QHash<int, LinkCache> caches; // by field id
    // Filled in the modes that check for duplicates and run by importData after the last line;
    // under IM_NoCheck it stays empty.
    std::vector<Statement> statements;
    int skippedDuplicates = 0;

private:
    // Loads the texts of a link field's target; a field of another type passes without getting a
    // cache.
    bool cacheFor(omField *field);
    // Date text -> day number text; parsing a date by its format is slow and
    // the dates of a file repeat.
    void dayNumber(QByteArray *text);
    // The id of the linked record with that text, created when missing; -1 for
    // an empty text, -2 when nothing can be linked.
    int linkId(int fieldId, const QString &text, QString *error);
    // What the records already there make of a line in the import's mode.
    enum Existing { Failed, Fresh, Update, Skip };
    Existing existing(const QString &where, const QVariantList &values, QString *error);
    bool addObjectLine(QString *error);
    bool addLinkObjectLine(QString *error);
    // The value slot n of the line, its buffer kept from line to line.
    BoundValue &slot(int n);
    void setText(int n, int fieldId, const char *data, int size);
    void setInteger(int n, int fieldId, qint64 value);
    // The statement for the fields of the line, prepared once per field set.
    int statementFor(int count, bool update, const QString &where, QString *error);
    // Runs the line's statement at once, or keeps it when duplicates are checked.
    bool addStatement(int count, bool update, const QString &where, QString *error);

    // Emptied when it reaches 100000 entries, which bounds its memory in a file of many different
    // dates.
    QHash<QByteArray, QByteArray> days;
    const importValues::NumberText numbers; // of the default locale, as the file's
    QHash<QString, QSqlQuery> checks;        // duplicate look-ups by condition
    std::vector<CellView> cells;
    std::vector<QByteArray> longWayCells; // cells split by the quote rules
    BoundValues lineValues;
    std::vector<int> fieldIds; // the fields of lineValues, in order
    std::vector<int> shape;    // (update, field ids) of a line
    // The key is the shape, the value an index into bulk. An insert of fields 4 and 7 has the
    // shape {0, 4, 7}, an update of the same fields {1, 4, 7}.
    std::map<std::vector<int>, int> statementByShape;
    std::vector<std::unique_ptr<SQLiteBulkStatement>> bulk;
    // These two buffers are members so that their memory serves the next cell as well; a converted
    // number is swapped from the second into the first.
    QByteArray cellText;
    QByteArray converted;
};

// Replaces the text in place by its Julian day number. With the format dd.MM.yyyy, "01.01.2000"
// becomes "2451545"; an empty or unreadable date becomes "0".
void ImportRun::dayNumber(QByteArray *text)
{
    auto known = days.constFind(*text);
    if (known == days.constEnd()) {
        const QDate date = QDate::fromString(QString::fromUtf8(*text), uiPrefs::dateFormat);
        const QByteArray day = date.isValid() ? QByteArray::number(date.toJulianDay())
                                              : QByteArrayLiteral("0");
        // The clearing invalidates the iterator, which does no harm here because the insert below
        // sets it anew.
        if (days.size() >= 100000)
            days.clear();
        // a copy of its own, so the line buffer is not shared
        known = days.insert(QByteArray(text->constData(), text->size()), day);
    }
    importValues::copyBytes(text, known->constData(), known->size());
}

// Matches the header cells with the full field names, letter for letter. The header Name, Price,
// Other with fields Price and Name gives 0 -> Name and 1 -> Price, and column 2 is ignored. False
// means that no column fits.
bool ImportRun::mapColumns(const QStringList &header)
{
    for (omField *field : object->fields) {
        const int column = header.indexOf(field->fullName());
        // Of two fields with the same full name the first one keeps the column.
        if (column >= 0 && !columns.contains(column))
            columns.insert(column, field);
    }
    return !columns.isEmpty();
}

bool ImportRun::cacheFor(omField *field)
{
    if (field->type != Enums::FT_Object)
        return true;
    auto *link = static_cast<omObjLinkField *>(field);
    LinkCache cache;
    cache.targetObjId = link->linkedObjectId;
    omObject *target = host->objById(link->linkedObjectId);
    // An unknown target or one without a value field still gets a cache, an empty one with -1, and
    // linkId then answers -2 for a text in it.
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

// Has to run inside the import's transaction and before the first line, since linkId and
// addLinkObjectLine look texts up in these caches and do not load them.
bool ImportRun::fillLinkCaches()
{
    QList<omField *> links;
    for (omField *field : columns)
        if (field->type == Enums::FT_Object)
            links << field;
    // An object of type 2 needs the caches of its own two links, so they take the place of the
    // list gathered from the columns.
    if (object->type == 2)
        links = omObject::inLinkFields(object);
    for (omField *field : links)
        if (!cacheFor(field))
            return false;
    return true;
}

// Besides the results named at the declaration, -3 reports a database failure with *error set;
// callers test for it before they use the id.
int ImportRun::linkId(int fieldId, const QString &text, QString *error)
{
    if (!caches.contains(fieldId))
        return -2;
    // A reference, because a record created below has to be added to the stored cache and not to a
    // copy.
    LinkCache &cache = caches[fieldId];
    if (text.isEmpty())
        return -1;
    const auto found = cache.idByText.constFind(text);
    if (found != cache.idByText.constEnd())
        return found.value();
    if (cache.valueFieldId <= 0)
        return -2;
    // Runs at once even when the line's own statement is kept for later, since the line needs the
    // new id as its value. The shared transaction takes the record back if the import fails or is
    // cancelled.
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
    // The rowid is that of the last insert on this connection, so no other insert may come between
    // the two statements.
    const int id = schemaSql::firstValue(db, QStringLiteral("SELECT last_insert_rowid()"), {},
                                         &readError)
                       .toInt();
    if (!readError.isEmpty()) {
        *error = readError;
        return -3;
    }
    // The next line with this text finds the new record here instead of creating a second one.
    cache.idByText.insert(text, id);
    return id;
}

// Called in the checking modes, where the lines' statements wait until the file is read. A key
// that stands twice in the file but not in the table is therefore Fresh both times.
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
    // Bound by position, so the values must come in the order of the question marks in the
    // condition.
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec() || !query->next()) {
        *error = query->lastError().text();
        return Failed;
    }
    const int count = query->value(0).toInt();
    // Resets the look-up so that it holds no open read on the table while it waits for the next
    // line.
    query->finish();
    if (count < 1)
        return Fresh;
    // The update uses the same condition, so if three records match, all three are changed.
    if (mode == Enums::IM_Replace)
        return Update;
    ++skippedDuplicates;
    return Skip;
}

bool ImportRun::splitLine(const QByteArray &line, const QByteArray &sep, const QString &textSep,
                          int headerSize)
{
    cells.clear();
    const char *data = line.constData();
    const int size = line.size();
    const char *end = data + size;
    const char *from = data;
    for (;;) {
        // The separator must not be empty, as its first byte is read here; importData refuses an
        // empty one.
        const char *at = static_cast<const char *>(std::memchr(from, sep.at(0), size_t(end - from)));
        // a separator of more bytes has to follow in full
        while (at && sep.size() > 1
               && (end - at < sep.size() || std::memcmp(at, sep.constData(), size_t(sep.size())) != 0))
            at = static_cast<const char *>(std::memchr(at + 1, sep.at(0), size_t(end - at - 1)));
        if (!at)
            break;
        cells.push_back({from, int(at - from)});
        from = at + sep.size();
    }
    // What follows the last separator is a cell too, even when empty: "a;b;" gives three cells and
    // an empty line gives one.
    cells.push_back({from, int(end - from)});
    if (int(cells.size()) == headerSize)
        return true;
    // the long way: quoted cells may hold the separator
    const QStringList split = csvCells::line(QString::fromUtf8(line), textSep);
    if (split.size() != headerSize)
        return false;
    longWayCells.clear();
    for (const QString &cell : split)
        longWayCells.push_back(cell.toUtf8());
    cells.clear();
    // The views point into longWayCells, which therefore has to stay unchanged until the line is
    // handled.
    for (const QByteArray &cell : longWayCells)
        cells.push_back({cell.constData(), cell.size()});
    return true;
}

// Grows both vectors together and does not shrink them, so entries behind the current line's count
// may be left from a longer line. Callers must go by their count and not by the size.
BoundValue &ImportRun::slot(int n)
{
    if (int(lineValues.size()) <= n) {
        lineValues.resize(size_t(n) + 1);
        fieldIds.resize(size_t(n) + 1);
    }
    return lineValues[size_t(n)];
}

// A fieldId of -1 marks a value of the WHERE condition; it lies behind the counted fields and does
// not enter the shape.
void ImportRun::setText(int n, int fieldId, const char *data, int size)
{
    BoundValue &value = slot(n);
    value.isInteger = false;
    importValues::copyBytes(&value.text, data, size);
    fieldIds[size_t(n)] = fieldId;
}

void ImportRun::setInteger(int n, int fieldId, qint64 number)
{
    BoundValue &value = slot(n);
    // The text buffer is left as it is and can serve a later line.
    value.isInteger = true;
    value.integer = number;
    fieldIds[size_t(n)] = fieldId;
}

// Lines of one file can differ in their fields, because a link that cannot be resolved is left
// out, so there is one prepared statement per shape. The condition is not part of the key: it is
// the same for every update of a run. Returns -1 with *error set when the preparation fails.
int ImportRun::statementFor(int count, bool update, const QString &where, QString *error)
{
    shape.assign(1, int(update));
    shape.insert(shape.end(), fieldIds.begin(), fieldIds.begin() + count);
    const auto known = statementByShape.find(shape);
    if (known != statementByShape.end())
        return known->second;
    QStringList names;
    // The fields' question marks come first and those of the condition last, which fixes the order
    // of the bound values.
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
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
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

// Takes the line from lineValues. An update needs the vector cut to the fields plus the condition
// values, since its whole size is used; for an insert the count alone decides.
bool ImportRun::addStatement(int count, bool update, const QString &where, QString *error)
{
    const int index = statementFor(count, update, where, error);
    if (index < 0)
        return false;
    // Without a duplicate check no line looks at what an earlier one wrote, so
    // its statement runs at once (in the same transaction) instead of waiting.
    if (mode == Enums::IM_NoCheck)
        return runStatement(index, lineValues.data(), count, error);
    // an update also carries the values of its condition, set behind the fields
    const int total = update ? int(lineValues.size()) : count;
    // A copy, because the slots are overwritten by the next line.
    statements.push_back({index, BoundValues(lineValues.begin(), lineValues.begin() + total)});
    return true;
}

// Parameters are numbered from 1 and the values from 0. Every parameter is bound again on each
// run, so nothing of the previous line stays in the statement.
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

// Converts the cells of the mapped columns and hands the result to addStatement. True also covers
// a line that writes nothing, such as a skipped duplicate; false ends the whole import.
bool ImportRun::addObjectLine(QString *error)
{
    int count = 0;
    bool update = false;
    QByteArray key;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        if (it.key() >= int(cells.size()))
            continue;
        omField *field = it.value();
        const CellView cell = cells[size_t(it.key())];
        // Cells without a quote are copied as bytes, which spares them the way through QString.
        if (std::memchr(cell.data, '"', size_t(cell.size))) {
            const QString text = csvCells::unquoted(QString::fromUtf8(cell.data, cell.size));
            cellText = text.toUtf8();
        } else {
            importValues::copyBytes(&cellText, cell.data, cell.size);
        }
        const bool isLink = field->type == Enums::FT_Object;
        // Taken before the line breaks are replaced, so that the link is looked up by the text as
        // it stands in the file.
        const QString linkText = isLink ? QString::fromUtf8(cellText) : QString();
        // Text fields keep their line breaks; in the other types each one becomes three spaces.
        if (field->type != Enums::FT_Text && cellText.contains('\n'))
            cellText.replace('\n', "   ");
        if (field->type == Enums::FT_Date) {
            dayNumber(&cellText);
        } else if (field->type == Enums::FT_Number) {
            numbers.write(cellText.constData(), cellText.size(),
                          static_cast<omNumberField *>(field)->decimals, &converted);
            cellText.swap(converted);
        }
        // Stands after the conversions, so a date or number key is compared in the form in which
        // it is written. If the file has no column for the key field, no look-up takes place and
        // each line is inserted in every mode.
        if (mode != Enums::IM_NoCheck && field->id == keyId) {
            const Existing found = existing(keyCondition, {QString::fromUtf8(cellText)}, error);
            if (found == Failed)
                return false;
            if (found == Skip)
                return true;
            update = found == Update;
            // A copy of its own, since cellText is reused for the cells that follow.
            key = QByteArray(cellText.constData(), cellText.size());
        }
        if (isLink) {
            const int id = linkId(field->id, linkText, error);
            if (id == -3)
                return false;
            // An empty cell is stored as the link value -1, while -2 leaves the field out of the
            // statement.
            if (id != -2)
                setInteger(count++, field->id, id);
        } else if (omField::isOwnValueType(field->type)) {
            setText(count++, field->id, cellText.constData(), cellText.size());
        }
    }
    if (count == 0)
        return true;
    if (update) {
        // With two fields, slots 0 and 1 hold their values and slot 2 the key, matching SET ... =
        // ?, ... = ? WHERE ... = ?. The resizing drops what a longer line left behind, because
        // addStatement takes the full size of an update.
        setText(count, -1, key.constData(), key.size());
        lineValues.resize(size_t(count) + 1);
        fieldIds.resize(size_t(count) + 1);
    }
    return addStatement(count, update, keyCondition, error);
}

// For an object of type 2 a record is identified by its pair of links instead of a key field. The
// list must hold two links, which importData checks before the first line.
bool ImportRun::addLinkObjectLine(QString *error)
{
    const QList<omField *> links = omObject::inLinkFields(object);
    int linkColumn[2] = {-1, -1};
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
        for (int i = 0; i < 2; ++i)
            if (it.value() == links.at(i))
                linkColumn[i] = it.key();
    const int cellCount = int(cells.size());
    // A line is written when both links have a cell; otherwise it is passed over without an error.
    if (linkColumn[0] < 0 || linkColumn[1] < 0 || linkColumn[0] >= cellCount
        || linkColumn[1] >= cellCount)
        return true;
    int ids[2];
    QString linkTexts[2];
    for (int i = 0; i < 2; ++i) {
        const CellView cell = cells[size_t(linkColumn[i])];
        linkTexts[i] = QString::fromUtf8(cell.data, cell.size);
        // The ids are looked up here without creating anything, so the duplicate check can come
        // first and a skipped line adds no linked records. A text not in the cache gives -1.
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
        // Here a missing linked record is created; for an empty text linkId returns -1 again and
        // that is stored.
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
        // The condition gets the ids used in the look-up, in the same order, so the update reaches
        // the records that were counted.
        setInteger(count, -1, ids[0]);
        setInteger(count + 1, -1, ids[1]);
        lineValues.resize(size_t(count) + 2);
        fieldIds.resize(size_t(count) + 2);
    }
    return addStatement(count, update, where, error);
}

bool ImportRun::addLine(QString *error)
{
    return object->type == 2 ? addLinkObjectLine(error) : addObjectLine(error);
}
}

// The parts are object id, table name, mode, encoding, the total shown in the progress, separator
// and file path. The answer is "13" after a finished or cancelled import. An empty return means
// that a response has already been sent from here.
QString Germ::importData(const QStringList &parts)
{
    auto fail = [this](const QString &text) {
        mainWindow->Response(Enums::RC_ImportError, text.toUtf8());
        return QString();
    };
    sqlIdent::Table table;
    // an empty separator could never cut a line
    if (parts.size() != 7 || !sqlIdent::parseTable(parts.at(1), &table) || parts.at(5).isEmpty())
        return fail(Str::wrongRequestFormat());
    int objectId = -1;
    omObject *object = sqlIdent::parseId(parts.at(0), &objectId) ? mainWindow->objById(objectId)
                                                                  : nullptr;
    if (!object)
        return fail(Str::objectNotFound());
    SmartFile file(parts.at(6));
    if (!file.open(QIODevice::ReadOnly))
        return fail(trText("Unable to open file") + QLatin1Char(' ') + parts.at(6));
    QTextCodec *codec = QTextCodec::codecForName(parts.at(3).toLatin1());
    if (!codec)
        return fail(trText("Unknown text encoding: %1").arg(parts.at(3)));
    // A text that is not a number reads as 0 and goes through the same test.
    int mode = parts.at(2).toInt();
    if (mode != Enums::IM_NoCheck && mode != Enums::IM_Replace)
        mode = Enums::IM_Skip;
    const QString sep = parts.at(5);
    if (isMultiByte(codec)) {
        file.decodeToUtf8(codec);
        codec = QTextCodec::codecForMib(106);
    }
    // Has to follow the switch of the codec, because the separator must be in the encoding of the
    // bytes that are now read.
    file.setSeparator(codec->fromUnicode(sep));

    // From here on the progress lets events through: no other request may start.
    const ImportBusy busy;
    QTimer timer(this);
    connect(&timer, &QTimer::timeout, this, &Germ::importProgressTimeout);
    timer.start(1000);
    // The unique connection keeps a cancel from arriving twice if this object is already
    // connected.
    connect(mainWindow, &MainHost::ProgressCancel, this, &Germ::importProgressCanceled,
            Qt::UniqueConnection);
    mainWindow->showProgress(true, false, true);
    mainWindow->setProgressText(trText("Data import"));
    progressFormat = trText("Data import (%1 of %2)");
    progressTotal = parts.at(4);
    // A cancel left from an earlier import would otherwise end this one at its first line.
    importCanceled = false;
    // Used on every way out from here. The empty format also turns a late timeout into a no-op.
    auto stopProgress = [&]() {
        progressFormat.clear();
        timer.stop();
        disconnect(mainWindow, &MainHost::ProgressCancel, this, &Germ::importProgressCanceled);
    };
    auto tooLong = [&]() {
        stopProgress();
        return fail(Str::databaseOperationFailed() + QLatin1Char('\n')
                    + trText("A line of the file is too long"));
    };

    QByteArray bytes;
    if (file.readRecord(&bytes) < 0)
        return tooLong();
    const QStringList header = csvCells::header(codec->toUnicode(bytes).trimmed(), sep);
    QSqlDatabase db = mainWindow->openDatabase(true);
    ImportRun run(mainWindow, object, table.sql(), mode, db);
    // No column fits a field: the request is answered here as finished, before a transaction is
    // begun.
    if (!run.mapColumns(header)) {
        stopProgress();
        mainWindow->Response(Enums::RC_ImportData, QByteArrayLiteral("13"));
        return QString();
    }
    if (!db.isOpen()) {
        stopProgress();
        return fail(Str::databaseOperationFailed());
    }
    // Everything the import writes, linked records included, shares one transaction.
    db.transaction();
    // The prepared statements are let go first, then the transaction is undone, then the error is
    // sent. The caller passes the error text in, so it is read before the rollback can change it.
    auto rollBack = [&](const QString &error) {
        run.releaseQueries();
        db.rollback();
        stopProgress();
        return fail(Str::databaseOperationFailed() + QLatin1Char('\n') + error);
    };
    if (!run.fillLinkCaches())
        return rollBack(db.lastError().text());
    const bool linkObject = object->type == 2;
    if (linkObject && omObject::inLinkFields(object).size() != 2) {
        stopProgress();
        db.rollback();
        return QStringLiteral("13");
    }

    const bool utf8 = codec->mibEnum() == 106;
    // splitLine works on UTF-8 lines, so it needs the separator in UTF-8 even when the file was
    // read with another encoding.
    const QByteArray utf8Sep = sep.toUtf8();
    QByteArray decoded;
    int count = 0;
    int wrongCount = 0;
    for (;;) {
        // The flag is set by a slot while the progress handles events. Both the linked records and
        // the lines already written are undone.
        if (importCanceled) {
            run.releaseQueries();
            db.rollback();
            stopProgress();
            return QStringLiteral("13");
        }
        ++count;
        if (count % 2 == 1) {
            progressDone = count;
            mainWindow->endProgress();
            // Goes back to the cancel branch at the top of the loop without reading another line.
            if (importCanceled)
                continue;
        }
        // 0 marks the end of the file and a negative result a line that is too long.
        const int read = file.readRecord(&bytes);
        if (read == 0)
            break;
        if (read < 0) {
            run.releaseQueries();
            db.rollback();
            return tooLong();
        }
        // Lines are handled as UTF-8; bytes that are that already are kept as they are.
        const QByteArray *line = &bytes;
        if (!utf8 || !importValues::plainUtf8(bytes.constData(), bytes.size())) {
            decoded = codec->toUnicode(bytes).toUtf8();
            line = &decoded;
        }
        // A line with the wrong number of cells is counted for the log and does not stop the
        // import.
        if (!run.splitLine(*line, utf8Sep, sep, header.size())) {
            ++wrongCount;
            continue;
        }
        QString error;
        if (!run.addLine(&error))
            return rollBack(error);
    }
    // Disconnects the cancel signal, so the kept statements below run to the end or to an error.
    stopProgress();
    mainWindow->setProgressText(trText("Database update"));
    file.close();
    if ((wrongCount || run.skippedDuplicates) && logger::instance())
        logger::instance()->write(
            QStringLiteral("Import skipped %1 lines of the wrong cell count and %2 duplicates")
                .arg(wrongCount)
                .arg(run.skippedDuplicates));
    // Runs the kept statements in the order of their lines; one failure takes back the whole
    // import.
    for (const Statement &statement : run.statements) {
        QString error;
        const bool ok = run.runStatement(statement.index, statement.values.data(),
                                         int(statement.values.size()), &error);
        mainWindow->endProgress();
        if (!ok)
            return rollBack(error);
    }
    // The statements are done with before the transaction ends.
    run.releaseQueries();
    if (!db.commit())
        return rollBack(db.lastError().text());
    return QStringLiteral("13");
}

void Germ::importProgressTimeout()
{
    // An empty format means that no file is being read. Both values go in with one call, so a
    // percent sign in the total is not taken for a placeholder.
    if (!progressFormat.isEmpty())
        mainWindow->setProgressText(progressFormat.arg(QString::number(progressDone), progressTotal));
}

// Sets the flag and leaves the rollback to the loop in importData, which owns the transaction.
void Germ::importProgressCanceled() { importCanceled = true; }

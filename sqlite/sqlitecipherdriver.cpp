/*
 * Opens, keys, re-keys and closes SQLite connections for Qt's SQL classes and answers their
 * questions about tables, columns and identifiers. open() reads the options, has openConnection()
 * get a handle through the codec VFS and then, given a password, has unlock() prove the key or
 * changeKey() store the database under another one and open it again. The handle, its serial and
 * the list of live results sit in a private struct that SQLiteResult shares. Transactions and
 * schema queries run through results made by createResult(). close() finalizes the registered
 * results before it lets the handle go.
 */
#include "sqlite/sqlitecipherdriver.h"

#include "sqlite/codecvfs.h"
#include "sqlite/rekeycopy.h"
#include "sqlite/sqlitecipherdriverprivate.h"
#include "sqlite/sqlitecollations.h"
#include "sqlite/sqliteconnectoptions.h"
#include "sqlite/sqlitedeclaredtype.h"
#include "sqlite/sqliteerror.h"
#include "sqlite/sqliterekey.h"
#include "sqlite/sqliteresult.h"
#include "sqlite/unicodeextension.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFile>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("SQLiteCipherDriver", source);
}

// Counts up from 1, so 0 stays free to mean "closed". The counter is atomic because drivers in
// different threads may open at the same time.
quint64 nextOpenSerial()
{
    static QAtomicInteger<quint64> last;
    return ++last;
}

// Gives the two pointer types the names under which a QVariant from handle() reports them.
// Registering a type again is harmless, so both constructors call this.
void registerMetaTypes()
{
    qRegisterMetaType<sqlite3 *>("sqlite3*");
    qRegisterMetaType<sqlite3_stmt *>("sqlite3_stmt*");
}

} // namespace

SQLiteCipherDriver::SQLiteCipherDriver(QObject *parent)
    : QSqlDriver(parent), d(new SQLiteCipherDriverPrivate)
{
    registerMetaTypes();
}

SQLiteCipherDriver::SQLiteCipherDriver(sqlite3 *connection, QObject *parent)
    : QSqlDriver(parent), d(new SQLiteCipherDriverPrivate)
{
    registerMetaTypes();
    d->access = connection;
    // The adopted connection gets a serial like an opened one, so a change stamp can be taken of
    // it.
    d->openSerial = nextOpenSerial();
    setOpen(true);
    setOpenError(false);
}

// Defined here because unique_ptr needs the complete private struct to delete it, and the header
// only declares that struct.
SQLiteCipherDriver::~SQLiteCipherDriver() = default;

// Features left out shape what Qt does: without NamedPlaceholders it rewrites named placeholders
// to positional ones before prepare(), and the lack of QuerySize matches SQLiteResult::size()
// returning -1.
bool SQLiteCipherDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LastInsertId:
    case SimpleLocking:
    case LowPrecisionNumbers:
    case FinishQuery:
        return true;
    default:
        return false;
    }
}

bool SQLiteCipherDriver::open(const QString &db, const QString &, const QString &password,
                              const QString &, int, const QString &options)
{
    if (isOpen())
        close();

    const SQLiteConnectOptions parsed = SQLiteConnectOptions::parse(options);
    // This setting is process-wide and affects connections opened after it, so each open sets it
    // either way before sqlite3_open_v2 runs.
    sqlite3_enable_shared_cache(parsed.sharedCache);

    int flags = parsed.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (parsed.uri)
        flags |= SQLITE_OPEN_URI;
    if (!openConnection(db, flags, parsed.busyTimeout))
        return false;
    // Without a password the connection stays unkeyed and a key option has no effect.
    if (password.isEmpty())
        return true;

    const QByteArray key = keyBytes(password);
    // The cases that replace an existing key unlock with the old one first, and a failure there
    // ends the open before the file is touched. With password "old" and QSQLITE_UPDATE_KEY=new,
    // unlock() proves "old", then changeKey() copies the data under "new", opens the file again
    // and unlocks it with "new".
    switch (parsed.keyMode) {
    case SQLiteConnectOptions::KeyNone:
        return unlock(key);
    case SQLiteConnectOptions::KeyCreate:
        return changeKey(db, flags, parsed.busyTimeout, key);
    case SQLiteConnectOptions::KeyUpdate:
        return unlock(key) && changeKey(db, flags, parsed.busyTimeout, keyBytes(parsed.newKey));
    case SQLiteConnectOptions::KeyRemove:
        return unlock(key) && changeKey(db, flags, parsed.busyTimeout, QByteArray());
    }
    return false;
}

// Databases keyed by the program depend on this rule: as many bytes of the UTF-8 form
// as the text has UTF-16 code units.
QByteArray SQLiteCipherDriver::keyBytes(const QString &password)
{
    // ASCII text passes whole. "é1" has 2 code units but 3 UTF-8 bytes, so the key is the first 2
    // bytes, those of "é".
    return password.toUtf8().left(password.size());
}

// Gets a handle ready for use but not yet keyed. It serves both a first open and the second one
// after a re-key, and each success takes a new serial.
bool SQLiteCipherDriver::openConnection(const QString &db, int flags, int busyTimeout)
{
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(db.toUtf8().constData(), &handle, flags, codecVfsName()) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. It carries the message, so
        // the error is built before the handle is closed.
        setLastError(sqliteError(handle, text("Error opening database"), QSqlError::ConnectionError));
        sqlite3_close(handle);
        setOpenError(true);
        return false;
    }
    d->access = handle;
    d->openSerial = nextOpenSerial();
    // A re-key that was cut short leaves its copy beside the database, after a
    // key removal with every row in the clear.
    const char *file = sqlite3_db_filename(handle, "main");
    // The name is null or empty for in-memory and temporary databases, which have no folder to
    // look in.
    if (file && *file)
        rekeyCopy::removeStale(QFile::decodeName(file));
    sqlite3_busy_timeout(handle, busyTimeout);
    setOpen(true);
    setOpenError(false);
    // The extension is initialised on the handle itself, then the driver's UTF-16
    // "NOCASE" replaces the extension's.
    unicodeExtensionInit(handle, nullptr, nullptr);
    registerCollations(handle);
    return true;
}

// Keys the connection and proves the key on the schema. A keyed connection keeps its
// temporary data in memory, where it is not written out unencrypted.
bool SQLiteCipherDriver::unlock(const QByteArray &key)
{
    const auto run = [this](const char *sql) {
        return sqlite3_exec(d->access, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // The key is set first because the count has to read the database through it. The chain stops
    // at the first step that fails.
    if (codecVfsSetKey(d->access, key) == SQLITE_OK && run("SELECT count(*) FROM sqlite_master LIMIT 1")
        && run("PRAGMA temp_store=MEMORY"))
        return true;
    // Locked: the handle stays open until close, and nothing runs on it.
    setLastError(sqliteError(d->access, text("Invalid password"), QSqlError::ConnectionError));
    // In Qt, setOpenError(true) also marks the driver as not open, so setOpen(true) must follow
    // it. Otherwise close() would return early and leave the handle open.
    setOpenError(true);
    setOpen(true);
    return false;
}

// On failure the database and the connection stay as they were.
bool SQLiteCipherDriver::changeKey(const QString &db, int flags, int busyTimeout, const QByteArray &newKey)
{
    QString message;
    if (!sqliteRekey(d->access, newKey, &message)) {
        setLastError(QSqlError(text("Unable to change the database key"), message, QSqlError::ConnectionError));
        return false;
    }
    // The handle still reads the file that was replaced.
    close();
    // A new handle knows no key, so it is unlocked with the new one. After a key removal newKey is
    // empty and the plain file needs no unlocking.
    return openConnection(db, flags, busyTimeout) && (newKey.isEmpty() || unlock(newKey));
}

// Does nothing on a closed driver, so it may be called repeatedly. A connection whose key was
// refused still counts as open and is closed here too.
void SQLiteCipherDriver::close()
{
    if (!isOpen())
        return;
    // sqlite3_close refuses a connection that still has unfinalized statements. The results stay
    // in the list and can prepare again once the driver is reopened.
    for (SQLiteResult *result : qAsConst(d->results))
        result->finalize();
    if (sqlite3_close(d->access) != SQLITE_OK)
        setLastError(sqliteError(d->access, text("Error closing database"), QSqlError::ConnectionError));
    d->access = nullptr;
    d->openSerial = 0;
    setOpen(false);
    setOpenError(false);
}

// The new result enters itself in the driver's list, and the caller owns it.
QSqlResult *SQLiteCipherDriver::createResult() const
{
    return new SQLiteResult(this);
}

// Holds a null pointer while the driver is closed.
QVariant SQLiteCipherDriver::handle() const
{
    return QVariant::fromValue(d->access);
}

quint64 SQLiteCipherDriver::openSerial() const
{
    return d->openSerial;
}

// A refused key leaves the driver open with an open error, so both states are checked. The failure
// text is translated only when it is needed.
bool SQLiteCipherDriver::runTransactionStatement(const QString &statement, const char *failureText)
{
    if (!isOpen() || isOpenError())
        return false;
    QSqlQuery query(createResult());
    if (!query.exec(statement)) {
        setLastError(QSqlError(text(failureText), query.lastError().databaseText(),
                               QSqlError::TransactionError));
        return false;
    }
    return true;
}

bool SQLiteCipherDriver::beginTransaction()
{
    return runTransactionStatement(QStringLiteral("BEGIN"), "Unable to begin transaction");
}

bool SQLiteCipherDriver::commitTransaction()
{
    return runTransactionStatement(QStringLiteral("COMMIT"), "Unable to commit transaction");
}

bool SQLiteCipherDriver::rollbackTransaction()
{
    return runTransactionStatement(QStringLiteral("ROLLBACK"), "Unable to rollback transaction");
}

QStringList SQLiteCipherDriver::tables(QSql::TableType type) const
{
    QStringList names;
    if (!isOpen())
        return names;
    // Stays empty when neither tables nor views are asked for. With SystemTables alone no query
    // runs and the list is just "sqlite_master".
    QString condition;
    if ((type & QSql::Tables) && (type & QSql::Views))
        condition = QStringLiteral("type='table' OR type='view'");
    else if (type & QSql::Tables)
        condition = QStringLiteral("type='table'");
    else if (type & QSql::Views)
        condition = QStringLiteral("type='view'");
    if (!condition.isEmpty()) {
        QSqlQuery query(createResult());
        query.setForwardOnly(true);
        // arg() fills both places of %1, so the same condition filters the main and the temporary
        // schema.
        if (query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE %1 UNION ALL "
                                      "SELECT name FROM sqlite_temp_master WHERE %1")
                           .arg(condition))) {
            while (query.next())
                names.append(query.value(0).toString());
        }
    }
    if (type & QSql::SystemTables)
        names.append(QStringLiteral("sqlite_master"));
    return names;
}

QSqlIndex SQLiteCipherDriver::tableInfo(const QString &tableName, bool keyColumnsOnly) const
{
    QString table = tableName;
    if (isIdentifierEscaped(table, QSqlDriver::TableName))
        table = stripDelimiters(table, QSqlDriver::TableName);
    QString schema;
    const int dot = table.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        schema = table.left(dot + 1);
        table = table.mid(dot + 1);
    }

    QSqlQuery query(createResult());
    query.setForwardOnly(true);
    query.exec(QLatin1String("PRAGMA ") + schema + QLatin1String("table_info (")
               + escapeIdentifier(table, QSqlDriver::TableName) + QLatin1Char(')'));
    QSqlIndex index;
    while (query.next()) {
        // The position counts from 1 within the primary key and is 0 for other columns.
        const bool key = query.value(5).toInt() != 0;
        if (keyColumnsOnly && !key)
            continue;
        const QString declared = query.value(2).toString().toLower();
        QSqlField field(query.value(1).toString(), sqliteDeclaredType(declared));
        // Only a key column declared exactly "integer", in either case, is marked as filled in by
        // SQLite; "int" is not.
        field.setAutoValue(key && declared == QLatin1String("integer"));
        field.setRequired(query.value(3).toInt() != 0);
        field.setDefaultValue(query.value(4));
        index.append(field);
    }
    return index;
}

QSqlIndex SQLiteCipherDriver::primaryIndex(const QString &table) const
{
    return isOpen() ? tableInfo(table, true) : QSqlIndex();
}

QSqlRecord SQLiteCipherDriver::record(const QString &table) const
{
    return isOpen() ? QSqlRecord(tableInfo(table, false)) : QSqlRecord();
}

QString SQLiteCipherDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    const QChar quote = QLatin1Char('"');
    // A quote at either end counts as already escaped, so escaping a result again leaves it
    // unchanged.
    if (identifier.isEmpty() || identifier.startsWith(quote) || identifier.endsWith(quote))
        return identifier;
    QString escaped = identifier;
    // Inner quotes are doubled before others are added, or the added ones would be doubled too.
    // The dot comes last and splits the quoted text into parts: a.b becomes "a"."b", and a"b
    // becomes "a""b".
    escaped.replace(quote, QLatin1String("\"\""));
    escaped = quote + escaped + quote;
    escaped.replace(QLatin1Char('.'), QLatin1String("\".\""));
    return escaped;
}

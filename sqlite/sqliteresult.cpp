/*
 * Runs one SQLite statement for a Qt query. prepare() compiles the text, and exec() binds the
 * values and steps once, so errors and column types are known before the caller asks for a row.
 * That first row waits in firstRow until gotoNext() hands it out; later calls step the statement
 * themselves. Each result is registered with its driver, which finalizes the statement when the
 * connection closes.
 */
#include "sqlite/sqliteresult.h"

#include "sqlite/sqlitecipherdriver.h"
#include "sqlite/sqlitecipherdriverprivate.h"
#include "sqlite/sqlitedeclaredtype.h"
#include "sqlite/sqliteerror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlField>

#include <sqlite3.h>

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("SQLiteResult", source);
}

// Serves columns without a declared type, such as expressions. NULL and the -1 of an empty result
// give Invalid.
QVariant::Type storageType(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER: return QVariant::Int;
    case SQLITE_FLOAT: return QVariant::Double;
    case SQLITE_TEXT: return QVariant::String;
    case SQLITE_BLOB: return QVariant::ByteArray;
    default: return QVariant::Invalid;
    }
}

// For texts made on the spot: SQLITE_TRANSIENT has SQLite copy them before the temporary string
// dies. The length is in bytes, so "abc" counts 6.
int bindCopiedText(sqlite3_stmt *stmt, int position, const QString &value)
{
    return sqlite3_bind_text16(stmt, position, value.utf16(), value.size() * int(sizeof(QChar)),
                               SQLITE_TRANSIENT);
}

} // namespace

SQLiteResult::SQLiteResult(const SQLiteCipherDriver *driver)
    : SqlCachedResult(driver)
{
    driver->d->results.append(this);
}

// Leaves the driver's list first, or a later close() would call finalize() on a destroyed result.
// Without a driver there is no list to leave.
SQLiteResult::~SQLiteResult()
{
    if (SQLiteCipherDriver *driver = ownDriver())
        driver->d->results.removeOne(this);
    finalize();
}

// The cast holds because the constructor accepts no other kind of driver.
SQLiteCipherDriver *SQLiteResult::ownDriver() const
{
    return const_cast<SQLiteCipherDriver *>(static_cast<const SQLiteCipherDriver *>(driver()));
}

// The driver's current handle: a connection closed and opened again gets a new one.
sqlite3 *SQLiteResult::connection() const
{
    const SQLiteCipherDriver *driver = ownDriver();
    return driver ? driver->d->access : nullptr;
}

// May be called repeatedly: the driver's close(), prepare(), fail() and the destructor all use it.
// The null pointer it leaves makes fetchRow() report "No query".
void SQLiteResult::finalize()
{
    if (stmt) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
}

// The error is built before the statement is finalized, while the connection's message still
// belongs to the failure.
void SQLiteResult::fail(const char *driverText, int code)
{
    setLastError(sqliteError(connection(), text(driverText), QSqlError::StatementError, code));
    finalize();
}

QVariant SQLiteResult::handle() const
{
    return QVariant::fromValue(stmt);
}

bool SQLiteResult::prepare(const QString &query)
{
    // Rejects a connection whose key was refused, which is open but has an open error.
    if (!driver() || !driver()->isOpen() || driver()->isOpenError())
        return false;

    finalize();
    columnInfo.clear();
    firstRowPending = false;
    firstRowStatus = false;
    cleanup();
    setSelect(false);

    const void *tail = nullptr;
    // The length counts the terminating zero, which spares SQLite a copy of the text. A blank or
    // comment-only query succeeds here with a null statement and fails later in fetchRow().
    const int rc = sqlite3_prepare16_v2(connection(), query.constData(),
                                        (query.size() + 1) * int(sizeof(QChar)), &stmt, &tail);
    if (rc != SQLITE_OK) {
        fail("Unable to execute statement", rc);
        return false;
    }
    // SQLite compiles only the first statement and points tail at the rest. "SELECT 1; " passes,
    // while "SELECT 1; SELECT 2" is refused before either part has run.
    if (tail && !QString(static_cast<const QChar *>(tail)).trimmed().isEmpty()) {
        fail("Unable to execute multiple statements at a time", SQLITE_MISUSE);
        return false;
    }
    return true;
}

// Byte arrays and strings are bound in place with SQLITE_STATIC, so boundKeep must stay unchanged
// while the statement may read them. A failure finalizes the statement, and the query must then be
// prepared again.
bool SQLiteResult::bindValues()
{
    for (int i = 0; i < boundKeep.size(); ++i) {
        const QVariant &value = boundKeep.at(i);
        // SQLite numbers its parameters from 1.
        const int position = i + 1;
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt, position);
        } else {
            switch (value.userType()) {
            case QMetaType::QByteArray: {
                const auto *bytes = static_cast<const QByteArray *>(value.constData());
                rc = sqlite3_bind_blob(stmt, position, bytes->constData(), bytes->size(), SQLITE_STATIC);
                break;
            }
            case QMetaType::Int:
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, position, value.toInt());
                break;
            // An unsigned value such as 4294967295 does not fit a 32-bit int, so it is bound as 64
            // bits.
            case QMetaType::UInt:
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(stmt, position, value.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(stmt, position, value.toDouble());
                break;
            case QMetaType::QString: {
                const auto *string = static_cast<const QString *>(value.constData());
                rc = sqlite3_bind_text16(stmt, position, string->utf16(),
                                         string->size() * int(sizeof(QChar)), SQLITE_STATIC);
                break;
            }
            case QMetaType::QTime:
                rc = bindCopiedText(stmt, position, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
                break;
            case QMetaType::QDateTime:
                rc = bindCopiedText(stmt, position,
                                    value.toDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")));
                break;
            default:
                rc = bindCopiedText(stmt, position, value.toString());
                break;
            }
        }
        if (rc != SQLITE_OK) {
            fail("Unable to bind parameters", rc);
            return false;
        }
    }
    return true;
}

bool SQLiteResult::exec()
{
    // Keeps the values alive as long as the statement may use them, since bindValues() binds some
    // without a copy.
    boundKeep = boundValues();
    firstRowPending = false;
    firstRowStatus = false;
    columnInfo.clear();
    clearValues();
    // Cleared here because the check after the first fetch reads lastError() to tell success from
    // failure.
    setLastError(QSqlError());

    // sqlite3_reset repeats the error of a failed step, but fetchRow() has already reset after
    // one, so an old error does not stop a new run.
    const int rc = sqlite3_reset(stmt);
    if (rc != SQLITE_OK) {
        fail("Unable to reset statement", rc);
        setActive(false);
        return false;
    }
    // SQLite would treat a missing value as NULL, so the counts must agree. The statement is kept
    // here, and exec() can be tried again with the right number of values.
    if (sqlite3_bind_parameter_count(stmt) != boundKeep.size()) {
        setLastError(QSqlError(text("Parameter count mismatch"), QString(), QSqlError::StatementError));
        setActive(false);
        return false;
    }
    if (!bindValues()) {
        setActive(false);
        return false;
    }

    // Returns false both for an empty result and for an error, so its value is only stored and
    // lastError() decides.
    firstRowStatus = fetchRow(firstRow, 0, true);
    if (lastError().isValid()) {
        setSelect(false);
        setActive(false);
        return false;
    }
    // A statement without result columns, such as a plain INSERT, leaves columnInfo empty and so
    // does not count as a select.
    setSelect(!columnInfo.isEmpty());
    setActive(true);
    return true;
}

bool SQLiteResult::reset(const QString &query)
{
    return prepare(query) && exec();
}

bool SQLiteResult::gotoNext(ValueCache &values, int index)
{
    return fetchRow(values, index, false);
}

// Steps the statement and writes the row into values from slot index on. With initial set, the row
// is stepped ahead for exec() and the next call hands it out instead of stepping.
bool SQLiteResult::fetchRow(ValueCache &values, int index, bool initial)
{
    if (firstRowPending) {
        firstRowPending = false;
        for (int i = 0; i < firstRow.size(); ++i)
            values[i] = firstRow.at(i);
        // For an empty result this is false, and no step is made: stepping a statement that was
        // reset at its end would run it again.
        return firstRowStatus;
    }
    firstRowPending = initial;
    if (initial) {
        firstRow.clear();
        firstRow.resize(sqlite3_column_count(stmt));
    }
    if (!stmt) {
        setLastError(QSqlError(text("Unable to fetch row"), text("No query"),
                               QSqlError::ConnectionError));
        setAt(QSql::AfterLastRow);
        return false;
    }

    const int rc = sqlite3_step(stmt);
    switch (rc) {
    case SQLITE_ROW:
        if (columnInfo.isEmpty())
            fillColumnInfo(false);
        // A negative index means the caller wants to move on without the values.
        if (index < 0 && !initial)
            return true;
        for (int column = 0, count = sqlite3_column_count(stmt); column < count; ++column)
            readColumn(values, index + column, column);
        return true;
    case SQLITE_DONE:
        if (columnInfo.isEmpty())
            fillColumnInfo(true);
        setAt(QSql::AfterLastRow);
        // Readies the statement for another exec() without preparing it again.
        sqlite3_reset(stmt);
        return false;
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT: {
        // The reset returns the code of the failed step. The statement stays prepared, so it can
        // be run again, for instance with other values after a broken constraint.
        const int code = sqlite3_reset(stmt);
        setLastError(sqliteError(connection(), text("Unable to fetch row"),
                                 QSqlError::ConnectionError, code));
        setAt(QSql::AfterLastRow);
        return false;
    }
    default:
        // Here the code comes from the step itself, so the message is read before the reset.
        setLastError(sqliteError(connection(), text("Unable to fetch row"),
                                 QSqlError::ConnectionError, rc));
        sqlite3_reset(stmt);
        setAt(QSql::AfterLastRow);
        return false;
    }
}

// Chooses by the storage class of this very value, not by the declared type, so one column can
// give different types in different rows. Integers are delivered as 64 bits.
void SQLiteResult::readColumn(ValueCache &values, int slot, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        values[slot] = qlonglong(sqlite3_column_int64(stmt, column));
        break;
    case SQLITE_FLOAT:
        // The precision policy affects floating-point values only. With LowPrecisionInt32 a stored
        // 2.7 arrives as 2.
        switch (numericalPrecisionPolicy()) {
        case QSql::LowPrecisionInt32: values[slot] = sqlite3_column_int(stmt, column); break;
        case QSql::LowPrecisionInt64: values[slot] = qlonglong(sqlite3_column_int64(stmt, column)); break;
        default: values[slot] = sqlite3_column_double(stmt, column); break;
        }
        break;
    case SQLITE_NULL:
        // A null variant of type String, for which isNull() is true.
        values[slot] = QVariant(QVariant::String);
        break;
    case SQLITE_BLOB:
        values[slot] = QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                  sqlite3_column_bytes(stmt, column));
        break;
    default: {
        const auto *units = static_cast<const QChar *>(sqlite3_column_text16(stmt, column));
        // The text is copied because SQLite's buffer lasts only until the next step or reset.
        // Bytes are halved to code units.
        values[slot] = QString(units, sqlite3_column_bytes16(stmt, column) / int(sizeof(QChar)));
        break;
    }
    }
}

// Describes the columns once per run, at the first step. A storage class exists only on a current
// row, so an empty result passes true and gets -1 for it.
void SQLiteResult::fillColumnInfo(bool emptyResult)
{
    const int count = sqlite3_column_count(stmt);
    if (count <= 0)
        return;
    for (int column = 0; column < count; ++column) {
        QString name = QString(static_cast<const QChar *>(sqlite3_column_name16(stmt, column)));
        name.remove(QLatin1Char('"'));
        const QString declared =
            QString(static_cast<const QChar *>(sqlite3_column_decltype16(stmt, column)));
        const int storageClass = emptyResult ? -1 : sqlite3_column_type(stmt, column);
        // An expression such as count(*) has no declared type, so the value in the first row
        // decides: Int here, or Invalid if there is no row.
        QSqlField field(name, declared.isEmpty() ? storageType(storageClass)
                                                 : sqliteDeclaredType(declared));
        field.setSqlType(storageClass);
        columnInfo.append(field);
    }
    init(count);
}

// SQLite finds rows as it steps and cannot tell their number beforehand.
int SQLiteResult::size()
{
    return -1;
}

// Counts for the connection's latest INSERT, UPDATE or DELETE, which another result may have run,
// so read it right after exec().
int SQLiteResult::numRowsAffected()
{
    return sqlite3_changes(connection());
}

QSqlRecord SQLiteResult::record() const
{
    return isActive() && isSelect() ? columnInfo : QSqlRecord();
}

// The rowid belongs to the connection, not to this statement. It is 0 before the first insert,
// which gives an invalid variant.
QVariant SQLiteResult::lastInsertId() const
{
    if (isActive()) {
        const qint64 id = sqlite3_last_insert_rowid(connection());
        if (id)
            return id;
    }
    return QVariant();
}

void SQLiteResult::virtual_hook(int, void *)
{
}

// Ends the statement's read and releases its lock, but keeps it prepared for the next exec().
void SQLiteResult::detachFromResultSet()
{
    if (stmt)
        sqlite3_reset(stmt);
}

#pragma once

#include <QMetaType>
#include <QSqlDriver>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;
Q_DECLARE_OPAQUE_POINTER(sqlite3 *)
Q_DECLARE_METATYPE(sqlite3 *)
Q_DECLARE_OPAQUE_POINTER(sqlite3_stmt *)
Q_DECLARE_METATYPE(sqlite3_stmt *)

struct SQLiteCipherDriverPrivate;
class SQLiteResult;

// The program's Qt SQL driver over SQLite, registered as "VSQLITE". Every connection
// it opens carries the collations "LOCALE" and "NOCASE" and the Unicode SQL functions.
// The password of an open is the database key: the connection is keyed with it, or,
// with a key option, the database is encrypted, re-keyed or decrypted.
class SQLiteCipherDriver : public QSqlDriver
{
    Q_OBJECT
    friend class SQLiteResult;

public:
    explicit SQLiteCipherDriver(QObject *parent = nullptr);
    // Adopts a connection that is already open, as it is.
    explicit SQLiteCipherDriver(sqlite3 *connection, QObject *parent = nullptr);
    ~SQLiteCipherDriver() override;

    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlIndex primaryIndex(const QString &table) const override;
    QSqlRecord record(const QString &table) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    QVariant handle() const override;
    // A number no other open of any connection of the process has had; 0
    // while closed. What was learnt of an open is known to be of this one.
    quint64 openSerial() const;
    bool hasFeature(DriverFeature feature) const override;
    void close() override;
    QSqlResult *createResult() const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host,
              int port, const QString &options) override;

private:
    static QByteArray keyBytes(const QString &password);
    bool openConnection(const QString &db, int flags, int busyTimeout);
    bool unlock(const QByteArray &key);
    bool changeKey(const QString &db, int flags, int busyTimeout, const QByteArray &newKey);
    bool runTransactionStatement(const QString &statement, const char *failureText);
    QSqlIndex tableInfo(const QString &table, bool keyColumnsOnly) const;

    std::unique_ptr<SQLiteCipherDriverPrivate> d;
};

#pragma once

// Header-only: a test that includes it links SQLite (veko_sqlite does).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

// A connection by SQLite's own interface, for fixtures and for looking at database
// files beside the program's driver; a null vfs is SQLite's default one.
class RawSQLite
{
public:
    explicit RawSQLite(const QString &path, const char *vfs = nullptr,
                       int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, vfs) == SQLITE_OK;
    }
    ~RawSQLite() { sqlite3_close(db); }
    RawSQLite(const RawSQLite &) = delete;
    RawSQLite &operator=(const RawSQLite &) = delete;

    sqlite3 *handle() const { return db; }
    bool isOpen() const { return opened; }
    QString message() const { return QString::fromUtf8(sqlite3_errmsg(db)); }

    bool exec(const QString &sql) const
    {
        return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The first column of the first row as text; empty when the statement fails.
    QString text(const QString &sql) const
    {
        sqlite3_stmt *statement = nullptr;
        QString result;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return result;
    }

    // Table t1 with rows of text that the encryption tests look for in files.
    bool fillSecretRows(int rows) const
    {
        bool ok = exec("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT)") && exec("BEGIN");
        for (int i = 0; ok && i < rows; ++i)
            ok = exec(QStringLiteral("INSERT INTO t1 (f1) VALUES ('%1%2 and some more words')")
                          .arg(QString::fromLatin1(secretMarker()))
                          .arg(i, 5, 10, QLatin1Char('0')));
        return ok && exec("COMMIT");
    }
    // The digest of t1 in row order, to compare contents across files.
    QString secretDigest() const
    {
        return text("SELECT count(*) || ':' || group_concat(f1, '|') FROM (SELECT f1 FROM t1 ORDER BY f0)");
    }

    static QByteArray secretMarker() { return QByteArrayLiteral("SECRET-ROW-"); }
    static QByteArray headerText() { return QByteArrayLiteral("SQLite format 3"); }

    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    sqlite3 *db = nullptr;
    bool opened = false;
};

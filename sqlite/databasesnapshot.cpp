/*
 * Works on SQLite files that Qt connections already have open, through the raw handle of each
 * connection. It maps open files to connection names, copies a live database with the backup API
 * under the same key, and removes a leftover rollback journal once it holds the exclusive lock.
 */
#include "sqlite/databasesnapshot.h"

#include "sqlite/codecvfs.h"
#include "sqlite/sqlitecipherdriver.h"
#include "sqlite/sqliteconnectoptions.h"

#include "core/trtext.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

static sqlite3 *connectionHandle(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The type name is checked before the cast, because another driver's handle holds a different
    // type. The handle stays the connection's and must not be closed by callers.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

QHash<QString, QString> databaseSnapshot::openFiles()
{
    QHash<QString, QString> files;
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString &name : names) {
        sqlite3 *handle = connectionHandle(QSqlDatabase::database(name, false));
        const char *file = handle ? sqlite3_db_filename(handle, "main") : nullptr;
        // An in-memory or temporary database has an empty file name.
        if (!file || !*file)
            continue;
        const QString path = QFileInfo(QString::fromUtf8(file)).canonicalFilePath();
        // With two connections on one file, the later name replaces the earlier.
        if (!path.isEmpty())
            files.insert(path, name);
    }
    return files;
}

bool databaseSnapshot::copy(const QString &connectionName, const QString &copyPath,
                            QString *error)
{
    sqlite3 *source = connectionHandle(QSqlDatabase::database(connectionName, false));
    const QString failed = trText(QStringLiteral("Cannot copy the open database: %1"));
    if (!source) {
        if (error)
            *error = failed.arg(connectionName);
        return false;
    }
    sqlite3 *target = nullptr;
    // The copy goes through the codec and takes the source's key: an encrypted
    // database never reaches an archive in plain text.
    int rc = sqlite3_open_v2(QFile::encodeName(copyPath).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, codecVfsName());
    if (rc == SQLITE_OK)
        rc = codecVfsCopyKey(source, target);
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
        if (!backup) {
            // A failed init leaves its error on the target connection, not on the source.
            rc = sqlite3_errcode(target);
        } else {
            // Another writer may hold the lock for a moment.
            for (int attempt = 0; attempt < 50; ++attempt) {
                // The -1 copies all remaining pages in one step. The pauses add up to about a
                // second, 50 times 20 ms, before the lock error stands.
                rc = sqlite3_backup_step(backup, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                    break;
                sqlite3_sleep(20);
            }
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
    }
    const QString message = QString::fromUtf8(rc == SQLITE_OK ? "" : sqlite3_errstr(rc));
    // Needed after a failed open too, since SQLite usually still returns a handle then; closing
    // null does nothing.
    sqlite3_close(target);
    if (rc != SQLITE_OK && error)
        *error = failed.arg(message);
    return rc == SQLITE_OK;
}

bool databaseSnapshot::removeStaleJournal(const QSqlDatabase &db)
{
    sqlite3 *handle = connectionHandle(db);
    const char *file = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    // BEGIN would fail inside an open transaction, so such a connection is left alone.
    if (!file || !*file || !sqlite3_get_autocommit(handle))
        return false;
    const QString journal = QFile::decodeName(file) + QStringLiteral("-journal");
    if (!QFileInfo(journal).exists())
        return false;
    // Taking the lock rolls a hot journal back and removes it; whatever is
    // still there while no other connection can write is no one's. A writer
    // at work keeps its journal, and the opening does not wait for it.
    sqlite3_busy_timeout(handle, 0);
    bool removed = false;
    if (sqlite3_exec(handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        // Checked again because BEGIN may itself have removed the journal; the result is true only
        // when the file was deleted here.
        removed = QFileInfo(journal).exists() && QFile::remove(journal);
        // Without the rollback, a failed commit would leave the connection in its transaction,
        // holding the lock.
        if (sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Puts back the timeout from the connection's own options, as the 0 above would otherwise stay
    // in force.
    sqlite3_busy_timeout(handle, SQLiteConnectOptions::parse(db.connectOptions()).busyTimeout);
    return removed;
}

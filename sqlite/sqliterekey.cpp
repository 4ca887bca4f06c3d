#include "sqlite/sqliterekey.h"

#include "sqlite/codecvfs.h"
#include "sqlite/rekeycopy.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

QString errorOf(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

int journalOff(sqlite3 *db)
{
    QByteArray mode;
    const auto take = [](void *out, int, char **values, char **) {
        *static_cast<QByteArray *>(out) = values[0] ? QByteArray(values[0]) : QByteArray();
        return 0;
    };
    const int rc = sqlite3_exec(db, "PRAGMA journal_mode=OFF", take, &mode, nullptr);
    return rc != SQLITE_OK ? rc : mode == "off" ? SQLITE_OK : SQLITE_ERROR;
}

// Copies the main database of source into the empty file at path, keyed with key.
bool copyInto(sqlite3 *source, const QString &path, const QByteArray &key, QString *message)
{
    sqlite3 *target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &target, SQLITE_OPEN_READWRITE,
                             codecVfsName());
    if (rc == SQLITE_OK)
        rc = codecVfsSetKey(target, key);
    // The copy is thrown away when anything fails, so it needs no journal.
    if (rc == SQLITE_OK)
        rc = journalOff(target);
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup); // the error of the failed step, if any
        } else {
            rc = sqlite3_errcode(target);
        }
    }
    if (rc != SQLITE_OK)
        *message = target ? errorOf(target) : QString::fromUtf8(sqlite3_errstr(rc));
    // Closing completes the file; a failure there leaves it unfit to replace anything.
    if (sqlite3_close(target) != SQLITE_OK && rc == SQLITE_OK) {
        *message = errorOf(target);
        rc = SQLITE_ERROR;
    }
    return rc == SQLITE_OK;
}

} // namespace

bool sqliteRekey(sqlite3 *db, const QByteArray &newKey, QString *message)
{
    const char *name = sqlite3_db_filename(db, "main");
    if (!name || !*name) {
        *message = QStringLiteral("the database is not a file");
        return false;
    }
    const QFileInfo original(QFile::decodeName(name));

    if (sqlite3_db_readonly(db, "main") == 1) {
        *message = QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY));
        return false;
    }
    // A read transaction keeps other writers from committing until the new file has
    // replaced this one (the backup refuses a source in a write transaction).
    if (sqlite3_exec(db, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        *message = errorOf(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    rekeyCopy copy(original.absoluteFilePath());
    const bool done = copy.create(message) && copyInto(db, copy.path(), newKey, message)
                      && copy.replaceDatabase(message);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return done;
}

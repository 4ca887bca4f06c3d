#include "sqlite/sqliterekey.h"

#include "sqlite/codecvfs.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString errorOf(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Copies the main database of source into the empty file at path, keyed with key.
bool copyInto(sqlite3 *source, const QString &path, const QByteArray &key, QString *message)
{
    sqlite3 *target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &target, SQLITE_OPEN_READWRITE,
                             codecVfsName());
    if (rc == SQLITE_OK)
        rc = codecVfsSetKey(target, key);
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

// Makes the rename itself durable.
void syncFolder(const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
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
    QTemporaryFile copy(original.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    bool done = copy.open();
    if (!done)
        *message = copy.errorString();
    copy.close();
    done = done && copyInto(db, copy.fileName(), newKey, message);
    if (done) {
        QFile::setPermissions(copy.fileName(), QFile::permissions(original.absoluteFilePath()));
        done = std::rename(QFile::encodeName(copy.fileName()).constData(),
                           QFile::encodeName(original.absoluteFilePath()).constData())
               == 0;
        if (!done)
            *message = QString::fromLocal8Bit(std::strerror(errno));
        else
            syncFolder(original.absolutePath());
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return done;
}

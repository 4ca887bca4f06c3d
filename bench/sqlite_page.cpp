// One list page of 500 rows, sorted by a text column with the collation "LOCALE" and
// read near the middle of a 1,000,000-row table, through "VSQLITE" (QSqlQuery) and
// through the plain SQLite C interface on the same file; then through "VSQLITE" on an
// encrypted copy of the file against "VSQLITE" on the plain one.

#include "bench/benchtext.h"
#include "sqlite/sqlitecipherdriver.h"
#include "sqlite/sqlitecollations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

const int Rows = 1000000;
const int PageSize = 500;
const int Repeats = 7;
// The LIMIT has to equal PageSize, because both readers reject a run with another row count. The
// offset of 500000 is half of Rows. The collation matches the index that generate builds, so
// SQLite can walk that index instead of sorting the whole table.
const char *const PageSql = "SELECT f0, f1, f2, f3, f4 FROM t1 ORDER BY f1 COLLATE LOCALE ASC LIMIT 500 OFFSET 500000";

bool exec(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", sql, message);
    // SQLite allocated the message, so it has to be released by sqlite3_free.
    sqlite3_free(message);
    return false;
}

// Fills the table in one transaction through the plain C interface. Each step runs only while ok
// holds, so the first failure skips the rest, yet the statement and the handle are still released
// at the end.
bool generate(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // A collation belongs to the connection, not to the file: without this call the CREATE INDEX
    // below would fail on an unknown collation.
    registerCollations(db);
    bool ok = exec(db, "CREATE TABLE t1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT, f2 INTEGER, f3 REAL, f4 TEXT)")
              && exec(db, "BEGIN");
    sqlite3_stmt *insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO t1 (f1, f2, f3, f4) VALUES (?, ?, ?, ?)", -1, &insert, nullptr) == SQLITE_OK;
    quint32 seed = 7;
    for (int i = 0; ok && i < Rows; ++i) {
        const QByteArray name = benchWord(seed) + ' ' + benchWord(seed);
        const QByteArray note = benchWord(seed);
        // SQLITE_TRANSIENT makes SQLite copy the bytes: name and note end with the loop pass,
        // while the statement keeps its bindings.
        sqlite3_bind_text(insert, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, seed % 100000);
        sqlite3_bind_double(insert, 3, (seed % 10000) / 100.0);
        sqlite3_bind_text(insert, 4, note.constData(), note.size(), SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    // Finalizing a null statement does nothing, so this also fits a failed prepare. sqlite3_close
    // would refuse to close the handle with a statement still open.
    sqlite3_finalize(insert);
    // The index is built once over the finished rows, which costs less than keeping it in order
    // through a million inserts.
    ok = ok && exec(db, "COMMIT") && exec(db, "CREATE INDEX IF NOT EXISTS index_1_1 ON t1(f1 COLLATE LOCALE)");
    sqlite3_close(db);
    return ok;
}

// The program's road: a "VSQLITE" connection and a QSqlQuery reading every value.
double oursOnce(const QSqlDatabase &db, qint64 *checksum)
{
    // The clock covers preparing, running and fetching. The checksum belongs to the caller and
    // adds up over calls, so two sides must make the same number of calls before their sums are
    // compared.
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(db);
    if (!query.exec(QString::fromLatin1(PageSql))) {
        std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
        return -1;
    }
    int rows = 0;
    // Text sizes count UTF-16 units here and UTF-8 bytes in referenceOnce; the two agree for ASCII
    // text. The real number is cut to a whole one in each row, so 12.75 adds 12 on both sides.
    while (query.next()) {
        *checksum += query.value(0).toLongLong() + query.value(1).toString().size()
                     + query.value(2).toLongLong() + qint64(query.value(3).toDouble())
                     + query.value(4).toString().size();
        ++rows;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    // A page of the wrong length counts as a failed run. No time is negative, so main finds the -1
    // with min_element.
    return rows == PageSize ? ms : -1;
}

// The reference: the same statement on a plain SQLite handle with the same collation.
double referenceOnce(sqlite3 *db, qint64 *checksum)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, PageSql, -1, &stmt, nullptr) != SQLITE_OK)
        return -1;
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        *checksum += sqlite3_column_int64(stmt, 0);
        // Asking for the text first makes sqlite3_column_bytes give the length of its UTF-8 form.
        sqlite3_column_text(stmt, 1);
        *checksum += sqlite3_column_bytes(stmt, 1) + sqlite3_column_int64(stmt, 2)
                     + qint64(sqlite3_column_double(stmt, 3));
        sqlite3_column_text(stmt, 4);
        *checksum += sqlite3_column_bytes(stmt, 4);
        ++rows;
    }
    sqlite3_finalize(stmt);
    const double ms = timer.nsecsElapsed() / 1e6;
    return rows == PageSize ? ms : -1;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    // With 7 values index 3 is the middle one; an even count would give the upper of the two
    // middle values. The list must not be empty.
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The driver has to be registered before addDatabase asks for it by name. Qt takes ownership
    // of the creator.
    QSqlDatabase::registerSqlDriver(QStringLiteral("VSQLITE"), new QSqlDriverCreator<SQLiteCipherDriver>);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Veko6_0.vdb"));
    if (!dir.isValid() || !generate(path)) {
        std::fprintf(stderr, "cannot generate the data\n");
        return 1;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), QStringLiteral("db"));
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    sqlite3 *plain = nullptr;
    if (!db.open() || sqlite3_open_v2(path.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open the database\n");
        return 1;
    }
    // This second handle needs its own registration, or referenceOnce could not prepare PageSql.
    registerCollations(plain);

    qint64 ours = 0, reference = 0;
    QVector<double> oursMs, referenceMs;
    oursOnce(db, &ours); // warm the page cache of both connections
    referenceOnce(plain, &reference);
    // The sides alternate, so a slow spell of the machine tends to fall on both.
    for (int i = 0; i < Repeats; ++i) {
        oursMs << oursOnce(db, &ours);
        referenceMs << referenceOnce(plain, &reference);
    }
    // Each side has read the page 8 times, one warm-up and 7 timed runs, so equal data gives equal
    // sums.
    if (ours != reference || *std::min_element(oursMs.begin(), oursMs.end()) < 0
        || *std::min_element(referenceMs.begin(), referenceMs.end()) < 0) {
        std::fprintf(stderr, "the two roads read different pages\n");
        return 1;
    }
    const double o = median(oursMs), r = median(referenceMs);
    std::printf("case  ours_ms  reference_ms  ratio\n");
    std::printf("page_500_of_1000000_locale  %.3f  %.3f  %.2f\n", o, r, o / r);

    // The encrypted copy, keyed by the driver's own create mode.
    const QString encryptedPath = dir.filePath(QStringLiteral("encrypted.vdb"));
    QSqlDatabase encrypted = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), QStringLiteral("encrypted"));
    encrypted.setDatabaseName(encryptedPath);
    encrypted.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000;QSQLITE_CREATE_KEY"));
    // The copy has to exist before the connection opens it; the order of the two conditions
    // ensures that, and a failed copy skips the open.
    if (!QFile::copy(path, encryptedPath) || !encrypted.open(QString(), QStringLiteral("bench key"))) {
        std::fprintf(stderr, "cannot encrypt the copy: %s\n", qPrintable(encrypted.lastError().text()));
        return 1;
    }
    // Fresh sums are needed: ours already holds 8 runs, while the encrypted side starts from zero.
    qint64 encryptedSum = 0, plainSum = 0;
    QVector<double> encryptedMs, plainMs;
    oursOnce(encrypted, &encryptedSum);
    oursOnce(db, &plainSum);
    for (int i = 0; i < Repeats; ++i) {
        encryptedMs << oursOnce(encrypted, &encryptedSum);
        plainMs << oursOnce(db, &plainSum);
    }
    if (encryptedSum != plainSum || *std::min_element(encryptedMs.begin(), encryptedMs.end()) < 0) {
        std::fprintf(stderr, "the encrypted copy reads different pages\n");
        return 1;
    }
    const double e = median(encryptedMs), p = median(plainMs);
    std::printf("page_500_of_1000000_locale_encrypted  %.3f  %.3f  %.2f\n", e, p, e / p);

    sqlite3_close(plain);
    encrypted.close();
    db.close();
    return 0;
}

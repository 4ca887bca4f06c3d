/*
 * Drives real SQLite databases through the codec VFS and checks both sides: what SQL returns to a
 * connection and which bytes lie on disk. An encrypted file is typically written by one
 * connection, then opened by another with the right key, a different one or none, and its rows are
 * compared by digest. File and journal bytes are read directly, past SQLite. The tests share one
 * temporary directory, but each new database gets a path of its own.
 */
#include "sqlite/codecvfs.h"
#include "tests/support/rawsqlite.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

// A connection through the codec VFS, keyed before its first read.
class KeyedConnection : public RawSQLite
{
public:
    KeyedConnection(const QString &path, const QByteArray &key)
        : RawSQLite(path, codecVfsName())
    {
        // The key must be in place before the first statement, because that is when SQLite reads
        // the file header. A wrong or empty key is accepted here too, so keyed tells that the key
        // was set, not that it fits the file.
        keyed = isOpen() && codecVfsSetKey(handle(), key) == SQLITE_OK;
    }
    bool keyed = false;
};

class tst_CodecVfs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    int counter = 0;

    QString newPath() { return dir.filePath(QStringLiteral("db%1.vdb").arg(++counter)); }

    // An encrypted database with rows of recognisable text; its digest goes to *digest.
    QString encrypted(int rows, QString *digest)
    {
        // An empty path means that opening, keying or filling failed, and *digest is then
        // untouched. The connection ends with the return, so callers open the file afresh.
        const QString path = newPath();
        KeyedConnection db(path, "secret");
        if (!db.keyed || !db.fillSecretRows(rows))
            return QString();
        *digest = db.secretDigest();
        return path;
    }

    static void verifyHidden(const QByteArray &bytes)
    {
        // An empty array contains no marker and would pass both checks below, so a file that could
        // not be read has to fail here. A failed QVERIFY returns from this helper only; the
        // calling test runs on but is still recorded as failed.
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains(RawSQLite::secretMarker()));
        QVERIFY(!bytes.contains(RawSQLite::headerText()));
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void encryptedFileHidesItsContent()
    {
        QString digest;
        const QString path = encrypted(2000, &digest);
        QVERIFY(!path.isEmpty());
        const QByteArray bytes = RawSQLite::fileBytes(path);
        verifyHidden(bytes);
        QVERIFY(bytes.size() > 20 * 4096);
        // The page size stays readable before any key applies.
        QCOMPARE(bytes.mid(16, 2), QByteArray::fromHex("1000"));

        KeyedConnection again(path, "secret");
        QVERIFY(again.keyed);
        QCOMPARE(again.secretDigest(), digest);
        QCOMPARE(again.text("PRAGMA integrity_check"), QString("ok"));
    }

    void otherKeysReadNothing_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("wrong key") << QByteArray("secreT");
        QTest::newRow("no key") << QByteArray();
    }
    void otherKeysReadNothing()
    {
        QFETCH(QByteArray, key);
        QString digest;
        const QString path = encrypted(50, &digest);
        KeyedConnection db(path, key);
        // Neither row fails at keying. The mismatch shows at the first read, as SQLite's error for
        // a header it does not recognise.
        QVERIFY(db.keyed);
        QVERIFY(!db.exec("SELECT count(*) FROM sqlite_master"));
        QCOMPARE(db.message(), QString("file is not a database"));
        RawSQLite plain(path);
        QVERIFY(!plain.exec("SELECT count(*) FROM sqlite_master"));
    }

    void keyedConnectionOnPlainFileReadsNothing()
    {
        const QString path = newPath();
        {
            RawSQLite plain(path);
            QVERIFY(plain.fillSecretRows(10));
        }
        KeyedConnection db(path, "secret");
        // A key must make a plain file unreadable rather than be ignored. The ten rows counted
        // afterwards show that the attempt changed nothing.
        QVERIFY(!db.exec("SELECT count(*) FROM t1"));
        QCOMPARE(RawSQLite(path).text("SELECT count(*) FROM t1"), QString("10"));
    }

    void journalHoldsNoPlainPage()
    {
        QString digest;
        const QString path = encrypted(2000, &digest);
        KeyedConnection db(path, "secret");
        // The transaction stays open while the journal is read, because in delete mode the file
        // vanishes when it ends. Changing every third row touches pages all over the table, and
        // SQLite first saves the original of each in the journal.
        QVERIFY(db.exec("BEGIN"));
        QVERIFY(db.exec("UPDATE t1 SET f1 = 'changed' WHERE f0 % 3 = 0"));
        const QByteArray journal = RawSQLite::fileBytes(path + "-journal");
        verifyHidden(journal);
        QVERIFY(journal.size() > 20 * 4096);
        QVERIFY(db.exec("ROLLBACK"));
        QCOMPARE(db.secretDigest(), digest);
    }

    // A crash in the middle of a transaction: the database file holds changed pages
    // and its journal the originals. Only the right key may play the journal back.
    void hotJournalNeedsTheKey()
    {
        QString digest;
        const QString path = encrypted(3000, &digest);
        const QString crashed = newPath();
        const QByteArray before = RawSQLite::fileBytes(path);
        {
            KeyedConnection db(path, "secret");
            // Ten cached pages cannot hold the update of 3000 rows, so changed pages reach the
            // file before any commit. Without that the copied database would have nothing to
            // restore.
            QVERIFY(db.exec("PRAGMA cache_size=10"));
            QVERIFY(db.exec("BEGIN"));
            QVERIFY(db.exec("UPDATE t1 SET f1 = 'changed' || f0"));
            QVERIFY(RawSQLite::fileBytes(path) != before); // pages spilled before the commit
            QVERIFY(QFile::copy(path, crashed));
            // SQLite finds a journal by the database name plus "-journal", so the copy has to
            // follow the new name.
            QVERIFY(QFile::copy(path + "-journal", crashed + "-journal"));
            QVERIFY(db.exec("ROLLBACK"));
        }
        const QByteArray journal = RawSQLite::fileBytes(crashed + "-journal");
        const QByteArray state = RawSQLite::fileBytes(crashed);
        QVERIFY(!journal.isEmpty());
        // A failed attempt must leave both files byte for byte as they were. Were the journal
        // deleted or played back wrongly here, the right key could no longer recover the rows.
        for (const QByteArray &key : { QByteArray(), QByteArray("wrong") }) {
            KeyedConnection db(crashed, key);
            QVERIFY(!db.exec("SELECT count(*) FROM t1"));
            QCOMPARE(RawSQLite::fileBytes(crashed + "-journal"), journal);
            QCOMPARE(RawSQLite::fileBytes(crashed), state);
        }
        KeyedConnection db(crashed, "secret");
        QCOMPARE(db.secretDigest(), digest);
        QCOMPARE(db.text("PRAGMA integrity_check"), QString("ok"));
        QVERIFY(!QFile::exists(crashed + "-journal"));
    }

    void vacuumChangesPageSize_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::newRow("smaller") << 1024;
        QTest::newRow("larger") << 8192;
        // The header has two bytes for the page size, too few for 65536, which SQLite stores there
        // as 1.
        QTest::newRow("largest") << 65536;
        QTest::newRow("same") << 4096;
    }
    void vacuumChangesPageSize()
    {
        QFETCH(int, pageSize);
        QString digest;
        const QString path = encrypted(3000, &digest);
        {
            KeyedConnection db(path, "secret");
            QVERIFY(db.exec("DELETE FROM t1 WHERE f0 > 2000"));
            // On an existing database the new size waits for VACUUM, which rebuilds the whole
            // file.
            QVERIFY(db.exec(QStringLiteral("PRAGMA page_size=%1").arg(pageSize)));
            QVERIFY2(db.exec("VACUUM"), qPrintable(db.message()));
            QCOMPARE(db.text("PRAGMA page_size"), QString::number(pageSize));
            QVERIFY(db.exec("INSERT INTO t1 (f1) VALUES ('after vacuum')"));
        }
        const QByteArray bytes = RawSQLite::fileBytes(path);
        verifyHidden(bytes);
        QCOMPARE(bytes.size() % pageSize, 0);
        KeyedConnection db(path, "secret");
        QCOMPARE(db.text("PRAGMA page_size"), QString::number(pageSize));
        QCOMPARE(db.text("PRAGMA integrity_check"), QString("ok"));
        // 3000 rows, less the 1000 with f0 above 2000, plus the one inserted after the vacuum.
        QCOMPARE(db.text("SELECT count(*) FROM t1"), QString("2001"));
        // f0 counts from 1 and the text from 0, hence 01499 in row 1500.
        QCOMPARE(db.text("SELECT f1 FROM t1 WHERE f0 = 1500"), QString("SECRET-ROW-01499 and some more words"));
    }

    void keyedConnectionRefusesWalAndTemporaryFiles()
    {
        QString digest;
        KeyedConnection db(encrypted(10, &digest), "secret");
        QVERIFY(!db.exec("PRAGMA journal_mode=WAL"));
        QCOMPARE(db.message(), QString("an encrypted database has no write-ahead log"));
        QCOMPARE(db.text("PRAGMA journal_mode"), QString("delete"));
        QVERIFY(!db.exec("PRAGMA temp_store=FILE"));
        QCOMPARE(db.message(), QString("an encrypted database keeps its temporary data in memory"));
        QVERIFY(db.exec("PRAGMA temp_store=MEMORY"));
        QVERIFY(db.exec("PRAGMA journal_mode=TRUNCATE"));
        QVERIFY(db.exec("UPDATE t1 SET f1 = 'x'"));
    }

    void unkeyedFilesPassThrough()
    {
        const QString path = newPath();
        {
            KeyedConnection db(path, QByteArray());
            QVERIFY(db.keyed);
            QCOMPARE(db.text("PRAGMA journal_mode=WAL"), QString("wal"));
            QVERIFY(db.fillSecretRows(100));
        }
        RawSQLite plain(path);
        QCOMPARE(plain.text("PRAGMA journal_mode"), QString("wal"));
        QCOMPARE(plain.text("SELECT count(*) FROM t1"), QString("100"));
        QVERIFY(RawSQLite::fileBytes(path).startsWith(RawSQLite::headerText()));
    }

    void onlyFilesOfTheVfsTakeAKey()
    {
        // Naming the VFS is not enough: an in-memory database has no file in it that could take
        // the key.
        RawSQLite memory(":memory:", codecVfsName());
        QCOMPARE(codecVfsSetKey(memory.handle(), "secret"), SQLITE_MISUSE);
        RawSQLite other(newPath());
        QCOMPARE(codecVfsSetKey(other.handle(), "secret"), SQLITE_MISUSE);
    }
};

QTEST_GUILESS_MAIN(tst_CodecVfs)
#include "tst_codecvfs.moc"

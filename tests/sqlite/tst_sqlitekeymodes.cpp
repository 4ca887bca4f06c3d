/*
 * Checks what happens to a database file when a connection creates, changes, removes or merely
 * uses a key. A case starts from a plain database written through RawSQLite, encrypts it if needed
 * by opening it with QSQLITE_CREATE_KEY, and then opens it again with other options or passwords.
 * The outcome is judged from two sides: the digest of the rows read through the driver, and the
 * raw bytes and folder contents on disk. Connections that change a key mostly sit in an inner
 * scope, so that they are gone before the file is examined.
 */
#include "sqlite/sqlitecipherdriver.h"
#include "tests/support/rawsqlite.h"
#include "tests/support/vsqliteconnection.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

class tst_SQLiteKeyModes : public QObject
{
    Q_OBJECT

private:
    // Deleted with everything in it when the test object goes, so the cases need not clean up
    // after themselves.
    QTemporaryDir dir;
    int counter = 0;

    // Each case in a folder of its own, so that left-over files show.
    QString newPath()
    {
        const QString folder = dir.filePath(QString::number(++counter));
        QDir().mkpath(folder);
        // The file name is the same in all folders, which lets the tests compare a folder with one
        // fixed list.
        return folder + "/Veko6_0.vdb";
    }

    // Sums the table up in one string, the row count, a colon and the f1 values in f0 order, such
    // as "2:a|b". A failed query gives an empty string, and so does an empty table, because
    // group_concat is then NULL and makes the whole expression NULL.
    static QString digest(const QSqlDatabase &db)
    {
        QSqlQuery query(db);
        return query.exec("SELECT count(*) || ':' || group_concat(f1, '|') FROM (SELECT f1 FROM t1 ORDER BY f0)")
                       && query.next()
                   ? query.value(0).toString()
                   : QString();
    }

    // A plain database with rows of recognisable text; its digest goes to *rows.
    QString plainDatabase(QString *rows, const QString &journalMode = "DELETE")
    {
        const QString path = newPath();
        RawSQLite db(path);
        // The journal mode is set before the tables are filled. WAL is recorded in the file
        // itself, so later connections find the database in that mode.
        db.exec("PRAGMA journal_mode=" + journalMode);
        if (!db.fillSecretRows(500))
            return QString();
        *rows = db.secretDigest();
        return path;
    }

    // Encrypts by opening a plain database with the create option. The digest in *rows was taken
    // before the encryption, so comparing with it later also proves that the rows survived.
    // Returns an empty string when the key could not be set, which callers can test before going
    // on.
    QString encryptedDatabase(const QString &password, QString *rows)
    {
        const QString path = plainDatabase(rows);
        VSQLiteConnection create(path, "QSQLITE_CREATE_KEY", password);
        return create.isOpen() ? path : QString();
    }

    static bool isEncrypted(const QString &path)
    {
        // An empty array contains neither text, so without the length check an empty file would
        // count as encrypted.
        const QByteArray bytes = RawSQLite::fileBytes(path);
        return !bytes.isEmpty() && !bytes.contains(RawSQLite::secretMarker())
               && !bytes.contains(RawSQLite::headerText());
    }

    // Lists hidden files too, so a journal or a temporary copy left beside the database makes the
    // comparison with the single expected name fail.
    static QStringList folderEntries(const QString &path)
    {
        return QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Runs once before the first test; the connections of all cases rely on the driver being
        // registered.
        registerVSQLite();
    }

    void createKeyEncryptsAPlainDatabase()
    {
        QString rows;
        const QString path = plainDatabase(&rows);
        {
            VSQLiteConnection create(path, "QSQLITE_CREATE_KEY", "secret");
            QVERIFY(create.isOpen());
            QCOMPARE(digest(create.db()), rows); // the same connection goes on, keyed
            QSqlQuery query(create.db());
            QVERIFY(query.exec("INSERT INTO t1 (f1) VALUES ('after')"));
        }
        // The inner scope has ended, so the query and then the connection are destroyed before the
        // bytes are read.
        QVERIFY(isEncrypted(path));
        QCOMPARE(folderEntries(path), QStringList{ "Veko6_0.vdb" });
        VSQLiteConnection keyed(path, QString(), "secret");
        QVERIFY(keyed.isOpen());
        // 500 rows came from plainDatabase() and one was added after the key was set; the part
        // before the first colon is the count.
        QCOMPARE(digest(keyed.db()).section(':', 0, 0), QString("501"));
    }

    void createKeyOnAWriteAheadLogDatabase()
    {
        QString rows;
        const QString path = plainDatabase(&rows, "WAL");
        {
            VSQLiteConnection create(path, "QSQLITE_CREATE_KEY", "secret");
            QVERIFY(create.isOpen());
        }
        QVERIFY(isEncrypted(path));
        VSQLiteConnection keyed(path, QString(), "secret");
        QVERIFY(keyed.isOpen());
        QCOMPARE(digest(keyed.db()), rows);
        QSqlQuery query(keyed.db());
        QVERIFY(query.exec("PRAGMA journal_mode") && query.next());
        // The change of key takes the database out of WAL: the mode is now "delete", although the
        // file was made with "WAL".
        QCOMPARE(query.value(0).toString(), QString("delete"));
    }

    void wrongKeyLocksTheConnection()
    {
        QString rows;
        const QString path = encryptedDatabase("secret", &rows);
        QVERIFY(!path.isEmpty());
        // Differs from the right password only in the case of one letter.
        VSQLiteConnection wrong(path, QString(), "Secret");
        QVERIFY(!wrong.isOpen());
        const QSqlError error = wrong.db().lastError();
        QCOMPARE(error.driverText(), QString("Invalid password"));
        QCOMPARE(error.databaseText(), QString("file is not a database"));
        QCOMPARE(error.type(), QSqlError::ConnectionError);
        // A wrong key gives a mixed state: the helper reports failure, yet the QSqlDatabase is
        // open with its error flag set and still has a live sqlite3 handle. Statements fail until
        // close(), which clears both the open state and the flag.
        QVERIFY(wrong.db().isOpen());
        QVERIFY(wrong.db().isOpenError());
        QVERIFY(wrong.db().driver()->handle().value<sqlite3 *>());
        QSqlQuery query(wrong.db());
        QVERIFY(!query.exec("SELECT count(*) FROM t1"));
        wrong.db().close();
        QVERIFY(!wrong.db().isOpen());
        QVERIFY(!wrong.db().isOpenError());
    }

    void withoutPasswordNothingReads()
    {
        QString rows;
        const QString path = encryptedDatabase("secret", &rows);
        VSQLiteConnection unkeyed(path);
        // Without a password the open itself succeeds even though the file is encrypted; the error
        // appears only when a statement has to read the file.
        QVERIFY(unkeyed.isOpen());
        QSqlQuery query(unkeyed.db());
        QVERIFY(!query.exec("SELECT count(*) FROM t1"));
        QCOMPARE(query.lastError().databaseText(), QString("file is not a database"));
    }

    void changeOfKey_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("newPassword");
        // An empty newPassword stands for a database that ends up plain. Updating to an empty key
        // therefore expects the same result as removing the key, and when create and remove are
        // both given, the later one decides.
        QTest::newRow("update") << "QSQLITE_UPDATE_KEY=other" << "other";
        QTest::newRow("update with blanks") << " QSQLITE_UPDATE_KEY = other ; " << "other";
        QTest::newRow("update to an empty key") << "QSQLITE_UPDATE_KEY=" << "";
        QTest::newRow("remove") << "QSQLITE_REMOVE_KEY" << "";
        QTest::newRow("create, then remove") << "QSQLITE_CREATE_KEY;QSQLITE_REMOVE_KEY" << "";
    }
    void changeOfKey()
    {
        QFETCH(QString, options);
        QFETCH(QString, newPassword);
        QString rows;
        const QString path = encryptedDatabase("secret", &rows);
        {
            VSQLiteConnection change(path, options, "secret");
            QVERIFY(change.isOpen());
            QCOMPARE(digest(change.db()), rows);
        }
        QCOMPARE(folderEntries(path), QStringList{ "Veko6_0.vdb" });
        VSQLiteConnection old(path, QString(), "secret");
        // Holds for the plain results too: a database without a key refuses a connection that
        // brings a password.
        QVERIFY(!old.isOpen());
        VSQLiteConnection changed(path, QString(), newPassword);
        QVERIFY(changed.isOpen());
        QCOMPARE(digest(changed.db()), rows);
        if (newPassword.isEmpty()) {
            QVERIFY(RawSQLite::fileBytes(path).contains(RawSQLite::secretMarker()));
            // RawSQLite opens the file without a password, which shows that the result is an
            // ordinary database and not merely one the driver can read.
            QCOMPARE(RawSQLite(path).secretDigest(), rows);
        } else {
            QVERIFY(isEncrypted(path));
        }
    }

    void changeOfKeyNeedsTheOldKey()
    {
        QString rows;
        const QString path = encryptedDatabase("secret", &rows);
        const QByteArray before = RawSQLite::fileBytes(path);
        VSQLiteConnection change(path, "QSQLITE_REMOVE_KEY", "wrong");
        QVERIFY(!change.isOpen());
        // The error is about the password, not about changing the key: the old key is checked
        // first, and the file stays the same byte for byte.
        QCOMPARE(change.db().lastError().driverText(), QString("Invalid password"));
        QCOMPARE(RawSQLite::fileBytes(path), before);
    }

    // The key is as many bytes of the UTF-8 form as the password has letters: six
    // Cyrillic letters give their first three, so another word that begins with the
    // same three letters opens the database too.
    void nonAsciiPasswordKeysWithItsFirstBytes()
    {
        QString rows;
        const QString path = encryptedDatabase(QString::fromUtf8("пароль"), &rows);
        QVERIFY(!path.isEmpty());
        VSQLiteConnection same(path, QString(), QString::fromUtf8("пароль"));
        QVERIFY(same.isOpen());
        QCOMPARE(digest(same.db()), rows);
        same.db().close();
        VSQLiteConnection prefix(path, QString(), QString::fromUtf8("парусы"));
        QVERIFY(prefix.isOpen());
        prefix.db().close();
        // Three letters give three bytes, which is only one and a half Cyrillic letters (D0 BF
        // D0), so this key differs from the six bytes used above.
        VSQLiteConnection shorter(path, QString(), QString::fromUtf8("пар"));
        QVERIFY(!shorter.isOpen());
    }

    void failedChangeLeavesTheDatabase_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("readable");
        // The password is the right one, but with the create option it serves as the new key and
        // not to open the file. The connection therefore cannot read the encrypted rows, and the
        // digest is expected to be empty.
        QTest::newRow("create on an encrypted database") << true << "QSQLITE_CREATE_KEY" << false;
        QTest::newRow("update on a read-only connection")
            << true << "QSQLITE_OPEN_READONLY;QSQLITE_UPDATE_KEY=x" << true;
        QTest::newRow("create on a read-only connection")
            << false << "QSQLITE_OPEN_READONLY;QSQLITE_CREATE_KEY" << true;
    }
    void failedChangeLeavesTheDatabase()
    {
        QFETCH(bool, encrypted);
        QFETCH(QString, options);
        QFETCH(bool, readable);
        QString rows;
        const QString path = encrypted ? encryptedDatabase("secret", &rows) : plainDatabase(&rows);
        const QByteArray before = RawSQLite::fileBytes(path);
        VSQLiteConnection change(path, options, "secret");
        QVERIFY(!change.isOpen());
        QCOMPARE(change.db().lastError().driverText(), QString("Unable to change the database key"));
        QVERIFY(!change.db().lastError().databaseText().isEmpty());
        QCOMPARE(RawSQLite::fileBytes(path), before);
        QCOMPARE(folderEntries(path), QStringList{ "Veko6_0.vdb" });
        // The connection stays as it was: open, and readable when it was keyed rightly.
        QVERIFY(change.db().isOpen());
        // Unlike a wrong password, a failed change of key does not set the error flag, although
        // the helper reports both as not open.
        QVERIFY(!change.db().isOpenError());
        QCOMPARE(digest(change.db()), readable ? rows : QString());
    }

    void inMemoryDatabaseCannotBeEncrypted()
    {
        VSQLiteConnection memory(":memory:", "QSQLITE_CREATE_KEY", "secret");
        QVERIFY(!memory.isOpen());
        QCOMPARE(memory.db().lastError().driverText(), QString("Unable to change the database key"));
        // A password alone is refused as well, but with the other error: nothing was asked to
        // change, so the key check is what fails.
        VSQLiteConnection keyed(":memory:", QString(), "secret");
        QVERIFY(!keyed.isOpen());
        QCOMPARE(keyed.db().lastError().driverText(), QString("Invalid password"));
    }
};

QTEST_GUILESS_MAIN(tst_SQLiteKeyModes)
#include "tst_sqlitekeymodes.moc"

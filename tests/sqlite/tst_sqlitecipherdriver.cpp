/*
 * Checks the "VSQLITE" driver through QSqlDatabase connections and also as bare SQLiteCipherDriver
 * objects. The tests cover open options, errors, transactions, schema queries, identifier quoting
 * and the lifetime of native handles. initTestCase() registers the driver before the other tests
 * open connections by its name. Where a test must compare two connections to one file, the writer
 * is closed in an inner scope or both are kept open on purpose, so the order of construction
 * matters.
 */
#include "sqlite/sqlitecipherdriver.h"
#include "tests/support/vsqliteconnection.h"

#include <QFile>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

class tst_SQLiteCipherDriver : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests, and files stay in it from one test or data row to the next, so a test
    // that needs a missing file must use a name of its own.
    QTemporaryDir dir;

    // Gives the first column of the first row; a failed query and an empty result both give an
    // invalid QVariant.
    static QVariant value(const QSqlDatabase &db, const QString &sql)
    {
        QSqlQuery query(db);
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // QTest runs initTestCase() first and skips the other tests if it fails, so a missing
        // registration is reported once, here.
        registerVSQLite();
        QVERIFY(QSqlDatabase::drivers().contains("VSQLITE"));
    }

    void opensAndCreatesAFile()
    {
        const QString path = dir.filePath("new.vdb");
        VSQLiteConnection connection(path);
        QVERIFY(connection.isOpen());
        QSqlQuery query(connection.db());
        QVERIFY(query.exec("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY)"));
        QVERIFY(QFile::exists(path));
    }

    void readOnlyMissingFileFails()
    {
        const QString path = dir.filePath("missing.vdb");
        // Read-only mode leaves out permission to create the file, so the open itself fails.
        VSQLiteConnection connection(path, "QSQLITE_OPEN_READONLY");
        QVERIFY(!connection.isOpen());
        const QSqlError error = connection.db().lastError();
        QCOMPARE(error.driverText(), QString("Error opening database"));
        QCOMPARE(error.databaseText(), QString("unable to open database file"));
        QCOMPARE(error.type(), QSqlError::ConnectionError);
        QVERIFY(error.nativeErrorCode().isEmpty());
        QVERIFY(connection.db().isOpenError());
        // SQLite can hand out a handle even when opening fails; the driver must not expose one
        // after the failure.
        QVERIFY(!connection.db().driver()->handle().value<sqlite3 *>());
        QVERIFY(!QFile::exists(path));
    }

    void readOnlyRefusesWrites()
    {
        const QString path = dir.filePath("ro.vdb");
        {
            VSQLiteConnection writer(path);
            QSqlQuery query(writer.db());
            QVERIFY(query.exec("CREATE TABLE t1 (f1 TEXT)"));
        }
        VSQLiteConnection reader(path, "QSQLITE_OPEN_READONLY");
        QVERIFY(reader.isOpen());
        QSqlQuery query(reader.db());
        // Opening succeeds and the refusal comes only when a statement tries to write.
        QVERIFY(!query.exec("INSERT INTO t1 VALUES ('x')"));
        QCOMPARE(query.lastError().databaseText(), QString("attempt to write a readonly database"));
    }

    void uriNames()
    {
        const QString path = dir.filePath("uri.vdb");
        {
            VSQLiteConnection writer(path);
            QSqlQuery query(writer.db());
            QVERIFY(query.exec("CREATE TABLE t1 (f1 TEXT)"));
        }
        // SQLite interprets the "file:" prefix and the mode parameter only when URI names are
        // enabled; otherwise the whole string would be a file name. The count shows that the right
        // file was opened, and the refused insert shows that mode=ro took effect.
        VSQLiteConnection connection("file:" + path + "?mode=ro", "QSQLITE_OPEN_URI");
        QVERIFY(connection.isOpen());
        QSqlQuery query(connection.db());
        QVERIFY(query.exec("SELECT count(*) FROM t1"));
        QVERIFY(!query.exec("INSERT INTO t1 VALUES ('x')"));
    }

    void busyTimeout_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("timeout");
        QTest::newRow("default") << "" << 5000;
        // Blanks around both the name and the value are dropped.
        QTest::newRow("set with blanks") << " QSQLITE_BUSY_TIMEOUT = 1000 " << 1000;
        // A value that is not entirely a number leaves the default of 5000 in place, while the 0
        // in the next row is a real setting and not taken as missing.
        QTest::newRow("not a number") << "QSQLITE_BUSY_TIMEOUT=1s" << 5000;
        QTest::newRow("zero") << "QSQLITE_BUSY_TIMEOUT=0" << 0;
        // Option names are case-sensitive, so this one is ignored and the default stays.
        QTest::newRow("lower case name") << "qsqlite_busy_timeout=10" << 5000;
        QTest::newRow("last wins") << "QSQLITE_BUSY_TIMEOUT=1;QSQLITE_BUSY_TIMEOUT=2" << 2;
    }
    void busyTimeout()
    {
        QFETCH(QString, options);
        QFETCH(int, timeout);
        VSQLiteConnection connection(dir.filePath("busy.vdb"), options);
        QVERIFY(connection.isOpen());
        QCOMPARE(value(connection.db(), "PRAGMA busy_timeout").toInt(), timeout);
    }

    void sharedCacheOption()
    {
        const QString path = dir.filePath("shared.vdb");
        VSQLiteConnection first(path, "QSQLITE_ENABLE_SHARED_CACHE");
        VSQLiteConnection second(path, "QSQLITE_ENABLE_SHARED_CACHE");
        QSqlQuery create(first.db());
        QVERIFY(create.exec("CREATE TABLE t1 (f1 TEXT)"));
        // The insert stays uncommitted, so its table lock is still held when the second connection
        // reads.
        QVERIFY(first.db().transaction());
        QVERIFY(create.exec("INSERT INTO t1 VALUES ('x')"));
        // Sharing one cache, the reader meets a table lock instead of waiting for the file.
        QSqlQuery read(second.db());
        QVERIFY(!read.exec("SELECT * FROM t1"));
        QVERIFY(read.lastError().databaseText().contains("locked"));
        QVERIFY(first.db().rollback());
        // The mode belongs to the process and not to one connection, which is why opening another
        // connection without the option can reset it.
        VSQLiteConnection plain(dir.filePath("plain.vdb"));
        QVERIFY(plain.isOpen()); // switches shared-cache mode off again for later opens
    }

    void keyOptionsWithoutPasswordAreIgnored_data()
    {
        QTest::addColumn<QString>("options");
        QTest::newRow("create") << "QSQLITE_CREATE_KEY";
        QTest::newRow("update") << "QSQLITE_UPDATE_KEY=abc";
        QTest::newRow("remove") << "QSQLITE_REMOVE_KEY";
    }
    void keyOptionsWithoutPasswordAreIgnored()
    {
        // Each option is given without a password, and the database must still open normally.
        QFETCH(QString, options);
        VSQLiteConnection connection(dir.filePath("plainkey.vdb"), options);
        QVERIFY(connection.isOpen());
        QCOMPARE(value(connection.db(), "SELECT count(*) FROM sqlite_master").toInt(), 0);
    }

    void transactions()
    {
        VSQLiteConnection connection(dir.filePath("tx.vdb"));
        QSqlDatabase db = connection.db();
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE t1 (f1 INTEGER)"));
        QVERIFY(db.transaction());
        QVERIFY(query.exec("INSERT INTO t1 VALUES (1)"));
        QVERIFY(db.rollback());
        QCOMPARE(value(db, "SELECT count(*) FROM t1").toInt(), 0);
        QVERIFY(db.transaction());
        QVERIFY(query.exec("INSERT INTO t1 VALUES (1)"));
        QVERIFY(db.commit());
        QCOMPARE(value(db, "SELECT count(*) FROM t1").toInt(), 1);

        // No transaction is active after the commit above. The driver text is the driver's own
        // wording, while the database text comes from SQLite.
        QVERIFY(!db.commit());
        const QSqlError error = db.lastError();
        QCOMPARE(error.driverText(), QString("Unable to commit transaction"));
        QCOMPARE(error.databaseText(), QString("cannot commit - no transaction is active"));
        QCOMPARE(error.type(), QSqlError::TransactionError);
        QVERIFY(!db.rollback());
        QCOMPARE(db.lastError().driverText(), QString("Unable to rollback transaction"));
        // The two failures leave the connection usable. SQLite does not nest BEGIN, so the second
        // begin is refused while this transaction is open.
        QVERIFY(db.transaction());
        QVERIFY(!db.driver()->beginTransaction());
        QCOMPARE(db.driver()->lastError().driverText(), QString("Unable to begin transaction"));
    }

    void transactionOnClosedDriver()
    {
        SQLiteCipherDriver driver;
        QVERIFY(!driver.beginTransaction());
        // On a closed driver the call fails without recording an error, unlike the failed begin in
        // transactions().
        QVERIFY(!driver.lastError().isValid());
    }

    void tables()
    {
        VSQLiteConnection connection(":memory:");
        QSqlDatabase db = connection.db();
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE t1 (f1 TEXT)"));
        QVERIFY(query.exec("CREATE TEMP TABLE t2 (f1 TEXT)"));
        QVERIFY(query.exec("CREATE VIEW v1 AS SELECT * FROM t1"));
        QCOMPARE(db.tables(QSql::Tables), QStringList() << "t1" << "t2");
        QCOMPARE(db.tables(QSql::Views), QStringList() << "v1");
        // The order is main schema first, then the temporary one, which SQLite keeps in a separate
        // schema table. sqlite_master does not list itself, so its name comes last as an addition.
        QCOMPARE(db.tables(QSql::AllTables), QStringList() << "t1" << "v1" << "t2" << "sqlite_master");
        QCOMPARE(db.tables(QSql::SystemTables), QStringList() << "sqlite_master");
        SQLiteCipherDriver closed;
        QVERIFY(closed.tables(QSql::AllTables).isEmpty());
    }

    void record()
    {
        VSQLiteConnection connection(":memory:");
        QSqlDatabase db = connection.db();
        QSqlQuery query(db);
        // Mixed case in f0 and the sizes in f3 and f6 check that a declared type is recognised
        // regardless of case and of what stands in brackets; f7 has no type and is read as String.
        QVERIFY(query.exec("CREATE TABLE t1 (f0 InTeGeR PRIMARY KEY AUTOINCREMENT, f1 TEXT NOT NULL DEFAULT 'x',"
                           " f2 DOUBLE, f3 NUMERIC(10,2), f4 BLOB, f5 BOOL, f6 VARCHAR(20), f7)"));
        const QSqlRecord record = db.record("t1");
        QCOMPARE(record.count(), 8);
        QVERIFY(record.field("f0").isAutoValue());
        QCOMPARE(record.field("f0").type(), QVariant::Int);
        QCOMPARE(record.field("f1").requiredStatus(), QSqlField::Required);
        // The default is the SQL source text, quotes included, and not the evaluated value.
        QCOMPARE(record.field("f1").defaultValue().toString(), QString("'x'"));
        QCOMPARE(record.field("f2").type(), QVariant::Double);
        QCOMPARE(record.field("f3").type(), QVariant::Double);
        QCOMPARE(record.field("f4").type(), QVariant::ByteArray);
        QCOMPARE(record.field("f5").type(), QVariant::Bool);
        QCOMPARE(record.field("f6").type(), QVariant::String);
        QCOMPARE(record.field("f7").type(), QVariant::String);
        QVERIFY(record.field("f6").tableName().isEmpty());
        // A quoted name and a schema-qualified name must lead to the same eight columns.
        QCOMPARE(db.record("\"t1\"").count(), 8);
        QCOMPARE(db.record("main.t1").count(), 8);

        const QSqlIndex key = db.primaryIndex("t1");
        QCOMPARE(key.count(), 1);
        QCOMPARE(key.fieldName(0), QString("f0"));

        // In SQLite a primary key stands for the row id only when its type is exactly INTEGER; INT
        // gives an ordinary column, so f0 is a key here but not an auto value.
        QVERIFY(query.exec("CREATE TABLE t2 (f0 INT PRIMARY KEY, f1 TEXT)"));
        QVERIFY(!db.record("t2").field("f0").isAutoValue());
        QCOMPARE(db.primaryIndex("t2").fieldName(0), QString("f0"));
    }

    void escapeIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "t1" << "\"t1\"";
        // The dot separates schema and table, so each part gets its own quotes.
        QTest::newRow("schema") << "main.t1" << "\"main\".\"t1\"";
        // A quote inside the name is doubled, as SQL requires within a quoted identifier.
        QTest::newRow("inner quote") << "a\"b" << "\"a\"\"b\"";
        QTest::newRow("already quoted") << "\"t1\"" << "\"t1\"";
        // A quote at the end is enough for the name to come back unchanged.
        QTest::newRow("ends with quote") << "t1\"" << "t1\"";
        QTest::newRow("empty") << "" << "";
    }
    void escapeIdentifier()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, escaped);
        SQLiteCipherDriver driver;
        QCOMPARE(driver.escapeIdentifier(identifier, QSqlDriver::TableName), escaped);
    }

    void closeFinalizesLiveResultsAndTheyWorkAfterReopen()
    {
        VSQLiteConnection connection(dir.filePath("close.vdb"));
        QSqlDatabase db = connection.db();
        QSqlQuery query(db);
        QVERIFY(query.exec("CREATE TABLE IF NOT EXISTS t1 (f1 INTEGER)"));
        QVERIFY(query.exec("INSERT INTO t1 VALUES (1), (2), (3)"));
        QSqlQuery reading(db);
        QVERIFY(reading.exec("SELECT f1 FROM t1"));
        QVERIFY(reading.next()); // a statement in the middle of its rows
        QVERIFY(reading.result()->handle().value<sqlite3_stmt *>());
        // sqlite3_close() refuses with SQLITE_BUSY while statements are alive, so the driver has
        // to finalize those of its results first, including the one stopped after its first row.
        db.close();
        QVERIFY(!db.lastError().isValid()); // closing did not fail with live statements
        QVERIFY(!reading.result()->handle().value<sqlite3_stmt *>());
        QVERIFY(db.open());
        // The old statement is gone, so the query must be executed again, which prepares it on the
        // new handle. The three rows were stored in the file and outlast the reopening.
        QVERIFY(reading.exec("SELECT count(*) FROM t1"));
        QVERIFY(reading.next());
        QCOMPARE(reading.value(0).toInt(), 3);
    }

    void openOnAnOpenDriverClosesFirst()
    {
        SQLiteCipherDriver driver;
        QVERIFY(driver.open(dir.filePath("one.vdb"), QString(), QString(), QString(), 0, QString()));
        sqlite3 *first = driver.handle().value<sqlite3 *>();
        {
            // The query takes over the result from createResult(). The inner scope ends it before
            // driver.close() is called.
            QSqlQuery query(driver.createResult());
            QVERIFY(query.exec("SELECT 1"));
            QVERIFY(query.result()->handle().value<sqlite3_stmt *>());
            QVERIFY(driver.open(dir.filePath("two.vdb"), QString(), QString(), QString(), 0, QString()));
            // The second open closed the first database and with it finalized this statement,
            // though the query object itself stays usable.
            QVERIFY(!query.result()->handle().value<sqlite3_stmt *>());
            // SQLite's own upper() would leave й alone, so the answer shows that the functions
            // were registered on the second handle too.
            QVERIFY(query.exec("SELECT upper('й')"));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QString::fromUtf8("Й"));
        }
        // Tested for null only: a new handle may be given the address of the freed one, so a
        // comparison with first would prove nothing.
        QVERIFY(driver.handle().value<sqlite3 *>() != nullptr);
        Q_UNUSED(first)
        driver.close();
        QVERIFY(!driver.isOpen());
    }

    void handlesTravelInVariants()
    {
        VSQLiteConnection connection(":memory:");
        // Qt code usually compares typeName() with such a string before casting the handle, so the
        // name must match exactly, star included.
        QCOMPARE(connection.db().driver()->handle().typeName(), "sqlite3*");
        QSqlQuery query(connection.db());
        QVERIFY(query.exec("SELECT 1"));
        QCOMPARE(query.result()->handle().typeName(), "sqlite3_stmt*");
    }

    void adoptsAnOpenHandle()
    {
        sqlite3 *raw = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &raw), SQLITE_OK);
        {
            SQLiteCipherDriver driver(raw);
            QVERIFY(driver.isOpen());
            QVERIFY(!driver.isOpenError());
            // Declared after the driver and so destroyed before it, which finalizes the statement
            // while the driver still exists.
            QSqlQuery query(driver.createResult());
            QVERIFY(query.exec("SELECT 7"));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 7);
            // LOCALE is unknown on this handle, so the statement fails; adopting a handle does not
            // add the collations that an ordinary open provides.
            QVERIFY(!query.exec("SELECT 'a' < 'b' COLLATE LOCALE")); // nothing registered on it
        }
        // SQLITE_OK also shows that no statement was left behind, since one would make this return
        // SQLITE_BUSY.
        QCOMPARE(sqlite3_close(raw), SQLITE_OK); // the driver left the handle open
    }
};

QTEST_GUILESS_MAIN(tst_SQLiteCipherDriver)
#include "tst_sqlitecipherdriver.moc"

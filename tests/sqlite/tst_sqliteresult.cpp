/*
 * Runs SQL through QSqlQuery on an in-memory database and checks what the driver's result class
 * gives back: value types, error texts and codes, column descriptions and movement between rows. A
 * new connection is made before a test function or data row and dropped after it, so tables and
 * insert ids do not carry over. The tests create the tables they need themselves, and those on
 * navigation share one helper that fills a numbered table. Many expectations fix exact wording and
 * type ids, so a change in the driver's messages shows up here.
 */
#include "tests/support/vsqliteconnection.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// Statements through "VSQLITE": binding, reading, errors and the row cache.
class tst_SQLiteResult : public QObject
{
    Q_OBJECT

private:
    // Owned here and replaced by init(); queries are locals of the tests, so they are gone before
    // cleanup() drops the connection.
    std::unique_ptr<VSQLiteConnection> connection;

    // Returned by value, but copies of a QSqlDatabase refer to the same connection.
    QSqlDatabase db() const { return connection->db(); }

    // Fills table n so that the row at position i holds "row i" and, as the integer primary key
    // counts from 1, f0 = i + 1. A failing QVERIFY in here leaves only this helper; the calling
    // test goes on.
    void fillNumbers(int count)
    {
        QSqlQuery query(db());
        QVERIFY(query.exec("CREATE TABLE n (f0 INTEGER PRIMARY KEY, f1 TEXT)"));
        // One transaction spans all the inserts, so they are committed together and not one by
        // one.
        QVERIFY(db().transaction());
        QVERIFY(query.prepare("INSERT INTO n (f1) VALUES (?)"));
        for (int i = 0; i < count; ++i) {
            // Positional binding starts again at the first placeholder after exec(), so the
            // prepared statement can be reused in the loop.
            query.addBindValue(QStringLiteral("row %1").arg(i));
            QVERIFY(query.exec());
        }
        QVERIFY(db().commit());
    }

private slots:
    void init()
    {
        // Runs before data rows as well, which is why binding() can create the same table for row
        // after row.
        connection.reset(new VSQLiteConnection(":memory:"));
        QVERIFY(connection->isOpen());
    }
    void cleanup() { connection.reset(); }

    void binding_data()
    {
        QTest::addColumn<QVariant>("bound");
        QTest::addColumn<QString>("storage");
        QTest::addColumn<QVariant>("read");
        // The type of a bound null is lost: a null int comes back as a null string.
        QTest::newRow("null int") << QVariant(QVariant::Int) << "null" << QVariant(QVariant::String);
        QTest::newRow("null string") << QVariant(QVariant::String) << "null" << QVariant(QVariant::String);
        // The length is given explicitly because of the zero byte in the middle; the blob has to
        // come back with all three bytes.
        QTest::newRow("blob") << QVariant(QByteArray("a\0b", 3)) << "blob" << QVariant(QByteArray("a\0b", 3));
        QTest::newRow("int") << QVariant(42) << "integer" << QVariant(qlonglong(42));
        QTest::newRow("bool") << QVariant(true) << "integer" << QVariant(qlonglong(1));
        // The largest 32-bit unsigned value does not fit a signed int. It has to be bound as 64
        // bits, or it would come back as -1.
        QTest::newRow("uint") << QVariant(4294967295u) << "integer" << QVariant(qlonglong(4294967295LL));
        QTest::newRow("long long") << QVariant(qlonglong(1) << 40) << "integer" << QVariant(qlonglong(1) << 40);
        QTest::newRow("double") << QVariant(1.5) << "real" << QVariant(1.5);
        QTest::newRow("text") << QVariant(QString::fromUtf8("Ёлка é")) << "text"
                              << QVariant(QString::fromUtf8("Ёлка é"));
        // Empty text must stay text and must not turn into NULL.
        QTest::newRow("empty text") << QVariant(QString("")) << "text" << QVariant(QString(""));
        QTest::newRow("time") << QVariant(QTime(1, 2, 3, 4)) << "text" << QVariant(QString("01:02:03.004"));
        // Dates and times are stored as ISO text. Milliseconds are written with three digits, so
        // 10 ms becomes ".010".
        QTest::newRow("date time") << QVariant(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10))) << "text"
                                   << QVariant(QString("2024-05-06T07:08:09.010"));
        QTest::newRow("date") << QVariant(QDate(2024, 5, 6)) << "text" << QVariant(QString("2024-05-06"));
    }
    void binding()
    {
        QFETCH(QVariant, bound);
        QFETCH(QString, storage);
        QFETCH(QVariant, read);
        QSqlQuery query(db());
        // The column has no declared type, so SQLite applies no conversion and typeof() shows the
        // storage class the driver chose when binding.
        QVERIFY(query.exec("CREATE TABLE v (f1)"));
        QVERIFY(query.prepare("INSERT INTO v VALUES (?)"));
        query.addBindValue(bound);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QVERIFY(query.exec("SELECT typeof(f1), f1 FROM v"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), storage);
        // Type and null state are compared separately, because comparing two QVariants may convert
        // them first: int 42 equals long long 42.
        QCOMPARE(query.value(1).userType(), read.userType());
        QCOMPARE(query.value(1).isNull(), read.isNull());
        QCOMPARE(query.value(1), read);
    }

    // The declared types INTEGER and BLOB have no influence on the variant type of a NULL.
    void nullReadsAsStringWhateverTheDeclaredType()
    {
        QSqlQuery query(db());
        QVERIFY(query.exec("CREATE TABLE v (f1 INTEGER, f2 BLOB)"));
        QVERIFY(query.exec("INSERT INTO v VALUES (NULL, NULL)"));
        QVERIFY(query.exec("SELECT f1, f2 FROM v"));
        QVERIFY(query.next());
        QVERIFY(query.isNull(0));
        QCOMPARE(query.value(0).type(), QVariant::String);
        QCOMPARE(query.value(1).type(), QVariant::String);
    }

    void precisionPolicy_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<QVariant>("value");
        // The integer policies cut off the fraction: 2.75 gives 2, where rounding would give 3.
        QTest::newRow("int32") << int(QSql::LowPrecisionInt32) << QVariant(2);
        QTest::newRow("int64") << int(QSql::LowPrecisionInt64) << QVariant(qlonglong(2));
        QTest::newRow("double") << int(QSql::LowPrecisionDouble) << QVariant(2.75);
        QTest::newRow("high") << int(QSql::HighPrecision) << QVariant(2.75);
    }
    void precisionPolicy()
    {
        QFETCH(int, policy);
        QFETCH(QVariant, value);
        QSqlQuery query(db());
        // Set before exec(), so that it applies to the value about to be read.
        query.setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy(policy));
        QVERIFY(query.exec("SELECT 2.75"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0), value);
    }

    void placeholders()
    {
        QSqlQuery query(db());
        QVERIFY(query.exec("CREATE TABLE p (f1 TEXT, f2 INTEGER, f3 TEXT)"));
        // A named placeholder may occur twice and is bound once. The values may also be bound in
        // an order other than that of the text.
        QVERIFY(query.prepare("INSERT INTO p VALUES (:name, :number, :name)"));
        query.bindValue(":number", 7);
        query.bindValue(":name", "seven");
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QVERIFY(query.prepare("SELECT f1, f3 FROM p WHERE f2 = ? AND f1 = ?"));
        query.addBindValue(7);
        query.addBindValue("seven");
        QVERIFY(query.exec());
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QString("seven"));
        QCOMPARE(query.value(1).toString(), QString("seven"));
        // Executed again with other values, the prepared statement starts over.
        query.bindValue(0, 8);
        QVERIFY(query.exec());
        // Only the first value was replaced; "seven" is still bound to the second placeholder. No
        // row has f2 = 8, so nothing is found.
        QVERIFY(!query.next());
    }

    void twoStatementsInOneText()
    {
        QSqlQuery query(db());
        QVERIFY(!query.exec("SELECT 1; SELECT 2"));
        QCOMPARE(query.lastError().driverText(), QString("Unable to execute multiple statements at a time"));
        // 21 is SQLITE_MISUSE. The text is refused as a whole, so not even the first statement
        // gives rows.
        QCOMPARE(query.lastError().nativeErrorCode(), QString("21"));
        QCOMPARE(query.lastError().type(), QSqlError::StatementError);
        // Blanks, a line break and a tab after the semicolon do not count as a second statement.
        QVERIFY(query.exec("SELECT 1;  \n\t"));
        QVERIFY(query.next());
    }

    void prepareFailure()
    {
        QSqlQuery query(db());
        QVERIFY(!query.exec("SELEC 1"));
        // The text cannot even be prepared, yet the driver speaks of executing; code 1 is SQLite's
        // general error.
        QCOMPARE(query.lastError().driverText(), QString("Unable to execute statement"));
        QCOMPARE(query.lastError().nativeErrorCode(), QString("1"));
        QVERIFY(query.lastError().databaseText().contains("syntax error"));
    }

    void parameterCountMismatch()
    {
        QSqlQuery query(db());
        QVERIFY(query.exec("CREATE TABLE p (f1, f2, f3)"));
        QVERIFY(query.prepare("INSERT INTO p VALUES (?, ?, ?)"));
        query.addBindValue(1);
        query.addBindValue(2);
        QVERIFY(!query.exec());
        QCOMPARE(query.lastError().driverText(), QString("Parameter count mismatch"));
        // The driver notices the missing third value itself, so there is neither a message nor a
        // code from SQLite. The count below confirms that no row was written.
        QVERIFY(query.lastError().databaseText().isEmpty());
        QVERIFY(query.lastError().nativeErrorCode().isEmpty());
        QVERIFY(query.exec("SELECT count(*) FROM p"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }

    void constraintViolation()
    {
        QSqlQuery query(db());
        QVERIFY(query.exec("CREATE TABLE u (f0 INTEGER PRIMARY KEY, f1 TEXT NOT NULL)"));
        QVERIFY(!query.exec("INSERT INTO u (f1) VALUES (NULL)"));
        // The statement prepares and binds well and fails only when it is stepped. That gives the
        // "fetch row" text and the type ConnectionError, where a text with two statements gives
        // StatementError. 19 is SQLITE_CONSTRAINT.
        QCOMPARE(query.lastError().driverText(), QString("Unable to fetch row"));
        QCOMPARE(query.lastError().nativeErrorCode(), QString("19"));
        QCOMPARE(query.lastError().type(), QSqlError::ConnectionError);
        QVERIFY(query.lastError().databaseText().contains("NOT NULL"));
        QVERIFY(!query.isActive());
    }

    void emptyStatementHasNoQuery()
    {
        QSqlQuery query(db());
        // A comment alone compiles to no statement at all, so there is no SQLite error to report
        // and the driver supplies its own text.
        QVERIFY(!query.exec("-- only a comment"));
        QCOMPARE(query.lastError().driverText(), QString("Unable to fetch row"));
        QCOMPARE(query.lastError().databaseText(), QString("No query"));
    }

    void insertsAndUpdates()
    {
        QSqlQuery query(db());
        QVERIFY(query.exec("SELECT 1"));
        QVERIFY(!query.lastInsertId().isValid()); // nothing inserted on this connection yet
        QVERIFY(query.exec("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 int)"));
        QVERIFY(query.exec("INSERT INTO t1 (f1) VALUES (5)"));
        QVERIFY(!query.isSelect());
        QCOMPARE(query.lastInsertId(), QVariant(qlonglong(1)));
        QVERIFY(query.exec("INSERT INTO t1 (f1) VALUES (6)"));
        QCOMPARE(query.lastInsertId(), QVariant(qlonglong(2)));
        QVERIFY(query.exec("UPDATE t1 SET f1 = f1 + 1"));
        // The update counts both inserted rows; their values are now 6 and 7.
        QCOMPARE(query.numRowsAffected(), 2);
        QVERIFY(query.record().isEmpty());
        // The driver does not report the number of rows in advance, and -1 is Qt's value for an
        // unknown size. The same holds for the SELECT below.
        QCOMPARE(query.size(), -1);

        QVERIFY(query.exec("SELECT f1, f1 * 2 AS \"dou\"\"ble\" FROM t1"));
        QCOMPARE(query.size(), -1);
        const QSqlRecord record = query.record();
        QCOMPARE(record.field(0).type(), QVariant::Int); // declared "int"
        // The alias in SQL is dou"ble, with the doubled quote standing for one. The record gives
        // the name without quotes.
        QCOMPARE(record.field(1).name(), QString("double"));
        // An expression has no declared type, so the type comes from the first row (6 * 2 = 12),
        // which is already available before next() is called. The type id 1 is SQLITE_INTEGER.
        QCOMPARE(record.field(1).type(), QVariant::Int); // from the first row's value
        QCOMPARE(record.field(1).typeID(), 1);
        QVERIFY(query.next());
        // The record describes the column as Int, but the value itself is read as a 64-bit
        // integer.
        QCOMPARE(query.value(0).userType(), int(QMetaType::LongLong));
    }

    void emptyResultColumns()
    {
        QSqlQuery query(db());
        QVERIFY(query.exec("CREATE TABLE t1 (f1 TEXT, f2 REAL)"));
        QVERIFY(query.exec("SELECT f1, f2, 1 + 1 FROM t1"));
        QVERIFY(query.isSelect());
        QVERIFY(!query.next());
        const QSqlRecord record = query.record();
        QCOMPARE(record.count(), 3);
        QCOMPARE(record.field(0).type(), QVariant::String);
        QCOMPARE(record.field(1).type(), QVariant::Double);
        // With no row to look at and no declared type, the expression's type stays unknown:
        // Invalid, with type id -1. The two real columns still get theirs from the table's
        // declaration.
        QCOMPARE(record.field(2).type(), QVariant::Invalid);
        QCOMPARE(record.field(2).typeID(), -1);
    }

    void forwardOnly()
    {
        fillNumbers(10);
        QSqlQuery query(db());
        query.setForwardOnly(true);
        QVERIFY(query.exec("SELECT f1 FROM n ORDER BY f0"));
        QVERIFY(query.seek(3));
        QCOMPARE(query.value(0).toString(), QString("row 3"));
        QVERIFY(!query.seek(1)); // no way back
        // The refused seek did not move the query, so the next row after 3 is 4.
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QString("row 4"));
        QVERIFY(query.last());
        QCOMPARE(query.at(), 9);
        QCOMPARE(query.value(0).toString(), QString("row 9"));
        QVERIFY(!query.next());
        // The failed next() has moved past the end, and a forward-only query cannot step back to
        // row 9.
        QVERIFY(!query.last());

        QVERIFY(query.exec("SELECT f1 FROM n WHERE f0 < 0"));
        QVERIFY(!query.last()); // no rows: there is no last row
    }

    void cachedRows()
    {
        const int count = 1000; // several growths of the cache
        fillNumbers(count);
        QSqlQuery query(db());
        QVERIFY(query.exec("SELECT f0, f1 FROM n ORDER BY f0"));
        // Going to the last row makes the driver read all rows, so the seeks below can be served
        // from rows already held.
        QVERIFY(query.last());
        QCOMPARE(query.at(), count - 1);
        QCOMPARE(query.value(1).toString(), QString("row %1").arg(count - 1));
        // The jumps go backwards and forwards on purpose. A row must return its own values
        // whatever was visited before: position 500 has f0 = 501 and the text "row 500".
        for (int row : {0, 500, 127, 128, 999, 3}) {
            QVERIFY(query.seek(row));
            QCOMPARE(query.value(0).toLongLong(), qlonglong(row + 1));
            QCOMPARE(query.value(1).toString(), QString("row %1").arg(row));
        }
        // The loop ended at row 3, so this lands on row 2.
        QVERIFY(query.previous());
        QCOMPARE(query.at(), 2);
        QVERIFY(query.first());
        QVERIFY(!query.previous());
        // Positions run from 0 to 999, so 1000 is one too far. The query is then on no row and
        // value() is invalid, but last() still finds its way back.
        QVERIFY(!query.seek(count));
        QVERIFY(!query.value(0).isValid());
        QVERIFY(query.last());
        QCOMPARE(query.at(), count - 1);

        QVERIFY(query.exec("SELECT f1 FROM n ORDER BY f0"));
        QVERIFY(query.seek(200)); // reads up to the row asked for
        QCOMPARE(query.value(0).toString(), QString("row 200"));
        // Row 10 was passed on the way to 200, so going back to it needs no new execution.
        QVERIFY(query.seek(10));
        QCOMPARE(query.value(0).toString(), QString("row 10"));
        // The result has one column. An index beyond it gives an invalid value and counts as null.
        QVERIFY(!query.value(5).isValid());
        QVERIFY(query.isNull(5));
    }
};

QTEST_GUILESS_MAIN(tst_SQLiteResult)
#include "tst_sqliteresult.moc"

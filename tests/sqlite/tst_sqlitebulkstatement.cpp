/*
 * Exercises SQLiteBulkStatement on an in-memory table t: preparing, binding values singly or as a
 * list, running, stepping through rows, and the message left by a failure. init() builds a new
 * connection and an empty table before each test and cleanup() drops them, so no rows carry over.
 * Tests that write through the statement check the outcome with rows(), which uses an ordinary
 * QSqlQuery on the same connection; tests that read fill the table by QSqlQuery first.
 */
#include "sqlite/sqlitebulkstatement.h"
#include "tests/support/vsqliteconnection.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// A statement run many times with UTF-8 bytes and integers bound directly.
class tst_SQLiteBulkStatement : public QObject
{
    Q_OBJECT

private:
    // Set between init() and cleanup() only, and db() dereferences it without a check. Statements
    // are locals of the tests, so they are gone before cleanup() drops the connection they were
    // prepared on.
    std::unique_ptr<VSQLiteConnection> connection;

    QSqlDatabase db() const { return connection->db(); }
    QStringList rows(const QString &sql)
    {
        QStringList out;
        QSqlQuery query(db());
        // The marker keeps a failed query apart from one that returned no rows.
        if (!query.exec(sql))
            return {QStringLiteral("failed")};
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < query.record().count(); ++i)
                cells << query.value(i).toString();
            // NULL and empty text both become an empty cell, so tests that must tell them apart
            // ask for typeof() or coalesce() in the SQL.
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

private slots:
    void init()
    {
        connection.reset(new VSQLiteConnection(":memory:"));
        QVERIFY(connection->isOpen());
        QSqlQuery query(db());
        // The CHECK lets a statement prepare correctly and still fail when run. f0 is the row id,
        // so ordering by it gives back the order of insertion.
        QVERIFY(query.exec("CREATE TABLE t (f0 INTEGER PRIMARY KEY, f1 TEXT, f2 REAL, f3 INTEGER "
                           "CHECK (f3 >= 0))"));
    }
    void cleanup() { connection.reset(); }

    // Slices of one buffer, taken by their length; numbers in text take the column's type.
    void bindsSlicesAndIntegers()
    {
        SQLiteBulkStatement insert;
        QVERIFY2(insert.prepare(db(), "INSERT INTO t (f1, f2, f3) VALUES (?, ?, ?)"),
                 qPrintable(insert.lastError()));
        const QByteArray line = QString::fromUtf8("Ёлка;12.50;x").toUtf8();
        // The position is in bytes: the four Cyrillic letters take two each, so cut is 8 and the
        // second slice is the five bytes "12.50" from offset 9.
        const int cut = line.indexOf(';');
        QVERIFY(insert.bindText(1, line.constData(), cut));
        QVERIFY(insert.bindText(2, line.constData() + cut + 1, 5));
        QVERIFY(insert.bindInt(3, 7));
        QVERIFY2(insert.run(), qPrintable(insert.lastError()));
        // Zero length with a non-null pointer is stored as empty text and not as NULL, which
        // typeof(f1) confirms below.
        QVERIFY(insert.bindText(1, "", 0));
        QVERIFY(insert.bindText(2, "0", 1));
        // 2 to the power of 40 is 1099511627776, too large for 32 bits, so a narrowed binding
        // would show.
        QVERIFY(insert.bindInt(3, qint64(1) << 40));
        QVERIFY(insert.run());
        QCOMPARE(rows("SELECT f1, typeof(f1), f2, typeof(f2), f3 FROM t ORDER BY f0"),
                 (QStringList{QString::fromUtf8("Ёлка|text|12.5|real|7"),
                              QStringLiteral("|text|0|real|1099511627776")}));
    }

    // A failing run reports SQLite's message and leaves the statement usable.
    void failureKeepsStatementUsable()
    {
        SQLiteBulkStatement insert;
        QVERIFY(insert.prepare(db(), "INSERT INTO t (f1, f3) VALUES (?, ?)"));
        QVERIFY(insert.bindText(1, "bad", 3));
        QVERIFY(insert.bindInt(2, -1));
        QVERIFY(!insert.run());
        QVERIFY2(insert.lastError().contains("CHECK constraint failed"),
                 qPrintable(insert.lastError()));
        // Both parameters are bound anew before the second run, and only this row ends up in the
        // table.
        QVERIFY(insert.bindText(1, "good", 4));
        QVERIFY(insert.bindInt(2, 1));
        QVERIFY(insert.run());
        QCOMPARE(rows("SELECT f1 FROM t"), QStringList{"good"});
    }

    // Values left unbound on a later run are NULL, never the earlier bytes.
    void bindingsDoNotOutliveRun()
    {
        SQLiteBulkStatement insert;
        QVERIFY(insert.prepare(db(), "INSERT INTO t (f1) VALUES (?)"));
        QByteArray text("first");
        QVERIFY(insert.bindText(1, text.constData(), text.size()));
        QVERIFY(insert.run());
        // Overwrites the buffer that was bound, so a second run that still pointed at it would
        // insert "xxxxx".
        text.fill('x');
        QVERIFY(insert.run());
        QCOMPARE(rows("SELECT coalesce(f1, 'NULL') FROM t ORDER BY f0"),
                 (QStringList{"first", "NULL"}));
    }

    // Rows read back one by one under values bound as the driver binds them;
    // text is compared as text, a double as a number.
    void readsRowsUnderBoundValues()
    {
        QSqlQuery query(db());
        QVERIFY(query.exec("INSERT INTO t (f0, f1, f2, f3) VALUES (1, 'Ёж', 2.5, 1), "
                           "(2, 'Ёж', 1, 1), (3, 'x', 9, 1), (4, 'Ёж', 7, 1), (5, NULL, 8, 0)"));
        SQLiteBulkStatement select;
        QVERIFY(select.prepare(db(), "SELECT f0 FROM t WHERE f1 = ? AND f2 >= ? AND f3 = ? "
                                     "OR f1 IS ? ORDER BY f0 DESC"));
        // Rows 1 and 4 meet the first three conditions; row 2 has too small an f2 and row 3
        // another text. The invalid QVariant is bound as NULL, and IS, unlike =, lets it match row
        // 5.
        QVERIFY(select.bindValues({QString::fromUtf8("Ёж"), 2.5, 1, QVariant()}));
        QList<qint64> ids;
        while (select.next())
            ids << select.columnInt64(0);
        QCOMPARE(ids, (QList<qint64>{5, 4, 1}));
        // next() returns false both at the end of the rows and on failure; an empty lastError()
        // marks the plain end.
        QVERIFY(select.lastError().isEmpty());
        // read again after the end, with other values
        QVERIFY(select.bindValues({QStringLiteral("x"), qlonglong(9), true, QStringLiteral("-")}));
        QVERIFY(select.next());
        QCOMPARE(select.columnInt64(0), qint64(3));
        QVERIFY(!select.next());
    }

    // Values of other types and a wrong count are left to QSqlQuery.
    void bindValuesRefusals_data()
    {
        QTest::addColumn<QVariantList>("values");
        // The count is right in this row and the next, so it is the type that gets refused.
        QTest::newRow("date") << QVariantList{QDate(2020, 1, 2), 1};
        QTest::newRow("bytes") << QVariantList{QByteArray("a"), 1};
        QTest::newRow("too few") << QVariantList{1};
        QTest::newRow("too many") << QVariantList{1, 2, 3};
    }
    void bindValuesRefusals()
    {
        QFETCH(QVariantList, values);
        SQLiteBulkStatement select;
        QVERIFY(select.prepare(db(), "SELECT ?, ?"));
        QVERIFY(!select.bindValues(values));
    }

    // A failing step ends the rows with SQLite's message.
    void failingStepEndsRows()
    {
        QSqlQuery query(db());
        QVERIFY(query.exec("INSERT INTO t (f0, f3) VALUES (1, 0)"));
        SQLiteBulkStatement select;
        // With f0 = 1 the argument is -9223372036854775808, whose absolute value does not fit in
        // 64 bits. It depends on a column, so the error comes from stepping and not from
        // preparing.
        QVERIFY(select.prepare(db(), "SELECT f0, abs(-9223372036854775807 - f0) FROM t"));
        // An empty list is accepted because the statement has no parameters.
        QVERIFY(select.bindValues({}));
        QVERIFY(!select.next());
        QVERIFY2(select.lastError().contains("overflow"), qPrintable(select.lastError()));
    }

    void refusedPreparations_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("open");
        QTest::newRow("syntax") << "INSERT INTO nowhere VALUES (?)" << true;
        QTest::newRow("two statements") << "DELETE FROM t; DELETE FROM t" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("closed connection") << "INSERT INTO t (f1) VALUES (?)" << false;
    }
    void refusedPreparations()
    {
        QFETCH(QString, sql);
        QFETCH(bool, open);
        if (!open)
            db().close();
        SQLiteBulkStatement statement;
        QVERIFY(!statement.prepare(db(), sql));
        QVERIFY(!statement.lastError().isEmpty());
        // Running after a refused prepare must return false as well.
        QVERIFY(!statement.run());
        if (open)
            QCOMPARE(rows("SELECT COUNT(*) FROM t"), QStringList{"0"});
    }

    // A connection of another driver is refused rather than used blindly.
    // An order an index gives needs no sort; one it does not give does.
    void sortedOnlyWithoutAnIndex_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("sorted");
        QTest::newRow("index, then row id") << "f1, f0" << false;
        QTest::newRow("index backwards") << "f1 DESC, f0 DESC" << false;
        QTest::newRow("index, row id the other way") << "f1 DESC, f0" << true;
        QTest::newRow("no index") << "f2, f0" << true;
    }
    void sortedOnlyWithoutAnIndex()
    {
        QFETCH(QString, order);
        QFETCH(bool, sorted);
        QSqlQuery query(db());
        // An SQLite index ends with the row id, so it yields "f1, f0" read forwards and both
        // descending read backwards. The mixed order fits neither direction, and the two 'b' rows
        // make the second term count.
        QVERIFY(query.exec("CREATE INDEX i1 ON t (f1)"));
        QVERIFY(query.exec("INSERT INTO t (f1, f2, f3) VALUES ('b', 2, 1), ('a', 1, 1), ('b', 0, 1)"));
        SQLiteBulkStatement scan;
        QVERIFY(scan.prepare(db(), "SELECT f0 FROM t ORDER BY " + order));
        // Before the first step the answer is false for every order, so sorted() tells something
        // only after next().
        QVERIFY(!scan.sorted());
        QVERIFY(scan.next());
        QCOMPARE(scan.sorted(), sorted);
    }
    void otherDriverRefused()
    {
        SQLiteBulkStatement statement;
        // A default-constructed QSqlDatabase has no connection behind it, so prepare() must refuse
        // it and leave a message.
        QVERIFY(!statement.prepare(QSqlDatabase(), "SELECT 1"));
        QVERIFY(!statement.lastError().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_SQLiteBulkStatement)
#include "tst_sqlitebulkstatement.moc"

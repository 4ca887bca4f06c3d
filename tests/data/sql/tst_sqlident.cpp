/*
 * Checks the sqlIdent parsers, which take a table name, column name, id or integer only in its
 * exact spelling and give back numbers. The data rows set accepted spellings beside near misses
 * such as signs, blanks, leading zeros, extra text and values beyond int. Accepted tables, ids and
 * the column are written out again and must equal the input, so each has a single spelling.
 */
#include "data/sql/sqlident.h"

#include <QtTest>

class tst_SqlIdent : public QObject
{
    Q_OBJECT
private slots:
    void tables_data();
    void tables();
    void ids_data();
    void ids();
    void integers_data();
    void integers();
    void columns();
};

void tst_SqlIdent::tables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("rebuilt");
    QTest::newRow("object") << "t12" << true << "t12";
    QTest::newRow("link") << "t3_9" << true << "t3_9";
    QTest::newRow("zero") << "t0" << true << "t0";
    // The rebuilt text of a refused row is not looked at, so it stays empty.
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("bare t") << "t" << false << "";
    QTest::newRow("upper T") << "T5" << false << "";
    QTest::newRow("leading zero") << "t05" << false << "";
    QTest::newRow("three ids") << "t1_2_3" << false << "";
    QTest::newRow("trailing underscore") << "t1_" << false << "";
    QTest::newRow("blank") << "t1 " << false << "";
    QTest::newRow("statement") << "t1; DROP TABLE t1" << false << "";
    QTest::newRow("comment") << "t1--" << false << "";
    QTest::newRow("subselect") << "(SELECT 1)" << false << "";
    QTest::newRow("sqlite_master") << "sqlite_master" << false << "";
    QTest::newRow("negative") << "t-1" << false << "";
    // U+0661 counts as a digit for QChar::isDigit(), yet it is not one of 0 to 9 and must be
    // refused.
    QTest::newRow("arabic digits") << QString::fromUtf8("t\u0661") << false << "";
    QTest::newRow("overflow") << "t99999999999" << false << "";
}

void tst_SqlIdent::tables()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, rebuilt);
    sqlIdent::Table table;
    QCOMPARE(sqlIdent::parseTable(text, &table), valid);
    if (valid)
        QCOMPARE(table.sql(), rebuilt);
    int objId = -1;
    // An object table has a single id: "t12" passes both parsers, while "t3_9" is a valid table
    // but no object table, which the underscore tells apart.
    QCOMPARE(sqlIdent::parseObjectTable(text, &objId), valid && !text.contains('_'));
}

void tst_SqlIdent::ids_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("digits") << "42" << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("minus") << "-1" << false;
    QTest::newRow("plus") << "+1" << false;
    QTest::newRow("blank") << " 1" << false;
    // Read as 1 it would be written back as "1", and one id would have two spellings.
    QTest::newRow("leading zero") << "01" << false;
    QTest::newRow("expression") << "1 OR 1=1" << false;
    QTest::newRow("hex") << "0x10" << false;
    // One more than the largest int.
    QTest::newRow("overflow") << "2147483648" << false;
}

void tst_SqlIdent::ids()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    int id = -1;
    QCOMPARE(sqlIdent::parseId(text, &id), valid);
    if (valid)
        QCOMPARE(QString::number(id), text);
}

void tst_SqlIdent::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("positive") << "17" << true << 17;
    // parseInt() takes the minus sign that parseId() refuses for the same text.
    QTest::newRow("no record") << "-1" << true << -1;
    QTest::newRow("bare minus") << "-" << false << 0;
    QTest::newRow("plus") << "+3" << false << 0;
    QTest::newRow("blank") << "3 " << false << 0;
    QTest::newRow("decimal") << "3.0" << false << 0;
    QTest::newRow("word") << "abc" << false << 0;
}

void tst_SqlIdent::integers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    int parsed = 0;
    QCOMPARE(sqlIdent::parseInt(text, &parsed), valid);
    if (valid)
        QCOMPARE(parsed, value);
}

void tst_SqlIdent::columns()
{
    int field = -1;
    QVERIFY(sqlIdent::parseColumn("f7", &field));
    QCOMPARE(field, 7);
    QCOMPARE(sqlIdent::column(field), QStringLiteral("f7"));
    // The refused texts have a second column, no "f", no digits, or more SQL after a valid start,
    // so a matching beginning is not enough.
    QVERIFY(!sqlIdent::parseColumn("f7,f8", &field));
    QVERIFY(!sqlIdent::parseColumn("7", &field));
    QVERIFY(!sqlIdent::parseColumn("f", &field));
    QVERIFY(!sqlIdent::parseColumn("f1 FROM t1;--", &field));
}

QTEST_GUILESS_MAIN(tst_SqlIdent)
#include "tst_sqlident.moc"

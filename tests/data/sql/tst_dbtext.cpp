/*
 * Runs dbText::value() once for each row of value_data() and dbText::idChunks() on short and long
 * lists. Each value row pairs a QVariant with its exact expected text, without exponent, trailing
 * zeros or a sign on zero.
 */
#include "data/sql/dbtext.h"

#include <QtTest>

class tst_DbText : public QObject
{
    Q_OBJECT
private slots:
    void value_data();
    void value();
    void idChunks();
};

void tst_DbText::value_data()
{
    QTest::addColumn<QVariant>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("null") << QVariant(QVariant::Double) << "";
    QTest::newRow("ten million") << QVariant(1e7) << "10000000";
    QTest::newRow("integral real") << QVariant(10.0) << "10";
    QTest::newRow("short fraction") << QVariant(0.1) << "0.1";
    QTest::newRow("small") << QVariant(1e-7) << "0.0000001";
    QTest::newRow("negative zero") << QVariant(-0.0) << "0";
    QTest::newRow("large with fraction") << QVariant(123456789.125) << "123456789.125";
    QTest::newRow("negative") << QVariant(-2.5) << "-2.5";
    QTest::newRow("integer") << QVariant(qint64(42)) << "42";
    QTest::newRow("text") << QVariant(QStringLiteral("1e7")) << "1e7";
}

void tst_DbText::value()
{
    QFETCH(QVariant, in);
    QFETCH(QString, out);
    QCOMPARE(dbText::value(in), out);
    // The null row has no number and the integer and text rows are of another type, so only real
    // doubles are parsed back. A digit lost from 123456789.125 would show here.
    if (in.type() == QVariant::Double && !in.isNull())
        QCOMPARE(out.toDouble(), in.toDouble());
}

void tst_DbText::idChunks()
{
    QCOMPARE(dbText::idChunks({}), QStringList());
    QCOMPARE(dbText::idChunks({1, 2, 3, 4, 5}, 2), (QStringList{"1,2", "3,4", "5"}));
    QList<int> many;
    for (int i = 1; i <= 10001; ++i)
        many << i;
    const QStringList chunks = dbText::idChunks(many);
    QCOMPARE(chunks.size(), 2);
    // 9999 commas join 10000 ids, so the default chunk holds 10000 and id 10001 starts a second
    // one.
    QCOMPARE(chunks.at(0).count(QLatin1Char(',')), 9999);
    QCOMPARE(chunks.at(1), QStringLiteral("10001"));
}

QTEST_GUILESS_MAIN(tst_DbText)
#include "tst_dbtext.moc"

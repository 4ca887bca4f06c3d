// The value keys of the detail card.
#include "runtime/detail/detailvaluekey.h"

#include <QtTest>

class tst_DetailValueKey : public QObject
{
    Q_OBJECT

private slots:
    void hashOfDigits_data();
    void hashOfDigits();
    void equalityTellsCollidingKeysApart();
};

void tst_DetailValueKey::hashOfDigits_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("object");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("digits");
    // The ids are written one after another without a separator, sign included: "-1", "12" and "3"
    // give "-1123".
    QTest::newRow("own field") << -1 << 12 << 3 << "-1123";
    QTest::newRow("through a link") << 5 << 40 << 2 << "5402";
    QTest::newRow("zeros") << 0 << 0 << 0 << "000";
}

void tst_DetailValueKey::hashOfDigits()
{
    QFETCH(int, link);
    QFETCH(int, object);
    QFETCH(int, field);
    QFETCH(QString, digits);
    // Both sides take the same seed; with different seeds equal digits would give different
    // hashes.
    QCOMPARE(qHash(detailValueKey(link, object, field), 7u), qHash(digits, 7u));
}

void tst_DetailValueKey::equalityTellsCollidingKeysApart()
{
    const detailValueKey a(1, 23, 4);
    const detailValueKey b(12, 3, 4);
    QCOMPARE(qHash(a), qHash(b)); // both "1234"
    // Since the digits alone cannot tell 1, 23, 4 from 12, 3, 4, equality has to compare the three
    // ids.
    QVERIFY(a != b);
    QVERIFY(a == detailValueKey(1, 23, 4));
    QHash<detailValueKey, QString> values;
    values.insert(a, "first");
    values.insert(b, "second");
    // QHash uses equality within one hash value, so both entries remain; were the keys equal, the
    // second insert would replace the first.
    QCOMPARE(values.size(), 2);
    QCOMPARE(values.value(detailValueKey(1, 23, 4)), QString("first"));
    // A default key matches neither entry, and the lookup yields an empty string.
    QCOMPARE(values.value(detailValueKey()), QString());
}

QTEST_GUILESS_MAIN(tst_DetailValueKey)
#include "tst_detailvaluekey.moc"

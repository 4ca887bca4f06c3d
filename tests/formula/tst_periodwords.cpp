/*
 * Runs calcPeriod() with the real dictionary loaded and compares finished phrases, so plurals and
 * left-out zero parts are checked together with the date arithmetic.
 */
#include "formulaenv.h"

#include "resources/vekoresources.h"

#include <QtTest>

// Periods end to end, in the words of the program's own English dictionary.
class tst_PeriodWords : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first row, so the dictionary is registered before an env
    // is built.
    void initTestCase() { vekoInitResources(); }
    void periods_data();
    void periods();
};

void tst_PeriodWords::periods_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("words");
    QTest::newRow("two months") << "15.03.2020 - 15.01.2020" << 1 << "2 months";
    QTest::newRow("five days") << "20.01.2020 - 15.01.2020" << 1 << "5 days";
    QTest::newRow("over a month end") << "10.02.2020 - 22.01.2020" << 1 << "19 days";
    QTest::newRow("all three") << "20.05.2021 - 15.03.2019" << 1 << "2 years 2 months 5 days";
    // Same dates as above: the kind only chooses which parts of 2 years 2 months 5 days are
    // worded.
    QTest::newRow("years only") << "20.05.2021 - 15.03.2019" << 2 << "2 years";
    QTest::newRow("years and months") << "20.05.2021 - 15.03.2019" << 4 << "2 years 2 months";
    QTest::newRow("days only") << "15.03.2020 - 15.01.2020" << 3 << "60 days";
    QTest::newRow("earlier first") << "15.01.2020 - 15.03.2020" << 1 << "(none)";
}

void tst_PeriodWords::periods()
{
    QFETCH(QString, expression);
    QFETCH(int, kind);
    QFETCH(QString, words);
    // The Russian locale makes dd.MM.yyyy readable, while the words come from "en".
    FormulaEnv env(QLocale(QLocale::Russian, QLocale::Russia), "en");
    bool error = false;
    QStringList messages;
    QCOMPARE(env.uf()->calcPeriod("en", expression, kind, "(none)", error, messages), words);
    QVERIFY(!error);
}

QTEST_MAIN(tst_PeriodWords)
#include "tst_periodwords.moc"

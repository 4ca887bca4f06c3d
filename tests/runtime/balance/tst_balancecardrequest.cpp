// The card section a balance form view asks for, on the fixture ledger's form.
#include "model/forms/omformbal.h"
#include "runtime/balance/balancecardrequest.h"
#include "tests/support/runtime/balanceformroad.h"

#include <QtTest>

#include <functional>

namespace {
using SetUp = std::function<void(BalanceListFixture &)>;
const QString incomes = "0||,2||,1||,2||+0||,2||+2||,2||+3||,2||+4";
const QString expenses = "1||,3||,1||,3||+0||,3||+2||,3||+3";
} // namespace

Q_DECLARE_METATYPE(SetUp)

class tst_BalanceCardRequest : public QObject
{
    Q_OBJECT
private slots:
    void section_data();
    void section();
    void cardSpelling();
};

void tst_BalanceCardRequest::section_data()
{
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<QString>("blocks");
    QTest::newRow("both objects") << SetUp() << incomes + "||:" + expenses;
    QTest::newRow("an object that is gone")
        << SetUp([](BalanceListFixture &f) { f.form->balObjs.at(0)->objId = 99; }) << expenses;
    QTest::newRow("no link field")
        << SetUp([](BalanceListFixture &f) { f.form->balObjs.at(1)->linkFieldId = -1; }) << incomes;
    QTest::newRow("no date field")
        << SetUp([](BalanceListFixture &f) { f.form->balObjs.at(0)->dateFieldId = -1; }) << expenses;
    // Its money would be read from the next column.
    QTest::newRow("a money field that is gone")
        << SetUp([](BalanceListFixture &f) { f.form->balObjs.at(0)->incomeFieldId = 9; }) << expenses;
    QTest::newRow("an additional field mapped to a lost field")
        << SetUp([](BalanceListFixture &f) { f.form->balObjs.at(0)->extraFieldMap.insert(1, 9); })
        << "0||,2||,1||,2||+0||,2||+2||,2||+3||:" + expenses;
    QTest::newRow("no money field")
        << SetUp([](BalanceListFixture &f) { f.form->balObjs.at(1)->expenseFieldId = -1; })
        << incomes + "||:1||,3||,1||,3||+0||,3||+2";
}

void tst_BalanceCardRequest::section()
{
    QFETCH(SetUp, setUp);
    QFETCH(QString, blocks);
    BalanceListFixture f(setUp);
    QCOMPARE(balanceCardRequest::section(&f.f.host, f.form, 7), "1||;C||;7||;" + blocks);
    QCOMPARE(balanceCardRequest::section(&f.f.host, nullptr, 7), QString());
}

void tst_BalanceCardRequest::cardSpelling()
{
    QCOMPARE(balanceCardRequest::cardRef("2||.1||,5||.3"), QStringLiteral("2||+1||.5||+3"));
    QCOMPARE(balanceCardRequest::cardRef("2||.4"), QStringLiteral("2||+4"));
}

QTEST_MAIN(tst_BalanceCardRequest)
#include "tst_balancecardrequest.moc"

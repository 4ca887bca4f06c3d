// The balance card over small "C" answers on the fixture ledger's form, and
// its documents button.
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omformbal.h"
#include "model/omobject.h"
#include "runtime/balance/avcardbal.h"
#include "runtime/lists/listdialogs.h"
#include "tests/support/runtime/balanceformroad.h"
#include "tests/support/runtime/fakedocuments.h"

#include <QDate>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Julian day numbers as decimal text, the way the answers carry a date. day() gives the same
// numbers as the table shows them.
const QString D1 = QString::number(BalanceListFixture::day1);
const QString D2 = QString::number(BalanceListFixture::day2);

QString day(qint64 number) { return QDate::fromJulianDay(number).toString(QStringLiteral("dd.MM.yyyy")); }

// Every row's texts joined by "|", in table order.
QStringList shownRows(const avCardBal &card)
{
    QStringList rows;
    const QList<QStringList> texts = card.tableTexts();
    // Entry 0 of tableTexts() is the header line, so the rows start at 1.
    for (int i = 1; i < texts.size(); ++i)
        rows << texts.at(i).join(QLatin1Char('|'));
    return rows;
}

// Reads column 0 only and needs an item there in every row, since item() gives null for a cell
// that was never set.
QStringList rowColours(avCardBal &card)
{
    QStringList colours;
    QTableWidget *t = card.findChild<QTableWidget *>("tbl_List");
    for (int row = 0; row < t->rowCount(); ++row)
        colours << t->item(row, 0)->data(Qt::BackgroundRole).toString();
    return colours;
}

} // namespace

// Each test builds a fixture and a card of its own, feeds answer strings straight into fillCard()
// and reads the table back as text.
class tst_AvCardBal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSignalSpy keeps signal arguments as variants, so the type must be registered under this
        // name before RequestData is spied on.
        qRegisterMetaType<Enums::RCode>("Enums::RCode");
        formulas.reset(new usefulFunctions);
    }
    void init() { uiPrefs::rowHeight = 20; }
    void columns_data();
    void columns();
    void rows_data();
    void rows();
    void coloursAndAlignment();
    void lostObjectGivesColourOnly();
    void decimalsFromTheMoneyFields();
    void documentsAskForTheFormsTemplates();

private:
    // Made once in initTestCase() and kept until the test object goes, so it outlives the cards,
    // which are locals of the tests.
    std::unique_ptr<usefulFunctions> formulas;
};

void tst_AvCardBal::columns_data()
{
    // Date is shown in every case. The first flag puts Operation before it, the second adds
    // Income, Expense and Balance, the third adds Note; money alone gives 1 + 3 = 4 columns.
    QTest::addColumn<bool>("operation");
    QTest::addColumn<bool>("money");
    QTest::addColumn<bool>("extra");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("everything") << true << true << true
                                << QStringList{"Operation", "Date", "Income", "Expense", "Balance", "Note"};
    QTest::newRow("date only") << false << false << false << QStringList{"Date"};
    QTest::newRow("no operation") << false << true << false << QStringList{"Date", "Income", "Expense", "Balance"};
}

void tst_AvCardBal::columns()
{
    QFETCH(bool, operation);
    QFETCH(bool, money);
    QFETCH(bool, extra);
    QFETCH(QStringList, headers);
    // The form is changed through the fixture's callback, so the card built afterwards already
    // sees the flags.
    BalanceListFixture f([&](BalanceListFixture &b) {
        b.form->operationVisible = operation;
        b.form->balanceVisible = money;
        if (!extra)
            b.form->extraFields.clear();
    });
    avCardBal card(&f.f.host, f.form, f.accounts, QString());
    QCOMPARE(card.columnCount, headers.size());
    QCOMPARE(card.tableTexts(), QList<QStringList>{headers});
    // The record is the same for every set of columns, with an amount and a note even where
    // neither is shown. The row must still be as wide as the headers, and Date is found by its
    // header because its place moves.
    card.fillCard("C||;0||," + QStringList{"1", D1, "100", "first"}.join("||."));
    const QList<QStringList> texts = card.tableTexts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(1).size(), headers.size());
    QCOMPARE(texts.at(1).at(headers.indexOf("Date")), day(BalanceListFixture::day1));
}

void tst_AvCardBal::rows_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("rows");
    // An answer is "C", "||;" and the entries, parted by "||:". An entry is the position of an
    // object in the form, then its records, each after "||,". The parts of a record are split by
    // "||.": a number, the day, the amount and the additional fields. Here object 0 takes in 100
    // on the first day; the next line has object 1 spend 30 on the second, without a note.
    const QString in1 = "0||,1||." + D1 + "||.100||.first";
    const QString out2 = "1||,1||." + D2 + "||.30";
    const QString r1 = "Incomes|" + day(BalanceListFixture::day1) + "|100.00||100.00|first";
    const QString r2 = "Expenses|" + day(BalanceListFixture::day2) + "||30.00|70.00|";
    QTest::newRow("oldest first") << true << "C||;" + in1 + "||:" + out2 << QStringList{r1, r2};
    // Balances add up from the oldest day whatever the order shown: 100.00, then 100 - 30 = 70.00.
    // Newest first therefore has 70.00 on top.
    QTest::newRow("newest first keeps the balance") << false << "C||;" + in1 + "||:" + out2 << QStringList{r2, r1};
    QTest::newRow("answer order of the objects does not matter")
        << true << "C||;" + out2 + "||:" + in1 << QStringList{r1, r2};
    const QString d1 = day(BalanceListFixture::day1);
    // Records of one day are taken from the last to the first, so b gives 20.00 and a then brings
    // the balance to 30.00.
    QTest::newRow("one day: the later record of the answer first")
        << true << "C||;0||,1||." + D1 + "||.10||.a||,2||." + D1 + "||.20||.b"
        << QStringList{"Incomes|" + d1 + "|20.00||20.00|b", "Incomes|" + d1 + "|10.00||30.00|a"};
    QTest::newRow("a money value that is no number counts as 0")
        << true << "C||;0||,1||." + D1 + "||.abc||.x" << QStringList{"Incomes|" + d1 + "|0.00||0.00|x"};
    // The record still takes a row: six empty cells, hence five bars, and the card does not count
    // as empty.
    QTest::newRow("a position the form lacks gives an empty row")
        << true << "C||;5||,1||." + D1 + "||.100" << QStringList{"|||||"};
    // Number and day alone are too few; the expense of 30 above shows that three parts are enough.
    QTest::newRow("a record of two parts is dropped") << true << "C||;0||,1||." + D1 << QStringList{};
    QTest::newRow("no entry") << true << "C||;" << QStringList{};
    QTest::newRow("one part") << true << "C" << QStringList{};
    // The answer must split into exactly two parts at "||;". A third one discards it all, although
    // the entry in the middle is valid.
    QTest::newRow("three parts") << true << "C||;" + in1 + "||;x" << QStringList{};
    // The date cell stays empty, but the amount still counts towards the balance.
    QTest::newRow("no date") << true << "C||;0||,1||.||.5||.n" << QStringList{"Incomes||5.00||5.00|n"};
}

void tst_AvCardBal::rows()
{
    QFETCH(bool, ascending);
    QFETCH(QString, answer);
    QFETCH(QStringList, rows);
    BalanceListFixture f([&](BalanceListFixture &b) { b.form->dateAscending = ascending; });
    avCardBal card(&f.f.host, f.form, f.accounts, QString());
    // Leaves one row behind, so the cases that expect no rows also prove that an unusable answer
    // clears the old card.
    card.fillCard("C||;0||,9||." + D1 + "||.1"); // an earlier card goes
    card.fillCard(answer);
    QCOMPARE(shownRows(card), rows);
    QCOMPARE(card.isEmpty(), rows.isEmpty());
}

void tst_AvCardBal::coloursAndAlignment()
{
    BalanceListFixture f;
    avCardBal card(&f.f.host, f.form, f.accounts, QString());
    // One record for each object: the income row comes first and is green, the expense row second
    // and red.
    card.fillCard("C||;0||,1||." + D1 + "||.100||.first||:1||,1||." + D2 + "||.30");
    QCOMPARE(rowColours(card), (QStringList{"#e0ffe0", "#ffe0e0"}));
    QTableWidget *t = card.findChild<QTableWidget *>("tbl_List");
    QCOMPARE(t->item(0, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(t->item(0, 1)->textAlignment(), int(Qt::AlignCenter));
    for (int column = 2; column < 5; ++column)
        QCOMPARE(t->item(0, column)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // Clearing drops the rows but keeps the header line, so one entry of texts remains.
    card.clearCard();
    QVERIFY(card.isEmpty());
    QCOMPARE(card.tableTexts().size(), 1);
}

void tst_AvCardBal::lostObjectGivesColourOnly()
{
    // The second entry of the form now names an object that cannot be found. Its record keeps its
    // row and its colour, which go by the entry, but all texts stay empty.
    BalanceListFixture f([](BalanceListFixture &b) { b.form->balObjs.at(1)->objId = 99; });
    avCardBal card(&f.f.host, f.form, f.accounts, QString());
    card.fillCard("C||;0||,1||." + D1 + "||.100||.first||:1||,1||." + D2 + "||.30");
    QCOMPARE(shownRows(card),
             (QStringList{"Incomes|" + day(BalanceListFixture::day1) + "|100.00||100.00|first", "|||||"}));
    QCOMPARE(rowColours(card), (QStringList{"#e0ffe0", "#ffe0e0"}));
}

void tst_AvCardBal::decimalsFromTheMoneyFields()
{
    BalanceListFixture f;
    avCardBal card(&f.f.host, f.form, f.accounts, QString());
    QCOMPARE(card.decimals, 2); // Amount 2, Cost 0
    // With -1 for both field ids no entry has a money field, so no decimals are left to take over.
    BalanceListFixture none([](BalanceListFixture &b) {
        for (const omFormBalObj::Ptr &entry : b.form->balObjs)
            entry->incomeFieldId = entry->expenseFieldId = -1;
    });
    avCardBal plain(&none.f.host, none.form, none.accounts, QString());
    QCOMPARE(plain.decimals, 0);
    // Without a money field the first value is an additional field's.
    plain.fillCard("C||;0||,1||." + D1 + "||.first");
    // The three money columns stay: income and expense are empty, and the balance is a bare 0
    // without decimals. The third part of the record, read as an amount elsewhere, lands in Note.
    QCOMPARE(shownRows(plain), QStringList{"Incomes|" + day(BalanceListFixture::day1) + "|||0|first"});
}

void tst_AvCardBal::documentsAskForTheFormsTemplates()
{
    BalanceListFixture f;
    f.f.host.local = false;
    // The card only points at its dialog; the maker's side owns it.
    std::unique_ptr<FakeDocuments> made;
    // Replaces the maker shared by the whole program and notes the ids it was asked for, so the
    // log begins with object 1 and form 200.
    listDialogs::current().makeResultDocuments = [&](MainHost *, omObject *object, omForm *form, QObject *) {
        made.reset(new FakeDocuments);
        made->calls << QStringLiteral("for %1/%2").arg(object->id).arg(form->id);
        return made.get();
    };
    // Declared after made and so destroyed before it: the dialog the card points at is still alive
    // when the card goes.
    avCardBal card(&f.f.host, f.form, f.accounts, QString());
    QSignalSpy requested(&card, &avCardBal::RequestData);
    QSignalSpy exported(&card, &avCardBal::ExportToOffice);
    QToolButton *documents = card.findChild<QToolButton *>("btn_Documents");
    QCOMPARE(documents->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_P));
    documents->click();
    QVERIFY(made);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().at(0).value<Enums::RCode>(), Enums::RC_TemplateList);
    // The request carries the form's id as text, the same 200 that the maker was given.
    QCOMPARE(requested.first().at(1).toByteArray(), QByteArray("200"));
    card.setDocuments("t.odt");
    documents->click();
    // "for" appears once, so the second click used the dialog of the first again; a new one would
    // have started a new log. The answer reaches the dialog between the two runs.
    QCOMPARE(made->calls, (QStringList{"for 1/200", "wait", "run", "answer:t.odt", "refresh", "run"}));
    // A signal from the dialog must come out of the card as its own, exactly once.
    emit made->ExportToOffice("bill.odt", true);
    QCOMPARE(exported.size(), 1);
    card.setDocumentsVisible(false);
    // The card is never shown, so isVisible() would be false in any case; isHidden() tells that
    // the button itself was hidden.
    QVERIFY(documents->isHidden());
    // The maker holds a reference to the local made, so it must not stay in place after this
    // function.
    listDialogs::current().makeResultDocuments = nullptr;
}

QTEST_MAIN(tst_AvCardBal)
#include "tst_avcardbal.moc"

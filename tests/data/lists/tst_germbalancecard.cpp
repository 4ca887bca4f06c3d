/*
 * Sends card requests as text through listProject::answer and compares whole replies, so
 * separators and empty cells count as much as values. Cards that answer must leave the message
 * list empty. A card that fails is placed between a list and a detail section, which shows that
 * its own part turns empty while both neighbours still answer.
 */
#include "tests/support/data/listproject.h"

#include <QtTest>

// Balance-card sections "C": the payments (object 5) that point at a goods
// record through f1, or at a maker through f3, in the block's columns.
class tst_GermBalanceCard : public QObject
{
    Q_OBJECT
private slots:
    void card_data();
    void card();
    void failures_data();
    void failures();
};

void tst_GermBalanceCard::card_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    QTest::newRow("plain columns and a link path")
        << "1||;C||;1||;P||,5||,1||,5||+0||,5||+2||,5||+3||.2||+1"
        << "C||;P||,1||.5.5||.zeta||,2||.2||.||,4||.0.25||.";
    // Q finds no record and still answers with its bare name, so the reply keeps one part for each
    // requested block.
    QTest::newRow("two blocks in request order, one without records")
        << "1||;C||;2||;P||,5||,1||,5||+2||:Q||,5||,3||,5||+0||:R||,5||,1||,5||+0"
        << "C||;P||,7||:Q||:R||,3";
    QTest::newRow("link path through two links")
        << "1||;C||;1||;P||,5||,1||,5||+3||.2||+2||.3||+1||,5||+0"
        << "C||;P||,norway||.1||,||.2||,||.4";
    // The list selects record 4 and the card asks for record 1; the detail's apricot is the name
    // of record 4, so the card left the selection alone.
    QTest::newRow("the list's selected record stays for the detail")
        << "1||;L||;t1||;1||.0||;100||,4||.-1||;||;|||1||;C||;1||;P||,5||,1||,5||+0"
           "|||1||;D1||;-1||;1||.1"
        << "L||;6||;6||;1||;1||:2||:3||:4||:5||:6|||C||;P||,1||,2||,4|||D1||;apricot";
    QTest::newRow("no block") << "1||;C||;1||;" << "C||;";
    QTest::newRow("no block part") << "1||;C||;1" << "C||;";
    QTest::newRow("record with nothing pointing at it")
        << "1||;C||;6||;P||,5||,1||,5||+0" << "C||;P";
    // Q has no column piece. The well-formed P before it is lost too, and no message is raised,
    // since card() expects none.
    QTest::newRow("block of three pieces drops the answer")
        << "1||;C||;1||;P||,5||,1||,5||+0||:Q||,5||,3" << "";
}

void tst_GermBalanceCard::card()
{
    QFETCH(QString, request);
    QFETCH(QString, answer);
    QStringList messages;
    QCOMPARE(listProject::answer(Enums::RC_FormData, request, &messages), "4:" + answer);
    QCOMPARE(messages, QStringList());
}

void tst_GermBalanceCard::failures_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("message");
    const QString format = QStringLiteral("Wrong request format");
    QTest::newRow("record id") << "x||;P||,5||,1||,5||+0" << format;
    QTest::newRow("object id") << "1||;P||,t5||,1||,5||+0" << format;
    QTest::newRow("column without references") << "1||;P||,5||,1||,||.||." << format;
    QTest::newRow("only link-path columns") << "1||;P||,5||,1||,5||+3||.2||+1" << format;
    // The path names object 2 but no field in it, which gives a different message from the
    // malformed plain columns above.
    QTest::newRow("link-path reference") << "1||;P||,5||,1||,5||+0||,5||+3||.2" << "Data read error";
}

// A failed card answers empty and the selected record stays for the next section.
void tst_GermBalanceCard::failures()
{
    QFETCH(QString, card);
    QFETCH(QString, message);
    QStringList messages;
    const QString answer = listProject::answer(
        Enums::RC_FormData,
        "1||;L||;t1||;1||.0||;100||,4||.-1||;||;|||1||;C||;" + card + "|||1||;D1||;-1||;1||.1",
        &messages);
    // The failed card's part is empty, between the list's and the detail's.
    QCOMPARE(answer, QStringLiteral("4:L||;6||;6||;1||;1||:2||:3||:4||:5||:6"
                                    "|||"
                                    "|||D1||;apricot"));
    QCOMPARE(messages, QStringList{message});
}

QTEST_GUILESS_MAIN(tst_GermBalanceCard)
#include "tst_germbalancecard.moc"

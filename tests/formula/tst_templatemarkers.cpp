#include "formula/usefulfunctions.h"

#include <QtTest>

class tst_TemplateMarkers : public QObject
{
    Q_OBJECT
private slots:
    void fieldNames_data();
    void fieldNames();
    void otherNamesGiveTheSameList();
    void functionMarkers_data();
    void functionMarkers();
};

void tst_TemplateMarkers::fieldNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withBranches");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("repeats once, first order")
        << "Dear [Name], [NumW(Sum)] for [Name] on [Date]" << false
        << QStringList{"Name", "Sum", "Date"};
    QTest::newRow("condition with branches")
        << "[String(Sum>100?Big:Small)]" << true << QStringList{"Sum", "Big", "Small"};
    QTest::newRow("condition without branches")
        << "[String(Sum>100?Big:Small)]" << false << QStringList{"Sum"};
    QTest::newRow("quoted branches kept as written")
        << "[String(Kind=1?\"one\":«other»)]" << true
        << QStringList{"Kind", "\"one\"", "«other»"};
    QTest::newRow("first operator ends the name")
        << "[String(A<B=C?x:y)]" << false << QStringList{"A"};
    QTest::newRow("colon before the question mark")
        << "[String(Time=10:00?a:b)]" << true << QStringList{"Time", "a", "b"};
    QTest::newRow("branch name shared with a field")
        << "[Sum] [String(Sum=0?Sum:Name)]" << true << QStringList{"Sum", "Name"};
    QTest::newRow("no operator") << "[String(Kind)]" << true << QStringList{};
    QTest::newRow("lower-case string is ordinary")
        << "[string(Sum>1?a:b)]" << true << QStringList{"Sum>1?a:b"};
    QTest::newRow("fill up to the last comma") << "[Fill(Number,6)]" << false
                                               << QStringList{"Number"};
    QTest::newRow("fill without comma") << "[Fill(Number)]" << false << QStringList{};
    QTest::newRow("split at comma and quote")
        << "[Split(Address,\",\")]" << false << QStringList{"Address"};
    QTest::newRow("split without the pair") << "[Split(Address;x)]" << false << QStringList{};
    QTest::newRow("week in any case") << "[week(Date,2)] [WEEK(Other,1,2)]" << false
                                      << QStringList{"Date", "Other,1"};
    QTest::newRow("week without comma") << "[Week(Date)]" << false << QStringList{};
    QTest::newRow("code128 with height") << "[Code128(Article,120)]" << false
                                         << QStringList{"Article"};
    QTest::newRow("code128 plain") << "[Code128(Article)]" << false << QStringList{"Article"};
    QTest::newRow("code128 three pieces") << "[Code128(a,b,c)]" << false
                                          << QStringList{"a,b,c"};
    QTest::newRow("image and barcode") << "[Image(Photo)][Barcode(EAN)]" << false
                                       << QStringList{"Photo", "EAN"};
    QTest::newRow("argument up to the last bracket") << "[Upper(Name (short))]" << false
                                                     << QStringList{"Name (short)"};
    QTest::newRow("open without close") << "[Upper(Name]" << false << QStringList{};
    QTest::newRow("unclosed bracket at the end") << "[A] text [B" << false
                                                 << QStringList{"A"};
    QTest::newRow("close without open") << "x] [A]" << false << QStringList{"A"};
    QTest::newRow("no markers") << "plain text" << true << QStringList{};
}

void tst_TemplateMarkers::fieldNames()
{
    QFETCH(QString, text);
    QFETCH(bool, withBranches);
    QFETCH(QStringList, names);
    QCOMPARE(usefulFunctions::templateFieldNames(text, withBranches), names);
}

void tst_TemplateMarkers::otherNamesGiveTheSameList()
{
    const QString text = "[A] [String(B=1?C:D)] [Fill(E,2)] [A]";
    const QStringList expected{"A", "B", "C", "D", "E"};
    QCOMPARE(usefulFunctions::applyTextFunctions(text, true), expected);
    QCOMPARE(usefulFunctions::templateNames(text, true), expected);
}

void tst_TemplateMarkers::functionMarkers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("markers");

    QTest::newRow("functions once, in order")
        << "[Name] [NumW(Sum)] [Upper(Name)] [NumW(Sum)]"
        << QStringList{"NumW(Sum)", "Upper(Name)"};
    QTest::newRow("picture markers left out")
        << "[Image(Photo)] [Barcode(E)] [Code128(Article,120)] [Code25(C)] [Split(A,\",\")]"
        << QStringList{"Split(A,\",\")"};
    QTest::newRow("picture names compared as written")
        << "[image(Photo)]" << QStringList{"image(Photo)"};
    QTest::newRow("needs both brackets") << "[Upper(Name] [Week(D,1)]"
                                         << QStringList{"Week(D,1)"};
}

void tst_TemplateMarkers::functionMarkers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, markers);
    QCOMPARE(usefulFunctions::templateFunctionMarkers(text), markers);
}

QTEST_GUILESS_MAIN(tst_TemplateMarkers)
#include "tst_templatemarkers.moc"

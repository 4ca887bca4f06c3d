// The link form list's pure decisions: sub-folders, totals, references.
#include "runtime/linklists/linklistparts.h"

#include <QtTest>

// The functions under test take and return plain values, so the slots share no state and may run
// in any order.
class tst_LinkListParts : public QObject
{
    Q_OBJECT

private slots:
    void safeSubFolder_data();
    void safeSubFolder();
    void totalText_data();
    void totalText();
    void references();
};

void tst_LinkListParts::safeSubFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("result");
    const QString root = "/p/Shop/Deliveries";
    QTest::newRow("plain") << "Rome" << root << "Rome";
    QTest::newRow("trimmed") << "  Rome " << root << "Rome";
    QTest::newRow("nested, cleaned") << "a/./b/" << root << "a/b";
    // Backslashes count as separators, so a path typed that way is cleaned like any other.
    QTest::newRow("backslashes") << "a\\b" << root << "a/b";
    QTest::newRow("dot only") << "." << root << "";
    QTest::newRow("up") << ".." << root << "";
    QTest::newRow("up later") << "a/../../Other" << root << "";
    // Cleaned, this would be just "a", inside the folder. It is still refused: the ".." is enough.
    QTest::newRow("up and back") << "a/../a" << root << "";
    QTest::newRow("absolute") << "/etc" << root << "";
    // Once the backslashes are slashes this is an absolute path, refused like "/etc".
    QTest::newRow("backslash root") << "\\\\server\\share" << root << "";
    // A drive letter is refused even without a separator after it.
    QTest::newRow("drive") << "D:x" << root << "";
    QTest::newRow("empty") << "" << root << "";
    // Without a folder a harmless name still passes.
    QTest::newRow("no folder known") << "Rome" << "" << "Rome";
}

void tst_LinkListParts::safeSubFolder()
{
    QFETCH(QString, text);
    QFETCH(QString, folder);
    QFETCH(QString, result);
    QCOMPARE(linkListParts::safeSubFolder(text, folder), result);
}

void tst_LinkListParts::totalText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    // Read with a decimal point, written in the locale: a decimal comma and padding to two places,
    // but no group separators.
    QTest::newRow("neutral, de") << "de_DE" << "1234567.5" << 2 << "1234567,50";
    QTest::newRow("rounded") << "C" << "2.345" << 1 << "2.3";
    QTest::newRow("no decimals") << "C" << "10.6" << 0 << "11";
    QTest::newRow("negative decimals count as none") << "C" << "10" << -1 << "10";
    // "3,5" is no neutral number, so it is read by the German rules.
    QTest::newRow("locale form read too") << "de_DE" << "3,5" << 1 << "3,5";
    QTest::newRow("no number stays") << "C" << "n/a" << 2 << "n/a";
}

void tst_LinkListParts::totalText()
{
    QFETCH(QString, locale);
    QFETCH(QString, item);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QCOMPARE(linkListParts::totalText(item, decimals, QLocale(locale)), shown);
}

void tst_LinkListParts::references()
{
    // The last step is cut off, which leaves the link itself: field 4 of object 12. With two
    // links, as on the next line, both stay.
    QCOMPARE(linkListParts::rawLinkRef("12||.4||,40||.1"), QString("12||.4"));
    QCOMPARE(linkListParts::rawLinkRef("12||.4||,40||.6||,41||.1"), QString("12||.4||,40||.6"));
    // Each "+" becomes "." and each "||." becomes "||,", which gives the form the other references
    // use.
    QCOMPARE(linkListParts::exportPathRef("12||+4||.40||+2"), QString("12||.4||,40||.2"));
    QCOMPARE(linkListParts::markerName("[Client.City]"), QString("Client.City"));
    // "##" separates the entries; the single mark at the end is dropped.
    QCOMPARE(linkListParts::folderCellText("A##B##C#"), QString("A, B, C"));
    QStringList items;
    QVERIFY(linkListParts::splitTotals("10,,20", 2, &items));
    QCOMPARE(items, (QStringList{"10", "20"}));
    // Two items where three are expected: the call reports failure.
    QVERIFY(!linkListParts::splitTotals("10,,20", 3, &items));
    // A colon joins the two numbers of a pair, "||:" joins the pairs.
    QCOMPARE(linkListParts::totalsPart({{7, 2}, {9, 0}}), QString("7:2||:9:0"));
    QCOMPARE(linkListParts::totalsPart({}), QString());
}

QTEST_APPLESS_MAIN(tst_LinkListParts)
#include "tst_linklistparts.moc"

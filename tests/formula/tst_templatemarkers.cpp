/*
 * Checks how markers in square brackets are found in a template text and how field names are taken
 * out of them. One group of tests goes through usefulFunctions, which takes a whole text and
 * returns field names or function markers without repeats. The other goes through TemplateMarkers,
 * which splits a text into markers or takes one marker of a region apart. The two groups differ on
 * conditions: a String marker without an operator yields no name in the first and its argument in
 * the second. The rows pin such differences down, so a change to one parser should not be copied
 * blindly to the other.
 */
#include "formula/templatemarkers.h"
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
    void collectMarkers_data();
    void collectMarkers();
    void regionFieldName_data();
    void regionFieldName();
};

// withBranches decides whether the two results of a String condition count as field names next to
// the field being tested.
void tst_TemplateMarkers::fieldNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withBranches");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("repeats once, first order")
        << "Dear [Name], [NumW(Sum)] for [Name] on [Date]" << false
        << QStringList{"Name", "Sum", "Date"};
    // The name ends at the operator, giving Sum. The rest is split at the question mark and the
    // colon into Big and Small.
    QTest::newRow("condition with branches")
        << "[String(Sum>100?Big:Small)]" << true << QStringList{"Sum", "Big", "Small"};
    QTest::newRow("condition without branches")
        << "[String(Sum>100?Big:Small)]" << false << QStringList{"Sum"};
    // Quotes stay on the branch, so the caller can still tell fixed text from a field name.
    QTest::newRow("quoted branches kept as written")
        << "[String(Kind=1?\"one\":«other»)]" << true
        << QStringList{"Kind", "\"one\"", "«other»"};
    // The operator that comes first in the text ends the name: "<" stands before "=", so the
    // result is A and not A<B.
    QTest::newRow("first operator ends the name")
        << "[String(A<B=C?x:y)]" << false << QStringList{"A"};
    // The colon in 10:00 belongs to the compared value. Branches are split at a colon after the
    // question mark.
    QTest::newRow("colon before the question mark")
        << "[String(Time=10:00?a:b)]" << true << QStringList{"Time", "a", "b"};
    // Sum is already listed as a plain field, so neither the condition nor the branch adds it
    // again.
    QTest::newRow("branch name shared with a field")
        << "[Sum] [String(Sum=0?Sum:Name)]" << true << QStringList{"Sum", "Name"};
    QTest::newRow("no operator") << "[String(Kind)]" << true << QStringList{};
    // String is recognised in this exact case. Written in lower case it is an ordinary function,
    // and its whole argument becomes the name.
    QTest::newRow("lower-case string is ordinary")
        << "[string(Sum>1?a:b)]" << true << QStringList{"Sum>1?a:b"};
    // Fill needs its width: the name is what stands before the last comma, and without a comma
    // there is no name.
    QTest::newRow("fill up to the last comma") << "[Fill(Number,6)]" << false
                                               << QStringList{"Number"};
    QTest::newRow("fill without comma") << "[Fill(Number)]" << false << QStringList{};
    // The name ends where a comma is followed directly by a quote. Without that pair Split gives
    // no name.
    QTest::newRow("split at comma and quote")
        << "[Split(Address,\",\")]" << false << QStringList{"Address"};
    QTest::newRow("split without the pair") << "[Split(Address;x)]" << false << QStringList{};
    // Week is matched in any case and cut at its last comma, so "Other,1,2" leaves "Other,1".
    QTest::newRow("week in any case") << "[week(Date,2)] [WEEK(Other,1,2)]" << false
                                      << QStringList{"Date", "Other,1"};
    QTest::newRow("week without comma") << "[Week(Date)]" << false << QStringList{};
    QTest::newRow("code128 with height") << "[Code128(Article,120)]" << false
                                         << QStringList{"Article"};
    QTest::newRow("code128 plain") << "[Code128(Article)]" << false << QStringList{"Article"};
    // A height is taken off when the argument has two pieces. With three, the whole argument stays
    // the name.
    QTest::newRow("code128 three pieces") << "[Code128(a,b,c)]" << false
                                          << QStringList{"a,b,c"};
    QTest::newRow("image and barcode") << "[Image(Photo)][Barcode(EAN)]" << false
                                       << QStringList{"Photo", "EAN"};
    // The argument runs to the last closing bracket, which lets a field name hold brackets of its
    // own.
    QTest::newRow("argument up to the last bracket") << "[Upper(Name (short))]" << false
                                                     << QStringList{"Name (short)"};
    QTest::newRow("open without close") << "[Upper(Name]" << false << QStringList{};
    // A marker that is never closed is dropped without affecting those before it.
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

// Two more entry points must return the same list as templateFieldNames: A, then B with its
// branches C and D, then E from Fill. The second A is dropped.
void tst_TemplateMarkers::otherNamesGiveTheSameList()
{
    const QString text = "[A] [String(B=1?C:D)] [Fill(E,2)] [A]";
    const QStringList expected{"A", "B", "C", "D", "E"};
    QCOMPARE(usefulFunctions::applyTextFunctions(text, true), expected);
    QCOMPARE(usefulFunctions::templateNames(text, true), expected);
}

// Markers come back without square brackets but with their arguments. Plain fields such as [Name]
// are left out, and so are repeats.
void tst_TemplateMarkers::functionMarkers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("markers");

    QTest::newRow("functions once, in order")
        << "[Name] [NumW(Sum)] [Upper(Name)] [NumW(Sum)]"
        << QStringList{"NumW(Sum)", "Upper(Name)"};
    // Image, Barcode, Code128 and Code25 stand for pictures, so of these five markers just Split
    // remains.
    QTest::newRow("picture markers left out")
        << "[Image(Photo)] [Barcode(E)] [Code128(Article,120)] [Code25(C)] [Split(A,\",\")]"
        << QStringList{"Split(A,\",\")"};
    // The comparison minds the case, so "image" does not count as a picture marker.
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

// collected keeps the square brackets and obeys the unique flag. names belongs to markers(), which
// has no flag and drops repeats in each row.
void tst_TemplateMarkers::collectMarkers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unique");
    QTest::addColumn<QStringList>("collected");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("unclosed last bracket") << "a [x] b [y" << false << QStringList{"[x]"} << QStringList{"x"};
    // A marker starts at the first opening bracket and ends at the next closing one, so a second
    // opening bracket becomes part of the name.
    QTest::newRow("bracket inside") << "[[x]" << false << QStringList{"[[x]"} << QStringList{"[x"};
    QTest::newRow("one marker to the first close") << "[a[b]" << true << QStringList{"[a[b]"}
                                                   << QStringList{"a[b"};
    QTest::newRow("repeats dropped") << "[x][y][x]" << true << QStringList{"[x]", "[y]"}
                                     << QStringList{"x", "y"};
    QTest::newRow("repeats kept") << "[x][y][x]" << false << QStringList{"[x]", "[y]", "[x]"}
                                  << QStringList{"x", "y"};
    // After "[a]" the scan resumes behind the bracket, so the stray "]" and the "b" are skipped
    // before "[c]".
    QTest::newRow("scan goes on after the close") << "[a]]b[c]" << false << QStringList{"[a]", "[c]"}
                                                  << QStringList{"a", "c"};
    // An empty marker counts: the list holds one empty string and is not an empty list.
    QTest::newRow("empty marker") << "x[]y" << false << QStringList{"[]"} << QStringList{""};
    QTest::newRow("case counts") << "[Sum][sum]" << true << QStringList{"[Sum]", "[sum]"}
                                 << QStringList{"Sum", "sum"};
    QTest::newRow("none") << "no ] markers [" << true << QStringList{} << QStringList{};
}

void tst_TemplateMarkers::collectMarkers()
{
    QFETCH(QString, text);
    QFETCH(bool, unique);
    QFETCH(QStringList, collected);
    QFETCH(QStringList, names);
    QCOMPARE(TemplateMarkers::collectMarkers(text, unique), collected);
    // The brackets dropped, every marker once: as before.
    QCOMPARE(TemplateMarkers::markers(text), names);
}

// The input is one marker with its square brackets. The last column is the list expected when
// alternatives are asked for, with the field itself first.
void tst_TemplateMarkers::regionFieldName_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("withAlternatives"); // a child region's names

    QTest::newRow("plain") << "[Sum]" << "Sum" << QStringList{"Sum"};
    QTest::newRow("both alternatives") << "[String(Kind=1?Name:Other)]" << "Kind"
                                       << QStringList{"Kind", "Name", "Other"};
    // Both alternatives exist but are empty, so they stay as two empty strings and keep their
    // places.
    QTest::newRow("empty alternatives kept") << "[String(Kind=1?:)]" << "Kind" << QStringList{"Kind", "", ""};
    QTest::newRow("no colon: no alternatives") << "[String(Kind=1?Name)]" << "Kind" << QStringList{"Kind"};
    // Alternatives are taken when there is exactly one question mark. With two, the field name
    // alone is returned.
    QTest::newRow("two question marks") << "[String(Kind=1?a?b:c)]" << "Kind" << QStringList{"Kind"};
    QTest::newRow("no condition") << "[String(Kind)]" << "Kind" << QStringList{"Kind"};
    QTest::newRow("words") << "[NumW(Sum)]" << "Sum" << QStringList{"Sum"};
    QTest::newRow("condition cut at equals") << "[String(Kind=2)]" << "Kind" << QStringList{"Kind"};
    QTest::newRow("first equals") << "[String(A=B=C?x:y)]" << "A" << QStringList{"A", "x", "y"};
    // Only an equals sign is treated as an operator here, so the whole argument stays the name.
    // The templateFieldNames rows cut the same text at ">".
    QTest::newRow("other operator not cut") << "[String(Sum>1?a:b)]" << "Sum>1?a:b" << QStringList{"Sum>1?a:b"};
    QTest::newRow("to the last close") << "[Upper(Name (short))]" << "Name (short)" << QStringList{"Name (short)"};
    // An unreadable marker gives an empty name and an empty list, not a list with one empty name.
    QTest::newRow("no close") << "[x(" << "" << QStringList();
    QTest::newRow("no close before the bracket") << "[Upper(Name]" << "" << QStringList();
    // A closing bracket before the opening one does not count, so no argument is found.
    QTest::newRow("close before open") << "[a)b(c]" << "" << QStringList();
}

void tst_TemplateMarkers::regionFieldName()
{
    QFETCH(QString, marker);
    QFETCH(QString, name);
    QFETCH(QStringList, withAlternatives);
    QCOMPARE(TemplateMarkers::regionFieldName(marker), name);
    QCOMPARE(TemplateMarkers::regionFieldNames(marker, true), withAlternatives);
}

// These tests handle text alone, so they run without a GUI application.
QTEST_GUILESS_MAIN(tst_TemplateMarkers)
#include "tst_templatemarkers.moc"

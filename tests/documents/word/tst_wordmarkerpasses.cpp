/*
 * Runs the two marker passes over a Word document and compares the text they leave: deletion
 * markers take neighbouring characters with them, user markers give way to the user's data. The
 * count inside a deletion marker is first checked alone, without a document. Document tests open
 * through openAsTemplate, because a pass may take its markers from state.templateText instead of
 * the document, depending on the host kind. addHostRows repeats a table row for three host kinds,
 * and the last test pins down where they differ.
 */
#include "documents/documentstate.h"
#include "documents/word/worddeletionmarker.h"
#include "documents/word/wordmarkerpasses.h"
#include "documents/word/wordsearch.h"
#include "runtime/documenthost.h"
#include "tests/support/documents/wordfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

namespace {
using values = QMap<QString, QString>;

// Opens the document as the back end does: the ellipsis normalised, the
// text read (the story types holding markers kept) as the template's text.
bool openAsTemplate(WordFixture &w, const QString &mainText, const QHash<int, QString> &stories = {})
{
    if (!w.open(mainText, stories))
        return false;
    // Normalising has to come before the scan: templateText must spell the markers as they now
    // stand in the document, or a later search for one of them would miss.
    w.search.word_normalizeEllipsis();
    w.state.templateText = w.search.word_scanStoryRanges();
    return !w.state.templateText.isEmpty();
}

// One call adds three rows that differ in the host kind alone, so the same text must be left in
// each host. Values are streamed by position: the calling _data function must have added its
// columns in the order kind, document, record, left.
void addHostRows(const char *name, const QString &document, const values &record, const QString &left)
{
    const QList<QPair<int, const char *>> hosts{{documentHost::resultHost, "result view"},
                                                {documentHost::paneHost, "object pane"},
                                                {documentHost::linkHost, "link view"}};
    for (const auto &host : hosts)
        QTest::addRow("%s, %s", name, host.second) << host.first << document << record << left;
}
}

class tst_WordMarkerPasses : public QObject
{
    Q_OBJECT
private slots:
    void deletionCount_data();
    void deletionCount();
    void deleteConditional_data();
    void deleteConditional();
    void deletionLeavesStoriesAndRunsOnce();
    void deletionEndsOnAWordThatKeepsItsHits();
    void userMarkers_data();
    void userMarkers();
    void markersReadAfreshOrFromTheTemplate_data();
    void markersReadAfreshOrFromTheTemplate();
};

void tst_WordMarkerPasses::deletionCount_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<values>("record");
    QTest::addColumn<bool>("deletion");
    QTest::addColumn<int>("count");
    // Record keys carry their brackets while the condition writes the field bare: Status in the
    // marker is looked up as [Status].
    const values paid{{QStringLiteral("[Status]"), QStringLiteral("Paid")}};
    QTest::newRow("behind") << "[Del(3)]" << values() << true << 3;
    QTest::newRow("in front") << "[Del(-2)]" << values() << true << -2;
    QTest::newRow("no number") << "[Del(abc)]" << values() << true << 0;
    QTest::newRow("zero") << "[Del(0)]" << values() << true << 0;
    QTest::newRow("condition holds") << "[Del(Status=Paid?5)]" << paid << true << 5;
    QTest::newRow("letter case of the value counts")
        << "[Del(Status=Paid?5)]" << values{{QStringLiteral("[Status]"), QStringLiteral("paid")}} << true << 0;
    QTest::newRow("field not in the record") << "[Del(Status=Paid?5)]" << values() << true << 0;
    QTest::newRow("condition without a count") << "[Del(Status=Paid)]" << paid << true << 0;
    // The record makes the first two parts match, so a result of 2 would mean that the third part
    // had been ignored.
    QTest::newRow("three parts at =") << "[Del(a=b=c?2)]" << values{{QStringLiteral("[a]"), QStringLiteral("b")}}
                                      << true << 0;
    QTest::newRow("two question marks") << "[Del(Status=Paid?5?1)]" << paid << true << 0;
    // Splitting at = gives an empty piece, Status, another empty piece and Paid; with the empty
    // ones dropped, a plain two-part condition remains and the count is 1.
    QTest::newRow("empty pieces at = are dropped") << "[Del(=Status==Paid?1)]" << paid << true << 1;
    QTest::newRow("negative under a condition") << "[Del(Status=Paid?-4)]" << paid << true << -4;
    QTest::newRow("lower-case head") << "[del(3)]" << values() << false << 0;
    QTest::newRow("no closing parenthesis") << "[Del(3]" << values() << false << 0;
    QTest::newRow("a longer head") << "[Delete(3)]" << values() << false << 0;
}

void tst_WordMarkerPasses::deletionCount()
{
    QFETCH(QString, marker);
    QFETCH(values, record);
    QFETCH(bool, deletion);
    QFETCH(int, count);
    QCOMPARE(wordDeletionMarker::isDeletionMarker(marker), deletion);
    QCOMPARE(wordDeletionMarker::count(marker, record), count);
}

void tst_WordMarkerPasses::deleteConditional_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("document");
    QTest::addColumn<values>("record");
    QTest::addColumn<QString>("left");
    const values paid{{QStringLiteral("[Status]"), QStringLiteral("Paid")}};
    const values lower{{QStringLiteral("[Status]"), QStringLiteral("paid")}};
    // The marker goes together with the three characters behind it, abc. In the next row the
    // negative count works backwards and takes ef.
    addHostRows("in front of the text", "x [Del(3)]abcdef", values(), "x def");
    addHostRows("behind the text", "abcdef[Del(-2)] x", values(), "abcd x");
    addHostRows("condition holds", "[Del(Status=Paid?5)]abcdefg", paid, "fg");
    addHostRows("other letter case", "[Del(Status=Paid?5)]abcdefg", lower, "abcdefg");
    addHostRows("no such field", "[Del(Status=Paid?5)]abcdefg", values(), "abcdefg");
    addHostRows("malformed ones go alone", "1[Del(abc)]2[Del(0)]3[Del(Status=Paid)]4[Del(a=b=c?2)]5", paid,
                "12345");
    addHostRows("no deletion marker", "[del(3)]abc", values(), "[del(3)]abc");
    addHostRows("three occurrences", "[Del(1)]ab [Del(1)]cd\n[Del(1)]ef", values(), "b d\nf");
    addHostRows("three occurrences, condition false", "a[Del(Status=Paid?1)]b[Del(Status=Paid?1)]c[Del(Status=Paid?1)]",
                lower, "abc");
    // The first count runs far past the end and takes ab, the second marker and cd, so the text
    // ends up empty. Its value still fits a 32-bit int, whose limit is 2147483647.
    addHostRows("more than the text holds", "[Del(2000000000)]ab[Del(-9)]cd", values(), "");
    // A search that ignored letter case would hit [del(1)] as well and take the b.
    addHostRows("a lower-case twin stays whole", "[Del(1)]a [del(1)]b", values(), " [del(1)]b");
}

void tst_WordMarkerPasses::deleteConditional()
{
    QFETCH(int, kind);
    QFETCH(QString, document);
    QFETCH(values, record);
    QFETCH(QString, left);
    WordFixture w(kind);
    QVERIFY(openAsTemplate(w, document));
    w.state.recordValues = record;
    // The cursor stands at 2, past the start of a marker at position 0, so the pass has to find
    // markers on either side of it.
    w.select(2, 2);

    wordMarkerPasses(w.search).word_deleteConditional();

    QCOMPARE(w.mainText(), QString(left).replace(QLatin1Char('\n'), QLatin1Char('\r')));
}

void tst_WordMarkerPasses::deletionLeavesStoriesAndRunsOnce()
{
    WordFixture w(documentHost::resultHost);
    // Story 7 holds the same marker as the main text and must come through unchanged, as deletion
    // is limited to the main text.
    QVERIFY(openAsTemplate(w, QStringLiteral("[Del(2)]abcd"), {{7, QStringLiteral("[Del(2)]head")}}));
    wordMarkerPasses passes(w.search);

    passes.word_deleteConditional();
    QCOMPARE(w.mainText(), QStringLiteral("cd"));
    QCOMPARE(w.story(7), QStringLiteral("[Del(2)]head"));

    // The markers are gone: a second run changes nothing.
    passes.word_deleteConditional();
    QCOMPARE(w.mainText(), QStringLiteral("cd"));
    QCOMPARE(w.story(7), QStringLiteral("[Del(2)]head"));

    // Without a deletion marker the cursor still goes to the start, where
    // the apostrophe pass that follows begins.
    QVERIFY(openAsTemplate(w, QStringLiteral("O''Brien [Name]")));
    // Position 15 is the end of the text: 8 characters of O''Brien, a blank and 6 of [Name]. The
    // apostrophes stand before it, so their replacement shows that the cursor has moved back.
    w.select(15, 15);
    passes.word_deleteConditional();
    w.search.word_replaceText();
    QCOMPARE(w.mainText(), QStringLiteral("O\"Brien [Name]"));
}

// A loop that ran until no hit was left would never end here, because the locked marker is found
// again on every try. The number of occurrences in the text has to bound it.
void tst_WordMarkerPasses::deletionEndsOnAWordThatKeepsItsHits()
{
    WordFixture w(documentHost::resultHost);
    QVERIFY(openAsTemplate(w, QStringLiteral("[Del(1)]abcdefgh [Del(1)]")));
    // Protected text: Word reports the marker found and leaves it.
    w.word.hooks.lockedTexts << QStringLiteral("[Del(1)]");

    // Opening the template may already have run searches, so the check looks at the difference.
    const int before = w.executions().size();

    wordMarkerPasses(w.search).word_deleteConditional();

    // Two occurrences at the start, one try more, then the pass gives up.
    QCOMPARE(w.executions().size() - before, 3);
    QVERIFY(w.mainText().startsWith(QLatin1String("[Del(1)]")));
}

void tst_WordMarkerPasses::userMarkers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("document");
    QTest::addColumn<values>("record"); // the user's data here
    QTest::addColumn<QString>("left");
    const values user{{QStringLiteral("Name"), QStringLiteral("Ann")}, {QStringLiteral("name"), QStringLiteral("key two")},
                      {QStringLiteral("Code"), QStringLiteral("a^cb")}};
    // The head is matched without regard to letter case, the key is not: Name gives Ann and name
    // gives key two. A key without a value leaves its marker standing, and ^c, Word's code for the
    // clipboard contents, must arrive as plain characters.
    addHostRows("keys", "[~User.Name]|[~user.Name]|[~User.name]|[~USER.Code]|[~User.Missing]", user,
                "Ann|Ann|key two|a^cb|[~User.Missing]");
    addHostRows("no user data", "[~User.Name]|[~user.name]", values(), "[~User.Name]|[~user.name]");
}

void tst_WordMarkerPasses::userMarkers()
{
    QFETCH(int, kind);
    QFETCH(QString, document);
    QFETCH(values, record);
    QFETCH(QString, left);
    WordFixture w(kind);
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        w.host.user.insert(it.key(), it.value());
    // Story 7 gets the same markers, because this pass, unlike the deletion pass, must also reach
    // the stories in the three hosts.
    QVERIFY(openAsTemplate(w, document, {{7, QStringLiteral("Head ") + document}}));
    // Should ^c in a value be carried out as a code, this text would show up in the document.
    QGuiApplication::clipboard()->setText(QStringLiteral("CLIPBOARD"));

    wordMarkerPasses(w.search).word_replaceCurrentUser();

    QCOMPARE(w.mainText(), left);
    QCOMPARE(w.story(7), QStringLiteral("Head ") + left);
}

void tst_WordMarkerPasses::markersReadAfreshOrFromTheTemplate_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("left");
    // A value brought "[~User.Code]" and "[Del(1)]" into the document after
    // the template's text was read.
    QTest::newRow("result view reads the document") << int(documentHost::resultHost) << "Ann c x 7 b";
    // The two late markers are absent from templateText, so this host leaves them as they are,
    // with ab untouched.
    QTest::newRow("object pane keeps the template's") << int(documentHost::paneHost) << "Ann c x [~User.Code] [Del(1)]ab";
    QTest::newRow("link view keeps the template's") << int(documentHost::linkHost) << "Ann c x [~User.Code] [Del(1)]ab";
}

void tst_WordMarkerPasses::markersReadAfreshOrFromTheTemplate()
{
    QFETCH(int, kind);
    QFETCH(QString, left);
    WordFixture w(kind);
    w.host.user.insert(QStringLiteral("Name"), QStringLiteral("Ann"));
    w.host.user.insert(QStringLiteral("Code"), QStringLiteral("7"));
    // The template's list holds "[~User.Name]" twice: its second turn finds
    // nothing left.
    QVERIFY(openAsTemplate(w, QStringLiteral("[~User.Name] [Del(2)]abc x [Note] [~User.Name]")));
    // templateText is already stored at this point, so the note's two markers exist in the
    // document but not in the template's text.
    QVERIFY(w.search.word_findReplace(QStringLiteral("[Note]"), QStringLiteral("[~User.Code] [Del(1)]ab"), 1, 2));
    wordMarkerPasses passes(w.search);

    passes.word_replaceCurrentUser();
    passes.word_deleteConditional();

    QCOMPARE(w.mainText(), left + QStringLiteral(" Ann"));
}

QTEST_MAIN(tst_WordMarkerPasses)
#include "tst_wordmarkerpasses.moc"

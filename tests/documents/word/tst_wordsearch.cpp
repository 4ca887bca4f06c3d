/*
 * Drives the search and replace layer for Word through WordFixture: a test opens a text with
 * optional stories, may set the selection, runs the calls and compares the text, the cursor or the
 * logged executions. Values for word_findReplaceInRange come from state.replacements.
 * word_scanStoryRanges fills state.usedStoryTypes, and word_findReplaceAllStories visits the
 * stories listed there, so the scan has to run first. Main text and stories are handled by
 * separate calls, except in replaceRecordValue, which may cover both.
 */
#include "core/logger.h"
#include "documents/documentstate.h"
#include "documents/word/wordexecute.h"
#include "documents/word/wordfinder.h"
#include "documents/word/wordsearch.h"
#include "runtime/documenthost.h"
#include "tests/support/documents/wordfixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace wordConstants;

namespace {
const QHash<int, QString> noStories;

QString repeated(int length, char c)
{
    return QString(length, QLatin1Char(c));
}
}

class tst_WordSearch : public QObject
{
    Q_OBJECT
private slots:
    void executeMemberByVersion_data();
    void executeMemberByVersion();
    void longValues_data();
    void longValues();
    void longValueFollowsTheCallersWrap_data();
    void longValueFollowsTheCallersWrap();
    void rangeReplacementStaysInTheSelection();
    void wordCodesAreWrittenLiterally_data();
    void wordCodesAreWrittenLiterally();
    void findReplaceMovesTheCursor();
    void findMarker_data();
    void findMarker();
    void findRegion_data();
    void findRegion();
    void scanStoryRanges();
    void scanLogsStoryTypesInTheLinkView_data();
    void scanLogsStoryTypesInTheLinkView();
    void unreadableDocumentQuitsWord();
    void apostrophes_data();
    void apostrophes();
    void recordValuesInStories_data();
    void recordValuesInStories();
};

void tst_WordSearch::executeMemberByVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("member");
    // The switch lies between 11 and 12; a version of 0 falls to the older member as well.
    QTest::newRow("no Word version") << 0 << "Execute";
    QTest::newRow("Word 2003") << 11 << "Execute";
    QTest::newRow("Word 2007") << 12 << "Execute2007";
    QTest::newRow("Word 2016") << 16 << "Execute2007";
}

void tst_WordSearch::executeMemberByVersion()
{
    QFETCH(int, version);
    QFETCH(QString, member);
    WordFixture w(documentHost::resultHost);
    w.host.wordMajor = version;
    QVERIFY(w.open(QStringLiteral("Dear [Name]")));

    QVERIFY(w.search.word_findReplace(QStringLiteral("[Name]"), QStringLiteral("Ann"), findContinue, replaceAll));

    QCOMPARE(w.mainText(), QStringLiteral("Dear Ann"));
    // FindText, MatchCase, MatchWholeWord, MatchWildcards, MatchSoundsLike,
    // MatchAllWordForms, Forward, Wrap, Format, ReplaceWith, Replace.
    const QVariantList expected{member, QStringLiteral("[Name]"), false, false, false, false, false, true,
                                findContinue, false, QStringLiteral("Ann"), replaceAll};
    // Comparing the whole list also pins the number of calls: a short value takes one execution.
    QCOMPARE(w.executions(), QList<QVariantList>{expected});

    // The ten arguments find without replacing; the range covers the hit.
    QVERIFY(w.open(QStringLiteral("Dear [Name]")));
    const officeObject content = w.state.wordDoc.querySubObject(QStringLiteral("Content"));
    wordFinder finder(content, version, true);
    QVERIFY(finder.findOnly(QStringLiteral("[name]"), false, findContinue));
    QCOMPARE(w.mainText(), QStringLiteral("Dear [Name]"));
    QCOMPARE(content.property(QStringLiteral("Text")).toString(), QStringLiteral("[Name]"));
    QCOMPARE(w.executions().size(), 1);
    QCOMPARE(w.executions().first().size(), 11);
    QCOMPARE(w.executions().first().first().toString(), member);
    QVERIFY(!finder.findOnly(QStringLiteral("[name]"), true, findContinue));
}

void tst_WordSearch::longValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written"); // the value as the document shows it
    QTest::addColumn<int>("executions");
    const QString x242 = repeated(242, 'x');
    const QString y20 = repeated(20, 'y');
    QTest::newRow("255: one execution") << repeated(255, 'v') << repeated(255, 'v') << 1;
    // A replacement text may hold 255 characters. A longer value is cut: the first execution
    // writes 243 characters and a placeholder that marks where the next piece goes, the second
    // writes the other 13 there, and the last replaces the placeholder with nothing.
    QTest::newRow("256: 243, 13 and the clean-up") << repeated(256, 'v') << repeated(256, 'v') << 3;
    // 1000 characters make four pieces of 243 and one of 28, and the clean-up is the sixth
    // execution.
    QTest::newRow("1000: five pieces") << repeated(1000, 'v') << repeated(1000, 'v') << 6;
    // The caret is doubled for Word, and a cut after 243 characters would separate the two carets.
    // The first piece therefore stops at 242.
    QTest::newRow("a caret at the cut") << x242 + "^" + y20 << x242 + "^" + y20 << 3;
    // Here the cut would fall between ^ and p, which must stay together to give a paragraph mark.
    QTest::newRow("a paragraph mark at the cut") << x242 + "^p" + y20 << x242 + "\r" + y20 << 3;
    // The value has 255 characters, but its caret is doubled, so 256 have to be written and the
    // long route is taken.
    QTest::newRow("a caret grows a value past 255") << repeated(254, 'v') + "^" << repeated(254, 'v') + "^" << 3;
}

void tst_WordSearch::longValues()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QFETCH(int, executions);
    WordFixture w(documentHost::resultHost);
    w.host.wordMajor = 16;
    QVERIFY(w.open(QStringLiteral("A [Note] B [Note] C")));
    w.state.replacements.insert(QStringLiteral("[Note]"), value);

    w.search.word_findReplaceInRange(findStop);

    // Both occurrences whole, no trace of the placeholder.
    QCOMPARE(w.mainText(), QStringLiteral("A %1 B %1 C").arg(written));
    // The count is for both occurrences together, as one execution replaces the marker or the
    // placeholder at both places.
    QCOMPARE(w.executions().size(), executions);
    const QStringList texts = w.replaceTexts();
    for (const QString &text : texts)
        QVERIFY2(text.size() <= wordExecute::longestReplacement, qPrintable(QString::number(text.size())));
    if (executions > 1) {
        // The first text fills the limit with 243 characters and the placeholder, or is one
        // shorter when the cut moves in front of a caret at index 242.
        QCOMPARE(texts.first().size(), wordExecute::pieceLength + wordExecute::placeholderLength
                                           - (value.mid(242, 1) == QLatin1String("^") ? 1 : 0));
        QCOMPARE(texts.last(), QString());
    }
}

void tst_WordSearch::longValueFollowsTheCallersWrap_data()
{
    QTest::addColumn<int>("wrap");
    QTest::addColumn<QString>("document");
    const QString value = repeated(300, 'v');
    QTest::newRow("wdFindContinue reaches a marker before the cursor") << findContinue << "A " + value + " B";
    QTest::newRow("wdFindStop keeps to the part behind it") << findStop << QStringLiteral("A [Note] B");
}

void tst_WordSearch::longValueFollowsTheCallersWrap()
{
    QFETCH(int, wrap);
    QFETCH(QString, document);
    WordFixture w(documentHost::resultHost);
    QVERIFY(w.open(QStringLiteral("A [Note] B")));
    // The marker covers 2 to 8, so a cursor at 9 stands behind it. The value of 300 characters
    // needs several pieces, and the wrap given by the caller must still decide whether the marker
    // is reached.
    w.select(9, 9);
    w.state.replacements.insert(QStringLiteral("[Note]"), repeated(300, 'v'));

    w.search.word_findReplaceInRange(wrap);

    QCOMPARE(w.mainText(), document);
}

void tst_WordSearch::rangeReplacementStaysInTheSelection()
{
    WordFixture w(documentHost::resultHost);
    QVERIFY(w.open(QStringLiteral("[A] | [A] [B] [C] [B] | [B]")));
    w.select(4, 21); // "| [A] [B] [C] [B]"
    w.state.replacements.insert(QStringLiteral("[A]"), QStringLiteral("1"));
    w.state.replacements.insert(QStringLiteral("[B]"), QStringLiteral("2"));
    // Growing from 3 to 260 characters, this entry pushes the second [B] from 18 to 275 if it is
    // replaced first. An end fixed at 21 would then miss that [B], so the searched part has to
    // grow with the text.
    w.state.replacements.insert(QStringLiteral("[C]"), repeated(260, 'c'));

    w.search.word_findReplaceInRange(findStop);

    // Every entry in the whole selected part, whichever went first.
    QCOMPARE(w.mainText(), QStringLiteral("[A] | 1 2 %1 2 | [B]").arg(repeated(260, 'c')));
}

void tst_WordSearch::wordCodesAreWrittenLiterally_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    // Unescaped, ^c would insert the clipboard's contents, and ^& in the next row the found marker
    // itself.
    QTest::newRow("clipboard code") << "[V]" << "a^cb" << "a^cb";
    QTest::newRow("found text code") << "[V]" << "x^&y" << "x^&y";
    // Word reads a doubled caret as one caret, so both have to be doubled to survive.
    QTest::newRow("a caret pair") << "[V]" << "1^^2" << "1^^2";
    QTest::newRow("a caret at the end") << "[V]" << "end^" << "end^";
    // ^p is let through as a code: in a value it is a line break and becomes a paragraph mark.
    QTest::newRow("line breaks stay paragraphs") << "[V]" << "l1^pl2" << "l1\rl2";
    QTest::newRow("a long value with a code") << "[V]" << repeated(260, 'a') + "^c" << repeated(260, 'a') + "^c";
    // ^t in a search text means a tab, so the marker needs its caret doubled too or it would not
    // be found.
    QTest::newRow("a code in the marker") << "[a^tb]" << "v" << "v";
}

void tst_WordSearch::wordCodesAreWrittenLiterally()
{
    QFETCH(QString, marker);
    QFETCH(QString, value);
    QFETCH(QString, written);
    WordFixture w(documentHost::resultHost);
    QVERIFY(w.open(QStringLiteral("1 %1 2 %1").arg(marker), {{7, QStringLiteral("H %1").arg(marker)}}));
    QGuiApplication::clipboard()->setText(QStringLiteral("CLIPBOARD"));
    // The scan enters story 7 in usedStoryTypes; without it, word_findReplaceAllStories would
    // leave the header alone.
    w.search.word_scanStoryRanges();
    w.state.replacements.insert(marker, value);

    w.search.word_findReplaceInRange(findContinue);
    w.search.word_findReplaceAllStories(marker, value);

    QCOMPARE(w.mainText(), QStringLiteral("1 %1 2 %1").arg(written));
    QCOMPARE(w.story(7), QStringLiteral("H %1").arg(written));

    // The same through the cursor's find and replace.
    QVERIFY(w.open(QStringLiteral("1 %1").arg(marker)));
    QVERIFY(w.search.word_findReplace(marker, value, findContinue, replaceAll));
    QCOMPARE(w.mainText(), QStringLiteral("1 %1").arg(written));
}

void tst_WordSearch::findReplaceMovesTheCursor()
{
    WordFixture w(documentHost::resultHost);
    QVERIFY(w.open(QStringLiteral("Dear [N] and [N].")));

    QVERIFY(w.search.word_findReplace(QStringLiteral("[N]"), QStringLiteral("Ann"), findStop, replaceOne));
    QCOMPARE(w.mainText(), QStringLiteral("Dear Ann and [N]."));
    // Dear and its blank take 5 characters, Ann another 3: the cursor collapses to 8, behind the
    // replacement, and the next call goes on from there to the second [N].
    QCOMPARE(w.cursorStart(), 8);
    QCOMPARE(w.cursorEnd(), 8);
    QVERIFY(w.search.word_findReplace(QStringLiteral("[N]"), QStringLiteral("Bob"), findStop, replaceOne));
    QCOMPARE(w.mainText(), QStringLiteral("Dear Ann and Bob."));
    QCOMPARE(w.cursorStart(), 16);

    // No hit: the selection stays.
    w.select(5, 8);
    // Bob stands at 13, outside the selection from 5 to 8. With findStop a selection that is not
    // empty bounds the search, so this is no hit.
    QVERIFY(!w.search.word_findReplace(QStringLiteral("Bob"), QStringLiteral("Eve"), findStop, replaceOne));
    QVERIFY(!w.search.word_findReplace(QStringLiteral("[Zed]"), QStringLiteral("Eve"), findContinue, replaceAll));
    QCOMPARE(w.mainText(), QStringLiteral("Dear Ann and Bob."));
    QCOMPARE(w.cursorStart(), 5);
    QCOMPARE(w.cursorEnd(), 8);
}

void tst_WordSearch::findMarker_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("start");
    // A marker alone in its paragraph is selected together with its paragraph mark, so whatever
    // replaces the selection takes the whole paragraph. Intro and its mark are 6 characters, hence
    // the start.
    QTest::newRow("alone in its paragraph") << "Intro\n[Orders...]\nrow" << "[Orders...]\r" << 6;
    QTest::newRow("followed by text") << "Intro\n[Orders...] rows\n" << "[Orders...]" << 6;
    QTest::newRow("at the end of the text") << "Intro\n[Orders...]" << "[Orders...]" << 6;
    QTest::newRow("typed with the ellipsis character") << "Intro\n[Orders\u2026]\nrow" << "[Orders...]\r" << 6;
    QTest::newRow("absent") << "Intro\n[Order...]\n" << QString() << -1;
}

void tst_WordSearch::findMarker()
{
    QFETCH(QString, document);
    QFETCH(QString, selected);
    QFETCH(int, start);
    WordFixture w(documentHost::resultHost);
    QVERIFY(w.open(document));
    w.select(1, 2);

    // The search is for three dots, so a typed ellipsis character has to be replaced before it.
    w.search.word_normalizeEllipsis();
    QVERIFY(!w.mainText().contains(QChar(0x2026)));
    QCOMPARE(w.search.word_findMarker(QStringLiteral("[Orders...]")), selected);

    if (start < 0) {
        QCOMPARE(w.cursorStart(), 1);
        QCOMPARE(w.cursorEnd(), 2);
    } else {
        QCOMPARE(w.cursorStart(), start);
        QCOMPARE(w.cursorEnd(), start + selected.size());
    }
}

void tst_WordSearch::findRegion_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("left");
    // The body begins behind the begin marker's paragraph mark and ends before the end marker.
    // Both markers go, but the mark behind the end marker stays, which is why two follow each
    // other after Head.
    QTest::newRow("a region") << "Head\r[Orders...]\r[Name] [Sum]\r[/Orders...]\rTail" << "[Name] [Sum]\r"
                              << "Head\r\rTail";
    QTest::newRow("no begin marker") << "Head\r[Name]\r[/Orders...]\rTail" << QString()
                                     << "Head\r[Name]\r[/Orders...]\rTail";
    QTest::newRow("the end before the begin") << "[/Orders...]\r[Name]\r[Orders...]\r" << QString()
                                              << "[/Orders...]\r[Name]\r[Orders...]\r";
}

void tst_WordSearch::findRegion()
{
    QFETCH(QString, document);
    QFETCH(QString, body);
    QFETCH(QString, left);
    WordFixture w(documentHost::resultHost);
    QVERIFY(w.open(document));
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's copy"));

    QCOMPARE(w.search.word_findRegion(QStringLiteral("[Orders...]\r"), QStringLiteral("[/Orders...]")), body);

    QCOMPARE(w.mainText(), left);
    // A found region travels through the clipboard and replaces the user's copy; without a region
    // the copy must survive. The position 5 below is the length of Head and its paragraph mark.
    if (body.isEmpty()) {
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's copy"));
    } else {
        QCOMPARE(QGuiApplication::clipboard()->text(), body);
        // The cursor stands where the region was.
        QCOMPARE(w.cursorStart(), 5);
        QCOMPARE(w.cursorEnd(), 5);
    }
}

void tst_WordSearch::scanStoryRanges()
{
    WordFixture w(documentHost::resultHost);
    QVERIFY(w.open(QStringLiteral("Body [A]"), {{5, QStringLiteral("Frame [B] Page")},
                                                {7, QStringLiteral("Header [C] Page")},
                                                {9, QStringLiteral("Footer Page")}}));
    // A leftover entry: the scan must build the list anew, or the footer would be searched later.
    w.state.usedStoryTypes = {9};

    // Story 9 holds no marker, so neither its text nor its type is taken up; the texts that are
    // kept are joined by blanks.
    QCOMPARE(w.search.word_scanStoryRanges(), QStringLiteral("Body [A] Frame [B] Page Header [C] Page"));
    QCOMPARE(w.state.usedStoryTypes, (QList<int>{5, 7}));

    w.search.word_findReplaceAllStories(QStringLiteral("Page"), QStringLiteral("p"));
    QCOMPARE(w.story(5), QStringLiteral("Frame [B] p"));
    QCOMPARE(w.story(7), QStringLiteral("Header [C] p"));
    QCOMPARE(w.story(9), QStringLiteral("Footer Page"));
    QCOMPARE(w.mainText(), QStringLiteral("Body [A]"));

    // Without stories only the main text.
    QVERIFY(w.open(QStringLiteral("Body [A]")));
    QCOMPARE(w.search.word_scanStoryRanges(), QStringLiteral("Body [A]"));
    QVERIFY(w.state.usedStoryTypes.isEmpty());
}

void tst_WordSearch::scanLogsStoryTypesInTheLinkView_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("logged");
    QTest::newRow("link view, debug on") << int(documentHost::linkHost) << true << true;
    QTest::newRow("link view, debug off") << int(documentHost::linkHost) << false << false;
    QTest::newRow("result view, debug on") << int(documentHost::resultHost) << true << false;
    QTest::newRow("object pane, debug on") << int(documentHost::paneHost) << true << false;
}

void tst_WordSearch::scanLogsStoryTypesInTheLinkView()
{
    QFETCH(int, kind);
    QFETCH(bool, debug);
    QFETCH(bool, logged);
    QTemporaryDir dir;
    logger log;
    log.logPath = dir.filePath(QStringLiteral("vlog.txt"));
    WordFixture w(kind);
    w.host.logOn = debug;
    QVERIFY(w.open(QStringLiteral("Body"), {{5, QStringLiteral("[B]")}, {9, QStringLiteral("[F]")}}));

    w.search.word_scanStoryRanges();

    QFile file(log.logPath);
    // A log that was never written reads as empty text, which is what the rows without logging
    // need. Without QIODevice::Text the line end arrives as it was written.
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    QCOMPARE(text.contains(QLatin1String("   vfl usedStoryRanges 5,9\r\n")), logged);
}

void tst_WordSearch::unreadableDocumentQuitsWord()
{
    WordFixture w(documentHost::resultHost);
    QVERIFY(w.open(QStringLiteral("Body [A]"), {{7, QStringLiteral("[C]")}}));
    w.host.progressShown = true;
    // With no Content the main text cannot be read. The scan then gives up as a whole, although
    // story 7 holds a marker: it returns an empty text, quits Word and hides the progress display.
    w.word.hooks.nullMembers << QStringLiteral("Content");

    QCOMPARE(w.search.word_scanStoryRanges(), QString());

    QVERIFY(w.word.quit);
    QVERIFY(!w.host.progressShown);
}

void tst_WordSearch::apostrophes_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("written");
    QTest::newRow("a pair") << "O''Brien" << "O\"Brien";
    // Four apostrophes are two pairs and give two double quotes; in the next row the pair is taken
    // from the left and the third apostrophe stays.
    QTest::newRow("two pairs") << "O''''Brien" << "O\"\"Brien";
    QTest::newRow("three stay one") << "O'''Brien" << "O\"'Brien";
    QTest::newRow("a single one stays") << "O'Brien" << "O'Brien";
}

void tst_WordSearch::apostrophes()
{
    QFETCH(QString, document);
    QFETCH(QString, written);
    WordFixture w(documentHost::resultHost);
    QVERIFY(w.open(QStringLiteral("Dear ") + document + QStringLiteral(", ") + document));

    w.search.word_replaceText();

    QCOMPARE(w.mainText(), QStringLiteral("Dear ") + written + QStringLiteral(", ") + written);
}

void tst_WordSearch::recordValuesInStories_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("header");
    // The result view writes to the main text alone; the other two hosts carry the value into the
    // stories. 300 characters force the route by pieces, 20 fit into one execution.
    QTest::newRow("result view, 300") << int(documentHost::resultHost) << 300 << false;
    QTest::newRow("object pane, 20") << int(documentHost::paneHost) << 20 << true;
    QTest::newRow("object pane, 300") << int(documentHost::paneHost) << 300 << true;
    QTest::newRow("link view, 300") << int(documentHost::linkHost) << 300 << true;
}

void tst_WordSearch::recordValuesInStories()
{
    QFETCH(int, kind);
    QFETCH(int, length);
    QFETCH(bool, header);
    WordFixture w(kind);
    QVERIFY(w.open(QStringLiteral("[Note] and [Note]"), {{7, QStringLiteral("Head [Note]")}}));
    w.search.word_scanStoryRanges();
    const QString value = repeated(length, 'n');
    // Duplicate() yields a range of its own, so a search that moves it does not move the
    // selection.
    const officeObject searched = w.state.wordApp.querySubObject(QStringLiteral("Selection"))
                                      .querySubObject(QStringLiteral("Range"))
                                      .querySubObject(QStringLiteral("Duplicate()"));
    wordFinder finder(searched, w.search.wordVersion(), true);

    w.search.replaceRecordValue(finder, QStringLiteral("[Note]"), value, findContinue);

    QCOMPARE(w.mainText(), value + QStringLiteral(" and ") + value);
    QCOMPARE(w.story(7), QStringLiteral("Head ") + (header ? value : QStringLiteral("[Note]")));
}

QTEST_MAIN(tst_WordSearch)
#include "tst_wordsearch.moc"

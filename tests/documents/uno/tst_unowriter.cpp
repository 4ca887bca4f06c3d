/*
 * Puts UnoWriter through its text document work against a fake office in the same process, whose
 * body is plain text with one character for each picture. The tests write a fixture or open a
 * factory URL, run searches, replacements, region pastes, picture insertions or deletions, and
 * compare the resulting body and the recorded commands with their properties. Selection and cursor
 * carry over from one call to the next, so finding a marker has to come before the insertion or
 * deletion meant for it. Waits are noted through a hook set before each test and removed after it.
 */
#include "documents/documenttimings.h"
#include "documents/uno/unowriter.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/office/fakeuno.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// U+FFFC, the object replacement character, is what the fake's body shows where a picture stands.
const QChar picture(0xFFFC);

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Names keep the order of sending and repeats stay in, which the count of merges in the table test
// depends on.
QStringList commandNames(const unoDocumentData &data)
{
    QStringList names;
    for (const unoCommand &command : data.commands)
        names << command.command;
    return names;
}
}

// UnoWriter against the in-process office: every road through the
// dispatch library, the fake answering by the effect on its text.
class tst_UnoWriter : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        waits.clear();
        // The lambda captures this, so the hook mustn't outlive the test object; cleanup() removes
        // it after each data row. The list is cleared first because the same object serves all
        // tests.
        documentTimings::current().waiter = [this](int ms) { waits << ms; };
    }
    void cleanup() { documentTimings::current().waiter = nullptr; }

    void toFileUrl_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("blank") << "/tmp/a b.ott" << "file://localhost/tmp/a%20b.ott";
        QTest::newRow("hash") << "/tmp/a#1.ott" << "file://localhost/tmp/a%231.ott";
        // The percent sign is escaped itself, as %25, or a decoder would take it together with the
        // characters after it. A bare question mark would start the query and a bare hash the
        // fragment, cutting the name short.
        QTest::newRow("percent and question mark") << "/tmp/50%?.ott" << "file://localhost/tmp/50%25%3F.ott";
        // Non-ASCII letters are escaped byte by byte in UTF-8: six letters of two bytes each give
        // twelve escapes.
        QTest::newRow("cyrillic") << QString::fromUtf8("/tmp/шаблон.ott")
                                  << "file://localhost/tmp/%D1%88%D0%B0%D0%B1%D0%BB%D0%BE%D0%BD.ott";
        QTest::newRow("backslashes") << "/tmp\\x\\y.ott" << "file://localhost/tmp/x/y.ott";
    }
    void toFileUrl()
    {
        QFETCH(QString, path);
        QFETCH(QString, url);
        QCOMPARE(UnoWriter::toFileUrl(path), url);
    }

    void openSendsHiddenThenAsTemplate()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        UnoWriter writer;
        QVERIFY(writer.isReady());
        QVERIFY(writer.open(QStringLiteral("private:factory/swriter"), true, false));
        QCOMPARE(office.loadUrls, QStringList{QStringLiteral("private:factory/swriter")});
        QCOMPARE(office.writer()->loadProperties, (QStringList{"Hidden=true", "AsTemplate=false"}));
        // The member as the Writer spells it reaches the office.
        QVERIFY(automation.calls().filter(QStringLiteral("Desktop.LoadComponentFromURL")).size() == 1);
        // Opening sends these two commands before any other, the first with SpellOnline false and
        // the second with HideSpellMark true. value() gives a default command for a missing index,
        // so a short list fails the comparison instead of crashing.
        QCOMPARE(office.writer()->commands.value(0).command, QStringLiteral(".uno:SpellOnline"));
        QCOMPARE(office.writer()->commands.value(0).property("SpellOnline"), QStringLiteral("false"));
        QCOMPARE(office.writer()->commands.value(1).property("HideSpellMark"), QStringLiteral("true"));
    }

    void openAnswersWhetherADocumentCame()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("a#1 b.ott"));
        QVERIFY(fakeUnoOffice::writeFixture(path, QStringLiteral("Hallo [Name]")));
        {
            UnoWriter writer;
            // The "#" and the blank stay part of the name.
            QVERIFY(writer.open(path, true, true));
            QCOMPARE(writer.text(), QStringLiteral("Hallo [Name]"));
            QCOMPARE(office.writer()->loadProperties, (QStringList{"Hidden=true", "AsTemplate=true"}));
        }
        UnoWriter missing;
        QVERIFY(!missing.open(dir.filePath(QStringLiteral("none.ott")), true, true));
        // Here the office is reached but refuses the load, unlike the case before, where the file
        // doesn't exist. Both end in false.
        office.failLoads = true;
        UnoWriter refused;
        QVERIFY(!refused.open(QStringLiteral("private:factory/swriter"), true, false));
    }

    void noOfficeIsNotReady()
    {
        // Automation without an office on it: the writer can still be built, but it isn't ready,
        // opens nothing and gives an empty text.
        fakeAutomation automation;
        UnoWriter writer;
        QVERIFY(!writer.isReady());
        QVERIFY(!writer.open(QStringLiteral("private:factory/swriter"), true, false));
        QCOMPARE(writer.text(), QString());
    }

    void templateMadeAndReopened()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("made.ott"));
        {
            UnoWriter writer;
            QVERIFY(writer.open(QStringLiteral("private:factory/swriter"), true, false));
            QVERIFY(writer.insertText(QStringLiteral("Orders of [Client]\n"), true));
            QVERIFY(writer.insertTable(QStringLiteral("Items"), 2));
            // Selecting the table puts the cursor in its first cell, since the text inserted next
            // ends up there. gotoCell() takes the column first: (1, 0) is the second cell of the
            // first row, and (2, 0) is past the two columns and fails.
            QVERIFY(writer.selectTable(QStringLiteral("Items")));
            QVERIFY(writer.insertText(QStringLiteral("[Name]"), false));
            QVERIFY(writer.gotoCell(1, 0));
            QVERIFY(writer.insertText(QStringLiteral("[Qty]"), false));
            QVERIFY(!writer.gotoCell(2, 0));
            QVERIFY(!writer.selectTable(QStringLiteral("Missing")));
            QVERIFY(!writer.insertTable(QStringLiteral("Empty"), 0));
            QVERIFY(writer.saveAs(path));
            QCOMPARE(office.writer()->storeProperties, QStringList{QStringLiteral("Author=VekoBase")});
        }
        // The file shows the table's name and its two filled cells, and also that the three
        // refused calls left nothing behind: there is no table named Empty, and the failed moves
        // changed no text.
        QCOMPARE(fileText(path), QStringLiteral("Orders of [Client]\n{table Items|[Name]|[Qty]}\n"));
        UnoWriter reopened;
        QVERIFY(reopened.open(path, true, true));
        QVERIFY(reopened.selectTable(QStringLiteral("Items")));
        QVERIFY(reopened.gotoCell(1, 0));
    }

    void saveAsIntoAReadOnlyFolderFails()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        QDir(dir.path()).mkdir(QStringLiteral("locked"));
        const QString locked = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        UnoWriter writer;
        QVERIFY(writer.open(QStringLiteral("private:factory/swriter"), true, false));
        QVERIFY(!writer.saveAs(locked + QStringLiteral("/a.ott")));
        QVERIFY(!QFile::exists(locked + QStringLiteral("/a.ott")));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A writer that never opened a document answers false as well, though this time the folder
        // can be written to.
        UnoWriter closed;
        QVERIFY(!closed.saveAs(dir.filePath(QStringLiteral("nothing.ott"))));
    }

    void regionNotTaken_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no end marker") << "Head [O...] [Name] Tail";
        QTest::newRow("end before begin") << "Head [...O] [Name] [O...] Tail";
        QTest::newRow("no begin marker") << "Head [Name] [...O] Tail";
    }
    // A region is taken only when begin and end marker are found in this order; otherwise the
    // answer is empty and the document keeps every character. The absence of .uno:Delete shows
    // that nothing was cut and put back.
    void regionNotTaken()
    {
        QFETCH(QString, text);
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("region.ott"));
        QVERIFY(fakeUnoOffice::writeFixture(path, text));
        UnoWriter writer;
        QVERIFY(writer.open(path, true, true));
        QCOMPARE(writer.takeRegion(QStringLiteral("[O...]"), QStringLiteral("[...O]")), QString());
        QCOMPARE(office.writer()->body(), text);
        QVERIFY(!commandNames(*office.writer()).contains(QStringLiteral(".uno:Delete")));
    }

    void regionPastedOncePerRecord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<QString>("filled");
        // The inner column is the region's text as it is returned, with no sign of the picture; in
        // the filled column a # stands for each picture.
        QTest::newRow("inside a line")
            << "Head [O...][Name]={graphic file:///p.png 1 1}[Qty];[...O] Tail [Name]"
            << "[Name]=[Qty];" << "Head A=#1;B=#2;C=#3; Tail [Name]";
        // No character before the paste to hold on to.
        QTest::newRow("at the document's start") << "[O...][Name]{graphic file:///p.png 1 1}[Qty];[...O]end"
                                                 << "[Name][Qty];" << "A#1;B#2;C#3;end";
    }
    // takeRegion() cuts the region with its markers out and keeps it for the pastes. Each
    // pasteRegion() adds a copy after the one before and fills that copy alone, so [Name] in the
    // tail stays. Record A turns [Name]=[Qty]; with its picture into A=#1; and B follows as B=#2;.
    void regionPastedOncePerRecord()
    {
        QFETCH(QString, text);
        QFETCH(QString, inner);
        QFETCH(QString, filled);
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("list.ott"));
        QVERIFY(fakeUnoOffice::writeFixture(path, text));
        UnoWriter writer;
        QVERIFY(writer.open(path, true, true));
        QCOMPARE(writer.takeRegion(QStringLiteral("[O...]"), QStringLiteral("[...O]")), inner);
        const QStringList names{"A", "B", "C"};
        for (int i = 0; i < names.size(); ++i)
            writer.pasteRegion({{QStringLiteral("[Name]"), names.at(i)}, {QStringLiteral("[Qty]"), QString::number(i + 1)}});
        QString expected = filled;
        expected.replace(QLatin1Char('#'), picture);
        QCOMPARE(office.writer()->body(), expected);
        // Each copy carries the region's picture.
        QCOMPARE(office.writer()->graphics.size(), 3);
        QVERIFY(!commandNames(*office.writer()).contains(QStringLiteral(".uno:MergeTable")));
    }

    // The taken text begins with a line break, and each paste comes with one merge that takes this
    // break away. Head, A with its break, B with its break and Tail give the expected body;
    // unmerged, a break would stand between Head and A. Two pastes make two merges.
    void regionStartingWithABreakJoinsTheTableBefore()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("table.ott"));
        QVERIFY(fakeUnoOffice::writeFixture(path, QStringLiteral("Head[O...]\n[Name]\n[...O]Tail")));
        UnoWriter writer;
        QVERIFY(writer.open(path, true, true));
        QCOMPARE(writer.takeRegion(QStringLiteral("[O...]"), QStringLiteral("[...O]")), QStringLiteral("\n[Name]\n"));
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")})
            writer.pasteRegion({{QStringLiteral("[Name]"), name}});
        QCOMPARE(office.writer()->body(), QStringLiteral("HeadA\nB\nTail"));
        QCOMPARE(commandNames(*office.writer()).count(QStringLiteral(".uno:MergeTable")), 2);
    }

    void markerReplacedByPictures()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("logo.ott"));
        QVERIFY(fakeUnoOffice::writeFixture(path, QStringLiteral("[Logo] a [Logo] b [Logo]")));
        UnoWriter writer;
        QVERIFY(writer.open(path, true, true));
        const QString image = dir.filePath(QStringLiteral("my logo.png"));
        // Every occurrence is replaced, not just the first. Width and height are multiplied by 15
        // on the way to the office: 20 by 10 arrives as 300 by 150. The image file itself is never
        // written here; only its URL is compared.
        writer.replaceWithImage(QStringLiteral("[Logo]"), image, 20, 10);
        QCOMPARE(office.writer()->body(), QString(picture) + " a " + picture + " b " + picture);
        QCOMPARE(office.writer()->graphics.size(), 3);
        for (const unoGraphic &graphic : office.writer()->graphics) {
            QCOMPARE(graphic.url, UnoWriter::toFileUrl(image));
            QCOMPARE(graphic.width, 300);
            QCOMPARE(graphic.height, 150);
            QCOMPARE(graphic.anchorType, 1);
        }
    }

    // The number is a wait in tenths of a second: 3 asks for 300 ms, and 0 asks for no wait at all
    // instead of one of zero length.
    void graphicInsertedAtTheSelection_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("tenths");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QList<int>>("waited");
        QTest::newRow("three tenths") << "/tmp/a b.png" << 3 << "file://localhost/tmp/a%20b.png" << QList<int>{300};
        QTest::newRow("no wait") << "/tmp/a.png" << 0 << "file://localhost/tmp/a.png" << QList<int>{};
        // What is a URL already is passed on as it stands, with no host added and nothing escaped
        // a second time.
        QTest::newRow("a URL already") << "file:///tmp/x.png" << 0 << "file:///tmp/x.png" << QList<int>{};
    }
    void graphicInsertedAtTheSelection()
    {
        QFETCH(QString, path);
        QFETCH(int, tenths);
        QFETCH(QString, url);
        QFETCH(QList<int>, waited);
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString fixture = dir.filePath(QStringLiteral("pic.ott"));
        QVERIFY(fakeUnoOffice::writeFixture(fixture, QStringLiteral("Photo: [Pic] end")));
        UnoWriter writer;
        QVERIFY(writer.open(fixture, true, true));
        writer.findText(QStringLiteral("[Pic]"));
        writer.insertGraphic(path, tenths);
        QCOMPARE(waits, waited);
        QCOMPARE(office.writer()->body(), QStringLiteral("Photo: ") + picture + QStringLiteral(" end"));
        QCOMPARE(office.writer()->graphics.value(0).url, url);
        QCOMPARE(office.writer()->commands.last().properties, (QStringList{"FileName=" + url, "AsLink=false"}));
    }

    // Each command of a row carries its own values, while the property
    // structures behind them are made once per name and only their
    // changed values written again.
    void propertyStructuresServeEveryCommand()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("rows.ott"));
        QVERIFY(fakeUnoOffice::writeFixture(path, QStringLiteral("[A] [B] [A]")));
        UnoWriter writer;
        QVERIFY(writer.open(path, true, true));
        const QSharedPointer<unoWriterData> data = office.writer();
        // Counted after open(), so that structures made while opening don't enter the difference
        // checked at the end.
        const int madeBefore = automation.calls().filter(QStringLiteral(".Bridge_GetStruct")).size();
        writer.searchReplace(QStringLiteral("[A]"), QStringLiteral("x"));
        writer.searchReplace(QStringLiteral("[B]"), QStringLiteral("y"));
        // No [x] with brackets is in the text, so this changes nothing. It matters for its flags,
        // 71680 after two searches with 65536, which shows a kept structure taking a new value.
        writer.searchReplace(QStringLiteral("[x]"), QStringLiteral("z"), 0, true);
        writer.dispatchCommand(QStringLiteral(".uno:Delete"));
        writer.dispatchCommand(QStringLiteral(".uno:MergeTable"));
        QCOMPARE(data->body(), QStringLiteral("x y x"));
        const int count = data->commands.size();
        // Indexes are taken from the end because open() has sent commands too: the five calls
        // above stand at count - 5 to count - 1, in the order made.
        QVERIFY(count >= 5);
        QCOMPARE(data->commands.at(count - 5).properties,
                 (QStringList{"SearchItem.AlgorithmType=0", "SearchItem.SearchFlags=65536",
                              "SearchItem.TransliterateFlags=0", "SearchItem.SearchString=[A]", "SearchItem.ReplaceString=x", "SearchItem.Command=3",
                              "Quiet=true"}));
        QCOMPARE(data->commands.at(count - 4).properties,
                 (QStringList{"SearchItem.AlgorithmType=0", "SearchItem.SearchFlags=65536",
                              "SearchItem.TransliterateFlags=0", "SearchItem.SearchString=[B]", "SearchItem.ReplaceString=y", "SearchItem.Command=3",
                              "Quiet=true"}));
        QCOMPARE(data->commands.at(count - 3).properties,
                 (QStringList{"SearchItem.AlgorithmType=0", "SearchItem.SearchFlags=71680",
                              "SearchItem.TransliterateFlags=0", "SearchItem.SearchString=[x]", "SearchItem.ReplaceString=z", "SearchItem.Command=3",
                              "Quiet=true"}));
        QCOMPARE(data->commands.at(count - 1).command, QStringLiteral(".uno:MergeTable"));
        // The seven names' structures, and the one empty list of a command
        // without arguments, once each.
        QVERIFY(automation.calls().filter(QStringLiteral(".Bridge_GetStruct")).size() - madeBefore <= 8);
    }

    // A name twice in one list keeps both values: the kept structure of a
    // name serves its first entry only.
    void repeatedNameKeepsBothValues()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("twice.ott"));
        QVERIFY(fakeUnoOffice::writeFixture(path, QStringLiteral("[A]")));
        UnoWriter writer;
        QVERIFY(writer.open(path, true, true));
        const QSharedPointer<unoWriterData> data = office.writer();
        // Were one structure used for both entries, the second value would overwrite the first and
        // the list would read 2 and 2.
        QVERIFY(writer.executeDispatch(QStringLiteral(".uno:Twice"),
                                       writer.propertyList({{QStringLiteral("Count"), 1}, {QStringLiteral("Count"), 2}})));
        QVERIFY(!data->commands.isEmpty());
        QCOMPARE(data->commands.last().command, QStringLiteral(".uno:Twice"));
        QCOMPARE(data->commands.last().properties, (QStringList{"Count=1", "Count=2"}));
    }

    void searchReplace_data()
    {
        QTest::addColumn<bool>("inSelection");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("flags");
        QTest::newRow("inside the selection") << true << "[A] x [A]" << "71680";
        QTest::newRow("whole document") << false << "x x x" << "65536";
    }
    void searchReplace()
    {
        QFETCH(bool, inSelection);
        QFETCH(QString, replaced);
        QFETCH(QString, flags);
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("sel.ott"));
        QVERIFY(fakeUnoOffice::writeFixture(path, QStringLiteral("[A] [A] [A]")));
        UnoWriter writer;
        QVERIFY(writer.open(path, true, true));
        const QSharedPointer<unoWriterData> data = office.writer();
        // Each marker takes three characters, with a blank between them, so the second one starts
        // at 4 and ends before 7. It alone is replaced when the search stays in the selection;
        // otherwise the selection has no effect and all three are.
        data->viewStart->pos = 4; // the middle marker selected
        data->viewEnd->pos = 7;
        writer.searchReplace(QStringLiteral("[A]"), QStringLiteral("x"), 0, inSelection);
        QCOMPARE(data->body(), replaced);
        QCOMPARE(data->commands.last().properties,
                 (QStringList{"SearchItem.AlgorithmType=0", "SearchItem.SearchFlags=" + flags,
                              "SearchItem.TransliterateFlags=0", "SearchItem.SearchString=[A]", "SearchItem.ReplaceString=x", "SearchItem.Command=3",
                              "Quiet=true"}));
        if (inSelection) {
            // The replaced text is selected again.
            QCOMPARE(data->viewStart->pos, 4);
            // The end moves from 7 to 5 because three characters became one.
            QCOMPARE(data->viewEnd->pos, 5);
        }
    }

    // The deletion markers' road: the marker selected, then deleted with
    // what follows or what stands before it.
    void deletionAfterFind_data()
    {
        // The first call of either kind removes the selected marker whole; each later one takes a
        // single character. Three deletes drop the marker and then the c and d after it; three
        // backspaces drop the marker, then the blank and the d before it.
        QTest::addColumn<int>("deletes");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("left");
        QTest::newRow("the marker") << 1 << 0 << "ab [D]cd cd ef";
        QTest::newRow("and two after it") << 3 << 0 << "ab [D]cd  ef";
        QTest::newRow("and two before it") << 0 << 3 << "ab [D]ccd ef";
    }
    void deletionAfterFind()
    {
        QFETCH(int, deletes);
        QFETCH(int, backspaces);
        QFETCH(QString, left);
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("del.ott"));
        QVERIFY(fakeUnoOffice::writeFixture(path, QStringLiteral("ab [D]cd [D]cd ef")));
        UnoWriter writer;
        QVERIFY(writer.open(path, true, true));
        writer.gotoStartOfDocument();
        writer.findText(QStringLiteral("[D]"));
        writer.findText(QStringLiteral("[D]")); // the next one
        for (int i = 0; i < deletes; ++i)
            writer.deleteSelection();
        for (int i = 0; i < backspaces; ++i)
            writer.backspace();
        QCOMPARE(office.writer()->body(), left);
    }

    // Markers that differ only in letter case are told apart by every
    // search: the replacements, the region markers, the selection of a
    // marker and the pictures. The office's own searches ignore case.
    void searchesMatchLetterCase()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("cases.ott"));
        // Each lower-case marker stands before its capital twin, so a search that ignored case
        // would stop at the wrong one first.
        QVERIFY(fakeUnoOffice::writeFixture(
            path, QStringLiteral("[n] [N] [p] [P] [f] [F] [l...]l[...l][L...]L[...L] [i] [I]")));
        UnoWriter writer;
        QVERIFY(writer.open(path, true, true));
        const QSharedPointer<unoWriterData> data = office.writer();
        writer.replaceAll(QStringLiteral("[N]"), QStringLiteral("pane"));
        writer.searchReplace(QStringLiteral("[P]"), QStringLiteral("view"));
        QCOMPARE(data->body(), QStringLiteral("[n] pane [p] view [f] [F] [l...]l[...l][L...]L[...L] [i] [I]"));
        writer.gotoStartOfDocument();
        writer.findText(QStringLiteral("[F]"));
        QCOMPARE(writer.selectedText(), QStringLiteral("[F]"));
        QCOMPARE(writer.takeRegion(QStringLiteral("[L...]"), QStringLiteral("[...L]")), QStringLiteral("L"));
        writer.replaceWithImage(QStringLiteral("[I]"), dir.filePath(QStringLiteral("i.png")), 2, 2);
        QCOMPARE(data->body(), QStringLiteral("[n] pane [p] view [f] [F] [l...]l[...l] [i] ") + picture);
    }

    void commandsWithoutDispatcherAreDropped()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        office.noDispatcher = true;
        UnoWriter writer;
        QVERIFY(writer.open(QStringLiteral("private:factory/swriter"), true, false));
        QVERIFY(!writer.executeDispatch(QStringLiteral(".uno:Print"), writer.makeArgs()));
        QCOMPARE(office.writer()->prints, 0);
        // The refused print isn't kept for later: once the dispatcher is back, a new command
        // brings prints to 1, not 2. The same writer reaches it without being reopened.
        office.noDispatcher = false;
        writer.dispatchCommand(QStringLiteral(".uno:Print"));
        QCOMPARE(office.writer()->prints, 1);
    }

    void closeLeavesTheDocumentUnmodified()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        UnoWriter writer;
        QVERIFY(writer.open(QStringLiteral("private:factory/swriter"), true, false));
        QVERIFY(writer.insertText(QStringLiteral("text"), true));
        // Inserting text marks the document as modified, so the false after close() is the work of
        // close() and not the starting state.
        QVERIFY(office.writer()->modified);
        writer.setVisible(true);
        QVERIFY(office.writer()->visible);
        writer.setTitle(QStringLiteral("Orders"));
        QCOMPARE(writer.title(), QStringLiteral("Orders"));
        writer.close();
        // The fake keeps its data after the close, so its flags can still be read, while the
        // writer has let go of the document and gives an empty text.
        QVERIFY(office.writer()->closed);
        QVERIFY(!office.writer()->modified);
        QCOMPARE(writer.text(), QString());
    }

private:
    // One directory serves all tests of the object, so each test function uses file names of its
    // own. It is deleted together with the object.
    QTemporaryDir dir;
    QList<int> waits;
};

QTEST_MAIN(tst_UnoWriter)
#include "tst_unowriter.moc"

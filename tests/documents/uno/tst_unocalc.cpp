/*
 * Exercises the spreadsheet operations of UnoCalc against a fake office in the same process. The
 * tests build a fakeAutomation first and a fakeUnoOffice on it, open a factory URL or a fixture
 * file through the class under test, and compare the return values with what the fake then holds:
 * sheets, selection, load properties and dispatched commands. Sheets are compared as rows of
 * bar-joined cells. Requested waits land in a list through a shared hook, which has to be removed
 * again before the test object goes away.
 */
#include "documents/documenttimings.h"
#include "documents/uno/unocalc.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/office/fakeuno.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Joins each row's cells with a bar, so an x in the third cell reads "||x", and drops empty rows
// at the end only. An empty row between filled ones stays, since the position of a row is part of
// what the tests compare.
QStringList sheetRows(const unoCalcSheet &sheet)
{
    QStringList rows;
    for (const QStringList &row : sheet.rows)
        rows << row.join(QLatin1Char('|'));
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// "A1|B1\nA2" -> a sheet's text in the fixture form.
QString sheetText(const QStringList &rows)
{
    QStringList lines;
    for (const QString &row : rows)
        lines << QString(row).replace(QLatin1Char('|'), QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n'));
}

const QStringList blockSheet{"Title", "Name", "[Name]|[Qty]", "[Sum]", "Footer"};
}

// UnoCalc against the in-process office, the clipboard being Qt's.
class tst_UnoCalc : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, all on one object, so the waits of the
    // run before have to go. The clipboard outlives a test too, and text left on it could pass for
    // a fresh copy.
    void init()
    {
        QVERIFY(dir.isValid());
        waits.clear();
        // The hook gets the milliseconds asked for and only notes them, so a test can compare the
        // exact waits. It captures this, which is why cleanup() takes it out after each test.
        documentTimings::current().waiter = [this](int ms) { waits << ms; };
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { documentTimings::current().waiter = nullptr; }

    void openAnswersWhetherADocumentCame()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        {
            UnoCalc calc;
            QVERIFY(calc.open(QStringLiteral("private:factory/scalc"), true, false));
            QCOMPARE(office.loadUrls.last(), QStringLiteral("private:factory/scalc"));
            QCOMPARE(office.calc()->loadProperties, (QStringList{"Hidden=true", "AsTemplate=false"}));
            QCOMPARE(automation.calls().filter(QStringLiteral("Desktop.loadComponentFromURL")).size(), 1);
        }
        // This file was never written, so the load brings no document. The calls after it show
        // that an instance without a document answers false to each operation tried.
        UnoCalc missing;
        QVERIFY(!missing.open(dir.filePath(QStringLiteral("none.ots")), true, true));
        QVERIFY(!missing.replaceAll(QStringLiteral("a"), QStringLiteral("b")));
        QVERIFY(!missing.setVisible(true));
        QVERIFY(!missing.setCellText(QStringLiteral("x"), 1, 1));
    }

    // Row comes before column and both count from one. Values below one are taken as one: 0, 0 and
    // -1, -1 both write to the first cell. Row 2, column 3 gives an empty first row and then
    // "||x", two empty cells before the text.
    void setCellText_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("first counted from one") << 1 << 1 << QStringList{"x"};
        QTest::newRow("zero") << 0 << 0 << QStringList{"x"};
        QTest::newRow("negative") << -1 << -1 << QStringList{"x"};
        QTest::newRow("row 2, column 3") << 2 << 3 << QStringList{"", "||x"};
    }
    void setCellText()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QStringList, rows);
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        UnoCalc calc;
        QVERIFY(calc.open(QStringLiteral("private:factory/scalc"), true, false));
        QVERIFY(calc.setCellText(QStringLiteral("x"), row, column));
        QCOMPARE(sheetRows(*office.calc()->sheets.first()), rows);
    }

    void templateSavedAndReadBack()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("made.ots"));
        {
            UnoCalc calc;
            QVERIFY(calc.open(QStringLiteral("private:factory/scalc"), true, false));
            QVERIFY(calc.setCellText(QStringLiteral("[Name]"), 1, 1));
            QVERIFY(calc.setCellText(QStringLiteral("[Qty]"), 1, 2));
            QVERIFY(calc.saveAs(path));
            QCOMPARE(office.calc()->storeProperties, QStringList{QStringLiteral("Author=VekoBase")});
        }
        UnoCalc calc;
        QVERIFY(calc.open(path, true, true));
        QCOMPARE(calc.usedCellTexts(), (QStringList{"[Name]", "[Qty]"}));
        QDir(dir.path()).mkdir(QStringLiteral("locked"));
        const QString locked = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QVERIFY(!calc.saveAs(locked + QStringLiteral("/a.ots")));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void usedCellTexts()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("used.ots"));
        // A form feed starts the next sheet, a line break the next row and a tab the next cell.
        // The first sheet uses two rows by two columns, read row by row with the gaps included:
        // [A], empty, empty, [B].
        QVERIFY(fakeUnoOffice::writeFixture(path, sheetText({"[A]|", "|[B]"}) + "\f" + "\f" + "[Only]"));
        UnoCalc calc;
        QVERIFY(calc.open(path, true, true));
        // The empty second sheet gives nothing; the third's only cell counts.
        QCOMPARE(calc.usedCellTexts(), (QStringList{"[A]", "", "", "[B]", "[Only]"}));
    }

    void replaceAllOnEverySheet()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("all.ots"));
        // The marker as written: its other-case twin stays.
        QVERIFY(fakeUnoOffice::writeFixture(path, "[A] one [a]\f[A]"));
        UnoCalc calc;
        QVERIFY(calc.open(path, true, true));
        QVERIFY(calc.replaceAll(QStringLiteral("[A]"), QStringLiteral("x")));
        QCOMPARE(sheetRows(*office.calc()->sheets.at(0)), QStringList{"x one [a]"});
        QCOMPARE(sheetRows(*office.calc()->sheets.at(1)), QStringList{"x"});
    }

    // The answer is the row's index counted from zero, or -1 when no cell matches. The marker in
    // C5, the fifth row, gives 4, and that row is gone from its sheet afterwards while the rows
    // below close up.
    void takeMarkerRow_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        const QStringList five{"1", "2", "3", "4", "||[L]", "6"};
        const QStringList withoutFifth{"1", "2", "3", "4", "6"};
        QTest::newRow("alone in C5 of the shown sheet") << sheetText(five) << 4 << withoutFifth << QStringList();
        QTest::newRow("on the second sheet") << sheetText({"a"}) + "\f" + sheetText(five) << 4 << QStringList{"a"}
                                             << withoutFifth;
        QTest::newRow("after its other-case twin") << sheetText({"1", "[l]", "3", "4", "||[L]", "6"}) << 4
                                                   << QStringList{"1", "[l]", "3", "4", "6"} << QStringList();
        // A cell whose text merely contains the marker is no match: -1 comes back and the sheet
        // keeps all six rows.
        const QStringList longer{"1", "2", "3", "4", "||x[L]y", "6"};
        QTest::newRow("inside a longer text") << sheetText(longer) << -1 << longer << QStringList();
        // 27 bars put 27 empty cells before the marker. Z is column 26 and AA is 27, so it stands
        // in column 28, AB, where it isn't found.
        QStringList beyondZ{"1", QString(27, QLatin1Char('|')) + "[L]"};
        QTest::newRow("in column AB") << sheetText(beyondZ) << -1 << beyondZ << QStringList();
    }
    void takeMarkerRow()
    {
        QFETCH(QString, fixture);
        QFETCH(int, row);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("marker.ots"));
        QVERIFY(fakeUnoOffice::writeFixture(path, fixture));
        UnoCalc calc;
        QVERIFY(calc.open(path, true, true));
        QCOMPARE(calc.takeMarkerRow(QStringLiteral("[L]")), row);
        QCOMPARE(sheetRows(*office.calc()->sheets.at(0)), first);
        if (office.calc()->sheets.size() > 1)
            QCOMPARE(sheetRows(*office.calc()->sheets.at(1)), second);
    }

    void selectRowsCopies()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("rows.ots"));
        QVERIFY(fakeUnoOffice::writeFixture(path, sheetText(blockSheet)));
        UnoCalc calc;
        QVERIFY(calc.open(path, true, true));
        // Rows 3 to 7 counted from one become 2 to 6 counted from zero, and the columns run from 0
        // to 25, which is A to Z. The array holds first row, first column, last row, last column.
        // Row 7 lies past the fixture's five rows and is selected all the same.
        calc.selectRows(3, 7, true);
        const int *s = office.calc()->selection;
        QCOMPARE((QList<int>{s[0], s[1], s[2], s[3]}), (QList<int>{2, 0, 6, 25}));
        QCOMPARE(office.calc()->commands.last().command, QStringLiteral(".uno:Copy"));
        // The copy is on the clipboard when the office's call returns:
        // nothing is waited for.
        QCOMPARE(waits, QList<int>());
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("[Name]\t[Qty]")));
        calc.selectRows(1, 1, false);
        QCOMPARE(office.calc()->commands.size(), 1);
    }

    // Growth of two characters is let through, three is refused with -1. An emptied clipboard
    // isn't a refusal: the result is 0 and the sheet comes out as in the untouched case.
    void copyRowBlock_data()
    {
        QTest::addColumn<int>("growth"); // characters another program adds to the copied text; -1 empties it
        QTest::addColumn<int>("result");
        QTest::newRow("untouched") << 0 << 0;
        QTest::newRow("two characters more") << 2 << 0;
        QTest::newRow("three characters more") << 3 << -1;
        QTest::newRow("emptied") << -1 << 0;
    }
    void copyRowBlock()
    {
        QFETCH(int, growth);
        QFETCH(int, result);
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("block.ots"));
        QVERIFY(fakeUnoOffice::writeFixture(path, sheetText(blockSheet)));
        if (growth != 0) {
            office.intrudeAfterCopy = 2; // after the second pass's copy
            office.intruder = [growth](const QString &copied) {
                return growth < 0 ? QString() : copied + QString(growth, QLatin1Char('x'));
            };
        }
        UnoCalc calc;
        QVERIFY(calc.open(path, true, true));
        // Rows 3 to 4 are to stand three times in all, the original included: two rows above,
        // three blocks of two rows and the footer make 2 + 3 * 2 + 1 = 9 rows. After a refusal the
        // block stands there once, as in the fixture.
        QCOMPARE(calc.copyRowBlock(3, 4, 3), result);
        const QStringList block{"[Name]|[Qty]", "[Sum]"};
        if (growth > 0 && result == 0) // what the other program wrote is pasted, in three blocks' rows
            QCOMPARE(sheetRows(*office.calc()->sheets.first()).size(), 9);
        else if (result == 0)
            QCOMPARE(sheetRows(*office.calc()->sheets.first()),
                     (QStringList{"Title", "Name"} + block + block + block + QStringList{"Footer"}));
        else
            QCOMPARE(sheetRows(*office.calc()->sheets.first()), (QStringList{"Title", "Name"} + block + QStringList{"Footer"}));
        // Only an empty clipboard is waited for: after the copy, in ten more
        // checks, then before the saved copy goes back.
        QCOMPARE(waits, growth < 0 ? QVector<int>(12, 100).toList() : QList<int>());
    }

    void copyRowBlockOfNone()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("none.ots"));
        QVERIFY(fakeUnoOffice::writeFixture(path, sheetText(blockSheet)));
        UnoCalc calc;
        QVERIFY(calc.open(path, true, true));
        // A count of zero is no error: 0 comes back, the sheet keeps its single block, and not one
        // command goes to the office, so no copy touches the clipboard.
        QCOMPARE(calc.copyRowBlock(3, 4, 0), 0);
        QCOMPARE(sheetRows(*office.calc()->sheets.first()), blockSheet);
        QVERIFY(office.calc()->commands.isEmpty());
    }

    // The tilde of a marker is sent doubled, "[~User.Name]" as "[~~User.Name]", and still matches
    // the single tilde in the cell. Only row 3 is in range, so the same marker in rows 1 and 4
    // stays, and so does [qty] in row 3 for its letter case.
    void replaceInRowsDoublesTheTilde()
    {
        fakeAutomation automation;
        fakeUnoOffice office(automation);
        const QString path = dir.filePath(QStringLiteral("user.ots"));
        QVERIFY(fakeUnoOffice::writeFixture(path, sheetText({"[~User.Name]", "x", "[~User.Name]|[Qty]|[qty]", "[~User.Name]"})));
        UnoCalc calc;
        QVERIFY(calc.open(path, true, true));
        calc.replaceInRows(3, 3, {{QStringLiteral("[~User.Name]"), QStringLiteral("Ann")}, {QStringLiteral("[Qty]"), QStringLiteral("2")}});
        QCOMPARE(sheetRows(*office.calc()->sheets.first()),
                 (QStringList{"[~User.Name]", "x", "Ann|2|[qty]", "[~User.Name]"}));
        QStringList searched;
        for (const unoCommand &command : office.calc()->commands) {
            QCOMPARE(command.property("SearchItem.SearchFlags"), QStringLiteral("71680"));
            searched << command.property("SearchItem.SearchString");
        }
        QCOMPARE(searched, (QStringList{"[Qty]", "[~~User.Name]"}));
    }

private:
    QTemporaryDir dir;
    QList<int> waits;
};

QTEST_MAIN(tst_UnoCalc)
#include "tst_unocalc.moc"

/*
 * Checks that pageTools::capText() shortens an editor's text to a limit, first removing characters
 * just before the cursor and then, if these are too few, characters from the end. It returns
 * whether anything was cut.
 */
#include "designer/fields/pagetools.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

class tst_pageTools : public QObject
{
    Q_OBJECT
private slots:
    void capText_data();
    void capText();
};

void tst_pageTools::capText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("cursorAfter");
    QTest::newRow("within the limit") << "abcdef" << 3 << 6 << "abcdef" << 3;
    // Two characters are too many, so "d" and "e" before position 5 go and the cursor lands on 3.
    QTest::newRow("before the cursor") << "abcdefgh" << 5 << 6 << "abcfgh" << 3;
    QTest::newRow("cursor at the end") << "abcdefgh" << 8 << 5 << "abcde" << 5;
    // Fewer characters before the cursor than too many: the end gives the rest.
    QTest::newRow("cursor near the start") << "abcdefgh" << 1 << 5 << "bcdef" << 0;
    QTest::newRow("cursor at the start") << "abcdefgh" << 0 << 5 << "abcde" << 0;
    QTest::newRow("line breaks count once") << "a\nb\nc\nd" << 7 << 5 << "a\nb\nc" << 5;
}

// The cut leaves exactly `max` characters, sends no change signal and keeps
// the cursor where the removal ended.
void tst_pageTools::capText()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, max);
    QFETCH(QString, kept);
    QFETCH(int, cursorAfter);
    QPlainTextEdit editor;
    editor.setPlainText(text);
    QTextCursor c = editor.textCursor();
    c.setPosition(cursor);
    // textCursor() returns a copy, so the new position counts only once it is set back.
    editor.setTextCursor(c);
    // Created after the text is set, so it counts only signals from the cut.
    QSignalSpy changes(&editor, &QPlainTextEdit::textChanged);
    QCOMPARE(pageTools::capText(&editor, max), kept != text);
    QCOMPARE(editor.toPlainText(), kept);
    QCOMPARE(editor.textCursor().position(), cursorAfter);
    QCOMPARE(changes.count(), 0);
}

QTEST_MAIN(tst_pageTools)
#include "tst_pagetools.moc"

/*
 * Checks a plain text editor with a find bar of its own and its own handling of keys and wheel.
 * Matches are shown as extra selections, which lie over the text and never enter the document, so
 * searching must not touch its undo steps or its modified flag. Simple searches run on a bare
 * editor, while focus, shortcuts and scrolling need the Dialog helper, which shows the editor in
 * an active window. Probe opens the event filter, so a test can see both whether a wheel event was
 * consumed and where the scroll bar went.
 */
#include "widgets/ctrlsearch.h"
#include "widgets/scrollplaintextedit.h"

#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Opens the editor's event filter to the test, to see what it consumes.
class Probe : public scrollPlainTextEdit
{
public:
    using scrollPlainTextEdit::eventFilter;
    using scrollPlainTextEdit::scrollPlainTextEdit;
};

QString manyLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// The marked ranges as (start, end) pairs; every mark must be yellow.
QList<QPair<int, int>> marks(const QPlainTextEdit &editor)
{
    QList<QPair<int, int>> ranges;
    for (const QTextEdit::ExtraSelection &mark : editor.extraSelections()) {
        // A mark in another colour replaces the whole result by (-1, -1), which no real range
        // equals, so the caller's comparison fails.
        if (mark.format.background().color() != QColor(Qt::yellow))
            return {{-1, -1}};
        ranges.append({mark.cursor.selectionStart(), mark.cursor.selectionEnd()});
    }
    return ranges;
}

// True when some character of the document itself carries a background.
bool documentHasBackground(const QTextDocument &document)
{
    // Looks at the formats stored in the text itself, fragment by fragment. Extra selections do
    // not show up here, which is how the tests tell marks from real formatting.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(QTextFormat::BackgroundBrush))
                return true;
    return false;
}

// A dialog holding the editor and, below it, a plain line edit.
struct Dialog {
    explicit Dialog(const QString &text = manyLines(100))
    {
        auto *layout = new QVBoxLayout(&dialog);
        editor = new Probe(&dialog);
        // Created after the editor, which makes it next in the tab order. tabMovesTheFocus relies
        // on that.
        other = new QLineEdit(&dialog);
        layout->addWidget(editor);
        layout->addWidget(other);
        editor->setPlainText(text);
        dialog.resize(400, 200);
        dialog.show();
        // Keyboard focus is only reported for an active window, so the wait has to come before
        // setFocus and before keys are sent.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        editor->setFocus();
        popup = editor->findChild<ctrlSearch *>();
        // Stays null when there is no bar, which lets a test check popup and field with one
        // condition.
        field = popup ? popup->findChild<QLineEdit *>(QStringLiteral("editSearchStr")) : nullptr;
    }
    QDialog dialog;
    Probe *editor = nullptr;
    QLineEdit *other = nullptr;
    ctrlSearch *popup = nullptr;
    QLineEdit *field = nullptr;
};

// Hands a vertical turn straight to the filter and returns whether it was consumed. A delta of 120
// is one notch, positive upwards; the viewport is the receiver because it gets the wheel events of
// a scroll area.
bool wheel(Probe &editor, int delta)
{
    const QPointF at(10, 10);
    QWheelEvent event(at, editor.viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    return editor.eventFilter(editor.viewport(), &event);
}

} // namespace

class tst_scrollPlainTextEdit : public QObject
{
    Q_OBJECT
private slots:
    void findMarksEveryOccurrenceIgnoringCase();
    void repeatedFindStepsThroughTheOccurrences();
    void findOfAnotherTextStartsAgain();
    void findWithoutOccurrenceLeavesTheCursor();
    void hidingRemovesTheMarksAndKeepsTheUsersEdits();
    void ctrlFShowsTheBarBesideTheScrollBar_data();
    void ctrlFShowsTheBarBesideTheScrollBar();
    void findBarSearchesTheEditor();
    void escapeNeverReachesTheDialog();
    void tabMovesTheFocus();
    void wheelScrollsThreeLinesANotch();
    void wheelIsConsumedAtTheEnds();
};

void tst_scrollPlainTextEdit::findMarksEveryOccurrenceIgnoringCase()
{
    scrollPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("ABC abc xabc"));
    // Taken before the search, as setPlainText may leave a count of its own; what matters is that
    // find adds nothing to it.
    const int undoSteps = editor.document()->availableUndoSteps();
    editor.find(QStringLiteral("abc"));
    // The third match, 9 to 12, starts inside the word xabc: whole words are not required. The
    // cursor goes to the end of the first match, 3, and selects nothing.
    QCOMPARE(marks(editor), (QList<QPair<int, int>>{{0, 3}, {4, 7}, {9, 12}}));
    QCOMPARE(editor.textCursor().position(), 3);
    QVERIFY(!editor.textCursor().hasSelection());
    QVERIFY(!editor.document()->isModified());
    QCOMPARE(editor.document()->availableUndoSteps(), undoSteps);
    QVERIFY(!documentHasBackground(*editor.document()));
    QCOMPARE(editor.toPlainText(), QStringLiteral("ABC abc xabc"));
}

void tst_scrollPlainTextEdit::repeatedFindStepsThroughTheOccurrences()
{
    scrollPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("ABC abc xabc"));
    QList<int> positions;
    for (int i = 0; i < 5; ++i) {
        editor.find(QStringLiteral("abc"));
        positions << editor.textCursor().position();
        QCOMPARE(editor.extraSelections().size(), 3);
    }
    // The cursor visits the ends of the three matches, 3, 7 and 12, and the fourth call wraps
    // round to the first.
    QCOMPARE(positions, (QList<int>{3, 7, 12, 3, 7}));
}

void tst_scrollPlainTextEdit::findOfAnotherTextStartsAgain()
{
    scrollPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("ab ab ab abc"));
    editor.find(QStringLiteral("ab"));
    editor.find(QStringLiteral("ab"));
    QCOMPARE(editor.textCursor().position(), 5);
    // Matches "b " at 1, 4 and 7. The cursor stood at 5, yet it goes to 3, the end of the first
    // match, and not to a later one: a new text is searched from the beginning.
    editor.find(QStringLiteral("B "));
    QCOMPARE(marks(editor), (QList<QPair<int, int>>{{1, 3}, {4, 6}, {7, 9}}));
    QCOMPARE(editor.textCursor().position(), 3);
    editor.find(QStringLiteral("ab"));
    // Going back to an earlier text counts as a new search too, so the cursor is at 2 and does not
    // resume at 5.
    QCOMPARE(editor.textCursor().position(), 2);
    QCOMPARE(editor.extraSelections().size(), 4);
}

void tst_scrollPlainTextEdit::findWithoutOccurrenceLeavesTheCursor()
{
    scrollPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("ABC abc xabc"));
    editor.find(QStringLiteral("abc"));
    editor.find(QStringLiteral("zzz"));
    // The marks of the previous search are gone although nothing new was found, while the cursor
    // keeps its place at 3.
    QVERIFY(editor.extraSelections().isEmpty());
    QCOMPARE(editor.textCursor().position(), 3);
    QVERIFY(!editor.document()->isModified());
}

void tst_scrollPlainTextEdit::hidingRemovesTheMarksAndKeepsTheUsersEdits()
{
    scrollPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("ABC abc xabc"));
    editor.moveCursor(QTextCursor::End);
    // Typed through key events, so that the document has real user edits and undo steps which the
    // later hiding could damage. The added text also gives a fourth match.
    QTest::keyClicks(&editor, QStringLiteral(" abc"));
    QVERIFY(editor.document()->isModified());
    const int undoSteps = editor.document()->availableUndoSteps();
    QVERIFY(undoSteps > 0);

    editor.find(QStringLiteral("abc"));
    QCOMPARE(editor.extraSelections().size(), 4);
    // Marks follow the text when it is edited around them.
    QTextCursor front(editor.document());
    // The cursor is at position 0, so the insertion moves the first mark from 0-3 to 1-4.
    front.insertText(QStringLiteral(">"));
    QCOMPARE(marks(editor).first(), qMakePair(1, 4));
    front.deletePreviousChar();
    // Counted again because the insertion and its removal are edits of their own. Hiding must
    // leave this number as it is.
    const int stepsBeforeHide = editor.document()->availableUndoSteps();

    editor.HideSearchPopup();
    QVERIFY(editor.extraSelections().isEmpty());
    QCOMPARE(editor.toPlainText(), QStringLiteral("ABC abc xabc abc"));
    QCOMPARE(editor.document()->availableUndoSteps(), stepsBeforeHide);
    QVERIFY(!documentHasBackground(*editor.document()));

    // A second editor without typing shows the other side: searching and hiding alone must not
    // make a document modified or undoable.
    scrollPlainTextEdit untouched;
    untouched.setPlainText(QStringLiteral("ABC abc xabc"));
    untouched.find(QStringLiteral("abc"));
    untouched.HideSearchPopup();
    QVERIFY(!untouched.document()->isModified());
    QVERIFY(!untouched.document()->isUndoAvailable());
    QVERIFY(untouched.extraSelections().isEmpty());
}

void tst_scrollPlainTextEdit::ctrlFShowsTheBarBesideTheScrollBar_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("long text") << 100 << true;
    QTest::newRow("short text") << 1 << false;
}

void tst_scrollPlainTextEdit::ctrlFShowsTheBarBesideTheScrollBar()
{
    QFETCH(int, lines);
    QFETCH(bool, scrolls);
    Dialog d(manyLines(lines));
    QVERIFY(d.popup && d.field);
    QVERIFY(!d.popup->isVisible());
    QScrollBar *bar = d.editor->verticalScrollBar();
    // One line fits without a scroll bar and a hundred do not, which gives the two layouts for the
    // bar's position.
    QCOMPARE(bar->isVisible(), scrolls);

    QTest::keyClick(d.editor, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(d.popup->isVisible());
    const int barWidth = scrolls ? bar->width() : 0;
    // With an editor 380 wide, a bar of 200 and a scroll bar of 16, x would be 380 - 200 - 16 - 1
    // = 163. Without a scroll bar its width must not be subtracted, hence the 0 above.
    QCOMPARE(d.popup->pos(), QPoint(d.editor->width() - d.popup->width() - barWidth - 1, 0));
    if (scrolls) {
        // The scroll bar's own position is relative to its parent, so it is mapped into the
        // editor's coordinates, in which the find bar is placed.
        const QRect barRect(bar->mapTo(d.editor, QPoint(0, 0)), bar->size());
        QVERIFY(!d.popup->geometry().intersects(barRect));
        QVERIFY(barRect.left() - d.popup->geometry().right() <= 2);
    }
    QCOMPARE(QApplication::focusWidget(), d.field);
    // The key was taken: nothing typed into the text.
    QVERIFY(!d.editor->document()->isModified());
}

void tst_scrollPlainTextEdit::findBarSearchesTheEditor()
{
    Dialog d;
    d.editor->setPlainText(QStringLiteral("ABC abc xabc"));
    QSignalSpy accepted(&d.dialog, &QDialog::accepted);
    QTest::keyClick(d.editor, Qt::Key_F, Qt::ControlModifier);
    // With its spaces this text occurs only once in the document. The three marks below show that
    // the spaces around it are dropped before the search.
    QTest::keyClicks(d.field, QStringLiteral(" abc "));
    QTest::keyClick(d.field, Qt::Key_Return);
    QCOMPARE(d.editor->extraSelections().size(), 3);
    QCOMPARE(d.editor->textCursor().position(), 3);
    // The keypad's Enter is a different key from Return and must do the same: step on to the
    // second match.
    QTest::keyClick(d.field, Qt::Key_Enter);
    QCOMPARE(d.editor->textCursor().position(), 7);
    // Neither key may get through to the dialog, where it could close the form while the user is
    // searching.
    QCOMPARE(accepted.count(), 0);
    QVERIFY(!d.editor->document()->isModified());
}

void tst_scrollPlainTextEdit::escapeNeverReachesTheDialog()
{
    Dialog d;
    QSignalSpy rejected(&d.dialog, &QDialog::rejected);

    QTest::keyClick(d.editor, Qt::Key_F, Qt::ControlModifier);
    d.editor->find(QStringLiteral("line 1"));
    QVERIFY(!d.editor->extraSelections().isEmpty());
    // With the bar open, Escape closes it, clears the marks and gives the focus back to the
    // editor.
    QTest::keyClick(d.field, Qt::Key_Escape);
    QVERIFY(!d.popup->isVisible());
    QVERIFY(d.editor->extraSelections().isEmpty());
    QCOMPARE(QApplication::focusWidget(), d.editor);

    // Now the bar is already closed, and the editor still has to swallow the key, or the dialog
    // would be rejected and the text lost.
    QTest::keyClick(d.editor, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 0);
    QVERIFY(d.dialog.isVisible());

    // The same key from another widget of the dialog closes it.
    QTest::keyClick(d.other, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
}

void tst_scrollPlainTextEdit::tabMovesTheFocus()
{
    Dialog d;
    d.editor->setPlainText(QStringLiteral("x"));
    d.editor->moveCursor(QTextCursor::End);
    QTest::keyClick(d.editor, Qt::Key_Tab);
    // The Tab key must not end up as a character in the text.
    QCOMPARE(d.editor->toPlainText(), QStringLiteral("x"));
    QCOMPARE(QApplication::focusWidget(), d.other);
}

void tst_scrollPlainTextEdit::wheelScrollsThreeLinesANotch()
{
    Dialog d;
    // A setting other than 3 proves that the step is the editor's own and not the application's.
    // It holds for the whole application and stays set after this test.
    QApplication::setWheelScrollLines(7);
    QScrollBar *bar = d.editor->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    QVERIFY(wheel(*d.editor, -120));
    QCOMPARE(bar->value(), 3);
    QVERIFY(wheel(*d.editor, -120));
    QCOMPARE(bar->value(), 6);
    QVERIFY(wheel(*d.editor, 120));
    QCOMPARE(bar->value(), 3);
    // A bigger turn is still one step.
    QVERIFY(wheel(*d.editor, -480));
    QCOMPARE(bar->value(), 6);
    // An event without a turn moves nothing.
    QVERIFY(wheel(*d.editor, 0));
    QCOMPARE(bar->value(), 6);

    // The real event path through the viewport takes the same steps.
    const QPointF at(10, 10);
    QWheelEvent event(at, d.editor->viewport()->mapToGlobal(at.toPoint()), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(d.editor->viewport(), &event);
    // Exactly 9: the filter is installed on the viewport, and the default handling does not scroll
    // a second time on top of it.
    QCOMPARE(bar->value(), 9);
}

void tst_scrollPlainTextEdit::wheelIsConsumedAtTheEnds()
{
    Dialog d;
    QScrollBar *bar = d.editor->verticalScrollBar();
    // Ensures that top and bottom are more than one step apart, so the two ends are tested
    // separately.
    QVERIFY(bar->maximum() > 3);
    // Nothing can move at the top, yet the event must be reported as consumed, or it would go on
    // to the parent and scroll something else.
    QVERIFY(wheel(*d.editor, 120));
    QCOMPARE(bar->value(), 0);
    // One line before the end, a step of three has to stop at the maximum.
    bar->setValue(bar->maximum() - 1);
    QVERIFY(wheel(*d.editor, -120));
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(wheel(*d.editor, -120));
    QCOMPARE(bar->value(), bar->maximum());
}

QTEST_MAIN(tst_scrollPlainTextEdit)
#include "tst_scrollplaintextedit.moc"

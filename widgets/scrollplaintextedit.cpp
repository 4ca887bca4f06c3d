/*
 * Adds a search pop-up and stepwise wheel scrolling to a plain text edit, mostly through one event
 * filter set on both the edit and its viewport. Ctrl+F opens the pop-up and Escape closes it; the
 * pop-up's Find signal leads to find, which marks the matches and moves on by one at each repeat.
 * lastSearch and matchCounter carry the place between calls, and closing the pop-up clears the
 * marks but not that place.
 */
#include "widgets/scrollplaintextedit.h"

#include "widgets/ctrlsearch.h"
#include "widgets/tworowsize.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QWheelEvent>

scrollPlainTextEdit::scrollPlainTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
    , hint(twoRowSize())
    , minimumHint(twoRowSize())
{
    setTabChangesFocus(true);
    searchPopup = new ctrlSearch(this);
    HideSearchPopup();
    connect(searchPopup, &ctrlSearch::Find, this, &scrollPlainTextEdit::find);
    connect(searchPopup, &ctrlSearch::HideMe, this, &scrollPlainTextEdit::HideSearchPopup);
    // Key presses arrive at the edit and wheel turns at its viewport, so both are watched.
    installEventFilter(this);
    viewport()->installEventFilter(this);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize scrollPlainTextEdit::sizeHint() const
{
    return hint;
}

QSize scrollPlainTextEdit::minimumSizeHint() const
{
    return minimumHint;
}

void scrollPlainTextEdit::find(QString text)
{
    // The same text again goes to the next match, another text starts at the first. With three
    // matches the counter runs 0, 1, 2, and the 3 that follows is wrapped to 0 below.
    matchCounter = text == lastSearch ? matchCounter + 1 : 0;
    lastSearch = text;
    if (text.isEmpty())
        return;

    QTextCharFormat marked;
    marked.setBackground(QColor(Qt::yellow));
    QList<QTextEdit::ExtraSelection> marks;
    QTextCursor found(document());
    while (true) {
        // Each search goes on from the end of the last match, so matches do not overlap: "aa" is
        // found twice in "aaaa". Case is ignored, the default of QTextDocument::find.
        found = document()->find(text, found);
        if (found.isNull())
            break;
        marks.append({found, marked});
    }
    // Replaces the marks of the previous search, also when nothing was found.
    setExtraSelections(marks);
    if (marks.isEmpty())
        return;

    if (matchCounter >= marks.size())
        matchCounter = 0;
    QTextCursor cursor = marks.at(matchCounter).cursor;
    // Drops the selection so that the current match shows its yellow mark; the cursor stays at the
    // match's end.
    cursor.clearSelection();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void scrollPlainTextEdit::HideSearchPopup()
{
    // Asked before hiding, because hiding the pop-up takes the focus away from its editor.
    const bool hadFocus = searchPopup->isAncestorOf(QApplication::focusWidget());
    searchPopup->hide();
    // Without this the focus would wander to the next widget of the window.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    clearMarks();
}

void scrollPlainTextEdit::clearMarks()
{
    setExtraSelections({});
}

bool scrollPlainTextEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        scrollByWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        // The edit's own wheel handling must not scroll a second time.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F && key->modifiers().testFlag(Qt::ControlModifier)) {
            showSearchPopup();
            return true;
        }
        // Taken even when no pop-up is open, so Escape pressed in the edit does not go on to a
        // surrounding dialog.
        if (key->key() == Qt::Key_Escape) {
            HideSearchPopup();
            return true;
        }
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

void scrollPlainTextEdit::scrollByWheel(int delta)
{
    // Events without a vertical turn (the start and end of a touchpad
    // gesture, a sideways wheel) move nothing.
    if (delta == 0)
        return;
    QScrollBar *bar = verticalScrollBar();
    // Only the direction of the turn counts, not its size. A turn upwards has a positive delta and
    // lowers the bar's position.
    const int step = delta > 0 ? -1 : 1;
    // At the end of the text the pauses below would only hold up the program.
    if (bar->sliderPosition() == (delta > 0 ? bar->minimum() : bar->maximum()))
        return;
    for (int i = 0; i < 3; ++i) {
        // The bar of a plain text edit counts in lines, so one event moves three lines; the bar
        // itself keeps the position within its range.
        bar->setSliderPosition(bar->sliderPosition() + step);
        QThread::msleep(5);
        // repaint draws at once, where update would wait for the event loop and show only the last
        // of the three steps. The loop blocks the interface for at least 15 ms per event.
        viewport()->repaint();
    }
}

void scrollPlainTextEdit::showSearchPopup()
{
    // A hidden scroll bar has never been laid out and takes no room.
    const QScrollBar *bar = verticalScrollBar();
    const int barWidth = bar->isVisibleTo(this) ? bar->width() : 0;
    // Puts the pop-up in the top right corner, left of the scroll bar: an edit 400 wide, a pop-up
    // of 150 and a bar of 16 give x = 233.
    searchPopup->move(width() - searchPopup->width() - barWidth - 1, 0);
    searchPopup->focusEditor();
    searchPopup->show();
    searchPopup->raise();
}

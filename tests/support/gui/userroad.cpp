/*
 * Plays the user for code that blocks in modal windows. Steps are queued before the window opens,
 * and a single-shot timer, which also fires inside a dialog's own event loop, looks for the active
 * modal window and runs the front step once the names match. Steps run strictly in queue order,
 * and each has a limited time to find its window. Problems are gathered in `failures` rather than
 * stopping the run, so a test has to read report() at the end. The free functions below click,
 * type and read widgets for such steps.
 */
#include "tests/support/gui/userroad.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {
const int pollMs = 10;
// Windows closed after a failed step before the road gives up on the rest.
const int closedAtMost = 20;

// All message boxes go by one shared name, whatever their object name, so a step for a box fits
// whichever box comes up.
QString nameOf(QWidget *window)
{
    return qobject_cast<QMessageBox *>(window) ? UserRoad::box : window->objectName();
}

QString described(QWidget *window)
{
    if (!window)
        return QStringLiteral("none");
    if (auto *box = qobject_cast<QMessageBox *>(window))
        return QStringLiteral("box \"%1\"").arg(box->text());
    return window->objectName();
}

// Takes out every ampersand, so "&Yes" is compared as "Yes"; the text looked for must be given
// without one.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}
} // namespace

const QString UserRoad::box = QStringLiteral("QMessageBox");

UserRoad::UserRoad(int stepTimeoutMs) : timeoutMs(stepTimeoutMs) {}

void UserRoad::answer(const QString &name, std::function<void(QWidget *)> act)
{
    // The clock starts only when the queue was empty. A step added behind others must not lengthen
    // the wait of the one in front.
    if (steps.empty())
        waited.start();
    steps.push_back({name, std::move(act)});
    schedule();
}

void UserRoad::answerBox(const QString &buttonText, QStringList *seen,
                         std::function<void(QMessageBox *)> meanwhile)
{
    answer(box, [this, buttonText, seen, meanwhile](QWidget *window) {
        // `meanwhile` may run code that closes and deletes the box, so it is watched and tested
        // again before its buttons are touched.
        QPointer<QMessageBox> messageBox = static_cast<QMessageBox *>(window);
        if (seen)
            *seen << messageBox->text();
        if (meanwhile)
            meanwhile(messageBox.data());
        if (!messageBox) {
            failures << QStringLiteral("the box \"%1\" went before it was answered").arg(buttonText);
            return;
        }
        for (QAbstractButton *button : messageBox->buttons())
            if (withoutMnemonic(button->text()) == buttonText) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        failures << QStringLiteral("no button \"%1\" on %2").arg(buttonText, described(window));
        // Closes the box even though the step failed; otherwise its exec would go on waiting for a
        // user.
        messageBox->reject();
    });
}

void UserRoad::answerSave(const QString &card, const QString &editor, const QString &shown, const QString &typed,
                          std::function<bool()> meanwhile, SaveSeen *seen)
{
    // The card is handled in a fixed order: wait until it shows the old value, make the change
    // behind its back, then type and save. `seen` is filled while the steps run, so it must not be
    // null and must live until they are over.
    answer(card, [this, editor, shown, typed, meanwhile, seen](QWidget *window) {
        QPointer<QWidget> open(window);
        auto *edit = child<QLineEdit>(window, editor);
        if (!QTest::qWaitFor([edit, shown] { return edit && edit->text() == shown; }, timeoutMs))
            failures << QStringLiteral("the card did not show %1").arg(shown);
        if (meanwhile && !meanwhile())
            failures << QStringLiteral("the change meanwhile failed");
        if (!typeInto(window, editor, typed) || !clickButton(window, QStringLiteral("ctrl_Save")))
            failures << QStringLiteral("the card had no %1 or Save").arg(editor);
        // A box opened by Save may be answered by the next step while the click is still running,
        // so its text can already be there. Otherwise this waits for a box or for the card to
        // close.
        if (!QTest::qWaitFor([&] { return !seen->boxTexts.isEmpty() || !open || !open->isVisible(); }, timeoutMs))
            failures << QStringLiteral("Save neither said a word nor closed the card");
        seen->keptOpen = open && open->isVisible();
        if (seen->keptOpen) {
            // Read before Cancel, which may end the card and its editor.
            seen->typed = edit ? edit->text() : QString();
            clickButton(window, QStringLiteral("ctrl_Cancel"));
        }
        seen->done = true;
    });
    // Queued now rather than after the click, since a modal box would hold up the card's step and
    // nothing could then answer it.
    answer(box, [seen](QWidget *window) {
        auto *messageBox = static_cast<QMessageBox *>(window);
        seen->boxTexts << messageBox->text();
        messageBox->buttons().first()->click();
    });
}

QString UserRoad::report() const
{
    // An empty result means that nothing failed and no step is left in the queue.
    QStringList lines = failures;
    for (const Step &step : steps)
        lines << QStringLiteral("not answered: %1").arg(step.name);
    return lines.join(QLatin1Char('\n'));
}

void UserRoad::schedule()
{
    // Keeps at most one timer shot pending, however often steps are added.
    if (polling || steps.empty())
        return;
    polling = true;
    QTimer::singleShot(pollMs, this, &UserRoad::poll);
}

void UserRoad::poll()
{
    // Cleared first, so that schedule() can set the next shot from here or from inside a step.
    polling = false;
    if (steps.empty())
        return;
    QWidget *open = QApplication::activeModalWidget();
    // A window just answered may stay active for a while, and without the `lastAnswered` test it
    // would use up the next step of the same name.
    const bool fits = open && open != lastAnswered && open->isVisible() && nameOf(open) == steps.front().name;
    if (!fits) {
        // With a limit of 500 ms, a look at 500 still tries again and one at 501 gives up.
        if (waited.elapsed() > timeoutMs)
            giveUp(open);
        else
            schedule();
        return;
    }
    // Taken off the queue before it runs, because the act can add steps or let poll() run again,
    // and both work on the front of the queue.
    Step step = std::move(steps.front());
    steps.pop_front();
    lastAnswered = open;
    // The next step's time counts from here, so it includes the time this act takes.
    waited.start();
    // The act may open the next window, whose exec runs inside it.
    schedule();
    step.act(open);
}

void UserRoad::closeStrayBoxes(int everyMs)
{
    // The timer is made once; a later call restarts it with the new interval.
    if (!strayTimer) {
        strayTimer = new QTimer(this);
        connect(strayTimer, &QTimer::timeout, this, &UserRoad::closeStrayBox);
    }
    strayTimer->start(everyMs);
}

void UserRoad::closeStrayBox()
{
    auto *open = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // Only the front step counts. If a card is awaited first and a box second, a box that comes up
    // now is a stray one and is rejected.
    const bool expected = !steps.empty() && steps.front().name == box;
    if (!open || open == lastAnswered || expected)
        return;
    failures << QStringLiteral("no step for %1").arg(described(open));
    open->reject();
}

void UserRoad::giveUp(QWidget *open)
{
    // Written before the queue is cleared, as it needs the front step's name. The steps dropped
    // after it do not appear in the report as unanswered.
    failures << QStringLiteral("no %1 came in %2 ms; open: %3").arg(steps.front().name).arg(timeoutMs).arg(described(open));
    steps.clear();
    // Nothing may wait for a user: the windows left open are closed.
    for (int closed = 0; closed < closedAtMost; ++closed) {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            break;
        // A dialog may refuse to close or open another, which is why the loop has a limit.
        dialog->reject();
        QCoreApplication::processEvents();
    }
}

QStringList tableRows(QTableWidget *table)
{
    // Empty cells are left out with their separator, so "a", "", "b" gives "a|b" and the column is
    // not kept. A row without text still gives an empty line, so line numbers match rows. A null
    // table gives no lines.
    QStringList rows;
    for (int row = 0; table && row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem *item = table->item(row, column))
                if (!item->text().isEmpty())
                    cells << item->text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

bool clickButton(QWidget *parent, const QString &name)
{
    auto *button = child<QAbstractButton>(parent, name);
    if (!button)
        return false;
    // The result says that the button was found and clicked, not that the click had an effect.
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool closedWithin(QWidget *dialog, int timeoutMs)
{
    // Watched, because a dialog that deletes itself on closing counts as closed too.
    QPointer<QWidget> open(dialog);
    if (QTest::qWaitFor([&] { return !open || !open->isVisible(); }, timeoutMs))
        return true;
    // Rejected so that it does not stay open after the test, but the result is still false.
    if (auto *shown = qobject_cast<QDialog *>(open.data()))
        shown->reject();
    return false;
}

bool clickWhereShown(QWidget *target)
{
    QWidget *top = target && target->isVisible() ? target->window() : nullptr;
    QWindow *handle = top ? top->windowHandle() : nullptr;
    if (!handle)
        return false;
    // Sent to the native window, so Qt picks the widget at that point, and one lying over the
    // target gets the click instead. A target of 80 by 20 at (100, 50) in its window is clicked at
    // (139, 59).
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, target->mapTo(top, target->rect().center()));
    return true;
}

bool typeInto(QWidget *parent, const QString &name, const QString &text)
{
    auto *widget = child<QWidget>(parent, name);
    if (!widget)
        return false;
    widget->setFocus();
    // The old content is selected so that typing replaces it. An empty `text` sends no keys and
    // leaves the content as it was.
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        spin->selectAll();
    QTest::keyClicks(widget, text);
    return true;
}

QAction *menuEntry(QMenu *menu, const QString &text)
{
    // A null menu is treated as an empty one. The first match wins, and spaces are trimmed from
    // the entry's text but not from `text`.
    for (QAction *action : menu ? menu->actions() : QList<QAction *>())
        if (withoutMnemonic(action->text()).trimmed() == text)
            return action;
    return nullptr;
}

QAction *menuEntry(QToolButton *button, const QString &text)
{
    return button ? menuEntry(button->menu(), text) : nullptr;
}

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>

class QAction;
class QMenu;
class QMessageBox;
class QTableWidget;
class QTimer;
class QToolButton;

// Answers the real modal windows of a user road, in their order, as a user
// does: each step waits until the active modal widget is the expected one and
// then works on it (types into its editors, clicks its buttons). The windows
// run in their own exec, so the steps are run from the event loop.
//
//   road.answer("modalOwnBase", [](QWidget *dialog) {
//       QTest::keyClicks(child<QLineEdit>(dialog, "editName"), "Shop");
//       clickButton(dialog, "ctrl_Save");
//   });
//   clickButton(pane, "btnCreate");      // returns once the dialog is done
//   QVERIFY2(road.allAnswered(), qPrintable(road.report()));
//
// A step whose window does not come in time is a failure; the modal window
// that is open then is closed, so that nothing waits for a user.
class UserRoad : public QObject
{
    Q_OBJECT
public:
    // A message box is matched by this name.
    static const QString box;

    explicit UserRoad(int stepTimeoutMs = 20000);

    // The next modal window is named `name` (a QMessageBox: UserRoad::box).
    void answer(const QString &name, std::function<void(QWidget *)> act);
    // The next modal window is a message box: presses its button with the
    // text, after adding the box's own text to `seen` when one is given and
    // running `meanwhile` on the open box (a look at it, or what happens
    // elsewhere while the user reads it).
    void answerBox(const QString &buttonText, QStringList *seen = nullptr,
                   std::function<void(QMessageBox *)> meanwhile = {});

    // From now on, every `everyMs` a message box that no step is about to
    // answer is closed as a failure, so that a road gone wrong ends.
    void closeStrayBoxes(int everyMs);

    // What a card's Save showed: the texts of the boxes it brought, and
    // whether the card stayed open, with the text its editor held then.
    struct SaveSeen {
        QStringList boxTexts;
        bool keptOpen = false;
        QString typed;
        bool done = false;
    };
    // The next modal window is the record card `card`: once its editor
    // `editor` shows `shown`, `meanwhile` runs (another user's change), the
    // user types `typed` and saves; the one box that follows is answered with
    // its first button, and a card kept open is cancelled.
    void answerSave(const QString &card, const QString &editor, const QString &shown, const QString &typed,
                    std::function<bool()> meanwhile, SaveSeen *seen);

    bool allAnswered() const { return steps.empty() && failures.isEmpty(); }
    // What went wrong, for QVERIFY2.
    QString report() const;
    QStringList failures;

private:
    struct Step {
        QString name;
        std::function<void(QWidget *)> act;
    };

    void schedule();
    void poll();
    void giveUp(QWidget *open);
    void closeStrayBox();

    std::deque<Step> steps;
    QPointer<QWidget> lastAnswered;
    QElapsedTimer waited;
    bool polling = false;
    int timeoutMs;
    QTimer *strayTimer = nullptr;
};

// A child of `parent` by its object name.
template <class T>
T *child(QWidget *parent, const QString &name)
{
    return parent ? parent->findChild<T *>(name) : nullptr;
}

// Clicks the named button of `parent` as a user does; false without one.
bool clickButton(QWidget *parent, const QString &name);
// Waits until the dialog has closed. One still open then is rejected, so
// that the road goes on instead of waiting for a user, and false returned.
bool closedWithin(QWidget *dialog, int timeoutMs);
// Clicks the middle of the widget through its window, as a pointer does:
// whatever lies on top there gets the click. False when it is not shown.
bool clickWhereShown(QWidget *target);
// Replaces the text of the named line edit by typing, as a user does.
bool typeInto(QWidget *parent, const QString &name, const QString &text);
// The entry of a menu, or of a button's menu, with that text ('&' left out);
// null without one.
QAction *menuEntry(QMenu *menu, const QString &text);
QAction *menuEntry(QToolButton *button, const QString &text);
// The texts a table shows, row by row, its non-empty cells joined by "|".
QStringList tableRows(QTableWidget *table);

/*
 * Sends keys and clicks to the line edit and button inside a ctrlSearch and watches what comes
 * out: Find with the trimmed text, HideMe, and the keys that travel on to the parent. The Bar
 * fixture puts the search bar into a Holder, which records those keys, and looks up the two inner
 * widgets by object name. Each test builds its own Bar, so no text, focus or recorded key carries
 * over.
 */
#include "widgets/ctrlsearch.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The holder of the bar: records the key presses that the bar leaves to it.
class Holder : public QWidget
{
public:
    QList<int> keys;

protected:
    // Qt hands a key press to the parent widget only when the child ignores it, so an entry here
    // means that the bar let the key through.
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

// Records the reason of the focus the watched widget gets.
class FocusReason : public QObject
{
public:
    Qt::FocusReason reason = Qt::NoFocusReason;
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            reason = static_cast<QFocusEvent *>(event)->reason();
            ++count;
        }
        // Only watches: false lets the event go on to the line edit, which still takes the focus.
        return false;
    }
};

struct Bar {
    Bar()
    {
        holder.resize(300, 50);
        search = new ctrlSearch(&holder);
        // The object names are part of what is tested. findChild gives null for an unknown name,
        // which designedForm checks for both widgets.
        edit = search->findChild<QLineEdit *>(QStringLiteral("editSearchStr"));
        button = search->findChild<QPushButton *>(QStringLiteral("btnFind"));
        holder.show();
    }
    Holder holder;
    ctrlSearch *search = nullptr;
    QLineEdit *edit = nullptr;
    QPushButton *button = nullptr;
};

} // namespace

class tst_ctrlSearch : public QObject
{
    Q_OBJECT
private slots:
    void designedForm();
    void enterFindsTheTrimmedText_data();
    void enterFindsTheTrimmedText();
    void findButtonFindsTheTrimmedText();
    void escapeAsksToHideAndPassesOn();
    void focusEditorFocusesTheSearchText();
};

void tst_ctrlSearch::designedForm()
{
    Bar bar;
    QVERIFY(bar.edit);
    QVERIFY(bar.button);
    // The holder is 300 by 50 and has no layout, so this size is the bar's own.
    QCOMPARE(bar.search->size(), QSize(200, 28));
    QCOMPARE(bar.search->minimumWidth(), 200);
    QCOMPARE(bar.search->maximumWidth(), 200);
    QCOMPARE(bar.search->maximumHeight(), 30);
    QVERIFY(bar.edit->isClearButtonEnabled());
    QCOMPARE(bar.edit->accessibleName(), QStringLiteral("first"));
    QCOMPARE(bar.button->accessibleName(), QStringLiteral("last"));
    QCOMPARE(bar.button->accessibleDescription(), QStringLiteral("search"));
    QVERIFY(bar.search->layout());
    QCOMPARE(bar.search->layout()->objectName(), QStringLiteral("horizontalLayout"));
    QCOMPARE(bar.search->layout()->spacing(), 0);
    QCOMPARE(bar.search->layout()->contentsMargins(), QMargins());
}

void tst_ctrlSearch::enterFindsTheTrimmedText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    QTest::newRow("return") << int(Qt::Key_Return) << "  two words \t" << "two words";
    QTest::newRow("enter") << int(Qt::Key_Enter) << "abc" << "abc";
    // Blanks alone still ask for a search, with nothing left after trimming.
    QTest::newRow("only blanks") << int(Qt::Key_Return) << "   " << "";
}

void tst_ctrlSearch::enterFindsTheTrimmedText()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    Bar bar;
    QSignalSpy finds(bar.search, &ctrlSearch::Find);
    bar.edit->setText(typed);
    QTest::keyClick(bar.edit, Qt::Key(key));
    // Checked before the arguments are read, since a failure leaves the test and at(0) needs an
    // entry.
    QCOMPARE(finds.count(), 1);
    QCOMPARE(finds.at(0).at(0).toString(), found);
    // The key is taken: neither the text nor the holder sees it.
    QCOMPARE(bar.edit->text(), typed);
    QVERIFY(bar.holder.keys.isEmpty());
}

void tst_ctrlSearch::findButtonFindsTheTrimmedText()
{
    Bar bar;
    QSignalSpy finds(bar.search, &ctrlSearch::Find);
    bar.edit->setText(QStringLiteral(" x "));
    QTest::mouseClick(bar.button, Qt::LeftButton);
    QCOMPARE(finds.count(), 1);
    QCOMPARE(finds.at(0).at(0).toString(), QStringLiteral("x"));
}

void tst_ctrlSearch::escapeAsksToHideAndPassesOn()
{
    Bar bar;
    QSignalSpy hides(bar.search, &ctrlSearch::HideMe);
    QSignalSpy finds(bar.search, &ctrlSearch::Find);
    bar.edit->setText(QStringLiteral("abc"));
    QTest::keyClick(bar.edit, Qt::Key_Escape);
    QCOMPARE(hides.count(), 1);
    // Escape does two things: it emits HideMe and still reaches the holder, unlike Return and
    // Enter.
    QCOMPARE(bar.holder.keys, QList<int>{Qt::Key_Escape});

    // The same from the button, so hiding does not depend on the line edit having the focus.
    QTest::keyClick(bar.button, Qt::Key_Escape);
    QCOMPARE(hides.count(), 2);
    QCOMPARE(bar.holder.keys, (QList<int>{Qt::Key_Escape, Qt::Key_Escape}));

    // Other keys are the line edit's own.
    QTest::keyClick(bar.edit, Qt::Key_D);
    QCOMPARE(bar.edit->text(), QStringLiteral("abcd"));
    QCOMPARE(hides.count(), 2);
    QCOMPARE(finds.count(), 0);
}

void tst_ctrlSearch::focusEditorFocusesTheSearchText()
{
    Bar bar;
    // QApplication::focusWidget reports a widget only while its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&bar.holder));
    // Moves the focus away first, because a line edit that already has it would get no FocusIn.
    // The mouse reason also differs from the one expected below.
    bar.button->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), bar.button);
    FocusReason probe;
    bar.edit->installEventFilter(&probe);
    bar.search->focusEditor();
    QTRY_COMPARE(probe.count, 1);
    // The reason that setFocus passes when called without an argument.
    QCOMPARE(probe.reason, Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), bar.edit);
}

QTEST_MAIN(tst_ctrlSearch)
#include "tst_ctrlsearch.moc"

/*
 * Checks that escapeKeyEater swallows presses of Escape and lets other events pass, first by
 * calling its eventFilter directly and then with the filter installed on a live QDialog. The
 * Picker fixture shows a dialog with a line edit and a button wired to reject. One test sets the
 * dialog without the filter against the dialog with it, and the last shows that the button still
 * closes it.
 */
#include "widgets/escapekeyeater.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A picker-like dialog with an editor holding the focus and a Close button.
struct Picker {
    Picker()
    {
        auto *layout = new QVBoxLayout(&dialog);
        editor = new QLineEdit(&dialog);
        close = new QPushButton(QStringLiteral("Close"), &dialog);
        layout->addWidget(editor);
        layout->addWidget(close);
        // Ends in the same reject that QDialog calls for Escape, but by a signal, so a filter on
        // key presses does not stand in its way.
        QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
        // Shown without a nested loop: exec would wait for a user.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        editor->setFocus();
    }
    QDialog dialog;
    QLineEdit *editor = nullptr;
    QPushButton *close = nullptr;
};

} // namespace

class tst_escapeKeyEater : public QObject
{
    Q_OBJECT
private slots:
    void filter_data();
    void filter();
    void escapeDoesNotCloseTheDialog();
    void closeButtonStillCloses();
};

void tst_escapeKeyEater::filter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("consumed");
    QTest::newRow("Escape press") << int(QEvent::KeyPress) << int(Qt::Key_Escape) << true;
    // QDialog closes on the press, so the release may pass.
    QTest::newRow("Escape release") << int(QEvent::KeyRelease) << int(Qt::Key_Escape) << false;
    QTest::newRow("Return press") << int(QEvent::KeyPress) << int(Qt::Key_Return) << false;
    QTest::newRow("letter press") << int(QEvent::KeyPress) << int(Qt::Key_A) << false;
}

void tst_escapeKeyEater::filter()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(bool, consumed);
    escapeKeyEater eater;
    QVERIFY(!eater.parent());
    // The filter as the event dispatch calls it.
    QObject *filter = &eater;
    QObject watched;
    QKeyEvent event(QEvent::Type(type), key, Qt::NoModifier);
    // True tells Qt to stop, so the watched object never sees the event.
    QCOMPARE(filter->eventFilter(&watched, &event), consumed);

    // An event without a key: the filter has to look at the type before it reads a key.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!filter->eventFilter(&watched, &click));
}

void tst_escapeKeyEater::escapeDoesNotCloseTheDialog()
{
    {
        // Without the filter Escape closes the dialog: the fixture is sound.
        Picker picker;
        // The line edit leaves Escape alone, so it travels up to the dialog, which rejects.
        QTest::keyClick(picker.editor, Qt::Key_Escape);
        QVERIFY(!picker.dialog.isVisible());
        QCOMPARE(picker.dialog.result(), int(QDialog::Rejected));
    }
    Picker picker;
    escapeKeyEater eater;
    // A filter sees only the objects it is installed on. The two key presses below go to the
    // editor and to the dialog itself, so each installation is tried.
    picker.dialog.installEventFilter(&eater);
    picker.editor->installEventFilter(&eater);
    QTest::keyClick(picker.editor, Qt::Key_Escape);
    QTest::keyClick(&picker.dialog, Qt::Key_Escape);
    QVERIFY(picker.dialog.isVisible());
    // Other keys still reach the editor.
    QTest::keyClicks(picker.editor, QStringLiteral("ab"));
    // Exactly "ab": the earlier Escape left nothing in the text.
    QCOMPARE(picker.editor->text(), QStringLiteral("ab"));
}

void tst_escapeKeyEater::closeButtonStillCloses()
{
    Picker picker;
    escapeKeyEater eater;
    picker.dialog.installEventFilter(&eater);
    // The filter stays installed on the dialog during the click.
    QTest::mouseClick(picker.close, Qt::LeftButton);
    QVERIFY(!picker.dialog.isVisible());
    QCOMPARE(picker.dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(tst_escapeKeyEater)
#include "tst_escapekeyeater.moc"

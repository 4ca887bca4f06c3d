/*
 * Checks longMessageBox, a dialog with a read-only text area and Copy and Close buttons, by
 * clicking the buttons and reading the clipboard. Copy must yield the text as shown, without
 * markup when the box was given HTML. Closing must make the box delete itself, which Qt does
 * through a queued event that the tests have to run by hand before they look at the guarded
 * pointer.
 */
#include "widgets/longmessagebox.h"

#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/markedtranslator.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

class tst_LongMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void showsAndCopiesVisibleText_data();
    void showsAndCopiesVisibleText();
    void runThroughSeamCopiesAndDeletesItself();
    void closedModelessBoxDeletesItself();
    void windowHasCloseButtonButNoHelp();
    void buttonsAreTranslated();
};

namespace {

// Searches by object name, nested children included; a missing button gives null and a warning
// with its name.
QPushButton *button(QWidget *box, const char *name)
{
    auto *found = box->findChild<QPushButton *>(QString::fromLatin1(name));
    if (!found)
        qWarning("no button %s", name);
    return found;
}

QTextEdit *textArea(QWidget *box)
{
    return box->findChild<QTextEdit *>(QStringLiteral("textEdit"));
}

// Runs the deletions that closing queued.
void flushDeletes()
{
    // A deletion through deleteLater() waits for the event loop, to which the test function has
    // not returned yet; null as the receiver means every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void tst_LongMessageBox::init()
{
    // With a known text on the clipboard, a Copy that does nothing cannot pass on what an earlier
    // test left there.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void tst_LongMessageBox::showsAndCopiesVisibleText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("visible");

    QTest::newRow("plain keeps markup as text")
        << "Line 1: <b>x</b> &amp;\nLine 2" << false << "Line 1: <b>x</b> &amp;\nLine 2";
    // The tags vanish and no bullets are copied, &amp; turns into &, and each block starts a new
    // line.
    QTest::newRow("html gives its visible text")
        << "<p>Errors: <b>2</b> &amp; more</p><ul><li>first</li><li>second</li></ul>" << true
        << "Errors: 2 & more\nfirst\nsecond";
    QTest::newRow("html line breaks")
        << "one<br/>two<br>three" << true << "one\ntwo\nthree";
}

void tst_LongMessageBox::showsAndCopiesVisibleText()
{
    QFETCH(QString, text);
    QFETCH(bool, html);
    QFETCH(QString, visible);

    QPointer<longMessageBox> box = new longMessageBox(QStringLiteral("Report"), text, html);
    QCOMPARE(box->windowTitle(), QStringLiteral("Report"));
    QTextEdit *edit = textArea(box);
    QVERIFY(edit);
    QVERIFY(edit->isReadOnly());
    QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(edit->toPlainText(), visible);

    QTest::mouseClick(button(box, "ctrl_Copy"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), visible);
    // The box was neither shown nor closed, so its delete-on-close does not apply and the test
    // deletes it.
    delete box.data();
}

// As the main window runs it: modally through the seam, which here plays the
// user pressing Copy and then Close.
void tst_LongMessageBox::runThroughSeamCopiesAndDeletesItself()
{
    ScriptedInteraction seam;
    QWidget owner;
    QPointer<longMessageBox> box =
        new longMessageBox(QStringLiteral("Errors"), QStringLiteral("<i>a</i> and <i>b</i>"), true, &owner);
    QVERIFY(box->testAttribute(Qt::WA_DeleteOnClose));

    bool stayedOpenAfterCopy = false;
    // The callback is stored here and runs inside runDialog() below, so the variables it captures
    // must live until then.
    seam.expectDialog([&](QDialog *dialog) {
        dialog->show(); // as exec would
        QSignalSpy finished(dialog, &QDialog::finished);
        QTest::mouseClick(button(dialog, "ctrl_Copy"), Qt::LeftButton);
        // If finished has not been emitted, Copy left the dialog open.
        stayedOpenAfterCopy = finished.isEmpty();
        QTest::mouseClick(button(dialog, "ctrl_Close"), Qt::LeftButton);
        // The check below wants Rejected, so this Accepted must not be what runDialog() returns;
        // the dialog's own result counts.
        return int(QDialog::Accepted);
    });
    const int result = Interaction::current().runDialog(box);
    flushDeletes();

    QVERIFY(seam.allUsed());
    QCOMPARE(seam.dialogs().size(), 1);
    QCOMPARE(seam.dialogs().first().title, QStringLiteral("Errors"));
    QVERIFY(stayedOpenAfterCopy);
    // Close rejects, as the window's close button does.
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a and b"));
    QVERIFY(box.isNull());
}

void tst_LongMessageBox::closedModelessBoxDeletesItself()
{
    QPointer<longMessageBox> box = new longMessageBox(QStringLiteral("Log"), QStringLiteral("text"), false);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QTest::mouseClick(button(box, "ctrl_Close"), Qt::LeftButton);
    flushDeletes();
    QVERIFY(box.isNull());
}

void tst_LongMessageBox::windowHasCloseButtonButNoHelp()
{
    longMessageBox box(QStringLiteral("t"), QStringLiteral("x"), false);
    // The box lives on the stack, so it must not delete itself.
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    const Qt::WindowFlags flags = box.windowFlags();
    // The mask separates the window type from the hint bits tested next.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
}

void tst_LongMessageBox::buttonsAreTranslated()
{
    MarkedTranslator translator;
    // The translator comes first, so that it is in place when the constructor asks for the button
    // texts.
    translator.useMarked();
    longMessageBox box(QStringLiteral("t"), QStringLiteral("x"), false);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(button(&box, "ctrl_Copy")->text(), MarkedTranslator::marked("Copy"));
    QCOMPARE(button(&box, "ctrl_Close")->text(), MarkedTranslator::marked("Close"));
}

QTEST_MAIN(tst_LongMessageBox)
#include "tst_longmessagebox.moc"

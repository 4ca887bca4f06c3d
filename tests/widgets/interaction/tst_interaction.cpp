/*
 * Checks that ScriptedInteraction can stand in for the real message boxes, dialogs and file
 * choosers. A test queues answers on a fake of its own, runs a box, dialog or chooser through it,
 * and then compares the returned value, the widget's state and what the fake recorded. While a
 * fake lives it is what Interaction::current() gives, so keeping it local to a test hands the real
 * one back at the end. Some boxes are also shown for real, to hold the fake to what Qt does.
 */
#include "widgets/interaction/interaction.h"
#include "tests/support/gui/scriptedinteraction.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Lets the enum travel in a QVariant, which test data columns need.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)


namespace {

// A yes/no question as the main window asks it: own button texts, a default
// and No as the escape button.
void buildQuestion(QMessageBox &box, bool withEscape)
{
    box.setWindowTitle(QStringLiteral("Save"));
    box.setText(QStringLiteral("Save the changes?"));
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // The standard buttons have to be set before this, since button() returns null for one the box
    // does not have.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Save"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Discard"));
    box.setDefaultButton(QMessageBox::No);
    if (withEscape)
        box.setEscapeButton(QMessageBox::No);
}

// A dialog with a line to fill and an OK button that accepts.
struct NameDialog {
    NameDialog()
    {
        // The object name and title reappear in the expected records and failure texts of the
        // tests below, and callbacks find the line by its own object name.
        dialog.setObjectName(QStringLiteral("dlgName"));
        dialog.setWindowTitle(QStringLiteral("New table"));
        // The dialog is the parent of both widgets and deletes them, so the two pointers are good
        // only as long as this struct lives.
        edit = new QLineEdit(&dialog);
        edit->setObjectName(QStringLiteral("editName"));
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    }
    QDialog dialog;
    QLineEdit *edit = nullptr;
    QPushButton *ok = nullptr;
};

} // namespace

// Qt Test runs initTestCase once before the others, and runs a slot once for each row that the
// slot of the same name ending in _data has added.
class tst_Interaction : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fakeIsInUseWhileItLives();
    void boxAnswer_data();
    void boxAnswer();
    void customButtonAnswersItsIndex();
    void closeWithoutEscapeButton_data();
    void closeWithoutEscapeButton();
    void boxIsRecorded();
    void boxDeletedOnCloseGoesAsWithExec();
    void dialogCallbackFillsTheDialog();
    void dialogResult();
    void choosers();
    void unscriptedOrMismatchedFailsTheTest_data();
    void unscriptedOrMismatchedFailsTheTest();
};

// The signal spy on buttonClicked stores the button pointer as a variant, for which its type has
// to be registered.
void tst_Interaction::initTestCase()
{
    qRegisterMetaType<QAbstractButton *>();
}

void tst_Interaction::fakeIsInUseWhileItLives()
{
    // The cast gives null for any other implementation, so this checks the kind of the current
    // object and not just that there is one.
    QVERIFY(dynamic_cast<RealInteraction *>(&Interaction::current()));
    {
        ScriptedInteraction fake;
        QCOMPARE(&Interaction::current(), static_cast<Interaction *>(&fake));
        // Nothing queued counts as all used; a queued answer turns this false until something has
        // taken it.
        QVERIFY(fake.allUsed());
        fake.expect(QMessageBox::Ok);
        QVERIFY(!fake.allUsed());
        // This box is given no buttons, so the Ok that answers it has to be the one Qt adds to a
        // box without any. Running it through Interaction::current() shows that code which knows
        // nothing of the fake reaches it as well.
        QMessageBox box;
        QCOMPARE(Interaction::current().runBox(&box), int(QMessageBox::Ok));
        QVERIFY(fake.allUsed());
    }
    QVERIFY(dynamic_cast<RealInteraction *>(&Interaction::current()));
}

// Rows fill only the column their kind of answer reads: `given` for 0, `text` for 1 and neither
// for 2. The texts are the captions set by buildQuestion, so "Save" has to lead to Yes. `pressed`
// is the expected outcome in all of them.
void tst_Interaction::boxAnswer_data()
{
    QTest::addColumn<int>("how"); // 0 standard button, 1 button text, 2 close
    QTest::addColumn<QString>("text");
    QTest::addColumn<QMessageBox::StandardButton>("given");
    QTest::addColumn<QMessageBox::StandardButton>("pressed");
    QTest::newRow("standard Yes") << 0 << QString() << QMessageBox::Yes << QMessageBox::Yes;
    QTest::newRow("standard No") << 0 << QString() << QMessageBox::No << QMessageBox::No;
    QTest::newRow("text of Yes") << 1 << "Save" << QMessageBox::NoButton << QMessageBox::Yes;
    QTest::newRow("text of No") << 1 << "Discard" << QMessageBox::NoButton << QMessageBox::No;
    QTest::newRow("close: escape") << 2 << QString() << QMessageBox::NoButton << QMessageBox::No;
}

void tst_Interaction::boxAnswer()
{
    QFETCH(int, how);
    QFETCH(QString, text);
    QFETCH(QMessageBox::StandardButton, given);
    QFETCH(QMessageBox::StandardButton, pressed);
    ScriptedInteraction fake;
    if (how == 0)
        fake.expect(given);
    else if (how == 1)
        fake.expectButton(text);
    else
        fake.expectClose();

    QMessageBox box;
    buildQuestion(box, true);
    // Both spies must be in place before the box runs, because the signals are sent during that
    // call.
    QSignalSpy clicks(&box, &QMessageBox::buttonClicked);
    QSignalSpy finished(&box, &QDialog::finished);
    QCOMPARE(fake.runBox(&box), int(pressed));
    QCOMPARE(box.clickedButton(), box.button(pressed));
    QCOMPARE(box.standardButton(box.clickedButton()), pressed);
    // Exactly one click and one finish: a fake that pressed the button and then also closed the
    // box itself would show up here as a second signal.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(finished.count(), 1);
    // The first argument of the first emission, which for a standard button is that button's
    // value.
    QCOMPARE(finished.first().first().toInt(), int(pressed));
    QVERIFY(fake.allUsed());
    QVERIFY(fake.failures().isEmpty());
}

void tst_Interaction::customButtonAnswersItsIndex()
{
    ScriptedInteraction fake;
    // Both answers are queued before the loop and taken in order, so the first box gets Drop,
    // index 1, and the second Keep, index 0.
    fake.expectButton(QStringLiteral("Drop"));
    fake.expectButton(QStringLiteral("Keep"));
    for (int expected : {1, 0}) {
        QMessageBox box;
        // The ampersand marks a keyboard shortcut. The answer is scripted as "Keep", so matching
        // by text has to disregard it.
        QAbstractButton *keep = box.addButton(QStringLiteral("&Keep"), QMessageBox::AcceptRole);
        QAbstractButton *drop = box.addButton(QStringLiteral("Drop"), QMessageBox::DestructiveRole);
        // exec gives the index of a custom button among the custom buttons.
        QCOMPARE(fake.runBox(&box), expected);
        QCOMPARE(box.clickedButton(), expected == 0 ? keep : drop);
    }
    QVERIFY(fake.allUsed());
}

void tst_Interaction::closeWithoutEscapeButton_data()
{
    // Without an escape button set a box picks one as a shown box does.
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    // The rows follow Qt's search for an escape button: a lone button, then Cancel, then the only
    // button with the reject role, then the only one with the No role. Abort also has the reject
    // role, yet Cancel wins by coming earlier in the search. No and NoToAll share the No role, so
    // neither is chosen and the outcome is Rejected.
    QTest::addColumn<int>("result");
    QTest::addColumn<QMessageBox::StandardButton>("clicked");
    QTest::newRow("OK only") << QMessageBox::StandardButtons(QMessageBox::Ok) << int(QMessageBox::Ok)
                             << QMessageBox::Ok;
    QTest::newRow("no buttons: the OK added") << QMessageBox::StandardButtons() << int(QMessageBox::Ok)
                                              << QMessageBox::Ok;
    QTest::newRow("Cancel among other reject buttons")
        << (QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Cancel) << int(QMessageBox::Cancel)
        << QMessageBox::Cancel;
    QTest::newRow("lone reject role") << (QMessageBox::Save | QMessageBox::Discard | QMessageBox::Close)
                                      << int(QMessageBox::Close) << QMessageBox::Close;
    QTest::newRow("lone No role") << (QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No)
                                  << QMessageBox::No;
    QTest::newRow("two No roles: rejected") << (QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll)
                                            << int(QDialog::Rejected) << QMessageBox::NoButton;
}

void tst_Interaction::closeWithoutEscapeButton()
{
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(int, result);
    QFETCH(QMessageBox::StandardButton, clicked);
    ScriptedInteraction fake;
    fake.expectClose();
    // No buttons: none are given, not even an empty set.
    QMessageBox box;
    // An empty set of flags tests as false, which is how the row without buttons skips this call.
    if (buttons)
        box.setStandardButtons(buttons);
    QCOMPARE(fake.runBox(&box), result);
    QVERIFY(fake.failures().isEmpty());
    if (clicked == QMessageBox::NoButton) {
        // A shown box of this kind ignores closing; the fake rejects it.
        QCOMPARE(box.clickedButton(), static_cast<QAbstractButton *>(nullptr));
        // The comparison with a shown box below needs a clicked button, so this row ends before
        // it.
        return;
    }
    QCOMPARE(box.clickedButton(), box.button(clicked));

    // The same box shown for real and closed by its window gives the same.
    QMessageBox real;
    if (buttons)
        real.setStandardButtons(buttons);
    // show returns at once where exec would block, leaving the test free to close the window
    // itself.
    real.show();
    // Closing works as it does for a user only once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&real));
    real.close();
    // Checked by itself first, so that a box closed without a button fails here instead of passing
    // a null pointer on.
    QVERIFY(real.clickedButton());
    QCOMPARE(real.standardButton(real.clickedButton()), clicked);
    QCOMPARE(real.result(), result);
}

void tst_Interaction::boxIsRecorded()
{
    ScriptedInteraction fake;
    // One answer for each of the three boxes, since a run uses up one.
    fake.expect(QMessageBox::Yes);
    fake.expect(QMessageBox::Ok);
    fake.expect(QMessageBox::Ok);

    QMessageBox question;
    buildQuestion(question, true);
    fake.runBox(&question);

    QMessageBox warning;
    warning.setWindowTitle(QStringLiteral("Warning"));
    warning.setText(QStringLiteral("<b>Careful</b>"));
    warning.setIcon(QMessageBox::Warning);
    warning.setStandardButtons(QMessageBox::Ok);
    fake.runBox(&warning);

    // The third box has a picture of its own in place of a standard icon, and must be recorded as
    // such.
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    QMessageBox alert;
    alert.setIconPixmap(picture);
    alert.setStandardButtons(QMessageBox::Ok);
    fake.runBox(&alert);

    QCOMPARE(fake.boxes().size(), 3);
    const ScriptedInteraction::Box &first = fake.boxes().at(0);
    QCOMPARE(first.title, QStringLiteral("Save"));
    QCOMPARE(first.text, QStringLiteral("Save the changes?"));
    QCOMPARE(first.icon, QMessageBox::Information);
    // A standard icon is drawn from a pixmap too, so the record needs this flag to say whether the
    // caller set one.
    QVERIFY(!first.iconPixmapSet);
    // The captions are recorded as the box shows them, with the replaced texts and not Yes and No.
    QCOMPARE(first.buttons, QStringList({"Save", "Discard"}));
    QCOMPARE(first.defaultButton, QStringLiteral("Discard"));

    const ScriptedInteraction::Box &second = fake.boxes().at(1);
    QCOMPARE(second.title, QStringLiteral("Warning"));
    QCOMPARE(second.text, QStringLiteral("<b>Careful</b>"));
    QCOMPARE(second.icon, QMessageBox::Warning);
    QVERIFY(!second.iconPixmapSet);
    // Only the count is compared, as the caption of an untouched OK button depends on the platform
    // and language.
    QCOMPARE(second.buttons.size(), 1);
    // OK was never made the default explicitly, and the record does not put it down as one.
    QCOMPARE(second.defaultButton, QString());

    const ScriptedInteraction::Box &third = fake.boxes().at(2);
    // Setting a pixmap resets the box's icon to NoIcon.
    QCOMPARE(third.icon, QMessageBox::NoIcon);
    QVERIFY(third.iconPixmapSet);
    // Pixmaps have no comparison by content, so both are turned into images first.
    QCOMPARE(third.iconPixmap.toImage(), picture.toImage());
    QVERIFY(fake.allUsed());
}

void tst_Interaction::boxDeletedOnCloseGoesAsWithExec()
{
    ScriptedInteraction fake;
    fake.expect(QMessageBox::Ok);
    // The box has to be on the heap because closing deletes it. The QPointer becomes null at that
    // moment, which is how the test sees the deletion.
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Message from server"),
                                                QStringLiteral("Bye"), QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The result is caught in a local variable that outlives the box; -1 stands for a signal that
    // never came.
    int finishedWith = -1;
    connect(box, &QDialog::finished, this, [&finishedWith](int result) { finishedWith = result; });
    QCOMPARE(fake.runBox(box), int(QMessageBox::Ok));
    QCOMPARE(finishedWith, int(QMessageBox::Ok));
    QVERIFY(box.isNull());
    // Read after the box is gone, so the record must hold its own copy of the title.
    QCOMPARE(fake.boxes().first().title, QStringLiteral("Message from server"));
}

void tst_Interaction::dialogCallbackFillsTheDialog()
{
    ScriptedInteraction fake;
    // The callback gets the dialog while it is being run, and what it returns becomes the dialog's
    // result.
    fake.expectDialog([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("editName")->setText(QStringLiteral("Clients"));
        return int(QDialog::Accepted);
    });
    // A callback may also press the dialog's own button.
    fake.expectDialog([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("editName")->setText(QStringLiteral("Orders"));
        // The OK button is the dialog's only push button, so it is found without a name.
        dialog->findChild<QPushButton *>()->click();
        return int(QDialog::Accepted);
    });

    // The names stand in the order the callbacks were queued, each meeting a fresh dialog.
    for (const QString &name : {QStringLiteral("Clients"), QStringLiteral("Orders")}) {
        NameDialog named;
        QSignalSpy finished(&named.dialog, &QDialog::finished);
        QCOMPARE(fake.runDialog(&named.dialog), int(QDialog::Accepted));
        QCOMPARE(named.edit->text(), name);
        // In the second pass the click has already accepted the dialog before the callback returns
        // Accepted. The count of one shows that the fake does not finish it again.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(named.dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(fake.dialogs().size(), 2);
    QCOMPARE(fake.dialogs().first().objectName, QStringLiteral("dlgName"));
    QCOMPARE(fake.dialogs().first().title, QStringLiteral("New table"));
    QVERIFY(fake.allUsed());
}

void tst_Interaction::dialogResult()
{
    ScriptedInteraction fake;
    fake.expectDialog(QDialog::Rejected);
    // A value other than Accepted and Rejected, to show that any result code passes through
    // unchanged.
    fake.expectDialog(7);
    NameDialog first;
    // Returning the code is not enough: a rejected dialog must also send its signal, as other code
    // may be connected to it.
    QSignalSpy rejected(&first.dialog, &QDialog::rejected);
    QCOMPARE(fake.runDialog(&first.dialog), int(QDialog::Rejected));
    QCOMPARE(rejected.count(), 1);

    QPointer<QDialog> second = new QDialog;
    second->setAttribute(Qt::WA_DeleteOnClose);
    QCOMPARE(fake.runDialog(second), 7);
    QVERIFY(second.isNull());
    QVERIFY(fake.allUsed());
}

void tst_Interaction::choosers()
{
    using Kind = ScriptedInteraction::ChooserKind;
    ScriptedInteraction fake;
    // Five answers for the five calls below, in the same order. The two in the middle are
    // cancellations, one by expectCancel and one by an empty path, and the last shows that
    // expectFile also answers a folder chooser.
    fake.expectFile(QStringLiteral("/data/clients.csv"));
    fake.expectFiles({QStringLiteral("/data/a.png"), QStringLiteral("/data/b.png")});
    fake.expectCancel();
    fake.expectFile(QString());
    fake.expectFile(QStringLiteral("/backup"));

    Interaction &in = Interaction::current();
    QCOMPARE(in.openFileName(nullptr, "Import", "/data", "CSV (*.csv)"), QStringLiteral("/data/clients.csv"));
    QCOMPARE(in.openFileNames(nullptr, "Pictures", "/data", "Images (*.png)"),
             QStringList({"/data/a.png", "/data/b.png"}));
    QCOMPARE(in.saveFileName(nullptr, "Export", "/out", "CSV (*.csv)"), QString());
    // The empty path has to come back as an empty list, not as a list holding one empty string,
    // since callers take the size for the number of files chosen.
    QCOMPARE(in.openFileNames(nullptr, "Pictures", "/data", "Images (*.png)"), QStringList());
    QCOMPARE(in.existingDirectory(nullptr, "Backup folder", "/"), QStringLiteral("/backup"));
    QVERIFY(fake.allUsed());
    QVERIFY(fake.failures().isEmpty());

    // Cancelled choosers are recorded like the others, so all five are here.
    QCOMPARE(fake.choosers().size(), 5);
    const ScriptedInteraction::Chooser &first = fake.choosers().at(0);
    QCOMPARE(first.kind, Kind::OpenFile);
    QCOMPARE(first.caption, QStringLiteral("Import"));
    QCOMPARE(first.dir, QStringLiteral("/data"));
    QCOMPARE(first.filter, QStringLiteral("CSV (*.csv)"));
    QCOMPARE(fake.choosers().at(1).kind, Kind::OpenFiles);
    QCOMPARE(fake.choosers().at(2).kind, Kind::SaveFile);
    QCOMPARE(fake.choosers().at(4).kind, Kind::Directory);
    QCOMPARE(fake.choosers().at(4).caption, QStringLiteral("Backup folder"));
}

// The failure texts are compared as beginnings only, so the fake may add more after them. 0x400 is
// the value of QMessageBox::Ok, which the question box with its Yes and No does not have.
void tst_Interaction::unscriptedOrMismatchedFailsTheTest_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<QString>("failure");
    QTest::newRow("unscripted box") << 0 << "unscripted box \"Save\": \"Save the changes?\" [Save, Discard]";
    QTest::newRow("missing button") << 1 << "no standard button 0x400 in box \"Save\"";
    QTest::newRow("dialog answer for a box") << 2 << "a dialog result is scripted, but came box \"Save\"";
    QTest::newRow("unscripted dialog") << 3 << "unscripted dialog \"New table\" (dlgName)";
    QTest::newRow("several paths for one file") << 4 << "paths is scripted, but came open-file chooser \"Import\"";
}

void tst_Interaction::unscriptedOrMismatchedFailsTheTest()
{
    QFETCH(int, scene);
    QFETCH(QString, failure);
    ScriptedInteraction fake;
    // Scenes 0 and 3 script nothing at all; the other three queue an answer that does not fit what
    // comes.
    if (scene == 1)
        fake.expect(QMessageBox::Ok);
    else if (scene == 2)
        fake.expectDialog(QDialog::Accepted);
    else if (scene == 4)
        fake.expectFiles({QStringLiteral("/a"), QStringLiteral("/b")});

    // The fake's report is the one failure this test expects; had it not
    // reported, the check after it would pass and count as unexpected.
    QEXPECT_FAIL("", "the fake reports what it was not told to answer", Continue);
    // QEXPECT_FAIL applies to the next check that runs, wherever it is, so no check may come
    // between it and the call to the fake.
    if (scene <= 2) {
        QMessageBox box;
        buildQuestion(box, true);
        // Without a fitting answer the box is rejected and no button counts as pressed, so the
        // code under test goes on instead of hanging.
        QCOMPARE(fake.runBox(&box), int(QDialog::Rejected));
        QCOMPARE(box.clickedButton(), static_cast<QAbstractButton *>(nullptr));
    } else if (scene == 3) {
        NameDialog named;
        QCOMPARE(fake.runDialog(&named.dialog), int(QDialog::Rejected));
    } else {
        QCOMPARE(fake.openFileName(nullptr, "Import", "/data", "CSV (*.csv)"), QString());
    }
    QCOMPARE(fake.failures().size(), 1);
    QVERIFY2(fake.failures().first().startsWith(failure), qPrintable(fake.failures().first()));
    // A wrong-kind answer waits for what it was meant for; a used one is gone.
    QCOMPARE(fake.allUsed(), scene == 0 || scene == 1 || scene == 3);
}

// The generated main sets up the QApplication that widgets need. The moc output is included
// afterwards because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(tst_Interaction)
#include "tst_interaction.moc"

/*
 * Drives the modalName dialog with key and mouse events and checks which names it emits, marks red
 * or refuses. Apart from the isOneName rows, which need no window, a test builds a DialogFixture,
 * lays a Dialog helper over its host window, types or presets a name, and then saves or cancels.
 * The helper records the NewName signals, so results can be checked after the dialog is gone. The
 * fixture has to be declared before the helper, so that the dialog is destroyed before its parent
 * window.
 */
#include "designer/modalname.h"

#include "tests/support/gui/dialogfixture.h"
#include "tests/support/markedtranslator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// red() searches the field's style sheet for this exact text and one test counts its copies, so it
// must match what the dialog adds character for character, the leading blank included.
const QString invalidSheet = QStringLiteral(" QWidget { background: rgb(255, 170, 170);}");

struct Emitted {
    QString name;
    QString key;
    // True if the dialog's result was already Accepted when the signal arrived.
    bool acceptedFirst;
};

// The dialog over the fixture's window, shown, recording what it emits.
struct Dialog {
    // The lambda captures this, so a Dialog must not be copied or outlive its connection. The
    // destructor deletes the sender, which ends the connection.
    Dialog(DialogFixture &fixture, const QStringList &names) : dialog(new modalName(&fixture.host, names))
    {
        QObject::connect(dialog.data(), &modalName::NewName, [this](const QString &name, const QString &key) {
            emitted.append({name, key, dialog->result() == QDialog::Accepted});
        });
        dialog->show();
        // Kept as a flag, since a QVERIFY here would merely leave the constructor. Tests that need
        // a real window check it themselves.
        exposed = QTest::qWaitForWindowExposed(dialog.data());
    }
    // If the dialog has already been destroyed, the QPointer is null and the delete does nothing.
    ~Dialog() { delete dialog.data(); }

    // Found by object name: after a rename in the dialog this returns null and the callers crash.
    QLineEdit *edit() const { return dialog->findChild<QLineEdit *>(QStringLiteral("editName")); }
    bool red() const { return edit()->styleSheet().contains(invalidSheet); }
    // Selecting first makes the keys replace a preset name. The keys arrive one by one, so the
    // field passes through each prefix: "a/b" is "a", then "a/", then "a/b". An empty text sends
    // no key and leaves the old content.
    void type(const QString &text) const
    {
        edit()->selectAll();
        QTest::keyClicks(edit(), text);
    }
    void save() const { QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton); }

    QPointer<modalName> dialog;
    // Belongs to the helper and not to the dialog, so it can still be read after an accepted
    // dialog has been destroyed.
    QList<Emitted> emitted;
    bool exposed = false;
};

const QStringList alphaBeta{QStringLiteral("Alpha"), QStringLiteral("Beta")};

} // namespace

class tst_modalName : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds the rows of a test by its name plus _data, so the two slots must be renamed
    // together.
    void typedNames_data();
    void typedNames();
    void oneName_data();
    void oneName();
    void namesThatReachPastTheFolderAreRefusedAtSave_data();
    void namesThatReachPastTheFolderAreRefusedAtSave();
    void setNameGivesTheKeyBack();
    void withoutSetNameTheKeyIsEmpty();
    void presetListedNameIsMarkedOnlyAfterAnEdit();
    void withAnEmptyListTheUnchangedNamePasses();
    void refusedAtSaveTheFieldKeepsTheFocus();
    void keysActLikeSave_data();
    void keysActLikeSave();
    void cancelEmitsNothing();
    void textsAreTranslated();
};

void tst_modalName::typedNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("redWhileTyping");
    QTest::addColumn<QString>("emitted"); // empty: refused at Save

    QTest::newRow("taken") << "Alpha" << true << "";
    // The trailing blank makes the typed text differ from "Alpha", so there is no mark yet; Save
    // still treats the name as taken.
    QTest::newRow("taken, then a blank") << "Alpha " << false << "";
    // Taken names are compared with regard to case.
    QTest::newRow("another case") << "alpha" << false << "alpha";
    QTest::newRow("new") << "Gamma" << false << "Gamma";
    QTest::newRow("surrounded by blanks") << "  Gamma  " << false << "Gamma";
    QTest::newRow("blanks only") << "   " << true << "";
    QTest::newRow("slash") << "a/b" << true << "";
    QTest::newRow("backslash") << "x\\y" << true << "";
    QTest::newRow("two dots") << ".." << true << "";
    QTest::newRow("one dot") << "." << true << "";
    // Dots are refused as a whole name, "." or "..", not as part of a longer one.
    QTest::newRow("dots within") << "v1..2" << false << "v1..2";
}

void tst_modalName::typedNames()
{
    QFETCH(QString, typed);
    QFETCH(bool, redWhileTyping);
    QFETCH(QString, emitted);
    DialogFixture fixture;
    Dialog dialog(fixture, alphaBeta);
    QVERIFY(dialog.exposed);
    dialog.type(typed);
    // Has to be read before Save, because a refusal there sets the mark too: "Alpha " is unmarked
    // here and red afterwards.
    QCOMPARE(dialog.red(), redWhileTyping);
    dialog.save();

    if (emitted.isEmpty()) {
        QVERIFY(dialog.emitted.isEmpty());
        QVERIFY(dialog.red());
        QVERIFY(dialog.dialog->isVisible());
    } else {
        QCOMPARE(dialog.emitted.size(), 1);
        QCOMPARE(dialog.emitted.first().name, emitted);
        // No setName was called, so there is no key to hand back.
        QCOMPARE(dialog.emitted.first().key, QString());
        QVERIFY(dialog.emitted.first().acceptedFirst);
        QVERIFY(DialogFixture::deleted(dialog.dialog.data()));
    }
}

void tst_modalName::oneName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("one");
    QTest::newRow("plain") << "photo 1" << true;
    QTest::newRow("with a dot") << "photo.png" << true;
    // Three dots are an ordinary name; the refusal is for exactly one or two.
    QTest::newRow("three dots") << "..." << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("one dot") << "." << false;
    QTest::newRow("two dots") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("leading slash") << "/etc" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    // Joined from parts because a plain C literal would end at the NUL and test just "a".
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("line feed") << "a\nb" << false;
    QTest::newRow("escape") << QString(QStringLiteral("a") + QChar(0x1b)) << false;
    // 0x7f lies above the blank, so a check for codes below 0x20 alone would miss it.
    QTest::newRow("delete") << QString(QStringLiteral("a") + QChar(0x7f)) << false;
    QTest::newRow("Cyrillic") << QString::fromUtf8("Фото") << true;
}

void tst_modalName::oneName()
{
    QFETCH(QString, name);
    QFETCH(bool, one);
    QCOMPARE(modalName::isOneName(name), one);
}

void tst_modalName::namesThatReachPastTheFolderAreRefusedAtSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "..";
    // Must be refused although the text is not equal to ".." until its blanks are removed.
    QTest::newRow("parent with blanks") << " .. ";
    QTest::newRow("into the parent") << "../x";
    QTest::newRow("a control character") << "a\tb";
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0));
}

void tst_modalName::namesThatReachPastTheFolderAreRefusedAtSave()
{
    QFETCH(QString, name);
    DialogFixture fixture;
    // An empty list takes any name, but not these.
    Dialog dialog(fixture, QStringList());
    // Set by call and not typed, since a tab key in a line edit moves the focus instead of
    // entering a character.
    dialog.dialog->setName(name, QStringLiteral("/p/file.txt"));
    dialog.save();
    QVERIFY(dialog.emitted.isEmpty());
    QVERIFY(dialog.red());
    QVERIFY(dialog.dialog->isVisible());
}

void tst_modalName::setNameGivesTheKeyBack()
{
    DialogFixture fixture;
    Dialog dialog(fixture, alphaBeta);
    dialog.dialog->setName(QStringLiteral("Delta"), QStringLiteral("/p/templates/Delta"));
    QCOMPARE(dialog.edit()->text(), QStringLiteral("Delta"));
    // The whole name is selected, so the first key typed by the user replaces it.
    QCOMPARE(dialog.edit()->selectedText(), QStringLiteral("Delta"));
    dialog.type(QStringLiteral("Gamma"));
    dialog.save();
    QCOMPARE(dialog.emitted.size(), 1);
    QCOMPARE(dialog.emitted.first().name, QStringLiteral("Gamma"));
    // The key belongs to the preset and comes back unchanged, although the name went from "Delta"
    // to "Gamma".
    QCOMPARE(dialog.emitted.first().key, QStringLiteral("/p/templates/Delta"));
}

void tst_modalName::withoutSetNameTheKeyIsEmpty()
{
    DialogFixture fixture;
    Dialog dialog(fixture, alphaBeta);
    QCOMPARE(dialog.edit()->text(), QString());
    dialog.type(QStringLiteral("New folder"));
    dialog.save();
    QCOMPARE(dialog.emitted.size(), 1);
    QCOMPARE(dialog.emitted.first().name, QStringLiteral("New folder"));
    QVERIFY(dialog.emitted.first().key.isEmpty());
}

void tst_modalName::presetListedNameIsMarkedOnlyAfterAnEdit()
{
    DialogFixture fixture;
    Dialog dialog(fixture, alphaBeta);
    dialog.dialog->setName(QStringLiteral("Beta"), QStringLiteral("/p/Beta"));
    // Presetting a listed name leaves the field unmarked; the refusal at Save is what turns it
    // red.
    QVERIFY(!dialog.red());
    dialog.save();
    QVERIFY(dialog.emitted.isEmpty());
    QVERIFY(dialog.red());
    QVERIFY(dialog.dialog->isVisible());
    // An edit back to a free name takes the mark away.
    dialog.type(QStringLiteral("Beta 2"));
    // Typing passes through "Beta", which is taken, before it reaches "Beta 2", so the mark must
    // also go away between two keys.
    QVERIFY(!dialog.red());
}

void tst_modalName::withAnEmptyListTheUnchangedNamePasses()
{
    DialogFixture fixture;
    Dialog dialog(fixture, QStringList());
    // With no taken names, an unchanged preset goes through; "Beta" with alphaBeta is refused in
    // the test before.
    dialog.dialog->setName(QStringLiteral("scan"), QStringLiteral("/p/_files/1/scan.pdf"));
    dialog.save();
    QCOMPARE(dialog.emitted.size(), 1);
    QCOMPARE(dialog.emitted.first().name, QStringLiteral("scan"));
    QCOMPARE(dialog.emitted.first().key, QStringLiteral("/p/_files/1/scan.pdf"));
}

void tst_modalName::refusedAtSaveTheFieldKeepsTheFocus()
{
    DialogFixture fixture;
    Dialog dialog(fixture, alphaBeta);
    QVERIFY(dialog.exposed);
    dialog.dialog->activateWindow();
    dialog.type(QStringLiteral("Alpha"));
    // Without this the field would still have the focus from typing, and the check after Save
    // would prove nothing.
    dialog.edit()->clearFocus();
    dialog.save();
    QVERIFY(dialog.emitted.isEmpty());
    // Asks the dialog for its own focus child, which does not depend on the window being the
    // active one.
    QCOMPARE(dialog.dialog->focusWidget(), dialog.edit());
    // One mark, however often Save refuses.
    dialog.save();
    // red() could not see a second copy of the sheet, so the copies are counted: two refusals must
    // still give 1.
    QCOMPARE(dialog.edit()->styleSheet().count(invalidSheet), 1);
}

void tst_modalName::keysActLikeSave_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("return") << QKeySequence(Qt::Key_Return);
    QTest::newRow("enter") << QKeySequence(Qt::Key_Enter);
    // A standard key, so the actual combination depends on the platform.
    QTest::newRow("save") << QKeySequence(QKeySequence::Save);
}

void tst_modalName::keysActLikeSave()
{
    QFETCH(QKeySequence, keys);
    DialogFixture fixture;
    Dialog dialog(fixture, alphaBeta);
    QVERIFY(dialog.exposed);
    // Shortcuts are matched against the active window, so the dialog is activated before the keys
    // are sent.
    dialog.dialog->activateWindow();
    dialog.type(QStringLiteral("Omega"));
    // Sent to the dialog itself and not to the line edit.
    QTest::keySequence(dialog.dialog.data(), keys);
    QTRY_COMPARE(dialog.emitted.size(), 1);
    QCOMPARE(dialog.emitted.first().name, QStringLiteral("Omega"));
}

void tst_modalName::cancelEmitsNothing()
{
    DialogFixture fixture;
    Dialog dialog(fixture, alphaBeta);
    dialog.type(QStringLiteral("Gamma"));
    QTest::mouseClick(dialog.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")), Qt::LeftButton);
    QVERIFY(dialog.emitted.isEmpty());
    QCOMPARE(dialog.dialog->result(), int(QDialog::Rejected));
    // A cancelled dialog still leaves one entry with the host, starting with its class name.
    QCOMPARE(fixture.host.savedDialogs.size(), 1);
    QVERIFY(fixture.host.savedDialogs.first().startsWith(QStringLiteral("modalName=")));
}

void tst_modalName::textsAreTranslated()
{
    MarkedTranslator translator;
    // Comes before the dialog is built, because a text is looked up at the moment it is
    // translated; a translator set later would miss the texts set during construction.
    translator.useMarked();
    DialogFixture fixture;
    Dialog dialog(fixture, alphaBeta);
    // The expected value is the source text put through the same marking, so a caption that
    // bypasses translation does not match.
    const auto m = &MarkedTranslator::marked;
    QCOMPARE(dialog.dialog->windowTitle(), m(QStringLiteral("Name")));
    QCOMPARE(dialog.dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabText(0), m(QStringLiteral("Name")));
    QCOMPARE(dialog.dialog->findChild<QLabel *>(QStringLiteral("label_Name"))->text(), m(QStringLiteral("Name")));
    QCOMPARE(dialog.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->text(), m(QStringLiteral("Save")));
    QCOMPARE(dialog.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel"))->text(), m(QStringLiteral("Cancel")));
}

// Creates the application object that widgets need. The moc file is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_modalName)
#include "tst_modalname.moc"

/*
 * Drives the dialog for a constant by simulated typing, clicks and keys, and checks what its
 * SaveConst signal carries. Each test makes a DialogFixture first and then a Dialog over the
 * fixture's host, which shows the window and records every emission. The tests then compare the
 * records with the typed text, covering filtered characters, converted quotes, the old name, empty
 * fields, key shortcuts, cancelling and translated captions.
 */
#include "projects/modalconst.h"

#include "tests/support/gui/dialogfixture.h"
#include "tests/support/markedtranslator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

struct Emitted {
    QString name;
    QString value;
    QString oldName;
    // Whether the dialog was still visible during the emission, which tells a signal sent before
    // closing from one sent after it.
    bool visibleThen;
};

// The dialog over the fixture's window, shown, recording what it emits.
struct Dialog {
    // Connects before showing, so no emission is missed. The lambda keeps a pointer to this
    // object, which therefore has to stay where it was constructed while the dialog lives.
    explicit Dialog(DialogFixture &fixture) : dialog(new modalConst(&fixture.host))
    {
        QObject::connect(dialog.data(), &modalConst::SaveConst,
                         [this](const QString &name, const QString &value, const QString &oldName) {
                             emitted.append({name, value, oldName, dialog->isVisible()});
                         });
        dialog->show();
        // A QVERIFY here would leave only the constructor and not the test, so the result is kept
        // for the tests that depend on a shown window.
        exposed = QTest::qWaitForWindowExposed(dialog.data());
    }
    // Ends the connection before the list it appends to is destroyed. If the dialog has already
    // deleted itself, the pointer is null and nothing happens.
    ~Dialog() { delete dialog.data(); }

    QLineEdit *edit(const char *name) const { return dialog->findChild<QLineEdit *>(QLatin1String(name)); }
    void save() const { QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton); }

    QPointer<modalConst> dialog;
    QList<Emitted> emitted;
    bool exposed = false;
};

} // namespace

class tst_modalConst : public QObject
{
    Q_OBJECT
private slots:
    void typedCharacters_data();
    void typedCharacters();
    void doubleQuotesLeaveAsTwoApostrophes();
    void aNewConstantHasNoOldName();
    void aChangedConstantKeepsItsOldName();
    void theTwoArgumentFormIsServedToo();
    void emptyFieldsAreSaved();
    void keysActLikeSave_data();
    void keysActLikeSave();
    void cancelEmitsNothing();
    void textsAreTranslated();
};

// The characters < > ( ) and & are dropped while the rest of the text stays: "f(x)" leaves "fx",
// and "<(&x" leaves "x" although the first three keys add nothing. The last row holds characters
// that must pass, among them the double quote, which is replaced only in what is emitted.
void tst_modalConst::typedCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "VAT rate" << "VAT rate";
    QTest::newRow("less than") << "a<b" << "ab";
    QTest::newRow("greater than") << "a>b" << "ab";
    QTest::newRow("brackets") << "f(x)" << "fx";
    QTest::newRow("ampersand") << "R&D" << "RD";
    QTest::newRow("first character") << "<(&x" << "x";
    QTest::newRow("others pass") << "a\"b'c[d]e%" << "a\"b'c[d]e%";
}

void tst_modalConst::typedCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    DialogFixture fixture;
    Dialog dialog(fixture);
    QVERIFY(dialog.exposed);
    for (const char *name : {"editName", "editValue"}) {
        // keyClicks sends the text key by key, so the filter meets each character as typed input.
        // Both fields must filter alike.
        QTest::keyClicks(dialog.edit(name), typed);
        QCOMPARE(dialog.edit(name)->text(), shown);
    }
}

// Each double quote becomes two single apostrophes in the name as well as in the value, so the
// three characters a"b are emitted as the four of a''b.
void tst_modalConst::doubleQuotesLeaveAsTwoApostrophes()
{
    DialogFixture fixture;
    Dialog dialog(fixture);
    QTest::keyClicks(dialog.edit("editName"), QStringLiteral("a\"b"));
    QTest::keyClicks(dialog.edit("editValue"), QStringLiteral("\"Horns\" and \"hooves\""));
    dialog.save();
    QCOMPARE(dialog.emitted.size(), 1);
    QCOMPARE(dialog.emitted.first().name, QStringLiteral("a''b"));
    QCOMPARE(dialog.emitted.first().value, QStringLiteral("''Horns'' and ''hooves''"));
}

void tst_modalConst::aNewConstantHasNoOldName()
{
    DialogFixture fixture;
    Dialog dialog(fixture);
    QCOMPARE(dialog.edit("editName")->text(), QString());
    QCOMPARE(dialog.edit("editValue")->text(), QString());
    QTest::keyClicks(dialog.edit("editName"), QStringLiteral("City"));
    QTest::keyClicks(dialog.edit("editValue"), QStringLiteral("Vilnius"));
    dialog.save();
    QCOMPARE(dialog.emitted.size(), 1);
    QCOMPARE(dialog.emitted.first().name, QStringLiteral("City"));
    QCOMPARE(dialog.emitted.first().value, QStringLiteral("Vilnius"));
    QVERIFY(dialog.emitted.first().oldName.isEmpty());
    // Emitted while still open, then accepted.
    QVERIFY(dialog.emitted.first().visibleThen);
    // The result is read before waiting for the deletion, since afterwards the QPointer would be
    // null.
    QCOMPARE(dialog.dialog->result(), int(QDialog::Accepted));
    QVERIFY(DialogFixture::deleted(dialog.dialog.data()));
}

void tst_modalConst::aChangedConstantKeepsItsOldName()
{
    DialogFixture fixture;
    Dialog dialog(fixture);
    dialog.dialog->edit(QStringLiteral("City"), QStringLiteral("Vilnius"));
    QCOMPARE(dialog.edit("editName")->text(), QStringLiteral("City"));
    QCOMPARE(dialog.edit("editValue")->text(), QStringLiteral("Vilnius"));
    // Selecting everything makes the typing replace the name; otherwise it would be added to
    // "City". The old name must still be the one handed to edit(), not the text the field held
    // last.
    dialog.edit("editName")->selectAll();
    QTest::keyClicks(dialog.edit("editName"), QStringLiteral("Capital"));
    dialog.save();
    QCOMPARE(dialog.emitted.size(), 1);
    QCOMPARE(dialog.emitted.first().name, QStringLiteral("Capital"));
    QCOMPARE(dialog.emitted.first().value, QStringLiteral("Vilnius"));
    QCOMPARE(dialog.emitted.first().oldName, QStringLiteral("City"));
}

void tst_modalConst::theTwoArgumentFormIsServedToo()
{
    DialogFixture fixture;
    Dialog dialog(fixture);
    // The string-based SIGNAL picks the signal by its signature of two strings. One click has to
    // reach this spy and the three-argument connection of Dialog once each.
    QSignalSpy twoArguments(dialog.dialog.data(), SIGNAL(SaveConst(QString,QString)));
    QVERIFY(twoArguments.isValid());
    dialog.dialog->edit(QStringLiteral("Old"), QStringLiteral("1"));
    dialog.save();
    QCOMPARE(twoArguments.count(), 1);
    QCOMPARE(twoArguments.first().at(0).toString(), QStringLiteral("Old"));
    QCOMPARE(twoArguments.first().at(1).toString(), QStringLiteral("1"));
    QCOMPARE(dialog.emitted.size(), 1);
}

// Saving untouched fields is not refused: one emission comes, with an empty name and an empty
// value.
void tst_modalConst::emptyFieldsAreSaved()
{
    DialogFixture fixture;
    Dialog dialog(fixture);
    dialog.save();
    QCOMPARE(dialog.emitted.size(), 1);
    QCOMPARE(dialog.emitted.first().name, QString());
    QCOMPARE(dialog.emitted.first().value, QString());
}

void tst_modalConst::keysActLikeSave_data()
{
    // Return and Enter are separate key codes in Qt, the second being the one on the keypad, so
    // each has its own row. The standard Save sequence depends on the platform.
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("return") << QKeySequence(Qt::Key_Return);
    QTest::newRow("enter") << QKeySequence(Qt::Key_Enter);
    QTest::newRow("save") << QKeySequence(QKeySequence::Save);
}

void tst_modalConst::keysActLikeSave()
{
    QFETCH(QKeySequence, keys);
    DialogFixture fixture;
    Dialog dialog(fixture);
    QVERIFY(dialog.exposed);
    // Shortcuts are matched against the active window, so activation is requested before the keys
    // are sent.
    dialog.dialog->activateWindow();
    QTest::keyClicks(dialog.edit("editValue"), QStringLiteral("42"));
    // Sent to the dialog and not to the field, after the value was typed, so the emitted "42"
    // shows that the typed text is picked up as with a click on Save.
    QTest::keySequence(dialog.dialog.data(), keys);
    QTRY_COMPARE(dialog.emitted.size(), 1);
    QCOMPARE(dialog.emitted.first().value, QStringLiteral("42"));
}

void tst_modalConst::cancelEmitsNothing()
{
    DialogFixture fixture;
    Dialog dialog(fixture);
    QTest::keyClicks(dialog.edit("editName"), QStringLiteral("x"));
    QTest::mouseClick(dialog.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Cancel")), Qt::LeftButton);
    QVERIFY(dialog.emitted.isEmpty());
    QCOMPARE(dialog.dialog->result(), int(QDialog::Rejected));
    // Cancelling still hands the host one entry for the dialog, starting with its class name,
    // although no constant is emitted.
    QCOMPARE(fixture.host.savedDialogs.size(), 1);
    QVERIFY(fixture.host.savedDialogs.first().startsWith(QStringLiteral("modalConst=")));
}

void tst_modalConst::textsAreTranslated()
{
    MarkedTranslator translator;
    // Switched on before the dialog is constructed, because the captions are compared without any
    // later change of language.
    translator.useMarked();
    DialogFixture fixture;
    Dialog dialog(fixture);
    // Builds the expected caption from the source text, so the checks compare with the marked form
    // and not with the plain English word.
    const auto m = &MarkedTranslator::marked;
    QCOMPARE(dialog.dialog->windowTitle(), m(QStringLiteral("Constant")));
    QCOMPARE(dialog.dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabText(0), m(QStringLiteral("Constant")));
    QCOMPARE(dialog.dialog->findChild<QLabel *>(QStringLiteral("label_Name"))->text(), m(QStringLiteral("Name")));
    QCOMPARE(dialog.dialog->findChild<QLabel *>(QStringLiteral("label_Value"))->text(), m(QStringLiteral("Value")));
    QCOMPARE(dialog.dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->text(), m(QStringLiteral("Save")));
}

QTEST_MAIN(tst_modalConst)
#include "tst_modalconst.moc"

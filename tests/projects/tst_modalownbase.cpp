/*
 * Drives the modalOwnBase dialog with simulated keys and clicks and checks what its SaveDb signal
 * delivers. A test calls open(), which builds the dialog, connects a recorder to the signal and
 * shows the window; the test then works on child widgets found by object name and reads the
 * `emitted` list. Refusals are seen from the other side: nothing recorded, the dialog still
 * visible and a text in host->messages. init() and cleanup() renew the host, the functions object
 * and the list around each data row, so rows share no state.
 */
#include "projects/modalownbase.h"

#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"
#include "tests/projects/projectnamecases.h"
#include "tests/support/fakehost.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// Searched for inside the name field's style sheet, so the spacing has to match the dialog's text
// exactly.
const char *const redMark = "rgb(255, 170, 170)";

// One SaveDb signal as it arrived. dialogVisible and result are read inside the handler, so they
// show the dialog's state at the moment of the signal, not after the click has returned.
struct Emitted {
    bool edit = false;
    QString oldName;
    dbOwn base;
    bool dialogVisible = true;
    int result = -1;
};
} // namespace

class tst_modalOwnBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vekoInitResources(); }
    void init();
    void cleanup();
    void names_data() { addProjectNameCases(); }
    void names();
    void nameLength();
    void newProjectDefaults();
    void pageSizeBelowMinimum();
    void multiUserSuggestsWeekly();
    void storedMultiUserKeepsNo();
    void specifiedPort();
    void portRoundTrip_data();
    void portRoundTrip();
    void saveKeys_data();
    void saveKeys();
    void cancelEmitsNothing_data();
    void cancelEmitsNothing();

private:
    modalOwnBase *open(bool edit, const dbOwn &base = dbOwn());
    // findChild gives null when the object name or the widget class does not match, so both must
    // follow the dialog's form.
    template <typename T> T *child(const char *name) { return dialog->findChild<T *>(QLatin1String(name)); }

    std::unique_ptr<FakeHost> host;
    std::unique_ptr<usefulFunctions> functions;
    // Becomes null by itself when the dialog is destroyed, so cleanup() can delete it even if no
    // dialog was opened.
    QPointer<modalOwnBase> dialog;
    QList<Emitted> emitted;
};

void tst_modalOwnBase::init()
{
    host = std::make_unique<FakeHost>();
    functions = std::make_unique<usefulFunctions>();
    emitted.clear();
}

// Runs after a failed row too. The dialog was given the raw host pointer, so it goes first, while
// the host is still alive.
void tst_modalOwnBase::cleanup()
{
    delete dialog.data();
    functions.reset();
    host.reset();
}

// `base` counts only with edit set; a new project shows the dialog's own defaults.
modalOwnBase *tst_modalOwnBase::open(bool edit, const dbOwn &base)
{
    dialog = new modalOwnBase(host.get(), takenProjectNames(), edit);
    if (edit)
        dialog->setBase(base);
    // Connected before the dialog is shown, so no signal can be missed.
    connect(dialog.data(), &modalOwnBase::SaveDb, this, [this](bool e, const QString &old, const dbOwn &b) {
        emitted.append({e, old, b, dialog->isVisible(), dialog->result()});
    });
    dialog->show();
    dialog->activateWindow();
    // Only a warning: the row goes on, but its checks of typing and focus depend on an active
    // window.
    if (!QTest::qWaitForWindowActive(dialog.data()))
        qWarning("dialog not active");
    return dialog.data();
}

// An empty `saved` in the row means that Save must refuse the name; otherwise it is the name
// expected in the signal, which may differ from the typed one.
void tst_modalOwnBase::names()
{
    QFETCH(bool, edit);
    QFETCH(QString, typed);
    QFETCH(bool, marked);
    QFETCH(QString, saved);
    QFETCH(bool, saysTaken);
    dbOwn shop;
    shop.name = QStringLiteral("Shop");
    shop.type = 1;
    open(edit, shop);
    auto *name = child<QLineEdit>("editName");
    name->clear();
    QTest::keyClicks(name, typed);
    QCOMPARE(name->text(), typed);
    QCOMPARE(name->styleSheet().contains(QLatin1String(redMark)), marked);

    // Takes the focus off the name, so that the focusWidget() check below proves that the refusal
    // brought it back.
    child<QSpinBox>("spinPage")->setFocus();
    QTest::mouseClick(child<QToolButton>("ctrl_Save"), Qt::LeftButton);
    if (saved.isEmpty()) {
        QVERIFY(emitted.isEmpty());
        QVERIFY(dialog->isVisible());
        QVERIFY(name->styleSheet().contains(QLatin1String(redMark)));
        QCOMPARE(dialog->focusWidget(), name);
        QCOMPARE(host->messages, takenNameBoxes(saysTaken));
        return;
    }
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(emitted.first().base.name, saved);
    QCOMPARE(emitted.first().edit, edit);
    // The old name lets the receiver find the project being edited even when `saved` differs from
    // it; a new project has none.
    QCOMPARE(emitted.first().oldName, edit ? QStringLiteral("Shop") : QString());
}

// The limit works while typing, before any Save: of 70 characters 64 stay.
void tst_modalOwnBase::nameLength()
{
    open(false);
    auto *name = child<QLineEdit>("editName");
    QTest::keyClicks(name, QString(70, QLatin1Char('x')));
    QCOMPARE(name->text().size(), 64);
}

void tst_modalOwnBase::newProjectDefaults()
{
    open(false);
    // isVisibleTo asks about the label's own hidden state relative to the dialog, whether or not
    // the dialog is on screen.
    QCOMPARE(child<QLabel>("labelServerComment")->isVisibleTo(dialog), false);
    QTest::keyClicks(child<QLineEdit>("editName"), QStringLiteral("New"));
    QTest::mouseClick(child<QToolButton>("ctrl_Save"), Qt::LeftButton);
    QCOMPARE(emitted.size(), 1);
    const Emitted &e = emitted.first();
    // The dialog is already hidden and its result set when the signal comes, so a receiver never
    // runs behind an open dialog.
    QVERIFY(!e.dialogVisible);
    QCOMPARE(e.result, int(QDialog::Accepted));
    QCOMPARE(e.edit, false);
    QCOMPARE(e.oldName, QString());
    QCOMPARE(e.base.name, QStringLiteral("New"));
    QCOMPARE(e.base.pageSize, 1000);
    QCOMPARE(e.base.autoArchive, 0);
    QCOMPARE(e.base.type, 1);
    QCOMPARE(e.base.port, 0);
}

// "3" is no value of the spin box: Save says so and keeps the dialog open;
// 10 is saved.
void tst_modalOwnBase::pageSizeBelowMinimum()
{
    open(false);
    QTest::keyClicks(child<QLineEdit>("editName"), QStringLiteral("New"));
    auto *page = child<QSpinBox>("spinPage");
    page->setFocus();
    page->selectAll();
    QTest::keyClicks(page, QStringLiteral("3"));
    QTest::mouseClick(child<QToolButton>("ctrl_Save"), Qt::LeftButton);
    QVERIFY(emitted.isEmpty());
    QVERIFY(dialog->isVisible());
    QCOMPARE(host->messages, QStringList{"The number of records on a page must be at least 10."});
    QCOMPARE(dialog->focusWidget(), static_cast<QWidget *>(page));
    // Typed without selecting first: 10 comes out only if the refusal left the "3" selected or
    // removed it. Had it stayed with the cursor behind it, the text would be "310".
    QTest::keyClicks(page, QStringLiteral("10"));
    QTest::mouseClick(child<QToolButton>("ctrl_Save"), Qt::LeftButton);
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(emitted.first().base.pageSize, 10);
    QCOMPARE(host->messages.size(), 1);
}

// A new project starts with archive value 0; choosing multi-user raises it to 2, and going back to
// single-user does not undo that. Only the note about the server follows the button both ways.
void tst_modalOwnBase::multiUserSuggestsWeekly()
{
    open(false);
    auto *archive = child<QComboBox>("boxArchive");
    auto *note = child<QLabel>("labelServerComment");
    QTest::mouseClick(child<QPushButton>("radio_Server"), Qt::LeftButton);
    QCOMPARE(archive->currentData().toInt(), 2);
    QVERIFY(note->isVisibleTo(dialog));
    QTest::mouseClick(child<QPushButton>("radio_Local"), Qt::LeftButton);
    QCOMPARE(archive->currentData().toInt(), 2);
    QVERIFY(!note->isVisibleTo(dialog));
    // A period chosen before the switch stays.
    archive->setCurrentIndex(3);
    QTest::mouseClick(child<QPushButton>("radio_Server"), Qt::LeftButton);
    QCOMPARE(archive->currentData().toInt(), 3);

    QTest::keyClicks(child<QLineEdit>("editName"), QStringLiteral("New"));
    QTest::mouseClick(child<QToolButton>("ctrl_Save"), Qt::LeftButton);
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(emitted.first().base.type, 2);
    QCOMPARE(emitted.first().base.autoArchive, 3);
}

// The weekly suggestion belongs to the user's switch, not to loading: a stored type 2 with
// autoArchive 0 must open with "no", or a plain Save would change the project.
void tst_modalOwnBase::storedMultiUserKeepsNo()
{
    dbOwn base;
    base.name = QStringLiteral("Shop");
    base.type = 2;
    base.autoArchive = 0;
    base.pageSize = 250;
    open(true, base);
    QVERIFY(child<QPushButton>("radio_Server")->isChecked());
    QCOMPARE(child<QComboBox>("boxArchive")->currentData().toInt(), 0);
    QCOMPARE(child<QComboBox>("boxArchive")->currentText(), QStringLiteral("no"));
    QCOMPARE(child<QSpinBox>("spinPage")->value(), 250);
    QVERIFY(child<QLabel>("labelServerComment")->isVisibleTo(dialog));
}

void tst_modalOwnBase::specifiedPort()
{
    open(false);
    auto *fixed = child<QPushButton>("radio_PortFixed");
    auto *value = child<QSpinBox>("spinPortValue");
    QVERIFY(!value->isEnabled());
    fixed->click();
    QCOMPARE(value->value(), 3320);
    // Port 0 stands for a random port, so a fixed port has to start at 1.
    QCOMPARE(value->minimum(), 1);
    QVERIFY(value->isEnabled());
    QVERIFY(child<QLabel>("labelPortValue")->isEnabled());
    child<QPushButton>("radio_PortRandom")->click();
    // QSpinBox clamps to its minimum, so 0 can appear only once the minimum is back at 0.
    QCOMPARE(value->value(), 0);
    QCOMPARE(value->minimum(), 0);
    QVERIFY(!value->isEnabled());
}

void tst_modalOwnBase::portRoundTrip_data()
{
    QTest::addColumn<int>("port");
    QTest::newRow("4000") << 4000;
    QTest::newRow("random") << 0;
}

// Saving an untouched dialog must return the stored values. 40 and 3 differ from the new-project
// defaults 1000 and 0, so a field that was not loaded would show up.
void tst_modalOwnBase::portRoundTrip()
{
    QFETCH(int, port);
    dbOwn base;
    base.name = QStringLiteral("Shop");
    base.type = 1;
    base.port = port;
    base.pageSize = 40;
    base.autoArchive = 3;
    open(true, base);
    QTest::mouseClick(child<QToolButton>("ctrl_Save"), Qt::LeftButton);
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(emitted.first().base.port, port);
    QCOMPARE(emitted.first().base.pageSize, 40);
    QCOMPARE(emitted.first().base.autoArchive, 3);
    QCOMPARE(emitted.first().base.type, 1);
}

void tst_modalOwnBase::saveKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier);
}

void tst_modalOwnBase::saveKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    open(false);
    auto *name = child<QLineEdit>("editName");
    QTest::keyClicks(name, QStringLiteral("New"));
    QTest::keyClick(name, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Runs the event loop until the signal arrives, so the key may save at once or a little later.
    QTRY_COMPARE(emitted.size(), 1);
    QCOMPARE(emitted.first().base.name, QStringLiteral("New"));
    QVERIFY(!emitted.first().dialogVisible);
}

void tst_modalOwnBase::cancelEmitsNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void tst_modalOwnBase::cancelEmitsNothing()
{
    QFETCH(bool, escape);
    open(false);
    QTest::keyClicks(child<QLineEdit>("editName"), QStringLiteral("New"));
    QTest::mouseClick(child<QPushButton>("radio_Server"), Qt::LeftButton);
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    if (escape)
        QTest::keyClick(child<QLineEdit>("editName"), Qt::Key_Escape);
    else
        QTest::mouseClick(child<QToolButton>("ctrl_Cancel"), Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
    // Leaves time for a signal sent late by a timer or a queued call, which an immediate check
    // would miss.
    QTest::qWait(150);
    QVERIFY(emitted.isEmpty());
}

QTEST_MAIN(tst_modalOwnBase)
#include "tst_modalownbase.moc"

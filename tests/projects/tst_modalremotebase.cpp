/*
 * Drives the modalRemoteBase dialog, which edits a connection with name, login, password and port,
 * and checks what its SaveDbConn signal delivers. open() builds and shows the dialog with a
 * recorder connected; the tests then type and click through child widgets and read `emitted`, or
 * host->messages when a name is refused. The host, the functions object and the list are renewed
 * around each data row.
 */
#include "projects/modalremotebase.h"

#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"
#include "tests/projects/projectnamecases.h"
#include "tests/support/fakehost.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// Must match the colour text in the name field's style sheet character for character.
const char *const redMark = "rgb(255, 170, 170)";

// One SaveDbConn signal; dialogVisible is taken inside the handler, at the moment of the signal.
struct Emitted {
    bool edit = false;
    QString oldName;
    dbRemote conn;
    bool dialogVisible = true;
};
} // namespace

class tst_modalRemoteBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vekoInitResources(); }
    void init();
    void cleanup();
    void names_data() { addProjectNameCases(); }
    void names();
    void nameLength();
    void credentials_data();
    void credentials();
    void portRoundTrip_data();
    void portRoundTrip();
    void enterSaves();
    void cancelEmitsNothing();

private:
    modalRemoteBase *open(bool edit, const dbRemote &conn = dbRemote());
    // Gives null if the form has no child of this name and class, so the template argument matters
    // as much as the name.
    template <typename T> T *child(const char *name) { return dialog->findChild<T *>(QLatin1String(name)); }

    std::unique_ptr<FakeHost> host;
    std::unique_ptr<usefulFunctions> functions;
    QPointer<modalRemoteBase> dialog;
    QList<Emitted> emitted;
};

void tst_modalRemoteBase::init()
{
    host = std::make_unique<FakeHost>();
    functions = std::make_unique<usefulFunctions>();
    emitted.clear();
}

// Destroys in reverse order of creation: the dialog holds on to objects made in init(), so it must
// not outlive them.
void tst_modalRemoteBase::cleanup()
{
    delete dialog.data();
    functions.reset();
    host.reset();
}

// `conn` is used only with edit set. The recorder is connected before the dialog is shown, so
// nothing it sends is lost.
modalRemoteBase *tst_modalRemoteBase::open(bool edit, const dbRemote &conn)
{
    dialog = new modalRemoteBase(host.get(), takenProjectNames(), edit);
    if (edit)
        dialog->setConn(conn);
    connect(dialog.data(), &modalRemoteBase::SaveDbConn, this,
            [this](bool e, const QString &old, const dbRemote &c) { emitted.append({e, old, c, dialog->isVisible()}); });
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.data()))
        qWarning("dialog not active");
    return dialog.data();
}

// Rows come from the shared name cases; an empty `saved` marks a name that Save must refuse.
void tst_modalRemoteBase::names()
{
    QFETCH(bool, edit);
    QFETCH(QString, typed);
    QFETCH(bool, marked);
    QFETCH(QString, saved);
    QFETCH(bool, saysTaken);
    dbRemote shop;
    shop.name = QStringLiteral("Shop");
    open(edit, shop);
    auto *name = child<QLineEdit>("editName");
    name->clear();
    QTest::keyClicks(name, typed);
    QCOMPARE(name->styleSheet().contains(QLatin1String(redMark)), marked);
    // Puts the focus elsewhere, so that finding it on the name after a refusal shows that Save
    // moved it there.
    child<QLineEdit>("editLogin")->setFocus();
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
    QCOMPARE(emitted.first().conn.name, saved);
    QCOMPARE(emitted.first().oldName, edit ? QStringLiteral("Shop") : QString());
    QVERIFY(!emitted.first().dialogVisible);
}

// One character more than the limit is typed: 101 go in and 100 stay.
void tst_modalRemoteBase::nameLength()
{
    open(false);
    auto *name = child<QLineEdit>("editName");
    QTest::keyClicks(name, QString(101, QLatin1Char('x')));
    QCOMPARE(name->text().size(), 100);
}

void tst_modalRemoteBase::credentials_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("savedLogin");
    // The login loses its outer blanks, the password keeps every one: "  anna " is saved as
    // "anna", but " pa ss  " stays as typed, since blanks may be part of a password.
    QTest::newRow("outer blanks") << "  anna " << " pa ss  " << "anna";
    // Neither credential is required: Save accepts both empty.
    QTest::newRow("both empty") << "" << "" << "";
}

void tst_modalRemoteBase::credentials()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, savedLogin);
    open(false);
    QTest::keyClicks(child<QLineEdit>("editName"), QStringLiteral("Remote"));
    QTest::keyClicks(child<QLineEdit>("editLogin"), login);
    QTest::keyClicks(child<QLineEdit>("editPass"), password);
    QCOMPARE(child<QLineEdit>("editPass")->echoMode(), QLineEdit::Password);
    QTest::mouseClick(child<QToolButton>("ctrl_Save"), Qt::LeftButton);
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(emitted.first().conn.login, savedLogin);
    QCOMPARE(emitted.first().conn.password, password);
    // A port nobody touched is saved as 0, the value for a random port.
    QCOMPARE(emitted.first().conn.port, 0);
}

void tst_modalRemoteBase::portRoundTrip_data()
{
    QTest::addColumn<int>("port");
    QTest::newRow("4000") << 4000;
    QTest::newRow("random") << 0;
}

// Loads a stored connection and saves it untouched. The blanks around the password must survive
// both loading and saving.
void tst_modalRemoteBase::portRoundTrip()
{
    QFETCH(int, port);
    dbRemote conn;
    conn.name = QStringLiteral("Shop");
    conn.login = QStringLiteral("anna");
    conn.password = QStringLiteral(" secret ");
    conn.port = port;
    open(true, conn);
    QCOMPARE(child<QLineEdit>("editLogin")->text(), QStringLiteral("anna"));
    // The choice between fixed and random is not stored separately; it follows from the port,
    // where 0 means random.
    QCOMPARE(child<QToolButton>("radio_PortFixed")->isChecked(), port != 0);
    QTest::mouseClick(child<QToolButton>("ctrl_Save"), Qt::LeftButton);
    QCOMPARE(emitted.size(), 1);
    QCOMPARE(emitted.first().conn.port, port);
    QCOMPARE(emitted.first().conn.password, QStringLiteral(" secret "));
    QCOMPARE(emitted.first().edit, true);
}

void tst_modalRemoteBase::enterSaves()
{
    open(false);
    QTest::keyClicks(child<QLineEdit>("editName"), QStringLiteral("Remote"));
    // Sent to the password field, not to the name, so Enter has to save from a field other than
    // the one typed in.
    QTest::keyClick(child<QLineEdit>("editPass"), Qt::Key_Return);
    QTRY_COMPARE(emitted.size(), 1);
    QCOMPARE(emitted.first().conn.name, QStringLiteral("Remote"));
}

void tst_modalRemoteBase::cancelEmitsNothing()
{
    open(false);
    QTest::keyClicks(child<QLineEdit>("editName"), QStringLiteral("Remote"));
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    QTest::mouseClick(child<QToolButton>("ctrl_Cancel"), Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
    // Waits so that a signal delivered late would still be recorded.
    QTest::qWait(150);
    QVERIFY(emitted.isEmpty());
}

QTEST_MAIN(tst_modalRemoteBase)
#include "tst_modalremotebase.moc"

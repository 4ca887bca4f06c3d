/*
 * Checks a login dialog that is opened with a project name and a stored login and emits the login
 * and password once accepted. open() shows it and waits for it to become active, since focus and
 * key presses depend on that. The tests then look at the prefilled fields, send credentials with
 * Return, or leave with Escape and make sure nothing is emitted.
 */
#include "projects/modallogin.h"

#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"
#include "tests/support/fakehost.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

class tst_modalLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vekoInitResources(); }
    void init();
    void cleanup();
    void storedLoginPrefilled();
    void noStoredLogin();
    void enterPassesCredentials_data();
    void enterPassesCredentials();
    void cancelRejects();

private:
    modalLogin *open(const QString &login);
    // Gives null when no child has both this name and this type; the callers use the result
    // unchecked.
    template <typename T> T *child(const char *name) { return dialog->findChild<T *>(QLatin1String(name)); }

    std::unique_ptr<FakeHost> host;
    std::unique_ptr<usefulFunctions> functions;
    QPointer<modalLogin> dialog;
};

void tst_modalLogin::init()
{
    host = std::make_unique<FakeHost>();
    functions = std::make_unique<usefulFunctions>();
}

void tst_modalLogin::cleanup()
{
    // Goes before the host, which was passed to the dialog as a pointer.
    delete dialog.data();
    functions.reset();
    host.reset();
}

modalLogin *tst_modalLogin::open(const QString &login)
{
    dialog = new modalLogin(host.get(), QStringLiteral("Shop"), login);
    dialog->show();
    dialog->activateWindow();
    // Only warns, so tests that do not need the focus can go on even where a window cannot become
    // active.
    if (!QTest::qWaitForWindowActive(dialog.data()))
        qWarning("dialog not active");
    return dialog.data();
}

void tst_modalLogin::storedLoginPrefilled()
{
    open(QStringLiteral("anna"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Connection to server project: Shop"));
    QCOMPARE(child<QLineEdit>("editLogin")->text(), QStringLiteral("anna"));
    auto *password = child<QLineEdit>("editPassword");
    QCOMPARE(password->text(), QString());
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // With the login known, the user can start on the password at once. focusWidget() is null
    // while the application has no active window, hence the wait in open().
    QCOMPARE(QApplication::focusWidget(), password);
    QCOMPARE(password->cursorPosition(), 0);
}

void tst_modalLogin::noStoredLogin()
{
    open(QString());
    QCOMPARE(child<QLineEdit>("editLogin")->text(), QString());
    QCOMPARE(child<QLineEdit>("editPassword")->text(), QString());
}

void tst_modalLogin::enterPassesCredentials_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("sentLogin");
    // The login loses its outer blanks, but the password must arrive exactly as typed: " pa ss  "
    // keeps its blanks, as they may be part of it.
    QTest::newRow("outer blanks") << "  boris " << " pa ss  " << "boris";
    QTest::newRow("empty") << "" << "" << "";
}

void tst_modalLogin::enterPassesCredentials()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, sentLogin);
    open(QStringLiteral("anna"));
    QList<QStringList> sent;
    bool hiddenAtSignal = false;
    connect(dialog.data(), &modalLogin::Login, this, [&](const QString &name, const QString &pass) {
        sent << QStringList{name, pass};
        // Sampled inside the signal: by then the dialog must be hidden and accepted.
        hiddenAtSignal = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
    });
    // The field starts with "anna" and keys would be added to it. In the "empty" row no keys
    // follow, so this is what leaves it empty.
    child<QLineEdit>("editLogin")->clear();
    QTest::keyClicks(child<QLineEdit>("editLogin"), login);
    QTest::keyClicks(child<QLineEdit>("editPassword"), password);
    QTest::keyClick(child<QLineEdit>("editPassword"), Qt::Key_Return);
    // Polled, since the signal need not arrive within the key press itself.
    QTRY_COMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), QStringList({sentLogin, password}));
    QVERIFY(hiddenAtSignal);
}

void tst_modalLogin::cancelRejects()
{
    open(QStringLiteral("anna"));
    QSignalSpy login(dialog.data(), &modalLogin::Login);
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    QTest::keyClick(child<QLineEdit>("editPassword"), Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
    // Gives a late Login signal time to show up before the count is checked.
    QTest::qWait(150);
    QCOMPARE(login.count(), 0);
}

QTEST_MAIN(tst_modalLogin)
#include "tst_modallogin.moc"

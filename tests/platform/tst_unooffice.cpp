#include "platform/com/comdispatch.h"
#include "platform/uno/unoclient.h"
#include "tests/support/envvalue.h"
#include "tests/support/office/realoffice.h"
#include "tests/support/processgone.h"
#include "tests/support/testdisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <memory>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString sourceDir = QStringLiteral(VEKO_SOURCE_DIR);
constexpr int callMs = 20000;
constexpr int officeEndMs = 30000;
constexpr int plantWaitMs = 120000;

// The processes whose parent is `parent` (only those that ended and wait to
// be reaped, with `zombies`).
QList<qint64> childrenOf(qint64 parent, bool zombies = false)
{
    QList<qint64> found;
    const QByteArray wanted = QByteArray::number(parent);
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == wanted && (!zombies || fields.at(0) == "Z"))
            found << pid;
    }
    return found;
}

// With the test a child subreaper, also whatever its helpers' offices left
// behind comes to it.
QList<qint64> adopted()
{
    return childrenOf(::getpid());
}

// The user closes an office: its desktop terminated through its pipe.
const char *terminateScript = R"(
import sys, uno
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
office = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % sys.argv[1])
desktop = office.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", office)
for component in desktop.getComponents():
    component.close(True)
desktop.terminate()
)";

qint32 desktopOf(const automationHandle &manager, automationHandle *desktop)
{
    return comGetValue("o", desktop, manager, "createInstance(%S)", {QStringLiteral("com.sun.star.frame.Desktop")});
}

// Ends and reaps what came to the test but `spared`, and what that leaves.
void endAdopted(qint64 spared)
{
    for (;;) {
        QList<qint64> left = adopted();
        left.removeAll(spared);
        if (left.isEmpty())
            return;
        for (qint64 pid : left) {
            ::kill(pid_t(pid), SIGKILL);
            ::waitpid(pid_t(pid), nullptr, 0);
        }
    }
}

// Ends what came to the test but `spared` when it goes.
struct adoptedEnd
{
    qint64 spared;
    ~adoptedEnd() { endAdopted(spared); }
};

QString commandOf(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
}

// A listening socket where the office's pipe library looks for a pipe name.
class plantedSocket
{
public:
    explicit plantedSocket(const QString &pipe)
        : path(QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(pipe))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        qstrncpy(address.sun_path, native.constData(), sizeof address.sun_path);
        if (QFileInfo::exists(path))
            return; // never take away another's
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0)) {
            ::close(fd);
            fd = -1;
        }
    }
    ~plantedSocket()
    {
        if (fd >= 0) {
            ::close(fd);
            QFile::remove(path);
        }
    }
    bool listening() const { return fd >= 0; }
    // Whether anyone has connected.
    bool called() const
    {
        pollfd watched{fd, POLLIN, 0};
        return ::poll(&watched, 1, 0) > 0;
    }

private:
    QString path;
    int fd = -1;
};
}

// The bridge helper against LibreOffice itself: an office of its own per
// client, on a pipe of its own, and nothing left running after the quit.
class tst_UnoOffice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!realOffice::available()) {
            if (qEnvironmentVariableIntValue("VEKO_REQUIRE_OFFICE") == 1)
                QFAIL(realOffice::missing);
            QSKIP(realOffice::missing);
        }
        QVERIFY(folder.isValid());
        // What outlives its parent under this test comes to the test.
        QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0), 0);
    }

    // Two instances with folders of their own: an office each, on pipes of
    // their own, and a document of one is not the other's.
    void twoClientsOfficesOfTheirOwn()
    {
        auto first = newClient(QStringLiteral("first"));
        auto second = newClient(QStringLiteral("second"));
        automationHandle firstManager, secondManager, firstDesktop, secondDesktop;
        QCOMPARE(first->create(QStringLiteral("com.sun.star.ServiceManager"), &firstManager), automationResult::ok);
        QCOMPARE(second->create(QStringLiteral("com.sun.star.ServiceManager"), &secondManager), automationResult::ok);
        const unoHello one = first->hello();
        const unoHello two = second->hello();
        QVERIFY(one.started && two.started);
        QVERIFY(one.pid > 0 && two.pid > 0 && one.pid != two.pid);
        const QRegularExpression drawn(QStringLiteral("^veko_[0-9a-f]{32}$"));
        QVERIFY2(drawn.match(one.pipe).hasMatch(), qPrintable(one.pipe));
        QVERIFY2(drawn.match(two.pipe).hasMatch(), qPrintable(two.pipe));
        QVERIFY(one.pipe != two.pipe);
        QCOMPARE(desktopOf(firstManager, &firstDesktop), automationResult::ok);
        QCOMPARE(desktopOf(secondManager, &secondDesktop), automationResult::ok);
        automationHandle document;
        QCOMPARE(realOffice::openHidden(firstManager, firstDesktop, QStringLiteral("private:factory/swriter"), &document),
                 automationResult::ok);
        QCOMPARE(realOffice::openDocuments(firstDesktop), 1);
        QCOMPARE(realOffice::openDocuments(secondDesktop), 0);
        QCOMPARE(comCallMethod(document, "close(%b)", {true}), automationResult::ok);
        document.clear();
        firstDesktop.clear();
        secondDesktop.clear();
        firstManager.clear();
        secondManager.clear();
        first->quit();
        second->quit();
        QTRY_VERIFY_WITH_TIMEOUT(processGone(one.pid) && processGone(two.pid), officeEndMs);
    }

    // The start-up check ends the office it started through its desktop:
    // the call answers once that office has gone, so that the next create
    // starts a new office, whose documents open, and never reaches the one
    // on its way out.
    void terminatedOfficeGoneWhenTerminateAnswers()
    {
        auto client = newClient(QStringLiteral("terminated"));
        automationHandle manager, desktop;
        QCOMPARE(client->create(QStringLiteral("com.sun.star.ServiceManager"), &manager), automationResult::ok);
        const qint64 first = client->hello().pid;
        QVERIFY(first > 0);
        QCOMPARE(desktopOf(manager, &desktop), automationResult::ok);
        int terminated = 0;
        QCOMPARE(comGetValue("b", &terminated, desktop, "terminate()"), automationResult::ok);
        QVERIFY(terminated);
        QVERIFY(processGone(first));
        desktop.clear();
        manager.clear();

        QCOMPARE(client->create(QStringLiteral("com.sun.star.ServiceManager"), &manager), automationResult::ok);
        const qint64 second = client->hello().pid;
        QVERIFY(second > 0 && second != first);
        QCOMPARE(desktopOf(manager, &desktop), automationResult::ok);
        automationHandle document;
        QCOMPARE(realOffice::openHidden(manager, desktop, QStringLiteral("private:factory/swriter"), &document),
                 automationResult::ok);
        QCOMPARE(comCallMethod(document, "close(%b)", {true}), automationResult::ok);
        document.clear();
        desktop.clear();
        manager.clear();
        client->quit();
        QTRY_VERIFY_WITH_TIMEOUT(processGone(second), officeEndMs);
    }

    // A second instance in the same folder, on the same screen: the office
    // running on that profile takes its start over and serves it on its new
    // pipe, and stays the first one's when the second quits.
    void sameFolderSharesItsOffice()
    {
        auto first = newClient(QStringLiteral("shared"));
        auto second = newClient(QStringLiteral("shared"));
        automationHandle firstManager, secondManager, firstDesktop, secondDesktop, document;
        QCOMPARE(first->create(QStringLiteral("com.sun.star.ServiceManager"), &firstManager), automationResult::ok);
        QCOMPARE(second->create(QStringLiteral("com.sun.star.ServiceManager"), &secondManager), automationResult::ok);
        const qint64 office = first->hello().pid;
        QVERIFY(first->hello().started && office > 0);
        QVERIFY(!second->hello().started);
        QCOMPARE(second->hello().pid, qint64(0));
        QVERIFY(second->hello().pipe != first->hello().pipe);
        QCOMPARE(desktopOf(firstManager, &firstDesktop), automationResult::ok);
        QCOMPARE(desktopOf(secondManager, &secondDesktop), automationResult::ok);
        QCOMPARE(realOffice::openHidden(secondManager, secondDesktop, QStringLiteral("private:factory/swriter"), &document),
                 automationResult::ok);
        QCOMPARE(realOffice::openDocuments(firstDesktop), 1);
        QCOMPARE(comCallMethod(document, "close(%b)", {true}), automationResult::ok);
        document.clear();
        secondDesktop.clear();
        secondManager.clear();
        second->quit();
        QVERIFY(!processGone(office));
        QCOMPARE(realOffice::openDocuments(firstDesktop), 0);
        firstDesktop.clear();
        firstManager.clear();
        first->quit();
        QTRY_VERIFY_WITH_TIMEOUT(processGone(office), officeEndMs);
    }

    // A socket another user made under the pipe name the program once used
    // for every office is never spoken to: the helper starts its own office.
    void plantedPipeIgnored()
    {
        // The name is one for the whole machine: another run of this test
        // may hold it for a moment.
        std::unique_ptr<plantedSocket> held;
        QTRY_VERIFY_WITH_TIMEOUT(
            (held = std::make_unique<plantedSocket>(QStringLiteral("veko_office_%1").arg(::getuid())))->listening(),
            plantWaitMs);
        const plantedSocket &planted = *held;
        auto client = newClient(QStringLiteral("planted"));
        automationHandle manager;
        QCOMPARE(client->create(QStringLiteral("com.sun.star.ServiceManager"), &manager), automationResult::ok);
        const qint64 office = client->hello().pid;
        QVERIFY(client->hello().started);
        QVERIFY(office > 0);
        QVERIFY(!planted.called());
        manager.clear();
        client->quit();
        QTRY_VERIFY_WITH_TIMEOUT(processGone(office), officeEndMs);
    }

    // A document stored and opened again, as a template is: the office's
    // signature support runs gpg tools that outlive their parents. After the
    // quit nothing the helper started runs, nor lingers unreaped.
    void nothingLeftAfterQuit()
    {
        auto client = newClient(QStringLiteral("leftovers"));
        automationHandle manager, desktop, document;
        QCOMPARE(client->create(QStringLiteral("com.sun.star.ServiceManager"), &manager), automationResult::ok);
        QCOMPARE(desktopOf(manager, &desktop), automationResult::ok);
        QCOMPARE(realOffice::openHidden(manager, desktop, QStringLiteral("private:factory/swriter"), &document),
                 automationResult::ok);
        QCOMPARE(comCallMethod(document, "getText.setString(%S)", {QStringLiteral("Offer")}), automationResult::ok);
        const QString url = QUrl::fromLocalFile(folder.filePath(QStringLiteral("offer.odt"))).toString();
        automationValue noProperties;
        noProperties.vt = automationValue::Array | automationValue::Variant;
        noProperties.value = QVariantList();
        QCOMPARE(comCallMethod(document, "storeToURL(%S, %v)", {url, noProperties}), automationResult::ok);
        QCOMPARE(comCallMethod(document, "close(%b)", {true}), automationResult::ok);
        QCOMPARE(realOffice::openHidden(manager, desktop, url, &document), automationResult::ok);
        QCOMPARE(comCallMethod(document, "close(%b)", {true}), automationResult::ok);
        // The tools that ended are reaped while the helper runs, not only at
        // its end: each call gives it a turn.
        const qint64 helper = client->helperPid();
        QTRY_VERIFY_WITH_TIMEOUT(realOffice::openDocuments(desktop) == 0 && childrenOf(helper, true).isEmpty(),
                                 officeEndMs);
        document.clear();
        desktop.clear();
        manager.clear();
        client->quit();
        QVERIFY(!client->running());

        const QList<qint64> left = adopted();
        QStringList names;
        for (qint64 pid : left)
            names << QStringLiteral("%1 %2").arg(pid).arg(commandOf(pid));
        endAdopted(0); // whatever is left goes with the test
        QVERIFY2(left.isEmpty(), qPrintable(names.join(QStringLiteral(", "))));
    }

    // A helper ended by a signal (its program killed, the session's end)
    // ends the office it started, as at a quit: nothing is left behind.
    void terminatedHelperEndsItsOffice()
    {
        auto client = newClient(QStringLiteral("terminated"));
        automationHandle manager;
        QCOMPARE(client->create(QStringLiteral("com.sun.star.ServiceManager"), &manager), automationResult::ok);
        const qint64 helper = client->helperPid();
        QVERIFY(helper > 0);
        QVERIFY(!childrenOf(helper).isEmpty());
        adoptedEnd guard{0}; // whatever is left goes with the test
        QCOMPARE(::kill(pid_t(helper), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(processGone(helper), officeEndMs);
        manager.clear();
        QTRY_VERIFY_WITH_TIMEOUT(adopted().isEmpty(), officeEndMs);
    }

    // An office with windows, on a screen of the test's own: holding the
    // user's document it stays after the quit, and is the user's now; once
    // the user has closed every document it ends with the rest.
    void visibleOffice_data()
    {
        QTest::addColumn<bool>("closed"); // the user closed the document before the quit
        QTest::addColumn<bool>("toStartCenter"); // closed as its window's Close does: the Start Center stays
        QTest::newRow("holding a document") << false << false;
        QTest::newRow("holding none") << true << false;
        QTest::newRow("showing the Start Center") << true << true;
    }
    void visibleOffice()
    {
        QFETCH(bool, closed);
        QFETCH(bool, toStartCenter);
        if (!TestDisplay::installed())
            QSKIP("Xvfb is not installed");
        const TestDisplay screen;
        QVERIFY(!screen.name.isEmpty());
        // Also when the test fails, nothing it started outlives it.
        const adoptedEnd leftovers{screen.processId()};
        EnvValue onScreen("DISPLAY", screen.name, true);
        auto client = newClient(QStringLiteral("visible"));
        unoOffice office = client->office();
        office.headless = false;
        client->setOffice(office);
        automationHandle manager, desktop, document;
        QCOMPARE(client->create(QStringLiteral("com.sun.star.ServiceManager"), &manager), automationResult::ok);
        const qint64 pid = client->hello().pid;
        const QString pipe = client->hello().pipe;
        QVERIFY(pid > 0 && !client->hello().headless);
        QCOMPARE(desktopOf(manager, &desktop), automationResult::ok);
        automationValue noProperties;
        noProperties.vt = automationValue::Array | automationValue::Variant;
        noProperties.value = QVariantList();
        QCOMPARE(comGetValue("o", &document, desktop, "LoadComponentFromURL(%S, %S, %u, %v)",
                             {QStringLiteral("private:factory/swriter"), QStringLiteral("_blank"), 0u, noProperties}),
                 automationResult::ok);
        if (closed && toStartCenter) {
            automationHandle controller, frame, dispatcher;
            QCOMPARE(comGetValue("o", &controller, document, "getCurrentController()"), automationResult::ok);
            QCOMPARE(comGetValue("o", &frame, controller, "getFrame()"), automationResult::ok);
            QCOMPARE(comGetValue("o", &dispatcher, manager, "createInstance(%S)",
                                 {QStringLiteral("com.sun.star.frame.DispatchHelper")}),
                     automationResult::ok);
            // The document's window is left with the Start Center in it.
            QCOMPARE(comCallMethod(dispatcher, "executeDispatch(%o, %S, %S, %d, %v)",
                                   {frame, QStringLiteral(".uno:CloseDoc"), QString(QLatin1String("")), 0,
                                    noProperties}),
                     automationResult::ok);
        } else if (closed) {
            QCOMPARE(comCallMethod(document, "close(%b)", {true}), automationResult::ok);
        }
        document.clear();
        desktop.clear();
        manager.clear();
        client->quit();
        QVERIFY(!client->running());
        const bool stayed = !processGone(pid);
        QList<qint64> left = adopted();
        left.removeAll(screen.processId());
        // The test closes the office as its user would; what it left ends
        // with the test's guard, and then the screen goes.
        if (stayed) {
            QProcess user;
            user.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-I"), QStringLiteral("-c"), QString::fromUtf8(terminateScript), pipe});
            user.waitForFinished(callMs);
            if (!QTest::qWaitFor([pid] { return processGone(pid); }, officeEndMs))
                ::kill(pid_t(pid), SIGKILL);
        }
        QCOMPARE(stayed, !closed);
        if (closed)
            QVERIFY(left.isEmpty());
    }

private:
    QSharedPointer<unoClient> newClient(const QString &name)
    {
        auto client = QSharedPointer<unoClient>::create(
            unoClient::helperCommand(sourceDir + QStringLiteral("/platform/uno/vekouno.py")));
        unoOffice office;
        office.profileUrl = QUrl::fromLocalFile(folder.filePath(name + QStringLiteral("/office"))).toString();
        office.headless = true;
        client->setOffice(office);
        client->setCallTimeout(callMs);
        client->setStartTimeout(60000);
        return client;
    }

    QTemporaryDir folder;
};

QTEST_GUILESS_MAIN(tst_UnoOffice)
#include "tst_unooffice.moc"

/*
 * Checks how a later start of the program hands an archive path to the running one through a block
 * shared under a key. main builds the application first and gives the same key to the test object,
 * so an InstanceBlock opened in a test finds the block taken and answers Second. A test sends a
 * message through such a block, lets the application take it by its own poll or by a direct
 * checkForMessage, and then looks at the window and its projects pane.
 */
#include "app/instanceblock.h"
#include "app/mainwindow.h"
#include "app/singleapplication.h"
#include "designer/structure/sdiobjects.h"
#include "projects/sdibases.h"
#include "tests/support/gui/mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <unistd.h>

// Runs inside its own SingleApplication (see main below) under a key of its own.
class tst_SingleApplication : public QObject
{
    Q_OBJECT
public:
    tst_SingleApplication(SingleApplication *app, const QString &key) : app(app), key(key) {}

private slots:
    void init();
    void cleanup();
    void firstInstanceOwnsTheBlock();
    void archiveArgumentIsTrimmed_data();
    void archiveArgumentIsTrimmed();
    void handOverImportsAndResets();
    void handOverWithoutImport_data();
    void handOverWithoutImport();
    void longPathIsCutAtTheBlockEnd();

private:
    QString makeArchive(const QString &name);

    SingleApplication *app;
    QString key;
    MainWindowFixture *fixture = nullptr;
};

// QTest runs this before each test function and each data row, so no row sees the window state or
// imports of another.
void tst_SingleApplication::init()
{
    fixture = new MainWindowFixture;
    fixture->start();
}

void tst_SingleApplication::cleanup()
{
    delete fixture;
    fixture = nullptr;
}

// Writes just the seven bytes "Veko600": enough for the file to exist, not enough to import. The
// file is closed, and so flushed, when it leaves scope at the return.
QString tst_SingleApplication::makeArchive(const QString &name)
{
    const QString path = fixture->home.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("Veko600");
    return path;
}

void tst_SingleApplication::firstInstanceOwnsTheBlock()
{
    QVERIFY(!app->isRunning());
    QVERIFY(!app->sendMessage(QStringLiteral("1./x"))); // the first instance sends nothing
    InstanceBlock second(key);
    QCOMPARE(second.open(), InstanceBlock::Second);
    QString message;
    // The refused sendMessage must have left nothing behind, so another handle on the block finds
    // no message.
    QVERIFY(!second.peek(&message));
}

void tst_SingleApplication::archiveArgumentIsTrimmed_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::newRow("none") << QStringList{"veko"} << QString();
    QTest::newRow("blanks around") << QStringList{"veko", "  /tmp/a b.vbase \t"} << QStringLiteral("/tmp/a b.vbase");
    QTest::newRow("further arguments ignored") << QStringList{"veko", "/x.vbase", "/y.vbase"} << QStringLiteral("/x.vbase");
}

void tst_SingleApplication::archiveArgumentIsTrimmed()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QCOMPARE(archiveArgument(arguments), path);
}

void tst_SingleApplication::handOverImportsAndResets()
{
    const QString archive = makeArchive(QStringLiteral("shop vbase.vbase"));
    MainWindow *window = fixture->window;
    // Minimized first, so that the WindowNoState check below proves the hand-over restored the
    // window.
    window->showMinimized();
    InstanceBlock sender(key);
    QCOMPARE(sender.open(), InstanceBlock::Second);
    // The header alone is no archive: the import says so.
    fixture->interaction.expect(QMessageBox::Ok);
    QVERIFY(sender.send(QStringLiteral("1.") + archive));

    // The poll of the running instance takes it within a second.
    QTRY_COMPARE_WITH_TIMEOUT(window->basesPane->importedArchives, QStringList(archive), 3000);
    QCOMPARE(window->windowState(), Qt::WindowNoState);
    QVERIFY(window->basesPane->isVisible());
    QVERIFY(sender.waitHandled(0));
    QCOMPARE(fixture->interaction.boxes().last().text, QStringLiteral("Import project error"));
}

void tst_SingleApplication::handOverWithoutImport_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("designerOpen");
    QTest::newRow("designer dialog open") << QStringLiteral("1.<archive>") << true;
    QTest::newRow("missing file") << QStringLiteral("1.<archive>.missing") << false;
    QTest::newRow("a folder") << QStringLiteral("1.<home>") << false;
    QTest::newRow("other kind of message") << QStringLiteral("2.<archive>") << false;
}

void tst_SingleApplication::handOverWithoutImport()
{
    QFETCH(QString, message);
    QFETCH(bool, designerOpen);
    const QString archive = makeArchive(QStringLiteral("a.vbase"));
    MainWindow *window = fixture->window;
    window->structurePane->dialogOpen = designerOpen;
    window->showMinimized();
    InstanceBlock sender(key);
    QCOMPARE(sender.open(), InstanceBlock::Second);
    // The data function runs before init, when no home folder exists yet, so its rows carry
    // placeholders. "1.<archive>.missing" becomes the path of a.vbase with ".missing" added, which
    // names no file.
    message.replace(QStringLiteral("<archive>"), archive).replace(QStringLiteral("<home>"), fixture->home.path());
    QVERIFY(sender.send(message));
    // Called directly instead of waiting for the poll: an empty import list proves something only
    // once the message has been taken.
    app->checkForMessage();
    QVERIFY(sender.waitHandled(0));
    QCOMPARE(window->windowState(), Qt::WindowNoState); // still brought forward
    QVERIFY(window->basesPane->importedArchives.isEmpty());
}

void tst_SingleApplication::longPathIsCutAtTheBlockEnd()
{
    // A path longer than the block arrives cut, without its zero byte.
    MainWindow *window = fixture->window;
    InstanceBlock sender(key);
    QCOMPARE(sender.open(), InstanceBlock::Second);
    // The path has 5001 characters and the message 5003 with its "1.", of which blockSize - 1
    // arrive.
    const QString path = QStringLiteral("/") + QString(5000, QLatin1Char('p'));
    QVERIFY(sender.send(QStringLiteral("1.") + path));
    InstanceBlock reader(key);
    QCOMPARE(reader.open(), InstanceBlock::Second);
    QString message;
    // Must come before checkForMessage, which takes the message out of the block; the later peek
    // finds none.
    QVERIFY(reader.peek(&message));
    QCOMPARE(message.size(), InstanceBlock::blockSize - 1);
    QVERIFY(message.startsWith(QStringLiteral("1./ppp")));
    app->checkForMessage();
    QVERIFY(!reader.peek(&message));
    QVERIFY(window->basesPane->importedArchives.isEmpty());
}

int main(int argc, char *argv[])
{
    // The process id keeps test runs going on at the same time from sharing one block.
    const QString key = QStringLiteral("veko-test-%1").arg(qint64(::getpid()));
    SingleApplication app(argc, argv, key);
    tst_SingleApplication test(&app, key);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapplication.moc"

/*
 * Runs a MainWindow through opening, refusing, switching and closing projects, using throwaway
 * project folders with SQLite databases. Each test builds the MainWindowFixture first, then the
 * project and its ini values, and then calls start(). A project named under "DB" in the program
 * ini is opened by start() itself, while other tests call loadProject() or a narrower method
 * afterwards. The results are read from the window's fields, the Qt connection named "db", the
 * files on disk and the message boxes recorded by the scripted interaction. Boxes have to be
 * announced with expect() before the call that opens them. Projects reached through a server use a
 * fake network client that records its calls.
 */
#include "app/mainwindow.h"
#include "core/enums.h"
#include "core/settings.h"
#include "designer/structure/sdiobjects.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakesystemplatform.h"
#include "tests/support/gui/fakenetworker.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/vsqliteconnection.h"
#include "ui_mainwindow.h"
#include "widgets/conturedlabel.h"
#include "widgets/panelprogress.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// Compared as a whole with the box text, so a change of wording in the window has to be repeated
// here.
const QString lockedText = QStringLiteral("Connection impossible Database is used by another application.");

// "Shop": the object "Clients" (12) with a name and a file field, two
// records whose files are "a.txt" and "b.txt".
std::unique_ptr<FixtureProject> makeShop(const QString &name = QStringLiteral("Shop"))
{
    // The structure has to be written and the tables created before the rows can go in. A null
    // result means that this setup failed, which is why callers check the pointer before using it.
    auto project = std::make_unique<FixtureProject>(name);
    omObject *clients = project->addObject(12, QStringLiteral("Clients"));
    project->addField(clients, 1, 1, QStringLiteral("Name"));
    // The number before the name becomes the column: 3 gives f3 in the INSERT below, just as
    // object 12 gives table t12.
    project->addField(clients, 22, 3, QStringLiteral("Doc"));
    if (!project->writeStructure() || !project->createTables())
        return nullptr;
    FixtureProject::exec(project->db(), QStringLiteral("INSERT INTO t12 (f0, f1, f3) VALUES (1, 'Anna', 'a.txt'), "
                                                       "(2, 'Boris', 'b.txt')"));
    // The project's own connection ends here, so the window meets a file that the setup no longer
    // holds open.
    project->closeDatabase();
    return project;
}

// Puts the values into the "Properties" group of the project's ini: {"Type": 2} becomes
// Properties/Type=2. The QSettings object writes its changes out when it is destroyed on return,
// so the file is complete before the caller goes on.
void writeProperties(const FixtureProject &project, const QVariantMap &values)
{
    QSettings ini(QDir(project.folder()).filePath(Enums::iniFileName()), QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        ini.setValue(QStringLiteral("Properties/") + it.key(), it.value());
}

// Creates the parent folders as needed. The result of mkpath is not looked at because a missing
// folder makes open() fail, and a short write also returns false.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Keeps the order in which the interaction lists its boxes. Comparing the whole list therefore
// checks the number of boxes and their sequence as well as the wording.
QStringList boxTexts(const ScriptedInteraction &interaction)
{
    QStringList texts;
    for (const ScriptedInteraction::Box &box : interaction.boxes())
        texts << box.text;
    return texts;
}

// Finds the label by its object name. If "labelTitle" is renamed in the panel, findChild returns
// null and this line crashes instead of failing a comparison.
QString overlayText(MainWindow *window)
{
    return window->progressPanel->findChild<QLabel *>(QStringLiteral("labelTitle"))->text();
}

// Holds the database's exclusive lock while it lives.
class DatabaseLock
{
public:
    explicit DatabaseLock(const QString &path) : connection(path)
    {
        QSqlQuery query(connection.db());
        // The transaction is never committed; it ends when the connection member is destroyed.
        // Until then other connections cannot write to the file. Tests check "locked" first where
        // they depend on the lock being held.
        locked = query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    VSQLiteConnection connection;
    bool locked = false;
};

// Both pointers are QPointers because the client and its thread may be deleted while they are
// being stopped. A failing QVERIFY in here returns from this helper only, so the calling test goes
// on to its next statement.
void stopClient(MainWindow *window)
{
    QPointer<netClient> client = window->net;
    QVERIFY(client);
    // Read while the client still exists; afterwards there would be no object left to ask for its
    // thread.
    QPointer<QThread> thread = client->thread();
    QVERIFY(stopNetThread(client, thread));
}
} // namespace

// No state is shared between the tests: each slot builds its own fixture, and so its own window
// and ini. Slots ending in _data supply the rows that the slot of the same name fetches.
class tst_MainWindowProject : public QObject
{
    Q_OBJECT

private slots:
    void projectType_data();
    void projectType();
    void folderWithoutIniTakesDefaults();
    void startUpOpensTheLastProject();
    void anotherProjectOpensAndIsRemembered();
    void unwritableProgramIniKeepsTheProjectOpen();
    void networkVolumeRefused();
    void lockedDatabase_data();
    void lockedDatabase();
    void keyedDatabase_data();
    void keyedDatabase();
    void checkDatabaseLeavesNoConnection_data();
    void checkDatabaseLeavesNoConnection();
    void looseFilesMovedAndTrashed();
    void closeProjectForgetsTheProject();
    void remoteProjectStartsTheClient_data();
    void remoteProjectStartsTheClient();
};

void tst_MainWindowProject::projectType_data()
{
    // The "ini" column is a small code: "none" creates no folder, an empty string a folder without
    // an ini, "-" an ini that lacks Type, and a number is written as Type. The expected kind is -1
    // without a folder and 1 when Type is absent.
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("kind");
    QTest::newRow("no folder") << "none" << -1;
    QTest::newRow("no ini") << "" << 1;
    QTest::newRow("Type 3") << "3" << 3;
    QTest::newRow("Type 2") << "2" << 2;
    QTest::newRow("ini without Type") << "-" << 1;
}

void tst_MainWindowProject::projectType()
{
    QFETCH(QString, ini);
    QFETCH(int, kind);
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    const QString folder = fixture.home.filePath(QStringLiteral("Project/P"));
    if (ini != QLatin1String("none"))
        QVERIFY(QDir().mkpath(folder));
    // The temporary QSettings is destroyed at the end of the statement and writes the file then,
    // so projectType() below finds it on disk.
    if (ini == QLatin1String("-"))
        QSettings(folder + QStringLiteral("/Veko6_0.ini"), QSettings::IniFormat).setValue(QStringLiteral("Properties/PageSize"), 20);
    else if (!ini.isEmpty() && ini != QLatin1String("none"))
        QSettings(folder + QStringLiteral("/Veko6_0.ini"), QSettings::IniFormat).setValue(QStringLiteral("Properties/Type"), ini.toInt());
    QCOMPARE(window->projectType(QStringLiteral("P")), kind);
    // A name is a folder name inside "Project", never a path.
    QCOMPARE(window->projectType(QStringLiteral("../Project")), -1);
}

void tst_MainWindowProject::folderWithoutIniTakesDefaults()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    QDir().mkpath(fixture.home.filePath(QStringLiteral("Project/Plain")));
    // Values unlike the defaults are set first. Otherwise the checks for 500, kind 1 and an empty
    // name could pass without openLocalProject() having reset anything.
    window->pageSize = 20;
    window->fileStorage.kind = 2;
    window->fileStorage.name = QStringLiteral("cloud");
    bool prepared = false;
    QVERIFY(window->openLocalProject(QStringLiteral("Plain"), prepared));
    QVERIFY(prepared);
    QCOMPARE(window->pageSize, 500);
    QCOMPARE(window->fileStorage.kind, 1);
    QVERIFY(window->fileStorage.name.isEmpty());
    // Prepared, not opened.
    QVERIFY(QSqlDatabase::contains(QStringLiteral("db")));
    // The connection is registered under its name and knows its file, but opening it is left to a
    // later step.
    QVERIFY(!window->db.isOpen());
    QCOMPARE(window->db.databaseName(), QFileInfo(fixture.home.filePath(QStringLiteral("Project/Plain/Veko6_0.vdb"))).absoluteFilePath());

    // "prepared" is still true from the successful call above, so the check after this one proves
    // that a refused project sets it back to false.
    QVERIFY(!window->openLocalProject(QStringLiteral("Missing"), prepared));
    QVERIFY(!prepared);
    QVERIFY(!window->openLocalProject(QString(), prepared));
}

void tst_MainWindowProject::startUpOpensTheLastProject()
{
    MainWindowFixture fixture;
    const auto shop = makeShop();
    QVERIFY(shop);
    // An error log in the project folder is what makes the errors button visible further down.
    QVERIFY(writeFile(QDir(shop->folder()).filePath(QStringLiteral("error.txt")), "2021-01-01 10:00:00\nx\n\n"));
    // Stored in the project's own ini, not the program's; dialogSize() below has to return this
    // size after start-up.
    Settings sizes;
    sizes.dialogSizes.insert(QStringLiteral("modalOptions"), QSize(640, 480));
    sizes.writeDialogSizes(QDir(shop->folder()).filePath(Enums::iniFileName()));
    // Checked today already: no daily recalculation opens a connection of its own.
    QSettings(QDir(shop->folder()).filePath(Enums::iniFileName()), QSettings::IniFormat)
        .setValue(QStringLiteral("Properties/td"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // Has to be written before start(), which opens the project named here.
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("Shop"));
    // The INSERT makes the start statements countable: the table gains one row for each connection
    // that runs them. It holds 1 row after the window's own connection and 2 after the task's.
    fixture.setIni(QStringLiteral("DbStart"), QStringList({QStringLiteral("CREATE TABLE IF NOT EXISTS started (n INTEGER)"),
                                                           QStringLiteral("INSERT INTO started VALUES (1)")}));
    MainWindow *window = fixture.start();

    QCOMPARE(window->projectKind, 1);
    QVERIFY(window->localOpen);
    QVERIFY(window->db.isOpen());
    QSqlQuery busy(window->db);
    QVERIFY(busy.exec(QStringLiteral("PRAGMA busy_timeout")) && busy.next());
    // In milliseconds: a statement that meets a lock retries for about a second before it fails.
    QCOMPARE(busy.value(0).toInt(), 1000);
    // Later users of the connection get it as it is: the statements ran once.
    QVERIFY(window->openDatabase(true).isOpen());
    QCOMPARE(FixtureProject::rows(window->db, QStringLiteral("SELECT count(*) FROM started")), QStringList("1"));
    // A pool task's own connection runs them on its own.
    QVERIFY(window->openTaskDatabase(QStringLiteral("task")));
    QCOMPARE(FixtureProject::rows(window->db, QStringLiteral("SELECT count(*) FROM started")), QStringList("2"));
    // Qt keeps named connections in a global list, so the task's connection is taken out by hand
    // and does not outlive this test.
    QSqlDatabase::removeDatabase(QStringLiteral("task"));

    QVERIFY(window->objById(12));
    QCOMPARE(window->windowTitle(), QStringLiteral("Shop - ") + Enums::programTitle());
    QCOMPARE(window->headerInfo->text(), QStringLiteral("Shop"));
    QVERIFY(window->ui->toolErrors->isVisibleTo(window));
    QVERIFY(window->findChild<QToolButton *>(QStringLiteral("tool_12")));
    QCOMPARE(window->dialogSize(QStringLiteral("modalOptions")), QSize(640, 480));
    // The overlay must be gone once a local project is open, or it would stay over the window.
    QVERIFY(!window->progressPanel->shown());
    QVERIFY(fixture.interaction.boxes().isEmpty());
}

void tst_MainWindowProject::anotherProjectOpensAndIsRemembered()
{
    MainWindowFixture fixture;
    const auto shop = makeShop();
    FixtureProject depot(QStringLiteral("Depot")); // new: no structure, no database yet
    QVERIFY(shop);
    // Only Shop gets an error log, so the button that is visible now has to disappear with the
    // switch to Depot.
    QVERIFY(writeFile(QDir(shop->folder()).filePath(QStringLiteral("error.txt")), "x"));
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("Shop"));
    MainWindow *window = fixture.start();
    QVERIFY(window->ui->toolErrors->isVisibleTo(window));

    window->loadProject(QStringLiteral("Depot"));
    QCOMPARE(window->projectKind, 1);
    // Read through a fresh QSettings on the program ini, which shows that the switch was stored
    // and not merely held by the window.
    QCOMPARE(QSettings(fixture.iniPath(), QSettings::IniFormat).value(QStringLiteral("DB")).toString(),
             QStringLiteral("Depot"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Depot - ") + Enums::programTitle());
    QVERIFY(!window->ui->toolErrors->isVisibleTo(window));
    // The object and its menu button belong to Shop; either one left behind would mix two projects
    // in one window.
    QVERIFY(!window->objById(12));
    QVERIFY(!window->findChild<QToolButton *>(QStringLiteral("tool_12")));
    // A project without objects opens in the constructor.
    QVERIFY(window->structurePane->isVisible());
    // Depot had no database before, so opening the project has to create the file.
    QVERIFY(QFileInfo::exists(depot.databasePath()));
}

void tst_MainWindowProject::unwritableProgramIniKeepsTheProjectOpen()
{
    MainWindowFixture fixture;
    const auto shop = makeShop();
    QVERIFY(shop);
    MainWindow *window = fixture.start();
    // A folder takes the place of the ini file, so writing to that path fails. This is done after
    // start() so that the failure is met by loadProject().
    QVERIFY(QFile::remove(fixture.iniPath()));
    QVERIFY(QDir().mkpath(fixture.iniPath()));
    fixture.interaction.expect(QMessageBox::Ok);
    window->loadProject(QStringLiteral("Shop"));
    QCOMPARE(boxTexts(fixture.interaction), QStringList(QStringLiteral("Error writing to configuration file")));
    // Failing to remember the project costs one message and nothing more: the database stays open
    // and the structure stays loaded.
    QCOMPARE(window->projectKind, 1);
    QVERIFY(window->db.isOpen());
    QVERIFY(window->objById(12));
}

void tst_MainWindowProject::networkVolumeRefused()
{
    MainWindowFixture fixture;
    const auto shop = makeShop();
    QVERIFY(shop);
    MainWindow *window = fixture.start();
    fakeStorageVolumes volumes;
    // The project folder lies under none of the listed roots, so the window treats it as being on
    // another computer.
    volumes.roots = QStringList(QStringLiteral("/no-such-volume"));
    fixture.interaction.expect(QMessageBox::Ok);
    window->loadProject(QStringLiteral("Shop"));
    QCOMPARE(boxTexts(fixture.interaction),
             QStringList(QStringLiteral("Cannot connect to local project on another computer.")));
    // The refusal has to leave the same state as no project at all: kind -1, no "db" connection
    // and no objects.
    QCOMPARE(window->projectKind, -1);
    QVERIFY(!window->localOpen);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("db")));
    QVERIFY(!window->objById(12));
}

void tst_MainWindowProject::lockedDatabase_data()
{
    // The kind is written as Type. With 1 nobody else may hold the database, so the user gets a
    // message; with 2 the program holding it is taken to be the server, and the window connects to
    // that.
    QTest::addColumn<int>("kind");
    QTest::newRow("single-user: refused") << 1;
    QTest::newRow("multi-user: through the server") << 2;
}

void tst_MainWindowProject::lockedDatabase()
{
    QFETCH(int, kind);
    MainWindowFixture fixture;
    FakeNetMaker maker;
    const auto shop = makeShop();
    QVERIFY(shop);
    writeProperties(*shop, {{QStringLiteral("Type"), kind}, {QStringLiteral("Login"), QStringLiteral("anna")}});
    // SQLite opens a file without reading it, so a lock goes unnoticed until a statement needs the
    // file. Setting user_version writes to the database and therefore runs into the lock.
    fixture.setIni(QStringLiteral("DbStart"), QStringList(QStringLiteral("PRAGMA user_version = 6")));
    // Passed on to the client's thread; 2 is the value of QThread::LowPriority, which is compared
    // below.
    fixture.setIni(QStringLiteral("priority"), 2);
    MainWindow *window = fixture.start();
    DatabaseLock lock(shop->databasePath());
    QVERIFY(lock.locked);

    if (kind == 1)
        fixture.interaction.expect(QMessageBox::Ok);
    window->loadProject(QStringLiteral("Shop"));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("db")));
    QVERIFY(!window->localOpen);
    // Holds for both rows. Even when the client has been started, the project has no kind yet,
    // because no login answer has come.
    QCOMPARE(window->projectKind, -1);
    if (kind == 1) {
        QCOMPARE(boxTexts(fixture.interaction), QStringList(lockedText));
        QVERIFY(!window->objById(12));
        // A single-user project must not fall back to the network, so no client may have been
        // made.
        QVERIFY(!maker.last());
        return;
    }
    QVERIFY(fixture.interaction.boxes().isEmpty());
    FakeNetWorker *client = maker.last();
    QVERIFY(client);
    QCOMPARE(window->net.data(), static_cast<netClient *>(client));
    QVERIFY(window->netStarted);
    std::shared_ptr<FakeNetRecord> record = client->record();
    // The calls are recorded on the client's thread. Waiting for the last of them first means that
    // the list compared next is complete.
    QVERIFY(record->waitFor(QStringLiteral("lookForHost")));
    QCOMPARE(record->names(), QStringList({QStringLiteral("init"), QStringLiteral("setConnectionParams"),
                                           QStringLiteral("lookForHost")}));
    const netCall params = record->callsOf(QStringLiteral("setConnectionParams")).first();
    QCOMPARE(params.args, QVariantList({QStringLiteral("Shop"), QStringLiteral("anna"), QString()}));
    // The connection parameters have to arrive on the client's own thread, not by a direct call
    // from the window's thread, and the host search has to run on that same thread.
    QVERIFY(params.thread != QThread::currentThread());
    QCOMPARE(record->callsOf(QStringLiteral("lookForHost")).first().thread, params.thread);
    QCOMPARE(client->thread()->priority(), QThread::LowPriority);
    QCOMPARE(overlayText(window), QStringLiteral("Connecting to project Shop..."));
    QVERIFY(window->progressPanel->shown());
    // The thread is ended while the maker and the fixture still exist; both are destroyed when
    // this function returns.
    stopClient(window);
}

void tst_MainWindowProject::keyedDatabase_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("opens");
    QTest::newRow("its key") << "s3cret-Key" << true;
    QTest::newRow("a wrong key") << "wrong" << false;
}

void tst_MainWindowProject::keyedDatabase()
{
    QFETCH(QString, key);
    QFETCH(bool, opens);
    MainWindowFixture fixture;
    fakeProtectedStore store;
    const auto shop = makeShop();
    QVERIFY(shop);
    {
        // Sets the key on the existing file. The enclosing block closes this connection, so the
        // window opens a database that is already keyed.
        VSQLiteConnection keying(shop->databasePath(), QStringLiteral("QSQLITE_CREATE_KEY"), QStringLiteral("s3cret-Key"));
        QVERIFY(keying.isOpen());
    }
    QString storedKey;
    // The ini holds the key in its protected form. The fake store has to be in place before
    // start(), where the window turns that form back into the key.
    QVERIFY(store.protect(key, storedKey));
    fixture.setIni(QStringLiteral("DbKey"), storedKey);
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("Shop"));
    // The project is opened inside start(), so the answer to the error box has to be ready before
    // it.
    if (!opens)
        fixture.interaction.expect(QMessageBox::Ok);
    MainWindow *window = fixture.start();
    if (opens) {
        QVERIFY(fixture.interaction.boxes().isEmpty());
        QCOMPARE(window->projectKind, 1);
        QVERIFY(window->objById(12));
        QCOMPARE(FixtureProject::rows(window->db, QStringLiteral("SELECT f1 FROM t12 ORDER BY f0")),
                 QStringList({QStringLiteral("Anna"), QStringLiteral("Boris")}));
        // A pool task's own connection opens with the same key.
        QVERIFY(window->openTaskDatabase(QStringLiteral("task")));
        // The argument false asks for the connection without opening it, so the query succeeds
        // only if openTaskDatabase() left it open.
        QCOMPARE(FixtureProject::rows(QSqlDatabase::database(QStringLiteral("task"), false),
                                      QStringLiteral("SELECT f1 FROM t12 ORDER BY f0")).size(), 2);
        QSqlDatabase::removeDatabase(QStringLiteral("task"));
        return;
    }
    const QStringList texts = boxTexts(fixture.interaction);
    QCOMPARE(texts.size(), 1);
    // The driver's reason is passed on to the user, but the key that was tried must not appear in
    // the text, as the check below makes sure.
    QVERIFY2(texts.first().startsWith(QStringLiteral("Cannot open database: ")) && texts.first().contains("Invalid password"),
             qPrintable(texts.first()));
    QVERIFY(!texts.first().contains(key));
    QCOMPARE(window->projectKind, -1);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("db")));
}

void tst_MainWindowProject::checkDatabaseLeavesNoConnection_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("locked");
    // The expected return value of checkDatabase(), which is true when the database cannot be
    // used.
    QTest::addColumn<bool>("failed");
    QTest::newRow("opens") << "Shop" << false << false;
    QTest::newRow("held by another program") << "Shop" << true << true;
    QTest::newRow("no folder") << "Missing" << false << true;
}

void tst_MainWindowProject::checkDatabaseLeavesNoConnection()
{
    QFETCH(QString, project);
    QFETCH(bool, locked);
    QFETCH(bool, failed);
    MainWindowFixture fixture;
    const auto shop = makeShop();
    QVERIFY(shop);
    // Gives the check a statement that writes to the file, so that the lock in the second row is
    // noticed.
    fixture.setIni(QStringLiteral("DbStart"), QStringList(QStringLiteral("PRAGMA user_version = 6")));
    MainWindow *window = fixture.start();
    // Held by pointer so that just one row takes the lock, which then lasts until the end of the
    // test.
    std::unique_ptr<DatabaseLock> lock;
    if (locked)
        lock = std::make_unique<DatabaseLock>(shop->databasePath());
    QCOMPARE(window->checkDatabase(project), failed);
    // The check is a trial: whatever it opened has to be gone again, both from Qt's list of
    // connections and from the window's member. It also reports by return value alone, without a
    // box.
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("db")));
    QVERIFY(!window->db.isValid());
    QVERIFY(fixture.interaction.boxes().isEmpty());
    // Checking a project that does not exist must not create its folder.
    QVERIFY(!QFileInfo::exists(fixture.home.filePath(QStringLiteral("Project/Missing"))));
}

void tst_MainWindowProject::looseFilesMovedAndTrashed()
{
    MainWindowFixture fixture;
    const auto shop = makeShop();
    QVERIFY(shop);
    const QDir files(QDir(shop->folder()).filePath(QStringLiteral("_files")));
    // Records 1 and 2 name a.txt and b.txt in f3, while no record names c.txt. This leads to two
    // files moved and one left over.
    QVERIFY(writeFile(files.filePath(QStringLiteral("a.txt")), "A"));
    QVERIFY(writeFile(files.filePath(QStringLiteral("b.txt")), "B"));
    QVERIFY(writeFile(files.filePath(QStringLiteral("c.txt")), "C"));
    // Files already in record folders are not loose.
    QVERIFY(writeFile(files.filePath(QStringLiteral("12/5/d.txt")), "D"));
    MainWindow *window = fixture.start();

    // Answers are used up in the order of the boxes: agree to the move, confirm the count, agree
    // to the removal.
    fixture.interaction.expect(QMessageBox::Yes);
    fixture.interaction.expect(QMessageBox::Ok);
    fixture.interaction.expect(QMessageBox::Yes);
    window->loadProject(QStringLiteral("Shop"));
    // The 3 counts a.txt, b.txt and c.txt, which lie directly in _files. d.txt is already two
    // folders down and is not counted.
    QCOMPARE(boxTexts(fixture.interaction),
             QStringList({QStringLiteral("Found 3 files that require moving to subdirectories. Start moving?"),
                          QStringLiteral("2 files moved."),
                          QStringLiteral("There are 1 unbound files left. Remove from disk?")}));
    QCOMPARE(fixture.interaction.boxes().first().title, QStringLiteral("Confirmation"));
    QVERIFY(fixture.interaction.allUsed());

    // The target is object number, then record number: Anna's file goes to 12/1 and Boris's to
    // 12/2.
    QFile a(files.filePath(QStringLiteral("12/1/a.txt")));
    QVERIFY(a.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), QByteArray("A"));
    QVERIFY(QFileInfo::exists(files.filePath(QStringLiteral("12/2/b.txt"))));
    // Stays where it is although the table has no record 5, since the search looks at loose files
    // alone.
    QVERIFY(QFileInfo::exists(files.filePath(QStringLiteral("12/5/d.txt"))));
    QVERIFY(files.entryList(QDir::Files).isEmpty());
    // Removed files go to the desktop trash, whose place follows XDG_DATA_HOME, so a wrong removal
    // can be undone.
    const QString trash = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash/files/c.txt");
    QVERIFY2(QFileInfo::exists(trash), qPrintable(trash));
}

void tst_MainWindowProject::closeProjectForgetsTheProject()
{
    MainWindowFixture fixture;
    const auto shop = makeShop();
    QVERIFY(shop);
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("Shop"));
    MainWindow *window = fixture.start();
    QVERIFY(window->db.isOpen());
    // Shop defines no constants, so one is put in by hand; without it the isEmpty() check below
    // would prove nothing.
    window->structurePane->constants.insert(QStringLiteral("VAT"), QStringLiteral("20"));
    window->closeProject();
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("db")));
    QVERIFY(!window->db.isValid());
    QCOMPARE(window->projectKind, -1);
    QVERIFY(!window->localOpen);
    QVERIFY(window->structurePane->objects.isEmpty());
    QVERIFY(window->structurePane->constants.isEmpty());
    // Nothing opens the closed database again.
    QVERIFY(!window->openDatabase(true).isValid());
    QVERIFY(fixture.interaction.boxes().isEmpty());
}

void tst_MainWindowProject::remoteProjectStartsTheClient_data()
{
    // Both stored forms of the password have to lead to the same plain text in
    // setConnectionParams. The space and the "ö" in it would expose a wrong text encoding on the
    // way.
    QTest::addColumn<bool>("protectedForm");
    QTest::newRow("protected password") << true;
    QTest::newRow("compressed password of older folders") << false;
}

void tst_MainWindowProject::remoteProjectStartsTheClient()
{
    QFETCH(bool, protectedForm);
    MainWindowFixture fixture;
    fakeProtectedStore store;
    FakeNetMaker maker;
    const QString folder = fixture.home.filePath(QStringLiteral("Project/Remote"));
    QVERIFY(QDir().mkpath(folder));
    QVariant stored;
    if (protectedForm) {
        QString text;
        QVERIFY(store.protect(QStringLiteral("pa55 wörd"), text));
        stored = text;
    } else {
        // This form is a byte array of compressed UTF-8, whereas the protected form is stored as a
        // string.
        stored = qCompress(QStringLiteral("pa55 wörd").toUtf8());
    }
    {
        // The block ends the QSettings object, and so writes the file, before start() reads it.
        QSettings ini(folder + QStringLiteral("/Veko6_0.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Properties/Type"), 3);
        ini.setValue(QStringLiteral("Properties/Login"), QStringLiteral("anna"));
        ini.setValue(QStringLiteral("Properties/Dw"), stored);
        ini.setValue(QStringLiteral("Properties/PortR"), 7000);
    }
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("Remote"));
    MainWindow *window = fixture.start();
    FakeNetWorker *client = maker.last();
    QVERIFY(client);
    QVERIFY(client->record()->waitFor(QStringLiteral("lookForHost")));
    QCOMPARE(client->record()->callsOf(QStringLiteral("setConnectionParams")).first().args,
             QVariantList({QStringLiteral("Remote"), QStringLiteral("anna"), QStringLiteral("pa55 wörd")}));
    QCOMPARE(window->portR, 7000);
    // The ini says Type 3, but the kind remains -1 until the server has accepted the login.
    QCOMPARE(window->projectKind, -1);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("db")));
    QCOMPARE(overlayText(window), QStringLiteral("Connecting to project Remote..."));
    stopClient(window);
}

// The class is declared in a .cpp file, so the moc output has to be included below it; without it
// the Q_OBJECT class does not link.
QTEST_MAIN(tst_MainWindowProject)
#include "tst_mainwindowproject.moc"

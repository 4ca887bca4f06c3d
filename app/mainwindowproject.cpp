// Opening and closing a project: its kind, the local database with its start
// statements, the structure, the loose record files and the network client.
#include "app/mainwindow.h"

#include "core/enums.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/sql/startstatements.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "network/netclient.h"
#include "platform/protectedstore.h"
#include "projects/sdibases.h"
#include "projects/sdiresources.h"
#include "ui_mainwindow.h"
#include "widgets/conturedlabel.h"
#include "widgets/windowdragger.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSslSocket>
#include <QThread>
#include <QToolButton>

namespace {
// The project's connection is registered with Qt under this one name: openLocalProject and
// checkDatabase add it, dropDatabase removes it, and openTaskDatabase clones it and refuses it as
// a task's own name.
const QString connectionName = QStringLiteral("db");
const QString databaseFile = QStringLiteral("Veko6_0.vdb");

} // namespace

// Gives -1 when the name is empty, is not a plain folder name or has no folder. A folder without
// the ini file counts as 1, and so does an ini without "Properties/Type"; otherwise the stored
// number is returned unchecked, so callers must expect other values. A stored 2 gives 2, while
// text that is no number gives 0, which loadProject answers with the start page.
int MainWindow::projectType(const QString &name) const
{
    if (name.isEmpty() || !isPlainFolderName(name))
        return -1;
    const QDir root(projectsFolder());
    if (!QFileInfo(root.filePath(name)).isDir())
        return -1;
    const QString ini = root.filePath(name + QLatin1Char('/') + Enums::iniFileName());
    if (!QFileInfo(ini).isFile())
        return 1;
    return QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Properties/Type"), 1).toInt();
}

// Kind 3 goes straight to the network client, kind 1 is opened locally, and kind 2 is tried
// locally first and handed to its server when the database cannot be opened. Any other kind ends
// on the start page.
void MainWindow::loadProject(const QString &name)
{
    ui->toolProjects->setChecked(false);
    debugLine(QStringLiteral("MW:LP"));
    showProgress(true, false, false);
    const int kind = projectType(name);
    if (kind == 3) {
        setProgressText(trText(QStringLiteral("Connecting to project %1...")).arg(name));
        connectToDb(name);
        // The connection goes on after this return, so the progress stays shown instead of being
        // hidden at the end of the method.
        return;
    }
    if (kind == 1 || kind == 2) {
        setProgressText(trText(QStringLiteral("Loading project %1...")).arg(name));
        bool prepared = false;
        // Here `prepared` means that the connection is registered. openProjectOfKind then gives it
        // a new meaning, that the server should be tried. If openLocalProject fails, it stays
        // false and a project of kind 2 ends on the start page.
        localOpen = openLocalProject(name, prepared);
        if (localOpen)
            localOpen = openProjectOfKind(name, kind, prepared);
        if (localOpen) {
            showOpenedProject(name, kind);
        } else if (kind == 1) {
            closeProject();
            showStartPage();
        } else if (prepared) {
            // Another program holds the database: its server serves the project.
            setProgressText(trText(QStringLiteral("Connecting to project %1...")).arg(name));
            connectToDb(name);
            return;
        } else {
            showStartPage();
        }
    } else {
        showStartPage();
    }
    if (localOpen)
        checkLooseFiles(name);
    hideProgress();
    if (basesPane && basesPane->isVisible())
        basesPane->hide();
}

// The database and the structure; for a multi-user project `prepared` stays
// set only when its database could not be opened.
bool MainWindow::openProjectOfKind(const QString &name, int kind, bool &prepared)
{
    bool structureRead = false;
    const bool opened = structurePane && structurePane->openStructure(name, structureRead, kind == 1);
    // openDatabase drops the connection when opening or the start statements fail, so an invalid
    // db marks that case. With kind 2, a structure that failed while db is still valid gives
    // false, and no server is asked.
    prepared = kind == 2 && !opened && !db.isValid();
    return opened;
}

// Called once openProjectOfKind has returned true, which it does only with a structure pane; that
// is why structurePane is used here without a check.
void MainWindow::showOpenedProject(const QString &name, int kind)
{
    restoreGeometries(name);
    projectKind = kind;
    settings.lastProject = name;
    setWindowTitle(name + QStringLiteral(" - ") + Enums::programTitle());
    showProjectLabel(name);
    showProjectKind(kind);
    // A failed write is only reported: the project stays open, but its name is not stored for
    // later.
    if (!Settings::writeIniValue(iniPath(), QStringLiteral("DB"), name))
        message(trText(QStringLiteral("Error writing to configuration file")));
    if (kind == 1)
        structurePane->fillStructureTree(-1, true, false);
    createUi();
    // A single-user project without objects opens in the constructor, any
    // other on the home pane: the projects pane left the main area empty.
    if (kind == 1 && structurePane->objects.isEmpty())
        openStruct(false);
    else
        showStartPage();
}

void MainWindow::showStartPage()
{
    showNews(false, QByteArray());
    showHomePane();
}

void MainWindow::showProjectLabel(const QString &name)
{
    // The minimum width is the sum of both texts as drawn: a name of 80 pixels beside a title of
    // 120 gives 200.
    headerInfo->setText(name);
    dragger->setMinimumWidth(headerInfo->fontMetrics().horizontalAdvance(name)
                             + headerTitle->fontMetrics().horizontalAdvance(headerTitle->text()));
}

// Record files left at the top of "_files" by older versions: moved into their
// record folders, and what no record names offered for the trash.
void MainWindow::checkLooseFiles(const QString &name)
{
    setProgressText(trText(QStringLiteral("Checking files...")));
    const QDir files(projectDir(name).filePath(Str::filesSuffix()));
    if (!QFileInfo(files.path()).isDir())
        return;
    // Lists only the files lying directly in the folder; those already in subfolders are not
    // counted.
    QStringList loose = files.entryList(QDir::Files, QDir::Name);
    if (loose.isEmpty())
        return;
    const QString title = trText(QStringLiteral("Confirmation"));
    if (askYesNo(title,
                 trText(QStringLiteral("Found %1 files that require moving to subdirectories. Start moving?"))
                     .arg(loose.size()),
                 true)
        == QMessageBox::Yes) {
        setProgressText(trText(QStringLiteral("Moving files...")));
        const int moved = structurePane->moveFilesToFieldFolders(name, loose);
        messageBox(trText(QStringLiteral("%1 files moved.")).arg(moved), 2);
        // The list is read again because moved files have left this level: with 9 of 12 moved, the
        // next question speaks of 3.
        loose = files.entryList(QDir::Files, QDir::Name);
    }
    if (loose.isEmpty())
        return;
    if (askYesNo(title, trText(QStringLiteral("There are %1 unbound files left. Remove from disk?")).arg(loose.size()),
                 false)
        != QMessageBox::Yes)
        return;
    for (const QString &file : qAsConst(loose))
        usefulFunctions::recycleExistingFile(files.filePath(file));
}

// Registers the connection and reads the project's settings but does not open the database;
// openDatabase does that later. `prepared` becomes true only on the successful path, so after a
// false return it is false too.
bool MainWindow::openLocalProject(const QString &name, bool &prepared)
{
    prepared = false;
    if (name.isEmpty() || !isPlainFolderName(name))
        return false;
    const QDir root(projectsFolder());
    if (!QFileInfo(root.filePath(name)).isDir())
        return false;
    const QString folder = QFileInfo(root.filePath(name)).absoluteFilePath();
    // The folder exists where the database file may not yet.
    if (!usefulFunctions::isLocalPath(folder)) {
        message(trText(QStringLiteral("Cannot connect to local project on another computer.")));
        return false;
    }

    // Defaults come first, so a project without an ini file or without these keys does not inherit
    // the page size or storage of the project opened before it.
    pageSize = 500;
    fileStorage = storageInfo();
    const QString ini = QDir(folder).filePath(Enums::iniFileName());
    if (QFileInfo(ini).isFile()) {
        QSettings properties(ini, QSettings::IniFormat);
        properties.beginGroup(QStringLiteral("Properties"));
        pageSize = properties.value(QStringLiteral("PageSize"), 500).toInt();
        if (properties.contains(QStringLiteral("SN")))
            fileStorage = settings.storageByName(properties.value(QStringLiteral("SN")).toString());
    }
    applyFileStorage();

    // The old connection has to go before the same name is registered again.
    dropDatabase();
    db = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), connectionName);
    db.setDatabaseName(QDir(folder).filePath(databaseFile));
    prepared = true;
    return true;
}

void MainWindow::dropDatabase()
{
    if (db.isOpen())
        db.close();
    // Qt wants no handle left on a connection when it is removed, so the member is emptied before
    // removeDatabase. Copies handed out by openDatabase, and queries made on them, must be gone by
    // then as well.
    db = QSqlDatabase();
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
}

// Opens the registered connection on first need and returns the open one afterwards. On failure it
// returns an invalid handle and also drops the registration, so another try needs openLocalProject
// or checkDatabase to register it again.
QSqlDatabase MainWindow::openDatabase(bool showMessages)
{
    if (db.isOpen())
        return db;
    // Nothing to open: no local project.
    if (!db.isValid())
        return QSqlDatabase();
    // Connect options count only when set before open. A locked database is waited for up to 1000
    // ms before the call fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    // The key goes to the driver only, never into a statement.
    if (!db.open(QString(), settings.dbKey)) {
        // The error text is taken before dropDatabase, which replaces the handle holding it.
        const QString error = db.lastError().text();
        db.setConnectOptions();
        dropDatabase();
        if (showMessages)
            message(trText(QStringLiteral("Cannot open database")) + QStringLiteral(": ") + error);
        return QSqlDatabase();
    }
    // A connection that opens but fails its start statements is not kept: callers get either a
    // fully set up database or none.
    if (!runStartStatements(db, settings.dbStartStatements)) {
        dropDatabase();
        if (showMessages)
            message(trText(QStringLiteral("Connection impossible")) + QLatin1Char(' ')
                    + trText(QStringLiteral("Database is used by another application.")));
        return QSqlDatabase();
    }
    return db;
}

// Opens a second connection to the project's database under the caller's name, with the same key
// and start statements. After true it stays registered, and the caller has to remove it; after
// false nothing is left under that name.
bool MainWindow::openTaskDatabase(const QString &name)
{
    if (name.isEmpty() || name == connectionName || !QSqlDatabase::contains(connectionName))
        return false;
    // The inner block ends the life of the `task` handle before removeDatabase runs; otherwise Qt
    // would find the connection still in use.
    bool opened = false;
    {
        QSqlDatabase task = QSqlDatabase::cloneDatabase(connectionName, name);
        task.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
        opened = task.open(QString(), settings.dbKey) && runStartStatements(task, settings.dbStartStatements);
        if (!opened)
            task.close();
    }
    if (!opened)
        QSqlDatabase::removeDatabase(name);
    return opened;
}

// The result is true when the check failed: an empty name or a database that cannot be opened
// gives true, a usable one false. The window's own connection is dropped in every case, so an open
// project has to be opened again afterwards.
bool MainWindow::checkDatabase(const QString &name)
{
    dropDatabase();
    if (name.isEmpty() || !isPlainFolderName(name))
        return true;
    db = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), connectionName);
    db.setDatabaseName(QDir(projectsFolder()).filePath(name + QLatin1Char('/') + databaseFile));
    const bool failed = !openDatabase(false).isValid();
    dropDatabase();
    return failed;
}

// False means that there is no ini file to read, and connectToDb then makes no client. A stored
// password that cannot be read is only logged, and the result is still true.
bool MainWindow::readProjectSettings(const QString &name)
{
    const QString ini = projectIniPath(name);
    if (name.isEmpty() || ini.isEmpty() || !QFileInfo(ini).isFile())
        return false;
    QSettings properties(ini, QSettings::IniFormat);
    properties.beginGroup(QStringLiteral("Properties"));
    if (properties.contains(QStringLiteral("Login")))
        login = properties.value(QStringLiteral("Login")).toString();
    if (properties.contains(QStringLiteral("Dw"))) {
        bool readable = true;
        const QString stored = Settings::projectPassword(properties.value(QStringLiteral("Dw")).toByteArray(), &readable);
        if (!readable)
            debugLine(QStringLiteral("project password not readable: %1").arg(protectedStore::current()->lastError()));
        if (!stored.isEmpty())
            password = stored;
    }
    portR = properties.value(QStringLiteral("PortR"), 0).toInt();
    return true;
}

// Only starts the connection and returns before it is made; a failure is handled later in
// setNetStatus. A client that still exists is reused with new parameters, so the thread is set up
// only once for each client.
void MainWindow::connectToDb(const QString &name)
{
    offlineKept = false;
    debugLine(QStringLiteral("SSL: %1").arg(QSslSocket::sslLibraryVersionString()));
    if (!readProjectSettings(name)) {
        debugLine(QStringLiteral("cannot read project settings %1").arg(name));
        return;
    }
    if (!net) {
        netClient *client = makeNetClient(name, settings);
        if (!client) {
            debugLine(QStringLiteral("MW:CTDb no network client"));
            hideProgress();
            return;
        }
        // Set before connectNetSignals, which takes the client from this member.
        net = client;
        connectNetSignals(true);
        // The thread has no parent and frees itself once finished. The client's Finished signal
        // both ends the thread's event loop and schedules the client's deletion. These connections
        // are made before start, or the started signal that runs init could be missed.
        auto *thread = new QThread;
        client->moveToThread(thread);
        connect(thread, &QThread::started, client, &netClient::init);
        connect(client, &netClient::Finished, thread, &QThread::quit);
        connect(client, &netClient::Finished, client, &QObject::deleteLater);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start();
        // Qt applies a priority only to a running thread, so this follows start.
        thread->setPriority(QThread::Priority(settings.networkPriority));
    }
    netStarted = true;
    debugLine(QStringLiteral("MW:CTDb"));
    showProgress(true, false, true);
    setProgressText(trText(QStringLiteral("Connecting to project %1...")).arg(name));
    // Queued in this order to the running network thread.
    netClient *client = net.data();
    // Copied here so that the queued call does not read the window's members from the network
    // thread.
    const QString user = login;
    const QString pass = password;
    QMetaObject::invokeMethod(
        client, [client, name, user, pass] { client->setConnectionParams(name, user, pass); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(client, [client] { client->lookForHost(); }, Qt::QueuedConnection);
}

// Clears the local side only; a running client is left alone, and openBaseManager calls
// stopNetwork right after this. It can be called with nothing open and before the panes exist.
void MainWindow::closeProject()
{
    offlineKept = false;
    doubtfulSave = DoubtfulSave();
    dropDatabase();
    localOpen = false;
    projectKind = -1;
    if (structurePane) {
        structurePane->clearStructure();
        structurePane->constants.clear();
    }
    if (resourcesPane)
        resourcesPane->clear();
}

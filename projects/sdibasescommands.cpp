// The commands of the projects pane: create, edit, rename, delete, open and
// optimise projects and connections, and show a project's folder.
#include "projects/sdibases.h"

#include "ui_sdibases.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/settings.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/schema/dboptimizer.h"
#include "formula/usefulfunctions.h"
#include "projects/modalnewprojectconn.h"
#include "projects/modalownbase.h"
#include "projects/modalremotebase.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

namespace {
// A new project's folder gets this file beside its ini. saveDatabase makes it just by opening it
// for reading and writing.
const QString databaseFile = QStringLiteral("Veko6_0.vdb");

QString iniError()
{
    return trText(QStringLiteral("Error writing to configuration file"));
}

QString renameError()
{
    return trText(QStringLiteral("Cannot rename project. Files are used by other application."));
}

QString lockedError()
{
    return trText(QStringLiteral("Database is used by another application."));
}

// The one place the ini path is built, so the code that creates the file, fills it and reads it
// back agrees on its name.
QString iniOf(const QString &folder)
{
    return QDir(folder).filePath(Enums::iniFileName());
}

// Writes a local project's settings. checkSettingsWritten reads the same four keys back, so a key
// added or renamed here must change there too.
void writeOwnKeys(QSettings &ini, const dbOwn &base)
{
    ini.beginGroup(Str::groupProperties());
    ini.setValue(QString(Str::keyType()), base.type);
    ini.setValue(QStringLiteral("PageSize"), base.pageSize);
    ini.setValue(QStringLiteral("AutoArchive"), base.autoArchive);
    ini.setValue(Str::keyPortR(), base.port);
    ini.endGroup();
    // QSettings otherwise delays the write, and a status() asked right after would not yet show a
    // failure.
    ini.sync();
}

// Expects the password already protected by the caller; conn.password itself is not looked at. The
// type key is not written here, so an edit keeps the stored one, and the caller has to call sync()
// before asking for the status.
void writeConnectionKeys(QSettings &ini, const dbRemote &conn, const QByteArray &password)
{
    ini.beginGroup(Str::groupProperties());
    ini.setValue(QStringLiteral("Name"), conn.name);
    ini.setValue(QStringLiteral("Login"), conn.login);
    ini.setValue(Str::keyDw(), password);
    ini.setValue(Str::keyPortR(), conn.port);
    ini.endGroup();
}

// Null when nothing is selected, which the callers test before using the item.
QListWidgetItem *firstSelected(QListWidget *list)
{
    const QList<QListWidgetItem *> items = list->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}
} // namespace

// True only for a direct child of the projects folder. With the root /d/Project, "/d/Project/A"
// passes, while "/d/Project" itself, "/d/Project/A/B" and "/d/Project/../A" are refused. Only path
// text is compared, so the folder need not exist yet; renameFolder relies on that for its target.
bool sdiBases::insideProjects(const QString &folder) const
{
    if (folder.isEmpty())
        return false;
    // Both paths are made absolute and cleaned first. Otherwise a relative path, a ".." or a
    // trailing slash would make equal folders compare as different.
    const QString root = QDir::cleanPath(QFileInfo(projectsFolder()).absoluteFilePath());
    const QFileInfo info(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    return info.absoluteFilePath() != root && QDir::cleanPath(info.absolutePath()) == root;
}

// Gives the folder behind a list entry, or an empty string when it is gone. The failure is already
// reported and the list refilled by then, so callers simply return.
QString sdiBases::entryFolder(const QString &name)
{
    MainHost *host = MainHost::instance();
    const QString folder = host && !unsafeProjectName(name) ? host->projectDir(name, false) : QString();
    // The first test turns away the projects folder itself, which must never pass for one
    // project's folder; the second catches a folder deleted since the list was filled.
    if (insideProjects(folder) && QFileInfo(folder).isDir())
        return folder;
    if (host)
        host->message(trText(QStringLiteral("Project folder not found: %1")).arg(name));
    // The refill may replace the list's items, so callers take the name and type out of an item
    // before they come here.
    fillBases(QString(), false);
    return QString();
}

// Takes bare names, not paths, and resolves both against the projects folder. Edits use it to
// rename an entry, and the import uses it to turn its working folder into a project. It shows no
// message; the caller does.
bool sdiBases::renameFolder(const QString &oldName, const QString &newName)
{
    QDir root(projectsFolder());
    if (unsafeProjectName(newName) || !insideProjects(root.filePath(newName)))
        return false;
    // Never onto a folder that appeared meanwhile, empty or not; a change of
    // case only may meet the folder itself.
    const QFileInfo target(root.filePath(newName));
    const QFileInfo source(root.filePath(oldName));
    // exists() follows symbolic links and is false for a dangling one, hence the separate
    // isSymLink() test.
    if ((target.exists() || target.isSymLink()) && target.canonicalFilePath() != source.canonicalFilePath())
        return false;
    return root.rename(oldName, newName);
}

// Created by opening it for reading and writing, as the database file is.
bool sdiBases::writeNewIni(const QString &folder)
{
    QFile file(iniOf(folder));
    // ReadWrite without Truncate creates a missing file and keeps the content of one already
    // there, so success also shows that the ini can be written.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    file.close();
    return true;
}

void sdiBases::btnCreateClicked()
{
    MainHost *host = MainHost::instance();
    if (!host)
        return;
    host->hidePopUp();
    auto *chooser = new modalNewProjectConn(host);
    connect(chooser, &modalNewProjectConn::NewProject, this, &sdiBases::createProject);
    connect(chooser, &modalNewProjectConn::NewConnection, this, &sdiBases::createConnection);
    host->trackDialog(chooser);
    chooser->styledExec();
}

// Nothing is created on disk here. The folder and its files come into being in saveDatabase, once
// the dialog emits SaveDb.
void sdiBases::createProject()
{
    MainHost *host = MainHost::instance();
    if (!host)
        return;
    auto *dialog = new modalOwnBase(host, projectNames(), false);
    connect(dialog, &modalOwnBase::SaveDb, this, &sdiBases::saveDatabase);
    host->trackDialog(dialog);
    dialog->styledExec();
}

void sdiBases::createConnection()
{
    MainHost *host = MainHost::instance();
    if (!host)
        return;
    auto *dialog = new modalRemoteBase(host, projectNames(), false);
    connect(dialog, &modalRemoteBase::SaveDbConn, this, &sdiBases::saveConnection);
    host->trackDialog(dialog);
    dialog->styledExec();
}

// The page on show, not the type stored in the item, decides between the project dialog and the
// connection dialog.
void sdiBases::editBase()
{
    MainHost *host = MainHost::instance();
    QListWidgetItem *item = firstSelected(ui->listBases);
    if (!host || !item)
        return;
    const QString name = item->text();
    const bool local = ui->stackedWidget->currentWidget() == ui->pageOwn;
    if (entryFolder(name).isEmpty())
        return;
    if (local) {
        // A connection's folder has no database: opening one would create it.
        if (host->checkDatabase(name)) {
            host->message(lockedError());
            return;
        }
        // With onLocalDrive false the edit ends here without a message; connections, handled
        // below, are not held to this.
        if (!onLocalDrive)
            return;
        auto *dialog = new modalOwnBase(host, projectNames(), true);
        dialog->setBase(ownBases.value(name));
        connect(dialog, &modalOwnBase::SaveDb, this, &sdiBases::saveDatabase);
        host->trackDialog(dialog);
        dialog->styledExec();
        return;
    }
    auto *dialog = new modalRemoteBase(host, projectNames(), true);
    dialog->setConn(remoteBases.value(name));
    connect(dialog, &modalRemoteBase::SaveDbConn, this, &sdiBases::saveConnection);
    host->trackDialog(dialog);
    dialog->styledExec();
}

// An edit writes the ini in the folder under its old name and renames afterwards. A new project
// gets its folder, ini and database file in that order, each step stopping the rest on failure,
// and is then opened.
void sdiBases::saveDatabase(bool edit, const QString &oldName, const dbOwn &base)
{
    MainHost *host = MainHost::instance();
    if (!host)
        return;
    if (edit) {
        const QString folder = entryFolder(oldName);
        if (folder.isEmpty())
            return;
        // This object is still alive during the rename below. writeOwnKeys has synced it by then,
        // so its destructor has nothing left to write to the old path.
        QSettings ini(iniOf(folder), QSettings::IniFormat);
        writeOwnKeys(ini, base);
        // Holds the name the folder really has. If renaming A to B fails it stays A, and the check
        // at the end reads the ini where it actually is.
        QString written = oldName;
        if (oldName == base.name) {
            fillBases(base.name, false);
        } else if (renameFolder(oldName, base.name)) {
            written = base.name;
            fillBases(base.name, false);
        } else {
            host->message(renameError());
        }
        // deleteBase takes the kind from this role, so it has to follow a changed type, also when
        // the rename failed and the list was not refilled.
        if (QListWidgetItem *item = firstSelected(ui->listBases))
            item->setData(Qt::UserRole, base.type);
        if (!checkSettingsWritten(written, base))
            host->message(iniError(), this);
        return;
    }

    // An unsafe name gives an empty path, which insideProjects refuses, so projectDir is not even
    // asked about it.
    const QString folder = unsafeProjectName(base.name) ? QString() : host->projectDir(base.name, true);
    if (!insideProjects(folder) || !writeNewIni(folder)) {
        host->message(iniError());
        return;
    }
    QSettings ini(iniOf(folder), QSettings::IniFormat);
    writeOwnKeys(ini, base);
    // Stops before the database file is made and the entry listed.
    if (ini.status() != QSettings::NoError) {
        host->message(iniError());
        return;
    }
    QFile database(QDir(folder).filePath(databaseFile));
    if (!database.open(QIODevice::ReadWrite)) {
        host->message(Str::databaseOperationFailed());
        return;
    }
    database.close();
    fillBases(base.name, false);
    hide();
    host->loadProject(base.name);
}

// Compares the stored settings with those meant to be saved. A missing key counts as its default
// (type 1, page size 500, archive 0, port 0): if a page size of 200 never reached the file, 500 is
// read and the result is false.
bool sdiBases::checkSettingsWritten(const QString &name, const dbOwn &written)
{
    const QString folder = QDir(projectsFolder()).filePath(name);
    dbOwn found;
    found.type = 1;
    if (!unsafeProjectName(name) && QFileInfo(folder).isDir()) {
        QSettings ini(iniOf(folder), QSettings::IniFormat);
        ini.beginGroup(Str::groupProperties());
        found.type = ini.value(QString(Str::keyType()), 1).toInt();
        found.pageSize = ini.value(QStringLiteral("PageSize"), 500).toInt();
        found.autoArchive = ini.value(QStringLiteral("AutoArchive"), 0).toInt();
        found.port = ini.value(Str::keyPortR(), 0).toInt();
    }
    return found.type == written.type && found.pageSize == written.pageSize
           && found.autoArchive == written.autoArchive && found.port == written.port;
}

void sdiBases::saveConnection(bool edit, const QString &oldName, const dbRemote &conn)
{
    MainHost *host = MainHost::instance();
    if (!host)
        return;
    bool isProtected = false;
    // Done before any folder or file is touched, so a refusal leaves the disk as it was, for an
    // edit and a new connection alike.
    const QByteArray password = Settings::projectPasswordBytes(conn.password, &isProtected);
    // Never plain: without protection nothing is written.
    if (!isProtected) {
        host->message(iniError());
        return;
    }
    if (edit) {
        const QString folder = entryFolder(oldName);
        if (folder.isEmpty())
            return;
        {
            // The inner block destroys this object, and with it its hold on the ini, before the
            // folder is renamed.
            QSettings ini(iniOf(folder), QSettings::IniFormat);
            writeConnectionKeys(ini, conn, password);
            ini.sync();
            // A failed write is reported, but the rename and the refill still go ahead.
            if (ini.status() != QSettings::NoError)
                host->message(iniError());
        }
        if (oldName != conn.name && !renameFolder(oldName, conn.name))
            host->message(renameError());
        fillBases(conn.name, false);
        return;
    }

    const QString folder = unsafeProjectName(conn.name) ? QString() : host->projectDir(conn.name, true);
    if (!insideProjects(folder) || !writeNewIni(folder)) {
        host->message(iniError());
        return;
    }
    QSettings ini(iniOf(folder), QSettings::IniFormat);
    // Written only on creation. Type 3 is what deleteBase takes for a connection. The "group/key"
    // form names the same entry as beginGroup() followed by the key.
    ini.setValue(Str::groupProperties() + QLatin1Char('/') + QString(Str::keyType()), 3);
    writeConnectionKeys(ini, conn, password);
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        host->message(iniError());
        return;
    }
    // Unlike a new project, a new connection is only listed: the pane stays open and nothing is
    // loaded.
    fillBases(conn.name, false);
}

void sdiBases::deleteBase()
{
    MainHost *host = MainHost::instance();
    QListWidgetItem *item = firstSelected(ui->listBases);
    if (!host || !item)
        return;
    // Name and kind are copied now because entryFolder may refill the list, and a question follows
    // during which the item is not needed.
    const QString name = item->text();
    const int kind = item->data(Qt::UserRole).toInt();
    const QString folder = entryFolder(name);
    if (folder.isEmpty())
        return;
    const QString text = kind == 3 ? trText(QStringLiteral("Delete connection <b>%1</b>?"))
                                   : trText(QStringLiteral("Delete project <b>%1</b>?"));
    if (host->question(trText(QStringLiteral("Confirmation")), text.arg(name), trText(QStringLiteral("Delete")),
                       trText(QStringLiteral("Cancel")), true)
        != QMessageBox::Yes)
        return;
    // Tested after the question, so that it reflects the moment of deletion rather than the time
    // the user spent reading. Only kind 2 is tested; a connection's folder has no database to ask
    // about.
    if (kind == 2 && host->checkDatabase(name)) {
        host->message(trText(QStringLiteral("Error accessing database.")) + QLatin1Char('\n')
                      + trText(QStringLiteral("Perhaps it is running in VekoManager")));
        return;
    }
    // The last guard before a recursive removal: neither the projects folder itself nor a path
    // outside it may reach the calls below.
    if (!insideProjects(folder))
        return;
    const QDir dir(folder);
    // Permanent removal is tried only when the recycle bin fails. It can stop halfway, so on
    // failure the list is left alone and the entry stays there for another try.
    if (usefulFunctions::moveToRecycleBin(dir) || usefulFunctions::removeFolder(dir))
        fillBases(QString(), false);
    else
        host->messageBox(trText(QStringLiteral("The project is deleted incompletely. Probably some files are open. "
                                               "Close them and retry to delete.")),
                         1);
}

// Serves both pages, as projects and connections are loaded by name in the same way. The pane is
// hidden before loading starts.
void sdiBases::openBase()
{
    MainHost *host = MainHost::instance();
    QListWidgetItem *item = firstSelected(ui->listBases);
    if (!host || !item)
        return;
    const QString name = item->text();
    if (entryFolder(name).isEmpty())
        return;
    hide();
    host->loadProject(name);
}

// Works only on the page of local projects, and only when checkDatabase does not report the
// database as in use.
void sdiBases::optimizeBase()
{
    MainHost *host = MainHost::instance();
    QListWidgetItem *item = firstSelected(ui->listBases);
    if (!host || !item || ui->stackedWidget->currentWidget() != ui->pageOwn)
        return;
    const QString name = item->text();
    if (entryFolder(name).isEmpty())
        return;
    if (host->checkDatabase(name)) {
        host->message(lockedError());
        return;
    }
    DBOptimizer optimizer(host);
    if (optimizer.optimizeProject(name))
        host->messageBox(trText(QStringLiteral("Optimization completed.")), 2);
    else
        host->message(trText(QStringLiteral("Optimization failed.")));
}

void sdiBases::openExplorer()
{
    QListWidgetItem *item = firstSelected(ui->listBases);
    if (!item)
        return;
    const QString folder = entryFolder(item->text());
    if (folder.isEmpty())
        return;
    // fromLocalFile builds a proper file URL from the path, which needs to be absolute to be
    // opened from outside the program.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
}

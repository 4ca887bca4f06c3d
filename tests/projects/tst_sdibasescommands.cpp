/*
 * Runs the commands of a project list pane (create, edit, delete, open, optimize, show in
 * explorer) against real folders under a temporary program folder. A test first makes project
 * folders, then builds the pane, then queues answers for the dialogs it expects, and last clicks a
 * button or invokes a slot. The queued answers run inside that click, so they must be queued
 * before it. Results are read back from three places: the ini and database files on disk, the
 * calls and messages recorded by the fake host, and the pane's own list and selection. The
 * fixtures are rebuilt for each data row, so nothing carries over from one row to the next.
 */
#include "projects/sdibases.h"

#include "core/logger.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "formula/usefulfunctions.h"
#include "platform/recyclebin.h"
#include "resources/vekoresources.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakesystemplatform.h"
#include "tests/support/gui/urlrecorder.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/temphome.h"
#include "tests/support/temptrash.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
// Both texts are compared with the recorded host messages by exact equality, so a change in the
// wording shown to the user has to be repeated here.
const QString iniError = QStringLiteral("Error writing to configuration file");
const QString renameError = QStringLiteral("Cannot rename project. Files are used by other application.");

// The name may go deeper, as in "Shop/Veko6_0.vdb", and an empty name gives the Project folder
// itself, which the vanished-folder tests list.
QString projectPath(const QString &name)
{
    return programPath(QStringLiteral("Project/") + name);
}

// A listed folder: a local project of the kind with a database, or a
// connection (kind 3) with only its ini.
void makeProject(const QString &name, int kind, const QVariantMap &extra = QVariantMap())
{
    // A failed QVERIFY leaves only this helper. The calling test records the failure and goes on
    // with its next line.
    QVERIFY(QDir().mkpath(projectPath(name)));
    if (kind != 3) {
        QFile db(projectPath(name) + QStringLiteral("/Veko6_0.vdb"));
        // Opening for writing is enough to create the file. It stays zero bytes long, and the
        // tests that use it need only its presence.
        QVERIFY(db.open(QIODevice::WriteOnly));
    }
    // QSettings writes its values out when it is destroyed, so the ini is on disk by the time this
    // helper returns and a pane can be built.
    QSettings ini(projectPath(name) + QStringLiteral("/Veko6_0.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Properties/Type"), kind);
    // Keys are given without their group: {"PageSize", 500} is stored as Properties/PageSize. The
    // extras come after Type, so an extra named Type would replace the kind.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        ini.setValue(QStringLiteral("Properties/") + it.key(), it.value());
}

// An absent key gives an invalid QVariant, and toInt() turns that into 0. Only isValid() tells a
// key that was never written from a stored zero.
QVariant iniValue(const QString &name, const QString &key)
{
    return QSettings(projectPath(name) + QStringLiteral("/Veko6_0.ini"), QSettings::IniFormat)
        .value(QStringLiteral("Properties/") + key);
}

// Hidden entries are listed too, so an exact comparison also notices a stray hidden file. Sorting
// by name keeps the order fixed. A missing folder gives an empty list, just as an empty one does.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// QIcon has no comparison of its own, so two icons are drawn at the same size and their pixels
// compared.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

// Callers use the returned pointer at once, so the warning is what tells which widget name was not
// found in which dialog.
template <typename T> T *child(QDialog *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s in %s", name, qPrintable(dialog->objectName()));
    return found;
}

// Fills the project or connection dialog with a name and saves.
std::function<int(QDialog *)> saveAs(const QString &name, std::function<void(QDialog *)> more = {})
{
    // The name and the callback are captured by value because the lambda runs later, during a
    // click, when the arguments of saveAs are long gone.
    return [name, more](QDialog *dialog) {
        auto *edit = child<QLineEdit>(dialog, "editName");
        edit->setText(name);
        // The callback runs with the name filled in and Save not yet pressed, so it can set more
        // fields or change the disk while the dialog is open. It returns void, which QVERIFY and
        // QCOMPARE need, since they leave a function with a plain return.
        if (more)
            more(dialog);
        // click() runs the connected slots before it returns, so result() already holds the code
        // the dialog was closed with.
        child<QToolButton>(dialog, "ctrl_Save")->click();
        return dialog->result();
    };
}

// Only the pointer is captured, so the button name must live until the dialog opens. The callers
// pass string literals, which do.
std::function<int(QDialog *)> choose(const char *button)
{
    return [button](QDialog *dialog) {
        child<QToolButton>(dialog, button)->click();
        return dialog->result();
    };
}

// A bin that refuses, and while it is asked another program puts a file
// where the folder was: the removal fails too.
class racedRecycleBin : public recycleBin
{
public:
    // Constructing the object makes it the current bin and destroying it clears that again, so a
    // test must keep it alive until the deletion has finished.
    racedRecycleBin() { setCurrent(this); }
    ~racedRecycleBin() override { setCurrent(nullptr); }
    bool moveToBin(const QString &path) override
    {
        // The order matters: a file cannot be created at this path while the folder still stands
        // there.
        QDir(path).removeRecursively();
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("in use");
        // Refusing makes the pane fall back to removing the folder itself, the same fallback that
        // the "no trash: removed" row relies on.
        return false;
    }
};
} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the test of the same name, and init() and cleanup() run around every row of it, not just once
// per test.
class tst_sdiBasesCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createProject();
    void createConnection();
    void createFailures_data();
    void createFailures();
    void unprotectedPasswordIsNotWritten();
    void editWithoutRename();
    void singleToMultiUser();
    void editRename_data();
    void editRename();
    void editConnection();
    void withoutLocalDrive();
    void editLockedDatabase();
    void deleteEntry_data();
    void deleteEntry();
    void deleteRefused();
    void openEntry();
    void optimize_data();
    void optimize();
    void explorer();
    void vanishedFolder_data();
    void vanishedFolder();
    void vanishedWhileEditing_data();
    void vanishedWhileEditing();

private:
    void makePane();
    QListWidget *list() { return pane->findChild<QListWidget *>(QStringLiteral("listBases")); }
    QToolButton *button(const char *name) { return pane->findChild<QToolButton *>(QLatin1String(name)); }
    QListWidgetItem *item(const QString &text)
    {
        // Gives null when the list has no such entry. The delete and vanished-folder tests use
        // that to show that an entry has gone.
        const QList<QListWidgetItem *> found = list()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    void select(const QString &text)
    {
        // Selects through the item and not by a mouse click, so no click handler of the list runs.
        // The old selection is cleared first to leave exactly one entry selected.
        QListWidgetItem *it = item(text);
        QVERIFY(it);
        list()->clearSelection();
        it->setSelected(true);
    }
    QString selected() const { return pane->selectedName(); }
    // An ini lying directly in Project belongs to no project. The failure and rename tests check
    // that a save which went wrong, or moved its folder, left none there.
    bool noIniInProjects() const { return !QFileInfo::exists(projectPath(QStringLiteral("Veko6_0.ini"))); }

    // Members are declared in the order they are created, with the pane last. Destruction runs
    // backwards, so the pane goes before the fakes even when cleanup() did not reset them.
    std::unique_ptr<TempHome> home;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<usefulFunctions> functions;
    std::unique_ptr<fakeStorageVolumes> volumes;
    std::unique_ptr<fakeProtectedStore> store;
    std::unique_ptr<logger> log;
    std::unique_ptr<ScriptedInteraction> seam;
    std::unique_ptr<sdiBases> pane;
};

void tst_sdiBasesCommands::initTestCase()
{
    vekoInitResources();
}

void tst_sdiBasesCommands::init()
{
    // The temporary home must exist before programPath() is used on the next line, and it outlives
    // everything else in the fixture.
    home = std::make_unique<TempHome>();
    QVERIFY(QDir().mkpath(programPath(QStringLiteral("Project"))));
    host = std::make_unique<FakeHost>();
    host->font = QApplication::font();
    functions = std::make_unique<usefulFunctions>();
    volumes = std::make_unique<fakeStorageVolumes>();
    // Lists the program folder as a local volume. withoutLocalDrive() clears this list to get the
    // opposite case.
    volumes->roots << programFolder();
    store = std::make_unique<fakeProtectedStore>();
    log = std::make_unique<logger>();
    seam = std::make_unique<ScriptedInteraction>();
}

void tst_sdiBasesCommands::cleanup()
{
    // An answer left in the queue means that an expected dialog never opened, which fails the test
    // even if its own checks passed. The guard covers an init() that stopped before the seam was
    // made.
    if (seam)
        QVERIFY2(seam->allUsed(), "a scripted answer was left");
    // Reverse order of creation: the pane is dropped while the fakes still exist, and the
    // temporary folder goes last.
    pane.reset();
    seam.reset();
    log.reset();
    store.reset();
    volumes.reset();
    functions.reset();
    host.reset();
    home.reset();
}

void tst_sdiBasesCommands::makePane()
{
    // The pane lists the folders it finds, so the tests call makeProject() before this.
    pane = std::make_unique<sdiBases>(nullptr);
    pane->resize(611, 394);
    pane->show();
    // The tests send mouse events and check isVisible(), so they wait until the window is really
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
}

void tst_sdiBasesCommands::createProject()
{
    makeProject(QStringLiteral("Old"), 1);
    makePane();
    // The answers are used in the order queued: the first dialog asks for the kind of entry, the
    // second for its properties.
    seam->expectDialog(choose("toolProject"));
    // The spaces around the name are trimmed: " Shop " ends up as the folder and list entry
    // "Shop".
    seam->expectDialog(saveAs(QStringLiteral(" Shop ")));
    QTest::mouseClick(button("btnCreate"), Qt::LeftButton);

    QCOMPARE(seam->dialogs().size(), 2);
    QCOMPARE(seam->dialogs().at(0).objectName, QStringLiteral("modalNewProjectConn"));
    QCOMPARE(seam->dialogs().at(1).objectName, QStringLiteral("modalOwnBase"));
    QCOMPARE(host->popUps, QStringList({QString()}));
    QCOMPARE(host->trackedDialogs.size(), 2);
    QCOMPARE(entries(projectPath("Shop")), QStringList({"Veko6_0.ini", "Veko6_0.vdb"}));
    // The new database is an empty file at this point.
    QCOMPARE(QFileInfo(projectPath("Shop/Veko6_0.vdb")).size(), 0);
    QCOMPARE(iniValue("Shop", "Type").toInt(), 1);
    QCOMPARE(iniValue("Shop", "PageSize").toInt(), 1000);
    QCOMPARE(iniValue("Shop", "AutoArchive").toInt(), 0);
    QCOMPARE(iniValue("Shop", "PortR").toInt(), 0);
    QCOMPARE(selected(), QStringLiteral("Shop"));
    // A new local project is loaded at once and the pane hides. A new connection, in
    // createConnection(), is only added to the list and selected.
    QVERIFY(!pane->isVisible());
    QCOMPARE(host->loadedProjects, QStringList({"Shop"}));
    QVERIFY(host->messages.isEmpty());
}

void tst_sdiBasesCommands::createConnection()
{
    makePane();
    seam->expectDialog(choose("toolConnection"));
    seam->expectDialog(saveAs(QStringLiteral("Remote"), [](QDialog *dialog) {
        // The two fields are treated differently: " anna " is stored as "anna", while the password
        // " pa55 " keeps its spaces, since they may be part of it.
        child<QLineEdit>(dialog, "editLogin")->setText(QStringLiteral(" anna "));
        child<QLineEdit>(dialog, "editPass")->setText(QStringLiteral(" pa55 "));
    }));
    QTest::mouseClick(button("btnCreate"), Qt::LeftButton);

    QCOMPARE(seam->dialogs().at(1).objectName, QStringLiteral("modalRemoteBase"));
    QCOMPARE(entries(projectPath("Remote")), QStringList({"Veko6_0.ini"}));
    QCOMPARE(iniValue("Remote", "Type").toInt(), 3);
    QCOMPARE(iniValue("Remote", "Name").toString(), QStringLiteral("Remote"));
    QCOMPARE(iniValue("Remote", "Login").toString(), QStringLiteral("anna"));
    QCOMPARE(iniValue("Remote", "PortR").toInt(), 0);
    // Two checks belong together here: the stored bytes do not contain the plain text, and
    // Settings::projectPassword() turns them back into exactly what was typed.
    const QByteArray dw = iniValue("Remote", "Dw").toByteArray();
    QVERIFY(!dw.contains("pa55"));
    QCOMPARE(Settings::projectPassword(dw), QStringLiteral(" pa55 "));
    QCOMPARE(selected(), QStringLiteral("Remote"));
    QCOMPARE(item("Remote")->data(Qt::UserRole).toInt(), 3);
    QVERIFY(pane->isVisible());
    QVERIFY(host->loadedProjects.isEmpty());
}

void tst_sdiBasesCommands::createFailures_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("message");
    // The first column names the file whose place is taken by a folder. A file cannot be opened
    // for writing where a folder of that name exists, so each row stops the creation at a
    // different file.
    QTest::newRow("ini cannot be created") << "Veko6_0.ini" << iniError;
    QTest::newRow("database cannot be created") << "Veko6_0.vdb" << QStringLiteral("Database operation failed");
}

// Another program makes a folder of the name the file needs while the dialog
// is open.
void tst_sdiBasesCommands::createFailures()
{
    QFETCH(QString, blocked);
    QFETCH(QString, message);
    makePane();
    seam->expectDialog(choose("toolProject"));
    seam->expectDialog(saveAs(QStringLiteral("Shop"), [blocked](QDialog *) {
        QVERIFY(QDir().mkpath(projectPath(QStringLiteral("Shop/") + blocked)));
    }));
    QTest::mouseClick(button("btnCreate"), Qt::LeftButton);
    QCOMPARE(host->messages, QStringList({message}));
    QVERIFY(host->loadedProjects.isEmpty());
    QVERIFY(pane->isVisible());
    // Tests isFile() and not mere existence, because in the database row a folder of that name is
    // there.
    QVERIFY(!QFileInfo(projectPath("Shop/Veko6_0.vdb")).isFile());
    QVERIFY(noIniInProjects());
}

void tst_sdiBasesCommands::unprotectedPasswordIsNotWritten()
{
    makeProject(QStringLiteral("Remote"), 3, {{"Login", "anna"}});
    makePane();
    // From here on the store refuses to protect a password, which covers both the new connection
    // and the edit below.
    store->failing = true;
    seam->expectDialog(choose("toolConnection"));
    seam->expectDialog(saveAs(QStringLiteral("Other"), [](QDialog *dialog) {
        child<QLineEdit>(dialog, "editPass")->setText(QStringLiteral("secret"));
    }));
    QTest::mouseClick(button("btnCreate"), Qt::LeftButton);
    QCOMPARE(host->messages, QStringList({iniError}));
    QVERIFY(!QFileInfo::exists(projectPath("Other")));

    // Editing writes nothing either.
    select(QStringLiteral("Remote"));
    seam->expectDialog([](QDialog *dialog) {
        child<QLineEdit>(dialog, "editPass")->setText(QStringLiteral("secret"));
        // The login needs no protection. If it is still "anna" afterwards, the whole save was
        // dropped and not just the password.
        child<QLineEdit>(dialog, "editLogin")->setText(QStringLiteral("boris"));
        child<QToolButton>(dialog, "ctrl_Save")->click();
        return dialog->result();
    });
    QTest::mouseClick(button("btnEdit"), Qt::LeftButton);
    // The host keeps collecting messages, so the first error is still in the list and the edit
    // adds the second.
    QCOMPARE(host->messages, QStringList({iniError, iniError}));
    QCOMPARE(iniValue("Remote", "Login").toString(), QStringLiteral("anna"));
    QVERIFY(!iniValue("Remote", "Dw").isValid());
}

void tst_sdiBasesCommands::editWithoutRename()
{
    makeProject(QStringLiteral("Alpha"), 1);
    // Only the page size is changed in the dialog. AutoArchive and SN must survive, which shows
    // that saving updates the ini and does not replace it.
    makeProject(QStringLiteral("Shop"), 1, {{"PageSize", 500}, {"AutoArchive", 1}, {"SN", "kept"}});
    makePane();
    select(QStringLiteral("Shop"));
    // Captured by reference: the handler fills it during the click below, while this variable is
    // still in scope.
    QString shown;
    seam->expectDialog([&shown](QDialog *dialog) {
        shown = child<QLineEdit>(dialog, "editName")->text();
        child<QSpinBox>(dialog, "spinPage")->setValue(200);
        child<QToolButton>(dialog, "ctrl_Save")->click();
        return dialog->result();
    });
    QTest::mouseClick(button("btnEdit"), Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("Shop"));
    QCOMPARE(host->checkedDatabases, QStringList({"Shop"}));
    QCOMPARE(iniValue("Shop", "PageSize").toInt(), 200);
    QCOMPARE(iniValue("Shop", "AutoArchive").toInt(), 1);
    QCOMPARE(iniValue("Shop", "Type").toInt(), 1);
    QCOMPARE(iniValue("Shop", "PortR").toInt(), 0);
    QCOMPARE(iniValue("Shop", "SN").toString(), QStringLiteral("kept"));
    QCOMPARE(selected(), QStringLiteral("Shop"));
    // The pane's own copy of the settings has to follow the ini, or the next edit would start from
    // the old 500.
    QCOMPARE(pane->ownBases.value("Shop").pageSize, 200);
    QVERIFY(host->messages.isEmpty());
}

void tst_sdiBasesCommands::singleToMultiUser()
{
    makeProject(QStringLiteral("Shop"), 1);
    makePane();
    select(QStringLiteral("Shop"));
    seam->expectDialog([](QDialog *dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "radio_Server"), Qt::LeftButton);
        child<QToolButton>(dialog, "ctrl_Save")->click();
        return dialog->result();
    });
    QTest::mouseClick(button("btnEdit"), Qt::LeftButton);
    // The item is looked up after the save, since a pointer taken earlier could be stale if the
    // list was filled again.
    QListWidgetItem *shop = item("Shop");
    QVERIFY(shop);
    QCOMPARE(iniValue("Shop", "Type").toInt(), 2);
    // makeProject() stored no AutoArchive, so the 2 comes from switching the project to
    // multi-user.
    QCOMPARE(iniValue("Shop", "AutoArchive").toInt(), 2);
    QCOMPARE(shop->data(Qt::UserRole).toInt(), 2);
    QCOMPARE(shop->font().weight(), 75);
    QCOMPARE(iconImage(shop->icon()), iconImage(QIcon(QStringLiteral(":/ctrl/img/ctrl/server.png"))));
    QVERIFY(host->messages.isEmpty());
}

void tst_sdiBasesCommands::editRename_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("occupied"); // what appeared under the new name meanwhile
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("messages");
    // Names the folder where the new page size must be found. When the rename is refused this is
    // the old "Shop": the values are saved although the name stays.
    QTest::addColumn<QString>("folderWithValues");
    QTest::addColumn<QString>("selectedAfter");
    QTest::newRow("free name") << "Store" << "" << "" << QStringList() << "Store" << "Store";
    // The new name differs from the old only in case, so a folder found under it may be the
    // project's own and must not count as occupied.
    QTest::newRow("own name in another case") << "SHOP" << "" << "" << QStringList() << "SHOP" << "SHOP";
    QTest::newRow("empty folder appeared meanwhile")
        << "Store" << "empty" << "" << QStringList{renameError} << "Shop" << "Shop";
    QTest::newRow("non-empty folder appeared meanwhile")
        << "Store" << "file" << "" << QStringList{renameError} << "Shop" << "Shop";
    // The filter "sh" matches "Shop" but not "Store", so after the rename the entry is hidden and
    // nothing is selected.
    QTest::newRow("filter hides the new name") << "Store" << "" << "sh" << QStringList() << "Store" << "";
}

void tst_sdiBasesCommands::editRename()
{
    QFETCH(QString, newName);
    QFETCH(QString, occupied);
    QFETCH(QString, filter);
    QFETCH(QStringList, messages);
    QFETCH(QString, folderWithValues);
    QFETCH(QString, selectedAfter);
    makeProject(QStringLiteral("Shop"), 1, {{"PageSize", 500}});
    makePane();
    if (!filter.isEmpty()) {
        QTest::keyClicks(pane->findChild<QLineEdit *>(QStringLiteral("editFilterName")), filter);
        // Checked before select(): typing the filter has already left "Shop" selected.
        QCOMPARE(selected(), QStringLiteral("Shop"));
    }
    select(QStringLiteral("Shop"));
    seam->expectDialog(saveAs(newName, [occupied, newName](QDialog *dialog) {
        child<QSpinBox>(dialog, "spinPage")->setValue(300);
        if (!occupied.isEmpty())
            QVERIFY(QDir().mkpath(projectPath(newName)));
        if (occupied == QLatin1String("file")) {
            QFile file(projectPath(newName + QStringLiteral("/other.txt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }));
    QTest::mouseClick(button("btnEdit"), Qt::LeftButton);
    QCOMPARE(host->messages, messages);
    QCOMPARE(iniValue(folderWithValues, "PageSize").toInt(), 300);
    QCOMPARE(selected(), selectedAfter);
    // A folder that was in the way must keep its own content, with nothing moved into it.
    // Otherwise the old folder must be gone, except for "SHOP": where the file system ignores
    // case, "Shop" still finds the renamed folder.
    if (!occupied.isEmpty())
        QCOMPARE(entries(projectPath(newName)),
                 occupied == QLatin1String("file") ? QStringList{"other.txt"} : QStringList());
    else if (newName.compare(QStringLiteral("Shop"), Qt::CaseInsensitive) != 0)
        QVERIFY(!QFileInfo::exists(projectPath("Shop")));
    QVERIFY(noIniInProjects());
}

void tst_sdiBasesCommands::editConnection()
{
    makeProject(QStringLiteral("Remote"), 3, {{"Login", "anna"}, {"PortR", 4000}});
    makePane();
    select(QStringLiteral("Remote"));
    seam->expectDialog(saveAs(QStringLiteral("Served"), [](QDialog *dialog) {
        QCOMPARE(child<QLineEdit>(dialog, "editLogin")->text(), QStringLiteral("anna"));
        child<QLineEdit>(dialog, "editLogin")->setText(QStringLiteral("boris"));
        child<QLineEdit>(dialog, "editPass")->setText(QStringLiteral("  new  "));
    }));
    QTest::mouseClick(button("btnEdit"), Qt::LeftButton);
    // No database check: it would create a database in the connection's folder.
    QVERIFY(host->checkedDatabases.isEmpty());
    QCOMPARE(entries(projectPath("Served")), QStringList({"Veko6_0.ini"}));
    QCOMPARE(iniValue("Served", "Type").toInt(), 3);
    QCOMPARE(iniValue("Served", "Name").toString(), QStringLiteral("Served"));
    QCOMPARE(iniValue("Served", "Login").toString(), QStringLiteral("boris"));
    // The port is not touched in the dialog, so 4000 must come through both the save and the
    // rename.
    QCOMPARE(iniValue("Served", "PortR").toInt(), 4000);
    QCOMPARE(Settings::projectPassword(iniValue("Served", "Dw").toByteArray()), QStringLiteral("  new  "));
    QCOMPARE(selected(), QStringLiteral("Served"));
    QVERIFY(host->messages.isEmpty());
}

void tst_sdiBasesCommands::withoutLocalDrive()
{
    // Must come before makePane(), so that the pane never sees a local volume.
    volumes->roots.clear();
    makeProject(QStringLiteral("Local"), 1);
    makeProject(QStringLiteral("Remote"), 3);
    makePane();
    select(QStringLiteral("Local"));
    // Calls the slot by name, whatever the state of its button. Without a local volume a local
    // project gets no edit dialog, while a connection, which has no database here, still does.
    QVERIFY(QMetaObject::invokeMethod(pane.get(), "editBase"));
    QVERIFY(seam->dialogs().isEmpty());
    select(QStringLiteral("Remote"));
    // Answers the dialog with Rejected, as if it was cancelled. That it opened at all is what
    // counts.
    seam->expectDialog(QDialog::Rejected);
    QVERIFY(QMetaObject::invokeMethod(pane.get(), "editBase"));
    QCOMPARE(seam->dialogs().size(), 1);
    QCOMPARE(seam->dialogs().first().objectName, QStringLiteral("modalRemoteBase"));
}

void tst_sdiBasesCommands::editLockedDatabase()
{
    makeProject(QStringLiteral("Shop"), 2);
    makePane();
    select(QStringLiteral("Shop"));
    // The lock is checked before the dialog opens, so no answer is queued and the message is the
    // only outcome.
    host->lockedDatabases << QStringLiteral("Shop");
    QTest::mouseClick(button("btnEdit"), Qt::LeftButton);
    QCOMPARE(host->messages, QStringList({"Database is used by another application."}));
    QVERIFY(seam->dialogs().isEmpty());
}

void tst_sdiBasesCommands::deleteEntry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("bin"); // "trash", "failing", "raced"
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("messages");
    // This list starts with the entry for the question, -1, while the messages column leaves the
    // question out. So {-1, 0} goes with a single message.
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<bool>("gone");
    const QString project = QStringLiteral("Delete project <b>Shop</b>?");
    QTest::newRow("single-user to the trash") << 1 << "trash" << false << project << QStringList() << QList<int>{-1}
                                              << true;
    QTest::newRow("connection to the trash")
        << 3 << "trash" << false << "Delete connection <b>Shop</b>?" << QStringList() << QList<int>{-1} << true;
    QTest::newRow("multi-user to the trash") << 2 << "trash" << false << project << QStringList() << QList<int>{-1}
                                             << true;
    QTest::newRow("multi-user held by the server")
        << 2 << "trash" << true << project
        << QStringList{"Error accessing database.\nPerhaps it is running in VekoManager"} << QList<int>{-1, 0}
        << false;
    QTest::newRow("no trash: removed") << 1 << "failing" << false << project << QStringList() << QList<int>{-1}
                                       << true;
    QTest::newRow("neither works")
        << 1 << "raced" << false << project
        << QStringList{"The project is deleted incompletely. Probably some files are open. Close them and retry to "
                       "delete."}
        << QList<int>{-1, 1} << false;
}

void tst_sdiBasesCommands::deleteEntry()
{
    QFETCH(int, kind);
    QFETCH(QString, bin);
    QFETCH(bool, locked);
    QFETCH(QString, question);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, kinds);
    QFETCH(bool, gone);
    // Created for every row. With a failing bin the trash must stay empty, which shows that the
    // folder was removed directly.
    TempTrash trash;
    std::unique_ptr<fakeRecycleBin> failing;
    std::unique_ptr<racedRecycleBin> raced;
    if (bin == QLatin1String("failing")) {
        failing = std::make_unique<fakeRecycleBin>();
        failing->succeeds = false;
    } else if (bin == QLatin1String("raced")) {
        raced = std::make_unique<racedRecycleBin>();
    }
    // A neighbour that must survive the deletion and take over the selection.
    makeProject(QStringLiteral("Alpha"), 1);
    makeProject(QStringLiteral("Shop"), kind);
    makePane();
    select(QStringLiteral("Shop"));
    if (locked)
        host->lockedDatabases << QStringLiteral("Shop");
    QVERIFY(QMetaObject::invokeMethod(pane.get(), "deleteBase"));

    QCOMPARE(host->titles.first(), QStringLiteral("Confirmation"));
    QCOMPARE(host->messages.first(), question);
    QCOMPARE(host->questionButtons.first(), QStringList({"Delete", "Cancel"}));
    QCOMPARE(host->questionDefaults.first(), true);
    // The first message is the question, checked above, so mid(1) leaves what was reported after
    // it.
    QCOMPARE(host->messages.mid(1), messages);
    QCOMPARE(host->messageKinds, kinds);
    // Only a multi-user project is checked for use by others before it is deleted.
    QCOMPARE(host->checkedDatabases, kind == 2 ? QStringList{"Shop"} : QStringList());
    if (gone) {
        QVERIFY(!QFileInfo::exists(projectPath("Shop")));
        QCOMPARE(trash.trashedNames(), bin == QLatin1String("trash") ? QStringList{"Shop"} : QStringList());
        QVERIFY(!item("Shop"));
        QCOMPARE(selected(), QStringLiteral("Alpha"));
    } else if (locked) {
        QVERIFY(QFileInfo(projectPath("Shop/Veko6_0.vdb")).isFile());
        QCOMPARE(selected(), QStringLiteral("Shop"));
    }
    QVERIFY(QFileInfo(projectPath("Alpha/Veko6_0.vdb")).isFile());
}

void tst_sdiBasesCommands::deleteRefused()
{
    TempTrash trash;
    makeProject(QStringLiteral("Shop"), 1);
    makePane();
    select(QStringLiteral("Shop"));
    host->questionAnswer = false;
    QVERIFY(QMetaObject::invokeMethod(pane.get(), "deleteBase"));
    QCOMPARE(host->questionsAsked, 1);
    QVERIFY(QFileInfo(projectPath("Shop/Veko6_0.vdb")).isFile());
    QVERIFY(trash.trashedNames().isEmpty());
}

void tst_sdiBasesCommands::openEntry()
{
    makeProject(QStringLiteral("Alpha"), 1);
    makeProject(QStringLiteral("Shop"), 2);
    makePane();
    QListWidgetItem *shop = item("Shop");
    // The entry must be scrolled into view before its rectangle is taken, or the click could land
    // outside the visible part.
    list()->scrollToItem(shop);
    const QPoint centre = list()->visualItemRect(shop).center();
    // Item views receive mouse events on their viewport, and visualItemRect() uses its
    // coordinates. "Shop" is the second entry, so a pane that simply opened the first one would
    // fail.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(host->loadedProjects, QStringList({"Shop"}));
    QVERIFY(!pane->isVisible());
}

void tst_sdiBasesCommands::optimize_data()
{
    QTest::addColumn<bool>("withObjects");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    QTest::newRow("no objects") << false << "Optimization failed." << 0;
    QTest::newRow("with objects") << true << "Optimization completed." << 2;
}

void tst_sdiBasesCommands::optimize()
{
    QFETCH(bool, withObjects);
    QFETCH(QString, message);
    QFETCH(int, kind);
    // Without objects: a new project, its database made and no structure yet.
    FixtureProject project(QStringLiteral("Shop"));
    if (withObjects) {
        omObject *clients = project.addObject(12, QStringLiteral("Clients"));
        project.addField(clients, 1, 1, QStringLiteral("Name"));
        QVERIFY(project.writeStructure());
    }
    QVERIFY(project.createTables());
    // The fixture lets go of the database before the pane works on the same file.
    project.closeDatabase();
    makePane();
    select(QStringLiteral("Shop"));
    QTest::mouseClick(button("btnOptimize"), Qt::LeftButton);
    QCOMPARE(host->checkedDatabases, QStringList({"Shop"}));
    QCOMPARE(host->messages, QStringList({message}));
    QCOMPARE(host->messageKinds, QList<int>({kind}));
}

void tst_sdiBasesCommands::explorer()
{
    makeProject(QStringLiteral("My Shop"), 1);
    makePane();
    // Must exist before the click, so that the address is recorded and no file manager opens.
    UrlRecorder urls;
    select(QStringLiteral("My Shop"));
    QTest::mouseClick(button("btnExplorer"), Qt::LeftButton);
    QCOMPARE(urls.urls.size(), 1);
    QCOMPARE(urls.urls.first(), QUrl::fromLocalFile(QFileInfo(projectPath("My Shop")).absoluteFilePath()));
    QCOMPARE(urls.urls.first().scheme(), QStringLiteral("file"));
    QVERIFY(!urls.urls.first().toString().startsWith(QLatin1String("file:////")));
}

void tst_sdiBasesCommands::vanishedFolder_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("kind");
    QTest::newRow("edit project") << QByteArray("editBase") << 1;
    QTest::newRow("edit connection") << QByteArray("editBase") << 3;
    QTest::newRow("delete") << QByteArray("deleteBase") << 1;
    QTest::newRow("open") << QByteArray("openBase") << 1;
    QTest::newRow("optimize") << QByteArray("optimizeBase") << 1;
    QTest::newRow("explorer") << QByteArray("openExplorer") << 1;
}

// The folder of the selected entry went away after the list was filled.
void tst_sdiBasesCommands::vanishedFolder()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, kind);
    TempTrash trash;
    UrlRecorder urls;
    makeProject(QStringLiteral("Alpha"), 1);
    makeProject(QStringLiteral("Shop"), kind);
    makePane();
    select(QStringLiteral("Shop"));
    QVERIFY(QDir(projectPath("Shop")).removeRecursively());
    // Taken after the folder is gone, so the comparison at the end shows that the command did not
    // bring it back.
    const QStringList before = entries(projectPath(QString()));
    QVERIFY(QMetaObject::invokeMethod(pane.get(), slot.constData()));
    QCOMPARE(host->messages, QStringList({"Project folder not found: Shop"}));
    QVERIFY(seam->dialogs().isEmpty());
    // The folder is checked before the delete question, so the user is not asked about something
    // that no longer exists.
    QCOMPARE(host->questionsAsked, 0);
    QVERIFY(host->loadedProjects.isEmpty());
    QVERIFY(host->checkedDatabases.isEmpty());
    QVERIFY(urls.urls.isEmpty());
    QVERIFY(trash.trashedNames().isEmpty());
    QVERIFY(!item("Shop"));
    QCOMPARE(selected(), QStringLiteral("Alpha"));
    QCOMPARE(entries(projectPath(QString())), before);
    QVERIFY(pane->isVisible());
}

void tst_sdiBasesCommands::vanishedWhileEditing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("newName");
    QTest::newRow("project, same name") << 1 << "Shop";
    QTest::newRow("project, new name") << 1 << "Store";
    QTest::newRow("connection, new name") << 3 << "Store";
}

void tst_sdiBasesCommands::vanishedWhileEditing()
{
    QFETCH(int, kind);
    QFETCH(QString, newName);
    makeProject(QStringLiteral("Alpha"), 1);
    makeProject(QStringLiteral("Shop"), kind);
    makePane();
    select(QStringLiteral("Shop"));
    // The folder disappears after the edit dialog has opened and just before Save, so a check made
    // only when the command starts would not notice it.
    seam->expectDialog(saveAs(newName, [](QDialog *) { QVERIFY(QDir(projectPath("Shop")).removeRecursively()); }));
    QTest::mouseClick(button("btnEdit"), Qt::LeftButton);
    QCOMPARE(host->messages, QStringList({"Project folder not found: Shop"}));
    // Neither "Shop" nor "Store" may appear. QSettings creates missing folders when it writes an
    // ini, so saving without looking first would bring the project back as a folder without a
    // database.
    QCOMPARE(entries(projectPath(QString())), QStringList({"Alpha"}));
    QCOMPARE(selected(), QStringLiteral("Alpha"));
}

// Creates the QApplication that widgets need. The moc file is included below because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_sdiBasesCommands)
#include "tst_sdibasescommands.moc"

/*
 * Checks the sdiBases pane, which lists the folders under "Project", shows the details of the
 * selected one and enables its buttons and menu by kind. A test writes folders with makeFolder(),
 * builds the pane with makePane() and then reads widgets or the pane's own maps. The order
 * matters, because the pane scans the folders while it is built; later changes need fillBases() or
 * typing in the filter. The scan also writes to disk, as it adds a missing "Type" to a listed
 * project, so some tests read the ini files back. init() and cleanup() set up and remove the
 * temporary home and the fakes around each data row.
 */
#include "projects/sdibases.h"

#include "core/logger.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/fakesystemplatform.h"
#include "tests/support/temphome.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
// A folder under "Project", with a database file when asked and an ini made
// of the given "Properties" lines (none: no ini at all).
void makeFolder(const QString &name, bool database, const QStringList &properties = QStringList(),
                bool ini = false)
{
    // A failed QVERIFY returns only from this helper, but it still marks the running test as
    // failed.
    const QString folder = programPath(QStringLiteral("Project/") + name);
    QVERIFY(QDir().mkpath(folder));
    // Opening for writing is enough to create an empty file; the scan is tested for the file's
    // presence, not its contents.
    if (database) {
        QFile db(folder + QStringLiteral("/Veko6_0.vdb"));
        QVERIFY(db.open(QIODevice::WriteOnly));
    }
    if (ini || !properties.isEmpty()) {
        QFile file(folder + QStringLiteral("/Veko6_0.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // With {"Type=3", "Login=ann"} the section holds these two lines; with no properties only
        // its header is written.
        file.write("[Properties]\n" + properties.join(QLatin1Char('\n')).toUtf8() + "\n");
    }
}

// Tells three cases apart: "<no ini>" without a file, an invalid QVariant for a file without
// "Type", otherwise the stored value. The file is looked for first because QSettings would answer
// the first two alike.
QVariant iniType(const QString &name)
{
    const QString path = programPath(QStringLiteral("Project/") + name + QStringLiteral("/Veko6_0.ini"));
    if (!QFileInfo::exists(path))
        return QStringLiteral("<no ini>");
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("Properties/Type"));
}

// QIcon has no comparison, so two icons are drawn at the same size and their pixels are compared.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}
} // namespace

class tst_sdiBases : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void folders_data();
    void folders();
    void connectionPassword_data();
    void connectionPassword();
    void notProjectsLoggedOnlyWithLogOn();
    void filter();
    void nothingSelected_data();
    void nothingSelected();
    void selectionByKind_data();
    void selectionByKind();
    void networkShareHasNoMenuAndNoCreate();
    void contextMenu();
    void splitterRestoredByNewPane();
    void brokenSplitterKeepsDesignedSizes();
    void equalButtonWidths_data();
    void equalButtonWidths();
    void listIconsFollowTheProgramFont();

private:
    QListWidget *list() { return pane->findChild<QListWidget *>(QStringLiteral("listBases")); }
    QLineEdit *field(const char *name) { return pane->findChild<QLineEdit *>(QLatin1String(name)); }
    QToolButton *button(const char *name) { return pane->findChild<QToolButton *>(QLatin1String(name)); }
    // The match is exact, letter case included. Null tells the caller that the folder is not
    // listed.
    QListWidgetItem *item(const QString &text)
    {
        const QList<QListWidgetItem *> found = list()->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Searches the menus below the pane, so an action's state can be read without opening a menu;
    // null if there is no such action.
    QAction *menuAction(const QString &text)
    {
        for (QMenu *menu : pane->findChildren<QMenu *>())
            for (QAction *action : menu->actions())
                if (action->text() == text)
                    return action;
        return nullptr;
    }
    // The item is scrolled into view first, since a click outside the visible part would miss it.
    // The click goes to the viewport, where an item view receives its mouse events and to which
    // visualItemRect refers.
    void clickItem(const QString &text)
    {
        QListWidgetItem *it = item(text);
        QVERIFY(it);
        list()->scrollToItem(it);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(it).center());
    }

    std::unique_ptr<TempHome> home;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<usefulFunctions> functions;
    std::unique_ptr<fakeStorageVolumes> volumes;
    std::unique_ptr<fakeProtectedStore> store;
    std::unique_ptr<logger> log;
    std::unique_ptr<sdiBases> pane;
    // Folders, fonts, styles and volumes must be set before this call. A second call builds the
    // new pane before the old one is destroyed, because the assignment comes after the
    // construction.
    void makePane(int width = 611)
    {
        pane = std::make_unique<sdiBases>(nullptr);
        pane->resize(width, 394);
        pane->show();
        // Visibility checks and clicks need the pane really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
    }
};

void tst_sdiBases::initTestCase()
{
    vekoInitResources();
}

// Creates whatever the pane relies on, but not the pane, so that a test can still change the fakes
// or add folders.
void tst_sdiBases::init()
{
    home = std::make_unique<TempHome>();
    QVERIFY(QDir().mkpath(programPath(QStringLiteral("Project"))));
    host = std::make_unique<FakeHost>();
    // The pane takes its font from the host; listIconsFollowTheProgramFont replaces it before
    // building the pane.
    host->font = QApplication::font();
    functions = std::make_unique<usefulFunctions>();
    volumes = std::make_unique<fakeStorageVolumes>();
    // Makes the program folder count as lying on a local volume. networkShareHasNoMenuAndNoCreate
    // clears the list to get the opposite.
    volumes->roots << programFolder();
    store = std::make_unique<fakeProtectedStore>();
    log = std::make_unique<logger>();
}

// The pane uses the objects below it, so it goes first, and the home goes last, when nothing can
// write into it any more.
void tst_sdiBases::cleanup()
{
    pane.reset();
    log.reset();
    store.reset();
    volumes.reset();
    functions.reset();
    host.reset();
    home.reset();
}

// One folder per row. `typeAfter` is the "Type" expected in the ini after the scan; the columns
// from `kindText` to `pageSize` are not read for a folder that is not listed.
void tst_sdiBases::folders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("database");
    QTest::addColumn<QStringList>("properties");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("kindText");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("archiveText");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QVariant>("typeAfter");

    const QString local = QStringLiteral(":/ctrl/img/ctrl/local.png");
    const QStringList none;
    // A database alone makes a project: the scan creates the ini with Type 1, and the page size
    // falls back to 500.
    QTest::newRow("database only") << "OnlyDb" << true << none << true << "single-user" << local << "no" << 500
                                   << QVariant(1);
    // Only the missing "Type" is added; the stored page size and archive period are kept.
    QTest::newRow("ini without Type") << "NoType" << true << QStringList{"PageSize=20", "AutoArchive=2"} << true
                                      << "single-user" << local << "weekly" << 20 << QVariant(1);
    // A connection is listed without a database, since Type 3 describes one that lives elsewhere.
    QTest::newRow("connection without database")
        << "Remote" << false << QStringList{"Type=3", "Login=ann"} << true << "remote"
        << ":/ctrl/img/ctrl/connect.png" << "" << 0 << QVariant(3);
    QTest::newRow("multi-user") << "Shared" << true << QStringList{"Type=2", "AutoArchive=1"} << true
                                << "multi-user" << ":/ctrl/img/ctrl/server.png" << "daily" << 500 << QVariant(2);
    // Type 2 needs its database, so the folder is left out and its ini stays as it was.
    QTest::newRow("multi-user without database") << "Lost" << false << QStringList{"Type=2"} << false << ""
                                                 << "" << "" << 0 << QVariant(2);
    QTest::newRow("neither file") << "Empty" << false << none << false << "" << "" << "" << 0
                                  << QVariant(QStringLiteral("<no ini>"));
    // Skipped although it has a database, and no ini is written into it.
    QTest::newRow("import folder") << "_import" << true << none << false << "" << "" << "" << 0
                                   << QVariant(QStringLiteral("<no ini>"));
    // The scan compares this name with letter case, so "_Import" is an ordinary project here.
    QTest::newRow("import folder in other case") << "_Import" << true << none << true << "single-user" << local
                                                 << "no" << 500 << QVariant(1);
    // An unknown kind is shown as single-user, but the stored number is not corrected: 0 stays 0
    // here and 7 stays 7 in the next row.
    QTest::newRow("kind 0") << "Zero" << true << QStringList{"Type=0"} << true << "single-user" << local << "no"
                            << 500 << QVariant(0);
    QTest::newRow("kind 7") << "Seven" << true << QStringList{"Type=7", "AutoArchive=3"} << true << "single-user"
                            << local << "monthly" << 500 << QVariant(7);
    // The default 500 stands in only for a missing entry. An entry that is present but not a
    // number converts to 0.
    QTest::newRow("page size not a number") << "Abc" << true << QStringList{"Type=1", "PageSize=abc"} << true
                                            << "single-user" << local << "no" << 0 << QVariant(1);
}

// Builds the pane over a single folder and compares the list entry, the pane's maps, the detail
// fields and the ini with the row.
void tst_sdiBases::folders()
{
    QFETCH(QString, name);
    QFETCH(bool, database);
    QFETCH(QStringList, properties);
    QFETCH(bool, listed);
    QFETCH(QString, kindText);
    QFETCH(QString, icon);
    QFETCH(QString, archiveText);
    QFETCH(int, pageSize);
    QFETCH(QVariant, typeAfter);

    makeFolder(name, database, properties);
    makePane();

    QListWidgetItem *it = item(name);
    QCOMPARE(it != nullptr, listed);
    // Compared as text, because QSettings reads ini values back as strings while the row holds a
    // number.
    QCOMPARE(iniType(name).toString(), typeAfter.toString());
    // The folder is the only one, so the pane has no projects exactly when this one is not listed.
    QCOMPARE(pane->noProjects(), !listed);
    if (!listed) {
        QVERIFY(!pane->ownBases.contains(name) && !pane->remoteBases.contains(name));
        return;
    }
    QCOMPARE(iconImage(it->icon()), iconImage(QIcon(icon)));
    // The list entry carries the kind as item data; italic marks a connection and the heavier
    // weight a multi-user project.
    const int kind = it->data(Qt::UserRole).toInt();
    QCOMPARE(it->font().italic(), kind == 3);
    QCOMPARE(it->font().weight(), kind == 2 ? 75 : list()->font().weight());
    clickItem(name);
    if (kind == 3) {
        QVERIFY(pane->remoteBases.contains(name) && !pane->ownBases.contains(name));
        QCOMPARE(pane->remoteBases.value(name).login, QStringLiteral("ann"));
        // The ini has no port entry, which reads as 0.
        QCOMPARE(pane->remoteBases.value(name).port, 0);
        QCOMPARE(field("lineRemoteName")->text(), name);
        QCOMPARE(field("lineRemoteLogin")->text(), QStringLiteral("ann"));
        return;
    }
    // A project belongs to exactly one of the two maps.
    QVERIFY(pane->ownBases.contains(name) && !pane->remoteBases.contains(name));
    QCOMPARE(pane->ownBases.value(name).pageSize, pageSize);
    QCOMPARE(field("lineOwnName")->text(), name);
    QCOMPARE(field("lineOwnType")->text(), kindText);
    QCOMPARE(field("lineOwnArchive")->text(), archiveText);
    QCOMPARE(field("lineOwnPaging")->text(), QString::number(pageSize));
}

void tst_sdiBases::connectionPassword_data()
{
    QTest::addColumn<int>("form"); // 0 protected, 1 older compressed, 2 empty, 3 missing
    QTest::addColumn<QString>("password");
    QTest::newRow("protected") << 0 << QStringLiteral("tiger");
    QTest::newRow("older compressed form") << 1 << QStringLiteral("lion");
    QTest::newRow("empty") << 2 << QString();
    QTest::newRow("missing") << 3 << QString();
}

// Writes the password in one of its stored forms and expects the pane to hold the plain text. An
// empty and a missing entry both give an empty password.
void tst_sdiBases::connectionPassword()
{
    QFETCH(int, form);
    QFETCH(QString, password);
    makeFolder(QStringLiteral("Server"), false, {QStringLiteral("Type=3"), QStringLiteral("Login=bob")});
    {
        QSettings ini(programPath(QStringLiteral("Project/Server/Veko6_0.ini")), QSettings::IniFormat);
        if (form == 0)
            ini.setValue(QStringLiteral("Properties/Dw"), Settings::projectPasswordBytes(password));
        else if (form == 1)
            ini.setValue(QStringLiteral("Properties/Dw"), qCompress(password.toUtf8()));
        else if (form == 2)
            ini.setValue(QStringLiteral("Properties/Dw"), QByteArray());
    }
    makePane();
    QVERIFY(pane->remoteBases.contains(QStringLiteral("Server")));
    QCOMPARE(pane->remoteBases.value(QStringLiteral("Server")).password, password);
    // The page shows no field holding the password.
    if (!password.isEmpty()) {
        for (QLineEdit *edit : pane->findChildren<QLineEdit *>())
            QVERIFY(!edit->text().contains(password));
    }
}

// Two folders that are not projects: "Lost" has an ini without a database, "Empty" has neither.
// They may leave a trace in the log only while logging is on.
void tst_sdiBases::notProjectsLoggedOnlyWithLogOn()
{
    makeFolder(QStringLiteral("Lost"), false, {QStringLiteral("Type=2")});
    makeFolder(QStringLiteral("Empty"), false);
    // Reads the file anew at each call; a log file that does not exist counts as empty.
    auto logText = [this] {
        QFile file(log->logPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    host->logOn = false;
    makePane();
    QCOMPARE(logText(), QString());

    host->logOn = true;
    // Scans the same folders again, so the only difference from the first pass is logOn.
    pane->fillBases(QString(), false);
    const QString text = logText();
    QVERIFY2(text.contains(QStringLiteral(" Has INI, no DB")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(" No INI, no DB")), qPrintable(text));
}

// Covers how typing filters the list, how blanks are taken and how fillBases() resets the filter.
void tst_sdiBases::filter()
{
    makeFolder(QStringLiteral("LAB"), true, {QStringLiteral("Type=1")});
    makeFolder(QStringLiteral("xabc"), true, {QStringLiteral("Type=1")});
    makeFolder(QStringLiteral("a_b"), true, {QStringLiteral("Type=1")});
    makeFolder(QStringLiteral("zab"), true, {QStringLiteral("PageSize=9")}); // listed, so Type gets written
    makeFolder(QStringLiteral("hidden"), true, {QStringLiteral("PageSize=9")});
    makePane();
    QCOMPARE(list()->count(), 5);

    // The construction wrote "Type" into every listed folder; a fresh one
    // hidden by the filter stays as it is.
    makeFolder(QStringLiteral("untouched"), true, {QStringLiteral("PageSize=9")});
    // The filter finds the letters anywhere and ignores case: LAB, xabc and zab contain "ab",
    // while a_b has a character in between.
    QTest::keyClicks(field("editFilterName"), QStringLiteral("ab"));
    QStringList shown;
    for (int row = 0; row < list()->count(); ++row)
        shown << list()->item(row)->text();
    QCOMPARE(shown, (QStringList{"LAB", "xabc", "zab"}));
    // After filtering, the first entry shown becomes the selected one.
    QCOMPARE(pane->selectedName(), QStringLiteral("LAB"));
    // An invalid value means that "Type" is still absent: a folder the filter hides is passed over
    // before anything is written to it.
    QVERIFY(!iniType(QStringLiteral("untouched")).isValid());

    field("editFilterName")->clear();
    // Blanks alone count as no filter. Six entries appear: the five from the start and
    // "untouched", which is now listed for the first time.
    QTest::keyClicks(field("editFilterName"), QStringLiteral("   "));
    QCOMPARE(list()->count(), 6);

    // With true as second argument the filter field is emptied as well, so the named project
    // cannot stay hidden.
    pane->fillBases(QStringLiteral("xabc"), true);
    QVERIFY(field("editFilterName")->text().isEmpty());
    QCOMPARE(pane->selectedName(), QStringLiteral("xabc"));
    // Capital letters sort before small ones, which puts LAB ahead of a_b.
    QCOMPARE(pane->projectNames(), (QStringList{"LAB", "a_b", "hidden", "untouched", "xabc", "zab"}));
}

void tst_sdiBases::nothingSelected_data()
{
    QTest::addColumn<bool>("withProjects");
    QTest::newRow("name not listed") << true;
    QTest::newRow("empty projects folder") << false;
}

// Asks for a name that is not in the list. No other project may be selected in its place, the
// detail fields must be empty and the buttons that act on a project disabled.
void tst_sdiBases::nothingSelected()
{
    QFETCH(bool, withProjects);
    if (withProjects)
        makeFolder(QStringLiteral("One"), true);
    makePane();
    pane->fillBases(QStringLiteral("Missing"), false);
    QCOMPARE(list()->count(), withProjects ? 1 : 0);
    QVERIFY(list()->selectedItems().isEmpty());
    QCOMPARE(pane->selectedName(), QString());
    // The widget's name is passed as the message, so a failure in the loop tells which field it
    // was.
    for (const char *name : {"lineOwnName", "lineOwnPaging", "lineOwnArchive", "lineOwnType", "lineRemoteName",
                             "lineRemoteLogin"})
        QVERIFY2(field(name)->text().isEmpty(), name);
    for (const char *name : {"btnEdit", "btnExport", "btnOptimize"})
        QVERIFY2(!button(name)->isEnabled(), name);
    // Having no selection is not the same as having no projects: with "One" listed this stays
    // false.
    QCOMPARE(pane->noProjects(), !withProjects);
}

// Delete is closed only to the multi-user project; export and optimizing are closed only to the
// connection, which has no database of its own here.
void tst_sdiBases::selectionByKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("optimizeShown");
    QTest::addColumn<bool>("exportEnabled");
    QTest::addColumn<bool>("deleteEnabled");
    QTest::newRow("single-user") << "Alone" << "pageOwn" << true << true << true;
    QTest::newRow("multi-user") << "Office" << "pageOwn" << true << true << false;
    QTest::newRow("connection") << "Server" << "pageRemote" << false << false << true;
}

// Puts one project of each kind into the list and clicks the row's one. The details page, the
// buttons and the menu actions must all follow.
void tst_sdiBases::selectionByKind()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    QFETCH(bool, optimizeShown);
    QFETCH(bool, exportEnabled);
    QFETCH(bool, deleteEnabled);

    // A project with real tables, unlike the empty database file that makeFolder() creates. Its
    // database is closed before the pane looks at the folder.
    FixtureProject alone(QStringLiteral("Alone"));
    QVERIFY(alone.createTables());
    alone.closeDatabase();
    makeFolder(QStringLiteral("Office"), true, {QStringLiteral("Type=2"), QStringLiteral("PageSize=40")});
    makeFolder(QStringLiteral("Server"), false,
               {QStringLiteral("Type=3"), QStringLiteral("Login=bob"), QStringLiteral("PortR=7000")});
    makePane();
    // Start from another entry, so that the click changes the selection.
    pane->fillBases(name == QStringLiteral("Alone") ? QStringLiteral("Server") : QStringLiteral("Alone"), false);
    clickItem(name);

    QCOMPARE(pane->selectedName(), name);
    auto *stack = pane->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(stack->currentWidget()->objectName(), page);
    // isVisible() is true only if the parents are visible too, so it relies on makePane() having
    // shown the pane.
    QCOMPARE(button("btnOptimize")->isVisible(), optimizeShown);
    QCOMPARE(button("btnExport")->isEnabled(), exportEnabled);
    QVERIFY(button("btnEdit")->isEnabled());
    // Checked first, because the next line would otherwise go through a null pointer.
    QVERIFY(menuAction(QStringLiteral("Export")));
    QCOMPARE(menuAction(QStringLiteral("Export"))->isEnabled(), exportEnabled);
    QCOMPARE(menuAction(QStringLiteral("Delete"))->isEnabled(), deleteEnabled);
    if (page == QStringLiteral("pageRemote")) {
        QCOMPARE(field("lineRemoteName")->text(), name);
        QCOMPARE(field("lineRemoteLogin")->text(), QStringLiteral("bob"));
        // The port comes from the ini entry "PortR", so its 7000 must reach the map as a number.
        QCOMPARE(pane->remoteBases.value(name).port, 7000);
    } else {
        QCOMPARE(field("lineOwnName")->text(), name);
        // With the cursor at 0 a name longer than the field shows its beginning, not its end.
        QCOMPARE(field("lineOwnName")->cursorPosition(), 0);
        // Office has PageSize=40 in its ini; Alone is expected to show 500.
        QCOMPARE(field("lineOwnPaging")->text(), name == QStringLiteral("Office") ? QStringLiteral("40")
                                                                                   : QStringLiteral("500"));
    }
}

// When no volume root covers the program folder, the pane creates no menu and disables Create and
// Edit, even though a project is listed. Import stays available.
void tst_sdiBases::networkShareHasNoMenuAndNoCreate()
{
    volumes->roots.clear();
    makeFolder(QStringLiteral("One"), true);
    makePane();
    QVERIFY(pane->findChildren<QMenu *>().isEmpty());
    QVERIFY(!button("btnCreate")->isEnabled());
    QVERIFY(!button("btnEdit")->isEnabled());
    QVERIFY(button("btnImport")->isEnabled());
}

void tst_sdiBases::contextMenu()
{
    makeFolder(QStringLiteral("Office"), true, {QStringLiteral("Type=2")});
    makeFolder(QStringLiteral("Plain"), true);
    makePane();
    QCOMPARE(list()->count(), 2);

    // A shown menu is recorded and closed at once, so nothing waits on it.
    QStringList opened;
    QList<bool> deleteStates;
    // Armed before the request, because the request returns only after the menu has closed. The
    // timer fires inside the menu's own event loop, notes the texts and the state of Delete, and
    // closes the menu, which lets the request return.
    auto watch = [&] {
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                QStringList texts;
                for (QAction *action : menu->actions())
                    if (!action->isSeparator())
                        texts << action->text();
                opened << texts.join(QLatin1Char(','));
                deleteStates << menuAction(QStringLiteral("Delete"))->isEnabled();
                menu->close();
            }
        });
    };
    // Two rows do not reach the bottom of the list, so a point 2 pixels above it lies on no item;
    // the next line makes sure of that.
    const QPoint below(5, list()->viewport()->height() - 2);
    QVERIFY(!list()->itemAt(below));
    watch();
    emit list()->customContextMenuRequested(below);
    // Gives the timer time to run and find no open menu.
    QTest::qWait(20);
    QVERIFY(opened.isEmpty());

    // The signal is sent directly, with the centre of the item, in the viewport coordinates that
    // itemAt() also takes.
    for (const QString &name : {QStringLiteral("Office"), QStringLiteral("Plain")}) {
        watch();
        emit list()->customContextMenuRequested(list()->visualItemRect(item(name)).center());
    }
    QCOMPARE(opened, (QStringList{"Open,Edit,Export,Delete", "Open,Edit,Export,Delete"}));
    // Office is multi-user, so Delete is disabled for it; the state has to be renewed for each
    // item, as Plain gets it enabled.
    QCOMPARE(deleteStates, (QList<bool>{false, true}));
    QCOMPARE(menuAction(QStringLiteral("Delete"))->shortcut(), QKeySequence(Qt::Key_Delete));
}

void tst_sdiBases::splitterRestoredByNewPane()
{
    // Wide enough for both sides to move off their minimum.
    makePane(1000);
    auto *splitter = pane->findChild<QSplitter *>(QStringLiteral("splitter"));
    const QList<int> designed = splitter->sizes();
    QList<int> moved = designed;
    // What one side gains the other loses, so the total width stays the same.
    moved[0] += 60;
    moved[1] -= 60;
    splitter->setSizes(moved);
    // Read back because the splitter may limit the move by the minimum sizes; these are the sizes
    // a new pane has to restore.
    moved = splitter->sizes();
    // If nothing had moved, the comparison at the end would pass without proving anything.
    QVERIFY2(moved != designed, qPrintable(QStringLiteral("%1 %2 / %3 %4").arg(designed[0]).arg(designed[1]).arg(moved[0]).arg(moved[1])));
    pane->saveSplitters();
    // Shows that the state went to the program's ini and not just to memory.
    QVERIFY(!QSettings(programPath(QStringLiteral("Veko6_0.ini")), QSettings::IniFormat)
                 .value(QStringLiteral("Splitters/sdiBases_splitter"))
                 .toByteArray()
                 .isEmpty());

    // The same width as before, since a different one would spread the restored sizes differently.
    makePane(1000);
    QCOMPARE(pane->findChild<QSplitter *>(QStringLiteral("splitter"))->sizes(), moved);
}

// Bytes that are no splitter state must be ignored: the new pane opens with the sizes of one that
// had no stored state.
void tst_sdiBases::brokenSplitterKeepsDesignedSizes()
{
    makePane();
    const QList<int> designed = pane->findChild<QSplitter *>(QStringLiteral("splitter"))->sizes();
    // The old pane goes before the entry is written, so it cannot replace the broken value.
    pane.reset();
    // The temporary QSettings is destroyed at the end of the statement and thereby writes the file
    // before the next pane reads it.
    QSettings(programPath(QStringLiteral("Veko6_0.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Splitters/sdiBases_splitter"), QByteArray("not a state"));
    makePane();
    QCOMPARE(pane->findChild<QSplitter *>(QStringLiteral("splitter"))->sizes(), designed);
}

void tst_sdiBases::equalButtonWidths_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("density");
    QTest::newRow("text under icon") << int(Qt::ToolButtonTextUnderIcon) << 2;
    QTest::newRow("icon only") << int(Qt::ToolButtonIconOnly) << 2;
    QTest::newRow("text beside icon") << int(Qt::ToolButtonTextBesideIcon) << 2;
    QTest::newRow("text beside icon, density 5") << int(Qt::ToolButtonTextBesideIcon) << 5;
}

// Buttons of one group share the width of their widest member, so they line up whatever their
// texts are. Style and density are set before the pane is built.
void tst_sdiBases::equalButtonWidths()
{
    QFETCH(int, style);
    QFETCH(int, density);
    functions->setToolButtonStyle(style);
    functions->setDensity(density);
    makePane();
    // Only text beside the icon gets extra room, 3 pixels per step of density: 6 at density 2 and
    // 15 at density 5.
    const int extra = style == Qt::ToolButtonTextBesideIcon ? 3 * density : 0;
    // The groups are measured separately, so a long text in one does not widen the other.
    const QList<QStringList> groups{{"btnCreate", "btnEdit", "btnExport", "btnImport"},
                                    {"btnOptimize", "btnExplorer"}};
    for (const QStringList &group : groups) {
        int widest = 0;
        for (const QString &name : group)
            widest = qMax(widest, button(qPrintable(name))->sizeHint().width());
        for (const QString &name : group)
            QCOMPARE(button(qPrintable(name))->maximumWidth(), widest + extra);
    }
}

// The icon side is nine tenths of the font height, cut to a whole number: a height of 23 would
// give 20.7 and so 20. The font is set on the host before the pane is built, and its 20 pixels
// keep the result independent of the default font's size.
void tst_sdiBases::listIconsFollowTheProgramFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(20);
    host->font = font;
    makePane();
    const int side = int(0.9 * QFontMetrics(font).height());
    QCOMPARE(list()->iconSize(), QSize(side, side));
}

QTEST_MAIN(tst_sdiBases)
#include "tst_sdibases.moc"

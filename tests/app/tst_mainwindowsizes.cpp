/*
 * Checks everything the main window measures, stores and restores: project folders and ini files,
 * dialog sizes and splitter states, the left menu, fonts and the detail card beside a list. The
 * fixture gives each test a home folder of its own; a test writes the ini and the project folder
 * first, then calls start(), and changes the window through its members or its dialogs. What
 * should have been stored is read back with a separate Settings or QSettings object, so the file
 * is tested and not the window's memory. Where layout or data needs the event loop, the tests wait
 * with qWait() or the QTRY macros before they measure.
 */
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/settings.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omfield.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "ui_mainwindow.h"
#include "widgets/captionroom.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSqlQuery>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

namespace {
// Builds the path by itself instead of asking the window, so that it can serve as an independent
// expectation.
QString projectIni(const MainWindowFixture &fixture, const QString &project)
{
    return fixture.home.filePath(QStringLiteral("Project/%1/Veko6_0.ini").arg(project));
}

// Makes only the folder, with no ini in it. The folder matters: for a current project whose folder
// is missing the window gives no ini path. A folder that already exists is no error for mkpath().
void makeProject(const MainWindowFixture &fixture, const QString &project)
{
    QVERIFY(QDir(fixture.home.path()).mkpath(QStringLiteral("Project/") + project));
}

// A left-menu button of a fixed width; a negative width makes one without an
// icon file, whose too small icon cannot be redrawn.
QToolButton *menuButton(QWidget *parent, int width)
{
    auto *button = new QToolButton(parent);
    button->setText(QStringLiteral("x"));
    // The sign only carries the choice of icon: -300 still gives a button 300 pixels wide.
    button->setFixedWidth(qAbs(width));
    if (width > 0)
        button->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/obj_list.png"));
    return button;
}
} // namespace

// Every slot starts its own window in a fresh home folder, so sizes stored by one test cannot
// reach another.
class tst_MainWindowSizes : public QObject
{
    Q_OBJECT

private slots:
    void projectPaths_data();
    void projectPaths();
    void hostServesTheWindow();
    void dialogSizesAndSplittersAreWrittenAtOnce();
    void sizesWithoutProjectGoIntoTheProjectsFolder();
    void settingsOpenAtTheSamePlaceAgain();
    void closingStoresThePaneSplitters();
    void oldLayoutIsConverted();
    void applySizesMeasuresTheWidestButton_data();
    void applySizesMeasuresTheWidestButton();
    void titleFontFollowsTheFontSize_data();
    void titleFontFollowsTheFontSize();
    void optionsDialogSavesAndApplies_data();
    void optionsDialogSavesAndApplies();
    void emptyMenuCollapsesTheLeftPane();
    void splitterStateIsRestored();
    void splitterWithoutGeometryGetsItsShares();
    void clearUiCashedKeepsTheGivenWindow();
    void leftMenuIconsAndGroups();
    void resourceFile_data();
    void resourceFile();
    void isLocal_data();
    void isLocal();
    void textColumnWidth();
    void detailCardFollowsTheFont_data();
    void detailCardFollowsTheFont();
    void wideDetailCardScrolls();
};

// Folder and ini follow different rules. projectDir() falls back to the common "Project" folder
// whenever the asked project cannot be used, even for an empty name. projectIniPath() takes an
// empty name as the current project, and returns an empty path when that project's folder is
// missing.
void tst_MainWindowSizes::projectPaths_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("dir");  // relative to the program folder
    QTest::addColumn<QString>("ini");  // relative to the program folder; empty: none

    QTest::newRow("existing") << "shop" << "shop" << false << "Project/shop" << "Project/shop/Veko6_0.ini";
    QTest::newRow("current by default") << "shop" << "" << false << "Project" << "Project/shop/Veko6_0.ini";
    QTest::newRow("missing not created") << "shop" << "none" << false << "Project" << "";
    // The ini path exists here only because projectDir() is called first and creates the folder.
    QTest::newRow("missing created") << "shop" << "new" << true << "Project/new" << "Project/new/Veko6_0.ini";
    QTest::newRow("no current project") << "" << "" << false << "Project" << "Project/Veko6_0.ini";
    QTest::newRow("current folder gone") << "gone" << "" << false << "Project" << "";
    // A name must be one plain folder below "Project". Both this row and the next ask for creation
    // and still get the fallback.
    QTest::newRow("leads outside") << "shop" << "../shop" << true << "Project" << "";
    QTest::newRow("nested") << "shop" << "shop/sub" << true << "Project" << "";
}

void tst_MainWindowSizes::projectPaths()
{
    QFETCH(QString, current);
    QFETCH(QString, asked);
    QFETCH(bool, create);
    QFETCH(QString, dir);
    QFETCH(QString, ini);

    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("DB"), current);
    makeProject(fixture, QStringLiteral("shop"));
    MainWindow *window = fixture.start();

    const QDir folder = window->projectDir(asked, create);
    // Canonical paths resolve links and "..", so two spellings of one folder compare equal. They
    // are empty for a missing path, which is fine here because each expected folder exists.
    QCOMPARE(QFileInfo(folder.path()).canonicalFilePath(), QFileInfo(fixture.home.filePath(dir)).canonicalFilePath());
    const QString path = window->projectIniPath(asked);
    QCOMPARE(path.isEmpty(), ini.isEmpty());
    // Absolute paths this time: the ini itself may not have been written yet, and a canonical path
    // would then be empty.
    if (!ini.isEmpty())
        QCOMPARE(QFileInfo(path).absoluteFilePath(), QFileInfo(fixture.home.filePath(ini)).absoluteFilePath());
    // A refused name must leave nothing behind on the disk, neither beside the projects nor inside
    // one.
    QVERIFY(!QFileInfo::exists(fixture.home.filePath(QStringLiteral("shop/sub"))));
    QVERIFY(!QFileInfo::exists(fixture.home.filePath(QStringLiteral("Project/shop/sub"))));
    // The program's own ini is a different file from the ini of a project.
    QCOMPARE(MainWindow::iniPath(), fixture.iniPath());
}

// Code that knows only MainHost must see the same data as the window. Each value is set on one
// side and read on the other.
void tst_MainWindowSizes::hostServesTheWindow()
{
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("shop"));
    makeProject(fixture, QStringLiteral("shop"));
    MainWindow *window = fixture.start();

    MainHost *host = MainHost::instance();
    QCOMPARE(host, window->host);
    QCOMPARE(host->mainWidget(), window);
    QCOMPARE(host->menuBarHeight(), window->ui->toolControl->height() + 18);
    QCOMPARE(host->currentProject(), QStringLiteral("shop"));
    QCOMPARE(QFileInfo(host->projectDir(QStringLiteral("shop"), false)).fileName(), QStringLiteral("shop"));

    window->structurePane->objects << menuObject(4, QStringLiteral("Clients"));
    // objSeq holds the order separately from the objects themselves; the host returns it as it
    // stands.
    window->structurePane->objSeq = {4};
    QCOMPARE(host->objById(4), window->structurePane->objects.at(0));
    QCOMPARE(host->objectOrder(), QList<int>({4}));
    window->structurePane->constants.insert(QStringLiteral("city"), QStringLiteral("Riga"));
    QCOMPARE(host->stringConstants(QStringLiteral("city")), QStringLiteral("Riga"));
    // The addresses are compared: the window hands out the pane's own table, not a copy, so later
    // changes to it are seen.
    QCOMPARE(window->stringConstants(), &window->structurePane->constants);

    host->saveDialogSize(QStringLiteral("modalLogin"), 420, 310);
    QCOMPARE(window->dialogSize(QStringLiteral("modalLogin")), QSize(420, 310));
    // A size that was never stored comes back as 0 by 0, which callers can tell from a real one.
    QCOMPARE(host->dialogSize(QStringLiteral("unknown")), QSize(0, 0));
    QCOMPARE(host->programFont().family(), window->settings.fontFamily);
    QCOMPARE(host->programFont().pointSize(), int(window->settings.fontSize));
}

// The values must be in the project's ini as soon as the save calls return, while the window is
// still open.
void tst_MainWindowSizes::dialogSizesAndSplittersAreWrittenAtOnce()
{
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("shop"));
    makeProject(fixture, QStringLiteral("shop"));
    MainWindow *window = fixture.start();

    QCOMPARE(window->dialogSize(QStringLiteral("modalObjList")), QSize(0, 0));
    QVERIFY(window->splitterState(QStringLiteral("sdiObjects_splitter_Main")).isEmpty());

    // State bytes may hold the item separators themselves.
    const QByteArray state("\x00\xff|=a=b|", 8);
    // The state above begins with a zero byte, so its length of 8 is given explicitly; taken as a
    // plain C string it would be empty.
    window->saveDialogSize(QStringLiteral("modalObjList"), 800, 600);
    window->saveSplitterState(QStringLiteral("sdiObjects_splitter_Main"), state);

    Settings reader;
    reader.readWindowStates(projectIni(fixture, QStringLiteral("shop")));
    // Whole tables are compared, so an additional entry fails as well as a missing one.
    const QHash<QString, QSize> sizes{{QStringLiteral("modalObjList"), QSize(800, 600)}};
    const QHash<QString, QByteArray> states{{QStringLiteral("sdiObjects_splitter_Main"), state}};
    QCOMPARE(reader.dialogSizes, sizes);
    QCOMPARE(reader.splitterStates, states);
}

// With no current project the sizes still need a home, and it is the ini directly in the "Project"
// folder.
void tst_MainWindowSizes::sizesWithoutProjectGoIntoTheProjectsFolder()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    window->saveDialogSize(QStringLiteral("modalOptions"), 640, 480);

    Settings reader;
    reader.readWindowStates(fixture.home.filePath(QStringLiteral("Project/Veko6_0.ini")));
    QCOMPARE(reader.dialogSizes.value(QStringLiteral("modalOptions")), QSize(640, 480));
}

// Opened, left and opened again: the settings come back with their size,
// centred over the main window below its header both times.
void tst_MainWindowSizes::settingsOpenAtTheSamePlaceAgain()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    QList<QRect> places;
    // Runs while the dialog is open, notes where it is and leaves it as if cancelled.
    const auto look = [&](QDialog *dialog) {
        places << dialog->geometry();
        return int(QDialog::Rejected);
    };
    // One scripted visit for each openSettings() below; allQueued visits must have been used at
    // the end.
    fixture.interaction.expectDialog(look);
    fixture.interaction.expectDialog(look);
    window->openSettings();
    // The dialog was rejected, yet its size is kept: cancelling discards the options, not the
    // size.
    QVERIFY(window->dialogSize(QStringLiteral("modalOptions")).width() > 0);
    window->openSettings();
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(places.size(), 2);
    QCOMPARE(places.at(1), places.at(0));
    const QRect main = window->geometry();
    // Centres are whole pixels, so two widths of which one is odd and one even can differ by one.
    QVERIFY(qAbs(places.at(1).center().x() - main.center().x()) <= 1);
    QCOMPARE(places.at(1).top(), main.top() + window->menuBarHeight());
}

// Nothing is saved by hand here, so the entries can only come from starting and closing the
// window. The keys join the pane's name and the splitter's name with an underscore.
void tst_MainWindowSizes::closingStoresThePaneSplitters()
{
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("shop"));
    makeProject(fixture, QStringLiteral("shop"));
    fixture.start();
    fixture.closeWindow();

    Settings reader;
    reader.readWindowStates(projectIni(fixture, QStringLiteral("shop")));
    QVERIFY(reader.splitterStates.contains(QStringLiteral("sdiObjects_splitter_Main")));
    QVERIFY(reader.splitterStates.contains(QStringLiteral("sdiObjects_splitter_FormEmailNotifyFields")));
}

// In the old layout "Splitters" and "Geometry" are groups with one key for each window; in the new
// one each is a single value. The conversion also drops entries whose object or form no longer
// exists, which is why the model is filled in before restoreGeometries().
void tst_MainWindowSizes::oldLayoutIsConverted()
{
    MainWindowFixture fixture;
    makeProject(fixture, QStringLiteral("shop"));
    const QString ini = projectIni(fixture, QStringLiteral("shop"));
    {
        // The inner block matters: QSettings writes its pending values when it is destroyed, so
        // the file is complete before the window starts.
        QSettings old(ini, QSettings::IniFormat);
        // The number after "vfl_" must be that of a known form, here 12. "x" is no number, so the
        // next entry is dropped.
        old.setValue(QStringLiteral("Splitters/vfl_12_a"), QByteArray("twelve"));
        old.setValue(QStringLiteral("Splitters/vfl_x_a"), QByteArray("letter"));
        // For "formSdi_" the number names an object. There is no object 7, so this entry goes; the
        // next one, for object 3, stays.
        old.setValue(QStringLiteral("Splitters/formSdi_7_a"), QByteArray("gone"));
        old.setValue(QStringLiteral("Splitters/formSdi_3_b"), QByteArray("three"));
        // A splitter entry needs an underscore and a name after the number, so this one goes
        // although object 3 exists.
        old.setValue(QStringLiteral("Splitters/formSdi_3"), QByteArray("no underscore"));
        // Names without one of the numbered prefixes are not tied to the model and are kept as
        // they are.
        old.setValue(QStringLiteral("Splitters/sdiBases_splitter"), QByteArray("pane"));
        old.setValue(QStringLiteral("Geometry/formModal_3"), QSize(700, 500));
        old.setValue(QStringLiteral("Geometry/formModal_7"), QSize(1, 1));
        // The part after the prefix has to be a number as a whole; "3x" does not pass for 3.
        old.setValue(QStringLiteral("Geometry/formSelect_3x"), QSize(2, 2));
        old.setValue(QStringLiteral("Geometry/formSelect_3"), QSize(650, 450));
        old.setValue(QStringLiteral("Geometry/modalLogin"), QSize(400, 300));
        old.setValue(QStringLiteral("Properties/Type"), 1);
    }
    MainWindow *window = fixture.start();
    sdiObjects *pane = window->structurePane;
    // Only object 3 and form 12 exist, and these two decide which of the entries above survive.
    pane->objects << menuObject(3, QStringLiteral("Clients"));
    pane->forms << new omFormLink(12, QStringLiteral("Orders"), 3);

    // Called by hand with the project's name, because the program's ini names no current project
    // in this test.
    window->restoreGeometries(QStringLiteral("shop"));

    const QHash<QString, QByteArray> states{{QStringLiteral("vfl_12_a"), QByteArray("twelve")},
                                            {QStringLiteral("formSdi_3_b"), QByteArray("three")},
                                            {QStringLiteral("sdiBases_splitter"), QByteArray("pane")}};
    const QHash<QString, QSize> sizes{{QStringLiteral("formModal_3"), QSize(700, 500)},
                                      {QStringLiteral("formSelect_3"), QSize(650, 450)},
                                      {QStringLiteral("modalLogin"), QSize(400, 300)}};
    QCOMPARE(window->settings.splitterStates, states);
    QCOMPARE(window->settings.dialogSizes, sizes);
    // The same names must now be plain keys and no longer groups; a leftover group would mean that
    // the old entries are still in the file.
    QSettings converted(ini, QSettings::IniFormat);
    QVERIFY(!converted.childGroups().contains(QStringLiteral("Splitters")));
    QVERIFY(!converted.childGroups().contains(QStringLiteral("Geometry")));
    QVERIFY(converted.contains(QStringLiteral("Splitters")));
    QVERIFY(converted.contains(QStringLiteral("Geometry")));
    // Settings outside the two groups are not touched by the conversion.
    QCOMPARE(converted.value(QStringLiteral("Properties/Type")).toInt(), 1);

    // Read again from the file, the tables are the same.
    Settings reader;
    reader.readWindowStates(ini);
    QCOMPARE(reader.splitterStates, window->settings.splitterStates);
    QCOMPARE(reader.dialogSizes, window->settings.dialogSizes);
}

// "widest" is the index of the button that must win, "expected" the width stored for it. The
// stored width stops at 500, so 1200 gives 500. In the last row the button of 300 pixels is passed
// over and the one of 120 counts.
void tst_MainWindowSizes::applySizesMeasuresTheWidestButton_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("widest");
    QTest::addColumn<int>("expected");

    QTest::newRow("three buttons") << QList<int>{120, 140, 130} << 1 << 140;
    QTest::newRow("very wide") << QList<int>{1200} << 0 << 500;
    QTest::newRow("button without icon file not measured") << QList<int>{120, -300} << 0 << 120;
}

// Puts buttons of known widths into the left menu and lets applySizes() measure them.
void tst_MainWindowSizes::applySizesMeasuresTheWidestButton()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, widest);
    QFETCH(int, expected);

    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    QList<QToolButton *> buttons;
    for (int width : widths) {
        buttons << menuButton(window->ui->scrollAreaLeftMenuContents, width);
        // The button is taller than the others only where it is widest.
        buttons.last()->setFixedHeight(buttons.size() == widest + 1 ? 44 : 30);
        window->ui->layoutLeftMenu->addWidget(buttons.last());
    }
    window->applySizes();

    // Two results come from the same button: menuButtonWidth from its width and menuWidth from its
    // height. If the height of another button were used, the check of menuWidth would fail, as
    // only the winner is 44 high.
    QCOMPARE(window->menuButtonWidth, expected);
    // Density 1 pads by 2 pixels.
    QCOMPARE(window->menuWidth, 2 + buttons.at(widest)->height());
    QCOMPARE(window->ui->scrollAreaLeftMenu->minimumWidth(), window->menuWidth);
    // The control button is square and as high as the projects button beside it.
    QCOMPARE(window->ui->toolControl->width(), window->ui->toolControl->height());
    QCOMPARE(window->ui->toolControl->height(), window->ui->toolProjects->height());
    // A window left with its updates switched off would no longer repaint.
    QVERIFY(window->updatesEnabled());
}

// The title is not a fixed step smaller than the font: 9 gives 7 and 13 gives 11, both two less,
// but 8 also gives 7 and 14 falls back to 10. The rows sit next to the places where the rule
// changes.
void tst_MainWindowSizes::titleFontFollowsTheFontSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("title");
    QTest::newRow("8") << 8 << 7;
    QTest::newRow("9") << 9 << 7;
    QTest::newRow("13") << 13 << 11;
    QTest::newRow("14") << 14 << 10;
}

void tst_MainWindowSizes::titleFontFollowsTheFontSize()
{
    QFETCH(int, size);
    QFETCH(int, title);
    MainWindowFixture fixture;
    // Must be in the ini before start(), where the window picks up its font size.
    fixture.setIni(QStringLiteral("FS"), size);
    MainWindow *window = fixture.start();
    window->applySizes();
    QCOMPARE(window->headerTitle->styleSheet(), QStringLiteral("QLabel { font-size: %1pt; }").arg(title));
}

// Both rows type 13 into the dialog. Save stores it, and the title follows to 11; Cancel must
// leave the stored 9 and its title of 7.
void tst_MainWindowSizes::optionsDialogSavesAndApplies_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("title");
    QTest::newRow("Save") << "ctrl_Save" << 13 << 11;
    QTest::newRow("Cancel") << "ctrl_Cancel" << 9 << 7;
}

void tst_MainWindowSizes::optionsDialogSavesAndApplies()
{
    QFETCH(QString, button);
    QFETCH(int, stored);
    QFETCH(int, title);
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("FS"), 9);
    MainWindow *window = fixture.start();
    // Gives the title its style for size 9 first, so that the Cancel row has something that must
    // stay unchanged.
    window->applySizes();
    // The steps run later, inside openSettings(). The widgets are found by object name, so
    // renaming them in the dialog breaks this test.
    fixture.interaction.expectDialog([button](QDialog *dialog) {
        dialog->findChild<QSpinBox *>(QStringLiteral("boxFontSize"))->setValue(13);
        dialog->findChild<QToolButton *>(button)->click();
        return dialog->result();
    });
    window->openSettings();
    QVERIFY(fixture.interaction.allUsed());
    // Read from the file by a new object, then compared with the settings in memory: both have to
    // agree.
    QCOMPARE(QSettings(fixture.iniPath(), QSettings::IniFormat).value(QStringLiteral("FS")).toInt(), stored);
    QCOMPARE(int(window->settings.fontSize), stored);
    // The main window's sizes follow at once after a save.
    QCOMPARE(window->headerTitle->styleSheet(), QStringLiteral("QLabel { font-size: %1pt; }").arg(title));
}

// Without any object there is nothing to show on the left, so pane, menu and splitter handle all
// shrink to nothing.
void tst_MainWindowSizes::emptyMenuCollapsesTheLeftPane()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    // Emitting the signal is what makes the window rebuild its menu; changing the pane's lists
    // alone does not show in it.
    emit window->structurePane->StructChanged();

    QCOMPARE(window->ui->layoutLeftMenu->count(), 1); // the stretch alone
    QCOMPARE(window->menuButtonWidth, 0);
    QCOMPARE(window->ui->splitterMain->handleWidth(), 0);
    QCOMPARE(window->ui->splitterMain->widget(0)->maximumWidth(), 0);
    QCOMPARE(window->ui->scrollAreaLeftMenu->maximumWidth(), 0);
}

void tst_MainWindowSizes::splitterStateIsRestored()
{
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("shop"));
    makeProject(fixture, QStringLiteral("shop"));
    MainWindow *window = fixture.start();
    // Wide enough that no pane's minimum width moves the handle.
    window->resize(1800, 700);
    sdiObjects *pane = window->structurePane;
    // One menu entry is needed, since with an empty menu the left pane is collapsed and the handle
    // has no width.
    pane->objects << menuObject(1, QStringLiteral("Clients"));
    pane->objSeq = {1};
    emit pane->StructChanged();
    QSplitter *splitter = window->ui->splitterMain;
    QCOMPARE(splitter->handleWidth(), 9);

    splitter->setSizes({400, 1300});
    // Lets pending layout events run, so that the sizes read next are the final ones.
    QTest::qWait(0);
    // The sizes are read back instead of using 400 and 1300, because the splitter fits the wanted
    // sizes to the room it really has.
    const QList<int> saved = splitter->sizes();
    window->saveMainSplitter();
    // Moves the handle away after saving; otherwise the restored sizes could not be told from
    // untouched ones.
    splitter->setSizes({250, 1450});
    QVERIFY(splitter->sizes() != saved);

    window->updateSplitterWidth();
    QCOMPARE(splitter->sizes(), saved);
    QCOMPARE(splitter->handleWidth(), 9);
}

// With no stored state the left pane gets one seventh of the width, within limits that depend on
// the menu and the window.
void tst_MainWindowSizes::splitterWithoutGeometryGetsItsShares()
{
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("shop"));
    makeProject(fixture, QStringLiteral("shop"));
    MainWindow *window = fixture.start();
    window->resize(1400, 700);
    QTest::qWait(0);
    sdiObjects *pane = window->structurePane;
    pane->objects << menuObject(1, QStringLiteral("A"));
    pane->objSeq = {1};
    emit pane->StructChanged();

    // w/6 against 6 * (w/6): the splitter shares its width one to six.
    const QList<int> sizes = window->ui->splitterMain->sizes();
    QCOMPARE(sizes.size(), 2);
    const int total = sizes.at(0) + sizes.at(1);
    // Multiplying by 7 avoids a division, and the tolerance of 7 equals one pixel of the left
    // pane. For a total of 1391, 199 passes (1393 is 2 off) and 200 fails (1400 is 9 off).
    QVERIFY2(qAbs(sizes.at(0) * 7 - total) <= 7, qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));
    // The left pane may take at most half the window. Its minimum has 27 pixels on top of the
    // menu's width until the handle is first moved.
    QCOMPARE(window->ui->splitterMain->widget(0)->maximumWidth(), window->width() / 2);
    QCOMPARE(window->ui->splitterMain->widget(0)->minimumWidth(), window->menuWidth + 27);

    // A drag keeps the left pane at least as wide as the menu.
    emit window->ui->splitterMain->splitterMoved(10, 1);
    QCOMPARE(window->ui->splitterMain->widget(0)->minimumWidth(), window->menuWidth);
}

// Closes the cached form windows except the one whose id is given.
void tst_MainWindowSizes::clearUiCashedKeepsTheGivenWindow()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    // Guarded pointers, so the test can ask after the call whether a view still exists.
    QList<QPointer<QWidget>> views;
    for (int id : {3, 5, 8}) {
        auto *view = new QWidget(window);
        view->setObjectName(QStringLiteral("viewForm_%1").arg(id));
        window->ui->mainLayout->addWidget(view);
        // The cache finds a view by its id, so the id here has to match the one passed to
        // clearUiCashed().
        window->formWindows.insert(id, view);
        views << view;
    }
    window->clearUiCashed(5);

    QCOMPARE(window->formWindows.keys(), QList<int>({5}));
    // No event has run since the call, so null proves that the views were deleted directly and not
    // just marked for later.
    QVERIFY(views.at(0).isNull());
    QVERIFY(!views.at(1).isNull());
    QVERIFY(views.at(2).isNull());
    QVERIFY(window->basesPane && window->structurePane); // panes stay
}

// Icons depend on what an entry is and how it is shown, and entries with the same group share one
// button that opens a menu.
void tst_MainWindowSizes::leftMenuIconsAndGroups()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    sdiObjects *pane = window->structurePane;
    // Object 1 has no group; objects 2 and 3 both belong to "Work" and so end up behind one
    // button.
    pane->objects << menuObject(1, QStringLiteral("Clients")) << menuObject(2, QStringLiteral("Calls"), QStringLiteral("Work"))
                  << menuObject(3, QStringLiteral("Tasks"), QStringLiteral("Work"));
    auto *table = new omFormLink(10, QStringLiteral("Board"), 1);
    // View 2 gives a form the table icon; the other form keeps its default view and gets the link
    // icon.
    table->view = 2;
    auto *plain = new omFormLink(11, QStringLiteral("Card"), 1);
    pane->forms << table << plain;
    // Objects and forms stand in one common order, so their ids must not collide: 1 to 3 are
    // objects, 10 and 11 forms.
    pane->objSeq = {3, 10, 1, 2, 11};
    emit pane->StructChanged();

    QCOMPARE(window->findChild<QToolButton *>(QStringLiteral("tool_10"))->property("iconSource").toString(),
             QStringLiteral(":/ctrl/img/ctrl/form_table.png"));
    QCOMPARE(window->findChild<QToolButton *>(QStringLiteral("tool_11"))->property("iconSource").toString(),
             QStringLiteral(":/ctrl/img/ctrl/form_link.png"));
    QVERIFY(window->menuButtonWidth > 1);

    // An entry deleted since the menu was built is left out of its group.
    delete pane->objects.takeLast();
    // The object just deleted is number 3, although objSeq and the built menu still know it. A
    // group's button carries no id, so its name is "tool_" with nothing after it.
    auto *group = window->findChild<QToolButton *>(QStringLiteral("tool_"));
    // The click fills the group's menu from the present objects, which leaves only number 2 of the
    // two in "Work".
    QTest::mouseClick(group, Qt::LeftButton);
    QStringList entries;
    for (QAction *action : window->menu->actions())
        entries << action->objectName();
    QCOMPARE(entries, QStringList({QStringLiteral("tool_2")}));
    // Closes the popup before the window goes away.
    window->menu->hide();
}

// A leading "~" marks a copy as opposed to the project's own file. The name is returned without
// it, so only the flag tells the two apart, and the own file wins when both are there.
void tst_MainWindowSizes::resourceFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("own");

    QTest::newRow("own before copy") << QStringList{"logo.png", "~logo.png"} << "logo" << "logo.png" << true;
    QTest::newRow("copy only") << QStringList{"~logo.jpg"} << "logo" << "logo.jpg" << false;
    // Only the last suffix is cut off for the comparison: "my.logo" finds "my.logo.png".
    QTest::newRow("dotted name") << QStringList{"my.logo.png"} << "my.logo" << "my.logo.png" << true;
    QTest::newRow("longer name no match") << QStringList{"logo2.png"} << "logo" << "" << false;
    // The name is compared literally and is not a search pattern.
    QTest::newRow("wildcard matches nothing") << QStringList{"logo.png"} << "*" << "" << false;
    QTest::newRow("none") << QStringList{} << "logo" << "" << false;
}

void tst_MainWindowSizes::resourceFile()
{
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(bool, own);

    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("shop"));
    QDir(fixture.home.path()).mkpath(QStringLiteral("Project/shop/_resource"));
    for (const QString &each : files) {
        // An empty file is enough, as only the names are looked at.
        QFile out(fixture.home.filePath(QStringLiteral("Project/shop/_resource/") + each));
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    MainWindow *window = fixture.start();
    // Starts with the opposite of the expected value, so a call that leaves the flag alone fails
    // the test.
    bool found = !own;
    QCOMPARE(window->resourceFile(name, found), file);
    QCOMPARE(found, own);
    bool hostOwn = !own;
    // The host must give the same name and the same flag as the window.
    QCOMPARE(window->host->resourceFile(name, hostOwn), file);
    QCOMPARE(hostOwn, own);
}

void tst_MainWindowSizes::isLocal_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("localOpen");
    QTest::addColumn<bool>("anyKind");
    QTest::addColumn<bool>("networkKind");

    QTest::newRow("none") << -1 << false << false << false;
    QTest::newRow("single user") << 1 << false << true << true;
    QTest::newRow("multi-user through the client") << 2 << false << true << false;
    QTest::newRow("multi-user held here") << 2 << true << true << true;
    // A remote project is not local even with localOpen set: that flag only matters for kind 2.
    QTest::newRow("remote") << 3 << true << false << false;
}

// The host's isLocal() takes no argument and has to match the stricter form, isLocal(false).
void tst_MainWindowSizes::isLocal()
{
    QFETCH(int, kind);
    QFETCH(bool, localOpen);
    QFETCH(bool, anyKind);
    QFETCH(bool, networkKind);
    MainWindowFixture fixture;
    MainWindow *window = fixture.start(false);
    window->projectKind = kind;
    window->localOpen = localOpen;
    QCOMPARE(window->isLocal(true), anyKind);
    QCOMPARE(window->isLocal(false), networkKind);
    QCOMPARE(window->host->isLocal(), networkKind);
}

// A column is as wide as its text plus a fixed extra, and an empty text is measured as "100 000
// 000.000".
void tst_MainWindowSizes::textColumnWidth()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start(false);
    const QFontMetrics metrics(QFont(window->settings.fontFamily, window->settings.fontSize));
    // The extra is taken from one sample instead of being written down as a number. The checks
    // below then show that it is the same for other texts.
    const int extra = window->textColumnWidth(QStringLiteral("x")) - metrics.horizontalAdvance(QStringLiteral("x"));
    QVERIFY(extra > 0);
    QCOMPARE(window->textColumnWidth(QString()), metrics.horizontalAdvance(QStringLiteral("100 000 000.000")) + extra);
    QCOMPARE(window->textColumnWidth(QStringLiteral("12")), metrics.horizontalAdvance(QStringLiteral("12")) + extra);
}

// Pairs a font with a window width. "fits" decides how strict the test is: true demands the whole
// card in view, false only that nothing is cut inside the scrolled page.
void tst_MainWindowSizes::detailCardFollowsTheFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("fits"); // the card fits the test screen without scrolling
    // The default family, read from a Settings object that has loaded no file.
    const QString program = Settings().fontFamily;
    QTest::newRow("10 at 1024") << program << 10 << 1024 << true;
    QTest::newRow("12 at 1024") << program << 12 << 1024 << true;
    QTest::newRow("12 at 1330") << program << 12 << 1330 << true;
    for (const int size : {8, 10, 12})
        QTest::addRow("%d at 1366", size) << program << size << 1366 << true;
    for (const QString family : {"DejaVu Serif", "DejaVu Sans Mono"})
        for (const int size : {10, 12})
            QTest::addRow("%s %d at 1366", qPrintable(family), size) << family << size << 1366 << true;
    // Wider than two thirds of the screen: the card scrolls, each value whole.
    QTest::newRow("16 at 1366") << program << 16 << 1366 << false;
    QTest::newRow("24 at 1366") << program << 24 << 1366 << false;
}

// The card beside the list shows its captions and values whole, without a
// horizontal scroll bar while it fits, whatever the font of the settings: a
// value as wide as its text needs, beside a same-line field and a files
// column, the card as wide as its page needs.
void tst_MainWindowSizes::detailCardFollowsTheFont()
{
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(int, width);
    QFETCH(bool, fits);
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("FF"), family);
    fixture.setIni(QStringLiteral("FS"), size);
    // The project is written and filled before the pane opens, so that the pane finds its record
    // at once.
    FixtureProject project(QStringLiteral("Shop"));
    omObject *orders = project.addObject(12, QStringLiteral("Orders"));
    project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
    // sameLine puts the field beside the one added before it: Code next to Name, and further down
    // Amount next to Time.
    project.addField(orders, Enums::FT_Number, 6, QStringLiteral("Code"))->sameLine = true;
    project.addField(orders, Enums::FT_Number, 2, QStringLiteral("Number"));
    project.addField(orders, Enums::FT_Date, 3, QStringLiteral("Date"));
    project.addField(orders, Enums::FT_Time, 4, QStringLiteral("Time"));
    project.addField(orders, Enums::FT_Number, 5, QStringLiteral("Amount"))->sameLine = true;
    project.addField(orders, Enums::FT_File, 7, QStringLiteral("Doc"));
    QVERIFY(project.writeStructure() && project.createTables());
    QSqlQuery insert(project.db());
    // The columns carry the field ids, not the order of adding: f6 is Code, which was added
    // second. A date is stored as its Julian day number and a time as four digits. The punctuation
    // in the text has to reach the editor unchanged.
    QVERIFY(insert.exec(QStringLiteral("INSERT INTO t12 (f0, f1, f2, f3, f4, f5, f6) VALUES (1, "
                                       "'R5 semi;colon, comma', 2025123.45, %1, '0905', 98765.5, 7)")
                            .arg(QDate(2025, 12, 31).toJulianDay())));
    formSdi *pane = fixture.openPane(project.name, 12);
    QVERIFY(pane);
    // Resized only after opening, so the card has to adapt to a window that is already laid out.
    fixture.window->resize(width, 768);
    areaDetail *card = pane->card();
    // The record may arrive through the event loop, so the check is repeated until the text is
    // there or the time is up.
    QTRY_COMPARE(card->fieldEditorText(1), QStringLiteral("R5 semi;colon, comma"));
    auto *area = card->findChild<QScrollArea *>(QStringLiteral("scrollArea1"));
    QVERIFY(area && area->isVisible());
    QList<QLabel *> captions = card->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^QLabel__")));
    // Seven fields were added; the file field is not among the six with a caption and a value
    // line.
    QCOMPARE(captions.size(), 6);
    QList<QLineEdit *> values;
    // An editor's name is made of its type and the field id: text and numbers use "line_", dates
    // "date_" and times "time_".
    for (const QString &name : {"line_1", "line_6", "line_2", "date_3", "time_4", "line_5"}) {
        values << card->findChild<QLineEdit *>(name);
        QVERIFY2(values.last() && !values.last()->text().isEmpty(), qPrintable(name));
    }
    // Each caption and value holds its text, the value's in the room the
    // style leaves it (its cursor after it), and lies whole where the user
    // sees it: inside the card's page, and while the page fits, inside the
    // card and not cut by a pane around it.
    const auto faults = [&] {
        QStringList found;
        // A card that fits is held against the visible part of the scroll area, a wider one
        // against the whole page behind it.
        QWidget *seen = fits ? area->viewport() : area->widget();
        // Reports too little room and a cut edge separately, so a failure names the widget and its
        // numbers. mapTo() works only towards a parent, which both choices of "seen" are.
        const auto check = [&](QWidget *widget, int room, int need) {
            const QRect inSeen(widget->mapTo(seen, QPoint(0, 0)), widget->size());
            if (room < need)
                found << QStringLiteral("%1: %2 of %3").arg(widget->objectName()).arg(room).arg(need);
            // visibleRegion() leaves out what parent widgets clip, so it also catches a cut by
            // something outside the scroll area. That would wrongly fail for a card that scrolls,
            // hence the condition.
            if (!seen->rect().contains(inSeen) || (fits && widget->visibleRegion() != QRegion(widget->rect())))
                found << widget->objectName() + QStringLiteral(" cut");
        };
        for (QLabel *label : qAsConst(captions))
            check(label, label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()));
        for (QLineEdit *line : qAsConst(values))
            check(line, lineEditTextRoom(line, line->width()),
                  line->fontMetrics().horizontalAdvance(line->text()) + 1);
        if (fits && area->horizontalScrollBar()->isVisible())
            found << QStringLiteral("the card scrolls");
        return found;
    };
    // The list is built anew on each try, until the layout has settled and no fault is left.
    QTRY_COMPARE(faults(), QStringList());
    // Finally, the size from the settings must have reached every caption and editor, not just the
    // layout.
    for (QWidget *widget : card->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^(QLabel__|line_|date_|time_)"))))
        QCOMPARE(widget->font().pointSize(), size);
}

// A card whose row is wider than the screen allows scrolls, and the window
// keeps its size.
void tst_MainWindowSizes::wideDetailCardScrolls()
{
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("FS"), 10);
    FixtureProject project(QStringLiteral("Shop"));
    omObject *orders = project.addObject(12, QStringLiteral("Orders"));
    // Every field after the first joins the line before it, so all twelve numbers form a single
    // row.
    for (int id = 1; id <= 12; ++id)
        project.addField(orders, Enums::FT_Number, id, QStringLiteral("Number %1").arg(id))->sameLine = id > 1;
    QVERIFY(project.writeStructure() && project.createTables());
    formSdi *pane = fixture.openPane(project.name, 12);
    QVERIFY(pane);
    fixture.window->resize(1330, 768);
    auto *area = pane->card()->findChild<QScrollArea *>(QStringLiteral("scrollArea1"));
    QVERIFY(area);
    // The scroll bar appears only once data and layout have been processed, so this is tried
    // repeatedly.
    QTRY_VERIFY(area->isVisible() && area->horizontalScrollBar()->isVisible());
    // The wide row must not push the window beyond the width it was given.
    QCOMPARE(fixture.window->width(), 1330);
    // Confirms the reason for scrolling: the area is narrower than the least width its page asks
    // for.
    QVERIFY(area->width() < area->widget()->minimumSizeHint().width());
}

QTEST_MAIN(tst_MainWindowSizes)
#include "tst_mainwindowsizes.moc"

/*
 * Runs a MainWindow through Qt Test and checks what a user would see: placement, header, menus,
 * background, dragging, saved settings and archive import. Each test builds its own
 * MainWindowFixture, seeds ini values where it needs them, and then calls start, so the window
 * finds those values when it comes up. It then acts on the window through clicks, events, actions
 * or direct calls, and compares widget state, the log, or the ini file read back after closing.
 * Answers to dialogs are queued on fixture.interaction before the step that opens them. Tests with
 * a _data partner repeat this path for each row.
 */
#include "app/mainwindow.h"
#include "app/vekostyle.h"
#include "designer/structure/sdiobjects.h"
#include "model/omobject.h"
#include "projects/sdibases.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "ui_mainwindow.h"
#include "widgets/conturedlabel.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/windowdragger.h"

#include <QDialog>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// The widget is never shown; it only turns a rectangle into the opaque bytes of saveGeometry. That
// lets the placement rows describe positions no real window could have been left in, such as a
// corner off the screen.
QByteArray geometryBlob(const QRect &rect)
{
    QWidget widget;
    widget.setGeometry(rect);
    return widget.saveGeometry();
}

// The desktop area without panels or task bars. Expected sizes are computed from it instead of
// being written as fixed numbers, so the placement rows fit whatever screen the tests run on.
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// An absent key gives an invalid QVariant, which toBool() turns into false and toString() into an
// empty string. Where absence itself matters, the tests ask contains() instead.
QVariant iniValue(const MainWindowFixture &fixture, const QString &key)
{
    return QSettings(fixture.iniPath(), QSettings::IniFormat).value(key);
}

// Flattens the left menu into "objectName=text" strings in layout order, so that one comparison
// covers order, names and captions. Layout items without a widget, such as spacers, are skipped.
// The static_cast holds only while the widgets in this layout are tool buttons.
QStringList menuNames(MainWindow *window)
{
    QStringList names;
    for (int i = 0; i < window->ui->layoutLeftMenu->count(); ++i)
        if (QWidget *widget = window->ui->layoutLeftMenu->itemAt(i)->widget())
            names << widget->objectName() + QLatin1Char('=') + static_cast<QToolButton *>(widget)->text();
    return names;
}

// The grey-level variance of an image: a blurred picture has less.
double variance(const QImage &image)
{
    // Both sums are gathered in one pass, and the result is the mean of the squares minus the
    // square of the mean. An image half black and half white has mean 127.5 and mean square
    // 32512.5, so 32512.5 - 16256.25 = 16256.25; a plain grey one gives 0. The image must not be
    // empty, as count is the divisor.
    double sum = 0;
    double squares = 0;
    const int count = image.width() * image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double value = qGray(image.pixel(x, y));
            sum += value;
            squares += value * value;
        }
    const double mean = sum / count;
    return squares / count - mean * mean;
}
} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test:
// it fills the rows for the slot of the same name without the suffix, so the two names have to
// change together.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void maximisedStart();
    void closingWritesWindowState_data();
    void closingWritesWindowState();
    void choosersStartFolder_data();
    void choosersStartFolder();
    void restoreShrinksToScreen();
    void header();
    void menuActionsReachTheirSlots();
    void leftMenu();
    void groupMenuListsItsEntries();
    void uncheckMenuClearsExclusiveButtons();
    void background();
    void iconStyleArrangesHeaderLabels_data();
    void iconStyleArrangesHeaderLabels();
    void rightBandDragWidens();
    void draggerDoubleClickToggles();
    void splitterReleaseSavesMainSplitter();
    void archiveOnFirstStart();
    void handOverImportsThroughProjectsPane();
};

void tst_MainWindow::placement_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QRect>("expected");
    const QRect screen = available();
    const int w = screen.width();
    const int h = screen.height();
    // An empty blob stands for a first start. The multiplication comes before the integer
    // division: 1920 x 1040 available gives 1440 x 832.
    QTest::newRow("no settings: 3/4 x 4/5") << QByteArray() << QRect(0, 0, w * 3 / 4, h * 4 / 5);
    QTest::newRow("fits: stays") << geometryBlob(QRect(40, 30, 500, 400)) << QRect(40, 30, 500, 400);
    // The product is cut to whole pixels, not rounded, and the window code has to do the same.
    // With 1366 pixels of width, 1092.8 becomes 1092.
    QTest::newRow("too wide and tall: 80 % at (10,10)")
        << geometryBlob(QRect(40, 30, w + 200, h + 100)) << QRect(10, 10, int(w * 0.8), int(h * 0.8));
    // One pixel too many is enough. Only the width is cut, while the height of 300 survives, yet
    // the corner still moves to (10,10).
    QTest::newRow("only too wide") << geometryBlob(QRect(40, 30, w + 1, 300)) << QRect(10, 10, int(w * 0.8), 300);
    // The limit for the corner is 80 % of the width, not the screen edge. On 1920 pixels the
    // corner is at 1541, past 1536, so the window moves although its size fits.
    QTest::newRow("corner beyond 80 %: moved, size kept")
        << geometryBlob(QRect(int(w * 0.8) + 5, 20, 300, 200)) << QRect(10, 10, 300, 200);
    QTest::newRow("corner left of the screen") << geometryBlob(QRect(-50, 20, 300, 200)) << QRect(10, 10, 300, 200);
}

void tst_MainWindow::placement()
{
    QFETCH(QByteArray, saved);
    QFETCH(QRect, expected);
    MainWindowFixture fixture;
    // For the empty row the key is left out altogether instead of being written with an empty
    // value.
    if (!saved.isEmpty())
        fixture.setIni(QStringLiteral("Si"), saved);
    MainWindow *window = fixture.start(false);
    QCOMPARE(window->size(), expected.size());
    // The (0,0) in the row without settings is only a filler, so the position is compared just for
    // rows that stored one.
    if (!saved.isEmpty())
        QCOMPARE(window->pos(), expected.topLeft());
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window->objectName(), QStringLiteral("mainWindow"));
}

void tst_MainWindow::maximisedStart()
{
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("Pst"), true);
    // With "Pst" set, this rectangle is not where the window appears. It becomes normalGeometry,
    // the place a later restore goes back to, while the window itself fills the available area.
    fixture.setIni(QStringLiteral("Pgm"), QRect(30, 40, 500, 300));
    MainWindow *window = fixture.start();
    QVERIFY(window->maximized);
    QCOMPARE(window->normalGeometry, QRect(30, 40, 500, 300));
    QCOMPARE(window->geometry(), available());
    QVERIFY(window->property("programMaximized").toBool());
    QCOMPARE(window->maximizeAction->text(), QStringLiteral("Restore"));
}

void tst_MainWindow::choosersStartFolder_data()
{
    QTest::addColumn<QString>("stored"); // "-": no "LP"; "%1": the folder below
    QTest::addColumn<bool>("kept");
    QTest::newRow("none stored") << "-" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a folder") << "%1" << true;
    // The parent exists but this folder does not, as after a folder was deleted between two
    // starts.
    QTest::newRow("a folder gone") << "%1/gone" << false;
    // The path exists but is a file, so a check for mere existence would wrongly keep it.
    QTest::newRow("a file") << "%1/file.csv" << false;
}

// The file choosers start in the folder last chosen while it is one, else at
// home; closing hands it on to the next start.
void tst_MainWindow::choosersStartFolder()
{
    QFETCH(QString, stored);
    QFETCH(bool, kept);
    QTemporaryDir outside;
    QFile file(QDir(outside.path()).filePath(QStringLiteral("file.csv")));
    // The file has to be created for real, or the "a file" row would test the same thing as "a
    // folder gone".
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Puts the temporary folder in place of "%1", so "%1/file.csv" becomes a full path. The rows
    // "-" and "" hold no marker and pass through unchanged.
    const QString folder = stored.arg(outside.path());
    MainWindowFixture fixture;
    // Keeps "none stored" apart from "empty": the first has no key at all, the second a key with
    // an empty value.
    if (stored != QLatin1String("-"))
        fixture.setIni(QStringLiteral("LP"), folder);
    MainWindow *window = fixture.start();
    const QString expected = kept ? folder : QDir::homePath();
    QCOMPARE(window->lastFolder(), expected);
    fixture.closeWindow();
    // A stored folder that was turned down is also replaced in the file, so the next start reads
    // the home folder and not the old path.
    QCOMPARE(iniValue(fixture, QStringLiteral("LP")).toString(), expected);
}

void tst_MainWindow::closingWritesWindowState_data()
{
    QTest::addColumn<bool>("maximise");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
}

void tst_MainWindow::closingWritesWindowState()
{
    QFETCH(bool, maximise);
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    window->setGeometry(QRect(20, 25, 450, 350));
    window->lastForm = QStringLiteral("12");
    // Maximising has to come after setGeometry, because the rectangle held at that moment is the
    // one expected back under "Pgm".
    if (maximise)
        window->maximize();
    fixture.closeWindow();

    QCOMPARE(iniValue(fixture, QStringLiteral("Pst")).toBool(), maximise);
    QCOMPARE(iniValue(fixture, QStringLiteral("LF")).toString(), QStringLiteral("12"));
    // No file was chosen: the choosers start at home next time too.
    QCOMPARE(iniValue(fixture, QStringLiteral("LP")).toString(), QDir::homePath());
    if (maximise) {
        QCOMPARE(iniValue(fixture, QStringLiteral("Pgm")).toRect(), QRect(20, 25, 450, 350));
        // The two keys exclude each other: a maximised window leaves "Pgm" without "Si", a normal
        // one "Si" without "Pgm".
        QVERIFY(!QSettings(fixture.iniPath(), QSettings::IniFormat).contains(QStringLiteral("Si")));
    } else {
        QVERIFY(!QSettings(fixture.iniPath(), QSettings::IniFormat).contains(QStringLiteral("Pgm")));
        // The next start comes up where this one was.
        MainWindowFixture next;
        // The second fixture has settings of its own, so the blob is carried over by hand to play
        // the next start.
        next.setIni(QStringLiteral("Si"), iniValue(fixture, QStringLiteral("Si")));
        MainWindow *again = next.start(false);
        QCOMPARE(again->geometry(), QRect(20, 25, 450, 350));
    }
}

void tst_MainWindow::restoreShrinksToScreen()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    window->maximize();
    // maximize() is a toggle: the first call fills the screen and the second restores. Changing
    // normalGeometry in between plants a rectangle that is meant to be larger than the available
    // area, which is what makes the restore shrink it.
    window->normalGeometry = QRect(0, 0, 1000, 700);
    window->maximize();
    QVERIFY(!window->maximized);
    // With 800 x 600 available, 1000 x 700 does not fit and the window comes back as 790 x 590,
    // ten pixels short each way.
    QCOMPARE(window->size(), QSize(available().width() - 10, available().height() - 10));
    QVERIFY(!window->property("programMaximized").toBool());
    QCOMPARE(window->maximizeAction->text(), QStringLiteral("Maximize"));
}

void tst_MainWindow::header()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    // Captions are compared exactly, so the two trailing spaces in "Constructor  " and "Tools  "
    // belong to the expected text.
    const struct {
        const char *name;
        const char *text;
        const char *icon;
    } buttons[] = {
        {"toolProjects", "Projects", ":/ctrl/img/ctrl/projects.png"},
        {"toolConstructor", "Constructor  ", ":/ctrl/img/ctrl/magic.png"},
        {"toolWork", "", ":/tool/img/tool/lan.png"},
        {"toolErrors", "Errors", ":/ctrl/img/ctrl/exclamation.png"},
        {"toolTools", "Tools  ", ":/tool/img/tool/tools.png"},
        {"toolControl", "", ":/ctrl/img/ctrl/more.png"},
    };
    for (const auto &expected : buttons) {
        auto *button = window->findChild<QToolButton *>(QLatin1String(expected.name));
        // The loop has no data row to name the case, so the button name is passed on as the
        // failure message. The check also keeps the lines below from using a null pointer.
        QVERIFY2(button, expected.name);
        QCOMPARE(button->text(), QLatin1String(expected.text));
        QCOMPARE(button->property("iconSource").toString(), QLatin1String(expected.icon));
        QCOMPARE(button->accessibleName(), QStringLiteral("menu"));
    }
    // Without a project only the projects and tools buttons show.
    QVERIFY(window->ui->toolProjects->isVisible());
    QVERIFY(window->ui->toolTools->isVisible());
    QVERIFY(!window->ui->toolConstructor->isVisible());
    QVERIFY(!window->ui->toolErrors->isVisible());
    QVERIFY(!window->ui->toolWork->isVisible());

    // The index counts the layout's items from 0, so adding or removing a header item in front of
    // the dragger shifts it.
    QCOMPARE(window->ui->layoutMainMenu->indexOf(window->dragger), 3);
    QCOMPARE(window->headerTitle->text(), QStringLiteral("VEKOBASE 6.0.7"));
    QVERIFY(window->headerTitle->toolTip().startsWith(QStringLiteral("from ")));
    QCOMPARE(window->dragger->height(), window->ui->toolProjects->height());
    QCOMPARE(window->ui->toolControl->width(), window->ui->toolControl->height());
    QVERIFY(!window->ui->labelVeko->pixmap(Qt::ReturnByValue).isNull());
    // The style sheet wraps the installed style; its metrics are the program style's.
    QCOMPARE(QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize), 24);
    QCOMPARE(window->style->accentColor, QColor(window->settings.color));
}

void tst_MainWindow::menuActionsReachTheirSlots()
{
    MainWindowFixture fixture;
    // Switches on the log that this test reads to see which slot an action reached and with which
    // argument.
    fixture.setIni(QStringLiteral("log"), 1);
    MainWindow *window = fixture.start();
    // Texts are matched exactly, and nullptr comes back when no entry fits. The button must
    // already have its menu.
    const auto actionOf = [](QToolButton *button, const QString &text) -> QAction * {
        for (QAction *action : button->menu()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    };
    // The file is read afresh on each call, because the window goes on writing to it between the
    // checks.
    const auto logText = [&] {
        QFile file(fixture.home.filePath(QStringLiteral("vlog.txt")));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    };

    const struct {
        const char *button;
        const char *action;
        const char *logged;
    } entries[] = {
        {"toolTools", "Settings", "MW openSettings"},
        {"toolTools", "Help", "MW openOnlineHelp"},
        {"toolTools", "Feedback", "MW openFeedback"},
        {"toolTools", "About", "MW openAbout"},
        {"toolConstructor", "String constants", "MW openResources 1"},
        {"toolConstructor", "Project images", "MW openResources 0"},
        {"toolConstructor", "Embedded objects", "MW openEmbedded"},
        {"toolConstructor", "Operations", "MW openStruct 1"},
        {"toolConstructor", "Structure", "MW openStruct 0"},
    };
    // Settings, Feedback and About open their dialogs, in that order; Help
    // without an address says so.
    fixture.interaction.expectDialog(QDialog::Rejected);
    fixture.interaction.expect(QMessageBox::Ok);
    fixture.interaction.expectDialog(QDialog::Rejected);
    fixture.interaction.expectDialog(QDialog::Accepted);
    // The rows run in the order in which the dialog answers were queued, so moving a Tools row
    // means moving its answer as well. The logged strings are all distinct, so an earlier row
    // cannot satisfy the check of a later one in the growing log.
    for (const auto &entry : entries) {
        // findChild also finds hidden widgets. The constructor button is hidden while no project
        // is open, but its actions can still be triggered through the menu.
        auto *button = window->findChild<QToolButton *>(QLatin1String(entry.button));
        QAction *action = actionOf(button, QLatin1String(entry.action));
        QVERIFY2(action, entry.action);
        action->trigger();
        QVERIFY2(logText().contains(QLatin1String(entry.logged)), entry.logged);
    }
    QVERIFY(window->structurePane->isVisible());
    QVERIFY(fixture.interaction.allUsed());
    // Four answers were queued but only three count as dialogs, since the message box for Help is
    // not among them.
    QCOMPARE(fixture.interaction.dialogs().size(), 3);
    QCOMPARE(fixture.interaction.dialogs().at(0).objectName, QStringLiteral("modalOptions"));
    QCOMPARE(fixture.interaction.dialogs().at(1).objectName, QStringLiteral("modalFeedback"));
    QCOMPARE(fixture.interaction.dialogs().at(2).objectName, QStringLiteral("modalAbout"));

    // The pointer is kept over both triggers because the entry renames itself: once it reads
    // "Restore", a search for "Maximize" would find nothing.
    QAction *maximise = actionOf(window->ui->toolControl, QStringLiteral("Maximize"));
    QVERIFY(maximise);
    QCOMPARE(window->ui->toolControl->menu()->defaultAction()->text(), QStringLiteral("Minimize"));
    maximise->trigger();
    QVERIFY(window->maximized);
    QCOMPARE(maximise->text(), QStringLiteral("Restore"));
    maximise->trigger();
    QVERIFY(!window->maximized);

    actionOf(window->ui->toolControl, QStringLiteral("Minimize"))->trigger();
    // The minimised state may only arrive with a later window event, so this polls instead of
    // checking once. The window is then shown again for the mouse click that follows.
    QTRY_VERIFY(window->isMinimized());
    window->showNormal();

    QTest::mouseClick(window->ui->toolProjects, Qt::LeftButton);
    QVERIFY(window->basesPane->isVisible());
    QVERIFY(!window->structurePane->isVisible());

    actionOf(window->ui->toolControl, QStringLiteral("Quit"))->trigger();
    // Polls as well, so the test does not depend on the window being gone as soon as the trigger
    // returns.
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(window->closing);
    QVERIFY(logText().contains(QStringLiteral("END")));
}

void tst_MainWindow::leftMenu()
{
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("shop"));
    MainWindow *window = fixture.start();
    sdiObjects *pane = window->structurePane;
    // Three objects stand alone, while "Calls" carries the group "Work". The list order, 12, 14,
    // 15, 16, differs from objSeq on purpose, to show which of the two decides the menu.
    pane->objects << menuObject(12, QStringLiteral("Clients")) << menuObject(14, QStringLiteral("Goods"))
                  << menuObject(15, QStringLiteral("Hidden")) << menuObject(16, QStringLiteral("Calls"), QStringLiteral("Work"));
    pane->objects.at(2)->inMenu = false;
    // 99 belongs to no object and must be passed over without leaving a gap or a button.
    pane->objSeq = {14, 99, 12, 15, 16};
    // A project image named like an object replaces its icon; a tilde marks a
    // downloaded copy that counts under the plain name.
    QDir(fixture.home.path()).mkpath(QStringLiteral("Project/shop/_resource"));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The object is called "Goods" and the file "~goods.png", so the match has to ignore case as
    // well as the tilde.
    const QString goodsImage = fixture.home.filePath(QStringLiteral("Project/shop/_resource/~goods.png"));
    QVERIFY(image.save(goodsImage));

    // A saved structure change rebuilds the menu under the open designer.
    window->openStruct(false);
    // Emitting the signal stands in for saving in the designer. The test relies on the menu being
    // rebuilt by the time emit returns, as with a direct connection.
    emit pane->StructChanged();
    QVERIFY(pane->isVisible());
    // From 14, 99, 12, 15, 16 the unknown 99 and the hidden 15 drop out, leaving 14 and 12 in that
    // order. Object 16 gets no button of its own: its group does, named "tool_" without an id and
    // placed first although 16 comes last.
    QCOMPARE(menuNames(window), QStringList({QStringLiteral("tool_=Work"), QStringLiteral("tool_14=Goods"),
                                             QStringLiteral("tool_12=Clients")}));
    auto *goods = window->findChild<QToolButton *>(QStringLiteral("tool_14"));
    auto *clients = window->findChild<QToolButton *>(QStringLiteral("tool_12"));
    QCOMPARE(goods->property("iconSource").toString(), goodsImage);
    QCOMPARE(clients->property("iconSource").toString(), QStringLiteral(":/ctrl/img/ctrl/obj_list.png"));
    QCOMPARE(window->findChild<QToolButton *>(QStringLiteral("tool_"))->property("iconSource").toString(),
             QStringLiteral(":/ctrl/img/ctrl/folders.png"));
    QVERIFY(clients->isCheckable() && clients->autoExclusive());

    QTest::mouseClick(clients, Qt::LeftButton);
    QCOMPARE(window->currentId, 12);
    QCOMPARE(window->currentObjectId, 12);
    QVERIFY(clients->isChecked());
    // Clicking the checked entry again opens it again.
    window->currentId = -1;
    // currentId was set to -1 just before; otherwise the 12 left by the first click would hide a
    // second click that did nothing.
    QTest::mouseClick(clients, Qt::LeftButton);
    QCOMPARE(window->currentId, 12);

    // Checking one auto-exclusive button unchecks its siblings, which is why "Clients" goes off
    // without being touched.
    window->checkMenuButton(14);
    QVERIFY(goods->isChecked());
    QVERIFY(!clients->isChecked());
}

void tst_MainWindow::groupMenuListsItsEntries()
{
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("DB"), QStringLiteral("shop"));
    MainWindow *window = fixture.start();
    sdiObjects *pane = window->structurePane;
    pane->objects << menuObject(3, QStringLiteral("Calls"), QStringLiteral("Work"))
                  << menuObject(4, QStringLiteral("Visits"), QStringLiteral("Work"))
                  << menuObject(5, QStringLiteral("Tasks"), QStringLiteral("Work"));
    // All three objects share one group and so one button. Its popup has to follow this sequence,
    // not the order in which the objects were added.
    pane->objSeq = {5, 3, 4};
    emit pane->StructChanged();

    auto *group = window->findChild<QToolButton *>(QStringLiteral("tool_"));
    QVERIFY(group);
    QTest::mouseClick(group, Qt::LeftButton);
    QStringList entries;
    for (QAction *action : window->menu->actions())
        entries << action->objectName() + QLatin1Char('=') + action->text();
    QCOMPARE(entries, QStringList({QStringLiteral("tool_5=Tasks"), QStringLiteral("tool_3=Calls"),
                                   QStringLiteral("tool_4=Visits")}));
    // Position 1 is "tool_3=Calls", so id 3 must become current. This shows that the id is taken
    // from the entry and not from its position.
    window->menu->actions().at(1)->trigger();
    QCOMPARE(window->currentId, 3);
    // The popup is still open after the trigger and is closed here so that it does not outlast the
    // test.
    window->menu->hide();
}

void tst_MainWindow::uncheckMenuClearsExclusiveButtons()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    sdiObjects *pane = window->structurePane;
    pane->objects << menuObject(1, QStringLiteral("A")) << menuObject(2, QStringLiteral("B"));
    pane->objSeq = {1, 2};
    emit pane->StructChanged();
    auto *first = window->findChild<QToolButton *>(QStringLiteral("tool_1"));
    auto *second = window->findChild<QToolButton *>(QStringLiteral("tool_2"));
    first->setChecked(true);
    // A plain setChecked(false) cannot clear the only checked exclusive button.
    first->setChecked(false);
    QVERIFY(first->isChecked());

    // Passing "tool_2" clears tool_1, and the empty name further down clears tool_2 too, which a
    // plain setChecked(false) could not do.
    window->uncheckMenu(QStringLiteral("tool_2"));
    QVERIFY(!first->isChecked());
    second->setChecked(true);
    window->uncheckMenu(QString());
    QVERIFY(!second->isChecked());
    // Clearing must leave the button checkable and exclusive. If exclusivity were lost, later
    // clicks could leave two menu entries checked at once.
    QVERIFY(second->isCheckable() && second->autoExclusive());
}

void tst_MainWindow::background()
{
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("Color"), QStringLiteral("#336699"));
    MainWindow *window = fixture.start();
    // Exactly twice the 100 x 80 picture used below, so both have the same proportions.
    window->resize(200, 160);

    window->SetBg(QString());
    QCOMPARE(window->palette().brush(QPalette::Window).color(), QColor(QStringLiteral("#336699")));
    QVERIFY(window->ui->centralWidgetMain->styleSheet().contains(QStringLiteral("background: #336699")));
    // A name without a file must end in the plain colour, just like an empty name.
    window->SetBg(QStringLiteral("missing.png"));
    QCOMPARE(window->palette().brush(QPalette::Window).color(), QColor(QStringLiteral("#336699")));

    // A fine checkerboard: sharp without blur, smoothed by "Blur" 3.
    QDir(fixture.home.path()).mkpath(QStringLiteral("wp"));
    QImage board(100, 80, QImage::Format_RGB32);
    // Integer division makes squares of 4 x 4 pixels. Pixel (5,2) gives 1 + 0 = 1 and is white,
    // (5,6) gives 1 + 1 = 2 and is black. That makes 25 x 20 squares, half of them white.
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            board.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QVERIFY(board.save(fixture.home.filePath(QStringLiteral("wp/board.png"))));

    window->settings.blur = 0;
    window->SetBg(QStringLiteral("board.png"));
    // textureImage() is null for a brush without a texture, so the next check proves that the
    // picture was set and not the fallback colour.
    const QImage sharp = window->palette().brush(QPalette::Window).textureImage();
    QVERIFY(!sharp.isNull());
    QVERIFY(sharp.width() >= 200 && sharp.height() >= 160);
    // The picture is in the window's own palette, so the central widget has to be translucent for
    // it to show.
    QVERIFY(window->ui->centralWidgetMain->testAttribute(Qt::WA_TranslucentBackground));

    window->settings.blur = 3;
    window->SetBg(QStringLiteral("board.png"));
    const QImage blurred = window->palette().brush(QPalette::Window).textureImage();
    QCOMPARE(blurred.size(), sharp.size());
    // Both images have the same size, so their variances can be compared. If scaling kept pure
    // black and white, the sharp one would have 16256.25 and the blurred one would have to fall
    // below about 4064.
    QVERIFY2(variance(blurred) < variance(sharp) / 4,
             qPrintable(QStringLiteral("%1 vs %2").arg(variance(blurred)).arg(variance(sharp))));
}

void tst_MainWindow::iconStyleArrangesHeaderLabels_data()
{
    QTest::addColumn<int>("iconStyle");
    QTest::addColumn<bool>("stacked");
    QTest::newRow("text under icon") << int(Qt::ToolButtonTextUnderIcon) << true;
    QTest::newRow("text beside icon") << int(Qt::ToolButtonTextBesideIcon) << false;
    QTest::newRow("icon only") << int(Qt::ToolButtonIconOnly) << false;
}

void tst_MainWindow::iconStyleArrangesHeaderLabels()
{
    QFETCH(int, iconStyle);
    QFETCH(bool, stacked);
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("IStyle"), iconStyle);
    MainWindow *window = fixture.start();
    auto *grid = qobject_cast<QGridLayout *>(window->dragger->layout());
    QVERIFY(grid);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(window->headerTitle), &row, &column, &rowSpan, &columnSpan);
    // The point is (column, row). Stacked labels put the title at (0,0) with the info below it at
    // (0,1); side by side, the info takes column 0 and the title column 1.
    QCOMPARE(QPoint(column, row), stacked ? QPoint(0, 0) : QPoint(1, 0));
    grid->getItemPosition(grid->indexOf(window->headerInfo), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QPoint(column, row), stacked ? QPoint(0, 1) : QPoint(0, 0));
    QCOMPARE(window->ui->toolProjects->toolButtonStyle(), Qt::ToolButtonStyle(iconStyle));
    // Arranging again does not add the labels twice.
    window->applyIconStyle();
    QCOMPARE(grid->count(), 2);
}

void tst_MainWindow::rightBandDragWidens()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    window->setGeometry(QRect(20, 20, 400, 300));
    QWidget *central = window->ui->centralWidgetMain;
    // Three pixels from the right edge and at half height, so the press falls in the right band
    // and not in a corner.
    const QPoint inBand(central->width() - 3, central->height() / 2);
    const QPoint global = central->mapToGlobal(inBand);
    QMouseEvent press(QEvent::MouseButtonPress, inBand, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(central, &press);
    // In a move event no button changes, hence NoButton, while the next argument says that the
    // left one is still held. Without it the move would not look like a drag.
    QMouseEvent move(QEvent::MouseMove, inBand + QPoint(50, 0), global + QPoint(50, 0), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(central, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, inBand + QPoint(50, 0), global + QPoint(50, 0), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(central, &release);
    // The drag of 50 pixels goes into the width alone: 400 + 50 = 450, with the corner and the
    // height unchanged.
    QCOMPARE(window->geometry(), QRect(20, 20, 450, 300));

    // Away from the edges a press resizes nothing.
    const QPoint inside(central->width() / 2, central->height() / 2);
    QMouseEvent press2(QEvent::MouseButtonPress, inside, central->mapToGlobal(inside), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(central, &press2);
    QMouseEvent move2(QEvent::MouseMove, inside + QPoint(30, 0), central->mapToGlobal(inside) + QPoint(30, 0),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(central, &move2);
    // The unchanged 450 also shows that the release ended the first drag, as a drag still running
    // would have followed this move.
    QCOMPARE(window->geometry(), QRect(20, 20, 450, 300));
}

void tst_MainWindow::draggerDoubleClickToggles()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    window->setGeometry(QRect(30, 30, 400, 300));
    QTest::mouseDClick(window->dragger, Qt::LeftButton);
    QVERIFY(window->maximized);
    // A maximised window is not dragged, but the double click still restores it.
    QTest::mousePress(window->dragger, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Built by hand so that it names the left button as held. It lies 55 pixels right of and 35
    // below the press, plainly a drag, and yet the window must stay in the corner of the available
    // area.
    QMouseEvent move(QEvent::MouseMove, QPoint(60, 40), window->dragger->mapToGlobal(QPoint(60, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->dragger, &move);
    QTest::mouseRelease(window->dragger, Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
    QCOMPARE(window->pos(), available().topLeft());
    QTest::mouseDClick(window->dragger, Qt::LeftButton);
    QVERIFY(!window->maximized);
    QCOMPARE(window->geometry(), QRect(30, 30, 400, 300));
}

void tst_MainWindow::splitterReleaseSavesMainSplitter()
{
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("shop"));
    project.addObject(1, QStringLiteral("Clients"))->inMenu = true;
    // The project needs both its structure and its tables on disk before start, which is to open
    // it as the last project.
    QVERIFY(project.writeStructure() && project.createTables());
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    // The button for object 1 proves that the project was opened, a condition for the layout being
    // saved below.
    QVERIFY(window->findChild<QToolButton *>(QStringLiteral("tool_1")));
    const QString projectIni = fixture.home.filePath(QStringLiteral("Project/shop/Veko6_0.ini"));

    // A release on a handle of any splitter, not only the main one's, and the
    // release still reaches the splitter.
    QSplitter other;
    other.addWidget(new QWidget);
    other.addWidget(new QWidget);
    other.show();
    // Handle 0 of a QSplitter is always hidden; handle 1 is the one between the two widgets.
    QSplitterHandle *handle = other.handle(1);
    QTest::mousePress(handle, Qt::LeftButton);
    QTest::mouseRelease(handle, Qt::LeftButton);
    QSettings ini(projectIni, QSettings::IniFormat);
    // The release happened on the other splitter, yet the state saved is that of the main one.
    QCOMPARE(ini.value(QStringLiteral("MSS")).toByteArray(), window->ui->splitterMain->saveState());
    QVERIFY(!ini.value(QStringLiteral("MSG")).toByteArray().isEmpty());
    // Closed before the next fixture starts, since the same handle is used again for the two cases
    // below.
    fixture.closeWindow();

    // Without an open project nothing is written anywhere.
    MainWindowFixture empty;
    empty.start();
    QTest::mousePress(handle, Qt::LeftButton);
    QTest::mouseRelease(handle, Qt::LeftButton);
    // entryList() is also empty when the folder does not exist, so either outcome passes.
    QVERIFY(QDir(empty.home.filePath(QStringLiteral("Project"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // A last project that cannot be opened never showed its layout: its
    // file is left as it was.
    MainWindowFixture failed;
    failed.setIni(QStringLiteral("DB"), QStringLiteral("shop"));
    // The folder is there but holds no structure, which makes this a project that is named in the
    // settings and cannot be opened.
    QDir(failed.home.path()).mkpath(QStringLiteral("Project/shop"));
    failed.start();
    QTest::mousePress(handle, Qt::LeftButton);
    QTest::mouseRelease(handle, Qt::LeftButton);
    QVERIFY(!QFileInfo::exists(failed.home.filePath(QStringLiteral("Project/shop/Veko6_0.ini"))));
}

void tst_MainWindow::archiveOnFirstStart()
{
    MainWindowFixture fixture;
    const QString archive = fixture.home.filePath(QStringLiteral("shop.vbase"));
    QFile file(archive);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Veko600");
    file.close();
    // The header alone is no archive: the import says so.
    fixture.interaction.expect(QMessageBox::Ok);
    MainWindow *window = fixture.start(true, archive);
    // The path is recorded although the import fails, so the list tells which archives were
    // attempted, not which succeeded.
    QCOMPARE(window->basesPane->importedArchives, QStringList(archive));
    QCOMPARE(fixture.interaction.boxes().last().text, QStringLiteral("Import project error"));
    QVERIFY(window->basesPane->isVisible());

    // A folder is no archive.
    MainWindowFixture other;
    MainWindow *second = other.start(true, other.home.path());
    QVERIFY(second->basesPane->importedArchives.isEmpty());
    // No answer is queued for this second window: the folder is passed over without a message, and
    // the start goes on as one without an archive.
    QVERIFY(second->firstBaseHint);
}

void tst_MainWindow::handOverImportsThroughProjectsPane()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    // The path names no real file, so the import ends in a message box that needs an answer
    // waiting.
    fixture.interaction.expect(QMessageBox::Ok);
    window->importArchive(QStringLiteral("/some/archive.vbase"));
    QCOMPARE(window->basesPane->importedArchives, QStringList(QStringLiteral("/some/archive.vbase")));
    QCOMPARE(fixture.interaction.boxes().last().text, QStringLiteral("The archive is corrupted"));
    QVERIFY(window->basesPane->isVisible());

    // While the structure pane reports an open dialog, an import must not begin. The list stays at
    // one entry, and no further answer is queued because no box should appear.
    window->structurePane->dialogOpen = true;
    window->importArchive(QStringLiteral("/other.vbase"));
    QCOMPARE(window->basesPane->importedArchives.size(), 1);
}

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"

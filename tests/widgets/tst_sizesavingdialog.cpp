/*
 * Drives a real sizeSavingDialog against a fake host and checks its size, its place and what it
 * stores. A test gives the host a window of known geometry, hands the host over with
 * setMainWindow() and then calls setupSize(), which works out size and position from that window.
 * setupHeightShare() comes after setupSize(), as it replaces only the height. Finishing the dialog
 * writes its size to the host under the object name, unless the projects folder holds too many
 * project files: then a message goes out instead. Tests that finish a dialog create a TempHome
 * first and build the Project folder below it.
 */
#include "widgets/sizesavingdialog.h"

#include "formula/usefulfunctions.h"
#include "tests/support/fakehost.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Compared as a whole string with the host's message in projectsFolderGuard(), so a change of
// wording in the dialog has to be repeated here.
const QString cloudMessage = QStringLiteral("Project structure violation related to working in the cloud service "
                                            "has been detected. Project will be closed.");

// A body of a known size hint: one fixed-size block, no margins.
void addFixedBody(QWidget *parent, const QSize &size)
{
    auto *layout = new QVBoxLayout(parent);
    // The style's default margins would be added to the hint, and a 520 x 340 block would no
    // longer give a 520 x 340 dialog.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *block = new QWidget(parent);
    block->setFixedSize(size);
    layout->addWidget(block);
}

// Files (and folders, ending in "/") below the projects folder.
void makeEntries(const QString &root, const QStringList &entries)
{
    QDir dir(root);
    for (const QString &entry : entries) {
        // A trailing slash makes a folder even when the name looks like a file: "copy.ini/"
        // becomes a directory, which the guard must not count.
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(dir.mkpath(entry));
            continue;
        }
        // Opening a file for writing does not create its folder, so "test/db.vdb" needs "test"
        // made first.
        QVERIFY(dir.mkpath(QFileInfo(dir.filePath(entry)).path()));
        QFile file(dir.filePath(entry));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
}

} // namespace

// Qt Test calls each private slot as a test; a slot ending in _data runs before its namesake and
// supplies the rows that QFETCH reads.
class tst_sizeSavingDialog : public QObject
{
    Q_OBJECT
private slots:
    void titleBarWithoutButtons();
    void setupSize_data();
    void setupSize();
    void growsWithItsLayout_data();
    void growsWithItsLayout();
    void withoutMainWidgetOnlyMinimumIsSet();
    void setupHeightShare_data();
    void setupHeightShare();
    void sizeStoredOnEveryFinish_data();
    void sizeStoredOnEveryFinish();
    void projectsFolderGuard_data();
    void projectsFolderGuard();
    void guardSkippedWithoutHost();
    void styledExecRunsThroughSeamWithSheet();
};

void tst_sizeSavingDialog::titleBarWithoutButtons()
{
    sizeSavingDialog dialog;
    const Qt::WindowFlags flags = dialog.windowFlags();
    // Window types share bits, so the type is masked out and compared whole instead of being
    // tested as a single flag.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    // This hint turns off the default title bar hints; without it Qt could add the close button by
    // itself.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
}

void tst_sizeSavingDialog::setupSize_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("hint");     // a layout of that hint; invalid: no layout
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position"); // the header is 40 high

    const QRect main(100, 50, 1000, 700); // centre line (100 + 1099) / 2 = 599
    const QSize none(0, 0);
    // A default QSize is -1 x -1 and invalid, while 0 x 0 is valid. That difference lets
    // setupSize() tell a row without a layout from one with a hint.
    const QSize noHint;
    // A stored size is placed like a new one: (100 + 1299) / 2 - 600.
    QTest::newRow("stored cut to main, raised to minimum")
        << QSize(3000, 200) << 2 << QRect(100, 50, 1200, 800) << noHint << QSize(1200, 300) << QPoint(99, 90);
    // The top follows the mode even for a stored size: mode 3 gives 50 + 9 = 59. 733 / 2 truncates
    // to 366, so x is 599 - 366 = 233.
    QTest::newRow("stored inside main kept exactly")
        << QSize(733, 451) << 3 << main << noHint << QSize(733, 451) << QPoint(233, 59);
    // Each side is cut on its own: 900 drops to the window's 700 while the width stays 500, and x
    // is 599 - 250 = 349.
    QTest::newRow("stored height cut to main")
        << QSize(500, 900) << 2 << main << noHint << QSize(500, 700) << QPoint(349, 90);
    // Mode 2 takes 60 % of the width and 70 % of the height, 600 x 490. x is 599 - 300 = 299, and
    // y is 50 + 40 = 90, right below the header.
    QTest::newRow("mode 2") << none << 2 << main << noHint << QSize(600, 490) << QPoint(299, 90);
    // Mode 3 takes 75 % and 91 %, 750 x 637. Its top lies 9 below the window's top whatever the
    // header height.
    QTest::newRow("mode 3") << none << 3 << main << noHint << QSize(750, 637) << QPoint(224, 59);
    QTest::newRow("mode 0") << none << 0 << main << noHint << QSize(500, 500) << QPoint(349, 90);
    QTest::newRow("mode 5") << none << 5 << main << noHint << QSize(500, 500) << QPoint(349, 90);
    // One side at zero discards the whole stored size: the 600 is not kept as a height, and mode 2
    // decides both sides.
    QTest::newRow("zero width counts as none")
        << QSize(0, 600) << 2 << main << noHint << QSize(600, 490) << QPoint(299, 90);
    QTest::newRow("negative height counts as none")
        << QSize(800, -1) << 5 << main << noHint << QSize(500, 500) << QPoint(349, 90);
    // The shares would be 300 x 210, so the minimum wins on both sides. The raised width is the
    // one centred: 499 / 2 = 249, less 200, is 49.
    QTest::newRow("mode 2 raised to minimum")
        << none << 2 << QRect(0, 0, 500, 300) << noHint << QSize(400, 300) << QPoint(49, 40);
    // 91 % of 300 is 273, raised to 300; the width share of 750 stands.
    QTest::newRow("mode 3 raised to minimum height")
        << none << 3 << QRect(0, 0, 1000, 300) << noHint << QSize(750, 300) << QPoint(124, 9);
    // (0 + 1004) / 2 - 603 / 2: both halves truncated.
    QTest::newRow("odd widths") << none << 2 << QRect(0, 0, 1005, 700) << noHint << QSize(603, 490)
                                << QPoint(201, 40);
    // (-1001 + -2) / 2 is -501 toward zero, not -502.
    QTest::newRow("left of the primary screen")
        << none << 2 << QRect(-1001, -20, 1000, 700) << noHint << QSize(600, 490) << QPoint(-801, 20);
    QTest::newRow("mode 1 centred by its hint")
        << none << 1 << main << QSize(520, 340) << QSize(520, 340) << QPoint(339, 90);
    // Centring uses the final width of 400, not the hint's 120: 599 - 200 = 399.
    QTest::newRow("mode 1 small hint raised to minimum")
        << none << 1 << main << QSize(120, 80) << QSize(400, 300) << QPoint(399, 90);
    // A usable stored size goes before the layout's hint, in mode 1 too: x is 599 - 305 = 294.
    QTest::newRow("mode 1 with a stored size")
        << QSize(610, 420) << 1 << main << QSize(520, 340) << QSize(610, 420) << QPoint(294, 90);
}

void tst_sizeSavingDialog::setupSize()
{
    QFETCH(QSize, stored);
    QFETCH(int, mode);
    QFETCH(QRect, main);
    QFETCH(QSize, hint);
    QFETCH(QSize, size);
    QFETCH(QPoint, position);

    // The host points to the window and the dialog to the host. Declared in this order, they are
    // destroyed in reverse, so neither pointer outlives its target.
    QWidget window;
    window.setGeometry(main);
    FakeHost host;
    host.window = &window;
    host.headerHeight = 40;

    sizeSavingDialog dialog;
    // The body has to be in place before setupSize(), since mode 1 and the minimum size are taken
    // from it.
    if (hint.isValid())
        addFixedBody(&dialog, hint);
    dialog.setMainWindow(&host);
    dialog.setupSize(stored, mode);
    // Whatever was queued has run by now.
    QCoreApplication::processEvents();

    // Never below 400 x 300, nor below what a body needs.
    QCOMPARE(dialog.minimumSize(), hint.isValid() ? hint.expandedTo(QSize(400, 300)) : QSize(400, 300));
    QCOMPARE(dialog.size(), size);
    QCOMPARE(dialog.pos(), position);
}

// A pane inside that comes to need more widens the open dialog, as far as the
// main window goes, and keeps it over the main window.
void tst_sizeSavingDialog::growsWithItsLayout_data()
{
    QTest::addColumn<int>("need");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("least");
    QTest::newRow("inside the share") << 500 << 600 << 500;
    // The dialog opens at 60 % of 1000, which is 600. A need of 500 fits and changes only the
    // minimum; 900 widens the dialog to 900; 1400 stops at the window's 1000.
    QTest::newRow("past the share") << 900 << 900 << 900;
    QTest::newRow("past the main window") << 1400 << 1000 << 1000;
}

void tst_sizeSavingDialog::growsWithItsLayout()
{
    QFETCH(int, need);
    QFETCH(int, width);
    QFETCH(int, least);
    QWidget window;
    window.setGeometry(100, 50, 1000, 700);
    FakeHost host;
    host.window = &window;
    sizeSavingDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // Needs no parent here: adding it to the layout makes the dialog its parent and owner.
    auto *pane = new QWidget;
    layout->addWidget(pane);
    dialog.setMainWindow(&host);
    dialog.setupSize(QSize(), 2);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.width(), 600);
    pane->setMinimumWidth(need);
    // A new minimum inside a layout reaches the dialog through posted events, so this polls. The
    // width is then compared at once and must have changed by the time the minimum has.
    QTRY_COMPARE(dialog.minimumWidth(), least);
    QCOMPARE(dialog.width(), width);
    // The window spans 100 to 1100. At full width the dialog has to move left to x = 100 exactly.
    QVERIFY2(dialog.x() >= 100 && dialog.x() + dialog.width() <= 1100, qPrintable(QString::number(dialog.x())));
}

void tst_sizeSavingDialog::withoutMainWidgetOnlyMinimumIsSet()
{
    FakeHost host; // no window
    sizeSavingDialog dialog;
    // Above the minimum on both sides, so setting 400 x 300 as the minimum cannot itself resize
    // the dialog and hide an unwanted change.
    dialog.resize(450, 350);
    const QPoint before = dialog.pos();
    dialog.setMainWindow(&host);
    dialog.setupSize(QSize(0, 0), 2);
    // The null area and content must not be used when there is no window to take a share of.
    dialog.setupHeightShare(nullptr, nullptr, 10, true);

    QCOMPARE(dialog.minimumSize(), QSize(400, 300));
    QCOMPARE(dialog.size(), QSize(450, 350));
    QCOMPARE(dialog.pos(), before);
}

void tst_sizeSavingDialog::setupHeightShare_data()
{
    QTest::addColumn<int>("mainHeight");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<bool>("fullShare");
    QTest::addColumn<int>("height");

    // The part above the area is 30 high.
    QTest::newRow("content fits") << 1000 << 400 << false << 30 + 400 + 18;
    // The content would need 30 + 900 + 18 = 948, more than 80 % of 1000, so the height stops at
    // 800.
    QTest::newRow("content larger than the room") << 1000 << 900 << false << 800;
    // 80 % of 999 is 799.2, truncated to 799.
    QTest::newRow("room truncated") << 999 << 900 << false << 799;
    // With the full share the height is 800 although the content would need only 148.
    QTest::newRow("full share, little content") << 1000 << 100 << true << 800;
    QTest::newRow("full share truncated") << 999 << 100 << true << 799;
}

void tst_sizeSavingDialog::setupHeightShare()
{
    QFETCH(int, mainHeight);
    QFETCH(int, contentHeight);
    QFETCH(bool, fullShare);
    QFETCH(int, height);

    QWidget window;
    window.setGeometry(0, 0, 1000, mainHeight);
    FakeHost host;
    host.window = &window;

    sizeSavingDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *header = new QLabel(QStringLiteral("above"), &dialog);
    header->setFixedHeight(30);
    layout->addWidget(header);
    auto *area = new QScrollArea(&dialog);
    auto *content = new QWidget;
    // The content gets its layout before setWidget(), which then takes ownership of it; a layout
    // added later would not size it properly.
    addFixedBody(content, QSize(300, contentHeight));
    area->setWidget(content);
    layout->addWidget(area);

    dialog.setMainWindow(&host);
    dialog.setupSize(QSize(0, 0), 2);
    // Kept for comparison, as setupHeightShare() may change the height only.
    const int width = dialog.width();
    dialog.setupHeightShare(area, content, header->height(), fullShare);

    QCOMPARE(dialog.height(), height);
    QCOMPARE(dialog.width(), width);
    // However the height is measured, the call must return with the dialog still hidden and
    // painting enabled on both widgets.
    QVERIFY(!dialog.isVisible());
    QVERIFY(area->updatesEnabled());
    QVERIFY(content->updatesEnabled());
}

void tst_sizeSavingDialog::sizeStoredOnEveryFinish_data()
{
    QTest::addColumn<int>("how"); // 0 accept, 1 reject, 2 done(7)
    QTest::newRow("accept") << 0;
    QTest::newRow("reject") << 1;
    QTest::newRow("done") << 2;
}

void tst_sizeSavingDialog::sizeStoredOnEveryFinish()
{
    QFETCH(int, how);
    TempHome home;
    // The folder exists but holds no project files, so the guard lets the size be stored.
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Project/test")));
    QWidget window;
    window.setGeometry(0, 0, 1200, 900);
    FakeHost host;
    host.window = &window;
    host.dialogSizes.insert(QStringLiteral("dlgOrders"), QSize(640, 420));

    // QDialog's accept() and reject() themselves end in done(), so these three ways share a path.
    const auto finish = [how](sizeSavingDialog &dialog) {
        if (how == 0)
            dialog.accept();
        else if (how == 1)
            dialog.reject();
        else
            dialog.done(7);
    };

    sizeSavingDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgOrders"));
    dialog.setMainWindow(&host);
    dialog.setupSize(host.dialogSize(dialog.objectName()), 2);
    finish(dialog);
    // The user makes it larger; the next finish keeps that.
    dialog.resize(700, 512);
    finish(dialog);

    // The exact list also proves that one finish stores once; a size written in both accept() and
    // done() would show up twice.
    QCOMPARE(host.savedDialogs, QStringList({QStringLiteral("dlgOrders=640x420"),
                                             QStringLiteral("dlgOrders=700x512")}));
    QVERIFY(host.messages.isEmpty());

    // The next dialog of that name opens at the stored size.
    sizeSavingDialog next;
    next.setObjectName(QStringLiteral("dlgOrders"));
    next.setMainWindow(&host);
    next.setupSize(host.dialogSize(next.objectName()), 2);
    QCOMPARE(next.size(), QSize(700, 512));
}

void tst_sizeSavingDialog::projectsFolderGuard_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("refused");

    QTest::newRow("two ini, two structure files in capitals")
        << QStringList{"a.ini", "b.ini", "c.VST", "d.VST"} << true;
    // The three kinds are added together: one ini, two vdb and one vst make four, and more than
    // three is refused. Case does not matter.
    QTest::newRow("one of each and a second database")
        << QStringList{"Veko6_0.ini", "x.vdb", "y.Vdb", "Veko6_0.vst"} << true;
    // Only a.ini, b.VDB and c.vst count, which is exactly the three allowed.
    QTest::newRow("three, the rest hidden, folders or in sub-folders")
        << QStringList{"a.ini", "b.VDB", "c.vst", ".hidden.ini", ".old.vst", "copy.ini/", "test/Veko6_0.ini",
                       "test/Veko6_0.vst", "test/db.vdb", "other/x.ini"}
        << false;
    QTest::newRow("other kinds of file do not count")
        << QStringList{"a.ini", "b.vdb", "c.vst", "d.txt", "e.ini.bak", "f.vst~"} << false;
}

void tst_sizeSavingDialog::projectsFolderGuard()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, refused);

    TempHome home;
    const QString projects = home.filePath(QStringLiteral("Project"));
    QVERIFY(QDir().mkpath(projects + QStringLiteral("/test")));
    makeEntries(projects, entries);
    // A QVERIFY that fails inside makeEntries() leaves only that helper, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;

    QWidget window;
    window.setGeometry(0, 0, 1200, 900);
    FakeHost host;
    host.window = &window;
    // A size unlike the one the dialog will have, so the refused rows can show that the old entry
    // survives.
    host.dialogSizes.insert(QStringLiteral("dlgClients"), QSize(500, 400));

    sizeSavingDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgClients"));
    dialog.setMainWindow(&host);
    dialog.setupSize(QSize(0, 0), 2);
    dialog.accept();

    if (refused) {
        QCOMPARE(host.messages, QStringList{cloudMessage});
        QCOMPARE(host.messageKinds, QList<int>{0});
        QVERIFY(host.savedDialogs.isEmpty());
        QCOMPARE(host.dialogSize(QStringLiteral("dlgClients")), QSize(500, 400));
    } else {
        QVERIFY(host.messages.isEmpty());
        // 60 % of 1200 and 70 % of 900; the seeded 500 x 400 was not passed to setupSize().
        QCOMPARE(host.savedDialogs, QStringList{QStringLiteral("dlgClients=720x630")});
    }
}

void tst_sizeSavingDialog::guardSkippedWithoutHost()
{
    TempHome home;
    const QString projects = home.filePath(QStringLiteral("Project"));
    // Five counting files, enough for a refusal if the dialog had a host to report to.
    makeEntries(projects, {"a.ini", "b.ini", "c.vst", "d.vst", "e.vdb"});
    FakeHost host; // present, but never given to the dialog

    sizeSavingDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgLonely"));
    // With no host set, both this call and reject() have to cope with a missing one.
    dialog.setupSize(QSize(0, 0), 2);
    dialog.reject();

    QVERIFY(host.messages.isEmpty());
    QVERIFY(host.savedDialogs.isEmpty());
}

void tst_sizeSavingDialog::styledExecRunsThroughSeamWithSheet()
{
    TempHome home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Project/test")));
    usefulFunctions functions;
    const QString sheet = QStringLiteral("QDialog { background: #123456; }");
    // The dialog is never given this object, so the sheet must reach it through state that
    // usefulFunctions shares.
    functions.setStyleSheet(sheet);

    QWidget window;
    window.setGeometry(0, 0, 1000, 700);
    FakeHost host;
    host.window = &window;

    sizeSavingDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgStyled"));
    dialog.setMainWindow(&host);
    dialog.setupSize(QSize(0, 0), 5);

    ScriptedInteraction seam;
    QString sheetWhileRunning;
    // Runs in place of the modal loop, and its return value becomes the dialog's result. The sheet
    // is copied here because the test is about what is set while the dialog runs.
    seam.expectDialog([&sheetWhileRunning](QDialog *shown) {
        sheetWhileRunning = shown->styleSheet();
        return 3;
    });
    QCOMPARE(dialog.styledExec(), 3);

    QVERIFY(seam.failures().isEmpty());
    QVERIFY(seam.allUsed());
    QCOMPARE(seam.dialogs().size(), 1);
    QCOMPARE(seam.dialogs().at(0).objectName, QStringLiteral("dlgStyled"));
    QCOMPARE(sheetWhileRunning, sheet);
    // The size is stored on this path too, once, with mode 5 giving 500 x 500.
    QCOMPARE(host.savedDialogs, QStringList{QStringLiteral("dlgStyled=500x500")});
}

QTEST_MAIN(tst_sizeSavingDialog)
#include "tst_sizesavingdialog.moc"

// A new user quits and starts the program again on the same program folder.
#include "app/mainwindow.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/gui/newuserroad.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Clicks a button of the object pane's list: Export or Import.
bool clickListButton(QWidget *pane, const QString &name)
{
    // The cast gives null for a null pane and for a widget of another type, and both end as false.
    // The buttons are looked for in the pane's list, not in the whole pane.
    auto *sdi = qobject_cast<formSdi *>(pane);
    return sdi && clickButton(sdi->list(), name);
}
} // namespace

class tst_UserRoadRestart : public QObject
{
    Q_OBJECT
private slots:
    void lastProjectOpensWithItsMenu();
    void choosersStartWhereTheyWereLeft();
};

// Creates a project with one record, quits and starts again without naming the project, so the
// menu button can only come from what the first run left behind.
void tst_UserRoadRestart::lastProjectOpensWithItsMenu()
{
    NewUserRoad user;
    user.start();
    QVERIFY2(user.createProject(QStringLiteral("Shop")), qPrintable(user.report()));
    const int clients = user.createObject(QStringLiteral("Clients"), QStringLiteral("Name"), QStringLiteral("Amount"));
    QVERIFY2(clients != -1, qPrintable(user.report()));
    QVERIFY2(user.openObject(clients), qPrintable(user.report()));
    QVERIFY2(user.addRecord(clients, QStringLiteral("Ada"), QStringLiteral("42")), qPrintable(user.report()));
    QTRY_COMPARE(user.listTexts(clients), QStringList{QStringLiteral("Ada")});

    user.quit();
    // The window of the second start is a new pointer to check. The object's id from the first run
    // is still used to open its pane.
    MainWindow *second = user.start();
    QVERIFY(second);
    QTRY_VERIFY(user.menuButton(QStringLiteral("Clients")));
    QCOMPARE(second->projectKind, 1);
    // The menu entry opens the object with its record.
    QVERIFY2(user.openObject(clients), qPrintable(user.report()));
    QTRY_COMPARE(user.listTexts(clients), QStringList{QStringLiteral("Ada")});
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
}

// Export and Import start in the home folder on a first start, and in the
// folder last chosen, also after the program was started again.
void tst_UserRoadRestart::choosersStartWhereTheyWereLeft()
{
    // A folder of its own, so the place chosen for the export differs from the home folder and the
    // two starting points cannot be confused. It is removed when the test ends.
    QTemporaryDir outside;
    const QString csv = QDir(outside.path()).filePath(QStringLiteral("Clients.csv"));
    NewUserRoad user;
    user.start();
    QVERIFY2(user.createProject(QStringLiteral("Shop")), qPrintable(user.report()));
    const int clients = user.createObject(QStringLiteral("Clients"), QStringLiteral("Name"), QStringLiteral("Amount"));
    QVERIFY2(clients != -1, qPrintable(user.report()));
    QWidget *pane = user.openObject(clients);
    QVERIFY2(pane, qPrintable(user.report()));
    QVERIFY2(user.addRecord(clients, QStringLiteral("Ada"), QStringLiteral("42")), qPrintable(user.report()));
    QTRY_COMPARE(user.listTexts(clients), QStringList{QStringLiteral("Ada")});

    // This one object serves both runs and keeps its record of choosers over the restart: entries
    // 0 and 1 are from the first run, 2 and 3 from the second.
    ScriptedInteraction &choosers = user.fixture.interaction;
    // Import is cancelled first, so the export that follows must still start in the home folder: a
    // cancelled chooser leaves no folder behind.
    choosers.expectCancel();
    QVERIFY(clickListButton(pane, QStringLiteral("btn_Import")));
    choosers.expectFile(csv);
    QVERIFY(clickListButton(pane, QStringLiteral("btn_Export")));
    // Waits for content and not only for the file, which can exist while still empty. Each try
    // builds a new QFileInfo, so no cached size is read.
    QTRY_VERIFY(QFileInfo(csv).size() > 0);
    QVERIFY(choosers.allUsed());
    QCOMPARE(choosers.choosers().size(), 2);
    QCOMPARE(choosers.choosers().at(0).dir, QDir::homePath());
    // Import is given a folder, but Export a file path inside it, so the file name is cut off with
    // absolutePath before comparing.
    QCOMPARE(QFileInfo(choosers.choosers().at(1).dir).absolutePath(), QDir::homePath());

    user.quit();
    user.start();
    // The pane is fetched again, since the pointer from before the quit belongs to the first run's
    // window.
    pane = user.openObject(clients);
    QVERIFY2(pane, qPrintable(user.report()));
    choosers.expectCancel();
    QVERIFY(clickListButton(pane, QStringLiteral("btn_Export")));
    choosers.expectCancel();
    QVERIFY(clickListButton(pane, QStringLiteral("btn_Import")));
    QVERIFY(choosers.allUsed());
    QCOMPARE(choosers.choosers().size(), 4);
    // The second run asks in the opposite order, Export then Import. Both start in the folder of
    // the CSV file, although only Export ever chose it, so the two share one remembered folder.
    QCOMPARE(QFileInfo(choosers.choosers().at(2).dir).absolutePath(), QFileInfo(csv).absolutePath());
    QCOMPARE(choosers.choosers().at(3).dir, QFileInfo(csv).absolutePath());
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
}

QTEST_MAIN(tst_UserRoadRestart)
#include "tst_userroad_restart.moc"

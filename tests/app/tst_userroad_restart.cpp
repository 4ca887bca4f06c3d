// A new user quits and starts the program again on the same program folder.
#include "app/mainwindow.h"
#include "tests/support/gui/newuserroad.h"

#include <QTest>
#include <QToolButton>

class tst_UserRoadRestart : public QObject
{
    Q_OBJECT
private slots:
    void lastProjectOpensWithItsMenu();
};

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
    MainWindow *second = user.start();
    QVERIFY(second);
    QTRY_VERIFY(user.menuButton(QStringLiteral("Clients")));
    QCOMPARE(second->projectKind, 1);
    // The menu entry opens the object with its record.
    QVERIFY2(user.openObject(clients), qPrintable(user.report()));
    QTRY_COMPARE(user.listTexts(clients), QStringList{QStringLiteral("Ada")});
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
}

QTEST_MAIN(tst_UserRoadRestart)
#include "tst_userroad_restart.moc"

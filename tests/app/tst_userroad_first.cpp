// A new user's first road in the real main window: a project, an object of
// two fields from the tool box, its pane and a record through the card.
#include "app/mainwindow.h"
#include "designer/structure/sdiobjects.h"
#include "tests/support/gui/newuserroad.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>

class tst_UserRoadFirst : public QObject
{
    Q_OBJECT
private slots:
    void projectObjectRecord();
    void secondObjectAndCancelledDesigner();
};

void tst_UserRoadFirst::projectObjectRecord()
{
    NewUserRoad user;
    QPointer<MainWindow> window = user.start();
    QVERIFY2(user.createProject(QStringLiteral("Shop")), qPrintable(user.report()));

    const int clients = user.createObject(QStringLiteral("Clients"), QStringLiteral("Name"), QStringLiteral("Amount"));
    QVERIFY2(clients != -1, qPrintable(user.report()));
    // The window still stands, with the object's entry in its left menu.
    QVERIFY(window && window->isVisible());
    QVERIFY(user.menuButton(QStringLiteral("Clients")));
    QVERIFY(user.stringField(clients) != -1 && user.numberField(clients) != -1);

    QVERIFY2(user.openObject(clients), qPrintable(user.report()));
    QVERIFY2(user.addRecord(clients, QStringLiteral("Ada"), QStringLiteral("42")), qPrintable(user.report()));
    QTRY_COMPARE(user.storedRows(clients), QStringList{QStringLiteral("Ada|42")});
    QTRY_COMPARE(user.listTexts(clients), QStringList{QStringLiteral("Ada")});
    QVERIFY(window && window->isVisible());
}

// Every road through the kind chooser's Create: a second object, and a new
// object's designer left with Cancel.
void tst_UserRoadFirst::secondObjectAndCancelledDesigner()
{
    NewUserRoad user;
    QPointer<MainWindow> window = user.start();
    QVERIFY2(user.createProject(QStringLiteral("Shop")), qPrintable(user.report()));
    QVERIFY2(user.createObject(QStringLiteral("Clients"), QStringLiteral("Name"), QStringLiteral("Amount")) != -1,
             qPrintable(user.report()));
    QVERIFY2(user.createObject(QStringLiteral("Goods"), QStringLiteral("Title"), QStringLiteral("Price")) != -1,
             qPrintable(user.report()));
    QVERIFY(user.menuButton(QStringLiteral("Clients")) && user.menuButton(QStringLiteral("Goods")));

    sdiObjects *pane = window->structurePane;
    QVERIFY(pane && pane->isVisible());
    const int before = pane->objects.size();
    user.answerKindChooser(0);
    user.road.answer(QStringLiteral("modalObjList"), [](QWidget *designer) {
        typeInto(designer, QStringLiteral("editName"), QStringLiteral("Calls"));
        clickButton(designer, QStringLiteral("ctrl_Cancel"));
    });
    QVERIFY(clickButton(pane, QStringLiteral("btnCreate")));
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
    QVERIFY(window && window->isVisible());
    QCOMPARE(pane->objects.size(), before);
    QVERIFY(!user.menuButton(QStringLiteral("Calls")));

    // A link form's designer left with Escape.
    const int forms = pane->forms.size();
    user.answerKindChooser(1);
    user.road.answer(QStringLiteral("modalLinkForm"),
                     [](QWidget *designer) { QTest::keyClick(designer, Qt::Key_Escape); });
    QVERIFY(clickButton(pane, QStringLiteral("btnCreate")));
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
    QVERIFY(window && window->isVisible());
    QCOMPARE(pane->forms.size(), forms);
}

QTEST_MAIN(tst_UserRoadFirst)
#include "tst_userroad_first.moc"

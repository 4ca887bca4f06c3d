// A new user exports the project to an archive, deletes the project and
// imports the archive again.
#include "app/mainwindow.h"
#include "projects/sdibases.h"
#include "tests/support/gui/newuserroad.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Selects the project in the projects pane's list, as a click does.
bool selectProject(sdiBases *pane, const QString &name)
{
    auto *list = child<QListWidget>(pane, QStringLiteral("listBases"));
    const QList<QListWidgetItem *> found = list ? list->findItems(name, Qt::MatchExactly) : QList<QListWidgetItem *>();
    if (found.isEmpty())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.first()).center());
    return found.first()->isSelected();
}

bool listed(sdiBases *pane, const QString &name)
{
    auto *list = child<QListWidget>(pane, QStringLiteral("listBases"));
    return list && !list->findItems(name, Qt::MatchExactly).isEmpty();
}

// The entry of the projects list's context menu with that text.
QAction *contextEntry(sdiBases *pane, const QString &text)
{
    for (QMenu *menu : pane->findChildren<QMenu *>())
        if (QAction *action = menuEntry(menu, text))
            return action;
    return nullptr;
}
} // namespace

class tst_UserRoadArchive : public QObject
{
    Q_OBJECT
private slots:
    void exportDeleteImport();
};

void tst_UserRoadArchive::exportDeleteImport()
{
    QTemporaryDir outside;
    const QString archive = outside.filePath(QStringLiteral("Shop.vbase"));
    NewUserRoad user;
    MainWindow *window = user.start();
    QVERIFY2(user.createProject(QStringLiteral("Shop")), qPrintable(user.report()));
    const int clients = user.createObject(QStringLiteral("Clients"), QStringLiteral("Name"), QStringLiteral("Amount"));
    QVERIFY2(clients != -1, qPrintable(user.report()));
    QVERIFY2(user.openObject(clients), qPrintable(user.report()));
    QVERIFY2(user.addRecord(clients, QStringLiteral("Ada"), QStringLiteral("42")), qPrintable(user.report()));
    QVERIFY2(user.addRecord(clients, QStringLiteral("Bob"), QStringLiteral("7")), qPrintable(user.report()));
    QTRY_COMPARE(user.storedRows(clients), (QStringList{QStringLiteral("Ada|42"), QStringLiteral("Bob|7")}));

    // Projects -> the project -> Export -> the archive's place -> Export.
    QVERIFY(clickButton(window, QStringLiteral("toolProjects")));
    sdiBases *pane = window->basesPane;
    QTRY_VERIFY(pane->isVisible());
    QVERIFY(selectProject(pane, QStringLiteral("Shop")));
    user.fixture.interaction.expectFile(archive);
    user.road.answer(QStringLiteral("modalExport"), [](QWidget *dialog) {
        clickButton(dialog, QStringLiteral("goto_Tree"));
        clickButton(dialog, QStringLiteral("ctrl_Ok"));
    });
    QVERIFY(clickButton(pane, QStringLiteral("btnExport")));
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
    QVERIFY(user.fixture.interaction.allUsed());
    QTRY_VERIFY(QFileInfo(archive).isFile());

    // Delete, after the question.
    QVERIFY(selectProject(pane, QStringLiteral("Shop")));
    QAction *remove = contextEntry(pane, QStringLiteral("Delete"));
    QVERIFY(remove);
    user.road.answerBox(QStringLiteral("Delete"));
    remove->trigger();
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
    QTRY_VERIFY(!listed(pane, QStringLiteral("Shop")));
    QVERIFY(!QFileInfo(user.fixture.home.filePath(QStringLiteral("Project/Shop/Veko6_0.vdb"))).exists());

    // Import the archive: the project and its records are back.
    user.fixture.interaction.expectFile(archive);
    user.road.answer(QStringLiteral("modalImport"), [](QWidget *dialog) {
        clickButton(dialog, QStringLiteral("ctrl_Ok"));
    });
    QVERIFY(clickButton(pane, QStringLiteral("btnImport")));
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
    QVERIFY(user.fixture.interaction.allUsed());
    QTRY_VERIFY(listed(pane, QStringLiteral("Shop")) || user.menuButton(QStringLiteral("Clients")));
    if (!user.menuButton(QStringLiteral("Clients"))) {
        // Opened from the list, as a user does with a double click.
        auto *list = child<QListWidget>(pane, QStringLiteral("listBases"));
        QListWidgetItem *item = list->findItems(QStringLiteral("Shop"), Qt::MatchExactly).value(0);
        QVERIFY(item);
        const QPoint centre = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    QTRY_VERIFY(user.menuButton(QStringLiteral("Clients")));
    QVERIFY2(user.openObject(clients), qPrintable(user.report()));
    QTRY_COMPARE(user.listTexts(clients).size(), 2);
    QCOMPARE(user.storedRows(clients), (QStringList{QStringLiteral("Ada|42"), QStringLiteral("Bob|7")}));
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
}

QTEST_MAIN(tst_UserRoadArchive)
#include "tst_userroad_archive.moc"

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
#include <QMessageBox>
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
    // The viewport is the widget that receives a list's mouse events, and visualItemRect is given
    // in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.first()).center());
    // Tells whether the click really selected the entry, which the pane's actions depend on.
    return found.first()->isSelected();
}

bool listed(sdiBases *pane, const QString &name)
{
    // The match is exact, so "Shop copy" does not pass for "Shop".
    auto *list = child<QListWidget>(pane, QStringLiteral("listBases"));
    return list && !list->findItems(name, Qt::MatchExactly).isEmpty();
}

// A first start: the project "Shop" with the object "Clients"; the object's
// id, or -1.
int shopWithClients(NewUserRoad &user)
{
    user.start();
    if (!user.createProject(QStringLiteral("Shop")))
        return -1;
    return user.createObject(QStringLiteral("Clients"), QStringLiteral("Name"), QStringLiteral("Amount"));
}

// Projects -> the project -> Export -> the archive's place -> Export; the
// projects pane, or null when the archive was not written.
sdiBases *exportProject(NewUserRoad &user, const QString &project, const QString &archive)
{
    if (!clickButton(user.window, QStringLiteral("toolProjects")))
        return nullptr;
    sdiBases *pane = user.window->basesPane;
    // The pane may appear only after the click has returned, so it is waited for before its list
    // is clicked.
    if (!QTest::qWaitFor([pane] { return pane && pane->isVisible(); }) || !selectProject(pane, project))
        return nullptr;
    // The file chooser and the export dialog open during the click on btnExport, so both answers
    // must be queued before it.
    user.fixture.interaction.expectFile(archive);
    user.road.answer(QStringLiteral("modalExport"), [](QWidget *dialog) {
        clickButton(dialog, QStringLiteral("goto_Tree"));
        clickButton(dialog, QStringLiteral("ctrl_Ok"));
    });
    // The click comes first in the condition; only after it can the two queues tell whether their
    // answers were used up.
    if (!clickButton(pane, QStringLiteral("btnExport")) || !user.road.allAnswered()
        || !user.fixture.interaction.allUsed())
        return nullptr;
    // The archive may be written after the click returns. The wait ends when the file exists and
    // does not look at its content; if it never appears, the result is null.
    return QTest::qWaitFor([&archive] { return QFileInfo(archive).isFile(); }) ? pane : nullptr;
}

// The entry of the projects list's context menu with that text.
QAction *contextEntry(sdiBases *pane, const QString &text)
{
    // The search covers menus at any depth below the pane and takes the first entry that matches;
    // null means no menu has it.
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
    void importUnderATakenName();
};

void tst_UserRoadArchive::exportDeleteImport()
{
    // The archive lies outside the program's home, so deleting the project cannot take it along.
    // The folder is declared before the user and therefore outlives the window that reads from it.
    QTemporaryDir outside;
    const QString archive = outside.filePath(QStringLiteral("Shop.vbase"));
    NewUserRoad user;
    // The id is kept for the whole test: after the import the same id must open the object again.
    const int clients = shopWithClients(user);
    QVERIFY2(clients != -1, qPrintable(user.report()));
    QVERIFY2(user.openObject(clients), qPrintable(user.report()));
    QVERIFY2(user.addRecord(clients, QStringLiteral("Ada"), QStringLiteral("42")), qPrintable(user.report()));
    QVERIFY2(user.addRecord(clients, QStringLiteral("Bob"), QStringLiteral("7")), qPrintable(user.report()));
    // Rows read as "name|amount". They are polled because a record may reach the database after
    // the card is done.
    QTRY_COMPARE(user.storedRows(clients), (QStringList{QStringLiteral("Ada|42"), QStringLiteral("Bob|7")}));

    sdiBases *pane = exportProject(user, QStringLiteral("Shop"), archive);
    QVERIFY2(pane, qPrintable(user.report()));

    // Delete, after the question.
    QVERIFY(selectProject(pane, QStringLiteral("Shop")));
    QAction *remove = contextEntry(pane, QStringLiteral("Delete"));
    QVERIFY(remove);
    // The trigger does not return until the question is answered, so the answer is queued first.
    user.road.answerBox(QStringLiteral("Delete"));
    remove->trigger();
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
    QTRY_VERIFY(!listed(pane, QStringLiteral("Shop")));
    // The entry leaving the list is not enough; the project's database file must be gone too, or
    // the import would prove nothing.
    QVERIFY(!QFileInfo(user.fixture.home.filePath(QStringLiteral("Project/Shop/Veko6_0.vdb"))).exists());

    // Import the archive: the project and its records are back.
    user.fixture.interaction.expectFile(archive);
    user.road.answer(QStringLiteral("modalImport"), [](QWidget *dialog) {
        clickButton(dialog, QStringLiteral("ctrl_Ok"));
    });
    QVERIFY(clickButton(pane, QStringLiteral("btnImport")));
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
    QVERIFY(user.fixture.interaction.allUsed());
    // Either outcome of the import is accepted: the project merely listed, or already open with
    // its object in the menu. The first case is opened by hand below.
    QTRY_VERIFY(listed(pane, QStringLiteral("Shop")) || user.menuButton(QStringLiteral("Clients")));
    if (!user.menuButton(QStringLiteral("Clients"))) {
        // Opened from the list, as a user does with a double click.
        auto *list = child<QListWidget>(pane, QStringLiteral("listBases"));
        QListWidgetItem *item = list->findItems(QStringLiteral("Shop"), Qt::MatchExactly).value(0);
        QVERIFY(item);
        const QPoint centre = list->visualItemRect(item).center();
        // A plain click selects the entry before the double click opens it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    QTRY_VERIFY(user.menuButton(QStringLiteral("Clients")));
    QVERIFY2(user.openObject(clients), qPrintable(user.report()));
    // The pane's list fills with a delay and is polled; once both records show, the database is
    // compared with the rows stored before the export.
    QTRY_COMPARE(user.listTexts(clients).size(), 2);
    QCOMPARE(user.storedRows(clients), (QStringList{QStringLiteral("Ada|42"), QStringLiteral("Bob|7")}));
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
}

// The archive imported while its project is still there: Import under the
// taken name says why it refuses, and the project comes in under another.
void tst_UserRoadArchive::importUnderATakenName()
{
    QTemporaryDir outside;
    const QString archive = outside.filePath(QStringLiteral("Shop.vbase"));
    NewUserRoad user;
    QVERIFY2(shopWithClients(user) != -1, qPrintable(user.report()));
    sdiBases *pane = exportProject(user, QStringLiteral("Shop"), archive);
    QVERIFY2(pane, qPrintable(user.report()));

    QString said;
    bool stayedOpen = false;
    user.fixture.interaction.expectFile(archive);
    // The lambdas write to said and stayedOpen by reference. That holds because both run inside
    // the click on btnImport, while these locals are alive.
    user.road.answer(QStringLiteral("modalImport"), [&](QWidget *dialog) {
        // The name is still the taken one, so this press brings up the message box, whose handler
        // below runs before the press returns.
        clickButton(dialog, QStringLiteral("ctrl_Ok"));
        // Read after the box has closed: the refusal must leave the import dialog open for another
        // name.
        stayedOpen = dialog->isVisible();
        typeInto(dialog, QStringLiteral("editName"), QStringLiteral("Shop copy"));
        clickButton(dialog, QStringLiteral("ctrl_Ok"));
    });
    // Queued after the import dialog's answer but used in the middle of it, between the first
    // press of ctrl_Ok and the new name.
    user.road.answer(UserRoad::box, [&](QWidget *box) {
        auto *shown = static_cast<QMessageBox *>(box);
        said = shown->text();
        QTest::mouseClick(shown->buttons().value(0), Qt::LeftButton);
    });
    QVERIFY(clickButton(pane, QStringLiteral("btnImport")));
    QVERIFY2(user.road.allAnswered(), qPrintable(user.report()));
    QVERIFY(user.fixture.interaction.allUsed());
    QCOMPARE(said, QStringLiteral("Project with the same name already exists."));
    QVERIFY(stayedOpen);
    // The copy gets a folder named after the typed name, and its database may appear after the
    // click has returned.
    QTRY_VERIFY(QFileInfo(user.fixture.home.filePath(QStringLiteral("Project/Shop copy/Veko6_0.vdb"))).isFile());
    // The project that held the name first must still have its own database.
    QVERIFY(QFileInfo(user.fixture.home.filePath(QStringLiteral("Project/Shop/Veko6_0.vdb"))).isFile());
}

QTEST_MAIN(tst_UserRoadArchive)
#include "tst_userroad_archive.moc"

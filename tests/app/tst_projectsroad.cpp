/*
 * Drives the real main window through creating a local project, deleting one by key, answering a
 * refused login and working on a server project. Each test builds its own fixture, queues handlers
 * for the dialogs it expects, then performs one user action that makes the program open them. A
 * handler therefore has to be queued before its action, and what it saw is carried out in captured
 * locals and compared afterwards. The server tests replace the network client with a fake whose
 * calls are logged in a record, so they check what was sent, in what order and on which thread.
 */
#include "app/mainwindow.h"
#include "core/enums.h"
#include "core/settings.h"
#include "designer/structure/sdiobjects.h"
#include "projects/sdipromo.h"
#include "projects/sdibases.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/gui/fakenetworker.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/serverproject.h"
#include "tests/support/gui/serverroad.h"
#include "tests/support/gui/tapwindow.h"
#include "tests/support/temptrash.h"
#include "widgets/panelprogress.h"

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {
// The label is found by object name and used unchecked, so the progress panel must own a QLabel
// called labelTitle.
QString overlayText(MainWindow *window)
{
    return window->progressPanel->findChild<QLabel *>(QStringLiteral("labelTitle"))->text();
}

} // namespace

class tst_ProjectsRoad : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // that slot adds.
    void newProjectIsOpen_data();
    void newProjectIsOpen();
    void deleteKeyTakesTheMenuRoad_data();
    void deleteKeyTakesTheMenuRoad();
    void refusedLoginAsksAgain_data();
    void refusedLoginAsksAgain();
    void serverProjectEndToEnd();
};

void tst_ProjectsRoad::newProjectIsOpen_data()
{
    // The number is more than a switch: the same value must come back as Properties/Type in the
    // project's ini and as the window's projectKind.
    QTest::addColumn<int>("kind");
    QTest::newRow("single-user") << 1;
    QTest::newRow("multi-user") << 2;
}

// The road of one new project from the projects pane to the open project: a
// single-user one opens on the structure pane, a multi-user one on the home
// pane with the constructor at hand.
void tst_ProjectsRoad::newProjectIsOpen()
{
    QFETCH(int, kind);
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    window->openBaseManager();
    sdiBases *pane = window->basesPane;
    QVERIFY(pane->isVisible());
    // Two dialogs follow one click, so both handlers are queued here in the order the dialogs
    // appear: first the chooser, then the form with the name.
    fixture.interaction.expectDialog([](QDialog *chooser) {
        chooser->findChild<QToolButton *>(QStringLiteral("toolProject"))->click();
        return chooser->result();
    });
    fixture.interaction.expectDialog([kind](QDialog *dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("editName")), QStringLiteral("Road"));
        // Kind 1 touches no radio button, so that row also checks that the form starts out as
        // single-user.
        if (kind == 2)
            dialog->findChild<QPushButton *>(QStringLiteral("radio_Server"))->click();
        dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return dialog->result();
    });
    // The click returns only after both dialogs have closed, which is why the checks below need no
    // waiting.
    QTest::mouseClick(pane->findChild<QToolButton *>(QStringLiteral("btnCreate")), Qt::LeftButton);

    QVERIFY(fixture.interaction.allUsed());
    QVERIFY(fixture.interaction.boxes().isEmpty());
    QCOMPARE(Settings::readIniValue(fixture.iniPath(), QStringLiteral("DB")).toString(), QStringLiteral("Road"));
    const QString folder = fixture.home.filePath(QStringLiteral("Project/Road"));
    QVERIFY(QFileInfo(folder + QStringLiteral("/Veko6_0.vdb")).isFile());
    // A missing key would read as 0, which matches neither row, so the comparison cannot pass on
    // an absent ini.
    QCOMPARE(QSettings(folder + QStringLiteral("/Veko6_0.ini"), QSettings::IniFormat)
                 .value(QStringLiteral("Properties/Type"))
                 .toInt(),
             kind);
    QVERIFY(!pane->isVisible());
    QCOMPARE(window->projectKind, kind);
    // Holds for both kinds: a multi-user project just created here is opened locally too, not
    // through a server connection.
    QVERIFY(window->localOpen);
    auto *constructor = window->findChild<QToolButton *>(QStringLiteral("toolConstructor"));
    QVERIFY(constructor->isVisible());
    QCOMPARE(window->structurePane->isVisible(), kind == 1);
    // The pointer is tested first because the pane may not exist; for kind 1 a null pane and a
    // hidden one both count as false.
    QCOMPARE(window->newsPane && window->newsPane->isVisible(), kind == 2);

    // The entry is looked up by its visible text. The check for the end iterator must stay before
    // the trigger, which dereferences the result.
    const QList<QAction *> entries = constructor->menu()->actions();
    const auto structure = std::find_if(entries.cbegin(), entries.cend(),
                                        [](const QAction *action) { return action->text() == QLatin1String("Structure"); });
    QVERIFY(structure != entries.cend());
    (*structure)->trigger();
    // For kind 2 this is a real switch from the home pane; for kind 1 the structure pane was
    // already showing and must stay.
    QVERIFY(window->structurePane->isVisible());
    QVERIFY(!window->newsPane || !window->newsPane->isVisible());
}

void tst_ProjectsRoad::deleteKeyTakesTheMenuRoad_data()
{
    // The first column is the text of the button pressed in the question, the second whether the
    // project should then have left the disk and the list.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("gone");
    QTest::newRow("confirmed") << "Delete" << true;
    QTest::newRow("cancelled") << "Cancel" << false;
}

// The Delete key on the selected project of the projects list asks as the
// menu's "Delete" does, and deletes what was confirmed.
void tst_ProjectsRoad::deleteKeyTakesTheMenuRoad()
{
    QFETCH(QString, answer);
    QFETCH(bool, gone);
    MainWindowFixture fixture;
    TempTrash trash;
    // Two projects are made so that deleting the wrong one, or both, would show. They must exist
    // before the window starts and lists them.
    for (const QString &name : {QStringLiteral("Alpha"), QStringLiteral("Shop")}) {
        FixtureProject project(name);
        QVERIFY(project.writeStructure() && project.createTables());
        // The test lets go of its own connection first; on some platforms an open database file
        // keeps its folder from being moved.
        project.closeDatabase();
    }
    MainWindow *window = fixture.start();
    window->openBaseManager();
    auto *list = window->basesPane->findChild<QListWidget *>(QStringLiteral("listBases"));
    QVERIFY(list && list->isVisible());
    const QList<QListWidgetItem *> shop = list->findItems(QStringLiteral("Shop"), Qt::MatchExactly);
    QCOMPARE(shop.size(), 1);
    // Item views take mouse events on their viewport, and visualItemRect gives viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(shop.first()).center());
    QCOMPARE(list->selectedItems(), shop);
    list->setFocus();
    // Focus can arrive only after events are processed, hence the retrying check before the key is
    // sent.
    QTRY_VERIFY(list->hasFocus());

    fixture.interaction.expectButton(answer);
    QTest::keyClick(list, Qt::Key_Delete);

    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(fixture.interaction.boxes().size(), 1);
    QCOMPARE(fixture.interaction.boxes().first().title, QStringLiteral("Confirmation"));
    QCOMPARE(fixture.interaction.boxes().first().text, QStringLiteral("Delete project <b>Shop</b>?"));
    // The order counts in this comparison: Delete comes first, then Cancel.
    QCOMPARE(fixture.interaction.boxes().first().buttons, QStringList({"Delete", "Cancel"}));
    const QString folder = fixture.home.filePath(QStringLiteral("Project/Shop"));
    QCOMPARE(QFileInfo::exists(folder), !gone);
    // A confirmed delete moves the folder to the trash instead of erasing it, so the trash holds
    // exactly Shop; after Cancel it holds nothing.
    QCOMPARE(trash.trashedNames(), gone ? QStringList{"Shop"} : QStringList());
    QCOMPARE(list->findItems(QStringLiteral("Shop"), Qt::MatchExactly).isEmpty(), gone);
    QVERIFY(QFileInfo::exists(fixture.home.filePath(QStringLiteral("Project/Alpha"))));
}

void tst_ProjectsRoad::refusedLoginAsksAgain_data()
{
    QTest::addColumn<bool>("enter");
    QTest::newRow("Enter retries") << true;
    QTest::newRow("Cancel leaves") << false;
}

// The fake client reports a refused login and the program must ask again. With Enter the new
// password goes to the same client, which connects once more; with Cancel the client is dismissed
// and the window returns to the home pane.
void tst_ProjectsRoad::refusedLoginAsksAgain()
{
    QFETCH(bool, enter);
    MainWindowFixture fixture;
    fakeProtectedStore store;
    // The maker and the saved connection have to be in place before the window starts, because
    // starting already creates the client that is read back below.
    FakeNetMaker maker;
    addServerConnection(fixture, QStringLiteral("Remote"));
    MainWindow *window = fixture.start();
    // The client may be deleted while the test runs, so it is held by a QPointer; the shared
    // record outlives it and can still be read after Cancel.
    QPointer<FakeNetWorker> client = maker.last();
    QVERIFY(client);
    std::shared_ptr<FakeNetRecord> record = client->record();
    QVERIFY(record->waitFor(QStringLiteral("lookForHost")));

    QString title;
    QString shownLogin;
    bool passwordFocused = false;
    fixture.interaction.expectDialog([&, enter](QDialog *dialog) {
        title = dialog->windowTitle();
        auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("editPassword"));
        shownLogin = dialog->findChild<QLineEdit *>(QStringLiteral("editLogin"))->text();
        dialog->show();
        dialog->activateWindow();
        // A failed wait returns -1, which is neither Accepted nor Rejected.
        if (!QTest::qWaitForWindowActive(dialog))
            return -1;
        // The main window keeps the application's activation until told.
        QApplication::setActiveWindow(dialog);
        // The login is already filled in, so the cursor should wait in the password field.
        passwordFocused = dialog->focusWidget() == password;
        if (!enter)
            return int(QDialog::Rejected);
        // The blanks at both ends are deliberate: the password must reach the client untrimmed, as
        // compared below.
        QTest::keyClicks(password, QStringLiteral("  s3cret "));
        // This is the keypad's Enter, a different key code from Return.
        QTest::keyClick(password, Qt::Key_Enter, Qt::KeypadModifier);
        if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 2000))
            return -1;
        return dialog->result();
    });
    // The push returns before the dialog has run, so the next check retries until one dialog has
    // been recorded.
    client->push(Enums::RC_AuthError, 0, QByteArray());
    QTRY_COMPARE(fixture.interaction.dialogs().size(), 1);
    QCOMPARE(fixture.interaction.dialogs().first().objectName, QStringLiteral("modalLogin"));
    QCOMPARE(title, QStringLiteral("Connection to server project: Remote"));
    QCOMPARE(shownLogin, QStringLiteral("anna"));
    QVERIFY(passwordFocused);

    if (enter) {
        // Waiting for the later call means setCredentials is already in the record when it is
        // read; the index comparison then proves the order.
        QVERIFY(record->waitFor(QStringLiteral("connectAfterRelogin")));
        const QList<netCall> sent = record->callsOf(QStringLiteral("setCredentials"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().args, QVariantList({QStringLiteral("anna"), QStringLiteral("  s3cret ")}));
        QVERIFY(sent.first().thread != QThread::currentThread());
        const QStringList names = record->names();
        QVERIFY(names.indexOf(QStringLiteral("setCredentials")) < names.indexOf(QStringLiteral("connectAfterRelogin")));
        QVERIFY(window->progressPanel->shown());
        QCOMPARE(overlayText(window), QStringLiteral("Connecting to project Remote..."));
        // On this path the client is still connecting, so the test ends its thread itself before
        // returning.
        QPointer<QThread> thread = client->thread();
        QVERIFY(stopNetThread(client.data(), thread));
        return;
    }
    // Cancel: a goodbye to the server, then the client finishes and goes.
    QVERIFY(record->names().contains(QStringLiteral("disconnectFromServer")));
    QVERIFY(record->names().contains(QStringLiteral("preparingToDie")));
    QVERIFY(record->callsOf(QStringLiteral("setCredentials")).isEmpty());
    // The client goes away asynchronously, so the window's pointer is polled until it is null
    // before the remaining state is checked.
    QTRY_VERIFY(!window->net);
    QCOMPARE(window->projectKind, -1);
    QVERIFY(!window->progressPanel->shown());
    QVERIFY(window->newsPane && window->newsPane->isVisible());
}

// A server project from the start to a saved record: the login through the
// client, the left menu, a list request and its answer, a card's save.
void tst_ProjectsRoad::serverProjectEndToEnd()
{
    const QByteArray list("L||;1||,Cleo||:2||,Anna");
    const QByteArray save("1||;5||;1||,Cleo B.");
    // The login is scripted first, then one answer for each request code used below. The list is
    // captured by value, so the script owns its copy.
    ServerRoad road([list](FakeNetWorker *client) {
        ServerRoad::scriptDefaultLogin(client);
        client->scriptAnswer(Enums::RC_FormData, list);
        client->scriptAnswer(Enums::RC_EditRecord, QByteArrayLiteral("5"));
    });
    QVERIFY(road.online());
    QVERIFY(road.record->waitFor(QStringLiteral("setConnectionParams")));
    QCOMPARE(road.record->callsOf(QStringLiteral("setConnectionParams")).first().args.value(0).toString(),
             QStringLiteral("Remote"));
    TapWindow *pane = road.open(1);
    QVERIFY(pane);
    pane->request(Enums::RC_FormData, QByteArrayLiteral("1||;L||;t1||;1||.0"));
    // The answer comes back from another thread through the event loop. The bytes must arrive
    // unchanged.
    QTRY_COMPARE(pane->answers.size(), 1);
    QCOMPARE(pane->answers.first().code, int(Enums::RC_FormData));
    QCOMPARE(pane->answers.first().data, list);
    const netCall asked = road.record->callsOf(QStringLiteral("request")).first();
    // The pane passed only the code and the bytes; the client must receive true as a third
    // argument.
    QCOMPARE(asked.args, QVariantList({int(Enums::RC_FormData), QByteArrayLiteral("1||;L||;t1||;1||.0"), true}));
    QVERIFY(asked.thread != QThread::currentThread());
    road.window->endWait();

    QVector<TapWindow::Answer> cardAnswers;
    // The answers are copied out inside the handler because the card may be gone once the dialog
    // has closed. A dialog that is no TapCard leaves them empty, and the size check fails.
    road.fixture.interaction.expectDialog([&](QDialog *dialog) {
        auto *card = qobject_cast<TapCard *>(dialog);
        if (!card)
            return int(QDialog::Rejected);
        card->request(Enums::RC_EditRecord, save, true);
        if (!QTest::qWaitFor([card] { return !card->answers.isEmpty(); }, 5000))
            return -1;
        cardAnswers = card->answers;
        return int(QDialog::Accepted);
    });
    // Emitting the pane's signal runs the card's dialog to its end before the next line.
    emit pane->OpenModal(-1, 1, 5, QList<int>(), 0, false, -1);
    QVERIFY(road.fixture.interaction.allUsed());
    QCOMPARE(cardAnswers.size(), 1);
    QCOMPARE(cardAnswers.first().code, int(Enums::RC_EditRecord));
    const QList<netCall> requests = road.record->callsOf(QStringLiteral("request"));
    // The list request was logged earlier, so the save is the last entry.
    QCOMPARE(requests.last().args, QVariantList({int(Enums::RC_EditRecord), save, true}));
}

// The class is declared in this source file, so its moc output has to be included here for the
// test to link.
QTEST_MAIN(tst_ProjectsRoad)
#include "tst_projectsroad.moc"

// A server project end to end, offscreen: the program's own client over DTLS
// on 127.0.0.1, through a relay to the manager's LAN port; the manager's data
// answers come from the engine on a fixture project's database, and the
// login's "Struct" is that project's structure.
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "core/str.h"
#include "model/fields/omnumberfield.h"
#include "model/omobject.h"
#include "network/networker.h"
#include "runtime/card/formmodal.h"
#include "runtime/detail/areadetail.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/gui/engineresponder.h"
#include "tests/support/gui/fakemanager.h"
#include "tests/support/gui/linkednetworker.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/serverproject.h"
#include "tests/support/gui/userroad.h"
#include "tests/support/runtime/detailcardkit.h"
#include "tests/support/runtime/detaildialogfakes.h"
#include "widgets/panelprogress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QJsonObject>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int clientsId = 1;
constexpr int rowCount = 1200;

// The program's own client, with the waits given, made for every project
// while it lives.
struct RealClients
{
    explicit RealClients(const netTimings &timings)
    {
        setNetClientMaker([timings](const QString &baseName, const Settings &settings) -> netClient * {
            return new LocalNetWorker(baseName, settings, timings);
        });
    }
    ~RealClients() { setNetClientMaker({}); }
};

// What the road's project holds and how long its client waits.
struct RoadShape
{
    int rows = rowCount;
    // Rows of a list page; 0: all rows on one page.
    int pageSize = 0;
    // "City" (2) and "Balance" (3, two decimals) beside "Name".
    bool account = false;
    // An SMS field and what it uses beside "Name" (the card kit's).
    bool sms = false;
    netTimings timings = netTimings().scaledDown(5);
};

// More clients than a page holds, with a city and a balance; the client's
// waits short.
RoadShape pagedAccountsShortWaits()
{
    RoadShape shape;
    shape.rows = 120;
    shape.pageSize = 100;
    shape.account = true;
    return shape;
}

// Three clients, a list quick to fill.
RoadShape fewRows()
{
    RoadShape shape;
    shape.rows = 3;
    return shape;
}

// Three clients with a city and a balance; the client waits for nothing but
// the test, so that an answer the road holds back is late, never lost.
RoadShape accountRoad()
{
    RoadShape shape = fewRows();
    shape.account = true;
    shape.timings.confirmWait = shape.timings.answerWait = 120000;
    shape.timings.heartbeat = 30000;
    return shape;
}

// Three clients with a city and a balance, the client's waits short: a
// manager stopped for longer than them makes it give up.
RoadShape accountsShortWaits()
{
    RoadShape shape = fewRows();
    shape.account = true;
    return shape;
}

// The relay, the manager and the engine behind it; the program settings
// point at the relay, and the server project "Remote" is the last one.
struct EngineRoad
{
    explicit EngineRoad(const fakeManagerFaults &faults = fakeManagerFaults(), const RoadShape &shape = RoadShape())
        : shape(shape), clients(shape.timings)
    {
        omObject *clients = project.addObject(clientsId, QStringLiteral("Clients"));
        clients->inMenu = true;
        project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        if (shape.account) {
            project.addField(clients, Enums::FT_String, 2, QStringLiteral("City"));
            static_cast<omNumberField *>(project.addField(clients, Enums::FT_Number, 3, QStringLiteral("Balance")))
                ->decimals = 2;
        }
        if (shape.sms)
            detailCardKit::addSmsFields(project, clients, 2);
        built = project.createTables() && fill();
        built = built && project.structure.writeStructure(structure);
        engine = std::make_unique<EngineResponder>(project);
        serve();
        manager->setFaults(faults);
        addServerConnection(fixture, QStringLiteral("Remote"), 3);
        fixture.setIni(QStringLiteral("Relays"), QStringLiteral("127.0.0.1"));
        fixture.setIni(QStringLiteral("udp"), relay->port());
    }

    // The relay and the manager, on free ports or, started again as a
    // server is, on the ports they had.
    void serve(quint16 relayPort = 0, quint16 managerPort = 0, const QString &allowed = QString::number(clientsId))
    {
        relay = std::make_unique<FakeManager>(QStringLiteral("Remote"), relayPort);
        manager = std::make_unique<FakeManager>(QStringLiteral("Remote"), managerPort);
        manager->answerWith(engine.get());
        // Answers of several chunks.
        manager->setChunkSize(256);
        QJsonObject login = serverLogin();
        login.insert(QStringLiteral("Struct"),
                     QString::fromLatin1(QJsonDocument(structure).toJson(QJsonDocument::Compact).toBase64()));
        login.insert(QStringLiteral("AllowedForms"), allowed);
        login.insert(QStringLiteral("PageSize"), QString::number(shape.pageSize > 0 ? shape.pageSize : 2 * shape.rows));
        manager->setLoginAnswer(QJsonDocument(login).toJson(QJsonDocument::Compact));
        const QJsonObject info {{"V", "6.0"}, {"LPT", QString::number(manager->port())}, {"L4", localManagerL4()}};
        relay->setRelayInfo(QJsonDocument(info).toJson(QJsonDocument::Compact));
    }
    // Both gone at once, as a stopped server program.
    void stop()
    {
        relay.reset();
        manager.reset();
    }

    bool fill()
    {
        QSqlDatabase db = project.db();
        if (!db.transaction())
            return false;
        for (int i = 1; i <= shape.rows; ++i) {
            const QString name = QStringLiteral("client %1").arg(i, 4, 10, QLatin1Char('0'));
            const bool stored =
                shape.account
                    ? FixtureProject::exec(db, QStringLiteral("INSERT INTO t1 (f0, f1, f2, f3) VALUES (?, ?, ?, ?)"),
                                           {i, name, QStringLiteral("City%1").arg(i), 247.75 + i})
                    : FixtureProject::exec(db, QStringLiteral("INSERT INTO t1 (f0, f1) VALUES (?, ?)"), {i, name});
            if (!stored)
                return false;
        }
        return db.commit();
    }

    bool online(int timeoutMs = 20000) const
    {
        return QTest::qWaitFor([this] { return window && window->netState == Enums::NS_Online; }, timeoutMs);
    }
    QWidget *pane() const { return window->findChild<QWidget *>(QStringLiteral("formSdi_%1").arg(clientsId)); }
    QTableWidget *list() const
    {
        QWidget *shown = pane();
        return shown ? shown->findChild<QTableWidget *>(QStringLiteral("tbl_List")) : nullptr;
    }
    QStringList names() const
    {
        QStringList texts;
        QTableWidget *table = list();
        for (int row = 0; table && row < table->rowCount(); ++row)
            texts << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
        return texts;
    }
    // Waits until the card shows the first client's name.
    static bool showsFirst(QWidget *card)
    {
        auto *name = child<QLineEdit>(card, QStringLiteral("edit_1"));
        return QTest::qWaitFor([name] { return name && name->text() == QLatin1String("client 0001"); }, 20000);
    }
    // Waits until the card has loaded what it shows, as a user sees it
    // ready: its Save usable and its loading over.
    static bool ready(QWidget *card)
    {
        auto *save = child<QAbstractButton>(card, QStringLiteral("ctrl_Save"));
        auto *loaded = qobject_cast<formModal *>(card);
        return QTest::qWaitFor([&] { return save && save->isEnabled() && loaded && loaded->loadEnded; }, 20000);
    }
    void selectFirst() const { selectRow(0); }
    void selectRow(int row) const
    {
        QTableWidget *table = list();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(row, 0)).center());
    }
    // The rows of the page the pane shows first.
    int firstPageRows() const { return shape.pageSize > 0 ? qMin(shape.rows, shape.pageSize) : shape.rows; }
    int page() const
    {
        auto *shown = qobject_cast<formSdi *>(pane());
        return shown ? shown->list()->currentPage() : 0;
    }
    // The name in the list's current row.
    QString currentName() const
    {
        QTableWidget *table = list();
        QTableWidgetItem *item = table && table->currentRow() >= 0 ? table->item(table->currentRow(), 0) : nullptr;
        return item ? item->text() : QString();
    }

    // Logs in, opens the pane and waits for its rows.
    bool listed()
    {
        window = fixture.start();
        if (!online())
            return false;
        return reopen();
    }
    bool reopen()
    {
        QToolButton *entry = window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(clientsId));
        if (!entry)
            return false;
        QTest::mouseClick(entry, Qt::LeftButton);
        return QTest::qWaitFor([this] { return names().size() == firstPageRows(); }, 60000);
    }
    QStringList stored() const
    {
        return FixtureProject::rows(project.db(), QStringLiteral("SELECT f1 FROM t1 WHERE f0 = 1"));
    }
    QStringList accounts() const
    {
        return FixtureProject::rows(project.db(), QStringLiteral("SELECT f1, f2, f3 FROM t1 ORDER BY f0"));
    }

    RoadShape shape;
    RealClients clients;
    MainWindowFixture fixture;
    fakeProtectedStore store;
    FixtureProject project {QStringLiteral("Shop")};
    QJsonObject structure;
    std::unique_ptr<EngineResponder> engine;
    std::unique_ptr<FakeManager> relay;
    std::unique_ptr<FakeManager> manager;
    MainWindow *window = nullptr;
    bool built = false;
};

// The box of a connection lost after a card's save had left: the server may
// hold it.
const QString lostWhileSaving = QStringLiteral(
    "Connection with the project Remote interrupted.\nThe server did not answer; the record may have been saved.");
// The question once the list was read again after such a loss, with what
// the page read holds.
QString askSaveAgain(const QString &finding)
{
    return QStringLiteral("The connection is back and the list was read again. ") + finding
           + QStringLiteral(" Save it again?");
}

QStringList expectedNames()
{
    QStringList names;
    for (int i = 1; i <= rowCount; ++i)
        names << QStringLiteral("client %1").arg(i, 4, 10, QLatin1Char('0'));
    return names;
}

} // namespace

class tst_RemoteRoad : public QObject
{
    Q_OBJECT
private slots:
    // The left menu comes from "Struct"; the pane's list request reaches the
    // manager as (4, 0, n, id, the request) and its answer of many chunks
    // fills the list, also when the manager drops, doubles and reorders its
    // datagrams; each answer is handled once.
    void listThroughTheRelay_data()
    {
        QTest::addColumn<double>("drop");
        QTest::newRow("clean road") << 0.0;
        QTest::newRow("lossy road") << 0.1;
    }

    void listThroughTheRelay()
    {
        QFETCH(double, drop);
        fakeManagerFaults faults;
        faults.drop = drop;
        faults.duplicate = drop;
        faults.reorder = drop;
        // The client's datagrams too, fewer of them lost: it sends a request
        // three times at most. The manager sends again what is not
        // acknowledged and asks for what it is missing.
        faults.dropIn = drop / 10;
        faults.duplicateIn = drop;
        faults.reorderIn = drop;
        faults.repeatMs = drop > 0 ? 100 : 0;
        faults.seed = 11;
        EngineRoad road(faults);
        QVERIFY(road.built);
        QVERIFY(road.listed());
        QCOMPARE(road.names(), expectedNames());

        const QList<packetUdp> asked = road.manager->record()->messagesOf(Enums::RC_FormData);
        QVERIFY(!asked.isEmpty());
        QCOMPARE(int(asked.first().subcode), 0);
        QVERIFY(asked.first().number != 0);
        QCOMPARE(asked.first().clientId, road.window->net->clientId());

        // A card's save reaches the project's database.
        road.fixture.interaction.runWindowsForReal();
        UserRoad user;
        QTableWidget *table = road.list();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(0, 0)).center());
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            if (!EngineRoad::showsFirst(card))
                user.failures << QStringLiteral("the card did not show its record");
            typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Ada"));
            clickButton(card, QStringLiteral("ctrl_Save"));
        });
        QWidget *pane = road.window->findChild<QWidget *>(QStringLiteral("formSdi_%1").arg(clientsId));
        QVERIFY(clickButton(pane, QStringLiteral("btn_Edit")));
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        QTRY_COMPARE_WITH_TIMEOUT(road.stored(), QStringList(QStringLiteral("Ada")), 20000);
        // Its row alone changed, and the engine had the edit once, however
        // often its datagrams came.
        QStringList names = expectedNames();
        names[0] = QStringLiteral("Ada");
        QCOMPARE(FixtureProject::rows(road.project.db(), QStringLiteral("SELECT f1 FROM t1 ORDER BY f0")), names);
        const QList<packetUdp> edits = road.manager->record()->handledOf(Enums::RC_EditRecord);
        QCOMPARE(edits.size(), 1);
        QVERIFY(edits.first().payload.contains("Ada"));
        QSet<int> requests;
        for (const packetUdp &request : road.manager->record()->handled())
            requests << (int(request.code) << 8 | request.number);
        QCOMPARE(requests.size(), road.manager->record()->handled().size());

        // A pushed change notice reaches the journal and enables Refresh.
        auto *refresh = pane->findChild<QAbstractButton *>(QStringLiteral("btn_Refresh"));
        QVERIFY(refresh);
        const int journalBefore = road.window->host->journal.all().size();
        // A push is numbered 0 and its manager never sends it again, so a
        // lossy road may lose it: it is pushed anew, a few times at most.
        for (int push = 0; push < 10 && road.window->host->journal.all().size() == journalBefore; ++push) {
            road.manager->push(Enums::RC_ChangeNotice,
                              changeNotice(QStringLiteral("10:01"), clientsId, QStringLiteral("5")));
            QTest::qWaitFor([&] { return road.window->host->journal.all().size() > journalBefore; }, 2000);
        }
        QVERIFY(road.window->host->journal.all().size() > journalBefore);
        QTRY_VERIFY(refresh->isEnabled());

        // Leaving the project says goodbye, and the client's thread ends.
        QPointer<QThread> thread = road.window->net->thread();
        road.fixture.closeWindow();
        QTRY_VERIFY(!road.manager->record()->messagesOf(Enums::RC_ClientGoodbye).isEmpty());
        QTRY_VERIFY(thread.isNull());
    }

    // Another user deletes the record whose card is open: Save says the record
    // no longer exists, the card keeps what was typed for another try or a
    // copy, and the manager's database gets no record back.
    void saveToARecordDeletedMeanwhile()
    {
        EngineRoad road;
        QVERIFY(road.built);
        QVERIFY(road.listed());
        road.fixture.interaction.runWindowsForReal();
        UserRoad user;
        QTableWidget *table = road.list();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(0, 0)).center());
        UserRoad::SaveSeen seen;
        user.answerSave(QStringLiteral("formModal_%1").arg(clientsId), QStringLiteral("edit_1"),
                        QStringLiteral("client 0001"), QStringLiteral("Ada"), [&] {
                            return FixtureProject::exec(road.project.db(), QStringLiteral("DELETE FROM t1 WHERE f0 = 1"));
                        }, &seen);
        QWidget *pane = road.window->findChild<QWidget *>(QStringLiteral("formSdi_%1").arg(clientsId));
        QVERIFY(clickButton(pane, QStringLiteral("btn_Edit")));
        QTRY_VERIFY_WITH_TIMEOUT(seen.done || !user.failures.isEmpty(), 60000);
        QCOMPARE(seen.boxTexts,
                 QStringList{QStringLiteral("The record no longer exists. It may have been deleted by another user.")});
        QVERIFY(seen.keptOpen);
        QCOMPARE(seen.typed, QStringLiteral("Ada"));
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        QCOMPARE(road.manager->record()->handledOf(Enums::RC_EditRecord).size(), 1);
        QVERIFY(road.stored().isEmpty());
        QCOMPARE(FixtureProject::rows(road.project.db(), QStringLiteral("SELECT COUNT(*) FROM t1")),
                 QStringList(QString::number(rowCount - 1)));
        road.fixture.closeWindow();
    }

    // Another user deletes the record shown beside the list while its SMS is
    // out: the result is refused by the server, the user is told so once,
    // the SMS dialog closes and the card leaves the record.
    void smsResultOnARecordDeletedMeanwhile()
    {
        SmsMaker maker;
        RoadShape shape = fewRows();
        shape.sms = true;
        EngineRoad road(fakeManagerFaults(), shape);
        QVERIFY(road.built);
        QVERIFY(FixtureProject::exec(road.project.db(), QStringLiteral("UPDATE t1 SET f3 = '+100', f4 = 'Hello'"), {}));
        QVERIFY(road.listed());
        road.selectFirst();
        QPointer<formSdi> pane = qobject_cast<formSdi *>(road.pane());
        QVERIFY(pane);
        QTRY_COMPARE_WITH_TIMEOUT(pane->card()->fieldEditorText(1), QStringLiteral("client 0001"), 20000);
        auto *notify = road.pane()->findChild<QWidget *>(QStringLiteral("goto_7"));
        QPushButton *send = notify ? notify->findChild<QPushButton *>(QStringLiteral("obj_Right")) : nullptr;
        QVERIFY(send);
        send->click();
        QCOMPARE(maker.made.size(), 1);
        FakeSms *dialog = maker.made.first();

        QVERIFY(FixtureProject::exec(road.project.db(), QStringLiteral("DELETE FROM t1 WHERE f0 = 1")));
        road.fixture.interaction.expect(QMessageBox::Ok);
        dialog->send(7, QStringLiteral("Delivered"));
        QTRY_COMPARE_WITH_TIMEOUT(road.fixture.interaction.boxTexts(),
                                  QStringList{QStringLiteral(
                                      "The record no longer exists. It may have been deleted by another user.")},
                                  20000);
        QVERIFY(road.fixture.interaction.allUsed());
        QCOMPARE(dialog->calls.filter(QStringLiteral("close")).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(pane->card()->fieldEditorText(1), QString(), 20000);
        QCOMPARE(road.manager->record()->handledOf(Enums::RC_SaveValues).size(), 1);
        QCOMPARE(FixtureProject::rows(road.project.db(), QStringLiteral("SELECT f0, f6 FROM t1 ORDER BY f0")),
                 (QStringList{QStringLiteral("2|"), QStringLiteral("3|")}));
        road.fixture.closeWindow();
    }

    // The manager goes silent while a card's save is out: the wait runs out
    // and the user is asked, told that the record may have been saved. Cancel
    // keeps the list and the card as typed, its Save usable again, and a
    // second Save, the manager still silent, logs in anew in vain and asks
    // again; the card's Cancel closes it. Restore would close
    // the card: the user is told first that the typed values go and that the
    // record may have been saved, and may go back to the card; going on logs in anew and the reopened pane lists the
    // same rows. The database holds the save whole or not at all.
    void silentWhileSaving_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("relogin");
        const QString cancel = QStringLiteral("Cancel");
        const QString restore = QStringLiteral("Restore");
        QTest::newRow("Cancel, Save again, Cancel") << QStringList({cancel, cancel}) << false;
        QTest::newRow("Restore, back to the card")
            << QStringList({restore, QStringLiteral("Back to the card")}) << false;
        QTest::newRow("Quit, back to the card")
            << QStringList({QStringLiteral("Quit"), QStringLiteral("Back to the card")}) << false;
        QTest::newRow("Restore, Continue") << QStringList({restore, QStringLiteral("Continue")}) << true;
        QTest::newRow("Cancel, Save again, Restore, Continue")
            << QStringList({cancel, restore, QStringLiteral("Continue")}) << true;
    }

    void silentWhileSaving()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, relogin);
        const QString lossText = lostWhileSaving;
        // The save had left: the card is in doubt.
        const QString warning =
            QStringLiteral("The values typed in the open card will be lost. The record may have been saved.");
        EngineRoad road;
        QVERIFY(road.built);
        QVERIFY(road.listed());
        road.fixture.interaction.runWindowsForReal();
        UserRoad user(30000);
        QTableWidget *table = road.list();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(0, 0)).center());
        // What the card showed each time the boxes were done with.
        struct Shown {
            bool kept = false;
            QString typed;
            bool saveUsable = false;
            QStringList rows;
        };
        QList<Shown> shown;
        QStringList boxTexts;
        QPointer<QWidget> lastBox;
        bool closedByCancel = false;
        auto boxesDone = [&](int count) {
            return QTest::qWaitFor([&] { return boxTexts.size() >= count && (!lastBox || !lastBox->isVisible()); },
                                   60000);
        };
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            QPointer<QWidget> open(card);
            auto *name = child<QLineEdit>(card, QStringLiteral("edit_1"));
            if (!EngineRoad::showsFirst(card))
                user.failures << QStringLiteral("the card did not show its record");
            typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Ada"));
            fakeManagerFaults silent;
            silent.silent = true;
            road.manager->setFaults(silent);
            auto look = [&] {
                Shown now;
                now.kept = open && open->isVisible();
                if (now.kept) {
                    now.typed = name->text();
                    now.saveUsable = child<QAbstractButton>(card, QStringLiteral("ctrl_Save"))->isEnabled();
                }
                now.rows = road.names();
                shown << now;
            };
            clickButton(card, QStringLiteral("ctrl_Save"));
            // The boxes come and are answered inside this wait.
            const bool cancelled = answers.first() == QLatin1String("Cancel");
            if (!boxesDone(cancelled ? 1 : 2))
                user.failures << QStringLiteral("the wait never ran out");
            look();
            if (!open || !open->isVisible())
                return;
            if (cancelled) {
                // The new connection fails as the lost one did, and says so.
                clickButton(card, QStringLiteral("ctrl_Save"));
                if (!boxesDone(answers.size()))
                    user.failures << QStringLiteral("the second Save never ended");
                look();
            }
            if (!open || !open->isVisible())
                return;
            clickButton(card, QStringLiteral("ctrl_Cancel"));
            closedByCancel = QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 20000);
        });
        for (const QString &answer : qAsConst(answers)) {
            user.answer(UserRoad::box, [&, answer](QWidget *box) {
                boxTexts << static_cast<QMessageBox *>(box)->text();
                lastBox = box;
                // A kept card's Save goes on meeting the silent manager.
                if (answer != QLatin1String("Cancel"))
                    road.manager->setFaults(fakeManagerFaults());
                const QList<QAbstractButton *> buttons = static_cast<QMessageBox *>(box)->buttons();
                for (QAbstractButton *button : buttons) {
                    if (button->text().remove(QLatin1Char('&')) == answer) {
                        button->click();
                        return;
                    }
                }
                user.failures << QStringLiteral("no button %1").arg(answer);
            });
        }
        QWidget *pane = road.window->findChild<QWidget *>(QStringLiteral("formSdi_%1").arg(clientsId));
        QVERIFY(clickButton(pane, QStringLiteral("btn_Edit")));
        QTRY_VERIFY_WITH_TIMEOUT(user.allAnswered() || !user.failures.isEmpty(), 60000);
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        QCOMPARE(boxTexts.first(), lossText);
        if (relogin) {
            QCOMPARE(boxTexts.mid(answers.size() - 2), QStringList({lossText, warning}));
            QVERIFY(!shown.last().kept);
            // The pane was emptied with the project's windows.
            QVERIFY(shown.last().rows.isEmpty());
            QVERIFY(road.online());
            QVERIFY(road.reopen());
            QCOMPARE(road.names().mid(1), expectedNames().mid(1));
        } else {
            QCOMPARE(boxTexts.last(), answers.first() == QLatin1String("Cancel") ? lossText : warning);
            for (const Shown &now : qAsConst(shown)) {
                QVERIFY(now.kept);
                QCOMPARE(now.typed, QStringLiteral("Ada"));
                QVERIFY(now.saveUsable);
                QCOMPARE(now.rows, expectedNames());
            }
            QVERIFY(closedByCancel);
            QCOMPARE(road.names(), expectedNames());
        }
        QVERIFY(road.stored() == QStringList(QStringLiteral("Ada"))
                || road.stored() == QStringList(QStringLiteral("client 0001")));
        QCOMPARE(FixtureProject::rows(road.project.db(), QStringLiteral("SELECT COUNT(*) FROM t1")),
                 QStringList(QString::number(rowCount)));
        road.fixture.closeWindow();
    }

    // The answer to a card's load held back on the road: until the record
    // comes the card shows its spinner over disabled editors, and typing and
    // Save reach nothing; once it is in, the typed name goes once and every
    // other field of the row stays as it was.
    void recordHeldBack_data()
    {
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<int>("copies");
        QTest::newRow("manager frozen") << true << 1;
        QTest::newRow("answer dropped, then sent again") << false << 1;
        QTest::newRow("answer duplicated") << false << 2;
    }

    void recordHeldBack()
    {
        QFETCH(bool, frozen);
        QFETCH(int, copies);
        EngineRoad road(fakeManagerFaults(), accountRoad());
        QVERIFY(road.built);
        QVERIFY(road.listed());
        const QStringList before = road.accounts();
        QCOMPARE(before.first(), QStringLiteral("client 0001|City1|248.75"));
        road.fixture.interaction.runWindowsForReal();
        UserRoad user;
        road.selectFirst();
        if (frozen)
            road.manager->freeze();
        else
            road.manager->holdAnswers(Enums::RC_ReadModal);
        struct Held {
            bool nameEnabled = true;
            bool saveEnabled = true;
            bool spinner = false;
            QString typed;
        } held;
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            auto *name = child<QLineEdit>(card, QStringLiteral("edit_1"));
            auto *save = child<QAbstractButton>(card, QStringLiteral("ctrl_Save"));
            auto *spinner = card->findChild<panelProgress *>();
            if (!name || !save || !spinner) {
                user.failures << QStringLiteral("the card has no name, Save or spinner");
                return;
            }
            // As soon as the card shows, and once its load is out.
            typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Early"));
            clickButton(card, QStringLiteral("ctrl_Save"));
            if (!QTest::qWaitFor([&] { return spinner->isVisible(); }, 20000))
                user.failures << QStringLiteral("no spinner while the record loads");
            // A dropped answer: the manager acted on the load and its answer is on no road.
            if (!frozen && !QTest::qWaitFor([&] { return road.manager->heldAnswers() == 1; }, 20000))
                user.failures << QStringLiteral("the load never reached the manager");
            typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Frozen"));
            clickButton(card, QStringLiteral("ctrl_Save"));
            held = {name->isEnabled(), save->isEnabled(), spinner->isVisible(), name->text()};
            if (frozen)
                road.manager->thaw();
            else
                road.manager->releaseHeld(copies);
            if (!QTest::qWaitFor([&] { return name->text() == QLatin1String("client 0001") && save->isEnabled(); },
                                 20000))
                user.failures << QStringLiteral("the record never showed");
            typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Ada"));
            clickButton(card, QStringLiteral("ctrl_Save"));
            if (!closedWithin(card, 20000))
                user.failures << QStringLiteral("the saved card stayed open");
        });
        QVERIFY(clickButton(road.pane(), QStringLiteral("btn_Edit")));
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        QVERIFY(!held.nameEnabled);
        QVERIFY(!held.saveEnabled);
        QVERIFY(held.spinner);
        QCOMPARE(held.typed, QString());
        QStringList after = before;
        after[0] = QStringLiteral("Ada|City1|248.75");
        QTRY_COMPARE_WITH_TIMEOUT(road.accounts(), after, 20000);
        QCOMPARE(road.manager->record()->handledOf(Enums::RC_EditRecord).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(road.names().value(0), QStringLiteral("Ada"), 20000);
        road.fixture.closeWindow();
    }

    // Cancel while the record is held back, clicked where it shows: the card
    // closes at once, the main window's overlay goes, and the lock the
    // manager grants once it runs again is let go; the same record opens
    // again and shows.
    void cancelWhileTheRecordLoads()
    {
        EngineRoad road(fakeManagerFaults(), accountRoad());
        QVERIFY(road.built);
        QVERIFY(road.listed());
        road.fixture.interaction.runWindowsForReal();
        UserRoad user;
        road.selectFirst();
        road.manager->freeze();
        bool closed = false;
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            QPointer<QWidget> open(card);
            auto *name = child<QLineEdit>(card, QStringLiteral("edit_1"));
            if (!QTest::qWaitFor([&] { return card->findChild<panelProgress *>()->isVisible(); }, 20000))
                user.failures << QStringLiteral("no spinner while the record loads");
            if (name->isEnabled())
                user.failures << QStringLiteral("the name takes typing before the record came");
            clickWhereShown(child<QAbstractButton>(card, QStringLiteral("ctrl_Cancel")));
            closed = closedWithin(card, 20000);
        });
        QVERIFY(clickButton(road.pane(), QStringLiteral("btn_Edit")));
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        QVERIFY(closed);
        QVERIFY(!road.window->progressPanel->isVisible());
        road.manager->thaw();
        QTRY_COMPARE_WITH_TIMEOUT(road.manager->record()->handledOf(Enums::RC_Unlock).size(), 1, 20000);
        // The lock first, then its release.
        const QList<packetUdp> handled = road.manager->record()->handled();
        QVERIFY(handled.size() >= 2);
        QCOMPARE(int(handled.at(handled.size() - 2).code), int(Enums::RC_ReadModal));
        QCOMPARE(int(handled.last().code), int(Enums::RC_Unlock));
        QCOMPARE(handled.last().payload, QByteArray("1") + Str::sepParts().toUtf8() + QByteArray("1"));

        bool shown = false;
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            shown = EngineRoad::showsFirst(card);
            clickButton(card, QStringLiteral("ctrl_Cancel"));
            closedWithin(card, 20000);
        });
        QVERIFY(clickButton(road.pane(), QStringLiteral("btn_Edit")));
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        QVERIFY(shown);
        road.fixture.closeWindow();
    }

    // A card kept open through a lost connection ("Cancel") is saved once
    // the manager runs again on its port: the edit had left, so Save logs in
    // anew, reads the list again and asks; saving again sends the edit once,
    // and the card closes; the pane lists the new name. While the manager is
    // still away Save asks again, and says the record may have been saved.
    void saveOnceTheManagerIsBack_data()
    {
        QTest::addColumn<int>("savesWhileAway");
        QTest::newRow("back before the next Save") << 1;
        QTest::newRow("still away at the next Save") << 2;
    }

    void saveOnceTheManagerIsBack()
    {
        QFETCH(int, savesWhileAway);
        EngineRoad road(fakeManagerFaults(), fewRows());
        QVERIFY(road.built);
        QVERIFY(road.listed());
        const quint16 relayPort = road.relay->port();
        const quint16 managerPort = road.manager->port();
        std::shared_ptr<FakeManagerRecord> first = road.manager->record();
        road.fixture.interaction.runWindowsForReal();
        UserRoad user(30000);
        road.selectFirst();
        QStringList boxTexts;
        bool savedAndClosed = false;
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            QPointer<QWidget> open(card);
            auto *name = child<QLineEdit>(card, QStringLiteral("edit_1"));
            auto *save = child<QAbstractButton>(card, QStringLiteral("ctrl_Save"));
            if (!EngineRoad::showsFirst(card))
                user.failures << QStringLiteral("the card did not show its record");
            typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Ada"));
            road.stop();
            for (int attempt = 1; attempt <= savesWhileAway; ++attempt) {
                clickButton(card, QStringLiteral("ctrl_Save"));
                // The box comes, and is answered, inside this wait.
                if (!QTest::qWaitFor([&] { return boxTexts.size() >= attempt; }, 60000))
                    user.failures << QStringLiteral("Save %1 never ended").arg(attempt);
            }
            if (!open)
                return;
            if (name->text() != QLatin1String("Ada") || !save->isEnabled())
                user.failures << QStringLiteral("the kept card lost its name or its Save");
            road.serve(relayPort, managerPort);
            clickButton(card, QStringLiteral("ctrl_Save"));
            savedAndClosed = closedWithin(card, 60000);
        });
        for (int box = 0; box < savesWhileAway; ++box)
            user.answerBox(QStringLiteral("Cancel"), &boxTexts);
        user.answerBox(QStringLiteral("Save again"), &boxTexts);
        // A box after the manager came back would wait for a user.
        user.closeStrayBoxes(20000);
        QVERIFY(clickButton(road.pane(), QStringLiteral("btn_Edit")));
        QTRY_VERIFY_WITH_TIMEOUT(user.allAnswered() || !user.failures.isEmpty(), 120000);
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        QCOMPARE(boxTexts, QStringList(QVector<QString>(savesWhileAway, lostWhileSaving).toList())
                               << askSaveAgain(QStringLiteral("Record 1 holds Name: “client 0001”; the card has "
                                                              "Name: “Ada”.")));
        QVERIFY(savedAndClosed);
        QCOMPARE(road.stored(), QStringList(QStringLiteral("Ada")));
        QCOMPARE(first->handledOf(Enums::RC_EditRecord).size(), 0);
        const QList<packetUdp> edits = road.manager->record()->handledOf(Enums::RC_EditRecord);
        QCOMPARE(edits.size(), 1);
        QVERIFY(edits.first().payload.contains("Ada"));
        QCOMPARE(road.manager->record()->handledOf(Enums::RC_Login).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(road.names(), QStringList({QStringLiteral("Ada"), QStringLiteral("client 0002"),
                                                             QStringLiteral("client 0003")}),
                                  20000);
        road.fixture.closeWindow();
    }

    // The manager comes back with other rights for the user: the kept card's
    // Save empties the windows built on the old ones and logs in anew, as
    // Restore does; the edit does not go. The user is told the record may
    // have been saved when the lost connection had taken an earlier Save, and
    // that it was not saved when the connection was lost before any Save.
    void keptCardOnChangedRights_data()
    {
        QTest::addColumn<bool>("savedWhileAway");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("a Save was out")
            << true
            << QStringList({lostWhileSaving, QStringLiteral("The server did not answer; the record may have been saved.")});
        QTest::newRow("lost before any Save")
            << false
            << QStringList({QStringLiteral("Connection with the project Remote interrupted."),
                            QStringLiteral("The record was not saved.")});
    }

    void keptCardOnChangedRights()
    {
        QFETCH(bool, savedWhileAway);
        QFETCH(QStringList, texts);
        EngineRoad road(fakeManagerFaults(), fewRows());
        QVERIFY(road.built);
        QVERIFY(road.listed());
        const quint16 relayPort = road.relay->port();
        const quint16 managerPort = road.manager->port();
        road.fixture.interaction.runWindowsForReal();
        UserRoad user(30000);
        road.selectFirst();
        QStringList boxTexts;
        bool closed = false;
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            if (!EngineRoad::showsFirst(card))
                user.failures << QStringLiteral("the card did not show its record");
            typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Ada"));
            road.stop();
            // Without a Save the client finds the manager gone by its heartbeat.
            if (savedWhileAway)
                clickButton(card, QStringLiteral("ctrl_Save"));
            if (!QTest::qWaitFor([&] { return boxTexts.size() == 1; }, 60000))
                user.failures << QStringLiteral("the loss was never told");
            road.serve(relayPort, managerPort, QStringLiteral("%1,2").arg(clientsId));
            clickButton(card, QStringLiteral("ctrl_Save"));
            closed = closedWithin(card, 60000);
        });
        user.answerBox(QStringLiteral("Cancel"), &boxTexts);
        user.answerBox(QStringLiteral("OK"), &boxTexts);
        user.closeStrayBoxes(20000);
        QVERIFY(clickButton(road.pane(), QStringLiteral("btn_Edit")));
        QTRY_VERIFY_WITH_TIMEOUT(user.allAnswered() || !user.failures.isEmpty(), 120000);
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        QVERIFY(closed);
        QCOMPARE(boxTexts, texts);
        QVERIFY(road.online());
        QTRY_COMPARE_WITH_TIMEOUT(road.manager->record()->handledOf(Enums::RC_Login).size(), 2, 20000);
        QVERIFY(road.reopen());
        QCOMPARE(road.names().value(0), QStringLiteral("client 0001"));
        QCOMPARE(road.stored(), QStringList(QStringLiteral("client 0001")));
        QCOMPARE(road.manager->record()->handledOf(Enums::RC_EditRecord).size(), 0);
        road.fixture.closeWindow();
    }

    // The manager stops, as a process stopped by a signal, while a card's
    // save is out, for longer than the client's waits; running again, it
    // stores what it had queued. The user is told the record may have been
    // saved, never that it was not; the kept card's next Save logs in anew,
    // reads the list again and asks before the record goes a second time,
    // not saving being the default. The list is read where the record would
    // be: a new one on the last page, where it lands, an edited one on its
    // page, and the record is the current row; the question names the row
    // that holds the card's values. Not saving again closes the card as
    // saved, so that no Save by habit makes a second record. The database
    // holds the record once.
    void stallPastTheWaits_data()
    {
        QTest::addColumn<bool>("newRecord");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("paged");
        const QString notAgain = QStringLiteral("Do not save");
        QTest::newRow("new record, not again") << true << notAgain << false;
        QTest::newRow("edit, not again") << false << notAgain << false;
        QTest::newRow("edit, again") << false << QStringLiteral("Save again") << false;
        QTest::newRow("new record past the first page, not again") << true << notAgain << true;
        QTest::newRow("edit on the second page, not again") << false << notAgain << true;
        QTest::newRow("edit on the second page, again") << false << QStringLiteral("Save again") << true;
    }

    void stallPastTheWaits()
    {
        QFETCH(bool, newRecord);
        QFETCH(QString, choice);
        QFETCH(bool, paged);
        EngineRoad road(fakeManagerFaults(), paged ? pagedAccountsShortWaits() : accountsShortWaits());
        QVERIFY(road.built);
        QVERIFY(road.listed());
        // The edited record: the first one, or the fifth row of the second
        // page (120 records, 100 a page).
        const int editedRow = paged ? 4 : 0;
        const int editedIndex = paged ? 104 : 0;
        const QString editedBefore = QStringLiteral("client %1").arg(editedIndex + 1, 4, 10, QLatin1Char('0'));
        if (paged && !newRecord) {
            QVERIFY(clickButton(road.pane(), QStringLiteral("btn_Next")));
            QTRY_COMPARE_WITH_TIMEOUT(road.names().value(0), QStringLiteral("client 0101"), 20000);
        }
        const QString name = newRecord ? QStringLiteral("New B") : QStringLiteral("Client 007");
        const QString city = newRecord ? QStringLiteral("Beta") : QStringLiteral("Frozen");
        const auto copies = [&] {
            return FixtureProject::rows(road.project.db(), QStringLiteral("SELECT COUNT(*) FROM t1 WHERE f1 = ? AND f2 = ?"),
                                        {name, city})
                .value(0);
        };
        const QStringList before = road.accounts();
        road.fixture.interaction.runWindowsForReal();
        UserRoad user(30000);
        if (!newRecord)
            road.selectRow(editedRow);
        QStringList boxTexts;
        struct Seen {
            bool keptAfterLoss = false;
            QStringList rowsAsked;
            int pageAsked = 0;
            QString currentAsked;
            QString defaultButton;
            QString escapeButton;
            bool closedByChoice = false;
            bool closed = false;
        } seen;
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            QPointer<QWidget> open(card);
            auto *nameEdit = child<QLineEdit>(card, QStringLiteral("edit_1"));
            auto *save = child<QAbstractButton>(card, QStringLiteral("ctrl_Save"));
            if (!newRecord && !QTest::qWaitFor([&] { return nameEdit && nameEdit->text() == editedBefore; }, 20000))
                user.failures << QStringLiteral("the card did not show its record");
            if (!EngineRoad::ready(card))
                user.failures << QStringLiteral("the card never became ready");
            typeInto(card, QStringLiteral("edit_1"), name);
            typeInto(card, QStringLiteral("edit_2"), city);
            if (newRecord) {
                auto *balance = child<QDoubleSpinBox>(card, QStringLiteral("dspin_3"));
                balance->selectAll();
                QTest::keyClicks(balance, QStringLiteral("2"));
            }
            road.manager->freezeAt(newRecord ? Enums::RC_AddRecord : Enums::RC_EditRecord);
            clickButton(card, QStringLiteral("ctrl_Save"));
            // The boxes come, and are answered, inside these waits.
            const auto lossAnswered = [&] {
                return boxTexts.size() >= 1 && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            };
            if (!QTest::qWaitFor(lossAnswered, 60000))
                user.failures << QStringLiteral("the client never gave up");
            seen.keptAfterLoss = open && open->isVisible() && nameEdit->text() == name && save->isEnabled();
            if (!open)
                return;
            clickButton(card, QStringLiteral("ctrl_Save"));
            if (!QTest::qWaitFor([&] { return boxTexts.size() >= 2; }, 60000))
                user.failures << QStringLiteral("the Save after the loss asked nothing");
            if (choice == QLatin1String("Save again")) {
                seen.closed = closedWithin(card, 20000);
                return;
            }
            seen.closedByChoice = closedWithin(card, 20000);
            seen.closed = seen.closedByChoice;
            if (seen.closedByChoice)
                return;
            // A card left open is saved once more, by habit.
            clickButton(card, QStringLiteral("ctrl_Save"));
            static_cast<void>(
                QTest::qWaitFor([&] { return copies() != QLatin1String("1") || boxTexts.size() >= 3; }, 20000));
            clickButton(card, QStringLiteral("ctrl_Cancel"));
            seen.closed = closedWithin(card, 20000);
        });
        // While the loss box is shown the manager runs again and stores the
        // record it had queued.
        user.answerBox(QStringLiteral("Cancel"), &boxTexts, [&](QMessageBox *) {
            road.manager->thaw();
            if (!QTest::qWaitFor([&] { return copies() == QLatin1String("1"); }, 20000))
                user.failures << QStringLiteral("the manager running again stored nothing");
        });
        user.answerBox(choice, &boxTexts, [&](QMessageBox *box) {
            seen.rowsAsked = road.names();
            seen.pageAsked = road.page();
            seen.currentAsked = road.currentName();
            seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            seen.escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
        });
        user.closeStrayBoxes(20000);
        QVERIFY(clickButton(road.pane(), newRecord ? QStringLiteral("btn_Create") : QStringLiteral("btn_Edit")));
        QTRY_VERIFY_WITH_TIMEOUT(user.allAnswered() || !user.failures.isEmpty(), 120000);
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        const QString held = newRecord
                                 ? QStringLiteral("Record %1 was made after the save began and holds every value "
                                                  "the card sent (Name: “New B”, City: “Beta”, Balance: “2.00”): "
                                                  "the record was saved.")
                                       .arg(paged ? 121 : 4)
                                 : QStringLiteral("Record %1 holds the values of the card (Name: “Client 007”, "
                                                  "City: “Frozen”): the record was saved.")
                                       .arg(editedIndex + 1);
        QVERIFY(seen.keptAfterLoss);
        // The question came over the list as the server holds it now, on the
        // page of the record, the record current.
        const int pageRows = paged ? (newRecord ? 21 : 20) : (newRecord ? 4 : 3);
        QVERIFY(seen.rowsAsked.contains(name));
        QCOMPARE(seen.rowsAsked.size(), pageRows);
        QCOMPARE(seen.pageAsked, paged ? 2 : 1);
        QCOMPARE(seen.currentAsked, name);
        QCOMPARE(seen.defaultButton, QStringLiteral("Do not save"));
        QCOMPARE(seen.escapeButton, QStringLiteral("Do not save"));
        QVERIFY(seen.closed);
        QCOMPARE(copies(), QStringLiteral("1"));
        if (choice == QLatin1String("Do not save"))
            QVERIFY(seen.closedByChoice);
        QCOMPARE(boxTexts, QStringList({lostWhileSaving, askSaveAgain(held)}));
        const Enums::RCode code = newRecord ? Enums::RC_AddRecord : Enums::RC_EditRecord;
        QCOMPARE(road.manager->record()->handledOf(code).size(), choice == QLatin1String("Save again") ? 2 : 1);
        QStringList after = before;
        if (newRecord)
            after << QStringLiteral("New B|Beta|2");
        else
            after[editedIndex] = QStringLiteral("Client 007|Frozen|%1").arg(248.75 + editedIndex);
        QCOMPARE(road.accounts(), after);
        QTRY_VERIFY_WITH_TIMEOUT(road.names().contains(name), 20000);
        QCOMPARE(road.names().size(), pageRows);
        QCOMPARE(road.currentName(), name);
        road.fixture.closeWindow();
    }

    // The manager answers a card's save with nothing: the record may be
    // saved or not, and the user is told so, the card kept. Its next Save
    // reads the list again where the record would be and asks first, saying
    // what the page holds; the record goes again only when the user chooses
    // it. Not saving a record the page does not hold keeps the card in doubt:
    // a later Save asks again, and the database holds the record once.
    void emptySaveAnswer_data()
    {
        QTest::addColumn<bool>("newRecord");
        QTest::addColumn<QStringList>("choices");
        const QString again = QStringLiteral("Save again");
        const QString notAgain = QStringLiteral("Do not save");
        QTest::newRow("new record, again") << true << QStringList({again});
        QTest::newRow("new record, not again, then again") << true << QStringList({notAgain, again});
        QTest::newRow("edit, not again") << false << QStringList({notAgain});
        QTest::newRow("edit, not again, then again") << false << QStringList({notAgain, again});
    }

    void emptySaveAnswer()
    {
        QFETCH(bool, newRecord);
        QFETCH(QStringList, choices);
        const bool again = choices.last() == QLatin1String("Save again");
        EngineRoad road(fakeManagerFaults(), accountRoad());
        QVERIFY(road.built);
        QVERIFY(road.listed());
        const Enums::RCode code = newRecord ? Enums::RC_AddRecord : Enums::RC_EditRecord;
        road.manager->scriptAnswer(code, QByteArray());
        const QString name = newRecord ? QStringLiteral("New B") : QStringLiteral("Ada");
        const QString city = QStringLiteral("Beta");
        const QStringList before = road.accounts();
        road.fixture.interaction.runWindowsForReal();
        UserRoad user(30000);
        if (!newRecord)
            road.selectFirst();
        QStringList boxTexts;
        bool keptAfterEmpty = false;
        int keptAfterChoice = 0;
        bool closed = false;
        QStringList currentAsked;
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            QPointer<QWidget> open(card);
            auto *nameEdit = child<QLineEdit>(card, QStringLiteral("edit_1"));
            auto *save = child<QAbstractButton>(card, QStringLiteral("ctrl_Save"));
            if (!newRecord && !EngineRoad::showsFirst(card))
                user.failures << QStringLiteral("the card did not show its record");
            if (!EngineRoad::ready(card))
                user.failures << QStringLiteral("the card never became ready");
            typeInto(card, QStringLiteral("edit_1"), name);
            typeInto(card, QStringLiteral("edit_2"), city);
            clickButton(card, QStringLiteral("ctrl_Save"));
            const auto told = [&] {
                return boxTexts.size() >= 1 && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            };
            if (!QTest::qWaitFor(told, 20000))
                user.failures << QStringLiteral("the empty answer was never told");
            keptAfterEmpty = QTest::qWaitFor([&] { return open && open->isVisible() && save->isEnabled(); }, 20000)
                             && nameEdit->text() == name;
            for (int asked = 1; asked <= choices.size(); ++asked) {
                if (!open)
                    return;
                clickButton(card, QStringLiteral("ctrl_Save"));
                if (!QTest::qWaitFor([&] { return boxTexts.size() >= 1 + asked; }, 20000))
                    user.failures << QStringLiteral("Save %1 after the empty answer asked nothing").arg(asked);
                if (choices.at(asked - 1) == QLatin1String("Save again")) {
                    closed = closedWithin(card, 20000);
                    return;
                }
                if (QTest::qWaitFor([&] { return open && open->isVisible() && save->isEnabled(); }, 20000)
                    && nameEdit->text() == name)
                    ++keptAfterChoice;
            }
            clickButton(card, QStringLiteral("ctrl_Cancel"));
            closed = closedWithin(card, 20000);
        });
        user.answerBox(QStringLiteral("OK"), &boxTexts);
        for (const QString &choice : qAsConst(choices))
            user.answerBox(choice, &boxTexts, [&](QMessageBox *) { currentAsked << road.currentName(); });
        user.closeStrayBoxes(20000);
        QVERIFY(clickButton(road.pane(), newRecord ? QStringLiteral("btn_Create") : QStringLiteral("btn_Edit")));
        QTRY_VERIFY_WITH_TIMEOUT(user.allAnswered() || !user.failures.isEmpty(), 60000);
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        // The page holds the record as it was, or no record of the card's values.
        const QString question =
            QStringLiteral("The list was read again. ")
            + (newRecord ? QStringLiteral("The check cannot tell whether the record was saved. No record was made "
                                          "after the save began.")
                         : QStringLiteral("Record 1 holds Name: “client 0001”, City: “City1”; the card has "
                                          "Name: “Ada”, City: “Beta”."))
            + QStringLiteral(" Save it again?");
        QCOMPARE(boxTexts, QStringList({QStringLiteral("The server did not answer; the record may have been saved.")})
                               + QStringList(QVector<QString>(choices.size(), question).toList()));
        QVERIFY(keptAfterEmpty);
        QCOMPARE(keptAfterChoice, choices.size() - (again ? 1 : 0));
        // The list was read where the record would be: the empty answer
        // came of the script, so the record is not there.
        const QString current = newRecord ? QStringLiteral("client 0003") : QStringLiteral("client 0001");
        QCOMPARE(currentAsked, QStringList(QVector<QString>(choices.size(), current).toList()));
        QVERIFY(closed);
        QCOMPARE(road.manager->record()->handledOf(code).size(), again ? 2 : 1);
        QStringList after = before;
        if (again && newRecord)
            after << QStringLiteral("New B|Beta|0");
        else if (again)
            after[0] = QStringLiteral("Ada|Beta|248.75");
        QCOMPARE(road.accounts(), after);
        road.fixture.closeWindow();
    }

    // A new record's save in doubt is proven by the card's own record only:
    // one made after the save began (the program asks the server for the
    // highest record id before the add) that holds every value the request
    // carried, read whole from the server. A twin there before the save, on
    // a page not shown, or another user's record made during the stall is
    // never taken for it; a value the request cleaned is compared as it went.
    // Where the check cannot tell, "Do not save" keeps the card in doubt and
    // the next Save asks again, without speaking of a lost connection. The
    // database holds the record the user asked for once.
    void doubtProvedByOwnRecordOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("city");
        // A record of the name there before the save, or added by another
        // user while the manager stalls: its city, or none.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("during");
        // The manager killed and started again (the frozen add lost), or thawed.
        QTest::addColumn<bool>("killed");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("findings");
        // Whether the last choice closes the card, and the records of the
        // card's name and city the database holds at the end.
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("copies");
        const QString again = QStringLiteral("Save again");
        const QString notAgain = QStringLiteral("Do not save");
        const QString cannotTell = QStringLiteral("The check cannot tell whether the record was saved. ");
        const QString alpha = QStringLiteral("Alpha");
        QTest::newRow("a twin on another page, the add lost")
            << QStringLiteral("Twin") << alpha << alpha << QString() << true << QStringList({notAgain, again})
            << QStringList({cannotTell + QStringLiteral("No record was made after the save began. The list shows "
                                                        "records with these values that were there before the "
                                                        "save: 121."),
                            cannotTell + QStringLiteral("No record was made after the save began. The list shows "
                                                        "records with these values that were there before the "
                                                        "save: 121.")})
            << true << 2;
        // Markup typed by the user is shown as typed, never taken as markup.
        QTest::newRow("another user's record of the name, the add lost")
            << QStringLiteral("Q\"uo<b>te") << alpha << QString() << QStringLiteral("Lambda<b></b><!--") << true
            << QStringList({again})
            << QStringList({cannotTell + QStringLiteral("No record made after the save began holds the values of "
                                                        "the card (Name: “Q\"uo<b>te”, City: “Alpha”, Balance: "
                                                        "“2.00”).")})
            << true << 1;
        QTest::newRow("another user's twin beside the card's record")
            << QStringLiteral("Twin") << alpha << QString() << alpha << false << QStringList({notAgain})
            << QStringList({cannotTell + QStringLiteral("Records made after the save began that hold the values "
                                                        "of the card (Name: “Twin”, City: “Alpha”, Balance: "
                                                        "“2.00”): 121, 122.")})
            << false << 2;
        QTest::newRow("values the request cleans")
            << QStringLiteral("Trail2|") << QStringLiteral("x||y") << QString() << QString() << false
            << QStringList({notAgain})
            << QStringList({QStringLiteral("Record 121 was made after the save began and holds every value the "
                                           "card sent (Name: “Trail2”, City: “xy”, Balance: “2.00”): the record "
                                           "was saved.")})
            << true << 1;
    }

    void doubtProvedByOwnRecordOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, city);
        QFETCH(QString, before);
        QFETCH(QString, during);
        QFETCH(bool, killed);
        QFETCH(QStringList, choices);
        QFETCH(QStringList, findings);
        QFETCH(bool, closes);
        QFETCH(int, copies);
        EngineRoad road(fakeManagerFaults(), pagedAccountsShortWaits());
        QVERIFY(road.built);
        const QString storedName = name == QLatin1String("Trail2|") ? QStringLiteral("Trail2") : name;
        const QString storedCity = city == QLatin1String("x||y") ? QStringLiteral("xy") : city;
        const auto addRecord = [&](const QString &recordCity) {
            return FixtureProject::exec(road.project.db(),
                                        QStringLiteral("INSERT INTO t1 (f1, f2, f3) VALUES (?, ?, ?)"),
                                        {storedName, recordCity, 2});
        };
        if (!before.isEmpty())
            QVERIFY(addRecord(before));
        QVERIFY(road.listed());
        const quint16 relayPort = road.relay->port();
        const quint16 managerPort = road.manager->port();
        const auto count = [&] {
            return FixtureProject::rows(road.project.db(),
                                        QStringLiteral("SELECT COUNT(*) FROM t1 WHERE f1 = ? AND f2 = ?"),
                                        {storedName, storedCity})
                .value(0)
                .toInt();
        };
        const int countBefore = count();
        road.fixture.interaction.runWindowsForReal();
        UserRoad user(30000);
        QStringList boxTexts;
        bool closed = false;
        bool keptInDoubt = true;
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            QPointer<QWidget> open(card);
            auto *save = child<QAbstractButton>(card, QStringLiteral("ctrl_Save"));
            if (!EngineRoad::ready(card))
                user.failures << QStringLiteral("the card never became ready");
            typeInto(card, QStringLiteral("edit_1"), name);
            typeInto(card, QStringLiteral("edit_2"), city);
            auto *balance = child<QDoubleSpinBox>(card, QStringLiteral("dspin_3"));
            balance->selectAll();
            QTest::keyClicks(balance, QStringLiteral("2"));
            road.manager->freezeAt(Enums::RC_AddRecord);
            clickButton(card, QStringLiteral("ctrl_Save"));
            const auto lossAnswered = [&] {
                return boxTexts.size() >= 1 && !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            };
            if (!QTest::qWaitFor(lossAnswered, 60000))
                user.failures << QStringLiteral("the client never gave up");
            for (int asked = 1; asked <= choices.size(); ++asked) {
                if (!open)
                    return;
                clickButton(card, QStringLiteral("ctrl_Save"));
                if (!QTest::qWaitFor([&] { return boxTexts.size() >= 1 + asked; }, 60000))
                    user.failures << QStringLiteral("Save %1 after the loss asked nothing").arg(asked);
                if (asked == choices.size() && closes) {
                    closed = closedWithin(card, 20000);
                    return;
                }
                keptInDoubt = keptInDoubt
                              && QTest::qWaitFor([&] { return open && open->isVisible() && save->isEnabled(); },
                                                 20000);
            }
            clickButton(card, QStringLiteral("ctrl_Cancel"));
            closed = closedWithin(card, 20000);
        });
        user.answerBox(QStringLiteral("Cancel"), &boxTexts, [&](QMessageBox *) {
            if (!during.isEmpty() && !addRecord(during))
                user.failures << QStringLiteral("the other user's record was not stored");
            if (killed) {
                road.stop();
                road.serve(relayPort, managerPort);
                return;
            }
            road.manager->thaw();
            if (!QTest::qWaitFor([&] { return count() == countBefore + 1 + (during == city ? 1 : 0); }, 20000))
                user.failures << QStringLiteral("the manager running again stored nothing");
        });
        QList<Qt::TextFormat> formats;
        for (const QString &choice : qAsConst(choices))
            user.answerBox(choice, &boxTexts, [&](QMessageBox *box) { formats << box->textFormat(); });
        user.closeStrayBoxes(20000);
        QVERIFY(clickButton(road.pane(), QStringLiteral("btn_Create")));
        QTRY_VERIFY_WITH_TIMEOUT(user.allAnswered() || !user.failures.isEmpty(), 120000);
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        QStringList asked;
        for (int index = 0; index < findings.size(); ++index)
            asked << (index == 0 ? askSaveAgain(findings.at(index))
                                 : QStringLiteral("The list was read again. ") + findings.at(index)
                                       + QStringLiteral(" Save it again?"));
        QCOMPARE(boxTexts, QStringList({lostWhileSaving}) + asked);
        QCOMPARE(formats, QList<Qt::TextFormat>(QVector<Qt::TextFormat>(choices.size(), Qt::PlainText).toList()));
        QVERIFY(closed);
        QVERIFY(keptInDoubt);
        QCOMPARE(count(), copies);
        // No record was taken for the card's but its own.
        if (!during.isEmpty())
            QCOMPARE(FixtureProject::rows(road.project.db(),
                                          QStringLiteral("SELECT COUNT(*) FROM t1 WHERE f1 = ? AND f2 = ?"),
                                          {storedName, during})
                         .value(0)
                         .toInt(),
                     during == city ? copies : 1);
        road.fixture.closeWindow();
    }

    // The question quotes a value the user typed and one another user
    // stored on the server as they are: markup in them is text, and the
    // rest of the question stays as written.
    void questionQuotesValuesAsText()
    {
        EngineRoad road(fakeManagerFaults(), accountRoad());
        QVERIFY(road.built);
        const QString served = QStringLiteral("Lambda<b></b><!--");
        const QString typed = QStringLiteral("Q\"uo<b>te");
        QVERIFY(FixtureProject::exec(road.project.db(), QStringLiteral("UPDATE t1 SET f2 = ? WHERE f0 = 1"), {served}));
        QVERIFY(road.listed());
        road.manager->scriptAnswer(Enums::RC_EditRecord, QByteArray());
        road.fixture.interaction.runWindowsForReal();
        UserRoad user(30000);
        road.selectFirst();
        QStringList boxTexts;
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        bool closed = false;
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            QPointer<QWidget> open(card);
            auto *save = child<QAbstractButton>(card, QStringLiteral("ctrl_Save"));
            if (!EngineRoad::showsFirst(card) || !EngineRoad::ready(card))
                user.failures << QStringLiteral("the card did not show its record");
            typeInto(card, QStringLiteral("edit_1"), typed);
            typeInto(card, QStringLiteral("edit_2"), QStringLiteral("Beta"));
            clickButton(card, QStringLiteral("ctrl_Save"));
            if (!QTest::qWaitFor([&] { return open && save->isEnabled() && boxTexts.size() == 1; }, 20000))
                user.failures << QStringLiteral("the empty answer was never told");
            clickButton(card, QStringLiteral("ctrl_Save"));
            if (!QTest::qWaitFor([&] { return boxTexts.size() == 2 && open && save->isEnabled(); }, 20000))
                user.failures << QStringLiteral("the Save after the empty answer asked nothing");
            clickButton(card, QStringLiteral("ctrl_Cancel"));
            closed = closedWithin(card, 20000);
        });
        user.answerBox(QStringLiteral("OK"), &boxTexts);
        user.answerBox(QStringLiteral("Do not save"), &boxTexts, [&](QMessageBox *box) {
            format = box->textFormat();
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            shown = label ? label->text() : QString();
        });
        user.closeStrayBoxes(20000);
        QVERIFY(clickButton(road.pane(), QStringLiteral("btn_Edit")));
        QTRY_VERIFY_WITH_TIMEOUT(user.allAnswered() || !user.failures.isEmpty(), 60000);
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        const QString question = QStringLiteral("The list was read again. Record 1 holds Name: “client 0001”, City: "
                                                "“Lambda<b></b><!--”; the card has Name: “Q\"uo<b>te”, City: "
                                                "“Beta”. Save it again?");
        QCOMPARE(boxTexts.value(1), question);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, question);
        QVERIFY(closed);
        QCOMPARE(road.accounts().value(0), QStringLiteral("client 0001|Lambda<b></b><!--|248.75"));
        road.fixture.closeWindow();
    }

    // A stall within the client's waits: the card says it is saving, and once
    // the manager runs again the record goes once and the card closes.
    void stallWithinTheWaits()
    {
        EngineRoad road(fakeManagerFaults(), accountRoad());
        QVERIFY(road.built);
        QVERIFY(road.listed());
        road.fixture.interaction.runWindowsForReal();
        UserRoad user(30000);
        QString busyText;
        bool closed = false;
        user.answer(QStringLiteral("formModal_%1").arg(clientsId), [&](QWidget *card) {
            if (!EngineRoad::ready(card))
                user.failures << QStringLiteral("the card never became ready");
            typeInto(card, QStringLiteral("edit_1"), QStringLiteral("New B"));
            typeInto(card, QStringLiteral("edit_2"), QStringLiteral("Beta"));
            road.manager->freeze();
            clickButton(card, QStringLiteral("ctrl_Save"));
            auto *spinner = card->findChild<panelProgress *>();
            auto *label = spinner ? spinner->findChild<QLabel *>(QStringLiteral("labelTitle")) : nullptr;
            if (!QTest::qWaitFor([&] { return label && spinner->isVisible() && !label->text().isEmpty(); }, 20000))
                user.failures << QStringLiteral("no busy text while saving");
            busyText = label ? label->text() : QString();
            road.manager->thaw();
            closed = closedWithin(card, 20000);
        });
        user.closeStrayBoxes(20000);
        QVERIFY(clickButton(road.pane(), QStringLiteral("btn_Create")));
        QVERIFY2(user.allAnswered(), qPrintable(user.report()));
        QCOMPARE(busyText, QStringLiteral("Saving record"));
        QVERIFY(closed);
        QCOMPARE(road.manager->record()->handledOf(Enums::RC_AddRecord).size(), 1);
        QCOMPARE(FixtureProject::rows(road.project.db(),
                                      QStringLiteral("SELECT COUNT(*) FROM t1 WHERE f1 = 'New B' AND f2 = 'Beta'")),
                 QStringList(QStringLiteral("1")));
        QTRY_VERIFY_WITH_TIMEOUT(road.names().contains(QStringLiteral("New B")), 20000);
        road.fixture.closeWindow();
    }
};

QTEST_MAIN(tst_RemoteRoad)
#include "tst_remoteroad.moc"

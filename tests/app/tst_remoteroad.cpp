// A server project end to end, offscreen: the program's own client over DTLS
// on 127.0.0.1, through a relay to the manager's LAN port; the manager's data
// answers come from the engine on a fixture project's database, and the
// login's "Struct" is that project's structure.
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "model/omobject.h"
#include "network/networker.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/gui/engineresponder.h"
#include "tests/support/gui/fakemanager.h"
#include "tests/support/gui/linkednetworker.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/serverproject.h"
#include "tests/support/gui/userroad.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMessageBox>
#include <QJsonObject>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int clientsId = 1;
constexpr int rowCount = 1200;

struct RealClients
{
    RealClients()
    {
        setNetClientMaker([](const QString &baseName, const Settings &settings) -> netClient * {
            return new LocalNetWorker(baseName, settings, netTimings().scaledDown(5));
        });
    }
    ~RealClients() { setNetClientMaker({}); }
};

// The relay, the manager and the engine behind it; the program settings
// point at the relay, and the server project "Remote" is the last one.
struct EngineRoad
{
    explicit EngineRoad(const fakeManagerFaults &faults = fakeManagerFaults())
    {
        omObject *clients = project.addObject(clientsId, QStringLiteral("Clients"));
        clients->inMenu = true;
        project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        built = project.createTables() && fill();
        QJsonObject structure;
        built = built && project.structure.writeStructure(structure);
        engine = std::make_unique<EngineResponder>(project);
        manager.answerWith(engine.get());
        manager.setFaults(faults);
        // Answers of several chunks.
        manager.setChunkSize(256);
        QJsonObject login = serverLogin();
        login.insert(QStringLiteral("Struct"),
                     QString::fromLatin1(QJsonDocument(structure).toJson(QJsonDocument::Compact).toBase64()));
        login.insert(QStringLiteral("AllowedForms"), QString::number(clientsId));
        login.insert(QStringLiteral("PageSize"), QString::number(2 * rowCount));
        manager.setLoginAnswer(QJsonDocument(login).toJson(QJsonDocument::Compact));
        const QJsonObject info {{"V", "6.0"}, {"LPT", QString::number(manager.port())}, {"L4", localManagerL4()}};
        relay.setRelayInfo(QJsonDocument(info).toJson(QJsonDocument::Compact));
        addServerConnection(fixture, QStringLiteral("Remote"), 3);
        fixture.setIni(QStringLiteral("Relays"), QStringLiteral("127.0.0.1"));
        fixture.setIni(QStringLiteral("udp"), relay.port());
    }

    bool fill()
    {
        QSqlDatabase db = project.db();
        if (!db.transaction())
            return false;
        for (int i = 1; i <= rowCount; ++i) {
            if (!FixtureProject::exec(db, QStringLiteral("INSERT INTO t1 (f0, f1) VALUES (?, ?)"),
                                      {i, QStringLiteral("client %1").arg(i, 4, 10, QLatin1Char('0'))}))
                return false;
        }
        return db.commit();
    }

    bool online(int timeoutMs = 20000) const
    {
        return QTest::qWaitFor([this] { return window && window->netState == Enums::NS_Online; }, timeoutMs);
    }
    QTableWidget *list() const
    {
        QWidget *pane = window->findChild<QWidget *>(QStringLiteral("formSdi_%1").arg(clientsId));
        return pane ? pane->findChild<QTableWidget *>(QStringLiteral("tbl_List")) : nullptr;
    }
    QStringList names() const
    {
        QStringList texts;
        QTableWidget *table = list();
        for (int row = 0; table && row < table->rowCount(); ++row)
            texts << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
        return texts;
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
        return QTest::qWaitFor([this] { return names().size() == rowCount; }, 60000);
    }
    QStringList stored() const
    {
        return FixtureProject::rows(project.db(), QStringLiteral("SELECT f1 FROM t1 WHERE f0 = 1"));
    }

    RealClients clients;
    MainWindowFixture fixture;
    fakeProtectedStore store;
    FixtureProject project {QStringLiteral("Shop")};
    std::unique_ptr<EngineResponder> engine;
    FakeManager relay {QStringLiteral("Remote")};
    FakeManager manager {QStringLiteral("Remote")};
    MainWindow *window = nullptr;
    bool built = false;
};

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

        const QList<packetUdp> asked = road.manager.record()->messagesOf(Enums::RC_FormData);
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
            auto *name = child<QLineEdit>(card, QStringLiteral("edit_1"));
            if (!QTest::qWaitFor([name] { return name && name->text() == QLatin1String("client 0001"); }, 20000))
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
        const QList<packetUdp> edits = road.manager.record()->handledOf(Enums::RC_EditRecord);
        QCOMPARE(edits.size(), 1);
        QVERIFY(edits.first().payload.contains("Ada"));
        QSet<int> requests;
        for (const packetUdp &request : road.manager.record()->handled())
            requests << (int(request.code) << 8 | request.number);
        QCOMPARE(requests.size(), road.manager.record()->handled().size());

        // A pushed change notice reaches the journal and enables Refresh.
        auto *refresh = pane->findChild<QAbstractButton *>(QStringLiteral("btn_Refresh"));
        QVERIFY(refresh);
        const int journalBefore = road.window->host->journal.all().size();
        // A push is numbered 0 and its manager never sends it again, so a
        // lossy road may lose it: it is pushed anew, a few times at most.
        for (int push = 0; push < 10 && road.window->host->journal.all().size() == journalBefore; ++push) {
            road.manager.push(Enums::RC_ChangeNotice,
                              changeNotice(QStringLiteral("10:01"), clientsId, QStringLiteral("5")));
            QTest::qWaitFor([&] { return road.window->host->journal.all().size() > journalBefore; }, 2000);
        }
        QVERIFY(road.window->host->journal.all().size() > journalBefore);
        QTRY_VERIFY(refresh->isEnabled());

        // Leaving the project says goodbye, and the client's thread ends.
        QPointer<QThread> thread = road.window->net->thread();
        road.fixture.closeWindow();
        QTRY_VERIFY(!road.manager.record()->messagesOf(Enums::RC_ClientGoodbye).isEmpty());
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
        QCOMPARE(road.manager.record()->handledOf(Enums::RC_EditRecord).size(), 1);
        QVERIFY(road.stored().isEmpty());
        QCOMPARE(FixtureProject::rows(road.project.db(), QStringLiteral("SELECT COUNT(*) FROM t1")),
                 QStringList(QString::number(rowCount - 1)));
        road.fixture.closeWindow();
    }

    // The manager goes silent while a card's save is out: the wait runs out
    // and the user is asked. Cancel keeps the list and the card as typed,
    // its Save usable again, and a second Save, with no connection left,
    // asks again at once; the card's Cancel closes it. Restore would close
    // the card: the user is told first that the typed values go, and may go
    // back to the card; going on logs in anew and the reopened pane lists the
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
        const QString lossText = QStringLiteral("Connection with the project Remote interrupted.");
        const QString warning = QStringLiteral("The values typed in the open card will be lost.");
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
            if (!QTest::qWaitFor([name] { return name && name->text() == QLatin1String("client 0001"); }, 20000))
                user.failures << QStringLiteral("the card did not show its record");
            typeInto(card, QStringLiteral("edit_1"), QStringLiteral("Ada"));
            fakeManagerFaults silent;
            silent.silent = true;
            road.manager.setFaults(silent);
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
                // No connection is left: the second Save says so at once.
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
                road.manager.setFaults(fakeManagerFaults());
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
};

QTEST_MAIN(tst_RemoteRoad)
#include "tst_remoteroad.moc"

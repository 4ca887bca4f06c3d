// The SMS form view over the real engine: its form check, its staged load
// and gateway table, the send queue with a fake gateway client, and the
// recipients composed from the message's template.
#include "core/str.h"
#include "data/engine/localrequest.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omsmsfield.h"
#include "runtime/filters/ctrlfilter.h"
#include "model/forms/omformsms.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/lists/arealist.h"
#include "runtime/picker/pickerdialogs.h"
#include "runtime/sublists/avsublistequal.h"
#include "runtime/views/viewformsms.h"
#include "tests/support/fakesmssender.h"
#include "tests/support/runtime/detaildialogfakes.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/runtime/smsfixture.h"
#include "ui_viewformsms.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using SetUp = std::function<void(SmsFixture &)>;

SmsGatewayInfo gatewayInfo(const QString &key, const QString &address)
{
    SmsGatewayInfo info;
    info.key = key;
    info.address = address;
    return info;
}

// The view on the fixture, shown, with a fake gateway client and the clock
// at 1 January 2000 09:05.
struct SmsRoad
{
    // setUp runs first, so changes to the form definition and the database are in place when the
    // view is built. The gateway keys and table are filled after it, so a test that wants another
    // gateway address must change it on the finished road, before LoadData.
    explicit SmsRoad(const SetUp &setUp = SetUp())
    {
        if (setUp)
            setUp(f);
        f.host.smsKeys = QStringList{"gw1", "gw2"};
        f.host.smsGatewayTable.insert("gw1", gatewayInfo("gw1", "http://127.0.0.1:9/"));
        f.host.smsGatewayTable.insert("gw2", gatewayInfo("gw2", "http://127.0.0.1:9/"));
        // The lambda captures this and leaves the client in sender, so the road must stay at one
        // address while the host can still call it.
        f.host.smsSenderMaker = [this](QObject *parent) {
            sender = new FakeSmsSender(parent);
            return sender;
        };
        view = std::make_unique<viewFormSMS>(&f.host, f.form);
        // The fixed clock makes stored results predictable: 1 January 2000 is Julian day 2451545
        // and 09:05 is stored as 0905, the values the send tests compare with.
        view->clock = [] { return QDateTime(QDate(2000, 1, 1), QTime(9, 5)); };
        f.host.host(*view);
        view->resize(900, 600);
        view->show();
    }

    // Codes of the requests from index from on. Tests take requests.size() before an action and
    // pass it here, so that earlier traffic stays out of the comparison.
    QList<int> codes(int from = 0) const
    {
        QList<int> out;
        for (int i = from; i < f.host.requests.size(); ++i)
            out << f.host.requests.at(i).first;
        return out;
    }
    // Each result row comes back as one string with its columns joined by a bar, as in "1|one".
    QStringList rows(const QString &statement) { return FixtureProject::rows(f.project.db(), statement); }
    QTableWidget *recipientTable() const { return view->recipients->findChild<QTableWidget *>("tbl_List"); }
    int recipientRows() const { return recipientTable()->rowCount(); }
    // Runs the event loop until the run is over.
    bool runEnds(int ms = 20000)
    {
        // False means that the time ran out with the run still going, so callers wrap it in
        // QVERIFY.
        return waitUntil([this] { return !view->isSending(); }, ms);
    }
    // The event loop until `done`, without QTest's pause between rounds: each
    // row of a run starts from the loop.
    static bool waitUntil(const std::function<bool()> &done, int ms)
    {
        // A 1 ms timer polls done and quits the loop when it holds or when ms have passed. The
        // predicate is called many times and once more for the return value, so one with side
        // effects must bear repeated calls.
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done() || clock.elapsed() > ms)
                loop.quit();
        });
        poll.start();
        // Tested before the loop is entered, so a condition that already holds returns without
        // running any events.
        if (!done())
            loop.exec();
        return done();
    }

    // Declared before view, so it is destroyed after it: the view is built on pointers to this
    // fixture's host and form.
    SmsFixture f;
    // Null until the host's maker is called for a client; a later call would replace the pointer.
    FakeSmsSender *sender = nullptr;
    std::unique_ptr<viewFormSMS> view;
};

// The record picker the view opens: it picks `picked` when run.
class multiPicker : public viewRecordPicker
{
    Q_OBJECT
public:
    // An empty picked stands for a user who cancels the picker.
    multiPicker(int sn, QHash<int, QString> picked, QObject *parent) : viewRecordPicker(parent), sn(sn), picked(picked)
    {
    }
    void loadData() override { ++loads; }
    // Emits the choice before returning, as a modal dialog would, and returns 1 for a choice or 0
    // for a cancel, the values of QDialog's Accepted and Rejected.
    int run() override
    {
        if (!picked.isEmpty())
            emit SelectMulti(sn, picked);
        return picked.isEmpty() ? 0 : 1;
    }
    QDialog *dialog() override { return nullptr; }
    int sn;
    QHash<int, QString> picked;
    int loads = 0;
};

// Replaces the application-wide picker factory for the length of a scope. Two of these must not
// overlap, because the destructor clears the factory instead of restoring the previous one.
struct PickerSeam
{
    explicit PickerSeam(QHash<int, QString> picked)
    {
        pickerDialogs::current().makePicker = [this, picked](MainHost *, int sn, omObject *object, bool multi,
                                                             const QList<filterParameter> &, QWidget *parent) {
            // Notes each request as "sn object multi", with -1 for a missing object. The
            // recipients picker gives "22 22 1": sn 22, object 22, several records allowed.
            asked << QStringLiteral("%1 %2 %3").arg(sn).arg(object ? object->id : -1).arg(multi);
            return new multiPicker(sn, picked, parent);
        };
    }
    // The factory holds this and must not outlive it.
    ~PickerSeam() { pickerDialogs::current().makePicker = nullptr; }
    QStringList asked;
};

// Result columns of message 1's link rows: f7 is the date, f8 the time and f9 the gateway's
// answer. The order by f0 keeps the comparison independent of how the database returns rows.
const QString resultsOf1 = "SELECT f0, f7, f8, f9 FROM t20_22 WHERE f1 = 1 ORDER BY f0";

} // namespace

// QTest keeps column values in QVariant, which needs the type declared. The macro specializes a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(SetUp)

class tst_ViewFormSms : public QObject
{
    Q_OBJECT
private slots:
    // Lets signals that carry the code by value be queued or recorded, which needs the type known
    // by name at run time.
    void initTestCase() { qRegisterMetaType<Enums::RCode>("Enums::RCode"); }
    // QtTest runs the slots in this order and uses one ending in _data to fill the table of the
    // test it is named after.
    void formCheck_data();
    void formCheck();
    void stagedLoad();
    void loadWithoutRowsOrColumns();
    void filterDefaultsFirst();
    void gatewayTable_data();
    void gatewayTable();
    void sendStoresEachResult();
    void rowsThatCannotBeSent();
    void stopAndOtherWindow();
    void refusedAndFailedSaves();
    void recipientsDeletedMeanwhile_data();
    void recipientsDeletedMeanwhile();
    void messageCardSmsResult();
    void composedTexts_data();
    void composedTexts();
    void compositionStops();
    void pickedRecipientsAndRemoval();
    void remoteOrder();
    void fiveThousandRecipients();
};

// Each row breaks the definition in one or two places. Rows with two breaks pin the order of the
// checks, since the view shows a single box.
void tst_ViewFormSms::formCheck_data()
{
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<QString>("message"); // empty: no box
    QTest::addColumn<bool>("valid");
    // Captures by value: the change runs in formCheck, after this function and its locals are
    // gone.
    auto form = [](std::function<void(omFormSMS &)> change) {
        return SetUp([change](SmsFixture &x) { change(*x.form); });
    };
    // Renaming a field while its id stays shows whether the check finds the field by name.
    auto rename = [](int objId, int fieldId, const QString &name) {
        return SetUp([=](SmsFixture &x) { x.host.objById(objId)->field(fieldId)->name = name; });
    };
    QTest::newRow("the fixture") << SetUp() << "" << true;
    // Object 55 does not exist in the fixture. This and the wrong link type fail without telling
    // the user anything.
    QTest::newRow("no recipients object") << form([](omFormSMS &s) { s.recipientObjId = 55; }) << "" << false;
    QTest::newRow("no link object")
        << SetUp([](SmsFixture &x) { x.link->type = 1; }) << "" << false;
    // Template and phone are both unset, and the box names the template, so that one is checked
    // first.
    QTest::newRow("template") << form([](omFormSMS &s) {
        s.textTemplateFieldId = -1;
        s.recipientPhoneFieldId = -1;
    }) << "Field \"Template\" not set." << false;
    QTest::newRow("phone") << form([](omFormSMS &s) { s.recipientPhoneFieldId = -1; })
                           << "Field \"Phone\" not set." << false;
    QTest::newRow("gateway") << form([](omFormSMS &s) { s.recipientGatewayFieldId = -1; })
                             << "Field \"Gateway\" not set." << false;
    QTest::newRow("gateways without Name") << rename(24, 1, "Title")
                                           << "Object \"Gateways\" has no field \"Name\"." << false;
    QTest::newRow("gateways without Parameters")
        << rename(24, 2, "Options") << "Object \"Gateways\" has no field \"Parameters\"." << false;
    QTest::newRow("no phone field") << form([](omFormSMS &s) { s.recipientPhoneFieldId = 70; })
                                    << "Object \"Recipients\" has no field \"Phone\"." << false;
    // Both ids point at missing fields; the phone is the one reported.
    QTest::newRow("phone before gateway") << form([](omFormSMS &s) {
        s.recipientPhoneFieldId = 70;
        s.recipientGatewayFieldId = 71;
    }) << "Object \"Recipients\" has no field \"Phone\"." << false;
    QTest::newRow("no gateway field") << form([](omFormSMS &s) { s.recipientGatewayFieldId = 71; })
                                      << "Object \"Recipients\" has no field \"Gateway\"." << false;
    // Field 3 of the recipients exists but holds the name, not a link, and gets the same message
    // as a field that is missing.
    QTest::newRow("gateway not a link") << form([](omFormSMS &s) { s.recipientGatewayFieldId = 3; })
                                        << "Object \"Recipients\" has no field \"Gateway\"." << false;
    QTest::newRow("text first") << form([](omFormSMS &s) {
        s.textFieldId = -1;
        s.resultFieldId = -1;
    }) << "Service field \"Text\" not set." << false;
    QTest::newRow("date") << form([](omFormSMS &s) { s.dateFieldId = -1; }) << "Service field \"Date\" not set."
                          << false;
    QTest::newRow("time") << form([](omFormSMS &s) { s.timeFieldId = -1; }) << "Service field \"Time\" not set."
                          << false;
    QTest::newRow("result") << form([](omFormSMS &s) { s.resultFieldId = -1; })
                            << "Service field \"Result\" not set." << false;
    // Field 3 is already the text field, so writing the result there would overwrite the message
    // text.
    QTest::newRow("text is result") << form([](omFormSMS &s) { s.resultFieldId = 3; })
                                    << "Service fields \"Text\" and \"Result\" refer to one field." << false;
    // Unlike the unset fields, where the first is named, here the later one is: both text and time
    // are missing from the link object and the box names Time.
    QTest::newRow("the last missing") << form([](omFormSMS &s) {
        s.textFieldId = 80;
        s.timeFieldId = 81;
    }) << "Link object \"Sendings\" has no service field \"Time\"." << false;
}

void tst_ViewFormSms::formCheck()
{
    QFETCH(SetUp, setUp);
    QFETCH(QString, message);
    QFETCH(bool, valid);
    SmsRoad road(setUp);
    // Boxes shown while the road was built are left out of the comparison.
    const int before = road.f.host.messages.size();
    QCOMPARE(road.view->checkFormDefinition(), valid);
    const QStringList boxes = road.f.host.messages.mid(before);
    QCOMPARE(boxes, message.isEmpty() ? QStringList() : QStringList{message});
    // The box must be an error and belong to the view, not to some other window.
    if (!message.isEmpty()) {
        QCOMPARE(road.f.host.titles.last(), QString("Error"));
        QCOMPARE(road.f.host.messageParents.last(), static_cast<QWidget *>(road.view.get()));
    }
    // A failed check loads nothing.
    road.view->LoadData();
    // Compares both ways: a valid form has to send requests and an invalid one must send none.
    QCOMPARE(road.f.host.requests.isEmpty(), !valid);
    QCOMPARE(road.view->formValid, valid);
}

void tst_ViewFormSms::stagedLoad()
{
    SmsRoad road;
    road.view->LoadData(1);
    // Three stages: form data for the message list and card (4), the gateway table (39), then form
    // data for the recipients (4).
    QCOMPARE(road.codes(), (QList<int>{4, 39, 4}));
    const QStringList sent = road.f.host.sentPayloads(Enums::RC_FormData);
    // One request carries two parts split by "|||": the message list with record 1 to be selected,
    // then the card's fields. The card part has an empty record id here; the later request for
    // another message fills it with 2.
    QCOMPARE(sent.at(0), QString("20||;L||;t20||;20||.0||:20||.1||:20||.2||;100||,1||.-1||;500||,0||;"
                                 "|||20||;D||;||;20||.1||:20||.2||:20||.3||,24||.1||:20||.3"));
    QCOMPARE(road.f.host.sentPayloads(Enums::RC_SmsGateways), QStringList{"t24||;f1,f2,f3"});
    // The recipients are filtered by the link row's message, "10||,1||.1": field 1 equals message
    // 1. Phone and gateway are reached through field 2, the link to the recipient.
    QCOMPARE(sent.at(1), QString("33||;SL.33||;t20_22||;33||.0||:20_22||.2||,22||.3||:20_22||.3||:20_22||.4||:20_22||.6"
                                 "||:20_22||.3||:20_22||.2||,22||.1||:20_22||.2||,22||.2||;10||,1||.1||;||;"));
    QCOMPARE(road.recipientRows(), 2);
    QVERIFY(road.view->ui->ctrl_Send->isEnabled());
    QVERIFY(!road.view->ui->ctrl_Stop->isEnabled());
    QCOMPARE(road.view->gateways.keys().size(), 2);
    // Gateways are kept by record id as text, and each entry by column name, so the password of
    // gateway record 1 is found under "1" and then "f3".
    QCOMPARE(road.view->gateways.value("1").value("f3"), QString("secret"));
    QCOMPARE(road.f.host.progressCalls.last(), QString("hide"));
    QVERIFY(road.f.host.messages.isEmpty());

    // Another message: its card, then its recipients only.
    const int from = road.f.host.requests.size();
    QTableWidget *messages = road.view->list->findChild<QTableWidget *>("tbl_List");
    messages->selectRow(1);
    // Code 39 is absent: the gateway table is loaded once and serves the messages selected later.
    QCOMPARE(road.codes(from), (QList<int>{4, 4}));
    QCOMPARE(road.f.host.sentPayloads(Enums::RC_FormData, from).first(), QString("20||;D||;2||;20||.1||:20||.2||:20||.3||,24||.1||:20||.3"));
    QCOMPARE(road.recipientRows(), 1);
    QCOMPARE(road.view->curRecId, 2);
}

void tst_ViewFormSms::loadWithoutRowsOrColumns()
{
    {
        // With no messages there is nothing to read recipients for, so the load ends after the
        // gateways. It must still hide the progress and leave Send disabled.
        SmsRoad road([](SmsFixture &x) { x.exec("DELETE FROM t20"); });
        road.view->LoadData();
        QCOMPARE(road.codes(), (QList<int>{4, 39}));
        QCOMPARE(road.recipientRows(), 0);
        QVERIFY(!road.view->ui->ctrl_Send->isEnabled());
        QCOMPARE(road.f.host.progressCalls.last(), QString("hide"));
    }
    {
        // With display 2 on every field the list has no columns to ask for. The load gives up
        // before its first request, but the progress it showed has to be hidden again.
        SmsRoad road([](SmsFixture &x) {
            for (omField *field : x.messages->fields)
                field->display = 2;
        });
        road.view->LoadData();
        QVERIFY(road.f.host.requests.isEmpty());
        QCOMPARE(road.f.host.progressCalls, (QStringList{"show", "hide"}));
    }
}

// A filter with a default value must be resolved before the list is read, otherwise the first list
// would come unfiltered.
void tst_ViewFormSms::filterDefaultsFirst()
{
    SmsRoad road([](SmsFixture &x) {
        auto *sender = static_cast<omObjLinkField *>(x.messages->field(3));
        sender->filter = 1;
        sender->filterInitial = "gw2";
        // Gives every message sender 2, so that the default filter lets message 2 through and
        // LoadData(2) can select it.
        x.exec("UPDATE t20 SET f3 = 2");
    });
    road.view->LoadData(2);
    // Code 8 goes out ahead of the usual 4, 39, 4.
    QCOMPARE(road.codes(), (QList<int>{8, 4, 39, 4}));
    const QString list = road.f.host.sentPayloads(Enums::RC_FormData).first();
    // The default "gw2" arrives in the list request as record id 2 on field 3, next to the wish to
    // select record 2.
    QVERIFY2(list.contains("||;10||,3||.2||:100||,2||.-1||;"), qPrintable(list));
    QCOMPARE(road.view->curRecId, 2);
    QCOMPARE(road.recipientRows(), 1);
    // A later change selects nothing.
    const int from = road.f.host.requests.size();
    emit road.view->mainFilter->ApplyClicked(true);
    const QString again = road.f.host.sentPayloads(Enums::RC_FormData, from).first();
    // The filter stays, but the part that named the record to select, "100||,2", is gone, so the
    // list falls back to its first row, message 1.
    QVERIFY2(again.contains("||;10||,3||.2||;500||,0||;"), qPrintable(again));
    QCOMPARE(road.view->curRecId, 1);
}

// The host of the road knows the keys gw1 and gw2; a row of the gateway object is kept if its name
// is one of them and its parameters are filled.
void tst_ViewFormSms::gatewayTable_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("usable") << "(1, 'gw1', 'p', '')" << "http://a" << QStringList{"1"} << QStringList();
    // Unknown names are gathered into one box instead of one box for each, and the usable row 3 is
    // still kept.
    QTest::newRow("unknown keys") << "(1, 'gw9', 'p', ''), (2, 'x', 'p', ''), (3, 'gw2', 'p', '')"
                                  << "http://a" << QStringList{"3"}
                                  << QStringList{"SMS gateway is not in service:\ngw9, x"};
    // An empty string and NULL both count as parameters not set.
    QTest::newRow("parameters not set") << "(1, 'gw1', '', ''), (2, 'gw2', NULL, '')" << "http://a" << QStringList()
                                        << QStringList{"SMS gateway parameters not set:\ngw1, gw2"};
    // Two records may share a gateway name with different parameters; both stay because the table
    // is keyed by record id.
    QTest::newRow("one name twice") << "(1, 'gw1', 'a', ''), (2, 'gw1', 'b', '')" << "http://a"
                                    << QStringList{"1", "2"} << QStringList();
    // The missing libraries are only a warning: the gateway stays in the table.
    QTest::newRow("https without libraries") << "(1, 'gw1', 'p', '')" << "https://a" << QStringList{"1"}
                                             << QStringList{"Missing libraries libssl, libcrypto."};
}

void tst_ViewFormSms::gatewayTable()
{
    QFETCH(QString, rows);
    QFETCH(QString, address);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, boxes);
    SmsRoad road([&](SmsFixture &x) {
        x.exec("DELETE FROM t24");
        x.exec("INSERT INTO t24 (f0, f1, f2, f3) VALUES " + rows);
    });
    // Set after the road is built, since its constructor fills the host's gateway table, and
    // before LoadData, which checks the address.
    road.f.host.smsGatewayTable["gw1"].address = address;
    // Plays a machine without the TLS libraries in every row of the table; the plain http rows
    // show that the warning depends on the address.
    road.view->secureTransport = [] { return false; };
    road.view->LoadData(1);
    QStringList ids = road.view->gateways.keys();
    // Sorted because the order of the keys is not part of what is tested.
    ids.sort();
    QCOMPARE(ids, kept);
    QCOMPARE(road.f.host.messages, boxes);
    for (int kind : road.f.host.messageKinds)
        QCOMPARE(kind, 1);
    // The load goes on.
    QCOMPARE(road.codes(), (QList<int>{4, 39, 4}));
}

void tst_ViewFormSms::sendStoresEachResult()
{
    // A third recipient gives uneven steps: one of three is 33, two of three 66 and three of three
    // 100, rounded down.
    SmsRoad road([](SmsFixture &x) {
        x.exec("INSERT INTO t22 (f0, f1, f2, f3) VALUES (4, '+444', 2, 'Dan')");
        x.exec("INSERT INTO t20_22 (f0, f1, f2, f3) VALUES (4, 1, 4, 'yo')");
    });
    road.view->LoadData(1);
    QProgressBar *bar = road.view->ui->progressSend;
    QList<int> bars;
    // valueChanged fires only on a change, so a start from 0 adds nothing to bars.
    connect(bar, &QProgressBar::valueChanged, bar, [&](int value) { bars << value; });
    const int from = road.f.host.requests.size();
    QTest::mouseClick(road.view->ui->ctrl_Send, Qt::LeftButton);
    QVERIFY(road.view->isSending());
    QVERIFY(!road.view->ui->ctrl_Send->isEnabled());
    QVERIFY(road.view->ui->ctrl_Stop->isEnabled());
    // The first message goes out inside the click; the later ones start from the event loop, which
    // is why they are awaited with QTRY_COMPARE.
    QCOMPARE(road.sender->calls.size(), 1);
    const FakeSmsSender::Call first = road.sender->calls.first();
    QCOMPARE(QStringList({first.gateway, first.phone, first.text, first.parameters, first.password}),
             (QStringList{"gw1", "+111", "hello", "p=1", "secret"}));
    // With a local host the save and the refresh of the row both happen inside this call, so their
    // payloads can be compared at once.
    QVERIFY(road.sender->answerNext("gw1: queued"));
    // The save writes to link record 1 the date (f7), the time (f8) and the gateway's answer (f9).
    QCOMPARE(road.f.host.sentPayloads(Enums::RC_SaveValues, from),
             QStringList{"33||;t20_22||;1||;7||,2451545||:8||,0905||:9||,gw1: queued"});
    QCOMPARE(road.f.host.sentPayloads(Enums::RC_SubListData, from).size(), 1);
    // The refresh narrows the recipients query to one link record with "102||,1", so a long list
    // is not read again after each result.
    QVERIFY(road.f.host.sentPayloads(Enums::RC_SubListData, from)
                .first()
                .contains("||;10||,1||.1||:102||,1||.-1||;"));
    QTRY_COMPARE(road.sender->calls.size(), 2);
    QCOMPARE(road.sender->calls.at(1).gateway, QString("gw2"));
    // Gateway 2 has no password, which reaches the client as an empty string.
    QCOMPARE(road.sender->calls.at(1).password, QString());
    QVERIFY(road.sender->answerNext("second"));
    QTRY_COMPARE(road.sender->calls.size(), 3);
    QVERIFY(road.sender->answerNext("third"));
    QVERIFY(road.runEnds());
    QCOMPARE(bars, (QList<int>{33, 66, 100}));
    // One save (40) and one row refresh (41) for each recipient, strictly in turn.
    QCOMPARE(road.codes(from), (QList<int>{40, 41, 40, 41, 40, 41}));
    QCOMPARE(road.rows(resultsOf1), (QStringList{"1|2451545|0905|gw1: queued", "2|2451545|0905|second",
                                                  "4|2451545|0905|third"}));
    QVERIFY(road.view->ui->ctrl_Send->isEnabled());
    QVERIFY(!road.view->ui->ctrl_Stop->isEnabled());
    QCOMPARE(road.recipientRows(), 3);
    // The list follows the run: the row sent last, link record 4, is the current one.
    QCOMPARE(road.view->recipients->currentRecId, 4);
    // Idle again: another row sets the bar back.
    road.recipientTable()->selectRow(0);
    QCOMPARE(bar->value(), 0);
}

void tst_ViewFormSms::rowsThatCannotBeSent()
{
    // Each added row fails for its own reason: Dan has no phone, Eve's gateway 3 has no parameters
    // and so is not kept, Fay has no gateway, and Gus's text is empty.
    SmsRoad road([](SmsFixture &x) {
        x.exec("INSERT INTO t24 (f0, f1, f2) VALUES (3, 'gw2', '')");
        x.exec("INSERT INTO t22 (f0, f1, f2, f3) VALUES (4, '', 1, 'Dan'), (5, '+555', 3, 'Eve'), "
               "(6, '+666', NULL, 'Fay'), (7, '+777', 1, 'Gus')");
        x.exec("INSERT INTO t20_22 (f0, f1, f2, f3) VALUES (4, 1, 4, 'a'), (5, 1, 5, 'b'), (6, 1, 6, 'c'), "
               "(7, 1, 7, '')");
    });
    road.view->LoadData(1);
    // Loading reports gateway 3 for its missing parameters; that box is not the subject here.
    road.f.host.messages.clear();
    // With atOnce set, the fake client answers by itself and the test need not call answerNext.
    road.sender->atOnce = [](const FakeSmsSender::Call &call) { return "sent to " + call.phone; };
    QTest::mouseClick(road.view->ui->ctrl_Send, Qt::LeftButton);
    QVERIFY(road.runEnds());
    // The four faulty rows never reach the client. Their reason is stored in the result field like
    // a gateway's answer, and they count towards the progress.
    QCOMPARE(road.sender->calls.size(), 2);
    QCOMPARE(road.rows("SELECT f0, f9 FROM t20_22 WHERE f1 = 1 ORDER BY f0"),
             (QStringList{"1|sent to +111", "2|sent to +222", "4|Phone number is empty",
                          "5|SMS gateway is not in service", "6|SMS gateway is not in service", "7|Text is empty"}));
    QCOMPARE(road.view->ui->progressSend->value(), 100);
    // One row on its own, from the list's menu.
    road.sender->atOnce = [](const FakeSmsSender::Call &) { return QString("again"); };
    road.recipientTable()->selectRow(1);
    // A single row goes through the same path as a run and overwrites the earlier result.
    emit road.view->recipients->SendOne(2);
    QVERIFY(road.runEnds());
    QCOMPARE(road.rows("SELECT f9 FROM t20_22 WHERE f0 = 2"), QStringList{"again"});
    // Two from the run and one from the single send, so no other row was sent again.
    QCOMPARE(road.sender->calls.size(), 3);
}

void tst_ViewFormSms::stopAndOtherWindow()
{
    // Five recipients in total, so each one is worth 20 on the bar.
    SmsRoad road([](SmsFixture &x) {
        x.exec("INSERT INTO t22 (f0, f1, f2, f3) VALUES (4, '+444', 1, 'Dan'), (5, '+555', 1, 'Eve'), "
               "(6, '+666', 1, 'Fay')");
        x.exec("INSERT INTO t20_22 (f0, f1, f2, f3) VALUES (4, 1, 4, 'a'), (5, 1, 5, 'b'), (6, 1, 6, 'c')");
    });
    road.view->LoadData(1);
    QTest::mouseClick(road.view->ui->ctrl_Send, Qt::LeftButton);
    QVERIFY(road.sender->answerNext("one"));
    QTRY_COMPARE(road.sender->calls.size(), 2);
    QTest::mouseClick(road.view->ui->ctrl_Stop, Qt::LeftButton);
    // Stop does not drop the message in flight: the run lasts until its answer has been taken.
    QVERIFY(road.view->isSending());
    // A row sent on its own now would take the result in flight.
    emit road.view->recipients->SendOne(5);
    QVERIFY(road.sender->answerNext("two"));
    QVERIFY(road.runEnds());
    // Leaves the event loop time to start a third send, if one were wrongly queued, before the
    // calls are counted.
    QTest::qWait(20);
    QCOMPARE(road.sender->calls.size(), 2);
    // Two of five recipients were done, and the bar stays there after the stop.
    QCOMPARE(road.view->ui->progressSend->value(), 40);
    QCOMPARE(road.rows("SELECT f0, f9 FROM t20_22 WHERE f1 = 1 AND f9 <> '' ORDER BY f0"),
             (QStringList{"1|one", "2|two"}));

    // Another window shown mid-run: the run still ends.
    QTest::mouseClick(road.view->ui->ctrl_Send, Qt::LeftButton);
    QCOMPARE(road.view->ui->progressSend->value(), 0);
    road.view->hide();
    for (int i = 0; i < 5; ++i) {
        QTRY_COMPARE(road.sender->unanswered(), 1);
        QVERIFY(road.sender->answerNext(QString("late %1").arg(i)));
    }
    QVERIFY(road.runEnds());
    QCOMPARE(road.view->ui->progressSend->value(), 100);
    // Counting starts at 0, so the fifth and last answer, for link record 6, is "late 4".
    QCOMPARE(road.rows("SELECT f9 FROM t20_22 WHERE f0 = 6"), QStringList{"late 4"});
}

void tst_ViewFormSms::refusedAndFailedSaves()
{
    SmsRoad road;
    // From here on requests wait until the test delivers, refuses or fails them. It has to stand
    // before LoadData, so that the load is held as well.
    RemoteSimRoad remote(road.f.host);
    road.view->LoadData(1);
    // The list, the gateways and the recipients. deliverAll also delivers requests that come up
    // while it works, since each stage is sent after the answer to the one before.
    QCOMPARE(remote.deliverAll(), 3);
    QCOMPARE(road.recipientRows(), 2);
    road.sender->atOnce = [](const FakeSmsSender::Call &) { return QString("ok"); };
    const int from = road.f.host.requests.size();
    QTest::mouseClick(road.view->ui->ctrl_Send, Qt::LeftButton);
    // The first save is refused: no refresh, the next row.
    Enums::RCode code;
    QByteArray payload;
    // Takes the save off the queue without running it, so that the test can give its own answer.
    QVERIFY(remote.takeNext(&code, &payload));
    QCOMPARE(int(code), 40);
    // An answer of "0" to a save means that nothing was stored.
    road.f.host.Response(40, QByteArray("0"));
    QTRY_COMPARE(road.sender->calls.size(), 2);
    // The second fails on the way: counted, and the run ends.
    QVERIFY(remote.failNext("lost"));
    QVERIFY(road.runEnds());
    // Two saves and no 41: a row is not refreshed unless its save went through.
    QCOMPARE(road.codes(from), (QList<int>{40, 40}));
    // The bar counts recipients handled, not results stored, so it reaches 100 although both saves
    // were lost.
    QCOMPARE(road.view->ui->progressSend->value(), 100);
}

void tst_ViewFormSms::recipientsDeletedMeanwhile_data()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local") << false;
    QTest::newRow("remote") << true;
}

// Another user deletes two of the three recipients while the list shows
// them: the run still sends to all three, tells the user once that a record
// no longer exists, stores the one result it can and refreshes only that row.
// The next run tells again.
void tst_ViewFormSms::recipientsDeletedMeanwhile()
{
    QFETCH(bool, remote);
    SmsRoad road([](SmsFixture &x) {
        x.exec("INSERT INTO t22 (f0, f1, f2, f3) VALUES (4, '+444', 2, 'Dan')");
        x.exec("INSERT INTO t20_22 (f0, f1, f2, f3) VALUES (4, 1, 4, 'yo')");
    });
    std::unique_ptr<RemoteSimRoad> server(remote ? new RemoteSimRoad(road.f.host) : nullptr);
    // Deliveries are made inside the awaited condition because a remote run creates its next
    // request only after the last answer; one deliverAll beforehand would leave it waiting.
    const auto runs = [&] {
        return SmsRoad::waitUntil(
            [&] {
                if (server)
                    server->deliverAll();
                return !road.view->isSending();
            },
            20000);
    };
    road.view->LoadData(1);
    if (server)
        server->deliverAll();
    QCOMPARE(road.recipientRows(), 3);
    road.sender->atOnce = [](const FakeSmsSender::Call &call) { return "sent to " + call.phone; };
    // Deleted straight in the database after the load, past the view and the host, so the list
    // goes on showing the rows and no request is counted.
    road.f.project.db().exec("DELETE FROM t20_22 WHERE f0 IN (1, 2)");
    const QString gone = "The record no longer exists. It may have been deleted by another user.";

    const int from = road.f.host.requests.size();
    QTest::mouseClick(road.view->ui->ctrl_Send, Qt::LeftButton);
    QVERIFY(runs());
    QCOMPARE(road.sender->calls.size(), 3);
    // Two saves fail in this run but the user sees one box.
    QCOMPARE(road.f.host.messages, QStringList{gone});
    QCOMPARE(road.f.host.messageKinds, QList<int>{0});
    // Three saves and a single refresh, the one for the recipient that still exists.
    QCOMPARE(road.codes(from), (QList<int>{40, 40, 40, 41}));
    QCOMPARE(road.rows(resultsOf1), QStringList{"4|2451545|0905|sent to +444"});
    QCOMPARE(road.rows("SELECT count(*) FROM t20_22 WHERE f0 IN (1, 2)"), QStringList{"0"});
    QCOMPARE(road.view->ui->progressSend->value(), 100);

    QTest::mouseClick(road.view->ui->ctrl_Send, Qt::LeftButton);
    QVERIFY(runs());
    // The deleted rows are still in the list, so the second run sends to all three again and shows
    // its own box.
    QCOMPARE(road.sender->calls.size(), 6);
    QCOMPARE(road.f.host.messages, (QStringList{gone, gone}));
}

// The message card sends an SMS of its own, outside any run: its result
// closes the card's SMS dialog and reads the message again; on a message
// another user deleted meanwhile the user is told so and nothing is stored.
void tst_ViewFormSms::messageCardSmsResult()
{
    // Declared before road, so that it is still there when the view and its card are destroyed.
    SmsMaker maker;
    SmsRoad road([](SmsFixture &x) {
        // Adds field 4 to the message: phone and gateway come from markers, the text from field 2,
        // and the result goes to field 1, the subject.
        auto *sms = static_cast<omSMSField *>(x.project.addField(x.messages, Enums::FT_Sms, 4, "Notify"));
        sms->display = 1;
        sms->phone = "[Subject]";
        sms->gateway = "[Sender]";
        sms->textFid = 2;
        sms->resFid = 1;
    });
    road.view->LoadData(1);
    QCOMPARE(road.view->detail->fieldEditorText(1), QString("news"));
    // The field's editor is found by its id in the object name, goto_4; the pointer is checked
    // before use so that a missing editor fails the test instead of crashing it.
    auto *notify = road.view->detail->findChild<QWidget *>("goto_4");
    QPushButton *send = notify ? notify->findChild<QPushButton *>("obj_Right") : nullptr;
    QVERIFY(send);
    QTest::mouseClick(send, Qt::LeftButton);
    QCOMPARE(maker.made.size(), 1);
    FakeSms *dialog = maker.made.first();
    const QString gone = "The record no longer exists. It may have been deleted by another user.";

    // The message disappears while the dialog is open, after the card was read.
    road.f.exec("DELETE FROM t20 WHERE f0 = 1");
    int from = road.f.host.requests.size();
    // Plays the dialog reporting the result "sent" for field 4.
    dialog->send(4, "sent");
    QCOMPARE(road.f.host.messages, QStringList{gone});
    QCOMPARE(dialog->calls.filter("close").size(), 1);
    // Just the first two codes are compared: the save, then the reading of the message again.
    QCOMPARE(road.codes(from).mid(0, 2), (QList<int>{40, 4}));
    // The card read again finds no record and is emptied, so the user does not go on editing a
    // deleted message.
    QCOMPARE(road.view->detail->fieldEditorText(1), QString());
    QVERIFY(!road.view->isSending());
    // The card has its own dialog; the view's gateway client and its run take no part.
    QCOMPARE(road.sender->calls.size(), 0);

    // On a message that is there the result is stored and shown.
    road.view->LoadData(2);
    QCOMPARE(road.view->detail->fieldEditorText(1), QString("sale"));
    QTest::mouseClick(send, Qt::LeftButton);
    from = road.f.host.requests.size();
    // The dialog of the first send is used again, which is why its closings add up to two.
    dialog->send(4, "sent");
    // Still the one box from the deleted message: a stored result is not announced.
    QCOMPARE(road.f.host.messages, QStringList{gone});
    QCOMPARE(dialog->calls.filter("close").size(), 2);
    QCOMPARE(road.codes(from).mid(0, 2), (QList<int>{40, 4}));
    QCOMPARE(road.rows("SELECT f1 FROM t20 WHERE f0 = 2"), QStringList{"sent"});
    QCOMPARE(road.view->detail->fieldEditorText(1), QString("sent"));
}

void tst_ViewFormSms::composedTexts_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("codes");
    // Read the recipient's values (25), add the link record (9), fetch the new row (41).
    const QList<int> withValues{25, 9, 41};
    QTest::newRow("a name") << "Hello, [Name]!" << "Hello, Ann!" << withValues;
    // A marker that names no field stays as written, while those around it are filled.
    QTest::newRow("unknown marker") << "[Name] [Nmae] [Phone]" << "Ann [Nmae] +333" << withValues;
    // The date is stored as Julian day 2451545 and goes into the text as 01.01.2000.
    QTest::newRow("a date") << "Born [Born]" << "Born 01.01.2000" << withValues;
    QTest::newRow("a linked field") << "[Gateway.Name]" << "gw1" << withValues;
    // The quotes of the template and the doubled quotes stored in the name are both carried over
    // unchanged.
    QTest::newRow("quotes") << "Say \"[Name]\"" << "Say \"A\"\"n\"" << withValues;
    // Without markers no value is needed, so the read is left out and the chain starts with the
    // add.
    QTest::newRow("no markers") << "Plain \"text\"" << "Plain \"text\"" << QList<int>{9, 41};
    // Its field is asked for, but the function stays as written.
    QTest::newRow("a text function") << QString::fromUtf8("[String(Name=Ann?«hi»:«bye»)]")
                                     << QString::fromUtf8("[String(Name=Ann?«hi»:«bye»)]") << withValues;
}

void tst_ViewFormSms::composedTexts()
{
    QFETCH(QString, templateText);
    QFETCH(QString, stored);
    QFETCH(QList<int>, codes);
    SmsRoad road([&](SmsFixture &x) {
        x.exec("UPDATE t22 SET f4 = 2451545 WHERE f0 = 3");
        // Single quotes enclose the SQL text, so the name is stored with two double quotes. Every
        // row but "quotes" replaces it with Ann below.
        x.exec("UPDATE t22 SET f3 = 'A\"\"n' WHERE f0 = 3");
        // Link row 3 is the one recipient message 2 starts with; without it the list begins empty
        // and the composed row stands alone.
        x.exec("DELETE FROM t20_22 WHERE f0 = 3");
    });
    if (QTest::currentDataTag() != QLatin1String("quotes"))
        road.f.exec("UPDATE t22 SET f3 = 'Ann' WHERE f0 = 3");
    // Bound as a parameter, so templates with quotes or letters outside ASCII need no escaping.
    FixtureProject::exec(road.f.project.db(), "UPDATE t20 SET f2 = ? WHERE f0 = 2", {templateText});
    road.view->LoadData(2);
    QCOMPARE(road.view->detail->fieldEditorText(2), templateText);
    QCOMPARE(road.recipientRows(), 0);
    const int from = road.f.host.requests.size();
    // The label "Cid" differs from the stored name on purpose: the text must come from the
    // record's fields, not from what the picker showed.
    road.view->equalLinkSelectMulti(22, {{3, "Cid"}});
    QCOMPARE(road.codes(from), codes);
    QTRY_VERIFY(!road.view->composing);
    QCOMPARE(road.rows("SELECT f2, f3 FROM t20_22 WHERE f1 = 2"), QStringList{"3|" + stored});
    QCOMPARE(road.recipientRows(), 1);
    QVERIFY(road.view->ui->ctrl_Send->isEnabled());
    QCOMPARE(road.f.host.progressCalls.last(), QString("hide"));
    if (codes.first() == 25) {
        // The read is for record 3 of the recipients object.
        const QString asked = road.f.host.sentPayloads(Enums::RC_ReadValues, from).first();
        QVERIFY2(asked.startsWith("22||;t22||;8||;0||:3||:"), qPrintable(asked));
    }
}

void tst_ViewFormSms::compositionStops()
{
    SmsRoad road([](SmsFixture &x) { x.exec("UPDATE t20 SET f2 = 'Hi [Name]' WHERE f0 = 2"); });
    RemoteSimRoad remote(road.f.host);
    road.view->LoadData(2);
    QCOMPARE(remote.deliverAll(), 3);
    // Two recipients are picked, so that a second one is waiting when the first fails.
    road.view->equalLinkSelectMulti(22, {{1, "Ann"}, {2, "Bob"}});
    Enums::RCode code;
    QByteArray payload;
    QVERIFY(remote.takeNext(&code, &payload));
    QCOMPARE(int(code), 25);
    // Text before the "||m;" separator is a message to the user; here it comes without any values
    // after it.
    road.f.host.Response(25, QByteArray("Record is locked||m;"));
    QCOMPARE(road.f.host.messages.last(), QString("Record is locked"));
    QCOMPARE(road.f.host.messageKinds.last(), 0);
    QCOMPARE(road.f.host.progressCalls.last(), QString("hide"));
    QVERIFY(!road.view->composing);
    // Nothing is asked for Bob: the first failure ends the whole chain, not just its own
    // recipient.
    QCOMPARE(remote.pending(), 0);
    // The one row is the recipient the fixture gave message 2.
    QCOMPARE(road.rows("SELECT count(*) FROM t20_22 WHERE f1 = 2"), QStringList{"1"});

    // An add answer without a record id stops the chain as well.
    road.view->equalLinkSelectMulti(22, {{1, "Ann"}});
    // This time the values arrive, so the chain gets as far as the add.
    QVERIFY(remote.deliverNext());
    QVERIFY(remote.takeNext(&code, &payload));
    QCOMPARE(int(code), 9);
    const int waits = road.f.host.waitsEnded;
    road.f.host.Response(9, QByteArray(""));
    QVERIFY(!road.view->composing);
    // The wait must end exactly once; an early exit that skipped it would leave the window busy.
    QCOMPARE(road.f.host.waitsEnded, waits + 1);
    QCOMPARE(road.f.host.progressCalls.last(), QString("hide"));
    QCOMPARE(remote.pending(), 0);
}

void tst_ViewFormSms::pickedRecipientsAndRemoval()
{
    SmsRoad road;
    road.view->LoadData(2);
    QCOMPARE(road.recipientRows(), 1);
    {
        PickerSeam seam({{1, "Ann"}, {2, "Bob"}});
        auto *add = road.view->recipients->btnCreate;
        QVERIFY(add);
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(seam.asked, QStringList{"22 22 1"});
    }
    QTRY_VERIFY(!road.view->composing);
    // Message 2's template is "Sale", without markers, so both new rows get it as it is. The new
    // rows are expected by ascending recipient id, 1 and then 2, although the picked hash has no
    // order of its own.
    QCOMPARE(road.rows("SELECT f2, f3 FROM t20_22 WHERE f1 = 2 ORDER BY f0"),
             (QStringList{"3|hey", "1|Sale", "2|Sale"}));
    QCOMPARE(road.recipientRows(), 3);
    {
        // Cancelled: nothing asked.
        PickerSeam seam({});
        const int from = road.f.host.requests.size();
        QTest::mouseClick(road.view->recipients->btnCreate, Qt::LeftButton);
        QCOMPARE(road.f.host.requests.size(), from);
    }

    // Removal asks first; No sends nothing.
    road.f.host.questionAnswer = false;
    int from = road.f.host.requests.size();
    // The ids are those of the link object and of the link record, so it is the sending that is
    // removed and not the recipient.
    emit road.view->recipients->DeleteRecord(33, 4);
    QCOMPARE(road.f.host.titles.last(), QString("Record deletion"));
    QCOMPARE(road.f.host.messages.last(), QString("Delete record?"));
    QCOMPARE(road.f.host.requests.size(), from);
    road.f.host.questionAnswer = true;
    road.recipientTable()->selectRow(1);
    emit road.view->recipients->DeleteRecord(33, 4);
    // The delete (24) is followed by a fresh read of the recipients (4).
    QCOMPARE(road.codes(from), (QList<int>{24, 4}));
    QVERIFY(road.f.host.sentPayloads(Enums::RC_DeleteSubRecord, from).first().startsWith("33||;t20_22||;4||;"));
    QCOMPARE(road.recipientRows(), 2);
    QCOMPARE(road.rows("SELECT f0 FROM t20_22 WHERE f1 = 2 ORDER BY f0"), (QStringList{"3", "5"}));
}

void tst_ViewFormSms::remoteOrder()
{
    SmsRoad road;
    RemoteSimRoad remote(road.f.host);
    road.view->LoadData(1);
    // Each stage waits for the answer to the one before, which a local host hides because it
    // answers inside the call.
    QCOMPARE(road.codes(), QList<int>{4});
    QVERIFY(remote.deliverNext());
    QCOMPARE(road.codes(), (QList<int>{4, 39}));
    QVERIFY(remote.deliverNext());
    QVERIFY(remote.deliverNext());
    QCOMPARE(road.codes(), (QList<int>{4, 39, 4}));
    QCOMPARE(road.recipientRows(), 2);
    QTest::mouseClick(road.view->ui->ctrl_Send, Qt::LeftButton);
    QVERIFY(road.sender->answerNext("r1"));
    // Just the save is waiting; the row refresh is not asked for until the save has been answered.
    QCOMPARE(remote.pending(), 1);
    QVERIFY(remote.deliverNext()); // the save
    QVERIFY(remote.deliverNext()); // the row
    QTRY_COMPARE(road.sender->calls.size(), 2);
    QVERIFY(road.sender->answerNext("r2"));
    // The second recipient's save and row refresh.
    QCOMPARE(remote.deliverAll(), 2);
    QVERIFY(road.runEnds());
    QCOMPARE(road.rows("SELECT f9 FROM t20_22 WHERE f1 = 1 ORDER BY f0"), (QStringList{"r1", "r2"}));
}

// Answers every request inside its call, as a local project does. The rows
// come from the engine once; the saves, the refreshed and added rows and the
// values are answered from them, so that the run measures the view's chain
// rather than the database.
struct InstantRoad
{
    // Build it after LoadData: it asks the engine for link record 1 through the view's own request
    // for the message now shown.
    explicit InstantRoad(SmsRoad &road) : host(road.f.host)
    {
        // One refreshed row as the engine gives it, for link record 1.
        localRequest::run(&host, Enums::RC_SubListData, road.view->recipientsRequest({"1"}).toUtf8());
        rowParts = QString::fromUtf8(host.answers.last().data).split(Str::sepParts());
        // With local off, the host passes requests to remote, which answers before it returns. The
        // template row has to be fetched before this switch.
        host.local = false;
        host.remote = [this](Enums::RCode code, const QByteArray &payload) { answer(code, payload); };
    }
    // Gives the host back its local engine and drops the lambda that holds this.
    ~InstantRoad()
    {
        host.remote = nullptr;
        host.local = true;
    }
    void answer(Enums::RCode code, const QByteArray &payload)
    {
        const QString text = QString::fromUtf8(payload);
        switch (code) {
        case Enums::RC_SaveValues:
            // Not the "0" that refuses a save, so the view goes on to refresh the row.
            host.Response(code, QByteArray("40"));
            break;
        case Enums::RC_AddRecord:
            // Ids from 100001 on, above those the database has given to the 5000 link rows, so an
            // added row is not taken for one already shown.
            host.Response(code, QByteArray::number(++lastId));
            break;
        // Part 3 of the request is a list whose first two items are "0" and the record id; the
        // field items follow. Each field is answered with the value "v", so "Hi [Name]" becomes
        // "Hi v".
        case Enums::RC_ReadValues: {
            QStringList items{"0"};
            for (const QString &item : text.section(Str::sepParts(), 3).split(Str::sepList()).mid(2))
                items << item.section(Str::sepPair(), 0, 0) + Str::sepPair() + "v";
            // Nothing stands before the message separator, so the answer carries values and no
            // message for the user.
            host.Response(code, (Str::sepMessages() + "8" + Str::sepParts() + items.join(Str::sepList())).toUtf8());
            break;
        }
        case Enums::RC_SubListData: {
            // Cuts the link record's id from the row filter: "102||,7||.-1" gives 7.
            const QString id = text.section("102||,", 1).section(Str::sepRef(), 0, 0);
            QStringList parts = rowParts;
            // Puts the asked id in place of the template's at the start of part 4 and keeps the
            // rest, so the view finds the row it wanted to refresh.
            parts[4] = id + Str::sepPair() + parts.at(4).section(Str::sepPair(), 1);
            host.Response(code, parts.join(Str::sepParts()).toUtf8());
            break;
        }
        default:
            // Whatever is not imitated, such as the form data of another message, still goes to
            // the engine.
            localRequest::run(&host, code, payload);
            break;
        }
    }
    SublistHost &host;
    // The engine's answer for one row, split into parts; the copy made for each refresh leaves it
    // untouched.
    QStringList rowParts;
    int lastId = 100000;
};

void tst_ViewFormSms::fiveThousandRecipients()
{
    const int count = 5000;
    SmsRoad road([count](SmsFixture &x) {
        QSqlDatabase db = x.project.db();
        // One transaction around the inserts, because committing 5000 rows one by one would slow
        // the test down.
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare("INSERT INTO t22 (f0, f1, f2, f3) VALUES (?, ?, 1, ?)");
        // Ids start at 10 to keep clear of the fixture's own recipients.
        for (int id = 10; id < 10 + count; ++id) {
            insert.addBindValue(id);
            insert.addBindValue(QString("+%1").arg(id));
            insert.addBindValue(QString("R%1").arg(id));
            if (!insert.exec())
                qFatal("recipients");
        }
        QSqlQuery links(db);
        if (!links.exec("INSERT INTO t20_22 (f1, f2, f3) SELECT 1, f0, 'x' FROM t22 WHERE f0 >= 10"))
            qFatal("links");
        db.commit();
        x.exec("UPDATE t20 SET f2 = 'Hi [Name]' WHERE f0 = 2");
    });
    road.view->LoadData(1);
    // The added rows plus the two recipients message 1 has from the fixture.
    QCOMPARE(road.recipientRows(), count + 2);
    InstantRoad instant(road);
    int sent = 0;
    // Each send is counted where it is answered, so sent shows that no recipient was skipped or
    // sent to twice.
    road.sender->atOnce = [&sent](const FakeSmsSender::Call &) { return QString("ok %1").arg(++sent); };
    QTest::mouseClick(road.view->ui->ctrl_Send, Qt::LeftButton);
    // The limit is far above the default of 20 seconds, since every row starts from the event
    // loop.
    QVERIFY(road.runEnds(120000));
    QCOMPARE(sent, count + 2);
    QCOMPARE(road.f.host.sentPayloads(Enums::RC_SaveValues).size(), count + 2);
    QCOMPARE(road.view->ui->progressSend->value(), 100);
    // Refreshes replace rows in place: 5002 of them leave the list at its old length.
    QCOMPARE(road.recipientRows(), count + 2);

    QHash<int, QString> picked;
    for (int id = 10; id < 10 + count; ++id)
        picked.insert(id, QString("R%1").arg(id));
    road.view->LoadData(2);
    const int from = road.f.host.requests.size();
    road.view->equalLinkSelectMulti(22, picked);
    // Composing is awaited like a run, because the chain goes on through the event loop.
    QVERIFY(SmsRoad::waitUntil([&] { return !road.view->composing; }, 120000));
    // One add and one read for each picked recipient, none repeated or lost over the long chain.
    QCOMPARE(road.f.host.sentPayloads(Enums::RC_AddRecord, from).size(), count);
    QCOMPARE(road.f.host.sentPayloads(Enums::RC_ReadValues, from).size(), count);
    QVERIFY(road.view->pendingRecipients.isEmpty());
    // The 5000 added rows and the one recipient message 2 already had.
    QCOMPARE(road.recipientRows(), count + 1);
}

QTEST_MAIN(tst_ViewFormSms)
#include "tst_viewformsms.moc"

// The link views' detail card acting on its record: operation buttons, the
// go-to links, single-SMS sending with its result written over the real
// engine, and the e-mail notification's hand-over.
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omsmsfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "model/operations/omoperationdocument.h"
#include "runtime/controls/ctrlmacros.h"
#include "runtime/detail/avdetail.h"
#include "tests/support/runtime/detailcardkit.h"
#include "tests/support/runtime/detaildialogfakes.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/runtime/remotesimroad.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTime>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace detailCardKit;

namespace {

// Orders (12) on the tabs "Main", "Second" and "Third": the links "Client"
// (to Clients, 50, with a phone), "Gateway" (to Gateways, 51, with name and
// parameters) and "Plain" (to Plains, 52, a name only); the message text
// (22), the SMS field "Notify" (40) writing its date (41), time (42) and
// result (43), and "Quick" (26) that keeps no result.
struct ActionsFixture
{
    ListFixture f;
    omObject *orders = nullptr;
    omFormLink *form = nullptr;
    omSMSField *notify = nullptr;

    ActionsFixture()
    {
        omObject *clients = f.project.addObject(50, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("Phone"));
        omObject *gateways = f.project.addObject(51, QStringLiteral("Gateways"));
        f.project.addField(gateways, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addField(gateways, Enums::FT_String, 2, QStringLiteral("Parameters"));
        omObject *plains = f.project.addObject(52, QStringLiteral("Plains"));
        f.project.addField(plains, Enums::FT_String, 1, QStringLiteral("Name"));

        orders = f.project.addObject(12, QStringLiteral("Orders"));
        orders->tabTitles = QStringLiteral("Main,Second,Third");
        add(Enums::FT_String, 1, "Name", 1);
        f.project.addLink(orders, 9, 50, QStringLiteral("Client"))->tab = 1;
        f.project.addLink(orders, 23, 51, QStringLiteral("Gateway"))->tab = 1;
        f.project.addLink(orders, 24, 52, QStringLiteral("Plain"))->tab = 1;
        add(Enums::FT_String, 22, "Message", 1);
        notify = sms(40, "Notify", 43);
        sms(26, "Quick", -1);
        add(Enums::FT_Date, 41, "Sent on", 2);
        add(Enums::FT_Time, 42, "Sent at", 2);
        add(Enums::FT_String, 43, "Result", 2);
        add(Enums::FT_String, 44, "Remark", 3);
        form = static_cast<omFormLink *>(f.project.addForm(Enums::Form_Link, 7, QStringLiteral("Orders"), 12));
        form->tabs = {1, 2, 3};
        if (!f.build())
            qFatal("fixture tables");
        f.insertRows(50, {"f0", "f1", "f2"}, {{1, "Ann", "+100"}});
        f.insertRows(51, {"f0", "f1", "f2"}, {{1, "Main", "key=1"}});
        f.insertRows(12, {"f0", "f1", "f9", "f23", "f22"}, {{345, "First", 1, 1, "Hello"}});
    }

    omField *add(int type, int id, const char *name, int tab)
    {
        return detailCardKit::addField(f.project, orders, type, id, QString::fromUtf8(name), tab);
    }
    omSMSField *sms(int id, const char *name, int resultId)
    {
        auto *field = static_cast<omSMSField *>(add(Enums::FT_Sms, id, name, 1));
        field->phone = QStringLiteral("[Client.Phone]");
        field->gateway = QStringLiteral("[Gateway]");
        field->textFid = 22;
        field->dateFid = 41;
        field->timeFid = 42;
        field->resFid = resultId;
        return field;
    }
    omOperation *operation(int id, const char *name, const char *templ, const QList<int> &tabs)
    {
        omOperation *document = f.project.addDocumentOperation(id, QString::fromUtf8(name), QString::fromUtf8(templ),
                                                               true, 7, tabs);
        f.host.operations = f.project.structure.macros;
        return document;
    }
    std::unique_ptr<avDetail> card(omForm *shown = nullptr)
    {
        std::unique_ptr<avDetail> made(f.host.openDetail(shown ? shown : form, orders));
        if (!made)
            qFatal("no card");
        return made;
    }
    QStringList sent(Enums::RCode code, int from = 0) const { return f.host.sentPayloads(code, from); }
};

// The operation buttons on a tab, one text per panel: the button names.
QStringList buttonsOf(avDetail &card, int tab)
{
    QStringList panels;
    QWidget *page = card.findChild<QWidget *>(QString("tab_Det%1").arg(tab));
    for (ctrlMacros *panel : page->findChildren<ctrlMacros *>()) {
        QStringList names;
        for (QToolButton *button : panel->findChildren<QToolButton *>())
            names << button->objectName();
        panels << names.join(",");
    }
    return panels;
}

void pressSms(avDetail &card, int fid)
{
    QTest::mouseClick(card.findChild<QWidget *>(QString("goto_%1").arg(fid))->findChild<QPushButton *>(),
                      Qt::LeftButton);
}

} // namespace

class tst_AvDetailActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<Enums::RCode>("Enums::RCode"); }
    void operationButtons();
    void documentOperations();
    void gotoNeedsAnObject();
    void smsChecks_data();
    void smsChecks();
    void smsSendWritesTheResult();
    void smsWithoutResultField();
    void emailSend_data();
    void emailSend();
};

void tst_AvDetailActions::operationButtons()
{
    ActionsFixture a;
    a.operation(1, "A", "a.dotx", {1, 3});
    a.operation(2, "B", "b.dotx", {1});
    a.operation(3, "Saving", "s.dotx", {1})->runMode = 1;
    a.operation(4, "Off", "o.dotx", {1})->active = false;
    // Bound to the object, not to this form.
    a.operation(5, "Object", "x.dotx", {1})->objFormId = 12;
    a.operation(6, "Far", "f.dotx", {9});
    auto card = a.card();
    // The latest first, on every listed tab; a tab out of range on the first.
    QCOMPARE(buttonsOf(*card, 1), (QStringList{"macro_2,macro_1", "macro_6"}));
    QCOMPARE(buttonsOf(*card, 3), QStringList{"macro_1"});
    QVERIFY(buttonsOf(*card, 2).isEmpty());
    auto *row = card->findChild<QHBoxLayout *>("hl_Buttons_3");
    QVERIFY(qobject_cast<ctrlMacros *>(row->itemAt(0)->widget()));
}

void tst_AvDetailActions::documentOperations()
{
    ActionsFixture a;
    a.operation(1, "Invoice", "invoice.dotx", {1});
    a.operation(2, "Empty", "", {1});
    a.f.project.addOperation(Enums::Macro_SetValue, 3, QStringLiteral("Stamp"));
    a.f.host.operations = a.f.project.structure.macros;
    auto card = a.card();
    QSignalSpy exports(card.get(), &avDetail::ExportToOffice);
    QTest::mouseClick(card->findChild<QToolButton *>("macro_2"), Qt::LeftButton);
    card->macroClicked(3);
    card->macroClicked(99);
    QCOMPARE(exports.count(), 0);
    QTest::mouseClick(card->findChild<QToolButton *>("macro_1"), Qt::LeftButton);
    QCOMPARE(exports.count(), 1);
    QCOMPARE(exports.takeFirst(), (QVariantList{"invoice.dotx", true}));
}

void tst_AvDetailActions::gotoNeedsAnObject()
{
    ActionsFixture a;
    auto card = a.card();
    QSignalSpy gotos(card.get(), &avDetail::Goto);
    card->linkedRecordIds.insert(9, 57);
    card->gotoObjForm(9, 33);
    card->gotoObjForm(23, 33);
    card->gotoObjForm(9, 0);
    QCOMPARE(gotos.count(), 2);
    QCOMPARE(gotos.at(0), (QVariantList{33, 57}));
    QCOMPARE(gotos.at(1), (QVariantList{33, -1}));
}

void tst_AvDetailActions::smsChecks_data()
{
    QTest::addColumn<int>("textFid");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("box");
    QTest::newRow("no text field") << 77 << "[Client.Phone]" << "[Gateway]" << "Notify: Field \"Text\" not set.";
    QTest::newRow("phone no column") << 22 << "[Nowhere]" << "[Gateway]" << "Notify: Field \"Phone\" not set.";
    QTest::newRow("gateway without parameters")
        << 22 << "[Client.Phone]" << "[Plain]" << "Notify: Field \"Gateway\" not set.";
    QTest::newRow("all three") << 77 << "" << "[Client]"
                               << "Notify: Field \"Text\" not set.\nField \"Phone\" not set.\n"
                                  "Field \"Gateway\" not set.";
}

void tst_AvDetailActions::smsChecks()
{
    QFETCH(int, textFid);
    QFETCH(QString, phone);
    QFETCH(QString, gateway);
    QFETCH(QString, box);
    ActionsFixture a;
    a.notify->textFid = textFid;
    a.notify->phone = phone;
    a.notify->gateway = gateway;
    SmsMaker maker;
    auto card = a.card();
    QCOMPARE(a.f.host.messages, QStringList{box});
    QCOMPARE(a.f.host.messageKinds, QList<int>{0});
    // The faulty field keeps its control but is not fed its text; its
    // sending still opens the dialog.
    a.f.host.loadDetail(*card, 345);
    QVERIFY(card->findChild<QWidget *>("goto_40"));
    QCOMPARE(card->findChild<QWidget *>("goto_40")->findChild<QLineEdit *>()->text(), QString());
    QCOMPARE(card->findChild<QWidget *>("goto_26")->findChild<QLineEdit *>()->text(), QString("Hello"));
    card->sendSMSClicked(40, "typed");
    QCOMPARE(maker.made.size(), 1);
    QCOMPARE(maker.made.first()->calls.mid(1), (QStringList{"init 345 40 Notify typed", "run"}));
}

void tst_AvDetailActions::smsSendWritesTheResult()
{
    ActionsFixture a;
    SmsMaker maker;
    auto card = a.card();
    QVERIFY(a.f.host.messages.isEmpty());
    a.f.host.loadDetail(*card, 345);
    pressSms(*card, 40);
    QCOMPARE(maker.made.size(), 1);
    FakeSms *dialog = maker.made.first();
    QCOMPARE(dialog->calls, (QStringList{"made 12 columns", "init 345 40 Notify Hello", "run"}));

    const int from = a.f.host.requests.size();
    const int waits = a.f.host.linkCardWaits.size();
    const QTime before = QTime::currentTime();
    dialog->send(40, "ok||x");
    const QTime after = QTime::currentTime();
    const QStringList saved = a.sent(Enums::RC_SaveValues, from);
    QCOMPARE(saved.size(), 1);
    const QString day = QString::number(QDate::currentDate().toJulianDay());
    const QString pattern("12||;t12||;345||;41||,%1||:42||,%2||:43||,okx");
    QVERIFY2(saved.first() == pattern.arg(day, before.toString("HHmm"))
                 || saved.first() == pattern.arg(day, after.toString("HHmm")),
             qPrintable(saved.first()));
    QCOMPARE(a.f.host.linkCardWaits.mid(waits), QList<bool>{true});
    // Written by the engine, the dialog closed and the record loaded again.
    QCOMPARE(FixtureProject::rows(a.f.project.db(), "SELECT f41, f43 FROM t12 WHERE f0 = 345"),
             QStringList{day + "|okx"});
    QCOMPARE(dialog->calls.mid(3), QStringList{"close"});
    QCOMPARE(a.sent(Enums::RC_FormData, from).size(), 1);
    QCOMPARE(lineText(*card, "line_43"), QString("okx"));

    // The same dialog serves the next SMS and takes its answers.
    pressSms(*card, 40);
    QCOMPARE(maker.made.size(), 1);
    card->setSmsAnswer("answer text");
    QCOMPARE(dialog->calls.last(), QString("answer answer text"));
    QSignalSpy relayed(card.get(), &avDetail::RequestData);
    emit dialog->RequestData(Enums::RC_ReadValues, "x");
    QCOMPARE(relayed.count(), 1);
}

void tst_AvDetailActions::smsWithoutResultField()
{
    ActionsFixture a;
    SmsMaker maker;
    auto card = a.card();
    // No dialog yet: nothing to answer or close.
    card->setSmsAnswer("early");
    card->closeSmsDialog();
    a.f.host.loadDetail(*card, 345);
    pressSms(*card, 26);
    QCOMPARE(maker.made.size(), 1);
    const int from = a.f.host.requests.size();
    emit maker.made.first()->SendResult(26, "Queued");
    QCOMPARE(a.f.host.requests.size(), from);
    QCOMPARE(maker.made.first()->calls.last(), QString("close"));
    QCOMPARE(a.f.host.messages, QStringList{"Queued"});
    QCOMPARE(a.f.host.messageKinds, QList<int>{2});
    // A result for a field that is no SMS field is ignored.
    card->setSendResult(1, "not an sms field");
    card->setSendResult(43, "not an sms field");
    QCOMPARE(a.f.host.requests.size(), from);
    QCOMPARE(a.f.host.messages.size(), 1);
}

void tst_AvDetailActions::emailSend_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("box");
    QTest::newRow("remote") << true << "Email notification accepted for sending.";
    QTest::newRow("local") << false << "Email notification accepted for sending.";
}

void tst_AvDetailActions::emailSend()
{
    QFETCH(bool, remote);
    QFETCH(QString, box);
    ActionsFixture a;
    a.operation(1, "Invoice", "invoice.dotx", {2})->objFormId = 8;
    auto *notifyForm = static_cast<omFormEmailNotify *>(
        a.f.project.addForm(Enums::Form_EmailNotify, 8, QStringLiteral("Mail"), 12));
    notifyForm->tabs = {2, 3};
    std::unique_ptr<RemoteSimRoad> road;
    if (remote)
        road = std::make_unique<RemoteSimRoad>(a.f.host);
    auto card = a.card(notifyForm);
    // On the first tab of the card, first in its button row.
    auto *row = card->findChild<QHBoxLayout *>("hl_Buttons_2");
    auto *send = qobject_cast<QToolButton *>(row->itemAt(0)->widget());
    QVERIFY(send);
    QCOMPARE(send->text(), QString("Send"));
    QVERIFY(!card->findChild<QHBoxLayout *>("hl_Buttons_3")->itemAt(0));
    card->setRecId(345);
    const int from = a.f.host.requests.size();
    QTest::mouseClick(send, Qt::LeftButton);
    QCOMPARE(a.sent(Enums::RC_SendEmail, from), QStringList{"8||;345"});
    QCOMPARE(a.f.host.linkCardWaits.last(), false);
    QTRY_COMPARE(a.f.host.messages, QStringList{box});
    QCOMPARE(a.f.host.messageKinds, QList<int>{2});

    // A link form has no such button.
    auto linkCard = a.card();
    QVERIFY(!linkCard->findChild<QToolButton *>("btnSend"));
}

QTEST_MAIN(tst_AvDetailActions)
#include "tst_avdetailactions.moc"

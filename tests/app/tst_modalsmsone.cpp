#include "app/modalsmsone.h"

#include "core/enums.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omsmsfield.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakesmssender.h"
#include "tests/support/gui/dialogfixture.h"
#include "widgets/panelprogress.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Clients (12: Mobile 1, Gateway 2 linking the gateways, the SMS field
// Notify 3 with "[Mobile]" and "[Gateway]") and the gateways (24: Name 1,
// Parameters 2, Password 3, the last left out with `withPassword` false),
// the detail card's column registry, and the dialog over the window. The
// senders it makes are fakes that answer when the test says.
struct Sms {
    explicit Sms(bool withPassword = true)
    {
        omObject *gateways = project.addObject(24, QStringLiteral("Gateways"));
        project.addField(gateways, Enums::FT_String, 1, QStringLiteral("Name"));
        project.addField(gateways, Enums::FT_String, 2, QStringLiteral("Parameters"));
        if (withPassword)
            project.addField(gateways, Enums::FT_String, 3, QStringLiteral("Password"));
        clients = project.addObject(12, QStringLiteral("Clients"));
        project.addField(clients, Enums::FT_String, 1, QStringLiteral("Mobile"));
        project.addLink(clients, 2, 24, QStringLiteral("Gateway"));
        field = static_cast<omSMSField *>(project.addField(clients, Enums::FT_Sms, 3, QStringLiteral("Notify")));
        field->phone = QStringLiteral("[Mobile]");
        field->gateway = QStringLiteral("[Gateway]");
        project.registerIn(f.host);
        for (omField *each : clients->fields)
            columns.columns(12, clients->fullName(), each, QString(), QString(), -1, false, false);
        f.host.smsSenderMaker = [this](QObject *parent) {
            auto *sender = new FakeSmsSender(parent);
            senders << sender;
            return sender;
        };
        dialog = std::make_unique<modalSMSOne>(&f.host, &columns, 12, &f.window);
        QObject::connect(dialog.get(), &modalSMSOne::RequestData, [this](Enums::RCode code, const QByteArray &data) {
            requests << QString::number(code) + QLatin1Char(' ') + QString::fromUtf8(data);
        });
    }

    QLineEdit *line(const char *name) const { return dialog->findChild<QLineEdit *>(QLatin1String(name)); }
    QToolButton *send() const { return dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")); }
    panelProgress *overlay() const { return dialog->findChild<panelProgress *>(); }
    // Init for record 345 and an answer with these values.
    void ready(const QString &phone, const QString &name, const QString &params, const QString &password)
    {
        dialog->init(345, 3, field, QStringLiteral("Hello"));
        dialog->handleFormulasResponse(QStringLiteral("||m;8||;3||:0||,%1||:1||,%2||:2||,%3||:3||,%4")
                                           .arg(phone, name, params, password));
    }

    DialogFixture f;
    FixtureProject project{QStringLiteral("test")};
    omObject *clients = nullptr;
    omSMSField *field = nullptr;
    ExportHelper columns{&f.host};
    QList<FakeSmsSender *> senders;
    QStringList requests;
    std::unique_ptr<modalSMSOne> dialog;
};

} // namespace

class tst_modalSMSOne : public QObject
{
    Q_OBJECT
private slots:
    void requestNamesTheColumns_data();
    void requestNamesTheColumns();
    void referenceToNoColumnSendsNothing_data();
    void referenceToNoColumnSendsNothing();
    void answers_data();
    void answers();
    void messagesShowTheBoxAndStop();
    void nothingOfTheLastRecordReachesTheNext();
    void sendsOnce();
    void resultWithoutSendIgnored();
    void passwordShownNowhere();
};

void tst_modalSMSOne::requestNamesTheColumns_data()
{
    QTest::addColumn<bool>("withPassword");
    QTest::addColumn<QString>("request");
    const QString common = QStringLiteral(
        "25 12||;t12||;8||;3||:345||:0||,12||+1||:1||,12||+2||.24||+1||:2||,12||+2||.24||+2");
    QTest::newRow("with password") << true << common + "||:3||,12||+2||.24||+3";
    QTest::newRow("without password") << false << common;
}

void tst_modalSMSOne::requestNamesTheColumns()
{
    QFETCH(bool, withPassword);
    QFETCH(QString, request);
    Sms s(withPassword);
    s.dialog->init(345, 3, s.field, QStringLiteral("Hello"));
    QCOMPARE(s.requests, QStringList{request});
    QVERIFY(!s.overlay()->isHidden());
    QVERIFY(!s.overlay()->cancelVisible());
    QVERIFY(!s.send()->isEnabled());
    QCOMPARE(s.dialog->findChild<QPlainTextEdit *>(QStringLiteral("plainText"))->toPlainText(),
             QStringLiteral("Hello"));
}

void tst_modalSMSOne::referenceToNoColumnSendsNothing_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("gateway");
    QTest::newRow("phone") << "[Phone]" << "[Gateway]";
    QTest::newRow("gateway") << "[Mobile]" << "[Gate]";
    QTest::newRow("gateway is no link") << "[Mobile]" << "[Mobile]";
    QTest::newRow("empty") << "" << "";
}

void tst_modalSMSOne::referenceToNoColumnSendsNothing()
{
    QFETCH(QString, phone);
    QFETCH(QString, gateway);
    Sms s;
    s.ready("1", "gw", "p", "x");
    s.field->phone = phone;
    s.field->gateway = gateway;
    s.requests.clear();
    s.dialog->init(346, 3, s.field, QStringLiteral("Hi"));
    QVERIFY(s.requests.isEmpty());
    QVERIFY(s.overlay()->isHidden());
    QVERIFY(s.line("linePhone")->text().isEmpty());
    QVERIFY(s.line("lineGateway")->text().isEmpty());
    QVERIFY(!s.send()->isEnabled());
    // Not an SMS field at all.
    s.dialog->init(346, 1, s.clients->fields.first(), QStringLiteral("Hi"));
    QVERIFY(s.requests.isEmpty());
}

void tst_modalSMSOne::answers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<bool>("sendable");
    const QString values = QStringLiteral("||m;8||;3||:0||,+7 900||:1||,gw03||:2||,apikey=K||:3||,secret");
    QTest::newRow("values") << values << "+7 900" << "gw03" << true;
    QTest::newRow("empty password") << "||m;8||;3||:0||,+7 900||:1||,gw03||:2||,apikey=K||:3||," << "+7 900"
                                    << "gw03" << true;
    QTest::newRow("no parameters") << "||m;8||;3||:0||,+7 900||:1||,gw03||:2||," << "+7 900" << "gw03" << false;
    QTest::newRow("no phone") << "||m;8||;3||:0||,||:1||,gw03||:2||,apikey=K" << "" << "gw03" << false;
    QTest::newRow("later sections overwrite")
        << values + "|||||m;8||;3||:0||,222||:1||,gw05" << "222" << "gw05" << true;
    QTest::newRow("another sub-kind") << "||m;5||;3||:0||,+7 900||:1||,gw03||:2||,apikey=K" << "" << "" << false;
    QTest::newRow("another sub-kind stops")
        << values + "|||||m;5||;3||:0||,222" << "+7 900" << "gw03" << true;
    QTest::newRow("fewer than two items") << "||m;8||;3" << "" << "" << false;
    QTest::newRow("one part") << "||m;8" << "" << "" << false;
    QTest::newRow("another field's answer") << "||m;8||;4||:0||,+7 900||:1||,gw03||:2||,apikey=K" << "" << ""
                                            << false;
    QTest::newRow("another field's section skipped")
        << "||m;8||;4||:0||,111|||" + values << "+7 900" << "gw03" << true;
    QTest::newRow("no message separator") << "8||;3||:0||,+7 900||:1||,gw03||:2||,apikey=K" << "" << "" << false;
    QTest::newRow("other indexes ignored")
        << values + "||:9||,x||:bad||,y||:1" << "+7 900" << "gw03" << true;
}

void tst_modalSMSOne::answers()
{
    QFETCH(QString, answer);
    QFETCH(QString, phone);
    QFETCH(QString, gateway);
    QFETCH(bool, sendable);
    Sms s;
    s.dialog->init(345, 3, s.field, QStringLiteral("Hello"));
    s.dialog->handleFormulasResponse(answer);
    QVERIFY(s.overlay()->isHidden());
    QCOMPARE(s.line("linePhone")->text(), phone);
    QCOMPARE(s.line("lineGateway")->text(), gateway);
    QCOMPARE(s.send()->isEnabled(), sendable);
    QVERIFY(s.f.host.messages.isEmpty());
}

void tst_modalSMSOne::messagesShowTheBoxAndStop()
{
    Sms s;
    s.dialog->init(345, 3, s.field, QStringLiteral("Hello"));
    s.dialog->handleFormulasResponse(
        QStringLiteral("||m;8||;3||:0||,+7 900||:1||,gw03||:2||,apikey=K|||Data read error||m;|||"
                       "||m;8||;3||:0||,222||:1||,gw05||:2||,p"));
    QCOMPARE(s.f.host.messages, QStringList{"Data read error"});
    QCOMPARE(s.f.host.messageKinds, QList<int>{0});
    QCOMPARE(s.f.host.messageParents, QList<QWidget *>{s.dialog.get()});
    QVERIFY(s.f.host.progressCalls.contains(QStringLiteral("hide")));
    QVERIFY(s.line("linePhone")->text().isEmpty());
    QVERIFY(!s.send()->isEnabled());
    // The use is over: a later answer changes nothing.
    s.dialog->handleFormulasResponse(QStringLiteral("||m;8||;3||:0||,1||:1||,g||:2||,p"));
    QVERIFY(!s.send()->isEnabled());
}

void tst_modalSMSOne::nothingOfTheLastRecordReachesTheNext()
{
    Sms s;
    s.ready("111", "gw03", "apikey=K", "secret");
    QVERIFY(s.send()->isEnabled());
    // The next record's gateway has no password, and its answer no parameters at first.
    s.dialog->init(346, 3, s.field, QStringLiteral("Bye"));
    QVERIFY(s.line("linePhone")->text().isEmpty());
    QVERIFY(s.line("lineGateway")->text().isEmpty());
    QVERIFY(!s.send()->isEnabled());
    s.dialog->handleFormulasResponse(QStringLiteral("||m;8||;3||:0||,222||:1||,gw05"));
    QCOMPARE(s.line("linePhone")->text(), QStringLiteral("222"));
    QVERIFY(!s.send()->isEnabled());
    s.dialog->init(346, 3, s.field, QStringLiteral("Bye"));
    s.dialog->handleFormulasResponse(QStringLiteral("||m;8||;3||:0||,222||:1||,gw05||:2||,id=7"));
    QVERIFY(s.send()->isEnabled());
    QTest::mouseClick(s.send(), Qt::LeftButton);
    QCOMPARE(s.senders.size(), 1);
    QCOMPARE(s.senders.first()->calls.size(), 1);
    const FakeSmsSender::Call call = s.senders.first()->calls.first();
    QCOMPARE(call.gateway, QStringLiteral("gw05"));
    QCOMPARE(call.phone, QStringLiteral("222"));
    QCOMPARE(call.text, QStringLiteral("Bye"));
    QCOMPARE(call.parameters, QStringLiteral("id=7"));
    QCOMPARE(call.password, QString());
}

void tst_modalSMSOne::sendsOnce()
{
    Sms s;
    QSignalSpy results(s.dialog.get(), &modalSMSOne::SendResult);
    s.ready("+7 900", "gw03", "apikey=K", "secret");
    QTest::mouseClick(s.send(), Qt::LeftButton);
    QVERIFY(!s.send()->isEnabled());
    QVERIFY(!s.overlay()->isHidden());
    QTest::mouseClick(s.send(), Qt::LeftButton);
    s.dialog->sendClicked();
    QCOMPARE(s.senders.size(), 1);
    QCOMPARE(s.senders.first()->calls.size(), 1);
    const FakeSmsSender::Call call = s.senders.first()->calls.first();
    QCOMPARE(call.gateway, QStringLiteral("gw03"));
    QCOMPARE(call.phone, QStringLiteral("+7 900"));
    QCOMPARE(call.text, QStringLiteral("Hello"));
    QCOMPARE(call.parameters, QStringLiteral("apikey=K"));
    QCOMPARE(call.password, QStringLiteral("secret"));

    QVERIFY(s.senders.first()->answerNext(QStringLiteral("gw03: <b>failed</b> ||, 5")));
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).at(0).toInt(), 3);
    QCOMPARE(results.at(0).at(1).toString(), QStringLiteral("gw03: <b>failed</b> ||, 5"));
    QVERIFY(s.overlay()->isHidden());
    QVERIFY(!s.send()->isEnabled());
    // A late answer of the values does not open a second send.
    s.dialog->handleFormulasResponse(QStringLiteral("||m;8||;3||:0||,1||:1||,g||:2||,p"));
    QVERIFY(!s.send()->isEnabled());
    s.dialog->sendClicked();
    QCOMPARE(s.senders.first()->calls.size(), 1);
}

void tst_modalSMSOne::resultWithoutSendIgnored()
{
    Sms s;
    QSignalSpy results(s.dialog.get(), &modalSMSOne::SendResult);
    s.ready("+7 900", "gw03", "apikey=K", "secret");
    QTest::mouseClick(s.send(), Qt::LeftButton);
    // Closed while sending and opened for another record: the old result
    // is not this record's.
    s.dialog->init(346, 3, s.field, QStringLiteral("Bye"));
    QVERIFY(s.senders.first()->answerNext(QStringLiteral("delivered")));
    QCOMPARE(results.size(), 0);
}

void tst_modalSMSOne::passwordShownNowhere()
{
    Sms s;
    s.ready("+7 900", "gw03", "apikey=K", "s3cr3t");
    QVERIFY(s.send()->isEnabled());
    for (QLineEdit *edit : s.dialog->findChildren<QLineEdit *>())
        QVERIFY(!edit->text().contains(QLatin1String("s3cr3t")));
    for (QPlainTextEdit *edit : s.dialog->findChildren<QPlainTextEdit *>())
        QVERIFY(!edit->toPlainText().contains(QLatin1String("s3cr3t")));
    QVERIFY(s.f.host.messages.isEmpty());
}

QTEST_MAIN(tst_modalSMSOne)
#include "tst_modalsmsone.moc"

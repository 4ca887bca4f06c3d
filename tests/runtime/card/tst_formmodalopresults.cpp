// The web-service operations of the record card on the main window's road:
// declension and company data against fake services on 127.0.0.1, their
// answers written into the result fields.
#include "runtime/card/formmodal.h"

#include "designer/structure/sdiobjects.h"
#include "model/omstructure.h"
#include "model/operations/omoperationcase.h"
#include "model/operations/omoperationdadatainn.h"
#include "model/operations/omoperationrunmacro.h"
#include "model/operations/omoperationurlencode.h"
#include "network/dadatahelper.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/runtime/operationroad.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

#include <functional>

namespace {
using Road = OperationRoad;

// Request paths under which the tests register their answers. The quota path belongs to a second
// request that follows the declension, which is why one declension run counts as two requests on
// the server.
const QByteArray declensionPath = "/russian/declension";
const QByteArray quotaPath = "/get_queries_left_for_today";
const QByteArray companyPath = "/suggestions/api/4_1/rs/findById/party";
// The tests search the log for these texts and expect no hit, so each must be a text that nothing
// else written to the log could contain.
const char *const token = "tok-51x";
const char *const apiKey = "api-62y";
const char *const secretKey = "sec-73z";


// Adds declension operation 60, which reads Name and writes Decl. Its callers do this before the
// window starts. The last argument of operation() is the run mode, here 1, the mode these tests
// start with a click.
omOperationCase *declension(Road &road, int notify)
{
    auto *op = road.operation<omOperationCase>(Enums::Macro_Declension, 60, QStringLiteral("Decline"), 1);
    op->sourceFieldId = Road::Name;
    op->resultFieldId = Road::Decl;
    op->declensionLanguage = QLocale::Russian;
    // The dative rows depend on this value: with Russian as the language, case 3 selects the entry
    // under "Д", so "Анна" ends as "Анне".
    op->grammaticalCase = 3;
    op->token = QString::fromLatin1(token);
    // With 2 the outcome of a request is told in a message box; with 1 a successful run stays
    // silent.
    op->notify = notify;
    return op;
}

// Adds company lookup 70 with each result going to its own field, so that a value written to the
// wrong one shows up in companyTexts(). Run mode 1 is for a click, 2 for a lookup started by
// another operation, as addQueue() sets up. The key may be empty, which companyNothingToAsk()
// uses.
omOperationDadataINN *company(Road &road, int runMode, const QString &key)
{
    auto *op = road.operation<omOperationDadataINN>(Enums::Macro_CompanyData, 70, QStringLiteral("Firm"), runMode);
    // Messages name the operation by prefix and name joined, so this one appears as "P.Firm".
    op->prefix = QStringLiteral("P.");
    op->sourceFieldId = Road::Inn;
    op->apiKey = key;
    op->secretKey = QString::fromLatin1(secretKey);
    op->notify = 2;
    op->shortNameOpf = Road::Sn;
    op->fullNameOpf = Road::Fn;
    op->shortName = Road::Short;
    op->opfShort = Road::Lfs;
    op->kpp = Road::Kpp;
    op->ogrn = Road::Ogrn;
    op->address = Road::Address;
    op->addressPostcode = Road::Postcode;
    op->person = Road::Person;
    op->position = Road::Position;
    return op;
}

// Makes an operation of the chooser's Russian page in the structure pane's
// real dialogs: `fill` sets up the operation dialog, then Save. The new id,
// or -1.
int makeInDesigner(Road &road, int row, const std::function<void(QDialog *)> &fill)
{
    road.window->openStruct(true);
    sdiObjects *pane = road.window->structurePane;
    if (!pane)
        return -1;
    // Read before anything is created: the new operation is expected to take this id, and the
    // macroById() check at the end confirms that it did.
    const int id = pane->nextMacroId;
    // Both handlers must be registered before the click at the end, because the dialogs open and
    // close inside it. They are listed in the order of appearance: first the chooser, then the
    // dialog of the chosen operation.
    road.fixture.interaction.expectDialog([row](QDialog *chooser) {
        auto *page = chooser->findChild<QWidget *>(QStringLiteral("page_Russian"));
        auto *ok = chooser->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"));
        if (!page || !ok)
            return int(QDialog::Rejected);
        chooser->findChild<QToolBox *>()->setCurrentWidget(page);
        // Row 0 is the declension and row 1 the company lookup, as the stored types checked by the
        // callers show.
        page->findChild<QListWidget *>()->setCurrentRow(row);
        ok->click();
        return int(QDialog::Accepted);
    });
    // Capturing `fill` by reference works because the handler runs during the click below, while
    // the caller's function object still exists.
    road.fixture.interaction.expectDialog([&fill](QDialog *dialog) {
        fill(dialog);
        dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        // Hands back the result the dialog itself set on Save, so a save that did not close it as
        // accepted is not reported as one.
        return dialog->result();
    });
    pane->btnMacroCreate->click();
    // An id is returned only if both dialogs were handled and the pane now knows the operation.
    // Callers check for a value above 0 before using it.
    return road.fixture.interaction.allUsed() && pane->macroById(id) ? id : -1;
}

// Makes the entry carrying `data` current in the dialog's box.
void choose(QDialog *dialog, const char *box, int data)
{
    // findData() gives -1 for data the box does not hold, and setCurrentIndex(-1) then leaves
    // nothing selected. A wrong id therefore does not fail here but in the later checks of the
    // stored operation or the card.
    auto *combo = dialog->findChild<QComboBox *>(QLatin1String(box));
    combo->setCurrentIndex(combo->findData(data));
}

// The operation as the structure file now holds it.
QJsonObject storedOperation(Road &road, int id)
{
    // Reads the file into a fresh structure, so the result shows what Save wrote to disk and not
    // what the window holds in memory. An unreadable file or unknown id gives an empty object,
    // whose values read as 0 or empty text, so the callers' comparisons with the typed token or
    // key fail.
    omStructure reread;
    if (!reread.readFile(QDir(road.project.folder()).filePath(QStringLiteral("Veko6_0.vst"))))
        return QJsonObject();
    for (const omOperation *macro : qAsConst(reread.macros))
        if (macro->id == id)
            return macro->toJson();
    return QJsonObject();
}

// The second suggestion has a value but no data; the expected texts come from the first alone, so
// a lookup taking the wrong entry would fail. "value" also occurs twice at different depths, once
// for the company and once for its address.
const QByteArray fullCompany = R"({"suggestions":[{"value":"OOO Roga","data":{
    "name":{"full_with_opf":"Obshchestvo Roga","short":"Roga"},"opf":{"short":"OOO"},
    "kpp":"771001001","ogrn":"1027700000000",
    "address":{"value":"Moscow, Lenina 1","data":{"postal_code":"101000"}},
    "management":{"name":"Ivanov I.I.","post":"Director"}}},{"value":"second"}]})";
// fullCompany's parts in the company fields, Short to Position.
const QStringList fullCompanyFields{"Roga", "OOO Roga", "OOO", "Obshchestvo Roga", "771001001", "1027700000000",
                                    "Moscow, Lenina 1", "101000", "Ivanov I.I.", "Director"};

// Collects the fields in id order, to be compared with fullCompanyFields in one step. This relies
// on the ids from Short to Position being consecutive and in the order of that list; a field id
// inserted between them needs a matching entry there.
QStringList companyTexts(const Road &road)
{
    QStringList texts;
    for (int fid = Road::Short; fid <= Road::Position; ++fid)
        texts << road.text(fid);
    return texts;
}

// Every company field counts as edited, to be saved.
bool companyFieldsEdited(const formModal *card)
{
    for (int fid = Road::Short; fid <= Road::Position; ++fid)
        if (!card->changedFields.contains(fid))
            return false;
    return true;
}
} // namespace

// Each test builds its own Road and, where a service is needed, its own server, then sets up
// operations and answers, starts the window and works in the callback of openCard(). Only the
// certificate and its key are shared; Qt Test runs initTestCase() first, so they exist before any
// server starts.
class tst_FormModalOpResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void declensionAnswers_data();
    void declensionAnswers();
    void declensionUnreachable();
    void declensionMadeInTheDesigner();
    void companyFieldsFilled();
    void companyWithoutManagement();
    void companyNotFound();
    void companyNothingToAsk();
    void companyMadeInTheDesigner();

private:
    void addQueue(Road &road);
    void typeLastDigit(Road &road, const QString &number);
    // A service on 127.0.0.1 with the trusted certificate, named in the
    // program settings before the window starts.
    bool startService(Road &road, FakeHttpServer &server, const QString &setting)
    {
        // The order matters: hostPort() is asked once the server is listening, and the settings
        // are written before the window starts and reads them.
        if (!server.startTls(certificate, key))
            return false;
        road.fixture.setIni(setting, server.hostPort());
        // Turns logging on. Without log lines, the checks that no token or key appears in the log
        // would pass without proving anything.
        road.fixture.setIni(QStringLiteral("log"), 1);
        return road.start();
    }

    // Removed from disk with the test object, so the certificate files last as long as the tests
    // that may need them.
    QTemporaryDir certificateDir;
    QSslCertificate certificate;
    QSslKey key;
};

void tst_FormModalOpResults::initTestCase()
{
    QString error;
    // A failure here ends initTestCase(), and Qt Test then skips the test functions instead of
    // letting each fail for want of a certificate. The next line needs the certificate filled in
    // by this call.
    QVERIFY2(FakeHttpServer::makeCertificate(certificateDir.path(), &certificate, &key, &error), qPrintable(error));
    FakeHttpServer::trust(certificate);
}

void tst_FormModalOpResults::declensionAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("notify");
    QTest::addColumn<QString>("written");
    // An empty text means that no message box may appear.
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("edited");
    // "Dative" of a Russian operation is read under "Д" (Дательный).
    const QByteArray forms = "{\"Р\":\"Анны\",\"Д\":\"Анне\",\"В\":\"Анну\"}";
    // The 3 in the box comes from the quota answer set in declensionAnswers(), not from the
    // declension answer.
    QTest::newRow("dative, told") << forms << 2 << "Анне" << "Query successful.\nRemaining requests: 3" << true;
    QTest::newRow("dative, silent") << forms << 1 << "Анне" << QString() << true;
    // The field keeps the empty text written before asking.
    QTest::newRow("no such case") << QByteArray("{\"Р\":\"Анны\"}") << 1 << QString() << QString() << true;
    // The error arrives with HTTP status 200 and is recognised by the content of the answer. The
    // field ends empty as in the row above, but here it does not count as edited, because no
    // result was written.
    QTest::newRow("service error") << QByteArray("{\"code\":5,\"message\":\"Bad token\"}") << 2 << QString()
                                   << "The query returned an error: Bad token\nRemaining requests: 3" << false;
}

// Runs one row of declensionAnswers_data(): click, wait for both requests, then compare the field,
// its edit mark, the dependent label, the message box and the log.
void tst_FormModalOpResults::declensionAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, notify);
    QFETCH(QString, written);
    QFETCH(QString, box);
    QFETCH(bool, edited);
    Road road;
    declension(road, notify);
    FakeHttpServer server;
    server.setAnswer(declensionPath, 200, answer);
    server.setAnswer(quotaPath, 200, "<int>3</int>");
    QVERIFY(startService(road, server, QStringLiteral("DeclensionHost")));
    // A failing QVERIFY inside the lambda returns from the lambda only. The flag is set on its
    // last line, so the check after openCard() shows that the card was opened and the body ran to
    // its end.
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        // Registered before the click, since the box appears while the event loop runs further
        // down.
        if (!box.isEmpty())
            road.fixture.interaction.expect(QMessageBox::Ok);
        // A visible old value, so that the emptying before the request can be seen.
        road.edit(Road::Decl)->setText(QStringLiteral("old"));
        road.edit(Road::Name)->setText(QStringLiteral("Анна"));
        // Drops any mark left by the setText() calls above; the later check of changedFields then
        // sees only what the operation did.
        card->changedFields.removeAll(Road::Decl);
        QVERIFY(road.clickOperation(60));
        // Emptied while the service is asked.
        QCOMPARE(road.text(Road::Decl), QString());
        QVERIFY(road.busy());
        // QTRY_VERIFY keeps the event loop running while it waits, which lets the answers arrive;
        // a plain QVERIFY would look too early.
        QTRY_VERIFY(!road.busy());
        QCOMPARE(road.text(Road::Decl), written);
        // The result counts as an edit: it is saved and its dependents follow.
        QCOMPARE(card->changedFields.contains(Road::Decl), edited);
        // The label composes the Decl text with an exclamation mark: "Анне" gives "Анне!", and an
        // empty result leaves just "!".
        QCOMPARE(card->findChild<QLineEdit *>(QStringLiteral("composite_%1").arg(Road::Label))->text(),
                 written + QLatin1Char('!'));
        checked = true;
    }));
    QVERIFY(checked);
    // The quota is asked for in every row, also after an answer that carries an error.
    QCOMPARE(server.requests.size(), 2);
    // The name travels as percent-encoded UTF-8, two bytes for each Cyrillic letter: "А" becomes
    // %D0%90 and "н" becomes %D0%BD.
    QVERIFY(server.requests.first().query.startsWith("s=%D0%90%D0%BD%D0%BD%D0%B0&"));
    const auto boxes = road.fixture.interaction.boxes();
    QCOMPARE(boxes.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) {
        QCOMPARE(boxes.first().text, box);
        // Only the success text starts with "Query"; the error text starts with "The query", so it
        // selects the critical icon.
        QCOMPARE(boxes.first().icon, box.startsWith("Query") ? QMessageBox::Information : QMessageBox::Critical);
    }
    // Debug logging is on, and the token is in no line of it.
    const QString log = Road::logText();
    // Shows that the operation did write to the log, which gives the next check its meaning.
    QVERIFY(log.contains(QStringLiteral("fm::macroMorpherResult")));
    QVERIFY(!log.contains(QString::fromLatin1(token)));
}

// No service answers: the client's own failure text is an error, not a
// success.
void tst_FormModalOpResults::declensionUnreachable()
{
    Road road;
    declension(road, 2);
    // There is no server to start, so the host is set directly instead of through startService(),
    // again before the window starts.
    road.fixture.setIni(QStringLiteral("DeclensionHost"), QStringLiteral("127.0.0.1:%1").arg(FakeHttpServer::closedPort()));
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        road.fixture.interaction.expect(QMessageBox::Ok);
        QVERIFY(road.clickOperation(60));
        QTRY_VERIFY(!road.busy());
        QCOMPARE(road.text(Road::Decl), QString());
        // As with an error reported by the service, the field is left empty but is not marked for
        // saving.
        QVERIFY(!card->changedFields.contains(Road::Decl));
        checked = true;
    }));
    QVERIFY(checked);
    const auto boxes = road.fixture.interaction.boxes();
    QCOMPARE(boxes.size(), 1);
    // Only the fixed beginning is compared, because the rest is the network client's own text; the
    // whole text is printed if the check fails.
    QVERIFY2(boxes.first().text.startsWith(QStringLiteral("The query returned an error: ")), qPrintable(boxes.first().text));
    QCOMPARE(boxes.first().icon, QMessageBox::Critical);
}

// Made in the structure pane's dialogs, the declension runs on the card
// with the token typed there.
void tst_FormModalOpResults::declensionMadeInTheDesigner()
{
    // Unlike the tests above, the window starts without the operation, which is then created while
    // it runs. The card opened afterwards must offer it without a restart.
    Road road;
    FakeHttpServer server;
    server.setAnswer(declensionPath, 200, "{\"Р\":\"Анны\",\"Д\":\"Анне\"}");
    server.setAnswer(quotaPath, 200, "<int>3</int>");
    QVERIFY(startService(road, server, QStringLiteral("DeclensionHost")));
    int language = -1;
    const int id = makeInDesigner(road, 0, [&](QDialog *dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("editName")), QStringLiteral("Decline"));
        // Read and not chosen: the check below is that a new declension starts with Russian.
        language = dialog->findChild<QComboBox *>(QStringLiteral("boxLanguage"))->currentData().toInt();
        choose(dialog, "boxObjForm", Road::Goods);
        choose(dialog, "boxField", Road::Name);
        choose(dialog, "boxFieldResult", Road::Decl);
        choose(dialog, "boxCase", 3);
        // Typed with a space on each side, while the stored token is expected without them, so
        // this also covers the trimming.
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("editToken")),
                         QStringLiteral(" %1 ").arg(QLatin1String(token)));
    });
    QVERIFY(id > 0);
    QCOMPARE(language, int(QLocale::Russian));
    const QJsonObject stored = storedOperation(road, id);
    // These keys are the ones used in the structure file, so a renamed key fails here even if the
    // running window still works.
    QCOMPARE(stored.value("t").toInt(), int(Enums::Macro_Declension));
    QCOMPARE(stored.value("tk").toString(), QString::fromLatin1(token));
    QCOMPARE(stored.value("lang").toInt(), int(QLocale::Russian));
    QCOMPARE(stored.value("case").toInt(), 3);
    QCOMPARE(stored.value("sfid").toInt(), int(Road::Name));
    QCOMPARE(stored.value("rfid").toInt(), int(Road::Decl));

    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        road.edit(Road::Name)->setText(QStringLiteral("Анна"));
        QVERIFY(road.clickOperation(id));
        QTRY_VERIFY(!road.busy());
        QCOMPARE(road.text(Road::Decl), QStringLiteral("Анне"));
        QVERIFY(card->changedFields.contains(Road::Decl));
        checked = true;
    }));
    QVERIFY(checked);
    // A declension saved without touching its notification setting reports success silently.
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
    QCOMPARE(server.requests.size(), 2);
    QVERIFY(server.requests.first().query.contains(QByteArray("&token=") + token));
    QVERIFY(!Road::logText().contains(QString::fromLatin1(token)));
}

// The ten fields in their order; the postal code is not emptied before the
// request, so an old one shows until the answer replaces it.
void tst_FormModalOpResults::companyFieldsFilled()
{
    Road road;
    company(road, 1, QString::fromLatin1(apiKey));
    FakeHttpServer server;
    FakeHttpAnswer held;
    held.body = fullCompany;
    // The server keeps this answer back until releaseHeld(), which gives the test time to look at
    // the card between request and answer.
    held.hold = true;
    server.setAnswer("POST", companyPath, held);
    QVERIFY(startService(road, server, QStringLiteral("CompanyDataHost")));
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        road.fixture.interaction.expect(QMessageBox::Ok);
        for (int fid = Road::Short; fid <= Road::Position; ++fid)
            road.edit(fid)->setText(QStringLiteral("old"));
        road.typeInto(Road::Inn, QStringLiteral("7707083893"));
        QVERIFY(road.clickOperation(70));
        // By the time the request has reached the server, the card has already emptied its result
        // fields, so the loop below needs no waiting of its own.
        QVERIFY(server.waitForRequests(1));
        for (int fid = Road::Short; fid <= Road::Position; ++fid)
            QCOMPARE(road.text(fid), fid == Road::Postcode ? QStringLiteral("old") : QString());
        QVERIFY(road.busy());
        server.releaseHeld();
        QTRY_VERIFY(!road.busy());
        QCOMPARE(companyTexts(road), fullCompanyFields);
        QVERIFY(companyFieldsEdited(card));
        checked = true;
    }));
    QVERIFY(checked);
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.first().header("Authorization"), QByteArray("Token ") + apiKey);
    // notif 2: the service's status of success.
    const auto boxes = road.fixture.interaction.boxes();
    QCOMPARE(boxes.size(), 1);
    // The expected text is taken from DadataHelper itself, so the test checks which status is
    // shown and not its wording.
    QCOMPARE(boxes.first().text, DadataHelper::statusText(200));
    QCOMPARE(boxes.first().icon, QMessageBox::Information);
    const QString log = Road::logText();
    QVERIFY(log.contains(QStringLiteral("msgBox")));
    QVERIFY(!log.contains(QString::fromLatin1(apiKey)));
    QVERIFY(!log.contains(QString::fromLatin1(secretKey)));
}

// An answer with parts missing: what is present gets written, and a field whose part is absent
// stays empty and is not marked as edited, so it would not be saved as a change.
void tst_FormModalOpResults::companyWithoutManagement()
{
    Road road;
    // Replaces the 2 set by company(), so that success shows no box.
    company(road, 1, QString::fromLatin1(apiKey))->notify = 1;
    FakeHttpServer server;
    server.setAnswer(companyPath, 200,
                     R"({"suggestions":[{"value":"IP Petrov","data":{"name":{"short":"Petrov"},"ogrn":"304"}}]})");
    QVERIFY(startService(road, server, QStringLiteral("CompanyDataHost")));
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        road.typeInto(Road::Inn, QStringLiteral("500100732259"));
        QVERIFY(road.clickOperation(70));
        QTRY_VERIFY(!road.busy());
        QCOMPARE(road.text(Road::Short), QStringLiteral("Petrov"));
        QCOMPARE(road.text(Road::Ogrn), QStringLiteral("304"));
        // The casts give the braced list a single element type, int, which is also what text() and
        // contains() are given.
        for (int fid : {int(Road::Person), int(Road::Position), int(Road::Kpp)}) {
            QCOMPARE(road.text(fid), QString());
            QVERIFY(!card->changedFields.contains(fid));
        }
        QVERIFY(card->changedFields.contains(Road::Short));
        checked = true;
    }));
    QVERIFY(checked);
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
}

// Run mode 6 on the taxpayer number: 71 runs the lookup 70, then 72 encodes
// the number.
void tst_FormModalOpResults::addQueue(Road &road)
{
    // Operation 70 must have been added with run mode 2, so that it runs through 71 and not by
    // itself when the number changes.
    auto *trigger = road.operation<omOperationRunMacro>(Enums::Macro_RunMacro, 71, QStringLiteral("Go"), 6);
    trigger->fieldId = Road::Inn;
    trigger->macroId = 70;
    auto *encode = road.operation<omOperationUrlEncode>(Enums::Macro_UrlEncode, 72, QStringLiteral("Enc"), 6);
    encode->sourceFieldId = Road::Inn;
    encode->resultFieldId = Road::Url;
    // With 71 ahead of 72, the encoded number appears in Url only after the lookup has finished or
    // given up. The tests use that field as the sign that the queue went on.
    road.project.structure.macroSeq = {71, 72, 70};
}

// One key typed at the end of the number: one run of the queue.
void tst_FormModalOpResults::typeLastDigit(Road &road, const QString &number)
{
    // For "12" this sets "1" and then types "2". QLineEdit emits textEdited for typed keys but not
    // for setText(). The number needs at least one character, and end(false) puts the cursor
    // behind the text without selecting it, so the key is appended.
    QLineEdit *inn = road.edit(Road::Inn);
    inn->setText(number.chopped(1));
    inn->setFocus();
    inn->end(false);
    QTest::keyClicks(inn, number.right(1));
}

// A refused key: no suggestions, the client's status in a box titled
// "Error"; the queue goes on.
void tst_FormModalOpResults::companyNotFound()
{
    Road road;
    company(road, 2, QString::fromLatin1(apiKey));
    addQueue(road);
    FakeHttpServer server;
    server.setAnswer(companyPath, 403, "{\"suggestions\":[]}");
    QVERIFY(startService(road, server, QStringLiteral("CompanyDataHost")));
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        road.fixture.interaction.expect(QMessageBox::Ok);
        typeLastDigit(road, QStringLiteral("12"));
        // Waits for the last step of the queue. Digits need no encoding, so the expected text
        // equals the number.
        QTRY_COMPARE(road.text(Road::Url), QStringLiteral("12"));
        QVERIFY(card->operationQueue.isEmpty());
        QVERIFY(!road.busy());
        QCOMPARE(road.text(Road::Short), QString());
        checked = true;
    }));
    QVERIFY(checked);
    // One typed key leads to one request; a second would mean that the queue also ran for the text
    // set before it, or that 70 ran on its own.
    QCOMPARE(server.requests.size(), 1);
    const auto boxes = road.fixture.interaction.boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("Error"));
    QCOMPARE(boxes.first().text, DadataHelper::statusText(403));
}

// An empty taxpayer number (at opening) sends nothing; an empty API key
// names the operation, sends nothing, empties nothing and lets the queue go on.
void tst_FormModalOpResults::companyNothingToAsk()
{
    Road road;
    company(road, 2, QString());
    addQueue(road);
    FakeHttpServer server;
    // The server runs although nothing should reach it, so that an unwanted request would be
    // recorded and fail the test.
    QVERIFY(startService(road, server, QStringLiteral("CompanyDataHost")));
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *) {
        // The key is missing already at opening, yet no box has appeared, because the empty number
        // ends the lookup first.
        QVERIFY(road.fixture.interaction.boxes().isEmpty());
        road.edit(Road::Short)->setText(QStringLiteral("kept"));
        road.fixture.interaction.expect(QMessageBox::Ok);
        typeLastDigit(road, QStringLiteral("7707083893"));
        // Compared without waiting: since no request is sent, the whole queue is done by the time
        // the typed key has been handled.
        QCOMPARE(road.text(Road::Url), QStringLiteral("7707083893"));
        QCOMPARE(road.text(Road::Short), QStringLiteral("kept"));
        QVERIFY(!road.busy());
        checked = true;
    }));
    QVERIFY(checked);
    QVERIFY(road.fixture.interaction.allUsed());
    QVERIFY(server.requests.isEmpty());
    const auto boxes = road.fixture.interaction.boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, QStringLiteral("Operation \"P.Firm\": API key not set"));
    QCOMPARE(boxes.first().icon, QMessageBox::Critical);
}

// Made in the structure pane's dialogs, the lookup fills the ten fields
// chosen there.
void tst_FormModalOpResults::companyMadeInTheDesigner()
{
    Road road;
    FakeHttpServer server;
    server.setAnswer(companyPath, 200, fullCompany);
    QVERIFY(startService(road, server, QStringLiteral("CompanyDataHost")));
    // Pairs each result box of the dialog with the card field chosen in it. These must match the
    // assignments in company(), because both tests compare with fullCompanyFields.
    const QList<QPair<const char *, int>> results{
        {"boxShortName", Road::Short}, {"boxShortNameOPF", Road::Sn}, {"boxOPFShort", Road::Lfs},
        {"boxFullNameOPF", Road::Fn},  {"boxKPP", Road::Kpp},         {"boxOGRN", Road::Ogrn},
        {"boxAddressShort", Road::Address}, {"boxAddressPostcode", Road::Postcode}, {"boxPerson", Road::Person},
        {"boxPosition", Road::Position}};
    const int id = makeInDesigner(road, 1, [&](QDialog *dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("editName")), QStringLiteral("Firm"));
        choose(dialog, "boxObjForm", Road::Goods);
        choose(dialog, "boxField", Road::Inn);
        for (const auto &result : results)
            choose(dialog, result.first, result.second);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("editApiKey")), QString::fromLatin1(apiKey));
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("editSecretKey")),
                         QString::fromLatin1(secretKey));
    });
    QVERIFY(id > 0);
    const QJsonObject stored = storedOperation(road, id);
    QCOMPARE(stored.value("t").toInt(), int(Enums::Macro_CompanyData));
    QCOMPARE(stored.value("apik").toString(), QString::fromLatin1(apiKey));
    QCOMPARE(stored.value("seck").toString(), QString::fromLatin1(secretKey));
    // One result field stands for the ten in the file check; the card run below covers the others
    // by their texts.
    QCOMPARE(stored.value("r_ad_pc").toInt(), int(Road::Postcode));

    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        road.typeInto(Road::Inn, QStringLiteral("7707083893"));
        QVERIFY(road.clickOperation(id));
        QTRY_VERIFY(!road.busy());
        QCOMPARE(companyTexts(road), fullCompanyFields);
        QVERIFY(companyFieldsEdited(card));
        checked = true;
    }));
    QVERIFY(checked);
    // As with the declension, a lookup created with the dialog's own notification setting shows no
    // box on success.
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.first().header("Authorization"), QByteArray("Token ") + apiKey);
    const QString log = Road::logText();
    QVERIFY(!log.contains(QString::fromLatin1(apiKey)));
    QVERIFY(!log.contains(QString::fromLatin1(secretKey)));
}

// Provides main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_FormModalOpResults)
#include "tst_formmodalopresults.moc"

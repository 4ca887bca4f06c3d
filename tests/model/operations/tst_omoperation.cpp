/*
 * Checks that the operation classes keep their members through JSON, XML, clone(), copy() and
 * assignment, and that they fall back to fixed values on odd input. create() maps a type code to a
 * class, and filledOperation() builds on it to supply objects with unusual values for the round
 * trips. The JSON slots compare whole objects where possible, while the XML slots check single
 * members, because XML reading takes over different keys from class to class. An operation made by
 * create() has no parent, so the slots hold it in a QScopedPointer.
 */
#include "model/operations/omoperation.h"
#include "model/operations/omoperationcase.h"
#include "model/operations/omoperationdadatainn.h"
#include "model/operations/omoperationdocument.h"
#include "model/operations/omoperationprevrecdata.h"
#include "model/operations/omoperationrunmacro.h"
#include "model/operations/omoperationsetvalue.h"
#include "model/operations/omoperationurlencode.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QScopedPointer>
#include <QtTest>

// Text that does not parse gives an empty object, which reads like an operation with all keys
// missing. A typo in a test string can therefore look like a wrong default.
static QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Replaces the content of doc and returns the new root, so one document can serve several calls in
// a slot.
static QDomElement element(QDomDocument &doc, const QString &xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}

// An operation of each type with every member away from its default.
static omOperation *filledOperation(int type)
{
    // The result is used without a check, so type must be one that create() knows.
    omOperation *op = omOperation::create(type);
    op->id = 17;
    op->name = QStringLiteral("Name \"q\" ü");
    op->prefix = QStringLiteral("P.");
    op->active = false;
    op->runMode = 6;
    op->objFormId = 4;
    op->tabs = {3, 1};
    // The members above belong to the base class. From here on the real class decides which
    // further members are filled, so a new operation class needs a branch of its own to be tested
    // with non-default values.
    if (auto *o = dynamic_cast<omOperationSetValue *>(op)) {
        o->fieldId = 5;
        o->value = QStringLiteral("[~today]");
        o->condition = QStringLiteral("[A]*=\"x, y\"");
        o->messageOk = QStringLiteral("ok");
        o->messageFail = QStringLiteral("fail");
    } else if (auto *o = dynamic_cast<omOperationRunMacro *>(op)) {
        o->fieldId = 2;
        o->macroId = 9;
    } else if (auto *o = dynamic_cast<omOperationDocument *>(op)) {
        o->templateName = QStringLiteral("Invoice.dotx");
        o->print = true;
    } else if (auto *o = dynamic_cast<omOperationCase *>(op)) {
        o->declensionLanguage = 129;
        o->grammaticalCase = 5;
        o->sourceFieldId = 1;
        o->resultFieldId = 2;
        o->token = QStringLiteral("tok");
        o->notify = 2;
    } else if (auto *o = dynamic_cast<omOperationDadataINN *>(op)) {
        o->sourceFieldId = 1;
        o->apiKey = QStringLiteral("api");
        o->secretKey = QStringLiteral("sec");
        int next = 10;
        // The loop walks over the addresses of ten int members and gives them 10 to 19, from
        // shortNameOpf = 10 to position = 19. As the numbers differ, two keys swapped in reading
        // or writing would show up.
        for (int *m : {&o->shortNameOpf, &o->fullNameOpf, &o->shortName, &o->opfShort, &o->kpp,
                       &o->ogrn, &o->address, &o->addressPostcode, &o->person, &o->position})
            *m = next++;
        o->notify = 2;
    } else if (auto *o = dynamic_cast<omOperationPrevRecData *>(op)) {
        o->sourceFieldId = 1;
        o->resultFieldId = 2;
        o->dependsFieldId = 3;
    } else if (auto *o = dynamic_cast<omOperationUrlEncode *>(op)) {
        o->encoding = QByteArrayLiteral("KOI8-R");
        o->sourceFieldId = 1;
        o->resultFieldId = 2;
    }
    return op;
}

class tst_omOperation : public QObject
{
    Q_OBJECT
private slots:
    void createByType_data();
    void createByType();
    void defaultJson_data();
    void defaultJson();
    void roundTripAndCopies_data();
    void roundTripAndCopies();
    void sharedKeys();
    void documentKeepsRunMode();
    void templateNames_data();
    void templateNames();
    void cloneUnknown();
    void xmlSetValue();
    void xmlOthers();
};

void tst_omOperation::createByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("runMode");
    // The run mode 0 in these rows is a filler: createByType() returns before it looks at it.
    for (int code : {0, 7, 8, 9, 11, -1})
        QTest::addRow("none %d", code) << code << false << 0;
    for (int code : {1, 2, 4, 5, 6, 10})
        QTest::addRow("type %d", code) << code << true << 1;
    // The document starts with run mode 2 where the other types start with 1.
    QTest::newRow("document") << 3 << true << 2;
}

void tst_omOperation::createByType()
{
    QFETCH(int, type);
    QFETCH(bool, exists);
    QFETCH(int, runMode);
    QScopedPointer<omOperation> op(omOperation::create(type));
    QCOMPARE(!op.isNull(), exists);
    // For an unknown type op is null, so the checks below must not be reached.
    if (!exists)
        return;
    QCOMPARE(op->type, type);
    QCOMPARE(op->id, 1);
    QVERIFY(op->active);
    QCOMPARE(op->runMode, runMode);
    QCOMPARE(op->objFormId, -1);
    QVERIFY(op->tabs.isEmpty());
    QVERIFY(!op->parent());
}

void tst_omOperation::defaultJson_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("json");
    // The keys shared by the types, at their defaults. "et" is missing from it because the
    // document does not write its run mode, so the other rows add it themselves.
    const QByteArray base = R"("id":1,"n":"","a":1,"tabs":"","ofid":-1)";
    QTest::newRow("set value") << 1 << QByteArray("{" + base + R"(,"t":1,"et":1})");
    QTest::newRow("run macro") << 2 << QByteArray("{" + base + R"(,"t":2,"et":1})");
    QTest::newRow("document") << 3 << QByteArray("{" + base + R"(,"t":3})");
    QTest::newRow("case") << 4 << QByteArray("{" + base + R"(,"t":4,"et":1,
        "lang":96,"case":2,"sfid":-1,"rfid":-1,"notif":1})");
    QTest::newRow("company") << 5 << QByteArray("{" + base + R"(,"t":5,"et":1,
        "sfid":-1,"notif":1})");
    // Unset field links are left out for this type, whereas the case and url rows write them as
    // -1.
    QTest::newRow("previous") << 6 << QByteArray("{" + base + R"(,"t":6,"et":1})");
    QTest::newRow("url") << 10 << QByteArray("{" + base + R"(,"t":10,"et":1,
        "sfid":-1,"rfid":-1,"enc":"UTF-8"})");
}

// A default operation writes exactly its table's keys, and reading them back
// gives the default operation again.
void tst_omOperation::defaultJson()
{
    QFETCH(int, type);
    QFETCH(QByteArray, json);
    QScopedPointer<omOperation> op(omOperation::create(type));
    const QJsonObject expected = QJsonDocument::fromJson(json).object();
    // A row with broken JSON would parse to an empty object and could match an operation that
    // writes nothing.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(op->toJson(), expected);

    QScopedPointer<omOperation> back(omOperation::create(type));
    back->fromJson(op->toJson());
    QCOMPARE(back->toJson(), expected);
    // Compared apart from the JSON, since the document's run mode does not appear there.
    QCOMPARE(back->runMode, op->runMode);
}

void tst_omOperation::roundTripAndCopies_data()
{
    QTest::addColumn<int>("type");
    for (int code : {1, 2, 3, 4, 5, 6, 10})
        QTest::addRow("type %d", code) << code;
}

void tst_omOperation::roundTripAndCopies()
{
    QFETCH(int, type);
    QScopedPointer<omOperation> op(filledOperation(type));
    op->active = true; // an inactive operation is covered by sharedKeys
    const QJsonObject json = op->toJson();

    QScopedPointer<omOperation> back(omOperation::create(type));
    // The detour through bytes makes sure that the values survive as real JSON text, such as the
    // quotes and the ü in the name.
    back->fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object());
    QCOMPARE(back->toJson(), json);
    QCOMPARE(back->id, 17);
    QCOMPARE(back->tabs, QList<int>({3, 1}));
    // The filled operation has run mode 6, but the document does not write it, so reading gives
    // its fixed 2.
    QCOMPARE(back->runMode, type == 3 ? 2 : 6);

    QScopedPointer<omOperation> cloned(omOperation::clone(op.data()));
    QVERIFY(cloned);
    QCOMPARE(cloned->type, type);
    QCOMPARE(cloned->toJson(), json);
    // A clone copies the member itself. For the document it has run mode 6, although the same
    // object read from JSON has 2.
    QCOMPARE(cloned->runMode, op->runMode);

    // copy() and assignment give the same members as the copy constructor.
    QScopedPointer<omOperation> copied;
    // copy() is called on the concrete class, so the row's type must match the object for the
    // casts to hold. A type without a case leaves the pointer null and fails the check after the
    // switch.
    switch (type) {
    case 1: copied.reset(omOperationSetValue::copy(*static_cast<omOperationSetValue *>(op.data()))); break;
    case 2: copied.reset(omOperationRunMacro::copy(*static_cast<omOperationRunMacro *>(op.data()))); break;
    case 3: copied.reset(omOperationDocument::copy(*static_cast<omOperationDocument *>(op.data()))); break;
    case 4: copied.reset(omOperationCase::copy(*static_cast<omOperationCase *>(op.data()))); break;
    case 5: copied.reset(omOperationDadataINN::copy(*static_cast<omOperationDadataINN *>(op.data()))); break;
    case 6: copied.reset(omOperationPrevRecData::copy(*static_cast<omOperationPrevRecData *>(op.data()))); break;
    case 10: copied.reset(omOperationUrlEncode::copy(*static_cast<omOperationUrlEncode *>(op.data()))); break;
    }
    QVERIFY(copied);
    QCOMPARE(copied->toJson(), json);
    QCOMPARE(copied->runMode, op->runMode);
}

void tst_omOperation::sharedKeys()
{
    omOperationSetValue op;
    // Presence of "a" is enough, so false still means active. From "2,,3,2,x" the empty part, the
    // second 2 and the x are dropped, which leaves 2 and 3 in their first order.
    op.fromJson(parse(R"({"id":3,"a":false,"tabs":"2,,3,2,x"})"));
    QVERIFY(op.active);
    QCOMPARE(op.tabs, QList<int>({2, 3}));
    QCOMPARE(op.runMode, 1); // "et" missing keeps the default
    QCOMPARE(op.toJson().value("tabs").toString(), QStringLiteral("2,3"));

    omOperationSetValue zero;
    // Values of the wrong kind are not converted: the id 2.5 is not cut to 2, and the string "4"
    // does not become field 4. Both end as 0.
    zero.fromJson(parse(R"({"a":0,"id":2.5,"n":7,"sfid":"4"})"));
    QVERIFY(zero.active);
    QCOMPARE(zero.id, 0);         // not an integral number
    QCOMPARE(zero.name, QString()); // not a string
    QCOMPARE(zero.fieldId, 0);

    omOperationSetValue inactive;
    // Without the "a" key the operation is inactive, and it is written back without that key.
    // Writing "a":0 would read as active again.
    inactive.fromJson(parse(R"({"id":3,"n":"x"})"));
    QVERIFY(!inactive.active);
    QVERIFY(!inactive.toJson().contains("a"));
    QCOMPARE(inactive.toJson().value("id").toInt(), 3);
}

void tst_omOperation::documentKeepsRunMode()
{
    // One object is read three times, so the last step also shows that a missing "p" clears the
    // flag set before. Like "a", "p" counts by presence, and "et":5 is ignored.
    omOperationDocument doc;
    doc.fromJson(parse(R"({"et":5,"p":0,"a":1})"));
    QCOMPARE(doc.runMode, 2);
    QVERIFY(doc.print);
    doc.fromJson(parse(R"({"et":5,"p":false})"));
    QVERIFY(doc.print);
    doc.fromJson(parse(R"({"et":5})"));
    QVERIFY(!doc.print);
}

void tst_omOperation::templateNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kept");
    QTest::newRow("bare") << "Act.dotx" << "Act.dotx";
    // Two dots are refused as a whole name but not inside one.
    QTest::newRow("dots inside") << "a..b.ott" << "a..b.ott";
    QTest::newRow("empty") << "" << "";
    // A name with a path part is emptied and not cut down to x.dot.
    QTest::newRow("slash") << "../x.dot" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("backslash") << "..\\..\\x.dot" << "";
    QTest::newRow("dot") << "." << "";
    QTest::newRow("dot dot") << ".." << "";
}

void tst_omOperation::templateNames()
{
    QFETCH(QString, name);
    QFETCH(QString, kept);
    omOperationDocument fromJson;
    // The old name is there to show that a refused name clears the member and does not leave the
    // former value in place.
    fromJson.templateName = QStringLiteral("old.dot");
    fromJson.fromJson(QJsonObject{{"tmpl", name}});
    QCOMPARE(fromJson.templateName, kept);

    QDomDocument doc;
    QDomElement e = doc.createElement("m");
    // The attribute is set directly, so the name needs no XML escaping. Both formats must apply
    // the same rule.
    e.setAttribute("tmpl", name);
    omOperationDocument fromXml;
    fromXml.fromXml(e);
    QCOMPARE(fromXml.templateName, kept);
}

// clone() needs a known type and an object of the class that belongs to it. The base object fails
// first on its type and then, with type 1, on its class.
void tst_omOperation::cloneUnknown()
{
    omOperation base(5, QStringLiteral("x"));
    QCOMPARE(base.id, 5);
    QVERIFY(base.toJson().isEmpty());
    QVERIFY(!omOperation::clone(&base));
    base.type = 1; // the type does not match the class: no sliced copy
    QVERIFY(!omOperation::clone(&base));
    QVERIFY(!omOperation::clone(nullptr));
    // An id of -1 is replaced by 1, the same id that create() gives.
    QCOMPARE(omOperation(-1, QString()).id, 1);
}

void tst_omOperation::xmlSetValue()
{
    QDomDocument doc;
    omOperationSetValue noCond;
    // In XML the value of "a" counts, so "0" means inactive, unlike in JSON. With an empty
    // condition the message "done" is not taken over. The repeated tab 1 is stored once.
    noCond.fromXml(element(doc, R"(<m id="4" n="N" a="0" m_ok="done" cond="" tabs="1,1,2"/>)"));
    QCOMPARE(noCond.id, 4);
    QVERIFY(!noCond.active);
    QCOMPARE(noCond.messageOk, QString());
    QCOMPARE(noCond.runMode, 0); // "et" and "ofid" are read whether present or not
    QCOMPARE(noCond.objFormId, 0);
    QCOMPARE(noCond.tabs, QList<int>({1, 2}));

    omOperationSetValue coded;
    // "Hello world", "[A]=1" and "Saved" in Base64; "x" stays as it is.
    coded.fromXml(element(doc, R"(<m val="SGVsbG8gd29ybGQ=" cond="W0FdPTE=" m_ok="U2F2ZWQ=" m_fail="x" sfid="7" et="3"/>)"));
    QCOMPARE(coded.value, QStringLiteral("Hello world"));
    QCOMPARE(coded.condition, QStringLiteral("[A]=1"));
    QCOMPARE(coded.messageOk, QStringLiteral("Saved"));
    QCOMPARE(coded.messageFail, QStringLiteral("x"));
    QCOMPARE(coded.fieldId, 7);
    QCOMPARE(coded.runMode, 3);
}

void tst_omOperation::xmlOthers()
{
    QDomDocument doc;
    omOperationPrevRecData prev;
    // dep and tabs stand in the element but are not read for this type: the member stays at -1 and
    // the list stays empty.
    prev.fromXml(element(doc, R"(<m sfid="1" rfid="2" dep="3" tabs="4"/>)"));
    QCOMPARE(prev.sourceFieldId, 1);
    QCOMPARE(prev.resultFieldId, 2);
    QCOMPARE(prev.dependsFieldId, -1);
    QVERIFY(prev.tabs.isEmpty());

    omOperationRunMacro run;
    // The run mode is taken from XML here, but the tabs are not.
    run.fromXml(element(doc, R"(<m mid="8" tabs="1,2" et="6"/>)"));
    QCOMPARE(run.macroId, 8);
    QCOMPARE(run.fieldId, -1);
    QVERIFY(run.tabs.isEmpty());
    QCOMPARE(run.runMode, 6);

    omOperationDocument document;
    // p="0" switches printing on by presence. The tabs are read for this type, with x and the
    // second 2 dropped, and et="5" leaves the run mode at 2.
    document.fromXml(element(doc, R"(<m p="0" tabs="2,x,2" et="5" tmpl="A.xltx"/>)"));
    QVERIFY(document.print);
    QCOMPARE(document.tabs, QList<int>({2}));
    QCOMPARE(document.runMode, 2);
    QCOMPARE(document.templateName, QStringLiteral("A.xltx"));

    omOperationCase declension;
    // Missing attributes are not treated alike: the grammatical case and the source field become
    // 0, while the language keeps 96 and the notification keeps 1.
    declension.fromXml(element(doc, R"(<m tk="T"/>)"));
    QCOMPARE(declension.grammaticalCase, 0);
    QCOMPARE(declension.declensionLanguage, 96);
    QCOMPARE(declension.token, QStringLiteral("T"));
    QCOMPARE(declension.sourceFieldId, 0);
    QCOMPARE(declension.notify, 1);

    omOperationDadataINN company;
    // r_sn fills shortName and r_fn fills fullNameOpf. r_short and r_ad_pc do not reach
    // shortNameOpf and addressPostcode, which stay at -1.
    company.fromXml(element(doc, R"(<m r_sn="5" r_fn="6" r_short="7" r_ad_pc="8" r_pos="9"/>)"));
    QCOMPARE(company.shortName, 5);
    QCOMPARE(company.shortNameOpf, -1);
    QCOMPARE(company.fullNameOpf, 6);
    QCOMPARE(company.addressPostcode, -1);
    QCOMPARE(company.position, 9);
    QCOMPARE(company.apiKey, QString());
    QCOMPARE(company.sourceFieldId, -1);

    omOperationUrlEncode url;
    // Neither attribute is taken over for this type, so the id stays 1 and the encoding stays
    // UTF-8.
    url.fromXml(element(doc, R"(<m id="9" enc="KOI8-R"/>)"));
    QCOMPARE(url.id, 1);
    QCOMPARE(url.encoding, QByteArray("UTF-8"));
}

QTEST_GUILESS_MAIN(tst_omOperation)
#include "tst_omoperation.moc"

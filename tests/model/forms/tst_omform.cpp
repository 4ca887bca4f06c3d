/*
 * Checks how forms are created from a type code, copied, and loaded from JSON or XML. The factory
 * tests tie the codes 1 to 6 to their classes and expect null for other codes. The load table
 * gives each case in both notations with one expected result, so the two readers must agree on
 * what makes an entry usable. The remaining tests fix the default values, the treatment of id -1
 * and the joined name.
 */
#include "model/forms/omformbal.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformhtml.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/forms/omformsms.h"
#include "tests/support/formcases.h"

#include <QtTest>

namespace {

// The kinds have no meta class of their own; the C++ class is what counts.
bool isKind(const omForm *form, int type)
{
    // The cast result turns into a bool, so a null pointer or a form of another class gives false.
    switch (type) {
    case 1: return dynamic_cast<const omFormLink *>(form);
    case 2: return dynamic_cast<const omFormRes *>(form);
    case 3: return dynamic_cast<const omFormBal *>(form);
    case 4: return dynamic_cast<const omFormHtml *>(form);
    case 5: return dynamic_cast<const omFormSMS *>(form);
    case 6: return dynamic_cast<const omFormEmailNotify *>(form);
    }
    return false;
}

} // namespace

class tst_omForm : public QObject
{
    Q_OBJECT
private slots:
    void createEveryKind_data();
    void createEveryKind();
    void createOtherCodes_data();
    void createOtherCodes();
    void defaults();
    void idMinusOneBecomesOne();
    void fullName_data();
    void fullName();
    void copyTakesEveryMember();

    void load_data();
    void load();
};

void tst_omForm::createEveryKind_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("objId");
    QTest::newRow("link") << 1 << 12;
    QTest::newRow("result") << 2 << 12;
    QTest::newRow("balance") << 3 << 12;
    // The test passes object 12 for every code, but this kind has no object and must come out with
    // -1.
    QTest::newRow("html has no object") << 4 << -1;
    QTest::newRow("sms") << 5 << 12;
    QTest::newRow("e-mail notification") << 6 << 12;
}

void tst_omForm::createEveryKind()
{
    QFETCH(int, code);
    QFETCH(int, objId);
    // create() hands over a form without a parent, so nothing else deletes it and the caller has
    // to; hence the scoped pointer here and in the tests below.
    QScopedPointer<omForm> form(omForm::create(code, 5, "Orders", 12));
    QVERIFY(form);
    QVERIFY(isKind(form.data(), code));
    // A class without Q_OBJECT reports the name of its nearest base that has it. Giving a kind its
    // own Q_OBJECT would therefore break this line.
    QCOMPARE(QString(form->metaObject()->className()), QString("omForm"));
    QCOMPARE(form->type, code);
    QCOMPARE(form->id, 5);
    QCOMPARE(form->name, QString("Orders"));
    QCOMPARE(form->objId, objId);
    QVERIFY(!form->parent());
}

void tst_omForm::createOtherCodes_data()
{
    QTest::addColumn<int>("code");
    // 0 and 7 sit directly beside the valid range. newRow() copies the row name, so the temporary
    // text may go away afterwards.
    for (int code : {0, 7, -1, 99})
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

void tst_omForm::createOtherCodes()
{
    QFETCH(int, code);
    QVERIFY(!omForm::create(code, 5, "Orders", 12));
}

void tst_omForm::defaults()
{
    // A bare form has no kind: its type is -1 and it writes an empty object. Its id is
    // nevertheless 1, not -1.
    omForm bare;
    QCOMPARE(bare.type, -1);
    QCOMPARE(bare.id, 1);
    QCOMPARE(bare.objId, -1);
    QVERIFY(bare.name.isEmpty() && bare.prefix.isEmpty() && bare.group.isEmpty());
    QCOMPARE(bare.hideRecordCount, false);
    QCOMPARE(bare.inMenu, true);
    QVERIFY(bare.toJson().isEmpty());
    QCOMPARE(omFormLink().type, 1);
    QCOMPARE(omFormHtml().type, 4);
    QCOMPARE(omFormEmailNotify().type, 6);
}

void tst_omForm::idMinusOneBecomesOne()
{
    QCOMPARE(omForm(-1, "A", 3).id, 1);
    QCOMPARE(omFormLink(-1, "A", 3).id, 1);
    QCOMPARE(omFormHtml(-1, "A").id, 1);
    // Only -1 is replaced; 0 is an ordinary id and stays.
    QCOMPARE(omFormSMS(0, "A", 3).id, 0);
    // The factory has to apply the same rule for each kind, whichever constructor it calls.
    for (int code = 1; code <= 6; ++code) {
        QScopedPointer<omForm> form(omForm::create(code, -1, "A", 3));
        QCOMPARE(form->id, 1);
    }
}

void tst_omForm::fullName_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("full");
    // The parts are joined with nothing between them, so a separator such as the dot or a blank
    // has to be part of the prefix.
    QTest::newRow("joined") << "01." << "Orders" << "01.Orders";
    QTest::newRow("blank kept") << "A " << "Orders" << "A Orders";
    QTest::newRow("no prefix") << "" << "Orders" << "Orders";
}

void tst_omForm::fullName()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QString, full);
    omFormRes form(2, name, 3);
    form.prefix = prefix;
    QCOMPARE(form.fullName(), full);
}

void tst_omForm::copyTakesEveryMember()
{
    // QObject cannot be copied, so the copy constructor and the assignment of the forms have to
    // take over the members themselves. The members set here differ from their defaults, so one
    // that is forgotten shows up. A new member belongs in both operations and in this test.
    omFormBal source(7, "Stock", 4);
    source.prefix = "B.";
    source.group = "Store";
    source.hideRecordCount = true;
    source.inMenu = false;

    const omFormBal copied(source);
    omFormBal assigned;
    assigned = source;
    // The casts to the base class give both pointers one type, which the braced list needs.
    for (const omForm *form : {static_cast<const omForm *>(&copied), static_cast<const omForm *>(&assigned)}) {
        QCOMPARE(form->type, 3);
        QCOMPARE(form->id, 7);
        QCOMPARE(form->name, QString("Stock"));
        QCOMPARE(form->objId, 4);
        QCOMPARE(form->prefix, QString("B."));
        QCOMPARE(form->group, QString("Store"));
        QCOMPARE(form->hideRecordCount, true);
        QCOMPARE(form->inMenu, false);
    }
}

void tst_omForm::load_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("type"); // -1: not loaded
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("objId");

    QTest::newRow("link") << R"({"t":1,"id":4,"n":"A","oid":9})" << R"(<f t="1" id="4" n="A" oid="9"/>)"
                          << 1 << 4 << 9;
    QTest::newRow("result") << R"({"t":2,"id":4,"n":"A","oid":9})"
                            << R"(<f t="2" id="4" n="A" oid="9"/>)" << 2 << 4 << 9;
    QTest::newRow("balance") << R"({"t":3,"id":4,"n":"A","oid":9})"
                             << R"(<f t="3" id="4" n="A" oid="9"/>)" << 3 << 4 << 9;
    // The object is present in both notations, yet the loaded form has -1.
    QTest::newRow("html drops its object") << R"({"t":4,"id":4,"n":"A","oid":9})"
                                           << R"(<f t="4" id="4" n="A" oid="9"/>)" << 4 << 4 << -1;
    QTest::newRow("sms") << R"({"t":5,"id":4,"n":"A","oid":9})" << R"(<f t="5" id="4" n="A" oid="9"/>)"
                         << 5 << 4 << 9;
    QTest::newRow("e-mail") << R"({"t":6,"id":4,"n":"A","oid":9})"
                            << R"(<f t="6" id="4" n="A" oid="9"/>)" << 6 << 4 << 9;
    QTest::newRow("no object") << R"({"t":1,"id":4,"n":"A"})" << R"(<f t="1" id="4" n="A"/>)" << 1
                               << 4 << -1;
    // Id 0 must not be mistaken for a missing id. Missing and -1 are the cases that are refused.
    QTest::newRow("id 0 is an id") << R"({"t":1,"id":0,"n":"A"})" << R"(<f t="1" id="0" n="A"/>)"
                                   << 1 << 0 << -1;
    // From here on the entry is refused, because it lacks a name, type or id or has an unusable
    // one. The zeros for id and object are fillers that are not compared.
    QTest::newRow("no name") << R"({"t":1,"id":4,"oid":9})" << R"(<f t="1" id="4" oid="9"/>)" << -1
                             << 0 << 0;
    QTest::newRow("empty name") << R"({"t":1,"id":4,"n":"","oid":9})"
                                << R"(<f t="1" id="4" n="" oid="9"/>)" << -1 << 0 << 0;
    QTest::newRow("no type") << R"({"id":4,"n":"A"})" << R"(<f id="4" n="A"/>)" << -1 << 0 << 0;
    QTest::newRow("no id") << R"({"t":1,"n":"A"})" << R"(<f t="1" n="A"/>)" << -1 << 0 << 0;
    QTest::newRow("id -1") << R"({"t":1,"id":-1,"n":"A"})" << R"(<f t="1" id="-1" n="A"/>)" << -1
                           << 0 << 0;
    QTest::newRow("type 7") << R"({"t":7,"id":4,"n":"A"})" << R"(<f t="7" id="4" n="A"/>)" << -1 << 0
                            << 0;
    // A JSON type must be a real number, so the string "1" is refused. XML attributes are text
    // anyway and "1" is valid there, so the XML side uses "x".
    QTest::newRow("type not a number") << R"({"t":"1","id":4,"n":"A"})" << R"(<f t="x" id="4" n="A"/>)"
                                       << -1 << 0 << 0;
}

void tst_omForm::load()
{
    QFETCH(QString, json);
    QFETCH(QString, xml);
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, objId);
    QScopedPointer<omForm> fromJson(omForm::load(FormCases::json(json)));
    QScopedPointer<omForm> fromXml(omForm::loadXml(FormCases::xml(xml).documentElement()));
    // Both readers must return null, and the early return keeps the checks below from using those
    // pointers.
    if (type == -1) {
        QVERIFY(!fromJson);
        QVERIFY(!fromXml);
        return;
    }
    for (const omForm *form : {fromJson.data(), fromXml.data()}) {
        QVERIFY(form);
        QVERIFY(isKind(form, type));
        QCOMPARE(form->type, type);
        QCOMPARE(form->id, id);
        // Every row that loads uses the name "A", so the table needs no column for it.
        QCOMPARE(form->name, QString("A"));
        QCOMPARE(form->objId, objId);
    }
}

QTEST_GUILESS_MAIN(tst_omForm)
#include "tst_omform.moc"

/*
 * Tests the balance form with its three lists: extra fields ("FF"), balance objects ("BOO") and
 * filter entries ("FIF"). Most cases load a form from JSON or XML through omForm, then compare its
 * members or the JSON it writes. Others cover captions that depend on the language, lookups, and
 * the two ways of copying, one sharing the entries and one cloning them. Default captions come
 * from the translator, so it is set back to English before each test.
 */
#include "model/balanceentries/omformbalobjfield.h"
#include "model/balanceentries/omformbalstringfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformbal.h"
#include "tests/support/formcases.h"
#include "tests/support/markedtranslator.h"

#include <QtTest>

using FormCases::normal;
using FormCases::text;

namespace {

// The caller owns the form. The result is null when nothing was loaded, so a test of the form's
// content fails early if its identity keys are wrong.
omFormBal *loaded(const QString &jsonText)
{
    return dynamic_cast<omFormBal *>(omForm::load(FormCases::json(jsonText)));
}

omFormBal *loadedXml(const QString &xmlText)
{
    return dynamic_cast<omFormBal *>(omForm::loadXml(FormCases::xml(xmlText).documentElement()));
}

// The ids come in list order, so comparing them checks the order as well as the content.
QList<int> objIds(const omFormBal &form)
{
    QList<int> ids;
    for (const omFormBalObj::Ptr &balObj : form.balObjs)
        ids << balObj->objId;
    return ids;
}

// Has neither braces nor a trailing comma, so each user adds them. The type 3 makes omForm::load()
// build an omFormBal.
const QString Head = R"("t":3,"id":2,"n":"Account","oid":4)";
// What an untouched form writes besides its identity.
const QString Empty = R"("ov":1,"dsa":1,"bv":1,"FF":{"nid":1,"FL":[]},"BOO":[],"FIF":[])";

} // namespace

class tst_omFormBal : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init() before each test function and each data row, so a test that switches the
    // translator does not affect the next one.
    void init();

    void defaults();
    void captionsFollowTheLanguage();
    void storedCaptionEqualToDefaultIsDropped();
    void json_data();
    void json();
    void missingNextIdStopsReading_data();
    void missingNextIdStopsReading();
    void balanceObjectsKeepTheirOrder();
    void balanceObjectJson_data();
    void balanceObjectJson();
    void filterEntries_data();
    void filterEntries();
    void xml();
    void xmlWithoutExtraFields();
    void xmlBalanceObjectPairs();
    void xmlFilterUserField_data();
    void xmlFilterUserField();
    void copiesShareEntries();
    void copyClonesEntries();
    void lookups();

private:
    MarkedTranslator translator;
};

void tst_omFormBal::init()
{
    translator.useEnglish();
}

void tst_omFormBal::defaults()
{
    omFormBal form(-1, "Account", 4);
    QCOMPARE(form.type, 3);
    QCOMPARE(form.id, 1);
    QCOMPARE(form.operationCaption, QString("Operation"));
    QCOMPARE(form.balanceCaption, QString("Balance"));
    QVERIFY(form.operationVisible && form.dateAscending && form.balanceVisible);
    QCOMPARE(form.nextExtraFieldId, 1);
    // The id is 2 here because the expected text starts with Head, which holds that id.
    omFormBal named(2, "Account", 4);
    QCOMPARE(text(named.toJson()), normal("{" + Head + "," + Empty + "}"));
}

void tst_omFormBal::captionsFollowTheLanguage()
{
    omFormBal form(2, "Account", 4);
    // Changes one caption and leaves the others at their defaults, so only this one may be stored.
    form.incomeCaption = "Paid in";
    const QJsonObject stored = form.toJson();
    QVERIFY(!stored.contains("oh"));
    QCOMPARE(stored.value("ih").toString(), QString("Paid in"));

    // The language changes between writing and reading. Captions left out of the JSON take the
    // default of the new language, while the stored "Paid in" stays as it was.
    translator.useMarked();
    QScopedPointer<omFormBal> read(dynamic_cast<omFormBal *>(omForm::load(stored)));
    QCOMPARE(read->operationCaption, MarkedTranslator::marked("Operation"));
    QCOMPARE(read->dateCaption, MarkedTranslator::marked("Date"));
    QCOMPARE(read->expenseCaption, MarkedTranslator::marked("Expense"));
    QCOMPARE(read->incomeCaption, QString("Paid in"));
    // The default of the current language is left out on writing too. If the comparison used the
    // English text, the marked caption would be stored as if the user had typed it.
    QVERIFY(!read->toJson().contains("oh"));
}

void tst_omFormBal::storedCaptionEqualToDefaultIsDropped()
{
    // "Operation" equals the English default and is not written again; "Total" differs from
    // "Balance" and is.
    QScopedPointer<omFormBal> form(loaded("{" + Head + R"(,"oh":"Operation","bh":"Total","FF":{"nid":1}})"));
    QCOMPARE(form->operationCaption, QString("Operation"));
    const QJsonObject written = form->toJson();
    QVERIFY(!written.contains("oh"));
    QCOMPARE(written.value("bh").toString(), QString("Total"));
}

void tst_omFormBal::json_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Leaves out "ov" and "bv" but holds "dsa". As this text must come back unchanged, a flag that
    // is off has to stay unwritten and must not return to its default of on.
    const QString full = "{" + Head
        + R"(,"pr":"p","g":"g","hrc":1,"oh":"Op","dh":"When","ih":"In","eh":"Out","bh":"Left","dsa":1,)"
          R"("FF":{"nid":3,"FL":[{"id":1,"t":2,"h":"Quantity"},{"id":2,"t":1,"h":""}]},)"
          R"("BOO":[{"oid":5,"col":"#ff0000","lfid":2,"ofid_d":3,"ofid_i":4,"ofid_e":-1,)"
          R"("ofid_ex":[{"fid":1,"oid":7},{"fid":2,"oid":8}]}],)"
          R"("FIF":[{"id":3,"t":1,"f":1,"fini":"x"},{"id":4,"t":10,"f":2}]})";
    QTest::newRow("every member") << full << full;
    // Presence alone counts: "ov":0 and "hrc":0 come back as 1, while the missing "dsa" and "bv"
    // stay off.
    QTest::newRow("flags by presence")
        << "{" + Head + R"(,"ov":0,"hrc":0,"FF":{"nid":1}})"
        << "{" + Head + R"(,"ov":1,"hrc":1,"FF":{"nid":1,"FL":[]},"BOO":[],"FIF":[]})";
    QTest::newRow("no menu key") << "{" + Head + R"(,"lp":false,"FF":{"nid":1}})"
                                 << "{" + Head + R"(,"FF":{"nid":1,"FL":[]},"BOO":[],"FIF":[]})";
    // An extra field needs both an id and a type, neither of them -1. Of the five entries just the
    // last qualifies, and its missing header is written as an empty text.
    QTest::newRow("extra fields skipped")
        << "{" + Head + R"(,"FF":{"nid":4,"FL":[{"id":1},{"t":2},{"id":-1,"t":2},{"id":2,"t":-1},{"id":3,"t":3}]}})"
        << "{" + Head + R"(,"FF":{"nid":4,"FL":[{"id":3,"t":3,"h":""}]},"BOO":[],"FIF":[]})";
}

void tst_omFormBal::json()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QScopedPointer<omFormBal> form(loaded(in));
    QVERIFY(form);
    QCOMPARE(text(form->toJson()), normal(out));
}

void tst_omFormBal::missingNextIdStopsReading_data()
{
    QTest::addColumn<QString>("extra");
    // These entries would be accepted in a form that has "nid", so empty lists can only come from
    // the reading having stopped.
    const QString lists = R"("BOO":[{"oid":5,"lfid":2}],"FIF":[{"id":3,"t":1,"f":1}])";
    QTest::newRow("no nid") << R"("FF":{"FL":[{"id":1,"t":2,"h":"Q"}]},)" + lists;
    QTest::newRow("no FF") << lists;
}

void tst_omFormBal::missingNextIdStopsReading()
{
    QFETCH(QString, extra);
    QScopedPointer<omFormBal> form(loaded("{" + Head + R"(,"pr":"p",)" + extra + "}"));
    // The form is still returned and keeps what was read before the stop, such as the prefix.
    QCOMPARE(form->prefix, QString("p"));
    QVERIFY(form->extraFields.isEmpty());
    QVERIFY(form->balObjs.isEmpty());
    QVERIFY(form->filterFields.isEmpty());
}

void tst_omFormBal::balanceObjectsKeepTheirOrder()
{
    omFormBal form(2, "Account", 4);
    // The ids are deliberately unsorted: a container ordered by id would give 1, 5, 6, 7 and fail.
    for (int id : {5, 6, 7, 1}) {
        omFormBalObj::Ptr balObj(new omFormBalObj);
        balObj->objId = id;
        balObj->linkFieldId = 2;
        form.balObjs << balObj;
    }
    QScopedPointer<omFormBal> read(dynamic_cast<omFormBal *>(omForm::load(form.toJson())));
    QCOMPARE(objIds(*read), QList<int>({5, 6, 7, 1}));
    // balObjAt() takes a position, not an object id. Positions outside 0 to 3 give null here.
    QCOMPARE(read->balObjAt(3)->objId, 1);
    QVERIFY(!read->balObjAt(4));
    QVERIFY(!read->balObjAt(-1));
}

void tst_omFormBal::balanceObjectJson_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Just "oid" and "lfid" are required. The other field ids default to -1 and are written even
    // then.
    QTest::newRow("bare")
        << R"({"oid":5,"lfid":2})"
        << R"({"oid":5,"lfid":2,"ofid_d":-1,"ofid_i":-1,"ofid_e":-1,"ofid_ex":[]})";
    // An empty expected text means that the object must be refused.
    QTest::newRow("no lfid") << R"({"oid":5,"col":"red","ofid_d":3,"ofid_i":4,"ofid_e":6,"ofid_ex":[]})" << "";
    QTest::newRow("no oid") << R"({"lfid":2})" << "";
    // Traced through: field 1 gets 7, the pair without "fid" is passed over, field 1 is
    // overwritten with 8, and field 2 gets 0.
    QTest::newRow("pairs: later wins, oid missing is 0, fid missing skipped")
        << R"({"oid":5,"lfid":2,"ofid_ex":[{"fid":1,"oid":7},{"oid":9},{"fid":1,"oid":8},{"fid":2}]})"
        << R"({"oid":5,"lfid":2,"ofid_d":-1,"ofid_i":-1,"ofid_e":-1,"ofid_ex":[{"fid":1,"oid":8},{"fid":2,"oid":0}]})";
}

void tst_omFormBal::balanceObjectJson()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    omFormBalObj balObj;
    // The return value tells whether the object is usable, so its JSON is compared only in that
    // case.
    QCOMPARE(balObj.fromJson(FormCases::json(in)), !out.isEmpty());
    if (!out.isEmpty())
        QCOMPARE(text(balObj.toJson()), normal(out));

    // The form leaves an unusable one out.
    QScopedPointer<omFormBal> form(loaded("{" + Head + R"(,"FF":{"nid":1},"BOO":[)" + in + "]}"));
    QCOMPARE(form->balObjs.size(), out.isEmpty() ? 0 : 1);
}

void tst_omFormBal::filterEntries_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("visible with value") << R"({"id":3,"t":8,"f":1,"fini":"Yes"})" << R"({"id":3,"t":8,"f":1,"fini":"Yes"})";
    QTest::newRow("hidden stays hidden") << R"({"id":3,"t":9,"f":2})" << R"({"id":3,"t":9,"f":2})";
    // Without "f" the mode is 0, and then the initial value is not written either.
    QTest::newRow("without f no filter") << R"({"id":3,"t":1,"fini":"x"})" << R"({"id":3,"t":1})";
    QTest::newRow("mode 0 writes neither") << R"({"id":3,"t":10,"f":0,"fini":"x"})" << R"({"id":3,"t":10})";
    // Type 2 has no filter class, so the whole entry is dropped.
    QTest::newRow("number is no filter kind") << R"({"id":3,"t":2,"f":1})" << "";
    QTest::newRow("no type") << R"({"id":3,"f":1})" << "";
    QTest::newRow("id -1") << R"({"id":-1,"t":1,"f":1})" << "";
}

void tst_omFormBal::filterEntries()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    // "nid" has to be there, or reading would stop before it reached "FIF".
    QScopedPointer<omFormBal> form(loaded("{" + Head + R"(,"FF":{"nid":1},"FIF":[)" + in + "]}"));
    if (out.isEmpty()) {
        QVERIFY(form->filterFields.isEmpty());
        return;
    }
    QCOMPARE(form->filterFields.size(), 1);
    QCOMPARE(text(form->filterFields.first()->toJson()), normal(out));
}

void tst_omFormBal::xml()
{
    // In each list some entries must fall out. "FF" keeps 1 of 4, as the others lack a type or a
    // usable id. "BOO" loses object 6, which has no "lfid". "FIF" keeps 3 and 7; 4 has no type, 5
    // has type -1, and 6 has type 2, which is no filter kind.
    QScopedPointer<omFormBal> form(loadedXml(
        R"(<f t="3" id="2" n="Account" oid="4" pr="p" hrc="" dh="When" dsa="" bv="">)"
        R"(<FF nid="3"><e id="1" t="2" h="Quantity"/><e id="2"/><e t="1"/><e id="-1" t="1"/></FF>)"
        R"(<BOO><o oid="5" lfid="2" col="red" ofid_d="3"/><o oid="6"/><o oid="7" lfid="1"/></BOO>)"
        R"(<FIF><e id="3" t="1" f="2" fini="x"/><e id="4"/><e id="5" t="-1"/><e id="6" t="2"/><e id="7" t="9" f="1"/></FIF>)"
        R"(</f>)"));
    QVERIFY(form);
    QCOMPARE(form->prefix, QString("p"));
    QVERIFY(form->hideRecordCount);
    QCOMPARE(form->dateCaption, QString("When"));
    QCOMPARE(form->operationCaption, QString("Operation"));
    // "ov" is missing and so off, while the empty "dsa" and "bv" are on: presence decides, as in
    // JSON.
    QVERIFY(!form->operationVisible);
    QVERIFY(form->dateAscending && form->balanceVisible);
    QCOMPARE(form->nextExtraFieldId, 3);
    QCOMPARE(form->extraFields.size(), 1);
    QCOMPARE(form->extraFields.first()->header, QString("Quantity"));
    QCOMPARE(form->extraFields.first()->type, 2);
    QCOMPARE(objIds(*form), QList<int>({5, 7}));
    // The colour "red" from the element is not taken over.
    QVERIFY(form->balObjAt(0)->colour.isEmpty());
    QCOMPARE(form->balObjAt(0)->dateFieldId, 3);
    QCOMPARE(form->filterFields.size(), 2);
    QCOMPARE(text(form->filterFields.at(0)->toJson()), normal(R"({"id":3,"t":1,"f":2,"fini":"x"})"));
    QCOMPARE(form->filterFields.at(1)->id, 7);
}

void tst_omFormBal::xmlWithoutExtraFields()
{
    // An "FF" without "nid" ends the reading; a missing "FF" does not.
    QScopedPointer<omFormBal> stopped(loadedXml(
        R"(<f t="3" id="2" n="A" oid="4"><FF><e id="1" t="2"/></FF><BOO><o oid="5" lfid="2"/></BOO></f>)"));
    // The object in "BOO" is complete, so it is missing only because reading stopped.
    QVERIFY(stopped->balObjs.isEmpty());
    // This differs from JSON, where a missing "FF" ends the reading as well.
    QScopedPointer<omFormBal> goesOn(loadedXml(
        R"(<f t="3" id="2" n="A" oid="4"><BOO><o oid="5" lfid="2"/></BOO><FIF><e id="3" t="1" f="1"/></FIF></f>)"));
    QCOMPARE(goesOn->balObjs.size(), 1);
    QCOMPARE(goesOn->filterFields.size(), 1);
}

void tst_omFormBal::xmlBalanceObjectPairs()
{
    omFormBalObj balObj;
    // A pair counts only if it has exactly two numbers. The empty part, "x", "5:", "a:1" and
    // "6:7:8" are passed over without spoiling the valid pairs 3:12 and 4:15.
    QVERIFY(balObj.fromXml(FormCases::xml(R"(<o oid="5" lfid="2" ofid_ex="3:12;4:15;;x;5:;a:1;6:7:8"/>)").documentElement()));
    const QMap<int, int> expected{{3, 12}, {4, 15}};
    QCOMPARE(balObj.extraFieldMap, expected);
    QVERIFY(!omFormBalObj().fromXml(FormCases::xml(R"(<o oid="5" ofid_d="3"/>)").documentElement()));
}

void tst_omFormBal::xmlFilterUserField_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("initial");
    // A user field takes precedence over "fini" and is turned into a reference: "Dep" becomes
    // "[~User.Dep]".
    QTest::newRow("string user field") << 1 << R"(f="1" fini="x" fini_usr="Dep")" << "[~User.Dep]";
    QTest::newRow("object user field") << 10 << R"(f="2" fini_usr="Dep")" << "[~User.Dep]";
    // A name already in brackets is not converted, and the plain initial value stands.
    QTest::newRow("bracketed keeps fini") << 10 << R"(f="1" fini="x" fini_usr="[Dep]")" << "x";
    QTest::newRow("empty user field") << 1 << R"(f="1" fini="x" fini_usr="")" << "x";
    // Without "f" there is no filter, so nothing is written even though both attributes are set.
    QTest::newRow("no filter") << 1 << R"(fini="x" fini_usr="Dep")" << "";
    QTest::newRow("radio has no user field") << 8 << R"(f="1" fini="x" fini_usr="Dep")" << "x";
}

void tst_omFormBal::xmlFilterUserField()
{
    QFETCH(int, type);
    QFETCH(QString, attributes);
    QFETCH(QString, initial);
    QScopedPointer<omFormBalField> entry(omFormBalField::create(type, 3));
    entry->fromXml(FormCases::xml("<e id=\"3\" t=\"" + QString::number(type) + "\" " + attributes + "/>")
                       .documentElement());
    // A missing key reads as an empty string, so an empty expectation means that no "fini" was
    // written.
    QCOMPARE(entry->toJson().value("fini").toString(), initial);
}

void tst_omFormBal::copiesShareEntries()
{
    QScopedPointer<omFormBal> form(loaded("{" + Head
        + R"(,"hrc":1,"bh":"Left","FF":{"nid":2,"FL":[{"id":1,"t":2,"h":"Q"}]},"BOO":[{"oid":5,"lfid":2}],)"
          R"("FIF":[{"id":3,"t":1,"f":1}]})"));
    // The copy constructor takes over the pointers, not the entries. A change to an entry through
    // one form is therefore visible in the other.
    omFormBal copy(*form);
    QVERIFY(copy.hideRecordCount);
    QCOMPARE(copy.balanceCaption, QString("Left"));
    QCOMPARE(copy.balObjAt(0).data(), form->balObjAt(0).data());
    omFormBal assigned;
    assigned = *form;
    QCOMPARE(text(assigned.toJson()), text(form->toJson()));
    const omFormBalObj::Ptr kept = form->balObjAt(0);
    // Deletes the original. The entries must live on through the shared pointers of the copy, so
    // no form may delete its entries itself.
    form.reset();
    QCOMPARE(copy.balObjAt(0)->objId, 5);
    QCOMPARE(kept.data(), copy.balObjAt(0).data());
}

void tst_omFormBal::copyClonesEntries()
{
    // A filter of no filter keeps its initial text in memory, not in JSON.
    QScopedPointer<omFormBal> form(loaded("{" + Head
        + R"(,"FF":{"nid":4,"FL":[{"id":1,"t":2,"h":"Q"}]},"BOO":[{"oid":5,"lfid":2,"ofid_ex":[{"fid":1,"oid":7}]}],)"
          R"("FIF":[{"id":3,"t":1,"f":1,"fini":"x"},{"id":6,"t":10,"f":2,"fini":"y"}]})"));
    const QString before = text(form->toJson());
    // The result comes back by value. Even if that used the copy constructor, it would pass on
    // pointers to the clones and not to the original's entries.
    omFormBal copy = omFormBal::copy(*form);
    QCOMPARE(text(copy.toJson()), before);
    QCOMPARE(copy.id, form->id);
    QCOMPARE(copy.nextExtraFieldId, 4);
    QVERIFY(copy.extraFieldById(1) != form->extraFieldById(1));
    QVERIFY(copy.balObjAt(0) != form->balObjAt(0));
    // The clone must keep its concrete class; one made as the base class would lose the initial
    // value.
    QVERIFY(dynamic_cast<omFormBalObjField *>(copy.filterFieldById(6).data()));
    // Changes an entry in each of the three lists. Any entry still shared would alter the JSON of
    // the original, which must equal the text saved before.
    copy.extraFieldById(1)->header = QStringLiteral("Renamed");
    copy.balObjAt(0)->extraFieldMap.clear();
    static_cast<omFormBalStringField *>(copy.filterFieldById(3).data())->filterInitial = QStringLiteral("z");
    copy.filterFieldById(6)->filter = 0;
    QCOMPARE(text(form->toJson()), before);
    // Switching the filter off and on again must not lose the initial value, since mode 0 merely
    // keeps it out of the JSON.
    copy.filterFieldById(6)->filter = 2;
    QCOMPARE(static_cast<omFormBalObjField *>(copy.filterFieldById(6).data())->filterInitial, QStringLiteral("y"));
}

void tst_omFormBal::lookups()
{
    QScopedPointer<omFormBal> form(loaded("{" + Head
        + R"(,"FF":{"nid":3,"FL":[{"id":1,"t":2,"h":"Q"},{"id":2,"t":1,"h":"Note"}]},)"
          R"("BOO":[{"oid":5,"lfid":2},{"oid":8,"lfid":1}],"FIF":[{"id":3,"t":1,"f":1},{"id":6,"t":10,"f":1}]})"));
    QVERIFY(form->hasBalObj(8));
    // 4 is the object of the form itself, which does not count as a balance object.
    QVERIFY(!form->hasBalObj(4));
    QCOMPARE(form->extraFieldById(2)->header, QString("Note"));
    // Extra fields and filter entries are looked up separately: 3 is the id of a filter entry, and
    // 1, tried below, that of an extra field.
    QVERIFY(!form->extraFieldById(3));
    QCOMPARE(form->filterFieldById(6)->type, 10);
    QVERIFY(!form->filterFieldById(1));
    QScopedPointer<omFormBalField> made(omFormBalField::create(10, 9));
    QVERIFY(dynamic_cast<omFormBalObjField *>(made.data()));
    // A newly created entry starts with filter mode 1, whereas reading one without "f" sets it to
    // 0.
    QCOMPARE(made->filter, 1);
    QVERIFY(!omFormBalField::create(2, 9));
}

QTEST_GUILESS_MAIN(tst_omFormBal)
#include "tst_omformbal.moc"

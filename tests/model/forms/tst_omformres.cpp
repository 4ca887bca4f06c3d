/*
 * Checks the result form by loading one richly filled report from JSON and from XML and expecting
 * the same JSON from both. Smaller tables settle how clashing result-field ids are renumbered, how
 * the next id is chosen and which parts of a damaged form still load. Both readers use the same id
 * table, so they cannot drift apart unnoticed. The last tests cover shared against independent
 * copies and the lookups by id, type and full name, where a full name is the prefix joined to the
 * name.
 */
#include "model/fields/omfield.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/resultentries/omformresflinkfield.h"
#include "tests/support/xmlfromjson.h"

#include <QScopedPointer>
#include <QtTest>

#include <climits>

using namespace XmlFromJson;

// The result form: both readers, the writer, result-field ids, look-ups and
// the independent copy.
class tst_omFormRes : public QObject
{
    Q_OBJECT
private slots:
    void constructorDefaults();
    void jsonRoundTrip();
    void xmlReadsTheSameForm();
    void uniqueIds_data();
    void uniqueIds();
    // Reuses the JSON table, so a row added there is tried against the XML reader as well.
    void uniqueIdsInXml_data() { uniqueIds_data(); }
    void uniqueIdsInXml();
    void nextResultFieldId_data();
    void nextResultFieldId();
    void idLists();
    void listsReadOnTheirOwn_data();
    void listsReadOnTheirOwn();
    void xmlCondition_data();
    void xmlCondition();
    void copyIsIndependent();
    void copyConstructorShares();
    void lookups();
    void usedNames();
};

namespace {

// A stored form with every entry kind and every item holding values other
// than the defaults, keys as the writer orders them.
const char *const storedForm = R"({
 "t":2,"id":5,"n":"Report","oid":3,"pr":"P.","g":"Sales","hrc":1,"btn":"1,3,4","etabs":"2,5",
 "FF":[
  {"id":1,"t":1,"l":1,"f":3},
  {"id":2,"t":2,"l":1,"f":1,"fini1_t":2,"fini1_v":10,"fini2_t":4,"fini2_v":20,"tot":2},
  {"id":3,"t":3},
  {"id":4,"t":8,"f":2,"fini":"Yes"},
  {"id":5,"t":9,"l":1,"f":1},
  {"id":6,"t":10,"f":1,"fini":"[~User.Manager]","goto":7},
  {"id":7,"t":21,"l":1,"f":3,"fini":"a;b"},
  {"id":8,"t":24,"tot":2},
  {"id":9,"t":26,"it":2,"l":1,"f":1,"fini1_t":1,"fini1_v":5,"tot":1}],
 "RF":{"nrfid":9,"rt":3,"pcf":"[Paid]>=100, [Margin]<[Paid]","RL":[
  {"id":2,"n":"Paid","pr":"1.","dec":2,"tot":1,"cd":4,"cp":3,"CA":[
   {"oid":7,"lfid":8,"sfid":9,"cond":"[Sum]>1","date_f":"[Date]"},
   {"oid":5,"lfid":6,"sfid":4,"plus":1}]},
  {"id":4,"n":"Debt","l":1,"tot":2,"cd":1,"cp":2,"CA":[]}]},
 "PC":[
  {"id":1,"n":"Margin","pr":"2.","dec":1,"tot":2,"fla":"[1.Paid]-[Debt]"},
  {"id":2,"n":"Share"}]})";

// The same form in the older XML: result fields are the children of "RF"
// and the condition text is stored in Base64.
QString storedXml()
{
    // Base64 also keeps the "<" of the condition out of the attribute, where XML does not allow it
    // unescaped.
    const QString condition = QString::fromLatin1(
        QByteArray("[Paid]>=100, [Margin]<[Paid]").toBase64());
    // Result fields treat "l" the other way round from entries: "Paid" has l="0" and no "l" in the
    // JSON, while "Debt" lacks the attribute and gets "l":1. "Debt" also omits "cd" and receives
    // the default of 1. The user filter "[Manager]" must become "[~User.Manager]".
    return QStringLiteral(R"(<f t="2" id="5" n="Report" oid="3" pr="P." g="Sales" hrc="1" btn="1,3,4" etabs="2,5">
 <FF>
  <i id="1" t="1" l="1" f="3"/>
  <i id="2" t="2" l="1" f="1" fini1_t="2" fini1_v="10" fini2_t="4" fini2_v="20" tot="2"/>
  <i id="3" t="3"/>
  <i id="4" t="8" f="2" fini="Yes"/>
  <i id="5" t="9" l="1" f="1"/>
  <i id="6" t="10" f="1" fini_usr="[Manager]" goto="7"/>
  <i id="7" t="21" l="1" f="3" fini="a;b"/>
  <i id="8" t="24" tot="2"/>
  <i id="9" t="26" it="2" l="1" f="1" fini1_t="1" fini1_v="5" tot="1"/>
 </FF>
 <RF nrfid="9" rt="3" pcf="%1">
  <i id="2" n="Paid" pr="1." dec="2" l="0" tot="1" cd="4" cp="3">
   <CA><i oid="7" lfid="8" sfid="9" cond="%2" date_f="[Date]"/><i oid="5" lfid="6" sfid="4" plus="1"/></CA>
  </i>
  <i id="4" n="Debt" tot="2" cp="2"/>
 </RF>
 <PC><i id="1" n="Margin" pr="2." dec="1" tot="2" fla="[1.Paid]-[Debt]"/><i id="2" n="Share"/></PC>
</f>)")
        .arg(condition, QString::fromLatin1(QByteArray("[Sum]>1").toBase64()));
}

// Wraps the given "RF" object, passed as JSON text, in a small form with one field entry.
QJsonObject withResultFields(const QString &results)
{
    return parse(QStringLiteral(R"({"t":2,"id":1,"n":"R","oid":3,"FF":[{"id":1,"t":1}],"RF":%1})")
                     .arg(results));
}

// The cast is unchecked, so the JSON must have "t":2, as all callers here provide. The caller owns
// the form.
omFormRes *loaded(const QJsonObject &json)
{
    return static_cast<omFormRes *>(omForm::load(json));
}

// Lists the ids in form order, so a comparison shows which of two equal ids was changed.
QList<int> resultIds(const omFormRes &form)
{
    QList<int> ids;
    for (const omFormResResField::Ptr &field : form.resultFields)
        ids << field->id;
    return ids;
}

} // namespace

void tst_omFormRes::constructorDefaults()
{
    const omFormRes fresh;
    QCOMPARE(fresh.type, 2);
    QCOMPARE(fresh.resultIdCounter, 1);
    QCOMPARE(fresh.resultType, 1);
    QVERIFY(fresh.fields.isEmpty() && fresh.resultFields.isEmpty() && fresh.postCalcs.isEmpty());
    omFormRes named(-1, "R", 4);
    // An id of -1 is replaced by 1, as the next check confirms.
    QCOMPARE(named.id, 1);
    QCOMPARE(named.objId, 4);
    QCOMPARE(named.type, 2);
    // The keys are in sorted order, as QJsonObject keeps them, with capitals before small letters.
    // Even the empty lists are written.
    QCOMPARE(compact(named.toJson()),
             QString(R"({"FF":[],"PC":[],"RF":{"RL":[],"nrfid":1,"rt":1},"btn":"","etabs":"",)"
                     R"("id":1,"n":"R","oid":4,"t":2})"));
}

void tst_omFormRes::jsonRoundTrip()
{
    const QJsonObject stored = parse(storedForm);
    // Stops at once if the literal gave no members, so later failures point to the form and not to
    // the test data.
    QVERIFY(!stored.isEmpty());
    QScopedPointer<omFormRes> form(loaded(stored));
    QVERIFY(form);
    QCOMPARE(form->fields.size(), 9);
    QCOMPARE(form->resultFields.size(), 2);
    QCOMPARE(form->postCalcs.size(), 2);
    // Both sides pass through compact, so spacing and key order in the literal do not matter.
    QCOMPARE(compact(form->toJson()), compact(stored));
}

void tst_omFormRes::xmlReadsTheSameForm()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(storedXml()));
    QScopedPointer<omForm> form(omForm::loadXml(doc.documentElement()));
    QVERIFY(form);
    QCOMPARE(form->type, 2);
    // Compares with the JSON literal and not with a second expected text, so the two readers are
    // held to one result.
    QCOMPARE(compact(form->toJson()), compact(parse(storedForm)));
}

void tst_omFormRes::uniqueIds_data()
{
    QTest::addColumn<int>("counter"); // -1: no "nrfid"
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("unique");
    QTest::addColumn<int>("next");
    // The first of two equal ids stays. The second takes the lowest free id from 2 upwards, here 3
    // because 2 and 5 are in use. The counter then moves to one past the highest id, 6.
    QTest::newRow("counter not set") << 1 << QList<int>{2, 2, 5} << QList<int>{2, 3, 5} << 6;
    // A counter already ahead of the ids is kept at 10 and is not used for the renumbering: the
    // second 4 becomes 2.
    QTest::newRow("counter set") << 10 << QList<int>{4, 4} << QList<int>{4, 2} << 10;
    // Ids further down the list count as taken too. The second 3 cannot become 2, because the last
    // field has it, so it becomes 4 and the counter ends at 5.
    QTest::newRow("counter missing") << -1 << QList<int>{3, 3, 2} << QList<int>{3, 4, 2} << 5;
    // Nothing clashes, but a counter of 3 would lead to ids already in use, so it is raised to 6.
    QTest::newRow("counter behind the ids") << 3 << QList<int>{2, 5} << QList<int>{2, 5} << 6;
    QTest::newRow("no result fields") << 1 << QList<int>{} << QList<int>{} << 2;
    // One past the highest id would overflow here, so the counter falls back to the lowest free
    // id: 2 is taken, which leaves 3.
    QTest::newRow("largest int") << 1 << QList<int>{INT_MAX, 2} << QList<int>{INT_MAX, 2} << 3;
    // The second field gets 2 and the counter the next free id, 3. The stored 5 is not kept once
    // the largest int is in use.
    QTest::newRow("largest int twice") << 5 << QList<int>{INT_MAX, INT_MAX} << QList<int>{INT_MAX, 2} << 3;
}

void tst_omFormRes::uniqueIds()
{
    QFETCH(int, counter);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, unique);
    QFETCH(int, next);
    QJsonObject results;
    // -1 stands for a missing counter, so the key is left out instead of being stored as -1.
    if (counter != -1)
        results.insert("nrfid", counter);
    QJsonArray list;
    for (int id : ids)
        list.append(QJsonObject{{"id", id}, {"n", QString("F%1").arg(id)}});
    results.insert("RL", list);
    QScopedPointer<omFormRes> form(loaded(withResultFields(compact(results))));
    QCOMPARE(resultIds(*form), unique);
    QCOMPARE(form->resultIdCounter, next);
}

void tst_omFormRes::uniqueIdsInXml()
{
    QFETCH(int, counter);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, unique);
    QFETCH(int, next);
    QString items;
    // The single arg call fills both the id and the name, since each holds %1.
    for (int id : ids)
        items += QStringLiteral(R"(<i id="%1" n="F%1"/>)").arg(id);
    // The attribute text carries its own leading blank, so an empty string leaves a plain RF
    // element.
    const QString head = counter == -1 ? QString() : QStringLiteral(R"( nrfid="%1")").arg(counter);
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(R"(<f><FF><i id="1" t="1"/></FF><RF%1>%2</RF></f>)")
                               .arg(head, items)));
    omFormRes form(1, "R", 3);
    // Reads into an existing form, so the root element needs no type attribute as it would when
    // loadXml has to choose the class.
    form.fromXml(doc.documentElement());
    QCOMPARE(resultIds(form), unique);
    QCOMPARE(form.resultIdCounter, next);
}

void tst_omFormRes::nextResultFieldId_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("next");
    QTest::newRow("none") << QList<int>{} << 2;
    // The lowest gap wins over the end of the list: 2 and 3 are taken, so 4 is returned and not 6.
    // The order of the fields has no effect.
    QTest::newRow("a gap") << QList<int>{3, 2, 5} << 4;
    // The search starts at 2. An id of 1 may exist, but it does not move the start.
    QTest::newRow("2 free") << QList<int>{1, 3} << 2;
}

void tst_omFormRes::nextResultFieldId()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, next);
    omFormRes form;
    for (int id : ids) {
        omFormResResField::Ptr field(new omFormResResField);
        field->id = id;
        form.resultFields << field;
    }
    QCOMPARE(form.nextResultFieldId(), next);
}

void tst_omFormRes::idLists()
{
    QScopedPointer<omFormRes> form(loaded(
        parse(R"({"t":2,"id":1,"n":"R","btn":"3,x,,5","etabs":"2,2,1","FF":[]})")));
    // Empty and non-numeric parts are dropped. The edit tabs also lose repeats but keep their
    // order, so "2,2,1" gives 2, 1 and is not sorted.
    QCOMPARE(form->buttons, QList<int>({3, 5}));
    QCOMPARE(form->editTabs, QList<int>({2, 1}));
    QCOMPARE(form->toJson().value("btn").toString(), QString("3,5"));
    QCOMPARE(form->toJson().value("etabs").toString(), QString("2,1"));
}

// A form missing one list, or the next result-field id, keeps the others.
void tst_omFormRes::listsReadOnTheirOwn_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("results");
    QTest::addColumn<int>("postCalcs");
    QTest::addColumn<int>("resultType");
    // Holds one usable result field and one without an id, so every row that includes it expects a
    // count of 1.
    const QString rf = R"("RF":{"nrfid":5,"rt":2,"RL":[{"id":2,"n":"S"},{"n":"no id"}]})";
    // The second item has an id but no name and is dropped, which leaves one post-calculation.
    const QString pc = R"("PC":[{"id":1,"n":"M"},{"id":2}])";
    QTest::newRow("empty FF") << QString(R"({"FF":[],%1,%2})").arg(rf, pc) << 0 << 1 << 1 << 2;
    QTest::newRow("no FF") << QString(R"({%1,%2})").arg(rf, pc) << 0 << 1 << 1 << 2;
    // Without "RF" there is no stored result type either, so the default of 1 is expected.
    QTest::newRow("no RF")
        << QString(R"({"FF":[{"id":1,"t":1}],%1})").arg(pc) << 1 << 0 << 1 << 1;
    QTest::newRow("RF without nrfid")
        << QString(R"({"FF":[{"id":1,"t":1}],"RF":{"rt":3,"RL":[{"id":2,"n":"S"}]},%1})").arg(pc)
        << 1 << 1 << 1 << 3;
    // Type 5 has no class among the result entries and the second item has no id, so just the
    // wrapper with inner type 2 is built. The result field after them must still load.
    QTest::newRow("entries that cannot be built")
        << QString(R"({"FF":[{"id":1,"t":5},{"t":1},{"id":2,"t":26,"it":2}],%1})").arg(rf)
        << 1 << 1 << 0 << 2;
}

void tst_omFormRes::listsReadOnTheirOwn()
{
    QFETCH(QString, stored);
    QFETCH(int, entries);
    QFETCH(int, results);
    QFETCH(int, postCalcs);
    QFETCH(int, resultType);
    omFormRes form(1, "R", 3);
    // Called on a ready form, so the stored text can do without the type and id that the general
    // loader relies on.
    form.fromJson(parse(stored));
    QCOMPARE(form.fields.size(), entries);
    QCOMPARE(form.resultFields.size(), results);
    QCOMPARE(form.postCalcs.size(), postCalcs);
    QCOMPARE(form.resultType, resultType);
}

void tst_omFormRes::xmlCondition_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("condition");
    QTest::newRow("base64") << QString::fromLatin1(QByteArray("[Sum]>1").toBase64()) << "[Sum]>1";
    QTest::newRow("plain") << "[Sum]>1" << "[Sum]>1";
    // Four letters, all from the Base64 alphabet, and still plain text. Length and alphabet alone
    // therefore cannot decide whether a condition is encoded.
    QTest::newRow("word") << "Test" << "Test";
}

void tst_omFormRes::xmlCondition()
{
    QFETCH(QString, stored);
    QFETCH(QString, condition);
    QDomDocument doc;
    QDomElement root = doc.createElement("f");
    QDomElement results = doc.createElement("RF");
    results.setAttribute("nrfid", 2);
    // The DOM takes the condition as it stands, with no escaping needed. There is no field list in
    // this element, so the condition must be read without one.
    results.setAttribute("pcf", stored);
    root.appendChild(results);
    omFormRes form;
    form.fromXml(root);
    QCOMPARE(form.condition, condition);
}

void tst_omFormRes::copyIsIndependent()
{
    QScopedPointer<omFormRes> source(loaded(parse(storedForm)));
    const QString before = compact(source->toJson());
    omFormRes copy = omFormRes::copy(*source);
    QCOMPARE(compact(copy.toJson()), before);

    // Each change goes one level into the copy: an entry, the entry inside a wrapper, a result
    // field, a calculation inside that field, a post-calculation and an id list. One level still
    // shared would alter the source's JSON.
    copy.fields.first()->filter = 0;
    // The last entry in the stored form has type 26, the wrapper kind, which is what makes this
    // static cast valid.
    static_cast<omFormResFLinkField *>(copy.fields.last().data())->inner()->filter = 2;
    copy.resultFields.first()->name = "Changed";
    copy.resultFields.first()->calcs.first()->condition = "[x]<0";
    copy.postCalcs.first()->formula = "[x]";
    copy.buttons.clear();
    QCOMPARE(compact(source->toJson()), before);
}

void tst_omFormRes::copyConstructorShares()
{
    QScopedPointer<omFormRes> source(loaded(parse(storedForm)));
    QScopedPointer<omFormRes> shared(new omFormRes(*source));
    // Equal shared pointers mean the same object, so the copy constructor has to share entries,
    // result fields and post-calculations alike.
    QCOMPARE(shared->fields.first(), source->fields.first());
    QCOMPARE(shared->resultFields.first(), source->resultFields.first());
    QCOMPARE(shared->postCalcs.first(), source->postCalcs.first());
    // The text must be taken before the reset, as the source no longer exists afterwards.
    const QString before = compact(source->toJson());
    // The entries live on while another form lists them.
    source.reset();
    QCOMPARE(compact(shared->toJson()), before);
}

void tst_omFormRes::lookups()
{
    QScopedPointer<omFormRes> form(loaded(parse(storedForm)));
    QCOMPARE(form->fieldById(6)->type, 10);
    QVERIFY(!form->fieldById(42));
    QCOMPARE(omFormRes::fieldsOfType(form.data(), 2).size(), 1);
    // The types are asked for as 24, 2, yet the entry with id 2 comes first, so the result follows
    // the form and not the request. The wrapper with inner type 2 is not counted, which leaves
    // two.
    const QList<omFormResField::Ptr> numbers = omFormRes::fieldsOfTypes(form.data(), {24, 2});
    QCOMPARE(numbers.size(), 2);
    QCOMPARE(numbers.first()->id, 2);
    QVERIFY(omFormRes::fieldsOfType(nullptr, 2).isEmpty());
    QCOMPARE(form->resultFieldById(4)->name, QString("Debt"));
    QVERIFY(!form->resultFieldById(3));
    // The full name includes the prefix "1.", so the bare "Paid" on the next line finds nothing.
    QCOMPARE(omFormRes::resultFieldByFullName(form.data(), "1.Paid")->id, 2);
    QVERIFY(!omFormRes::resultFieldByFullName(form.data(), "Paid"));
    QVERIFY(!omFormRes::resultFieldByFullName(nullptr, "1.Paid"));
    QCOMPARE(form->postCalcByFullName("2.Margin")->id, 1);
    QVERIFY(!form->postCalcByFullName("Margin"));
    // The references come back without brackets, in the order they stand in "[1.Paid]-[Debt]".
    QCOMPARE(form->postCalcs.first()->formulaRefs(), QStringList({"1.Paid", "Debt"}));
    // The condition text is split at the comma and the blank after it is removed.
    QCOMPARE(form->splitConditions(), QStringList({"[Paid]>=100", "[Margin]<[Paid]"}));
}

void tst_omFormRes::usedNames()
{
    QScopedPointer<omFormRes> form(loaded(parse(storedForm)));
    omObject object(3, "Deals", 3);
    QScopedPointer<omField> amount(omField::create(2, 1, "Amount"));
    QScopedPointer<omField> debt(omField::create(1, 2, "Debt"));
    amount->prefix = "A.";
    object.fields << amount.data() << debt.data();
    // Names come as full names in a fixed order: object fields, result fields, then
    // post-calculations. "Debt" appears twice because an object field and a result field share it
    // and repeats are kept.
    QCOMPARE(omFormRes::usedNames(form.data(), &object),
             QStringList({"A.Amount", "Debt", "1.Paid", "Debt", "2.Margin", "Share"}));
    // Without an object its field names are simply left out and the form's own names remain.
    QCOMPARE(omFormRes::usedNames(form.data(), nullptr),
             QStringList({"1.Paid", "Debt", "2.Margin", "Share"}));
}

// Supplies main with a QCoreApplication. The moc output has to follow in the same source, because
// the test class is declared here.
QTEST_GUILESS_MAIN(tst_omFormRes)
#include "tst_omformres.moc"

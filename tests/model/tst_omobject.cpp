/*
 * Covers the object model: reading and writing JSON, reading XML, the derived table and tab names,
 * and the static lookups over an object's fields. Objects hold raw pointers to their fields and
 * don't free them, so the tests either use OwnedObject or call qDeleteAll after reading. Several
 * tests pin down how the formats differ, for instance in what happens to a field without an id or
 * to an empty record. Others show that toJson can change the object it writes and that copies
 * share their fields.
 */
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

// Malformed JSON would turn into an empty object, which could let a test pass for the wrong
// reason. The assertion stops that in debug builds.
static QJsonObject parse(const char *json)
{
    const QJsonObject object = QJsonDocument::fromJson(QByteArray(json)).object();
    Q_ASSERT(!object.isEmpty());
    return object;
}

// The result of setContent goes into a variable first because Q_ASSERT drops its expression in
// release builds, and the parsing has to happen there too. The caller supplies the document, so it
// stays alive as long as the returned element is in use.
static QDomElement element(QDomDocument &doc, const char *xml)
{
    const bool parsed = doc.setContent(QByteArray(xml));
    Q_ASSERT(parsed);
    return doc.documentElement();
}

// An object whose fields are freed with it, as the structure's owner does.
struct OwnedObject : omObject
{
    OwnedObject() : omObject(5, QStringLiteral("Deals"), 10) {}
    // Frees the fields that add created. Because copies share field pointers, copying into a
    // second OwnedObject would free them twice; copies must be plain omObject instances.
    ~OwnedObject() override { qDeleteAll(fields); }
    omField *add(int type, int id, const QString &name = QString())
    {
        // Without a name the field is called after its id, so id 3 becomes "f3".
        omField *f = omField::create(type, id, name.isEmpty() ? QStringLiteral("f%1").arg(id) : name);
        fields.append(f);
        return f;
    }
    omObjLinkField *addLink(int id, int linkedObject, bool inLink)
    {
        // The cast relies on the factory making an omObjLinkField for type 10.
        auto *f = static_cast<omObjLinkField *>(add(10, id));
        f->linkedObjectId = linkedObject;
        f->inLink = inLink;
        return f;
    }
};

class tst_omObject : public QObject
{
    Q_OBJECT
private slots:
    void constructorDefaults();
    void writeKeys();
    void sortKeys();
    void mainFieldShownInList();
    void readFields();
    void readWithoutFieldList_data();
    void readWithoutFieldList();
    void initialRecords();
    void menuFlag_data();
    void menuFlag();
    void xmlObject();
    void xmlFieldWithoutId();
    void tableName();
    void tabNames_data();
    void tabNames();
    void lookups();
    void fileFieldTests_data();
    void fileFieldTests();
    void nullObject();
    void copiesShareFields();
};

// A sort field of -1 stands for no sorting field. The third constructor argument is the next free
// field id.
void tst_omObject::constructorDefaults()
{
    omObject object;
    QCOMPARE(object.id, 1);
    QCOMPARE(object.nextFieldId, 1);
    QCOMPARE(object.type, 1);
    QVERIFY(object.inMenu && object.sortAscending && object.sortAscending2);
    QCOMPARE(object.sortField, -1);
    QCOMPARE(omObject(7, QStringLiteral("x"), 3).nextFieldId, 3);
}

void tst_omObject::writeKeys()
{
    OwnedObject object;
    object.inMenu = false;
    const QJsonObject json = object.toJson();
    // Comparing the whole object also proves that the prefix, menu group, tab titles and sort keys
    // are left out while unset. The field list is written even when empty, beside the next id of
    // 10.
    QCOMPARE(json, parse(R"({"id":5,"n":"Deals","t":1,"lp":false,"FF":{"nid":10,"FL":[]}})"));

    object.prefix = QStringLiteral("P.");
    object.menuGroup = QStringLiteral("Sales");
    object.tabTitles = QStringLiteral("Main,Extra");
    const QJsonObject full = object.toJson();
    QCOMPARE(full.value("pr").toString(), QStringLiteral("P."));
    QCOMPARE(full.value("g").toString(), QStringLiteral("Sales"));
    QCOMPARE(full.value("t_d").toString(), QStringLiteral("Main,Extra"));
    QCOMPARE(object.fullName(), QStringLiteral("P.Deals"));
}

// The sort keys hang on the first sort field. Without it none of the four is written, so a second
// sort field of 5 is lost on the way.
void tst_omObject::sortKeys()
{
    OwnedObject object;
    object.sortField2 = 5;
    object.sortAscending = false;
    QJsonObject json = object.toJson();
    QVERIFY(!json.contains("sf") && !json.contains("sf2") && !json.contains("s") && !json.contains("s2"));
    omObject back(-1, QString(), -1);
    back.fromJson(json);
    QCOMPARE(back.sortField2, -1);
    QVERIFY(!back.sortAscending);
    // The source still had true here. Reading takes a missing "s2" as false, so the direction
    // isn't kept when there is no first sort field.
    QVERIFY(!back.sortAscending2);

    // With a first sort field set, both fields are written. A direction is stored as true when
    // ascending and left out when descending.
    object.sortField = 2;
    object.sortAscending = true;
    object.sortAscending2 = false;
    json = object.toJson();
    QCOMPARE(json.value("sf").toInt(), 2);
    QCOMPARE(json.value("s"), QJsonValue(true));
    QCOMPARE(json.value("sf2").toInt(), 5);
    QVERIFY(!json.contains("s2"));
}

// The first field that holds a value has to be visible in the list, so writing changes its display
// from 3 to 1. The label before it isn't counted as such a field and keeps 3.
void tst_omObject::mainFieldShownInList()
{
    OwnedObject object;
    object.add(20, 1)->display = 3; // a label is no value field
    omField *main = object.add(1, 2);
    main->display = 3;
    const QJsonArray list = object.toJson().value("FF").toObject().value("FL").toArray();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).toObject().value("d").toInt(), 3);
    QCOMPARE(list.at(1).toObject().value("d").toInt(), 1);
    // The change isn't limited to the output: toJson also modifies the field itself.
    QCOMPARE(main->display, 1);
}

// Entries without an id or with a type that has no class are skipped, and reading goes on after
// them. Of the five entries, those with ids 1, 2 and 4 remain.
void tst_omObject::readFields()
{
    omObject object(-1, QString(), -1);
    object.fromJson(parse(R"({"id":4,"n":"Notes","t":1,"FF":{"nid":9,"FL":[
        {"id":1,"t":1,"sub":2,"n":"Body"},
        {"id":2,"t":1,"sub":3,"n":"Title"},
        {"t":2,"n":"no id"},
        {"id":3,"t":6,"n":"no class"},
        {"id":4,"t":2,"n":"Sum","d":3,"gr":7}]}})"));
    QCOMPARE(object.id, 4);
    QCOMPARE(object.name, QStringLiteral("Notes"));
    QCOMPARE(object.nextFieldId, 9);
    QCOMPARE(object.fields.size(), 3);
    // The subtype decides the final type: type 1 with "sub" 2 becomes 4, while type 1 with "sub" 3
    // stays 1.
    QCOMPARE(object.fields.at(0)->type, 4);
    QCOMPARE(object.fields.at(1)->type, 1);
    QCOMPARE(object.fields.at(2)->type, 2);
    QCOMPARE(object.fields.at(2)->display, 3);
    QCOMPARE(object.fields.at(2)->group, 7);
    // The JSON reader also records the ids of the fields it created, in reading order. Skipped
    // entries don't appear.
    QCOMPARE(object.loadedFieldIds, QList<int>({1, 2, 4}));
    qDeleteAll(object.fields);
}

// Initial records are read after the field list and depend on it. Without "nid", with an empty
// "FL" or without "FF", neither fields nor records are taken, even if the item holds valid ones.
void tst_omObject::readWithoutFieldList_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("no nid") << QByteArray(R"({"id":1,"FF":{"FL":[{"id":1,"t":1}]},"IR":[[{"fid":1,"val":"a"}]]})");
    QTest::newRow("empty FL") << QByteArray(R"({"id":1,"FF":{"nid":3,"FL":[]},"IR":[[{"fid":1,"val":"a"}]]})");
    QTest::newRow("no FF") << QByteArray(R"({"id":1,"IR":[[{"fid":1,"val":"a"}]]})");
}

void tst_omObject::readWithoutFieldList()
{
    QFETCH(QByteArray, json);
    omObject object(-1, QString(), -1);
    object.fromJson(QJsonDocument::fromJson(json).object());
    QVERIFY(object.fields.isEmpty());
    QVERIFY(object.initialRecords.isEmpty());
}

void tst_omObject::initialRecords()
{
    omObject object(-1, QString(), -1);
    object.fromJson(parse(R"({"id":1,"FF":{"nid":2,"FL":[{"id":9}]},
        "IR":[[{"fid":3,"val":"a"},{"fid":3,"val":"b"},{"val":"lost"},{"fid":1.5,"val":"c"}],[]]})"));
    // What counts for the records is that the list has an entry, not that a field came of it.
    QVERIFY(object.fields.isEmpty()); // the entry had no class, yet records are read
    QCOMPARE(object.initialRecords.size(), 2);
    // A later value for the same field replaces the earlier one, so "b" wins over "a". The value
    // without "fid" and the one with the fractional id 1.5 are dropped.
    QCOMPARE(object.initialRecords.at(0), (omObject::Record{{3, QStringLiteral("b")}}));
    // An empty record isn't skipped; it keeps its place in the list.
    QVERIFY(object.initialRecords.at(1).isEmpty());

    // Written and read back, with a field present.
    OwnedObject owned;
    // The field is needed for the round trip: with an empty field list the records wouldn't be
    // read back.
    owned.add(1, 3);
    owned.initialRecords = {{{3, QStringLiteral("x")}, {4, QString()}}, {}};
    omObject back(-1, QString(), -1);
    back.fromJson(owned.toJson());
    QCOMPARE(back.initialRecords, owned.initialRecords);
    qDeleteAll(back.fields);
}

// A missing "lp" means that the object is in the menu. A value that isn't a JSON boolean, such as
// the number 1, counts as false.
void tst_omObject::menuFlag_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("inMenu");
    QTest::newRow("missing") << QByteArray(R"({"id":1})") << true;
    QTest::newRow("false") << QByteArray(R"({"lp":false})") << false;
    QTest::newRow("true") << QByteArray(R"({"lp":true})") << true;
    QTest::newRow("number") << QByteArray(R"({"lp":1})") << false;
}

void tst_omObject::menuFlag()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, inMenu);
    omObject object;
    object.fromJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(object.inMenu, inMenu);
}

void tst_omObject::xmlObject()
{
    QDomDocument doc;
    omObject object(-1, QString(), -1);
    object.fromXml(element(doc, R"(<o id="6" n="Links" eq_link="1" lp="0" s2="" sf="x">
        <FF nid="4"><f id="1" t="1" sub="2" n="Body"/><f id="2" n="no type"/><f id="3" t="10" oid="2" in_link="1"/></FF>
        <IR><r v="1:x;;bad;;2:y:z;;q:1"/><r/><r v="MTpIZWxsbw=="/></IR></o>)"));
    QCOMPARE(object.id, 6);
    // The element has no "t", so "eq_link" decides and gives type 2.
    QCOMPARE(object.type, 2);
    QVERIFY(!object.inMenu);
    // In XML the sort directions go by presence: "s" is absent and gives false, while the empty
    // "s2" gives true.
    QVERIFY(!object.sortAscending);
    QVERIFY(object.sortAscending2);
    // "sf" is present but not a number, which gives 0 and not the -1 used for no sort field.
    QCOMPARE(object.sortField, 0);
    QCOMPARE(object.nextFieldId, 4);
    // The entry with id 2 has no type and is skipped; the link field after it is still read.
    QCOMPARE(object.fields.size(), 2);
    QCOMPARE(object.fields.at(0)->type, 4);
    QVERIFY(omField::isInLink(object.fields.at(1)));
    // Unlike the JSON reader, the XML reader doesn't fill this list.
    QVERIFY(object.loadedFieldIds.isEmpty());
    // There are three "r" elements but two records: the one without "v" is skipped, whereas JSON
    // keeps an empty record.
    QCOMPARE(object.initialRecords.size(), 2);
    // Pairs are separated by ";;" and split at the first colon, so "2:y:z" gives field 2 the value
    // "y:z". The part without a colon and the one whose id isn't a number are ignored.
    QCOMPARE(object.initialRecords.at(0),
             (omObject::Record{{1, QStringLiteral("x")}, {2, QStringLiteral("y:z")}}));
    QCOMPARE(object.initialRecords.at(1), (omObject::Record{{1, QStringLiteral("Hello")}}));
    qDeleteAll(object.fields);

    // An explicit "t" takes precedence over "eq_link". With neither of them the type is 1.
    omObject plain(-1, QString(), -1);
    plain.fromXml(element(doc, R"(<o id="2" t="1" eq_link="1"/>)"));
    QCOMPARE(plain.type, 1);
    omObject noLink(-1, QString(), -1);
    noLink.fromXml(element(doc, R"(<o id="2"/>)"));
    QCOMPARE(noLink.type, 1);
}

// A field without an id ends the reading in XML: the valid field with id 2 behind it isn't read,
// and the initial records are skipped as well. The JSON reader just passes over such an entry.
void tst_omObject::xmlFieldWithoutId()
{
    QDomDocument doc;
    omObject object(-1, QString(), -1);
    object.fromXml(element(doc, R"(<o id="1"><FF nid="3"><f id="1" t="1"/><f t="2"/><f id="2" t="2"/></FF>
        <IR><r v="1:a"/></IR></o>)"));
    QCOMPARE(object.fields.size(), 1);
    QVERIFY(object.initialRecords.isEmpty());
    qDeleteAll(object.fields);
}

// An object of type 1 is named after its id. Type 2 takes its name from the objects that its two
// in-link fields point at, and the name stays empty until both have a target.
void tst_omObject::tableName()
{
    OwnedObject object;
    QCOMPARE(object.tableName(), QStringLiteral("t5"));
    object.type = 2;
    object.addLink(1, 7, true);
    QCOMPARE(object.tableName(), QString()); // one in-link field only
    // An ordinary link field doesn't count as the second side.
    object.addLink(2, 9, false);
    QCOMPARE(object.tableName(), QString());
    omObjLinkField *second = object.addLink(3, -1, true);
    QCOMPARE(object.tableName(), QString()); // points at no object
    second->linkedObjectId = 3;
    // The lower id comes first regardless of field order: the fields point at 7 and then 3, and
    // the name is "t3_7".
    QCOMPARE(object.tableName(), QStringLiteral("t3_7"));
}

void tst_omObject::tabNames_data()
{
    QTest::addColumn<QString>("titles");
    QTest::addColumn<QStringList>("names");
    // Part i names tab i + 1 whether it is empty or only blanks.
    QTest::newRow("gaps") << ",Main,, Extra" << QStringList({"", "Main", "", "Extra"});
    QTest::newRow("empty part") << "Main,,Extra" << QStringList({"Main", "", "Extra"});
    QTest::newRow("blank part") << "Main, ,Extra" << QStringList({"Main", "", "Extra"});
    QTest::newRow("blanks around") << " Main , Extra " << QStringList({"Main", "Extra"});
    // A trailing comma adds a last tab with an empty name. A text that is empty or has just blanks
    // gives no tabs at all, where a plain split would give one.
    QTest::newRow("trailing comma") << "Main," << QStringList({"Main", ""});
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("only blanks") << "  " << QStringList();
}

void tst_omObject::tabNames()
{
    QFETCH(QString, titles);
    QFETCH(QStringList, names);
    omObject object;
    object.tabTitles = titles;
    QCOMPARE(object.tabNames(), names);
}

void tst_omObject::lookups()
{
    OwnedObject object;
    // The label comes first on purpose, so that the search for the first value field has to step
    // over it.
    omField *label = object.add(20, 1);
    omField *name = object.add(1, 2, QStringLiteral("Name"));
    name->prefix = QStringLiteral("A.");
    omObjLinkField *parent = object.addLink(3, 8, true);
    omObjLinkField *other = object.addLink(4, 8, false);
    omField *sum = object.add(2, 5);

    QCOMPARE(omObject::fieldById(&object, 5), sum);
    QCOMPARE(object.field(2), name);
    QCOMPARE(omObject::fieldById(&object, 99), nullptr);
    QCOMPARE(omObject::fieldsOfType(&object, 10), (QList<omField *>{parent, other}));
    // The result follows the order of the fields in the object, not the order of the types asked
    // for: 2 and 20 are passed, but the label comes before the sum.
    QCOMPARE(omObject::fieldsOfTypes(&object, {2, 20}), (QList<omField *>{label, sum}));
    QCOMPARE(omObject::fieldsExceptType(&object, 10), (QList<omField *>{label, name, sum}));
    QCOMPARE(omObject::fieldIdsOfType(&object, 10), QList<int>({3, 4}));
    QCOMPARE(omObject::fieldIds(&object), QList<int>({1, 2, 3, 4, 5}));
    QVERIFY(omObject::hasFieldOfType(&object, 2));
    QVERIFY(!omObject::hasFieldOfType(&object, 3));
    // The flag tells whether labels are counted: five fields with the label, four without.
    QCOMPARE(omObject::fieldCount(&object, true), 5);
    QCOMPARE(omObject::fieldCount(&object, false), 4);
    QCOMPARE(omObject::firstValueField(&object), name);
    QCOMPARE(omObject::firstValueFieldId(&object), 2);
    QCOMPARE(omObject::inLinkFields(&object), QList<omField *>{parent});
    // Both link fields point at object 8, but this lookup considers just in-link fields.
    // linkFieldsTo below returns both kinds.
    QCOMPARE(omObject::inLinkFieldTo(&object, 8), parent);
    QCOMPARE(omObject::inLinkFieldTo(&object, 9), nullptr);
    QCOMPARE(omObject::linkFieldsTo(&object, 8), (QList<omField *>{parent, other}));
    // The match is on prefix and name together, so the bare "Name" finds nothing.
    QCOMPARE(omObject::fieldByFullName(&object, QStringLiteral("A.Name")), name);
    QCOMPARE(omObject::fieldByFullName(&object, QStringLiteral("Name")), nullptr);
}

// In-link fields are ignored by both checks. A lone file field counts as single; a second file
// field or a field of another type beside it makes the object mixed. Without a file field both
// checks are false.
void tst_omObject::fileFieldTests_data()
{
    QTest::addColumn<QList<int>>("types"); // 100 stands for an in-link field
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("mixed");
    QTest::newRow("file only") << QList<int>{22} << true << false;
    QTest::newRow("file and in-link") << QList<int>{100, 22, 100} << true << false;
    QTest::newRow("two files") << QList<int>{22, 22} << false << true;
    QTest::newRow("file and string") << QList<int>{22, 1} << false << true;
    QTest::newRow("no file") << QList<int>{1, 100} << false << false;
    QTest::newRow("empty") << QList<int>{} << false << false;
}

void tst_omObject::fileFieldTests()
{
    QFETCH(QList<int>, types);
    QFETCH(bool, single);
    QFETCH(bool, mixed);
    OwnedObject object;
    int id = 1;
    for (int type : types) {
        if (type == 100)
            object.addLink(id++, 3, true);
        else
            object.add(type, id++);
    }
    QCOMPARE(omObject::hasSingleFileFieldOnly(&object), single);
    QCOMPARE(omObject::hasMixedFileFields(&object), mixed);
}

// The static lookups accept a null object and answer as if nothing was found: a null pointer, an
// empty list, -1 or false.
void tst_omObject::nullObject()
{
    QCOMPARE(omObject::fieldById(nullptr, 1), nullptr);
    QVERIFY(omObject::fieldsOfType(nullptr, 1).isEmpty());
    QCOMPARE(omObject::firstValueFieldId(nullptr), -1);
    QCOMPARE(omObject::inLinkFieldTo(nullptr, 1), nullptr);
    QCOMPARE(omObject::fieldByFullName(nullptr, QStringLiteral("x")), nullptr);
    QVERIFY(!omObject::hasSingleFileFieldOnly(nullptr));
    QVERIFY(!omObject::hasMixedFileFields(nullptr));
}

void tst_omObject::copiesShareFields()
{
    OwnedObject object;
    omField *f = object.add(1, 1);
    object.initialRecords = {{{1, QStringLiteral("v")}}};
    object.loadedFieldIds = {1};
    // The copy is a plain omObject, so its end doesn't free the field that the OwnedObject still
    // holds. Both lists point at the same field.
    omObject copy(object);
    QCOMPARE(copy.fields.at(0), f);
    QCOMPARE(copy.toJson(), object.toJson());
    QCOMPARE(copy.loadedFieldIds, object.loadedFieldIds);
    // Construction and assignment are kept apart so that the assignment operator runs; a combined
    // declaration would call the copy constructor again.
    omObject assigned;
    assigned = object;
    QCOMPARE(assigned.toJson(), object.toJson());
    QCOMPARE(assigned.fields.at(0), f);
}

QTEST_GUILESS_MAIN(tst_omObject)
#include "tst_omobject.moc"

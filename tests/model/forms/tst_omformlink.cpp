/*
 * Feeds link forms to a JSON reader and an XML reader and holds both to what the single writer,
 * toJson, produces. One fully filled form is spelled out in both notations, so the same expected
 * text serves the round trip and the XML test. Smaller inputs then fix the rules for absent flags,
 * id lists, unusable entries and children. Entries and children sit behind shared pointers: the
 * copy constructor and assignment share them, while omFormLink::copy clones them. Writing can also
 * change a form, because toJson may put its first entry in the list.
 */
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "tests/support/formcases.h"

#include <QtTest>

using FormCases::normal;
using FormCases::text;

namespace {

// What a new form writes, used both as expected output and as round-trip input. The flags "sc",
// "sr", "ec" and "er" have to be written when true, because an absent one reads back as false.
const QString NewForm = R"({"t":1,"id":1,"n":"A","oid":-1,"lp":true,"btn":"","etabs":"","tabs":"",
    "view":1,"tt":0,"sc":true,"sr":true,"ec":true,"er":true,"FF":[]})";

// A link form with every member away from its default.
const QString Full = R"({"t":1,"id":4,"n":"Orders","oid":9,"lp":false,"pr":"01.","g":"Sales","hrc":1,
    "btn":"1,3,4","etabs":"2","tabs":"1,2,5","tsd":"orders","view":2,"tt":1,"cfid":5,"rfid":6,
    "vfid":7,"gv":true,
    "FF":[{"id":3,"t":1,"l":1,"f":2,"ini":"Moscow"},
          {"id":4,"t":2,"f":1,"fini1_t":2,"fini1_v":10,"c_oid":7,"c_fid":8,"tot":1},
          {"id":10,"t":10,"l":1,"f":1,"ini":"[~User.Department]","fini":"Sales","goto":12},
          {"id":16,"t":26,"it":8,"l":1,"f":1,"fini":"No"},
          {"id":7,"t":5}],
    "CC":[{"n":"Lines","c_oid":20,"rel":1,"ctrl":1,"goto":21,"d_oid":22,"don_coid":23,"df_oid":24},
          {"n":"Partners","c_oid":30,"rel":2}]})";

// The same form as the older structure kept it.
const QString FullXml = R"(<f t="1" id="4" n="Orders" oid="9" lp="0" pr="01." g="Sales" hrc="" btn="1,3,4"
    etabs="2" tabs="1,2,5" tsd="orders" view="2" tt="1" cfid="5" rfid="6" vfid="7" gv="">
  <FF><e id="3" t="1" l="" f="2" ini="Moscow"/>
      <e id="4" t="2" f="1" fini1_t="2" fini1_v="10" c_oid="7" c_fid="8" tot=""/>
      <e id="10" t="10" l="" f="1" ini_usr="[Department]" fini="Sales" goto="12"/>
      <e id="16" t="26" it="8" l="" f="1" fini="No"/>
      <e id="7" t="5"/></FF>
  <CC><c n="Lines" c_oid="20" rel="1" ctrl="" goto="21" d_oid="22" don_coid="23" df_oid="24"/>
      <c n="Partners" c_oid="30" rel="2"/></CC>
</f>)";

// The type code is checked before the static cast, so null comes back both for a failed load and
// for another kind of form. The caller owns the result.
omFormLink *loaded(const QString &jsonText)
{
    omForm *form = omForm::load(FormCases::json(jsonText));
    return form && form->type == 1 ? static_cast<omFormLink *>(form) : nullptr;
}

omFormLink *loadedXml(const QString &xmlText)
{
    omForm *form = omForm::loadXml(FormCases::xml(xmlText).documentElement());
    return form && form->type == 1 ? static_cast<omFormLink *>(form) : nullptr;
}

// Keeps the list order, so comparing ids also checks the order of the entries.
QList<int> ids(const QList<omFormLinkField::Ptr> &entries)
{
    QList<int> found;
    for (const auto &entry : entries)
        found << entry->id;
    return found;
}

} // namespace

class tst_omFormLink : public QObject
{
    Q_OBJECT
private slots:
    void newFormWrites();
    void roundTrip_data();
    void roundTrip();
    void readsOlderXml();
    void absentFlagsReadFalse();
    void menuFlag_data();
    void menuFlag();
    void idLists_data();
    void idLists();
    void unusableEntriesSkipped();
    void childrenWithoutEntries_data();
    void childrenWithoutEntries();
    void firstEntryBecomesColumn();
    void firstFieldLinkBecomesColumn();
    void childDependencyTravelsWhole();

    void copyConstructorShares();
    void copyClones();
    void lookUps();
};

void tst_omFormLink::newFormWrites()
{
    omFormLink form(1, "A", -1);
    QCOMPARE(text(form.toJson()), normal(NewForm));
    omFormLink bare;
    // A default-constructed form differs from the named one only in its name, so replacing that
    // one member in the text must make the two equal.
    QCOMPARE(text(bare.toJson()), text(form.toJson()).replace("\"n\":\"A\"", "\"n\":\"\""));
}

void tst_omFormLink::roundTrip_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("defaults") << NewForm;
    QTest::newRow("every member") << Full;
    // Sets just two of the four flags, "sc" and "er". The other two must read as false and stay
    // out of the output, which shows that each flag is handled separately.
    QTest::newRow("table form flags")
        << R"({"t":1,"id":2,"n":"Grid","oid":3,"lp":true,"btn":"4","etabs":"","tabs":"8",
               "view":2,"tt":2,"cfid":1,"sc":true,"er":true,"FF":[{"id":1,"t":10,"l":1}]})";
}

void tst_omFormLink::roundTrip()
{
    QFETCH(QString, json);
    QScopedPointer<omFormLink> form(loaded(json));
    QVERIFY(form);
    QCOMPARE(text(form->toJson()), normal(json));
}

void tst_omFormLink::readsOlderXml()
{
    // The notations differ, yet must meet in one result. Empty attributes such as hrc="", gv="",
    // l="", tot="" and ctrl="" count as set, lp="0" reads as false, and ini_usr="[Department]"
    // becomes "[~User.Department]".
    QScopedPointer<omFormLink> form(loadedXml(FullXml));
    QVERIFY(form);
    QCOMPARE(text(form->toJson()), normal(Full));
}

void tst_omFormLink::absentFlagsReadFalse()
{
    // Absent does not mean the same as new. The four flags are true in a new form but false after
    // this load, while view, the column field and the menu flag do take their usual defaults.
    QScopedPointer<omFormLink> form(loaded(R"({"t":1,"id":1,"n":"A"})"));
    QVERIFY(form);
    QCOMPARE(form->columnsAscending, false);
    QCOMPARE(form->rowsAscending, false);
    QCOMPARE(form->emptyColumnsShown, false);
    QCOMPARE(form->emptyRowsShown, false);
    QCOMPARE(form->view, 1);
    QCOMPARE(form->columnFieldId, -1);
    QCOMPARE(form->inMenu, true);
}

void tst_omFormLink::menuFlag_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("inMenu");
    // The menu flag is the exception among the flags: when absent it reads as true, so a form
    // leaves the menu only if the stored data says so.
    QTest::newRow("absent") << "" << "" << true;
    QTest::newRow("off") << R"(,"lp":false)" << R"( lp="0")" << false;
    QTest::newRow("on") << R"(,"lp":true)" << R"( lp="2")" << true;
    // JSON accepts a real boolean only, so the number 1 reads as false. XML takes the number in
    // the attribute: "2" is on, and "x" has no number and is off.
    QTest::newRow("not a flag") << R"(,"lp":1)" << R"( lp="x")" << false;
}

void tst_omFormLink::menuFlag()
{
    QFETCH(QString, json);
    QFETCH(QString, xml);
    QFETCH(bool, inMenu);
    // Each snippet brings its own leading comma or blank, so an empty one leaves a valid form
    // without the flag.
    QScopedPointer<omFormLink> fromJson(loaded(R"({"t":1,"id":1,"n":"A")" + json + "}"));
    QScopedPointer<omFormLink> fromXml(loadedXml(R"(<f t="1" id="1" n="A")" + xml + "/>"));
    QVERIFY(fromJson && fromXml);
    QCOMPARE(fromJson->inMenu, inMenu);
    QCOMPARE(fromXml->inMenu, inMenu);
}

void tst_omFormLink::idLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QList<int>>("tabs");
    QTest::newRow("plain") << "1,3,4" << QList<int>{1, 3, 4} << QList<int>{1, 3, 4};
    QTest::newRow("empty and non-numbers dropped") << "1,,x,3" << QList<int>{1, 3} << QList<int>{1, 3};
    // Buttons may repeat, tabs may not: "2,2,5" stays three buttons but becomes the tabs 2 and 5.
    // The edit tabs follow the same rule as the tabs.
    QTest::newRow("repeats dropped from tabs") << "2,2,5" << QList<int>{2, 2, 5} << QList<int>{2, 5};
    QTest::newRow("empty") << "" << QList<int>() << QList<int>();
}

void tst_omFormLink::idLists()
{
    QFETCH(QString, list);
    QFETCH(QList<int>, buttons);
    QFETCH(QList<int>, tabs);
    // One call to arg fills all three places, because it replaces every occurrence of %1.
    QScopedPointer<omFormLink> fromJson(loaded(
        QString(R"({"t":1,"id":1,"n":"A","btn":"%1","tabs":"%1","etabs":"%1"})").arg(list)));
    QScopedPointer<omFormLink> fromXml(
        loadedXml(QString(R"(<f t="1" id="1" n="A" btn="%1" tabs="%1" etabs="%1"/>)").arg(list)));
    for (const omFormLink *form : {fromJson.data(), fromXml.data()}) {
        // Comes first in the loop because a failed QVERIFY leaves the test function, so the null
        // form is not dereferenced below.
        QVERIFY(form);
        QCOMPARE(form->buttons, buttons);
        QCOMPARE(form->tabs, tabs);
        QCOMPARE(form->editTabs, tabs);
    }
}

void tst_omFormLink::unusableEntriesSkipped()
{
    // Only ids 1, 5 and 6 survive. The rest fail on a type with no class (99, 20 and -1), a
    // missing id, an id of -1, or, for the bare 5, on not being an object. The XML has a comment
    // node in place of the bare number.
    QScopedPointer<omFormLink> fromJson(loaded(R"({"t":1,"id":1,"n":"A","FF":[
        {"id":1,"t":1},{"id":2,"t":99},{"t":1},{"id":-1,"t":1},{"id":3,"t":-1},5,{"id":4,"t":20},
        {"id":5,"t":26,"it":8},{"id":6,"t":3}]})"));
    QScopedPointer<omFormLink> fromXml(loadedXml(R"(<f t="1" id="1" n="A"><FF>
        <e id="1" t="1"/><e id="2" t="99"/><e t="1"/><e id="-1" t="1"/><e id="3" t="-1"/>
        <!-- note --><e id="4" t="20"/><e id="5" t="26" it="8"/><e id="6" t="3"/></FF></f>)"));
    for (const omFormLink *form : {fromJson.data(), fromXml.data()}) {
        QVERIFY(form);
        QCOMPARE(ids(form->fields), (QList<int>{1, 5, 6}));
        // Index 1 is the entry with id 5, which wraps another entry. Being kept is not enough: the
        // inner entry, described by "it", must have been built too.
        QVERIFY(qobject_cast<omFormLinkFLinkField *>(form->fields[1].data())->inner());
    }
}

void tst_omFormLink::childrenWithoutEntries_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("xml");
    QTest::newRow("empty FF") << R"({"t":1,"id":1,"n":"A","FF":[],"CC":[{"n":"Lines","c_oid":20,"rel":1}]})"
                              << R"(<f t="1" id="1" n="A"><FF/><CC><c n="Lines" c_oid="20" rel="1"/></CC></f>)";
    QTest::newRow("no FF") << R"({"t":1,"id":1,"n":"A","CC":[{"n":"Lines","c_oid":20,"rel":1}]})"
                           << R"(<f t="1" id="1" n="A"><CC><c n="Lines" c_oid="20" rel="1"/></CC></f>)";
}

// A form with children but no field entries keeps its children from load to load.
void tst_omFormLink::childrenWithoutEntries()
{
    QFETCH(QString, json);
    QFETCH(QString, xml);
    QScopedPointer<omFormLink> fromJson(loaded(json));
    QScopedPointer<omFormLink> fromXml(loadedXml(xml));
    for (const omFormLink *form : {fromJson.data(), fromXml.data()}) {
        QVERIFY(form);
        QCOMPARE(form->children.size(), 1);
        QCOMPARE(form->children[0]->name, QString("Lines"));
        QCOMPARE(form->children[0]->childObjId, 20);
        QCOMPARE(form->children[0]->relation, 1);
    }
    // Writes the form and loads it again, because children that survive one load could still be
    // lost in the next if reading them depended on the field entries.
    QScopedPointer<omFormLink> again(loaded(text(fromJson->toJson())));
    QCOMPARE(again->children.size(), 1);
}

void tst_omFormLink::firstEntryBecomesColumn()
{
    omFormLink form(1, "A", 3);
    form.fields << omFormLinkField::Ptr(omFormLinkField::create(4, 1))
                << omFormLinkField::Ptr(omFormLinkField::create(4, 2));
    // Unlike mail entries, new link entries start outside the list, so nothing needs clearing
    // first.
    QVERIFY(!form.fields[0]->inList);
    // toJson has to come before the checks on the form, since the writer itself sets the flag on
    // the first entry. The second must stay untouched, both in the form and in the text.
    const QJsonArray entries = form.toJson().value("FF").toArray();
    QVERIFY(form.fields[0]->inList);
    QVERIFY(!form.fields[1]->inList);
    QVERIFY(entries[0].toObject().contains("l"));
    QVERIFY(!entries[1].toObject().contains("l"));
}

void tst_omFormLink::firstFieldLinkBecomesColumn()
{
    omFormLink form(1, "A", 3);
    auto *link = new omFormLinkFLinkField(5);
    // The inner entry is given the same id, 5, as the entry around it.
    link->setInner(omFormLinkField::Ptr(omFormLinkField::create(1, 5)));
    form.fields << omFormLinkField::Ptr(link);
    QVERIFY(!link->inList);
    const QJsonObject entry = form.toJson().value("FF").toArray()[0].toObject();
    QCOMPARE(entry.value("l").toInt(), 1);
    QVERIFY(link->inList);
    // The flag lives in both the wrapper and its inner entry, and the writer has to set the two
    // together or they would disagree after the first save.
    QVERIFY(link->inner()->inList);
}

void tst_omFormLink::childDependencyTravelsWhole()
{
    omFormChild child;
    child.name = "Lines";
    child.childObjId = 20;
    child.dependsOnChild = 23;
    child.dataFromObjId = 24;
    // The three dependency members stand or fall with dependentObjId. While it is unset, 23 and 24
    // are not written, although "rel" appears even at -1.
    QCOMPARE(text(child.toJson()), normal(R"({"n":"Lines","c_oid":20,"rel":-1})"));

    // With the dependent object set, all three are written, including the -1 for dependsOnChild
    // that would otherwise look like a value to leave out.
    child.dependentObjId = 22;
    child.dependsOnChild = -1;
    QCOMPARE(text(child.toJson()),
             normal(R"({"n":"Lines","c_oid":20,"rel":-1,"d_oid":22,"don_coid":-1,"df_oid":24})"));
}

void tst_omFormLink::copyConstructorShares()
{
    QScopedPointer<omFormLink> source(loaded(Full));
    const omFormLink copied(*source);
    omFormLink assigned;
    assigned = *source;
    // The cast gives both list items the same pointer type, const omFormLink *. Without it the
    // type of the braced list cannot be deduced.
    for (const omFormLink *form : {&copied, static_cast<const omFormLink *>(&assigned)}) {
        // Shared pointers compare by address, so equality here means the same objects and not just
        // equal content.
        QCOMPARE(form->fields, source->fields);
        QCOMPARE(form->children, source->children);
    }
    // Destroys the source while the two copies still hold its entries, so the reads that follow
    // depend on shared ownership.
    source.reset();
    // The shared entries outlive the form they came from.
    QCOMPARE(copied.fields[0]->id, 3);
    QCOMPARE(copied.children[0]->name, QString("Lines"));
}

void tst_omFormLink::copyClones()
{
    QScopedPointer<omFormLink> source(loaded(Full));
    // An entry of a kind with no class is not copied.
    auto *label = new omFormLinkField(40);
    // The type is set by hand because create has no class for 20 and would return null.
    label->type = 20;
    source->fields << omFormLinkField::Ptr(label);

    omFormLink copied = omFormLink::copy(*source);
    QCOMPARE(ids(copied.fields), (QList<int>{3, 4, 10, 16, 7}));
    // Each clone must be a separate object. The index is the same in both lists because the entry
    // that was left out is the last one.
    for (int i = 0; i < copied.fields.size(); ++i)
        QVERIFY(copied.fields[i] != source->fields[i]);
    QVERIFY(copied.children[0] != source->children[0]);
    // Entry 3 is the wrapper with id 16. Cloning only the wrapper would leave both forms changing
    // the same inner entry.
    QVERIFY(qobject_cast<omFormLinkFLinkField *>(copied.fields[3].data())->inner()
            != qobject_cast<omFormLinkFLinkField *>(source->fields[3].data())->inner());

    // The source still lists the entry that was not copied, so it is removed before the two JSON
    // texts are compared.
    source->fields.removeLast();
    const QString before = text(source->toJson());
    QCOMPARE(text(copied.toJson()), before);

    // Changes the copy at each depth, from an entry and a wrapped inner entry to a child and a
    // plain id list. The source must still write exactly the text saved before.
    copied.fields[0]->filter = 0;
    qobject_cast<omFormLinkFLinkField *>(copied.fields[3].data())->inner()->filter = 3;
    copied.children[0]->name = "Other";
    copied.buttons.clear();
    QCOMPARE(text(source->toJson()), before);
}

void tst_omFormLink::lookUps()
{
    // Id 1 belongs to two entries and object 20 to two children, so the lookups below show that
    // the first in list order is returned.
    QScopedPointer<omFormLink> form(loaded(R"({"t":1,"id":1,"n":"A","FF":[
        {"id":1,"t":1},{"id":2,"t":2},{"id":3,"t":1},{"id":1,"t":4}],
        "CC":[{"n":"a","c_oid":20},{"n":"b","c_oid":30},{"n":"c","c_oid":20}]})"));
    QVERIFY(form);
    QCOMPARE(ids(omFormLink::fieldsOfType(form.data(), 1)), (QList<int>{1, 3}));
    QCOMPARE(ids(omFormLink::fieldsOfTypes(form.data(), {2, 4})), (QList<int>{2, 1}));
    QVERIFY(omFormLink::fieldsOfType(form.data(), 10).isEmpty());
    QCOMPARE(omFormLink::fieldById(form.data(), 1), form->fields[0]);
    QVERIFY(!omFormLink::fieldById(form.data(), 9));
    QCOMPARE(form->childByObjId(20), form->children[0]);
    QVERIFY(!form->childByObjId(40));

    // The static lookups accept a null form and return an empty list or an empty pointer.
    QVERIFY(omFormLink::fieldsOfType(nullptr, 1).isEmpty());
    QVERIFY(omFormLink::fieldsOfTypes(nullptr, {1}).isEmpty());
    QVERIFY(!omFormLink::fieldById(nullptr, 1));
}

// No test touches a widget, so a QCoreApplication is enough to run them.
QTEST_GUILESS_MAIN(tst_omFormLink)
#include "tst_omformlink.moc"

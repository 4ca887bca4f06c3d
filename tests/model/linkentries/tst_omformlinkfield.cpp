/*
 * Pins down how link entries of a form are created from a type code, read from JSON and XML,
 * written back as JSON and cloned. Most reading cases are rows of input text and expected JSON:
 * the helpers loaded() and loadedXml() build the entry, and its toJson() is compared with the
 * expected text. The NonDefault samples feed the JSON, XML and clone slots alike, so a change to
 * one sample reaches all three. The remaining slots work on entry objects directly, to show
 * resets, ownership and the inner entry of a field link.
 */
#include "model/linkentries/omformlinkcombifield.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkradiofield.h"
#include "tests/support/formcases.h"

#include <QtTest>

using FormCases::normal;
using FormCases::text;

namespace {

// Kept in the same order as the class names in createEveryKind_data(), which pairs the two lists
// by index. A code inserted here needs its class name at the same position there.
const QList<int> EntryCodes = {1, 2, 3, 4, 5, 8, 9, 10, 21, 22, 24, 25, 26, 29};

// One entry of every kind with every member away from its default.
const QStringList NonDefault = {
    R"({"id":3,"t":1,"l":1,"f":2,"ini":"Moscow"})",
    R"({"id":4,"t":2,"l":1,"f":1,"fini1_t":2,"fini1_v":10,"fini2_t":3,"fini2_v":-5,"c_oid":7,"c_fid":8,"tot":1})",
    R"({"id":5,"t":3,"l":1,"f":3,"f_l":"-7","f_u":"3"})",
    R"({"id":6,"t":4,"l":1,"f":1,"ini":"Note"})",
    R"({"id":7,"t":5})",
    R"({"id":8,"t":8,"l":1,"f":1,"fini":"Yes"})",
    R"({"id":9,"t":9,"f":2,"c_oid":11,"fla":"[a]+[b]","post_fla":"SUM"})",
    R"({"id":10,"t":10,"l":1,"f":1,"ini":"[~User.Department]","fini":"Sales","goto":12,"femp":true})",
    R"({"id":11,"t":21,"l":1,"f":1,"fini":"a;b","logic":false})",
    R"({"id":12,"t":22,"l":1,"f":3})",
    R"({"id":13,"t":24,"l":1,"f":2,"fini1_t":6,"fini1_v":1,"fini2_t":4,"fini2_v":100,"tot":1})",
    R"({"id":14,"t":25})",
    R"({"id":16,"t":26,"it":2,"f":1,"fini1_t":1,"fini1_v":3,"c_oid":2,"c_fid":5})",
    R"({"id":15,"t":29})",
};

// Goes through the static load(), which chooses the class from the "t" key and gives a null
// pointer for an entry it skips. Callers therefore check the result before using it.
omFormLinkField::Ptr loaded(const QString &jsonText)
{
    return omFormLinkField::load(FormCases::json(jsonText));
}

omFormLinkField::Ptr loadedXml(const QString &xmlText)
{
    return omFormLinkField::loadXml(FormCases::xml(xmlText).documentElement());
}

// Encodes the UTF-8 bytes of the text, so the XML rows can show their formulas in plain form.
QString base64(const QString &plain)
{
    return QString::fromLatin1(plain.toUtf8().toBase64());
}

} // namespace

class tst_omFormLinkField : public QObject
{
    Q_OBJECT
private slots:
    void createEveryKind_data();
    void createEveryKind();
    void createOtherTypes_data();
    void createOtherTypes();

    void json_data();
    void json();
    void loadSkips_data();
    void loadSkips();
    void xml_data();
    void xml();

    void numberSumIsResetOnReading();
    void multipleChoiceJoin();
    void textEntryIsNoColumn();

    void clone_data();
    void clone();
    void cloneRefusesWrongClass();
    void fieldLinkCopiesOwnTheirInnerEntry();
    void setInner();
    void fieldLinkWithoutInner();
};

void tst_omFormLinkField::createEveryKind_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("className");
    const QStringList classes = {
        "omFormLinkStringField", "omFormLinkNumberField", "omFormLinkDateField",
        "omFormLinkTextField", "omFormLinkTimeField", "omFormLinkRadioField",
        "omFormLinkCompositeField", "omFormLinkObjField", "omFormLinkCombiField",
        "omFormLinkFileField", "omFormLinkCalcField", "omFormLinkPeriodField",
        "omFormLinkFLinkField", "omFormLinkHintField"};
    // The loop runs over EntryCodes and indexes classes with the same i, so classes must not be
    // the shorter list.
    for (int i = 0; i < EntryCodes.size(); ++i)
        QTest::newRow(qPrintable(classes[i])) << EntryCodes[i] << classes[i];
}

void tst_omFormLinkField::createEveryKind()
{
    QFETCH(int, code);
    QFETCH(QString, className);
    QScopedPointer<omFormLinkField> entry(omFormLinkField::create(code, 17));
    QVERIFY(entry);
    QCOMPARE(QString(entry->metaObject()->className()), className);
    QCOMPARE(entry->id, 17);
    QCOMPARE(entry->type, code);
    // Code 4, the text entry, is the one kind here that starts outside the list; the others start
    // with inList set.
    QCOMPARE(entry->inList, code != 4);
    QCOMPARE(entry->filter, 0);
    // Without a parent nothing else deletes the entry, which is why the raw pointer from create()
    // goes into a QScopedPointer.
    QVERIFY(!entry->parent());
}

void tst_omFormLinkField::createOtherTypes_data()
{
    QTest::addColumn<int>("code");
    // Codes between and around the valid ones, such as 20 and 23, must give null and not some
    // fallback class.
    for (int code : {6, 20, 23, 27, 28, 30, 31, 0, -1, 99})
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

void tst_omFormLinkField::createOtherTypes()
{
    QFETCH(int, code);
    QVERIFY(!omFormLinkField::create(code, 17));
}

void tst_omFormLinkField::json_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // These rows expect the output to equal the input. The row name takes seven characters from
    // the "t" key on, for example "t":10, for type 10, which keeps the names distinct.
    for (const QString &entry : NonDefault)
        QTest::newRow(qPrintable("kept " + entry.mid(entry.indexOf("\"t\""), 7))) << entry << entry;

    // The key counts by its presence: "l":0 still puts the entry in the list and is written back
    // as 1.
    QTest::newRow("l by presence") << R"({"id":3,"t":1,"l":0})" << R"({"id":3,"t":1,"l":1})";
    // A string for f and a number for ini are not converted. Both members get their defaults, and
    // defaults are left out of the output.
    QTest::newRow("wrong types read as defaults")
        << R"({"id":3,"t":1,"f":"2","ini":5})" << R"({"id":3,"t":1})";
    QTest::newRow("fraction is no integer") << R"({"id":3,"t":1,"f":1.5})" << R"({"id":3,"t":1})";
    // With no f the filter is 0, and the comparison 2 with value 10 is dropped on reading or
    // writing. The date, radio and object rows below follow the same rule.
    QTest::newRow("number comparisons need a filter")
        << R"({"id":4,"t":2,"fini1_t":2,"fini1_v":10})" << R"({"id":4,"t":2})";
    // The comparison code decides whether the pair exists. Code 5 without a value is written with
    // value 0, while in the next row the value 9 without a code vanishes.
    QTest::newRow("number code without value")
        << R"({"id":4,"t":2,"f":1,"fini1_t":5})" << R"({"id":4,"t":2,"f":1,"fini1_t":5,"fini1_v":0})";
    QTest::newRow("number value without code")
        << R"({"id":4,"t":2,"f":1,"fini2_v":9})" << R"({"id":4,"t":2,"f":1})";
    // The field 8 means nothing without c_oid, so it is not written on its own.
    QTest::newRow("number sum needs its object")
        << R"({"id":4,"t":2,"c_fid":8})" << R"({"id":4,"t":2})";
    QTest::newRow("date bounds need a filter")
        << R"({"id":5,"t":3,"f_l":"-7","f_u":"3"})" << R"({"id":5,"t":3})";
    QTest::newRow("time has no filter") << R"({"id":7,"t":5,"l":1,"f":2})" << R"({"id":7,"t":5,"l":1})";
    QTest::newRow("radio value needs a filter") << R"({"id":8,"t":8,"fini":"Yes"})" << R"({"id":8,"t":8})";
    QTest::newRow("object filter needs a filter")
        << R"({"id":10,"t":10,"ini":"x","fini":"S","femp":true,"goto":12})"
        << R"({"id":10,"t":10,"ini":"x","goto":12})";
    // Here too presence decides, so "femp":false turns the empty choice on.
    QTest::newRow("object empty choice by presence")
        << R"({"id":10,"t":10,"f":2,"femp":false})" << R"({"id":10,"t":10,"f":2,"femp":true})";
    // With a filter, a missing or non-bool logic means OR, and the output states it as false.
    // Without a filter the flag stays at AND, as multipleChoiceJoin() shows.
    QTest::newRow("choice join missing is OR")
        << R"({"id":11,"t":21,"f":1})" << R"({"id":11,"t":21,"f":1,"logic":false})";
    QTest::newRow("choice join not a bool is OR")
        << R"({"id":11,"t":21,"f":1,"logic":1})" << R"({"id":11,"t":21,"f":1,"logic":false})";
    QTest::newRow("choice AND kept")
        << R"({"id":11,"t":21,"f":3,"logic":true})" << R"({"id":11,"t":21,"f":3,"logic":true})";
    QTest::newRow("calculated has no sum")
        << R"({"id":13,"t":24,"c_oid":3,"c_fid":4})" << R"({"id":13,"t":24})";
    QTest::newRow("field link of a radio")
        << R"({"id":16,"t":26,"it":8,"l":1,"f":1,"fini":"No"})"
        << R"({"id":16,"t":26,"it":8,"l":1,"f":1,"fini":"No"})";
    QTest::newRow("field link of a text")
        << R"({"id":16,"t":26,"it":4,"ini":"x"})" << R"({"id":16,"t":26,"it":4,"ini":"x"})";
    // load() still returns an entry when the inner type is missing or unusable, so the pointer
    // check in json() passes. It is the output that is empty.
    QTest::newRow("field link without inner type") << R"({"id":16,"t":26,"l":1})" << "{}";
    QTest::newRow("field link of no kind") << R"({"id":16,"t":26,"it":20,"l":1})" << "{}";
}

void tst_omFormLinkField::json()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    omFormLinkField::Ptr entry = loaded(in);
    QVERIFY(entry);
    QCOMPARE(text(entry->toJson()), normal(out));
}

// The same skipped entry is given in both formats, so that JSON and XML reading agree on what they
// refuse: a missing id or type, -1 for either, and types with no class.
void tst_omFormLinkField::loadSkips_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("xmlIn");
    QTest::newRow("no id") << R"({"t":1})" << R"(<e t="1"/>)";
    QTest::newRow("id -1") << R"({"id":-1,"t":1})" << R"(<e id="-1" t="1"/>)";
    QTest::newRow("no type") << R"({"id":3})" << R"(<e id="3"/>)";
    QTest::newRow("type -1") << R"({"id":3,"t":-1})" << R"(<e id="3" t="-1"/>)";
    QTest::newRow("type 99") << R"({"id":3,"t":99})" << R"(<e id="3" t="99"/>)";
    QTest::newRow("label") << R"({"id":3,"t":20})" << R"(<e id="3" t="20"/>)";
}

void tst_omFormLinkField::loadSkips()
{
    QFETCH(QString, in);
    QFETCH(QString, xmlIn);
    QVERIFY(!loaded(in));
    QVERIFY(!loadedXml(xmlIn));
}

// The input is XML but the expected side is JSON, since the entry is checked through toJson().
// Several rows take their expectation from NonDefault by index, so reordering that list would pair
// them with the wrong sample.
void tst_omFormLinkField::xml_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("string") << R"(<e id="3" t="1" l="" f="2" ini="Moscow"/>)"
                            << R"({"id":3,"t":1,"l":1,"f":2,"ini":"Moscow"})";
    // tot="0" must give "tot":1, because the sample at index 1 has it: the attribute counts by
    // presence, like l.
    QTest::newRow("number")
        << R"(<e id="4" t="2" l="1" f="1" fini1_t="2" fini1_v="10" fini2_t="3" fini2_v="-5" c_oid="7" c_fid="8" tot="0"/>)"
        << NonDefault[1];
    // Text that is no number reads as 0. The pair is still kept, since fini1_t is present, and
    // comes out as code 0 with value 0.
    QTest::newRow("number text is 0") << R"(<e id="4" t="2" f="1" fini1_t="x" fini1_v="y"/>)"
                                      << R"({"id":4,"t":2,"f":1,"fini1_t":0,"fini1_v":0})";
    QTest::newRow("date") << R"(<e id="5" t="3" l="" f="3" f_l="-7" f_u="3"/>)" << NonDefault[2];
    QTest::newRow("time") << R"(<e id="7" t="5" f="1"/>)" << R"({"id":7,"t":5})";
    QTest::newRow("radio") << R"(<e id="8" t="8" l="" f="1" fini="Yes"/>)" << NonDefault[5];
    // Both formulas arrive as Base64 and must come out decoded, equal to the plain texts in the
    // sample.
    QTest::newRow("composite Base64")
        << QString(R"(<e id="9" t="9" f="2" c_oid="11" fla="%1" post_fla="%2"/>)")
               .arg(base64("[a]+[b]"), base64("SUM"))
        << NonDefault[6];
    // Plain texts must survive the decoding step. "Note" is the hard case: its four letters all
    // belong to the Base64 alphabet and would decode to the bytes 36 8B 5E, which are not valid
    // UTF-8.
    QTest::newRow("composite plain texts stay")
        << R"(<e id="9" t="9" fla="[a]+[b]" post_fla="Note"/>)"
        << R"({"id":9,"t":9,"fla":"[a]+[b]","post_fla":"Note"})";
    // Five characters from the Base64 alphabet are no complete Base64 text, whose padded length is
    // a multiple of four.
    QTest::newRow("composite wrong length stays")
        << R"(<e id="9" t="9" fla="abcde"/>)" << R"({"id":9,"t":9,"fla":"abcde"})";
    // A user reference wins over ini="x" and is rewritten as [~User.Department]. The next rows
    // show that the brackets are optional and that an empty reference leaves ini alone.
    QTest::newRow("object user reference in brackets")
        << R"(<e id="10" t="10" ini="x" ini_usr="[Department]"/>)"
        << R"({"id":10,"t":10,"ini":"[~User.Department]"})";
    QTest::newRow("object user reference bare")
        << R"(<e id="10" t="10" ini_usr="Department"/>)"
        << R"({"id":10,"t":10,"ini":"[~User.Department]"})";
    QTest::newRow("object empty user reference keeps ini")
        << R"(<e id="10" t="10" ini="x" ini_usr=""/>)" << R"({"id":10,"t":10,"ini":"x"})";
    // An empty femp leaves the empty choice off here, so the attribute is not judged by presence
    // alone as l is.
    QTest::newRow("object filter user reference, no empty choice")
        << R"(<e id="10" t="10" f="1" goto="12" fini="S" fini_usr="[Boss]" femp=""/>)"
        << R"({"id":10,"t":10,"f":1,"goto":12,"fini":"[~User.Boss]"})";
    QTest::newRow("object filter reference needs a filter")
        << R"(<e id="10" t="10" fini="S" fini_usr="Boss"/>)" << R"({"id":10,"t":10})";
    // The text "0" gives AND in XML, whereas in JSON it takes the bool true to get AND with a
    // filter set.
    QTest::newRow("choice keeps AND") << R"(<e id="11" t="21" f="1" fini="a" logic="0"/>)"
                                      << R"({"id":11,"t":21,"f":1,"fini":"a","logic":true})";
    QTest::newRow("calculated")
        << R"(<e id="13" t="24" l="" f="2" fini1_t="6" fini1_v="1" fini2_t="4" fini2_v="100" tot="" c_oid="3"/>)"
        << NonDefault[10];
    QTest::newRow("field link of a radio") << R"(<e id="16" t="26" it="8" l="" f="1" fini="No"/>)"
                                           << R"({"id":16,"t":26,"it":8,"l":1,"f":1,"fini":"No"})";
}

void tst_omFormLinkField::xml()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    omFormLinkField::Ptr entry = loadedXml(in);
    QVERIFY(entry);
    QCOMPARE(text(entry->toJson()), normal(out));
}

// Reading must clear what the object held before. The input has no sum keys, so the 5 and 6 set
// here have to return to -1 and not stay behind as a stale link.
void tst_omFormLinkField::numberSumIsResetOnReading()
{
    omFormLinkNumberField entry(4);
    entry.childObjId = 5;
    entry.childFieldId = 6;
    entry.fromJson(FormCases::json(R"({"id":4,"t":2})"));
    QCOMPARE(entry.childObjId, -1);
    QCOMPARE(entry.childFieldId, -1);
}

void tst_omFormLinkField::multipleChoiceJoin()
{
    omFormLinkCombiField withFilter(11);
    withFilter.fromJson(FormCases::json(R"({"id":11,"t":21,"f":1})"));
    QCOMPARE(withFilter.logicAnd, false);

    omFormLinkCombiField withoutFilter(11);
    withoutFilter.fromJson(FormCases::json(R"({"id":11,"t":21,"logic":false})"));
    // Even an explicit false is ignored without a filter, so the flag keeps its default.
    QCOMPARE(withoutFilter.logicAnd, true);
}

void tst_omFormLinkField::textEntryIsNoColumn()
{
    QScopedPointer<omFormLinkField> entry(omFormLinkField::create(4, 6));
    QVERIFY(!entry->toJson().contains("l"));
}

void tst_omFormLinkField::clone_data()
{
    QTest::addColumn<QString>("in");
    for (const QString &entry : NonDefault)
        QTest::newRow(qPrintable(entry.mid(entry.indexOf("\"t\""), 7))) << entry;
}

void tst_omFormLinkField::clone()
{
    QFETCH(QString, in);
    omFormLinkField::Ptr source = loaded(in);
    QVERIFY(source);
    // clone() returns a raw pointer that the caller owns, hence the scoped pointer.
    QScopedPointer<omFormLinkField> copy(omFormLinkField::clone(source.data()));
    QVERIFY(copy);
    QVERIFY(copy.data() != source.data());
    // Comparing class names catches a copy made as the base class, which would lose the members of
    // the derived one.
    QCOMPARE(QString(copy->metaObject()->className()), QString(source->metaObject()->className()));
    QCOMPARE(text(copy->toJson()), normal(in));

    // The copy is independent of its source.
    copy->filter = 0;
    copy->inList = false;
    // A field link holds a second entry inside. Changing it through the copy shows whether the two
    // links share it, which the outer members alone would not reveal.
    if (auto *link = qobject_cast<omFormLinkFLinkField *>(copy.data())) {
        link->inner()->filter = 0;
        link->inner()->inList = false;
    }
    QCOMPARE(text(source->toJson()), normal(in));
}

void tst_omFormLinkField::cloneRefusesWrongClass()
{
    QVERIFY(!omFormLinkField::clone(nullptr));
    omFormLinkRadioField radio(8);
    // The object is a radio entry but now claims the number type 2. clone() must return null and
    // not treat it as the class that the type names.
    radio.type = 2;
    QVERIFY(!omFormLinkField::clone(&radio));
    omFormLinkField bare(3);
    QVERIFY(!omFormLinkField::clone(&bare));
}

void tst_omFormLinkField::fieldLinkCopiesOwnTheirInnerEntry()
{
    omFormLinkField::Ptr source = loaded(R"({"id":16,"t":26,"it":8,"l":1,"f":1,"fini":"No"})");
    auto *link = qobject_cast<omFormLinkFLinkField *>(source.data());
    QVERIFY(link);

    omFormLinkFLinkField copied(*link);
    QVERIFY(copied.inner());
    QVERIFY(copied.inner() != link->inner());
    // If the copy constructor shared the inner entry, this would turn the source's "No" into "Yes"
    // and the last comparison would fail.
    qobject_cast<omFormLinkRadioField *>(copied.inner().data())->filterInitial = "Yes";

    omFormLinkFLinkField assigned;
    // Assignment must copy the inner entry as the constructor does, and it also takes over the id
    // 16.
    assigned = *link;
    QVERIFY(assigned.inner() != link->inner());
    QCOMPARE(assigned.id, 16);
    assigned.inner()->filter = 0;

    QCOMPARE(text(link->toJson()), normal(R"({"id":16,"t":26,"it":8,"l":1,"f":1,"fini":"No"})"));
}

void tst_omFormLinkField::setInner()
{
    omFormLinkFLinkField link(16);
    QVERIFY(link.inList);

    // The first inner entry starts hidden and without a filter, and so does the outer one.
    omFormLinkField::Ptr radio(omFormLinkField::create(8, 16));
    // Set to 2 on purpose, so that the reset to 0 by setInner() can be seen.
    radio->filter = 2;
    link.setInner(radio);
    QCOMPARE(link.inner(), radio);
    QCOMPARE(link.inList, false);
    QCOMPARE(link.filter, 0);
    QCOMPARE(radio->inList, false);
    QCOMPARE(radio->filter, 0);

    // A replacement takes over the settings of the entry before it.
    radio->inList = true;
    radio->filter = 3;
    // This local hides the text() helper for the rest of the slot. A new text entry starts with
    // inList false, so the true checked below can come just from the radio before it.
    omFormLinkField::Ptr text(omFormLinkField::create(4, 16));
    link.setInner(text);
    QCOMPARE(link.inner(), text);
    QCOMPARE(text->inList, true);
    QCOMPARE(text->filter, 3);
    QCOMPARE(link.inList, true);
    QCOMPARE(link.filter, 3);

    // Null detaches and changes nothing else.
    link.setInner(omFormLinkField::Ptr());
    QVERIFY(!link.inner());
    QCOMPARE(link.inList, true);
    QCOMPARE(link.filter, 3);
}

// A link built by its constructor has no inner entry, and fromJson() does not create one from
// "it":8. With nothing to hold the filter, f is ignored and toJson() is empty. Cloning must still
// work and leave the inner pointer null.
void tst_omFormLinkField::fieldLinkWithoutInner()
{
    omFormLinkFLinkField link(16);
    link.fromJson(FormCases::json(R"({"id":16,"t":26,"it":8,"f":2})"));
    QCOMPARE(link.filter, 0);
    QVERIFY(link.toJson().isEmpty());
    QScopedPointer<omFormLinkField> copy(omFormLinkField::clone(&link));
    QVERIFY(copy);
    QVERIFY(!qobject_cast<omFormLinkFLinkField *>(copy.data())->inner());
}

QTEST_GUILESS_MAIN(tst_omFormLinkField)
#include "tst_omformlinkfield.moc"

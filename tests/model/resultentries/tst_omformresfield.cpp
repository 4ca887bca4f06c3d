/*
 * Checks form result entries mainly by round trips: an item is read with load or loadXml, written
 * with toJson and compared as compact JSON text. The rows of json_data drive the json, xml and
 * clone tests, so a new row has to hold for both readers and for cloning. The other tests look at
 * what such a round trip doesn't show, such as the class picked by the factory, items that are
 * refused, the user reference found in XML attributes, and the way a field link hands settings
 * from one inner entry to the next.
 */
#include "model/resultentries/omformresfield.h"
#include "model/resultentries/omformresflinkfield.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "tests/support/xmlfromjson.h"

#include <QScopedPointer>
#include <QtTest>

using namespace XmlFromJson;

// The nine kinds of field entry of a result form: factory, both readers,
// the writer and cloning.
class tst_omFormResField : public QObject
{
    Q_OBJECT
private slots:
    void create_data();
    void create();
    void json_data();
    void json();
    // Qt Test finds the data for a test by the name suffix "_data". These forwarding slots give
    // xml and clone the same rows as json.
    void xml_data() { json_data(); }
    void xml();
    void clone_data() { json_data(); }
    void clone();
    void skippedItems_data();
    void skippedItems();
    void userReference_data();
    void userReference();
    void setInner();
    void numberMembers();
};

// The rows give a type number and the class the factory should make for it. An empty class name
// means that create has to return null.
void tst_omFormResField::create_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::newRow("string") << 1 << "omFormResStringField";
    QTest::newRow("number") << 2 << "omFormResNumberField";
    QTest::newRow("date") << 3 << "omFormResDateField";
    QTest::newRow("radio") << 8 << "omFormResRadioField";
    QTest::newRow("composite") << 9 << "omFormResCompositeField";
    QTest::newRow("object link") << 10 << "omFormResObjField";
    QTest::newRow("multiple choice") << 21 << "omFormResCombiField";
    QTest::newRow("calculated") << 24 << "omFormResCalcField";
    QTest::newRow("field link") << 26 << "omFormResFLinkField";
    QTest::newRow("text") << 4 << "";
    QTest::newRow("time") << 5 << "";
    QTest::newRow("file") << 22 << "";
    QTest::newRow("period") << 25 << "";
    QTest::newRow("none") << 0 << "";
}

void tst_omFormResField::create()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    // create hands back a raw pointer. The scoped pointer frees the entry even when a failing
    // QVERIFY or QCOMPARE returns from the test early.
    QScopedPointer<omFormResField> entry(omFormResField::create(type, 7));
    if (className.isEmpty()) {
        QVERIFY(!entry);
        return;
    }
    QVERIFY(entry);
    // metaObject gives the runtime class behind the base pointer. A subclass without Q_OBJECT
    // would report the name of its base here.
    QCOMPARE(QString::fromLatin1(entry->metaObject()->className()), className);
    QCOMPARE(entry->type, type);
    QCOMPARE(entry->id, 7);
    // A new entry starts out shown in the list. An entry read from JSON differs: there, a missing
    // "l" means hidden.
    QCOMPARE(entry->inList, true);
    QCOMPARE(entry->filter, 0);
}

// An item of "FF" as stored, what the writer gives back after reading it,
// and what it gives after reading the same item from the older XML ("=" the same).
void tst_omFormResField::json_data()
{
    // QJsonObject keeps its keys sorted, so the expected text must list them alphabetically
    // whatever the input order: id, t, l, f comes out as f, id, l, t.
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("xmlOut");
    QTest::newRow("string with filter on a tab")
        << R"({"id":4,"t":1,"l":1,"f":3})" << R"({"f":3,"id":4,"l":1,"t":1})" << "=";
    QTest::newRow("string hidden, no filter")
        << R"({"id":4,"t":1})" << R"({"id":4,"t":1})" << "=";
    QTest::newRow("number with everything")
        << R"({"id":5,"t":2,"l":1,"f":1,"fini1_t":2,"fini1_v":10,"fini2_t":4,"fini2_v":20,"tot":2})"
        << R"({"f":1,"fini1_t":2,"fini1_v":10,"fini2_t":4,"fini2_v":20,"id":5,"l":1,"t":2,"tot":2})"
        << "=";
    // The total row doesn't depend on being shown: "tot" is written back although "l" is absent.
    QTest::newRow("number hidden keeps the total row")
        << R"({"id":5,"t":2,"tot":2})" << R"({"id":5,"t":2,"tot":2})" << "=";
    QTest::newRow("number hidden keeps a bottom total")
        << R"({"id":5,"t":2,"tot":1})" << R"({"id":5,"t":2,"tot":1})" << "=";
    // The comparison pairs belong to the filter. Without "f", the operator 3 and its value 7 are
    // both dropped on writing.
    QTest::newRow("number operator without filter")
        << R"({"id":5,"t":2,"l":1,"fini1_t":3,"fini1_v":7})" << R"({"id":5,"l":1,"t":2})" << "=";
    // An operator is enough to keep a pair. Here fini2_t is 2 with no value, so fini2_v is written
    // as 0, while the first pair, having no operator, stays out.
    QTest::newRow("number operator without value")
        << R"({"id":5,"t":2,"f":2,"fini2_t":2})"
        << R"({"f":2,"fini2_t":2,"fini2_v":0,"id":5,"t":2})" << "=";
    QTest::newRow("calculated hidden keeps the total row")
        << R"({"id":6,"t":24,"tot":2})" << R"({"id":6,"t":24,"tot":2})" << "=";
    QTest::newRow("calculated with a filter")
        << R"({"id":6,"t":24,"l":1,"f":1,"fini1_t":6,"fini1_v":-3,"tot":1})"
        << R"({"f":1,"fini1_t":6,"fini1_v":-3,"id":6,"l":1,"t":24,"tot":1})" << "=";
    // A date entry accepts an item with "f" but doesn't write the key back.
    QTest::newRow("date never filters")
        << R"({"id":7,"t":3,"l":1,"f":1})" << R"({"id":7,"l":1,"t":3})" << "=";
    QTest::newRow("radio with initial choice")
        << R"({"id":8,"t":8,"f":2,"fini":"Yes"})" << R"({"f":2,"fini":"Yes","id":8,"t":8})" << "=";
    QTest::newRow("radio initial choice without filter")
        << R"({"id":8,"t":8,"l":1,"fini":"Yes"})" << R"({"id":8,"l":1,"t":8})" << "=";
    QTest::newRow("composite")
        << R"({"id":9,"t":9,"l":1,"f":1})" << R"({"f":1,"id":9,"l":1,"t":9})" << "=";
    QTest::newRow("object link with filter and go-to")
        << R"({"id":10,"t":10,"f":1,"fini":"[~User.Manager]","goto":7})"
        << R"({"f":1,"fini":"[~User.Manager]","goto":7,"id":10,"t":10})" << "=";
    // "goto" survives without a filter, whereas "fini" needs one and is dropped.
    QTest::newRow("object link go-to without filter")
        << R"({"id":10,"t":10,"goto":7,"fini":"x"})" << R"({"goto":7,"id":10,"t":10})" << "=";
    QTest::newRow("multiple choice")
        << R"({"id":11,"t":21,"l":1,"f":3,"fini":"a;b"})"
        << R"({"f":3,"fini":"a;b","id":11,"l":1,"t":21})" << "=";
    // "it" is the type of the inner entry. Its filter, comparison and total keys sit flat in the
    // same item, beside the link's own "t" of 26.
    QTest::newRow("field link to a number")
        << R"({"id":12,"t":26,"it":2,"l":1,"f":1,"fini1_t":1,"fini1_v":5,"tot":1})"
        << R"({"f":1,"fini1_t":1,"fini1_v":5,"id":12,"it":2,"l":1,"t":26,"tot":1})" << "=";
    QTest::newRow("field link to an object link")
        << R"({"id":12,"t":26,"it":10,"f":2,"goto":3})"
        << R"({"f":2,"goto":3,"id":12,"it":10,"t":26})" << "=";
    // With no inner type, or one that has no entry class such as 4, reading still returns an
    // entry, but that entry writes an empty object.
    QTest::newRow("field link without inner type")
        << R"({"id":12,"t":26,"l":1})" << "{}" << "=";
    QTest::newRow("field link to a text field")
        << R"({"id":12,"t":26,"it":4,"l":1})" << "{}" << "=";
    // The readers differ here. "l":0 counts as present in both, so it comes back as 1. The text
    // "2" isn't a JSON number and leaves no filter, but an XML attribute is text anyway and is
    // converted to 2.
    QTest::newRow("values of the wrong kind")
        << R"({"id":4,"t":1,"l":0,"f":"2"})" << R"({"id":4,"l":1,"t":1})"
        << R"({"f":2,"id":4,"l":1,"t":1})";
}

void tst_omFormResField::json()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    omFormResField::Ptr entry = omFormResField::load(parse(in));
    QVERIFY(entry);
    QCOMPARE(compact(entry->toJson()), out);
}

void tst_omFormResField::xml()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QString, xmlOut);
    QDomDocument doc;
    omFormResField::Ptr entry = omFormResField::loadXml(element(doc, "i", parse(in)));
    QVERIFY(entry);
    // The XML side is tested for reading; the result is still written as JSON, so both formats are
    // held to one expected text.
    QCOMPARE(compact(entry->toJson()), xmlOut == "=" ? out : xmlOut);
}

void tst_omFormResField::clone()
{
    QFETCH(QString, in);
    omFormResField::Ptr entry = omFormResField::load(parse(in));
    QScopedPointer<omFormResField> copy(omFormResField::clone(entry.data()));
    QVERIFY(copy);
    QCOMPARE(copy->metaObject()->className(), entry->metaObject()->className());
    QCOMPARE(compact(copy->toJson()), compact(entry->toJson()));
    // Equal JSON wouldn't reveal an inner entry shared by both links, so the pointers are compared
    // too. The static_cast relies on the class names having matched above.
    if (auto *link = qobject_cast<omFormResFLinkField *>(copy.data())) {
        auto *source = static_cast<omFormResFLinkField *>(entry.data());
        QCOMPARE(bool(link->inner()), bool(source->inner()));
        if (link->inner()) {
            QVERIFY(link->inner() != source->inner());
            // The field link rows use filters 1 and 2, so the value 3 would show up in the source
            // if the two links shared their inner entry.
            link->inner()->filter = 3;
            QVERIFY(source->inner()->filter != 3);
        }
    }
}

// An item needs both an id and a type, and -1 counts as none. Types 5 and 99 are refused because
// no entry class exists for them.
void tst_omFormResField::skippedItems_data()
{
    QTest::addColumn<QString>("in");
    QTest::newRow("no id") << R"({"t":1,"l":1})";
    QTest::newRow("no type") << R"({"id":4})";
    QTest::newRow("id -1") << R"({"id":-1,"t":1})";
    QTest::newRow("type -1") << R"({"id":4,"t":-1})";
    QTest::newRow("time field") << R"({"id":4,"t":5})";
    QTest::newRow("unknown type") << R"({"id":4,"t":99})";
}

void tst_omFormResField::skippedItems()
{
    QFETCH(QString, in);
    QVERIFY(!omFormResField::load(parse(in)));
    QDomDocument doc;
    QVERIFY(!omFormResField::loadXml(element(doc, "i", parse(in))));
}

// "fini_usr" is turned into the bracketed "[~User.…]" form whether or not it had brackets. It
// takes precedence over "fini" unless it is empty, and it is ignored when there is no filter.
void tst_omFormResField::userReference_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("filterInitial");
    QTest::newRow("bracketed") << R"(f="1" fini="x" fini_usr="[Manager]")" << "[~User.Manager]";
    QTest::newRow("plain") << R"(f="2" fini_usr="Manager")" << "[~User.Manager]";
    QTest::newRow("empty keeps fini") << R"(f="1" fini="x" fini_usr="")" << "x";
    QTest::newRow("no filter") << R"(fini_usr="Manager")" << "";
}

void tst_omFormResField::userReference()
{
    QFETCH(QString, attributes);
    QFETCH(QString, filterInitial);
    QDomDocument doc;
    // The attributes are pasted into the element as raw XML, so a row must hold well-formed
    // attribute text.
    QVERIFY(doc.setContent(QStringLiteral(R"(<i id="3" t="10" %1/>)").arg(attributes)));
    omFormResField::Ptr entry = omFormResField::loadXml(doc.documentElement());
    auto *link = qobject_cast<omFormResObjField *>(entry.data());
    QVERIFY(link);
    QCOMPARE(link->filterInitial, filterInitial);
}

void tst_omFormResField::setInner()
{
    omFormResFLinkField link(12);
    QCOMPARE(link.inList, true);
    omFormResField::Ptr number(omFormResField::create(2, 12));
    // Both the link and the number start with inList true. Setting the first inner entry turns it
    // off for both and leaves the filter at 0.
    link.setInner(number);
    QCOMPARE(link.inList, false);
    QCOMPARE(link.filter, 0);
    QCOMPARE(number->inList, false);

    // The next inner entry takes over the settings of the one it replaces.
    number->inList = true;
    // The settings are changed on the inner entry and not on the link, which shows that setInner
    // takes them from the entry being replaced.
    number->filter = 2;
    omFormResField::Ptr calc(omFormResField::create(24, 12));
    link.setInner(calc);
    QCOMPARE(link.inner(), calc);
    QCOMPARE(calc->inList, true);
    QCOMPARE(calc->filter, 2);
    // The link follows its inner entry: its own filter becomes 2 as well.
    QCOMPARE(link.filter, 2);

    // An empty pointer removes the inner entry, after which the link writes an empty object, as
    // when it is read without "it".
    link.setInner(omFormResField::Ptr());
    QVERIFY(!link.inner());
    QCOMPARE(link.toJson(), QJsonObject());
}

void tst_omFormResField::numberMembers()
{
    // The two pairs, 5 with 3 and 1 with 9, share no number, so a swap of operator and value or of
    // first and second would fail.
    omFormResField::Ptr entry = omFormResField::load(
        parse(R"({"id":5,"t":2,"f":1,"fini1_t":5,"fini1_v":3,"fini2_t":1,"fini2_v":9,"tot":1})"));
    auto *number = qobject_cast<omFormResNumberField *>(entry.data());
    QVERIFY(number);
    QCOMPARE(number->numbers.total, 1);
    QCOMPARE(number->numbers.numberFilter.firstSign, 5);
    QCOMPARE(number->numbers.numberFilter.firstValue, 3);
    QCOMPARE(number->numbers.numberFilter.secondSign, 1);
    QCOMPARE(number->numbers.numberFilter.secondValue, 9);
    QCOMPARE(number->inList, false);
}

// The generated main creates a core application without a GUI. The moc file has to be included
// below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_omFormResField)
#include "tst_omformresfield.moc"

/*
 * Checks how result fields, their nested calculations and post-calculations are read from JSON and
 * XML and written back as JSON. Each data table with stored items serves a JSON test and an XML
 * test, with an empty expected text marking an item that the reader must refuse by returning
 * false. Further tests set members directly to check the parsing of conditions, formulas and date
 * references. Ownership is tested as well: copying a result field shares its calculation objects,
 * while clone makes new ones.
 */
#include "model/resultentries/omformrespostcalc.h"
#include "model/resultentries/omformresresfield.h"
#include "model/resultentries/omformresresfieldcalc.h"
#include "tests/support/xmlfromjson.h"

#include <QtTest>

using namespace XmlFromJson;

// Result fields with their calculations, and post-calculations.
class tst_omFormResResField : public QObject
{
    Q_OBJECT
private slots:
    void resultField_data();
    void resultField();
    // The XML test reuses the JSON rows, so a new row needs an expected result for both formats.
    void resultFieldXml_data() { resultField_data(); }
    void resultFieldXml();
    void inListInXml_data();
    void inListInXml();
    void calcMembers();
    void calcConditionInXml_data();
    void calcConditionInXml();
    void cloneOwnsCalcs();
    void postCalc_data();
    void postCalc();
    void postCalcXml_data() { postCalc_data(); }
    void postCalcXml();
    void formulaRefs_data();
    void formulaRefs();
    void dateFieldName_data();
    void dateFieldName();
};

// A stored result field, what is written after reading it and after reading
// it from the older XML ("=" the same, for there an absent "l" means shown);
// an empty output means that the item is dropped.
void tst_omFormResResField::resultField_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("xmlOut");
    // "CA" is written even when the list is empty.
    QTest::newRow("defaults")
        << R"({"id":2,"n":"Sum","l":1,"cd":1,"cp":1,"CA":[]})"
        << R"({"CA":[],"cd":1,"cp":1,"id":2,"l":1,"n":"Sum"})" << "=";
    // The XML result differs from the JSON one by the added "l":1, since this item has no "l". The
    // first calculation has no "plus" and is written without it; the second keeps it.
    QTest::newRow("every member")
        << R"({"id":3,"n":"Paid","pr":"1.","dec":2,"tot":2,"cd":4,"cp":3,"CA":[)"
           R"({"oid":7,"lfid":8,"sfid":9,"cond":"[Sum]>1","date_f":"[Date]"},)"
           R"({"oid":5,"lfid":6,"sfid":4,"plus":1}]})"
        << R"({"CA":[{"cond":"[Sum]>1","date_f":"[Date]","lfid":8,"oid":7,"sfid":9},)"
           R"({"lfid":6,"oid":5,"plus":1,"sfid":4}],"cd":4,"cp":3,"dec":2,"id":3,"n":"Paid","pr":"1.","tot":2})"
        << R"({"CA":[{"cond":"[Sum]>1","date_f":"[Date]","lfid":8,"oid":7,"sfid":9},)"
           R"({"lfid":6,"oid":5,"plus":1,"sfid":4}],"cd":4,"cp":3,"dec":2,"id":3,"l":1,"n":"Paid","pr":"1.","tot":2})";
    // An incomplete calculation is dropped on its own: the entry with oid 1 has no "sfid" and
    // goes, the one with oid 3 stays, and the field is still read. "cd" and "cp" are absent here
    // and come out as 1.
    QTest::newRow("calculation without sfid dropped")
        << R"({"id":2,"n":"S","l":1,"CA":[{"oid":1,"lfid":2},{"oid":3,"lfid":4,"sfid":5,"plus":1}]})"
        << R"({"CA":[{"lfid":4,"oid":3,"plus":1,"sfid":5}],"cd":1,"cp":1,"id":2,"l":1,"n":"S"})" << "=";
    QTest::newRow("calculation without oid dropped")
        << R"({"id":2,"n":"S","CA":[{"lfid":2,"sfid":3}]})"
        << R"({"CA":[],"cd":1,"cp":1,"id":2,"n":"S"})" << R"({"CA":[],"cd":1,"cp":1,"id":2,"l":1,"n":"S"})";
    // The field itself needs an id and a name. Without either of them the whole item is refused,
    // not just a part of it.
    QTest::newRow("no id") << R"({"n":"S","l":1})" << "" << "";
    QTest::newRow("no name") << R"({"id":2,"l":1})" << "" << "";
}

void tst_omFormResResField::resultField()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    omFormResResField field;
    const bool read = field.fromJson(parse(in));
    // The return value is compared with whether a result is expected, so a refused item passes
    // without toJson being called on a partly read field.
    QCOMPARE(read, !out.isEmpty());
    if (read)
        QCOMPARE(compact(field.toJson()), out);
}

void tst_omFormResResField::resultFieldXml()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QString, xmlOut);
    QDomDocument doc;
    omFormResResField field;
    const bool read = field.fromXml(element(doc, "i", parse(in)));
    QCOMPARE(read, !out.isEmpty());
    if (read)
        QCOMPARE(compact(field.toJson()), xmlOut == "=" ? out : xmlOut);
}

void tst_omFormResResField::inListInXml_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("inXml");
    QTest::addColumn<bool>("inJson");
    // An absent "l" gives opposite results: shown when read from XML, hidden when read from JSON.
    // With a stored 0 it is the other way round.
    QTest::newRow("absent") << "" << true << false;
    QTest::newRow("zero") << R"(l="0")" << false << true;
    QTest::newRow("one") << R"(l="1")" << true << true;
}

// The older format keeps "l" by value, the current one by presence.
void tst_omFormResResField::inListInXml()
{
    QFETCH(QString, attributes);
    QFETCH(bool, inXml);
    QFETCH(bool, inJson);
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(R"(<i id="2" n="S" %1/>)").arg(attributes)));
    omFormResResField fromXml;
    QVERIFY(fromXml.fromXml(doc.documentElement()));
    QCOMPARE(fromXml.inList, inXml);

    QJsonObject json{{"id", 2}, {"n", "S"}};
    // Builds the JSON twin of the XML attribute. The search for '1' sees just the "l" attribute,
    // because the fixed id and name aren't part of this text.
    if (!attributes.isEmpty())
        json.insert("l", attributes.contains('1') ? 1 : 0);
    omFormResResField fromJson;
    QVERIFY(fromJson.fromJson(json));
    QCOMPARE(fromJson.inList, inJson);
}

void tst_omFormResResField::calcMembers()
{
    omFormResResFieldCalc calc;
    // A new calculation adds by default, but reading an item without "plus" sets it to false. The
    // default therefore doesn't survive fromJson.
    QCOMPARE(calc.plus, true);
    QVERIFY(calc.fromJson(parse(R"({"oid":7,"lfid":8,"sfid":9,"cond":"[a]>1, [b]<2","date_f":"[D]"})")));
    QCOMPARE(calc.objId, 7);
    QCOMPARE(calc.linkFieldId, 8);
    QCOMPARE(calc.sumFieldId, 9);
    QCOMPARE(calc.plus, false);
    // Conditions are separated by commas and the blank after the comma is removed, so "[a]>1,
    // [b]<2" gives two clean parts.
    QCOMPARE(calc.splitConditions(), QStringList({"[a]>1", "[b]<2"}));
    QCOMPARE(calc.dateFieldName(), QString("D"));

    // A blank between the closing bracket and the operator isn't accepted: the text yields no
    // conditions at all.
    calc.condition = "[a] >1";
    QCOMPARE(calc.splitConditions(), QStringList());
}

// The XML reader accepts a condition either as Base64 or as plain text and must tell them apart.
// Brackets and ">" don't occur in Base64, so "[Sum]>1" can be recognised as plain.
void tst_omFormResResField::calcConditionInXml_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("condition");
    QTest::newRow("base64") << QString::fromLatin1(QByteArray("[Sum]>1").toBase64()) << "[Sum]>1";
    QTest::newRow("plain") << "[Sum]>1" << "[Sum]>1";
    // Four letters have the shape of Base64 but decode to no readable text.
    QTest::newRow("word") << "Name" << "Name";
}

void tst_omFormResResField::calcConditionInXml()
{
    QFETCH(QString, stored);
    QFETCH(QString, condition);
    QDomDocument doc;
    QDomElement item = doc.createElement("i");
    item.setAttribute("oid", 1);
    item.setAttribute("lfid", 2);
    item.setAttribute("sfid", 3);
    item.setAttribute("cond", stored);
    omFormResResFieldCalc calc;
    QVERIFY(calc.fromXml(item));
    QCOMPARE(calc.condition, condition);
    // As in JSON, an item without "plus" is read as false.
    QCOMPARE(calc.plus, false);
}

void tst_omFormResResField::cloneOwnsCalcs()
{
    omFormResResField field;
    QVERIFY(field.fromJson(parse(R"({"id":4,"n":"S","pr":"p","dec":1,"tot":1,"cd":2,"cp":2,)"
                                 R"("CA":[{"oid":1,"lfid":2,"sfid":3,"cond":"[x]>1"}]})")));
    // The copy constructor copies the list of pointers, so both fields refer to the same
    // calculation object. Changing it through one would change the other.
    const omFormResResField shared(field);
    QCOMPARE(shared.calcs.first(), field.calcs.first());

    const omFormResResField::Ptr copy = omFormResResField::clone(field);
    QCOMPARE(compact(copy->toJson()), compact(field.toJson()));
    // Equal JSON but different pointers: clone copies the calculations themselves, so the new
    // condition set on the copy below must not reach the source field.
    QVERIFY(copy->calcs.first() != field.calcs.first());
    copy->calcs.first()->condition = "[y]<2";
    QCOMPARE(field.calcs.first()->condition, QString("[x]>1"));
}

// Optional keys are left out while unset, as the first row shows: just the id and the name are
// written. As with result fields, an item without either of these is refused.
void tst_omFormResResField::postCalc_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("defaults") << R"({"id":1,"n":"M"})" << R"({"id":1,"n":"M"})";
    QTest::newRow("every member")
        << R"({"id":3,"n":"Margin","pr":"1.","dec":2,"tot":1,"fla":"[A]-[B]"})"
        << R"({"dec":2,"fla":"[A]-[B]","id":3,"n":"Margin","pr":"1.","tot":1})";
    QTest::newRow("no id") << R"({"n":"M","fla":"[A]"})" << "";
    QTest::newRow("no name") << R"({"id":1,"fla":"[A]"})" << "";
}

void tst_omFormResResField::postCalc()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    omFormResPostCalc calc;
    const bool read = calc.fromJson(parse(in));
    QCOMPARE(read, !out.isEmpty());
    if (read)
        QCOMPARE(compact(calc.toJson()), out);
}

void tst_omFormResResField::postCalcXml()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QDomDocument doc;
    omFormResPostCalc calc;
    const bool read = calc.fromXml(element(doc, "i", parse(in)));
    QCOMPARE(read, !out.isEmpty());
    if (read) {
        QCOMPARE(compact(calc.toJson()), out);
        // The full name is the prefix followed directly by the name, so "1." and "Margin" give
        // "1.Margin".
        QCOMPARE(calc.fullName(), calc.prefix + calc.name);
    }
}

// References are listed once, in order of first appearance: A is used twice but returned once. A
// bracketed function such as SUM(C) is no reference, and a bracket that isn't closed yields
// nothing.
void tst_omFormResResField::formulaRefs_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("refs");
    QTest::newRow("repeats and a function") << "[A]+[B]*[A]-[SUM(C)]" << QStringList({"A", "B"});
    QTest::newRow("unclosed") << "[A" << QStringList();
    // Empty brackets still count as a reference, with an empty name.
    QTest::newRow("empty name") << "[]+[x]" << QStringList({"", "x"});
    QTest::newRow("no names") << "2*3" << QStringList();
}

void tst_omFormResResField::formulaRefs()
{
    QFETCH(QString, formula);
    QFETCH(QStringList, refs);
    omFormResPostCalc calc;
    calc.formula = formula;
    QCOMPARE(calc.formulaRefs(), refs);
}

// The last bracketed part wins: "[Start] [End]" gives End. Text without brackets gives an empty
// name.
void tst_omFormResResField::dateFieldName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("one") << "[Date]" << "Date";
    QTest::newRow("the last") << "[Start] [End]" << "End";
    QTest::newRow("no brackets") << "Date" << "";
    // Unlike formulaRefs, this lookup doesn't skip a function; the bracket content is returned as
    // it stands.
    QTest::newRow("a function stays") << "[Start] [DAY(x)]" << "DAY(x)";
}

void tst_omFormResResField::dateFieldName()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    omFormResResFieldCalc calc;
    // The member is set directly, so the test covers the parsing of the text without a reader in
    // between.
    calc.dateField = text;
    QCOMPARE(calc.dateFieldName(), name);
}

// This executable has its own main and moc include, so it is built and run separately from the
// other test classes.
QTEST_GUILESS_MAIN(tst_omFormResResField)
#include "tst_omformresresfield.moc"

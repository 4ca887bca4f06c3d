#include "tests/support/fieldcases.h"

#include <QtTest>

// Label, group, hint, SMS and execute fields.
class tst_omLayoutFields : public QObject
{
    Q_OBJECT
private slots:
    void newFields_data();
    void newFields();
    void json_data();
    void json() { FieldCases::runJson(); }
    void xml_data();
    void xml() { FieldCases::runXml(); }
};

void tst_omLayoutFields::newFields_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("out");
    QTest::newRow("label") << 20 << R"({"id":1,"t":20,"n":"F","d":2,"tab":1})";
    QTest::newRow("group") << 31 << R"({"id":1,"t":31,"n":"F","d":2,"tab":1})";
    QTest::newRow("hint") << 29 << R"({"id":1,"t":29,"n":"F","d":1,"tab":1})";
    QTest::newRow("sms") << 27 << R"({"id":1,"t":27,"n":"F","d":2,"tab":1})";
    QTest::newRow("execute") << 28 << R"({"id":1,"t":28,"n":"F","d":2,"tab":1,"cons":1,"mode":0})";
}

void tst_omLayoutFields::newFields()
{
    QFETCH(int, type);
    QFETCH(QString, out);
    QScopedPointer<omField> field(omField::create(type, 1, "F"));
    QCOMPARE(FieldCases::compact(field->toJson()),
             FieldCases::compact(FieldMembers::parseJson(out)));
}

#define HEAD(t) R"({"id":1,"t":)" #t R"(,"n":"F","d":2,"tab":1)"
// The shared keys that layout fields may or may not write.
#define OPTIONAL R"(,"pr":"P","gr":4,"tip":"T","sl":true,"f":1)"

void tst_omLayoutFields::json_data()
{
    FieldCases::jsonColumns();
    QTest::newRow("label keeps its name")
        << R"({"id":1,"t":20,"n":"Note","d":2,"tab":1,"col":"blue")" OPTIONAL "}"
        << QVariantMap{{"name", "Note"}, {"color", "blue"}}
        << R"({"id":1,"t":20,"n":"Note","d":2,"tab":1,"pr":"P","gr":4,"sl":true,"col":"blue"})";
    QTest::newRow("group with only a background")
        << HEAD(31) R"(,"col":"grey")" OPTIONAL "}"
        << QVariantMap{{"color", "grey"}, {"backgroundCondition", ""}}
        << HEAD(31) R"(,"pr":"P","col":"grey"})";
    QTest::newRow("group conditions")
        << HEAD(31) R"(,"cnd_bg":"[A]=1","cnd_bl":"[B]=2, [C]=3","cnd_hd":"[D]=x"})"
        << QVariantMap{{"backgroundCondition", "[A]=1"}, {"blockCondition", "[B]=2, [C]=3"},
                       {"hideCondition", "[D]=x"}}
        << HEAD(31) R"(,"cnd_bg":"[A]=1","cnd_bl":"[B]=2, [C]=3","cnd_hd":"[D]=x"})";
    QTest::newRow("hint without formula")
        << HEAD(29) OPTIONAL "}" << QVariantMap{{"formula", ""}} << HEAD(29) R"(,"pr":"P"})";
    QTest::newRow("hint")
        << HEAD(29) R"(,"fla":"Call [Name]"})" << QVariantMap{{"formula", "Call [Name]"}}
        << HEAD(29) R"(,"fla":"Call [Name]"})";
    QTest::newRow("sms field id 0 is written")
        << HEAD(27) R"(,"ttf":0,"rp":"[Phone]","rg":"[O.Gate]")" OPTIONAL "}"
        << QVariantMap{{"textFid", 0}, {"dateFid", -1}, {"phone", "[Phone]"}}
        << HEAD(27) R"(,"pr":"P","gr":4,"sl":true,"ttf":0,"rp":"[Phone]","rg":"[O.Gate]"})";
    QTest::newRow("sms results")
        << HEAD(27) R"(,"dateFid":2,"timeFid":3,"resFid":4})"
        << QVariantMap{{"dateFid", 2}, {"timeFid", 3}, {"resFid", 4}}
        << HEAD(27) R"(,"dateFid":2,"timeFid":3,"resFid":4})";
    QTest::newRow("execute without cons")
        << HEAD(28) R"(,"lc":3,"mode":2)" OPTIONAL "}"
        << QVariantMap{{"showConsole", false}, {"lineCount", 3}, {"mode", 2}}
        << HEAD(28) R"(,"pr":"P","gr":4,"sl":true,"lc":3,"mode":2})";
    QTest::newRow("execute cons 0 is present")
        << HEAD(28) R"(,"cons":0})" << QVariantMap{{"showConsole", true}}
        << HEAD(28) R"(,"cons":1,"mode":0})";
    QTest::newRow("execute cons false is present")
        << HEAD(28) R"(,"cons":false})" << QVariantMap{{"showConsole", true}}
        << HEAD(28) R"(,"cons":1,"mode":0})";
}

void tst_omLayoutFields::xml_data()
{
    FieldCases::xmlColumns();
    // "SGVsbG8gd29ybGQ=" is Hello world in Base64.
    QTest::newRow("label name in Base64")
        << R"(<f id="1" t="20" n="SGVsbG8gd29ybGQ=" col="red"/>)"
        << QVariantMap{{"name", "Hello world"}, {"color", "red"}};
    QTest::newRow("label plain name")
        << R"(<f id="1" t="20" n="Note"/>)" << QVariantMap{{"name", "Note"}};
    QTest::newRow("group")
        << R"(<f id="1" t="31" n="G" col="grey" cnd_bg="W0FdPjE=" cnd_bl="b" cnd_hd="h"/>)"
        << QVariantMap{{"color", "grey"}, {"backgroundCondition", "W0FdPjE="},
                       {"blockCondition", "b"}, {"hideCondition", "h"}};
    QTest::newRow("hint in Base64")
        << R"(<f id="1" t="29" n="H" fla="SGVsbG8gd29ybGQ="/>)"
        << QVariantMap{{"formula", "Hello world"}};
    QTest::newRow("sms")
        << R"(<f id="1" t="27" n="S" rp="[P]" rg="[G]" ttf="1" dateFid="2" timeFid="3" resFid="x"/>)"
        << QVariantMap{{"phone", "[P]"}, {"gateway", "[G]"}, {"textFid", 1}, {"dateFid", 2},
                       {"timeFid", 3}, {"resFid", 0}};
    QTest::newRow("execute with console")
        << R"(<f id="1" t="28" n="E" cons="0" lc="2" mode="1"/>)"
        << QVariantMap{{"showConsole", true}, {"lineCount", 2}, {"mode", 1}};
    QTest::newRow("execute without console")
        << R"(<f id="1" t="28" n="E"/>)" << QVariantMap{{"showConsole", false}};
}

QTEST_GUILESS_MAIN(tst_omLayoutFields)
#include "tst_omlayoutfields.moc"

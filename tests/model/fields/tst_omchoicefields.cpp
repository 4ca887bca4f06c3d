#include "tests/support/fieldcases.h"

#include <QtTest>

// Radio, multiple-choice, file and paint fields.
class tst_omChoiceFields : public QObject
{
    Q_OBJECT
private slots:
    void json_data();
    void json() { FieldCases::runJson(); }
    void xml_data();
    void xml() { FieldCases::runXml(); }
    void filterKeysNeedTheFilterKey();
};

#define HEAD FIELD_ENTRY

void tst_omChoiceFields::json_data()
{
    FieldCases::jsonColumns();
    QTest::newRow("new radio")
        << HEAD(8) "}" << QVariantMap{{"variants", QStringList{""}}, {"view", 0}}
        << HEAD(8) R"(,"var":"","v":0,"stl":0})";
    QTest::newRow("radio keeps empty choices")
        << HEAD(8) R"(,"var":"a,,b","v":1,"stl":1,"ini":"a","copy":"[A]"})"
        << QVariantMap{{"variants", QStringList{"a", "", "b"}}, {"initialValue", "a"}}
        << HEAD(8) R"(,"var":"a,,b","v":1,"stl":1,"ini":"a","copy":"[A]"})";
    QTest::newRow("radio filter with empty start value")
        << HEAD(8) R"(,"var":"a","f":1})" << QVariantMap{{"filter", 1}, {"filterInitial", ""}}
        << HEAD(8) R"(,"var":"a","v":0,"stl":0,"f":1,"fini":""})";
    QTest::newRow("radio without filter")
        << HEAD(8) R"(,"var":"a","fini":"b","p_in":"x","p_out":"y"})"
        << QVariantMap{{"filterInitial", ""}, {"paramIn", ""}, {"paramOut", "y"}}
        << HEAD(8) R"(,"var":"a","v":0,"stl":0,"p_out":"y"})";
    QTest::newRow("new multiple choice")
        << HEAD(21) "}" << QVariantMap{{"variants", QStringList()}, {"logic", true}}
        << HEAD(21) R"(,"var":""})";
    QTest::newRow("multiple choice drops empty items")
        << HEAD(21) R"(,"var":"a,,b,","ini":"a","logic":false})"
        << QVariantMap{{"variants", QStringList{"a", "b"}}, {"filterInitial", ""}, {"logic", true}}
        << HEAD(21) R"(,"var":"a,b"})";
    QTest::newRow("multiple choice filter without logic")
        << HEAD(21) R"(,"var":"a","f":1,"ini":"a"})"
        << QVariantMap{{"logic", false}, {"filterInitial", "a"}}
        << HEAD(21) R"(,"var":"a","f":1,"ini":"a","logic":false})";
    QTest::newRow("multiple choice logic not a Boolean")
        << HEAD(21) R"(,"f":2,"logic":1})" << QVariantMap{{"logic", false}}
        << HEAD(21) R"(,"var":"","f":2,"ini":"","logic":false})";
    QTest::newRow("multiple choice logic true")
        << HEAD(21) R"(,"f":2,"logic":true})" << QVariantMap{{"logic", true}}
        << HEAD(21) R"(,"var":"","f":2,"ini":"","logic":true})";
    QTest::newRow("file writes neither group nor tip")
        << HEAD(22) R"(,"f":3,"gr":2,"tip":"T","sl":true,"pr":"P"})"
        << QVariantMap{{"filter", 3}, {"group", 2}, {"tip", "T"}}
        << HEAD(22) R"(,"f":3,"sl":true,"pr":"P"})";
    QTest::newRow("paint")
        << HEAD(23) R"(,"col":"red","fla":"[A]>1","tip":"T","sl":true,"gr":2,"fid":3,"cond":1,"val":"x"})"
        << QVariantMap{{"color", "red"}, {"formula", "[A]>1"}, {"conditionField", -1},
                       {"conditionOp", 5}, {"conditionValue", ""}}
        << HEAD(23) R"(,"col":"red","fla":"[A]>1","tip":"T"})";
}

#define EL FIELD_ELEMENT

void tst_omChoiceFields::xml_data()
{
    FieldCases::xmlColumns();
    // "YSwsYg==" is a,,b and "SGVsbG8=" Hello in Base64.
    QTest::newRow("radio with filter")
        << EL(8) R"(var="YSwsYg==" v="1" stl="1" f="1" ini="SGVsbG8=" p_in="r" p_out="s" copy="[A]"/>)"
        << QVariantMap{{"variants", QStringList{"a", "", "b"}}, {"view", 1}, {"style", 1},
                       {"filter", 1}, {"filterInitial", "Hello"}, {"initialValue", ""},
                       {"paramIn", "r"}, {"paramOut", "s"}, {"copySource", "[A]"}};
    QTest::newRow("radio without filter ignores ini")
        << EL(8) R"(var="a,b" ini="x" p_in="r"/>)"
        << QVariantMap{{"variants", QStringList{"a", "b"}}, {"filterInitial", ""},
                       {"paramIn", ""}, {"initialValue", ""}};
    QTest::newRow("radio without choices")
        << EL(8) "/>" << QVariantMap{{"variants", QStringList{""}}};
    QTest::newRow("multiple choice with filter")
        << EL(21) R"(var="YSwsYg==" f="2" ini="SGVsbG8=" logic=""/>)"
        << QVariantMap{{"variants", QStringList{"a", "b"}}, {"filter", 2},
                       {"filterInitial", "Hello"}, {"logic", true}};
    QTest::newRow("multiple choice filter without logic")
        << EL(21) R"(var="a" f="1"/>)" << QVariantMap{{"logic", false}};
    QTest::newRow("multiple choice without filter")
        << EL(21) R"(var="a" ini="x" logic=""/>)"
        << QVariantMap{{"logic", true}, {"filterInitial", ""}};
    QTest::newRow("file") << EL(22) R"(f="3"/>)" << QVariantMap{{"filter", 3}};
    QTest::newRow("paint in the older form")
        << EL(23) R"(col="red" fid="7" cond="2" val="10"/>)"
        << QVariantMap{{"color", "red"}, {"conditionField", 7}, {"conditionOp", 2},
                       {"conditionValue", "10"}, {"formula", ""}};
    QTest::newRow("paint without fid ignores the older condition")
        << EL(23) R"(cond="2" val="10" fla="W0FdPjE="/>)"
        << QVariantMap{{"conditionField", -1}, {"conditionOp", 5}, {"conditionValue", ""},
                       {"formula", "[A]>1"}};
}

// The filter's own keys are neither read without "f" nor lost with it.
void tst_omChoiceFields::filterKeysNeedTheFilterKey()
{
    omRadioField radio(1, "R");
    radio.filterInitial = "kept";
    radio.paramIn = "kept";
    radio.fromJson(FieldMembers::parseJson(R"({"var":"a","fini":"b","p_in":"c"})"));
    QCOMPARE(radio.filterInitial, QString("kept"));
    QCOMPARE(radio.paramIn, QString("kept"));

    QScopedPointer<omField> paint(FieldMembers::readXml(
        R"(<f id="1" t="23" n="P" col="red" fid="7" cond="2" val="10"/>)"));
    QCOMPARE(FieldCases::compact(paint->toJson()),
             FieldCases::compact(FieldMembers::parseJson(
                 R"({"id":1,"t":23,"n":"P","d":2,"tab":0,"col":"red"})")));
}

QTEST_GUILESS_MAIN(tst_omChoiceFields)
#include "tst_omchoicefields.moc"

#include "tests/support/fieldcases.h"

#include <QtTest>

// Object-link, field-link, composite, calculated and condition fields.
class tst_omLinkFields : public QObject
{
    Q_OBJECT
private slots:
    void json_data();
    void json() { FieldCases::runJson(); }
    void xml_data();
    void xml() { FieldCases::runXml(); }
    void formulaRefs_data();
    void formulaRefs();
};

#define HEAD FIELD_ENTRY

void tst_omLinkFields::json_data()
{
    FieldCases::jsonColumns();
    QTest::newRow("link without object nor filter")
        << HEAD(10) R"(,"def":"5","ini":"x","p_in":"y"})"
        << QVariantMap{{"linkedObjectId", -1}, {"defaultValue", "5"}, {"filterInitial", ""},
                       {"paramIn", ""}, {"inLink", false}}
        << HEAD(10) "}";
    QTest::newRow("link in_link 0 is present")
        << HEAD(10) R"(,"in_link":0,"oid":4})"
        << QVariantMap{{"inLink", true}, {"linkedObjectId", 4}, {"defaultValue", ""}}
        << HEAD(10) R"(,"in_link":1,"oid":4,"def":""})";
    QTest::newRow("link with filter and every key")
        << HEAD(10) R"(,"f":2,"p_in":"r","p_out":"s","oid":4,"def":"7","bl_fid":3,"copy":"[O.F]"})"
        << QVariantMap{{"filter", 2}, {"filterInitial", ""}, {"paramIn", "r"}, {"paramOut", "s"},
                       {"backlinkFieldId", 3}, {"copySource", "[O.F]"}}
        << HEAD(10) R"(,"f":2,"ini":"","p_in":"r","p_out":"s","oid":4,"def":"7","bl_fid":3,"copy":"[O.F]"})";
    QTest::newRow("field link with one id")
        << HEAD(26) R"(,"olfid":4})"
        << QVariantMap{{"linkFieldId", 4}, {"shownFieldId", -1}}
        << HEAD(26) "}";
    QTest::newRow("field link with both ids")
        << HEAD(26) R"(,"olfid":4,"fidlo":6,"p_out":"x"})"
        << QVariantMap{{"linkFieldId", 4}, {"shownFieldId", 6}, {"paramOut", "x"}}
        << HEAD(26) R"(,"olfid":4,"fidlo":6,"p_out":"x"})";
    QTest::newRow("composite")
        << HEAD(9) R"(,"f":1,"fla":"[A] [B]"})"
        << QVariantMap{{"filter", 1}, {"formula", "[A] [B]"}}
        << HEAD(9) R"(,"f":1,"fla":"[A] [B]"})";
    QTest::newRow("new composite") << HEAD(9) "}" << QVariantMap{{"formula", ""}} << HEAD(9) "}";
    QTest::newRow("calc date drops decimals")
        << HEAD(24) R"(,"res":2,"dec":3})"
        << QVariantMap{{"resultKind", 2}, {"decimals", 3}}
        << HEAD(24) R"(,"res":2})";
    QTest::newRow("calc number without decimals")
        << HEAD(24) R"(,"dec":0,"sc":0})"
        << QVariantMap{{"resultKind", 1}, {"decimals", 0}, {"showCalculation", true}}
        << HEAD(24) R"(,"res":1,"sc":1})";
    QTest::newRow("calc wrong kinds")
        << HEAD(24) R"(,"dec":"2","suf":3,"res":1.5})"
        << QVariantMap{{"decimals", 0}, {"suffix", ""}, {"resultKind", 0}}
        << HEAD(24) R"(,"res":0})";
    QTest::newRow("condition of another action")
        << HEAD(30) R"(,"tip":"T","gr":2,"sl":true,"pr":"P","cond":"[A]>1","et":3,"ass_to":"[B]","b_m":"no"})"
        << QVariantMap{{"action", 3}, {"assignTo", ""}, {"blockMessage", ""}, {"active", true}}
        << HEAD(30) R"(,"pr":"P","a":true,"cond":"[A]>1","et":3})";
    QTest::newRow("condition assigning without keys")
        << HEAD(30) R"(,"a":1,"et":1})"
        << QVariantMap{{"active", false}, {"assignTo", ""}, {"assignValue", ""}}
        << HEAD(30) R"(,"a":false,"et":1,"ass_to":"","ass_val":""})";
    QTest::newRow("condition blocking")
        << HEAD(30) R"(,"a":true,"et":2,"b_m":"Closed","ass_val":"x"})"
        << QVariantMap{{"blockMessage", "Closed"}, {"assignValue", ""}}
        << HEAD(30) R"(,"a":true,"et":2,"b_m":"Closed"})";
    QTest::newRow("new condition")
        << R"({"id":1,"t":30,"n":"F","d":2,"tab":1})"
        << QVariantMap{{"active", true}, {"action", 1}}
        << R"({"id":1,"t":30,"n":"F","d":2,"tab":1,"a":true,"et":1,"ass_to":"","ass_val":""})";
}

#define EL FIELD_ELEMENT

void tst_omLinkFields::xml_data()
{
    FieldCases::xmlColumns();
    // "SGVsbG8=" is Hello in Base64.
    QTest::newRow("link with filter")
        << EL(10) R"(oid="3" in_link="" def="SGVsbG8=" bl_fid="x" f="1" ini="SGVsbG8=" p_in="r" p_out="s" copy="[A]"/>)"
        << QVariantMap{{"linkedObjectId", 3}, {"inLink", true}, {"defaultValue", "Hello"},
                       {"backlinkFieldId", 0}, {"filter", 1}, {"filterInitial", "Hello"},
                       {"paramIn", "r"}, {"paramOut", "s"}, {"copySource", "[A]"}};
    QTest::newRow("link without filter ignores its keys")
        << EL(10) R"(def="Hi" ini="x" p_in="r"/>)"
        << QVariantMap{{"inLink", false}, {"defaultValue", "Hi"}, {"filterInitial", ""},
                       {"paramIn", ""}, {"linkedObjectId", -1}};
    QTest::newRow("field link")
        << EL(26) R"(olfid="4" fidlo="6" p_out="x"/>)"
        << QVariantMap{{"linkFieldId", 4}, {"shownFieldId", 6}, {"paramOut", "x"}};
    QTest::newRow("composite in Base64")
        << EL(9) R"(f="2" fla="W0FdIFtCXQ=="/>)"
        << QVariantMap{{"filter", 2}, {"formula", "[A] [B]"}};
    QTest::newRow("calc")
        << EL(24) R"(res="3" dec="2" suf="h" fla="[A]+1" sc=""/>)"
        << QVariantMap{{"resultKind", 3}, {"decimals", 2}, {"suffix", "h"},
                       {"formula", "[A]+1"}, {"showCalculation", true}};
    QTest::newRow("calc without sc")
        << EL(24) R"(fla="W0FdKjI="/>)"
        << QVariantMap{{"showCalculation", false}, {"formula", "[A]*2"}};
    QTest::newRow("condition from fla")
        << EL(30) R"(fla="W0FdPjE=" cond="ignored" a="0" et="1" ass_to="[B]"/>)"
        << QVariantMap{{"condition", "[A]>1"}, {"active", false}, {"action", 1},
                       {"assignTo", "[B]"}, {"assignValue", ""}};
    QTest::newRow("condition blocking")
        << EL(30) R"(a="2" et="2" b_m="Closed" ass_to="[B]"/>)"
        << QVariantMap{{"active", true}, {"blockMessage", "Closed"}, {"assignTo", ""}};
}

void tst_omLinkFields::formulaRefs_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("refs");
    QTest::newRow("repeats and calls")
        << "[Price]*[Qty]+[Price]-[sum(x)]" << QStringList{"Price", "Qty"};
    QTest::newRow("none") << "1+2" << QStringList();
    QTest::newRow("unclosed") << "[A]+[B" << QStringList{"A"};
    QTest::newRow("close before open") << "]x[A]" << QStringList{"A"};
    QTest::newRow("empty name") << "[]+[O.F]" << QStringList{"", "O.F"};
}

void tst_omLinkFields::formulaRefs()
{
    QFETCH(QString, formula);
    QFETCH(QStringList, refs);
    omCalcField calc(1, "C");
    calc.formula = formula;
    QCOMPARE(calc.formulaRefs(), refs);
}

QTEST_GUILESS_MAIN(tst_omLinkFields)
#include "tst_omlinkfields.moc"

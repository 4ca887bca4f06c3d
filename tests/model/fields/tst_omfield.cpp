#include "tests/support/fieldcases.h"

#include "core/enums.h"

#include <QtTest>

using FieldMembers::readJson;

namespace {

const QList<int> AllCodes = {1, 2, 3, 4, 5, 8, 9, 10, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

// Members that name the field rather than hold a setting.
const QStringList Identity = {"class", "id", "name", "type"};

QVariantMap defaultsOf(int type)
{
    QScopedPointer<omField> fresh(omField::create(type, 1, "Name"));
    return FieldMembers::of(fresh.data());
}

} // namespace

class tst_omField : public QObject
{
    Q_OBJECT
private slots:
    void createEveryCode_data();
    void createEveryCode();
    void createOtherCodes_data();
    void createOtherCodes();
    void fieldsAreBareQObjects();

    void commonJson_data();
    void commonJson() { FieldCases::runJson(); }
    void commonXml_data();
    void commonXml() { FieldCases::runXml(); }
    void nameQuotesBecomeApostrophes();
    void newFieldWritesOnlyItsKeys();

    void typeTests_data();
    void typeTests();
    void fieldTests();
    void fullName();

    void nonDefault_data();
    void roundTrip();
    void roundTrip_data() { nonDefault_data(); }
    void cloneCopiesWhatTheClassKeeps();
    void cloneCopiesWhatTheClassKeeps_data() { nonDefault_data(); }
    void cloneRefusesMismatchedType();
};

void tst_omField::createEveryCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("className");
    const QStringList classes = {
        "omStringField", "omNumberField", "omDateField", "omTextField", "omTimeField",
        "omRadioField", "omCompositeField", "omObjLinkField", "omLabelField", "omCombiField",
        "omFileField", "omPaintField", "omCalcField", "omPeriodField", "omFieldLinkField",
        "omSMSField", "omExecField", "omHintField", "omConditionField", "omGroupField"};
    for (int i = 0; i < AllCodes.size(); ++i)
        QTest::newRow(qPrintable(QString::number(AllCodes[i]))) << AllCodes[i] << classes[i];
}

void tst_omField::createEveryCode()
{
    QFETCH(int, code);
    QFETCH(QString, className);
    QScopedPointer<omField> field(omField::create(code, 3, "Sum"));
    QVERIFY(field);
    const QVariantMap members = FieldMembers::of(field.data());
    QCOMPARE(members.value("class").toString(), className);
    QCOMPARE(field->id, 3);
    QCOMPARE(field->name, QString("Sum"));
    QCOMPARE(field->type, code);
    QVERIFY(!field->parent());

    QScopedPointer<omField> copy(omField::clone(field.data()));
    QVERIFY(copy);
    QCOMPARE(FieldMembers::of(copy.data()), members);
}

void tst_omField::createOtherCodes_data()
{
    QTest::addColumn<int>("code");
    for (int code : {-1, 0, 6, 7, 11, 19, 32, 100})
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

void tst_omField::createOtherCodes()
{
    QFETCH(int, code);
    QVERIFY(!omField::create(code, 1, "A"));
    omField bare(1, "A");
    bare.type = code;
    QVERIFY(!omField::clone(&bare));
}

void tst_omField::fieldsAreBareQObjects()
{
    omField bare;
    QCOMPARE(bare.id, -1);
    QCOMPARE(bare.type, -1);
    QVERIFY(bare.toJson().isEmpty());
    QScopedPointer<omField> group(omField::create(Enums::FT_Group, 3, "G"));
    QCOMPARE(group->metaObject()->className(), "omField");
    QCOMPARE(qobject_cast<omField *>(static_cast<QObject *>(group.data())), group.data());
}

void tst_omField::commonJson_data()
{
    FieldCases::jsonColumns();
    QTest::newRow("missing keys")
        << R"({"id":1,"t":1,"n":"A"})"
        << QVariantMap{{"display", 2}, {"tab", 0}, {"group", -1}, {"filter", 0},
                       {"prefix", ""}, {"sameLine", false}}
        << R"({"id":1,"t":1,"n":"A","d":2,"tab":0,"sub":1})";
    QTest::newRow("all present")
        << R"({"id":2,"t":1,"n":"A","d":3,"tab":8,"f":1,"pr":"P.","gr":4,"tip":"T","sl":1})"
        << QVariantMap{{"display", 3}, {"tab", 8}, {"filter", 1}, {"prefix", "P."},
                       {"group", 4}, {"tip", "T"}, {"sameLine", true}}
        << R"({"id":2,"t":1,"n":"A","d":3,"tab":8,"f":1,"pr":"P.","gr":4,"tip":"T","sl":true,"sub":1})";
    QTest::newRow("sl false is present")
        << R"({"id":1,"t":1,"n":"A","d":1,"tab":1,"sl":false})"
        << QVariantMap{{"sameLine", true}}
        << R"({"id":1,"t":1,"n":"A","d":1,"tab":1,"sl":true,"sub":1})";
    QTest::newRow("wrong kinds")
        << R"({"id":1,"t":1,"n":"A","d":"3","tab":2.5,"gr":true,"pr":5,"tip":[1],"f":null})"
        << QVariantMap{{"display", 0}, {"tab", 0}, {"group", 0}, {"prefix", ""},
                       {"tip", ""}, {"filter", 0}}
        << R"({"id":1,"t":1,"n":"A","d":0,"tab":0,"gr":0,"sub":1})";
}

void tst_omField::commonXml_data()
{
    FieldCases::xmlColumns();
    QTest::newRow("missing attributes")
        << R"(<f id="1" t="1" n="A"/>)"
        << QVariantMap{{"display", 2}, {"tab", 0}, {"group", -1}, {"filter", 0},
                       {"prefix", ""}, {"sameLine", false}, {"tip", ""}};
    QTest::newRow("present")
        << R"(<f id="1" t="1" n="A" d="3" tab="x" gr="4" pr="A." f="2" sl="0" tip="plain"/>)"
        << QVariantMap{{"display", 3}, {"tab", 0}, {"group", 4}, {"filter", 2},
                       {"prefix", "A."}, {"sameLine", true}, {"tip", "plain"}};
    QTest::newRow("tip in Base64")
        << R"(<f id="1" t="1" n="A" tip="SGVsbG8gd29ybGQ="/>)"
        << QVariantMap{{"tip", "Hello world"}};
    QTest::newRow("tip outside the alphabet")
        << R"(<f id="1" t="1" n="A" tip="Hi!!"/>)" << QVariantMap{{"tip", "Hi!!"}};
    QTest::newRow("tip of a length not a multiple of 4")
        << R"(<f id="1" t="1" n="A" tip="SGVsbG8"/>)" << QVariantMap{{"tip", "SGVsbG8"}};
    QTest::newRow("tip a plain word of four letters")
        << R"(<f id="1" t="1" n="A" tip="Note"/>)" << QVariantMap{{"tip", "Note"}};
}

void tst_omField::nameQuotesBecomeApostrophes()
{
    QScopedPointer<omField> field(omField::create(Enums::FT_Number, 1, R"(The "big" one)"));
    QCOMPARE(field->toJson().value("n").toString(), QString("The ''big'' one"));
    QCOMPARE(field->name, QString("The ''big'' one"));
}

void tst_omField::newFieldWritesOnlyItsKeys()
{
    QScopedPointer<omField> field(omField::create(Enums::FT_File, 4, "Docs"));
    QCOMPARE(FieldCases::compact(field->toJson()),
             FieldCases::compact(FieldMembers::parseJson(
                 R"({"id":4,"t":22,"d":1,"tab":1,"n":"Docs"})")));
}

void tst_omField::typeTests_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QList<int>>("trueCodes");
    // The "none of" tests hold for codes without a class as well.
    auto allBut = [](QList<int> excluded) {
        QList<int> codes;
        for (int code = -1; code <= 33; ++code)
            if (!excluded.contains(code))
                codes << code;
        return codes;
    };
    QTest::newRow("isValueType") << "isValueType" << allBut({20, 23, 27, 30, 31});
    QTest::newRow("isOwnValueType") << "isOwnValueType" << allBut({20, 23, 26, 27, 29, 30, 31});
    QTest::newRow("isSimpleType") << "isSimpleType" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("isExportable") << "isExportable" << allBut({20, 23, 27, 29, 30, 31});
    QTest::newRow("isImportable") << "isImportable" << QList<int>{1, 2, 3, 4, 5, 8, 10, 21};
    QTest::newRow("isShownInCard") << "isShownInCard" << allBut({23, 29, 30, 31});
    QTest::newRow("isSortable") << "isSortable" << QList<int>{1, 2, 3, 5, 8, 9, 10, 22, 24};
    QTest::newRow("isCalcArgument") << "isCalcArgument" << QList<int>{2, 3, 5, 10, 24};
    QTest::newRow("isGroupable") << "isGroupable" << allBut({22, 23, 29, 30, 31});
    QTest::newRow("isLinkFormColumnType") << "isLinkFormColumnType"
                                          << allBut({4, 20, 22, 23, 29, 30, 31});
    QTest::newRow("isFieldLinkSource") << "isFieldLinkSource" << allBut({20, 22, 23, 29, 30, 31});
    QTest::newRow("isBasicColumnType") << "isBasicColumnType" << QList<int>{1, 2, 3, 8, 9, 10};
}

void tst_omField::typeTests()
{
    QFETCH(QString, test);
    QFETCH(QList<int>, trueCodes);
    const QMap<QString, std::function<bool(int)>> tests = {
        {"isValueType", omField::isValueType},
        {"isOwnValueType", omField::isOwnValueType},
        {"isSimpleType", omField::isSimpleType},
        {"isExportable", omField::isExportable},
        {"isImportable", omField::isImportable},
        {"isShownInCard", omField::isShownInCard},
        {"isSortable", omField::isSortable},
        {"isCalcArgument", omField::isCalcArgument},
        {"isGroupable", omField::isGroupable},
        {"isLinkFormColumnType", omField::isLinkFormColumnType},
        {"isFieldLinkSource", [](int t) { omField f; f.type = t; return f.isFieldLinkSource(); }},
        {"isBasicColumnType", [](int t) { omField f; f.type = t; return f.isBasicColumnType(); }},
    };
    const auto answer = tests.value(test);
    for (int code = -1; code <= 33; ++code)
        QVERIFY2(answer(code) == trueCodes.contains(code), qPrintable(QString::number(code)));
}

void tst_omField::fieldTests()
{
    omObjLinkField link(1, "L");
    QVERIFY(!omField::isInLink(&link));
    link.inLink = true;
    QVERIFY(omField::isInLink(&link));
    QVERIFY(!omField::isInLink(nullptr));

    omCalcField calc(2, "C");
    QVERIFY(omField::isNumericValued(&calc));
    calc.resultKind = 2;
    QVERIFY(!omField::isNumericValued(&calc));
    for (int code : {2, 8, 9, 10}) {
        QScopedPointer<omField> f(omField::create(code, 1, "N"));
        QVERIFY(omField::isNumericValued(f.data()));
    }
    omStringField text(3, "S");
    QVERIFY(!omField::isNumericValued(&text));

    omTextField lines(4, "T");
    omExecField exec(5, "E");
    QVERIFY(omField::hasAutoLineCount(&lines));
    QVERIFY(omField::hasAutoLineCount(&exec));
    lines.lineCount = 3;
    exec.lineCount = 2;
    QVERIFY(!omField::hasAutoLineCount(&lines));
    QVERIFY(!omField::hasAutoLineCount(&exec));
    QVERIFY(!omField::hasAutoLineCount(&text));

    omRadioField radio(6, "R");
    QVERIFY(omField::isWideControl(&radio, false));
    QVERIFY(!omField::isWideControl(&radio, true));
    radio.view = 1;
    QVERIFY(omField::isWideControl(&radio, false));
    QVERIFY(omField::isWideControl(&radio, true));
    for (int code : AllCodes) {
        if (code == Enums::FT_Radio)
            continue;
        QScopedPointer<omField> f(omField::create(code, 1, "W"));
        const bool wide = QList<int>{1, 4, 9, 10, 21, 22, 25, 27, 28}.contains(code);
        QVERIFY2(omField::isWideControl(f.data(), true) == wide, qPrintable(QString::number(code)));
        QVERIFY2(omField::isWideControl(f.data(), false) == wide, qPrintable(QString::number(code)));
    }
}

void tst_omField::fullName()
{
    omStringField field(1, "Sum");
    QCOMPARE(field.fullName(), QString("Sum"));
    field.prefix = "A.";
    QCOMPARE(field.fullName(), QString("A.Sum"));
}

// One entry per class and mode with every setting away from its default,
// except the members named as staying at the default (outside the entry's
// mode, or never read from JSON); and the members a copy leaves at defaults.
void tst_omField::nonDefault_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("atDefault");
    QTest::addColumn<QStringList>("notCopied");
    const QString all = R"("id":1,"n":"Name","d":3,"tab":4,"pr":"P.","gr":7,"tip":"Tip","sl":true,)";
    const QString noFilter = "filter";
    QTest::newRow("string")
        << "{" + all + R"("t":1,"f":1,"sub":3,"def":"x","mask":"000","regex":"\\d+","unq":"1","afit":true,"cw":120,"copy":"[A]"})"
        << QStringList() << QStringList();
    QTest::newRow("number counting up")
        << "{" + all + R"("t":2,"dec":2,"ni":1,"niv":5,"max_dep":4,"suf":"kg","copy":"[B]"})"
        << QStringList{"initialNumber", noFilter} << QStringList();
    QTest::newRow("number fixed")
        << "{" + all + R"("t":2,"dec":2,"niv":2.5,"max_dep":4,"suf":"kg","copy":"[B]"})"
        << QStringList{"initialKind", "maxDependsOn", noFilter} << QStringList();
    QTest::newRow("date")
        << "{" + all + R"("t":3,"f":2,"v":1,"copy":"[C]"})" << QStringList() << QStringList();
    QTest::newRow("text")
        << "{" + all + R"("t":4,"f":3,"def":"x","lc":3,"copy":"[D]"})" << QStringList()
        << QStringList();
    QTest::newRow("time steps")
        << "{" + all + R"("t":5,"f":1,"v":2,"min":"0830","max":"1745","ivl":15,"list":"09:00","ini":"09:00","copy":"[E]"})"
        << QStringList{"timeList"} << QStringList();
    QTest::newRow("time list")
        << "{" + all + R"("t":5,"f":1,"v":3,"min":"0830","max":"1745","ivl":15,"list":"09:00,10:30","ini":"09:00","copy":"[E]"})"
        << QStringList{"interval"} << QStringList();
    QTest::newRow("period")
        << "{" + all + R"("t":25,"df1":"3","df2":"~today","perd":2,"neg":"-"})"
        << QStringList{noFilter} << QStringList();
    QTest::newRow("radio")
        << "{" + all + R"("t":8,"var":"a,,b","v":1,"stl":1,"ini":"a","f":1,"fini":"b","p_in":"x","p_out":"y","copy":"[F]"})"
        << QStringList() << QStringList();
    QTest::newRow("multiple choice")
        << "{" + all + R"("t":21,"var":"a,b","f":2,"ini":"a","logic":false})" << QStringList()
        << QStringList();
    QTest::newRow("file")
        << R"({"id":1,"n":"Name","d":3,"tab":4,"pr":"P.","sl":true,"t":22,"f":3})"
        << QStringList{"tip", "group"} << QStringList();
    QTest::newRow("paint")
        << R"({"id":1,"n":"Name","d":3,"tab":4,"pr":"P.","tip":"Tip","t":23,"col":"red","fla":"[A]>1"})"
        << QStringList{"sameLine", noFilter, "group", "conditionField", "conditionOp", "conditionValue"}
        << QStringList{"sameLine", "filter", "group"};
    QTest::newRow("object link")
        << "{" + all + R"("t":10,"f":1,"ini":"5","p_in":"x","p_out":"y","in_link":1,"oid":3,"def":"2","bl_fid":6,"copy":"[G]"})"
        << QStringList() << QStringList();
    QTest::newRow("field link")
        << "{" + all + R"("t":26,"olfid":2,"fidlo":5,"p_out":"y"})" << QStringList{noFilter}
        << QStringList();
    QTest::newRow("composite")
        << "{" + all + R"("t":9,"f":1,"fla":"[A] [B]"})" << QStringList() << QStringList();
    QTest::newRow("calculated number")
        << "{" + all + R"("t":24,"dec":2,"suf":"%","fla":"[A]*2","sc":1})"
        << QStringList{"resultKind", noFilter} << QStringList();
    QTest::newRow("calculated date")
        << "{" + all + R"("t":24,"res":2,"suf":"%","fla":"[A]+2","sc":1})"
        << QStringList{"decimals", noFilter} << QStringList();
    const QString condition = R"("id":1,"n":"Name","d":3,"tab":4,"pr":"P.","t":30,"a":false,"cond":"[A]=1",)";
    const QStringList conditionNotCopied = {"tip", "sameLine", "filter", "group"};
    QTest::newRow("condition assigning")
        << "{" + condition + R"("et":1,"ass_to":"[B]","ass_val":"2","b_m":"no"})"
        << (QStringList{"action", "blockMessage"} + conditionNotCopied) << conditionNotCopied;
    QTest::newRow("condition blocking")
        << "{" + condition + R"("et":2,"ass_to":"[B]","ass_val":"2","b_m":"no"})"
        << (QStringList{"assignTo", "assignValue"} + conditionNotCopied) << conditionNotCopied;
    QTest::newRow("label")
        << R"({"id":1,"n":"Name","d":3,"tab":4,"pr":"P.","gr":7,"sl":true,"t":20,"col":"blue"})"
        << QStringList{"tip", noFilter} << QStringList{"filter"};
    const QString layout = R"("id":1,"n":"Name","d":3,"tab":4,"pr":"P.",)";
    QTest::newRow("group")
        << "{" + layout + R"("t":31,"col":"grey","cnd_bg":"[A]=1","cnd_bl":"[B]=2","cnd_hd":"[C]=3"})"
        << conditionNotCopied << conditionNotCopied;
    QTest::newRow("hint")
        << "{" + layout + R"("t":29,"fla":"Call [Name]"})" << conditionNotCopied
        << conditionNotCopied;
    QTest::newRow("sms")
        << "{" + layout + R"("gr":7,"sl":true,"t":27,"rp":"[Phone]","rg":"[Gate]","ttf":0,"dateFid":2,"timeFid":3,"resFid":4})"
        << QStringList{"tip", noFilter} << QStringList();
    QTest::newRow("execute")
        << "{" + layout + R"("gr":7,"sl":true,"t":28,"lc":2,"mode":1})"
        << QStringList{"tip", noFilter} << QStringList();
}

void tst_omField::roundTrip()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, atDefault);
    QScopedPointer<omField> field(readJson(FieldMembers::parseJson(entry)));
    QVERIFY(field);
    const QVariantMap members = FieldMembers::of(field.data());
    const QVariantMap defaults = defaultsOf(field->type);
    QCOMPARE(members.keys(), defaults.keys());
    for (const QString &key : members.keys()) {
        if (Identity.contains(key))
            continue;
        const bool same = members.value(key) == defaults.value(key);
        QVERIFY2(same == atDefault.contains(key),
                 qPrintable(key + (same ? " kept its default" : " left its default")));
    }
    QScopedPointer<omField> back(readJson(field->toJson()));
    QVERIFY(back);
    FieldCases::verifyMembers(back.data(), members);
}

void tst_omField::cloneCopiesWhatTheClassKeeps()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, notCopied);
    QScopedPointer<omField> field(readJson(FieldMembers::parseJson(entry)));
    QVERIFY(field);
    // Set what the class may leave out, so the copy shows what it drops.
    field->tip = "Tip";
    field->sameLine = true;
    field->filter = 2;
    field->group = 9;
    const QVariantMap members = FieldMembers::of(field.data());
    const QVariantMap defaults = defaultsOf(field->type);
    QScopedPointer<omField> copy(omField::clone(field.data()));
    QVERIFY(copy);
    QVERIFY(copy.data() != field.data());
    const QVariantMap copied = FieldMembers::of(copy.data());
    for (const QString &key : members.keys()) {
        const QVariant expected = notCopied.contains(key) ? defaults.value(key) : members.value(key);
        QVERIFY2(copied.value(key) == expected, qPrintable(key));
    }
}

void tst_omField::cloneRefusesMismatchedType()
{
    QVERIFY(!omField::clone(nullptr));
    omStringField field(1, "S");
    field.type = Enums::FT_Number;
    QVERIFY(!omField::clone(&field));
}

QTEST_GUILESS_MAIN(tst_omField)
#include "tst_omfield.moc"

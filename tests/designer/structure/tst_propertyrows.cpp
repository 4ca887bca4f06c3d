/*
 * Builds one field of each listed type from JSON, asks propertyRows::fieldSummary for its rows and
 * compares their text with a table. The Structure supplies the owner object and, through byId, the
 * linked one, so ids in the JSON resolve to names or fail to. Two smaller tests cover the style
 * text made from a colour and the search for a field by name.
 */
#include "core/enums.h"
#include "designer/structure/propertyrows.h"
#include "tests/designer/structure/propertyrowtext.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {
// An object "Clients" with tabs Main and Extra, a date field 2 "Start", a
// group field 3 "Box" and a link field 4 "Link" to object 5 "Goods" (field 1
// "Title").
struct Structure {
    Structure()
    {
        clients.id = 1;
        clients.name = QStringLiteral("Clients");
        // The titles are split at commas, trimmed, and empty parts keep their place: tab 1 is
        // Main, 2 has no name, 3 is Extra, 4 has no name. Dropping the empty parts would turn
        // Extra into tab 2.
        clients.tabTitles = QStringLiteral(" Main,,Extra ,");
        clients.fields << omField::create(Enums::FT_Date, 2, QStringLiteral("Start"))
                       << omField::create(Enums::FT_Group, 3, QStringLiteral("Box"));
        // The link is kept under its own type until its target is set, because the list holds
        // plain omField pointers.
        auto *link = static_cast<omObjLinkField *>(omField::create(Enums::FT_Object, 4, QStringLiteral("Link")));
        link->linkedObjectId = 5;
        clients.fields << link;
        goods.id = 5;
        goods.name = QStringLiteral("Goods");
        // Shown in front of the object's name in a Source row, as in "g.Goods@5".
        goods.prefix = QStringLiteral("g.");
        goods.fields << omField::create(Enums::FT_String, 1, QStringLiteral("Title"));
    }
    // Also releases fields that a test appends to these lists, so a test must not delete them
    // itself.
    ~Structure()
    {
        qDeleteAll(clients.fields);
        qDeleteAll(goods.fields);
    }
    // Null for other ids; the cases use -1 and 8 as objects that do not exist.
    omObject *byId(int id) { return id == 1 ? &clients : id == 5 ? &goods : nullptr; }
    omObject clients;
    omObject goods;
};

} // namespace

class tst_PropertyRows : public QObject
{
    Q_OBJECT

private slots:
    void fieldSummary_data();
    void fieldSummary();
    void colourStyle_data();
    void colourStyle();
    void lastOfEqualNames();
};

void tst_PropertyRows::fieldSummary_data()
{
    // The type is a bare number and not an Enums name, so that a code without a class can be tried
    // as well.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("rows");

    const QString noFilter = QStringLiteral("In filter=") + Enums::filterPlacementName(0);
    const QString subtype = QStringLiteral("Subtype=") + Enums::stringSubtypeName(1);
    // Initial value, Unique and Autofit are listed even when unset; mask, regex, column width and
    // copy wait until the JSON gives them.
    QTest::newRow("plain string") << 1 << R"({"d":1,"tab":1})"
                                  << QStringList{"Name=S", "Display=list and tab", "Tab=Main", subtype,
                                                 "Initial value=", "Unique=no", "Autofit=no", noFilter, "spacer"};
    // The raw literal holds two backslashes, which JSON reads as one, and the expected "\\d+" is
    // one backslash in C++ too. Group 3 resolves to Box in Clients.
    QTest::newRow("string with all rows")
        << 1
        << R"({"d":2,"tab":3,"sl":1,"def":"x","mask":"999","regex":"\\d+","unq":1,"afit":1,"cw":40,"copy":"c","f":1,"gr":3})"
        << QStringList{"Name=S", "Display=tab", "Tab=Extra", "New line=no", subtype, "Initial value=x", "Mask=999",
                       "Regex=\\d+", "Unique=yes", "Autofit=apply", "Column width=40", "Copy of=c",
                       QStringLiteral("In filter=") + Enums::filterPlacementName(1), "Group=Box", "spacer"};
    // Tabs count from 1, so 0 has no title and the number itself is shown.
    QTest::newRow("tab 0") << 22 << R"({"d":0,"tab":0})"
                           << QStringList{"Name=S", "Display=hidden", "Tab=0", noFilter, "spacer"};
    // The titles have four parts, so tab 5 falls back to its number.
    QTest::newRow("tab beyond names") << 22 << R"({"d":1,"tab":5})"
                                      << QStringList{"Name=S", "Display=list and tab", "Tab=5", noFilter, "spacer"};
    // An empty part of the titles leaves its tab unnamed, in its place.
    QTest::newRow("unnamed tab") << 22 << R"({"d":1,"tab":2})"
                                 << QStringList{"Name=S", "Display=list and tab", "Tab=2", noFilter, "spacer"};
    // The comma at the end of the titles opens this fourth, empty part.
    QTest::newRow("unnamed last tab") << 22 << R"({"d":1,"tab":4})"
                                      << QStringList{"Name=S", "Display=list and tab", "Tab=4", noFilter, "spacer"};
    // A group that is not found drops its row altogether, where other rows stay with an empty or
    // "(unknown)" text.
    QTest::newRow("group of a missing field")
        << 22 << R"({"d":1,"tab":1,"gr":77})" << QStringList{"Name=S", "Display=list and tab", "Tab=Main", noFilter, "spacer"};
    // Initial kind 0 shows the value itself, written with the field's decimals: 2.5 with "dec" 2
    // reads 2.50.
    QTest::newRow("number fixed initial")
        << 2 << R"({"d":1,"tab":1,"ni":0,"niv":2.5,"dec":2})"
        << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Initial=2.50", "Decimals=2", "spacer"};
    // Kind 1 shows its name in place of a value, and "max_dep" 2 resolves to Start. Decimals is
    // listed as 0 when not given, the suffix only when given.
    QTest::newRow("number max+1 on a field")
        << 2 << R"({"d":1,"tab":1,"ni":1,"max_dep":2,"suf":"kg"})"
        << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Initial=" + Enums::numberInitialName(1),
                       "Depends=Start", "Decimals=0", "Suffix=kg", "spacer"};
    // No field has id 9: the Depends row stays but is empty.
    QTest::newRow("number max+1 on a deleted field")
        << 2 << R"({"d":1,"tab":1,"ni":1,"max_dep":9})"
        << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Initial=" + Enums::numberInitialName(1),
                       "Depends=", "Decimals=0", "spacer"};
    // View 3 adds the list, with a space put after each comma; the limits default to the whole
    // day. A box row ends the summary without a spacer.
    QTest::newRow("time list") << 5 << R"({"d":1,"tab":1,"v":3,"list":"08:00,09:30"})"
                               << QStringList{"Name=S", "Display=list and tab", "Tab=Main",
                                              "View=" + Enums::timeViewName(3), "Min time=00:00", "Max time=23:59",
                                              "List[box]=08:00, 09:30"};
    // View 2 adds an interval row where view 3 has its list.
    QTest::newRow("time interval") << 5 << R"({"d":1,"tab":1,"v":2,"ivl":15})"
                                   << QStringList{"Name=S", "Display=list and tab", "Tab=Main",
                                                  "View=" + Enums::timeViewName(2), "Min time=00:00",
                                                  "Max time=23:59", "Interval=15 minutes", "spacer"};
    // A date beginning with "~" is shown as it stands; other texts are taken as field ids, and 9
    // finds none.
    QTest::newRow("period today and deleted field")
        << 25 << R"({"d":1,"tab":1,"df1":"~today","df2":"9","perd":2})"
        << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Date 1=~today", "Date 2=",
                       "Format=" + Enums::periodFormatName(2), "spacer"};
    // "2" names Start, while "x" is no id and leaves the row empty. Without "perd" the format is
    // number 1.
    QTest::newRow("period on a field") << 25 << R"({"d":1,"tab":1,"df1":"2","df2":"x","neg":"late"})"
                                       << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Date 1=Start",
                                                      "Date 2=", "Format=" + Enums::periodFormatName(1),
                                                      "Value -=late", "spacer"};
    QTest::newRow("label") << 20 << R"({"d":1,"tab":1,"col":"red"})"
                           << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Color[colour]=red", "spacer"};
    // Display and Tab are left out although the JSON sets them, and the three conditions form a
    // block under one label.
    QTest::newRow("group field") << 31 << R"({"d":1,"tab":1,"col":"#00ff00","cnd_bg":"a","cnd_bl":"b","cnd_hd":"c"})"
                                 << QStringList{"Name=S", "Background[black]=#00ff00", "Condition[label]=",
                                                "background[box]=a", "blocking[box]=b", "hiding[box]=c"};
    // The conditions are listed even when empty. The new line row comes right after the name, the
    // group row at the very end.
    QTest::newRow("group field on its own line and in a group")
        << 31 << R"({"d":1,"tab":1,"sl":1,"gr":3})"
        << QStringList{"Name=S", "New line=no", "Background[black]=", "Condition[label]=", "background[box]=",
                       "blocking[box]=", "hiding[box]=", "Group=Box"};
    // The source row keeps the id even when it is -1, and without a backlink id there is no
    // Backlink row.
    QTest::newRow("object link without source")
        << 10 << R"({"d":1,"tab":1,"oid":-1})"
        << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Source[goto]=(unknown)@-1", "Initial value=",
                       noFilter, "spacer"};
    // "ini" feeds the Initial row after the filter and not the Initial value row, which stays
    // empty. Backlink 1 is looked up in the linked object, Goods, and gives Title.
    QTest::newRow("object link with backlink and parameters")
        << 10 << R"({"d":1,"tab":1,"oid":5,"bl_fid":1,"f":1,"ini":"7","p_in":"in"})"
        << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Source[goto]=g.Goods@5", "Initial value=",
                       "Backlink=Title", QStringLiteral("In filter=") + Enums::filterPlacementName(1), "Initial=7",
                       "Parameters[header]=", "Received=in", "spacer"};
    // With no object 8 to search, a backlink that is set still gets a row and reads "(unknown)".
    QTest::newRow("object link to a missing object")
        << 10 << R"({"d":1,"tab":1,"oid":8,"bl_fid":1})"
        << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Source[goto]=(unknown)@8", "Initial value=",
                       "Backlink=(unknown)", noFilter, "spacer"};
    // Two steps: field 4 of Clients is Link, its target is object 5, and field 1 there is Title.
    QTest::newRow("field link") << 26 << R"({"d":1,"tab":1,"olfid":4,"fidlo":1})"
                                << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Source=Link.Title",
                                               "spacer"};
    // If the second step fails the whole source is unknown; the part already found, Link, is not
    // shown.
    QTest::newRow("field link to a missing field")
        << 26 << R"({"d":1,"tab":1,"olfid":4,"fidlo":9})"
        << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Source=(unknown)", "spacer"};
    QTest::newRow("multiple choice in filter")
        << 21 << R"({"d":1,"tab":1,"var":"a,b","f":1})"
        << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Values[box]=a, b",
                       QStringLiteral("In filter=") + Enums::filterPlacementName(1), "Condition=logical OR"};
    // A line count that is not given counts as 0, which is shown as automatic.
    QTest::newRow("text auto lines") << 4 << R"({"d":1,"tab":1,"def":"x"})"
                                     << QStringList{"Name=S", "Display=list and tab", "Tab=Main",
                                                    "Initial value[box]=x", "Line count=(0 - auto)", noFilter};
    QTest::newRow("hint") << 29 << R"({"d":1,"tab":1,"fla":"[a]"})" << QStringList{"Name=S", "Formula[box]=[a]"};
    QTest::newRow("condition blocking")
        << 30 << R"({"d":1,"tab":1,"a":false,"et":2,"b_m":"stop","cond":"x"})"
        << QStringList{"Name=S", "ActiveN=" + Enums::yesNoText(false, true), "Condition[box]=x",
                       "Execution=" + Enums::conditionActionName(2), "Message[box]=stop"};
    // Both ids are looked up in Clients: 2 gives Start, while 9 finds nothing and reads
    // "(unknown)".
    QTest::newRow("sms") << 27 << R"({"d":1,"tab":1,"rp":"p","rg":"g","ttf":2,"resFid":9})"
                         << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "Phone=p", "Gateway=g",
                                        "Text=Start", "Result=(unknown)", "spacer"};
    QTest::newRow("unknown type code") << 99 << R"({"d":1,"tab":1})"
                                       << QStringList{"Name=S", "Display=list and tab", "Tab=Main", "spacer"};
}

void tst_PropertyRows::fieldSummary()
{
    QFETCH(int, type);
    QFETCH(QString, json);
    QFETCH(QStringList, rows);
    Structure s;
    // Id 7 is free in Clients, so the field under test cannot be mistaken for one of its
    // neighbours.
    std::unique_ptr<omField> field(omField::create(type, 7, QStringLiteral("S")));
    if (!field) // no class for the code: a plain field carries it
        field.reset(omField::create(Enums::FT_File, 7, QStringLiteral("S")));
    field->type = type;
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    // A typing error in a row's JSON parses to an empty object; this stops the case before it
    // compares the rows of a field with defaults.
    QVERIFY(!object.isEmpty());
    // Loading takes two calls, the shared reader first and then the class's own fromJson; leaving
    // one out would lose part of the definition.
    omField::readCommonJson(field.get(), object);
    field->fromJson(object);
    QCOMPARE(describe(propertyRows::fieldSummary(&s.clients, field.get(), [&s](int id) { return s.byId(id); })),
             rows);
}

// The colour is parsed and written in full form: red becomes #ff0000 and #0f0 becomes #00ff00. The
// flag adds black text and switches the property from background to background-color. Text that is
// no colour gives an empty style, with or without the flag.
void tst_PropertyRows::colourStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("black");
    QTest::addColumn<QString>("style");
    QTest::newRow("name") << "red" << false << "QLineEdit{background: #ff0000; }";
    QTest::newRow("short hex, black text") << "#0f0" << true << "QLineEdit{color: black; background-color: #00ff00; }";
    QTest::newRow("no colour") << "reddish" << false << "";
    QTest::newRow("empty") << "" << true << "";
}

void tst_PropertyRows::colourStyle()
{
    QFETCH(QString, text);
    QFETCH(bool, black);
    QFETCH(QString, style);
    QCOMPARE(propertyRows::colourStyle(text, black), style);
}

// Fields 2 and 8 now share the name Start. The later one in the list is expected, and since case
// counts, "start" finds nothing.
void tst_PropertyRows::lastOfEqualNames()
{
    Structure s;
    s.clients.fields << omField::create(Enums::FT_String, 8, QStringLiteral("Start"));
    QCOMPARE(propertyRows::fieldByFullName(&s.clients, QStringLiteral("Start"))->id, 8);
    QVERIFY(!propertyRows::fieldByFullName(&s.clients, QStringLiteral("start")));
}

QTEST_MAIN(tst_PropertyRows)
#include "tst_propertyrows.moc"

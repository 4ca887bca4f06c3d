/*
 * Turns single form entries into property rows and compares them, written out as text by describe,
 * with the rows expected. For link, result and e-mail forms the entry comes from JSON: entryViews
 * loads it with the entry class of that form and passes it to the matching propertyRows view,
 * together with the field that its id names. Balance entries and child forms are filled in
 * directly. The tests that build views make their own Structure, whose look-ups stand for the
 * project, so no files or database are involved.
 */
#include "core/enums.h"
#include "core/str.h"
#include "designer/structure/propertyrows.h"
#include "model/balanceentries/omformbalstringfield.h"
#include "model/emailentries/omformemailfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformchild.h"
#include "model/linkentries/omformlinkfield.h"
#include "model/omobject.h"
#include "model/resultentries/omformresfield.h"
#include "tests/designer/structure/propertyrowtext.h"
#include "tests/support/formcases.h"

#include <QTest>

#include <memory>

namespace {
// "Clients" (1): 1 date Start, 2 number Sum, 3 link Link to "Goods" (5),
// 4 composite Mix, 5 field link Maker (through Link to Goods' object link
// 3), 6 field link Blend (to Goods' composite 2). Object 9 "Nine" and form 9
// "Desk" share an id; form 8 "Sheet" has no object twin.
struct Structure {
    // The look-ups capture this, so they hold only while this Structure stays alive and in place.
    // Ids they do not list give null, which is how the cases below get missing objects, such as
    // 40, 70 and 77.
    Structure()
    {
        clients.id = 1;
        clients.name = QStringLiteral("Clients");
        clients.fields << omField::create(Enums::FT_Date, 1, QStringLiteral("Start"))
                       << omField::create(Enums::FT_Number, 2, QStringLiteral("Sum"))
                       << link(3, QStringLiteral("Link"), 5)
                       << omField::create(Enums::FT_Composite, 4, QStringLiteral("Mix"))
                       << fieldLink(5, QStringLiteral("Maker"), 3, 3) << fieldLink(6, QStringLiteral("Blend"), 3, 2);
        goods.id = 5;
        goods.name = QStringLiteral("Goods");
        goods.fields << omField::create(Enums::FT_String, 1, QStringLiteral("Title"))
                     << omField::create(Enums::FT_Composite, 2, QStringLiteral("GMix")) << link(3, "Maker", 9);
        nine.id = 9;
        nine.name = QStringLiteral("Nine");
        desk.id = 9;
        desk.name = QStringLiteral("Desk");
        sheet.id = 8;
        sheet.name = QStringLiteral("Sheet");
        look.objById = [this](int id) -> omObject * {
            return id == 1 ? &clients : id == 5 ? &goods : id == 9 ? &nine : nullptr;
        };
        look.formById = [this](int id) -> omForm * { return id == 9 ? &desk : id == 8 ? &sheet : nullptr; };
        // Ignores the object and casts without a check, so it may be called for field links only.
        // It goes straight to Goods: Maker (shown field 3) gives the object link there, Blend
        // (shown field 2) gives GMix.
        look.fieldByPath = [this](omObject *, omField *field) -> omField * {
            auto *through = static_cast<omFieldLinkField *>(field);
            return goods.field(through->shownFieldId);
        };
    }
    // The field lists hold bare pointers from omField::create, so both lists are released here by
    // hand.
    ~Structure()
    {
        qDeleteAll(clients.fields);
        qDeleteAll(goods.fields);
    }
    // The cast relies on create answering FT_Object with an omObjLinkField.
    static omField *link(int id, const QString &name, int target)
    {
        auto *field = static_cast<omObjLinkField *>(omField::create(Enums::FT_Object, id, name));
        field->linkedObjectId = target;
        return field;
    }
    // The two ids belong to different objects: through is a link field beside the new field, shown
    // is a field of the object which that link points to.
    static omField *fieldLink(int id, const QString &name, int through, int shown)
    {
        auto *field = static_cast<omFieldLinkField *>(omField::create(Enums::FT_FieldLink, id, name));
        field->linkFieldId = through;
        field->shownFieldId = shown;
        return field;
    }
    // These are plain members, so the pointers that look hands out end with the Structure and must
    // not be deleted.
    omObject clients, goods, nine;
    omForm desk, sheet;
    propertyRows::Lookups look;
};
} // namespace

class tst_PropertyEntryRows : public QObject
{
    Q_OBJECT

private slots:
    void dateBound_data();
    void dateBound();
    void entryViews_data();
    void entryViews();
    void balanceFilter();
    void childView_data();
    void childView();
};

void tst_PropertyEntryRows::dateBound_data()
{
    // Only -1, 0, 1 and the empty text have words of their own; another number such as 5 comes
    // back as it was given.
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("text");
    QTest::newRow("yesterday") << "-1" << "yesterday";
    QTest::newRow("today") << "0" << "today";
    QTest::newRow("tomorrow") << "1" << "tomorrow";
    QTest::newRow("none") << "" << "no";
    QTest::newRow("days") << "5" << "5";
}

void tst_PropertyEntryRows::dateBound()
{
    QFETCH(QString, bound);
    QFETCH(QString, text);
    QCOMPARE(propertyRows::dateBound(bound), text);
}

void tst_PropertyEntryRows::entryViews_data()
{
    // The form column picks the loader and the view in entryViews; the entry's id must be that of
    // a field of Clients.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("rows");

    // Expected texts are built from the same Enums functions, so these cases pin which value is
    // chosen and not its wording.
    const QString shown = QStringLiteral("In list=") + Enums::showHideText(true);
    const QString noFilter = QStringLiteral("In filter=") + Enums::filterPlacementName(0);
    const QString below = QStringLiteral("In filter=") + Enums::filterPlacementName(1);
    QTest::newRow("link: date not in filter")
        << "link" << R"({"id":1,"t":3,"l":1})" << QStringList{"Name=Start", shown, noFilter, "spacer"};
    // Placement 1 brings out the bounds. They go through the same wording as dateBound: "1" reads
    // tomorrow, while "5" stays 5.
    QTest::newRow("link: date bounds")
        << "link" << R"({"id":1,"t":3,"l":1,"f":1,"f_l":"1","f_u":"5"})"
        << QStringList{"Name=Start", shown, below, "Initial bounds[header]=", ">9 lowerW=tomorrow", ">9 upperW=5",
                       "spacer"};
    // With the bounds left out of the entry the header and both rows remain and read "no". Without
    // "l" the field counts as hidden in the list.
    QTest::newRow("link: date without bounds")
        << "link" << R"({"id":1,"t":3,"f":1})"
        << QStringList{"Name=Start", "In list=" + Enums::showHideText(false), below, "Initial bounds[header]=",
                       ">9 lowerW=no", ">9 upperW=no", "spacer"};
    // A condition type of -1 means no row, but 0 is a real operator: only Condition2 appears, with
    // the operator's text and the value 10 joined.
    QTest::newRow("link: number, second condition only")
        << "link" << R"({"id":2,"t":2,"l":1,"f":1,"fini1_t":-1,"fini2_t":0,"fini2_v":10})"
        << QStringList{"Name=Sum", shown, below, "Condition2=" + Enums::compareOpText(0) + "10", "spacer"};
    // Object 77 is not found, so both names are empty and just the dot between them is left.
    QTest::newRow("link: number total, sum by a missing object")
        << "link" << R"({"id":2,"t":2,"l":1,"tot":1,"c_oid":77,"c_fid":1})"
        << QStringList{"Name=Sum", shown, "Total=" + Enums::yesNoText(true, true), "Sum by=.", noFilter, "spacer"};
    // The source row comes from the field's own linked object, 5, and not from "goto". Id 8 exists
    // only as a form, so the target is Sheet.
    QTest::newRow("link: object link")
        << "link" << R"({"id":3,"t":10,"l":1,"goto":8,"f":1,"fini":"x"})"
        << QStringList{"Name=Link", shown, "Source[goto]=Goods@5", "Go to=Sheet", below, "Initial value=x", "spacer"};
    QTest::newRow("link: object link going nowhere known")
        << "link" << R"({"id":3,"t":10,"l":1,"goto":70})"
        << QStringList{"Name=Link", shown, "Source[goto]=Goods@5", "Go to=(unknown)", noFilter, "spacer"};
    QTest::newRow("link: field link to an object link")
        << "link" << R"({"id":5,"t":26,"it":10,"l":1})" << QStringList{"Name=Maker", shown, noFilter, "spacer"};
    // The formula rows close the view, with no spacer after them.
    QTest::newRow("link: composite")
        << "link" << R"({"id":4,"t":9,"l":1,"fla":"[a]","post_fla":"[b]"})"
        << QStringList{"Name=Mix", shown, noFilter, "List formula[box]=[a]", "Add. formula=[b]"};
    // Blend's path ends at a composite, so it gets the formula rows too, shown even when the entry
    // gives no formulas.
    QTest::newRow("link: field link to a composite")
        << "link" << R"({"id":6,"t":26,"it":9,"l":1})"
        << QStringList{"Name=Blend", shown, noFilter, "List formula[box]=", "Add. formula="};
    QTest::newRow("e-mail: composite") << "email" << R"({"id":4,"t":9})" << QStringList{"Name=Mix", "spacer"};
    // The e-mail form keeps no field-link entry class: any entry on such a field.
    QTest::newRow("e-mail: field link to a composite")
        << "email" << R"({"id":6,"t":1})" << QStringList{"Name=Blend", noFilter};
    // Id 9 fits both an object and a form; here the object Nine wins. The two initial values are
    // separate: "ini" stands before the filter row and "fini" after it.
    QTest::newRow("e-mail: object link")
        << "email" << R"({"id":3,"t":10,"goto":9,"ini":"a","f":1,"fini":"b"})"
        << QStringList{"Name=Link", "Go to=Nine", "Initial value=a", below, "Initial value=b", "spacer"};
    QTest::newRow("result: number total with conditions")
        << "result" << R"({"id":2,"t":2,"l":1,"tot":1,"f":1,"fini1_t":1,"fini1_v":3,"fini2_t":-1})"
        << QStringList{"Name=Sum", shown, "Total=" + Enums::yesNoText(true, true), below,
                       "Condition1=" + Enums::compareOpText(1) + "3", "spacer"};
    // With placement 0 the filter's initial value "x" is left out.
    QTest::newRow("result: object link")
        << "result" << R"({"id":3,"t":10,"l":1,"f":0,"fini":"x"})"
        << QStringList{"Name=Link", shown, "Source[goto]=Goods@5", noFilter, "spacer"};
}

void tst_PropertyEntryRows::entryViews()
{
    QFETCH(QString, form);
    QFETCH(QString, entry);
    QFETCH(QStringList, rows);
    Structure s;
    const QJsonObject json = FormCases::json(entry);
    omField *field = s.clients.field(json.value("id").toInt());
    QVERIFY(field);
    PropertyRows view;
    if (form == QLatin1String("link")) {
        // The entry pointer ends with this branch while view is described after it, so a view has
        // to carry its texts itself.
        const omFormLinkField::Ptr e = omFormLinkField::load(json);
        QVERIFY(e);
        view = propertyRows::linkFieldView(e.data(), &s.clients, field, s.look);
    } else if (form == QLatin1String("result")) {
        const omFormResField::Ptr e = omFormResField::load(json);
        QVERIFY(e);
        view = propertyRows::resultFieldView(e.data(), &s.clients, field, s.look);
    } else {
        // Any form name other than link and result lands here.
        const omFormEmailField::Ptr e = omFormEmailField::load(json);
        QVERIFY(e);
        view = propertyRows::emailFieldView(e.data(), &s.clients, field, s.look);
    }
    QCOMPARE(describe(view), rows);
}

void tst_PropertyEntryRows::balanceFilter()
{
    Structure s;
    omFormBalStringField entry(1);
    entry.filterInitial = QStringLiteral("x");
    entry.filter = 2;
    // This view takes no look-ups: the name comes from the field, the placement and the initial
    // value from the entry.
    QCOMPARE(describe(propertyRows::balFilterView(&entry, s.clients.field(1))),
             QStringList({"Name=Start", "In filter=" + Enums::filterPlacementName(2), "Initial value=x", "spacer"}));
}

void tst_PropertyEntryRows::childView_data()
{
    QTest::addColumn<int>("objId");
    QTest::addColumn<int>("gotoId");
    QTest::addColumn<QStringList>("rows");
    // The test sets relation 2 on each child, so this row is the same in all cases.
    const QString relation = QStringLiteral("Relation=") + Enums::childLinkKindName(2);
    // Object id 0 shows the common title for objects and forms. For go-to 9 the form Desk wins
    // over the object Nine, the reverse of the order in the e-mail case above.
    QTest::newRow("objects and forms, form before object")
        << 0 << 9
        << QStringList{"Name=Kids", "Object[goto]=" + Str::objectsAndForms() + "@0", relation, "Control=allowed",
                       "Go to=Desk", "spacer"};
    // An object that is not found leaves its name empty but keeps the id, and go-to -1 gives an
    // empty text, not "(unknown)".
    QTest::newRow("missing object, no go-to")
        << 40 << -1 << QStringList{"Name=Kids", "Object[goto]=@40", relation, "Control=allowed", "Go to=", "spacer"};
    // No form has id 1, so the search falls back to the object Clients.
    QTest::newRow("object and a go-to that is no form")
        << 5 << 1 << QStringList{"Name=Kids", "Object[goto]=Goods@5", relation, "Control=allowed", "Go to=Clients", "spacer"};
}

void tst_PropertyEntryRows::childView()
{
    QFETCH(int, objId);
    QFETCH(int, gotoId);
    QFETCH(QStringList, rows);
    Structure s;
    omFormChild child;
    child.name = QStringLiteral("Kids");
    child.childObjId = objId;
    child.relation = 2;
    child.managed = true;
    child.openTarget = gotoId;
    QCOMPARE(describe(propertyRows::childView(&child, s.look)), rows);
    // Row 3 is Control, after Name, Object and Relation. The view is built anew, since rows made
    // earlier do not follow the child.
    child.managed = false;
    QCOMPARE(propertyRows::childView(&child, s.look).rows.at(3).text, QStringLiteral("forbidden"));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_PropertyEntryRows)
#include "tst_propertyentryrows.moc"

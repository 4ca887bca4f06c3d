/*
 * Exercises the lookups of sdiObjects against small models built in memory, plus one scan of a
 * real project folder. Each test fills its own Pane through the object, form and link helpers,
 * then compares what a lookup returns with the pointers, ids or names it put in. Two of the tests
 * are driven by rows from a matching _data slot. Insertion order matters throughout, because
 * several expectations depend on which of two matching entries was appended first.
 */
#include "core/enums.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// A pane whose structure is built in place; the structure owns what is added.
struct Pane {
    Pane() : pane(&host, nullptr) {}

    // Appends and returns an object so a test can compare pointers later. Ids are not checked for
    // duplicates, which byId relies on. Type 1 is the default; the link objects in linkObjBetween
    // pass 2.
    omObject *object(int id, const QString &name, const QString &prefix = QString(), int type = 1)
    {
        auto *object = new omObject(id, name, 1);
        object->prefix = prefix;
        object->type = type;
        pane.objects.append(object);
        return object;
    }
    // An object-link field to the target; an end of a link object when inLink.
    void link(omObject *object, int targetId, bool inLink)
    {
        // The cast is valid only while create() returns an omObjLinkField for FT_Object. Taking
        // the id from nextFieldId++ gives successive links on one object different field ids.
        auto *field = static_cast<omObjLinkField *>(
            omField::create(Enums::FT_Object, object->nextFieldId++, QStringLiteral("L")));
        field->linkedObjectId = targetId;
        field->inLink = inLink;
        object->fields.append(field);
    }
    omForm *form(int id, const QString &name, int objId, const QString &prefix = QString())
    {
        omForm *form = omForm::create(1, id, name, objId);
        form->prefix = prefix;
        pane.forms.append(form);
        return form;
    }

    // Members are built in this order and destroyed in reverse: pane receives the address of host,
    // so host must be declared before it and outlive it.
    TempHome home;
    FakeHost host;
    sdiObjects pane;
};

} // namespace

// Qt Test runs the private slots as tests, pairing a slot with its row source by the _data suffix,
// so the two names must change together.
class tst_SdiObjectsLookups : public QObject
{
    Q_OBJECT

private slots:
    void byNameFirstInModelOrder();
    void macroAndFormsOfObj();
    void linkObjBetween_data();
    void linkObjBetween();
    void structNamesListObjectsThenForms();
    void byId_data();
    void byId();
    void collectTemplateForms();
};

void tst_SdiObjectsLookups::byNameFirstInModelOrder()
{
    Pane p;
    omObject *first = p.object(1, QStringLiteral("Clients"), QStringLiteral("A."));
    omObject *second = p.object(2, QStringLiteral("Clients"), QStringLiteral("B."));
    omForm *desk = p.form(3, QStringLiteral("Desk"), 1, QStringLiteral("A."));
    omForm *desk2 = p.form(4, QStringLiteral("Desk"), 2, QStringLiteral("B."));
    const sdiObjects &pane = p.pane;

    // The flag selects what is compared: false matches the bare name, true the prefix joined to
    // the name. Hence "Clients" with true and "B.Clients" with false both find nothing, and case
    // has to match.
    QCOMPARE(pane.objByName(QStringLiteral("Clients"), false), first);
    QCOMPARE(pane.objByName(QStringLiteral("B.Clients"), true), second);
    QCOMPARE(pane.objByName(QStringLiteral("A.Clients"), true), first);
    QCOMPARE(pane.objByName(QStringLiteral("Clients"), true), nullptr);
    QCOMPARE(pane.objByName(QStringLiteral("B.Clients"), false), nullptr);
    QCOMPARE(pane.objByName(QStringLiteral("clients"), false), nullptr);

    QCOMPARE(pane.formByName(QStringLiteral("Desk"), false), desk);
    QCOMPARE(pane.formByName(QStringLiteral("B.Desk"), true), desk2);
    QCOMPARE(pane.formByName(QStringLiteral("Desk"), true), nullptr);
    QCOMPARE(pane.formByName(QStringLiteral("DESK"), false), nullptr);
    // Objects and forms are looked up apart.
    QCOMPARE(pane.formByName(QStringLiteral("Clients"), false), nullptr);
}

void tst_SdiObjectsLookups::macroAndFormsOfObj()
{
    Pane p;
    p.object(1, QStringLiteral("Clients"));
    omForm *a = p.form(3, QStringLiteral("A"), 1);
    p.form(4, QStringLiteral("B"), 2);
    omForm *c = p.form(5, QStringLiteral("C"), 1);
    // The ids run against list order, so macroById(2) must return index 1; treating the id as a
    // position, or assuming sorted ids, would fail.
    for (int id : {7, 2}) {
        omOperation *macro = omOperation::create(1);
        macro->id = id;
        p.pane.macros.append(macro);
    }
    QCOMPARE(p.pane.formsOfObj(1), QList<omForm *>({a, c}));
    QCOMPARE(p.pane.formsOfObj(9), QList<omForm *>());
    QCOMPARE(p.pane.macroById(2), p.pane.macros.at(1));
    QCOMPARE(p.pane.macroById(7), p.pane.macros.at(0));
    QCOMPARE(p.pane.macroById(3), nullptr);
}

void tst_SdiObjectsLookups::linkObjBetween_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("found"); // -1: none

    // Each row names two object ids and the id of the link object expected between them; the
    // models behind the rows are built in linkObjBetween.
    QTest::newRow("in order") << 1 << 2 << 10;
    QTest::newRow("either order") << 2 << 1 << 10;
    QTest::newRow("one end of the pair") << 1 << 3 << -1;
    QTest::newRow("one in-link field") << 1 << 4 << -1;
    QTest::newRow("three in-link fields") << 5 << 6 << -1;
    QTest::newRow("not a link object") << 7 << 8 << -1;
    // Objects 15 and 16 both join 3 and 2, so the earlier one must win.
    QTest::newRow("first in model order") << 2 << 3 << 15;
}

void tst_SdiObjectsLookups::linkObjBetween()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, found);
    Pane p;
    for (int id = 1; id <= 8; ++id)
        p.object(id, QStringLiteral("O%1").arg(id));
    // A match needs type 2 and exactly two in-link fields, one to each object. Object 10 meets
    // this for 1 and 2; the others each break one condition, except the twins below.
    omObject *pair = p.object(10, QStringLiteral("~O1_O2"), QString(), 2);
    p.link(pair, 1, true);
    p.link(pair, 2, true);
    // One end marked, the other a plain link.
    omObject *half = p.object(11, QStringLiteral("~O1_O4"), QString(), 2);
    p.link(half, 1, true);
    p.link(half, 4, false);
    omObject *triple = p.object(12, QStringLiteral("~O5_O6"), QString(), 2);
    p.link(triple, 5, true);
    p.link(triple, 6, true);
    p.link(triple, 5, true);
    // Two proper in-link fields, but the default type 1, so the pair 7 and 8 gives -1.
    omObject *plain = p.object(13, QStringLiteral("O7_O8"));
    p.link(plain, 7, true);
    p.link(plain, 8, true);
    for (int id : {15, 16}) {
        omObject *twin = p.object(id, QStringLiteral("~O3_O2 %1").arg(id), QString(), 2);
        p.link(twin, 3, true);
        p.link(twin, 2, true);
    }
    omObject *result = p.pane.linkObjBetween(a, b);
    QCOMPARE(result ? result->id : -1, found);
}

void tst_SdiObjectsLookups::structNamesListObjectsThenForms()
{
    Pane p;
    p.object(1, QStringLiteral("Clients"), QStringLiteral("A."));
    p.form(2, QStringLiteral("Clients"), 1, QStringLiteral("A."));
    p.object(3, QStringLiteral("Orders"));
    p.form(4, QStringLiteral("Desk"), 3);
    // Names carry their prefix, and a form sharing an object's full name is listed again:
    // "A.Clients" appears twice.
    QCOMPARE(p.pane.structNames(), QStringList({QStringLiteral("A.Clients"), QStringLiteral("Orders"),
                                                QStringLiteral("A.Clients"), QStringLiteral("Desk")}));
    QCOMPARE(Pane().pane.structNames(), QStringList());
}

void tst_SdiObjectsLookups::byId_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("object"); // name found, empty for none
    QTest::addColumn<QString>("form");
    QTest::newRow("built-in id") << -1 << QString() << QString();
    QTest::newRow("object") << 3 << QStringLiteral("Orders") << QString();
    QTest::newRow("form") << 4 << QString() << QStringLiteral("Desk");
    QTest::newRow("missing") << 9 << QString() << QString();
    // Id 1 is given to both "Clients" and "Copy"; the first appended is expected.
    QTest::newRow("first of two") << 1 << QStringLiteral("Clients") << QString();
}

void tst_SdiObjectsLookups::byId()
{
    QFETCH(int, id);
    QFETCH(QString, object);
    QFETCH(QString, form);
    Pane p;
    p.object(1, QStringLiteral("Clients"));
    p.object(3, QStringLiteral("Orders"));
    p.object(1, QStringLiteral("Copy"));
    p.form(4, QStringLiteral("Desk"), 3);
    // Without this check the -1 row could pass merely because no built-in object existed to be
    // found by mistake.
    QVERIFY(!p.pane.systemObjects.isEmpty()); // the built-in sets carry -1
    omObject *foundObject = p.pane.objById(id);
    omForm *foundForm = p.pane.formById(id);
    QCOMPARE(foundObject ? foundObject->name : QString(), object);
    QCOMPARE(foundForm ? foundForm->name : QString(), form);
}

void tst_SdiObjectsLookups::collectTemplateForms()
{
    Pane p;
    p.object(1, QStringLiteral("Clients"), QStringLiteral("A."));
    p.object(2, QStringLiteral("Orders"));
    p.object(3, QStringLiteral("Empty"));
    p.object(4, QStringLiteral("Loose"));
    p.form(5, QStringLiteral("Desk"), 1);
    p.form(6, QStringLiteral("Sheet"), 1);
    // Followed as a path, ".." would lead to the parent folder, where Outside.dot lies one
    // sub-folder down, and 7 would wrongly be collected.
    p.object(7, QStringLiteral(".."));
    // A leftover id that must be gone afterwards, showing that the list is replaced, not extended.
    p.pane.templateIds = {99};
    QDir project(p.host.projectDir(QStringLiteral("Shop"), true));
    // Creates the parent folders first, since opening a file for writing does not make them. The
    // file stays empty and closes when the lambda returns.
    auto touch = [&project](const QString &path) {
        project.mkpath(QFileInfo(path).path());
        QFile file(project.filePath(path));
        return file.open(QIODevice::WriteOnly);
    };
    QVERIFY(touch(QStringLiteral("A.Clients/Invoice.dotx")));           // a template in the folder
    QVERIFY(touch(QStringLiteral("Orders/2024/Bill.ott")));             // one in a sub-folder
    QVERIFY(project.mkpath(QStringLiteral("Empty/sub")));               // only an empty sub-folder
    QVERIFY(touch(QStringLiteral("Loose/notes.txt")));                  // no template
    QVERIFY(touch(QStringLiteral("Sheet/Table.xltx")));
    QVERIFY(touch(QStringLiteral("Desk/deeper/still/Letter.dot")));      // two levels down: not looked at
    QVERIFY(touch(QStringLiteral("Outside.dot")));                      // the project folder itself
    p.pane.collectTemplateForms(QStringLiteral("Shop"));
    // Objects come before forms, in model order. Object 1 is found through its prefixed folder
    // "A.Clients", 2 through a direct sub-folder and form 6 through "Sheet"; form 5 is left out
    // because its template lies too deep.
    QCOMPARE(p.pane.templateIds, QList<int>({1, 2, 6}));
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is declared in a
// source file, not a header.
QTEST_MAIN(tst_SdiObjectsLookups)
#include "tst_sdiobjectslookups.moc"

/*
 * Drives the dialog that adds or edits a child entry of a link form and checks what it offers,
 * refuses and saves. Tests fill the fixture's project first and call open() after that, since the
 * dialog is built on the forms of the opened pane. Most go through a small wrapper that finds
 * widgets by object name and keeps a copy of whatever the save signal carries. The last two press
 * the pane's own add and edit buttons instead, so they also cover what the pane does with a saved
 * child: link object, link field, table columns.
 */
#include "designer/forms/modallinkformchild.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "tests/designer/formdesignerfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace dp = designerProject;

namespace {

// Two more objects beside the designer project's: "c" (4) links to B, "Z" (5).
void addObjects(FormDesignerFixture &f)
{
    // Every caller runs this before open(). The link field 2 makes B the one dependency offered
    // once "c" is chosen.
    omObject *c = f.project.addObject(4, QStringLiteral("c"));
    f.project.addField(c, Enums::FT_String, 1, QStringLiteral("Name"));
    f.project.addLink(c, 2, dp::B, QStringLiteral("ToB"));
    f.project.addField(f.project.addObject(5, QStringLiteral("Z")), Enums::FT_String, 1);
}

struct ChildDialog {
    ChildDialog(FormDesignerFixture &f, bool edit, const QStringList &names, const QList<int> &excluded,
                int formId = dp::LinkForm)
    {
        form = static_cast<omFormLink *>(f.pane->formById(formId));
        dialog.reset(new modalLinkFormChild(f.pane.get(), form, edit, names, excluded));
        // The slot copies the child, so later checks do not depend on how long the signal's
        // pointer stays valid. It captures this, so a ChildDialog must stay where it was built.
        QObject::connect(dialog.get(), &modalLinkFormChild::SaveFormChild, dialog.get(),
                         [this](omFormChild *child, bool edit) {
                             saved << *child;
                             edits << edit;
                         });
    }
    template <class W = QWidget>
    W *w(const char *name) const
    {
        return FormDesignerFixture::widget<W>(dialog.get(), QLatin1String(name));
    }
    QStringList texts(const char *box) const
    {
        QStringList list;
        for (int i = 0; i < w<QComboBox>(box)->count(); ++i)
            list << w<QComboBox>(box)->itemText(i);
        return list;
    }
    void choose(int objId) const
    {
        // Items are found by the object id in their data: 0 is the system object and -1 the empty
        // item. An id not offered gives index -1, which leaves the box with no current item.
        auto *box = w<QComboBox>("boxObject");
        box->setCurrentIndex(box->findData(objId));
    }
    void save() const { w<QToolButton>("ctrl_Save")->click(); }

    omFormLink *form = nullptr;
    std::unique_ptr<modalLinkFormChild> dialog;
    QList<omFormChild> saved;
    QList<bool> edits;
};

// Fills in just the three values given; the other members keep their defaults. Relation 1 is the
// plain child, 2 the equal link.
omFormChild::Ptr storedChild(int objId, int relation, const QString &name)
{
    omFormChild::Ptr child(new omFormChild);
    child->childObjId = objId;
    child->relation = relation;
    child->name = name;
    return child;
}

} // namespace

class tst_ModalLinkFormChild : public QObject
{
    Q_OBJECT

private slots:
    void newChildOffersTheOtherObjects();
    void objectsOfOneFullNameStayApart_data();
    void objectsOfOneFullNameStayApart();
    void namesAndObject_data();
    void namesAndObject();
    void systemObjectOnlyInEqualLink();
    void editKeepsTheChildObject();
    void editKeepsADependencyNoLongerOffered();
    void equalChildMakesOneLinkObject();
    void editedDependencyGetsItsLinkField();
};

void tst_ModalLinkFormChild::newChildOffersTheOtherObjects()
{
    FormDesignerFixture f;
    addObjects(f);
    QVERIFY(f.open());
    ChildDialog d(f, false, {}, {5});
    QCOMPARE(d.dialog->windowTitle(), QStringLiteral("Child object"));
    QCOMPARE(d.w<QTabWidget>("tabWidget")->count(), 1);
    // Not A (the form's), not the link object, not Z (a child already); the
    // system object last under its plain name.
    QCOMPARE(d.texts("boxObject"), QStringList({"", "B", "c", "~Objects and forms"}));
    QCOMPARE(d.w<QComboBox>("boxObject")->itemData(3).toInt(), 0);
    QCOMPARE(d.texts("boxObjectLevel1"), QStringList({"A"}));
    d.choose(4);
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("c"));
    QCOMPARE(d.texts("boxDepObject"), QStringList({"", "B"}));
    // The system object has no "Go to" and saves -1; a typed name stays.
    d.w<QLineEdit>("editName")->setText(QStringLiteral("Mine"));
    d.choose(0);
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("Mine"));
    QCOMPARE(d.w<QComboBox>("boxGoto")->count(), 0);
    // The equal relation has to be set before saving, because the system object is refused as a
    // plain child (see systemObjectOnlyInEqualLink).
    d.w<QPushButton>("radio_RelationEqual")->click();
    d.save();
    QCOMPARE(d.saved.size(), 1);
    QCOMPARE(d.saved.first().childObjId, 0);
    QCOMPARE(d.saved.first().relation, 2);
    QCOMPARE(d.saved.first().openTarget, -1);
    QCOMPARE(d.saved.first().dependentObjId, -1);
    QCOMPARE(d.edits, QList<bool>({false}));
}

void tst_ModalLinkFormChild::objectsOfOneFullNameStayApart_data()
{
    QTest::addColumn<QList<int>>("excluded");
    QTest::addColumn<QList<int>>("ids");
    // The order is by name without regard to case, or "Z" (5) would come before the two "c" (4 and
    // 6). The empty item -1 leads and the system object 0 closes the list.
    QTest::newRow("both offered") << QList<int>() << QList<int>({-1, dp::B, 4, 6, 5, 0});
    // An object left out never lends its id to its namesake.
    QTest::newRow("first a child already") << QList<int>({4}) << QList<int>({-1, dp::B, 6, 5, 0});
    QTest::newRow("second a child already") << QList<int>({6}) << QList<int>({-1, dp::B, 4, 5, 0});
}

void tst_ModalLinkFormChild::objectsOfOneFullNameStayApart()
{
    QFETCH(QList<int>, excluded);
    QFETCH(QList<int>, ids);
    FormDesignerFixture f;
    addObjects(f);
    f.project.addField(f.project.addObject(6, QStringLiteral("c")), Enums::FT_String, 1, QStringLiteral("Other"));
    QVERIFY(f.open());
    ChildDialog d(f, false, {}, excluded);
    auto *box = d.w<QComboBox>("boxObject");
    QList<int> shown;
    // Ids are compared rather than texts, since both namesakes read "c" and a swapped pair would
    // look right.
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemData(i).toInt();
    QCOMPARE(shown, ids);
    // The later namesake is the one saved when chosen.
    if (!ids.contains(6))
        return;
    d.choose(6);
    d.save();
    QCOMPARE(d.saved.size(), 1);
    QCOMPARE(d.saved.first().childObjId, 6);
}

void tst_ModalLinkFormChild::namesAndObject_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("marked");
    // A name is refused if another child has it. "Bs" belongs to B: a new child may not take it,
    // while the edit of B's own entry may; "Cs" is object 5's, so that same edit is stopped.
    QTest::newRow("new, used name") << false << "Bs" << false << "editName";
    QTest::newRow("new, blank name") << false << "  " << false << "editName";
    QTest::newRow("new, free name") << false << "Others" << true << "";
    QTest::newRow("edit, own name") << true << "Bs" << true << "";
    QTest::newRow("edit, another child's name") << true << "Cs" << false << "editName";
}

void tst_ModalLinkFormChild::namesAndObject()
{
    QFETCH(bool, edit);
    QFETCH(QString, name);
    QFETCH(bool, saved);
    QFETCH(QString, marked);
    FormDesignerFixture f;
    addObjects(f);
    // The children go into the project before open(); afterwards the form is fetched again from
    // the pane, whose entry is handed to setChild().
    auto *list = static_cast<omFormLink *>(f.project.structure.forms.first());
    list->children << storedChild(dp::B, 1, QStringLiteral("Bs")) << storedChild(5, 1, QStringLiteral("Cs"));
    QVERIFY(f.open());
    list = static_cast<omFormLink *>(f.pane->formById(dp::LinkForm));
    // A new child leaves out B and 5, the objects listed already; "c" (4) stays free to choose. An
    // edit leaves out none.
    ChildDialog d(f, edit, {"Bs", "Cs"}, edit ? QList<int>() : QList<int>({dp::B, 5}));
    if (edit)
        d.dialog->setChild(list->children.first().data(), f.pane->objById(dp::B));
    else
        d.choose(4);
    d.w<QLineEdit>("editName")->setText(name);
    d.save();
    QCOMPARE(d.saved.size(), saved ? 1 : 0);
    if (!marked.isEmpty())
        QVERIFY(FormDesignerFixture::marked(d.w(qPrintable(marked))));
    if (saved)
        QCOMPARE(d.saved.first().name, name);
    // Without an object nothing is saved either.
    if (!edit) {
        // The name "Free" is unused, so the missing object alone stops this second save. The count
        // stays at what the first save made it: 1 in the "Others" row, 0 in the other new rows.
        d.choose(-1);
        d.w<QLineEdit>("editName")->setText(QStringLiteral("Free"));
        d.save();
        QCOMPARE(d.saved.size(), saved ? 1 : 0);
        QVERIFY(FormDesignerFixture::marked(d.w("boxObject")));
    }
}

void tst_ModalLinkFormChild::systemObjectOnlyInEqualLink()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    ChildDialog d(f, false, {}, {});
    d.choose(0);
    // A new child starts with the plain relation, which is why the save below is refused without
    // touching any relation button.
    QVERIFY(d.w<QPushButton>("radio_RelationChild")->isChecked());
    d.save();
    QVERIFY(d.saved.isEmpty());
    QCOMPARE(f.host.messages, QStringList({"System object can only be used in equal link."}));
    QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
}

void tst_ModalLinkFormChild::editKeepsTheChildObject()
{
    FormDesignerFixture f;
    addObjects(f);
    auto *list = static_cast<omFormLink *>(f.project.structure.forms.first());
    omFormChild::Ptr stored = storedChild(4, 1, QStringLiteral("Cs"));
    stored->openTarget = 4;
    list->children << stored;
    QVERIFY(f.open());
    list = static_cast<omFormLink *>(f.pane->formById(dp::LinkForm));
    omFormChild *own = list->children.first().data();
    {
        ChildDialog d(f, true, {"Cs"}, {});
        d.dialog->setChild(own, f.pane->objById(4));
        QVERIFY(!d.w("boxObject")->isEnabled());
        QCOMPARE(d.w<QComboBox>("boxGoto")->currentData().toInt(), 4);
        d.w<QPushButton>("radio_ControlForbidden")->click();
        d.w<QToolButton>("ctrl_Cancel")->click();
        QVERIFY(d.saved.isEmpty());
    }
    QCOMPARE(own->managed, false);
    ChildDialog d(f, true, {"Cs"}, {});
    d.dialog->setChild(own, f.pane->objById(4));
    d.w<QPushButton>("radio_ControlAllowed")->click();
    d.save();
    QCOMPARE(d.saved.size(), 1);
    QCOMPARE(d.saved.first().childObjId, 4);
    QCOMPARE(d.saved.first().relation, 1);
    QVERIFY(d.saved.first().managed);
    QCOMPARE(d.saved.first().openTarget, 4);
    QCOMPARE(d.edits, QList<bool>({true}));
}

void tst_ModalLinkFormChild::editKeepsADependencyNoLongerOffered()
{
    FormDesignerFixture f;
    addObjects(f);
    auto *list = static_cast<omFormLink *>(f.project.structure.forms.first());
    omFormChild::Ptr stored = storedChild(4, 1, QStringLiteral("Cs"));
    // Three different ids, so that a mix-up between the fields would show. The boxes do not offer
    // them, and an untouched save must still return them as they were stored.
    stored->dependentObjId = 99;
    stored->dependsOnChild = 98;
    stored->dataFromObjId = 97;
    list->children << stored;
    QVERIFY(f.open());
    list = static_cast<omFormLink *>(f.pane->formById(dp::LinkForm));
    ChildDialog d(f, true, {"Cs"}, {});
    d.dialog->setChild(list->children.first().data(), f.pane->objById(4));
    d.save();
    QCOMPARE(d.saved.size(), 1);
    QCOMPARE(d.saved.first().dependentObjId, 99);
    QCOMPARE(d.saved.first().dependsOnChild, 98);
    QCOMPARE(d.saved.first().dataFromObjId, 97);
}

void tst_ModalLinkFormChild::equalChildMakesOneLinkObject()
{
    FormDesignerFixture f;
    addObjects(f);
    QVERIFY(f.open());
    // The first pass has to create the link object between A (1) and "c" (4) and the second to
    // reuse it, so the counter may move by one only: from linkId to linkId + 1.
    const int linkId = f.pane->nextObjId;
    // The pane's road, from the list form and then from the table form on A.
    for (int formId : {int(dp::LinkForm), int(dp::TableForm)}) {
        QVERIFY(f.select(formId));
        // The steps are handed over before the click, because the click opens the dialog and they
        // run inside it.
        f.design([](QDialog *dialog) {
            auto *box = FormDesignerFixture::widget<QComboBox>(dialog, QStringLiteral("boxObject"));
            box->setCurrentIndex(box->findData(4));
            FormDesignerFixture::click(dialog, QStringLiteral("radio_RelationEqual"));
            FormDesignerFixture::click(dialog, QStringLiteral("ctrl_Save"));
        });
        f.pane->btnChildAdd->click();
        QVERIFY2(f.seam.allUsed() && f.seam.failures().isEmpty(), qPrintable(f.seam.failures().join('\n')));
        QCOMPARE(static_cast<omFormLink *>(f.pane->formById(formId))->children.size(), 1);
    }
    int linkObjects = 0;
    // && binds tighter than ?:, so an object counts when it is of type 2 and its table is t1_4,
    // named after the ids 1 and 4.
    for (const omObject *object : f.pane->objects)
        linkObjects += object->type == 2 && object->tableName() == QStringLiteral("t1_4") ? 1 : 0;
    QCOMPARE(linkObjects, 1);
    QVERIFY(f.tableExists(QStringLiteral("t1_4")));
    QCOMPARE(f.pane->nextObjId, linkId + 1);
    // Reading the project back shows that the link object was stored and does not just live in the
    // pane.
    std::unique_ptr<sdiObjects> again = f.reread();
    QVERIFY(again && again->linkObjBetween(1, 4));
}

// The dialog edits a copy: the pane still sees what changed against the
// stored entry and adds the link field the new dependency needs.
void tst_ModalLinkFormChild::editedDependencyGetsItsLinkField()
{
    FormDesignerFixture f;
    addObjects(f);
    auto *list = static_cast<omFormLink *>(f.project.structure.forms.first());
    list->children << storedChild(5, 1, QStringLiteral("Zs")) << storedChild(dp::B, 1, QStringLiteral("Bs"));
    QVERIFY(f.open());
    // Checked beforehand so that the one link field found at the end must come from the edit.
    QVERIFY(omObject::linkFieldsTo(f.pane->objById(5), dp::B).isEmpty());
    QVERIFY(f.select(dp::LinkForm));
    auto *children = f.list("listFormLink_Children");
    QVERIFY(children && children->count() == 2);
    children->clearSelection();
    // Row 0 is "Zs", object 5, the first child stored above; the old selection is cleared so that
    // the edit button gets this row alone.
    children->item(0)->setSelected(true);
    f.design([](QDialog *dialog) {
        auto *dependsOn = FormDesignerFixture::widget<QComboBox>(dialog, QStringLiteral("boxDependsOn"));
        dependsOn->setCurrentIndex(dependsOn->findData(int(dp::B)));
        FormDesignerFixture::click(dialog, QStringLiteral("ctrl_Save"));
    });
    f.pane->btnChildEdit->click();
    QVERIFY2(f.seam.allUsed() && f.seam.failures().isEmpty(), qPrintable(f.seam.failures().join('\n')));
    list = static_cast<omFormLink *>(f.pane->formById(dp::LinkForm));
    QCOMPARE(list->childByObjId(5)->dependsOnChild, int(dp::B));
    QCOMPARE(omObject::linkFieldsTo(f.pane->objById(5), dp::B).size(), 1);
    // Object 5 now has two fields, its string and the link to B; its table has one column beyond
    // those two.
    QVERIFY(f.columns(QStringLiteral("t5")).size() == 3);
}

QTEST_MAIN(tst_ModalLinkFormChild)
#include "tst_modallinkformchild.moc"

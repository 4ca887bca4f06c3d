/*
 * Tests how the structure designer's pane adds, moves and deletes the child objects of a link
 * form, and what that does to the objects, the tables and the stored structure. The tests fill
 * f.project first and then open the pane, which loads what was prepared; they usually select a
 * form by id and call the pane's own method or click its button. Results are read back from the
 * pane's lists, from the database columns and, where saving matters, from a second pane or the raw
 * structure file.
 */
#include "core/enums.h"
#include "designer/forms/modallinkformchild.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "tests/designer/panefixture.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {
omFormChild child(int objId, int relation, const QString &name = QStringLiteral("Child"))
{
    omFormChild entry;
    entry.childObjId = objId;
    entry.relation = relation;
    entry.name = name;
    return entry;
}

// Returns the stored structure as raw bytes, so a comparison before and after an action shows
// whether the file's content changed. An unreadable file gives an empty array.
QByteArray structureBytes(const PaneFixture &f)
{
    QFile file(QDir(f.project.folder()).filePath(QStringLiteral("Veko6_0.vst")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data only
// supplies the rows for the slot of the same name.
class tst_SdiObjectsChildren : public QObject
{
    Q_OBJECT

private slots:
    void relationOneAddsOneBackLink_data();
    void relationOneAddsOneBackLink();
    void relationTwoMakesOneLinkObject();
    void childAddedThroughTheDialog();
    void sixtyFourChildrenDisableAdd();
    void movesAtTheEndsWriteNothing();
    void deleteChildAsksNo();
    void fieldLinkEntriesRepaired();
};

void tst_SdiObjectsChildren::relationOneAddsOneBackLink_data()
{
    QTest::addColumn<bool>("hasBackLink");
    QTest::newRow("missing") << false;
    QTest::newRow("present") << true;
}

// Both rows must end in the same shape: two fields and three columns (f0, f1 and the link's). With
// the link already there nothing is added; without it the pane creates one named after the form's
// object.
void tst_SdiObjectsChildren::relationOneAddsOneBackLink()
{
    QFETCH(bool, hasBackLink);
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    omObject *orders = f.project.addObject(2, QStringLiteral("Orders"));
    f.project.addField(orders, Enums::FT_String, 1, QStringLiteral("Number"));
    if (hasBackLink)
        f.project.addLink(orders, 2, 1, QStringLiteral("Client"))->inLink = true;
    f.project.addForm(1, 3, QStringLiteral("Desk"), 1);
    QVERIFY(f.open());
    QVERIFY(f.select(3));

    omFormChild entry = child(2, 1);
    f.pane->saveFormLinkChild(&entry, false);
    omObject *stored = f.pane->objById(2);
    QCOMPARE(stored->fields.size(), 2);
    QCOMPARE(f.columns(QStringLiteral("t2")).size(), 3);
    // Only the missing row gets a link made by the pane. Its column is named from the new field's
    // id, so the last column of t2 has to match that id.
    if (!hasBackLink) {
        auto *back = dynamic_cast<omObjLinkField *>(stored->fields.last());
        QVERIFY(back);
        QCOMPARE(back->fullName(), QStringLiteral("~Clients"));
        QVERIFY(back->inLink);
        QCOMPARE(back->display, 3);
        QCOMPARE(back->linkedObjectId, 1);
        QCOMPARE(f.columns(QStringLiteral("t2")).last(), QStringLiteral("f%1").arg(back->id));
    }
    QCOMPARE(f.entries("listFormLink_Children"), QStringList({"Child"}));
    QVERIFY(f.list("listFormLink_Children")->item(0)->isSelected());
}

void tst_SdiObjectsChildren::relationTwoMakesOneLinkObject()
{
    PaneFixture f;
    f.project.addObject(3, QStringLiteral("Goods"));
    f.project.addObject(7, QStringLiteral("Shops"));
    f.project.addForm(1, 8, QStringLiteral("Desk"), 7);
    f.project.addForm(1, 9, QStringLiteral("Store"), 3);
    QVERIFY(f.open());
    // Read before the child is saved, because the link object takes this id and the counter then
    // moves on by one.
    const int linkId = f.pane->nextObjId;
    QVERIFY(f.select(8));

    omFormChild entry = child(3, 2);
    f.pane->saveFormLinkChild(&entry, false);
    omObject *link = f.pane->objById(linkId);
    QVERIFY(link);
    // The form sits on object 7 and the child is object 3, yet the name and the table put 3 first.
    // That fixed order lets the same pair be recognised from either side.
    QCOMPARE(link->fullName(), QStringLiteral("~Goods-Shops"));
    QCOMPARE(link->type, 2);
    QVERIFY(!link->inMenu);
    QCOMPARE(link->tableName(), QStringLiteral("t3_7"));
    QVERIFY(f.tableExists(QStringLiteral("t3_7")));
    QCOMPARE(f.pane->objSeq.last(), linkId);
    QVERIFY(sdiObjects::findTreeEntry(f.list("listObjForm"), linkId));
    QCOMPARE(f.pane->nextObjId, linkId + 1);

    // The same pair from the other side makes nothing new.
    QVERIFY(f.select(9));
    omFormChild back = child(7, 2);
    f.pane->saveFormLinkChild(&back, false);
    // Counts the objects of type 2 in the whole pane, so a second link object would show even if
    // it had another name or id.
    int linkObjects = 0;
    for (const omObject *object : f.pane->objects)
        linkObjects += object->type == 2 ? 1 : 0;
    QCOMPARE(linkObjects, 1);
    QCOMPARE(f.pane->nextObjId, linkId + 1);

    // A second pane on the same host loads the project anew, which proves that the link object was
    // stored and not just held in the first pane.
    sdiObjects reopened(&f.host, nullptr);
    bool read = false;
    QVERIFY(reopened.openStructure(f.project.name, read, true));
    QVERIFY(reopened.linkObjBetween(3, 7));
}

void tst_SdiObjectsChildren::childAddedThroughTheDialog()
{
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addObject(2, QStringLiteral("Orders"));
    f.project.addForm(1, 3, QStringLiteral("Desk"), 1);
    QVERIFY(f.open());
    QVERIFY(f.select(3));
    // The handler has to be queued before the click, since the dialog is run from inside it. A
    // dialog of another class, or one opened for editing, is rejected and no child is added.
    f.seam.expectDialog([](QDialog *dialog) {
        auto *editor = qobject_cast<modalLinkFormChild *>(dialog);
        if (!editor || editor->edit)
            return int(QDialog::Rejected);
        // Choosing the object fills in its name; subordinated is checked.
        auto *objects = editor->findChild<QComboBox *>(QStringLiteral("boxObject"));
        objects->setCurrentIndex(objects->findData(2));
        editor->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return editor->result();
    });
    f.pane->btnChildAdd->click();
    QVERIFY(f.seam.allUsed());
    QVERIFY(!f.pane->dialogOpen);
    auto *desk = static_cast<omFormLink *>(f.pane->formById(3));
    QCOMPARE(desk->children.size(), 1);
    QCOMPARE(desk->children.first()->name, QStringLiteral("Orders"));
}

void tst_SdiObjectsChildren::sixtyFourChildrenDisableAdd()
{
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    auto *desk = static_cast<omFormLink *>(f.project.addForm(1, 2, QStringLiteral("Desk"), 1));
    // The children point at ids 100 to 163, for which the project has no objects. Only their
    // number counts here: 64 is the limit at which the add button goes off.
    for (int i = 0; i < 64; ++i) {
        omFormChild::Ptr entry(new omFormChild(child(100 + i, 1, QStringLiteral("C%1").arg(i))));
        desk->children << entry;
    }
    QVERIFY(f.open());
    QVERIFY(f.select(2));
    QVERIFY(!f.pane->btnChildAdd->isEnabled());
    QCOMPARE(f.list("listFormLink_Children")->count(), 64);

    // Deleting one child brings the count to 63 and must switch the button on again without the
    // form being reselected.
    f.list("listFormLink_Children")->item(5)->setSelected(true);
    f.pane->deleteFormLinkChild();
    QCOMPARE(f.list("listFormLink_Children")->count(), 63);
    QVERIFY(f.pane->btnChildAdd->isEnabled());
}

void tst_SdiObjectsChildren::movesAtTheEndsWriteNothing()
{
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    auto *desk = static_cast<omFormLink *>(f.project.addForm(1, 2, QStringLiteral("Desk"), 1));
    for (int i = 0; i < 3; ++i)
        desk->children << omFormChild::Ptr(new omFormChild(child(10 + i, 1, QStringLiteral("C%1").arg(i))));
    QVERIFY(f.open());
    QVERIFY(f.select(2));
    QListWidget *list = f.list("listFormLink_Children");
    // The spy is attached after opening and selecting, so it counts just the saves caused by the
    // moves.
    QSignalSpy saved(f.pane.get(), &sdiObjects::StructChanged);

    list->clearSelection();
    list->item(0)->setSelected(true);
    f.pane->moveFormLinkChildUp();
    list->clearSelection();
    list->item(2)->setSelected(true);
    f.pane->moveFormLinkChildDown();
    QCOMPARE(saved.count(), 0);
    QCOMPARE(f.entries("listFormLink_Children"), QStringList({"C0", "C1", "C2"}));

    // The third row is still selected after the refused move down, so this moves C2 from index 2
    // to 1. It gives exactly one save, and the selection follows the moved child.
    f.pane->moveFormLinkChildUp();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(f.entries("listFormLink_Children"), QStringList({"C0", "C2", "C1"}));
    QVERIFY(list->item(1)->isSelected());
    // The form is looked up again by id in the pane, because the earlier pointer was taken from
    // the project before the pane was opened.
    desk = static_cast<omFormLink *>(f.pane->formById(2));
    QCOMPARE(desk->children.at(1)->name, QStringLiteral("C2"));
}

void tst_SdiObjectsChildren::deleteChildAsksNo()
{
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    auto *desk = static_cast<omFormLink *>(f.project.addForm(1, 2, QStringLiteral("Desk"), 1));
    desk->children << omFormChild::Ptr(new omFormChild(child(10, 1, QStringLiteral("Orders"))));
    QVERIFY(f.open());
    QVERIFY(f.select(2));
    f.list("listFormLink_Children")->item(0)->setSelected(true);
    // Taken just before the deletion, so that a refused question can be shown to leave the file
    // byte for byte the same.
    const QByteArray before = structureBytes(f);
    f.host.questionAnswer = false;
    f.pane->deleteFormLinkChild();
    QCOMPARE(f.host.messages, QStringList({"Delete child object <b>Orders</b>?"}));
    QCOMPARE(f.host.titles, QStringList({"Child object deletion"}));
    QCOMPARE(f.host.questionDefaults, QList<bool>({false}));
    QCOMPARE(structureBytes(f), before);
    QCOMPARE(static_cast<omFormLink *>(f.pane->formById(2))->children.size(), 1);
}

void tst_SdiObjectsChildren::fieldLinkEntriesRepaired()
{
    PaneFixture f;
    omObject *clients = f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addField(clients, Enums::FT_Date, 1, QStringLiteral("Born"));
    omObject *orders = f.project.addObject(2, QStringLiteral("Orders"));
    f.project.addLink(orders, 1, 1, QStringLiteral("Client"));
    auto *shown = static_cast<omFieldLinkField *>(f.project.addField(orders, Enums::FT_FieldLink, 2, QStringLiteral("Born")));
    // The shown field follows link field 1 of Orders to Clients and displays field 1 there, Born,
    // which is a date.
    shown->linkFieldId = 1;
    shown->shownFieldId = 1;
    auto *desk = static_cast<omFormLink *>(f.project.addForm(1, 3, QStringLiteral("Desk"), 2));
    auto *entry = static_cast<omFormLinkFLinkField *>(omFormLinkField::create(Enums::FT_FieldLink, 2));
    // The inner entry is deliberately created as a string. Opening the structure has to follow the
    // link and turn it into a date, the type of the field really shown.
    entry->setInner(omFormLinkField::Ptr(omFormLinkField::create(Enums::FT_String, 2)));
    desk->fields << omFormLinkField::Ptr(entry);
    QVERIFY(f.open());
    auto *read = static_cast<omFormLink *>(f.pane->formById(3));
    auto *outer = dynamic_cast<omFormLinkFLinkField *>(read->fields.first().data());
    QVERIFY(outer && outer->inner());
    QCOMPARE(outer->inner()->type, int(Enums::FT_Date));
}

QTEST_MAIN(tst_SdiObjectsChildren)
#include "tst_sdiobjectschildren.moc"

/*
 * Drives the object designer dialog through its widgets and methods and checks what it shows,
 * refuses, saves and restores. A test usually fills the fixture's project, opens the pane, starts
 * the designer with an object id or with -1 for a new object, makes its changes and ends the
 * dialog. Results are read in three places: the edited object inside the dialog, the saved JSON,
 * and the pane's own object, which must keep its content until a save. Messages, pop-ups and
 * splitter states are collected by the fixture's host instead of being shown.
 */
#include "core/enums.h"
#include "designer/objects/modalobjlist.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omperiodfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/linkentries/omformlinkfield.h"
#include "model/resultentries/omformresfield.h"
#include "tests/designer/objectdesignerfixture.h"

#include <QJsonDocument>
#include <QPointer>
#include <QSet>
#include <QSplitter>

namespace {

// Clients (1): Name, Price, Since, Notes, Total = [Price]*2, Kind a/b; sorted
// by Price descending, then by Since; two tabs, a group, hidden from the
// menu, one initial record.
void addClients(FixtureProject &project)
{
    // With the prefix set below, the full name of this object is c_Clients, which
    // typingMarksTheName relies on.
    omObject *clients = project.addObject(1, QStringLiteral("Clients"));
    clients->prefix = QStringLiteral("c_");
    project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    project.addField(clients, Enums::FT_Number, 2, QStringLiteral("Price"))->display = 2;
    project.addField(clients, Enums::FT_Date, 3, QStringLiteral("Since"))->display = 2;
    project.addField(clients, Enums::FT_Text, 4, QStringLiteral("Notes"))->display = 2;
    // The cast is unchecked and holds only because the type passed to addField decides the class
    // of the field. The same goes for the radio field further down.
    auto *total = static_cast<omCalcField *>(project.addField(clients, Enums::FT_Calc, 5, QStringLiteral("Total")));
    total->formula = QStringLiteral("[Price]*2");
    total->display = 2;
    auto *kind = static_cast<omRadioField *>(project.addField(clients, Enums::FT_Radio, 6, QStringLiteral("Kind")));
    kind->variants = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    kind->display = 2;
    // Sort fields are stored as field ids, not as positions in the list: 2 is Price and 3 is
    // Since.
    clients->sortField = 2;
    clients->sortAscending = false;
    clients->sortField2 = 3;
    clients->sortAscending2 = true;
    clients->tabTitles = QStringLiteral("Main,Extra");
    clients->menuGroup = QStringLiteral("Sales");
    // This and the other settings of the object differ from what oneWidgetChangesOneKey switches
    // to, so each switch there is a real change. With true here, the row "shown in menu" would
    // find no changed key.
    clients->inMenu = false;
    // A record maps field ids to texts: Name is Ann and Price is 5. freeDeletion expects the entry
    // for id 2 to go together with the field.
    clients->initialRecords.append({{1, QStringLiteral("Ann")}, {2, QStringLiteral("5")}});
}

// Compares the top level only, so a change deep inside a nested object is reported as the one key
// that holds it. Keys from both sides are gathered first. A key present on one side only reads as
// undefined on the other and therefore counts as changed.
QStringList changedKeys(const QJsonObject &before, const QJsonObject &after)
{
    QSet<QString> keys;
    for (const QString &key : before.keys() + after.keys())
        keys.insert(key);
    QStringList changed;
    for (const QString &key : qAsConst(keys))
        if (before.value(key) != after.value(key))
            changed << key;
    // The set has no fixed order, so the names are sorted to compare equal with the expected
    // lists.
    changed.sort();
    return changed;
}

// QJsonObject keeps its keys sorted, so equal objects give equal bytes and the texts can be
// compared directly.
QByteArray compact(const QJsonObject &json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

} // namespace

// Every test makes its own ObjectDesignerFixture, so no change to a project, dialog or host
// reaches the next test or the next data row.
class tst_ModalObjList : public QObject
{
    Q_OBJECT

private slots:
    void savedUntouchedGivesTheSameObject();
    void oneWidgetChangesOneKey_data();
    void oneWidgetChangesOneKey();
    void revertRestoresThePanesObject_data();
    void revertRestoresThePanesObject();
    void newObjectTakesAnIdOnlyWhenSaved();
    void firstStartShowsTheToolBoxHint_data();
    void firstStartShowsTheToolBoxHint();
    void editThroughThePaneStoresTheFields();
    void createdFieldsAreNamedAndNumbered();
    void newFieldNameTakesTheFocus_data();
    void newFieldNameTakesTheFocus();
    void sortCombosOfferSortableTypesAtTheEnd();
    void dropRule_data();
    void dropRule();
    void movedInLinkFieldStaysGrey();
    void deletionRefusal_data();
    void deletionRefusal();
    void freeDeletion();
    void renameFromThePanel();
    void checkFields_data();
    void checkFields();
    void splittersByWayOfEnding_data();
    void splittersByWayOfEnding();
    void typingMarksTheName();
};

void tst_ModalObjList::savedUntouchedGivesTheSameObject()
{
    ObjectDesignerFixture f;
    addClients(f.pane.project);
    QVERIFY(f.open());
    const QJsonObject before = f.pane.pane->objById(1)->toJson();
    // The second argument names the field to select at the start. The save hands back the name of
    // the selected field, so the same text is expected again below.
    QVERIFY(f.design(1, QStringLiteral("Since")));
    QCOMPARE(f.selectedText(), QStringLiteral("Since"));
    QCOMPARE(f.edit("editName")->text(), QStringLiteral("Clients"));
    QCOMPARE(f.edit("editPrefix")->text(), QStringLiteral("c_"));
    f.save();
    QCOMPARE(f.saved.size(), 1);
    // The names of the differing keys are compared first because they make a readable failure
    // message. The byte comparisons after it are stricter but say less about the place.
    QVERIFY2(changedKeys(before, f.saved.first().json).isEmpty(), qPrintable(changedKeys(before, f.saved.first().json).join(",")));
    QCOMPARE(compact(f.saved.first().json["FF"].toObject()), compact(before["FF"].toObject()));
    QCOMPARE(compact(f.saved.first().json), compact(before));
    QCOMPARE(f.saved.first().lastFieldName, QStringLiteral("Since"));
    QVERIFY(f.pane.host.messages.isEmpty());
}

void tst_ModalObjList::oneWidgetChangesOneKey_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("name") << "name" << QStringList{"n"};
    // The expected lists hold the short keys of the saved JSON. A second key in the result would
    // mean that a widget also wrote to a setting it does not belong to.
    QTest::newRow("prefix") << "prefix" << QStringList{"pr"};
    QTest::newRow("shown in menu") << "menu" << QStringList{"lp"};
    QTest::newRow("first sort field") << "sort1" << QStringList{"sf"};
    QTest::newRow("first direction") << "asc1" << QStringList{"s"};
    QTest::newRow("second sort field") << "sort2" << QStringList{"sf2"};
    QTest::newRow("second direction") << "desc2" << QStringList{"s2"};
    QTest::newRow("tabs") << "tabs" << QStringList{"t_d"};
    QTest::newRow("group") << "group" << QStringList{"g"};
}

void tst_ModalObjList::oneWidgetChangesOneKey()
{
    QFETCH(QString, change);
    QFETCH(QStringList, keys);
    ObjectDesignerFixture f;
    addClients(f.pane.project);
    QVERIFY(f.open());
    const QJsonObject before = f.pane.pane->objById(1)->toJson();
    QVERIFY(f.design(1));
    // Combo entries carry the field id as their data, so they are looked up by id and not by row:
    // 1 is Name and 6 is Kind. The entry order differs from the field order as soon as unsortable
    // types are left out.
    if (change == "name")
        f.edit("editName")->setText(QStringLiteral("Buyers"));
    else if (change == "prefix")
        f.edit("editPrefix")->setText(QStringLiteral("b_"));
    else if (change == "menu")
        f.button("radio_InMenuShow")->setChecked(true);
    else if (change == "sort1")
        f.combo("boxSortField1")->setCurrentIndex(f.combo("boxSortField1")->findData(1));
    else if (change == "asc1")
        f.button("radio_Ascending1")->setChecked(true);
    else if (change == "sort2")
        f.combo("boxSortField2")->setCurrentIndex(f.combo("boxSortField2")->findData(6));
    else if (change == "desc2")
        f.button("radio_Descending2")->setChecked(true);
    else if (change == "tabs")
        f.edit("editTabs")->setText(QStringLiteral("Main,Extra,More"));
    else if (change == "group")
        f.edit("editGroup")->setText(QStringLiteral("Stock"));
    f.save();
    QCOMPARE(f.saved.size(), 1);
    QCOMPARE(changedKeys(before, f.saved.first().json), keys);
}

void tst_ModalObjList::revertRestoresThePanesObject_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("cancel") << false;
    QTest::newRow("escape") << true;
}

// The dialog renames the very field object that the pane's object holds, so leaving without saving
// has to undo real changes. The test renames, adds and deletes fields, leaves by the button or the
// Escape key, and then compares the stored object with its JSON from before.
void tst_ModalObjList::revertRestoresThePanesObject()
{
    QFETCH(bool, escape);
    ObjectDesignerFixture f;
    addClients(f.pane.project);
    QVERIFY(f.open());
    omObject *stored = f.pane.pane->objById(1);
    const QByteArray before = compact(stored->toJson());
    // A QPointer turns null when its object is destroyed, which lets the end of the test see
    // whether the field is still alive.
    QPointer<omField> edited = stored->field(2);
    QVERIFY(f.design(1));

    f.selectField(QStringLiteral("Price"));
    f.dialog->fieldPanel->tooltipEdited(QStringLiteral("changed"));
    f.dialog->fieldPanel->fieldSetTab(3);
    f.dialog->fieldPanel->fieldNameEdited(QStringLiteral("Cost"));
    // The pointer was taken from the pane's object, so this shows that the dialog edits the same
    // field and not a copy.
    QCOMPARE(edited->name, QStringLiteral("Cost"));
    f.add(Enums::FT_Number);
    QPointer<omField> created = f.dialog->editedObject.fields.last();
    f.selectField(QStringLiteral("Notes"));
    f.dialog->deleteFieldClicked();
    // At this point all three changes are in place together: Price is now Cost, Notes is gone and
    // a new Number stands at the end.
    QCOMPARE(f.objectNames(), QStringList({"Name", "Cost", "Since", "Total", "Kind", "Number"}));

    if (escape)
        QTest::keyClick(f.dialog.get(), Qt::Key_Escape);
    else
        f.button("ctrl_Cancel")->click();
    QVERIFY(f.dialog->isHidden());
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    QVERIFY(f.saved.isEmpty());
    // The pane must keep the same object at the same address, since other code may hold the
    // pointer. Only its fields are replaced.
    QCOMPARE(f.pane.pane->objById(1), stored);
    QCOMPARE(compact(stored->toJson()), before);
    // The content is back to the old state, but in other field objects. The renamed one is no
    // longer part of the list.
    QVERIFY(!stored->fields.contains(edited.data()));

    // What the dialog let go of stays alive for pointers still held, and the
    // structure frees it with the rest.
    f.dialog.reset();
    QVERIFY(edited && created);
    f.pane.pane.reset();
    QVERIFY(!edited && !created);
}

void tst_ModalObjList::firstStartShowsTheToolBoxHint_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::addColumn<int>("hints");
    QTest::newRow("first start") << true << 1;
    QTest::newRow("projects exist") << false << 0;
}

// Without any project the designer points at its tool box once it runs.
void tst_ModalObjList::firstStartShowsTheToolBoxHint()
{
    QFETCH(bool, firstStart);
    QFETCH(int, hints);
    ObjectDesignerFixture fx;
    QVERIFY(fx.open());
    fx.pane.host.firstStartMode = firstStart;
    // Cleared after opening the pane, so that only pop-ups from the designer are counted.
    fx.pane.host.popUps.clear();
    QVERIFY(fx.design(-1));
    // The hint may wait for the event loop, so pending events are handled before counting.
    QCoreApplication::processEvents();
    const QString hint = QStringLiteral("Use double click or drag/drop<br/>to add the field of the desired type.");
    QCOMPARE(fx.pane.host.popUps.count(hint), hints);
}

// Follows the next free object id through a refused save, a cancel and a real save. Only the last
// may use it up, otherwise each abandoned dialog would leave a gap in the numbering.
void tst_ModalObjList::newObjectTakesAnIdOnlyWhenSaved()
{
    ObjectDesignerFixture f;
    addClients(f.pane.project);
    QVERIFY(f.open());
    const int next = f.pane.pane->nextObjId;

    QVERIFY(f.design(-1));
    QCOMPARE(f.edit("editTabs")->text(), QStringLiteral("Detail"));
    f.save(); // empty name
    QVERIFY(f.saved.isEmpty());
    QVERIFY(f.red("editName"));
    // The refused save marks the name and keeps the number, and so does the cancel that follows.
    QCOMPARE(f.pane.pane->nextObjId, next);
    f.button("ctrl_Cancel")->click();
    QCOMPARE(f.pane.pane->nextObjId, next);

    QVERIFY(f.design(-1));
    f.edit("editName")->setText(QStringLiteral("Goods"));
    f.add(Enums::FT_String);
    f.save();
    QCOMPARE(f.saved.size(), 1);
    QCOMPARE(f.saved.first().id, next);
    QCOMPARE(f.pane.pane->nextObjId, next + 1);
    QCOMPARE(f.saved.first().json.value("n").toString(), QStringLiteral("Goods"));
    // The tab title was never typed. It is the one a new object starts with, and it has to reach
    // the saved data as well.
    QCOMPARE(f.saved.first().json.value("t_d").toString(), QStringLiteral("Detail"));
}

// The pane runs the designer and stores what it hands back.
void tst_ModalObjList::editThroughThePaneStoresTheFields()
{
    ObjectDesignerFixture f;
    addClients(f.pane.project);
    QVERIFY(f.open());
    QVERIFY(f.pane.select(1));
    // The handler is registered before editOF is called, because that call runs the dialog and
    // returns only after it has ended. The handler then plays the user, and its return value
    // stands for the dialog result. Another kind of dialog is rejected.
    f.pane.seam.expectDialog([&f](QDialog *dialog) {
        auto *designer = qobject_cast<modalObjList *>(dialog);
        if (!designer)
            return int(QDialog::Rejected);
        // Each tool carries its field type as user data. Setting the selection on every row leaves
        // the Date tool as the only one selected, whatever was selected before.
        for (int row = 0; row < designer->findChild<QListWidget *>("listToolbox")->count(); ++row) {
            QListWidgetItem *tool = designer->findChild<QListWidget *>("listToolbox")->item(row);
            tool->setSelected(tool->data(Qt::UserRole).toInt() == Enums::FT_Date);
        }
        designer->appendField();
        designer->findChild<QToolButton *>("ctrl_Save")->click();
        // The save click sets the result, so a refused save would be passed on as such and not as
        // an accepted dialog.
        return designer->result();
    });
    f.pane.pane->editOF();
    QVERIFY2(f.pane.seam.allUsed() && f.pane.seam.failures().isEmpty(), qPrintable(f.pane.seam.failures().join('\n')));
    QCOMPARE(f.pane.pane->objById(1)->fields.size(), 7);
    QCOMPARE(f.pane.pane->objById(1)->fields.last()->name, QStringLiteral("Date"));
    // The six fields of Clients have the ids 1 to 6, so the new one gets 7 and its column in table
    // t1 is f7. Finding it shows that the pane changed the table and not only the definition.
    QVERIFY(f.pane.columns(QStringLiteral("t1")).contains(QStringLiteral("f7")));
    f.pane.pane.reset(); // frees the stored fields once
}

// A new field gets the name of its type, or that name with the first free number behind it, and
// the next field id. The list and the edited object must agree on names and order after each step.
void tst_ModalObjList::createdFieldsAreNamedAndNumbered()
{
    ObjectDesignerFixture f;
    QVERIFY(f.open());
    QVERIFY(f.design(-1));
    f.dialog->appendField(); // no tool: nothing
    QVERIFY(f.dialog->editedObject.fields.isEmpty());
    // The ids are checked relative to this start value: three fields take nid, nid + 1 and nid +
    // 2, and the counter then stands at nid + 3.
    const int nid = f.dialog->editedObject.nextFieldId;
    for (int i = 0; i < 3; ++i)
        f.add(Enums::FT_String);
    QCOMPARE(f.fieldTexts(), QStringList({"String", "String 1", "String 2"}));
    QCOMPARE(f.objectNames(), f.fieldTexts());
    QCOMPARE(omObject::fieldIds(&f.dialog->editedObject), QList<int>({nid, nid + 1, nid + 2}));
    QCOMPARE(f.dialog->editedObject.nextFieldId, nid + 3);
    // The first field of an object is created with display 1, a later one with 2.
    QCOMPARE(f.dialog->editedObject.fields.at(0)->display, 1);
    QCOMPARE(f.dialog->editedObject.fields.at(1)->display, 2);
    QCOMPARE(f.selectedText(), QStringLiteral("String 2"));

    f.selectField(QStringLiteral("String"));
    f.dialog->fieldPanel->fieldNameEdited(QStringLiteral("Title"));
    // Renaming has freed the plain name String, so the fourth field takes it again instead of
    // going on with String 3.
    f.add(Enums::FT_String);
    QCOMPARE(f.fieldTexts(), QStringList({"Title", "String 1", "String 2", "String"}));
}

void tst_ModalObjList::newFieldNameTakesTheFocus_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("editor");
    QTest::newRow("string") << int(Enums::FT_String) << "editStringName";
    QTest::newRow("file") << int(Enums::FT_File) << "editFileName";
    QTest::newRow("paint") << int(Enums::FT_Paint) << "editPaintName";
}

// Typing on after adding a field names the field, not the object's prefix.
void tst_ModalObjList::newFieldNameTakesTheFocus()
{
    QFETCH(int, type);
    QFETCH(QString, editor);
    ObjectDesignerFixture f;
    QVERIFY(f.open());
    QVERIFY(f.design(-1));
    f.dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    // The focus is put elsewhere first, so that the new field's name editor can only have it if
    // adding the field moved it there.
    f.edit("editPrefix")->setFocus();
    f.add(type);
    QWidget *focused = f.dialog->focusWidget();
    QVERIFY(focused);
    // The panel has a separate name editor for each of these types, so the right page must be
    // showing too.
    QCOMPARE(focused->objectName(), editor);
}

void tst_ModalObjList::sortCombosOfferSortableTypesAtTheEnd()
{
    ObjectDesignerFixture f;
    QVERIFY(f.open());
    QVERIFY(f.design(-1));
    f.add(Enums::FT_String);
    f.add(Enums::FT_Text);
    f.add(Enums::FT_Period);
    f.add(Enums::FT_Date);
    f.selectTool(Enums::FT_Number);
    // Number is inserted in the middle of the field list, yet the sort combos get it at their end.
    // The order of the combos follows the time of adding, not the place in the list.
    f.dialog->insertField(1);
    QCOMPARE(f.fieldTexts(), QStringList({"String", "Number", "Text", "Period", "Date"}));
    for (const char *combo : {"boxSortField1", "boxSortField2"})
        QCOMPARE(f.comboTexts(combo), QStringList({"", "String", "Date", "Number"}));
    // A second sort field makes sense only behind a first one, so its combo stays disabled until
    // the first combo has a choice. Index 3 below is Number.
    QVERIFY(!f.combo("boxSortField2")->isEnabled());
    f.combo("boxSortField1")->setCurrentIndex(3);
    QVERIFY(f.combo("boxSortField2")->isEnabled());
    QVERIFY(f.button("radio_Descending1")->isEnabled());
}

// The half of the row under the pointer decides the place: the upper half puts the field before
// that row, the lower half behind it. A moved field leaves its old row first. Moving A onto the
// lower half of B therefore aims at place 2 and, with A gone from place 0, ends at place 1: B, A,
// C.
void tst_ModalObjList::dropRule_data()
{
    QTest::addColumn<QString>("source"); // toolbox, fields, foreign
    QTest::addColumn<int>("selected");   // selected row of the field list for a move
    QTest::addColumn<int>("row");        // -1: below the last item
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QStringList>("names");
    const QStringList start{"A", "B", "C"};
    QTest::newRow("new, lower half of the last") << "toolbox" << -1 << 2 << true << QStringList{"A", "B", "C", "Date"};
    QTest::newRow("new, upper half of the first") << "toolbox" << -1 << 0 << false << QStringList{"Date", "A", "B", "C"};
    QTest::newRow("new, below the last") << "toolbox" << -1 << -1 << false << QStringList{"A", "B", "C", "Date"};
    QTest::newRow("move onto itself") << "fields" << 1 << 1 << true << start;
    // The place behind A is the one B already has, so nothing changes.
    QTest::newRow("move onto the lower half above") << "fields" << 1 << 0 << true << start;
    QTest::newRow("move to the top") << "fields" << 2 << 0 << false << QStringList{"C", "A", "B"};
    QTest::newRow("move down") << "fields" << 0 << 1 << true << QStringList{"B", "A", "C"};
    QTest::newRow("move below the last") << "fields" << 0 << -1 << false << QStringList{"B", "C", "A"};
    QTest::newRow("foreign source") << "foreign" << 0 << 1 << true << start;
}

void tst_ModalObjList::dropRule()
{
    QFETCH(QString, source);
    QFETCH(int, selected);
    QFETCH(int, row);
    QFETCH(bool, lower);
    QFETCH(QStringList, names);
    ObjectDesignerFixture f;
    omObject *object = f.pane.project.addObject(1, QStringLiteral("Letters"));
    for (int id = 1; id <= 3; ++id)
        f.pane.project.addField(object, Enums::FT_String, id, QString(QChar('A' + id - 1)));
    QVERIFY(f.open());
    QVERIFY(f.design(1));
    // The Date tool is selected in every row. For moves and for a foreign source the names then
    // show that the selected tool is ignored and no field is created.
    f.selectTool(Enums::FT_Date);
    if (selected >= 0)
        f.selectField(f.fieldTexts().at(selected));
    QWidget foreign;
    // Who started the drag decides what happens: the tool box creates a field, the field list
    // moves its selected one, and another widget changes nothing.
    QObject *from = source == "toolbox" ? static_cast<QObject *>(f.toolbox())
                    : source == "fields" ? static_cast<QObject *>(f.fields())
                                         : &foreign;
    const QRect last = f.fields()->visualItemRect(f.fields()->item(2));
    // Row -1 means a point 20 pixels below the last item, where no item lies. It counts as the end
    // of the list.
    const QPoint point = row < 0 ? QPoint(last.center().x(), last.bottom() + 20) : f.itemPoint(row, lower);
    // The drop is reported as handled even when it changes nothing, as with the foreign source or
    // a field dropped onto itself.
    QVERIFY(f.dialog->dropAt(from, point));
    QCOMPARE(f.fieldTexts(), names);
    QCOMPARE(f.objectNames(), names);
}

// A field with inLink set is drawn grey and in italics. The look has to move with the field and
// must not stay on the row, so both rows are checked after the move.
void tst_ModalObjList::movedInLinkFieldStaysGrey()
{
    ObjectDesignerFixture f;
    f.pane.project.addObject(2, QStringLiteral("Towns"));
    omObject *clients = f.pane.project.addObject(1, QStringLiteral("Clients"));
    f.pane.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    f.pane.project.addLink(clients, 2, 2, QStringLiteral("Town"))->inLink = true;
    QVERIFY(f.open());
    QVERIFY(f.design(1));
    QCOMPARE(f.fields()->item(1)->foreground().color(), QColor("#aaa"));
    f.selectField(QStringLiteral("Town"));
    // The upper half of row 0 puts Town in front of Name.
    QVERIFY(f.dialog->dropAt(f.fields(), f.itemPoint(0, false)));
    QCOMPARE(f.fieldTexts(), QStringList({"Town", "Name"}));
    QCOMPARE(f.fields()->item(0)->foreground().color(), QColor("#aaa"));
    QVERIFY(f.fields()->item(0)->font().italic());
    QVERIFY(!f.fields()->item(1)->font().italic());
}

// Each row sets up one kind of use that forbids deleting a field. Names of objects and fields are
// escaped in the message, as in Orders &amp; Co, because the text is shown as rich text.
void tst_ModalObjList::deletionRefusal_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("field link in another object") << "fieldlink" << "Name"
        << "Object <b>Orders &amp; Co</b> contains link to field (<b>Client&lt;name&gt;</b>)";
    QTest::newRow("behind a broken link") << "broken" << "Name"
        << "Object <b>Orders &amp; Co</b> contains link to field (<b>Client&lt;name&gt;</b>)";
    // The form is named by its prefix and name together, f_ and Desk.
    QTest::newRow("link form entry") << "linkform" << "Name" << "Field is used in forms (f_Desk)";
    QTest::newRow("relation-1 child") << "child" << "Town" << "Field is used in forms (Atlas)";
    QTest::newRow("result form entry") << "result" << "Price" << "Field is used in forms (Sums)";
    QTest::newRow("balance date field") << "balance date" << "Price" << "Field is used in forms (Ledger)";
    QTest::newRow("balance extra field") << "balance extra" << "Price" << "Field is used in forms (Ledger)";
    QTest::newRow("key field of a link object") << "linkobject" << "Town"
        << "Cannot delete key field of equal link object";
}

void tst_ModalObjList::deletionRefusal()
{
    QFETCH(QString, setup);
    QFETCH(QString, field);
    QFETCH(QString, message);
    ObjectDesignerFixture f;
    FixtureProject &p = f.pane.project;
    omObject *clients = p.addObject(1, QStringLiteral("Clients"));
    p.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    p.addField(clients, Enums::FT_Number, 2, QStringLiteral("Price"));
    p.addLink(clients, 3, 2, QStringLiteral("Town"))->inLink = true;
    p.addObject(2, QStringLiteral("Towns"));
    if (setup == "linkobject") { // a link object joins two objects by its two key fields
        clients->type = 2;
        p.addObject(5, QStringLiteral("Goods"));
        p.addLink(clients, 4, 5, QStringLiteral("Goods"))->inLink = true;
    }
    // Field 2 of Orders shows field 1 of Clients through the object link with id 1. That use from
    // another object is what protects Name.
    if (setup == "fieldlink" || setup == "broken") {
        omObject *orders = p.addObject(4, QStringLiteral("Orders & Co"));
        if (setup == "broken") {
            // A field link whose object link is missing comes first.
            auto *lost = static_cast<omFieldLinkField *>(p.addField(orders, Enums::FT_FieldLink, 5, QStringLiteral("Lost")));
            // Orders has no field 99, so this link leads nowhere. The search must pass over it and
            // still find the good link behind it.
            lost->linkFieldId = 99;
            lost->shownFieldId = 1;
        }
        p.addLink(orders, 1, 1, QStringLiteral("Client"));
        auto *shown = static_cast<omFieldLinkField *>(p.addField(orders, Enums::FT_FieldLink, 2, QStringLiteral("Client<name>")));
        shown->linkFieldId = 1;
        shown->shownFieldId = 1;
    }
    if (setup == "linkform") {
        omForm *form = p.addForm(Enums::Form_Link, 10, QStringLiteral("Desk"), 1);
        form->prefix = QStringLiteral("f_");
        static_cast<omFormLink *>(form)->fields.append(omFormLinkField::Ptr(omFormLinkField::create(Enums::FT_String, 1)));
    }
    // The form belongs to Towns and lists Clients as its child. With relation 1 the link from
    // Clients to Towns joins the two, so Town is in use although no entry names it.
    if (setup == "child") {
        auto *form = static_cast<omFormLink *>(p.addForm(Enums::Form_Link, 10, QStringLiteral("Atlas"), 2));
        omFormChild::Ptr child(new omFormChild);
        child->childObjId = 1;
        child->relation = 1;
        form->children.append(child);
    }
    if (setup == "result") {
        auto *form = static_cast<omFormRes *>(p.addForm(Enums::Form_Result, 10, QStringLiteral("Sums"), 1));
        form->fields.append(omFormResField::Ptr(omFormResField::create(Enums::FT_Number, 2)));
    }
    // The form itself belongs to Towns and takes in Clients as a part, linked by field 3, which is
    // Town. Price, field 2, is used either as the date field or as a value in the map of extra
    // fields. In the map the value is the field id, not the key.
    if (setup.startsWith("balance")) {
        auto *form = static_cast<omFormBal *>(p.addForm(Enums::Form_Balance, 10, QStringLiteral("Ledger"), 2));
        omFormBalObj::Ptr part(new omFormBalObj);
        part->objId = 1;
        part->linkFieldId = 3;
        if (setup == "balance date")
            part->dateFieldId = 2;
        else
            part->extraFieldMap.insert(1, 2);
        form->balObjs.append(part);
    }
    QVERIFY(f.open());
    QVERIFY(f.design(1));
    const QStringList before = f.fieldTexts();
    f.selectField(field);
    f.dialog->deleteFieldClicked();
    // Joining the messages makes a second, unexpected one show up as a difference.
    QCOMPARE(f.pane.host.messages.join('|'), message);
    QCOMPARE(f.pane.host.titles, QStringList{"Error"});
    // A refusal must leave no trace: the list, the object and the selection stay as they were.
    QCOMPARE(f.fieldTexts(), before);
    QCOMPARE(f.objectNames(), before);
    QCOMPARE(f.selectedText(), field);
}

// Deletes a field that no form and no field link uses and follows all that depends on it: the sort
// setting, the combos, the initial record and the admin log. Total has Price in its formula, which
// does not forbid the deletion.
void tst_ModalObjList::freeDeletion()
{
    ObjectDesignerFixture f;
    addClients(f.pane.project);
    QVERIFY(f.open());
    f.pane.adminLogOn();
    QVERIFY(f.design(1));
    QCOMPARE(f.combo("boxSortField1")->currentText(), QStringLiteral("Price"));
    QVERIFY(f.combo("boxSortField2")->isEnabled());

    f.selectField(QStringLiteral("Price"));
    f.dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
    f.fields()->setFocus();
    // The key goes to the field list, so the list must have the focus first, and that in turn
    // needs an active window.
    QVERIFY(f.fields()->hasFocus());
    QTest::keyClick(f.fields(), Qt::Key_Delete); // press and release
    QCOMPARE(f.objectNames(), QStringList({"Name", "Since", "Notes", "Total", "Kind"}));
    QCOMPARE(f.fieldTexts(), f.objectNames());
    QCOMPARE(f.selectedText(), QStringLiteral("Name"));
    // Price was the first sort field. The setting falls back to -1, the combo to its empty entry,
    // and the second combo is disabled with it, although its own field Since still exists.
    QCOMPARE(f.dialog->editedObject.sortField, -1);
    QCOMPARE(f.combo("boxSortField1")->currentIndex(), 0);
    QVERIFY(!f.combo("boxSortField2")->isEnabled());
    QCOMPARE(f.comboTexts("boxSortField1"), QStringList({"", "Name", "Since", "Total", "Kind"}));
    // The entry for field 2 is gone from the record, so no value is left behind for a field that
    // no longer exists.
    QCOMPARE(f.dialog->editedObject.initialRecords.first(), omObject::Record({{1, QStringLiteral("Ann")}}));
    QVERIFY(f.pane.host.messages.isEmpty());
    QVERIFY(f.pane.adminLog().contains(QStringLiteral("Delete field")));

    f.selectField(QStringLiteral("Name"));
    f.dialog->deleteFieldClicked();
    // Name was the first field in the list. After its deletion no other field is selected, so the
    // panel has nothing to edit and hides.
    QVERIFY(f.fields()->selectedItems().isEmpty());
    QVERIFY(f.dialog->fieldPanel->isHidden());
    // The pane's object keeps its fields until the save.
    QCOMPARE(f.pane.pane->objById(1)->fields.size(), 6);
}

void tst_ModalObjList::renameFromThePanel()
{
    ObjectDesignerFixture f;
    addClients(f.pane.project);
    QVERIFY(f.open());
    QVERIFY(f.design(1));
    f.selectField(QStringLiteral("Price"));
    f.dialog->fieldPanel->fieldNameEdited(QStringLiteral("Cost"));
    QCOMPARE(f.selectedText(), QStringLiteral("Cost"));
    // The entry is found by the field id, which a rename does not change. Both combos must show
    // the new name at once.
    QCOMPARE(f.combo("boxSortField1")->itemText(f.combo("boxSortField1")->findData(2)), QStringLiteral("Cost"));
    QCOMPARE(f.combo("boxSortField2")->itemText(f.combo("boxSortField2")->findData(2)), QStringLiteral("Cost"));

    f.dialog->fieldPanel->fieldNameEdited(QStringLiteral("Name")); // taken: refused by the panel
    QCOMPARE(f.dialog->editedObject.field(2)->name, QStringLiteral("Cost"));
    QCOMPARE(f.selectedText(), QStringLiteral("Cost"));
    // A report with a name the field does not carry shows the stored one.
    f.dialog->fieldNameEdited(2, QStringLiteral("Cost"), QStringLiteral("Name"));
    QCOMPARE(f.selectedText(), QStringLiteral("Cost"));
    QCOMPARE(f.combo("boxSortField1")->itemText(f.combo("boxSortField1")->findData(2)), QStringLiteral("Cost"));
}

void tst_ModalObjList::checkFields_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("title");   // empty: no box
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("marked");  // the edit marked and focused, or empty
    QTest::addColumn<bool>("passes");
    QTest::newRow("blank name") << "name:   " << "" << "" << "editName" << false;
    QTest::newRow("name of another object") << "name:Towns" << "" << "" << "editName" << false;
    QTest::newRow("name of a form") << "name:Desk" << "" << "" << "editName" << false;
    QTest::newRow("prefix-only clash") << "prefix:T" << "" << "" << "editName" << false;
    QTest::newRow("prefix, no clash") << "prefix:x_" << "" << "" << "" << true;
    QTest::newRow("empty field name") << "field:empty" << "Empty fields"
                                      << "The object contains an empty field names." << "" << false;
    // Only a name of length zero is refused. Two spaces pass, unlike the object's own name, for
    // which blanks count as empty.
    QTest::newRow("blank field name") << "field:blank" << "" << "" << "" << true;
    QTest::newRow("object link without source") << "field:object" << "Error"
                                                << "Field <b>Link&amp;1</b>: source not specified" << "" << false;
    QTest::newRow("field link without shown field") << "field:fieldlink" << "Error"
                                                    << "Field <b>Link&amp;1</b>: source not specified" << "" << false;
    QTest::newRow("radio with one value") << "field:radio1" << "Error"
        << "Field <b>Link&amp;1</b>: specify at least two values separated by comma." << "" << false;
    QTest::newRow("radio with two values") << "field:radio2" << "" << "" << "" << true;
    QTest::newRow("period, equal dates") << "field:period same" << "Error"
                                         << "Field <b>Link&amp;1</b>: specify dates" << "" << false;
    QTest::newRow("period, unchosen date") << "field:period -1" << "Error"
                                           << "Field <b>Link&amp;1</b>: specify dates" << "" << false;
    QTest::newRow("period, two dates") << "field:period ok" << "" << "" << "" << true;
    // When the dry run gives a reason, it is appended behind a line break. The next row has no
    // reason, so the message ends after the field name.
    QTest::newRow("calculation refused") << "field:calc FOO(1)" << "Error"
        << "Cannot define result type for calc field <b>Link&amp;1</b>:<br/>Unknown function name <b>FOO</b>" << ""
        << false;
    QTest::newRow("calculation without detail") << "field:calc [Nothing]" << "Error"
        << "Cannot define result type for calc field <b>Link&amp;1</b>" << "" << false;
    QTest::newRow("calculation passes") << "field:calc [Price]+[Since]" << "" << "" << "" << true;
    QTest::newRow("repeated tab") << "tabs:A, B,A" << "" << "" << "editTabs" << false;
    // The empty piece between the commas is skipped, but the two A still count as a repetition. A
    // trailing comma alone, as in A,B, is accepted.
    QTest::newRow("repeated tab across an empty piece") << "tabs:A,,A" << "" << "" << "editTabs" << false;
    QTest::newRow("trailing comma") << "tabs:A,B," << "" << "" << "" << true;
}

// Each row names one fault, or one harmless case, as kind:value. Faults in fields are built into
// the project before the designer opens. Those in the name, prefix or tabs are put into the
// widgets afterwards, as those edits belong to the dialog.
void tst_ModalObjList::checkFields()
{
    QFETCH(QString, setup);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, marked);
    QFETCH(bool, passes);
    ObjectDesignerFixture f;
    omObject *object = f.pane.project.addObject(1, QStringLiteral("Clients"));
    f.pane.project.addField(object, Enums::FT_Number, 1, QStringLiteral("Price"));
    f.pane.project.addField(object, Enums::FT_Date, 2, QStringLiteral("Since"))->display = 2;
    f.pane.project.addObject(2, QStringLiteral("Towns"));
    f.pane.project.addForm(Enums::Form_Link, 3, QStringLiteral("Desk"), 1);
    const QString kind = setup.section(':', 0, 0);
    // Takes all text behind the first colon, so the value itself may contain more of them.
    const QString value = setup.section(':', 1);
    if (kind == "prefix") // behind the prefix "T" the unchanged name reads as the object Towns
        object->name = QStringLiteral("owns");
    if (kind == "field") {
        const QString what = value.section(' ', 0, 0);
        // The rest behind the first space is the argument: for field:calc FOO(1) the first word is
        // calc and the rest is FOO(1).
        const QString rest = value.section(' ', 1);
        static const QHash<QString, int> types{{"empty", Enums::FT_String}, {"blank", Enums::FT_String},
                                               {"object", Enums::FT_Object}, {"fieldlink", Enums::FT_FieldLink},
                                               {"radio1", Enums::FT_Radio}, {"radio2", Enums::FT_Radio},
                                               {"period", Enums::FT_Period}, {"calc", Enums::FT_Calc}};
        omField *field = f.pane.project.addField(object, types.value(what), 4, QStringLiteral("Link&1"));
        field->display = 2;
        if (what == "empty")
            field->name.clear();
        if (what == "blank")
            field->name = QStringLiteral("  ");
        // Only the link is set. The shown field stays unset, and that is what the check has to
        // find.
        if (what == "fieldlink")
            static_cast<omFieldLinkField *>(field)->linkFieldId = 1;
        if (what.startsWith("radio"))
            static_cast<omRadioField *>(field)->variants =
                what == "radio1" ? QStringList{"only"} : QStringList{"yes", "no"};
        if (what == "period") {
            auto *period = static_cast<omPeriodField *>(field);
            period->date1 = QStringLiteral("2");
            period->date2 = rest == "same" ? QStringLiteral("2") : rest == "-1" ? QStringLiteral("-1") : QStringLiteral("~today");
        }
        if (what == "calc") {
            static_cast<omCalcField *>(field)->formula = rest;
            // The stored kind says number on purpose. The passing formula [Price]+[Since] adds a
            // number to a date, so the check has to work the kind out again and store 2, as the
            // end of the test verifies.
            static_cast<omCalcField *>(field)->resultKind = 1;
        }
    }
    QVERIFY(f.open());
    QVERIFY(f.design(1));
    if (kind == "name")
        f.edit("editName")->setText(value);
    if (kind == "prefix")
        f.edit("editPrefix")->setText(value);
    if (kind == "tabs")
        f.edit("editTabs")->setText(value);
    // The focus starts on an edit that no row expects to be marked, so finding it on the marked
    // edit shows that the check moved it.
    f.edit("editGroup")->setFocus();

    QCOMPARE(f.dialog->checkFields(), passes);
    // Either no box at all or exactly one is accepted. Faults in the name and the tabs are shown
    // by the red mark alone.
    QCOMPARE(f.pane.host.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.pane.host.titles, title.isEmpty() ? QStringList() : QStringList{title});
    if (!marked.isEmpty()) {
        QVERIFY(f.red(marked.toLatin1().constData()));
        QCOMPARE(f.dialog->focusWidget(), f.edit(marked.toLatin1().constData()));
    }
    // A passing check also copies the widgets into the edited object: the prefix without outer
    // blanks, the tab titles exactly as typed.
    if (passes) {
        QCOMPARE(f.dialog->editedObject.prefix, f.edit("editPrefix")->text().trimmed());
        QCOMPARE(f.dialog->editedObject.tabTitles, f.edit("editTabs")->text());
    }
    if (setup == "field:calc [Price]+[Since]")
        QCOMPARE(static_cast<omCalcField *>(f.dialog->editedObject.field(4))->resultKind, 2);
}

void tst_ModalObjList::splittersByWayOfEnding_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QStringList>("saved");
    const QStringList both{"modalObjList_splitter_Toolbox", "modalObjList_splitter_Fields"};
    QTest::newRow("cancel") << "cancel" << both;
    // Escape is the one ending that stores no splitter state. Closing the window counts like the
    // cancel button, and the names are expected in this order.
    QTest::newRow("escape") << "escape" << QStringList();
    QTest::newRow("save") << "save" << both;
    QTest::newRow("close button") << "close" << both;
}

void tst_ModalObjList::splittersByWayOfEnding()
{
    QFETCH(QString, ending);
    QFETCH(QStringList, saved);
    ObjectDesignerFixture f;
    addClients(f.pane.project);
    QVERIFY(f.open());
    QVERIFY(f.design(1));
    // Cleared after the designer has opened, so only what the ending itself stores is compared.
    f.pane.host.savedSplitters.clear();
    if (ending == "cancel")
        f.button("ctrl_Cancel")->click();
    else if (ending == "escape")
        QTest::keyClick(f.dialog.get(), Qt::Key_Escape);
    else if (ending == "close")
        f.dialog->close();
    else
        f.save();
    QVERIFY(f.dialog->isHidden());
    QCOMPARE(f.pane.host.savedSplitters, saved);
    // Just the save accepts the dialog and hands an object back. The other three endings reject
    // it.
    QCOMPARE(f.dialog->result(), ending == "save" ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(f.saved.size(), ending == "save" ? 1 : 0);
}

// Names of objects and forms are marked while typed; the object's own full
// name never is, also when a form carries it too.
void tst_ModalObjList::typingMarksTheName()
{
    ObjectDesignerFixture f;
    addClients(f.pane.project);
    f.pane.project.addObject(2, QStringLiteral("Towns"));
    // This form bears the same full name as the object being edited, c_ and Clients. An object's
    // own name must stay free of the mark even then.
    f.pane.project.addForm(Enums::Form_Link, 3, QStringLiteral("c_Clients"), 2);
    QVERIFY(f.open());
    QVERIFY(f.design(1));
    QLineEdit *name = f.edit("editName");
    name->clear();
    // Keys are sent instead of calling setText, because setText neither emits textEdited nor goes
    // through a validator, and typing does both.
    QTest::keyClicks(name, QStringLiteral("Towns"));
    QVERIFY(!f.red("editName")); // behind the prefix c_
    f.edit("editPrefix")->clear();
    QTest::keyClicks(f.edit("editPrefix"), QStringLiteral(" ")); // a blank prefix counts as none
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Towns"));
    // Without a prefix the full name is Towns, which the second object already has.
    QVERIFY(f.red("editName"));
    f.edit("editPrefix")->clear();
    QTest::keyClicks(f.edit("editPrefix"), QStringLiteral("c_"));
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Clie:nts"));
    // The colon is not accepted in a name, so of the eight typed characters seven remain.
    QCOMPARE(name->text(), QStringLiteral("Clients"));
    QVERIFY(!f.red("editName"));
    QTest::keyClicks(f.edit("editPrefix"), QStringLiteral("abcdefghijkl"));
    // The prefix held c_ already, and twelve more letters would make 14. Input stops at ten
    // characters.
    QCOMPARE(f.edit("editPrefix")->text().size(), 10);
    // The text becomes Main,Extra, Main. The blank before the last title is ignored, so Main
    // counts as repeated and the edit is marked while typing.
    QTest::keyClicks(f.edit("editTabs"), QStringLiteral(", Main"));
    QVERIFY(f.red("editTabs"));
}

QTEST_MAIN(tst_ModalObjList)
#include "tst_modalobjlist.moc"

/*
 * Tests the commands of the structure designer's pane: creating, editing, copying and deleting
 * objects and forms, saving operations and opening the templates manager. The tests prepare a
 * project, open the pane on it and queue dialog handlers in the order in which the dialogs will
 * appear; the helpers at the top are such handlers, or are called from them. A command then runs
 * through the handlers, and its effects are checked in the pane's memory and lists, in the
 * database tables, in the template folders and in the messages kept by the host. Several tests
 * open a second pane to see what was really stored.
 */
#include "core/enums.h"
#include "core/str.h"
#include "designer/forms/modalemailnotifyform.h"
#include "designer/forms/modalhtmlform.h"
#include "designer/forms/modallinkform.h"
#include "designer/structure/modalnewobjform.h"
#include "designer/objects/modalobjlist.h"
#include "designer/forms/modalresultform.h"
#include "designer/forms/modalsmsform.h"
#include "designer/forms/modalbalanceform.h"
#include "designer/structure/templatesmanagerseam.h"
#include "widgets/sizesavingdialog.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/forms/omformsms.h"
#include "model/operations/omoperation.h"
#include "tests/designer/panefixture.h"
#include "tests/support/gui/duetimers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {
// The chooser answers "object", or a form type with the table flag.
std::function<int(QDialog *)> choose(int objType, int formType = -1, bool table = false)
{
    // Captures by value, because the handler runs later, when the arguments of this call are gone.
    // An unexpected dialog gets 0, which stops the command instead of crashing on a null chooser.
    return [=](QDialog *dialog) {
        auto *chooser = qobject_cast<modalNewObjForm *>(dialog);
        if (!chooser)
            return 0;
        chooser->objType = objType;
        chooser->formType = formType;
        chooser->fT_LinkTable = table;
        return 1;
    };
}

// The object designer hands back an object after `edit` changed it.
std::function<int(QDialog *)> designObject(std::function<void(omObject &)> edit)
{
    return [=](QDialog *dialog) {
        auto *designer = qobject_cast<modalObjList *>(dialog);
        if (!designer)
            return int(QDialog::Rejected);
        // The edit works directly on the designer's own object, so fields can be added or dropped
        // without operating the field widgets.
        edit(designer->editedObject);
        // The name the edit gave is the one the designer shows and saves.
        designer->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(designer->editedObject.name);
        designer->findChild<QLineEdit *>(QStringLiteral("editPrefix"))->setText(designer->editedObject.prefix);
        designer->saveAndClose();
        return designer->result();
    };
}

// Removes the field with this id and leaves the object alone when there is none. The step back
// after a removal keeps the next field from being skipped: with ids 1, 2, 3 and 2 dropped at index
// 1, the loop looks at index 1 again and finds 3.
void dropField(omObject &object, int fieldId)
{
    for (int i = 0; i < object.fields.size(); ++i)
        if (object.fields.at(i)->id == fieldId)
            object.fields.removeAt(i--);
}

// Names a link or e-mail form "New" on object 1 with its first field (a table form
// with its date column and time row) and saves it with the real widgets.
int designLinkForm(QDialog *dialog)
{
    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("boxObj"));
    // The object is found by the id stored as item data, so the position in the box does not
    // matter.
    box->setCurrentIndex(box->findData(1));
    dialog->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(QStringLiteral("New"));
    dialog->findChild<QLineEdit *>(QStringLiteral("editPrefix"))->clear();
    auto *tools = dialog->findChild<QListWidget *>(QStringLiteral("listFields"));
    tools->item(0)->setSelected(true);
    // The signal is emitted by hand, so the dialog's handler runs without a real double click and
    // without the list being visible.
    emit tools->itemDoubleClicked(tools->item(0));
    // These boxes matter for a table form. Either may be absent or hold a single entry, so index 1
    // is chosen only when there is one.
    for (const char *name : {"boxCol", "boxRow"}) {
        auto *table = dialog->findChild<QComboBox *>(QLatin1String(name));
        if (table && table->count() > 1)
            table->setCurrentIndex(1);
    }
    dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
    return dialog->result();
}

// The HTML or SMS designer named as a user does, its object boxes (when it
// has them) on their last entry, saved by its button.
int designNamed(QDialog *dialog, const QString &name)
{
    // Typed key by key instead of set, so the signals of real editing are sent; setText() would
    // not emit textEdited.
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("editName")), name);
    // A dialog without one of these boxes is simply passed over. In an empty box the index becomes
    // -1, which is no selection.
    for (const char *box : {"boxObj", "boxRecipObj"})
        if (auto *combo = dialog->findChild<QComboBox *>(QLatin1String(box)))
            combo->setCurrentIndex(combo->count() - 1);
    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
    return dialog->result();
}

// Names a result form "New" on object 1 with its first field and saves it
// with the real widgets.
int designResultForm(QDialog *dialog)
{
    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("boxObj"));
    box->setCurrentIndex(box->findData(1));
    dialog->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(QStringLiteral("New"));
    dialog->findChild<QLineEdit *>(QStringLiteral("editPrefix"))->clear();
    auto *tools = dialog->findChild<QListWidget *>(QStringLiteral("listFields"));
    // Needs at least one entry in the list, so the object prepared by the test must have a field
    // that a result form can offer.
    tools->item(0)->setSelected(true);
    emit tools->itemDoubleClicked(tools->item(0));
    dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
    return dialog->result();
}

// A loaded result form finishes its loading from the event loop; then the
// name is replaced and Save clicked.
int renameResultForm(QDialog *dialog, const QString &name)
{
    runDueTimers();
    dialog->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(name);
    dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
    return dialog->result();
}

// Names a balance form "New" on object 1 and saves it with the real widgets.
int designBalanceForm(QDialog *dialog)
{
    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("boxObj"));
    box->setCurrentIndex(box->findData(1));
    dialog->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(QStringLiteral("New"));
    dialog->findChild<QLineEdit *>(QStringLiteral("editPrefix"))->clear();
    dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
    return dialog->result();
}

// QIcon has no comparison operator, so two icons are compared by the pixels they give at 16 by 16.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}
} // namespace

// Every test builds its own PaneFixture, so no project, queue of dialogs or list of messages
// carries over from one test or data row to the next.
class tst_SdiObjectsCommands : public QObject
{
    Q_OBJECT

private slots:
    void createObjectEndToEnd();
    void failedTableCreationStoresNothing();
    void editRenamesTheTemplateFolder();
    void editRefusesARenameThatCannotMove_data();
    void editRefusesARenameThatCannotMove();
    void editDroppingFields_data();
    void editDroppingFields();
    void failedColumnDropIsShown();
    void canDeleteObjOrder_data();
    void canDeleteObjOrder();
    void deleteDropsTheRightTable_data();
    void deleteDropsTheRightTable();
    void deleteTheLastObject();
    void deleteTrashesOnlyTemplateFolders_data();
    void deleteTrashesOnlyTemplateFolders();
    void failedDeleteKeepsEverything();
    void deleteSeveralSelected();
    void newFormOfEachKind_data();
    void newFormOfEachKind();
    void copyOnlyThreeKinds_data();
    void copyOnlyThreeKinds();
    void editFormRenamesItsFolder();
    void formUsedByOperationStays();
    void editWithNothingSelected();
    void saveMacroEntries();
    void templatesButtonRunsTheInstalledManager();
};

// Follows one creation through the chooser and the object designer to the table, the list entry,
// the admin log and the stored structure.
void tst_SdiObjectsCommands::createObjectEndToEnd()
{
    PaneFixture f;
    f.project.addField(f.project.addObject(1, QStringLiteral("Clients")), Enums::FT_String, 1);
    f.adminLogOn();
    QVERIFY(f.open());
    // The id the new object will get. It is read before the command, which moves the counter on.
    const int id = f.pane->nextObjId;

    // Starts as true, so the later check fails if the chooser never ran as well as when it was
    // told that the project has no objects.
    bool noObjects = true;
    f.seam.expectDialog([&](QDialog *dialog) {
        if (auto *chooser = qobject_cast<modalNewObjForm *>(dialog))
            noObjects = chooser->noObjects;
        // Kind 1 makes the pane go on to the object designer; the form tests pass 2 together with
        // a form type.
        return choose(1)(dialog);
    });
    f.seam.expectDialog(designObject([](omObject &object) {
        object.name = QStringLiteral("Goods");
        object.fields << omField::create(Enums::FT_String, 1, QStringLiteral("Title"))
                      << omField::create(Enums::FT_Number, 2, QStringLiteral("Price"));
        // The fields were added by hand with ids 1 and 2, so the next free id has to be moved past
        // them by hand too.
        object.nextFieldId = 3;
    }));
    f.pane->btnCreate->click();
    QVERIFY2(f.seam.allUsed() && f.seam.failures().isEmpty(), qPrintable(f.seam.failures().join('\n')));
    QVERIFY(!f.pane->dialogOpen);
    QVERIFY(!noObjects);

    // Two fields give three columns, since f0 is there beside the columns named after the field
    // ids.
    QCOMPARE(f.columns(QStringLiteral("t%1").arg(id)), QStringList({"f0", "f1", "f2"}));
    QCOMPARE(f.pane->nextObjId, id + 1);
    QCOMPARE(f.pane->selectedId, id);
    QCOMPARE(f.list("listObjForm")->currentItem()->text(), QStringLiteral("Goods"));
    QVERIFY(f.list("listObjForm")->currentItem()->isSelected());
    QVERIFY(f.adminLog().contains(QStringLiteral("Create object")));
    QVERIFY(f.host.messages.isEmpty());

    sdiObjects reopened(&f.host, nullptr);
    bool read = false;
    QVERIFY(reopened.openStructure(f.project.name, read, true));
    QVERIFY(reopened.objById(id));
    QCOMPARE(reopened.objById(id)->fields.size(), 2);
    QCOMPARE(reopened.objSeq.last(), id);
    QCOMPARE(reopened.nextObjId, id + 1);
}

// Calls saveObj() directly, without dialogs, to see that a failed table creation leaves neither
// the object nor its id in the sequence.
void tst_SdiObjectsCommands::failedTableCreationStoresNothing()
{
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    QVERIFY(f.open());
    // A connection that may only read cannot create the table.
    QVERIFY(FixtureProject::exec(f.project.db(), QStringLiteral("PRAGMA query_only = ON")));
    // Id 5 is not used by the project, so finding it in the pane afterwards could only come from
    // this save.
    omObject object(5, QStringLiteral("Goods"));
    f.pane->saveObj(object, QString());
    QVERIFY(!f.pane->objById(5));
    QVERIFY(!f.pane->objSeq.contains(5));
    QVERIFY(f.host.messages.contains(QStringLiteral("Database operation failed")));
}

void tst_SdiObjectsCommands::editRenamesTheTemplateFolder()
{
    PaneFixture f;
    f.project.addField(f.project.addObject(1, QStringLiteral("Clients")), Enums::FT_String, 1);
    QVERIFY(f.open());
    QFile file(QDir(f.makeFolder(QStringLiteral("Clients"))).filePath(QStringLiteral("card.odt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Closed before the rename, because an open file can keep its folder from being moved on some
    // platforms, Windows among them.
    file.close();
    QVERIFY(f.select(1));

    f.seam.expectDialog(designObject([](omObject &object) { object.name = QStringLiteral("Buyers"); }));
    f.pane->editOF();
    QVERIFY(f.seam.allUsed());
    QVERIFY(!f.pane->dialogOpen);
    // Only the name changed and no field was dropped, so the user must not be asked anything.
    QCOMPARE(f.host.questionsAsked, 0);
    QVERIFY(!f.folderExists(QStringLiteral("Clients")));
    // Looking for the file and not just the folder shows that the old folder was moved with its
    // content, not replaced by a new empty one.
    QVERIFY(QFileInfo::exists(QDir(f.project.folder()).filePath(QStringLiteral("Buyers/card.odt"))));
    QCOMPARE(f.pane->objById(1)->name, QStringLiteral("Buyers"));
    QCOMPARE(f.entries(), QStringList({"Buyers"}));
}

void tst_SdiObjectsCommands::editRefusesARenameThatCannotMove_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("occupied"); // a folder that already holds the new name
    // This row needs a real folder in the way. The others are refused for the name itself: path
    // separators, a step to the parent, a control character and a folder name the project keeps
    // for itself.
    QTest::newRow("target exists") << "Buyers" << "Buyers";
    QTest::newRow("slash") << "a/b" << "";
    QTest::newRow("backslash") << "a\\b" << "";
    QTest::newRow("dot dot") << ".." << "";
    QTest::newRow("control character") << QStringLiteral("a\tb") << "";
    QTest::newRow("reserved folder") << "_files" << "";
}

// A name that cannot become a folder must be refused as a whole: one message, the old name in the
// structure and the old folder in place.
void tst_SdiObjectsCommands::editRefusesARenameThatCannotMove()
{
    QFETCH(QString, newName);
    QFETCH(QString, occupied);
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    QVERIFY(f.open());
    f.makeFolder(QStringLiteral("Clients"));
    if (!occupied.isEmpty())
        f.makeFolder(occupied);
    QVERIFY(f.select(1));

    f.seam.expectDialog(designObject([=](omObject &object) { object.name = newName; }));
    f.pane->editOF();
    QCOMPARE(f.host.messages, QStringList({"Cannot rename object. Maybe some of its templates are opened."}));
    QCOMPARE(f.pane->objById(1)->name, QStringLiteral("Clients"));
    QVERIFY(f.folderExists(QStringLiteral("Clients")));
    // Catches a rename to a/b that got halfway and left the outer folder a behind.
    QVERIFY(!QFileInfo::exists(QDir(f.project.folder()).filePath(QStringLiteral("a"))));
}

void tst_SdiObjectsCommands::editDroppingFields_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("saveFails");
    QTest::newRow("no") << false << false;
    QTest::newRow("yes") << true << false;
    QTest::newRow("yes, save fails") << true << true;
}

// Renames an object and drops two of its fields in one edit. Name, folder, fields and columns must
// change together or not at all, whether the user says no or the saving fails.
void tst_SdiObjectsCommands::editDroppingFields()
{
    QFETCH(bool, yes);
    QFETCH(bool, saveFails);
    PaneFixture f;
    omObject *clients = f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("A"));
    f.project.addField(clients, Enums::FT_Number, 3, QStringLiteral("B"));
    QVERIFY(f.open());
    // One row of data, so that the check after the edit can show that the remaining columns keep
    // their values: f0 and f1 still read 7|x.
    QVERIFY(FixtureProject::exec(f.project.db(), QStringLiteral("INSERT INTO t1 (f0, f1, f2, f3) VALUES (7, 'x', 'y', 2)")));
    f.makeFolder(QStringLiteral("Clients"));
    QVERIFY(f.select(1));
    f.host.questionAnswer = yes;
    // Broken only now, since opening the project and selecting the object have to work first.
    if (saveFails)
        f.breakSaving();

    f.seam.expectDialog(designObject([](omObject &object) {
        object.name = QStringLiteral("Buyers");
        dropField(object, 2);
        dropField(object, 3);
    }));
    f.pane->editOF();

    QCOMPARE(f.host.questionsAsked, 1);
    // Both names stand in a single question, in field order, instead of one question for each
    // field.
    QCOMPARE(f.host.messages.first(), QStringLiteral("Fields <b>A, B</b> will be deleted. Continue?"));
    QCOMPARE(f.host.titles.first(), QStringLiteral("Field deletion"));
    // The edit counts only with a yes and a successful save; of the three rows just the plain yes
    // ends with one field and the columns f0 and f1.
    const bool applied = yes && !saveFails;
    QCOMPARE(f.pane->objById(1)->fields.size(), applied ? 1 : 3);
    QCOMPARE(f.pane->objById(1)->name, applied ? QStringLiteral("Buyers") : QStringLiteral("Clients"));
    QCOMPARE(f.folderExists(QStringLiteral("Clients")), !applied);
    QCOMPARE(f.folderExists(QStringLiteral("Buyers")), applied);
    QCOMPARE(f.columns(QStringLiteral("t1")),
             applied ? QStringList({"f0", "f1"}) : QStringList({"f0", "f1", "f2", "f3"}));
    QCOMPARE(FixtureProject::rows(f.project.db(), QStringLiteral("SELECT f0, f1 FROM t1")), QStringList({"7|x"}));
    if (saveFails) {
        // The question is the first message and the save error the last, because the host keeps
        // questions and errors in the same list.
        QCOMPARE(f.host.messages.last(), Str::errorSaveStructure());
        f.mendSaving();
    }
    if (!yes) {
        // The question itself is the only message, so a refusal is not reported as an error. The
        // second pane then shows that the stored structure still has all three fields.
        QCOMPARE(f.host.messages.size(), 1);
        sdiObjects reopened(&f.host, nullptr);
        bool read = false;
        QVERIFY(reopened.openStructure(f.project.name, read, true));
        QCOMPARE(reopened.objById(1)->fields.size(), 3);
    }
}

void tst_SdiObjectsCommands::failedColumnDropIsShown()
{
    PaneFixture f;
    omObject *clients = f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("A"));
    QVERIFY(f.open());
    // A view reading the column keeps the rebuilt table from taking the old one's place.
    QVERIFY(FixtureProject::exec(f.project.db(), QStringLiteral("CREATE VIEW v1 AS SELECT f2 FROM t1")));
    QVERIFY(f.select(1));
    f.seam.expectDialog(designObject([](omObject &object) { dropField(object, 2); }));
    f.pane->editOF();
    // The first message is the question about the field and the second the failure.
    QCOMPARE(f.host.messages.size(), 2);
    QVERIFY2(f.host.messages.last().startsWith(QStringLiteral("Delete columns failed. ")),
             qPrintable(f.host.messages.last()));
    // Something must follow the fixed text, so the user also sees a reason and not just that it
    // failed.
    QVERIFY(f.host.messages.last().size() > QStringLiteral("Delete columns failed. ").size());
    // The field is gone from the structure although its column could not be dropped: a failed drop
    // is reported but does not bring the field back.
    QCOMPARE(f.pane->objById(1)->fields.size(), 1);
}

void tst_SdiObjectsCommands::canDeleteObjOrder_data()
{
    // The setup is a string of words that the test searches to build the project. In "sms 3 7" the
    // numbers are the form's object and the recipient's object.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("message"); // empty: the object may go
    QTest::addColumn<QString>("title");
    QTest::newRow("free") << "" << 2 << "" << "";
    // The form names only objects 3 and 7, never 9. The link object counts as used because it
    // joins that pair, and the two sms rows show that the direction does not matter.
    QTest::newRow("link object, sms a to b") << "sms 3 7" << 9 << "Object is used in forms (Mail)" << "Object deletion";
    QTest::newRow("link object, sms b to a") << "sms 7 3" << 9 << "Object is used in forms (Mail)" << "Object deletion";
    QTest::newRow("link object, relation-2 child") << "child2" << 9 << "Object is used in forms (Desk)"
                                                   << "Object deletion";
    // Object 3 is in use twice here, by a link from Two and by the form Desk. Only the objects are
    // reported, which fixes the order of the checks.
    QTest::newRow("other object before form") << "objlink form" << 3
        << "Cannot be removed: the object <b>Three</b> is used in other objects (Two)." << "";
    QTest::newRow("operation") << "operation" << 3
        << "Cannot be removed: the object <b>Three</b> is used in operations (Run)." << "";
    QTest::newRow("form on the object") << "form" << 3
        << "Cannot be removed: the object <b>Three</b> is used in forms (Desk)." << "";
    QTest::newRow("link form child") << "child1" << 7
        << "Cannot be removed: the object <b>Seven</b> is used in forms (Desk)." << "";
    QTest::newRow("balance entry") << "balance" << 7
        << "Cannot be removed: the object <b>Seven</b> is used in forms (Sums)." << "";
    QTest::newRow("sms recipient") << "sms 3 7" << 7
        << "Cannot be removed: the object <b>Seven</b> is used in forms (Mail)." << "";
}

// Builds just the use that the row asks for and calls canDeleteObj() alone. Nothing is deleted, so
// only the answer, the message and its title are compared.
void tst_SdiObjectsCommands::canDeleteObjOrder()
{
    QFETCH(QString, setup);
    QFETCH(int, deleted);
    QFETCH(QString, message);
    QFETCH(QString, title);
    PaneFixture f;
    omObject *two = f.project.addObject(2, QStringLiteral("Two"));
    f.project.addObject(3, QStringLiteral("Three"));
    f.project.addObject(7, QStringLiteral("Seven"));
    // The link object joins Three and Seven; Two points at Three when asked.
    if (deleted == 9) {
        // Object 9 exists only in the rows that delete it. Otherwise its own links to Three and
        // Seven would be a use of them and hide the one under test.
        omObject *link = f.project.addObject(9, QStringLiteral("Three-Seven"));
        link->type = 2;
        f.project.addLink(link, 1, 3)->inLink = true;
        f.project.addLink(link, 2, 7)->inLink = true;
    }
    if (setup.contains(QStringLiteral("objlink")))
        f.project.addLink(two, 1, 3);
    // The search also matches "objlink form", which is how that row gets both uses. The child rows
    // need the same form to carry their child.
    if (setup.contains(QStringLiteral("form")) || setup.startsWith(QStringLiteral("child")))
        f.project.addForm(1, 20, QStringLiteral("Desk"), 3);
    if (setup.startsWith(QStringLiteral("child"))) {
        // The form added just above is the last one in the project, so it can be taken from the
        // end of the list.
        auto *desk = static_cast<omFormLink *>(f.project.structure.forms.last());
        omFormChild::Ptr child(new omFormChild);
        child->childObjId = 7;
        // Relation 2 goes through the link object and blocks number 9; relation 1 names the child
        // directly and blocks Seven.
        child->relation = setup == QStringLiteral("child2") ? 2 : 1;
        desk->children << child;
    }
    if (setup.startsWith(QStringLiteral("sms"))) {
        const QStringList ids = setup.split(' ');
        auto *mail = static_cast<omFormSMS *>(f.project.addForm(5, 21, QStringLiteral("Mail"), ids.at(1).toInt()));
        mail->recipientObjId = ids.at(2).toInt();
    }
    if (setup == QStringLiteral("balance")) {
        // The form stands on object 2, so its entry is the only thing that refers to Seven.
        auto *sums = static_cast<omFormBal *>(f.project.addForm(3, 22, QStringLiteral("Sums"), 2));
        omFormBalObj::Ptr entry(new omFormBalObj);
        entry->objId = 7;
        sums->balObjs << entry;
    }
    // The operation's target id is that of object Three here, while another test puts a form's id
    // into the same field.
    if (setup == QStringLiteral("operation"))
        f.project.addOperation(Enums::Macro_SetValue, 1, QStringLiteral("Run"))->objFormId = 3;
    QVERIFY(f.open());

    QCOMPARE(f.pane->canDeleteObj(f.pane->objById(deleted)), message.isEmpty());
    // Comparing the whole list also proves that a free object gives no message and that a used one
    // gives exactly one.
    QCOMPARE(f.host.messages, message.isEmpty() ? QStringList() : QStringList({message}));
    if (!message.isEmpty())
        QCOMPARE(f.host.titles.first(), title);
}

void tst_SdiObjectsCommands::deleteDropsTheRightTable_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<bool>("twinLink");
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("link object") << 9 << false << QStringList({"t3_7"}) << QStringList({"t3", "t7", "t2"});
    // Both link objects join Three and Seven and share the table t3_7, so deleting one must leave
    // the table to the other.
    QTest::newRow("link object with a twin") << 9 << true << QStringList() << QStringList({"t3_7", "t3", "t7"});
    QTest::newRow("ordinary object") << 2 << false << QStringList({"t2"}) << QStringList({"t3", "t7", "t3_7"});
}

void tst_SdiObjectsCommands::deleteDropsTheRightTable()
{
    QFETCH(int, deleted);
    QFETCH(bool, twinLink);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, kept);
    PaneFixture f;
    f.project.addObject(2, QStringLiteral("Two"));
    f.project.addObject(3, QStringLiteral("Three"));
    f.project.addObject(7, QStringLiteral("Seven"));
    for (int id : twinLink ? QList<int>{9, 10} : QList<int>{9}) {
        omObject *link = f.project.addObject(id, QStringLiteral("Three-Seven%1").arg(id));
        link->type = 2;
        // The fields point to 7 first and 3 second, yet the table is t3_7: its name follows the
        // order of the ids, not that of the fields.
        f.project.addLink(link, 1, 7)->inLink = true;
        f.project.addLink(link, 2, 3)->inLink = true;
    }
    f.adminLogOn();
    QVERIFY(f.open());
    // Makes sure the table was there to begin with; otherwise its absence after the deletion would
    // prove nothing.
    QVERIFY(f.tableExists(QStringLiteral("t3_7")));
    QVERIFY(f.select(deleted));

    f.pane->deleteOF();
    // value(0) gives an empty string when no question came, so the comparison fails cleanly where
    // at(0) would run past the end of the list.
    QCOMPARE(f.host.titles.value(0), QStringLiteral("Object deletion"));
    // Deleting an object offers yes as the default, unlike deleting a form or a child object,
    // where it is no.
    QCOMPARE(f.host.questionDefaults, QList<bool>({true}));
    QVERIFY(!f.pane->objById(deleted));
    for (const QString &table : gone)
        QVERIFY2(!f.tableExists(table), qPrintable(table));
    for (const QString &table : kept)
        QVERIFY2(f.tableExists(table), qPrintable(table));
    QVERIFY(!f.pane->objSeq.contains(deleted));
    QVERIFY(!sdiObjects::findTreeEntry(f.list("listObjForm"), deleted));
    QVERIFY(f.adminLog().contains(QStringLiteral("Delete object")));
}

void tst_SdiObjectsCommands::deleteTheLastObject()
{
    PaneFixture f;
    f.project.addField(f.project.addObject(1, QStringLiteral("Clients")), Enums::FT_String, 1);
    QVERIFY(f.open());
    QVERIFY(f.select(1));
    // Shows that the panel was filled before the deletion, so finding it empty afterwards means
    // that it was cleared.
    QCOMPARE(f.pane->findChild<QLineEdit *>(QStringLiteral("lineName"))->text(), QStringLiteral("Clients"));
    f.pane->deleteOF();
    QCOMPARE(f.list("listObjForm")->count(), 0);
    // With no entry left to move to, the selection becomes -1 and the panel must let go of the
    // deleted object's name and fields.
    QCOMPARE(f.pane->selectedId, -1);
    QVERIFY(f.pane->findChild<QLineEdit *>(QStringLiteral("lineName"))->text().isEmpty());
    QCOMPARE(f.list("listFields")->count(), 0);
    QVERIFY(!f.tableExists(QStringLiteral("t1")));
}

void tst_SdiObjectsCommands::deleteTrashesOnlyTemplateFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder"); // made before the deletion; empty: none
    QTest::addColumn<bool>("trashed");
    QTest::newRow("template folder") << "Clients" << "Clients" << true;
    QTest::newRow("no folder") << "Clients" << "" << false;
    // An object may bear the name of a folder the project uses for other things. The object goes
    // but the folder stays, even though it exists and has the same name.
    QTest::newRow("files folder") << "_files" << "_files" << false;
    QTest::newRow("resource folder") << "_resource" << "_resource" << false;
    // The name leads to a folder beside the project's own, which must not be touched.
    QTest::newRow("leads outside") << "../x" << "../x" << false;
}

void tst_SdiObjectsCommands::deleteTrashesOnlyTemplateFolders()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(bool, trashed);
    PaneFixture f;
    f.project.addObject(1, name);
    // A second object remains after the deletion, so the selection has somewhere to go.
    f.project.addObject(2, QStringLiteral("Other"));
    QVERIFY(f.open());
    if (!folder.isEmpty())
        f.makeFolder(folder);
    QVERIFY(f.select(1));
    f.pane->deleteOF();
    QVERIFY(!f.pane->objById(1));
    // The fixture records what was moved to the trash, so the test can tell a trashed folder from
    // one that was never there.
    QCOMPARE(f.trash.trashedNames().size(), trashed ? 1 : 0);
    if (!folder.isEmpty())
        QCOMPARE(QDir(f.project.folder()).exists(folder), !trashed);
    QCOMPARE(f.pane->selectedId, 2); // the last entry is selected again
}

// When the structure cannot be saved, the deletion must leave everything as it was: the object,
// its place in the sequence, the list entry, the table and the folder.
void tst_SdiObjectsCommands::failedDeleteKeepsEverything()
{
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addObject(2, QStringLiteral("Orders"));
    f.project.addObject(3, QStringLiteral("Goods"));
    QVERIFY(f.open());
    f.makeFolder(QStringLiteral("Orders"));
    QVERIFY(f.select(2));
    f.breakSaving();
    f.pane->deleteOF();
    QCOMPARE(f.host.messages.last(), Str::errorSaveStructure());
    QVERIFY(f.pane->objById(2));
    // The full sequence is compared because the object has to keep its old place between 1 and 3,
    // not return at the end.
    QCOMPARE(f.pane->objSeq, QList<int>({1, 2, 3}));
    QCOMPARE(f.entries(), QStringList({"Clients", "Orders", "Goods"}));
    QVERIFY(f.tableExists(QStringLiteral("t2")));
    QVERIFY(f.folderExists(QStringLiteral("Orders")));
    QVERIFY(f.trash.trashedNames().isEmpty());
}

void tst_SdiObjectsCommands::deleteSeveralSelected()
{
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addObject(2, QStringLiteral("Orders"));
    f.project.addObject(3, QStringLiteral("Goods"));
    QVERIFY(f.open());
    QListWidget *list = f.list("listObjForm");
    // Two rows can be selected at once only in a mode that allows it, so the test sets the mode
    // itself.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->clearSelection();
    list->item(0)->setSelected(true);
    list->item(1)->setSelected(true);
    f.pane->deleteOFClicked();
    // Each selected object is asked about separately. The host's default answer lets both go.
    QCOMPARE(f.host.questionsAsked, 2);
    QCOMPARE(f.entries(), QStringList({"Goods"}));
    QVERIFY(!f.tableExists(QStringLiteral("t1")) && !f.tableExists(QStringLiteral("t2")));
    QVERIFY(f.tableExists(QStringLiteral("t3")));
}

void tst_SdiObjectsCommands::newFormOfEachKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("table");
    QTest::newRow("link") << 1 << false;
    QTest::newRow("link table") << 1 << true;
    QTest::newRow("result") << 2 << false;
    QTest::newRow("balance") << 3 << false;
    QTest::newRow("html") << 4 << false;
    QTest::newRow("sms") << 5 << false;
    QTest::newRow("email") << 6 << false;
}

// Creates a form through the chooser and the designer for its type, then checks its id, list
// entry, icon, log line and stored copy.
void tst_SdiObjectsCommands::newFormOfEachKind()
{
    QFETCH(int, type);
    QFETCH(bool, table);
    PaneFixture f;
    omObject *clients = f.project.addObject(1, QStringLiteral("Clients"));
    // A table form needs a date for its columns and a time for its rows. The other kinds use the
    // same two fields.
    f.project.addField(clients, Enums::FT_Date, 1);
    f.project.addField(clients, Enums::FT_Time, 2);
    f.adminLogOn();
    QVERIFY(f.open());
    const int id = f.pane->nextObjId;

    f.seam.expectDialog(choose(2, type, table));
    // One handler serves every row and picks the helper by the class of the dialog that really
    // opened.
    f.seam.expectDialog([](QDialog *dialog) {
        if (qobject_cast<modalLinkForm *>(dialog) || qobject_cast<modalEmailNotifyForm *>(dialog))
            return designLinkForm(dialog);
        if (qobject_cast<modalResultForm *>(dialog))
            return designResultForm(dialog);
        if (qobject_cast<modalBalanceForm *>(dialog))
            return designBalanceForm(dialog);
        if (qobject_cast<modalHtmlForm *>(dialog) || qobject_cast<modalSMSForm *>(dialog))
            return designNamed(dialog, QStringLiteral("New"));
        return int(QDialog::Accepted);
    });
    f.pane->btnCreate->click();
    QVERIFY2(f.seam.allUsed() && f.seam.failures().isEmpty(), qPrintable(f.seam.failures().join('\n')));

    omForm *form = f.pane->formById(id);
    QVERIFY(form);
    QCOMPARE(form->type, type);
    // The SMS form's sending log takes the id after the form's.
    QCOMPARE(f.pane->nextObjId, id + (type == Enums::Form_Sms ? 2 : 1));
    // The form's own id is the last in the sequence even for the SMS form, where a further id was
    // used up.
    QCOMPARE(f.pane->objSeq.last(), id);
    QListWidgetItem *entry = sdiObjects::findTreeEntry(f.list("listObjForm"), id);
    QVERIFY(entry && entry->isSelected());
    QCOMPARE(entry->text(), QStringLiteral("New"));
    // The expected icon depends on the table flag too, so a link form and a link table form are
    // told apart.
    QCOMPARE(iconImage(entry->icon()), iconImage(QIcon(Str::formIcon(type, table))));
    QVERIFY(f.adminLog().contains(QStringLiteral("Create form")));

    sdiObjects reopened(&f.host, nullptr);
    bool read = false;
    QVERIFY(reopened.openStructure(f.project.name, read, true));
    // Finding the form by id in a second pane shows that it was stored together with its type's
    // own data.
    QVERIFY(reopened.formById(id));
}

void tst_SdiObjectsCommands::copyOnlyThreeKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("dialog"); // empty: nothing opens
    QTest::newRow("link") << 1 << "modalLinkForm";
    QTest::newRow("result") << 2 << "modalResultForm";
    QTest::newRow("balance") << 3 << "";
    QTest::newRow("html") << 4 << "";
    QTest::newRow("sms") << 5 << "";
    QTest::newRow("email") << 6 << "modalEmailNotifyForm";
}

// Copying works for link, result and e-mail forms. For the other types the call must do nothing:
// no dialog and no second form.
void tst_SdiObjectsCommands::copyOnlyThreeKinds()
{
    QFETCH(int, type);
    QFETCH(QString, dialog);
    PaneFixture f;
    f.project.addField(f.project.addObject(1, QStringLiteral("Clients")), Enums::FT_String, 1);
    omForm *desk = f.project.addForm(type, 2, QStringLiteral("Desk"), 1);
    // Link and result forms get one field of object 1, so that the designer has a form with
    // content to copy and save.
    if (type == Enums::Form_Link)
        static_cast<omFormLink *>(desk)->fields << omFormLinkField::Ptr(omFormLinkField::create(1, 1));
    if (type == Enums::Form_Result)
        static_cast<omFormRes *>(desk)->fields << omFormResField::Ptr(omFormResField::create(1, 1));
    QVERIFY(f.open());
    QVERIFY(f.select(2));
    if (type == Enums::Form_Link)
        f.seam.expectDialog([](QDialog *dialog) {
            // A taken name is refused: the copy gets a free one.
            dialog->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(QStringLiteral("Desk 2"));
            dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
            return dialog->result();
        });
    else if (type == Enums::Form_Result)
        f.seam.expectDialog([](QDialog *dialog) { return renameResultForm(dialog, QStringLiteral("Desk 2")); });
    else if (type == Enums::Form_EmailNotify)
        f.seam.expectDialog([](QDialog *dialog) {
            dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
            return dialog->result();
        });
    else if (!dialog.isEmpty())
        f.seam.expectDialog(QDialog::Accepted);
    f.pane->copyForm();
    QVERIFY(!f.pane->dialogOpen);
    // Counts the dialogs that really opened, so a dialog for a type that cannot be copied is
    // noticed.
    QCOMPARE(f.seam.dialogs().size(), dialog.isEmpty() ? 0 : 1);
    QCOMPARE(f.pane->forms.size(), dialog.isEmpty() ? 1 : 2);
    if (!dialog.isEmpty()) {
        QCOMPARE(f.seam.dialogs().first().objectName, dialog);
        // Ids 1 and 2 belong to the object and the form, so the copy gets 3.
        omForm *copy = f.pane->formById(3);
        QVERIFY(copy && copy != f.pane->formById(2));
        QCOMPARE(copy->type, type);
        // Link and result copies carry the name their handler typed. The e-mail handler only
        // saves, so its copy shows the name the pane proposed.
        const QString copyName = type == Enums::Form_Link || type == Enums::Form_Result ? QStringLiteral("Desk 2")
                                 : type == Enums::Form_EmailNotify                      ? QStringLiteral("Desk - copy")
                                                                                        : QStringLiteral("Desk");
        QCOMPARE(f.entries(), QStringList({"Clients", "Desk", copyName}));
    }
}

void tst_SdiObjectsCommands::editFormRenamesItsFolder()
{
    PaneFixture f;
    f.project.addField(f.project.addObject(1, QStringLiteral("Clients")), Enums::FT_String, 1);
    static_cast<omFormRes *>(f.project.addForm(2, 2, QStringLiteral("Totals"), 1))->fields
        << omFormResField::Ptr(omFormResField::create(1, 1));
    QVERIFY(f.open());
    f.makeFolder(QStringLiteral("Totals"));
    QVERIFY(f.select(2));
    // Kept only to compare addresses later. Saving puts a new form in the place of the old one, so
    // this pointer must not be followed after the edit.
    omForm *before = f.pane->formById(2);
    f.seam.expectDialog([](QDialog *dialog) {
        auto *designer = qobject_cast<modalResultForm *>(dialog);
        // Rejects a designer that was opened for a new form; the command has to load the existing
        // one.
        if (!designer || !designer->editing())
            return int(QDialog::Rejected);
        return renameResultForm(dialog, QStringLiteral("Sums"));
    });
    f.pane->editOF();
    QVERIFY(f.seam.allUsed());
    QVERIFY(!f.pane->dialogOpen);
    QVERIFY(f.folderExists(QStringLiteral("Sums")) && !f.folderExists(QStringLiteral("Totals")));
    QVERIFY(f.pane->formById(2) != before);
    QCOMPARE(f.pane->formById(2)->name, QStringLiteral("Sums"));
    QCOMPARE(f.entries(), QStringList({"Clients", "Sums"}));
    // The panel beside the list must show the new name as well, without the form being selected
    // again.
    QCOMPARE(f.pane->findChild<QLineEdit *>(QStringLiteral("line_FormResultName"))->text(), QStringLiteral("Sums"));
}

// A form used by operations is refused before any question. Once they are gone it is deleted, but
// only after a yes.
void tst_SdiObjectsCommands::formUsedByOperationStays()
{
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addForm(1, 2, QStringLiteral("Desk"), 1);
    f.project.addOperation(Enums::Macro_SetValue, 1, QStringLiteral("First"))->objFormId = 2;
    f.project.addOperation(Enums::Macro_SetValue, 2, QStringLiteral("Second"))->objFormId = 2;
    QVERIFY(f.open());
    QVERIFY(f.select(2));
    f.pane->deleteOF();
    QCOMPARE(f.host.questionsAsked, 0); // checked before it is asked
    // Two operations use the form, but the message names only the first one found.
    QCOMPARE(f.host.messages,
             QStringList({"Cannot be removed: the form <b>Desk</b> is used in operations (First)."}));
    QVERIFY(f.pane->formById(2));

    // Without the operations the question comes, "No" by default.
    for (omOperation *macro : f.pane->macros)
        f.pane->model.retire(macro);
    // Cleared only after the loop has retired every operation in the list; with none left, the
    // next deletion gets past the check for uses.
    f.pane->macros.clear();
    f.host.questionAnswer = false;
    f.pane->deleteOF();
    QCOMPARE(f.host.questionDefaults, QList<bool>({false}));
    QCOMPARE(f.host.titles.last(), QStringLiteral("Form deletion"));
    QCOMPARE(f.host.messages.last(), QStringLiteral("Delete form <b>Desk</b>?"));
    QVERIFY(f.pane->formById(2));
    f.host.questionAnswer = true;
    f.pane->deleteOF();
    QVERIFY(!f.pane->formById(2));
    QCOMPARE(f.entries(), QStringList({"Clients"}));
}

void tst_SdiObjectsCommands::editWithNothingSelected()
{
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    QVERIFY(f.open());
    // The value -1 stands for no selection. It is set by hand, since opening may already have
    // selected an entry.
    f.pane->selectedId = -1;
    f.pane->editOF();
    QVERIFY(!f.pane->dialogOpen);
    QVERIFY(f.seam.dialogs().isEmpty());
    // The host keeps track of the dialogs the pane opens, and this list must stay empty as well.
    QVERIFY(f.host.trackedDialogs.isEmpty());
}

// Saves an operation as new and then over an existing one, and checks the list entry, the sequence
// and the stored structure.
void tst_SdiObjectsCommands::saveMacroEntries()
{
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    omOperation *stored = f.project.addOperation(Enums::Macro_SetValue, 1, QStringLiteral("Run"));
    stored->prefix = QStringLiteral("p.");
    QVERIFY(f.open());

    std::unique_ptr<omOperation> fresh(omOperation::create(Enums::Macro_SetValue));
    fresh->id = 2;
    fresh->name = QStringLiteral("Added");
    fresh->prefix = QStringLiteral("x.");
    f.pane->saveMacro(fresh.get(), false);
    // The entry loaded from the project shows its prefix, while the one just added shows the name
    // alone, without "x.".
    QCOMPARE(f.entries("listMacros"), QStringList({"p.Run", "Added"}));
    // The pane stores an object of its own, so the one passed in still belongs to the caller and
    // is freed here.
    QVERIFY(f.pane->macroById(2) && f.pane->macroById(2) != fresh.get());
    QCOMPARE(f.pane->macroSeq, QList<int>({1, 2}));

    // Edits a clone, so the stored operation stays unchanged until saveMacro() replaces it.
    std::unique_ptr<omOperation> edited(omOperation::clone(f.pane->macroById(1)));
    edited->name = QStringLiteral("Stopped");
    edited->active = false;
    f.pane->saveMacro(edited.get(), true);
    // The same entry pointer is used again after the next save, so editing has to update the list
    // item in place and not make a new one.
    QListWidgetItem *entry = sdiObjects::findTreeEntry(f.list("listMacros"), 1);
    QCOMPARE(entry->text(), QStringLiteral("p.Stopped"));
    // An inactive operation is shown grey and italic. Both must go when it is made active again,
    // so the second save checks the way back.
    QCOMPARE(entry->foreground().color(), QColor(QStringLiteral("#aaa")));
    QVERIFY(entry->font().italic());
    edited->active = true;
    f.pane->saveMacro(edited.get(), true);
    QCOMPARE(entry->foreground().color(), QColor(Qt::black));
    QVERIFY(!entry->font().italic());
    // Editing must not put the id into the sequence a second time.
    QCOMPARE(f.pane->macroSeq, QList<int>({1, 2}));
    QVERIFY(f.host.messages.isEmpty());

    sdiObjects reopened(&f.host, nullptr);
    bool read = false;
    QVERIFY(reopened.openStructure(f.project.name, read, true));
    QCOMPARE(reopened.macroById(1)->name, QStringLiteral("Stopped"));
    QVERIFY(reopened.macroById(2));
}

// The pane opens the templates manager through a replaceable maker. The test puts in its own and
// checks what it is given, who frees the dialog and what is read again afterwards.
void tst_SdiObjectsCommands::templatesButtonRunsTheInstalledManager()
{
    PaneFixture f;
    f.project.addField(f.project.addObject(1, QStringLiteral("Clients")), Enums::FT_String, 1);
    f.project.addForm(1, 20, QStringLiteral("Desk"), 1);
    QVERIFY(f.open());

    // Without a maker the button opens nothing.
    QVERIFY(f.select(1));
    f.pane->btnTemplates->click();
    QVERIFY(f.seam.dialogs().isEmpty());
    QVERIFY(!f.pane->dialogOpen);

    QList<QPair<omObject *, omForm *>> asked;
    // Becomes null by itself when the dialog is deleted, which is how the test sees that it was
    // freed.
    QPointer<sizeSavingDialog> made;
    // The maker captures local variables by reference, so it must be taken out again before the
    // test ends.
    templatesManagerSeam::current().make = [&](sdiObjects *pane, omObject *object, omForm *form) {
        asked << qMakePair(object, form);
        made = new sizeSavingDialog(pane);
        made->setObjectName(QStringLiteral("modalTemplatesManager"));
        return made.data();
    };
    // The folder gets a template while the manager is open; closing it
    // reads the template folders again.
    const QDir project(f.project.folder());
    // Runs while the manager is open and creates the template then, so the folder can only be
    // noticed by reading again after closing.
    f.seam.expectDialog([&](QDialog *) {
        project.mkpath(QStringLiteral("Desk"));
        QFile file(project.filePath(QStringLiteral("Desk/Letter.ott")));
        file.open(QIODevice::WriteOnly);
        return int(QDialog::Rejected);
    });
    f.seam.expectDialog(int(QDialog::Accepted));
    f.pane->btnTemplates->click();
    // Selecting the form makes the second call pass a form and no object, the reverse of the first
    // call.
    QVERIFY(f.select(20));
    f.pane->btnTemplates->click();
    // The maker is shared state outside the fixture and would otherwise outlive the variables it
    // refers to.
    templatesManagerSeam::current().make = nullptr;
    QVERIFY(f.seam.allUsed());
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).first, f.pane->objById(1));
    QVERIFY(!asked.at(0).second);
    QVERIFY(!asked.at(1).first);
    QCOMPARE(asked.at(1).second, f.pane->formById(20));
    QVERIFY(!made); // freed by the pane after each run
    QVERIFY(!f.pane->dialogOpen);
    // Only the form Desk has a template folder with a file in it, so its id 20 is the whole list.
    QCOMPARE(f.pane->templateIds, QList<int>{20});
}

// The class is declared in a .cpp file with Q_OBJECT, so the generated moc file has to be included
// after it.
QTEST_MAIN(tst_SdiObjectsCommands)
#include "tst_sdiobjectscommands.moc"

/*
 * Drives the operation list of an sdiObjects pane through creating, editing, copying and deleting,
 * then checks the model, the list widget, the summary panel and a second pane read back from the
 * saved structure. A test fills f.project, opens the pane, queues a handler on f.seam for each
 * dialog it expects, and then clicks a button or calls a pane method. The handlers work the
 * dialog's own widgets and return its result code. They have to be queued before the trigger,
 * because they run while the trigger is still executing; seam.allUsed() afterwards tells whether
 * they were consumed. Most tests start from the same three operations, ids 3, 5 and 7, so the next
 * free id is 8.
 */
#include "core/enums.h"
#include "designer/structure/modalnewmacro.h"
#include "designer/operations/modalmacrocase.h"
#include "designer/operations/modalmacroframe.h"
#include "designer/operations/modalmacrosetvalue.h"
#include "designer/operations/propmacro.h"
#include "model/fields/omfield.h"
#include "model/operations/omoperation.h"
#include "model/operations/omoperationcase.h"
#include "model/operations/omoperationprevrecdata.h"
#include "model/operations/omoperationurlencode.h"
#include "tests/designer/panefixture.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/multibox.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

namespace {
// The operations Fill (3, set value), Decline (5, declension in Ukrainian)
// and Link (7, URL encoding).
void buildOperations(PaneFixture &f)
{
    // Object 1 is the only object here, and only Fill is bound to it. Decline gets no object, so
    // the test that saves a copy of it picks one in boxObjForm first.
    f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addOperation(Enums::Macro_SetValue, 3, QStringLiteral("Fill"))->objFormId = 1;
    // The cast is unchecked: it relies on addOperation building an omOperationCase for
    // Macro_Declension.
    auto *decline =
        static_cast<omOperationCase *>(f.project.addOperation(Enums::Macro_Declension, 5, QStringLiteral("Decline")));
    // Language and token are given recognisable values so that the copy test can tell carried-over
    // data from defaults: the copy of operation 5 must again have Ukrainian and "abc".
    decline->declensionLanguage = QLocale::Ukrainian;
    decline->token = QStringLiteral("abc");
    f.project.addOperation(Enums::Macro_UrlEncode, 7, QStringLiteral("Link"));
}

// Selects through the list widget, as a user would, and then asks whether the pane followed. False
// means either that no entry carries the id or that the pane's selectedMacroId did not change to
// it, so callers wrap the call in QVERIFY.
bool selectOperation(PaneFixture &f, int id)
{
    QListWidgetItem *item = sdiObjects::findTreeEntry(f.list("listMacros"), id);
    if (!item)
        return false;
    // Without the clear, setSelected(true) on an entry that is already selected changes nothing
    // and emits no selection signal, so the pane would have nothing to react to.
    f.list("listMacros")->clearSelection();
    item->setSelected(true);
    return f.pane->selectedMacroId == id;
}

// Answers the operation chooser with a row of one of its pages; `open` learns
// whether the pane counted the chooser as its open dialog, `running` is true
// while the chooser's Create click runs.
void expectChooserRow(PaneFixture &f, const QString &page, int row, bool *open = nullptr, bool *running = nullptr)
{
    // The handler runs later, inside the click that opens the chooser, when this function has long
    // returned. Page, row and the two pointers are therefore captured by value, while the fixture
    // and the variables behind the pointers must outlive that click.
    f.seam.expectDialog([&f, page, row, open, running](QDialog *chooser) {
        if (open)
            *open = f.pane->dialogOpen;
        auto *box = chooser->findChild<QToolBox *>();
        auto *shown = chooser->findChild<QWidget *>(page);
        auto *ok = chooser->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"));
        // A missing widget, or a page that is not one of the tool box's pages, cancels the chooser
        // instead of dereferencing null below. The caller's later checks then fail with a readable
        // message.
        if (!box || !shown || !ok || box->indexOf(shown) < 0)
            return int(QDialog::Rejected);
        box->setCurrentWidget(shown);
        shown->findChild<QListWidget *>()->setCurrentRow(row);
        // The flag is true only during click(), which runs directly connected slots before it
        // returns. An editor opened from inside the chooser's own Create slot would therefore see
        // it as true, and one opened after the chooser has finished sees false.
        if (running)
            *running = true;
        ok->click();
        if (running)
            *running = false;
        return int(QDialog::Accepted);
    });
}

// Keeps the order of pane.macros, so comparing with {3, 5, 7} checks the sequence as well as the
// membership.
QList<int> operationIds(const sdiObjects &pane)
{
    QList<int> ids;
    for (const omOperation *macro : pane.macros)
        ids << macro->id;
    return ids;
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. Each test builds its own PaneFixture, so no
// operation, selection or id counter passes from one to the next.
class tst_SdiObjectsOperations : public QObject
{
    Q_OBJECT

private slots:
    void createEachType_data();
    void createEachType();
    void chooserClosesBeforeItsEditor_data();
    void chooserClosesBeforeItsEditor();
    void editKeepsTheIdCopyTakesANewOne();
    void newTypesThroughTheirDialogs_data();
    void newTypesThroughTheirDialogs();
    void tabsAreTheObjectsCardTabs();
    void staleSelectionOpensNothing();
    void deleteOperation_data();
    void deleteOperation();
    void deleteFailureShown();
    void saveFailureShownThenWritten();
    void menuOnlyOverAnItem();
};

// Page and row say which chooser entry to take, type is the number the model must hold afterwards.
// The two are unrelated: on page_Common row 3 gives type 6 and row 4 gives type 10. Declension is
// offered on two pages with the same type 4 and the same dialog, so there only the language tells
// the entries apart.
void tst_SdiObjectsOperations::createEachType_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("dialog");
    // Read only for declension rows; elsewhere AnyLanguage just fills the column.
    QTest::addColumn<int>("language");
    QTest::newRow("set value") << "page_Common" << 0 << 1 << "modalMacroSetValue" << int(QLocale::AnyLanguage);
    QTest::newRow("run operation") << "page_Common" << 1 << 2 << "modalMacroRunMacro" << int(QLocale::AnyLanguage);
    QTest::newRow("document") << "page_Common" << 2 << 3 << "modalMacroMakeDoc" << int(QLocale::AnyLanguage);
    QTest::newRow("previous record") << "page_Common" << 3 << 6 << "modalMacroPrevRecData"
                                     << int(QLocale::AnyLanguage);
    QTest::newRow("url encoding") << "page_Common" << 4 << 10 << "modalMacroUrlEncoding" << int(QLocale::AnyLanguage);
    QTest::newRow("declension ru") << "page_Russian" << 0 << 4 << "modalMacroCase" << int(QLocale::Russian);
    QTest::newRow("company data") << "page_Russian" << 1 << 5 << "modalMacroDadataINN" << int(QLocale::AnyLanguage);
    QTest::newRow("declension kz") << "page_Kazakh" << 0 << 4 << "modalMacroCase" << int(QLocale::Kazakh);
}

// Takes one chooser entry from the click on Create to the saved structure. Two handlers are queued
// in the order the dialogs appear, chooser first and editor second, and both record what they see
// into locals that are compared after the click, since a failed QVERIFY inside a handler could not
// end the test.
void tst_SdiObjectsOperations::createEachType()
{
    QFETCH(QString, page);
    QFETCH(int, row);
    QFETCH(int, type);
    QFETCH(QString, dialog);
    QFETCH(int, language);
    PaneFixture f;
    // Serves as the host's window, so that the editor handler can check that the dialog was
    // parented to it.
    QWidget window;
    f.host.window = &window;
    buildOperations(f);
    QVERIFY(f.open());
    const int id = f.pane->nextMacroId;
    // The counter is one above the highest id in use: 7 gives 8.
    QCOMPARE(id, 8);

    bool openInChooser = false;
    expectChooserRow(f, page, row, &openInChooser);
    bool openInEditor = false;
    // Stays -1 when the editor has no language box, which no declension row expects.
    int editorLanguage = -1;
    f.seam.expectDialog([&](QDialog *editor) {
        // The real dialogs are driven through their widgets.
        if (auto *frame = qobject_cast<modalMacroFrame *>(editor)) {
            openInEditor = f.pane->dialogOpen && frame->parentWidget() == f.host.window;
            if (auto *languages = frame->findChild<QComboBox *>(QStringLiteral("boxLanguage")))
                editorLanguage = languages->currentData().toInt();
            auto *objForm = frame->findChild<QComboBox *>(QStringLiteral("boxObjForm"));
            // The combo box entries are found by the object id in their data, not by position, so
            // this picks Clients with id 1 wherever it is listed.
            objForm->setCurrentIndex(objForm->findData(1));
            // The surrounding spaces are deliberate input: the stored name must come out as "New
            // one", so the text has to be trimmed on its way into the model.
            frame->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(QStringLiteral(" New one "));
            frame->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
            // Hands back what the dialog itself decided, so a Save that did not accept the input
            // is not reported as accepted.
            return frame->result();
        }
        return int(QDialog::Rejected);
    });
    f.pane->btnMacroCreate->click();
    QVERIFY(f.seam.allUsed());
    // The seam keeps a record per dialog; index 0 is the chooser and index 1 the editor, whose
    // object name proves that the right class was opened for the row.
    QCOMPARE(f.seam.dialogs().size(), 2);
    QCOMPARE(f.seam.dialogs().at(1).objectName, dialog);
    QVERIFY(openInChooser && openInEditor);
    // The flag was true in both handlers and has to drop once the second dialog is done.
    QVERIFY(!f.pane->dialogOpen);

    omOperation *made = f.pane->macroById(id);
    QVERIFY(made);
    QCOMPARE(made->type, type);
    QCOMPARE(made->name, QStringLiteral("New one"));
    // A new operation goes to the end everywhere: the counter moves from 8 to 9, macroSeq ends
    // with 8, and the last list entry carries 8 and is selected.
    QCOMPARE(f.pane->nextMacroId, id + 1);
    QCOMPARE(f.pane->macroSeq.last(), id);
    QListWidget *list = f.list("listMacros");
    QCOMPARE(list->item(list->count() - 1)->data(Qt::UserRole).toInt(), id);
    QVERIFY(list->item(list->count() - 1)->isSelected());
    if (type == Enums::Macro_Declension) {
        QCOMPARE(editorLanguage, language);
        QCOMPARE(static_cast<omOperationCase *>(made)->declensionLanguage, language);
    }
    // A second pane read from the saved structure proves that creation also wrote the file,
    // including the advanced id counter, without which the next operation could take an id again.
    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    QVERIFY(second->macroById(id));
    QCOMPARE(second->macroById(id)->type, type);
    QCOMPARE(second->nextMacroId, id + 1);
}

void tst_SdiObjectsOperations::chooserClosesBeforeItsEditor_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("run operation") << 1 << "modalMacroRunMacro";
    QTest::newRow("previous record") << 3 << "modalMacroPrevRecData";
    QTest::newRow("set value") << 0 << "modalMacroSetValue";
}

// Checks the handover between the two dialogs. The chooser's click must have returned before the
// editor starts, yet the pane must count a dialog as open throughout, and cancelling the editor
// must leave no operation behind.
void tst_SdiObjectsOperations::chooserClosesBeforeItsEditor()
{
    QFETCH(int, row);
    QFETCH(QString, dialog);
    PaneFixture f;
    QWidget window;
    f.host.window = &window;
    buildOperations(f);
    QVERIFY(f.open());

    bool chooserRunning = false;
    expectChooserRow(f, QStringLiteral("page_Common"), row, nullptr, &chooserRunning);
    bool editorOpened = false;
    // The three results start at the values that fail, so the test cannot pass if the editor
    // handler never runs.
    bool chooserRunningThen = true;
    bool paneOpenThen = false;
    f.seam.expectDialog([&](QDialog *editor) {
        editorOpened = editor->objectName() == dialog;
        chooserRunningThen = chooserRunning;
        paneOpenThen = f.pane->dialogOpen;
        return int(QDialog::Rejected);
    });
    f.pane->btnMacroCreate->click();
    QVERIFY(f.seam.allUsed());
    QVERIFY(editorOpened);
    // Only the editor's Create and Cancel are on screen.
    QVERIFY(!chooserRunningThen);
    QVERIFY(paneOpenThen);
    QVERIFY(!f.pane->dialogOpen);
    // Still Fill, Decline and Link: a rejected editor adds nothing.
    QCOMPARE(f.pane->macros.size(), 3);
}

// Runs edit, cancelled edit and copy in one sequence, so later steps build on earlier ones: Fill
// becomes "Fill all", its copy takes id 8, and the copy of Decline then takes 9. Reordering the
// steps changes the expected names and ids.
void tst_SdiObjectsOperations::editKeepsTheIdCopyTakesANewOne()
{
    PaneFixture f;
    buildOperations(f);
    QVERIFY(f.open());
    QVERIFY(selectOperation(f, 3));
    omOperation *fill = f.pane->macroById(3);
    f.seam.expectDialog([&](QDialog *dialog) {
        auto *editor = qobject_cast<modalMacroSetValue *>(dialog);
        // The editor must be in edit mode and work on an object of its own: same id 3, but not the
        // pointer held by the pane. That separation is what lets a cancelled edit leave the model
        // alone.
        if (!editor || !editor->edit || editor->copy || editor->operation() == fill || editor->operation()->id != 3)
            return int(QDialog::Rejected);
        editor->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(QStringLiteral("Fill all"));
        editor->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return editor->result();
    });
    f.pane->btnMacroEdit->click();
    QVERIFY(f.seam.allUsed());
    QCOMPARE(operationIds(*f.pane), QList<int>({3, 5, 7}));
    QCOMPARE(f.pane->macroById(3)->name, QStringLiteral("Fill all"));
    QCOMPARE(f.pane->nextMacroId, 8);
    QCOMPARE(f.entries("listMacros").first(), QStringLiteral("Fill all"));

    // A cancelled edit leaves the stored operation untouched.
    f.seam.expectDialog([&](QDialog *dialog) {
        // The name is typed but Save is not clicked, so the change exists only in the dialog when
        // it is rejected.
        if (auto *editor = qobject_cast<modalMacroSetValue *>(dialog))
            editor->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(QStringLiteral("Changed"));
        return int(QDialog::Rejected);
    });
    f.pane->btnMacroEdit->click();
    QCOMPARE(f.pane->macroById(3)->name, QStringLiteral("Fill all"));

    // A copy of it: a new id, the source unchanged, both in the file.
    f.seam.expectDialog([&](QDialog *dialog) {
        auto *editor = qobject_cast<modalMacroSetValue *>(dialog);
        if (!editor || editor->edit || !editor->copy)
            return int(QDialog::Rejected);
        // Saved without touching a field, so the copy shows what the dialog filled in by itself:
        // the source name plus " - copy", and the source's object 1.
        editor->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return editor->result();
    });
    f.pane->btnMacroCopy->click();
    QVERIFY(f.seam.allUsed());
    QCOMPARE(operationIds(*f.pane), QList<int>({3, 5, 7, 8}));
    QCOMPARE(f.pane->macroById(8)->name, QStringLiteral("Fill all - copy"));
    QCOMPARE(f.pane->macroById(3)->name, QStringLiteral("Fill all"));
    QCOMPARE(f.pane->nextMacroId, 9);
    {
        // The inner block ends the second pane's life before the next copy changes the structure
        // file.
        std::unique_ptr<sdiObjects> second = f.reread();
        QVERIFY(second);
        QCOMPARE(operationIds(*second), QList<int>({3, 5, 7, 8}));
        QCOMPARE(second->macroById(3)->name, QStringLiteral("Fill all"));
        QCOMPARE(second->macroById(8)->name, QStringLiteral("Fill all - copy"));
        QCOMPARE(second->macroById(8)->objFormId, 1);
        QCOMPARE(second->nextMacroId, 9);
    }

    QVERIFY(selectOperation(f, 5));
    // A copy keeps its own language.
    int language = -1;
    f.seam.expectDialog([&](QDialog *dialog) {
        auto *editor = qobject_cast<modalMacroCase *>(dialog);
        if (!editor || editor->edit || !editor->copy)
            return int(QDialog::Rejected);
        // Read before any widget is changed, so it is the language the dialog loaded from the
        // source and not one set here.
        language = editor->findChild<QComboBox *>(QStringLiteral("boxLanguage"))->currentData().toInt();
        auto *objForm = editor->findChild<QComboBox *>(QStringLiteral("boxObjForm"));
        // Operation 5 was built without an object, so one is chosen before saving. The token is
        // not touched, and "abc" in the result can only come from the source.
        objForm->setCurrentIndex(objForm->findData(1));
        editor->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(QStringLiteral("Decline 2"));
        editor->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return editor->result();
    });
    f.pane->btnMacroCopy->click();
    QVERIFY(f.seam.allUsed());
    QCOMPARE(language, int(QLocale::Ukrainian));
    QCOMPARE(operationIds(*f.pane), QList<int>({3, 5, 7, 8, 9}));
    QCOMPARE(f.pane->nextMacroId, 10);
    auto *copy = static_cast<omOperationCase *>(f.pane->macroById(9));
    QCOMPARE(copy->name, QStringLiteral("Decline 2"));
    QCOMPARE(copy->declensionLanguage, int(QLocale::Ukrainian));
    QCOMPARE(copy->token, QStringLiteral("abc"));
    QCOMPARE(f.pane->macroById(5)->name, QStringLiteral("Decline"));
}

// The last column is the object name of the summary panel page that must show for the type, the
// third that of the editor dialog.
void tst_SdiObjectsOperations::newTypesThroughTheirDialogs_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("page");
    QTest::newRow("previous record") << 6 << 3 << "modalMacroPrevRecData" << "pageMacroPrevRecData";
    QTest::newRow("url encoding") << 10 << 4 << "modalMacroUrlEncoding" << "pageMacroUrlEncode";
}

// Made through the chooser and the dialog's widgets, edited unchanged and
// changed, copied: the list, the summary panel and the structure file follow.
void tst_SdiObjectsOperations::newTypesThroughTheirDialogs()
{
    QFETCH(int, type);
    QFETCH(int, row);
    QFETCH(QString, dialog);
    QFETCH(QString, page);
    PaneFixture f;
    QWidget window;
    f.host.window = &window;
    buildOperations(f);
    // Clients is the only object, so first() is object 1. Its fields get ids 11 to 14, apart from
    // the object and operation ids, so a value stored in the wrong place shows up as a wrong
    // number.
    omObject *clients = f.project.structure.objects.first();
    f.project.addField(clients, Enums::FT_String, 11, QStringLiteral("Name"));
    f.project.addField(clients, Enums::FT_Number, 12, QStringLiteral("Qty"));
    f.project.addLink(clients, 13, 1, QStringLiteral("Friend"));
    f.project.addField(clients, Enums::FT_Composite, 14, QStringLiteral("Label"));
    QVERIFY(f.open());

    expectChooserRow(f, QStringLiteral("page_Common"), row);
    f.seam.expectDialog([&](QDialog *editor) {
        auto *frame = qobject_cast<modalMacroFrame *>(editor);
        if (!frame || frame->objectName() != dialog)
            return int(QDialog::Rejected);
        // Picks an entry by its data. If the id is not offered, findData returns -1 and
        // setCurrentIndex(-1) clears the box, which the comparisons of the stored field ids then
        // reveal.
        auto choose = [frame](const char *name, int data) {
            auto *box = frame->findChild<QComboBox *>(QLatin1String(name));
            box->setCurrentIndex(box->findData(data));
        };
        // Key events add to what the line edit already holds, so the exact name "Carry" later also
        // shows that a new operation starts without a prefilled name.
        QTest::keyClicks(frame->findChild<QLineEdit *>(QStringLiteral("editName")), QStringLiteral("Carry"));
        choose("boxObjForm", 1);
        choose("boxFieldResult", 11);
        if (type == Enums::Macro_PrevValue) {
            choose("boxField", 12);
            choose("boxFieldDepends", 13);
        } else {
            choose("boxFieldSource", 14);
            auto *encoding = frame->findChild<QComboBox *>(QStringLiteral("boxEncoding"));
            // Found by its visible text, and expected in the model as the byte array of the same
            // name.
            encoding->setCurrentIndex(encoding->findText(QStringLiteral("ISO-8859-5")));
        }
        frame->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return frame->result();
    });
    f.pane->btnMacroCreate->click();
    QVERIFY(f.seam.allUsed());
    omOperation *made = f.pane->macroById(8);
    QVERIFY(made);
    QCOMPARE(made->type, type);
    QCOMPARE(made->name, QStringLiteral("Carry"));
    QCOMPARE(made->objFormId, 1);
    QCOMPARE(f.pane->nextMacroId, 9);
    // Decides by the real class of the object and not by its type number, so a right number on a
    // wrong class fails in one of the branches.
    if (auto *previous = dynamic_cast<omOperationPrevRecData *>(made)) {
        QCOMPARE(previous->sourceFieldId, 12);
        QCOMPARE(previous->dependsFieldId, 13);
        QCOMPARE(previous->resultFieldId, 11);
    } else {
        auto *url = dynamic_cast<omOperationUrlEncode *>(made);
        QVERIFY(url);
        QCOMPARE(url->sourceFieldId, 14);
        QCOMPARE(url->resultFieldId, 11);
        QCOMPARE(url->encoding, QByteArray("ISO-8859-5"));
    }
    QCOMPARE(f.pane->macroView->operation(), made);
    QCOMPARE(f.pane->macroView->page()->objectName(), page);
    // Baseline for the unchanged edit below; comparing whole JSON objects covers every stored key,
    // not just those checked one by one above.
    const QJsonObject stored = made->toJson();

    // An edit saved unchanged stores the same operation under its id.
    QVERIFY(selectOperation(f, 8));
    // Queues one editor handler, clicks Edit or Copy and returns whether the handler was used. It
    // works on the current selection, so operation 8 has to be selected first. An empty name keeps
    // the one the dialog shows.
    auto saveAs = [&](bool edit, const QString &name) {
        f.seam.expectDialog([&, edit, name](QDialog *editor) {
            auto *frame = qobject_cast<modalMacroFrame *>(editor);
            // Exactly one mode may be set: for an edit, edit is true and copy false; for a copy
            // the reverse. The editor must also hold its own object and not the pane's.
            if (!frame || frame->edit != edit || frame->copy == edit || frame->operation() == made)
                return int(QDialog::Rejected);
            auto *editName = frame->findChild<QLineEdit *>(QStringLiteral("editName"));
            if (!name.isEmpty())
                editName->setText(name);
            frame->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
            return frame->result();
        });
        (edit ? f.pane->btnMacroEdit : f.pane->btnMacroCopy)->click();
        return f.seam.allUsed();
    };
    QVERIFY(saveAs(true, QString()));
    QCOMPARE(f.pane->macroById(8)->toJson(), stored);
    QCOMPARE(f.pane->nextMacroId, 9);
    QVERIFY(saveAs(true, QStringLiteral("Carry on")));
    // Fetched again after the edit, so that made is the object the pane now holds. The handler in
    // saveAs captures it by reference and compares against this new value when the copy is made.
    made = f.pane->macroById(8);
    QCOMPARE(made->name, QStringLiteral("Carry on"));
    QCOMPARE(f.pane->nextMacroId, 9);
    // Index 3 is the fourth entry, behind 3, 5 and 7: an edit keeps the position.
    QCOMPARE(f.entries("listMacros").at(3), QStringLiteral("Carry on"));
    QCOMPARE(f.pane->macroView->operation(), made);
    QCOMPARE(f.pane->macroView->page()->findChild<QLineEdit *>(QStringLiteral("lineName"))->text(),
             QStringLiteral("Carry on"));

    // A copy: the suffixed name, a new id, the source as it was.
    const QJsonObject edited = made->toJson();
    QVERIFY(saveAs(false, QString()));
    omOperation *copy = f.pane->macroById(9);
    QVERIFY(copy);
    QCOMPARE(copy->name, QStringLiteral("Carry on - copy"));
    QCOMPARE(f.pane->nextMacroId, 10);
    QCOMPARE(f.pane->macroById(8)->toJson(), edited);
    // The expected copy is the source's JSON with only "id" and "n" replaced, so any other key
    // that differs, or is lost, fails the comparison.
    QJsonObject expected = edited;
    expected.insert(QStringLiteral("id"), 9);
    expected.insert(QStringLiteral("n"), QStringLiteral("Carry on - copy"));
    QCOMPARE(copy->toJson(), expected);

    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    QCOMPARE(operationIds(*second), QList<int>({3, 5, 7, 8, 9}));
    QCOMPARE(second->macroById(8)->toJson(), edited);
    QCOMPARE(second->macroById(9)->toJson(), expected);
    QCOMPARE(second->nextMacroId, 10);
}

// The editor's Tabs offers the tabs the chosen object's card has, by their
// names; a narrowed choice stores what is checked, a stored one loads and
// saves as it is, also the numbers not offered.
void tst_SdiObjectsOperations::tabsAreTheObjectsCardTabs()
{
    PaneFixture f;
    QWidget window;
    f.host.window = &window;
    omObject *countries = f.project.addObject(1, QStringLiteral("Countries"));
    countries->tabTitles = QStringLiteral("Detail");
    f.project.addField(countries, Enums::FT_String, 1, QStringLiteral("Name"));
    omObject *clients = f.project.addObject(2, QStringLiteral("Clients"));
    clients->tabTitles = QStringLiteral("Main,Extra,Notes");
    f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("Note"))->tab = 3;
    // Stored with every tab, as a fresh choice has always been saved.
    omOperation *stored = f.project.addOperation(Enums::Macro_SetValue, 3, QStringLiteral("Fill"));
    stored->objFormId = 1;
    // Countries has a single tab title, so of these eight numbers only 1 is offered in the editor.
    // The other seven must survive loading and saving although no entry stands for them.
    stored->tabs = {1, 2, 3, 4, 5, 6, 7, 8};
    QVERIFY(f.open());

    QStringList onCountries;
    QStringList checkedOnCountries;
    QStringList onClients;
    expectChooserRow(f, QStringLiteral("page_Common"), 0);
    f.seam.expectDialog([&](QDialog *editor) {
        auto *frame = qobject_cast<modalMacroFrame *>(editor);
        if (!frame)
            return int(QDialog::Rejected);
        auto *objForm = frame->findChild<QComboBox *>(QStringLiteral("boxObjForm"));
        auto *tabs = frame->findChild<MultiBox *>(QStringLiteral("tabsBox"));
        // Reads the offered texts at the time of the call, so the same lambda serves before and
        // after the object is switched.
        auto texts = [tabs] {
            QStringList all;
            for (int i = 0; i < tabs->count(); ++i)
                all << tabs->itemText(i);
            return all;
        };
        objForm->setCurrentIndex(objForm->findData(1));
        onCountries = texts();
        // Taken before anything is checked by hand: a fresh choice starts with the offered tab
        // checked.
        checkedOnCountries = tabs->checkedItems();
        objForm->setCurrentIndex(objForm->findData(2));
        onClients = texts();
        // Rows count from 0 and stored tabs from 1, so rows 0 and 2 are stored as {1, 3} and shown
        // as "Main, Notes".
        tabs->setCheckedRows({0, 2});
        QTest::keyClicks(frame->findChild<QLineEdit *>(QStringLiteral("editName")), QStringLiteral("Mark"));
        frame->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return frame->result();
    });
    f.pane->btnMacroCreate->click();
    QVERIFY(f.seam.allUsed());
    QCOMPARE(onCountries, QStringList{QStringLiteral("Detail")});
    QCOMPARE(checkedOnCountries, QStringList{QStringLiteral("Detail")});
    QCOMPARE(onClients, QStringList({"Main", "Extra", "Notes"}));
    // Only operation 3 existed before, so the new one is 4.
    omOperation *made = f.pane->macroById(4);
    QVERIFY(made);
    QCOMPARE(made->tabs, QList<int>({1, 3}));
    QCOMPARE(f.pane->macroView->page()->findChild<QLineEdit *>(QStringLiteral("lineTabs"))->text(),
             QStringLiteral("Main, Notes"));

    // Stored choices load as they are and an unchanged save keeps them.
    for (int id : {3, 4}) {
        // Operation 3 has more tabs stored than are offered, operation 4 fewer; neither may change
        // by opening and saving it.
        QVERIFY(selectOperation(f, id));
        const QJsonObject before = f.pane->macroById(id)->toJson();
        QStringList checked;
        f.seam.expectDialog([&](QDialog *editor) {
            auto *frame = qobject_cast<modalMacroFrame *>(editor);
            if (!frame)
                return int(QDialog::Rejected);
            checked = frame->findChild<MultiBox *>(QStringLiteral("tabsBox"))->checkedItems();
            frame->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
            return frame->result();
        });
        f.pane->btnMacroEdit->click();
        QVERIFY(f.seam.allUsed());
        // For operation 3 only "Detail" can be checked, as it is the one title of Countries; the
        // JSON comparison that follows shows that 2 to 8 were kept all the same.
        QCOMPARE(checked, id == 3 ? QStringList{"Detail"} : QStringList({"Main", "Notes"}));
        QCOMPARE(f.pane->macroById(id)->toJson(), before);
    }
    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    QCOMPARE(second->macroById(3)->tabs, QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(second->macroById(4)->tabs, QList<int>({1, 3}));
}

// Two ways in which a selection does not fit the request, an operation of another type and an id
// without an operation, must both end quietly, with no dialog and no failure recorded.
void tst_SdiObjectsOperations::staleSelectionOpensNothing()
{
    PaneFixture f;
    buildOperations(f);
    QVERIFY(f.open());
    QVERIFY(selectOperation(f, 3));
    // Operation 3 is a set value operation, so neither the declension nor the URL encoding setup
    // has anything to open for it.
    f.pane->setupMacroCase(true);
    f.pane->setupMacroURLEncoding(false, true);
    // Written directly because the list cannot produce it: 42 belongs to no operation.
    f.pane->selectedMacroId = 42;
    f.pane->btnMacroEdit->click();
    f.pane->btnMacroCopy->click();
    QVERIFY(f.seam.dialogs().isEmpty());
    QVERIFY(f.seam.failures().isEmpty());
}

// The first column lists the ids present before the tested deletion, including the one to delete.
// After deleting 3 from {3, 5, 7} the selection moves to the last entry, 7, and not to the
// neighbour 5; after deleting the only entry it is -1.
void tst_SdiObjectsOperations::deleteOperation_data()
{
    QTest::addColumn<QList<int>>("kept");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("one of several") << QList<int>{3, 5, 7} << 3 << 7;
    QTest::newRow("the last entry") << QList<int>{5} << 5 << -1;
}

void tst_SdiObjectsOperations::deleteOperation()
{
    QFETCH(QList<int>, kept);
    QFETCH(int, deleted);
    QFETCH(int, selectedAfter);
    PaneFixture f;
    buildOperations(f);
    QVERIFY(f.open());
    for (int id : {3, 5, 7})
        if (!kept.contains(id)) {
            // Reduces the list to the row's starting ids; for {5} this deletes 3 and 7. It relies
            // on the host answering yes to questions by default.
            QVERIFY(selectOperation(f, id));
            f.pane->deleteMacro();
        }
    // The deletions above asked questions of their own, and the comparisons below expect exactly
    // two.
    f.host.messages.clear();
    f.host.titles.clear();
    f.host.questionDefaults.clear();
    QVERIFY(selectOperation(f, deleted));
    QCOMPARE(f.pane->macroView->operation(), f.pane->macroById(deleted));

    // First refused, then confirmed, on the same selection: the refusal must change nothing, and
    // the second call must still find the operation selected.
    f.host.questionAnswer = false;
    f.pane->deleteMacro();
    QCOMPARE(operationIds(*f.pane), kept);
    f.host.questionAnswer = true;
    f.pane->deleteMacro();
    const QString name = deleted == 3 ? QStringLiteral("Fill") : QStringLiteral("Decline");
    QCOMPARE(f.host.titles, repeated(2, QStringLiteral("Operation deletion")));
    QCOMPARE(f.host.messages, repeated(2, QStringLiteral("Delete operation <b>%1</b>?").arg(name)));
    // From here on kept is the expected state after the deletion, for the model, the sequence and
    // the file alike.
    kept.removeOne(deleted);
    QCOMPARE(operationIds(*f.pane), kept);
    QCOMPARE(f.pane->macroSeq, kept);
    QVERIFY(!sdiObjects::findTreeEntry(f.list("listMacros"), deleted));
    QCOMPARE(f.pane->selectedMacroId, selectedAfter);
    if (selectedAfter == -1) {
        QVERIFY(!f.pane->macroView->operation());
        QVERIFY(!f.pane->btnMacroEdit->isEnabled());
    } else {
        QCOMPARE(f.pane->macroView->operation(), f.pane->macroById(selectedAfter));
        QVERIFY(f.list("listMacros")->item(f.list("listMacros")->count() - 1)->isSelected());
    }
    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    QCOMPARE(operationIds(*second), kept);
}

void tst_SdiObjectsOperations::deleteFailureShown()
{
    PaneFixture f;
    buildOperations(f);
    QVERIFY(f.open());
    QVERIFY(selectOperation(f, 5));
    // Saving is broken only after the pane is open and the entry selected, so the deletion's own
    // save is what fails.
    f.breakSaving();
    f.pane->deleteMacro();
    f.mendSaving();
    // The order matters too: the question comes first, the error only after the confirmed deletion
    // tried to save.
    QCOMPARE(f.host.messages, QStringList({"Delete operation <b>Decline</b>?", Str::errorSaveStructure()}));
    // The operation stays removed from the model and the list.
    QCOMPARE(operationIds(*f.pane), QList<int>({3, 7}));
    QCOMPARE(f.entries("listMacros"), QStringList({"Fill", "Link"}));
}

// A structure file that cannot be written: the error is shown, the new
// operation stays listed, and the next save that works writes it.
void tst_SdiObjectsOperations::saveFailureShownThenWritten()
{
    PaneFixture f;
    buildOperations(f);
    QVERIFY(f.open());
    f.breakSaving();
    f.seam.expectDialog([&](QDialog *dialog) {
        auto *editor = qobject_cast<modalMacroSetValue *>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        editor->findChild<QLineEdit *>(QStringLiteral("editName"))->setText(QStringLiteral("Unsaved"));
        auto *objForm = editor->findChild<QComboBox *>(QStringLiteral("boxObjForm"));
        objForm->setCurrentIndex(objForm->findData(1));
        editor->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return editor->result();
    });
    // Called directly, this opens the editor without the chooser, so one handler is enough.
    f.pane->setupMacroSetValue(false);
    QVERIFY(f.seam.allUsed());
    QCOMPARE(f.host.messages, QStringList({Str::errorSaveStructure()}));
    QCOMPARE(f.entries("listMacros"), QStringList({"Fill", "Decline", "Link", "Unsaved"}));
    // Id 8 is used up although the save failed, so that a later operation cannot collide with the
    // one still listed.
    QCOMPARE(f.pane->nextMacroId, 9);
    f.mendSaving();

    // Saves another operation unchanged. The file then also holds operation 8, because a save
    // writes the whole structure and not just the edited entry.
    QVERIFY(selectOperation(f, 3));
    f.seam.expectDialog([&](QDialog *dialog) {
        auto *editor = qobject_cast<modalMacroSetValue *>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        editor->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return editor->result();
    });
    f.pane->btnMacroEdit->click();
    // Still only the message from the failed save: the second one raised none.
    QCOMPARE(f.host.messages.size(), 1);
    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    QCOMPARE(operationIds(*second), QList<int>({3, 5, 7, 8}));
    QCOMPARE(second->macroById(8)->name, QStringLiteral("Unsaved"));
    QCOMPARE(second->nextMacroId, 9);
}

// Sends the context menu signal once for a point in the empty area and once for a point on an
// entry; the menu may open only for the second.
void tst_SdiObjectsOperations::menuOnlyOverAnItem()
{
    PaneFixture f;
    buildOperations(f);
    QVERIFY(f.open());
    // The pane needs a real size and the list's tab in front, since the positions below are taken
    // from laid out entries, with empty room needed under the last one.
    f.pane->resize(900, 700);
    f.pane->show();
    f.pane->findChild<QTabWidget *>(QStringLiteral("tabWidget_Struct"))->setCurrentIndex(1);
    QListWidget *list = f.list("listMacros");
    QApplication::processEvents();
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    const QPoint below(last.center().x(), last.bottom() + 20);
    // Guards the test itself: 20 pixels under the last entry must still lie inside the viewport,
    // or the point would not stand for a click on empty space.
    QVERIFY(below.y() < list->viewport()->height());
    emit list->customContextMenuRequested(below);
    QVERIFY(!f.pane->menuMacro->isVisible());
    emit list->customContextMenuRequested(last.center());
    QVERIFY(f.pane->menuMacro->isVisible());
    // The signal's position is relative to the viewport, so the menu must appear at that point
    // mapped from the viewport to the screen.
    QCOMPARE(f.pane->menuMacro->pos(), list->viewport()->mapToGlobal(last.center()));
    f.pane->menuMacro->close();
}

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(tst_SdiObjectsOperations)
#include "tst_sdiobjectsoperations.moc"

// The result form designer on the designer project.
#include "core/enums.h"
#include "core/translator.h"
#include "designer/forms/formulaeditmenu.h"
#include "designer/forms/modalresultform.h"
#include "model/forms/omformres.h"
#include "resources/vekoresources.h"
#include "tests/designer/formdesignerfixture.h"
#include "tests/designer/forms/formsteps.h"
#include "tests/support/gui/duetimers.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/multibox.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace designerProject;

namespace {
// The designer built as the pane builds it, its saves recorded; a loaded
// form has finished its loading from the event loop.
struct ResultFormDialog {
    // A formId of -1 leaves the dialog as a new form. For a real id the timers are run straight
    // after setForm(), or a test would look at a dialog still half loaded.
    ResultFormDialog(FormDesignerFixture &f, bool edit, bool copy, int formId = -1,
                     const QString &lastFieldName = QString())
        : f(f)
    {
        dialog.reset(new modalResultForm(f.pane.get(), f.pane->structNames(), edit, copy));
        f.record(dialog.get());
        if (formId != -1) {
            dialog->setForm(f.pane->formById(formId), lastFieldName);
            runDueTimers();
        }
    }
    template <class W = QWidget>
    W *w(const char *name) const
    {
        return FormDesignerFixture::widget<W>(dialog.get(), QLatin1String(name));
    }
    QListWidget *tools() const { return w<QListWidget>("listFields"); }
    QListWidget *used() const { return w<QListWidget>("listUsedFields"); }
    void chooseObject(int id) const { w<QComboBox>("boxObj")->setCurrentIndex(w<QComboBox>("boxObj")->findData(id)); }
    bool add(int fieldId) const { return formSteps::add(dialog.get(), fieldId); }
    void save() const { w<QToolButton>("ctrl_Save")->click(); }
    QStringList texts(const QListWidget *list) const
    {
        QStringList out;
        for (int row = 0; row < list->count(); ++row)
            out << list->item(row)->text();
        return out;
    }
    // Reads the dialog's working copy, not the list widget, so a test can tell a field shown from
    // a field entered.
    QList<int> entryIds() const
    {
        QList<int> ids;
        for (const omFormResField::Ptr &entry : dialog->formEdit.fields)
            ids << entry->id;
        return ids;
    }

    // A reference: the fixture has to be declared before the ResultFormDialog, so that the pane
    // outlives the dialog built on it.
    FormDesignerFixture &f;
    std::unique_ptr<modalResultForm> dialog;
};

// Gives the pane's own form, so call it after open(). What a test changes through it before
// building the dialog is what setForm() loads, and what it reads afterwards is the stored form,
// not the dialog's copy.
omFormRes *totals(FormDesignerFixture &f)
{
    return static_cast<omFormRes *>(f.pane->formById(ResultForm));
}

} // namespace

class tst_ModalResultForm : public QObject
{
    Q_OBJECT

private slots:
    void newForm();
    void resultTypeAndTexts_data();
    void resultTypeAndTexts();
    void editKeepsResultsAndIds();
    void fieldsWithoutEntries_data();
    void fieldsWithoutEntries();
    void copyToAnotherObjectStartsAfresh();
    void panelEditThenCancel();
    void hiddenColumnKeepsItsTotalRow();
    void refusals_data();
    void refusals();
    void objectGone();
    void lastFieldSelected();
    void loadingAfterTheDialogIsGone();
    void conditionMenu();
    void conditionHintInLongLanguages_data();
    void conditionHintInLongLanguages();
};

void tst_ModalResultForm::newForm()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    const int id = f.pane->nextObjId;
    ResultFormDialog d(f, false, false);
    auto *objects = d.w<QComboBox>("boxObj");
    QCOMPARE(objects->itemData(0).toInt(), -1);
    QList<int> offered;
    for (int i = 1; i < objects->count(); ++i)
        offered << objects->itemData(i).toInt();
    QCOMPARE(offered, QList<int>({A, B})); // no link object, no object 0
    QVERIFY(d.dialog->formEdit.objId == -1);

    // Choosing an object sets the defaults of a new form: the object's name, the prefix "_", three
    // buttons and eight tabs.
    d.chooseObject(A);
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("A"));
    QCOMPARE(d.w<QLineEdit>("editPrefix")->text(), QStringLiteral("_"));
    QCOMPARE(d.dialog->findChild<MultiBox *>("boxControl")->checkedItems(), QStringList({"Create", "Edit", "Delete"}));
    // The box reports texts, so "Main" turns up twice: two of the eight tabs share the name, and
    // just their places tell them apart. The save below writes them as the numbers 1 to 8.
    QCOMPARE(d.dialog->findChild<MultiBox *>("boxEditable")->checkedItems(),
             QStringList({"Main", "Extra", "Main", "4", "5", "6", "7", "8"}));
    QVERIFY(d.used()->count() == 0);
    // The toolbox lists the fields that keep a value.
    QVERIFY(!d.texts(d.tools()).contains(QStringLiteral("Label")));
    QVERIFY(d.texts(d.tools()).contains(QStringLiteral("Execute")));
    QVERIFY(!d.used()->itemDelegate() || !d.used()->itemDelegate()->inherits("ListDelegate"));
    QCOMPARE(d.used()->focusPolicy(), Qt::NoFocus);

    // add() takes a field id; the type constants can be passed because these fields of A have an
    // id equal to their type.
    QVERIFY(d.add(Enums::FT_Number) && d.add(Enums::FT_FieldLink));
    QCOMPARE(d.texts(d.used()), QStringList({"Number", "FieldLink"}));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject saved = f.saves.at(0).form;
    QCOMPARE(saved.value("id").toInt(), id);
    QCOMPARE(f.pane->nextObjId, id + 1);
    // The buttons are saved by number, not by place: Create, Edit, Delete give 1,3,4, where 3 is
    // Edit, as copyToAnotherObjectStartsAfresh shows.
    QCOMPARE(saved.value("btn").toString(), QStringLiteral("1,3,4"));
    QCOMPARE(saved.value("etabs").toString(), QStringLiteral("1,2,3,4,5,6,7,8"));
    QCOMPARE(saved.value("FF").toArray().size(), 2);
    QCOMPARE(f.saves.at(0).fieldName, QStringLiteral("FieldLink"));
    // The field link's entry carries the entry of the field it shows.
    const omFormResField::Ptr link = d.dialog->formEdit.fieldById(Enums::FT_FieldLink);
    QVERIFY(link);
    QCOMPARE(link->toJson().value("it").toInt(), int(Enums::FT_String));
}

void tst_ModalResultForm::resultTypeAndTexts_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("checkedAtLoad"); // empty: none
    QTest::addColumn<QString>("click");         // empty: none
    QTest::addColumn<int>("saved");
    // Types 1, 2 and 3 match the buttons Total, Date and Period. In the "for period" row, a stored
    // 2 checks Date, a click on Period follows and 3 is saved.
    QTest::newRow("total") << 1 << "radio_ResultTotal" << "" << 1;
    QTest::newRow("for date") << 1 << "radio_ResultTotal" << "radio_ResultDate" << 2;
    QTest::newRow("for period") << 2 << "radio_ResultDate" << "radio_ResultPeriod" << 3;
    QTest::newRow("back to total") << 3 << "radio_ResultPeriod" << "radio_ResultTotal" << 1;
    QTest::newRow("stored 7 shows none, saves total") << 7 << "" << "" << 1;
}

void tst_ModalResultForm::resultTypeAndTexts()
{
    QFETCH(int, stored);
    QFETCH(QString, checkedAtLoad);
    QFETCH(QString, click);
    QFETCH(int, saved);
    FormDesignerFixture f;
    QVERIFY(f.open());
    totals(f)->resultType = stored;
    totals(f)->condition = QStringLiteral("[Sum]>0");
    ResultFormDialog d(f, true, false, ResultForm);
    // Goes over all three buttons, so a second checked button fails too; an empty checkedAtLoad
    // matches none of the names and expects all three unchecked.
    for (const char *name : {"radio_ResultTotal", "radio_ResultDate", "radio_ResultPeriod"})
        QCOMPARE(d.w<QPushButton>(name)->isChecked(), checkedAtLoad == QLatin1String(name));
    QCOMPARE(d.w<QLineEdit>("editCondition")->text(), QStringLiteral("[Sum]>0"));
    if (!click.isEmpty())
        d.w<QPushButton>(click.toLatin1().constData())->click();
    // All four texts get spaces at the ends to show that Save trims them: "  [Sum]>1 " is stored
    // as "[Sum]>1".
    d.w<QLineEdit>("editName")->setText(QStringLiteral("  Totals  "));
    d.w<QLineEdit>("editPrefix")->setText(QStringLiteral(" r "));
    d.w<QLineEdit>("editGroup")->setText(QStringLiteral(" Reports "));
    d.w<QLineEdit>("editCondition")->setText(QStringLiteral("  [Sum]>1 "));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject form = f.saves.at(0).form;
    QCOMPARE(form.value("RF").toObject().value("rt").toInt(), saved);
    QCOMPARE(form.value("RF").toObject().value("pcf").toString(), QStringLiteral("[Sum]>1"));
    QCOMPARE(form.value("n").toString(), QStringLiteral("Totals"));
    QCOMPARE(form.value("pr").toString(), QStringLiteral("r"));
    QCOMPARE(form.value("g").toString(), QStringLiteral("Reports"));
    QCOMPARE(form.value("id").toInt(), int(ResultForm));
}

// An edit keeps the form's id, its result fields and final calculations
// byte for byte, whatever else changes.
void tst_ModalResultForm::editKeepsResultsAndIds()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    omFormRes *form = totals(f);
    // The result field with its source and the final calculation are parts this test never touches
    // in the dialog, so a save that rebuilds the form from its widgets would lose them.
    omFormResResField::Ptr debt(new omFormResResField);
    debt->id = 2;
    debt->name = QStringLiteral("Debt");
    omFormResResFieldCalc::Ptr source(new omFormResResFieldCalc);
    source->objId = B;
    source->condition = QStringLiteral("[Amount]>0");
    debt->calcs << source;
    form->resultFields << debt;
    form->resultIdCounter = 3;
    omFormResPostCalc::Ptr rest(new omFormResPostCalc);
    rest->id = 1;
    rest->name = QStringLiteral("Rest");
    rest->formula = QStringLiteral("[Debt]*2");
    form->postCalcs << rest;
    const QJsonObject before = form->toJson();
    const int counter = f.pane->nextObjId;

    ResultFormDialog d(f, true, false, ResultForm);
    QVERIFY(!d.w<QComboBox>("boxObj")->isEnabled());
    QCOMPARE(d.texts(d.used()), QStringList({"String", "Number"}));
    QVERIFY(d.add(Enums::FT_Date));
    d.w<QPushButton>("radio_ResultPeriod")->click();
    d.w<QPushButton>("radio_RecordCountHide")->click();
    d.save();
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject after = f.saves.at(0).form;
    QCOMPARE(after.value("id").toInt(), int(ResultForm));
    QCOMPARE(f.pane->nextObjId, counter);
    QCOMPARE(after.value("PC"), before.value("PC"));
    QCOMPARE(after.value("RF").toObject().value("RL"), before.value("RF").toObject().value("RL"));
    QCOMPARE(after.value("RF").toObject().value("nrfid"), before.value("RF").toObject().value("nrfid"));
    QCOMPARE(after.value("hrc").toInt(), 1);
    QCOMPARE(after.value("FF").toArray().size(), 3);
    // The stored form is untouched until the pane takes the copy.
    QCOMPARE(form->toJson(), before);
}

void tst_ModalResultForm::fieldsWithoutEntries_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("text") << int(Enums::FT_Text);
    QTest::newRow("time") << int(Enums::FT_Time);
    QTest::newRow("file") << int(Enums::FT_File);
    QTest::newRow("period") << int(Enums::FT_Period);
    QTest::newRow("execute") << int(Enums::FT_Execute);
    QTest::newRow("hint") << int(Enums::FT_Hint);
}

void tst_ModalResultForm::fieldsWithoutEntries()
{
    QFETCH(int, type);
    FormDesignerFixture f;
    QVERIFY(f.open());
    ResultFormDialog d(f, true, false, ResultForm);
    // add() finds the field in the toolbox, yet these types bring no entry: the ids stay 1 and 2
    // and the used list keeps its two rows.
    QVERIFY(d.add(type)); // listed
    QCOMPARE(d.entryIds(), QList<int>({1, 2}));
    QCOMPARE(d.texts(d.used()), QStringList({"String", "Number"}));
}

// A copy shows "<name> - copy"; moved to another object it starts afresh.
void tst_ModalResultForm::copyToAnotherObjectStartsAfresh()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    // Narrower than the defaults: with button 3 alone the box shows just "Edit", so a copy that
    // took the defaults would be noticed, and so would one that kept these after the move to B.
    totals(f)->buttons = {3};
    totals(f)->editTabs = {2};
    const int id = f.pane->nextObjId;
    ResultFormDialog d(f, false, true, ResultForm);
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("Totals - copy"));
    QCOMPARE(d.dialog->findChild<MultiBox *>("boxControl")->checkedItems(), QStringList({"Edit"}));
    QCOMPARE(d.texts(d.used()), QStringList({"String", "Number"}));
    // Compares pointers. The copy needs entries of its own, or an edit in the dialog would change
    // the original form's entry.
    QVERIFY(d.dialog->formEdit.fields.at(0) != totals(f)->fields.at(0));

    d.chooseObject(B);
    // The entries name fields of A by id, and the same ids in B may be other fields, so they are
    // dropped.
    QVERIFY(d.dialog->formEdit.fields.isEmpty());
    QCOMPARE(d.dialog->findChild<MultiBox *>("boxControl")->checkedItems(), QStringList({"Create", "Edit", "Delete"}));
    QCOMPARE(d.dialog->findChild<MultiBox *>("boxEditable")->checkedItems().size(), 8);
    QVERIFY(d.add(2));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject saved = f.saves.at(0).form;
    QCOMPARE(saved.value("id").toInt(), id);
    QCOMPARE(saved.value("oid").toInt(), int(B));
    QCOMPARE(saved.value("btn").toString(), QStringLiteral("1,3,4"));
    QCOMPARE(saved.value("FF").toArray().size(), 1);
    QCOMPARE(totals(f)->fields.size(), 2);
}

// The panel's edits land in the dialog's copy: Cancel leaves the stored form.
void tst_ModalResultForm::panelEditThenCancel()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    const QByteArray before = FormDesignerFixture::json(totals(f));
    ResultFormDialog d(f, true, false, ResultForm);
    // Selecting the row brings up the panel for that field's type; the button looked up next
    // belongs to it.
    d.used()->item(0)->setSelected(true);
    auto *hide = d.w<QPushButton>("radio_StringInListHide");
    QVERIFY(hide);
    hide->click();
    // Shows that the edit did reach the copy; otherwise the last check would pass even if the
    // click did nothing.
    QVERIFY(FormDesignerFixture::json(&d.dialog->formEdit) != before);
    d.w<QToolButton>("ctrl_Cancel")->click();
    QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    QVERIFY(f.saves.isEmpty());
    QCOMPARE(FormDesignerFixture::json(totals(f)), before);
}

// The pane's road: an extra total row chosen for a column hidden from the
// list is stored, read back and shown when the designer opens again.
void tst_ModalResultForm::hiddenColumnKeepsItsTotalRow()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    bool driven = false;
    // The steps run while the dialog is open inside editAndReread(), so the rest of its loading
    // has to be run there first. driven outlives the call, which makes the capture by reference
    // valid.
    std::unique_ptr<sdiObjects> again = f.editAndReread(ResultForm, [&driven](QDialog *dialog) {
        runDueTimers();
        // The chain stops at the first step that fails and leaves driven false. Save is clicked in
        // either case, so the dialog is not left open.
        driven = formSteps::selectUsed(dialog, QStringLiteral("Number"))
                 && FormDesignerFixture::click(dialog, QStringLiteral("radio_NumberInListHide"))
                 && FormDesignerFixture::click(dialog, QStringLiteral("radio_NumberTotalAddRow"));
        FormDesignerFixture::click(dialog, QStringLiteral("ctrl_Save"));
    });
    QVERIFY(driven);
    QVERIFY2(again, qPrintable(f.seam.failures().join('\n')));
    auto *stored = dynamic_cast<omFormRes *>(again->formById(ResultForm));
    QVERIFY(stored);
    omFormResField::Ptr number;
    for (const omFormResField::Ptr &entry : stored->fields)
        if (entry->id == 2)
            number = entry;
    QVERIFY(number);
    // The whole entry is compared: for a hidden column there is no key but id, type and total row,
    // so being hidden shows as an absence.
    QCOMPARE(QJsonDocument(number->toJson()).toJson(QJsonDocument::Compact), QByteArray(R"({"id":2,"t":2,"tot":2})"));

    // Built on the project read back, so what it shows comes from storage and not from the first
    // dialog. again has to outlive it.
    modalResultForm reopened(again.get(), again->structNames(), true, false);
    reopened.setForm(stored, QStringLiteral("Number"));
    runDueTimers();
    QVERIFY(formSteps::selectUsed(&reopened, QStringLiteral("Number")));
    QVERIFY(reopened.findChild<QPushButton *>(QStringLiteral("radio_NumberInListHide"))->isChecked());
    QVERIFY(reopened.findChild<QPushButton *>(QStringLiteral("radio_NumberTotalAddRow"))->isChecked());
}

void tst_ModalResultForm::refusals_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("object"); // -1: the empty item
    QTest::addColumn<bool>("withField");
    QTest::addColumn<QString>("marked"); // empty: saved
    // Names are compared with the prefix in front. "x" + "List" gives "xList", which is free
    // although "List" is taken; "x" + "Totals" gives "xTotals", the object added in refusals(),
    // though the form may keep its own "Totals".
    QTest::newRow("blank name") << false << "" << "   " << int(A) << true << "editName";
    QTest::newRow("taken full name") << false << "" << "List" << int(A) << true << "editName";
    QTest::newRow("taken by an object") << false << "" << "B" << int(A) << true << "editName";
    QTest::newRow("no object") << false << "" << "New" << -1 << false << "boxObj";
    QTest::newRow("no field") << false << "" << "New" << int(A) << false << "listUsedFields";
    QTest::newRow("new, free") << false << "x" << "List" << int(A) << true << "";
    QTest::newRow("edit, prefix-only clash") << true << "x" << "Totals" << int(A) << false << "editName";
    QTest::newRow("edit, own name") << true << "" << "Totals" << int(A) << false << "";
}

void tst_ModalResultForm::refusals()
{
    QFETCH(bool, edit);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(int, object);
    QFETCH(bool, withField);
    QFETCH(QString, marked);
    FormDesignerFixture f;
    // Added before open() so that its name is among the structNames() the dialog is given.
    f.project.addObject(7, QStringLiteral("xTotals"));
    QVERIFY(f.open());
    const int counter = f.pane->nextObjId;
    ResultFormDialog d(f, edit, false, edit ? int(ResultForm) : -1);
    if (!edit)
        d.chooseObject(object);
    if (withField)
        QVERIFY(d.add(1));
    // The texts are set last, because choosing an object fills in a name and a prefix itself.
    d.w<QLineEdit>("editPrefix")->setText(prefix);
    d.w<QLineEdit>("editName")->setText(name);
    d.save();
    // Covers all three widgets, so that a refusal marks the one at fault and no other; after a
    // save none is marked.
    for (const char *widget : {"editName", "boxObj", "listUsedFields"})
        QCOMPARE(FormDesignerFixture::marked(d.w(widget)), marked == QLatin1String(widget));
    QCOMPARE(f.saves.size(), marked.isEmpty() ? 1 : 0);
    // A refused form takes no id.
    QCOMPARE(f.pane->nextObjId, counter + (marked.isEmpty() && !edit ? 1 : 0));
}

// A form whose object is gone shows only what setForm loads; Save stops at
// the object.
void tst_ModalResultForm::objectGone()
{
    FormDesignerFixture f;
    // Form 40 points at object 99, which the project does not have. It gets a condition, a type
    // and a field as well, so that an empty editor means not loaded rather than not stored.
    auto *orphan = static_cast<omFormRes *>(f.project.addForm(Enums::Form_Result, 40, QStringLiteral("Orphan"), 99));
    orphan->prefix = QStringLiteral("o.");
    orphan->group = QStringLiteral("Old");
    orphan->hideRecordCount = true;
    orphan->resultType = 3;
    orphan->condition = QStringLiteral("[X]>0");
    orphan->fields << omFormResField::Ptr(omFormResField::create(1, 1));
    QVERIFY(f.open());
    ResultFormDialog d(f, true, false, 40);
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("Orphan"));
    QCOMPARE(d.w<QLineEdit>("editPrefix")->text(), QStringLiteral("o."));
    QCOMPARE(d.w<QLineEdit>("editGroup")->text(), QStringLiteral("Old"));
    QVERIFY(d.w<QPushButton>("radio_RecordCountHide")->isChecked());
    QCOMPARE(d.w<QComboBox>("boxObj")->currentIndex(), 0);
    // The stored condition "[X]>0" and type 3 do not appear: the editor stays empty and the button
    // is Total instead of Period.
    QVERIFY(d.w<QLineEdit>("editCondition")->text().isEmpty());
    QVERIFY(d.w<QPushButton>("radio_ResultTotal")->isChecked());
    QCOMPARE(d.used()->count(), 0);
    QCOMPARE(d.tools()->count(), 0);
    d.save();
    QVERIFY(FormDesignerFixture::marked(d.w("boxObj")));
    QVERIFY(f.saves.isEmpty());
}

void tst_ModalResultForm::lastFieldSelected()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    totals(f)->fields << omFormResField::Ptr(omFormResField::create(3, 3));
    ResultFormDialog d(f, true, false, ResultForm, QStringLiteral("Date"));
    QCOMPARE(d.texts(d.used()), QStringList({"String", "Number", "Date"}));
    QVERIFY(d.used()->item(2)->isSelected());
    QVERIFY(!d.used()->item(0)->isSelected());
    d.save();
    QCOMPARE(f.saves.at(0).fieldName, QStringLiteral("Date"));

    // The name is matched with regard to case: "date" does not find "Date", so no row is selected
    // and the save reports an empty name.
    ResultFormDialog none(f, true, false, ResultForm, QStringLiteral("date"));
    QVERIFY(none.used()->selectedItems().isEmpty());
    none.save();
    QCOMPARE(f.saves.at(1).fieldName, QString());
}

// The rest of the loading is bound to the dialog: a dialog gone before it
// comes is never touched.
void tst_ModalResultForm::loadingAfterTheDialogIsGone()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    // Built without the helper, whose constructor would run the timers while the dialog is still
    // there. QPointer turns null when the dialog is deleted.
    QPointer<modalResultForm> dialog(new modalResultForm(f.pane.get(), f.pane->structNames(), true, false));
    dialog->setForm(f.pane->formById(ResultForm), QString());
    delete dialog.data();
    // The rest of the loading falls due here, after the deletion. What is tested is that this call
    // returns without reaching into the freed dialog.
    runDueTimers();
    QVERIFY(dialog.isNull());
}

void tst_ModalResultForm::conditionMenu()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    ResultFormDialog d(f, false, false);
    d.dialog->show();
    auto *condition = d.w<QLineEdit>("editCondition");
    QCOMPARE(condition->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(condition->toolTip(), QStringLiteral("[Result field]>0, [Result field]<[Object field]"));
    ContextMenu *menu = d.dialog->conditionMenu()->menu();
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text();
    QCOMPARE(entries, QStringList({"Copy", "Paste", "Select all", "Square brackets [ ]"}));
    emit condition->customContextMenuRequested(QPoint(4, 2));
    QVERIFY(menu->isVisible());
    // The menu opens half the editor's height below the point: with a height of 24, the point (4,
    // 2) gives (4, 14) from the editor's top left corner.
    QCOMPARE(menu->pos(), condition->mapToGlobal(QPoint(4, 2)) + QPoint(0, condition->height() / 2));
    menu->close();
}

void tst_ModalResultForm::conditionHintInLongLanguages_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"de", "ru", "kz"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

// The condition's hint is in the interface language and shows whole: the
// width its editor draws text in holds it without an ellipsis.
void tst_ModalResultForm::conditionHintInLongLanguages()
{
    QFETCH(QString, code);
    vekoInitResources();
    Translator translator(code);
    translator.setLanguages();
    const QString hint = translator.tr(QStringLiteral("[Result field]>0, [Result field]<[Object field]"));
    // Guards against a missing translation: the English text would pass the checks that follow,
    // since both sides would be the same.
    QVERIFY(hint.startsWith(QLatin1Char('[')) && !hint.contains(QLatin1String("Result field")));

    FormDesignerFixture f;
    QVERIFY(f.open());
    ResultFormDialog d(f, false, false);
    d.dialog->show();
    // Sizes are final only once the window is laid out and shown, and the width measured below
    // depends on them.
    QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
    auto *condition = d.w<QLineEdit>("editCondition");
    QCOMPARE(condition->placeholderText(), hint);
    QCOMPARE(condition->toolTip(), hint);

    // Rebuilds the area the style leaves for text in a line edit: the frame taken off by the
    // style, then the editor's own text margins.
    QStyleOptionFrame frame;
    frame.initFrom(condition);
    frame.lineWidth = condition->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, condition);
    const QRect contents = condition->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, condition)
                               .marginsRemoved(condition->textMargins());
    const QFontMetrics metrics(condition->font());
    // Takes 2 pixels off at each side, and the part by which a glyph may reach left of its start.
    // With a width of 200 and a bearing of -1 that leaves 200 - 4 - 1 = 195; a positive bearing
    // takes off nothing.
    const int room = contents.width() - 2 * 2 - qMax(0, -metrics.minLeftBearing());
    // elidedText() returns the text unchanged when it fits, so equality means that no ellipsis was
    // needed.
    QCOMPARE(metrics.elidedText(hint, Qt::ElideRight, room), hint);
}

QTEST_MAIN(tst_ModalResultForm)
#include "tst_modalresultform.moc"

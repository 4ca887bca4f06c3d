/*
 * Drives the dialog that builds and edits link and table forms, and checks what it refuses, shows
 * and hands over on save. The tests that open the dialog set up their own FormDesignerFixture,
 * open its project, then work through the real widgets by object name, mostly by way of
 * LinkFormDialog. Results are read from f.saves, which stays empty when nothing was saved, from
 * the dialog's working copy formEdit and from the pane's stored forms. A change to stored forms or
 * project objects has to come before the dialog is built on them. Name rules are also tested
 * without a dialog, through formNameCheck, and two tests measure the laid-out geometry.
 */
#include "designer/forms/formnamecheck.h"
#include "designer/forms/propformlink.h"
#include "model/forms/omformlink.h"
#include "tests/designer/forms/formsteps.h"
#include "tests/designer/forms/linkformdialog.h"
#include "tests/designer/formdesignerfixture.h"
#include "tests/support/gui/formrows.h"
#include "widgets/multibox.h"

#include <QPushButton>
#include <algorithm>
#include <QTabBar>
#include <QTabWidget>

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QtTest>

namespace dp = designerProject;

namespace {
// Rows count from 0, while the saved "tabs" and "etabs" lists count from 1. It also serves
// boxControl, whose rows are actions and not tabs.
QList<int> formTabsChecked(const MultiBox *box)
{
    return box->checkedRows();
}
} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is no test
// itself: it supplies the rows for the slot of the same name without the suffix, which then runs
// once per row.
class tst_ModalLinkForm : public QObject
{
    Q_OBJECT

private slots:
    void fixtureProjectOpens();
    void nameExpressions_data();
    void nameExpressions();
    void saveRefusal_data();
    void saveRefusal();
    void refusals_data();
    void refusals();
    void newFormOnA();
    void editSelectsAndKeepsTheStoredForm();
    void cancelDiscardsPanelEdits();
    void copyGetsNewIdAndOwnEntries();
    void copyOnAnotherObjectStartsAfresh();
    void tabsOfOneNameStayApart();
    void unnamedTabKeepsItsPlace();
    void objectsOfOneFullNameStayApart();
    void childrenOfOneNameStayApart();
    void panelChoicesSurviveSaveAndReopen();
    void objectZeroForm();
    void tableBoxesKeepFieldsApart();
    void tableFormOfUnknownTypeRoundTrips();
    void captionsBesideTheirEditors_data();
    void captionsBesideTheirEditors();
    void listTitlesStayWhole_data();
    void listTitlesStayWhole();
};

// Pins down the project that the other tests take for granted, so that a changed fixture fails
// here first and not as a puzzling error in a dialog test.
void tst_ModalLinkForm::fixtureProjectOpens()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    omObject *a = f.pane->objById(dp::A);
    QVERIFY(a);
    QCOMPARE(a->fields.size(), dp::fieldTypesOfA().size());
    // The two tabs called "Main", at rows 0 and 2, are intended: tabsOfOneNameStayApart needs them
    // to tell a stored place from a stored title.
    QCOMPARE(a->tabNames(), QStringList({"Main", "Extra", "Main"}));
    QVERIFY(f.pane->linkObjBetween(dp::A, dp::B));
    QVERIFY(f.tableExists(QStringLiteral("t1_2")));
    QVERIFY(f.pane->objById(dp::Zero));
    // Form types 1 to 6 must each occur at least once. The flag is reset for every type, and the
    // message names the type that is absent.
    for (int type = 1; type <= 6; ++type) {
        bool found = false;
        for (omForm *form : f.pane->forms)
            found = found || form->type == type;
        QVERIFY2(found, qPrintable(QString::number(type)));
    }
    QCOMPARE(f.pane->nextObjId, 27);
    // The field link resolves through the host, the lost one does not.
    QVERIFY(f.host.fieldByPath(a, omObject::fieldById(a, 26)));
    QVERIFY(!f.host.fieldByPath(a, omObject::fieldById(a, dp::LostLink)));
}

void tst_ModalLinkForm::nameExpressions_data()
{
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain name") << false << "Orders 2" << true;
    QTest::newRow("name with dot, plus, minus") << false << "a.b+c-d" << true;
    QTest::newRow("empty name") << false << "" << false;
    // newRow copies its tag, so passing qPrintable of a temporary string is fine. Each character
    // stands between two letters, as in "a|b", so a refusal can only come from that character.
    for (const char *bad : {"|", "<", ">", "(", ")", "=", "\"", "&", ":", "*", "?", "\\", "/", "[", "]"})
        QTest::newRow(qPrintable(QStringLiteral("name with %1").arg(QLatin1String(bad))))
            << false << QStringLiteral("a%1b").arg(QLatin1String(bad)) << false;
    QTest::newRow("plain prefix") << true << "c_" << true;
    QTest::newRow("prefix with colon, slash") << true << "a:/" << true;
    // The prefix rules are not the name rules: dot, plus and minus pass in a name but not in a
    // prefix, while colon and slash pass in a prefix but not in a name.
    for (const char *bad : {"|", "<", ">", "(", ")", "=", "\"", "&", ".", "+", "-"})
        QTest::newRow(qPrintable(QStringLiteral("prefix with %1").arg(QLatin1String(bad))))
            << true << QStringLiteral("a%1").arg(QLatin1String(bad)) << false;
}

// Sets both validators in one call but examines only the one the row asks for, so each row also
// shows that the two fields did not get each other's rules.
void tst_ModalLinkForm::nameExpressions()
{
    QFETCH(bool, prefix);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QLineEdit name, pre;
    formNameCheck::setValidators(&name, &pre);
    // Both operands are QLineEdit lvalues, so the conditional yields one of the two widgets itself
    // and copies nothing.
    const QValidator *validator = (prefix ? pre : name).validator();
    QVERIFY(validator);
    int pos = 0;
    // Only Acceptable counts as accepted. A validator may also answer Intermediate for text that
    // could still become valid, and such text must count as refused here.
    QCOMPARE(validator->validate(text, pos) == QValidator::Acceptable, accepted);
}

void tst_ModalLinkForm::saveRefusal_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("original");
    QTest::addColumn<bool>("refused");
    // Taken: "A", "B", "xList".
    QTest::newRow("new free") << "" << "Cards" << "" << false;
    QTest::newRow("new taken") << "" << "A" << "" << true;
    // The check is on prefix and name joined: "x" + "List" gives "xList", which is taken, although
    // neither part is.
    QTest::newRow("new prefix makes it taken") << "x" << "List" << "" << true;
    QTest::newRow("blank") << "x" << "" << "" << true;
    // The list of taken names includes the edited form's own name, so "xList" has to pass when it
    // equals the original.
    QTest::newRow("edit unchanged though taken") << "x" << "List" << "xList" << false;
    // The joined name is "A" and the original "xA". Dropping the prefix alone makes it a different
    // name, and that one is taken.
    QTest::newRow("edit prefix-only clash") << "" << "A" << "xA" << true;
    QTest::newRow("edit new free name") << "x" << "Other" << "xList" << false;
    QTest::newRow("case differs") << "" << "a" << "" << false;
}

void tst_ModalLinkForm::saveRefusal()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QString, original);
    QFETCH(bool, refused);
    QCOMPARE(formNameCheck::saveRefused(prefix, name, original, {"A", "B", "xList"}), refused);
}

void tst_ModalLinkForm::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("marked");
    QTest::newRow("blank name") << "blank" << "editName";
    QTest::newRow("taken full name") << "taken" << "editName";
    QTest::newRow("prefix-only clash in edit") << "prefix clash" << "editName";
    QTest::newRow("no object") << "no object" << "boxObj";
    QTest::newRow("empty list") << "empty" << "listUsedFields";
    QTest::newRow("table without column") << "no column" << "boxCol";
    QTest::newRow("table without row") << "no row" << "boxRow";
}

// Each row prepares a dialog that could be saved except for one flaw, then checks that saving
// marks the widget at fault and leaves everything else as it was.
void tst_ModalLinkForm::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, marked);
    FormDesignerFixture f;
    QVERIFY(f.open());
    const int nextId = f.pane->nextObjId;
    const bool edit = kind == "prefix clash";
    // "no c" matches "no column" but not "no object", which belongs to a link form.
    const bool table = kind.startsWith("no c") || kind == "no row";
    // After the fixture come the switches for edit, copy and table, then the id of the stored
    // form, with -1 for none. Some tests add the name of the entry to select.
    LinkFormDialog d(f, edit, false, table, edit ? int(dp::LinkForm) : -1);
    if (!edit) {
        if (kind != "no object")
            d.chooseObject(dp::A);
        // add(1) is called for the "no object" row too, being the left operand. Only its failure
        // is tolerated there, since without an object there may be no field to add.
        if (kind != "empty")
            QVERIFY(d.add(1) || kind == "no object");
        // A free name for every new form, so that the rows about objects, entries and table boxes
        // are not refused because of the name. The "blank" and "taken" rows overwrite it below.
        d.name(QString(), QStringLiteral("Cards"));
    }
    if (kind == "blank")
        d.name(QStringLiteral("x"), QStringLiteral("  "));
    if (kind == "taken")
        d.name(QString(), QStringLiteral("B"));
    if (kind == "prefix clash")
        d.name(QStringLiteral("~"), QStringLiteral("A-B"));
    // The other box gets a real field first, so exactly one is left unset: "no column" sets the
    // row to field 5 and the column to -1, "no row" sets the column to 3 and the row to -1.
    if (kind == "no column" || kind == "no row") {
        d.choose(kind == "no column" ? "boxRow" : "boxCol", kind == "no column" ? 5 : 3);
        d.choose(kind == "no column" ? "boxCol" : "boxRow", -1);
    }
    d.save();
    QVERIFY(FormDesignerFixture::marked(d.w(qPrintable(marked))));
    QVERIFY(f.saves.isEmpty());
    // Rejected is also the result of a QDialog that has not been closed yet, so this proves that
    // the form was not accepted, not that the dialog went away.
    QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(f.pane->nextObjId, nextId);
    // The page with the table boxes, index 2, must come to the front, or the mark could sit on a
    // hidden page.
    if (table)
        QCOMPARE(d.w<QTabWidget>("tabWidget_FormProp")->currentIndex(), 2);
}

// Follows a new form from the empty dialog to the saved JSON: choosing the object fills in name,
// prefix, tabs and actions, the entries are added by hand, and saving uses up one id.
void tst_ModalLinkForm::newFormOnA()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    const int nextId = f.pane->nextObjId;
    LinkFormDialog d(f, false, false, false);
    QCOMPARE(d.w<QTabWidget>("tabWidget_FormProp")->count(), 2);
    QCOMPARE(d.w<QComboBox>("boxObj")->itemData(0).toInt(), -1);
    QCOMPARE(d.boxIds("boxObj").last(), 0); // object 0 last, the link object not at all
    QVERIFY(!d.boxIds("boxObj").contains(dp::AB));
    d.chooseObject(dp::A);
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("A"));
    QCOMPARE(d.w<QLineEdit>("editPrefix")->text(), QStringLiteral("_"));
    auto *visible = d.w<MultiBox>("boxVisible");
    QStringList names;
    for (int i = 0; i < visible->count(); ++i)
        names << visible->itemText(i);
    // Object A names three tabs. The remaining places up to 8 show their number as text, so the
    // fourth row reads "4".
    QCOMPARE(names, QStringList({"Main", "Extra", "Main", "4", "5", "6", "7", "8"}));
    QCOMPARE(visible->checkedRows().size(), 8);
    // Labels, pictures, SMS, conditions and groups are not offered.
    QCOMPARE(d.tools()->count(), dp::fieldTypesOfA().size() - 5);
    // Added out of id order on purpose: entryIds() must return 2, 26, 1, the order of adding.
    QVERIFY(d.add(2));
    QVERIFY(d.add(26));
    QVERIFY(d.add(1));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject saved = f.saves.first().form;
    QCOMPARE(saved.value("id").toInt(), nextId);
    QCOMPARE(f.pane->nextObjId, nextId + 1);
    QCOMPARE(saved.value("n").toString(), QStringLiteral("A"));
    QCOMPARE(saved.value("pr").toString(), QStringLiteral("_"));
    QCOMPARE(saved.value("btn").toString(), QStringLiteral("1,3,4"));
    // Rows 0 to 7 are all checked and are stored as places 1 to 8.
    QCOMPARE(saved.value("tabs").toString(), QStringLiteral("1,2,3,4,5,6,7,8"));
    // The field name handed over with the form is that of the entry added last, id 1.
    QCOMPARE(f.saves.first().fieldName, QStringLiteral("String"));
    QCOMPARE(d.entryIds(), QList<int>({2, 26, 1}));
    QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
}

// Opening a stored form and saving it untouched must give back the same JSON and use no new id.
void tst_ModalLinkForm::editSelectsAndKeepsTheStoredForm()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    omForm *stored = f.pane->formById(dp::LinkForm);
    const QByteArray before = FormDesignerFixture::json(stored);
    const int nextId = f.pane->nextObjId;
    LinkFormDialog d(f, true, false, false, dp::LinkForm, QStringLiteral("Date"));
    QVERIFY(!d.w<QComboBox>("boxObj")->isEnabled());
    QCOMPARE(d.usedTexts(), QStringList({"String", "Number", "Date", "FieldLink"}));
    QCOMPARE(d.used()->selectedItems().size(), 1);
    QCOMPARE(d.used()->selectedItems().first()->text(), QStringLiteral("Date"));
    // Compares addresses: the panel must work on the entry inside formEdit, not on the stored
    // form's entry or on a further copy.
    QCOMPARE(d.dialog->prop->currentEntry(), omFormLink::fieldById(&d.dialog->formEdit, 3).data());
    QCOMPARE(formTabsChecked(d.w<MultiBox>("boxVisible")), QList<int>({0, 1}));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    // QJsonObject keeps its keys sorted, so equal content gives equal bytes whatever order the
    // values were set in.
    QCOMPARE(QJsonDocument(f.saves.first().form).toJson(QJsonDocument::Compact), before);
    QCOMPARE(f.saves.first().fieldName, QStringLiteral("Date"));
    QCOMPARE(f.pane->nextObjId, nextId);
}

// A panel click changes the entry in formEdit at once, before any save. Cancel can therefore only
// be harmless if formEdit holds its own entries, which the comparison at the end proves.
void tst_ModalLinkForm::cancelDiscardsPanelEdits()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    omForm *stored = f.pane->formById(dp::LinkForm);
    const QByteArray before = FormDesignerFixture::json(stored);
    {
        // The inner block destroys the dialog before the stored form is compared, so a write made
        // while it is torn down would show up too.
        LinkFormDialog d(f, true, false, false, dp::LinkForm, QStringLiteral("String"));
        auto *hide = d.w<QPushButton>("radio_StringInListHide");
        // The dialog is not shown by this test, so isVisible() would be no use. isVisibleTo()
        // tells whether the button would appear if the dialog were.
        QVERIFY(hide && hide->isVisibleTo(d.dialog.get()));
        hide->click();
        QVERIFY(!omFormLink::fieldById(&d.dialog->formEdit, 1)->inList);
        d.w<QToolButton>("ctrl_Cancel")->click();
        QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    }
    QVERIFY(f.saves.isEmpty());
    QCOMPARE(FormDesignerFixture::json(stored), before);
}

void tst_ModalLinkForm::copyGetsNewIdAndOwnEntries()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    auto *stored = static_cast<omFormLink *>(f.pane->formById(dp::LinkForm));
    stored->prefix = QStringLiteral("a");
    const int nextId = f.pane->nextObjId;
    LinkFormDialog d(f, false, true, false, dp::LinkForm);
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("List - copy"));
    QCOMPARE(d.w<QLineEdit>("editPrefix")->text(), QStringLiteral("a"));
    QCOMPARE(d.entryIds(), QList<int>({1, 2, 3, 26}));
    // The entries are shared pointers, so inequality means separate objects. Were only the
    // pointers copied, editing the copy would change the stored form as well.
    for (int i = 0; i < stored->fields.size(); ++i)
        QVERIFY(d.dialog->formEdit.fields.at(i) != stored->fields.at(i));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().form.value("id").toInt(), nextId);
    QCOMPARE(f.saves.first().form.value("n").toString(), QStringLiteral("List - copy"));
    QCOMPARE(f.pane->nextObjId, nextId + 1);
    QCOMPARE(stored->id, int(dp::LinkForm));
}

// A copy starts with everything from its source, but entries and children refer to one object.
// Choosing another object must drop them and bring back the defaults, without touching the source.
void tst_ModalLinkForm::copyOnAnotherObjectStartsAfresh()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    auto *stored = static_cast<omFormLink *>(f.pane->formById(dp::LinkForm));
    omFormChild::Ptr child(new omFormChild);
    child->childObjId = dp::B;
    child->relation = 2;
    child->name = QStringLiteral("Bs");
    stored->children << child;
    // A single action differs from the default of three, so the count checked after the change of
    // object shows whether the defaults were restored.
    stored->buttons = {3};
    LinkFormDialog d(f, false, true, false, dp::LinkForm);
    // Makes sure the child did arrive in the copy, otherwise its absence after the change of
    // object would prove nothing.
    QCOMPARE(d.dialog->formEdit.children.size(), 1);
    d.chooseObject(dp::B);
    QVERIFY(d.dialog->formEdit.fields.isEmpty());
    QVERIFY(d.dialog->formEdit.children.isEmpty());
    QCOMPARE(d.used()->count(), 0);
    QCOMPARE(formTabsChecked(d.w<MultiBox>("boxControl")).size(), 3);
    QCOMPARE(formTabsChecked(d.w<MultiBox>("boxVisible")).size(), 8);
    QVERIFY(d.add(1));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().form.value("oid").toInt(), int(dp::B));
    QCOMPARE(f.saves.first().form.value("btn").toString(), QStringLiteral("1,3,4"));
    QVERIFY(!f.saves.first().form.contains("CC"));
    QCOMPARE(stored->children.size(), 1);
}

void tst_ModalLinkForm::tabsOfOneNameStayApart()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    LinkFormDialog d(f, false, false, false);
    d.chooseObject(dp::A);
    QVERIFY(d.add(1));
    // Row 2 is the second "Main" and row 0 the first. They must be saved as "3" and "1"; a lookup
    // by title would give both the same place.
    d.w<MultiBox>("boxVisible")->setCheckedRows({2});
    d.w<MultiBox>("boxEditable")->setCheckedRows({0});
    d.save();
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().form.value("tabs").toString(), QStringLiteral("3"));
    QCOMPARE(f.saves.first().form.value("etabs").toString(), QStringLiteral("1"));
}

void tst_ModalLinkForm::unnamedTabKeepsItsPlace()
{
    FormDesignerFixture f;
    omObject *notes = f.project.addObject(40, QStringLiteral("Notes"));
    // The second and fourth titles are blank, one empty and one a single space. Both must show
    // their number and still hold their place, so "Extra" stays at row 2 and is saved as 3.
    notes->tabTitles = QStringLiteral("Main,,Extra, ");
    f.project.addField(notes, Enums::FT_String, 1, QStringLiteral("Line"));
    QVERIFY(f.open());
    LinkFormDialog d(f, false, false, false);
    d.chooseObject(40);
    for (const char *name : {"boxVisible", "boxEditable"}) {
        auto *box = d.w<MultiBox>(name);
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        QCOMPARE(texts, QStringList({"Main", "2", "Extra", "4", "5", "6", "7", "8"}));
    }
    QVERIFY(d.add(1));
    d.w<MultiBox>("boxVisible")->setCheckedRows({2});
    d.save();
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().form.value("tabs").toString(), QStringLiteral("3"));
}

void tst_ModalLinkForm::objectsOfOneFullNameStayApart()
{
    FormDesignerFixture f;
    // Two objects of the full name "A.B", one of them through its prefix.
    f.project.addField(f.project.addObject(40, QStringLiteral("A.B")), Enums::FT_String, 1, QStringLiteral("Word"));
    omObject *prefixed = f.project.addObject(41, QStringLiteral("B"));
    prefixed->prefix = QStringLiteral("A.");
    f.project.addField(prefixed, Enums::FT_Number, 1, QStringLiteral("Sum"));
    QVERIFY(f.open());
    LinkFormDialog d(f, false, false, false);
    QList<int> named;
    auto *box = d.w<QComboBox>("boxObj");
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == QStringLiteral("A.B"))
            named << box->itemData(i).toInt();
    QCOMPARE(named, QList<int>({40, 41}));
    // findText returns the first match, which is object 40. The tool list then has to show "Word"
    // and not "Sum", the field of object 41.
    box->setCurrentIndex(box->findText(QStringLiteral("A.B")));
    QCOMPARE(d.dialog->formEdit.objId, 40);
    QCOMPARE(d.tools()->item(0)->text(), QStringLiteral("Word"));
    QVERIFY(d.add(1));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().form.value("oid").toInt(), 40);
}

// The pane's road: the choices made on the panel's pages are stored with the
// structure, and the designer opened on the form read back shows them again.
void tst_ModalLinkForm::childrenOfOneNameStayApart()
{
    FormDesignerFixture f;
    f.project.addField(f.project.addObject(5, QStringLiteral("C")), Enums::FT_Number, 1, QStringLiteral("Sum"));
    auto *list = static_cast<omFormLink *>(f.project.structure.forms.first());
    QCOMPARE(list->id, int(dp::LinkForm));
    // Two children share the name "Lines" and differ only in their object, so the box must tell
    // them apart by id.
    for (int objId : {int(dp::B), 5}) {
        omFormChild::Ptr child(new omFormChild);
        child->childObjId = objId;
        child->relation = 1;
        child->name = QStringLiteral("Lines");
        list->children << child;
    }
    QVERIFY(f.open());
    LinkFormDialog d(f, true, false, false, dp::LinkForm, QStringLiteral("Number"));
    QList<int> ids = d.boxIds("boxNumberCalcObject");
    // Sorted because only the set of ids matters here. -1 is the entry for no object.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, QList<int>({-1, int(dp::B), 5}));
    QCOMPARE(d.w<QComboBox>("boxNumberCalcObject")->itemText(1), QStringLiteral("Lines"));
}

void tst_ModalLinkForm::panelChoicesSurviveSaveAndReopen()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    bool driven = false;
    // The callback works the dialog as a user would, and what comes back is the structure read
    // again after the save. Steps are collected in driven because QVERIFY inside the lambda would
    // merely return from the lambda, before Save is clicked.
    std::unique_ptr<sdiObjects> again = f.editAndReread(dp::LinkForm, [&driven](QDialog *dialog) {
        auto pick = [dialog](int fieldId, const QString &name) {
            return formSteps::add(dialog, fieldId) && formSteps::selectUsed(dialog, name);
        };
        driven = pick(22, QStringLiteral("File"))
                 && FormDesignerFixture::click(dialog, QStringLiteral("radio_FileInFilterOnTab"))
                 && pick(4, QStringLiteral("Text"));
        auto *initial = FormDesignerFixture::widget<QLineEdit>(dialog, QStringLiteral("editTextInitial"));
        driven = driven && initial;
        // Sends key presses instead of calling setText, since QLineEdit emits textEdited only for
        // input of this kind.
        if (driven)
            QTest::keyClicks(initial, QStringLiteral("Dear sir"));
        driven = driven && pick(21, QStringLiteral("Choice"))
                 && FormDesignerFixture::click(dialog, QStringLiteral("radio_CombiInFilterBelow"))
                 && FormDesignerFixture::click(dialog, QStringLiteral("radio_CombiConditionOR"));
        // Clicked even if an earlier step failed; the failure is reported by QVERIFY(driven)
        // afterwards.
        FormDesignerFixture::click(dialog, QStringLiteral("ctrl_Save"));
    });
    QVERIFY(driven);
    QVERIFY2(again, qPrintable(f.seam.failures().join('\n')));
    auto *stored = dynamic_cast<omFormLink *>(again->formById(dp::LinkForm));
    QVERIFY(stored);
    auto entryJson = [stored](int id) {
        // A missing entry gives an empty array, so the comparisons below fail with a readable
        // difference instead of dereferencing null.
        const omFormLinkField::Ptr entry = omFormLink::fieldById(stored, id);
        return entry ? QJsonDocument(entry->toJson()).toJson(QJsonDocument::Compact) : QByteArray();
    };
    QCOMPARE(entryJson(22), QByteArray(R"({"f":3,"id":22,"l":1,"t":22})"));
    QCOMPARE(entryJson(4), QByteArray(R"({"id":4,"ini":"Dear sir","t":4})"));
    QCOMPARE(entryJson(21), QByteArray(R"({"f":1,"id":21,"l":1,"logic":false,"t":21})"));

    // Built on the structure that was read back, which it uses by raw pointer. Being declared
    // after again, it is destroyed before it.
    modalLinkForm reopened(again.get(), again->structNames(), true, false, false);
    reopened.setForm(stored, QStringLiteral("File"));
    auto checked = [&reopened](const char *name) {
        auto *button = reopened.findChild<QPushButton *>(QLatin1String(name));
        return button && button->isChecked();
    };
    QVERIFY(checked("radio_FileInFilterOnTab"));
    QVERIFY(formSteps::selectUsed(&reopened, QStringLiteral("Text")));
    auto *initial = reopened.findChild<QLineEdit *>(QStringLiteral("editTextInitial"));
    QVERIFY(initial);
    QCOMPARE(initial->text(), QStringLiteral("Dear sir"));
    QVERIFY(formSteps::selectUsed(&reopened, QStringLiteral("Choice")));
    QVERIFY(checked("radio_CombiInFilterBelow"));
    QVERIFY(checked("radio_CombiConditionOR"));
}

// With object 0 the dialog adds the "Name" entry by itself, and deleting it has no effect.
void tst_ModalLinkForm::objectZeroForm()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    LinkFormDialog d(f, false, false, false);
    d.chooseObject(dp::Zero);
    QCOMPARE(d.usedTexts(), QStringList({"Name"}));
    d.selectUsed(0);
    d.dialog->deleteField();
    QCOMPARE(d.usedTexts(), QStringList({"Name"}));
    QCOMPARE(d.entryIds(), QList<int>({1}));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().form.value("tabs").toString(), QStringLiteral("1"));
    QCOMPARE(f.saves.first().form.value("etabs").toString(), QString());

    // An edit of that form adds nothing of its own.
    omFormLink zeroForm(90, QStringLiteral("Zero"), 0);
    zeroForm.fields << omFormLinkField::Ptr(omFormLinkField::create(2, 2));
    // The pane's list holds pointers, so a heap copy goes in and not the address of the local
    // form.
    f.pane->forms << new omFormLink(zeroForm);
    // The form holds only entry 2. Editing must not slip in the "Name" entry that a new form on
    // this object receives.
    LinkFormDialog e(f, true, false, false, 90);
    QCOMPARE(e.entryIds(), QList<int>({2}));
    QCOMPARE(e.usedTexts(), QStringList({"Count"}));
}

// Column, row and value exclude one another: each choice makes the other two boxes refill, taking
// out the new field and offering the released one again.
void tst_ModalLinkForm::tableBoxesKeepFieldsApart()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    LinkFormDialog d(f, true, false, true, dp::TableForm);
    QVERIFY(!d.w<QComboBox>("boxTableType")->isEnabled());
    QCOMPARE(d.w<QComboBox>("boxCol")->currentData().toInt(), 3);
    QCOMPARE(d.w<QComboBox>("boxRow")->currentData().toInt(), 5);
    QCOMPARE(d.w<QComboBox>("boxValue")->currentData().toInt(), 2);
    // A field chosen in one box is offered by neither of the others.
    auto apart = [&] {
        const QList<const char *> names{"boxCol", "boxRow", "boxValue"};
        for (const char *chosen : names) {
            const int id = d.w<QComboBox>(chosen)->currentData().toInt();
            // -1 means nothing chosen and may stand in several boxes at once, so it is left out of
            // the comparison.
            for (const char *other : names)
                if (id != -1 && other != chosen && d.boxIds(other).contains(id))
                    return false;
        }
        return true;
    };
    QVERIFY(apart());
    // Never a value: password, text, file, picture, nor what other boxes hold.
    for (int id : {int(dp::Password), 4, 22, 23})
        QVERIFY(!d.boxIds("boxValue").contains(id));
    QCOMPARE(d.boxIds("boxRow"), QList<int>({-1, 5, 10}));
    // Field 10 moves to the value box and leaves the row box, which keeps -1 and its own field 5.
    // Setting the value back to -1 releases 10 again.
    d.choose("boxValue", 10);
    QVERIFY(apart());
    QCOMPARE(d.boxIds("boxRow"), QList<int>({-1, 5}));
    QVERIFY(d.w("widgetGroup")->isEnabled());
    d.choose("boxValue", -1);
    QVERIFY(!d.w("widgetGroup")->isEnabled());
    QCOMPARE(d.boxIds("boxRow"), QList<int>({-1, 5, 10}));
    // Refills keep the object's field order.
    const QList<int> values = d.boxIds("boxValue");
    // mid(1) leaves out the leading -1, which is not a field and has no place in the object's
    // order.
    QList<int> sorted = values.mid(1);
    const QList<int> order = omObject::fieldIds(f.pane->objById(dp::A));
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return order.indexOf(a) < order.indexOf(b); });
    QCOMPARE(values.mid(1), sorted);
    d.choose("boxRow", 10);
    d.w<QPushButton>("radio_RowSortDesc")->click();
    d.save();
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(f.saves.first().form.value("rfid").toInt(), 10);
    QVERIFY(!f.saves.first().form.contains("sr"));
    QCOMPARE(f.saves.first().form.value("cfid").toInt(), 3);
}

// A table type the dialog does not edit must survive a save unchanged. Field 22 is one the value
// box does not offer, so reading the boxes back into the form would lose it.
void tst_ModalLinkForm::tableFormOfUnknownTypeRoundTrips()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    auto *grid = static_cast<omFormLink *>(f.pane->formById(dp::TableForm));
    grid->tableType = 1;
    grid->valueFieldId = 22;
    // Taken after the two assignments above, because the save is compared with the altered form.
    const QByteArray before = FormDesignerFixture::json(grid);
    LinkFormDialog d(f, true, false, true, dp::TableForm);
    QVERIFY(!d.w<QTabWidget>("tabWidget_FormProp")->isTabEnabled(2));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    QCOMPARE(QJsonDocument(f.saves.first().form).toJson(QJsonDocument::Compact), before);
}


void tst_ModalLinkForm::captionsBesideTheirEditors_data()
{
    QTest::addColumn<bool>("table");
    QTest::addColumn<QString>("page");
    QTest::newRow("list, form") << false << "tabFormProp";
    QTest::newRow("list, actions") << false << "tabControl";
    QTest::newRow("table, form") << true << "tabFormProp";
    QTest::newRow("table, table view") << true << "tabTableView";
}

void tst_ModalLinkForm::captionsBesideTheirEditors()
{
    QFETCH(bool, table);
    QFETCH(QString, page);
    FormDesignerFixture f;
    QVERIFY(f.open());
    LinkFormDialog d(f, false, false, table);
    d.chooseObject(dp::A);
    // A laptop's dialog: wider than any caption needs.
    d.dialog->resize(1100, 700);
    d.dialog->show();
    // Positions are only meaningful once the window is up and its layouts have run.
    QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
    QWidget *shown = d.w(qPrintable(page));
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
    // grandparent.
    auto *tabs = qobject_cast<QTabWidget *>(shown->parentWidget()->parentWidget());
    QVERIFY(tabs);
    // A page that is not current may not have its final geometry yet, hence the switch and the
    // pass through the event loop before measuring.
    tabs->setCurrentWidget(shown);
    QApplication::processEvents();
    const QList<FormRow> rows = FormRows::of(shown);
    QVERIFY(!rows.isEmpty());
    int widest = 0;
    // Width from the left edge of the caption to the end of its text, not of the label widget,
    // which a layout may stretch.
    for (const FormRow &row : rows)
        widest = qMax(widest, row.textRight - row.caption.left());
    for (const FormRow &row : rows) {
        // The editors start just past the longest caption of their column.
        QVERIFY2(row.editor.left() - (row.caption.left() + widest) <= 24,
                 qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                .arg(row.label).arg(row.textRight).arg(row.editorName).arg(row.editor.left())));
    }
}

void tst_ModalLinkForm::listTitlesStayWhole_data()
{
    QTest::addColumn<bool>("table");
    QTest::newRow("link form") << false;
    QTest::newRow("table form") << true;
}

void tst_ModalLinkForm::listTitlesStayWhole()
{
    QFETCH(bool, table);
    FormDesignerFixture f;
    QVERIFY(f.open());
    LinkFormDialog d(f, false, false, table);
    d.chooseObject(dp::A);
    // The designed size, at which the property panel takes the width the two lists could have.
    d.dialog->resize(900, 700);
    d.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
    for (const char *name : {"tabWidget_Toolbox", "tabWidget_UsedFields"}) {
        const QTabBar *bar = d.w<QTabWidget>(name)->tabBar();
        // A title squeezed below what its icon and text take is elided.
        QVERIFY2(bar->tabRect(0).width() >= bar->sizeHint().width(),
                 qPrintable(QStringLiteral("%1: %2 of %3 px").arg(QLatin1String(name))
                                .arg(bar->tabRect(0).width()).arg(bar->sizeHint().width())));
    }
}

// Supplies main() with an application object. The moc include below it is needed because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_ModalLinkForm)
#include "tst_modallinkform.moc"

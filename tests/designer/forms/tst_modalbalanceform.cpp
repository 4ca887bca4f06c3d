/*
 * Drives the balance form designer and its balance object dialog through their widgets and
 * compares what they hand out on saving. Each test fills a fresh project, opens the pane on it,
 * wraps one of the dialogs in a small helper struct and operates boxes, lists and buttons found by
 * object name. Saves of the form designer arrive in the fixture as JSON, those of the object
 * dialog in the helper's own lists. The fixture has to be open before a dialog is made, because
 * both dialogs are built on its pane.
 */
#include "core/enums.h"
#include "designer/forms/formfieldlist.h"
#include "designer/forms/modalbalanceform.h"
#include "designer/forms/modalbalanceformobj.h"
#include "designer/forms/propformbal.h"
#include "model/forms/omformbal.h"
#include "runtime/controls/ctrlcolor.h"
#include "tests/designer/formdesignerfixture.h"
#include "tests/designer/forms/formsteps.h"
#include "tests/support/data/balanceproject.h"
#include "tests/support/markedtranslator.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QSet>
#include <QtTest>

namespace bp = balanceProject;
namespace dp = designerProject;

namespace {

// The project is filled in the constructor and the pane works on it after open(), so a test can
// still add to the project in between, as saveRefusals() does.
struct BalanceFixture : FormDesignerFixture {
    BalanceFixture() { balanceProject::build(project); }
    // Looked up afresh at each call, so a test can ask again after a save instead of holding on to
    // an older pointer. The cast is unchecked and relies on the id being that of a balance form.
    omFormBal *ledger() const { return static_cast<omFormBal *>(pane->formById(bp::Ledger)); }
};

// Reads the rows in display order, so comparisons check the sorting as well. The list must exist:
// unlike the overload for combo boxes this one does not accept null.
QStringList texts(const QListWidget *list)
{
    QStringList all;
    for (int row = 0; row < list->count(); ++row)
        all << list->item(row)->text();
    return all;
}

// A null box gives an empty list, the same answer as a box without items. Where that difference
// matters, a test has to check the pointer itself.
QStringList texts(const QComboBox *box)
{
    QStringList all;
    for (int i = 0; box && i < box->count(); ++i)
        all << box->itemText(i);
    return all;
}

// Selects by the id stored as item data, not by text or row. The result says whether the id was
// found, not whether anything changed: picking the current item returns true but emits no change
// signal. The empty item carries -1, so pick(box, -1) goes back to "nothing chosen". A missing box
// counts as not found.
bool pick(QComboBox *box, int id)
{
    const int index = box ? box->findData(id) : -1;
    if (index >= 0)
        box->setCurrentIndex(index);
    return index >= 0;
}

// The balance form designer as the pane builds it: new (formId -1) or an edit.
struct Designer {
    // The dialog learns from its third argument whether it edits, and only then is a form loaded
    // into it. `last` is the name of the filter field that setForm() is to select.
    Designer(BalanceFixture &f, int formId = -1, const QString &last = QString())
        : dialog(new modalBalanceForm(f.pane.get(), f.pane->structNames(), formId != -1))
    {
        // Recording starts before the form is loaded, so f.saves holds whatever the dialog hands
        // out from then on.
        f.record(dialog.get());
        if (formId != -1)
            dialog->setForm(f.pane->formById(formId), last);
    }
    // Without a template argument any widget is found as a plain QWidget, which is enough to test
    // whether it is enabled, focused or marked. Setting texts or clicking needs the concrete
    // class.
    template <class W = QWidget>
    W *w(const char *name) const
    {
        return FormDesignerFixture::widget<W>(dialog.get(), QLatin1String(name));
    }
    QListWidget *tools() const { return w<QListWidget>("listToolbox"); }
    QListWidget *extras() const { return w<QListWidget>("listExtraFields"); }
    QListWidget *fields() const { return w<QListWidget>("listFieldsInList"); }
    QListWidget *filters() const { return w<QListWidget>("listFilterFields"); }
    bool chooseObject(int id) const { return pick(w<QComboBox>("boxObj"), id); }
    // Tool items are found by their type code, field items by their field id. True means that the
    // item was there and got its double click; the dialog may still have refused to add anything,
    // so tests check the lists separately.
    bool addExtra(int type) const { return formSteps::doubleClick(tools(), type); }
    bool addFilter(int fieldId) const { return formSteps::doubleClick(fields(), fieldId); }
    void save() const { w<QToolButton>("ctrl_Save")->click(); }
    // Taken from the edited form, not from the list widget. Comparing it with texts(extras())
    // shows whether the form and its display keep the same order.
    QStringList headers() const
    {
        QStringList all;
        for (const omFormBalExtraField::Ptr &field : dialog->formEdit.extraFields)
            all << field->header;
        return all;
    }
    QList<int> extraIds() const
    {
        QList<int> ids;
        for (const omFormBalExtraField::Ptr &field : dialog->formEdit.extraFields)
            ids << field->id;
        return ids;
    }
    // Owned here. A Designer declared after its fixture is destroyed before it, so the dialog goes
    // while the pane still exists.
    std::unique_ptr<modalBalanceForm> dialog;
};

// The balance object dialog for the Ledger: new (position -1) or its entry.
struct ObjDialog {
    // Needs an opened fixture, as the Ledger comes from the pane. `position` is handed back by the
    // dialog with each save and tells a new entry (-1) from an existing one; `entry` supplies the
    // values to show and is passed separately.
    ObjDialog(BalanceFixture &f, int position = -1, omFormBalObj *entry = nullptr)
        : dialog(new modalBalanceFormObj(f.pane.get(), f.ledger(), position))
    {
        // The lambda writes into this struct, so an ObjDialog has to stay where it was built:
        // after a move the signal would still reach the old place.
        QObject::connect(dialog.get(), &modalBalanceFormObj::SaveBalObj, dialog.get(),
                         [this](omFormBalObj *balObj, int position) {
                             // Turned into JSON while the signal is being delivered, so the later
                             // checks do not depend on how long the object behind the pointer
                             // lives.
                             saved.append(balObj->toJson());
                             positions << position;
                         });
        if (entry)
            dialog->setBalObj(entry);
    }
    QComboBox *box(const QString &name) const { return dialog->findChild<QComboBox *>(name); }
    // The colour is typed into the line edit inside the colour control, which is reached through
    // the dialog's member and not by a name.
    QLineEdit *colour() const { return dialog->color->findChild<QLineEdit *>(); }
    void save() const { dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click(); }
    std::unique_ptr<modalBalanceFormObj> dialog;
    QList<QJsonObject> saved;
    QList<int> positions;
};

// Going through QVariant lets numbers and strings be compared alike: the id 1 becomes "1", a
// header stays as it is. A missing key gives an empty string, so an entry is not silently skipped.
QStringList captions(const QJsonArray &list, const char *key)
{
    QStringList all;
    for (const QJsonValue &value : list)
        all << value.toObject().value(QLatin1String(key)).toVariant().toString();
    return all;
}

} // namespace

// QtTest runs the private slots in the order of declaration and calls a slot with the suffix _data
// first to get the rows for its namesake. The tests share no members, so each can be run alone.
class tst_ModalBalanceForm : public QObject
{
    Q_OBJECT

private slots:
    void newFormSaves();
    void objectChoice();
    void editLoads();
    void editedObjectGone();
    void saveRefusals_data();
    void saveRefusals();
    void editWorksOnACopy();
    void extraFieldIds();
    void extraDrops_data();
    void extraDrops();
    void returnWhileRenaming();
    void deleteKeyNeedsTheFocus();
    void filterFields_data();
    void filterFields();

    void objectsLinkingToTheMainObject();
    void fieldBoxes_data();
    void fieldBoxes();
    void incomeExcludesExpense();
    void boxesStartInOneColumn();
    void saveEntry();
    void entryRefusals_data();
    void entryRefusals();
    void colours_data();
    void colours();
    void restoreEntry_data();
    void restoreEntry();
};

// One pass from an empty dialog to the saved JSON. It covers the three states of a header: edited,
// emptied and left at its default.
void tst_ModalBalanceForm::newFormSaves()
{
    MarkedTranslator translator;
    // Switched on before the dialog exists, since the title and the default headers are compared
    // with their marked translations. A text that bypasses translation would arrive without the
    // mark.
    translator.useMarked();
    BalanceFixture f;
    QVERIFY(f.open());
    Designer d(f);
    QCOMPARE(d.dialog->windowTitle(), MarkedTranslator::marked("Form of balance"));
    // Neither link objects nor object 0; sorted by full name.
    QCOMPARE(texts(d.w<QComboBox>("boxObj")), QStringList({"", "A", "B", "M", "NoDate", "Pay", "Stock"}));
    QStringList headers;
    for (const char *name : {"editOperation", "editDate", "editIncome", "editExpense", "editBalance"})
        headers << d.w<QLineEdit>(name)->text();
    QCOMPARE(headers, QStringList({MarkedTranslator::marked("Operation"), MarkedTranslator::marked("Date"),
                                   MarkedTranslator::marked("Income"), MarkedTranslator::marked("Expense"),
                                   MarkedTranslator::marked("Balance")}));

    // With the name still empty, choosing an object fills in that object's name and the prefix
    // "_". objectChoice() shows the other case, a name typed before.
    QVERIFY(d.chooseObject(bp::M));
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("M"));
    QCOMPARE(d.w<QLineEdit>("editPrefix")->text(), QStringLiteral("_"));
    // The surrounding blanks are expected to be trimmed, so "  Op  " is stored as "Op".
    d.w<QLineEdit>("editOperation")->setText(QStringLiteral("  Op  "));
    d.w<QLineEdit>("editDate")->clear();
    for (const char *name : {"radio_OperationVisibleNo", "radio_DateSortDesc", "radio_BalanceVisibleNo",
                             "radio_RecordCountHide"})
        QVERIFY(FormDesignerFixture::click(d.dialog.get(), QLatin1String(name)));
    QVERIFY(d.addExtra(Enums::FT_String));
    QVERIFY(d.addFilter(1));
    // Read before saving, because the save of a new form uses this id up: the form gets 35 and the
    // counter moves on to 36.
    const int id = f.pane->nextObjId;
    QCOMPARE(id, 35);
    d.save();

    QCOMPARE(f.saves.size(), 1);
    const QJsonObject json = f.saves.first().form;
    QCOMPARE(json.value("id").toInt(), id);
    QCOMPARE(f.pane->nextObjId, id + 1);
    QCOMPARE(json.value("oid").toInt(), int(bp::M));
    QCOMPARE(json.value("n").toString(), QStringLiteral("M"));
    QCOMPARE(json.value("oh").toString(), QStringLiteral("Op"));
    // An emptied header is stored as an empty string, while an untouched one, here that of the
    // income, is left out. Testing toString() alone would not do, as it is empty for a missing key
    // too.
    QVERIFY(json.contains("dh") && json.value("dh").toString().isEmpty());
    QVERIFY(!json.contains("ih"));
    for (const char *flag : {"ov", "dsa", "bv"})
        QVERIFY2(!json.contains(flag), flag);
    // The flags switched off above are left out of the JSON, whereas hiding the record count is
    // written as 1.
    QCOMPARE(json.value("hrc").toInt(), 1);
    // One extra column was added and got the id 1, so the counter stored with the form stands at
    // 2.
    QCOMPARE(json.value("FF").toObject().value("nid").toInt(), 2);
    // Along with the form goes the name of the selected filter field. Field 1 of M was added last
    // and is thereby selected.
    QCOMPARE(f.saves.first().fieldName, QStringLiteral("Name"));
}

// Changing the object must drop what belongs to the old one and keep what does not. Filter fields
// refer to fields of the object; extra columns are defined by the form itself.
void tst_ModalBalanceForm::objectChoice()
{
    BalanceFixture f;
    QVERIFY(f.open());
    Designer d(f);
    d.w<QLineEdit>("editName")->setText(QStringLiteral("Typed"));
    QVERIFY(d.chooseObject(bp::M));
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("Typed"));
    QVERIFY(d.addExtra(Enums::FT_Number));
    QVERIFY(d.addFilter(1));
    QVERIFY(d.addFilter(2));
    QCOMPARE(texts(d.filters()), QStringList({"Name", "Kind"}));
    // Another object: the filters go, the extra columns stay.
    QVERIFY(d.chooseObject(bp::Pay));
    // The form and the list are both checked, since a filter left in either would show up only
    // later, on saving or on the next click.
    QVERIFY(d.dialog->formEdit.filterFields.isEmpty());
    QCOMPARE(d.filters()->count(), 0);
    QCOMPARE(texts(d.fields()),
             QStringList({"ToM", "Day", "Sum", "Calc", "Note", "Text", "MAmount", "MTotal", "MOpened", "Ref"}));
    QCOMPARE(d.headers(), QStringList({"Number"}));
    // The empty item: no object, the lists stay, Save stops at the object.
    QVERIFY(d.chooseObject(-1));
    QCOMPARE(d.dialog->formEdit.objId, -1);
    // Still the ten fields of Pay: the empty item changes the object id to -1 but does not refill
    // the lists.
    QCOMPARE(d.fields()->count(), 10);
    d.save();
    QVERIFY(f.saves.isEmpty());
    // The refusal marks the box, and the mark stays until a real object is chosen again.
    QVERIFY(FormDesignerFixture::marked(d.w("boxObj")));
    QVERIFY(d.chooseObject(bp::M));
    QVERIFY(!FormDesignerFixture::marked(d.w("boxObj")));
}

void tst_ModalBalanceForm::editLoads()
{
    BalanceFixture f;
    QVERIFY(f.open());
    Designer d(f, bp::Ledger, QStringLiteral("Name"));
    // The object of an existing form cannot be changed, since its filters and balance objects are
    // tied to it.
    QVERIFY(!d.w("boxObj")->isEnabled());
    QCOMPARE(d.w<QLineEdit>("editPrefix")->maxLength(), 10);
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("Ledger"));
    QCOMPARE(texts(d.extras()), QStringList({"Comment", "Tax"}));
    QVERIFY(d.extras()->item(0)->flags() & Qt::ItemIsEditable);
    QCOMPARE(texts(d.filters()), QStringList({"Name"}));
    QVERIFY(d.filters()->item(0)->isSelected());
    // The dialog is not shown here, so isVisible() would be false in any case. isHidden() tells
    // whether the panel itself was hidden.
    QVERIFY(!d.dialog->prop->isHidden());
    auto *pages = d.dialog->prop->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QVERIFY(pages && pages->currentWidget()->objectName() != QStringLiteral("pageEmpty"));

    // A remembered field name that matches no filter selects nothing and does not stop the form
    // from being saved.
    Designer other(f, bp::Ledger, QStringLiteral("Nothing"));
    QVERIFY(other.filters()->selectedItems().isEmpty());
    other.save();
    QCOMPARE(f.saves.size(), 1);
    // An edit keeps its id and takes none from the counter, which stays at 35. The balance object
    // the dialog does not display directly has to come through as well.
    QCOMPARE(f.saves.first().form.value("id").toInt(), int(bp::Ledger));
    QCOMPARE(f.saves.first().form.value("BOO").toArray().size(), 1);
    QCOMPARE(f.pane->nextObjId, 35);
}

void tst_ModalBalanceForm::editedObjectGone()
{
    BalanceFixture f;
    QVERIFY(f.open());
    // 99 is the id of no object in the project. It is written into the pane's form before the
    // dialog opens, which then has to load a form whose object cannot be found.
    f.ledger()->objId = 99;
    Designer d(f, bp::Ledger);
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("Ledger"));
    // Index 0 is the empty item. The name is still loaded, but the extra columns are not listed
    // although the form has two.
    QCOMPARE(d.w<QComboBox>("boxObj")->currentIndex(), 0);
    QCOMPARE(d.extras()->count(), 0);
    d.save();
    QVERIFY(f.saves.isEmpty());
    QVERIFY(FormDesignerFixture::marked(d.w("boxObj")));
}

// Names are compared as prefix plus name. "x" and "Ledger" give "xLedger", which another form
// already has, so the row is refused although the name itself is unchanged. "y" gives the free
// "yLedger". The form's own stored name does not count as a clash with itself, as the first row
// shows.
void tst_ModalBalanceForm::saveRefusals_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    // Taken besides the rest: "xLedger".
    QTest::newRow("unchanged") << "" << "Ledger" << false;
    QTest::newRow("unchanged name, clashing new prefix") << "x" << "Ledger" << true;
    QTest::newRow("taken name") << "" << "A" << true;
    QTest::newRow("blank name") << "" << "   " << true;
    QTest::newRow("free name") << "y" << "Ledger" << false;
}

void tst_ModalBalanceForm::saveRefusals()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    BalanceFixture f;
    // Added before open(), so the pane already knows the clashing form when the dialog asks for
    // taken names.
    f.project.addForm(Enums::Form_Html, 40, QStringLiteral("Ledger"), bp::M)->prefix = QStringLiteral("x");
    QVERIFY(f.open());
    Designer d(f, bp::Ledger);
    d.w<QLineEdit>("editPrefix")->setText(prefix);
    d.w<QLineEdit>("editName")->setText(name);
    d.save();
    // Either nothing is saved and the name is marked, or the form is saved and the name is not. A
    // clash caused by the prefix is shown at the name as well.
    QCOMPARE(f.saves.isEmpty(), refused);
    QCOMPARE(FormDesignerFixture::marked(d.w("editName")), refused);
}

// First a cancelled edit that must leave the pane's form untouched, then a saved one that must
// bring over the changes and lose nothing else.
void tst_ModalBalanceForm::editWorksOnACopy()
{
    BalanceFixture f;
    QVERIFY(f.open());
    // The whole form as JSON bytes, so a change to any stored key would be noticed, not just to
    // the two edited below.
    const QByteArray before = FormDesignerFixture::json(f.ledger());
    {
        Designer d(f, bp::Ledger, QStringLiteral("Name"));
        // Setting the item's text stands for renaming in place; the dialog is expected to carry it
        // into its own copy at once, without a save.
        d.extras()->item(0)->setText(QStringLiteral("Renamed"));
        QCOMPARE(d.headers(), QStringList({"Renamed", "Tax"}));
        QVERIFY(FormDesignerFixture::click(d.dialog->prop, QStringLiteral("radio_StringInFilterHidden")));
        QCOMPARE(d.dialog->formEdit.filterFields.first()->filter, 2);
        d.dialog->reject();
    }
    QCOMPARE(FormDesignerFixture::json(f.ledger()), before);

    Designer d(f, bp::Ledger);
    d.extras()->item(1)->setText(QString());
    QVERIFY(f.select(bp::Ledger));
    // Here the save runs on into the pane, so the checks below read the stored form itself and not
    // the recorded JSON. qOverload is needed to name one of several slots called saveEditedForm.
    QObject::connect(d.dialog.get(), &modalBalanceForm::SaveForm, f.pane.get(),
                     qOverload<omForm *, QString>(&sdiObjects::saveEditedForm));
    d.save();
    // An emptied header is kept empty; id and extra counter are the form's.
    QCOMPARE(f.ledger()->extraFields.at(1)->header, QString());
    QCOMPARE(f.ledger()->id, int(bp::Ledger));
    // The counter has to survive the way through the dialog: with columns 1 and 2 in the form it
    // must remain 3, or the next column would share an id.
    QCOMPARE(f.ledger()->nextExtraFieldId, 3);
    QCOMPARE(f.ledger()->balObjs.size(), 1);
}

// An id must not be given out twice, even after its column is deleted. Balance objects refer to an
// extra column by this id ("fid" in saveEntry()), so a reused one would attach an old choice to a
// new column.
void tst_ModalBalanceForm::extraFieldIds()
{
    BalanceFixture f;
    QVERIFY(f.open());
    Designer d(f);
    QVERIFY(d.chooseObject(bp::M));
    QVERIFY(d.addExtra(Enums::FT_String));
    QVERIFY(d.addExtra(Enums::FT_String));
    QCOMPARE(d.extraIds(), QList<int>({1, 2}));
    QCOMPARE(d.headers(), QStringList({Enums::fieldTypeName(1), Enums::fieldTypeName(1)}));
    QCOMPARE(texts(d.extras()), d.headers());
    // A new column becomes the selected one, which is why the delete action below removes the
    // second and not the first.
    QVERIFY(d.extras()->item(1)->isSelected());
    d.dialog->extraList->deleteAction()->trigger();
    QCOMPARE(d.extraIds(), QList<int>({1}));
    QVERIFY(d.addExtra(Enums::FT_Date));
    // Column 2 was deleted, yet the next one gets 3. The saved counter then stands at 4.
    QCOMPARE(d.extraIds(), QList<int>({1, 3}));
    QCOMPARE(d.dialog->formEdit.extraFields.last()->type, int(Enums::FT_Date));
    // Tool items never grey: the same type may come again.
    QVERIFY(!d.tools()->item(0)->data(Qt::ForegroundRole).isValid());
    d.save();
    const QJsonArray stored = f.saves.first().form.value("FF").toObject().value("FL").toArray();
    QCOMPARE(captions(stored, "id"), QStringList({"1", "3"}));
    QCOMPARE(f.saves.first().form.value("FF").toObject().value("nid").toInt(), 4);
}

// A drop on the upper half of a row inserts before it, on the lower half after it, and below the
// last row at the end. The exact middle line counts as upper half. Dragging a tool adds a column,
// while dragging from the extra list moves the selected one.
void tst_ModalBalanceForm::extraDrops_data()
{
    QTest::addColumn<int>("source");   // 1 tool box, 2 extra list, 0 foreign
    QTest::addColumn<int>("row");      // -1: below the last item
    QTest::addColumn<int>("where");    // 0 upper half, 1 middle line, 2 lower half
    QTest::addColumn<int>("selected"); // the extra list's selection
    QTest::addColumn<QStringList>("after");
    const QStringList start{"String", "Number", "Date"};
    QTest::newRow("tool, upper half") << 1 << 1 << 0 << -1 << QStringList({"String", "Object", "Number", "Date"});
    QTest::newRow("tool, middle line") << 1 << 1 << 1 << -1 << QStringList({"String", "Object", "Number", "Date"});
    QTest::newRow("tool, lower half") << 1 << 1 << 2 << -1 << QStringList({"String", "Number", "Object", "Date"});
    QTest::newRow("tool, empty area") << 1 << -1 << 0 << -1 << QStringList({"String", "Number", "Date", "Object"});
    QTest::newRow("extra, onto itself") << 2 << 1 << 2 << 1 << start;
    // The selected first item is taken out and put at the end: String, Number, Date becomes
    // Number, Date, String.
    QTest::newRow("extra, empty area") << 2 << -1 << 0 << 0 << QStringList({"Number", "Date", "String"});
    QTest::newRow("extra, upper half of the first") << 2 << 0 << 0 << 2 << QStringList({"Date", "String", "Number"});
    // Row 1 is selected here on purpose: a drop from any other widget must not be mistaken for a
    // move of the selection.
    QTest::newRow("foreign source") << 0 << 1 << 0 << 1 << start;
}

void tst_ModalBalanceForm::extraDrops()
{
    QFETCH(int, source);
    QFETCH(int, row);
    QFETCH(int, where);
    QFETCH(int, selected);
    QFETCH(QStringList, after);
    BalanceFixture f;
    QVERIFY(f.open());
    Designer d(f);
    // The item rectangles used below need laid-out lists, hence the shown window and the switch to
    // the tab with index 1.
    d.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
    d.dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget_Toolbox"))->setCurrentIndex(1);
    QVERIFY(d.chooseObject(bp::M));
    for (int type : {Enums::FT_String, Enums::FT_Number, Enums::FT_Date})
        QVERIFY(d.addExtra(type));
    // Adding columns leaves the last one selected, so both selections are set up anew to make the
    // dragged item certain.
    d.tools()->clearSelection();
    d.tools()->item(4)->setSelected(true); // Object
    d.extras()->clearSelection();
    if (selected >= 0)
        d.extras()->item(selected)->setSelected(true);
    QPoint point;
    if (row < 0) {
        const QRect last = d.extras()->visualItemRect(d.extras()->item(d.extras()->count() - 1));
        point = QPoint(last.center().x(), last.bottom() + 10);
        // Makes sure that the point really misses all items; otherwise the row would test an
        // ordinary drop without anyone noticing.
        QVERIFY(!d.extras()->itemAt(point));
    } else {
        const QRect rect = d.extras()->visualItemRect(d.extras()->item(row));
        // Integer division decides where the middle line lies. A row with top 20 and height 18 has
        // it at 29, so the three drop points are 21, 29 and 30.
        const int middle = rect.top() + rect.height() / 2;
        point = QPoint(rect.center().x(), where == 0 ? rect.top() + 1 : where == 1 ? middle : middle + 1);
        QCOMPARE(d.extras()->row(d.extras()->itemAt(point)), row);
    }
    QWidget foreign;
    // The cast gives the branches, which have different widget types, a common pointer type.
    QObject *from = source == 1 ? static_cast<QObject *>(d.tools()) : source == 2 ? d.extras() : &foreign;
    // The drop is passed in directly, since a real drag would run an event loop of its own and
    // block the test.
    d.dialog->extraList->dropAt(from, point);
    QCOMPARE(texts(d.extras()), after);
    QCOMPARE(d.headers(), after);
    // A moved item can still be renamed in place.
    for (int i = 0; i < d.extras()->count(); ++i)
        QVERIFY(d.extras()->item(i)->flags() & Qt::ItemIsEditable);
}

// Return in the inline editor both ends the renaming and saves the form. The typed text has to
// reach the form before the save, or the stored header would still be the default type name.
void tst_ModalBalanceForm::returnWhileRenaming()
{
    BalanceFixture f;
    QVERIFY(f.open());
    Designer d(f);
    d.dialog->show();
    d.dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.dialog.get()));
    d.dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget_Toolbox"))->setCurrentIndex(1);
    QVERIFY(d.chooseObject(bp::M));
    QVERIFY(d.addExtra(Enums::FT_String));
    d.extras()->editItem(d.extras()->item(0));
    // The editor gets the focus only after editItem(), so it is waited for. The focus widget is
    // also the simplest way to reach it, as it has no name to search for.
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Comment"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Committing an inline editor may take a turn of the event loop, so the save is waited for
    // instead of expected at once.
    QTRY_COMPARE(f.saves.size(), 1);
    const QJsonArray stored = f.saves.first().form.value("FF").toObject().value("FL").toArray();
    QCOMPARE(captions(stored, "h"), QStringList({"Comment"}));
}

void tst_ModalBalanceForm::deleteKeyNeedsTheFocus()
{
    BalanceFixture f;
    QVERIFY(f.open());
    Designer d(f);
    d.dialog->show();
    d.dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.dialog.get()));
    d.dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget_Toolbox"))->setCurrentIndex(1);
    QVERIFY(d.chooseObject(bp::M));
    QVERIFY(d.addExtra(Enums::FT_String));
    QVERIFY(d.addExtra(Enums::FT_Number));
    d.w("editName")->setFocus();
    QTRY_VERIFY(d.w("editName")->hasFocus());
    // QTest delivers the event to the list even though the name has the focus. The list therefore
    // has to check the focus itself, or Delete pressed while typing a name could remove a column.
    QTest::keyRelease(d.extras(), Qt::Key_Delete);
    QCOMPARE(d.extras()->count(), 2);
    d.extras()->setFocus();
    QTRY_VERIFY(d.extras()->hasFocus());
    QTest::keyClick(d.extras(), Qt::Key_Delete);
    // The column added last was selected, so Number goes and String keeps its id 1.
    QCOMPARE(texts(d.extras()), QStringList({"String"}));
    QCOMPARE(d.extraIds(), QList<int>({1}));
}

// The field id doubles as the type code, so each row tries one type. The first loop lists types
// accepted as filters, the second those that are refused.
void tst_ModalBalanceForm::filterFields_data()
{
    QTest::addColumn<int>("fieldId"); // a field of A, its id its type code
    QTest::addColumn<bool>("added");
    for (int type : {1, 8, 9, 10})
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << type << true;
    for (int type : {2, 3, 5, 24, 26})
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << type << false;
}

void tst_ModalBalanceForm::filterFields()
{
    QFETCH(int, fieldId);
    QFETCH(bool, added);
    BalanceFixture f;
    QVERIFY(f.open());
    Designer d(f);
    QVERIFY(d.chooseObject(dp::A));
    // True for refused types too, since it only says that the field was listed and double-clicked.
    // Whether a filter came of it is checked by the counts.
    QVERIFY(d.addFilter(fieldId));
    QVERIFY(d.addFilter(fieldId)); // a second time adds nothing
    QCOMPARE(d.dialog->formEdit.filterFields.size(), added ? 1 : 0);
    QCOMPARE(d.filters()->count(), added ? 1 : 0);
    if (!added)
        return;
    QVERIFY(d.filters()->item(0)->isSelected());
    QVERIFY(!d.dialog->prop->isHidden());
    auto *pages = d.dialog->prop->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QVERIFY(pages->currentWidget()->objectName() != QStringLiteral("pageEmpty"));
    // No Delete key here; the menu deletes, and no selection hides the panel.
    d.filters()->setFocus();
    QTest::keyRelease(d.filters(), Qt::Key_Delete);
    QCOMPARE(d.filters()->count(), 1);
    // Works on the filter selected by adding it. Once the list is empty nothing is selected, and
    // the properties panel has to disappear with it.
    d.dialog->filterList->deleteAction()->trigger();
    QCOMPARE(d.filters()->count(), 0);
    QVERIFY(d.dialog->formEdit.filterFields.isEmpty());
    QVERIFY(d.dialog->prop->isHidden());
}

// --- the balance object dialog

void tst_ModalBalanceForm::objectsLinkingToTheMainObject()
{
    BalanceFixture f;
    QVERIFY(f.open());
    ObjDialog d(f);
    // Only objects with a link to the Ledger's main object are offered. They are not sorted by
    // name here, unlike the object box of the form designer.
    QCOMPARE(texts(d.box(QStringLiteral("boxObject"))), QStringList({"", "Pay", "Stock", "NoDate"}));
    QVERIFY(d.box(QStringLiteral("boxObject"))->isEnabled());
    QVERIFY(pick(d.box(QStringLiteral("boxObject")), bp::Stock));
    // Stock has two links to the main object, so the user has to say which one the balance
    // follows.
    QCOMPARE(texts(d.box(QStringLiteral("boxField"))), QStringList({"ToM", "Other"}));
    ObjDialog edit(f, 0, f.ledger()->balObjs.first().data());
    QVERIFY(!edit.box(QStringLiteral("boxObject"))->isEnabled());
}

// Each box offers only fields that fit its column. The boxes of the extra columns are named after
// the column id: box_1 belongs to the Ledger's string column 1, box_2 to its number column 2.
void tst_ModalBalanceForm::fieldBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("date: a date field and a date field link") << "boxDate" << QStringList({"", "Day", "MOpened"});
    // Calculated is offered as a number, a link to a calculated field is not.
    QTest::newRow("income") << "boxIncome" << QStringList({"", "Sum", "Calc", "MAmount"});
    QTest::newRow("expense") << "boxExpense" << QStringList({"", "Sum", "Calc", "MAmount"});
    QTest::newRow("string extra: composite too") << "box_1" << QStringList({"", "Note", "Text"});
    QTest::newRow("number extra") << "box_2" << QStringList({"", "Sum", "Calc", "MAmount"});
}

void tst_ModalBalanceForm::fieldBoxes()
{
    QFETCH(QString, box);
    QFETCH(QStringList, entries);
    BalanceFixture f;
    QVERIFY(f.open());
    ObjDialog d(f);
    QVERIFY(pick(d.box(QStringLiteral("boxObject")), bp::Pay));
    QCOMPARE(texts(d.box(box)), entries);
    // Another object rebuilds the rows.
    QVERIFY(pick(d.box(QStringLiteral("boxObject")), bp::NoDate));
    QCOMPARE(texts(d.box(QStringLiteral("boxDate"))), QStringList({""}));
    // Without an object there are no field rows at all, so the box is gone and not merely empty. A
    // box pointer fetched earlier must not be used after the object has changed.
    QVERIFY(pick(d.box(QStringLiteral("boxObject")), -1));
    QVERIFY(!d.box(QStringLiteral("boxDate")));
}

void tst_ModalBalanceForm::boxesStartInOneColumn()
{
    BalanceFixture f;
    QVERIFY(f.open());
    ObjDialog d(f);
    QVERIFY(pick(d.box(QStringLiteral("boxObject")), bp::Pay));
    d.dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.dialog.get()));
    // Object, Field and Colour above, the field rows in the scroll area below.
    QStringList starts;
    QSet<int> lefts;
    for (const char *name : {"boxObject", "boxField", "colorEditor", "boxDate", "boxIncome", "boxExpense"}) {
        auto *editor = d.dialog->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(editor && editor->isVisible(), name);
        // The editors sit in different parents, so their own x() values cannot be compared.
        // Mapping them to the dialog gives a common origin.
        const int left = editor->mapTo(d.dialog.get(), QPoint(0, 0)).x();
        starts << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(left);
        lefts.insert(left);
    }
    // One distinct left edge means that all six editors line up. The collected names and positions
    // are there for the failure message.
    QVERIFY2(lefts.size() == 1, qPrintable(starts.join(QStringLiteral(", "))));
}

// An entry counts either as income or as expense. Choosing one resets the other to the empty item
// and locks it until the choice is taken back, in both directions.
void tst_ModalBalanceForm::incomeExcludesExpense()
{
    BalanceFixture f;
    QVERIFY(f.open());
    ObjDialog d(f);
    QVERIFY(pick(d.box(QStringLiteral("boxObject")), bp::Pay));
    QComboBox *income = d.box(QStringLiteral("boxIncome"));
    QComboBox *expense = d.box(QStringLiteral("boxExpense"));
    expense->setCurrentIndex(2);
    income->setCurrentIndex(1);
    // The expense had been set to its third item, so this shows that it was reset and not just
    // disabled.
    QCOMPARE(expense->currentIndex(), 0);
    QVERIFY(!expense->isEnabled());
    income->setCurrentIndex(0);
    QVERIFY(expense->isEnabled());
    expense->setCurrentIndex(1);
    QCOMPARE(income->currentIndex(), 0);
    QVERIFY(!income->isEnabled());
}

void tst_ModalBalanceForm::saveEntry()
{
    BalanceFixture f;
    QVERIFY(f.open());
    ObjDialog d(f);
    QVERIFY(pick(d.box(QStringLiteral("boxObject")), bp::Pay));
    QVERIFY(pick(d.box(QStringLiteral("boxDate")), 9));
    QVERIFY(pick(d.box(QStringLiteral("boxExpense")), 4));
    QVERIFY(pick(d.box(QStringLiteral("box_1")), 6));
    d.save();
    QCOMPARE(d.saved.size(), 1);
    QCOMPARE(d.positions, QList<int>({-1}));
    const QJsonObject json = d.saved.first();
    QCOMPARE(json.value("oid").toInt(), int(bp::Pay));
    // No link field was picked by hand; the dialog has already chosen field 1 when the object was
    // set.
    QCOMPARE(json.value("lfid").toInt(), 1);
    QCOMPARE(json.value("ofid_d").toInt(), 9);
    // An unset income is written as -1. Since toInt() gives 0 for a missing key, this also shows
    // that the key is there. The unset colour, in contrast, is left out.
    QCOMPARE(json.value("ofid_i").toInt(), -1);
    QCOMPARE(json.value("ofid_e").toInt(), 4);
    QVERIFY(!json.contains("col"));
    // Only the extra boxes with a choice.
    QCOMPARE(json.value("ofid_ex").toArray(), QJsonArray({QJsonObject{{"fid", 1}, {"oid", 6}}}));
}

// Each row names the boxes that must be marked. With neither income nor expense both are, because
// either of them would solve it.
void tst_ModalBalanceForm::entryRefusals_data()
{
    QTest::addColumn<int>("object");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("no object") << -1 << QStringList({"boxObject"});
    QTest::newRow("no date field") << int(bp::NoDate) << QStringList({"boxDate"});
    QTest::newRow("neither income nor expense") << int(bp::Pay) << QStringList({"boxIncome", "boxExpense"});
}

void tst_ModalBalanceForm::entryRefusals()
{
    QFETCH(int, object);
    QFETCH(QStringList, marked);
    BalanceFixture f;
    QVERIFY(f.open());
    ObjDialog d(f);
    pick(d.box(QStringLiteral("boxObject")), object);
    // The date is supplied so that income and expense are the only things missing.
    if (object == bp::Pay)
        QVERIFY(pick(d.box(QStringLiteral("boxDate")), 2));
    d.save();
    QVERIFY(d.saved.isEmpty());
    for (const QString &name : marked)
        QVERIFY2(FormDesignerFixture::marked(d.box(name)), qPrintable(name));
    if (object == bp::Pay) {
        // Choosing an income removes the mark at once, and income alone is enough for the save to
        // succeed.
        QVERIFY(pick(d.box(QStringLiteral("boxIncome")), 3));
        QVERIFY(!FormDesignerFixture::marked(d.box(QStringLiteral("boxIncome"))));
        d.save();
        QCOMPARE(d.saved.size(), 1);
    }
}

void tst_ModalBalanceForm::colours_data()
{
    QTest::addColumn<QString>("typed"); // empty: the stored colour is cleared
    QTest::addColumn<QString>("stored");
    QTest::newRow("opaque") << "#112233" << "#112233";
    QTest::newRow("with alpha") << "#80112233" << "#80112233";
    QTest::newRow("cleared") << "" << "";
}

void tst_ModalBalanceForm::colours()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    BalanceFixture f;
    QVERIFY(f.open());
    ObjDialog d(f, 0, f.ledger()->balObjs.first().data());
    QCOMPARE(d.colour()->text(), QStringLiteral("#112233"));
    // Real key strokes are used because setText() does not emit textEdited(), which an editor may
    // rely on to tell typing from loading.
    QTest::keyClick(d.colour(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(d.colour(), Qt::Key_Backspace);
    QTest::keyClicks(d.colour(), typed);
    d.save();
    QCOMPARE(d.saved.size(), 1);
    QCOMPARE(d.positions, QList<int>({0}));
    QCOMPARE(d.saved.first().value("col").toString(), stored);
    // A cleared colour removes the key altogether. The comparison above cannot see this, as
    // toString() is empty both for an empty string and for a missing key.
    QCOMPARE(d.saved.first().contains("col"), !stored.isEmpty());
}

// The marker for "not saved" is -2, since -1 is a value the income can really have. 77 is the id
// of no field in Pay and stands for a date field deleted after the entry was stored.
void tst_ModalBalanceForm::restoreEntry_data()
{
    QTest::addColumn<int>("date");
    QTest::addColumn<bool>("balanceShown");
    QTest::addColumn<QString>("shownDate");
    QTest::addColumn<int>("savedIncome"); // -2: not saved (no date)
    QTest::newRow("all there") << 2 << true << "Day" << 3;
    // The date field is gone: income and the extra column are still restored.
    QTest::newRow("date field deleted") << 77 << true << "" << -2;
    // Without the balance columns the stored income stays.
    QTest::newRow("balance hidden") << 2 << false << "Day" << 3;
}

void tst_ModalBalanceForm::restoreEntry()
{
    QFETCH(int, date);
    QFETCH(bool, balanceShown);
    QFETCH(QString, shownDate);
    QFETCH(int, savedIncome);
    BalanceFixture f;
    QVERIFY(f.open());
    // Set before the dialog is built, because the Ledger decides which field rows it gets: without
    // the balance columns there is no income box.
    f.ledger()->balanceVisible = balanceShown;
    // A copy, so changing its date leaves the Ledger's own entry as it was.
    omFormBalObj entry(*f.ledger()->balObjs.first());
    entry.dateFieldId = date;
    ObjDialog d(f, 0, &entry);
    QCOMPARE(d.box(QStringLiteral("boxObject"))->currentData().toInt(), int(bp::Pay));
    QCOMPARE(d.box(QStringLiteral("boxField"))->currentText(), QStringLiteral("ToM"));
    QCOMPARE(d.box(QStringLiteral("boxDate"))->currentText(), shownDate);
    if (balanceShown)
        QCOMPARE(d.box(QStringLiteral("boxIncome"))->currentText(), QStringLiteral("Sum"));
    else
        QVERIFY(!d.box(QStringLiteral("boxIncome")));
    QCOMPARE(d.box(QStringLiteral("box_1"))->currentText(), QStringLiteral("Text"));
    // With the date field gone the date box is empty, and the save is refused like that of a new
    // entry without a date. With the balance hidden it goes through, and the income 3 must be kept
    // although no box shows it.
    d.save();
    QCOMPARE(d.saved.size(), savedIncome == -2 ? 0 : 1);
    if (savedIncome != -2)
        QCOMPARE(d.saved.first().value("ofid_i").toInt(), savedIncome);
    QCOMPARE(entry.dateFieldId, date); // the dialog worked on its copy
}

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_ModalBalanceForm)
#include "tst_modalbalanceform.moc"

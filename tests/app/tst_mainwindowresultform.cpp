// The result form's own dialogs from the structure pane of the main window:
// result fields, summation sources and final calculations.
#include "app/mainwindow.h"
#include "core/enums.h"
#include "core/str.h"
#include "designer/structure/sdiobjects.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/duetimers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
// Fixed ids, so tests can check links and look up the form by number. QCOMPARE needs equal types,
// hence the int() casts where they are used.
enum Ids { Clients = 12, Orders = 14, Report = 30 };

// Searches all levels below the parent. The result is null for a null parent, an unknown name or a
// widget of another type, so it also answers whether a dialog has a certain editor.
template <class T>
T *part(QWidget *parent, const char *name)
{
    return parent ? parent->findChild<T *>(QLatin1String(name)) : nullptr;
}

// Selecting first makes the typed keys replace the old text. Real key events pass through
// validators and emit textEdited, which setText() would not do.
void typeInto(QWidget *dialog, const char *name, const QString &text)
{
    auto *edit = part<QLineEdit>(dialog, name);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// An unknown text gives index -1, which clears the box, so a misspelled entry shows up later as a
// missing choice.
void choose(QWidget *dialog, const char *name, const QString &text)
{
    auto *box = part<QComboBox>(dialog, name);
    box->setCurrentIndex(box->findText(text));
}

// The click is handled before this returns, so result() already tells whether the dialog accepted.
// The value goes back to the fixture through run().
int clickSave(QDialog *dialog)
{
    QTest::mouseClick(part<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
    return dialog->result();
}

int clickCancel(QDialog *dialog)
{
    QTest::mouseClick(part<QToolButton>(dialog, "ctrl_Cancel"), Qt::LeftButton);
    return dialog->result();
}

// The main window on "Shop": Clients, Orders linked to Clients with an
// amount, and the result form "Report" on Clients "for period" with the
// result field Debt (next result-field id 3), its structure pane shown with
// the form selected.
struct Shop {
    // Builds the project on disk first and starts the window afterwards. If the window doesn't
    // start, pane stays null, which is why each test begins by checking ready and pane.
    Shop()
    {
        omObject *clients = project.addObject(Clients, QStringLiteral("Clients"));
        project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        omObject *orders = project.addObject(Orders, QStringLiteral("Orders"));
        project.addLink(orders, 1, Clients, QStringLiteral("Client"));
        project.addField(orders, Enums::FT_Number, 2, QStringLiteral("Amount"));
        // The cast relies on addForm() creating an omFormRes for the type Form_Result.
        auto *report = static_cast<omFormRes *>(project.addForm(Enums::Form_Result, Report, QStringLiteral("Report"), Clients));
        report->resultType = 3;
        omFormResResField::Ptr debt(new omFormResResField);
        debt->id = 2;
        debt->name = QStringLiteral("Debt");
        report->resultFields << debt;
        // Debt holds id 2, so the counter stands at the next free one, 3.
        report->resultIdCounter = 3;
        ready = project.writeStructure() && project.createTables();
        // The test's own connection is closed before the window opens the same project.
        project.closeDatabase();
        fixture.setIni(QStringLiteral("DB"), project.name);
        window = fixture.start();
        if (!window)
            return;
        // The structure has to be opened before its pane is read on the next line.
        window->openStruct(false);
        pane = window->structurePane;
        QListWidget *list = part<QListWidget>(pane, "listObjForm");
        QListWidgetItem *entry = list ? sdiObjects::findTreeEntry(list, Report) : nullptr;
        if (entry) {
            // Report has to be the only selected entry, because the pane's buttons work on the
            // selection.
            list->clearSelection();
            entry->setSelected(true);
        }
    }
    QString structurePath() const { return QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst")); }
    // An unreadable file gives an empty array. A test comparing two readings has to check that the
    // first is not empty, or two failures would count as equal.
    QByteArray structureBytes() const
    {
        QFile file(structurePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The report as a second pane reads it from the structure file.
    std::unique_ptr<omFormRes> stored() const
    {
        omStructure structure;
        if (!structure.readFile(structurePath()))
            return nullptr;
        for (omForm *form : structure.forms) {
            // The type is checked along with the id, since only that makes the cast to omFormRes
            // valid. A copy is returned because the structure it was read into ends with this
            // method.
            if (form->id == Report && form->type == Enums::Form_Result)
                return std::make_unique<omFormRes>(omFormRes::copy(*static_cast<omFormRes *>(form)));
        }
        return nullptr;
    }
    QTableWidget *table(const char *name) const { return part<QTableWidget>(pane, name); }
    // Rows follow the order of the result fields: 0 is Debt, 1 the field added after it.
    void pickResultField(int row) const
    {
        table("tbl_FormResultFieldsRes")->clearSelection();
        table("tbl_FormResultFieldsRes")->selectRow(row);
    }
    // Runs the button with the dialog answered by `act` (and a box after it
    // pressed with `boxButton`); the dialog's name.
    QString run(QToolButton *button, const std::function<int(QDialog *)> &act,
                QMessageBox::StandardButton boxButton = QMessageBox::NoButton)
    {
        QString name;
        // The dialog has to be announced before the click, because the click doesn't return until
        // the dialog is closed. For the same reason the lambda can hold name and act by reference.
        fixture.interaction.expectDialog([&](QDialog *dialog) {
            name = dialog->objectName();
            return act(dialog);
        });
        if (boxButton != QMessageBox::NoButton)
            fixture.interaction.expect(boxButton);
        button->click();
        // If an announced dialog or box never appeared, the text "not run" is returned, so
        // comparing the dialog's name also proves that everything expected was shown.
        return fixture.interaction.allUsed() ? name : QStringLiteral("not run");
    }

    // Members are destroyed in reverse order, so the project goes before the fixture. The window
    // and pane are plain pointers that Shop doesn't delete.
    MainWindowFixture fixture;
    FixtureProject project{QStringLiteral("Shop")};
    MainWindow *window = nullptr;
    sdiObjects *pane = nullptr;
    bool ready = false;
};
} // namespace

// Each test writes to a Shop of its own, so a changed or blocked structure file doesn't affect the
// next one.
class tst_MainWindowResultForm : public QObject
{
    Q_OBJECT
private slots:
    void designerThroughThePane();
    void subDialogsThroughThePane();
    void cancelLeavesTheFile();
    void unwritableStructureIsShown();
};

// Edit, "for date", a field added, Save: the file holds the form, its
// result field kept.
void tst_MainWindowResultForm::designerThroughThePane()
{
    Shop shop;
    QVERIFY(shop.ready && shop.pane);
    // Collected inside the dialog's callback and compared after it, because the list widget
    // belongs to the dialog.
    QStringList tools;
    QCOMPARE(shop.run(shop.pane->btnEdit, [&](QDialog *dialog) {
        runDueTimers(); // the loading ends from the event loop
        auto *list = part<QListWidget>(dialog, "listFields");
        for (int row = 0; row < list->count(); ++row)
            tools << list->item(row)->text();
        part<QPushButton>(dialog, "radio_ResultDate")->click();
        list->item(0)->setSelected(true);
        // Emits the signal directly instead of sending mouse events, so the test doesn't depend on
        // where the item is drawn.
        emit list->itemDoubleClicked(list->item(0));
        // Typed with spaces at both ends; the stored condition must come back trimmed as
        // "[Debt]>0".
        typeInto(dialog, "editCondition", QStringLiteral(" [Debt]>0 "));
        return clickSave(dialog);
    }), QStringLiteral("modalResultForm"));
    QCOMPARE(tools, QStringList({"Name"}));
    std::unique_ptr<omFormRes> stored = shop.stored();
    QVERIFY(stored);
    // The form started with type 3, so 2 can only come from the button pressed in the dialog.
    QCOMPARE(stored->resultType, 2);
    QCOMPARE(stored->condition, QStringLiteral("[Debt]>0"));
    QCOMPARE(stored->fields.size(), 1);
    QCOMPARE(stored->fields.at(0)->id, 1);
    QCOMPARE(stored->resultFields.size(), 1);
    // Adding an ordinary field doesn't use up a result-field id, so the counter stays at 3.
    QCOMPARE(stored->resultIdCounter, 3);
    // The pane shows the edited form's field and its result columns.
    QVERIFY(!shop.table("tbl_FormResultFieldsRes")->isColumnHidden(4));
}

void tst_MainWindowResultForm::subDialogsThroughThePane()
{
    Shop shop;
    QVERIFY(shop.ready && shop.pane && shop.pane->isVisible());
    QCOMPARE(shop.pane->selectedId, int(Report));

    QCOMPARE(shop.run(shop.pane->btnResFieldAdd, [](QDialog *dialog) {
        typeInto(dialog, "editName", QStringLiteral("Paid"));
        choose(dialog, "boxPeriod", QStringLiteral("until the end of period"));
        part<QPushButton>(dialog, "radio_TotalAtBottom")->click();
        return clickSave(dialog);
    }), QStringLiteral("modalResultFormField"));
    QCOMPARE(shop.table("tbl_FormResultFieldsRes")->rowCount(), 2);

    // A summation source is added to the selected result field, so the new row has to be picked
    // before the next button is pressed.
    shop.pickResultField(1);
    QCOMPARE(shop.run(shop.pane->btnResCalcAdd, [](QDialog *dialog) {
        choose(dialog, "boxObject", QStringLiteral("Orders"));
        choose(dialog, "boxSumField", QStringLiteral("Amount"));
        part<QPushButton>(dialog, "radio_OperationMinus")->click();
        typeInto(dialog, "editDate", QStringLiteral("[Client.Since]"));
        return clickSave(dialog);
    }), QStringLiteral("modalResultFormCalc"));
    QCOMPARE(shop.table("tbl_FormResultFieldsCalc")->rowCount(), 1);

    // A final calculation belongs to the form, not to one result field, and refers to the result
    // fields by name.
    QCOMPARE(shop.run(shop.pane->btnPostCalcAdd, [](QDialog *dialog) {
        typeInto(dialog, "editName", QStringLiteral("Rest"));
        part<QPlainTextEdit>(dialog, "textFormula")->setPlainText(QStringLiteral("[Debt]-[Paid]"));
        return clickSave(dialog);
    }), QStringLiteral("modalResultFormPostCalc"));
    QCOMPARE(shop.table("tbl_FormResultPostCalcs")->rowCount(), 1);
    QVERIFY(shop.fixture.interaction.boxes().isEmpty());

    // Nothing else is saved after the three dialogs, so finding their values in the file shows
    // that each one wrote its change itself.
    std::unique_ptr<omFormRes> stored = shop.stored();
    QVERIFY(stored);
    // The counter went from 3 to 4 because Paid took id 3, the id it is looked up by below.
    QCOMPARE(stored->resultIdCounter, 4);
    QCOMPARE(stored->resultFields.size(), 2);
    const omFormResResField::Ptr paid = stored->resultFieldById(3);
    QVERIFY(paid);
    QCOMPARE(paid->name, QStringLiteral("Paid"));
    QCOMPARE(paid->periodMode, 2);
    QCOMPARE(paid->total, 1);
    QCOMPARE(paid->calcs.size(), 1);
    QCOMPARE(paid->calcs.at(0)->objId, int(Orders));
    // The dialog was never told which link to use. Field 1 of Orders is its link to Clients, the
    // object Report is built on, and was filled in without a choice.
    QCOMPARE(paid->calcs.at(0)->linkFieldId, 1);
    QCOMPARE(paid->calcs.at(0)->sumFieldId, 2);
    QVERIFY(!paid->calcs.at(0)->plus);
    QCOMPARE(paid->calcs.at(0)->dateField, QStringLiteral("[Client.Since]"));
    QCOMPARE(stored->postCalcs.size(), 1);
    QCOMPARE(stored->postCalcs.at(0)->name, QStringLiteral("Rest"));
    QCOMPARE(stored->postCalcs.at(0)->formula, QStringLiteral("[Debt]-[Paid]"));
}

void tst_MainWindowResultForm::cancelLeavesTheFile()
{
    Shop shop;
    QVERIFY(shop.ready && shop.pane);
    const QByteArray before = shop.structureBytes();
    QVERIFY(!before.isEmpty());
    // One callback serves all three dialogs: part() returns null for an editor a dialog doesn't
    // have, and that step is skipped. The changes matter, because cancelling an untouched dialog
    // would prove little.
    auto typeThenCancel = [](QDialog *dialog) {
        if (part<QLineEdit>(dialog, "editName"))
            typeInto(dialog, "editName", QStringLiteral("Changed"));
        if (part<QComboBox>(dialog, "boxObject"))
            choose(dialog, "boxObject", QStringLiteral("Orders"));
        return clickCancel(dialog);
    };
    shop.pickResultField(0);
    QCOMPARE(shop.run(shop.pane->btnResFieldEdit, typeThenCancel), QStringLiteral("modalResultFormField"));
    QCOMPARE(shop.run(shop.pane->btnResFieldAdd, typeThenCancel), QStringLiteral("modalResultFormField"));
    // Picked again, so that the summation source has its result field whatever the cancelled
    // dialogs did to the selection.
    shop.pickResultField(0);
    QCOMPARE(shop.run(shop.pane->btnResCalcAdd, typeThenCancel), QStringLiteral("modalResultFormCalc"));
    QCOMPARE(shop.run(shop.pane->btnPostCalcAdd, typeThenCancel), QStringLiteral("modalResultFormPostCalc"));
    QCOMPARE(shop.structureBytes(), before);
    // The file alone isn't enough: the form in memory must be unchanged too, or the next save
    // would write the cancelled edit. A counter still at 3 shows that the cancelled field took no
    // id.
    auto *report = static_cast<omFormRes *>(shop.pane->formById(Report));
    QCOMPARE(report->resultFields.at(0)->name, QStringLiteral("Debt"));
    QCOMPARE(report->resultIdCounter, 3);
}

void tst_MainWindowResultForm::unwritableStructureIsShown()
{
    Shop shop;
    QVERIFY(shop.ready && shop.pane);
    // A folder in the place of the structure file cannot be written.
    QFile::remove(shop.structurePath());
    // Creating a subfolder turns the file's own path into a folder that isn't empty, so it can't
    // simply be replaced by a new file.
    QVERIFY(QDir().mkpath(shop.structurePath() + QStringLiteral("/blocked")));
    QCOMPARE(shop.run(shop.pane->btnPostCalcAdd, [](QDialog *dialog) {
        typeInto(dialog, "editName", QStringLiteral("Rest"));
        // The dialog itself still closes through Save; the failure appears afterwards in a
        // separate box, answered with the Ok passed to run().
        return clickSave(dialog);
    }, QMessageBox::Ok), QStringLiteral("modalResultFormPostCalc"));
    QCOMPARE(shop.fixture.interaction.boxes().size(), 1);
    QCOMPARE(shop.fixture.interaction.boxes().at(0).text, Str::errorSaveStructure());
    // Clears the blocking folder before the Shop is torn down.
    QDir(shop.structurePath()).removeRecursively();
}

QTEST_MAIN(tst_MainWindowResultForm)
#include "tst_mainwindowresultform.moc"

/*
 * Works the table of final calculations of a result form through its buttons, its dialog and
 * direct calls to the pane, and compares what the model, the table and the stored structure hold
 * afterwards. Each test fills the fixture project first, then opens the pane and selects a form,
 * because the table shows the form that is selected. A dialog is answered by a handler that has to
 * be registered before the click that opens it. The stored state is read through a second
 * sdiObjects, so it does not depend on the pane under test.
 */
#include "core/enums.h"
#include "designer/forms/modalresultformpostcalc.h"
#include "model/forms/omformres.h"
#include "tests/designer/panefixture.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
// Result form 8 "Report" on Clients with the final calculations A, B and C.
void buildReport(PaneFixture &f)
{
    omObject *clients = f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    auto *report = static_cast<omFormRes *>(f.project.addForm(Enums::Form_Result, 8, QStringLiteral("Report"), 1));
    for (const char *name : {"A", "B", "C"}) {
        auto *calc = new omFormResPostCalc;
        // The size is taken before the append, so A, B and C get the ids 1, 2 and 3.
        calc->id = report->postCalcs.size() + 1;
        calc->name = QString::fromLatin1(name);
        calc->formula = QStringLiteral("[Name]");
        report->postCalcs << omFormResPostCalc::Ptr(calc);
    }
}

QTableWidget *table(const PaneFixture &f)
{
    return f.pane->findChild<QTableWidget *>(QStringLiteral("tbl_FormResultPostCalcs"));
}

QStringList names(const omFormRes *form)
{
    QStringList texts;
    for (const omFormResPostCalc::Ptr &calc : form->postCalcs)
        texts << calc->name;
    return texts;
}

QStringList shown(const QTableWidget *table)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << table->item(r, 0)->text();
    return texts;
}

QStringList storedNames(PaneFixture &f)
{
    // A structure that can't be read gives the one name "unreadable", so the comparison fails with
    // a telling text instead of a null pointer being followed.
    std::unique_ptr<sdiObjects> second = f.reread();
    return second ? names(static_cast<omFormRes *>(second->formById(8))) : QStringList{"unreadable"};
}

int selectedRow(const QTableWidget *table)
{
    // Returns -1 when nothing is selected. Otherwise the first selected cell stands for its whole
    // row.
    return table->selectedItems().isEmpty() ? -1 : table->selectedItems().first()->row();
}

template <class T>
T *widget(QDialog *dialog, const char *name)
{
    // Gives null when the dialog has no child of this type and name. The handlers use the result
    // without a check, so the names must match those in the dialog.
    return dialog->findChild<T *>(QLatin1String(name));
}

bool marked(const QWidget *widget)
{
    // Looks for the whole rule as text, so a different space or colour value in the style sheet
    // counts as not marked.
    return widget->styleSheet().contains(QStringLiteral(" QWidget { background: rgb(255, 170, 170);}"));
}

QByteArray json(omForm *form)
{
    return QJsonDocument(form->toJson()).toJson(QJsonDocument::Compact);
}
} // namespace

class tst_SdiObjectsPostCalcs : public QObject
{
    Q_OBJECT

private slots:
    void appendAndReplace();
    void failedSaveIsShown();
    void movesExchangeAndSave();
    void editOfACopyLeavesTheOriginal();
};

void tst_SdiObjectsPostCalcs::appendAndReplace()
{
    PaneFixture f;
    buildReport(f);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    auto *form = static_cast<omFormRes *>(f.pane->formById(8));
    // The object's field names come first, then the final calculations in their order.
    const QStringList used = omFormRes::usedNames(form, f.pane->objById(1));
    QCOMPARE(used, QStringList({"Name", "A", "B", "C"}));

    bool openWhileRunning = false;
    bool usedRefused = false;
    f.seam.expectDialog([&](QDialog *dialog) {
        // Another kind of dialog is rejected at once. The flags then stay false and the checks
        // after the click fail.
        if (!qobject_cast<modalResultFormPostCalc *>(dialog))
            return int(QDialog::Rejected);
        openWhileRunning = f.pane->dialogOpen;
        auto *name = widget<QLineEdit>(dialog, "editName");
        // "Name" is taken by the field of Clients, so the input has to be marked before a free
        // name is typed.
        QTest::keyClicks(name, QStringLiteral("Name"));
        usedRefused = marked(name);
        name->clear();
        QTest::keyClicks(name, QStringLiteral("D"));
        widget<QPlainTextEdit>(dialog, "textFormula")->setPlainText(QStringLiteral("[A]+1"));
        QTest::mouseClick(widget<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
        // The handler returns the result that the click on Save has set, so a refused save is not
        // taken for an accepted one.
        return dialog->result();
    });
    f.pane->btnPostCalcAdd->click();
    QVERIFY(f.seam.allUsed());
    QVERIFY(openWhileRunning);
    QVERIFY(usedRefused);
    QVERIFY(!f.pane->dialogOpen);
    QCOMPARE(names(form), QStringList({"A", "B", "C", "D"}));
    QCOMPARE(form->postCalcs.at(3)->formula, QStringLiteral("[A]+1"));
    QCOMPARE(shown(table(f)), QStringList({"A", "B", "C", "D"}));
    QCOMPARE(selectedRow(table(f)), 3);

    // The append left row 3 selected. It is cleared so that row 1 alone is selected and Edit opens
    // B.
    table(f)->clearSelection();
    table(f)->selectRow(1);
    QString loaded;
    f.seam.expectDialog([&](QDialog *dialog) {
        if (!qobject_cast<modalResultFormPostCalc *>(dialog))
            return int(QDialog::Rejected);
        auto *name = widget<QLineEdit>(dialog, "editName");
        loaded = name->text();
        // The name is not cleared first, so the typed "2" lands behind the loaded "B" and gives
        // "B2".
        QTest::keyClicks(name, QStringLiteral("2"));
        QTest::mouseClick(widget<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
        return dialog->result();
    });
    f.pane->btnPostCalcEdit->click();
    QVERIFY(f.seam.allUsed());
    QCOMPARE(loaded, QStringLiteral("B"));
    QCOMPARE(names(form), QStringList({"A", "B2", "C", "D"}));
    QCOMPARE(selectedRow(table(f)), 1);
    QCOMPARE(storedNames(f), QStringList({"A", "B2", "C", "D"}));
    QVERIFY(f.host.messages.isEmpty());
}

void tst_SdiObjectsPostCalcs::failedSaveIsShown()
{
    PaneFixture f;
    buildReport(f);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    omFormResPostCalc calc;
    calc.name = QStringLiteral("D");
    f.breakSaving();
    // Position -1 appends. Saving is broken for this one call only.
    f.pane->saveFormResultPostCalc(&calc, -1);
    f.mendSaving();
    QCOMPARE(f.host.messages, QStringList({Str::errorSaveStructure()}));
    // The model keeps the change; the table is not refilled.
    QCOMPARE(names(static_cast<omFormRes *>(f.pane->formById(8))), QStringList({"A", "B", "C", "D"}));
    QCOMPARE(shown(table(f)), QStringList({"A", "B", "C"}));
}

void tst_SdiObjectsPostCalcs::movesExchangeAndSave()
{
    PaneFixture f;
    buildReport(f);
    QVERIFY(f.open());
    QVERIFY(f.select(8));
    QTableWidget *calcs = table(f);
    const QByteArray before = f.structureBytes();
    calcs->clearSelection();
    calcs->selectRow(0);
    // Row 0 can't go up and row 2 can't go down, so both clicks must leave the stored bytes as
    // they were.
    f.pane->btnPostCalcUp->click();
    calcs->clearSelection();
    calcs->selectRow(2);
    f.pane->btnPostCalcDown->click();
    QCOMPARE(f.structureBytes(), before);

    // Row 2 is still selected from the refused move, so C changes places with B.
    f.pane->btnPostCalcUp->click();
    QCOMPARE(shown(calcs), QStringList({"A", "C", "B"}));
    QCOMPARE(selectedRow(calcs), 1);
    // Four selected cells are one row. More would mean that the row it left is still selected.
    QCOMPARE(calcs->selectedItems().size(), 4);
    QCOMPARE(storedNames(f), QStringList({"A", "C", "B"}));
    // No new selection is made here: the selection followed C to row 1, so a second click takes it
    // on to row 0.
    f.pane->btnPostCalcUp->click();
    QCOMPARE(shown(calcs), QStringList({"C", "A", "B"}));
    QCOMPARE(storedNames(f), QStringList({"C", "A", "B"}));
}

// A copied form has final calculations of its own.
void tst_SdiObjectsPostCalcs::editOfACopyLeavesTheOriginal()
{
    PaneFixture f;
    buildReport(f);
    QVERIFY(f.open());
    omFormRes copy = omFormRes::copy(*static_cast<omFormRes *>(f.pane->formById(8)));
    // The copy needs an id of its own, and the counter moves on so that the id isn't handed out
    // again.
    copy.id = f.pane->nextObjId++;
    copy.name = QStringLiteral("Report2");
    f.pane->saveForm(&copy, QString());
    // Taken after the copy is saved and before it is edited, so a calculation shared by the two
    // forms would show as a difference in form 8.
    const QByteArray original = json(f.pane->formById(8));
    QVERIFY(f.select(copy.id));
    table(f)->clearSelection();
    table(f)->selectRow(0);
    f.seam.expectDialog([&](QDialog *dialog) {
        widget<QPlainTextEdit>(dialog, "textFormula")->setPlainText(QStringLiteral("[Name]*2"));
        QTest::mouseClick(widget<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
        return dialog->result();
    });
    f.pane->btnPostCalcEdit->click();
    QVERIFY(f.seam.allUsed());
    // Fetched from the pane again, because the local copy is not where the edit is looked for.
    auto *edited = static_cast<omFormRes *>(f.pane->formById(copy.id));
    QCOMPARE(edited->postCalcs.at(0)->formula, QStringLiteral("[Name]*2"));
    QCOMPARE(json(f.pane->formById(8)), original);
    std::unique_ptr<sdiObjects> second = f.reread();
    QVERIFY(second);
    QCOMPARE(static_cast<omFormRes *>(second->formById(8))->postCalcs.at(0)->formula, QStringLiteral("[Name]"));
}

QTEST_MAIN(tst_SdiObjectsPostCalcs)
#include "tst_sdiobjectspostcalcs.moc"

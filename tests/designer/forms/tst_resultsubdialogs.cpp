// The result field, summation source and final calculation dialogs of a
// result form, and the formula menu of their boxes.
#include "core/enums.h"
#include "core/translator.h"
#include "designer/forms/formulaeditmenu.h"
#include "designer/forms/modalresultformcalc.h"
#include "designer/forms/modalresultformfield.h"
#include "designer/forms/modalresultformpostcalc.h"
#include "model/forms/omformres.h"
#include "resources/vekoresources.h"
#include "tests/designer/panefixture.h"
#include "tests/support/gui/clipboardkeeper.h"
#include "tests/support/gui/dialogfixture.h"
#include "widgets/menus/contextmenu.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
// The fragment that marks a refused box. red() searches for it literally, so it has to match the
// dialogs' own text character for character, the leading blank included.
const QString invalidSheet = QStringLiteral(" QWidget { background: rgb(255, 170, 170);}");

// Finds a child at any depth by object name. The result is null when no child has both the name
// and the type T, so T must be the widget's class or one of its bases, as with part<QWidget> in
// dialogsCarryTheirMenus.
template <class T>
T *part(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Looks for the mark anywhere in the sheet, so a widget with further styling still counts as
// marked.
bool red(QWidget *widget)
{
    return widget->styleSheet().contains(invalidSheet);
}

// Sends key events instead of calling setText, so the edit reacts as it does to a user, textEdited
// included. Selecting first makes the typing replace the old text. An empty text needs the Delete
// key, because keyClicks would send nothing and leave the old text in place.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

void clickSave(QWidget *dialog)
{
    QTest::mouseClick(part<QToolButton>(dialog, "ctrl_Save"), Qt::LeftButton);
}

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The ids behind the rows, in row order. An item without data would read 0, which keeps it apart
// from the -1 of an empty item.
QList<int> itemData(const QComboBox *box)
{
    QList<int> ids;
    for (int i = 0; i < box->count(); ++i)
        ids << box->itemData(i).toInt();
    return ids;
}

// A separator would show up here as an empty string, so comparing the whole list also fixes where
// separators may not be.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

// What a dialog emitted, copied at the moment of the signal.
template <class Entry>
struct Emitted {
    int count = 0;
    // A copy by value, so the tests can read it after the slot has returned, whatever becomes of
    // the pointer the signal carried.
    Entry entry;
    // Starts at -2 so that an index that was not delivered differs from -1, the row SourceDialog
    // passes by default.
    int index = -2;
    bool flag = false;
};

// The names a form "Report" uses: the object field Name, the result fields
// Debt and p.Credit, the final calculation Rest.
const QStringList usedNames{"Name", "Debt", "p.Credit", "Rest"};

// One of the two named entries, made by the dialog under test.
struct NamedDialog {
    // Builds one of the two dialogs and counts its saves. An empty loadedName stands for a new
    // entry, and then nothing is loaded. The lambdas capture this, so the object must stay at its
    // address once it is constructed.
    NamedDialog(DialogFixture &f, bool postCalc, const QString &loadedPrefix, const QString &loadedName)
    {
        if (postCalc) {
            auto *d = new modalResultFormPostCalc(&f.host, usedNames);
            QObject::connect(d, &modalResultFormPostCalc::SaveResultPostCalc, [this](omFormResPostCalc *c, int) {
                ++saved;
                savedFullName = c->fullName();
            });
            if (!loadedName.isEmpty()) {
                // This entry dies at the end of the block while the dialog lives on, so the test
                // also depends on setPostCalc not holding on to the pointer.
                omFormResPostCalc stored;
                stored.prefix = loadedPrefix;
                stored.name = loadedName;
                d->setPostCalc(&stored, 0);
            }
            dialog.reset(d);
        } else {
            // The 1 is the result type without a date or period choice. The last argument says
            // that a stored field is being edited, and SaveResultField hands it back as its flag.
            auto *d = new modalResultFormField(&f.host, usedNames, 1, !loadedName.isEmpty());
            QObject::connect(d, &modalResultFormField::SaveResultField, [this](omFormResResField *field, bool) {
                ++saved;
                savedFullName = field->fullName();
            });
            if (!loadedName.isEmpty()) {
                omFormResResField stored;
                stored.prefix = loadedPrefix;
                stored.name = loadedName;
                d->setField(&stored);
            }
            dialog.reset(d);
        }
        dialog->show();
    }
    QLineEdit *name() const { return part<QLineEdit>(dialog.get(), "editName"); }
    QLineEdit *prefix() const { return part<QLineEdit>(dialog.get(), "editPrefix"); }

    // Tests declare this struct after the fixture, so the dialog is destroyed while the host it
    // was built on still exists.
    std::unique_ptr<QDialog> dialog;
    int saved = 0;
    QString savedFullName;
};
} // namespace

class tst_ResultSubDialogs : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs a slot once for each row added by the slot of the same name ending in _data; the
    // _data slots are not run as tests themselves.
    void fullNames_data();
    void fullNames();
    void resultFieldBoxesByType_data();
    void resultFieldBoxesByType();
    void dateConditionsInEnglish();
    void resultFieldLoadsAndSaves_data();
    void resultFieldLoadsAndSaves();
    void cancelLeavesTheLoadedEntries();
    void postCalcLoadsAndSaves_data();
    void postCalcLoadsAndSaves();
    void sourceObjects();
    void sourceWithoutObjects();
    void sourceRefusals_data();
    void sourceRefusals();
    void sourceSaves();
    void sourceDateCondition_data();
    void sourceDateCondition();
    void formulaMenu_data();
    void formulaMenu();
    void formulaMenuPlaces_data();
    void formulaMenuPlaces();
    void dialogsCarryTheirMenus();
};

// Result fields and final calculations are looked up by full name in
// formulas: another entry's full name is refused, the own one passes.
void tst_ResultSubDialogs::fullNames_data()
{
    QTest::addColumn<bool>("postCalc");
    QTest::addColumn<QString>("loadedPrefix");
    QTest::addColumn<QString>("loadedName"); // empty: a new entry
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("saved"); // empty: refused
    // Both dialogs get the same rows, as they follow one naming rule. The kind at the start of the
    // row name tells which of them failed.
    for (bool postCalc : {false, true}) {
        const QByteArray kind = postCalc ? "final calculation: " : "result field: ";
        QTest::newRow(kind + "object field") << postCalc << "" << "" << "" << "Name" << true << "";
        QTest::newRow(kind + "result field") << postCalc << "" << "" << "" << "Debt" << true << "";
        QTest::newRow(kind + "final calculation") << postCalc << "" << "" << "" << "Rest" << true << "";
        // The clash is found on the joined name: "p." and "Credit" give "p.Credit", which is in
        // usedNames, while "Credit" alone is not.
        QTest::newRow(kind + "by prefix") << postCalc << "" << "" << "p." << "Credit" << true << "";
        QTest::newRow(kind + "other prefix") << postCalc << "" << "" << "q." << "Credit" << false << "q.Credit";
        // Blanks are trimmed before the check, so this counts as an empty name and is refused.
        QTest::newRow(kind + "blanks") << postCalc << "" << "" << "" << "   " << true << "";
        // Prefix and name are trimmed one by one. Trimming just the joined text would leave the
        // inner blanks of " x.  Sum " in place.
        QTest::newRow(kind + "trimmed") << postCalc << "" << "" << " x. " << " Sum " << false << "x.Sum";
        // "p.Credit" is in usedNames and passes here because it is the name the entry was loaded
        // with.
        QTest::newRow(kind + "own name") << postCalc << "p." << "Credit" << "p." << "Credit" << false << "p.Credit";
        // Loading an entry frees its own name and no other: "Debt" still belongs to another entry.
        QTest::newRow(kind + "own loaded, other typed") << postCalc << "p." << "Credit" << "" << "Debt" << true
                                                        << "";
    }
}

void tst_ResultSubDialogs::fullNames()
{
    QFETCH(bool, postCalc);
    QFETCH(QString, loadedPrefix);
    QFETCH(QString, loadedName);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(bool, marked);
    QFETCH(QString, saved);
    DialogFixture f;
    NamedDialog d(f, postCalc, loadedPrefix, loadedName);
    // Nothing is marked before typing, neither a loaded name that is in usedNames nor the still
    // empty name of a new entry.
    QVERIFY(!red(d.name()));
    // The prefix goes in first, so the mark read after the name is typed belongs to the finished
    // full name.
    typeInto(d.prefix(), prefix);
    typeInto(d.name(), name);
    QCOMPARE(red(d.name()), marked);
    // The mark sits on the name box even when the prefix takes part in the clash.
    QVERIFY(!red(d.prefix()));
    clickSave(d.dialog.get());
    QCOMPARE(d.saved, saved.isEmpty() ? 0 : 1);
    QCOMPARE(d.savedFullName, saved);
    // A refused save does not finish the dialog, and the result of an unfinished QDialog is 0, the
    // value of Rejected.
    QCOMPARE(d.dialog->result(), int(saved.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
    // Checked again after Save, since a refusal has to leave the mark standing.
    QCOMPARE(red(d.name()), saved.isEmpty());
}

void tst_ResultSubDialogs::resultFieldBoxesByType_data()
{
    QTest::addColumn<int>("resultType");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("periods");
    QTest::addColumn<bool>("loaded"); // a stored field with condition 3 and range 2
    QTest::addColumn<int>("pick");    // the row chosen in the enabled box, -1 none
    QTest::addColumn<int>("dateSign");
    QTest::addColumn<int>("periodMode");
    const QStringList dates{"allN", "up to date", "by date", "after date", "from the date"};
    const QStringList periods{"before the beginning of period", "until the end of period", "for period"};
    // A new field is saved with 1 for both values, although for a total neither box has an item to
    // take them from.
    QTest::newRow("total, new") << 1 << QStringList() << QStringList() << false << -1 << 1 << 1;
    // With both boxes disabled the loaded 3 and 2 come back unchanged; reading the empty boxes on
    // save would lose them.
    QTest::newRow("total keeps what was loaded") << 1 << QStringList() << QStringList() << true << -1 << 3 << 2;
    QTest::newRow("for date, new") << 2 << dates << QStringList() << false << -1 << 1 << 1;
    // Row 3 of the date box holds the id 4, so dateSign becomes 4. The period box plays no part
    // for this type, and the loaded 2 stays.
    QTest::newRow("for date, after date") << 2 << dates << QStringList() << true << 3 << 4 << 2;
    QTest::newRow("for period, new") << 3 << QStringList() << periods << false << -1 << 1 << 1;
    // The reverse case: row 2 of the period box holds 3, so periodMode changes from 2 to 3 and the
    // loaded dateSign 3 stays.
    QTest::newRow("for period, for period") << 3 << QStringList() << periods << true << 2 << 3 << 3;
}

void tst_ResultSubDialogs::resultFieldBoxesByType()
{
    QFETCH(int, resultType);
    QFETCH(QStringList, dates);
    QFETCH(QStringList, periods);
    QFETCH(bool, loaded);
    QFETCH(int, pick);
    QFETCH(int, dateSign);
    QFETCH(int, periodMode);
    DialogFixture f;
    modalResultFormField dialog(&f.host, {}, resultType, loaded);
    auto *boxDate = part<QComboBox>(&dialog, "boxDate");
    auto *boxPeriod = part<QComboBox>(&dialog, "boxPeriod");
    // The box that does not fit the type is empty as well as disabled, so both its items and its
    // state are compared.
    QCOMPARE(items(boxDate), dates);
    QCOMPARE(items(boxPeriod), periods);
    QCOMPARE(boxDate->isEnabled(), resultType == 2);
    QCOMPARE(boxPeriod->isEnabled(), resultType == 3);
    QCOMPARE(part<QLabel>(&dialog, "labelDate")->isEnabled(), resultType == 2);
    QCOMPARE(part<QLabel>(&dialog, "labelPeriod")->isEnabled(), resultType == 3);
    QCOMPARE(part<QLabel>(&dialog, "labelCalculate")->isEnabled(), resultType != 1);
    // The ids run from 1, one more than the row, so mixing up row and id shows in the saved
    // values.
    if (resultType == 2)
        QCOMPARE(itemData(boxDate), QList<int>({1, 2, 3, 4, 5}));
    if (resultType == 3)
        QCOMPARE(itemData(boxPeriod), QList<int>({1, 2, 3}));
    // Both ways give the entry a name, without which Save would be refused and no signal would
    // come.
    if (loaded) {
        omFormResResField stored;
        stored.name = QStringLiteral("Sum");
        stored.dateSign = 3;
        stored.periodMode = 2;
        dialog.setField(&stored);
    } else {
        typeInto(part<QLineEdit>(&dialog, "editName"), QStringLiteral("Sum"));
    }
    // The rows of type 1 have no enabled box and pass -1, so the choice between the two boxes
    // matters for types 2 and 3 alone.
    if (pick >= 0)
        (resultType == 2 ? boxDate : boxPeriod)->setCurrentIndex(pick);

    Emitted<omFormResResField> seen;
    connect(&dialog, &modalResultFormField::SaveResultField, [&](omFormResResField *field, bool edit) {
        ++seen.count;
        seen.entry = *field;
        seen.flag = edit;
    });
    clickSave(&dialog);
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.flag, loaded);
    // The stored field was given no id above, so -1 is expected for a loaded field as well as for
    // a new one.
    QCOMPARE(seen.entry.id, -1);
    QCOMPARE(seen.entry.dateSign, dateSign);
    QCOMPARE(seen.entry.periodMode, periodMode);
}

// The dictionary key "allN" reads "all".
void tst_ResultSubDialogs::dateConditionsInEnglish()
{
    vekoInitResources();
    // The language has to be set before the dialog is built, because the item texts are read right
    // after its constructor. resultFieldBoxesByType makes no Translator and expects the bare key
    // "allN".
    Translator english(QStringLiteral("en"));
    english.setLanguages();
    DialogFixture f;
    modalResultFormField dialog(&f.host, {}, 2, false);
    auto *boxDate = part<QComboBox>(&dialog, "boxDate");
    QCOMPARE(boxDate->itemText(0), QStringLiteral("all"));
    QCOMPARE(boxDate->count(), 5);
}

void tst_ResultSubDialogs::resultFieldLoadsAndSaves_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("checked"); // empty: none
    QTest::addColumn<int>("savedTotal");
    QTest::newRow("none") << 0 << "radio_TotalNo" << 0;
    QTest::newRow("at the bottom") << 1 << "radio_TotalAtBottom" << 1;
    QTest::newRow("additional row") << 2 << "radio_TotalAddRow" << 2;
    // No button stands for 7, so none is checked, and Save then writes 0 instead of carrying the 7
    // along.
    QTest::newRow("out of range") << 7 << "" << 0;
}

void tst_ResultSubDialogs::resultFieldLoadsAndSaves()
{
    QFETCH(int, total);
    QFETCH(QString, checked);
    QFETCH(int, savedTotal);
    DialogFixture f;
    modalResultFormField dialog(&f.host, usedNames, 2, true);
    omFormResResField stored;
    stored.id = 3;
    stored.prefix = QStringLiteral("p.");
    stored.name = QStringLiteral("Credit");
    stored.decimals = 4;
    stored.inList = false;
    stored.total = total;
    stored.dateSign = 5;
    // One source is attached so that the size compared after Save shows that the list survives the
    // round trip.
    stored.calcs << omFormResResFieldCalc::Ptr(new omFormResResFieldCalc);
    dialog.setField(&stored);
    QCOMPARE(part<QLineEdit>(&dialog, "editPrefix")->text(), QStringLiteral("p."));
    QCOMPARE(part<QLineEdit>(&dialog, "editName")->text(), QStringLiteral("Credit"));
    auto *decimals = part<QSpinBox>(&dialog, "spinDecimals");
    QCOMPARE(decimals->value(), 4);
    QVERIFY(part<QPushButton>(&dialog, "radio_InListHide")->isChecked());
    QVERIFY(!part<QPushButton>(&dialog, "radio_InListShow")->isChecked());
    // For the out of range row the expected name is empty and equals none of the three, which
    // demands that all buttons are unchecked.
    for (const char *name : {"radio_TotalNo", "radio_TotalAtBottom", "radio_TotalAddRow"})
        QCOMPARE(part<QPushButton>(&dialog, name)->isChecked(), checked == QLatin1String(name));
    QCOMPARE(part<QComboBox>(&dialog, "boxDate")->currentData().toInt(), 5);
    // The loaded name "p.Credit" is in usedNames, yet loading it does not mark the box.
    QVERIFY(!red(part<QLineEdit>(&dialog, "editName")));

    // The decimals stop at 8.
    decimals->selectAll();
    // Typing and setValue are two separate ways to exceed the maximum. A typed 9 may be refused or
    // corrected, so the check asks just for a value within the limit.
    QTest::keyClicks(decimals, QStringLiteral("9"));
    QVERIFY(decimals->value() <= 8);
    // QSpinBox clamps to its maximum, so 12 becomes 8. This 8, not the loaded 4, is what the saved
    // entry must hold further down.
    decimals->setValue(12);
    QCOMPARE(decimals->value(), 8);

    Emitted<omFormResResField> seen;
    connect(&dialog, &modalResultFormField::SaveResultField, [&](omFormResResField *field, bool edit) {
        ++seen.count;
        seen.entry = *field;
        seen.flag = edit;
    });
    clickSave(&dialog);
    QCOMPARE(seen.count, 1);
    QVERIFY(seen.flag);
    QCOMPARE(seen.entry.id, 3);
    QCOMPARE(seen.entry.decimals, 8);
    QVERIFY(!seen.entry.inList);
    QCOMPARE(seen.entry.total, savedTotal);
    QCOMPARE(seen.entry.dateSign, 5);
    QCOMPARE(seen.entry.calcs.size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// The dialogs work on copies: what was typed before Cancel reaches nothing.
void tst_ResultSubDialogs::cancelLeavesTheLoadedEntries()
{
    DialogFixture f;
    omFormResResField field;
    field.name = QStringLiteral("Debt");
    omFormResPostCalc calc;
    calc.name = QStringLiteral("Rest");
    calc.formula = QStringLiteral("[Debt]");
    int emitted = 0;
    {
        // The block destroys the dialog before the entries are compared at the end, so a write
        // made while it closes or is destroyed would show up too.
        modalResultFormField dialog(&f.host, usedNames, 1, true);
        dialog.setField(&field);
        connect(&dialog, &modalResultFormField::SaveResultField, [&] { ++emitted; });
        typeInto(part<QLineEdit>(&dialog, "editName"), QStringLiteral("Other"));
        // Changes a second value besides the name; total must still be 0 afterwards.
        part<QPushButton>(&dialog, "radio_TotalAtBottom")->click();
        QTest::mouseClick(part<QToolButton>(&dialog, "ctrl_Cancel"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    {
        modalResultFormPostCalc dialog(&f.host, usedNames);
        dialog.setPostCalc(&calc, 1);
        connect(&dialog, &modalResultFormPostCalc::SaveResultPostCalc, [&] { ++emitted; });
        typeInto(part<QLineEdit>(&dialog, "editName"), QStringLiteral("Other"));
        part<QPlainTextEdit>(&dialog, "textFormula")->setPlainText(QStringLiteral("1"));
        QTest::mouseClick(part<QToolButton>(&dialog, "ctrl_Cancel"), Qt::LeftButton);
    }
    QCOMPARE(emitted, 0);
    QCOMPARE(field.name, QStringLiteral("Debt"));
    QCOMPARE(field.total, 0);
    QCOMPARE(calc.name, QStringLiteral("Rest"));
    QCOMPARE(calc.formula, QStringLiteral("[Debt]"));
}

void tst_ResultSubDialogs::postCalcLoadsAndSaves_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("click"); // empty: keep
    QTest::addColumn<int>("savedTotal");
    QTest::newRow("none") << 0 << "radio_TotalNo" << "" << 0;
    QTest::newRow("at the bottom") << 1 << "radio_TotalAtBottom" << "" << 1;
    QTest::newRow("additional row") << 2 << "radio_TotalAddRow" << "" << 2;
    // Here a value without a button shows as "none", whereas modalResultFormField checks no button
    // for it. Both dialogs save 0.
    QTest::newRow("out of range shows none") << 5 << "radio_TotalNo" << "" << 0;
    QTest::newRow("changed to the bottom") << 2 << "radio_TotalAddRow" << "radio_TotalAtBottom" << 1;
}

void tst_ResultSubDialogs::postCalcLoadsAndSaves()
{
    QFETCH(int, total);
    QFETCH(QString, checked);
    QFETCH(QString, click);
    QFETCH(int, savedTotal);
    DialogFixture f;
    modalResultFormPostCalc dialog(&f.host, usedNames);
    omFormResPostCalc stored;
    stored.id = 7;
    stored.name = QStringLiteral("Rest");
    stored.decimals = 2;
    stored.total = total;
    stored.formula = QStringLiteral("[Debt]-[p.Credit]");
    // The 2 is the entry's row with the caller. The dialog passes it back through
    // SaveResultPostCalc, so the caller can tell which entry to replace.
    dialog.setPostCalc(&stored, 2);
    for (const char *name : {"radio_TotalNo", "radio_TotalAtBottom", "radio_TotalAddRow"})
        QCOMPARE(part<QPushButton>(&dialog, name)->isChecked(), checked == QLatin1String(name));
    QCOMPARE(part<QSpinBox>(&dialog, "spinDecimals")->value(), 2);
    QCOMPARE(part<QSpinBox>(&dialog, "spinDecimals")->maximum(), 8);
    auto *formula = part<QPlainTextEdit>(&dialog, "textFormula");
    QCOMPARE(formula->toPlainText(), stored.formula);
    // The byte array from toLatin1 lives until the end of the whole statement, which covers the
    // lookup by its pointer.
    if (!click.isEmpty())
        part<QPushButton>(&dialog, click.toLatin1().constData())->click();
    // The blanks and the line break at both ends are trimmed on save, so "[Debt]*2" is expected in
    // the entry.
    formula->setPlainText(QStringLiteral("  [Debt]*2 \n"));

    Emitted<omFormResPostCalc> seen;
    connect(&dialog, &modalResultFormPostCalc::SaveResultPostCalc, [&](omFormResPostCalc *calc, int index) {
        ++seen.count;
        seen.entry = *calc;
        seen.index = index;
    });
    clickSave(&dialog);
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.index, 2);
    QCOMPARE(seen.entry.id, 7);
    QCOMPARE(seen.entry.total, savedTotal);
    QCOMPARE(seen.entry.formula, QStringLiteral("[Debt]*2"));
    QCOMPARE(seen.entry.decimals, 2);
}

namespace {
// Clients (1) with Name; Orders (2) linking Clients twice, one way through a
// field link, with an amount, a calculated total and a text; Goods (4)
// without a link to Clients; object 0, a link object (6) and, under the full name
// "Orders" again, object 5, which is listed beside object 2.
void buildSources(PaneFixture &f, bool withTwin = true)
{
    omObject *clients = f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    omObject *orders = f.project.addObject(2, QStringLiteral("Orders"));
    // addLink takes the field's id and then the id of the object it points to: Client is field 1
    // and Payer field 5, both linking object 1.
    f.project.addLink(orders, 1, 1, QStringLiteral("Client"));
    f.project.addField(orders, Enums::FT_Number, 2, QStringLiteral("Amount"));
    f.project.addField(orders, Enums::FT_Calc, 3, QStringLiteral("Total"));
    // A text cannot be summed, so Note must stay out of the summation list, while the calculated
    // Total is offered.
    f.project.addField(orders, Enums::FT_Text, 4, QStringLiteral("Note"));
    f.project.addLink(orders, 5, 1, QStringLiteral("Payer"));
    omObject *goods = f.project.addObject(4, QStringLiteral("Goods"));
    // Goods has a number to sum, so the missing link is the one thing Save can refuse it for.
    f.project.addField(goods, Enums::FT_Number, 1, QStringLiteral("Price"));
    // Object 0 gets a number field and must still be absent from the object box.
    f.project.addField(f.project.addObject(0, QStringLiteral("~Objects and forms")), Enums::FT_Number, 1);
    omObject *bridge = f.project.addObject(6, QStringLiteral("Bridge"));
    // Type 2 makes it a link object, which the object box leaves out. sourceWithoutObjects relies
    // on the same value.
    bridge->type = 2;
    if (!withTwin)
        return;
    // The fields differ from those of object 2, so the lists a test sees tell which of the two
    // namesakes was taken.
    omObject *twin = f.project.addObject(5, QStringLiteral("Orders"));
    f.project.addLink(twin, 1, 1, QStringLiteral("Buyer"));
    f.project.addField(twin, Enums::FT_Number, 2, QStringLiteral("Sum"));
}

struct SourceDialog {
    // Opens the source dialog for object 1, Clients, and the result field with id 3, which
    // SaveResultCalc hands back as its first argument. The signal is connected before setCalc, so
    // a save set off by loading would be counted. The row has an effect just when a stored source
    // is given.
    SourceDialog(PaneFixture &f, bool dateFlag, const omFormResResFieldCalc *stored = nullptr, int row = -1)
        : dialog(f.pane.get(), 1, 3, dateFlag)
    {
        QObject::connect(&dialog, &modalResultFormCalc::SaveResultCalc,
                         [this](int resFieldId, omFormResResFieldCalc *calc, int index) {
                             ++seen.count;
                             seen.entry = *calc;
                             seen.index = index;
                             fieldId = resFieldId;
                         });
        if (stored)
            dialog.setCalc(stored, row);
    }
    QComboBox *box(const char *name) { return part<QComboBox>(&dialog, name); }
    // findText returns the first match, so "Orders" means object 2 even when object 5 has the same
    // name; the twin is reached through chooseId. A text or id that is not found gives -1 and
    // leaves the box without a current item.
    void choose(const char *name, const QString &text) { box(name)->setCurrentIndex(box(name)->findText(text)); }
    void chooseId(const char *name, int id) { box(name)->setCurrentIndex(box(name)->findData(id)); }

    modalResultFormCalc dialog;
    Emitted<omFormResResFieldCalc> seen;
    int fieldId = -1;
};
} // namespace

void tst_ResultSubDialogs::sourceObjects()
{
    PaneFixture f;
    buildSources(f);
    QVERIFY(f.open());
    SourceDialog d(f, false);
    // Two objects of one full name keep an item each, in structure order.
    QCOMPARE(items(d.box("boxObject")), QStringList({"", "Clients", "Goods", "Orders", "Orders"}));
    // The ids identify the two equal texts: 2 and then 5. Objects 0 and 6 are missing, and Goods
    // (4) stands before Orders (2), so the rows do not follow the ids.
    QCOMPARE(itemData(d.box("boxObject")), QList<int>({-1, 1, 4, 2, 5}));
    QVERIFY(items(d.box("boxField")).isEmpty());

    // By id, because choosing by the text "Orders" would select object 2.
    d.chooseId("boxObject", 5);
    QCOMPARE(items(d.box("boxField")), QStringList({"Buyer"}));
    QCOMPARE(items(d.box("boxSumField")), QStringList({"", "Sum"}));
    // The summation list opens with an empty item worth -1, since a source may go without that
    // field. The link list has no such item, as a link is required.
    QCOMPARE(itemData(d.box("boxSumField")), QList<int>({-1, 2}));

    // A stored source shows its own object, not its namesake.
    omFormResResFieldCalc stored;
    stored.objId = 2;
    SourceDialog first(f, false, &stored);
    QCOMPARE(first.box("boxObject")->currentData().toInt(), 2);
    QCOMPARE(items(first.box("boxField")), QStringList({"Client", "Payer"}));

    PaneFixture g;
    // Without the twin "Orders" is unique, so the choice by text below is unambiguous.
    buildSources(g, false);
    QVERIFY(g.open());
    SourceDialog other(g, false);
    other.choose("boxObject", QStringLiteral("Orders"));
    QCOMPARE(items(other.box("boxField")), QStringList({"Client", "Payer"}));
    QCOMPARE(items(other.box("boxSumField")), QStringList({"", "Amount", "Total"}));

    // The empty item clears both lists; Save then stops at the summation field.
    other.box("boxObject")->setCurrentIndex(0);
    QVERIFY(items(other.box("boxField")).isEmpty());
    QVERIFY(items(other.box("boxSumField")).isEmpty());
    // A cleared summation box has no current item at all. That is refused, unlike its empty item,
    // which sourceSaves stores as -1.
    clickSave(&other.dialog);
    QCOMPARE(other.seen.count, 0);
    QVERIFY(red(other.box("boxSumField")));
    QVERIFY(!red(other.box("boxObject")));
    other.choose("boxObject", QStringLiteral("Orders"));
    // Row 1 is Amount; picking a field takes the mark away.
    other.box("boxSumField")->setCurrentIndex(1);
    QVERIFY(!red(other.box("boxSumField")));
}

void tst_ResultSubDialogs::sourceWithoutObjects()
{
    PaneFixture f;
    // With the link object as the sole object the box has no items, not even the empty one that a
    // filled list starts with.
    f.project.addObject(6, QStringLiteral("Bridge"))->type = 2;
    QVERIFY(f.open());
    SourceDialog d(f, true);
    QCOMPARE(d.box("boxObject")->count(), 0);
    clickSave(&d.dialog);
    QCOMPARE(d.seen.count, 0);
    // With no object to choose the object box itself is marked; in sourceObjects, where the empty
    // item was chosen, the mark goes to the summation box.
    QVERIFY(red(d.box("boxObject")));
    QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
}

void tst_ResultSubDialogs::sourceRefusals_data()
{
    QTest::addColumn<int>("storedObject"); // -1: a new source
    QTest::addColumn<QString>("object");   // chosen after loading; empty: none
    QTest::addColumn<QString>("marked");   // empty: saved
    // Object 99 does not exist, so the empty item is shown and both field lists are empty. The
    // summation box alone is marked: it is checked before the link field, and Save stops at the
    // first refusal.
    QTest::newRow("object gone") << 99 << "" << "boxSumField";
    QTest::newRow("object gone, another chosen") << 99 << "Orders" << "";
    // Price fills the summation list, so that check passes and the empty link list is what stops
    // Save.
    QTest::newRow("no link to the form's object") << -1 << "Goods" << "boxField";
    QTest::newRow("linked") << -1 << "Orders" << "";
}

void tst_ResultSubDialogs::sourceRefusals()
{
    QFETCH(int, storedObject);
    QFETCH(QString, object);
    QFETCH(QString, marked);
    PaneFixture f;
    buildSources(f);
    QVERIFY(f.open());
    omFormResResFieldCalc stored;
    stored.objId = storedObject;
    stored.linkFieldId = 1;
    stored.sumFieldId = 2;
    // For a new source the entry filled above is not passed in, so its link and summation ids have
    // no influence on those rows.
    SourceDialog d(f, false, storedObject == -1 ? nullptr : &stored, 0);
    if (storedObject != -1) {
        // Row 0 is the empty item: an id that is gone must not turn into some other object.
        QCOMPARE(d.box("boxObject")->currentIndex(), 0);
        QVERIFY(items(d.box("boxField")).isEmpty() && items(d.box("boxSumField")).isEmpty());
    }
    if (!object.isEmpty())
        d.choose("boxObject", object);
    clickSave(&d.dialog);
    // With an empty marked value the comparison is false for each name, so a saved source must
    // leave all three boxes unmarked.
    for (const char *name : {"boxObject", "boxField", "boxSumField"})
        QCOMPARE(red(d.box(name)), marked == QLatin1String(name));
    QCOMPARE(d.seen.count, marked.isEmpty() ? 1 : 0);
    if (marked.isEmpty()) {
        // No id written is that of a missing item; the first "Orders" is object 2.
        QCOMPARE(d.seen.entry.objId, 2);
        // Field 1 is Client, the first of the two links of Orders, which is taken when the user
        // picks none.
        QCOMPARE(d.seen.entry.linkFieldId, 1);
    }
    // Another object takes the marks of the object and the link field away.
    d.choose("boxObject", QStringLiteral("Clients"));
    // boxSumField is not compared here; sourceObjects covers how its mark goes away.
    QVERIFY(!red(d.box("boxField")) && !red(d.box("boxObject")));
}

void tst_ResultSubDialogs::sourceSaves()
{
    PaneFixture f;
    buildSources(f, false);
    QVERIFY(f.open());
    omFormResResFieldCalc stored;
    stored.objId = 2;
    // Payer (5) and Total (3) are each the last item of their list, so the boxes show them just
    // when the stored ids are followed; a default to the first row would fail.
    stored.linkFieldId = 5;
    stored.sumFieldId = 3;
    stored.plus = false;
    stored.condition = QStringLiteral("[Amount]>1");
    SourceDialog d(f, false, &stored, 4);
    QCOMPARE(d.box("boxObject")->currentText(), QStringLiteral("Orders"));
    QCOMPARE(d.box("boxField")->currentText(), QStringLiteral("Payer"));
    QCOMPARE(d.box("boxSumField")->currentText(), QStringLiteral("Total"));
    QVERIFY(part<QPushButton>(&d.dialog, "radio_OperationMinus")->isChecked());
    auto *condition = part<QPlainTextEdit>(&d.dialog, "editConditionByValue");
    QCOMPARE(condition->toPlainText(), QStringLiteral("[Amount]>1"));

    d.box("boxSumField")->setCurrentIndex(0); // no summation field
    part<QPushButton>(&d.dialog, "radio_OperationPlus")->click();
    condition->setPlainText(QStringLiteral(" [Amount]>2 "));
    clickSave(&d.dialog);
    QCOMPARE(d.seen.count, 1);
    // The 3 is the result field id that SourceDialog gave to the constructor, while the index 4 is
    // the row that went in with setCalc.
    QCOMPARE(d.fieldId, 3);
    QCOMPARE(d.seen.index, 4);
    QCOMPARE(d.seen.entry.objId, 2);
    QCOMPARE(d.seen.entry.linkFieldId, 5);
    QCOMPARE(d.seen.entry.sumFieldId, -1);
    QVERIFY(d.seen.entry.plus);
    QCOMPARE(d.seen.entry.condition, QStringLiteral("[Amount]>2"));
    QCOMPARE(stored.condition, QStringLiteral("[Amount]>1")); // the dialog worked on a copy
}

void tst_ResultSubDialogs::sourceDateCondition_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("typed"); // empty: nothing typed
    QTest::addColumn<QString>("saved");
    // The box is disabled and empty in this case, so writing its text back on Save would wipe the
    // stored "[Day]".
    QTest::newRow("flag off keeps the stored condition") << false << "" << "[Day]";
    QTest::newRow("flag on, unchanged") << true << "" << "[Day]";
    QTest::newRow("flag on, edited") << true << " [Client.Since] " << "[Client.Since]";
    // A single blank counts as typed for this test, because it is not empty, and is trimmed to an
    // empty condition on save. An empty string in this column would mean that the box is left
    // alone.
    QTest::newRow("flag on, emptied") << true << " " << "";
}

void tst_ResultSubDialogs::sourceDateCondition()
{
    QFETCH(bool, flag);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    PaneFixture f;
    buildSources(f);
    QVERIFY(f.open());
    omFormResResFieldCalc stored;
    // The twin links Clients through its field 1, Buyer. No summation field is set here, and the
    // source can still be saved.
    stored.objId = 5;
    stored.linkFieldId = 1;
    stored.dateField = QStringLiteral("[Day]");
    SourceDialog d(f, flag, &stored, 0);
    auto *date = part<QLineEdit>(&d.dialog, "editDate");
    QCOMPARE(date->isEnabled(), flag);
    QCOMPARE(part<QLabel>(&d.dialog, "labelDate")->isEnabled(), flag);
    // With the flag off the stored condition is not displayed, although it is kept.
    QCOMPARE(date->text(), flag ? QStringLiteral("[Day]") : QString());
    if (!typed.isEmpty())
        date->setText(typed);
    clickSave(&d.dialog);
    QCOMPARE(d.seen.count, 1);
    QCOMPARE(d.seen.entry.dateField, saved);
}

void tst_ResultSubDialogs::formulaMenu_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from"); // selection start, -1 none (cursor at the end)
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("clipboardAfter");
    for (bool plain : {false, true}) {
        const QByteArray kind = plain ? "plain text: " : "line edit: ";
        // Selection 2, 1 is the "x". The clipboard is empty before and after, so the brackets must
        // not be put in by way of the clipboard.
        QTest::newRow(kind + "brackets around x") << plain << "Square brackets [ ]" << "a x b" << 2 << 1 << ""
                                                  << "a [x] b" << "";
        QTest::newRow(kind + "brackets, nothing selected") << plain << "Square brackets [ ]" << "ab" << -1 << 0 << ""
                                                           << "ab[]" << "";
        // Selection 4, 3 is "two", which the pasted text replaces; pasting leaves the clipboard as
        // it was.
        QTest::newRow(kind + "paste replaces") << plain << "Paste" << "one two" << 4 << 3 << "[Sum]"
                                               << "one [Sum]" << "[Sum]";
        // The "%1" has to arrive as it is. It would be altered if the pasted text were used as a
        // pattern for QString::arg.
        QTest::newRow(kind + "paste at the cursor") << plain << "Paste" << "ab" << -1 << 0 << "%1" << "ab%1" << "%1";
        QTest::newRow(kind + "copy") << plain << "Copy" << "one two" << 0 << 3 << "old" << "one two" << "one";
        // Copying without a selection empties the clipboard; the "old" text does not stay.
        QTest::newRow(kind + "copy of nothing") << plain << "Copy" << "one" << -1 << 0 << "old" << "one" << "";
    }
    // Plain text alone, as a line edit has no lines. A QTextCursor separates paragraphs with
    // U+2029 in its selected text, and the clipboard must get a line break instead.
    QTest::newRow("plain text: copy across lines") << true << "Copy" << "a\nb" << 0 << 3 << "" << "a\nb" << "a\nb";
}

void tst_ResultSubDialogs::formulaMenu()
{
    QFETCH(bool, plain);
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, result);
    QFETCH(QString, clipboardAfter);
    ClipboardKeeper keeper;
    QApplication::clipboard()->setText(clipboardBefore);
    // Declared before its children and the menu, so these are destroyed first and the widget does
    // not delete objects that live on the stack.
    QWidget dialog;
    QLineEdit line(&dialog);
    QPlainTextEdit box(&dialog);
    // The line edit's constructor takes a flag for "Select all". It is true here because the
    // second half of the test triggers that action.
    std::unique_ptr<formulaEditMenu> menu(plain ? new formulaEditMenu(&box, &dialog)
                                                : new formulaEditMenu(&line, true, &dialog));
    if (plain) {
        box.setPlainText(text);
        QTextCursor cursor = box.textCursor();
        // setPlainText leaves the cursor at the start, so the end has to be set for -1. Otherwise
        // this sets the anchor, and the move with KeepAnchor selects from there: 4 and then 4 + 3
        // = 7 covers "two".
        cursor.setPosition(from < 0 ? text.size() : from);
        if (from >= 0)
            cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
    } else {
        // setText already puts a line edit's cursor at the end, so nothing is needed for -1.
        line.setText(text);
        if (from >= 0)
            line.setSelection(from, length);
    }
    QAction *action = nullptr;
    for (QAction *candidate : menu->menu()->actions())
        if (candidate->text() == entry)
            action = candidate;
    // Stops with a failure when no action has the text, before the null pointer is used.
    QVERIFY(action);
    action->trigger();
    QCOMPARE(plain ? box.toPlainText() : line.text(), result);
    QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
    // A menu switches the context menu policy of its own box and leaves the other box alone.
    QCOMPARE(box.contextMenuPolicy() == Qt::CustomContextMenu, plain);
    QCOMPARE(line.contextMenuPolicy() == Qt::CustomContextMenu, !plain);

    // Select all takes the whole text; a function needs its action.
    for (QAction *candidate : menu->menu()->actions())
        if (candidate->text() == QLatin1String("Select all"))
            candidate->trigger();
    // The paragraph separators of selectedText are turned into line breaks, or "a\nb" would not
    // match.
    QCOMPARE(plain ? box.textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n') : line.selectedText(),
             result);
    // Without an action the call must change nothing, even though the whole text is selected and
    // could be replaced.
    menu->insertFunction(nullptr);
    QCOMPARE(plain ? box.toPlainText() : line.text(), result);
    QAction function(QStringLiteral("SQRT"));
    menu->insertFunction(&function);
    // The selection made by "Select all" is wrapped by the function: "ab[]" becomes
    // "[SQRT(ab[])]". A result holding "%1" is fine here, as one arg call does not look into the
    // text it inserts.
    QCOMPARE(plain ? box.toPlainText() : line.text(), QStringLiteral("[SQRT(%1)]").arg(result));
}

void tst_ResultSubDialogs::formulaMenuPlaces_data()
{
    QTest::addColumn<bool>("plain");
    QTest::newRow("line edit") << false;
    QTest::newRow("plain text") << true;
}

// The menu opens at the request's point, lowered by half the box's height
// (line edit) or half the text cursor's height (plain text).
void tst_ResultSubDialogs::formulaMenuPlaces()
{
    QFETCH(bool, plain);
    QWidget dialog;
    dialog.resize(400, 300);
    QLineEdit line(&dialog);
    line.setGeometry(10, 10, 200, 31);
    QPlainTextEdit box(&dialog);
    box.setGeometry(10, 60, 300, 150);
    dialog.show();
    // The position on the screen and the size of the text cursor are settled once the window is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    formulaEditMenu menu(&box, &dialog);
    formulaEditMenu lineMenu(&line, false, &dialog);
    formulaEditMenu &used = plain ? menu : lineMenu;
    QWidget *target = plain ? static_cast<QWidget *>(&box) : static_cast<QWidget *>(&line);
    // Halves are whole numbers: the line edit is 31 high, so its menu is lowered by 15, and the
    // request at (7, 5) opens at (7, 20) within the edit.
    const int lowered = plain ? box.cursorRect().height() / 2 : line.height() / 2;
    // With 0 the comparisons below would pass even if the menu were not lowered.
    QVERIFY(lowered > 0);
    const QPoint pos(7, 5);
    QCOMPARE(used.popupPoint(pos), target->mapToGlobal(pos) + QPoint(0, lowered));
    used.popup(pos);
    QVERIFY(used.menu()->isVisible());
    // The menu's real position is compared as well as the computed one. QMenu shifts a menu that
    // would not fit on the screen, so the window must leave room for it.
    QCOMPARE(used.menu()->pos(), target->mapToGlobal(pos) + QPoint(0, lowered));
    // An open popup grabs the input, so it is closed before the test goes on.
    used.menu()->close();
    // A line edit's menu may go without "Select all".
    QCOMPARE(actionTexts(lineMenu.menu()), QStringList({"Copy", "Paste", "Square brackets [ ]"}));
    QCOMPARE(actionTexts(menu.menu()), QStringList({"Copy", "Paste", "Select all", "Square brackets [ ]"}));
}

// Each box of the dialogs opens its own menu on a request.
void tst_ResultSubDialogs::dialogsCarryTheirMenus()
{
    PaneFixture f;
    buildSources(f);
    QVERIFY(f.open());
    // The date flag is true, so the date box is enabled like the other two.
    modalResultFormCalc source(f.pane.get(), 1, 3, true);
    modalResultFormPostCalc final(&f.host, {});
    struct Case {
        QWidget *box;
        ContextMenu *menu;
        QStringList entries;
    };
    const QStringList all{"Copy", "Paste", "Select all", "Square brackets [ ]"};
    // The condition and formula boxes offer "Select all", the date edit does not.
    const QList<Case> cases{
        {part<QWidget>(&source, "editConditionByValue"), source.conditionMenu()->menu(), all},
        {part<QWidget>(&source, "editDate"), source.dateMenu()->menu(), {"Copy", "Paste", "Square brackets [ ]"}},
        {part<QWidget>(&final, "textFormula"), final.formulaMenu()->menu(), all},
    };
    source.show();
    final.show();
    for (const Case &c : cases) {
        QVERIFY(c.box);
        QCOMPARE(c.box->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(actionTexts(c.menu), c.entries);
        // Each menu is still closed before its own request, so a request for an earlier box must
        // not have opened it.
        QVERIFY(!c.menu->isVisible());
        // Emits the signal that Qt sends on a right click under the custom policy. This bypasses
        // the mouse event, which is why the policy is checked separately above.
        emit c.box->customContextMenuRequested(QPoint(3, 3));
        QVERIFY2(c.menu->isVisible(), qPrintable(c.box->objectName()));
        c.menu->close();
    }
    // Positions 0 and 3 are Copy and the square brackets in the list above; an action inserted
    // before them would shift both.
    QCOMPARE(source.conditionMenu()->menu()->actions().at(0)->shortcut(), QKeySequence(QKeySequence::Copy));
    QVERIFY(source.conditionMenu()->menu()->actions().at(3)->shortcut().isEmpty());
}

QTEST_MAIN(tst_ResultSubDialogs)
#include "tst_resultsubdialogs.moc"

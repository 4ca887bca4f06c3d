/*
 * Drives the page of a calculated field through a real panel and checks what reaches the field.
 * Most tests build a fixture, call open() to load the project, call show(10) to fill the page,
 * then act on the widgets and read the result from the loaded field. The order matters, because
 * the field accessor needs the loaded object and the widget lookups need a current page. The spin
 * width and label tests build the page alone, since they need no field behind it.
 */
#include "designer/fields/pagecalc.h"
#include "formula/usefulfunctions.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"
#include "tests/support/markedtranslator.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/smartplaintextedit.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QtTest>

using PageChecks::changed;
using PageChecks::shownEntries;

namespace {

// The fields go in from the constructor because open() loads the object, and the tests then read
// the loaded one. Field 10 is the one under test, "Price" gives the formulas a name to refer to,
// and field 12 is what the group box offers at index 1.
struct CalcFixture : FieldPanelFixture {
    CalcFixture()
    {
        add(24, 10, QStringLiteral("Total"));
        add(2, 11, QStringLiteral("Price"));
        add(31, 12, QStringLiteral("Box"));
    }
    // Gives null if field 10 is not an omCalcField, and reads the loaded object, so open() has to
    // succeed first.
    omCalcField *calc() const { return dynamic_cast<omCalcField *>(field(10)); }
    // Finds the formula editor by its type, not by an object name. The result is null until show()
    // has given the panel a page.
    SmartPlainTextEdit *editor() const
    {
        return panel->currentPage() ? panel->currentPage()->findChild<SmartPlainTextEdit *>() : nullptr;
    }
};

// Compares the whole text and looks at this menu's own actions, not those of its submenus. Null
// means no match, which lets a caller go on to another menu.
QAction *entryOf(const QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

// QtTest runs the private slots. A slot ending in _data fills a table first, and the slot of the
// same name then runs once for each row, so a fixture made in its body is new for every row.
class tst_pageCalc : public QObject
{
    Q_OBJECT
private slots:
    void formula();
    void menu();
    void templates_data();
    void templates();
    void decimals();
    void showCalculation();
    void spinWidth();
    void filling();
    void edits_data();
    void edits();
    void labelsUnderTranslation();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
};

// The page drops "&" from what it stores but leaves the typed text alone: "[Price]&2" is kept as
// "[Price]2" while the editor still shows the "&". Rewriting the editor during typing would show
// up in the last comparison.
void tst_pageCalc::formula()
{
    CalcFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    QCOMPARE(QString(fx.panel->currentPage()->metaObject()->className()), QStringLiteral("pageCalc"));
    fx.editor()->setFocus();
    QTest::keyClicks(fx.editor(), QStringLiteral("[Price]&2"));
    QCOMPARE(fx.calc()->formula, QStringLiteral("[Price]2"));
    QCOMPARE(fx.editor()->toPlainText(), QStringLiteral("[Price]&2"));
}

void tst_pageCalc::menu()
{
    CalcFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    // The signal is emitted directly, so the test does not depend on how the platform turns a
    // right click into a menu request.
    emit fx.editor()->customContextMenuRequested(QPoint(2, 2));
    pageField *page = fx.panel->currentPage();
    QVERIFY(page->editMenu->isVisible());
    QCOMPARE(page->menuTarget.data(), static_cast<QWidget *>(fx.editor()));
    QCOMPARE(shownEntries(page->editMenu), (QStringList{"Copy", "Paste", "Select all", "Square brackets [ ]",
                                                        "[~today]", "> Function (number)", "> Function (date)"}));
    // A submenu's own isVisible() tells whether it is popped up, so its presence in the parent
    // menu is read from its menuAction().
    for (QMenu *m : {page->textNumberMenu, page->textDateMenu, page->textStringMenu})
        QVERIFY(!m->menuAction()->isVisible());
    QVERIFY(page->calcNumberMenu->menuAction()->isVisible());
    // The entry is triggered after the menu is hidden, so the link to the editor has to outlast
    // the popup. The editor is empty here, which makes the inserted text the whole formula.
    page->editMenu->hide();
    page->todayEntry->trigger();
    QCOMPARE(fx.calc()->formula, QStringLiteral("[~today]"));
}

// The selected text ends up in square brackets as the first argument, and functions with two
// arguments get a ready second one: "Price" with POW gives "POW([Price];2)". With nothing selected
// the brackets are still inserted, empty.
void tst_pageCalc::templates_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("out");
    QTest::newRow("POW") << "POW" << "Price" << "POW([Price];2)";
    QTest::newRow("FRAC") << "FRAC" << "Price" << "FRAC([Price];2)";
    QTest::newRow("AddDay") << "AddDay" << "d" << "AddDay([d];1)";
    QTest::newRow("SQRT without selection") << "SQRT" << "" << "SQRT([])";
}

// A chosen entry of the menu on the page's editor replaces the selection and is stored.
void tst_pageCalc::templates()
{
    QFETCH(QString, function);
    QFETCH(QString, selection);
    QFETCH(QString, out);
    CalcFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    fx.editor()->setPlainText(QStringLiteral("1+") + selection);
    QTextCursor cursor = fx.editor()->textCursor();
    // Position 2 lies just behind "1+", so for "1+Price" the selection runs from 2 to 7 and covers
    // "Price". In the row without a selection the text ends at 2, anchor and cursor coincide, and
    // the function is inserted there.
    cursor.setPosition(2);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    fx.editor()->setTextCursor(cursor);
    emit fx.editor()->customContextMenuRequested(QPoint(2, 2));
    pageField *page = fx.panel->currentPage();
    page->editMenu->hide();
    QAction *action = entryOf(page->calcNumberMenu, function);
    // A row does not say which menu holds its function, so the number menu is searched first and
    // the date menu second.
    if (!action)
        action = entryOf(page->calcDateMenu, function);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(fx.calc()->formula, QStringLiteral("1+") + out);
}

// A stored value above the spin box's range shows as 9 and stays until changed.
void tst_pageCalc::decimals()
{
    CalcFixture fx;
    QVERIFY(fx.open());
    // Set before show() so that filling the page meets the 12. The spin box clamps it to 9, and if
    // filling wrote back what the widget shows, the field would hold 9 as well.
    fx.calc()->decimals = 12;
    fx.show(10);
    auto *spin = fx.child<QSpinBox>("spinCalcDecimals");
    QCOMPARE(spin->value(), 9);
    QCOMPARE(fx.calc()->decimals, 12);
    // Going from the shown 9 to 3 is a real change of value, so the spin box signals it and the
    // field is written.
    spin->setValue(3);
    QCOMPARE(fx.calc()->decimals, 3);
    QCOMPARE(spin->maximum(), 9);
    QCOMPARE(spin->minimum(), 0);
}

// "show" and "hide" lead to one slot that reads "show".
void tst_pageCalc::showCalculation()
{
    CalcFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    QVERIFY(fx.child<QPushButton>("radio_CalcHideFormula")->isChecked());
    QTest::mouseClick(fx.child<QPushButton>("radio_CalcShowFormula"), Qt::LeftButton);
    QVERIFY(fx.calc()->showCalculation);
    QTest::mouseClick(fx.child<QPushButton>("radio_CalcHideFormula"), Qt::LeftButton);
    QVERIFY(!fx.calc()->showCalculation);
    // indexOfSlot() returns -1 for an unknown signature. The slot takes no argument, so it cannot
    // be told which button was pressed and has to look at the buttons itself.
    const QMetaObject *meta = fx.panel->currentPage()->metaObject();
    QVERIFY(meta->indexOfSlot("calcShowCalculationChanged()") >= 0);

    // Now the other direction: the member is set behind the page's back and the page filled again.
    // Checking the button during filling must not turn the stored value round.
    fx.calc()->showCalculation = true;
    fx.show(10);
    QVERIFY(fx.child<QPushButton>("radio_CalcShowFormula")->isChecked());
    QVERIFY(fx.calc()->showCalculation);
}

void tst_pageCalc::spinWidth()
{
    // The row height and density are set before the page is built, because its width is compared
    // straight after construction.
    usefulFunctions useful;
    useful.setRowHeight(31);
    useful.setDensity(4);
    pageCalc page(nullptr);
    auto *spin = page.findChild<QSpinBox *>("spinCalcDecimals");
    // The division is between integers, so 31 / 3 gives 10 and the margins 2 * 4 give 8: the box
    // is 18 pixels wider than two digits. Equal minimum and maximum make that width fixed.
    QCOMPARE(spin->maximumWidth(), spin->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 31 / 3 + 2 * 4);
    QCOMPARE(spin->minimumWidth(), spin->maximumWidth());
}

void tst_pageCalc::filling()
{
    CalcFixture fx;
    QVERIFY(fx.open());
    omCalcField *c = fx.calc();
    c->decimals = 2;
    c->suffix = QStringLiteral(" kg");
    c->formula = QStringLiteral("[Price] & 3");
    c->showCalculation = true;
    c->resultKind = 3;
    // Display 3 is shown by the list button and, below, tab 0 by the button for tab 1. The buttons
    // therefore differ from the stored values, which must survive all the same.
    c->display = 3;
    c->tab = 0;
    c->sameLine = true;
    c->tip = QStringLiteral("sum");
    c->group = 12;
    // Taken after the last assignment and before show(), so a difference can come from filling
    // alone.
    const QVariantMap before = FieldMembers::of(c);
    fx.show(10);
    QCOMPARE(FieldMembers::of(c), before);
    QCOMPARE(fx.child<QSpinBox>("spinCalcDecimals")->value(), 2);
    QCOMPARE(fx.child<QLineEdit>("editCalcSuffix")->text(), QStringLiteral(" kg"));
    QCOMPARE(fx.editor()->toPlainText(), QStringLiteral("[Price] & 3"));
    QVERIFY(fx.child<QPushButton>("radio_CalcShowFormula")->isChecked());
    QVERIFY(fx.child<QPushButton>("radio_CalcDisplayList")->isChecked());
    QVERIFY(fx.child<QPushButton>("radio_CalcTab1")->isChecked());
    QVERIFY(fx.child<QPushButton>("radio_CalcNewLineNo")->isChecked());
    QCOMPARE(fx.child<QLineEdit>("editCalcTooltip")->text(), QStringLiteral("sum"));
    QCOMPARE(fx.child<QComboBox>("boxCalcGroup")->currentData().toInt(), 12);
}

// An action is written "kind:argument" and the member is a key of the map from FieldMembers::of().
// The group row chooses index 1 of the box and expects 12, the id of the field "Box", so the id is
// stored and not the index.
void tst_pageCalc::edits_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("decimals") << "dec:4" << "decimals" << QVariant(4);
    QTest::newRow("suffix as typed") << "suf: pcs " << "suffix" << QVariant(" pcs ");
    QTest::newRow("formula") << "formula:[Price]*2" << "formula" << QVariant("[Price]*2");
    QTest::newRow("tooltip") << "tip:t" << "tip" << QVariant("t");
    QTest::newRow("show") << "click:radio_CalcShowFormula" << "showCalculation" << QVariant(true);
    QTest::newRow("display tab") << "click:radio_CalcDisplayTab" << "display" << QVariant(2);
    QTest::newRow("tab 6") << "click:radio_CalcTab6" << "tab" << QVariant(6);
    QTest::newRow("same line") << "click:radio_CalcNewLineNo" << "sameLine" << QVariant(true);
    QTest::newRow("group") << "group:1" << "group" << QVariant(12);
}

void tst_pageCalc::edits()
{
    QFETCH(QString, action);
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    CalcFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.calc());
    // The first section ends at the first colon and the second takes all the rest, spaces
    // included: "suf: pcs " splits into "suf" and " pcs ".
    const QString kind = action.section(QLatin1Char(':'), 0, 0);
    const QString arg = action.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("click"))
        QTest::mouseClick(fx.child<QPushButton>(qPrintable(arg)), Qt::LeftButton);
    else if (kind == QLatin1String("dec"))
        fx.child<QSpinBox>("spinCalcDecimals")->setValue(arg.toInt());
    else if (kind == QLatin1String("formula"))
        fx.editor()->setPlainText(arg);
    else if (kind == QLatin1String("group"))
        fx.child<QComboBox>("boxCalcGroup")->setCurrentIndex(arg.toInt());
    else
        fx.type(kind == QLatin1String("suf") ? "editCalcSuffix" : "editCalcTooltip", arg);
    const QVariantMap after = FieldMembers::of(fx.calc());
    // Comparing with a list of one key fails when the edit changes nothing and also when it
    // touches a second member.
    QCOMPARE(changed(before, after), QStringList{member});
    QCOMPARE(after.value(member), value);
}

void tst_pageCalc::labelsUnderTranslation()
{
    // The translator is switched on before the page is built, so that the constructor's texts pass
    // through it. The tab number and "[~today]" are expected without the mark.
    MarkedTranslator translator;
    translator.useMarked();
    pageCalc page(nullptr);
    QCOMPARE(page.findChild<QLabel *>("labelCalcFormula")->text(), MarkedTranslator::marked("Formula"));
    QCOMPARE(page.findChild<QLabel *>("labelCalcComment")->text(), MarkedTranslator::marked("after comma"));
    QCOMPARE(page.findChild<QPushButton *>("radio_CalcShowFormula")->text(), MarkedTranslator::marked("show"));
    QCOMPARE(page.findChild<QLabel *>("labelCalcCalculation")->text(), MarkedTranslator::marked("Calculation"));
    QCOMPARE(page.findChild<QPushButton *>("radio_CalcTab5")->text(), QStringLiteral("5"));
    QCOMPARE(page.todayEntry->text(), QStringLiteral("[~today]"));
}

void tst_pageCalc::jsonRoundTrip_data()
{
    QTest::addColumn<int>("resultKind");
    QTest::addColumn<bool>("decimalsWritten");
    QTest::newRow("number result") << 1 << true;
    QTest::newRow("other result") << 2 << false;
}

// Decimals reach the file only while the result kind is 1; the page leaves the kind alone.
void tst_pageCalc::jsonRoundTrip()
{
    QFETCH(int, resultKind);
    QFETCH(bool, decimalsWritten);
    CalcFixture fx;
    QVERIFY(fx.open());
    // Set before show(), so the later comparison also covers filling and all the edits that
    // follow.
    fx.calc()->resultKind = resultKind;
    fx.show(10);
    fx.type("editCalcName", QStringLiteral("Sum \"all\""));
    fx.child<QSpinBox>("spinCalcDecimals")->setValue(3);
    fx.type("editCalcSuffix", QStringLiteral("kg"));
    fx.editor()->setPlainText(QStringLiteral("[Price]&*2"));
    QTest::mouseClick(fx.child<QPushButton>("radio_CalcShowFormula"), Qt::LeftButton);
    QCOMPARE(fx.calc()->resultKind, resultKind);
    QCOMPARE(fx.calc()->decimals, 3);
    const QJsonObject first = fx.field(10)->toJson();
    std::unique_ptr<omField> read(FieldMembers::readJson(first));
    QVERIFY(read);
    // JSON is compared with JSON, not member with member: for result kind 2 the field holds 3
    // decimals in memory, but "dec" is not among the written keys.
    QCOMPARE(read->toJson(), first);
    QCOMPARE(first.contains("dec"), decimalsWritten);
    QCOMPARE(first.value("fla").toString(), QStringLiteral("[Price]*2"));
    QCOMPARE(first.value("sc").toInt(), 1);
    QCOMPARE(first.value("suf").toString(), QStringLiteral("kg"));
}

// The moc file is included here because the class with Q_OBJECT is declared in a .cpp, and its
// meta-object code needs that declaration.
QTEST_MAIN(tst_pageCalc)
#include "tst_pagecalc.moc"

/*
 * Drives the page of a composite field through a real panel: the formula editor and its menu, the
 * apply button, the prefix and the choice buttons. A test builds the fixture, calls open() and
 * then show(10), acts on the widgets and reads the loaded field. Edits are expected in the field
 * at once, whereas the apply button leaves the field alone and sends a signal through the panel to
 * the host. Maps of the field's members, taken before and after, show that nothing else was
 * written.
 */
#include "designer/fields/pagecomposite.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"
#include "tests/support/markedtranslator.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/smartplaintextedit.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using PageChecks::changed;
using PageChecks::shownEntries;

namespace {

// Field 10 has the type that loads as a composite field. Field 11 gives formulas something to
// refer to and gives the panel another field to switch to.
struct CompositeFixture : FieldPanelFixture {
    CompositeFixture()
    {
        add(9, 10, QStringLiteral("Title"));
        add(1, 11, QStringLiteral("First"));
    }
    // Null when field 10 is of another class. It reads the loaded object, so open() comes first.
    omCompositeField *composite() const { return dynamic_cast<omCompositeField *>(field(10)); }
    // Found by type on the current page; null as long as the panel has none.
    SmartPlainTextEdit *editor() const
    {
        return panel->currentPage() ? panel->currentPage()->findChild<SmartPlainTextEdit *>() : nullptr;
    }
};

} // namespace

// The slots ending in _data supply rows to the slot named like them, which runs once per row with
// a fixture of its own.
class tst_pageComposite : public QObject
{
    Q_OBJECT
private slots:
    void formula();
    void menu();
    void apply_data();
    void apply();
    void prefix_data();
    void prefix();
    void filling_data();
    void filling();
    void edits_data();
    void edits();
    void labelsUnderTranslation();
    void jsonRoundTrip();
};

// "&" leaves the stored formula, not the editor, until the field is shown again.
void tst_pageComposite::formula()
{
    CompositeFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    QCOMPARE(QString(fx.panel->currentPage()->metaObject()->className()), QStringLiteral("pageComposite"));
    fx.editor()->setFocus();
    QTest::keyClicks(fx.editor(), QStringLiteral("a & b"));
    // Only the "&" goes, the spaces on both sides stay, so "a & b" is stored with two spaces in a
    // row.
    QCOMPARE(fx.composite()->formula, QStringLiteral("a  b"));
    QCOMPARE(fx.editor()->toPlainText(), QStringLiteral("a & b"));
    // Going to another field and back fills the editor from the stored formula, and the "&"
    // disappears from view too.
    fx.show(11);
    fx.show(10);
    QCOMPARE(fx.editor()->toPlainText(), QStringLiteral("a  b"));
}

void tst_pageComposite::menu()
{
    CompositeFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    fx.editor()->setPlainText(QStringLiteral("x Name"));
    emit fx.editor()->customContextMenuRequested(QPoint(2, 2));
    pageField *page = fx.panel->currentPage();
    QVERIFY(page->editMenu->isVisible());
    QCOMPARE(page->menuTarget.data(), static_cast<QWidget *>(fx.editor()));
    QCOMPARE(shownEntries(page->editMenu), (QStringList{"Copy", "Paste", "Select all", "Square brackets [ ]",
                                                        "> Function (number)", "> Function (date)",
                                                        "> Function (string)"}));
    // The calculation menus carry the same captions for numbers and dates as the text ones, so the
    // list of entries cannot tell which set is shown. The menus are therefore checked one by one.
    QVERIFY(page->textNumberMenu->menuAction()->isVisible());
    QVERIFY(!page->calcNumberMenu->menuAction()->isVisible());
    QVERIFY(!page->calcDateMenu->menuAction()->isVisible());
    QVERIFY(!page->todayEntry->isVisible());
    page->editMenu->hide();

    // A text function wraps the selection in square brackets; "&" is not in it.
    QTextCursor cursor = fx.editor()->textCursor();
    // In "x Name" position 2 is the start of "Name", so the selection covers that word and the "x
    // " before it has to remain.
    cursor.setPosition(2);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    fx.editor()->setTextCursor(cursor);
    // If the menu had no such entry, nothing would be triggered, and the comparison below would
    // find "x Name" unchanged.
    for (QAction *a : page->textStringMenu->actions())
        if (a->text() == QLatin1String("Upper"))
            a->trigger();
    QCOMPARE(fx.composite()->formula, QStringLiteral("x [Upper(Name)]"));
}

// The empty formula has its own row because the page passes the request on in that case too and
// does not filter it out.
void tst_pageComposite::apply_data()
{
    QTest::addColumn<QString>("formula");
    QTest::newRow("with formula") << "[First]";
    QTest::newRow("empty formula") << "";
}

// The host hears once, through the panel, and nothing is written.
void tst_pageComposite::apply()
{
    QFETCH(QString, formula);
    CompositeFixture fx;
    QVERIFY(fx.open());
    // Written straight to the loaded field before show(), so the page is filled with it and the
    // snapshot below already contains it.
    fx.composite()->formula = formula;
    fx.show(10);
    // The spy listens to the panel and not to the page, so the test also covers the forwarding
    // between them. The first argument of the signal is the field's id.
    QSignalSpy spy(fx.panel.get(), &propField::ApplyCompositeFormula);
    const QVariantMap before = FieldMembers::of(fx.composite());
    QTest::mouseClick(fx.child<QPushButton>("ctrl_CompositeApply"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 10);
    QCOMPARE(FieldMembers::of(fx.composite()), before);
}

// A refused character is dropped by itself and the ones before it stay: "a+" leaves "a", and of
// eleven letters the first ten are kept. "&" alone leaves the prefix empty.
void tst_pageComposite::prefix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plus refused") << "a+" << "a";
    QTest::newRow("full stop refused") << "a." << "a";
    QTest::newRow("ampersand refused") << "&" << "";
    QTest::newRow("ten characters") << "abcdefghij" << "abcdefghij";
    QTest::newRow("eleventh refused") << "abcdefghijk" << "abcdefghij";
}

void tst_pageComposite::prefix()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    CompositeFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    QLineEdit *edit = fx.child<QLineEdit>("editCompositePrefix");
    edit->setFocus();
    // Real key events are needed here. The fixture's type() uses setText(), which does not pass a
    // validator, so a refusal might not show.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(fx.field(10)->prefix, shown);
}

// Display 1 is the list button and 2 the tab button; filter 1 is "below" and 3 is "on tab"; a tab
// number names its own button.
void tst_pageComposite::filling_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("on");
    QTest::newRow("tab only, tab 3, below")
        << 2 << 3 << 1 << QStringList{"radio_CompositeDisplayTab", "radio_CompositeTab3", "radio_CompositeFilterBelow"};
    QTest::newRow("on tab") << 1 << 8 << 3
                            << QStringList{"radio_CompositeDisplayList", "radio_CompositeTab8",
                                           "radio_CompositeFilterOnTab"};
    // Values no button matches leave the form's button on.
    QTest::newRow("hidden, tab 0, filter 2")
        << 3 << 0 << 2 << QStringList{"radio_CompositeDisplayList", "radio_CompositeTab1", "radio_CompositeFilterNo"};
}

void tst_pageComposite::filling()
{
    QFETCH(int, display);
    QFETCH(int, tab);
    QFETCH(int, filter);
    QFETCH(QStringList, on);
    CompositeFixture fx;
    // Added before open() so that the loaded object has a field with id 12, which the group box
    // must then offer as its current item.
    fx.add(31, 12, QStringLiteral("Box"));
    QVERIFY(fx.open());
    omCompositeField *c = fx.composite();
    c->display = display;
    c->tab = tab;
    c->filter = filter;
    // An "&" that is already stored has to survive being shown. If filling ran the editor's text
    // through the same path as typing, the formula would lose it and the maps would differ.
    c->formula = QStringLiteral("[First] & co");
    c->tip = QStringLiteral("shown");
    c->group = 12;
    const QVariantMap before = FieldMembers::of(c);
    fx.show(10);
    QCOMPARE(FieldMembers::of(c), before);
    for (const QString &name : on)
        QVERIFY2(fx.child<QPushButton>(qPrintable(name))->isChecked(), qPrintable(name));
    QCOMPARE(fx.editor()->toPlainText(), QStringLiteral("[First] & co"));
    QCOMPARE(fx.child<QLineEdit>("editCompositeTooltip")->text(), QStringLiteral("shown"));
    QCOMPARE(fx.child<QComboBox>("boxCompositeGroup")->currentData().toInt(), 12);
}

// The expected value is what the member holds after the action. "New line: no" is stored the other
// way round, as sameLine true, and item 1 of the group box is stored as the field id 12.
void tst_pageComposite::edits_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("formula") << "formula:[First]!" << "formula" << QVariant("[First]!");
    QTest::newRow("tooltip") << "tip:hint" << "tip" << QVariant("hint");
    QTest::newRow("filter below") << "click:radio_CompositeFilterBelow" << "filter" << QVariant(1);
    QTest::newRow("filter on tab") << "click:radio_CompositeFilterOnTab" << "filter" << QVariant(3);
    QTest::newRow("display tab") << "click:radio_CompositeDisplayTab" << "display" << QVariant(2);
    QTest::newRow("tab 2") << "click:radio_CompositeTab2" << "tab" << QVariant(2);
    QTest::newRow("same line") << "click:radio_CompositeNewLineNo" << "sameLine" << QVariant(true);
    QTest::newRow("group") << "group:1" << "group" << QVariant(12);
}

void tst_pageComposite::edits()
{
    QFETCH(QString, action);
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    CompositeFixture fx;
    fx.add(31, 12, QStringLiteral("Box"));
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.composite());
    // Splits at the first colon, so the argument may contain more of them. A kind other than
    // click, formula or group ends in the last branch and is typed into the tooltip.
    const QString kind = action.section(QLatin1Char(':'), 0, 0);
    const QString arg = action.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("click"))
        QTest::mouseClick(fx.child<QPushButton>(qPrintable(arg)), Qt::LeftButton);
    else if (kind == QLatin1String("formula"))
        fx.editor()->setPlainText(arg);
    else if (kind == QLatin1String("group"))
        fx.child<QComboBox>("boxCompositeGroup")->setCurrentIndex(arg.toInt());
    else
        fx.type("editCompositeTooltip", arg);
    const QVariantMap after = FieldMembers::of(fx.composite());
    // The list must hold exactly the row's member, so a side effect on another member fails as
    // surely as a lost edit.
    QCOMPARE(changed(before, after), QStringList{member});
    QCOMPARE(after.value(member), value);
}

void tst_pageComposite::labelsUnderTranslation()
{
    MarkedTranslator translator;
    // Precedes the page because its texts are compared right after construction. The tab number is
    // expected without the mark.
    translator.useMarked();
    pageComposite page(nullptr);
    QCOMPARE(page.findChild<QLabel *>("labelCompositeFormula")->text(), MarkedTranslator::marked("Formula"));
    QCOMPARE(page.findChild<QPushButton *>("ctrl_CompositeApply")->text(), MarkedTranslator::marked("Apply"));
    QCOMPARE(page.findChild<QPushButton *>("radio_CompositeFilterOnTab")->text(), MarkedTranslator::marked("on tab"));
    QCOMPARE(page.findChild<QLabel *>("labelCompositeTooltip")->text(), MarkedTranslator::marked("Tooltip"));
    QCOMPARE(page.findChild<QPushButton *>("radio_CompositeTab8")->text(), QStringLiteral("8"));
}

void tst_pageComposite::jsonRoundTrip()
{
    CompositeFixture fx;
    QVERIFY(fx.open());
    fx.show(10);
    fx.type("editCompositeName", QStringLiteral("Full \"title\""));
    fx.editor()->setPlainText(QStringLiteral("[First] & [First]"));
    QTest::mouseClick(fx.child<QPushButton>("radio_CompositeFilterBelow"), Qt::LeftButton);
    const QJsonObject first = fx.field(10)->toJson();
    // The field read back is owned here, apart from the loaded object. Writing it again has to
    // give the same JSON as the first time.
    std::unique_ptr<omField> read(FieldMembers::readJson(first));
    QVERIFY(read);
    QCOMPARE(read->toJson(), first);
    // The formula reaches the file in its stored form, so the place of the "&" is marked by two
    // spaces, though the editor still shows the character.
    QCOMPARE(first.value("fla").toString(), QStringLiteral("[First]  [First]"));
    // "f" is the key of the filter, and 1 is the value of the "below" button pressed above.
    QCOMPARE(first.value("f").toInt(), 1);
}

QTEST_MAIN(tst_pageComposite)
#include "tst_pagecomposite.moc"

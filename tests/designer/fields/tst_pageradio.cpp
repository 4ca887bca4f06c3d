/*
 * Exercises the radio field page: the comma list of variants, the cleaned line edits, the button
 * rows and the tab tooltips. Tests usually prepare the field returned by add() before open(), show
 * the page, act on a widget and read the members back through radioField(). Many compare a
 * snapshot of the members from before and after the action, so a stray write to another member
 * fails as well. Stored values that no button stands for are used on purpose, to show that filling
 * the page leaves them alone.
 */
#include "designer/fields/pageradio.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"
#include "tests/support/markedtranslator.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

using PageChecks::changed;

namespace {
// The cast is unchecked, so field 10 must be added with type 8. Tests call this after open(),
// while the pointer returned by add() is used to prepare values before it.
omRadioField *radioField(const FieldPanelFixture &fx)
{
    return static_cast<omRadioField *>(fx.field(10));
}
QPlainTextEdit *variantsEditor(const FieldPanelFixture &fx)
{
    return fx.child<QPlainTextEdit>("editRadioValues");
}
} // namespace

class tst_pageRadio : public QObject
{
    Q_OBJECT
private slots:
    void variants_data();
    void variants();
    void capAtCursor();
    void lineEdits_data();
    void lineEdits();
    void parameterLength();
    void choiceRows_data();
    void choiceRows();
    void receivedFollowsFilter();
    void storedValuesKept();
    void tabTooltips();
    void translated();
};

// The text is split at commas, blanks are cleaned in each part, and the next filling joins the
// parts with a comma and one blank.
void tst_pageRadio::variants_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("blanks around") << "Red, Green ,Blue" << QStringList{"Red", "Green", "Blue"}
                                   << "Red, Green, Blue";
    // Empty parts keep their place: "a,,b" gives three variants, so "b" stays the third and does
    // not move up to second.
    QTest::newRow("empty part") << "a,,b" << QStringList{"a", "", "b"} << "a, , b";
    // An empty text still counts as one part, so the result is a list with one empty variant and
    // not an empty list.
    QTest::newRow("empty editor") << "" << QStringList{""} << "";
    QTest::newRow("inner blanks") << "dark   red" << QStringList{"dark red"} << "dark red";
    // Only a comma separates variants. A line break counts as a blank, so two lines become the
    // single variant "a b".
    QTest::newRow("two lines") << "a\nb" << QStringList{"a b"} << "a b";
    QTest::newRow("bar kept") << "a|b, c" << QStringList{"a|b", "c"} << "a|b, c";
}

// The variants read from the editor, shown again by the next page.
void tst_pageRadio::variants()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, stored);
    QFETCH(QString, shownAgain);
    FieldPanelFixture fx;
    fx.add(8, 10, QStringLiteral("Colour"));
    QVERIFY(fx.open());
    fx.show(10);
    // Another text goes in first so that the empty row is a real change from "x" to nothing;
    // without it the editor might already be empty and the test would prove little.
    variantsEditor(fx)->setPlainText(QStringLiteral("x"));
    variantsEditor(fx)->setPlainText(typed);
    QCOMPARE(radioField(fx)->variants, stored);
    // The cleaning touches the stored list, not the editor, so the text being typed does not
    // change under the user's cursor.
    QCOMPARE(variantsEditor(fx)->toPlainText(), typed);
    // Showing the field again fills the editor from the stored list, which is where "Red, Green
    // ,Blue" turns into "Red, Green, Blue". The editor is looked up again afterwards and not kept
    // from before.
    fx.show(10);
    QCOMPARE(variantsEditor(fx)->toPlainText(), shownAgain);
}

// A paste past 2,000 characters loses the characters just before the cursor,
// the cursor stays where the removal ended, and the variants are read once.
void tst_pageRadio::capAtCursor()
{
    FieldPanelFixture fx;
    fx.add(8, 10, QStringLiteral("Colour"));
    QVERIFY(fx.open());
    fx.show(10);
    QPlainTextEdit *editor = variantsEditor(fx);
    const QString head = QString(600, QLatin1Char('a'));
    const QString tail = QString(500, QLatin1Char('z'));
    // 1,100 characters, still under the cap, so the preparation itself is not cut.
    editor->setPlainText(head + tail);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(head.size());
    editor->setTextCursor(cursor);
    // The spy is created after the preparation, so it counts signals from the paste alone.
    QSignalSpy changes(editor, &QPlainTextEdit::textChanged);
    // 500 + 1 + 499 makes 1,000 characters inserted at 600, so the cursor is at 1,600 before the
    // cut.
    editor->insertPlainText(QString(500, QLatin1Char('b')) + QStringLiteral(",") + QString(499, QLatin1Char('c')));
    // 2,100 characters: the last 100 pasted (all 'c') go.
    QCOMPARE(editor->toPlainText().size(), 2000);
    const QString expected = head + QString(500, QLatin1Char('b')) + QStringLiteral(",") +
                             QString(399, QLatin1Char('c')) + tail;
    QCOMPARE(editor->toPlainText(), expected);
    // The cut removes positions 1,500 to 1,599, just before the cursor, which therefore ends at
    // 600 + 900 = 1,500. The tail of 'z' after it must stay whole.
    QCOMPARE(editor->textCursor().position(), head.size() + 900);
    // Inserting and cutting are two changes to the text, yet listeners may hear of one; a second
    // signal would mean the variants were read twice.
    QCOMPARE(changes.count(), 1);
    // Read from the text after the cut: the comma divides it into 1,100 and 899 characters, which
    // with the comma make 2,000.
    QCOMPARE(radioField(fx)->variants,
             (QStringList{head + QString(500, QLatin1Char('b')), QString(399, QLatin1Char('c')) + tail}));
}

// Two kinds of cleaning are told apart here. The initial values lose only their outer blanks, so
// "dark  red" keeps both inner ones, while the parameter names and the copy source also have inner
// runs reduced to one blank.
void tst_pageRadio::lineEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("initial trimmed") << "editRadioInitial" << "initialValue" << "  dark  red " << "dark  red";
    QTest::newRow("filter initial trimmed") << "editRadioFilterDefault" << "filterInitial" << "\tRed  " << "Red";
    QTest::newRow("passed simplified") << "editRadioParamOut" << "paramOut" << " a   b " << "a b";
    QTest::newRow("received simplified") << "editRadioParamIn" << "paramIn" << " c  d" << "c d";
    QTest::newRow("copy simplified") << "editRadioCopy" << "copySource" << " [Other.  Colour] " << "[Other. Colour]";
}

// Each edit writes its own member, cleaned, and nothing else.
void tst_pageRadio::lineEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, member);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FieldPanelFixture fx;
    // A filter is set because filter 0 disables the "Received" edit, which one of the rows types
    // into.
    fx.add(8, 10, QStringLiteral("Colour"))->filter = 1;
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(radioField(fx));
    fx.type(qPrintable(edit), typed);
    const QVariantMap after = FieldMembers::of(radioField(fx));
    QCOMPARE(changed(before, after), QStringList{member});
    QCOMPARE(after.value(member).toString(), stored);
}

// The parameter names hold 16 characters at most.
void tst_pageRadio::parameterLength()
{
    FieldPanelFixture fx;
    fx.add(8, 10, QStringLiteral("Colour"))->filter = 3;
    QVERIFY(fx.open());
    fx.show(10);
    // 20 letters are typed and the first 16 stay, "a" to "p"; of the 18 characters typed below,
    // the 16 up to "f" stay.
    QTest::keyClicks(fx.child<QLineEdit>("editRadioParamOut"), QStringLiteral("abcdefghijklmnopqrst"));
    QTest::keyClicks(fx.child<QLineEdit>("editRadioParamIn"), QStringLiteral("0123456789abcdefgh"));
    QCOMPARE(radioField(fx)->paramOut, QStringLiteral("abcdefghijklmnop"));
    QCOMPARE(radioField(fx)->paramIn, QStringLiteral("0123456789abcdef"));
}

void tst_pageRadio::choiceRows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("value");
    QTest::newRow("view list") << "radio_RadioViewList" << "view" << 1;
    QTest::newRow("view row") << "radio_RadioViewRow" << "view" << 0;
    QTest::newRow("style images") << "radio_RadioStyleImages" << "style" << 1;
    QTest::newRow("style text") << "radio_RadioStyleText" << "style" << 0;
    QTest::newRow("filter below") << "radio_RadioFilterBelow" << "filter" << 1;
    QTest::newRow("filter on tab") << "radio_RadioFilterOnTab" << "filter" << 3;
    QTest::newRow("no filter") << "radio_RadioFilterNo" << "filter" << 0;
}

// One click writes one member, also on the button already on.
void tst_pageRadio::choiceRows()
{
    QFETCH(QString, button);
    QFETCH(QString, member);
    QFETCH(int, value);
    FieldPanelFixture fx;
    auto *made = static_cast<omRadioField *>(fx.add(8, 10, QStringLiteral("Colour")));
    // The start values 5, 5 and 2 belong to no button, so each row really changes its member, also
    // the rows that store 0. The page then shows its preset buttons as checked, and clicking one
    // of those emits clicked but no toggled signal, so the write must not depend on toggled.
    made->view = 5;
    made->style = 5;
    made->filter = 2;
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(radioField(fx));
    fx.click(qPrintable(button));
    const QVariantMap after = FieldMembers::of(radioField(fx));
    QCOMPARE(changed(before, after), QStringList{member});
    QCOMPARE(after.value(member).toInt(), value);
}

// "no" disables the "Received" row without emptying it; a filter chosen
// again shows the stored name.
void tst_pageRadio::receivedFollowsFilter()
{
    FieldPanelFixture fx;
    auto *made = static_cast<omRadioField *>(fx.add(8, 10, QStringLiteral("Colour")));
    made->filter = 1;
    made->paramIn = QStringLiteral("colour");
    QVERIFY(fx.open());
    fx.show(10);
    // The pointer is used through the whole test, which works because the page is not shown anew
    // between the clicks.
    QLineEdit *received = fx.child<QLineEdit>("editRadioParamIn");
    QVERIFY(received->isEnabled());
    QCOMPARE(received->text(), QStringLiteral("colour"));
    fx.click("radio_RadioFilterNo");
    QVERIFY(!received->isEnabled());
    QVERIFY(!fx.child<QWidget>("labelRadioParamIn")->isEnabled());
    QCOMPARE(radioField(fx)->paramIn, QStringLiteral("colour"));
    fx.click("radio_RadioFilterBelow");
    QVERIFY(received->isEnabled());
    QVERIFY(fx.child<QWidget>("labelRadioParamIn")->isEnabled());
    QCOMPARE(received->text(), QStringLiteral("colour"));
    QCOMPARE(radioField(fx)->filter, 1);
}

// Values no button matches: the form's buttons stay on, "Received" is
// enabled for "f" 2, and filling writes nothing.
void tst_pageRadio::storedValuesKept()
{
    FieldPanelFixture fx;
    auto *made = static_cast<omRadioField *>(fx.add(8, 10, QStringLiteral("Colour")));
    made->variants = QStringList{"Red", "", "Blue"};
    made->view = 4;
    made->style = 7;
    made->filter = 2;
    made->filterInitial = QStringLiteral("Red");
    made->paramIn = QStringLiteral("in");
    made->paramOut = QStringLiteral("out");
    made->initialValue = QStringLiteral("Blue");
    made->copySource = QStringLiteral("[Paint]");
    QVERIFY(fx.open());
    // Fetched after open() and used again after show(), so the checks at the end read the very
    // field the page was filled from.
    omRadioField *f = radioField(fx);
    const QVariantMap before = FieldMembers::of(f);
    fx.show(10);
    QCOMPARE(FieldMembers::of(f), before);
    QVERIFY(fx.child<QPushButton>("radio_RadioViewRow")->isChecked());
    QVERIFY(fx.child<QPushButton>("radio_RadioStyleText")->isChecked());
    QVERIFY(fx.child<QPushButton>("radio_RadioFilterNo")->isChecked());
    // The row follows the stored filter and not the checked button: "no" is checked here, but 2 is
    // not 0, so the edit is enabled.
    QVERIFY(fx.child<QLineEdit>("editRadioParamIn")->isEnabled());
    QCOMPARE(variantsEditor(fx)->toPlainText(), QStringLiteral("Red, , Blue"));
    QCOMPARE(fx.child<QLineEdit>("editRadioInitial")->text(), QStringLiteral("Blue"));
    QCOMPARE(fx.child<QLineEdit>("editRadioFilterDefault")->text(), QStringLiteral("Red"));
    QCOMPARE(fx.child<QLineEdit>("editRadioParamOut")->text(), QStringLiteral("out"));
    QCOMPARE(fx.child<QLineEdit>("editRadioParamIn")->text(), QStringLiteral("in"));
    QCOMPARE(fx.child<QLineEdit>("editRadioCopy")->text(), QStringLiteral("[Paint]"));
    // The snapshot was taken after open(), so it cannot tell whether opening had changed these
    // values; the literal numbers can.
    QCOMPARE(f->view, 4);
    QCOMPARE(f->style, 7);
    QCOMPARE(f->filter, 2);
}

// With three tab titles buttons 2 and 3 show titles 2 and 3; the others none.
void tst_pageRadio::tabTooltips()
{
    FieldPanelFixture fx;
    fx.add(8, 10, QStringLiteral("Colour"));
    QVERIFY(fx.open());
    fx.loaded->tabTitles = QStringLiteral("Main, Colours ,Notes");
    // The titles are changed after open(), so the panel is given the object again before the page
    // is shown.
    fx.panel->setObject(fx.loaded);
    fx.show(10);
    QStringList shown;
    for (int i = 1; i <= 8; ++i)
        shown << fx.child<QPushButton>(qPrintable(QStringLiteral("radio_RadioTab%1").arg(i)))->toolTip();
    // Button 1 has no tooltip although the first title is "Main". " Colours " loses its blanks,
    // and buttons 4 to 8 have no title to show.
    QCOMPARE(shown, (QStringList{"", "Colours", "Notes", "", "", "", "", ""}));
}

void tst_pageRadio::translated()
{
    MarkedTranslator translator;
    translator.useMarked();
    pageRadio page(nullptr);
    QCOMPARE(PageChecks::untranslated(&page), QStringList());
    // One hint serves as both placeholder and tooltip, so it stays readable on hover once the
    // editor holds text.
    const QString hint = MarkedTranslator::marked(QStringLiteral("list of values through \",\""));
    auto *values = page.findChild<QPlainTextEdit *>("editRadioValues");
    QCOMPARE(values->placeholderText(), hint);
    QCOMPARE(values->toolTip(), hint);
    QCOMPARE(page.findChild<QLineEdit *>("editRadioParamOut")->placeholderText(),
             MarkedTranslator::marked(QStringLiteral("from form")));
    QCOMPARE(page.findChild<QLineEdit *>("editRadioParamIn")->placeholderText(),
             MarkedTranslator::marked(QStringLiteral("for filter")));
    QCOMPARE(PageChecks::fixWidths(&page).size(), 1);
}

QTEST_MAIN(tst_pageRadio)
#include "tst_pageradio.moc"

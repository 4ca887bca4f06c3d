/*
 * Checks how the page of a combi field turns the text of its variants editor into a list, and how
 * the filter and condition buttons write to the field and enable each other. Tests add field 10
 * with type 21, set members on it where needed, then call open() and show(10) before they touch a
 * widget. Results are read from the loaded field, often by comparing member maps from before and
 * after an action. The last test builds the page without a panel and looks at its texts.
 */
#include "designer/fields/pagecombi.h"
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
// The cast is unchecked, so it holds only where the test added field 10 with type 21. The field
// comes from the loaded object, which exists after open().
omCombiField *combiField(const FieldPanelFixture &fx)
{
    return static_cast<omCombiField *>(fx.field(10));
}
// Looked up on the current page at each call, so show() has to come first.
QPlainTextEdit *variantsEditor(const FieldPanelFixture &fx)
{
    return fx.child<QPlainTextEdit>("editCombiValues");
}
// The enabled states of the condition label and its buttons.
QList<bool> conditionRow(const FieldPanelFixture &fx)
{
    // The label comes first and the frame second. They are read separately so that a row switched
    // only in part can be noticed.
    return {fx.child<QWidget>("labelCombiCondition")->isEnabled(),
            fx.child<QWidget>("frameCombiCondition")->isEnabled()};
}
// A row whose label and frame disagree equals neither of these lists, so it fails whichever one a
// test expects.
const QList<bool> enabledRow{true, true};
const QList<bool> disabledRow{false, false};
} // namespace

class tst_pageCombi : public QObject
{
    Q_OBJECT
private slots:
    void variants_data();
    void variants();
    void emptyVariantsAfterReading();
    void capAtCursor();
    void filterAndCondition();
    void storedFilterTwo();
    void logic_data();
    void logic();
    void translated();
};

// Without a line break the text is split at commas; with one it is split at the breaks, and commas
// are dropped: "a, b\nc" gives "a b" and "c". Parts are trimmed and the characters | ^ < > ( ) = "
// # removed. An empty part in the middle counts as a variant, a final line break adds none, and an
// empty editor gives one empty variant. Filling the page joins the list with ", ".
void tst_pageCombi::variants_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("shownAgain");
    const QStringList rgb{"Red", "Green", "Blue"};
    QTest::newRow("one line") << "Red, Green ,Blue" << rgb << "Red, Green, Blue";
    QTest::newRow("lines") << "Red\n Green\nBlue," << rgb << "Red, Green, Blue";
    QTest::newRow("lines, last break adds none") << "Red\nGreen\nBlue\n" << rgb << "Red, Green, Blue";
    QTest::newRow("empty part") << "a,,b" << QStringList{"a", "", "b"} << "a, , b";
    QTest::newRow("empty line") << "a\n\nb" << QStringList{"a", "", "b"} << "a, , b";
    QTest::newRow("empty editor") << "" << QStringList{""} << "";
    QTest::newRow("barred characters") << "x=1 (new)" << QStringList{"x1 new"} << "x1 new";
    QTest::newRow("all barred") << "|^<>()=\"#a" << QStringList{"a"} << "a";
    QTest::newRow("comma inside a line") << "a, b\nc" << QStringList{"a b", "c"} << "a b, c";
}

void tst_pageCombi::variants()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, stored);
    QFETCH(QString, shownAgain);
    FieldPanelFixture fx;
    fx.add(21, 10, QStringLiteral("Tags"));
    QVERIFY(fx.open());
    fx.show(10);
    // The field holds "x" before the row's own text arrives. If an edit were not stored, even the
    // row with an empty text would then find "x" instead of its expected list.
    variantsEditor(fx)->setPlainText(QStringLiteral("x"));
    variantsEditor(fx)->setPlainText(typed);
    QCOMPARE(combiField(fx)->variants, stored);
    QCOMPARE(variantsEditor(fx)->toPlainText(), typed); // "#tag" stays until filled again
    // Showing the field again fills the editor from the stored list, which replaces the typed form
    // with the tidied one.
    fx.show(10);
    QCOMPARE(variantsEditor(fx)->toPlainText(), shownAgain);
}

// Empty variants stay in memory and go when the structure is read back.
void tst_pageCombi::emptyVariantsAfterReading()
{
    FieldPanelFixture fx;
    fx.add(21, 10, QStringLiteral("Tags"));
    QVERIFY(fx.open());
    fx.show(10);
    variantsEditor(fx)->setPlainText(QStringLiteral("#tag,,b"));
    QCOMPARE(combiField(fx)->variants, (QStringList{"tag", "", "b"}));
    QCOMPARE(variantsEditor(fx)->toPlainText(), QStringLiteral("#tag,,b"));
    // Writing and reading are tested as a pair: the empty variant is gone after both, whichever of
    // the two steps drops it.
    std::unique_ptr<omField> read(FieldMembers::readJson(combiField(fx)->toJson()));
    QVERIFY(read);
    QCOMPARE(static_cast<omCombiField *>(read.get())->variants, (QStringList{"tag", "b"}));
}

// The editor holds at most 2000 characters, and a paste that is too long loses its own end, not
// the text behind the cursor. "head,tail" takes 9, which leaves room for 1991 of the 2101 pasted
// characters: 1000 "m", the comma and 990 "n".
void tst_pageCombi::capAtCursor()
{
    FieldPanelFixture fx;
    fx.add(21, 10, QStringLiteral("Tags"));
    QVERIFY(fx.open());
    fx.show(10);
    QPlainTextEdit *editor = variantsEditor(fx);
    editor->setPlainText(QStringLiteral("head,tail"));
    QTextCursor cursor = editor->textCursor();
    // Position 5 is just behind the comma, so the paste lands between "head," and "tail".
    cursor.setPosition(5);
    editor->setTextCursor(cursor);
    // Created after the first text is set, so it counts the paste alone.
    QSignalSpy changes(editor, &QPlainTextEdit::textChanged);
    editor->insertPlainText(QString(1000, QLatin1Char('m')) + QStringLiteral(",") + QString(1100, QLatin1Char('n')));
    QCOMPARE(editor->toPlainText().size(), 2000);
    QCOMPARE(editor->toPlainText(),
             QStringLiteral("head,") + QString(1000, QLatin1Char('m')) + QStringLiteral(",") +
                 QString(990, QLatin1Char('n')) + QStringLiteral("tail"));
    QCOMPARE(editor->textCursor().position(), 5 + 1000 + 1 + 990);
    // Shortening the paste must not be announced as a second change.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(combiField(fx)->variants, (QStringList{"head", QString(1000, QLatin1Char('m')),
                                                    QString(990, QLatin1Char('n')) + QStringLiteral("tail")}));
}

// The filter buttons store "f" and switch the condition row; "logic" stays.
void tst_pageCombi::filterAndCondition()
{
    FieldPanelFixture fx;
    auto *made = static_cast<omCombiField *>(fx.add(21, 10, QStringLiteral("Tags")));
    // These values go on the project's field before open(), which carries them into the loaded
    // object. From then on the tests read combiField(), not this pointer.
    made->filter = 1;
    made->logic = false;
    QVERIFY(fx.open());
    fx.show(10);
    QCOMPARE(conditionRow(fx), enabledRow);
    QVERIFY(fx.child<QPushButton>("radio_CombiConditionOr")->isChecked());
    const QVariantMap before = FieldMembers::of(combiField(fx));
    // "No" stores 0 and disables the condition row but keeps the chosen condition, so OR is still
    // there when another filter enables the row again.
    fx.click("radio_CombiFilterNo");
    QCOMPARE(changed(before, FieldMembers::of(combiField(fx))), QStringList{"filter"});
    QCOMPARE(combiField(fx)->filter, 0);
    QCOMPARE(conditionRow(fx), disabledRow);
    QCOMPARE(combiField(fx)->logic, false);
    fx.click("radio_CombiFilterOnTab");
    QCOMPARE(combiField(fx)->filter, 3);
    QCOMPARE(conditionRow(fx), enabledRow);
    QVERIFY(fx.child<QPushButton>("radio_CombiConditionOr")->isChecked());
    fx.click("radio_CombiFilterBelow");
    QCOMPARE(combiField(fx)->filter, 1);
    QCOMPARE(combiField(fx)->logic, false);
}

// "f" 2 shows "no" with the condition row enabled, and stays 2.
void tst_pageCombi::storedFilterTwo()
{
    FieldPanelFixture fx;
    auto *made = static_cast<omCombiField *>(fx.add(21, 10, QStringLiteral("Tags")));
    made->filter = 2;
    made->variants = QStringList{"a", "b"};
    QVERIFY(fx.open());
    const QVariantMap before = FieldMembers::of(combiField(fx));
    fx.show(10);
    QCOMPARE(FieldMembers::of(combiField(fx)), before);
    QVERIFY(fx.child<QPushButton>("radio_CombiFilterNo")->isChecked());
    // The row follows the stored 2 and not the button that is shown: a filter of 0 also shows
    // "no", but with the row disabled.
    QCOMPARE(conditionRow(fx), enabledRow);
    QCOMPARE(combiField(fx)->filter, 2);
    QCOMPARE(variantsEditor(fx)->toPlainText(), QStringLiteral("a, b"));
}

// True stands for AND and false for OR. The last row presses the button that is already on, which
// must leave the field as it was.
void tst_pageCombi::logic_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("after");
    QTest::newRow("OR chosen") << true << "radio_CombiConditionOr" << false;
    QTest::newRow("AND chosen") << false << "radio_CombiConditionAnd" << true;
    QTest::newRow("AND again") << true << "radio_CombiConditionAnd" << true;
}

void tst_pageCombi::logic()
{
    QFETCH(bool, stored);
    QFETCH(QString, button);
    QFETCH(bool, after);
    FieldPanelFixture fx;
    auto *made = static_cast<omCombiField *>(fx.add(21, 10, QStringLiteral("Tags")));
    // Filter 3 enables the condition row. click() does nothing on a disabled button, so a filter
    // of 0 would keep the test from changing the condition.
    made->filter = 3;
    made->logic = stored;
    QVERIFY(fx.open());
    fx.show(10);
    QCOMPARE(combiField(fx)->logic, stored);
    const QVariantMap before = FieldMembers::of(combiField(fx));
    fx.click(qPrintable(button));
    QCOMPARE(combiField(fx)->logic, after);
    const QStringList keys = changed(before, FieldMembers::of(combiField(fx)));
    // Pressing the button that matches the stored value expects an empty list, and the other rows
    // expect "logic" and no further key.
    QCOMPARE(keys, stored == after ? QStringList() : QStringList{"logic"});
    QCOMPARE(combiField(fx)->toJson().value("logic").toBool(), after);
}

void tst_pageCombi::translated()
{
    MarkedTranslator translator;
    // Has to precede the page, whose texts are looked at as soon as it is built. The placeholder
    // is compared separately, as it is a different property from the editor's text.
    translator.useMarked();
    pageCombi page(nullptr);
    QCOMPARE(PageChecks::untranslated(&page), QStringList());
    QCOMPARE(page.findChild<QPlainTextEdit *>("editCombiValues")->placeholderText(),
             MarkedTranslator::marked(QStringLiteral("list of values through \",\"")));
    QCOMPARE(page.findChild<QPushButton *>("radio_CombiTab1")->text(), QStringLiteral("1"));
    QCOMPARE(PageChecks::fixWidths(&page).size(), 1);
}

QTEST_MAIN(tst_pageCombi)
#include "tst_pagecombi.moc"

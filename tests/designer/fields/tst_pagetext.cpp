/*
 * Checks the settings page of a text field, type 4, from loading through editing to the JSON.
 * Members set on the object returned by add() before open() act as stored data, while field(10)
 * after open() gives the loaded field that the page reads and writes. show(10) has to run before a
 * control is looked up through the fixture. The last test needs no field and inspects a page on
 * its own.
 */
#include "designer/fields/pagetext.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"
#include "tests/support/markedtranslator.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QtTest>

using PageChecks::changed;

class tst_pageText : public QObject
{
    Q_OBJECT
private slots:
    void initialText_data();
    void initialText();
    void filling();
    void lineCount();
    void copySourceAsTyped();
    void stringOfSubtypeTwo();
    void groups();
    void translated();
};

namespace {
// Looks the editor up again on each call, so it belongs after fx.show(10), when the text page is
// the current one.
QPlainTextEdit *initialEditor(const FieldPanelFixture &fx)
{
    return fx.child<QPlainTextEdit>("editTextInitial");
}
} // namespace

void tst_pageText::initialText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Trimming removes the two breaks and two blanks before "a" and the blanks and break after
    // "b". The empty line between them and the blank before "b" are inside the text and stay.
    QTest::newRow("outer empty lines go, inner stay") << "\n\n  a\n\n b  \n" << "a\n\n b";
    QTest::newRow("blanks and breaks only") << "  \n \t\n" << "";
    QTest::newRow("one line") << "Hello" << "Hello";
    // U+2003 is an em space, which Qt counts as white space, so it is trimmed like a plain blank.
    QTest::newRow("unicode spaces") << QString::fromUtf8("\u2003x\u2003") << "x";
}

// The editor keeps the text as typed; "def" is the text trimmed.
void tst_pageText::initialText()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FieldPanelFixture fx;
    fx.add(4, 10, QStringLiteral("Memo"));
    QVERIFY(fx.open());
    fx.show(10);
    QPlainTextEdit *editor = initialEditor(fx);
    QVERIFY(editor);
    const QVariantMap before = FieldMembers::of(fx.field(10));
    // Replacing the whole text emits textChanged, the same signal that typing sends.
    editor->setPlainText(typed);
    auto *text = static_cast<omTextField *>(fx.field(10));
    QCOMPARE(text->defaultValue, stored);
    QCOMPARE(editor->toPlainText(), typed);
    const QStringList keys = changed(before, FieldMembers::of(text));
    // The list may be empty, because a row that stores "" can leave the member as it was in a new
    // field. If anything changed, it must be defaultValue alone.
    QVERIFY(keys.isEmpty() || keys == QStringList{"defaultValue"});
}

// Filling shows the members, a line count above the spin box's range shown
// as 20, and writes nothing.
void tst_pageText::filling()
{
    FieldPanelFixture fx;
    auto *made = static_cast<omTextField *>(fx.add(4, 10, QStringLiteral("Memo")));
    made->defaultValue = QStringLiteral("first\n\nthird");
    made->lineCount = 25;
    made->copySource = QStringLiteral("[Other.Memo]");
    made->filter = 1;
    QVERIFY(fx.open());
    omField *f = fx.field(10);
    const QVariantMap before = FieldMembers::of(f);
    // Proves that 25 came through loading unchanged. The 20 seen further down is then the limit of
    // the spin box and not a value cut while reading.
    QCOMPARE(before.value("lineCount").toInt(), 25);
    fx.show(10);
    QCOMPARE(FieldMembers::of(f), before);
    QCOMPARE(initialEditor(fx)->toPlainText(), QStringLiteral("first\n\nthird"));
    QCOMPARE(fx.child<QSpinBox>("spinTextLineCount")->value(), 20);
    QCOMPARE(fx.child<QLineEdit>("editTextCopy")->text(), QStringLiteral("[Other.Memo]"));
    QVERIFY(fx.child<QPushButton>("radio_TextFilterBelow")->isChecked());
    QCOMPARE(fx.child<QScrollArea>("scrollArea_Text")->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// The user's count is stored; 0 is stored and left out of the structure file.
void tst_pageText::lineCount()
{
    FieldPanelFixture fx;
    auto *made = static_cast<omTextField *>(fx.add(4, 10, QStringLiteral("Memo")));
    // The box starts at its limit of 20 for this count, so setting 7 and then 0 are both real
    // changes that emit a signal.
    made->lineCount = 25;
    QVERIFY(fx.open());
    fx.show(10);
    auto *text = static_cast<omTextField *>(fx.field(10));
    QSpinBox *spin = fx.child<QSpinBox>("spinTextLineCount");
    spin->setValue(7);
    QCOMPARE(text->lineCount, 7);
    QCOMPARE(text->toJson().value("lc").toInt(), 7);
    spin->setValue(0);
    QCOMPARE(text->lineCount, 0);
    QVERIFY(!text->toJson().contains("lc"));
}

void tst_pageText::copySourceAsTyped()
{
    FieldPanelFixture fx;
    fx.add(4, 10, QStringLiteral("Memo"));
    QVERIFY(fx.open());
    fx.show(10);
    // The name in brackets matches no field here and has blanks around it. It is stored without a
    // lookup and without trimming.
    fx.type("editTextCopy", QStringLiteral("  [No such] "));
    QCOMPARE(static_cast<omTextField *>(fx.field(10))->copySource, QStringLiteral("  [No such] "));
}

// A string field of subtype 2 is read as a text field and opens here.
void tst_pageText::stringOfSubtypeTwo()
{
    FieldPanelFixture fx;
    auto *made = static_cast<omStringField *>(fx.add(1, 10, QStringLiteral("Notes")));
    // Has to be set before open(), since the field changes its type while it is read. Afterwards
    // "made" must not be taken for field 10, which is now of type 4.
    made->subtype = 2;
    made->defaultValue = QStringLiteral("line one\nline two");
    made->copySource = QStringLiteral("[Remarks]");
    made->filter = 3;
    QVERIFY(fx.open());
    QCOMPARE(fx.field(10)->type, 4);
    fx.show(10);
    // The class name shows which page the panel chose. QString() gives both sides of the
    // comparison the same type.
    QCOMPARE(QString(fx.panel->currentPage()->metaObject()->className()), QStringLiteral("pageText"));
    QCOMPARE(initialEditor(fx)->toPlainText(), QStringLiteral("line one\nline two"));
    QCOMPARE(fx.child<QLineEdit>("editTextCopy")->text(), QStringLiteral("[Remarks]"));
    QVERIFY(fx.child<QPushButton>("radio_TextFilterOnTab")->isChecked());
    QCOMPARE(fx.child<QLineEdit>("editTextName")->text(), QStringLiteral("Notes"));
}

// Without group fields the panel is disabled; a stale group id shows the
// empty item and is kept; a chosen group is stored.
void tst_pageText::groups()
{
    FieldPanelFixture fx;
    fx.add(4, 10, QStringLiteral("Memo"))->group = 77;
    QVERIFY(fx.open());
    fx.show(10);
    QVERIFY(!fx.child<QWidget>("widgetGroup_Text")->isEnabled());
    // The one item is the empty one, as the fixture has no field of type 31.
    QCOMPARE(fx.child<QComboBox>("boxTextGroup")->count(), 1);
    QCOMPARE(fx.field(10)->group, 77);

    FieldPanelFixture grouped;
    grouped.add(4, 10, QStringLiteral("Memo"))->group = 77;
    // The fourth argument ends up in front of the name, so the item reads "G Box".
    grouped.add(31, 11, QStringLiteral("Box"), QStringLiteral("G "));
    QVERIFY(grouped.open());
    grouped.show(10);
    QComboBox *box = grouped.child<QComboBox>("boxTextGroup");
    QVERIFY(grouped.child<QWidget>("widgetGroup_Text")->isEnabled());
    QCOMPARE(box->currentIndex(), 0);
    // Index 0 is only what the box shows for the unknown id 77. Filling must not write that empty
    // choice back, or opening the page would lose the stored group.
    QCOMPARE(grouped.field(10)->group, 77);
    // Index 0 is the empty item, so the first real group is at 1.
    box->setCurrentIndex(1);
    QCOMPARE(box->currentText(), QStringLiteral("G Box"));
    QCOMPARE(grouped.field(10)->group, 11);
}

// Every worded text passes the translator, the tab digits do not, and the
// "fix" labels share one width.
void tst_pageText::translated()
{
    MarkedTranslator translator;
    translator.useMarked();
    pageText page(nullptr);
    QCOMPARE(PageChecks::untranslated(&page), QStringList());
    QCOMPARE(page.findChild<QPushButton *>("radio_TextTab8")->text(), QStringLiteral("8"));
    QCOMPARE(page.findChild<QLineEdit *>("editTextCopy")->placeholderText(),
             MarkedTranslator::marked(QStringLiteral("[Field] or [Object.Field]")));
    const QList<int> widths = PageChecks::fixWidths(&page);
    QCOMPARE(widths.size(), 1);
    QVERIFY(widths.first() > 0);
    // The name label is not one of the "fix" labels, so their common width must not be applied to
    // it.
    QVERIFY(page.findChild<QLabel *>("labelTextName")->maximumWidth() != widths.first());
}

QTEST_MAIN(tst_pageText)
#include "tst_pagetext.moc"

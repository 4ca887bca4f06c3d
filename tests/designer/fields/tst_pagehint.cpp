/*
 * Tests the designer page for a hint field: the formula editor with its menu, and the name and
 * prefix boxes. Text set in the editor passes into the field's formula with each "&" removed,
 * while filling the page copies the formula to the editor and stores nothing. A prefix goes
 * through the panel, which compares the resulting name with the other fields before accepting it.
 * As in the group tests, field 10 must be shown before the page is used.
 */
#include "designer/fields/pagehint.h"
#include "model/fields/omhintfield.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/smartplaintextedit.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QtTest>

namespace {

pageHint *hintPage(const FieldPanelFixture &fx)
{
    return qobject_cast<pageHint *>(fx.panel->currentPage());
}

} // namespace

class tst_pageHint : public QObject
{
    Q_OBJECT
private slots:
    void fillingWritesNothing();
    void ampersandsDropped_data();
    void ampersandsDropped();
    void basicMenu();
    void prefixThroughPanel();
};

void tst_pageHint::fillingWritesNothing()
{
    FieldPanelFixture fx;
    auto *h = static_cast<omHintField *>(fx.add(29, 10, QStringLiteral("Tip"), QStringLiteral("H ")));
    h->formula = QStringLiteral("Dear [Name],\nyour order");
    QVERIFY(fx.open());
    omField *f = fx.field(10);
    // Set directly on the member after open(), so the removal of "&" in the editor's path is
    // bypassed. If filling stored the text again, "R & D" would turn into "R  D" and the snapshots
    // would differ.
    static_cast<omHintField *>(f)->formula = QStringLiteral("R & D [Name]"); // as an older file may hold it
    const QVariantMap before = FieldMembers::of(f);
    fx.show(10);
    QCOMPARE(FieldMembers::of(f), before);
    QCOMPARE(hintPage(fx)->formulaEdit->toPlainText(), QStringLiteral("R & D [Name]"));
    QCOMPARE(fx.child<QLineEdit>("editHintName")->text(), QStringLiteral("Tip"));
    QCOMPARE(fx.child<QLineEdit>("editHintPrefix")->text(), QStringLiteral("H "));
}

void tst_pageHint::ampersandsDropped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Only the "&" goes. The spaces on both sides of it stay, which leaves two in a row.
    QTest::newRow("one") << "a & b" << "a  b";
    QTest::newRow("several, lines kept") << "&[A]&\n&&[B]" << "[A]\n[B]";
    QTest::newRow("only ampersands") << "&&" << "";
    // Unlike the conditions of a group field, a formula is not trimmed, so spaces at either end
    // are kept.
    QTest::newRow("none") << "  [A] " << "  [A] ";
}

// The editor keeps what was typed; the field gets it without "&".
void tst_pageHint::ampersandsDropped()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FieldPanelFixture fx;
    fx.add(29, 10, QStringLiteral("Tip"));
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(fx.field(10));
    hintPage(fx)->formulaEdit->setPlainText(typed);
    QCOMPARE(static_cast<omHintField *>(fx.field(10))->formula, stored);
    QCOMPARE(hintPage(fx)->formulaEdit->toPlainText(), typed);
    const QStringList changed = PageChecks::changed(before, FieldMembers::of(fx.field(10)));
    // For "&&" the stored text is empty, just as the new field's formula was, so no member counts
    // as changed. The JSON then has no "fla" key either.
    QCOMPARE(changed, stored.isEmpty() ? QStringList() : QStringList{"formula"});
    QCOMPARE(fx.field(10)->toJson().contains("fla"), !stored.isEmpty());
}

// The formula editor's menu has the four basic entries and acts on the editor.
void tst_pageHint::basicMenu()
{
    FieldPanelFixture fx;
    fx.add(29, 10, QStringLiteral("Tip"));
    QVERIFY(fx.open());
    fx.show(10);
    pageHint *page = hintPage(fx);
    page->show();
    SmartPlainTextEdit *editor = page->formulaEdit;
    editor->setPlainText(QStringLiteral("Name"));
    editor->selectAll();
    emit editor->customContextMenuRequested(QPoint(2, 2));
    QVERIFY(page->editMenu->isVisible());
    QCOMPARE(page->menuTarget.data(), static_cast<QWidget *>(editor));
    QCOMPARE(PageChecks::shownEntries(page->editMenu),
             (QStringList{"Copy", "Paste", "Select all", "Square brackets [ ]"}));
    // With "Name" selected, the brackets go round the selection and give "[Name]". The edit must
    // reach the field just like typed text.
    page->insertSquareBrackets();
    QCOMPARE(static_cast<omHintField *>(fx.field(10))->formula, QStringLiteral("[Name]"));
    page->editMenu->hide();
}

void tst_pageHint::prefixThroughPanel()
{
    FieldPanelFixture fx;
    fx.add(29, 10, QStringLiteral("Tip"));
    // This name is the one that prefix "X" would give field 10, as "X" + "Tip" is "XTip".
    fx.add(1, 11, QStringLiteral("XTip"));
    QVERIFY(fx.open());
    fx.show(10);
    fx.type("editHintPrefix", QStringLiteral("X"));
    // The clashing prefix is not stored, and the name box takes a warning colour instead.
    QCOMPARE(fx.field(10)->prefix, QString());
    QVERIFY(fx.child<QLineEdit>("editHintName")->styleSheet().contains(QStringLiteral("255, 170, 170")));
    fx.type("editHintPrefix", QStringLiteral("Y "));
    QCOMPARE(fx.field(10)->prefix, QStringLiteral("Y"));
    // Only the accepted prefix sends an event, so the refused "X" must have sent none. The new
    // name uses the trimmed prefix: "Y" + "Tip".
    QCOMPARE(fx.events.size(), 1);
    QCOMPARE(fx.events[0].newName, QStringLiteral("YTip"));
    QCOMPARE(fx.child<QLineEdit>("editHintPrefix")->maxLength(), 10);
}

// QTEST_MAIN supplies main() with an application object and runs the slots. The moc include after
// it is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_pageHint)
#include "tst_pagehint.moc"

/*
 * Tests the designer page for a group field: its colour control and the three condition editors
 * for background, block and hide. The helpers fetch the current page, the field with id 10 and one
 * editor by a short name, so a test must call open() and show(10) before using the page. Text and
 * colours set in the widgets are followed into the field's members, and the colour also into the
 * JSON. Loading is checked the other way round, as it must leave even untidy stored values
 * unchanged.
 */
#include "designer/fields/pagegroup.h"
#include "model/fields/omgroupfield.h"
#include "runtime/controls/ctrlcolor.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/smartplaintextedit.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

namespace {

// The cast gives null when the current page is of another type. The tests use the result
// unchecked, so show(10) has to have selected a group field first.
pageGroup *groupPage(const FieldPanelFixture &fx)
{
    return qobject_cast<pageGroup *>(fx.panel->currentPage());
}

// The static_cast checks nothing at run time, so field 10 must have been added as a group field,
// as each test here does with type 31.
omGroupField *group(const FieldPanelFixture &fx)
{
    return static_cast<omGroupField *>(fx.field(10));
}

// Any name other than "background" or "block" selects the hide editor.
SmartPlainTextEdit *editor(const FieldPanelFixture &fx, const QString &which)
{
    pageGroup *page = groupPage(fx);
    if (which == QLatin1String("background"))
        return page->backgroundEdit;
    if (which == QLatin1String("block"))
        return page->blockEdit;
    return page->hideEdit;
}

} // namespace

class tst_pageGroup : public QObject
{
    Q_OBJECT
private slots:
    void loadingChangesNothing();
    void conditions_data();
    void conditions();
    void menuOnRequestingEditor();
    void colour();
};

// Untrimmed conditions from the file and a colour text naming no colour stay.
void tst_pageGroup::loadingChangesNothing()
{
    FieldPanelFixture fx;
    auto *g = static_cast<omGroupField *>(fx.add(31, 10, QStringLiteral("Money")));
    g->color = QStringLiteral("banana");
    g->backgroundCondition = QStringLiteral(" [Debt]>0 ");
    g->blockCondition = QStringLiteral("[Paid]=1,\n[Closed]=1\n");
    g->hideCondition = QStringLiteral("\t[Kind]=2");
    QVERIFY(fx.open());
    const QVariantMap before = FieldMembers::of(group(fx));
    // Makes sure the odd colour text is still there after open(); otherwise the comparison below
    // could pass without testing it.
    QCOMPARE(before.value("color").toString(), QStringLiteral("banana"));
    fx.show(10);
    QCOMPARE(FieldMembers::of(group(fx)), before);
    // The colour box stays empty for a text that names no colour, while the member keeps "banana".
    // Writing the empty box back would lose the stored text.
    QCOMPARE(groupPage(fx)->colorControl->findChild<QLineEdit *>("lineEdit")->text(), QString());
    QCOMPARE(editor(fx, "background")->toPlainText(), QStringLiteral(" [Debt]>0 "));
    QCOMPARE(editor(fx, "block")->toPlainText(), QStringLiteral("[Paid]=1,\n[Closed]=1\n"));
    QCOMPARE(editor(fx, "hide")->toPlainText(), QStringLiteral("\t[Kind]=2"));
    QCOMPARE(fx.child<QLineEdit>("editGroupName")->text(), QStringLiteral("Money"));
}

void tst_pageGroup::conditions_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("background trimmed") << "background" << "backgroundCondition" << "  [A]=1 \n" << "[A]=1";
    QTest::newRow("block, inner break kept") << "block" << "blockCondition" << "\n[A]=1,\n[B]=2\n\n"
                                             << "[A]=1,\n[B]=2";
    // Blanks alone are trimmed to nothing, which clears the condition. As the field starts with
    // "[Old]=1", this still counts as a change.
    QTest::newRow("hide, blanks only") << "hide" << "hideCondition" << " \t \n " << "";
    // U+2002 and U+2003 are wide spaces outside ASCII, so trimming has to go by Unicode white
    // space.
    QTest::newRow("hide, unicode spaces") << "hide" << "hideCondition" << QString::fromUtf8("\u2002[A]=1\u2003")
                                          << "[A]=1";
}

// Each editor stores its own condition trimmed and touches no other member.
void tst_pageGroup::conditions()
{
    QFETCH(QString, which);
    QFETCH(QString, member);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FieldPanelFixture fx;
    auto *g = static_cast<omGroupField *>(fx.add(31, 10, QStringLiteral("Money")));
    // All three start with the same filled text that no row stores, so a write to a wrong
    // condition shows up as an extra changed member.
    g->backgroundCondition = g->blockCondition = g->hideCondition = QStringLiteral("[Old]=1");
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(group(fx));
    editor(fx, which)->setPlainText(typed);
    const QVariantMap after = FieldMembers::of(group(fx));
    QCOMPARE(PageChecks::changed(before, after), QStringList{member});
    QCOMPARE(after.value(member).toString(), stored);
    // The trimmed text is not written back into the editor. Doing so would take away a space or
    // line break at the end while the user is still typing.
    QCOMPARE(editor(fx, which)->toPlainText(), typed);
}

// The menu acts on the editor that asked for it, whichever has the focus.
void tst_pageGroup::menuOnRequestingEditor()
{
    FieldPanelFixture fx;
    fx.add(31, 10, QStringLiteral("Money"));
    QVERIFY(fx.open());
    fx.show(10);
    pageGroup *page = groupPage(fx);
    page->show();
    QApplication::setActiveWindow(page);
    // The focus goes to the background editor on purpose, and the request below comes from the
    // block editor. Code that pasted into the focused widget would fill the wrong condition.
    page->backgroundEdit->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("[Paid]=1"));
    emit page->blockEdit->customContextMenuRequested(QPoint(2, 2));
    QVERIFY(page->editMenu->isVisible());
    QCOMPARE(page->menuTarget.data(), static_cast<QWidget *>(page->blockEdit));
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(PageChecks::shownEntries(page->editMenu),
             (QStringList{"Copy", "Paste", "Select all", "Square brackets [ ]"}));
    page->pasteFromClipboard();
    page->editMenu->hide();
    QCOMPARE(group(fx)->blockCondition, QStringLiteral("[Paid]=1"));
    QCOMPARE(group(fx)->backgroundCondition, QString());
    QCOMPARE(page->backgroundEdit->toPlainText(), QString());
}

void tst_pageGroup::colour()
{
    FieldPanelFixture fx;
    // Qt reads eight hex digits as alpha, red, green, blue, so 80 is the alpha here. The text must
    // appear in the box with its alpha kept.
    static_cast<omGroupField *>(fx.add(31, 10, QStringLiteral("Money")))->color = QStringLiteral("#8011aa22");
    QVERIFY(fx.open());
    fx.show(10);
    pageGroup *page = groupPage(fx);
    QCOMPARE(page->colorControl->findChild<QLineEdit *>("lineEdit")->text(), QStringLiteral("#8011aa22"));
    QVERIFY(page->colorControl->lightPalette);
    page->colorControl->setColorOrClear(QColor(QStringLiteral("#00ff00")));
    // An opaque colour is stored with six digits and no alpha part.
    QCOMPARE(group(fx)->color, QStringLiteral("#00ff00"));
    // An invalid QColor clears the colour: the member becomes empty and the JSON leaves out "col"
    // altogether.
    page->colorControl->setColorOrClear(QColor());
    QCOMPARE(group(fx)->color, QString());
    const QJsonObject json = group(fx)->toJson();
    QVERIFY(!json.contains("col"));
    // A placeholder disappears once text is entered, so the tooltip repeats it and keeps the
    // expected format readable.
    QCOMPARE(page->backgroundEdit->toolTip(), page->backgroundEdit->placeholderText());
    QCOMPARE(page->blockEdit->placeholderText(), QStringLiteral("[Field]=Value, [Field]=Value, ..."));
}

QTEST_MAIN(tst_pageGroup)
#include "tst_pagegroup.moc"

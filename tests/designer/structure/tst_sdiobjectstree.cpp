/*
 * Drives a real structure pane over a small project written to disk and checks how it lists,
 * filters, selects and reorders objects, forms and operations. A test that needs the project
 * builds a Tree, which defines the items, saves them, opens them in the pane and shows it. The
 * test then calls fillStructureTree, acts by typing, selecting, emitting a signal or handing over
 * a drop, and compares list ids, selected ids and page numbers. After a drop, a second pane reads
 * the structure file back, so that memory and disk are checked apart. Definitions must be saved
 * before the pane opens them, and the lists must be filled before an entry is looked up.
 */
#include "core/enums.h"
#include "core/uiprefs.h"
#include "designer/operations/propmacro.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omperiodfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"
#include "widgets/menus/contextmenu.h"

#include <QDir>
#include <QFile>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {
// The pane with the source of a drop under the test's control: outside a
// real drag a drop event has no source, and the application delivers it to
// no filter; the test hands it to the pane's filter as a drag would.
class DropPane : public sdiObjects
{
public:
    using sdiObjects::sdiObjects;
    using sdiObjects::eventFilter;
    // Tree::drop sets this before each event. It is not owned, and null stands for a drop without
    // a source.
    QObject *source = nullptr;

protected:
    // Answers with the preset source whatever the event holds, so a test decides whether the drop
    // seems to come from the list itself or from another widget.
    QObject *dropSource(QDropEvent *) const override { return source; }
};

// A project "Shop" whose structure tree holds, in display order:
// 1 xAbcClients (object), 2 Orders (calculated field), 3 Rates ("~today"),
// 4 Plain, 5 Report (result form), 6 Stock (balance form), 7 Desk and 8 Desk
// (link forms on 1, equal names), 9 Alpha (link form on 1), 10 Pairs (link
// object between 1 and 2), 11 Joint (link form with a relation-2 child on 2),
// 12 Mail (e-mail notification form); operations 1 Run, 2 Off (inactive), 3 Third.
struct Tree {
    // The steps depend on each other: items are defined first, then tables and structure file are
    // written, then the host learns connection and project, and only then can the pane open them.
    // A failure is only logged as a warning, so a later mismatch in a test may start here.
    Tree()
    {
        omObject *clients = project.addObject(1, QStringLiteral("Clients"));
        clients->prefix = QStringLiteral("xAbc");
        project.addField(clients, Enums::FT_String, 1);
        omObject *orders = project.addObject(2, QStringLiteral("Orders"));
        project.addField(orders, Enums::FT_Number, 1);
        // A formula without "~today": Orders offers the recalculation but not the one for a date.
        static_cast<omCalcField *>(project.addField(orders, Enums::FT_Calc, 2))->formula = QStringLiteral("[F1]*2");
        omObject *rates = project.addObject(3, QStringLiteral("Rates"));
        project.addField(rates, Enums::FT_Number, 1);
        // The "~today" in the formula is what makes actRecalcForDate visible for Rates, next to
        // the plain recalculation.
        static_cast<omCalcField *>(project.addField(rates, Enums::FT_Calc, 2))->formula =
            QStringLiteral("[F1]*~today");
        project.addField(project.addObject(4, QStringLiteral("Plain")), Enums::FT_String, 1);
        project.addForm(2, 5, QStringLiteral("Report"), 1);
        project.addForm(3, 6, QStringLiteral("Stock"), 2);
        // Two forms share the name "Desk" on purpose: a lookup by name could not tell 7 from 8, so
        // menus and goto actions have to work by id.
        project.addForm(1, 7, QStringLiteral("Desk"), 1);
        project.addForm(1, 8, QStringLiteral("Desk"), 1);
        project.addForm(1, 9, QStringLiteral("Alpha"), 1);
        omObject *pairs = project.addObject(10, QStringLiteral("Pairs"));
        // Type 2 together with the two inLink fields makes this a link object. It joins 1 and 2,
        // the same pair that form 11 below connects, and that is how the forms menu of 10 comes to
        // list "Joint".
        pairs->type = 2;
        project.addLink(pairs, 1, 1)->inLink = true;
        project.addLink(pairs, 2, 2)->inLink = true;
        // The cast is needed to reach children. Because of its relation-2 child on object 2, this
        // form is offered under link object 10 and not under object 1, though it is created on 1.
        auto *joint = static_cast<omFormLink *>(project.addForm(1, 11, QStringLiteral("Joint"), 4));
        omFormChild::Ptr child(new omFormChild);
        child->childObjId = 2;
        child->relation = 2;
        joint->children.append(child);
        project.addForm(6, 12, QStringLiteral("Mail"), 1);
        project.addOperation(1, 1, QStringLiteral("Run"));
        project.addOperation(1, 2, QStringLiteral("Off"))->active = false;
        project.addOperation(1, 3, QStringLiteral("Third"));
        // Must come before openStructure below, which reads what is written here.
        if (!project.createTables() || !project.writeStructure())
            qWarning("fixture project not written");
        host.connectionName = project.db().connectionName();
        host.project = project.name;
        bool read = false;
        // The return value and the read flag are tested separately: the call may succeed without
        // having read a structure.
        if (!pane.openStructure(project.name, read, true) || !read)
            qWarning("fixture project not opened");
        // The pane has to be on screen: isVisible is false for a button in a hidden window, and
        // the menu and drop tests rely on laid-out entry rectangles.
        pane.resize(900, 700);
        pane.show();
        if (!QTest::qWaitForWindowExposed(&pane))
            qWarning("pane not shown");
    }

    // Finds the widget by object name at any depth. A wrong name gives null, which the callers use
    // without a check.
    QListWidget *list(const char *name) { return pane.findChild<QListWidget *>(QLatin1String(name)); }
    QListWidget *tree() { return list("listObjForm"); }
    QLineEdit *edit(const char *name) { return pane.findChild<QLineEdit *>(QLatin1String(name)); }
    // Ids in row order, so one comparison covers both which entries are listed and how they are
    // sorted.
    QList<int> ids(QListWidget *list)
    {
        QList<int> result;
        for (int row = 0; row < list->count(); ++row)
            result << list->item(row)->data(Qt::UserRole).toInt();
        return result;
    }
    // Goes through the current item as a click would, so the pane's selection handling runs. The
    // id must be listed under the present filters.
    void select(int id) { tree()->setCurrentItem(sdiObjects::findTreeEntry(tree(), id)); }
    // Gives -1 for no selection and also for more than one, so a comparison with an id proves that
    // exactly this entry is selected.
    int selected(QListWidget *list)
    {
        const QList<QListWidgetItem *> items = list->selectedItems();
        return items.size() == 1 ? items.first()->data(Qt::UserRole).toInt() : -1;
    }
    // Index of the details page. The tests expect 0 for an object, 1 link form, 2 result form, 3
    // balance form, 6 e-mail notification form and 7 for the operations.
    int page() { return pane.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(); }
    // The display orders as the saved structure file holds them.
    QPair<QList<int>, QList<int>> savedOrders()
    {
        // A second host and pane on the same connection and project read the file anew, so the
        // result cannot come from the orders held in the tested pane.
        FakeHost reader;
        reader.connectionName = host.connectionName;
        reader.project = project.name;
        sdiObjects copy(&reader, nullptr);
        bool read = false;
        copy.openStructure(project.name, read, false);
        return {copy.objSeq, copy.macroSeq};
    }
    // Drops at the upper or lower half of the entry with the id.
    bool drop(QListWidget *list, int targetId, bool lowerHalf, QObject *from)
    {
        // The rectangle is in viewport coordinates, which fits the event because it is handed to
        // the filter for the viewport. The target must be listed.
        const QRect rect = list->visualItemRect(sdiObjects::findTreeEntry(list, targetId));
        // QRect::bottom is the last pixel row still inside: an entry with top 20 and height 10
        // gives 29, not 30, so the point does not slip onto the next entry.
        const QPoint at(rect.center().x(), lowerHalf ? rect.bottom() : rect.top());
        QMimeData mime;
        QDropEvent event(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Set before the filter runs, because the filter asks dropSource while it handles the
        // event.
        pane.source = from;
        // Calls the filter directly instead of sending the event. True means the pane consumed the
        // drop and the list's own handling would not run.
        return pane.eventFilter(list->viewport(), &event);
    }

    // The order of these members matters. The pane takes the host's address, so the host is built
    // first; destruction runs backwards, so the pane goes before the host, and the temporary home
    // goes last.
    TempHome home;
    FixtureProject project;
    FakeHost host;
    DropPane pane{&host, nullptr};
};

// The display order of a freshly opened Tree with no filter, also used as the expected order when
// nothing may change.
const QList<int> allIds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// A line of the pane's object page: the operation panel's summary pages name
// their lines alike.
QLineEdit *objectLine(const sdiObjects &pane, const char *name)
{
    // Searches below the object page only; a search from the pane could return a line of the same
    // name from the operation panel. Gives null if the page or the line is missing.
    auto *page = pane.findChild<QWidget *>(QStringLiteral("page_ObjectList"));
    return page ? page->findChild<QLineEdit *>(QLatin1String(name)) : nullptr;
}

} // namespace

// Qt Test runs the private slots in their declared order, and a slot ending in _data supplies the
// rows for its namesake. A test that needs a project builds it as a local, so an order changed by
// one row does not reach the next.
class tst_SdiObjectsTree : public QObject
{
    Q_OBJECT

private slots:
    void fillsInDisplayOrder();
    void filters_data();
    void filters();
    void filterMatchingNothingEmptiesBoth();
    void hiddenIdSelectsFirstEntry();
    void inactiveOperationsAfterEveryRefill();
    void prefixEditorFitsItsText();
    void selection_data();
    void selection();
    void noSelectionDisablesEditAndMore();
    void emptyProjectOffersNothingToEdit();
    void formsMenu_data();
    void formsMenu();
    void menuOnEmptySpaceAndFormItem();
    void gotoRows();
    void gotoFormByActionData();
    void operationPanelGoesToElement();
    void drops_data();
    void drops();
    void operationDrops_data();
    void operationDrops();
    void ignoredDrops_data();
    void ignoredDrops();
    void failedSaveKeepsNewOrder();
    void pageHelpers();
    void tableRowsMove();
};

// Orders may name ids that no longer exist. Filling has to skip those and keep the sequence of the
// rest, in both lists.
void tst_SdiObjectsTree::fillsInDisplayOrder()
{
    Tree t;
    // Thirteen ids for twelve items: 99 has no definition, so the rows begin 3, 1, 12. In the
    // operation order, 42 is skipped the same way.
    t.pane.objSeq = {3, 99, 1, 12, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    t.pane.macroSeq = {3, 42, 1, 2};
    t.pane.fillStructureTree(-1, true, false);
    QCOMPARE(t.ids(t.tree()), QList<int>({3, 1, 12, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
    QCOMPARE(t.tree()->item(1)->text(), QStringLiteral("xAbcClients"));
    QCOMPARE(t.ids(t.list("listMacros")), QList<int>({3, 1, 2}));
    // Asking for id -1 selects the first entry in display order, here 3 in both lists, and the
    // pane's remembered ids have to follow.
    QCOMPARE(t.selected(t.tree()), 3);
    QCOMPARE(t.pane.selectedId, 3);
    QCOMPARE(t.selected(t.list("listMacros")), 3);
    QCOMPARE(t.pane.selectedMacroId, 3);
    QCOMPARE(t.pane.macroView->operation(), t.pane.macroById(3));
    QCOMPARE(t.page(), 0);

    // With the last argument true the operations tab and its page 7 come to the front, while
    // object 2 is still selected in the tree behind it.
    t.pane.fillStructureTree(2, true, true);
    QCOMPARE(t.pane.findChild<QTabWidget *>(QStringLiteral("tabWidget_Struct"))->currentIndex(), 1);
    QCOMPARE(t.page(), 7);
    QCOMPARE(t.selected(t.tree()), 2);
}

void tst_SdiObjectsTree::filters_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("listed");
    QTest::newRow("none") << QString() << QString() << allIds;
    // " AB " is trimmed to "AB" and found inside "xAbc": case is ignored and the match need not
    // start the prefix. Items without a prefix drop out.
    QTest::newRow("prefix trimmed, any case") << QStringLiteral(" AB ") << QString() << QList<int>{1};
    QTest::newRow("name any case") << QString() << QStringLiteral("DESK") << QList<int>{7, 8};
    // Matches anywhere in the name: Orders, Rates, Report and Pairs contain an "r" in either case.
    QTest::newRow("name part") << QString() << QStringLiteral("r") << QList<int>{2, 3, 5, 10};
    QTest::newRow("both") << QStringLiteral("abc") << QStringLiteral("lie") << QList<int>{1};
    // Both filters must match. Object 1 has the prefix but not the name, and 7 and 8 have the name
    // but no such prefix, so nothing is left.
    QTest::newRow("both, one fails") << QStringLiteral("abc") << QStringLiteral("desk") << QList<int>();
}

void tst_SdiObjectsTree::filters()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QList<int>, listed);
    Tree t;
    t.pane.fillStructureTree(-1, true, false);
    // Typed as a user does: the filters run on edits.
    QTest::keyClicks(t.edit("editStructureFilterPrefix"), prefix);
    // An empty text sends no keys and causes no edit, so the row "none" checks the list just as
    // the fill left it.
    QTest::keyClicks(t.edit("editStructureFilterName"), name);
    QCOMPARE(t.ids(t.tree()), listed);
}

void tst_SdiObjectsTree::filterMatchingNothingEmptiesBoth()
{
    Tree t;
    t.pane.fillStructureTree(1, true, false);
    // The name line and the field list are given contents by hand, so that finding them empty
    // later proves they were cleared.
    objectLine(t.pane, "lineName")->setText(QStringLiteral("Clients"));
    t.pane.findChild<QListWidget *>(QStringLiteral("listFields"))->addItem(QStringLiteral("F1"));
    QTest::keyClicks(t.edit("editStructureFilterName"), QStringLiteral("nothing"));
    QCOMPARE(t.tree()->count(), 0);
    QCOMPARE(t.list("listMacros")->count(), 0);
    // The panel must let go of its operation when the operation list empties, or it would go on
    // showing one that has no entry.
    QVERIFY(!t.pane.macroView->operation());
    QCOMPARE(t.pane.selectedMacroId, -1);
    QCOMPARE(objectLine(t.pane, "lineName")->text(), QString());
    QCOMPARE(t.list("listFields")->count(), 0);
    QCOMPARE(t.pane.selectedId, -1);
    QVERIFY(!t.pane.btnEdit->isEnabled());

    // Cleared filters bring everything back.
    t.pane.fillStructureTree(-1, true, false);
    QCOMPARE(t.ids(t.tree()), allIds);
    QVERIFY(t.edit("editStructureFilterName")->text().isEmpty());
}

void tst_SdiObjectsTree::hiddenIdSelectsFirstEntry()
{
    Tree t;
    t.pane.fillStructureTree(-1, true, false);
    QTest::keyClicks(t.edit("editStructureFilterName"), QStringLiteral("desk"));
    // Id 1 is hidden by "desk" and the filter is kept, so the selection falls back to the first
    // visible entry, 7, instead of staying empty.
    t.pane.fillStructureTree(1, false, false);
    QCOMPARE(t.ids(t.tree()), QList<int>({7, 8}));
    QCOMPARE(t.selected(t.tree()), 7);
    QCOMPARE(t.pane.selectedId, 7);
}

void tst_SdiObjectsTree::inactiveOperationsAfterEveryRefill()
{
    Tree t;
    // The first pass resets the filters, the second keeps them and refills a list that is already
    // full. The inactive look has to be present after both.
    for (int fill = 0; fill < 2; ++fill) {
        t.pane.fillStructureTree(-1, fill == 0, false);
        QListWidget *macros = t.list("listMacros");
        QCOMPARE(macros->count(), 3);
        for (int row = 0; row < 3; ++row) {
            const bool off = macros->item(row)->data(Qt::UserRole).toInt() == 2;
            // Compared with off rather than tested for operation 2 alone, so an active operation
            // wrongly shown in italics or grey fails too.
            QCOMPARE(macros->item(row)->font().italic(), off);
            QCOMPARE(macros->item(row)->foreground().color() == QColor(QStringLiteral("#aaa")), off);
        }
    }
}

void tst_SdiObjectsTree::prefixEditorFitsItsText()
{
    const int oldRow = uiPrefs::rowHeight;
    const int oldDensity = uiPrefs::density;
    // Changed before the Tree is built, so the pane is created with these values already in force.
    uiPrefs::rowHeight = 25;
    uiPrefs::density = 3;
    Tree t;
    const QFontMetrics metrics(t.host.programFont());
    // Integer division: 25 / 3 is 8, and 2 * 3 adds 6, so the editor is 14 pixels wider than its
    // text.
    const int added = 25 / 3 + 2 * 3;
    for (const char *name : {"editStructureFilterPrefix", "editFieldFilterPrefix"}) {
        QLineEdit *editor = t.edit(name);
        editor->setText(QStringLiteral("WWWWWW"));
        QCOMPARE(editor->width(), metrics.horizontalAdvance(QStringLiteral("WWWWWW")) + added);
        editor->clear();
        // An empty editor is measured as if it held one "Z", which keeps it from shrinking to the
        // bare 14 pixels.
        QCOMPARE(editor->width(), metrics.horizontalAdvance(QStringLiteral("Z")) + added);
    }
    // These settings are static and shared by every pane in the process, so the old values go back
    // for the tests that follow.
    uiPrefs::rowHeight = oldRow;
    uiPrefs::density = oldDensity;
}

void tst_SdiObjectsTree::selection_data()
{
    // In these rows "more" is true exactly when one of the three actions is: the button appears
    // only if its menu has something to offer.
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("more");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("recalc");
    QTest::addColumn<bool>("forDate");
    QTest::addColumn<int>("page");
    QTest::newRow("object without calculated fields") << 4 << false << false << false << false << 0;
    QTest::newRow("calculated field") << 2 << true << false << true << false << 0;
    QTest::newRow("~today in a formula") << 3 << true << false << true << true << 0;
    QTest::newRow("result form") << 5 << true << true << false << false << 2;
    QTest::newRow("balance form") << 6 << false << false << false << false << 3;
    QTest::newRow("link form") << 7 << true << true << false << false << 1;
    QTest::newRow("e-mail notification form") << 12 << true << true << false << false << 6;
}

void tst_SdiObjectsTree::selection()
{
    QFETCH(int, id);
    QFETCH(bool, more);
    QFETCH(bool, copy);
    QFETCH(bool, recalc);
    QFETCH(bool, forDate);
    QFETCH(int, page);
    Tree t;
    t.pane.fillStructureTree(-1, true, false);
    // Fills the field filter so that the check below can show that selecting another entry empties
    // it.
    t.edit("editFieldFilterName")->setText(QStringLiteral("x"));
    t.select(id);
    QCOMPARE(t.pane.selectedId, id);
    QCOMPARE(t.pane.btnMore->isVisible(), more);
    QCOMPARE(t.pane.actCopyForm->isVisible(), copy);
    QCOMPARE(t.pane.actRecalc->isVisible(), recalc);
    QCOMPARE(t.pane.actRecalcForDate->isVisible(), forDate);
    QVERIFY(t.pane.btnEdit->isEnabled());
    QVERIFY(t.edit("editFieldFilterName")->text().isEmpty());
    QCOMPARE(t.page(), page);
}

void tst_SdiObjectsTree::noSelectionDisablesEditAndMore()
{
    Tree t;
    // Starts from 2 because its calculated field makes btnMore available; an object without one
    // would not show the button being switched off.
    t.pane.fillStructureTree(2, true, false);
    QVERIFY(t.pane.btnEdit->isEnabled() && t.pane.btnMore->isEnabled());
    auto *grid = t.pane.findChild<QGridLayout *>(QStringLiteral("gridLayoutField"));
    // A stand-alone label in the field grid shows whether the old details are removed: the grid
    // has to count 0 once nothing is selected.
    grid->addWidget(new QLabel(QStringLiteral("shown")), 0, 0);
    QVERIFY(t.pane.btnIRAdd->isEnabled());
    t.tree()->clearSelection();
    QCOMPARE(t.pane.selectedId, -1);
    QVERIFY(!t.pane.btnEdit->isEnabled());
    QVERIFY(!t.pane.btnMore->isEnabled());
    for (QToolButton *button : {t.pane.btnIRAdd, t.pane.btnIREdit, t.pane.btnIRUp, t.pane.btnIRDown})
        QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
    QCOMPARE(grid->count(), 0);
}

// The first project of a new folder has no object: the pane is built and
// filled as the main window does, and nothing on it offers an edit.
void tst_SdiObjectsTree::emptyProjectOffersNothingToEdit()
{
    TempHome home;
    FixtureProject project;
    QVERIFY(project.createTables() && project.writeStructure());
    FakeHost host;
    host.connectionName = project.db().connectionName();
    host.project = project.name;
    // Built without Tree, whose constructor adds items. The pane gets tables and a structure file
    // with no definitions in it.
    sdiObjects pane(&host, nullptr);
    bool read = false;
    QVERIFY(pane.openStructure(project.name, read, true));
    pane.fillStructureTree(-1, true, false);
    pane.resize(900, 700);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QCOMPARE(pane.findChild<QListWidget *>(QStringLiteral("listObjForm"))->count(), 0);
    QCOMPARE(pane.selectedId, -1);
    // Creating must remain possible, or an empty project could not get its first object.
    QVERIFY(pane.btnCreate->isEnabled());
    for (QToolButton *button : {pane.btnEdit, pane.btnMore, pane.btnIRAdd, pane.btnIREdit, pane.btnIRUp,
                                pane.btnIRDown})
        QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
}

void tst_SdiObjectsTree::formsMenu_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("forms");
    QTest::addColumn<QList<int>>("formIds");
    // Sorted by full name; both "Desk" forms are offered, each by its id.
    QTest::newRow("ordinary object") << 1 << QStringList{"Alpha", "Desk", "Desk", "Mail", "Report"}
                                     << QList<int>{9, 7, 8, 12, 5};
    // Pairs links 1 and 2, and Joint is a form on 1 with a relation-2 child on 2, so the form is
    // found through the pair.
    QTest::newRow("link object") << 10 << QStringList{"Joint"} << QList<int>{11};
    QTest::newRow("object without forms") << 3 << QStringList() << QList<int>();
}

void tst_SdiObjectsTree::formsMenu()
{
    QFETCH(int, id);
    QFETCH(QStringList, forms);
    QFETCH(QList<int>, formIds);
    Tree t;
    t.pane.fillStructureTree(-1, true, false);
    const QRect rect = t.tree()->visualItemRect(sdiObjects::findTreeEntry(t.tree(), id));
    // Emitted by hand with a point inside the entry. The call returns while the menu is open, so
    // the test can look at it and then has to hide it.
    emit t.tree()->customContextMenuRequested(rect.center());
    QVERIFY(t.pane.menuOF->isVisible());
    t.pane.menuOF->hide();
    QStringList texts;
    QList<int> data;
    for (QAction *action : t.pane.menuForms->actions()) {
        texts << action->text();
        data << action->data().toInt();
    }
    QCOMPARE(texts, forms);
    QCOMPARE(data, formIds);
    // An empty submenu stays in the menu but is disabled.
    QCOMPARE(t.pane.menuForms->isEnabled(), !forms.isEmpty());
    // Listed once, before "Delete".
    const QList<QAction *> entries = t.pane.menuOF->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->menu(), t.pane.menuForms);
    QCOMPARE(entries.at(1), t.pane.actDeleteOF);
}

void tst_SdiObjectsTree::menuOnEmptySpaceAndFormItem()
{
    Tree t;
    // A shortened order lists only object 1 and form 5, which leaves free space below them for the
    // first click.
    t.pane.objSeq = {1, 5};
    t.pane.fillStructureTree(-1, true, false);
    const QRect last = t.tree()->visualItemRect(t.tree()->item(1));
    // Forty pixels under the last entry there is no item, so no menu may open.
    emit t.tree()->customContextMenuRequested(QPoint(last.center().x(), last.bottom() + 40));
    QVERIFY(!t.pane.menuOF->isVisible());

    emit t.tree()->customContextMenuRequested(t.tree()->visualItemRect(t.tree()->item(0)).center());
    t.pane.menuOF->hide();
    // Opening it on the object first fills the submenu with five forms. The click on the form
    // entry must then empty it, not leave the old five behind.
    QCOMPARE(t.pane.menuForms->actions().size(), 5);
    emit t.tree()->customContextMenuRequested(t.tree()->visualItemRect(t.tree()->item(1)).center());
    QVERIFY(t.pane.menuOF->isVisible());
    t.pane.menuOF->hide();
    QVERIFY(t.pane.menuForms->actions().isEmpty());
    QCOMPARE(t.pane.menuOF->actions().size(), 2); // keeps its place
}

void tst_SdiObjectsTree::gotoRows()
{
    Tree t;
    t.pane.fillStructureTree(-1, true, false);
    // A row holds the read-only value at index 0 and the button at index 1. Target -1 means there
    // is nowhere to go, so the button is disabled; the id still becomes part of its name.
    QScopedPointer<QHBoxLayout> disabled(t.pane.makeGotoRow(QStringLiteral("none"), -1));
    auto *none = qobject_cast<QPushButton *>(disabled->itemAt(1)->widget());
    QVERIFY(!none->isEnabled());
    QCOMPARE(none->objectName(), QStringLiteral("goto_ObjLink_-1"));

    // A click clears the filters that hide the target and selects it.
    QTest::keyClicks(t.edit("editStructureFilterName"), QStringLiteral("desk"));
    // Form 6 is hidden by the filter "desk" at this point, so the click has to reset the filter
    // and refill before it can select.
    QScopedPointer<QHBoxLayout> row(t.pane.makeGotoRow(QStringLiteral("Stock"), 6));
    auto *value = qobject_cast<QLineEdit *>(row->itemAt(0)->widget());
    auto *button = qobject_cast<QPushButton *>(row->itemAt(1)->widget());
    QCOMPARE(value->text(), QStringLiteral("Stock"));
    QCOMPARE(value->accessibleName(), QStringLiteral("first"));
    QVERIFY(value->isReadOnly());
    QCOMPARE(button->objectName(), QStringLiteral("goto_ObjLink_6"));
    QCOMPARE(button->accessibleName(), QStringLiteral("last"));
    QCOMPARE(button->accessibleDescription(), QStringLiteral("right"));
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(t.edit("editStructureFilterName")->text().isEmpty());
    QCOMPARE(t.tree()->count(), allIds.size());
    QCOMPARE(t.selected(t.tree()), 6);
    QCOMPARE(t.pane.selectedId, 6);

    // A target with an entry is selected without a refill.
    QScopedPointer<QHBoxLayout> back(t.pane.makeGotoRow(QStringLiteral("Clients"), 1));
    // The same item pointer before and after the click shows that the entry was not replaced,
    // which a refill would do.
    QListWidgetItem *first = t.tree()->item(0);
    qobject_cast<QPushButton *>(back->itemAt(1)->widget())->click();
    QCOMPARE(t.tree()->item(0), first);
    QCOMPARE(t.selected(t.tree()), 1);
}

void tst_SdiObjectsTree::gotoFormByActionData()
{
    Tree t;
    t.pane.fillStructureTree(-1, true, false);
    emit t.tree()->customContextMenuRequested(t.tree()->visualItemRect(t.tree()->item(0)).center());
    t.pane.menuOF->hide();
    // Typed after the submenu was filled: form 5 now has no entry in the tree, yet its action must
    // still lead to it.
    QTest::keyClicks(t.edit("editStructureFilterPrefix"), QStringLiteral("abc"));
    QCOMPARE(t.ids(t.tree()), QList<int>({1}));
    // Report is last because the forms are sorted by name. The id in the action's data, 5, is what
    // the jump uses.
    QAction *report = t.pane.menuForms->actions().last();
    QCOMPARE(report->data().toInt(), 5);
    report->trigger();
    QVERIFY(t.edit("editStructureFilterPrefix")->text().isEmpty());
    QCOMPARE(t.selected(t.tree()), 5);
    QCOMPARE(t.page(), 2);
}

void tst_SdiObjectsTree::operationPanelGoesToElement()
{
    Tree t;
    t.pane.fillStructureTree(1, true, true);
    QCOMPARE(t.page(), 7);
    auto *tabs = t.pane.findChild<QTabWidget *>(QStringLiteral("tabWidget_Struct"));
    // No item has id 77, so the request changes neither the tab nor the selection.
    emit t.pane.macroView->GotoObjForm(77);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(t.selected(t.tree()), 1);
    // A known id brings the first tab to the front, selects the form and replaces the operation
    // page by page 3, the one for balance forms.
    emit t.pane.macroView->GotoObjForm(6);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(t.selected(t.tree()), 6);
    QCOMPARE(t.page(), 3);
}

void tst_SdiObjectsTree::drops_data()
{
    QTest::addColumn<QString>("filter"); // name filter typed first
    QTest::addColumn<QList<int>>("sequence");
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("lowerHalf");
    QTest::addColumn<QList<int>>("saved");
    QTest::addColumn<QList<int>>("readBack"); // the order read from the saved file; empty: as saved
    const QList<int> seq = allIds;
    // The upper half puts the dragged item before the target: 4 on 2 gives 1, 4, 2, 3.
    QTest::newRow("up, upper half") << QString() << seq << 4 << 2 << false
                                    << QList<int>{1, 4, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12} << QList<int>();
    // The lower half puts it after the target, so the lower half of 1 is the same gap as the upper
    // half of 2.
    QTest::newRow("up, lower half") << QString() << seq << 4 << 1 << true
                                    << QList<int>{1, 4, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12} << QList<int>();
    // Moving down, the item leaves its place first: without 1 the order is 2, 3, 4, and before 4
    // means 2, 3, 1, 4.
    QTest::newRow("down, upper half") << QString() << seq << 1 << 4 << false
                                      << QList<int>{2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12} << QList<int>();
    QTest::newRow("down, lower half") << QString() << seq << 1 << 4 << true
                                      << QList<int>{2, 3, 4, 1, 5, 6, 7, 8, 9, 10, 11, 12} << QList<int>();
    // After 2 is where 3 already stands. The drop is accepted and the order comes out unchanged.
    QTest::newRow("lower half of the one above") << QString() << seq << 3 << 2 << true << seq << QList<int>();
    QTest::newRow("lower half of the last") << QString() << seq << 2 << 12 << true
                                            << QList<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 2} << QList<int>();
    // The filter "e" shows 1, 2, 3, 5, 7 and 8: rows no longer match positions in the order.
    QTest::newRow("filtered") << QStringLiteral("e") << seq << 5 << 1 << false
                              << QList<int>{5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12} << QList<int>();
    // Form 8 is the last visible row, not the last item: 1 lands directly behind 8, and the hidden
    // 9 to 12 stay after it.
    QTest::newRow("filtered, after last") << QStringLiteral("e") << seq << 1 << 8 << true
                                          << QList<int>{2, 3, 4, 5, 6, 7, 8, 1, 9, 10, 11, 12} << QList<int>();
    // The structure saves an order as long as its definitions: 99 stands where 12 was lost,
    // and reading the saved file drops 99 and puts 12 back at the end.
    QTest::newRow("stale id") << QString() << QList<int>{1, 99, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << 3 << 2
                              << false << QList<int>{1, 99, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11}
                              << QList<int>{1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
}

void tst_SdiObjectsTree::drops()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, sequence);
    QFETCH(int, dragged);
    QFETCH(int, target);
    QFETCH(bool, lowerHalf);
    QFETCH(QList<int>, saved);
    QFETCH(QList<int>, readBack);
    Tree t;
    // Replaced before the fill, so the list is built from the row's own order.
    t.pane.objSeq = sequence;
    t.pane.fillStructureTree(-1, true, false);
    QTest::keyClicks(t.edit("editStructureFilterName"), filter);
    // The drop carries empty mime data, so the dragged entry is known only from the list's
    // selection.
    t.select(dragged);
    QVERIFY(t.drop(t.tree(), target, lowerHalf, t.tree()));
    QCOMPARE(t.host.messages, QStringList());
    QCOMPARE(t.pane.objSeq, saved);
    // An empty readBack means that the file returns the saved order as it is. Only the row with
    // the stale id differs.
    QCOMPARE(t.savedOrders().first, readBack.isEmpty() ? saved : readBack);
    QCOMPARE(t.selected(t.tree()), dragged);
    QVERIFY(t.tree()->acceptDrops());
    // The list shows the display order, as the next refill does.
    const QList<int> shown = t.ids(t.tree());
    t.pane.fillStructureTree(-1, false, false);
    QCOMPARE(t.ids(t.tree()), shown);
}

void tst_SdiObjectsTree::operationDrops_data()
{
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("lowerHalf");
    QTest::addColumn<QList<int>>("saved");
    // After 3 with 1 taken out: 2, 3, then 1.
    QTest::newRow("first after the last") << 1 << 3 << true << QList<int>{2, 3, 1};
    QTest::newRow("lower half of the one above") << 2 << 1 << true << QList<int>{1, 2, 3};
    QTest::newRow("last to the top") << 3 << 1 << false << QList<int>{3, 1, 2};
}

void tst_SdiObjectsTree::operationDrops()
{
    QFETCH(int, dragged);
    QFETCH(int, target);
    QFETCH(bool, lowerHalf);
    QFETCH(QList<int>, saved);
    Tree t;
    // The last argument brings the operations tab to the front, so that the list being dropped on
    // is the visible one.
    t.pane.fillStructureTree(-1, true, true);
    QListWidget *macros = t.list("listMacros");
    macros->setCurrentItem(sdiObjects::findTreeEntry(macros, dragged));
    QVERIFY(t.drop(macros, target, lowerHalf, macros));
    QCOMPARE(t.pane.macroSeq, saved);
    QCOMPARE(t.savedOrders().second, saved);
    QCOMPARE(t.ids(macros), saved);
    QCOMPARE(t.selected(macros), dragged);
    // Operation 2 is looked up again after the drop, since its entry may be a new one; the italics
    // of an inactive operation must survive the move.
    QListWidgetItem *off = sdiObjects::findTreeEntry(macros, 2);
    QVERIFY(off->font().italic());
}

void tst_SdiObjectsTree::ignoredDrops_data()
{
    QTest::addColumn<bool>("operations");
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<bool>("lowerHalf");
    QTest::newRow("own row, upper half") << false << false << false;
    QTest::newRow("own row, lower half") << false << false << true;
    QTest::newRow("other widget") << false << true << true;
    QTest::newRow("operations, own row") << true << false << true;
    QTest::newRow("operations, other widget") << true << true << false;
}

void tst_SdiObjectsTree::ignoredDrops()
{
    QFETCH(bool, operations);
    QFETCH(bool, foreign);
    QFETCH(bool, lowerHalf);
    Tree t;
    t.pane.fillStructureTree(-1, true, operations);
    QListWidget *list = operations ? t.list("listMacros") : t.tree();
    // Row 1 holds id 2 in either list, which leaves id 1 above it as a different target for the
    // foreign drops.
    list->setCurrentItem(list->item(1));
    const int dragged = list->item(1)->data(Qt::UserRole).toInt();
    const QList<int> before = t.ids(list);
    // Reads the raw file, so any change in its contents would show, not just a changed order.
    // Gives an empty array if it cannot be opened.
    const auto fileBytes = [&t] {
        QFile file(QDir(t.project.folder()).filePath(QStringLiteral("Veko6_0.vst")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray file = fileBytes();
    // Without this check two failed reads would compare as equal and the test would pass for
    // nothing.
    QVERIFY(!file.isEmpty());
    QLineEdit foreignWidget;
    // A foreign drop aims at entry 1, which would be a real move, so the source alone is the
    // reason to ignore it. The filter still returns true, which keeps the list from handling the
    // drop itself.
    QVERIFY(t.drop(list, foreign ? 1 : dragged, lowerHalf, foreign ? static_cast<QObject *>(&foreignWidget) : list));
    QCOMPARE(t.ids(list), before);
    QCOMPARE(t.pane.objSeq, allIds);
    QCOMPARE(t.pane.macroSeq, QList<int>({1, 2, 3}));
    QCOMPARE(t.selected(list), dragged);
    QCOMPARE(fileBytes(), file);
}

void tst_SdiObjectsTree::failedSaveKeepsNewOrder()
{
    Tree t;
    t.pane.fillStructureTree(-1, true, false);
    // A folder in the place of the structure file: no backup, no save.
    const QString path = QDir(t.project.folder()).filePath(QStringLiteral("Veko6_0.vst"));
    // The file has to go first, as a folder of the same name cannot be made beside it.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    t.select(3);
    // The drop counts as handled even though saving fails: one message is shown, and the new order
    // 3, 1, 2 stays in memory and in the list.
    QVERIFY(t.drop(t.tree(), 1, false, t.tree()));
    QCOMPARE(t.host.messages, QStringList({QStringLiteral("Error save structure")}));
    QCOMPARE(t.pane.objSeq.mid(0, 3), QList<int>({3, 1, 2}));
    QCOMPARE(t.ids(t.tree()).mid(0, 3), QList<int>({3, 1, 2}));
    // Dragging must work again after the error as well as after a good save.
    QVERIFY(t.tree()->acceptDrops());
}

void tst_SdiObjectsTree::pageHelpers()
{
    Tree t;
    QLabel *label = t.pane.propertyLabel(QStringLiteral("Name"), 9);
    QCOMPARE(label->accessibleName(), QStringLiteral("pl"));
    QCOMPARE(label->indent(), 9);
    // Indent 0 does not set zero but leaves the label at Qt's default, which is read here from a
    // fresh QLabel.
    QCOMPARE(t.pane.propertyLabel(QStringLiteral("Name"), 0)->indent(), QLabel().indent());
    QLineEdit *value = t.pane.propertyValue(QStringLiteral("a long value"), QStringLiteral("string"));
    QVERIFY(value->isReadOnly() && !value->hasFrame());
    // With the cursor at the start, a value longer than the line shows its beginning and not its
    // end.
    QCOMPARE(value->cursorPosition(), 0);
    QCOMPARE(value->accessibleName(), QStringLiteral("string"));
    QPlainTextEdit *formula = t.pane.formulaValue(QStringLiteral("[a]+[b]"));
    QVERIFY(formula->isReadOnly() && !formula->acceptDrops());
    QCOMPARE(formula->toPlainText(), QStringLiteral("[a]+[b]"));

    QListWidget list;
    auto *carriesMinusOne = new QListWidgetItem(QStringLiteral("x"), &list);
    carriesMinusOne->setData(Qt::UserRole, -1);
    // The id -1 means "no entry", so the search gives null even when an item carries that value.
    QVERIFY(!sdiObjects::findTreeEntry(&list, -1));

    // Each page helper's empty state: the object page, the operation panel, others kept.
    t.pane.fillStructureTree(1, true, false);
    // Text placed by hand, so an empty line afterwards shows that the object page was reset.
    objectLine(t.pane, "lineTabs")->setText(QStringLiteral("Main"));
    t.pane.showEmptyDetails();
    QVERIFY(objectLine(t.pane, "lineTabs")->text().isEmpty());
    // With the operations in front, the same call has to clear the operation panel instead.
    t.pane.fillStructureTree(1, true, true);
    QVERIFY(t.pane.macroView->operation());
    t.pane.showEmptyDetails();
    QVERIFY(!t.pane.macroView->operation());
}

void tst_SdiObjectsTree::tableRowsMove()
{
    // The row helpers are static and need no pane. Cells are named row.column, so a text tells
    // where its item came from after the move.
    QTableWidget table(3, 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column) // the last cell of each row stays empty
            table.setItem(row, column, new QTableWidgetItem(QStringLiteral("%1.%2").arg(row).arg(column)));
    // The list has one place per column, with null for an empty cell, so positions still match
    // columns when the row is put back.
    const QList<QTableWidgetItem *> taken = sdiObjects::takeRowItems(&table, 0);
    QCOMPARE(taken.size(), 3);
    QVERIFY(!taken.at(2));
    QVERIFY(!table.item(0, 0));
    // Both rows are taken out before either is put back, because QTableWidget deletes an item that
    // is still in a cell when another is set there.
    const QList<QTableWidgetItem *> second = sdiObjects::takeRowItems(&table, 1);
    sdiObjects::putRowItems(&table, 0, second, false);
    // The last argument tells whether the row is selected in its new place: the moved row 0 is,
    // the one that made room for it is not.
    sdiObjects::putRowItems(&table, 1, taken, true);
    QCOMPARE(table.item(0, 0)->text(), QStringLiteral("1.0"));
    QCOMPARE(table.item(1, 1)->text(), QStringLiteral("0.1"));
    QVERIFY(table.item(1, 0)->isSelected() && !table.item(0, 0)->isSelected());
}

// Supplies main with the QApplication that widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_SdiObjectsTree)
#include "tst_sdiobjectstree.moc"

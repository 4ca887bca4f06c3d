/*
 * Tests the base class of the field pages through a small derived page that supplies one
 * plain-text editor, one line edit and a group box. The menu tests cover which entries exist,
 * which are visible once the menu opens, and what triggering them does to the widget held in
 * menuTarget. The group tests first fill the box through setGroupFields() and then select in it
 * through setField(), the order a page needs. The last test reads the log file to see that an
 * update method looked up by name and not found is reported.
 */
#include "designer/fields/pagefield.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "core/logger.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/temphome.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/smartplaintextedit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A groupable page with one editor of each kind and a group panel.
class testPage : public pageField
{
    Q_OBJECT
public:
    explicit testPage(int type) : pageField(type, nullptr)
    {
        auto *layout = new QVBoxLayout(this);
        text = new SmartPlainTextEdit(this);
        line = new QLineEdit(this);
        groupPanel = new QWidget(this);
        groupPanel->setAccessibleName(QStringLiteral("widgetGroup"));
        combo = new QComboBox(groupPanel);
        layout->addWidget(text);
        layout->addWidget(line);
        layout->addWidget(groupPanel);
        // Without this policy the editor would open its own menu and never send
        // customContextMenuRequested.
        text->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(text, &QWidget::customContextMenuRequested, this, &pageField::editContextMenu);
        // Signal and slot are matched by their text at run time, so a renamed slot shows up as a
        // warning when the test runs, not as a build error.
        connect(combo, SIGNAL(currentIndexChanged(int)), this, SLOT(fieldGroupChanged(int)));
    }
    // Must stay invokable and keep this name: the base class calls it by name through the
    // meta-object, as missingUpdateLogged() relies on.
    Q_INVOKABLE void updateGroupBoxes() { fillGroupBox(groupPanel, combo); }
    // Selecting the group moves the box, which fires fieldGroupChanged(). The loading flag is up
    // meanwhile so that this counts as filling and a stale group id is not overwritten; afterwards
    // choices are stored again.
    void setField(omField *f)
    {
        field = f;
        loading = true;
        selectGroup(combo);
        loading = false;
    }
    QStringList comboTexts() const
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
        return texts;
    }

    SmartPlainTextEdit *text;
    QLineEdit *line;
    QWidget *groupPanel;
    QComboBox *combo;
};

// Submenus are written as "> title" to tell them from plain entries.
QStringList entryTexts(const QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->menu() ? QStringLiteral("> ") + a->menu()->title() : a->text());
    return texts;
}

// Searches only the menu's own actions, not its submenus, so pass the menu that holds the entry.
// The first match wins, and null means there is none.
QAction *entry(const QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

class tst_pageField : public QObject
{
    Q_OBJECT
private slots:
    void menuEntries();
    void openedMenu();
    void templates_data();
    void templates();
    void lineEditEntries();
    void clipboard();
    void groupBox();
    void missingUpdateLogged();
};

void tst_pageField::menuEntries()
{
    testPage page(1);
    // The page builds all entries at the start, whatever its type; opening the menu then hides
    // those that do not apply. Two submenu titles occur twice, once for calculation and once for
    // text, which is why the submenus are checked through the page's own pointers below.
    QCOMPARE(entryTexts(page.editMenu),
             (QStringList{"Copy", "Paste", "Select all", "Square brackets [ ]", "[~today]", "> Function (number)",
                          "> Function (date)", "> Function (number)", "> Function (date)", "> Function (string)"}));
    QCOMPARE(entryTexts(page.calcNumberMenu), (QStringList{"SQRT", "POW", "INT", "FRAC", "ABS", "LN"}));
    QCOMPARE(entryTexts(page.calcDateMenu), (QStringList{"AddDay", "AddMonth", "AddYear"}));
    QCOMPARE(entryTexts(page.textNumberMenu),
             (QStringList{"NumW", "numW", "Group", "Money", "MoneyW", "moneyW", "MoneyW2", "moneyW2", "Euro", "EuroW",
                          "euroW", "EuroW2", "euroW2", "Fill", "currency", "coin"}));
    QCOMPARE(entryTexts(page.textDateMenu), (QStringList{"Date", "DateW", "DateW2", "Day", "Month", "Year", "MonthW",
                                                         "monthW", "monthW2", "Week"}));
    QCOMPARE(entryTexts(page.textStringMenu), (QStringList{"String", "Lower", "Upper", "Capital", "Split"}));
    QCOMPARE(entry(page.editMenu, "Copy")->shortcut(), QKeySequence(QKeySequence::Copy));
    QVERIFY(entry(page.editMenu, "Square brackets [ ]")->shortcut().isEmpty());
}

// The editor's own request opens the menu on it with the basic entries only.
void tst_pageField::openedMenu()
{
    testPage page(1);
    page.show();
    // Emitting the signal stands in for a right click and goes through the connection made in the
    // testPage constructor.
    emit page.text->customContextMenuRequested(QPoint(3, 3));
    // Opening the menu records the editor here, and the entries later act on whatever is recorded.
    QCOMPARE(page.menuTarget.data(), static_cast<QWidget *>(page.text));
    QVERIFY(page.editMenu->isVisible());
    QVERIFY(!page.todayEntry->isVisible());
    for (QMenu *m : {page.calcNumberMenu, page.calcDateMenu, page.textNumberMenu, page.textDateMenu,
                     page.textStringMenu})
        QVERIFY(!m->menuAction()->isVisible());
    QVERIFY(entry(page.editMenu, "Copy")->isVisible());
    page.editMenu->hide();
}

void tst_pageField::templates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("out");
    // Text functions put the whole call in brackets with the bare selection inside and commas
    // between arguments.
    QTest::newRow("Upper") << 4 << "Upper" << "Name" << "[Upper(Name)]";
    QTest::newRow("String") << 4 << "String" << "x" << "[String(x=?:)]";
    QTest::newRow("Fill") << 4 << "Fill" << "x" << "[Fill(x,5)]";
    QTest::newRow("Split") << 4 << "Split" << "x" << QString::fromUtf8("[Split(x,\"\u2014\",1)]");
    QTest::newRow("Week") << 4 << "Week" << "x" << "[Week(x,\"ddd\")]";
    // Calculation functions bracket only the selection, as a field reference, and separate
    // arguments with semicolons: "Price" becomes POW([Price];2).
    QTest::newRow("POW calc") << 24 << "POW" << "Price" << "POW([Price];2)";
    QTest::newRow("FRAC calc") << 24 << "FRAC" << "Price" << "FRAC([Price];2)";
    QTest::newRow("AddDay calc") << 24 << "AddDay" << "D" << "AddDay([D];1)";
    QTest::newRow("SQRT calc, no selection") << 24 << "SQRT" << "" << "SQRT([])";
    // The form depends on the function's menu, not on the page type: a text function keeps its
    // outer brackets and commas on type 24 as well.
    QTest::newRow("Split calc") << 24 << "Split" << "x" << QString::fromUtf8("[Split(x,\"\u2014\",1)]");
}

// A function entry replaces the selection of the plain-text editor.
void tst_pageField::templates()
{
    QFETCH(int, type);
    QFETCH(QString, function);
    QFETCH(QString, selection);
    QFETCH(QString, out);
    testPage page(type);
    page.text->setPlainText(QStringLiteral("a ") + selection);
    QTextCursor cursor = page.text->textCursor();
    // Position 2 lies just after "a ", so exactly the row's selection is marked and the leading "a
    // " must survive the replacement. For the SQRT row the selection is empty and the call is
    // simply inserted.
    cursor.setPosition(2);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    page.text->setTextCursor(cursor);
    // Set by hand instead of opening the menu, so the function can be triggered whether or not
    // this page type would show it.
    page.menuTarget = page.text;
    QAction *action = nullptr;
    for (QMenu *m : {page.calcNumberMenu, page.calcDateMenu, page.textNumberMenu, page.textDateMenu,
                     page.textStringMenu})
        if (!action)
            action = entry(m, function);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(page.text->toPlainText(), QStringLiteral("a ") + out);
}

// In a single-line edit today and functions do nothing; brackets still work.
void tst_pageField::lineEditEntries()
{
    testPage page(4);
    page.menuTarget = page.line;
    page.line->setText(QStringLiteral("ab"));
    page.line->selectAll();
    page.todayEntry->trigger();
    entry(page.textStringMenu, "Upper")->trigger();
    QCOMPARE(page.line->text(), QStringLiteral("ab"));
    // With "ab" selected the brackets go around it.
    entry(page.editMenu, "Square brackets [ ]")->trigger();
    QCOMPARE(page.line->text(), QStringLiteral("[ab]"));
    page.line->deselect();
    page.line->setCursorPosition(0);
    // Without a selection an empty pair is inserted at the cursor, here at position 0, giving
    // "[][ab]".
    entry(page.editMenu, "Square brackets [ ]")->trigger();
    QCOMPARE(page.line->text(), QStringLiteral("[][ab]"));

    page.menuTarget = page.text;
    page.todayEntry->trigger();
    QCOMPARE(page.text->toPlainText(), QStringLiteral("[~today]"));
    page.menuTarget = page.combo; // neither kind of editor
    entry(page.editMenu, "Square brackets [ ]")->trigger();
    // With no target recorded, Paste must do nothing; the line edit still holds its text from
    // before.
    page.menuTarget = nullptr;
    entry(page.editMenu, "Paste")->trigger();
    QCOMPARE(page.line->text(), QStringLiteral("[][ab]"));
}

void tst_pageField::clipboard()
{
    testPage page(4);
    page.text->setPlainText(QStringLiteral("one two"));
    page.menuTarget = page.text;
    entry(page.editMenu, "Select all")->trigger();
    entry(page.editMenu, "Copy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one two"));
    page.menuTarget = page.line;
    page.line->setText(QStringLiteral("xy"));
    page.line->setCursorPosition(1);
    entry(page.editMenu, "Paste")->trigger();
    // The cursor stood after "x", so the seven copied characters land between "x" and "y".
    QCOMPARE(page.line->text(), QStringLiteral("xone twoy"));
    page.line->setSelection(0, 1);
    entry(page.editMenu, "Copy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("x"));
}

void tst_pageField::groupBox()
{
    FixtureProject project;
    omObject *bare = project.addObject(1, QStringLiteral("Bare"));
    omField *f = project.addField(bare, 1, 10, QStringLiteral("Amount"));
    f->group = 77; // stale
    testPage page(1);
    // This call has updateGroupBoxes() fill the box, so it has to come before setField() selects
    // an entry in it.
    page.setGroupFields(bare, nullptr, {});
    page.setField(f);
    // An object without any group leaves just the empty entry and a disabled panel, yet the stale
    // 77 stays stored.
    QVERIFY(!page.groupPanel->isEnabled());
    QCOMPARE(page.comboTexts(), QStringList{"=-1"});
    QCOMPARE(f->group, 77);

    omObject *grouped = project.addObject(2, QStringLiteral("Grouped"));
    omField *g = project.addField(grouped, 1, 20, QStringLiteral("Amount"));
    omField *box = project.addField(grouped, 31, 21, QStringLiteral("Money"));
    // The prefix belongs to the text shown for a group, so the entry reads "G Money".
    box->prefix = QStringLiteral("G ");
    g->group = 99; // stale
    testPage second(1);
    second.setGroupFields(grouped, nullptr, {});
    second.setField(g);
    QVERIFY(second.groupPanel->isEnabled());
    QCOMPARE(second.comboTexts(), (QStringList{"=-1", "G Money=21"}));
    QCOMPARE(second.combo->currentIndex(), 0);
    QCOMPARE(g->group, 99);
    second.combo->setCurrentIndex(1);
    QCOMPARE(g->group, 21);
    // Going back to the empty entry stores its data -1; the earlier stale 99 does not return.
    second.combo->setCurrentIndex(0);
    QCOMPARE(g->group, -1);
    g->group = 21;
    // A new page for the same field finds 21 among the entries and selects it, without changing
    // the member.
    testPage third(1);
    third.setGroupFields(grouped, nullptr, {});
    third.setField(g);
    QCOMPARE(third.combo->currentIndex(), 1);
    QCOMPARE(g->group, 21);
}

// A period page without its date-box method: the call by name is logged.
void tst_pageField::missingUpdateLogged()
{
    // The home is set up before the logger because the log is read back from there.
    TempHome home;
    logger log;
    FixtureProject project;
    omObject *object = project.addObject(1, QStringLiteral("Clients"));
    testPage page(25);
    // On type 25 this asks for both update methods. testPage has updateGroupBoxes() but not
    // updateDateBoxes(), so only the latter may appear in the log.
    page.setGroupFields(object, nullptr, {});
    QFile file(QDir(home.path()).filePath(QStringLiteral("vlog.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.contains(QStringLiteral("updateDateBoxes")));
    QVERIFY(!text.contains(QStringLiteral("updateGroupBoxes")));
}

QTEST_MAIN(tst_pageField)
#include "tst_pagefield.moc"

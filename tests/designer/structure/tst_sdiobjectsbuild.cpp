/*
 * Checks what an sdiObjects pane looks like once constructed: button rows and widths, menus, table
 * headers, lists, labels, built-in system objects and splitter sizes. Most tests create a FakeHost
 * and a pane on it and read the widgets by object name or public member, with no project opened.
 * Settings that the constructor reads, such as the Style values and the host's splitter states,
 * must be in place before the pane is created. Expected interface texts go through m(), so that a
 * translated text differs from its source.
 */
#include "core/enums.h"
#include "core/uiprefs.h"
#include "designer/operations/propmacro.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "tests/support/fakehost.h"
#include "tests/support/markedtranslator.h"
#include "ui_sdiobjects.h"
#include "widgets/listdelegate.h"
#include "widgets/menus/contextmenu.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
// Gives the text as the marked translator would return it. Where a test expects a plain literal
// instead, as for "Email", the text must reach the screen untranslated.
QString m(const char *text)
{
    return MarkedTranslator::marked(QString::fromUtf8(text));
}

// Reaches the protected receiver count of an object's signals through a
// member pointer, so the object is never taken for a type it is not.
struct ReceiverProbe : QObject {
    static int count(const QObject *object, const char *signal)
    {
        // Naming the function through the derived class grants access to the protected member, yet
        // the pointer has the type of a QObject member and so applies to any QObject. The signal
        // must be given in the form that SIGNAL() produces.
        return (object->*&ReceiverProbe::receivers)(signal);
    }
};

// The buttons of a row in layout order; "|" stands for the stretch item.
QStringList rowTexts(QHBoxLayout *row)
{
    QStringList texts;
    for (int i = 0; i < row->count(); ++i) {
        // A stretch item has no widget, and qobject_cast turns the null pointer into null again. A
        // widget of another type would show as "|" too.
        auto *button = qobject_cast<QToolButton *>(row->itemAt(i)->widget());
        texts << (button ? button->text() : QStringLiteral("|"));
    }
    return texts;
}

// Sets the shared preferences for one test and puts the old values back on destruction, so they
// are restored even when a failed QCOMPARE leaves the function early. Declare it before the pane,
// which reads the preferences while it is built.
struct Style {
    // The old values are taken in the initializer list, before the body overwrites them.
    Style(int iconStyle, int density) : oldStyle(uiPrefs::iconStyle), oldDensity(uiPrefs::density)
    {
        uiPrefs::iconStyle = iconStyle;
        uiPrefs::density = density;
    }
    ~Style()
    {
        uiPrefs::iconStyle = oldStyle;
        uiPrefs::density = oldDensity;
    }
    int oldStyle, oldDensity;
};
} // namespace

class tst_SdiObjectsBuild : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so it comes before any pane
    // is built.
    void init() { translator.useMarked(); }
    void buttonRows_data();
    void buttonRows();
    void buttonsCarryStyleAndIcon();
    void moreOpensItsMenuOnly();
    void commonButtonWidth_data();
    void commonButtonWidth();
    void rowWidths_data();
    void rowWidths();
    void menus();
    void tableColumns();
    void listsAndTexts();
    void systemObjects();
    void splitters_data();
    void splitters();
    void splittersWithoutState();
    void saveSplitters();

private:
    MarkedTranslator translator;
};

void tst_SdiObjectsBuild::buttonRows_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("stretches");
    // The two shapes shared by the smaller rows: four buttons or two, each followed by the stretch
    // item.
    const QStringList four{m("Add"), m("Edit"), m("Up"), m("Down"), "|"};
    const QStringList two{m("Add"), m("Edit"), "|"};
    // Templates stands behind the stretch item and so at the far end, which is why the 0 is fourth
    // here and not last.
    QTest::newRow("structure") << "hl_ControlButtons"
                               << QStringList{m("Create"), m("Edit"), m("More"), "|", m("Templates")}
                               << QList<int>{1, 1, 1, 0, 1};
    QTest::newRow("operations") << "hl_ControlButtonsMacro" << QStringList{m("Create"), m("Edit"), m("Copy"), "|"}
                                << QList<int>{1, 1, 1, 0};
    for (const char *name : {"hl_ObjInitialRecords", "hl_LinkChildControl", "hl_ResultFieldsControl",
                             "hl_FormResultFinalCalc"})
        QTest::newRow(name) << name << four << QList<int>{1, 1, 1, 1, 0};
    for (const char *name : {"hl_ResultFieldsCalcControl", "hl_BalanceObjectsControl"})
        QTest::newRow(name) << name << two << QList<int>{1, 1, 0};
}

void tst_SdiObjectsBuild::buttonRows()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, stretches);
    FakeHost host;
    sdiObjects pane(&host, nullptr);
    auto *row = pane.findChild<QHBoxLayout *>(layout);
    QVERIFY(row);
    QCOMPARE(rowTexts(row), texts);
    // Buttons have factor 1 and share the width equally, while the stretch item itself has 0.
    QList<int> factors;
    for (int i = 0; i < row->count(); ++i)
        factors << row->stretch(i);
    QCOMPARE(factors, stretches);
}

void tst_SdiObjectsBuild::buttonsCarryStyleAndIcon()
{
    // Both values differ in effect from icon-only buttons, so the style compared below has to come
    // from the preferences.
    Style style(Qt::ToolButtonTextBesideIcon, 2);
    FakeHost host;
    sdiObjects pane(&host, nullptr);
    QList<QToolButton *> buttons;
    for (const char *name : {"hl_ControlButtons", "hl_ControlButtonsMacro", "hl_ObjInitialRecords",
                             "hl_LinkChildControl", "hl_ResultFieldsControl", "hl_FormResultFinalCalc",
                             "hl_ResultFieldsCalcControl", "hl_BalanceObjectsControl"}) {
        auto *row = pane.findChild<QHBoxLayout *>(QLatin1String(name));
        for (int i = 0; i < row->count(); ++i)
            if (auto *button = qobject_cast<QToolButton *>(row->itemAt(i)->widget()))
                buttons << button;
    }
    // Structure has 4 buttons, operations 3, the four rows of four 16 and the two rows of two 4: 4
    // + 3 + 16 + 4 = 27. A button added to any row changes this number.
    QCOMPARE(buttons.size(), 27);
    for (QToolButton *button : buttons) {
        QCOMPARE(button->accessibleName(), QStringLiteral("menu"));
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // The property holds the resource path of the icon, which can be compared where a QIcon
        // cannot.
        QVERIFY(button->property("iconSource").toString().startsWith(QStringLiteral(":/")));
    }
    // A sample across the rows, with members checked by pointer, so a button assigned to the wrong
    // member is noticed.
    const QList<QPair<QToolButton *, QString>> icons{
        {pane.btnCreate, ":/tool/img/tool/add.png"},     {pane.btnEdit, ":/ctrl/img/ctrl/edit.png"},
        {pane.btnMore, ":/ctrl/img/ctrl/more.png"},      {pane.btnTemplates, ":/ctrl/img/ctrl/print.png"},
        {pane.btnMacroCopy, ":/ctrl/img/ctrl/copy.png"}, {pane.btnIRUp, ":/tool/img/tool/up.png"},
        {pane.btnPostCalcDown, ":/tool/img/tool/down.png"}, {pane.btnBalObjEdit, ":/ctrl/img/ctrl/edit.png"}};
    for (const auto &icon : icons)
        QCOMPARE(icon.first->property("iconSource").toString(), icon.second);
    // Copy does not show Create's plus.
    QVERIFY(pane.btnMacroCopy->property("iconSource") != pane.btnMacroCreate->property("iconSource"));
}

void tst_SdiObjectsBuild::moreOpensItsMenuOnly()
{
    FakeHost host;
    sdiObjects pane(&host, nullptr);
    // With InstantPopup a press opens the menu and the button triggers no action of its own, so
    // clicked must have no receivers below.
    QCOMPARE(pane.btnMore->popupMode(), QToolButton::InstantPopup);
    QVERIFY(pane.btnMore->menu());
    QStringList texts;
    for (QAction *action : pane.btnMore->menu()->actions())
        texts << action->text();
    QCOMPARE(texts, QStringList({m("Copy"), m("Recalc"), m("Recalc for date")}));
    // Both signatures are asked for, as a slot may be connected with or without the checked
    // argument.
    QCOMPARE(ReceiverProbe::count(pane.btnMore, SIGNAL(clicked())), 0);
    QCOMPARE(ReceiverProbe::count(pane.btnMore, SIGNAL(clicked(bool))), 0);
}

void tst_SdiObjectsBuild::commonButtonWidth_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("width");
    // The widest button has 55, and text beside the icon adds three times the density: 55 + 3 * 4
    // = 67. The styles 3 and 0 below add nothing, and a density of 0 makes the addition vanish
    // even for style 2.
    QTest::newRow("text beside icon") << QList<int>{40, 55, 50} << 2 << 4 << 67;
    QTest::newRow("text under icon") << QList<int>{40, 55, 50} << 3 << 4 << 55;
    QTest::newRow("icon only") << QList<int>{30, 20} << 0 << 4 << 30;
    QTest::newRow("no density") << QList<int>{30, 20} << 2 << 0 << 30;
}

void tst_SdiObjectsBuild::commonButtonWidth()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, style);
    QFETCH(int, density);
    QFETCH(int, width);
    QCOMPARE(sdiObjects::commonButtonWidth(widths, style, density), width);
}

void tst_SdiObjectsBuild::rowWidths_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("extra");
    // The test sets density 5, so the addition for text beside the icon is 3 * 5 = 15.
    QTest::newRow("text beside icon") << 2 << 15;
    QTest::newRow("text under icon") << 3 << 0;
}

void tst_SdiObjectsBuild::rowWidths()
{
    QFETCH(int, style);
    QFETCH(int, extra);
    Style prefs(style, 5);
    FakeHost host;
    sdiObjects pane(&host, nullptr);
    // Repeats the measurement from the size hints, so the expected widths follow the font and
    // style of the machine instead of fixed pixels.
    auto widest = [](const QList<QToolButton *> &buttons) {
        int width = 0;
        for (QToolButton *button : buttons)
            width = qMax(width, button->sizeHint().width());
        return width;
    };
    // The structure row is measured with More, which keeps its own width.
    const int structure = widest({pane.btnCreate, pane.btnEdit, pane.btnMore, pane.btnTemplates}) + extra;
    for (QToolButton *button : {pane.btnCreate, pane.btnEdit, pane.btnTemplates})
        QCOMPARE(button->maximumWidth(), structure);
    // QWIDGETSIZE_MAX is Qt's default, so no maximum was set on More although its width counted in
    // the measurement.
    QCOMPARE(pane.btnMore->maximumWidth(), QWIDGETSIZE_MAX);
    // This row is measured over all four buttons together, unlike the child row below, where Add
    // and Edit form one pair and Up and Down another.
    const int records = widest({pane.btnIRAdd, pane.btnIREdit, pane.btnIRUp, pane.btnIRDown}) + extra;
    QCOMPARE(pane.btnIRDown->maximumWidth(), records);
    // Rows of four are sized as two pairs.
    QCOMPARE(pane.btnChildAdd->maximumWidth(), widest({pane.btnChildAdd, pane.btnChildEdit}) + extra);
    QCOMPARE(pane.btnChildUp->maximumWidth(), widest({pane.btnChildUp, pane.btnChildDown}) + extra);
    QCOMPARE(pane.btnResCalcEdit->maximumWidth(), widest({pane.btnResCalcAdd, pane.btnResCalcEdit}) + extra);

    // In the structure and operations rows the minimum is the width of Create or the button's own
    // hint, whichever is larger, so a long text is not cut off. More is included here although it
    // has no maximum.
    for (QToolButton *button : {pane.btnCreate, pane.btnEdit, pane.btnMore, pane.btnTemplates, pane.btnMacroCreate,
                                pane.btnMacroEdit, pane.btnMacroCopy})
        QCOMPARE(button->minimumWidth(), qMax(pane.btnCreate->width(), button->sizeHint().width()));
    // The smaller rows get no minimum; 0 is Qt's default.
    QCOMPARE(pane.btnIRAdd->minimumWidth(), 0);
}

void tst_SdiObjectsBuild::menus()
{
    FakeHost host;
    sdiObjects pane(&host, nullptr);
    // The element type is spelled out so that pointers to classes derived from QMenu can stand in
    // one list.
    for (QMenu *menu : QList<QMenu *>{pane.menuOF, pane.menuIR, pane.menuChild, pane.menuResField, pane.menuResCalc,
                                      pane.menuPostCalc, pane.menuBalObj, pane.menuMacro}) {
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), m("Delete"));
        // With the same Delete entry in eight menus, a shortcut on each would be ambiguous.
        QVERIFY(menu->actions().first()->shortcut().isEmpty());
    }
    // Compares pointers: the entry in the menu must be the very action that the pane keeps as a
    // member.
    QCOMPARE(pane.menuOF->actions().first(), pane.actDeleteOF);
    QCOMPARE(pane.menuForms->title(), m("Forms"));
}

void tst_SdiObjectsBuild::tableColumns()
{
    FakeHost host;
    sdiObjects pane(&host, nullptr);
    auto titles = [](QTableWidget *table) {
        QStringList texts;
        for (int column = 0; column < table->columnCount(); ++column)
            texts << table->horizontalHeaderItem(column)->text();
        return texts;
    };
    auto *results = pane.findChild<QTableWidget *>(QStringLiteral("tbl_FormResultFieldsRes"));
    auto *calcs = pane.findChild<QTableWidget *>(QStringLiteral("tbl_FormResultFieldsCalc"));
    auto *finals = pane.findChild<QTableWidget *>(QStringLiteral("tbl_FormResultPostCalcs"));
    auto *relations = pane.findChild<QTableWidget *>(QStringLiteral("tbl_FormBalObjRel"));
    QVERIFY(results && calcs && finals && relations);
    const QString total = m("Total");
    QCOMPARE(titles(results).mid(0, 2), QStringList({m("Name"), m("Decimals")}));
    // The narrow column shows just the first character of the translated word, and the tooltip
    // carries the whole of it. The marked text is cut in the same way, so the check holds for any
    // marking.
    QCOMPARE(results->horizontalHeaderItem(3)->text(), total.left(1));
    QCOMPARE(results->horizontalHeaderItem(3)->toolTip(), total);
    QCOMPARE(calcs->horizontalHeaderItem(2)->text(), QStringLiteral("+/-"));
    QCOMPARE(calcs->horizontalHeaderItem(2)->toolTip(), m("Operation"));
    QCOMPARE(finals->horizontalHeaderItem(2)->text(), total.left(1));
    QCOMPARE(finals->horizontalHeaderItem(2)->toolTip(), total);
    // The relation table starts with placeholder titles; the third, empty one belongs to its
    // hidden last column.
    QCOMPARE(titles(relations), QStringList({"-", "-", QString()}));
    // In all four tables the last column is hidden and has no title, so code that counts or fills
    // columns must reckon with one more than the user sees: 7, 6 and 5 columns below mean 6, 5 and
    // 4 visible ones.
    for (QTableWidget *table : {results, calcs, finals, relations}) {
        const int last = table->columnCount() - 1;
        QVERIFY2(table->isColumnHidden(last), qPrintable(table->objectName()));
        QVERIFY(table->horizontalHeaderItem(last)->text().isEmpty());
        for (int column = 0; column < last; ++column)
            QVERIFY(!table->isColumnHidden(column));
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        // A minimum of 1 lets a column become narrower than the style's default would allow.
        QCOMPARE(table->horizontalHeader()->minimumSectionSize(), 1);
    }
    QCOMPARE(results->columnCount(), 7);
    QCOMPARE(calcs->columnCount(), 6);
    QCOMPARE(finals->columnCount(), 5);
}

void tst_SdiObjectsBuild::listsAndTexts()
{
    FakeHost host;
    sdiObjects pane(&host, nullptr);
    const QStringList lists{"listObjForm", "listFields", "listMacros", "listFormLink_FieldsList",
                            "listFormLink_Children", "listFormResult_FieldsList", "listFormBal_ObjList",
                            "listFormBal_FieldsList", "listFormBal_FiltersList", "listFormEmailNotify_FieldsList"};
    for (const QString &name : lists) {
        auto *list = pane.findChild<QListWidget *>(name);
        // The cast also fails for a null delegate, and the message names the list, since all ten
        // share this check.
        QVERIFY2(list && qobject_cast<ListDelegate *>(list->itemDelegate()), qPrintable(name));
        QCOMPARE(list->textElideMode(), Qt::ElideRight);
    }
    // The number is appended to the translated word, so "Sort" is the only text that needs a
    // translation.
    QCOMPARE(pane.findChild<QLabel *>(QStringLiteral("label_Sort2"))->text(), m("Sort") + QStringLiteral(" 2"));
    QCOMPARE(pane.findChild<QLabel *>(QStringLiteral("label_Sort1"))->text(), m("Sort"));
    QCOMPARE(pane.findChild<QLabel *>(QStringLiteral("label_Name"))->text(), m("Name"));
    QCOMPARE(pane.findChild<QLabel *>(QStringLiteral("label_FormEmailNotify_Email"))->text(), QStringLiteral("Email"));
    auto *tabs = pane.findChild<QTabWidget *>(QStringLiteral("tabWidget_Struct"));
    QCOMPARE(tabs->tabText(0), m("Structure"));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(pane.macroView);
    // The macro view is not looked up by name but held as a member; its parent shows that it was
    // placed on the right page.
    QCOMPARE(pane.macroView->parentWidget()->objectName(), QStringLiteral("page_Operation"));
}

void tst_SdiObjectsBuild::systemObjects()
{
    FakeHost host;
    sdiObjects pane(&host, nullptr);
    // The map is keyed by translated names, so a lookup with the source text would miss. Sets are
    // compared because the order of the keys depends on the translation.
    QCOMPARE(QSet<QString>(pane.systemObjects.keyBegin(), pane.systemObjects.keyEnd()),
             QSet<QString>({m("Icons"), m("Countries"), m("SMS gateways")}));
    // qAsConst keeps the range loop from detaching the shared container.
    for (omObject *object : qAsConst(pane.systemObjects)) {
        QCOMPARE(object->id, -1);
        QCOMPARE(object->name, pane.systemObjects.key(object));
    }
    // All system objects share the id -1, so none may be found by id; the map is the way to reach
    // them.
    QVERIFY(!pane.objById(-1));
    QVERIFY(pane.systemObjects.value(m("Icons"))->fields.isEmpty());

    omObject *countries = pane.systemObjects.value(m("Countries"));
    QCOMPARE(countries->tabNames(), QStringList{m("Detail")});
    QCOMPARE(countries->fields.size(), 3);
    // The cast is unchecked, so the type is compared before the members that only a radio field
    // has.
    auto *flag = static_cast<omRadioField *>(countries->fields.at(0));
    QCOMPARE(flag->id, 1);
    QCOMPARE(flag->type, int(Enums::FT_Radio));
    QCOMPARE(flag->name, m("Flag"));
    QCOMPARE(flag->view, 1);
    QCOMPARE(flag->style, 1);
    QCOMPARE(flag->variants.size(), 9);
    QCOMPARE(flag->variants.first(), m("Belarus"));
    QCOMPARE(flag->variants.at(7), m("China"));
    QCOMPARE(flag->variants.last(), QStringLiteral("United Kingdom")); // not in the test dictionary
    // Two lists are kept side by side: countryNames holds the source texts and countryNamesTr the
    // translated ones, which the field offers as its variants.
    QCOMPARE(pane.countryNames.first(), QStringLiteral("Belarus"));
    QCOMPARE(flag->variants, pane.countryNamesTr);
    auto *title = static_cast<omCompositeField *>(countries->fields.at(1));
    QCOMPARE(title->id, 2);
    QCOMPARE(title->type, int(Enums::FT_Composite));
    // The formula names the flag field by its translated name, so it must be built from the same
    // text as the field itself.
    QCOMPARE(title->formula, QStringLiteral("[%1]").arg(m("Flag")));
    QCOMPARE(countries->fields.at(2)->id, 3);
    QCOMPARE(countries->fields.at(2)->type, int(Enums::FT_String));

    omObject *gateways = pane.systemObjects.value(m("SMS gateways"));
    QCOMPARE(gateways->fields.size(), 3);
    auto *name = static_cast<omStringField *>(gateways->fields.at(0));
    auto *parameters = static_cast<omStringField *>(gateways->fields.at(1));
    auto *password = static_cast<omStringField *>(gateways->fields.at(2));
    // The order of the fields matters as well as the ids: each field is fetched by position above.
    QCOMPARE(QList<int>({name->id, parameters->id, password->id}), QList<int>({1, 2, 3}));
    QCOMPARE(name->subtype, 4);
    QVERIFY(name->unique);
    QCOMPARE(parameters->subtype, 1);
    QVERIFY(!parameters->unique);
    QCOMPARE(password->subtype, 6);
    QCOMPARE(password->name, m("Password"));
}

namespace {
// Produces the bytes a user's splitter would have saved, using a temporary splitter with two
// panes. The panes belong to the splitter and are deleted with it.
QByteArray splitterState(const QList<int> &sizes)
{
    QSplitter source;
    source.addWidget(new QWidget);
    source.addWidget(new QWidget);
    source.setSizes(sizes);
    return source.saveState();
}
} // namespace

void tst_SdiObjectsBuild::splitters_data()
{
    QTest::addColumn<QString>("splitter");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("order"); // sign of second pane minus first after the restore
    // The pane scales a restored state to its own length within the panes' minimum sizes;
    // without a state both panes of these splitters come out (nearly) equal.
    QTest::newRow("first pane larger") << "splitter_ObjFields" << QList<int>{500, 100} << -1;
    QTest::newRow("second pane larger") << "splitter_ObjFields" << QList<int>{100, 500} << 1;
    // A pane stored with 0 must not come back collapsed or dominant: the two end up within 50
    // pixels of each other, yet not at the sizes a pane without a state has.
    QTest::newRow("second pane of 0") << "splitter_FormLink" << QList<int>{150, 0} << 0;
}

void tst_SdiObjectsBuild::splitters()
{
    QFETCH(QString, splitter);
    QFETCH(QList<int>, stored);
    QFETCH(int, order);
    FakeHost host;
    // The state must be in the host before the pane is constructed, because that is when it is
    // read. The key is the prefix "sdiObjects_" followed by the splitter's object name.
    host.splitterStates.insert(QStringLiteral("sdiObjects_") + splitter, splitterState(stored));
    sdiObjects pane(&host, nullptr);
    const QList<int> sizes = pane.findChild<QSplitter *>(splitter)->sizes();
    FakeHost none;
    // Compares with a pane that had no stored state; equal sizes would mean that the state had no
    // effect.
    QVERIFY(sizes != sdiObjects(&none, nullptr).findChild<QSplitter *>(splitter)->sizes());
    QCOMPARE(sizes.size(), 2);
    QVERIFY2(sizes.at(0) > 0, qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));
    const int difference = sizes.at(1) - sizes.at(0);
    // Reduces the difference to a sign with a tolerance of 50 pixels: 120 gives 1 - 0 = 1, -120
    // gives 0 - 1 = -1, and 30 gives 0.
    QVERIFY2((difference > 50) - (difference < -50) == order,
             qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));
}

void tst_SdiObjectsBuild::splittersWithoutState()
{
    // The states of the other splitters leave this one as designed.
    FakeHost none;
    sdiObjects designed(&none, nullptr);
    FakeHost others;
    // Five of the six splitters get a state; splitter_FormResFields, compared below, is left out
    // on purpose.
    for (const char *name : {"splitter_Main", "splitter_ObjFields", "splitter_FormLink", "splitter_FormBalFilters",
                             "splitter_FormEmailNotifyFields"})
        others.splitterStates.insert(QStringLiteral("sdiObjects_") + QLatin1String(name), splitterState({100, 300}));
    sdiObjects pane(&others, nullptr);
    const QString name = QStringLiteral("splitter_FormResFields");
    QCOMPARE(pane.findChild<QSplitter *>(name)->sizes(), designed.findChild<QSplitter *>(name)->sizes());
    // Guards against an empty success: the stored states must have changed another splitter, or
    // the equality above would prove nothing.
    QVERIFY(pane.findChild<QSplitter *>(QStringLiteral("splitter_ObjFields"))->sizes()
            != designed.findChild<QSplitter *>(QStringLiteral("splitter_ObjFields"))->sizes());
}

void tst_SdiObjectsBuild::saveSplitters()
{
    FakeHost host;
    sdiObjects pane(&host, nullptr);
    // Without a project name nothing may be saved, so the list has to stay empty after the first
    // call.
    host.project.clear();
    pane.saveSplitters();
    QVERIFY(host.savedSplitters.isEmpty());
    host.project = QStringLiteral("Shop");
    pane.saveSplitters();
    // The list is compared in order and holds all six keys once, so it also shows that the call
    // without a project left nothing behind.
    QCOMPARE(host.savedSplitters,
             QStringList({"sdiObjects_splitter_Main", "sdiObjects_splitter_ObjFields", "sdiObjects_splitter_FormLink",
                          "sdiObjects_splitter_FormResFields", "sdiObjects_splitter_FormBalFilters",
                          "sdiObjects_splitter_FormEmailNotifyFields"}));
    // The stored bytes must equal the splitter's present state, which ties the key to the right
    // splitter.
    QCOMPARE(host.splitterStates.value(QStringLiteral("sdiObjects_splitter_ObjFields")),
             pane.findChild<QSplitter *>(QStringLiteral("splitter_ObjFields"))->saveState());
}

// Provides main() with a QApplication, which the widgets need; the moc file is included after it
// because the class is declared in this source file.
QTEST_MAIN(tst_SdiObjectsBuild)
#include "tst_sdiobjectsbuild.moc"

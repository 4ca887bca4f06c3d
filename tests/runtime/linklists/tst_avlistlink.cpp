// The link form list on a fixture project, over the real engine and the
// real link form view.
#include "core/str.h"
#include "core/uiprefs.h"
#include "model/fields/omfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/omobject.h"
#include "runtime/controls/ctrltotal.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/linklists/linkdocumentsdialog.h"
#include "tests/support/runtime/linkviewroad.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/runtime/listpaging.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Orders (12) shown by the link form Deliveries (70): a link to Clients (40)
// whose goto opens Couriers (33), a City field naming the template sub-folder,
// two number totals (Sum, 2 decimals; Qty, none) and a paint rule on Sum.
struct LinkFixture
{
    ListFixture f;
    omObject *orders = nullptr;
    omObject *clients = nullptr;
    omFormLink *form = nullptr;

    // Builds the default project, then lets the hook change it, and only then creates the tables.
    // A hook can therefore add fields or rewrite the form and still get matching tables. It runs
    // before the two Clients rows are inserted, so it must not count on any data. An empty hook
    // leaves the defaults.
    explicit LinkFixture(const std::function<void(LinkFixture &)> &setUp = {})
    {
        clients = f.project.addObject(40, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("City"));
        omObject *couriers = f.project.addObject(33, QStringLiteral("Couriers"));
        f.project.addField(couriers, Enums::FT_String, 1, QStringLiteral("Name"));

        orders = f.project.addObject(12, QStringLiteral("Orders"));
        f.project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addLink(orders, 4, 40, QStringLiteral("Client"));
        f.project.addField(orders, Enums::FT_String, 5, QStringLiteral("City"));
        auto *sum = static_cast<omNumberField *>(f.project.addField(orders, Enums::FT_Number, 7, QStringLiteral("Sum")));
        sum->decimals = 2;
        sum->suffix = QStringLiteral("kg");
        f.project.addField(orders, Enums::FT_Number, 9, QStringLiteral("Qty"));
        f.project.addField(orders, Enums::FT_Number, 11, QStringLiteral("Count"));
        auto *big = static_cast<omPaintField *>(f.project.addField(orders, Enums::FT_Paint, 10, QStringLiteral("Big")));
        big->color = QStringLiteral("#ff0000");
        big->formula = QStringLiteral("[Sum]>100");
        // Switches off the default sort field, so the sort part of the list request stays empty
        // unless the table view fills it.
        orders->sortField = -1;
        // Puts the fields added so far on tab 1, the tab named in editTabs below; the record
        // buttons depend on that match. Fields that a hook adds later miss this loop and keep
        // their own tab value.
        for (omField *field : orders->fields)
            field->tab = 1;

        form = static_cast<omFormLink *>(f.project.addForm(Enums::Form_Link, 70, QStringLiteral("Deliveries"), 12));
        entry(Enums::FT_String, 1);
        entry(Enums::FT_Object, 4);
        entry(Enums::FT_String, 5);
        entry(Enums::FT_Number, 7);
        entry(Enums::FT_Number, 9);
        // The link stores Clients ids but its goto names Couriers. The two differ on purpose, so a
        // test can tell the goto target from the linked object.
        link(4)->gotoTarget = 33;
        number(7)->total = true;
        number(9)->total = true;
        form->buttons = {1, 3, 4};
        form->editTabs = {1};
        // Resolves to City of Orders, field 5. Clients has a City too, field 2, which is reached
        // only through the link, as in [Client.City].
        form->templateDir = QStringLiteral("[City]");
        // Has to stay after the defaults, which it may override, and before build(), which needs
        // the final field list.
        if (setUp)
            setUp(*this);
        // Without tables no check below means anything, so the whole test program stops here
        // instead of failing case by case.
        if (!f.build())
            qFatal("fixture tables");
        f.host.forms.insert(form->id, form);
        f.host.order = f.project.structure.objSeq;
        // The ids 2 and 57 are what the order rows use as client id. They are far from the row
        // numbers, so a mix-up of row and record shows at once.
        f.insertRows(40, {"f0", "f1", "f2"}, {{2, "Ann", "Paris"}, {57, "Bob", "Rome"}});
    }

    // Adds an entry at the end of the form's list; the order of the calls is the column order. The
    // raw pointer returned is valid while form->fields holds the entry, so it must not be kept
    // across a clear().
    omFormLinkField *entry(int type, int fieldId)
    {
        omFormLinkField::Ptr made(omFormLinkField::create(type, fieldId));
        made->type = type;
        form->fields << made;
        return made.data();
    }
    omFormLinkField *entryOf(int fieldId) { return omFormLink::fieldById(form, fieldId).data(); }
    // Gives null when the entry is not a number entry, and link() does the same for other kinds
    // than object links. Callers use the result unchecked, so the field id must belong to an entry
    // of the fitting type.
    omFormLinkNumberField *number(int fieldId) { return qobject_cast<omFormLinkNumberField *>(entryOf(fieldId)); }
    omFormLinkObjField *link(int fieldId) { return qobject_cast<omFormLinkObjField *>(entryOf(fieldId)); }

    // Orders: id, name, client id (0 none), city, sum, qty.
    bool addOrders(const QList<QVariantList> &rows)
    {
        // Column names are "f" plus the field id, with f0 as the record id. Values are matched by
        // position, so a row must keep this order. Count (11) is not written.
        return f.insertRows(12, {"f0", "f1", "f4", "f5", "f7", "f9"}, rows);
    }
};

// Stands in for the documents dialog through the listDialogs factory. It logs the calls made by
// the list, in order, and opens nothing, so a test can check both what was asked and in which
// sequence.
class FakeLinkDocuments : public linkDocumentsDialog
{
public:
    using linkDocumentsDialog::linkDocumentsDialog;
    void fillTemplates() override { calls << "fill"; }
    void refreshTemplates() override { calls << "refresh"; }
    void showWaiting() override { calls << "wait"; }
    // Keeps the answer text in the log, so a test can tell one answer from another.
    void handleTemplatesAnswer(const QByteArray &answer) override { calls << "answer:" + QString::fromUtf8(answer); }
    void restoreSize() override {}
    // Returns at once where a real dialog would wait for the user. The sub-folder is copied on
    // every run because one dialog object serves several clicks with different values of subDir.
    int run() override
    {
        runSubDirs << subDir;
        return 0;
    }
    QWidget *widget() override { return nullptr; }
    QStringList calls;
    QStringList runSubDirs;
};

// A filter panel as the lists see it: a widget that says when it is applied.
class FakeFilterPanel : public QWidget
{
    Q_OBJECT
signals:
    void ApplyClicked();
};

// The lookup goes by object name and gives null when the name is unknown. Most callers use the
// result directly, so renaming a widget in the list breaks these tests.
QTableWidget *listTable(avListLink &list) { return list.findChild<QTableWidget *>("tbl_List"); }
QToolButton *button(avListLink &list, const char *name) { return list.findChild<QToolButton *>(name); }

QStringList tabTitles(avListLink &list)
{
    auto *tabs = list.findChild<QTabWidget *>("tab_TableList");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

QStringList menuTexts(avListLink &list, const char *menu)
{
    QStringList texts;
    for (QAction *action : list.findChild<QMenu *>(menu)->actions())
        texts << action->text();
    return texts;
}

QString totalShown(avListLink &list, int fieldId)
{
    auto *line = list.findChild<ctrlTotal *>(QStringLiteral("total_%1").arg(fieldId));
    return line ? line->findChild<QLineEdit *>("editValue")->text() : QStringLiteral("<none>");
}

// A row of the right length for the list: the id and a value for every cell.
QByteArray plainRow(const avListLink &list, int id)
{
    // The count must match what the list expects, since a shorter row is left unfilled. With the
    // default form and no resolved folder field that is 5 values, 1 paint reference and 1 goto: 7
    // cells after the id. A resolved folder field adds an eighth. The value 1 can be read as text,
    // number or record id alike.
    QStringList cells{QString::number(id)};
    const int count = list.shownFieldIds.size() + list.paintRefPairs.size() + list.gotoFieldIds.size()
                      + (list.templateFolderFieldId != -1 ? 1 : 0);
    for (int i = 0; i < count; ++i)
        cells << QStringLiteral("1");
    return cells.join(Str::sepPair()).toUtf8();
}

using SetUp = std::function<void(LinkFixture &)>;

} // namespace

// Lets a std::function be a test data column, as requestParts needs. The macro specialises a Qt
// template and so has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(SetUp)

class tst_AvListLink : public QObject
{
    Q_OBJECT

private slots:
    // Registers the enum under its qualified name, so that Qt can store it when it appears as a
    // signal argument.
    void initTestCase() { qRegisterMetaType<Enums::RCode>("Enums::RCode"); }
    // Runs before every test function and every data row. The preferences are global, and
    // tabIconsFromProjectImage changes the icon size, so they are set afresh each time.
    void init()
    {
        uiPrefs::rowHeight = 20;
        uiPrefs::iconSize = QSize(-1, -1);
    }
    // Also runs after a failed check. The factories installed by the tests capture local variables
    // by reference, so one that stayed behind would be called with dead references by the next
    // test that opens the dialog.
    void cleanup() { listDialogs::current().makeLinkDocuments = nullptr; }
    void tabIconsFromProjectImage();
    void viewModes_data();
    void viewModes();
    void requestParts_data();
    void requestParts();
    void noColumnsSendsNothingAndStaysInert();
    void fillFromTheEngine();
    void pageKeptBeyondTheTotal();
    void nextAfterATurnCountsAllPages();
    void fallbackRowSelected_data();
    void fallbackRowSelected();
    void sectionAndRowFaults();
    void linkToObjectZeroKeepsItsText();
    void hintColumnFirst();
    void hiddenRecordCount_data();
    void hiddenRecordCount();
    void recordActions_data();
    void recordActions();
    void deleteKeys();
    void tabsAndRefresh();
    void objectsAndForms();
    void totals_data();
    void totals();
    void totalsKeptAndCleared();
    void gotoLinks();
    void gotoTargets();
    void templateSubFolder_data();
    void templateSubFolder();
    void templateFolderOfALinkedField();
};

// Builds the list twice, before and after an image named like the form exists in the project. The
// first list shows that the green seen later comes from the image and not from a default icon.
void tst_AvListLink::tabIconsFromProjectImage()
{
    LinkFixture o([](LinkFixture &x) {
        x.form->view = 2;
        x.form->valuesGrouped = true; // both tabs stay
    });
    // Set before the lists are built, because they are expected to have taken this size by the
    // time the constructor returns.
    uiPrefs::iconSize = QSize(24, 24);
    {
        avListLink plain(&o.f.host, o.form, o.orders);
        auto *tabs = plain.findChild<QTabWidget *>("tab_TableList");
        QCOMPARE(tabTitles(plain), (QStringList{"Deliveries", "List"}));
        QVERIFY(tabs->tabIcon(0).pixmap(24, 24).toImage().pixelColor(12, 12) != QColor(Qt::green));
        QCOMPARE(tabs->iconSize(), QSize(24, 24));
    }
    // Drawn at 48 pixels while the preference says 24, so the size check below also proves that
    // the image was scaled down.
    QVERIFY(o.f.drawImage("Deliveries.png", Qt::green, 48));
    avListLink pictured(&o.f.host, o.form, o.orders);
    auto *tabs = pictured.findChild<QTabWidget *>("tab_TableList");
    // With grouped values in table view both the table tab and the list tab exist, and both must
    // carry the form's image.
    for (int i : {0, 1}) {
        const QIcon icon = tabs->tabIcon(i);
        QCOMPARE(icon.availableSizes().value(0), QSize(24, 24));
        QCOMPARE(icon.pixmap(24, 24).toImage().pixelColor(12, 12), QColor(Qt::green));
    }
}

// --- view modes

void tst_AvListLink::viewModes_data()
{
    // Four combinations of view and grouping. Only the grouped table view gets a separate List
    // tab, and grouping hides the table's button bar in both views. The Filter tab has no mode of
    // its own: it reports T beside a lone table and L where a list tab exists.
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QStringList>("tags"); // per tab, in tab order
    QTest::addColumn<bool>("tableBar");
    QTest::addColumn<bool>("listBar");
    QTest::newRow("list") << 1 << false << QStringList{"Deliveries", "Filter"} << QStringList{"L", "L"} << true
                          << true;
    QTest::newRow("list, group values") << 1 << true << QStringList{"Deliveries", "Filter"}
                                        << QStringList{"L", "L"} << false << true;
    QTest::newRow("table") << 2 << false << QStringList{"Deliveries", "Filter"} << QStringList{"T", "T"} << true
                           << true;
    QTest::newRow("table, group values") << 2 << true << QStringList{"Deliveries", "List", "Filter"}
                                         << QStringList{"T", "L", "L"} << false << true;
}

void tst_AvListLink::viewModes()
{
    QFETCH(int, view);
    QFETCH(bool, grouped);
    QFETCH(QStringList, tabs);
    QFETCH(QStringList, tags);
    QFETCH(bool, tableBar);
    QFETCH(bool, listBar);
    LinkFixture o([&](LinkFixture &x) {
        x.form->view = view;
        x.form->valuesGrouped = grouped;
        x.form->columnFieldId = 5;
        x.form->rowFieldId = 4;
    });
    avListLink list(&o.f.host, o.form, o.orders);
    // The panel lives on the stack and is declared after the list, so it is destroyed first and
    // leaves any parent it was given before that parent could delete it.
    FakeFilterPanel panel;
    list.addFilterTab(&panel);
    list.setDocumentsVisible(true); // bars then follow the view mode alone
    list.applyViewMode(); // every load calls it again: nothing more goes
    QCOMPARE(tabTitles(list), tabs);
    auto *tabWidget = list.findChild<QTabWidget *>("tab_TableList");
    // listMode() depends on the current tab, so each tab is made current before its mode is read.
    for (int i = 0; i < tags.size(); ++i) {
        tabWidget->setCurrentIndex(i);
        QCOMPARE(list.listMode(), tags.at(i));
    }
    // Asks isHidden() and not isVisible(): the list is never shown here, so isVisible() would be
    // false for every child, whatever the view mode decided.
    QCOMPARE(!list.findChild<QWidget *>("modalTop_Table")->isHidden(), tableBar);
    QCOMPARE(!list.findChild<QWidget *>("modalTop")->isHidden(), listBar);
}

// --- request parts

void tst_AvListLink::requestParts_data()
{
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<QString>("payload");
    // Parts are split by "||;": object, mode, table, columns, an empty part, limit and offset,
    // sort, totals. Columns run in a fixed order: record id, the five shown fields (the link as
    // Clients field 1), then Sum for the paint rule, the raw link for the goto, and City for the
    // folder. Totals are field id and decimals, so 7:2 is Sum with two.
    const QString full = "12||;L||;t12||;12||.0||:12||.1||:12||.4||,40||.1||:12||.5||:12||.7||:12||.9"
                         "||:12||.7||:12||.4||:12||.5||;||;500||,0||;||;7:2||:9:0";
    QTest::newRow("columns, paint, goto, folder, totals")
        << SetUp() << full;
    // Each option removes just its own piece: the trailing 12||.4 goes with the goto, 12||.5 with
    // the folder, and the last part is empty without totals. The Sum column of the paint rule
    // stays.
    QTest::newRow("no goto, no folder, no totals")
        << SetUp([](LinkFixture &x) {
               x.link(4)->gotoTarget = -1;
               x.form->templateDir.clear();
               x.number(7)->total = false;
               x.number(9)->total = false;
           })
        << QString("12||;L||;t12||;12||.0||:12||.1||:12||.4||,40||.1||:12||.5||:12||.7||:12||.9||:12||.7"
                   "||;||;500||,0||;||;");
    // Sum is out of the list but is still fetched once, for the paint rule, and still summed as
    // 7:2. City is gone altogether, as neither a column nor the folder needs it.
    QTest::newRow("a hidden column still totals")
        << SetUp([](LinkFixture &x) {
               x.entryOf(7)->inList = false;
               x.entryOf(5)->inList = false;
               x.form->templateDir.clear();
           })
        << QString("12||;L||;t12||;12||.0||:12||.1||:12||.4||,40||.1||:12||.9||:12||.7||:12||.4"
                   "||;||;500||,0||;||;7:2||:9:0");
    // The columns are now the column, row and value fields, in that order, so Qty is not fetched
    // although its total 9:0 stays. The limit part is empty, because a table is not paged. The
    // sort goes by the name the row link shows, 40:1, and DESC follows from rowsAscending being
    // false.
    QTest::newRow("table view")
        << SetUp([](LinkFixture &x) {
               x.form->view = 2;
               x.form->columnFieldId = 5;
               x.form->rowFieldId = 4;
               x.form->valueFieldId = 7;
               x.form->rowsAscending = false;
           })
        << QString("12||;T||;t12||;12||.0||:12||.5||:12||.4||,40||.1||:12||.7||:12||.7||:12||.4||:12||.5"
                   "||;||;||;40:1:DESC||;7:2||:9:0");
}

// Compares the payload byte for byte and then lets the real engine answer it. A change in the
// format thus fails even if the list and the engine still understand each other.
void tst_AvListLink::requestParts()
{
    QFETCH(SetUp, setUp);
    QFETCH(QString, payload);
    LinkFixture o(setUp);
    o.addOrders({{1, "First", 2, "Rome", 150, 3}});
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    // Comes before the load, as the folder field adds a column to the request and a cell to each
    // row.
    list.resolveTemplateFolderField();
    QVERIFY(road.load());
    QCOMPARE(o.f.host.requests.size(), 1);
    QCOMPARE(o.f.host.requests.first().first, int(Enums::RC_FormData));
    QCOMPARE(QString::fromUtf8(o.f.host.requests.first().second), payload);
    // The engine takes every variant: no error box, one answer.
    QCOMPARE(o.f.host.messages, QStringList());
    QCOMPARE(o.f.host.answers.size(), 1);
    QCOMPARE(o.f.host.answers.first().code, int(Enums::RC_FormData));
}

// With no entry in the list there is nothing to ask for, so load() reports false and no request
// leaves. The list must then stay passive as well: no menu is built and the buttons do nothing.
void tst_AvListLink::noColumnsSendsNothingAndStaysInert()
{
    LinkFixture o([](LinkFixture &x) {
        for (const omFormLinkField::Ptr &entry : x.form->fields)
            entry->inList = false;
    });
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    QVERIFY(!road.load());
    QVERIFY(o.f.host.requests.isEmpty());
    QToolButton *create = button(list, "btn_Create");
    QVERIFY(!create->isEnabled());
    QVERIFY(!button(list, "btn_Next")->isEnabled());
    QSignalSpy opened(&list, &avListLink::OpenModal);
    QSignalSpy edited(&list, &avListLink::Edit);
    // A disabled button ignores click(). Enabling it by force makes the click reach whatever is
    // connected, which must still send nothing.
    create->setEnabled(true);
    create->click();
    button(list, "btn_Edit")->click();
    QVERIFY(opened.isEmpty());
    QVERIFY(edited.isEmpty());
    QVERIFY(list.findChild<QMenu *>("listMenu") == nullptr);
}

// --- filling

void tst_AvListLink::fillFromTheEngine()
{
    // The full way through: rows in the tables, a request by the list, the engine's answer, and
    // the filled table. The two rows are picked so that they differ in paint, client, folder and
    // totals.
    LinkFixture o;
    QVERIFY(o.addOrders({{1, "First", 2, "Rome", 150, 3}, {2, "Second", 57, "Paris", 20.5, 4}}));
    // Says that form 70 has templates; the two document buttons checked below are shown on account
    // of it.
    o.f.host.templateIds = {70};
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    list.resolveTemplateFolderField();
    QSignalSpy selected(&list, qOverload<int, int, bool>(&avListLink::SelRecordChanged));
    QVERIFY(road.load());
    // Five values, a paint, a goto and a folder cell after the id.
    QCOMPARE(QString::fromUtf8(road.lastSection).split("||;").size(), 6);
    QTableWidget *table = listTable(list);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 6);
    // The suffix of a number field stands on a second header line and not in the cells.
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QString("Sum\nkg"));
    QCOMPARE(table->item(0, 0)->text(), QString("First"));
    QCOMPARE(table->item(0, 1)->text(), QString("Ann"));
    QCOMPARE(table->item(1, 1)->text(), QString("Bob"));
    QCOMPARE(table->item(1, 0)->data(Qt::UserRole).toInt(), 2);
    // The paint rule is [Sum]>100: 150 turns the first row red, while 20.5 leaves the second with
    // the neutral colour.
    QCOMPARE(table->item(0, 0)->data(Qt::BackgroundRole).toString(), QString("#ff0000"));
    QCOMPARE(table->item(1, 0)->data(Qt::BackgroundRole).toString(), QString("#66ffffff"));
    // Looked up by field id and then by record id, not by row: field 4 of record 1 leads to client
    // 2.
    QCOMPARE(list.gotoRecIds.value(4).value(1), 2);
    QCOMPARE(list.gotoRecIds.value(4).value(2), 57);
    QCOMPARE(list.recTemplateFolders.value(2), QString("Paris"));
    // 150 + 20.5 is shown with the two decimals of Sum, 3 + 4 with none for Qty. The same text
    // goes into totalsSpec() under the field's name.
    QCOMPARE(totalShown(list, 7), QString("170.50"));
    QCOMPARE(totalShown(list, 9), QString("7"));
    QCOMPARE(list.totalsSpec().value("[total.Sum]"), QString("170.50"));
    QVERIFY(button(list, "btn_Edit")->isEnabled());
    QVERIFY(!button(list, "btn_Documents")->isHidden());
    QVERIFY(!button(list, "btn_DocumentsTable")->isHidden());
    QVERIFY(selected.isEmpty()); // the host loads the detail itself
    QCOMPARE(list.curRecId, 1);
}

// Three records on pages of two make two pages. Asking for page 5 must not jump back: the offset
// is (5 - 1) * 2 = 8, the answer has no rows, and the page number stays at 5. Only Prev is left to
// lead back.
void tst_AvListLink::pageKeptBeyondTheTotal()
{
    LinkFixture o;
    o.f.host.pages = 2;
    QVERIFY(o.addOrders({{1, "a", 2, "x", 1, 1}, {2, "b", 2, "x", 1, 1}, {3, "c", 2, "x", 1, 1}}));
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    QVERIFY(road.load());
    QCOMPARE(list.pageCount, 2);
    QCOMPARE(listTable(list)->rowCount(), 2);
    list.pageNum = 5;
    QVERIFY(road.load());
    QVERIFY(QString::fromUtf8(o.f.host.requests.last().second).contains("||;2||,8||;"));
    QCOMPARE(list.pageNum, 5);
    QCOMPARE(listTable(list)->rowCount(), 0);
    QVERIFY(!button(list, "btn_Next")->isEnabled());
    QVERIFY(button(list, "btn_Prev")->isEnabled());
}

// Between a turn and its answer Next goes by the page count of the first
// count: three records on pages of one, two of them in the second count.
void tst_AvListLink::nextAfterATurnCountsAllPages()
{
    LinkFixture o;
    o.f.host.pages = 1;
    avListLink list(&o.f.host, o.form, o.orders);
    // The answer says 3 in its first count and 2 in its second and carries a single row. Page
    // turns have to go by the 3.
    list.fillList("L||;3||;2||;1||;" + plainRow(list, 1), -1, -1, false);
    listPagingChecks::nextCountsAllPages(list, [&list] { return list.pageNum; });
}

void tst_AvListLink::fallbackRowSelected_data()
{
    QTest::addColumn<bool>("emitAfterFill");
    QTest::newRow("notifying") << true;
    QTest::newRow("host's own fill") << false;
}

// Covers who tells the host about the selected row. During the view's own load the list keeps
// quiet; a fill from elsewhere emits once.
void tst_AvListLink::fallbackRowSelected()
{
    QFETCH(bool, emitAfterFill);
    LinkFixture o;
    QList<QVariantList> rows;
    // Five rows with ids unlike their row numbers; 80 is the fourth and so must end up in row 3.
    for (int id : {50, 60, 70, 80, 90})
        rows << QVariantList{id, QStringLiteral("r%1").arg(id), 2, "x", 1, 1};
    QVERIFY(o.addOrders(rows));
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    QSignalSpy selected(&list, qOverload<int, int, bool>(&avListLink::SelRecordChanged));
    // The view holds the list's notice during its own fill; a fill it did
    // not start notifies.
    QVERIFY(road.load(-1, 80));
    // Feeds the same answer in again, this time past the view, so the only difference between the
    // two cases is who starts the fill.
    if (emitAfterFill)
        list.fillList(road.lastSection, -1, 80, false);
    QCOMPARE(listTable(list)->currentRow(), 3);
    QCOMPARE(list.curRecId, 80);
    QCOMPARE(list.prevRecId, 80);
    if (emitAfterFill) {
        QCOMPARE(selected.size(), 1);
        // After a fill that was given a record to select, current and previous id are both that
        // record, here 80.
        QCOMPARE(selected.first(), (QVariantList{80, 80, false}));
    } else {
        QVERIFY(selected.isEmpty());
    }
    // The view must switch the notice back on once its load is done, or later fills would stay
    // silent.
    QVERIFY(list.emitAfterFill);
}

void tst_AvListLink::sectionAndRowFaults()
{
    // Goto and folder are switched off to keep the rows short: their cells would otherwise count
    // towards the expected length.
    LinkFixture o([](LinkFixture &x) {
        x.link(4)->gotoTarget = -1;
        x.form->templateDir.clear();
    });
    avListLink list(&o.f.host, o.form, o.orders);
    QSignalSpy selected(&list, qOverload<int, int, bool>(&avListLink::SelRecordChanged));
    // id, five values, the paint cell: seven cells; the middle row has six.
    list.fillList("L||;3||;3||;1||;1||,a||,2||,x||,1||,1||,1||:2||,b||,2||,x||,1||,1||:3||,c||,2||,x||,1||,1||,1||;5,6",
                  -1, -1, false);
    QTableWidget *table = listTable(list);
    // A short row keeps its place but gets no items, and the row after it is filled as usual. One
    // bad row thus neither shifts nor stops the others.
    QCOMPARE(table->rowCount(), 3);
    QVERIFY(table->item(0, 0));
    QVERIFY(!table->item(1, 0));
    QCOMPARE(table->item(2, 0)->text(), QString("c"));
    QCOMPARE(totalShown(list, 7), QString("5.00"));
    QCOMPARE(selected.size(), 1);
    // Fewer than five parts: nothing changes and nothing is said.
    list.fillList("L||;9||;9||;2", -1, -1, false);
    // The rejected answer says 9 records and ends in 2. Count, page, totals and the number of
    // notices must all be as the first fill left them.
    QCOMPARE(list.recCount, 3);
    QCOMPARE(list.pageNum, 1);
    QCOMPARE(totalShown(list, 7), QString("5.00"));
    QCOMPARE(selected.size(), 1);
}

// A link to object 0 is shown exactly as the answer delivers it. The values 5 and 30 are also the
// ids of the Tasks object and the Desk form, so any lookup of names would show in the cells.
void tst_AvListLink::linkToObjectZeroKeepsItsText()
{
    ListFixture f;
    omObject *zero = f.project.addObject(0, QStringLiteral("~Objects and forms"));
    f.project.addField(zero, Enums::FT_String, 1, QStringLiteral("Name"));
    omObject *tasks = f.project.addObject(5, QStringLiteral("Tasks"));
    f.project.addField(tasks, Enums::FT_String, 1, QStringLiteral("Name"));
    f.project.addLink(tasks, 2, 0, QStringLiteral("Target"));
    auto *desk = static_cast<omFormLink *>(f.project.addForm(Enums::Form_Link, 30, QStringLiteral("Desk"), 5));
    for (int id : {1, 2}) {
        omFormLinkField::Ptr entry(omFormLinkField::create(id == 1 ? Enums::FT_String : Enums::FT_Object, id));
        entry->type = id == 1 ? Enums::FT_String : Enums::FT_Object;
        desk->fields << entry;
    }
    QVERIFY(f.build());
    f.host.forms.insert(30, desk);
    avListLink list(&f.host, desk, tasks);
    // Both entries take a column, so the rows below carry an id and two values.
    QCOMPARE(list.shownFieldIds, (QList<int>{1, 2}));
    list.fillList("L||;2||;2||;1||;1||,a||,5||:2||,b||,30", -1, -1, false);
    // Not turned into the names "Tasks" and "Desk".
    QCOMPARE(listTable(list)->item(0, 1)->text(), QString("5"));
    QCOMPARE(listTable(list)->item(1, 1)->text(), QString("30"));
}

// A hint is a button computed in the list, with no value in the answer. Here it comes first, so
// the table columns are one ahead of the cells in each row: Name is the first value but sits in
// column 1.
void tst_AvListLink::hintColumnFirst()
{
    LinkFixture o([](LinkFixture &x) {
        auto *hint = static_cast<omHintField *>(x.f.project.addField(x.orders, Enums::FT_Hint, 20, "Hint"));
        hint->formula = QStringLiteral("Order [Name]");
        omFormLinkField::Ptr entry(omFormLinkField::create(Enums::FT_Hint, 20));
        entry->type = Enums::FT_Hint;
        x.form->fields.prepend(entry);
        x.form->templateDir.clear();
    });
    avListLink list(&o.f.host, o.form, o.orders);
    QCOMPARE(list.shownFieldIds, (QList<int>{1, 4, 5, 7, 9}));
    // id, five values, paint, goto; the hint takes no cell. The middle row is short.
    list.fillList("L||;3||;3||;1||;4||,a||,2||,x||,150||,1||,150||,2||:5||,b||,2||,x||,1||,1||,1"
                  "||:6||,c||,2||,x||,150||,1||,150||,2",
                  -1, 6, false);
    QTableWidget *table = listTable(list);
    auto *hint = qobject_cast<QPushButton *>(table->cellWidget(0, 0));
    QVERIFY(hint);
    // The name is made of the field id and the record id, here hint 20 on record 4.
    QCOMPARE(hint->objectName(), QString("btn_20_4"));
    QVERIFY(hint->styleSheet().isEmpty());
    QCOMPARE(hint->focusPolicy(), QPushButton().focusPolicy());
    // The paint colour must reach the remaining cells although the row starts with a button.
    QCOMPARE(table->item(0, 1)->data(Qt::BackgroundRole).toString(), QString("#ff0000"));
    QVERIFY(!table->item(1, 1));
    QCOMPARE(table->item(2, 1)->data(Qt::BackgroundRole).toString(), QString("#ff0000"));
    QCOMPARE(table->currentRow(), 2);
    QCOMPARE(list.curRecId, 6);
    // After a selection prevRecId means the record in the row above, not the one selected before.
    // Row 0 holds record 4 and was selected last, yet moving to row 2 gives -1.
    table->selectRow(0);
    table->selectRow(2);
    QCOMPARE(list.prevRecId, -1); // the short row above holds no record
    // The first row's first item lies behind the hint button.
    table->clearSelection();
    list.selectFirstRow();
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(list.curRecId, 4);
}

// The page size is 500, as in the request payload above, so 300 records fit on one page and 600
// need two. With the count hidden the paging frame is still needed for the buttons on two pages,
// but the label stays blank.
void tst_AvListLink::hiddenRecordCount_data()
{
    QTest::addColumn<bool>("hide");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("paging");
    QTest::addColumn<QString>("count");
    QTest::newRow("hidden, one page") << true << 300 << false << false << "";
    QTest::newRow("hidden, two pages") << true << 600 << true << true << "";
    QTest::newRow("shown, one page") << false << 300 << true << false << "300 of 300";
}

// Real rows go through the engine here, so the counts are the ones it returns and not numbers
// written into an answer.
void tst_AvListLink::hiddenRecordCount()
{
    QFETCH(bool, hide);
    QFETCH(int, records);
    QFETCH(bool, frame);
    QFETCH(bool, paging);
    QFETCH(QString, count);
    LinkFixture o([&](LinkFixture &x) { x.form->hideRecordCount = hide; });
    QList<QVariantList> rows;
    for (int id = 1; id <= records; ++id)
        rows << QVariantList{id, "n", 2, "x", 1, 1};
    QVERIFY(o.addOrders(rows));
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    QVERIFY(road.load());
    QCOMPARE(!list.findChild<QFrame *>("framePaging")->isHidden(), frame);
    QCOMPARE(!button(list, "btn_Next")->isHidden(), paging);
    QCOMPARE(!button(list, "btn_Prev")->isHidden(), paging);
    QCOMPARE(list.findChild<QLabel *>("labelRecCount")->text(), count);
}

// --- record actions

void tst_AvListLink::recordActions_data()
{
    QTest::addColumn<QList<int>>("btn");
    QTest::addColumn<QList<int>>("etabs");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("recordButtons"); // Create, Copy, Edit shown on both tabs
    QTest::addColumn<QStringList>("listMenu");
    QTest::addColumn<QStringList>("tableMenu");
    // The full set of button codes. Taking out 4 removes Delete from both menus and leaves Create,
    // Copy and Edit alone.
    const QList<int> all{1, 3, 4};
    QTest::newRow("all allowed") << all << QList<int>{1} << false << true
                                 << QStringList{"Couriers", "Delete ?"} << QStringList{"Couriers", "Delete"};
    // Without an edit tab there is nothing to open a record on, so the record buttons go, while
    // goto and Delete stay in the menus.
    QTest::newRow("no etabs") << all << QList<int>{} << false << false << QStringList{"Couriers", "Delete ?"}
                              << QStringList{"Couriers", "Delete"};
    // Tab 5 exists in the setting, but the fixture has its fields on tab 1. An edit tab without
    // fields counts as none.
    QTest::newRow("etabs without fields") << all << QList<int>{5} << false << false
                                          << QStringList{"Couriers", "Delete ?"} << QStringList{"Couriers", "Delete"};
    QTest::newRow("no delete") << QList<int>{1, 3} << QList<int>{1} << false << true << QStringList{"Couriers"}
                               << QStringList{"Couriers"};
    // Grouped rows take the goto out of both menus, and the table menu ends up empty. The list
    // menu keeps its Delete.
    QTest::newRow("group values") << all << QList<int>{1} << true << true << QStringList{"Delete ?"}
                                  << QStringList{};
}

// Checks the same permissions twice: by what is shown, and by what the clicks emit. A hidden
// button that still worked would pass the first half alone.
void tst_AvListLink::recordActions()
{
    QFETCH(QList<int>, btn);
    QFETCH(QList<int>, etabs);
    QFETCH(bool, grouped);
    QFETCH(bool, recordButtons);
    QFETCH(QStringList, listMenu);
    QFETCH(QStringList, tableMenu);
    LinkFixture o([&](LinkFixture &x) {
        x.form->buttons = btn;
        x.form->editTabs = etabs;
        x.form->valuesGrouped = grouped;
        x.form->view = 2; // both tabs have their bar
        x.form->columnFieldId = 5;
        x.form->rowFieldId = 4;
    });
    QVERIFY(o.addOrders({{1, "First", 2, "Rome", 150, 3}}));
    avListLink list(&o.f.host, o.form, o.orders);
    for (const char *name : {"btn_Create", "btn_Copy", "btn_Edit", "btn_CreateTable", "btn_CopyTable",
                             "btn_EditTable"})
        QVERIFY2(!button(list, name)->isHidden() == recordButtons, name);
    QCOMPARE(menuTexts(list, "listMenu"), listMenu);
    QCOMPARE(menuTexts(list, "tableMenu"), tableMenu);

    list.fillList("L||;1||;1||;1||;" + plainRow(list, 1), -1, -1, false);
    QSignalSpy doubled(&list, qOverload<int>(&avListLink::DoubleClick));
    QSignalSpy opened(&list, &avListLink::OpenModal);
    QTableWidget *table = listTable(list);
    // The signal is emitted directly, since the table is never shown and a real double click would
    // need a laid out cell.
    emit table->itemDoubleClicked(table->item(0, 0));
    QCOMPARE(doubled.size(), recordButtons ? 1 : 0);
    // click() works on a hidden button as long as it is enabled, so without record buttons these
    // two calls test the handlers as well.
    button(list, "btn_Create")->click();
    button(list, "btn_Copy")->click();
    if (recordButtons) {
        QCOMPARE(opened.size(), 2);
        // Create sends record -1 with a false flag, Copy sends the selected record 1 with a true
        // one.
        QCOMPARE(opened.at(0), (QVariantList{70, 12, -1, 1, false, -1}));
        QCOMPARE(opened.at(1), (QVariantList{70, 12, 1, 1, true, -1}));
    } else {
        QVERIFY(opened.isEmpty());
    }
}

// The table reacts to the release of Delete. The last argument of DeleteRecord is true for the
// plain key and false with Shift. Without code 4 in the form's buttons neither key may send
// anything.
void tst_AvListLink::deleteKeys()
{
    for (bool allowed : {true, false}) {
        LinkFixture o([&](LinkFixture &x) { x.form->buttons = allowed ? QList<int>{1, 3, 4} : QList<int>{1, 3}; });
        avListLink list(&o.f.host, o.form, o.orders);
        QSignalSpy deleted(&list, &avListLink::DeleteRecord);
        QTableWidget *table = listTable(list);
        // Nothing selected yet: no record -1 goes to the host.
        QTest::keyRelease(table, Qt::Key_Delete);
        QVERIFY(deleted.isEmpty());
        list.fillList("L||;2||;2||;1||;" + plainRow(list, 4) + "||:" + plainRow(list, 6), -1, -1, false);
        // A fill with -1 as the record to select falls back to the first row, so the keys below
        // have record 4 to act on.
        QCOMPARE(list.curRecId, 4);
        QTest::keyRelease(table, Qt::Key_Delete);
        // Shift is sent both as a key of its own and as the modifier of Delete, just as a keyboard
        // does it, and is released again before the next round.
        QTest::keyPress(table, Qt::Key_Shift);
        QTest::keyRelease(table, Qt::Key_Delete, Qt::ShiftModifier);
        QTest::keyRelease(table, Qt::Key_Shift);
        if (allowed) {
            QCOMPARE(deleted.size(), 2);
            QCOMPARE(deleted.at(0), (QVariantList{12, 4, true}));
            QCOMPARE(deleted.at(1), (QVariantList{12, 4, false}));
        } else {
            QVERIFY(deleted.isEmpty());
        }
    }
}

// First the grouped table view, where tab 0 is the table and tab 1 the list of the records behind
// it. Then the plain list view, where the same clicks must not ask for anything.
void tst_AvListLink::tabsAndRefresh()
{
    {
        LinkFixture o([](LinkFixture &x) {
            x.form->view = 2;
            x.form->valuesGrouped = true;
            x.form->columnFieldId = 5;
            x.form->rowFieldId = 4;
        });
        avListLink list(&o.f.host, o.form, o.orders);
        auto *tabs = list.findChild<QTabWidget *>("tab_TableList");
        QSignalSpy toList(&list, &avListLink::TableGotoList);
        QSignalSpy refreshed(&list, &avListLink::RefreshData);
        QSignalSpy edited(&list, &avListLink::Edit);
        list.fillList("L||;2||;2||;1||;" + plainRow(list, 4) + "||:" + plainRow(list, 6), -1, 6, false);
        // Set by hand in place of a selection in the table; the click on the list tab must hand on
        // exactly these ids.
        list.selectedRecIds = QStringList{"4", "6"};
        // Emitting tabBarClicked does not turn the page by itself, so the index checked next was
        // changed by the list.
        emit tabs->tabBarClicked(1);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(toList.size(), 1);
        QCOMPARE(toList.first().first().toStringList(), (QStringList{"4", "6"}));
        emit tabs->tabBarClicked(0);
        QVERIFY(refreshed.isEmpty());
        // Going back to the table reloads it only when this flag is up. The reload names the
        // current record, 6, and lowers the flag, so a further click asks for nothing.
        list.tableNeedsRefresh = true;
        emit tabs->tabBarClicked(0);
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(refreshed.first(), QVariantList{6});
        QVERIFY(!list.tableNeedsRefresh);
        emit tabs->tabBarClicked(0);
        QCOMPARE(refreshed.size(), 1);

        button(list, "btn_EditTable")->click();
        button(list, "btn_Edit")->click();
        QCOMPARE(edited.size(), 2);
        QCOMPARE(edited.at(1), QVariantList{6});
        // Enabled by hand, so that the check after the click shows that the list itself disabled
        // them. One refresh locks all four, on both tabs, and not just the button clicked.
        for (const char *name : {"btn_Refresh", "btn_Journal", "btn_RefreshTable", "btn_JournalTable"})
            button(list, name)->setEnabled(true);
        button(list, "btn_Refresh")->click();
        QCOMPARE(refreshed.size(), 2);
        for (const char *name : {"btn_Refresh", "btn_Journal", "btn_RefreshTable", "btn_JournalTable"})
            QVERIFY2(!button(list, name)->isEnabled(), name);
    }
    // The list view has no table to go back to: tab clicks only switch.
    LinkFixture plain;
    avListLink listView(&plain.f.host, plain.form, plain.orders);
    FakeFilterPanel panel;
    listView.addFilterTab(&panel);
    QSignalSpy listToList(&listView, &avListLink::TableGotoList);
    // The flag is raised here too, to show that the list view ignores it.
    listView.tableNeedsRefresh = true;
    auto *listTabs = listView.findChild<QTabWidget *>("tab_TableList");
    emit listTabs->tabBarClicked(1);
    emit listTabs->tabBarClicked(0);
    QVERIFY(listToList.isEmpty());
    QCOMPARE(listTabs->currentIndex(), 0);
}

// --- objects and forms

void tst_AvListLink::objectsAndForms()
{
    ListFixture f;
    omObject *notes = f.project.addObject(3, QStringLiteral("Notes"));
    f.project.addField(notes, Enums::FT_String, 1);
    omObject *links = f.project.addObject(4, QStringLiteral("Links"));
    // The type alone keeps Links out of the list, although it stands in the order below.
    links->type = 2;
    auto *desk = static_cast<omFormLink *>(f.project.addForm(Enums::Form_Link, 8, QStringLiteral("Desk"), 0));
    f.project.addForm(Enums::Form_Result, 9, QStringLiteral("Report"), 3);
    omObject *tasks = f.project.addObject(2, QStringLiteral("Tasks"));
    f.project.addField(tasks, Enums::FT_String, 1);
    QVERIFY(f.build());
    for (omForm *form : f.project.structure.forms)
        f.host.forms.insert(form->id, form);
    // Objects and forms are mixed on purpose, and the rows must follow this order. 77 matches
    // neither an object nor a form and is passed over, as is 4, so six ids give four rows.
    f.host.order = {3, 4, 8, 77, 9, 2};
    avListLink list(&f.host, desk, nullptr);
    QTableWidget *table = listTable(list);
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names << table->item(row, 0)->text();
    QCOMPARE(names, (QStringList{"Notes", "Desk", "Report", "Tasks"}));
    // The id is kept under UserRole and the icon's name under the next role. Both kinds of row
    // share them, so form 9 is found the same way as an object.
    QCOMPARE(table->item(2, 0)->data(Qt::UserRole).toInt(), 9);
    QCOMPARE(table->item(0, 0)->data(Qt::UserRole + 1).toString(), Str::objectIcon(1));
    QCOMPARE(table->item(1, 0)->data(Qt::UserRole + 1).toString(), Str::formIcon(1, false));
    QCOMPARE(table->item(2, 0)->data(Qt::UserRole + 1).toString(), Str::formIcon(2, false));
    QVERIFY(!table->item(2, 0)->icon().isNull());
    QCOMPARE(tabTitles(list), QStringList{Str::objectsAndForms()});
    QVERIFY(list.findChild<QWidget *>("modalTop")->isHidden());
    QVERIFY(list.findChild<QWidget *>("framePaging")->isHidden());
    QVERIFY(!button(list, "btn_Create")->isEnabled());

    QSignalSpy selected(&list, qOverload<int, int, bool>(&avListLink::SelRecordChanged));
    list.selectFirstRow();
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(selected.size(), 1);
    // The second value is the id in the row above. The first row has none and gives -1; Desk in
    // the second row gives 3.
    QCOMPARE(selected.first(), (QVariantList{3, -1, true}));
    table->selectRow(1);
    QCOMPARE(selected.last(), (QVariantList{8, 3, true}));
    LinkViewRoad road(f.host, desk);
    QVERIFY(!road.load());
    QVERIFY(f.host.requests.isEmpty());
}

// --- totals

void tst_AvListLink::totals_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QList<int>>("lines"); // fields with a total line: 7 (2 decimals), 9 and 11 (none)
    QTest::addColumn<QString>("part");
    QTest::addColumn<QStringList>("shown");
    // The part always comes with a decimal point. It is shown in the user's locale, without a
    // group separator, and padded to the field's decimals: 12.5 becomes 12,50.
    QTest::newRow("decimal comma") << "de_DE" << QList<int>{7} << "12.5" << QStringList{"12,50"};
    QTest::newRow("no group separator") << "de_DE" << QList<int>{7} << "1234.5" << QStringList{"1234,50"};
    QTest::newRow("C locale") << "C" << QList<int>{7, 9} << "1234.5,3" << QStringList{"1234.50", "3"};
    // Empty items are dropped before counting: "10,,20" leaves two values. For three lines that is
    // a mismatch and every line goes blank, while two lines take 10 and 20 in order. Blank is
    // preferred to a sum under the wrong field.
    QTest::newRow("empty item, three lines") << "C" << QList<int>{7, 9, 11} << "10,,20"
                                             << QStringList{"", "", ""};
    QTest::newRow("empty item, two lines") << "C" << QList<int>{9, 11} << "10,,20" << QStringList{"10", "20"};
    QTest::newRow("too many items") << "C" << QList<int>{9} << "1,2" << QStringList{""};
}

// Reduces the form to Name and the total lines under test, so an answer needs no more than three
// cells and the totals part.
void tst_AvListLink::totals()
{
    QFETCH(QString, locale);
    QFETCH(QList<int>, lines);
    QFETCH(QString, part);
    QFETCH(QStringList, shown);
    LinkFixture o([&](LinkFixture &x) {
        x.form->fields.clear();
        x.entry(Enums::FT_String, 1);
        x.form->templateDir.clear();
        for (int id : lines) {
            // Kept out of the columns: a total line needs the total flag and not a place in the
            // list.
            x.entry(Enums::FT_Number, id)->inList = false;
            x.number(id)->total = true;
        }
    });
    // The default locale is process-wide and outlives this test. The final data rows use C, whose
    // decimal point the later totals test expects, so a locale with a comma should not come last.
    QLocale::setDefault(QLocale(locale));
    avListLink list(&o.f.host, o.form, o.orders);
    QCOMPARE(list.bottomTotals.size(), lines.size());
    // id, Name, the paint cell.
    list.fillList(("L||;1||;1||;1||;1||,a||,1||;" + part).toUtf8(), -1, -1, false);
    QStringList texts;
    for (int id : lines)
        texts << totalShown(list, id);
    QCOMPARE(texts, shown);
    QCOMPARE(list.totalsSpec().value("[total.Sum]"), lines.contains(7) ? shown.first() : QString());
}

// An answer without a totals part leaves the lines as they are, as when a page is turned. An
// answer with no records clears them.
void tst_AvListLink::totalsKeptAndCleared()
{
    LinkFixture o;
    QVERIFY(o.addOrders({{1, "First", 2, "Rome", 150, 3}}));
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    list.resolveTemplateFolderField();
    QVERIFY(road.load());
    QCOMPARE(totalShown(list, 7), QString("150.00"));
    // Nine cells, as the folder field is resolved. Its Sum is 1 while the line must go on showing
    // 150.00: the totals are not added up from the rows on display.
    const QString row = "1||,a||,2||,x||,1||,1||,1||,2||,x";
    list.fillList(("L||;1||;1||;1||;" + row).toUtf8(), -1, -1, false);
    QCOMPARE(totalShown(list, 7), QString("150.00"));
    QCOMPARE(list.totalsSpec(), (QHash<QString, QString>{{"[total.Sum]", "150.00"}, {"[total.Qty]", "3"}}));
    // The second count is 0, which is what empties the lines and the values for templates.
    list.fillList("L||;1||;0||;1||;", -1, -1, false);
    QCOMPARE(totalShown(list, 7), QString());
    QCOMPARE(totalShown(list, 9), QString());
    QCOMPARE(list.totalsSpec().value("[total.Sum]"), QString());
}

// --- goto links

void tst_AvListLink::gotoLinks()
{
    LinkFixture o;
    QVERIFY(o.addOrders({{1, "First", 57, "Rome", 150, 3}, {2, "Second", QVariant(), "Rome", 1, 1}}));
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    QVERIFY(road.load());
    QCOMPARE(list.gotoFieldIds, QList<int>{4});
    // The reference is the raw link field. The shown column holds the client's name instead, so
    // the id needs this extra column.
    QCOMPARE(list.gotoRefs, QStringList{"12||.4"});
    auto *action = list.findChild<QAction *>("actionGoto_4");
    QVERIFY(action);
    QCOMPARE(action->text(), QString("Couriers"));
    QSignalSpy went(&list, &avListLink::Goto);
    listTable(list)->selectRow(0);
    action->trigger();
    listTable(list)->selectRow(1);
    action->trigger();
    QCOMPARE(went.size(), 2);
    QCOMPARE(went.at(0), (QVariantList{33, 57}));
    QCOMPARE(went.at(1), (QVariantList{33, -1}));
}

// A target may be an object or a form, and the action takes its name from whichever it finds.
void tst_AvListLink::gotoTargets()
{
    LinkFixture o([](LinkFixture &x) {
        x.f.project.addLink(x.orders, 12, 40, QStringLiteral("Seller"));
        x.f.project.addLink(x.orders, 13, 40, QStringLiteral("Buyer"));
        x.entry(Enums::FT_Object, 12);
        x.entry(Enums::FT_Object, 13);
        x.link(4)->gotoTarget = 70; // a form
        x.link(12)->gotoTarget = 99; // neither object nor form
        x.link(13)->gotoTarget = -1;
    });
    avListLink list(&o.f.host, o.form, o.orders);
    // An unknown target, 99, still counts as a goto field and so keeps its cell in each row, but
    // it gets no action. A target of -1 is left out of both.
    QCOMPARE(list.gotoFieldIds, (QList<int>{4, 12}));
    QVERIFY(list.findChild<QAction *>("actionGoto_4"));
    QCOMPARE(list.findChild<QAction *>("actionGoto_4")->text(), QString("Deliveries"));
    QVERIFY(!list.findChild<QAction *>("actionGoto_12"));
    QCOMPARE(menuTexts(list, "listMenu"), (QStringList{"Deliveries", "Delete ?"}));
}

// --- template sub-folder

void tst_AvListLink::templateSubFolder_data()
{
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("subDir");
    QTest::newRow("plain") << "Rome" << "Rome";
    QTest::newRow("multiple choice") << "A##B" << "A, B";
    QTest::newRow("up a step") << "../x" << "";
    QTest::newRow("up inside") << "a/../../x" << "";
    QTest::newRow("absolute") << "/etc" << "";
    QTest::newRow("drive") << "C:\\x" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_AvListLink::templateSubFolder()
{
    QFETCH(QString, city);
    QFETCH(QString, subDir);
    LinkFixture o;
    QVERIFY(o.addOrders({{1, "First", 2, "Paris", 1, 1}, {2, "Second", 2, city, 1, 1}}));
    o.f.host.templateIds = {70};
    FakeLinkDocuments *made = nullptr;
    // Logs the ids it was called with, so the first entry of calls proves which object and form
    // the dialog was made for.
    listDialogs::current().makeLinkDocuments = [&](MainHost *, omObject *object, omForm *form, QObject *) {
        made = new FakeLinkDocuments;
        made->calls << QStringLiteral("for %1/%2").arg(object->id).arg(form->id);
        return made;
    };
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    list.resolveTemplateFolderField();
    QCOMPARE(list.templateFolderFieldId, 5);
    QCOMPARE(list.templateFolderRef, QString("12||.5"));
    QVERIFY(road.load());
    QVERIFY(QString::fromUtf8(road.lastSection).contains("||,Paris||:"));
    // The value under test is in the second row, so a list that always took the first would return
    // Paris.
    listTable(list)->selectRow(1);
    QCOMPARE(list.templateSubDir(), subDir);
    button(list, "btn_Documents")->click();
    QVERIFY(made);
    QCOMPARE(made->runSubDirs, QStringList{subDir});
    // A local project fills the templates at once, without the waiting state seen with a remote
    // one.
    QCOMPARE(made->calls, (QStringList{"for 12/70", "fill"}));
    QSignalSpy exported(&list, &avListLink::ExportToOffice);
    // The dialog's signal must come out of the list with its arguments unchanged, since the host
    // listens to the list.
    emit made->ExportToOffice("bill.odt", true, subDir);
    QCOMPARE(exported.size(), 1);
    QCOMPARE(exported.first(), (QVariantList{"bill.odt", true, subDir}));
    listTable(list)->selectRow(0);
    button(list, "btn_Documents")->click();
    // The second click reuses the dialog. A new one would have replaced "made" and its log would
    // hold Paris alone.
    QCOMPARE(made->runSubDirs, (QStringList{subDir, "Paris"}));
    // The fake ignores the QObject offered to the factory, so the test frees it.
    delete made;
}

// The folder comes from a field of the linked client. The path goes through the link, 12||.4, to
// City of Clients, 40||.2, and the field id kept is the one in Clients.
void tst_AvListLink::templateFolderOfALinkedField()
{
    LinkFixture o([](LinkFixture &x) { x.form->templateDir = QStringLiteral("[Client.City]"); });
    QVERIFY(o.addOrders({{1, "First", 57, "Paris", 1, 1}}));
    o.f.host.local = false;
    QList<QPair<Enums::RCode, QByteArray>> asked;
    o.f.host.remote = [&](Enums::RCode code, const QByteArray &data) { asked << qMakePair(code, data); };
    // Declared before the list, so that it outlives it: the list gets its address from the factory
    // below.
    FakeLinkDocuments documents;
    listDialogs::current().makeLinkDocuments = [&](MainHost *, omObject *, omForm *, QObject *) { return &documents; };
    LinkViewRoad road(o.f.host, o.form);
    avListLink &list = road.list;
    list.resolveTemplateFolderField();
    QCOMPARE(list.templateFolderFieldId, 2);
    QCOMPARE(list.templateFolderRef, QString("12||.4||,40||.2"));
    // The order's own City is Paris and the last cell is Rome, so the check shows that the folder
    // is read from its own cell.
    list.fillList("L||;1||;1||;1||;1||,a||,57||,Paris||,1||,1||,1||,57||,Rome", -1, -1, false);
    QCOMPARE(list.templateSubDir(), QString("Rome"));
    button(list, "btn_Documents")->click();
    // A remote project asks for the form's templates first.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first, Enums::RC_TemplateList);
    QCOMPARE(asked.first().second, QByteArray("70"));
    // No answer is ever given, so the dialog stays at waiting and is not filled. It is run all the
    // same, with the sub-folder already set.
    QCOMPARE(documents.calls, QStringList{"wait"});
    QCOMPARE(documents.runSubDirs, QStringList{"Rome"});
}

// Creates the QApplication that the widgets need and runs the slots in the order they are
// declared. The moc include after it is required because classes with Q_OBJECT are defined in this
// source file.
QTEST_MAIN(tst_AvListLink)
#include "tst_avlistlink.moc"

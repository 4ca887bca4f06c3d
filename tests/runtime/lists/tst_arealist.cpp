// The object pane's record list on a fixture project, over the real engine.
#include "model/fields/omfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "core/logger.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "runtime/lists/arealist.h"
#include "runtime/lists/listdialogs.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/runtime/listfixture.h"
#include "widgets/paintdelegate.h"
#include "tests/support/runtime/remotesimroad.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Orders (12) with every kind a list cares about; Clients (40) behind a link.
struct OrdersFixture
{
    ListFixture f;
    omObject *orders = nullptr;
    omObject *clients = nullptr;

    // With no records the Orders table stays empty, for tests that hand fillList an answer of
    // their own. The two clients are there in either case.
    OrdersFixture(int records = 0)
    {
        clients = f.project.addObject(40, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("City"));
        auto *pin = static_cast<omStringField *>(f.project.addField(clients, Enums::FT_String, 3, QStringLiteral("Pin")));
        // A field of subtype 6 is kept out of the list: Secret below gets no column, and
        // passwordsNeverPaintColumns checks that Pin is not requested for a colour rule.
        pin->subtype = 6;
        for (omField *field : clients->fields)
            field->display = 1;

        orders = f.project.addObject(12, QStringLiteral("Orders"));
        auto *name = static_cast<omStringField *>(f.project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name")));
        name->columnWidth = 100;
        auto *sum = static_cast<omNumberField *>(f.project.addField(orders, Enums::FT_Number, 2, QStringLiteral("Sum")));
        sum->suffix = QStringLiteral("kg");
        auto *status = static_cast<omRadioField *>(f.project.addField(orders, Enums::FT_Radio, 3, QStringLiteral("Status")));
        status->style = 1;
        // Shown in the list by the client's first field, which is why its reference reads
        // "12||.4||,40||.1".
        f.project.addLink(orders, 4, 40, QStringLiteral("Client"));
        f.project.addField(orders, Enums::FT_Text, 5, QStringLiteral("Note"));
        auto *secret = static_cast<omStringField *>(f.project.addField(orders, Enums::FT_String, 6, QStringLiteral("Secret")));
        secret->subtype = 6;
        // Object 99 is not in the project. The link gets no column, and the records store -1 in
        // it.
        f.project.addLink(orders, 7, 99, QStringLiteral("Broken"));
        auto *hint = static_cast<omHintField *>(f.project.addField(orders, Enums::FT_Hint, 8, QStringLiteral("Hint")));
        hint->formula = QStringLiteral("Order [Name]");
        auto *big = static_cast<omPaintField *>(f.project.addField(orders, Enums::FT_Paint, 9, QStringLiteral("Big")));
        big->color = QStringLiteral("#ff0000");
        // Big stands before Paris in field order, and the first rule that fits gives the row its
        // colour.
        big->formula = QStringLiteral("[Sum]>100");
        auto *paris = static_cast<omPaintField *>(f.project.addField(orders, Enums::FT_Paint, 10, QStringLiteral("Paris")));
        paris->color = QStringLiteral("#00ff00");
        paris->formula = QStringLiteral("[Client.City]=Paris");
        // Display 1 asks for a column. Note gets 2, so it lands in otherFieldIds instead.
        for (omField *field : orders->fields)
            field->display = field->id == 5 ? 2 : 1;
        orders->sortField = -1;
        // The tables are made from the fields added above, and the inserts below need them.
        // Without tables no result would mean anything, so the whole run stops.
        if (!f.build())
            qFatal("fixture tables");
        f.insertRows(40, {"f0", "f1", "f2", "f3"},
                     {{1, "Ann", "Paris", "1234"}, {2, "Bob", "Rome", "9999"}});
        QList<QVariantList> rows;
        // The id decides the values: every third order has Sum 150, the others 50, and every
        // fourth belongs to client 1, Ann in Paris, the others to Bob in Rome. Order 12 is the
        // first to meet both colour rules. Status alternates between "red" and "RED" to test
        // lookups that ignore case.
        for (int id = 1; id <= records; ++id)
            rows << QVariantList{id, QStringLiteral("Order %1").arg(id), id % 3 == 0 ? 150 : 50,
                                 id % 2 ? "red" : "RED", id % 4 == 0 ? 1 : 2, "note", "pw", -1};
        if (!rows.isEmpty())
            f.insertRows(12, {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7"}, rows);
    }
};

QStringList headers(QTableWidget *table)
{
    QStringList texts;
    for (int i = 0; i < table->columnCount(); ++i)
        texts << (table->horizontalHeaderItem(i) ? table->horizontalHeaderItem(i)->text() : QString("<none>"));
    return texts;
}

// The record id is kept with the first cell. -2 stands for a missing cell, since -1 already means
// "no record" in the list's own calls. With a hint column in front this does not work;
// hintColumnFirst reads column 1 instead.
int rowId(QTableWidget *table, int row)
{
    return table->item(row, 0) ? table->item(row, 0)->data(Qt::UserRole).toInt() : -2;
}

// Stands in for the documents dialog and notes the calls in order, so a test can compare the whole
// sequence. run() returns at once, where a real dialog would wait for the user.
class FakeDocuments : public listDocumentsDialog
{
public:
    using listDocumentsDialog::listDocumentsDialog;
    void fillTemplates() override { calls << "fill"; }
    void refreshTemplates() override { calls << "refresh"; }
    void showWaiting() override { calls << "wait"; }
    void handleTemplatesAnswer(const QByteArray &answer) override { calls << "answer:" + QString::fromUtf8(answer); }
    void restoreSize() override { calls << "size"; }
    int run() override { calls << "run"; return 0; }
    QWidget *widget() override { return nullptr; }
    QStringList calls;
};

// A filter panel as the lists see it: a widget that says when it is applied.
class FakeFilterPanel : public QWidget
{
    Q_OBJECT
signals:
    // The list has to return to its own tab when this is emitted. The class needs moc although it
    // lives in a source file, hence the .moc include at the end.
    void ApplyClicked();
};

// A change notice for object 12, Orders, as the bytes that would arrive. All three values go into
// one arg() call, so a "%2" inside a value would not be replaced again.
QByteArray notice(const char *time, const char *action, const char *recKey)
{
    return QStringLiteral(R"({"time":"%1","action":"%2","objId":"12","recKey":"%3","user":"ann"})")
        .arg(QLatin1String(time), QLatin1String(action), QLatin1String(recKey))
        .toUtf8();
}

// Shortcuts and focus need an active window. The call gives false when the window does not become
// active in time, so callers check it before sending keys. The size also fixes the width of the
// view that longValueKeepsItsColumnInTheView measures against.
bool showActive(QWidget &widget)
{
    widget.resize(700, 400);
    widget.show();
    widget.activateWindow();
    return QTest::qWaitForWindowActive(&widget);
}

} // namespace

// initTestCase runs once and init before each test. Widgets and fixtures are made inside the
// tests; what outlives a test is uiPrefs and the functions set in listDialogs::current().
class tst_AreaList : public QObject
{
    Q_OBJECT

private slots:
    // Signal spies keep arguments as QVariants, so the type has to be known to the meta-object
    // system before the first spy is made.
    void initTestCase() { qRegisterMetaType<Enums::RCode>("Enums::RCode"); }
    // These preferences are global, and two tests further down change them. Setting them before
    // each test keeps the results independent of the order. The row height of 20 is also behind
    // the 18-pixel pictures in imagesByName.
    void init()
    {
        uiPrefs::rowHeight = 20;
        uiPrefs::iconSize = QSize(-1, -1);
        uiPrefs::iconStyle = Qt::ToolButtonIconOnly;
    }
    void columnsAndReferences();
    void noValueColumnLeavesListUnwired();
    void fillSelectsRequestedRecordOnItsPage();
    void missingRecordWarnsAndSelectsFallback();
    void nextPageAsksBeforeTheAnswer();
    void sectionAndRowFaults();
    void longTextsOnOneLine();
    void longValueKeepsItsColumnInTheView();
    void linkToObjectZeroShowsNames();
    void rowColours();
    void hintColumnFirst_data();
    void hintColumnFirst();
    void imagesByName();
    void hintButtonRoundTrip();
    void deleteKeysAndMenu();
    void deleteAllAsks();
    void remoteProjectHasNoFileActions();
    void documentsDialogMadeOnce();
    void refreshOnlyRemote();
    void remoteAnswerArrivesLater();
    void passwordsNeverPaintColumns();
    void debugLineNamesRowKeyAndValue();
    void journalShowsNoticesSinceTheLoad();
    void keysTurnPagesPrintAndRefresh();
    void filterTabBringsTheListBack();
    void tabIconFromProjectImage();
    void recordButtonsShareTheWidestWidth();
};

void tst_AreaList::columnsAndReferences()
{
    OrdersFixture o(2);
    areaList list(&o.f.host, o.orders, true);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    // Note, Secret, Broken and the two paint fields get no column. The suffix "kg" goes under the
    // name, and the last column, with an empty header, belongs to no field.
    QCOMPARE(headers(table), (QStringList{"Name", "Sum\nkg", "Status", "Client", "Hint", ""}));
    // Hint has a column but no value to fetch, so it is missing here although it is among the
    // headers.
    QCOMPARE(list.listFieldIds, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(list.listColumnRefs, (QStringList{"12||.1", "12||.2", "12||.3", "12||.4||,40||.1"}));
    QCOMPARE(list.otherFieldIds, QList<int>{5});
    QCOMPARE(list.otherColumnRefs, QStringList{"12||.5"});
    list.prepareColumns();
    // Sum on the object itself, the linked City: one column per pair.
    QCOMPARE(list.extraColumnRefs, (QStringList{"12||.2", "12||.4||,40||.2"}));
    auto *delegate = qobject_cast<PaintDelegate *>(table->itemDelegate());
    QVERIFY(delegate);
    // Preparing twice must not add the references a second time: still two, not four.
    list.prepareColumns();
    QCOMPARE(list.extraColumnRefs.size(), 2);
    // Every load prepares the columns; the table keeps its one delegate.
    QCOMPARE(table->itemDelegate(), delegate);
    QCOMPARE(table->findChildren<PaintDelegate *>().size(), 1);

    o.f.host.load(list);
    // After the load the Status header is down to its first letter, with the full name in the
    // tooltip.
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QString("S"));
    QCOMPARE(table->horizontalHeaderItem(2)->toolTip(), QString("Status"));
    QCOMPARE(table->columnWidth(0), 100);
    // The column without a field takes a single pixel.
    QCOMPARE(table->columnWidth(table->columnCount() - 1), 1);
}

void tst_AreaList::noValueColumnLeavesListUnwired()
{
    ListFixture f;
    omObject *notes = f.project.addObject(3, QStringLiteral("Notes"));
    f.project.addField(notes, Enums::FT_Label, 1);
    // With display 2 the text is not a column, and a label holds no value, so the list has nothing
    // to show.
    f.project.addField(notes, Enums::FT_String, 2)->display = 2;
    QVERIFY(f.build());
    areaList list(&f.host, notes, true);
    // The whole button area is off. A click on a button inside it does nothing, so OpenModal is
    // not emitted below.
    QVERIFY(!list.findChild<QWidget *>("modalTop")->isEnabled());
    QSignalSpy open(&list, &areaList::OpenModal);
    list.findChild<QToolButton *>("btn_Create")->click();
    QCOMPARE(open.count(), 0);
    QVERIFY(!list.findChild<QMenu *>());
}

void tst_AreaList::fillSelectsRequestedRecordOnItsPage()
{
    // Pages hold 500 records, so 1200 records make three pages and record 777 falls on the second,
    // 501 to 1000.
    OrdersFixture o(1200);
    areaList list(&o.f.host, o.orders, true);
    // Connects the list to the host before the load, so that what the list asks for is answered.
    o.f.host.host(list);
    QSignalSpy sel(&list, &areaList::SelRecordChanged);
    o.f.host.load(list, 777, -1, true);
    QCOMPARE(list.currentPage(), 2);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QCOMPARE(table->rowCount(), 500);
    QCOMPARE(list.currentRecordId(), 777);
    QCOMPARE(rowId(table, table->currentRow()), 777);
    // Filling 500 rows and then choosing one must give a single signal, not one for each step.
    QCOMPARE(sel.count(), 1);
    // The record, then the one above it or -1, then whether the user made the change. After a load
    // the last is false and no neighbour is named.
    QCOMPARE(sel.first(), (QVariantList{777, -1, false}));
    QVERIFY(o.f.host.messages.isEmpty());
    QCOMPARE(list.findChild<QLabel *>("labelRecCount")->text(), QString("500 of 1200"));
    QVERIFY(list.findChild<QToolButton *>("btn_Prev")->isEnabled());
    QVERIFY(list.findChild<QToolButton *>("btn_Next")->isEnabled());

    // A user's selection change names the row above.
    sel.clear();
    // The same signal after a change by the user: now the row above is named and the flag is true.
    table->selectRow(10);
    QCOMPARE(sel.count(), 1);
    QCOMPARE(sel.first(), (QVariantList{rowId(table, 10), rowId(table, 9), true}));
}

void tst_AreaList::missingRecordWarnsAndSelectsFallback()
{
    OrdersFixture o(30);
    areaList list(&o.f.host, o.orders, true);
    // Only 30 records exist, so 5000 cannot be found. The list warns and takes the fallback,
    // record 7.
    o.f.host.load(list, 5000, 7, true);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QCOMPARE(o.f.host.messages, QStringList{"Record is out of filter range."});
    QCOMPARE(rowId(table, table->currentRow()), 7);
    QCOMPARE(list.currentRecordId(), 7);
    // No record asked for: no warning, the first row.
    o.f.host.messages.clear();
    // -1 means that no record was asked for, so its absence is no reason for a warning.
    o.f.host.load(list, -1, -1, true);
    QVERIFY(o.f.host.messages.isEmpty());
    QCOMPARE(table->currentRow(), 0);
    // Paging buttons hidden with a single page.
    QVERIFY(list.findChild<QToolButton *>("btn_Next")->isHidden());
}

void tst_AreaList::nextPageAsksBeforeTheAnswer()
{
    // The page turn has to be complete inside the list before PageChanged goes out, because
    // whoever receives it reads the new limit at once.
    OrdersFixture o(1200);
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    QCOMPARE(list.currentPage(), 1);
    QStringList order;
    // Runs while the signal is being sent, so it sees what a receiver would see: Previous already
    // enabled and the limit already on page 2.
    connect(&list, &areaList::PageChanged, [&] {
        order << "changed";
        QVERIFY(list.findChild<QToolButton *>("btn_Prev")->isEnabled());
        order << list.pageLimit();
    });
    QTest::mouseClick(list.findChild<QToolButton *>("btn_Next"), Qt::LeftButton);
    // On page 2 the records to skip and the page size are both 500.
    QCOMPARE(order, (QStringList{"changed", "500||,500"}));
    QCOMPARE(list.pageOffsetSent(), qint64(500));
}

void tst_AreaList::sectionAndRowFaults()
{
    OrdersFixture o;
    areaList list(&o.f.host, o.orders, true);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QSignalSpy sel(&list, &areaList::SelRecordChanged);
    // An answer has five sections split by "||;", the last with the rows. Here that section is
    // missing, so the table stays as it was and no selection is signalled.
    list.fillList("L||;10||;10||;1", -1, -1, true);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(sel.count(), 0);
    // Four value columns, no extra ones: five cells a row.
    list.fillList("L||;2||;2||;1||;3||,a||,0||,red||,1||:4||,b||,0", -1, -1, false);
    // The second row has three cells instead of five. It keeps its place in the table but gets no
    // items, so later rows do not shift.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QString("a"));
    QCOMPARE(table->item(0, 1)->text(), QString()); // zero shows empty
    QVERIFY(!table->item(1, 0));
    QCOMPARE(sel.count(), 1);
    // The first row, record 3, is selected although none was asked for.
    QCOMPARE(sel.first(), (QVariantList{3, -1, false}));

    // An empty page with a record to select warns, once the signal is out.
    sel.clear();
    // The rows section is there but empty, which is a valid empty page and not a fault as above:
    // the signal is sent.
    list.fillList("L||;2||;0||;1||;", 3, -1, true);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(sel.count(), 1);
    QCOMPARE(o.f.host.messages, QStringList{"Record is out of filter range."});
    // The last argument decides about the warning. With false the same answer stays silent, so the
    // count remains 1.
    list.fillList("L||;2||;0||;1||;", 3, -1, false);
    QCOMPARE(o.f.host.messages.size(), 1);
}

void tst_AreaList::longTextsOnOneLine()
{
    OrdersFixture o;
    areaList list(&o.f.host, o.orders, true);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    // 700 + 1 + 799 = 1500 characters, the same length as the text without a break, so a different
    // result can only come from the line break.
    const QString withBreak = QString(700, 'a') + "\n" + QString(799, 'b');
    const QString without = QString(1500, 'c');
    list.fillList(QString("L||;2||;2||;1||;1||,%1||,1||,||,1||:2||,%2||,1||,||,1").arg(withBreak, without).toUtf8(),
                  -1, -1, false);
    // The break becomes a space and the text ends at 1000 characters: 700 + 1 + 299. The text
    // without a break keeps all its 1500.
    QCOMPARE(table->item(0, 0)->text(), QString(700, 'a') + " " + QString(299, 'b'));
    QCOMPARE(table->item(1, 0)->text(), without);
    QCOMPARE(table->item(1, 0)->toolTip(), without); // wider than its 100 pixels
}

// The one long value's column is cut to the view's width, not to the text's;
// the cell keeps the whole text for its tooltip.
void tst_AreaList::longValueKeepsItsColumnInTheView()
{
    OrdersFixture o;
    areaList list(&o.f.host, o.orders, true);
    // The view has its real width only once the window is shown, and the column is measured
    // against it.
    QVERIFY(showActive(list));
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    const QString longClient = QString(800, 'c');
    list.fillList(QString("L||;2||;2||;1||;1||,Ann||,1||,||,%1||:2||,Bob||,1||,||,Rome").arg(longClient).toUtf8(),
                  -1, -1, false);
    QCOMPARE(table->item(0, 3)->text(), longClient);
    // Makes sure the test can tell the two apart: the text has to be far wider than the view, or
    // the limit would not come into play.
    QVERIFY(table->fontMetrics().horizontalAdvance(longClient) > 2 * table->viewport()->width());
    // Wide enough to be useful, and on the next line no wider than the view.
    QVERIFY(table->columnWidth(3) > 100);
    QVERIFY(table->columnWidth(3) <= table->viewport()->width());
}

void tst_AreaList::linkToObjectZeroShowsNames()
{
    ListFixture f;
    // Object 0 stands for the project's objects and forms. A link to it stores the id of one of
    // them, so the name comes from the structure and not from a record.
    omObject *zero = f.project.addObject(0, QStringLiteral("~Objects and forms"));
    f.project.addField(zero, Enums::FT_String, 1, QStringLiteral("Name2"));
    omObject *tasks = f.project.addObject(5, QStringLiteral("Tasks"));
    f.project.addField(tasks, Enums::FT_String, 1, QStringLiteral("Name"))->display = 1;
    f.project.addLink(tasks, 2, 0, QStringLiteral("Target"))->display = 1;
    f.project.addForm(Enums::Form_Link, 30, QStringLiteral("Desk"), 5);
    QVERIFY(f.build());
    // The host must know the form by its id, or 30 could not be turned into "Desk".
    f.host.forms.insert(30, f.project.structure.forms.first());
    areaList list(&f.host, tasks, true);
    QCOMPARE(list.listFieldIds, (QList<int>{1, 2}));
    // Three cases in one page: 5 is the object Tasks, 30 is the form, and 77 is neither.
    list.fillList("L||;3||;3||;1||;1||,a||,5||:2||,b||,30||:3||,c||,77", -1, -1, false);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 1)->text(), QString("Tasks"));
    QCOMPARE(table->item(1, 1)->text(), QString("Desk"));
    QCOMPARE(table->item(2, 1)->text(), QString("77")); // neither: the id as it came
}

void tst_AreaList::rowColours()
{
    // Twelve records, so that order 12 is among them: Sum 150 and client 1 meet both rules, and
    // red has to win.
    OrdersFixture o(12);
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QCOMPARE(table->rowCount(), 12);
    for (int row = 0; row < table->rowCount(); ++row) {
        // Worked through: order 3 is red by its sum, order 4 green by its client in Paris, order 1
        // meets neither and gets "#66ffffff".
        const int id = rowId(table, row);
        // Big (Sum 150) comes first in field order; Paris is client 1.
        const QString expected = id % 3 == 0 ? "#ff0000" : (id % 4 == 0 ? "#00ff00" : "#66ffffff");
        QCOMPARE(table->item(row, 0)->data(Qt::BackgroundRole).toString(), expected);
        QCOMPARE(table->item(row, 3)->data(Qt::BackgroundRole).toString(), expected);
    }
}

void tst_AreaList::hintColumnFirst_data()
{
    QTest::addColumn<int>("rIdToSel");
    QTest::addColumn<int>("fallbackRecId");
    QTest::addColumn<int>("selectedRow");
    // The rows are records 4, 5, 6 and 7. Record 6 is in row 2 and is preferred to the fallback,
    // record 4.
    QTest::newRow("requested") << 6 << 4 << 2;
    QTest::newRow("fallback") << -1 << 6 << 2;
    QTest::newRow("fallback first") << -1 << 4 << 0;
}

void tst_AreaList::hintColumnFirst()
{
    QFETCH(int, rIdToSel);
    QFETCH(int, fallbackRecId);
    QFETCH(int, selectedRow);
    OrdersFixture o;
    // Moved to the front, the hint column puts buttons into column 0, which then holds no items.
    // Record ids and colours have to come from column 1.
    omField *hint = o.orders->field(8);
    QVERIFY(hint);
    o.orders->fields.removeOne(hint);
    o.orders->fields.prepend(hint);
    areaList list(&o.f.host, o.orders, true);
    // Called here because fillList is used without a load. Only after this does the list know the
    // two extra columns, Sum and City, at the end of each row.
    list.prepareColumns();
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QCOMPARE(headers(table), (QStringList{"Hint", "Name", "Sum\nkg", "Status", "Client", ""}));
    // id, four values, Sum and the client's City; the hint takes no cell. The second row is short.
    list.fillList("L||;4||;4||;1||;4||,a||,150||,red||,1||,150||,Paris||:5||,b||,1||:"
                  "6||,c||,50||,red||,1||,50||,Paris||:7||,d||,50||,red||,2||,50||,Rome",
                  rIdToSel, fallbackRecId, false);
    QVERIFY(qobject_cast<QPushButton *>(table->cellWidget(0, 0)));
    QVERIFY(!table->item(1, 1));
    // By row: Sum 150 and Paris is red by the first rule; the short row has no cells to check; 50
    // and Paris is green; 50 and Rome meets no rule.
    const QStringList colours{"#ff0000", QString(), "#00ff00", "#66ffffff"};
    for (int row : {0, 2, 3}) {
        QCOMPARE(table->item(row, 1)->data(Qt::BackgroundRole).toString(), colours.at(row));
        QCOMPARE(table->item(row, 4)->data(Qt::BackgroundRole).toString(), colours.at(row));
    }
    QCOMPARE(table->currentRow(), selectedRow);
    // The current record must be right although column 0 has no item to hold an id.
    QCOMPARE(list.currentRecordId(), table->item(selectedRow, 1)->data(Qt::UserRole).toInt());

    QSignalSpy spy(&list, &areaList::DeleteRecords);
    ScriptedInteraction seam;
    // The answer is prepared before the menu entry is triggered, because the question box blocks
    // until it is answered.
    seam.expectButton("Yes");
    list.findChild<QMenu *>()->actions().value(1)->trigger();
    QCOMPARE(spy.count(), 1);
    // Record 5 is the short row without cells, so its id is not in the list.
    QCOMPARE(spy.first().first().toString(), QString("4, 6, 7"));
}

void tst_AreaList::imagesByName()
{
    OrdersFixture o(2);
    // The pictures have to exist before the list is made and loaded. Both file names fit "red"
    // once case and the leading "~" are set aside.
    QVERIFY(o.f.drawImage("~red.jpg", Qt::blue));
    QVERIFY(o.f.drawImage("Red.png", Qt::red));
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    for (int row = 0; row < 2; ++row) {
        QTableWidgetItem *item = table->item(row, 2);
        // The picture replaces the text. The value itself moves to the tooltip, in its own
        // spelling, as the end of the test checks.
        QVERIFY(item->text().isEmpty());
        const QPixmap pixmap = item->data(Qt::DecorationRole).value<QPixmap>();
        // Two pixels less than the row height of 20 set in init().
        QCOMPARE(pixmap.width(), 18);
        // "Red.png" comes before "~red.jpg" in name order.
        QCOMPARE(pixmap.toImage().pixelColor(1, 1), QColor(Qt::red));
    }
    QCOMPARE(table->item(0, 2)->toolTip(), QString("red"));
    QCOMPARE(table->item(1, 2)->toolTip(), QString("RED"));
}

void tst_AreaList::hintButtonRoundTrip()
{
    OrdersFixture o(2);
    areaList list(&o.f.host, o.orders, true);
    o.f.host.host(list);
    o.f.host.load(list);
    // The button's name holds the hint field, 8, and the record, 2.
    auto *button = list.findChild<QPushButton *>("btn_8_2");
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    // Forgets the requests of the load, so that what follows is counted from zero.
    o.f.host.requests.clear();
    o.f.host.progressCalls.clear();
    emit button->pressed();
    QCOMPARE(o.f.host.requests.size(), 1);
    QCOMPARE(o.f.host.requests.first().first, int(Enums::RC_Hint));
    // Object, field and record. The formula is not sent.
    QCOMPARE(o.f.host.requests.first().second, QByteArray("12||;8||;2"));
    QVERIFY(o.f.host.progressCalls.contains("show"));
    QVERIFY(o.f.host.progressCalls.contains("hide"));
    // An empty hint only hides the progress.
    o.f.host.progressCalls.clear();
    list.showHint(Enums::RC_Hint, QString());
    QCOMPARE(o.f.host.progressCalls, QStringList{"hide"});
    // An answer of another kind is ignored: the list of calls still has the one "hide" from
    // before.
    list.showHint(Enums::RC_FormData, "x");
    QCOMPARE(o.f.host.progressCalls, QStringList{"hide"});
}

void tst_AreaList::deleteKeysAndMenu()
{
    OrdersFixture o(3);
    areaList list(&o.f.host, o.orders, true);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QSignalSpy del(&list, &areaList::DeleteRecord);
    // An empty page leaves nothing selected, so Delete has no record to name.
    list.fillList("L||;0||;0||;1||;", -1, -1, false);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(del.count(), 0); // nothing selected

    o.f.host.load(list);
    table->selectRow(1);
    const int id = rowId(table, 1);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(del.count(), 1);
    // The flag stands for asking first. It is true for plain Delete and false with Shift, just as
    // the menu shows "Delete ?" and "Delete".
    QCOMPARE(del.takeFirst(), (QVariantList{id, true}));

    auto *menu = list.findChild<QMenu *>();
    QVERIFY(menu);
    // Pressed but not yet released, because the menu text changes only while Shift is held.
    QTest::keyPress(table, Qt::Key_Shift);
    QCOMPARE(menu->actions().first()->text(), QString("Delete"));
    QTest::keyClick(table, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(del.takeFirst(), (QVariantList{id, false}));
    QTest::keyRelease(table, Qt::Key_Shift);
    QCOMPARE(menu->actions().first()->text(), QString("Delete ?"));

    table->setCurrentCell(1, 1);
    // Ctrl+Right must leave the current cell where it is instead of jumping to the last column.
    QTest::keyClick(table, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(table->currentColumn(), 1);
}

void tst_AreaList::deleteAllAsks()
{
    OrdersFixture o(3);
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    auto *menu = list.findChild<QMenu *>();
    QAction *all = menu->actions().value(1);
    QVERIFY(all);
    QCOMPARE(all->text(), QString("Delete all"));
    QSignalSpy spy(&list, &areaList::DeleteRecords);
    ScriptedInteraction seam;
    // Answered with No first: the question comes up, but nothing may be deleted.
    seam.expectButton("No");
    all->trigger();
    QCOMPARE(spy.count(), 0);
    seam.expectButton("Yes");
    all->trigger();
    QCOMPARE(spy.count(), 1);
    // The ids of the rows shown go out as one text, in table order.
    QCOMPARE(spy.first().first().toString(), QString("1, 2, 3"));
    QCOMPARE(seam.boxes().size(), 2);
    QCOMPARE(seam.boxes().first().title, QString("Records deletion"));
    QCOMPARE(seam.boxes().first().text, QString("Delete visible records?"));
    QCOMPARE(seam.boxes().first().buttons, (QStringList{"Yes", "No"}));
    // No is the default, so pressing Enter by habit deletes nothing.
    QCOMPARE(seam.boxes().first().defaultButton, QString("No"));
}

void tst_AreaList::remoteProjectHasNoFileActions()
{
    OrdersFixture o;
    // Set before the list is made. The test builds a new list for each state instead of switching
    // one over.
    o.f.host.local = false;
    areaList list(&o.f.host, o.orders, true);
    QVERIFY(list.findChild<QToolButton *>("btn_Export")->isHidden());
    QVERIFY(list.findChild<QToolButton *>("btn_Import")->isHidden());
    // Only the single delete is left; "Delete all" is offered in a local project, as the second
    // list shows.
    QCOMPARE(list.findChild<QMenu *>()->actions().size(), 1);
    o.f.host.local = true;
    areaList local(&o.f.host, o.orders, true);
    QVERIFY(!local.findChild<QToolButton *>("btn_Export")->isHidden());
    QCOMPARE(local.findChild<QMenu *>()->actions().size(), 2);
    // The project is local again, so here it is the last constructor argument that hides Export.
    areaList sms(&o.f.host, o.orders, false);
    QVERIFY(sms.findChild<QToolButton *>("btn_Export")->isHidden());
}

void tst_AreaList::documentsDialogMadeOnce()
{
    OrdersFixture o(1);
    int made = 0;
    FakeDocuments *last = nullptr;
    // Replaces the dialog for the whole program. The function refers to local variables of this
    // test, so it has to be taken out again at the end.
    listDialogs::current().makeDocuments = [&](MainHost *, omObject *, QObject *) {
        ++made;
        last = new FakeDocuments(&o.f.host);
        return last;
    };
    // The Documents button shows only because object 12 is listed as having templates.
    o.f.host.templateIds = {12};
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    auto *documents = list.findChild<QToolButton *>("btn_Documents");
    QVERIFY(!documents->isHidden());
    documents->click();
    documents->click();
    QCOMPARE(made, 1);
    // One dialog for both clicks, but its contents are filled again each time.
    QCOMPARE(last->calls, (QStringList{"fill", "size", "run", "fill", "size", "run"}));

    o.f.host.local = false;
    areaList remote(&o.f.host, o.orders, true);
    QSignalSpy requests(&remote, &areaList::RequestData);
    // In a remote project the templates have to be asked for. The dialog opens at once in its
    // waiting state and is filled when setDocuments hands over the answer.
    remote.findChild<QToolButton *>("btn_Documents")->click();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().at(1).toByteArray(), QByteArray("12"));
    // A new list makes its own dialog, so last now points to the second one.
    QCOMPARE(last->calls, (QStringList{"wait", "size", "run"}));
    remote.setDocuments("a.odt");
    QCOMPARE(last->calls.last(), QString("answer:a.odt"));
    // The answer is already there, so the second click refreshes the dialog and sends no further
    // request.
    remote.findChild<QToolButton *>("btn_Documents")->click();
    QCOMPARE(requests.count(), 1);
    QVERIFY(last->calls.contains("refresh"));
    listDialogs::current().makeDocuments = nullptr;
}

void tst_AreaList::refreshOnlyRemote()
{
    OrdersFixture o(2);
    areaList local(&o.f.host, o.orders, true);
    o.f.host.load(local);
    QVERIFY(local.findChild<QToolButton *>("btn_Refresh")->isHidden());

    o.f.host.local = false;
    areaList list(&o.f.host, o.orders, true);
    // Filled by hand; no load through the host is needed to see the button states.
    list.fillList("L||;1||;1||;1||;2||,a||,1||,red||,1", 2, -1, false);
    auto *refresh = list.findChild<QToolButton *>("btn_Refresh");
    QVERIFY(!refresh->isHidden());
    QVERIFY(!refresh->isEnabled());
    // Does what an arriving change notice does: Refresh and Journal come on together.
    list.setRefreshEnabled(true);
    QVERIFY(list.findChild<QToolButton *>("btn_Journal")->isEnabled());
    QSignalSpy spy(&list, &areaList::RefreshData);
    refresh->click();
    QCOMPARE(spy.count(), 1);
    // The current record goes along, so that it can be selected again after the reload.
    QCOMPARE(spy.first().first().toInt(), 2);
    // One click uses the notice up. Refresh stays off until the next one.
    QVERIFY(!refresh->isEnabled());
}

void tst_AreaList::remoteAnswerArrivesLater()
{
    // Two pages, of 500 and 100 records. Record 550 is on the second, so 100 rows are expected.
    OrdersFixture o(600);
    // Holds the answers back until the test delivers or loses them, so the state between request
    // and answer can be checked.
    RemoteSimRoad road(o.f.host);
    areaList list(&o.f.host, o.orders, true);
    o.f.host.host(list);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    o.f.host.load(list, 550, -1, true);
    QCOMPARE(table->rowCount(), 0); // nothing before the answer
    // Exactly one answer was on its way: finding record 550 on page 2 took no second request.
    QCOMPARE(road.deliverAll(), 1);
    QCOMPARE(table->rowCount(), 100);
    QCOMPARE(list.currentPage(), 2);
    QCOMPARE(list.currentRecordId(), 550);
    // A pushed change notice enables Refresh and Journal.
    auto *refresh = list.findChild<QToolButton *>("btn_Refresh");
    QVERIFY(!refresh->isHidden());
    QVERIFY(!refresh->isEnabled());
    // Data that is no notice changes nothing.
    road.push(Enums::RC_ChangeNotice, "12");
    QVERIFY(!refresh->isEnabled());
    road.push(Enums::RC_ChangeNotice, notice("10:00", "2", "5"));
    QVERIFY(refresh->isEnabled());
    QSignalSpy again(&list, &areaList::RefreshData);
    QCOMPARE(refresh->shortcut(), QKeySequence(Qt::Key_F5));
    refresh->click();
    QCOMPARE(again.count(), 1);
    QCOMPARE(again.first().first().toInt(), 550);
    // A lost answer leaves the page as it was.
    QTest::mouseClick(list.findChild<QToolButton *>("btn_Prev"), Qt::LeftButton);
    QCOMPARE(road.pending(), 1);
    // The answer to the page turn is dropped. The rows on screen must not have been cleared when
    // the request went out.
    QVERIFY(road.loseNext());
    QCOMPARE(table->rowCount(), 100);
}

void tst_AreaList::passwordsNeverPaintColumns()
{
    // Four orders, because order 4 is the first that belongs to Ann. Her Pin is 1234, so the rule
    // below would colour that row if the value were fetched.
    OrdersFixture o(4);
    auto *pin = static_cast<omPaintField *>(o.f.project.addField(o.orders, Enums::FT_Paint, 11, "Pin"));
    pin->color = "#0000ff";
    pin->formula = "[Client.Pin]=1234";
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    // Only the references of Sum and City. The new rule adds nothing.
    QCOMPARE(list.extraColumnRefs, (QStringList{"12||.2", "12||.4||,40||.2"}));
    // The request itself is checked too: the Pin must not be read and then merely left unused.
    QVERIFY(!o.f.host.requests.last().second.contains("40||.3"));
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    for (int row = 0; row < table->rowCount(); ++row)
        QVERIFY(table->item(row, 0)->data(Qt::BackgroundRole).toString() != "#0000ff");
}

void tst_AreaList::debugLineNamesRowKeyAndValue()
{
    OrdersFixture o(3);
    auto *pin = static_cast<omPaintField *>(o.f.project.addField(o.orders, Enums::FT_Paint, 11, "Pin"));
    pin->color = "#0000ff";
    pin->formula = "[Client.Pin]=1234";
    logger log;
    // The host's debug switch; with it on, each colour value is written with its row, object and
    // field, and text.
    o.f.host.logOn = true;
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    QFile file(log.logPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Row 0 is order 1: sum 50, client Bob of Rome.
    QVERIFY2(text.contains("r0, key 12/2, val 50\r\n"), qPrintable(text));
    QVERIFY(text.contains("r0, key 40/2, val Rome\r\n"));
    QVERIFY(text.contains("r2, key 12/2, val 150\r\n"));
    // Neither the Pin's key nor 1234 may be in the log. That number is also the constant in the
    // rule, so the formula must not be written out either.
    QVERIFY(!text.contains("1234") && !text.contains("key 40/3"));

    // Without the debug switch nothing is written.
    QVERIFY(QFile::remove(log.logPath));
    // The file was just removed, so a single line written by the next load would bring it back and
    // fail the check.
    o.f.host.logOn = false;
    o.f.host.load(list);
    QVERIFY(!QFile::exists(log.logPath));
}

void tst_AreaList::journalShowsNoticesSinceTheLoad()
{
    OrdersFixture o(2);
    RemoteSimRoad road(o.f.host);
    QList<QMultiMap<QString, journalEntry>> shown;
    // Takes the place of the journal window and keeps what it would have been given. Like the
    // documents dialog it refers to local variables and is reset at the end.
    listDialogs::current().runJournal = [&](MainHost *host, const QMultiMap<QString, journalEntry> &notices) {
        QCOMPARE(host, &o.f.host);
        shown << notices;
    };
    areaList list(&o.f.host, o.orders, true);
    o.f.host.host(list);
    road.push(Enums::RC_ChangeNotice, notice("09:00", "1", "1")); // before the load
    // Starts the list's journal afresh: the 09:00 notice before it counts as known and does not
    // show up below.
    o.f.host.load(list);
    QCOMPARE(road.deliverAll(), 1);
    road.push(Enums::RC_ChangeNotice, notice("10:05", "2", "7"));
    road.push(Enums::RC_ChangeNotice, notice("10:01", "3", "8"));
    // The same time as the notice before it. QMultiMap walks equal keys from the newest to the
    // oldest, so plain inserting in order of arrival would put record 9 before record 8.
    road.push(Enums::RC_ChangeNotice, notice("10:01", "1", "9"));
    auto *journal = list.findChild<QToolButton *>("btn_Journal");
    QVERIFY(journal->isEnabled());
    journal->click();
    QCOMPARE(shown.size(), 1);
    QStringList rows;
    for (auto it = shown.first().cbegin(); it != shown.first().cend(); ++it)
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(it.key()).arg(it->action).arg(it->objId).arg(it->recKey, it->user);
    // By time text; equal texts in the order they came.
    QCOMPARE(rows, (QStringList{"10:01 3 12 8 ann", "10:01 1 12 9 ann", "10:05 2 12 7 ann"}));
    // The main window keeps every notice.
    QCOMPARE(o.f.host.journal.all().size(), 4);

    // The next load reads the journal and turns Journal off again.
    o.f.host.load(list);
    // Off as soon as the load is requested; the answer is delivered only on the next line.
    QVERIFY(!journal->isEnabled());
    QCOMPARE(road.deliverAll(), 1);
    // Turns the button on without a notice, so the click shows that the journal really is empty
    // after the load.
    list.setRefreshEnabled(true);
    journal->click();
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.last().isEmpty());
    listDialogs::current().runJournal = nullptr;
}

void tst_AreaList::keysTurnPagesPrintAndRefresh()
{
    // Enough for three pages, so that Page Down has somewhere to go.
    OrdersFixture o(1200);
    FakeDocuments *made = nullptr;
    listDialogs::current().makeDocuments = [&](MainHost *, omObject *, QObject *) {
        made = new FakeDocuments(&o.f.host);
        return made;
    };
    o.f.host.templateIds = {12};
    areaList list(&o.f.host, o.orders, true);
    o.f.host.host(list);
    QSignalSpy pages(&list, &areaList::PageChanged);
    o.f.host.load(list);
    QVERIFY(showActive(list));
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    table->setFocus();
    // A button's shortcut clicks it once its press animation ends.
    QTest::keyClick(table, Qt::Key_PageDown);
    // The click comes a little after the key, so the count is polled rather than compared at once.
    QTRY_COMPARE(pages.count(), 1);
    QCOMPARE(list.currentPage(), 2);
    QCOMPARE(list.pageOffsetSent(), qint64(500));
    QTest::keyClick(table, Qt::Key_PageUp);
    QTRY_COMPARE(pages.count(), 2);
    QCOMPARE(list.currentPage(), 1);
    // On the first page Page Up has nothing to turn to.
    QTest::keyClick(table, Qt::Key_PageUp);
    // Something that must not happen cannot be polled for. The wait gives a wrong click time to
    // arrive before the count is checked.
    QTest::qWait(300);
    QCOMPARE(pages.count(), 2);

    auto *documents = list.findChild<QToolButton *>("btn_Documents");
    QVERIFY(!documents->isHidden());
    QTest::keyClick(table, Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(made);
    QCOMPARE(made->calls, (QStringList{"fill", "size", "run"}));
    // Reset before the function's captured variables go out of scope.
    listDialogs::current().makeDocuments = nullptr;

    // F5 in a remote project, once a change notice enabled Refresh.
    o.f.host.local = false;
    areaList remote(&o.f.host, o.orders, true);
    // Gives the list a current record, 2, which the refresh signal has to name.
    remote.fillList("L||;1||;1||;1||;2||,a||,1||,red||,1", 2, -1, false);
    QVERIFY(showActive(remote));
    auto *remoteTable = remote.findChild<QTableWidget *>("tbl_List");
    remoteTable->setFocus();
    QSignalSpy refresh(&remote, &areaList::RefreshData);
    QTest::keyClick(remoteTable, Qt::Key_F5);
    QTest::qWait(300);
    QCOMPARE(refresh.count(), 0); // Refresh is still off
    // The same key as before, now with the button on. Only the button's state makes the
    // difference.
    remote.setRefreshEnabled(true);
    QTest::keyClick(remoteTable, Qt::Key_F5);
    QTRY_COMPARE(refresh.count(), 1);
    QCOMPARE(refresh.first().first().toInt(), 2);
    QVERIFY(!remote.findChild<QToolButton *>("btn_Refresh")->isEnabled());
}

void tst_AreaList::filterTabBringsTheListBack()
{
    OrdersFixture o(2);
    areaList list(&o.f.host, o.orders, true);
    // No panel, no tab: the list keeps its single tab and must cope with the null pointer.
    list.addFilterTab(nullptr);
    auto *tabs = list.findChild<QTabWidget *>("tab_List");
    QCOMPARE(tabs->count(), 1);
    // Made without a parent. The tab widget becomes its parent when it is added, so the test does
    // not delete it.
    auto *panel = new FakeFilterPanel;
    list.addFilterTab(panel);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->widget(1), panel);
    QCOMPARE(tabs->tabText(1), QString("Filter"));
    QVERIFY(!tabs->tabIcon(1).isNull());
    // Goes to the filter tab first, otherwise the return to tab 0 would not be visible.
    tabs->setCurrentIndex(1);
    emit panel->ApplyClicked();
    QCOMPARE(tabs->currentIndex(), 0);
}

void tst_AreaList::tabIconFromProjectImage()
{
    OrdersFixture o(1);
    // Set before the lists are made, so that both take it over. The next init() puts it back.
    uiPrefs::iconSize = QSize(24, 24);
    areaList plain(&o.f.host, o.orders, true);
    auto *plainTabs = plain.findChild<QTabWidget *>("tab_List");
    QCOMPARE(plainTabs->tabText(0), QString("Orders"));
    // The comparison for the second half: without a project picture the icon is not green, so
    // green further down can come only from the file.
    QVERIFY(plainTabs->tabIcon(0).pixmap(24, 24).toImage().pixelColor(12, 12) != QColor(Qt::green));
    QCOMPARE(plainTabs->iconSize(), QSize(24, 24));

    // "~orders.png" is found by the object's name in any case.
    QVERIFY(o.f.drawImage("~ORDERS.png", Qt::green, 48));
    areaList pictured(&o.f.host, o.orders, true);
    const QIcon icon = pictured.findChild<QTabWidget *>("tab_List")->tabIcon(0);
    QVERIFY(!icon.isNull());
    // The picture is 48 pixels wide and is brought down to the icon size.
    QCOMPARE(icon.availableSizes().value(0), QSize(24, 24));
    QCOMPARE(icon.pixmap(24, 24).toImage().pixelColor(12, 12), QColor(Qt::green));
}

void tst_AreaList::recordButtonsShareTheWidestWidth()
{
    OrdersFixture o(1);
    usefulFunctions useful;
    // The width a button needs: its size hint, or its minimum width where that is larger.
    auto fit = [](QToolButton *button) { return qMax(button->sizeHint().width(), button->minimumWidth()); };
    // Both styles, since the common width follows a different rule in each.
    for (int style : {int(Qt::ToolButtonTextBesideIcon), int(Qt::ToolButtonIconOnly)}) {
        uiPrefs::iconStyle = style;
        areaList list(&o.f.host, o.orders, true);
        QList<int> widths;
        int widest = 0;
        for (const char *name : {"btn_Create", "btn_Edit", "btn_Copy", "btn_Export", "btn_Import", "btn_Documents"}) {
            auto *button = list.findChild<QToolButton *>(name);
            QVERIFY(button);
            widths << button->maximumWidth();
            widest = qMax(widest, fit(button));
        }
        // All six have the same maximum width, so a longer caption on one widens the others.
        QCOMPARE(widths.count(widths.first()), 6);
        // With text beside the icon some room is added to the widest button; with icons alone the
        // width is exactly that of the widest.
        if (style == Qt::ToolButtonTextBesideIcon)
            QVERIFY2(widths.first() > widest, qPrintable(QString::number(widths.first())));
        else
            QCOMPARE(widths.first(), widest);
        const QList<QPair<const char *, const char *>> pairs{{"btn_Refresh", "btn_Journal"}, {"btn_Prev", "btn_Next"}};
        for (const auto &pair : pairs) {
            auto *a = list.findChild<QToolButton *>(pair.first);
            auto *b = list.findChild<QToolButton *>(pair.second);
            QCOMPARE(a->maximumWidth(), b->maximumWidth());
            // These pairs are matched between themselves, 4 pixels wider than the larger of the
            // two. They do not take part in the common width above.
            QCOMPARE(a->maximumWidth(), qMax(fit(a), fit(b)) + 4);
        }
    }
}

// Makes a full application object, which the widgets, key events and shortcuts in these tests
// need.
QTEST_MAIN(tst_AreaList)
#include "tst_arealist.moc"

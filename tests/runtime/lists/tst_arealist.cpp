// The object pane's record list on a fixture project, over the real engine.
#include "model/fields/omfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/omobject.h"
#include "core/uiprefs.h"
#include "runtime/lists/arealist.h"
#include "runtime/lists/listdialogs.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/runtime/remotesimroad.h"

#include <QAction>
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

    OrdersFixture(int records = 0)
    {
        clients = f.project.addObject(40, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("City"));
        auto *pin = static_cast<omStringField *>(f.project.addField(clients, Enums::FT_String, 3, QStringLiteral("Pin")));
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
        f.project.addLink(orders, 4, 40, QStringLiteral("Client"));
        f.project.addField(orders, Enums::FT_Text, 5, QStringLiteral("Note"));
        auto *secret = static_cast<omStringField *>(f.project.addField(orders, Enums::FT_String, 6, QStringLiteral("Secret")));
        secret->subtype = 6;
        f.project.addLink(orders, 7, 99, QStringLiteral("Broken"));
        auto *hint = static_cast<omHintField *>(f.project.addField(orders, Enums::FT_Hint, 8, QStringLiteral("Hint")));
        hint->formula = QStringLiteral("Order [Name]");
        auto *big = static_cast<omPaintField *>(f.project.addField(orders, Enums::FT_Paint, 9, QStringLiteral("Big")));
        big->color = QStringLiteral("#ff0000");
        big->formula = QStringLiteral("[Sum]>100");
        auto *paris = static_cast<omPaintField *>(f.project.addField(orders, Enums::FT_Paint, 10, QStringLiteral("Paris")));
        paris->color = QStringLiteral("#00ff00");
        paris->formula = QStringLiteral("[Client.City]=Paris");
        for (omField *field : orders->fields)
            field->display = field->id == 5 ? 2 : 1;
        orders->sortField = -1;
        if (!f.build())
            qFatal("fixture tables");
        f.insertRows(40, {"f0", "f1", "f2", "f3"},
                     {{1, "Ann", "Paris", "1234"}, {2, "Bob", "Rome", "9999"}});
        QList<QVariantList> rows;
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

int rowId(QTableWidget *table, int row)
{
    return table->item(row, 0) ? table->item(row, 0)->data(Qt::UserRole).toInt() : -2;
}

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

} // namespace

class tst_AreaList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<Enums::RCode>("Enums::RCode"); }
    void init() { uiPrefs::rowHeight = 20; }
    void columnsAndReferences();
    void noValueColumnLeavesListUnwired();
    void fillSelectsRequestedRecordOnItsPage();
    void missingRecordWarnsAndSelectsFallback();
    void nextPageAsksBeforeTheAnswer();
    void sectionAndRowFaults();
    void longTextsOnOneLine();
    void rowColours();
    void imagesByName();
    void hintButtonRoundTrip();
    void deleteKeysAndMenu();
    void deleteAllAsks();
    void remoteProjectHasNoFileActions();
    void documentsDialogMadeOnce();
    void refreshOnlyRemote();
    void remoteAnswerArrivesLater();
    void passwordsNeverPaintColumns();
};

void tst_AreaList::columnsAndReferences()
{
    OrdersFixture o(2);
    areaList list(&o.f.host, o.orders, true);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QCOMPARE(headers(table), (QStringList{"Name", "Sum\nkg", "Status", "Client", "Hint", ""}));
    QCOMPARE(list.listFieldIds, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(list.listColumnRefs, (QStringList{"12||.1", "12||.2", "12||.3", "12||.4||,40||.1"}));
    QCOMPARE(list.otherFieldIds, QList<int>{5});
    QCOMPARE(list.otherColumnRefs, QStringList{"12||.5"});
    list.prepareColumns();
    // Sum on the object itself, the linked City: one column per pair.
    QCOMPARE(list.extraColumnRefs, (QStringList{"12||.2", "12||.4||,40||.2"}));
    list.prepareColumns();
    QCOMPARE(list.extraColumnRefs.size(), 2);

    o.f.host.load(list);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QString("S"));
    QCOMPARE(table->horizontalHeaderItem(2)->toolTip(), QString("Status"));
    QCOMPARE(table->columnWidth(0), 100);
    QCOMPARE(table->columnWidth(table->columnCount() - 1), 1);
}

void tst_AreaList::noValueColumnLeavesListUnwired()
{
    ListFixture f;
    omObject *notes = f.project.addObject(3, QStringLiteral("Notes"));
    f.project.addField(notes, Enums::FT_Label, 1);
    f.project.addField(notes, Enums::FT_String, 2)->display = 2;
    QVERIFY(f.build());
    areaList list(&f.host, notes, true);
    QVERIFY(!list.findChild<QWidget *>("modalTop")->isEnabled());
    QSignalSpy open(&list, &areaList::OpenModal);
    list.findChild<QToolButton *>("btn_Create")->click();
    QCOMPARE(open.count(), 0);
    QVERIFY(!list.findChild<QMenu *>());
}

void tst_AreaList::fillSelectsRequestedRecordOnItsPage()
{
    OrdersFixture o(1200);
    areaList list(&o.f.host, o.orders, true);
    o.f.host.host(list);
    QSignalSpy sel(&list, &areaList::SelRecordChanged);
    o.f.host.load(list, 777, -1, true);
    QCOMPARE(list.currentPage(), 2);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QCOMPARE(table->rowCount(), 500);
    QCOMPARE(list.currentRecordId(), 777);
    QCOMPARE(rowId(table, table->currentRow()), 777);
    QCOMPARE(sel.count(), 1);
    QCOMPARE(sel.first(), (QVariantList{777, -1, false}));
    QVERIFY(o.f.host.messages.isEmpty());
    QCOMPARE(list.findChild<QLabel *>("labelRecCount")->text(), QString("500 of 1200"));
    QVERIFY(list.findChild<QToolButton *>("btn_Prev")->isEnabled());
    QVERIFY(list.findChild<QToolButton *>("btn_Next")->isEnabled());

    // A user's selection change names the row above.
    sel.clear();
    table->selectRow(10);
    QCOMPARE(sel.count(), 1);
    QCOMPARE(sel.first(), (QVariantList{rowId(table, 10), rowId(table, 9), true}));
}

void tst_AreaList::missingRecordWarnsAndSelectsFallback()
{
    OrdersFixture o(30);
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list, 5000, 7, true);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QCOMPARE(o.f.host.messages, QStringList{"Record is out of filter range."});
    QCOMPARE(rowId(table, table->currentRow()), 7);
    QCOMPARE(list.currentRecordId(), 7);
    // No record asked for: no warning, the first row.
    o.f.host.messages.clear();
    o.f.host.load(list, -1, -1, true);
    QVERIFY(o.f.host.messages.isEmpty());
    QCOMPARE(table->currentRow(), 0);
    // Paging buttons hidden with a single page.
    QVERIFY(list.findChild<QToolButton *>("btn_Next")->isHidden());
}

void tst_AreaList::nextPageAsksBeforeTheAnswer()
{
    OrdersFixture o(1200);
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    QCOMPARE(list.currentPage(), 1);
    QStringList order;
    connect(&list, &areaList::PageChanged, [&] {
        order << "changed";
        QVERIFY(list.findChild<QToolButton *>("btn_Prev")->isEnabled());
        order << list.pageLimit();
    });
    QTest::mouseClick(list.findChild<QToolButton *>("btn_Next"), Qt::LeftButton);
    QCOMPARE(order, (QStringList{"changed", "500||,500"}));
    QCOMPARE(list.pageOffsetSent(), qint64(500));
}

void tst_AreaList::sectionAndRowFaults()
{
    OrdersFixture o;
    areaList list(&o.f.host, o.orders, true);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QSignalSpy sel(&list, &areaList::SelRecordChanged);
    list.fillList("L||;10||;10||;1", -1, -1, true);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(sel.count(), 0);
    // Four value columns, no extra ones: five cells a row.
    list.fillList("L||;2||;2||;1||;3||,a||,0||,red||,1||:4||,b||,0", -1, -1, false);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QString("a"));
    QCOMPARE(table->item(0, 1)->text(), QString()); // zero shows empty
    QVERIFY(!table->item(1, 0));
    QCOMPARE(sel.count(), 1);
    QCOMPARE(sel.first(), (QVariantList{3, -1, false}));

    // An empty page with a record to select warns, once the signal is out.
    sel.clear();
    list.fillList("L||;2||;0||;1||;", 3, -1, true);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(sel.count(), 1);
    QCOMPARE(o.f.host.messages, QStringList{"Record is out of filter range."});
    list.fillList("L||;2||;0||;1||;", 3, -1, false);
    QCOMPARE(o.f.host.messages.size(), 1);
}

void tst_AreaList::longTextsOnOneLine()
{
    OrdersFixture o;
    areaList list(&o.f.host, o.orders, true);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    const QString withBreak = QString(700, 'a') + "\n" + QString(799, 'b');
    const QString without = QString(1500, 'c');
    list.fillList(QString("L||;2||;2||;1||;1||,%1||,1||,||,1||:2||,%2||,1||,||,1").arg(withBreak, without).toUtf8(),
                  -1, -1, false);
    QCOMPARE(table->item(0, 0)->text(), QString(700, 'a') + " " + QString(299, 'b'));
    QCOMPARE(table->item(1, 0)->text(), without);
    QCOMPARE(table->item(1, 0)->toolTip(), without); // wider than its 100 pixels
}

void tst_AreaList::rowColours()
{
    OrdersFixture o(12);
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QCOMPARE(table->rowCount(), 12);
    for (int row = 0; row < table->rowCount(); ++row) {
        const int id = rowId(table, row);
        // Big (Sum 150) comes first in field order; Paris is client 1.
        const QString expected = id % 3 == 0 ? "#ff0000" : (id % 4 == 0 ? "#00ff00" : "#66ffffff");
        QCOMPARE(table->item(row, 0)->data(Qt::BackgroundRole).toString(), expected);
        QCOMPARE(table->item(row, 3)->data(Qt::BackgroundRole).toString(), expected);
    }
}

void tst_AreaList::imagesByName()
{
    OrdersFixture o(2);
    QVERIFY(o.f.drawImage("~red.jpg", Qt::blue));
    QVERIFY(o.f.drawImage("Red.png", Qt::red));
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    for (int row = 0; row < 2; ++row) {
        QTableWidgetItem *item = table->item(row, 2);
        QVERIFY(item->text().isEmpty());
        const QPixmap pixmap = item->data(Qt::DecorationRole).value<QPixmap>();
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
    auto *button = list.findChild<QPushButton *>("btn_8_2");
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    o.f.host.requests.clear();
    o.f.host.progressCalls.clear();
    emit button->pressed();
    QCOMPARE(o.f.host.requests.size(), 1);
    QCOMPARE(o.f.host.requests.first().first, int(Enums::RC_Hint));
    QCOMPARE(o.f.host.requests.first().second, QByteArray("12||;8||;2"));
    QVERIFY(o.f.host.progressCalls.contains("show"));
    QVERIFY(o.f.host.progressCalls.contains("hide"));
    // An empty hint only hides the progress.
    o.f.host.progressCalls.clear();
    list.showHint(Enums::RC_Hint, QString());
    QCOMPARE(o.f.host.progressCalls, QStringList{"hide"});
    list.showHint(Enums::RC_FormData, "x");
    QCOMPARE(o.f.host.progressCalls, QStringList{"hide"});
}

void tst_AreaList::deleteKeysAndMenu()
{
    OrdersFixture o(3);
    areaList list(&o.f.host, o.orders, true);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    QSignalSpy del(&list, &areaList::DeleteRecord);
    list.fillList("L||;0||;0||;1||;", -1, -1, false);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(del.count(), 0); // nothing selected

    o.f.host.load(list);
    table->selectRow(1);
    const int id = rowId(table, 1);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(del.count(), 1);
    QCOMPARE(del.takeFirst(), (QVariantList{id, true}));

    auto *menu = list.findChild<QMenu *>();
    QVERIFY(menu);
    QTest::keyPress(table, Qt::Key_Shift);
    QCOMPARE(menu->actions().first()->text(), QString("Delete"));
    QTest::keyClick(table, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(del.takeFirst(), (QVariantList{id, false}));
    QTest::keyRelease(table, Qt::Key_Shift);
    QCOMPARE(menu->actions().first()->text(), QString("Delete ?"));

    table->setCurrentCell(1, 1);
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
    seam.expectButton("No");
    all->trigger();
    QCOMPARE(spy.count(), 0);
    seam.expectButton("Yes");
    all->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), QString("1, 2, 3"));
    QCOMPARE(seam.boxes().size(), 2);
    QCOMPARE(seam.boxes().first().title, QString("Records deletion"));
    QCOMPARE(seam.boxes().first().text, QString("Delete visible records?"));
    QCOMPARE(seam.boxes().first().buttons, (QStringList{"Yes", "No"}));
    QCOMPARE(seam.boxes().first().defaultButton, QString("No"));
}

void tst_AreaList::remoteProjectHasNoFileActions()
{
    OrdersFixture o;
    o.f.host.local = false;
    areaList list(&o.f.host, o.orders, true);
    QVERIFY(list.findChild<QToolButton *>("btn_Export")->isHidden());
    QVERIFY(list.findChild<QToolButton *>("btn_Import")->isHidden());
    QCOMPARE(list.findChild<QMenu *>()->actions().size(), 1);
    o.f.host.local = true;
    areaList local(&o.f.host, o.orders, true);
    QVERIFY(!local.findChild<QToolButton *>("btn_Export")->isHidden());
    QCOMPARE(local.findChild<QMenu *>()->actions().size(), 2);
    areaList sms(&o.f.host, o.orders, false);
    QVERIFY(sms.findChild<QToolButton *>("btn_Export")->isHidden());
}

void tst_AreaList::documentsDialogMadeOnce()
{
    OrdersFixture o(1);
    int made = 0;
    FakeDocuments *last = nullptr;
    listDialogs::current().makeDocuments = [&](MainHost *, omObject *) {
        ++made;
        last = new FakeDocuments(&o.f.host);
        return last;
    };
    o.f.host.templateIds = {12};
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    auto *documents = list.findChild<QToolButton *>("btn_Documents");
    QVERIFY(!documents->isHidden());
    documents->click();
    documents->click();
    QCOMPARE(made, 1);
    QCOMPARE(last->calls, (QStringList{"fill", "size", "run", "fill", "size", "run"}));

    o.f.host.local = false;
    areaList remote(&o.f.host, o.orders, true);
    QSignalSpy requests(&remote, &areaList::RequestData);
    remote.findChild<QToolButton *>("btn_Documents")->click();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().at(1).toByteArray(), QByteArray("12"));
    QCOMPARE(last->calls, (QStringList{"wait", "size", "run"}));
    remote.setDocuments("a.odt");
    QCOMPARE(last->calls.last(), QString("answer:a.odt"));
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
    list.fillList("L||;1||;1||;1||;2||,a||,1||,red||,1", 2, -1, false);
    auto *refresh = list.findChild<QToolButton *>("btn_Refresh");
    QVERIFY(!refresh->isHidden());
    QVERIFY(!refresh->isEnabled());
    list.setRefreshEnabled(true);
    QVERIFY(list.findChild<QToolButton *>("btn_Journal")->isEnabled());
    QSignalSpy spy(&list, &areaList::RefreshData);
    refresh->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), 2);
    QVERIFY(!refresh->isEnabled());
}

void tst_AreaList::remoteAnswerArrivesLater()
{
    OrdersFixture o(600);
    RemoteSimRoad road(o.f.host);
    areaList list(&o.f.host, o.orders, true);
    o.f.host.host(list);
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    o.f.host.load(list, 550, -1, true);
    QCOMPARE(table->rowCount(), 0); // nothing before the answer
    QCOMPARE(road.deliverAll(), 1);
    QCOMPARE(table->rowCount(), 100);
    QCOMPARE(list.currentPage(), 2);
    QCOMPARE(list.currentRecordId(), 550);
    // A pushed change notice enables Refresh and Journal.
    auto *refresh = list.findChild<QToolButton *>("btn_Refresh");
    QVERIFY(!refresh->isHidden());
    QVERIFY(!refresh->isEnabled());
    road.push(Enums::RC_ChangeNotice, "12");
    QVERIFY(refresh->isEnabled());
    QSignalSpy again(&list, &areaList::RefreshData);
    QCOMPARE(refresh->shortcut(), QKeySequence(Qt::Key_F5));
    refresh->click();
    QCOMPARE(again.count(), 1);
    QCOMPARE(again.first().first().toInt(), 550);
    // A lost answer leaves the page as it was.
    QTest::mouseClick(list.findChild<QToolButton *>("btn_Prev"), Qt::LeftButton);
    QCOMPARE(road.pending(), 1);
    QVERIFY(road.loseNext());
    QCOMPARE(table->rowCount(), 100);
}

void tst_AreaList::passwordsNeverPaintColumns()
{
    OrdersFixture o(4);
    auto *pin = static_cast<omPaintField *>(o.f.project.addField(o.orders, Enums::FT_Paint, 11, "Pin"));
    pin->color = "#0000ff";
    pin->formula = "[Client.Pin]=1234";
    areaList list(&o.f.host, o.orders, true);
    o.f.host.load(list);
    QCOMPARE(list.extraColumnRefs, (QStringList{"12||.2", "12||.4||,40||.2"}));
    QVERIFY(!o.f.host.requests.last().second.contains("40||.3"));
    auto *table = list.findChild<QTableWidget *>("tbl_List");
    for (int row = 0; row < table->rowCount(); ++row)
        QVERIFY(table->item(row, 0)->data(Qt::BackgroundRole).toString() != "#0000ff");
}

QTEST_MAIN(tst_AreaList)
#include "tst_arealist.moc"

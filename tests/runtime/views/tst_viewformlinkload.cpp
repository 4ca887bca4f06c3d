// The link form view's loading steps on a fixture project: the requests it
// sends, byte for byte, and what it makes of the answers, over the local road
// and over a remote one that answers later.
#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/omobject.h"
#include "runtime/detail/avdetail.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/sublists/avsublist.h"
#include "runtime/views/viewformlink.h"
#include "tests/support/data/salesproject.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/runtime/remotesimroad.h"
#include "ui_viewformlink.h"
#include "widgets/hintwidget.h"

#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// "Sales" (form 70) on Orders (12) with Items (13): three orders, two items
// of order 2; a test may change the definitions before the tables are made.
struct SalesFixture
{
    // Declared before `sales`, which is built on `f.project`; members are made in order of
    // declaration, so swapping the two lines would hand over a project that doesn't exist yet.
    ListFixture f;
    SalesProject sales{f.project, 12, 13, 70};

    explicit SalesFixture(const std::function<void(SalesFixture &)> &setUp = {})
    {
        // Runs after both members exist but before `build()`, so a field or object that a test
        // adds here still gets its column or table.
        if (setUp)
            setUp(*this);
        // Ends the whole run, because a test without its tables would only report misleading
        // differences.
        if (!f.build())
            qFatal("fixture tables");
        f.host.forms.insert(70, sales.form);
        f.host.order = f.project.structure.objSeq;
        f.insertRows(40, {"f0", "f1"}, {{2, "Ann"}, {3, "Bob"}});
        // Field 4 links to the clients in 40. Orders 1 and 3 belong to Ann (2) and order 2 to Bob
        // (3), so the condition `10||,4||.2` leaves orders 1 and 3, with 1 on top.
        f.insertRows(12, {"f0", "f1", "f4", "f7"}, {{1, "First", 2, 10}, {2, "Second", 3, 20}, {3, "Third", 2, 30}});
        // Field 5 holds the order, and both items name order 2. A sub-list of two rows therefore
        // proves that the view stands on order 2; orders 1 and 3 have no items.
        f.insertRows(13, {"f0", "f1", "f5"}, {{1, "Bolt", 2}, {2, "Nut", 2}});
    }

    std::unique_ptr<viewFormLink> open()
    {
        // The view keeps working with the fixture's host, so the fixture must outlive it. Tests
        // declare the fixture first, and locals are destroyed in reverse order.
        std::unique_ptr<viewFormLink> view(new viewFormLink(&f.host, sales.form));
        f.host.host(*view);
        return view;
    }
    omObject *object(int id)
    {
        for (omObject *made : f.project.structure.objects)
            if (made->id == id)
                return made;
        // A wrong id gives null, and the caller passes the result straight on to `addLink`, so ask
        // only for objects the project has.
        return nullptr;
    }
};

QTableWidget *listTable(viewFormLink &view)
{
    return view.list->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
}

QTableWidget *subTable(avSublist *list)
{
    // Sub-lists use the same object name for their table as the main list, so the search has to
    // start at the sub-list itself. Null comes in when `sublists.value(0)` finds no entry, and is
    // passed on.
    return list ? list->findChild<QTableWidget *>(QStringLiteral("tbl_List")) : nullptr;
}

int rowId(QTableWidget *table, int row)
{
    // The record id is kept in the user data of column 0. A missing table or cell gives -2, and so
    // does `currentRow()` when it is -1, so "no row" can't be mistaken for the view's -1.
    return table && table->item(row, 0) ? table->item(row, 0)->data(Qt::UserRole).toInt() : -2;
}

// The requests sent since `from`, as "code:payload".
QStringList sent(const TestFormHost &host, int from = 0)
{
    QStringList out;
    // A test notes `requests.size()` before a step and passes it as `from` to see that step's
    // requests alone. The payload goes in with the last `arg`, so a percent sign inside it is not
    // taken for a place marker.
    for (int i = from; i < host.requests.size(); ++i)
        out << QStringLiteral("%1:%2").arg(host.requests.at(i).first).arg(QString::fromUtf8(host.requests.at(i).second));
    return out;
}

const QString listColumns = QStringLiteral("12||.0||:12||.1||:12||.7");
// Field 4 appears twice: once followed through to the client's name in object 40, and once as the
// bare link value.
const QString cardColumns = QStringLiteral("12||.1||:12||.4||,40||.1||:12||.7||:12||.4");
const QString subColumns = QStringLiteral("13||.0||:13||.1");

QString listPart(const QString &conditions)
{
    // The parts are found by position, so empty conditions still leave their slot, the fifth,
    // between two separators.
    return QStringLiteral("12||;L||;t12||;") + listColumns + "||;" + conditions + "||;500||,0||;||;";
}
QString fullLoad(const QString &conditions)
{
    // One request carries the list and the card, joined by `|||`. The card's record slot stays
    // empty here, since which record is current depends on the list; a later card request fills
    // it, as in `12||;D||;2||;`.
    return "4:" + listPart(conditions) + "|||12||;D||;||;" + cardColumns;
}
QString subLoad(int orderId)
{
    // The `arg` call binds to the last literal only, so the column text is not searched for
    // markers. For order 2 the condition reads `10||,5||.2`: items whose field 5 is 2.
    return QStringLiteral("4:13||;SL.13||;t13||;") + subColumns + QStringLiteral("||;10||,5||.%1||;||;").arg(orderId);
}

using SetUp = std::function<void(SalesFixture &)>;
using Step = std::function<void(viewFormLink &)>;
using Steps = QList<Step>;

} // namespace

// These stand outside the unnamed namespace because the macro specialises a Qt template, which has
// to be done at global scope. Without them the types could not be columns of a test table.
Q_DECLARE_METATYPE(SetUp)
Q_DECLARE_METATYPE(Steps)

class tst_ViewFormLinkLoad : public QObject
{
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void formDataAnswerFillsInOrder();
    void twoFilterSectionsLoadTwice();
    void answersByCode_data();
    void answersByCode();
    void failedAnswerHidesProgress_data();
    void failedAnswerHidesProgress();
    void deletedViewTakesNoAnswer();
    void selectionAsksForTheCard_data();
    void selectionAsksForTheCard();
    void emptyListSendsNoSublist();
    void objectsFormSelectsItsFirstRow();
    void equalLinkColumn_data();
    void equalLinkColumn();
};

void tst_ViewFormLinkLoad::requests_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<Steps>("steps"); // each one's answers come before the next
    QTest::addColumn<QStringList>("expected");

    const SetUp none = [](SalesFixture &) {};
    const Step load = [](viewFormLink &view) { view.LoadData(); };
    // Both roads share one expected list: whether an answer comes inside the request or later must
    // not change what is sent or its order.
    for (bool remote : {false, true}) {
        const QByteArray road = remote ? " (remote)" : " (local)";
        // With no record named, the current row becomes the first one, order 1, and the sub-list
        // is asked for that id.
        QTest::newRow("no filter texts" + road)
            << remote << none << Steps{load} << QStringList{fullLoad(QString()), subLoad(1)};
        // The wanted record travels as the condition `100||,2||.-1` in the filter slot, and the
        // sub-list then follows order 2.
        QTest::newRow("record to select" + road)
            << remote << none << Steps{[](viewFormLink &view) { view.LoadData(2); }}
            << QStringList{fullLoad("100||,2||.-1"), subLoad(2)};
        // The text "Ann" is looked up first (link field 4, object 40, its field 1) and comes back
        // as id 2, which becomes `10||,4||.2`. The second load reuses that id, so five requests
        // are expected and not six.
        QTest::newRow("link filter default, asked once" + road)
            << remote << SetUp([](SalesFixture &x) { x.sales.clientEntry(1, "Ann"); }) << Steps{load, load}
            << QStringList{"8:4;40;1;Ann", fullLoad("10||,4||.2"), subLoad(1),
                           fullLoad("10||,4||.2"), subLoad(1)};
        // The ids go out in the order given, 3 then 1, yet the sub-list is for order 1, the list's
        // first row. The plain load that follows must still carry the jump's condition.
        QTest::newRow("cross table jump, kept" + road)
            << remote << none << Steps{[](viewFormLink &view) { view.tableGotoList({"3", "1"}); }, load}
            << QStringList{fullLoad("102||,3,1||.-1"), subLoad(1), fullLoad("102||,3,1||.-1"), subLoad(1)};
    }
}

void tst_ViewFormLinkLoad::requests()
{
    QFETCH(bool, remote);
    QFETCH(SetUp, setUp);
    QFETCH(Steps, steps);
    QFETCH(QStringList, expected);
    SalesFixture x(setUp);
    std::unique_ptr<viewFormLink> view = x.open();
    // Made after the view is open and only for the remote rows; without it the host answers inside
    // the request.
    std::unique_ptr<RemoteSimRoad> road(remote ? new RemoteSimRoad(x.f.host) : nullptr);
    for (const Step &step : steps) {
        step(*view);
        // This also delivers answers to requests raised by earlier answers, such as the sub-list,
        // so each step is finished before the next one starts.
        if (road)
            road->deliverAll();
    }
    QCOMPARE(sent(x.f.host), expected);
    QCOMPARE(x.f.host.messages, QStringList());
    QVERIFY(!x.f.host.progressShown);
}

// "L" and "D" fill the list and the card, the current record is announced
// once (no second card request), then the current sub-list is asked for.
void tst_ViewFormLinkLoad::formDataAnswerFillsInOrder()
{
    SalesFixture x;
    std::unique_ptr<viewFormLink> view = x.open();
    view->LoadData(2);
    // Exactly two requests: making row 2 current while the list fills must not ask for the card
    // again, as a user's selection would.
    QCOMPARE(sent(x.f.host), (QStringList{fullLoad("100||,2||.-1"), subLoad(2)}));
    QTableWidget *table = listTable(*view);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(rowId(table, table->currentRow()), 2);
    QCOMPARE(view->detail->recId, 2);
    QCOMPARE(view->recId, 2);
    QCOMPARE(subTable(view->sublists.value(0))->rowCount(), 2);
    // The step counter rests at 4 once the sub-list is in; straight after a remote `LoadData` it
    // is 2.
    QCOMPARE(view->loadStep, 4);
    QVERIFY(x.f.host.waitsEnded > 0);
    // A section that names no sub-list, or names one oddly, is left alone.
    for (const QByteArray &odd : {QByteArray("SL.13.2||;x"), QByteArray("SL.99||;x"), QByteArray("SL||;x")}) {
        // Handed directly to the view, as no request would bring such a section. The two rows must
        // survive a name with a surplus part, an unknown id and a missing id.
        view->HandleAnswer(Enums::RC_FormData, odd);
        QCOMPARE(subTable(view->sublists.value(0))->rowCount(), 2);
    }
}

// Both panels with link defaults: the answer's two sections apply the main
// panel after each, so the list is asked for twice.
void tst_ViewFormLinkLoad::twoFilterSectionsLoadTwice()
{
    SalesFixture x([](SalesFixture &s) {
        s.sales.clientEntry(1, "Ann");
        // A second link to the clients, field 8, added to the project as well as to the form so
        // that the built table has its column.
        s.f.project.addLink(s.object(12), 8, 40, QStringLiteral("Payer"));
        omFormLinkField::Ptr payer(omFormLinkField::create(Enums::FT_Object, 8));
        payer->type = Enums::FT_Object;
        payer->filter = 3;
        // Kept out of the list's columns, so the list request differs only by its conditions.
        payer->inList = false;
        static_cast<omFormLinkObjField *>(payer.data())->filterInitial = QStringLiteral("Bob");
        s.sales.form->fields << payer;
    });
    std::unique_ptr<viewFormLink> view = x.open();
    view->LoadData();
    const QStringList requests = sent(x.f.host);
    // The texts of both panels share one lookup request, a section each: field 4 with "Ann", field
    // 8 with "Bob".
    QCOMPARE(requests.value(0), QString("8:4;40;1;Ann|||8;40;1;Bob"));
    QCOMPARE(x.f.host.sentPayloads(Enums::RC_FilterInit).size(), 1);
    // Sub-list requests use the same code, so only payloads with an `L` part are counted.
    QCOMPARE(x.f.host.sentPayloads(Enums::RC_FormData).filter("||;L||;").size(), 2);
}

void tst_ViewFormLinkLoad::answersByCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("expected");
    // True when the card must still show order 2, false when it must have moved to order 1.
    QTest::addColumn<bool>("cardKept");
    QTest::addColumn<QStringList>("boxes");

    // Loaded on order 2; the row above is order 1.
    const QString card2 = "4:12||;D||;2||;" + cardColumns;
    const QString gone = "The record no longer exists. It may have been deleted by another user.";
    // An empty answer means the deletion was done. Order 2 is gone for the view, so it loads anew
    // with the id of the row above.
    QTest::newRow("deleted: the row above") << int(Enums::RC_DeleteRecords) << QByteArray()
                                            << QStringList{fullLoad("100||,1||.-1"), subLoad(1)} << false
                                            << QStringList();
    QTest::newRow("deletion refused") << int(Enums::RC_DeleteRecords) << QByteArray("locked") << QStringList()
                                      << true << QStringList();
    // Whatever the save answers, the card of order 2 is read again; only a text, as two rows down,
    // is also shown in a box.
    QTest::newRow("SMS result saved") << int(Enums::RC_SaveValues) << QByteArray("40") << QStringList{card2} << true
                                      << QStringList();
    QTest::newRow("SMS result not saved") << int(Enums::RC_SaveValues) << QByteArray() << QStringList{card2} << true
                                          << QStringList();
    QTest::newRow("SMS result on a deleted record") << int(Enums::RC_SaveValues) << gone.toUtf8()
                                                    << QStringList{card2} << true << QStringList{gone};
    QTest::newRow("error code") << -106 << QByteArray("no") << QStringList() << true << QStringList();
    QTest::newRow("unknown code") << 77 << QByteArray() << QStringList() << true << QStringList();
}

void tst_ViewFormLinkLoad::answersByCode()
{
    QFETCH(int, code);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, expected);
    QFETCH(bool, cardKept);
    QFETCH(QStringList, boxes);
    SalesFixture x;
    std::unique_ptr<viewFormLink> view = x.open();
    view->LoadData(2);
    // The deletion row depends on this: the view noted order 1 as the row above when order 2
    // became current.
    QCOMPARE(view->prevRecId, 1);
    const int from = x.f.host.requests.size();
    const int shown = x.f.host.messages.size();
    view->HandleAnswer(code, data);
    QCOMPARE(sent(x.f.host, from), expected);
    // No row is really deleted, since the answer is given by hand; the card moves to order 1
    // purely because the view asks for that id.
    QCOMPARE(view->detail->recId, cardKept ? 2 : 1);
    QCOMPARE(x.f.host.messages.mid(shown), boxes);
}

void tst_ViewFormLinkLoad::failedAnswerHidesProgress_data()
{
    QTest::addColumn<bool>("timeOut");
    QTest::newRow("error answer") << false;
    QTest::newRow("time-out") << true;
}

// A remote answer that fails mid-load: the progress goes, the rows stay, and
// the next load starts from the beginning.
void tst_ViewFormLinkLoad::failedAnswerHidesProgress()
{
    QFETCH(bool, timeOut);
    SalesFixture x;
    std::unique_ptr<viewFormLink> view = x.open();
    RemoteSimRoad road(x.f.host);
    view->LoadData(2);
    // Delivers the list with the card. Handling it sends the sub-list request, which is the one
    // made to fail.
    QVERIFY(road.deliverNext());
    QCOMPARE(listTable(*view)->rowCount(), 3);
    QVERIFY(x.f.host.progressShown);
    QCOMPARE(road.pending(), 1); // the sub-list
    QVERIFY(timeOut ? road.timeOutNext() : road.failNext("lost"));
    // A failure shows its text, a time-out shows nothing; either way the progress must be gone.
    QCOMPARE(x.f.host.messages, timeOut ? QStringList() : QStringList{"lost"});
    QVERIFY(!x.f.host.progressShown);
    QCOMPARE(listTable(*view)->rowCount(), 3);
    view->LoadData(3);
    // Read before any answer is delivered: the counter left over from the broken load has been set
    // back.
    QCOMPARE(view->loadStep, 2);
    QCOMPARE(road.deliverAll(), 2);
    QCOMPARE(rowId(listTable(*view), listTable(*view)->currentRow()), 3);
    QVERIFY(!x.f.host.progressShown);
}

// The view goes while its remote answer is out: the answer reaches nobody.
void tst_ViewFormLinkLoad::deletedViewTakesNoAnswer()
{
    SalesFixture x;
    std::unique_ptr<viewFormLink> view = x.open();
    RemoteSimRoad road(x.f.host);
    view->LoadData();
    view.reset();
    // One and not two: the sub-list is requested only by a view that handles the first answer, and
    // there is none left.
    QCOMPARE(road.deliverAll(), 1);
    QCOMPARE(x.f.host.answers.size(), 1);
}

void tst_ViewFormLinkLoad::selectionAsksForTheCard_data()
{
    QTest::addColumn<bool>("remote");
    QTest::newRow("local") << false;
    QTest::newRow("remote") << true;
}

// A new row asks for the card alone; its answer asks for the sub-list. Only a
// remote project shows the progress for it.
void tst_ViewFormLinkLoad::selectionAsksForTheCard()
{
    QFETCH(bool, remote);
    SalesFixture x;
    std::unique_ptr<viewFormLink> view = x.open();
    view->LoadData();
    // Installed after the first load, so that load is complete on order 1 and only the selection
    // is measured.
    std::unique_ptr<RemoteSimRoad> road(remote ? new RemoteSimRoad(x.f.host) : nullptr);
    const int from = x.f.host.requests.size();
    const int shows = x.f.host.progressCalls.count("show");
    listTable(*view)->selectRow(1);
    // Locally the card's answer comes inside the request and asks on.
    QCOMPARE(sent(x.f.host, from).value(0), "4:12||;D||;2||;" + cardColumns);
    // Remotely only the card's request is out at this point; the sub-list waits for the answer.
    QCOMPARE(sent(x.f.host, from).size(), remote ? 1 : 2);
    QCOMPARE(x.f.host.progressCalls.count("show") - shows, remote ? 1 : 0);
    if (road)
        road->deliverAll();
    QCOMPARE(sent(x.f.host, from), (QStringList{"4:12||;D||;2||;" + cardColumns, subLoad(2)}));
    QCOMPARE(subTable(view->sublists.value(0))->rowCount(), 2);
    QVERIFY(!x.f.host.progressShown);
}

void tst_ViewFormLinkLoad::emptyListSendsNoSublist()
{
    SalesFixture x;
    // Emptied before the view opens, so there has never been a current record.
    QVERIFY(FixtureProject::exec(x.f.project.db(), "DELETE FROM t12"));
    std::unique_ptr<viewFormLink> view = x.open();
    view->LoadData();
    QCOMPARE(sent(x.f.host), QStringList{fullLoad(QString())});
    const int from = x.f.host.requests.size();
    // Switching to the tab by hand must stay silent too, because there is no record to ask the
    // items for.
    view->tabSublistChanged(0);
    QCOMPARE(sent(x.f.host, from), QStringList());
    QVERIFY(!x.f.host.progressShown);
}

// A form on object 0 lists the project's objects: no filters, no request,
// its first row selected.
void tst_ViewFormLinkLoad::objectsFormSelectsItsFirstRow()
{
    SalesFixture x([](SalesFixture &s) {
        s.sales.form->objId = 0;
        // The sub-list of Items belongs to Orders, so it goes together with the object.
        s.sales.form->children.clear();
    });
    std::unique_ptr<viewFormLink> view = x.open();
    QVERIFY(!view->filterMain && !view->filterList);
    view->LoadData();
    QCOMPARE(sent(x.f.host), QStringList());
    QTableWidget *table = listTable(*view);
    QVERIFY(table->rowCount() > 0);
    QCOMPARE(table->currentRow(), 0);
}

void tst_ViewFormLinkLoad::equalLinkColumn_data()
{
    QTest::addColumn<int>("otherId");
    QTest::addColumn<bool>("twoInLinks");
    QTest::addColumn<QString>("expected");
    // The table is named with the smaller id first. With 20 it is `t12_20` and the condition is on
    // column 1; with 5 it is `t5_12` and the main record moves to column 2, so the condition turns
    // from `10||,1||.1` to `10||,2||.1`.
    QTest::newRow("main object first") << 20 << true << QString("4:30||;SL.30||;t12_20||;30||.0||:12_20||.2||,20||.1||;10||,1||.1||;||;");
    QTest::newRow("main object second") << 5 << true << QString("4:30||;SL.30||;t5_12||;30||.0||:5_12||.2||,5||.1||;10||,2||.1||;||;");
    QTest::newRow("one in-link") << 20 << false << QString();
}

// Equal links: the link table's column of the main record follows the ids;
// a link object without two in-links makes no sub-list.
void tst_ViewFormLinkLoad::equalLinkColumn()
{
    QFETCH(int, otherId);
    QFETCH(bool, twoInLinks);
    QFETCH(QString, expected);
    SalesFixture x([&](SalesFixture &s) {
        omObject *other = s.f.project.addObject(otherId, QStringLiteral("Other"));
        s.f.project.addField(other, Enums::FT_String, 1, QStringLiteral("Name"));
        omObject *link = s.f.project.addObject(30, QStringLiteral("Link"));
        link->type = 2;
        s.f.project.addLink(link, 1, 12, QStringLiteral("A"))->inLink = true;
        // The second in-link is what the last data row takes away; the link itself stays.
        s.f.project.addLink(link, 2, otherId, QStringLiteral("B"))->inLink = twoInLinks;
        // Turns the form's existing child from Items into a list of the other object, reached
        // through object 30.
        s.sales.form->children.first()->relation = 2;
        s.sales.form->children.first()->childObjId = otherId;
    });
    std::unique_ptr<viewFormLink> view = x.open();
    // Checked before loading: the sub-lists are made with the view, not by an answer.
    QCOMPARE(view->sublists.size(), twoInLinks ? 1 : 0);
    view->LoadData(1);
    const QStringList requests = sent(x.f.host);
    QCOMPARE(requests.size(), twoInLinks ? 2 : 1);
    if (twoInLinks)
        QCOMPARE(requests.last(), expected);
}

QTEST_MAIN(tst_ViewFormLinkLoad)
#include "tst_viewformlinkload.moc"

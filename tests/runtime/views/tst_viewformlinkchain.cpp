// The link form view's sub-lists, equal links, the chain after saving, the
// deletion of main records and record files, on a fixture project through
// the real local engine (and a remote road that answers later): the requests
// byte for byte and what reached the database.
#include "core/enums.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/omobject.h"
#include "runtime/detail/avdetail.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/picker/pickerdialogs.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "runtime/sublists/avsublist.h"
#include "runtime/sublists/avsublistequal.h"
#include "runtime/sublists/avsublistsub.h"
#include "runtime/views/viewformlink.h"
#include "tests/support/data/salesproject.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/runtime/fakefilestore.h"
#include "tests/support/runtime/listfixture.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/temptrash.h"
#include "ui_viewformlink.h"
#include "widgets/selectobjform.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Object ids and field ids share this enum, and some numbers coincide: Tags and Total are both 9,
// Orders and Weight both 4. An object id also names its table (Items is t12), a field id its
// column (Total is f9), so a 9 or a 4 in a payload below has to be read by its position.
enum { Orders = 4, Items = 12, Tags = 9, TagLink = 20, Form = 70, Doc = 5, Total = 9, Weight = 4 };

// "Sales" (form 70) on Orders (4) with Items (12): orders 14, 15 and 16,
// items 1 and 2 of order 15, tags 31 and 32; a test may grow the definitions
// before the tables are made.
struct ChainFixture
{
    // Has to stay above sales, whose initializer takes f.project: members are built in the order
    // they are declared.
    ListFixture f;
    SalesProject sales{f.project, Orders, Items, Form};

    // The order of the steps matters: the definitions are finished first, build() then makes the
    // tables from them, and only after that can rows go in. A field added to the definitions after
    // build() would have no column.
    explicit ChainFixture(const std::function<void(ChainFixture &)> &setUp = {})
    {
        // Two decimals on Sum put the closing "2" into shapeOne and let 6.25 be stored whole.
        // Total is left as it is created, its payloads close with "0", and the same items come out
        // there as 6.
        static_cast<omNumberField *>(omObject::fieldById(sales.object(Orders), SalesProject::Sum))->decimals = 2;
        if (setUp)
            setUp(*this);
        if (!f.build())
            qFatal("fixture tables");
        // Runs after setUp, so that a form added by a test, such as form 71 in chainRequests_data,
        // is known to the host as well.
        for (omForm *made : f.project.structure.forms)
            f.host.forms.insert(made->id, made);
        f.host.order = f.project.structure.objSeq;
        f.insertRows(40, {"f0", "f1"}, {{2, "Ann"}});
        // Both items below point at order 15 through f5, while 14 and 16 stay empty. The
        // neighbours are needed too: 14 is the record selected once 15 is deleted, and 16 plays
        // the new order in presetChildrenFirst.
        f.insertRows(Orders, {"f0", "f1", "f4", "f7"}, {{14, "First", 2, 0}, {15, "Second", 2, 0}, {16, "Third", 2, 0}});
        QStringList itemColumns{"f0", "f1", "f5"};
        QList<QVariantList> items{{1, "Bolt", 15}, {2, "Nut", 15}};
        // Amount exists only when setUp added it, and without it t12 has no column f6 to insert
        // into. The values are 2.25 and 4, so the sum expected for order 15 is 6.25, and 4 once
        // item 1 is gone.
        if (omObject::fieldById(sales.object(Items), SalesProject::Amount)) {
            itemColumns << "f6";
            items[0] << 2.25;
            items[1] << 4;
        }
        f.insertRows(Items, itemColumns, items);
        // Looks for object 9 only. A test that gives the tags another id, as equalLinkPicked does
        // with 2, has to insert its own rows.
        if (sales.object(Tags)) {
            f.insertRows(Tags, {"f0", "f1"}, {{31, "Red"}, {32, "Blue"}});
            // Makes a tag weigh as much as its id, so a sum tells which tags went into it: 31 and
            // 32 give 63.
            if (omObject::fieldById(sales.object(Tags), Weight))
                FixtureProject::exec(f.project.db(), "UPDATE t9 SET f4 = f0");
        }
    }

    // The view is handed to the host before LoadData, so the loading already runs with the host
    // attached. It keeps a pointer to f.host, therefore a test declares the returned view after
    // the fixture and it is destroyed first.
    std::unique_ptr<viewFormLink> open(int recId = 15)
    {
        std::unique_ptr<viewFormLink> view(new viewFormLink(&f.host, sales.form));
        f.host.host(*view);
        view->LoadData(recId);
        return view;
    }

    // A number entry of the form summing `childField` of `childObj` into `field`.
    static void addSumEntry(omFormLink *form, int field, int childObj, int childField)
    {
        // The cast relies on create() making an omFormLinkNumberField for FT_Number; another type
        // here would make the two child assignments write into the wrong class.
        auto *entry = static_cast<omFormLinkNumberField *>(omFormLinkField::create(Enums::FT_Number, field));
        entry->type = Enums::FT_Number;
        entry->childObjId = childObj;
        entry->childFieldId = childField;
        form->fields << omFormLinkField::Ptr(entry);
    }

    // One string per row with the columns joined by "|", so a link row with f1 = 15 and f2 = 31
    // reads "15|31".
    QStringList db(const QString &statement) const { return FixtureProject::rows(f.project.db(), statement); }
};

// The requests sent since `from`, as "code:payload".
QStringList sent(const TestFormHost &host, int from = 0)
{
    // A test notes requests.size() before it acts and passes that number as `from`, which leaves
    // out the requests of opening the view. A `from` at the end of the list gives an empty result.
    QStringList out;
    for (int i = from; i < host.requests.size(); ++i)
        out << QStringLiteral("%1:%2").arg(host.requests.at(i).first).arg(QString::fromUtf8(host.requests.at(i).second));
    return out;
}

// Payloads of one code without the "code:" prefix that sent() puts in front, so the expected
// strings of the two helpers are not interchangeable.
QStringList sentOf(const TestFormHost &host, int code, int from = 0)
{
    return host.sentPayloads(Enums::RCode(code), from);
}

// Gives null for a null list, so a caller can pass sublists.value(i) straight in, but it then has
// to expect null before using the table.
QTableWidget *tableOf(QWidget *list)
{
    return list ? list->findChild<QTableWidget *>(QStringLiteral("tbl_List")) : nullptr;
}

// Looks a tab up by its visible text; -1 when no tab carries it, and the first one when two share
// a name.
int tabOf(viewFormLink &view, const QString &name)
{
    for (int i = 0; i < view.ui->tabs_Sublist->count(); ++i)
        if (view.ui->tabs_Sublist->tabText(i) == name)
            return i;
    return -1;
}

// A picker that picks what the test says as soon as it runs.
class pickingPicker : public viewRecordPicker
{
public:
    pickingPicker(int sn, int recId, const QString &name, QObject *parent)
        : viewRecordPicker(parent), sn(sn), recId(recId), name(name)
    {
    }
    void loadData() override { ++loads; }
    // The pick is emitted from inside run(), before it returns, so whoever opens the picker must
    // have connected SelectOne beforehand. The result 1 equals QDialog::Accepted.
    int run() override
    {
        emit SelectOne(sn, recId, name);
        return 1;
    }
    // Null because there is no window behind this picker; the pick comes from run() alone.
    QDialog *dialog() override { return nullptr; }
    int sn;
    int recId;
    QString name;
    int loads = 0;
};

// Installs a picker maker for the test's life; records what it was asked.
struct PickerSeam
{
    // The maker sits in the shared pickerDialogs::current() and captures this, so the seam has to
    // be alive whenever a picker is opened. Tests create it before the view.
    PickerSeam(int recId, const QString &name)
    {
        pickerDialogs::current().makePicker = [this, recId, name](MainHost *, int sn, omObject *object, bool multi,
                                                                  const QList<filterParameter> &, QWidget *parent) {
            // One entry per picker made: sn, the object's id or -1 without an object, and multi as
            // 0 or 1. The equal list of tags with id 9 gives "9 9 0".
            asked << QStringLiteral("%1 %2 %3").arg(sn).arg(object ? object->id : -1).arg(multi);
            return new pickingPicker(sn, recId, name, parent);
        };
    }
    // Takes the maker back, since the lambda would otherwise be left pointing at a destroyed seam
    // for the tests that follow.
    ~PickerSeam() { pickerDialogs::current().makePicker = nullptr; }
    QStringList asked;
};

// The record cards the view asked for: "form obj rec tabs active copy main mainRec autoSave".
struct CardTap
{
    // Both connections end with the view and not with the tap, while their lambdas write into the
    // tap. It therefore has to stay in scope for as long as the view is driven.
    explicit CardTap(viewFormLink &view)
    {
        QObject::connect(&view, &viewFormLink::OpenModal, &view,
                         [this](int formId, int objId, int recId, QList<int> tabs, int active, bool copy, int mainObj,
                                int mainRec, bool autoSave, QHash<int, QString>) {
                             QStringList tabTexts;
                             for (int tab : tabs)
                                 tabTexts << QString::number(tab);
                             // Booleans print as 0 and 1. The recalculation card of order 15 reads
                             // "70 4 15 [1,2,3,4,5,6,7,8] 1 0 -1 -1 1": form 70, object 4, record
                             // 15, eight tabs with 1 active, no copy, no main record, saving by
                             // itself. The hash argument is not recorded.
                             cards << QStringLiteral("%1 %2 %3 [%4] %5 %6 %7 %8 %9")
                                          .arg(formId)
                                          .arg(objId)
                                          .arg(recId)
                                          .arg(tabTexts.join(','))
                                          .arg(active)
                                          .arg(copy)
                                          .arg(mainObj)
                                          .arg(mainRec)
                                          .arg(autoSave);
                         });
        QObject::connect(&view, &viewFormLink::OpenModalSubBatch, &view,
                         [this](QList<int> ids, int mainObj, int mainRec) {
                             QStringList idTexts;
                             for (int id : ids)
                                 idTexts << QString::number(id);
                             // A batch for the items of the new order 16 reads "[12] 4 16".
                             batches << QStringLiteral("[%1] %2 %3").arg(idTexts.join(',')).arg(mainObj).arg(mainRec);
                         });
    }
    QStringList cards;
    QStringList batches;
};

// The sum request for order 15, read in order: shape 1, the child table t12, its summed field 6,
// its link field 5, the main object 4, the target field 7, the record 15 and the 2 decimals of the
// target.
const QString shapeOne = QStringLiteral("1||;t12||;6||;5||;4||;7||;15||;2");

using SetUp = std::function<void(ChainFixture &)>;
using Act = std::function<void(viewFormLink &)>;

} // namespace

// QTest::addColumn and QFETCH need their types known to the meta-type system, which std::function
// types are not by themselves. The macro has to stand at global scope, hence after the unnamed
// namespace and before the first use as a column.
Q_DECLARE_METATYPE(SetUp)
Q_DECLARE_METATYPE(Act)

class tst_ViewFormLinkChain : public QObject
{
    Q_OBJECT
private slots:
    void tabsAndTheirConnections();
    // Qt Test pairs a slot with the one of the same name plus "_data": that one runs first and
    // fills the table, then the test runs once per row. Renaming one of the two alone breaks the
    // pair.
    void equalLinkPicked_data();
    void equalLinkPicked();
    void objectsPickedInTheirOrder();
    void extraFieldsCardTracksCancel();
    void subRecordDeletion_data();
    void subRecordDeletion();
    void refusedSubRecordDeletionKeepsFiles();
    void chainRequests_data();
    void chainRequests();
    void recalculationCardOnce();
    void presetChildrenFirst();
    void crossTableKeepsTheRecord();
    void malformedLinkObjectReloads();
    void mainDeletion();
    void mainDeletionAsked();
    void files_data();
    void files();
    void changedFileUpload_data();
    void changedFileUpload();
    void downloadGoesToTheLastAsker();
};

// One tab per child entry whose object is there; "ctrl" off leaves the
// sub-list without its record actions, the Delete key included.
void tst_ViewFormLinkChain::tabsAndTheirConnections()
{
    // Four child entries in the end: items, tags and two odd ones. Relation 1 points at object 99,
    // which does not exist, and relation 3 at the existing Items, so the second shows that a known
    // object alone does not earn a tab.
    ChainFixture x([](ChainFixture &c) {
        c.sales.addTags(Tags, TagLink, false);
        // The first entry is the items' one; clearing managed is the "ctrl" off of this test, and
        // it has to happen before the view builds its sub-lists.
        c.sales.form->children.first()->managed = false;
        for (int relation : {1, 3}) {
            omFormChild::Ptr odd(new omFormChild);
            odd->name = QStringLiteral("Odd %1").arg(relation);
            odd->childObjId = relation == 1 ? 99 : Items;
            odd->relation = relation;
            c.sales.form->children << odd;
        }
    });
    auto view = x.open();
    QCOMPARE(view->ui->tabs_Sublist->count(), 2);
    QCOMPARE(view->ui->tabs_Sublist->tabText(0), QString("Items"));
    QCOMPARE(view->ui->tabs_Sublist->tabText(1), QString("Tags"));
    avSublist *items = view->sublists.value(0);
    avSublist *tags = view->sublists.value(1);
    // The rows of an equal list are rows of the link object 20, not of the tags 9, so its
    // deletions and saves carry TagLink.
    QCOMPARE(tags->rowObjId, int(TagLink));

    // With "no" as the answer nothing is ever deleted, and the count of questions alone tells
    // whether an action is connected: it stays 0 for the items and goes up by one for each of the
    // two ways to delete on the tags.
    x.f.host.questionAnswer = false;
    emit static_cast<avSublistSub *>(items)->DeleteRecord(Items, 1);
    QCOMPARE(x.f.host.questionsAsked, 0);
    // Gives the key a record to act on; without a current record the missing question would prove
    // nothing about the connection.
    items->currentRecId = 1;
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(items, &release);
    QCOMPARE(x.f.host.questionsAsked, 0);

    // Link row 7 need not exist, because the question comes first and is refused.
    emit static_cast<avSublistEqual *>(tags)->DeleteRecord(TagLink, 7);
    QCOMPARE(x.f.host.questionsAsked, 1);
    QCOMPARE(x.f.host.titles.last(), QString("Record deletion"));
    QCOMPARE(x.f.host.messages.last(), QString("Delete record?"));
    tags->currentRecId = 7;
    QCoreApplication::sendEvent(tags, &release);
    QCOMPARE(x.f.host.questionsAsked, 2);
    QCOMPARE(x.f.host.messages.last(), QString("Delete record?"));
    QCOMPARE(sentOf(x.f.host, Enums::RC_DeleteSubRecord), QStringList());
}

void tst_ViewFormLinkChain::equalLinkPicked_data()
{
    QTest::addColumn<int>("tagsId");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("stored"); // f1|f2 of the new link row
    // The link table is named with the lower object id first, and f1 belongs to that object. With
    // tags 9 the table is t4_9, the order goes to f1 and the tag to f2, stored as "15|31".
    QTest::newRow("main id below the other") << 9 << "20||;t4_9||;1||,15||:2||,31||;||;Red" << "15|31";
    // With tags 2 the table becomes t2_4 and the sides swap: the payload still starts with the
    // order, now as field 2, and the row reads "31|15".
    QTest::newRow("main id above the other") << 2 << "20||;t2_4||;2||,15||:1||,31||;||;Red" << "31|15";
}

// Create on the equal list opens the picker; the pick is stored and, the
// link object having no field of its own, the chain reloads the view.
void tst_ViewFormLinkChain::equalLinkPicked()
{
    QFETCH(int, tagsId);
    QFETCH(QString, payload);
    QFETCH(QString, stored);
    ChainFixture x([tagsId](ChainFixture &c) { c.sales.addTags(tagsId, TagLink, false); });
    // The fixture fills the tags only under id 9, so the table t2 needs the picked row 31 from
    // here.
    if (tagsId != Tags)
        x.f.insertRows(tagsId, {"f0", "f1"}, {{31, "Red"}});
    PickerSeam seam(31, QStringLiteral("Red"));
    auto view = x.open();
    CardTap cards(*view);
    view->ui->tabs_Sublist->setCurrentIndex(tabOf(*view, "Tags"));
    // Counted after the tab switch, so that whatever the switch loads is not taken for a result of
    // the pick.
    const int before = x.f.host.requests.size();
    auto *create = view->sublists.value(1)->findChild<QToolButton *>(QStringLiteral("btnCreate"));
    QVERIFY(create);
    create->click();
    QCOMPARE(seam.asked, QStringList{QStringLiteral("%1 %1 0").arg(tagsId)});
    const QStringList requests = sent(x.f.host, before);
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.first(), "9:" + payload);
    // The table name is the second part of the payload: section 1 is "t4_9", mid(1) drops the "t"
    // and the query puts it back. This keeps the query right for t2_4 as well.
    QCOMPARE(x.db(QStringLiteral("SELECT f1, f2 FROM t%1 ORDER BY f0").arg(payload.section("||;", 1, 1).mid(1))),
             QStringList{stored});
    QVERIFY(cards.cards.isEmpty());
    // The reload at the record, the list of links then.
    QCOMPARE(requests.size(), 3);
    // The add is followed by two loads: first the main list with record 15 named in it, then the
    // sub-list of links.
    QVERIFY(requests.at(1).startsWith("4:4||;L||;t4||;"));
    QVERIFY(requests.at(1).contains("||;100||,15||.-1||;"));
    QCOMPARE(tableOf(view->sublists.value(1))->rowCount(), 1);
    QVERIFY(!x.f.host.progressShown);
}

// Object 0: the chooser of objects and forms, tracked; one request with a
// section per chosen object in the chooser's order.
void tst_ViewFormLinkChain::objectsPickedInTheirOrder()
{
    ChainFixture x([](ChainFixture &c) { c.sales.addTags(0, TagLink, false); });
    auto view = x.open();
    ScriptedInteraction seam;
    // The answer is laid down before the action, because the dialog runs inside the OpenModalEqual
    // emit further down. A dialog of another class is accepted without a pick, and the comparison
    // of the add requests then fails.
    seam.expectDialog([](QDialog *dialog) -> int {
        if (auto *chooser = qobject_cast<selectObjForm *>(dialog))
            emit chooser->SelectMulti(0, QList<int>{12, 40}, QHash<int, QString>{{12, "Items"}, {40, "Clients"}});
        return QDialog::Accepted;
    });
    const int before = x.f.host.requests.size();
    view->ui->tabs_Sublist->setCurrentIndex(tabOf(*view, "Tags"));
    emit static_cast<avSublistEqual *>(view->sublists.value(1))->OpenModalEqual(0, -1);
    QVERIFY(seam.allUsed());
    QCOMPARE(x.f.host.trackedDialogs.size(), 1);
    const QStringList adds = sentOf(x.f.host, Enums::RC_AddRecord, before);
    // "|||" parts the sections. Object 0 is below 4, so the table is t0_4, f1 takes the id of the
    // chosen object and f2 the order, which stores "12|15" and "40|15". The last part of a section
    // is the name that came with the pick.
    QCOMPARE(adds, QStringList{"20||;t0_4||;2||,15||:1||,12||;||;Items|||20||;t0_4||;2||,15||:1||,40||;||;Clients"});
    QCOMPARE(x.db("SELECT f1, f2 FROM t0_4 ORDER BY f0"), (QStringList{"12|15", "40|15"}));
}

// A link object with a field of its own: its card opens on the new row;
// cancelled, the row goes again without a question; saved, it stays.
void tst_ViewFormLinkChain::extraFieldsCardTracksCancel()
{
    // Both roads go through the same checks. The simulated one holds answers back until
    // deliverAll(), which shows that card and cancel mark depend on the answer and not on a
    // request being answered at once.
    for (bool remote : {false, true}) {
        ChainFixture x([](ChainFixture &c) { c.sales.addTags(Tags, TagLink, true); });
        PickerSeam seam(31, QStringLiteral("Red"));
        auto view = x.open();
        // Installed after open(), so the first load is still answered directly; a null road stands
        // for the local run.
        std::unique_ptr<RemoteSimRoad> road(remote ? new RemoteSimRoad(x.f.host) : nullptr);
        CardTap cards(*view);
        view->ui->tabs_Sublist->setCurrentIndex(tabOf(*view, "Tags"));
        if (road)
            road->deliverAll();
        emit static_cast<avSublistEqual *>(view->sublists.value(1))->OpenModalEqual(Tags, -1);
        // One answer delivered means that only the add was waiting: the load of the tab switch had
        // to be delivered before, or it would be counted here.
        if (road)
            QCOMPARE(road->deliverAll(), 1);
        const QStringList linked = x.db("SELECT f0 FROM t4_9");
        QCOMPARE(linked.size(), 1);
        // Form -1 and object 20: the card belongs to the link object, opened on its tab 1, with
        // order 15 of object 4 as the main record and no saving by itself.
        QCOMPARE(cards.cards, QStringList{QStringLiteral("-1 20 %1 [1] 1 0 4 15 0").arg(linked.first())});
        QVERIFY(view->trackCancel);
        const int before = x.f.host.requests.size();
        const int questions = x.f.host.questionsAsked;
        // Stands for the user closing the card unsaved. The mark set when the row was made lets
        // the view delete it unasked, and it is cleared afterwards so that a later cancel finds
        // nothing to undo.
        view->cancelModal(TagLink, linked.first().toInt());
        if (road)
            road->deliverAll();
        QCOMPARE(x.f.host.questionsAsked, questions);
        const QStringList deletions = sentOf(x.f.host, Enums::RC_DeleteSubRecord, before);
        QCOMPARE(deletions.size(), 1);
        QVERIFY(deletions.first().startsWith(QStringLiteral("20||;t4_9||;%1||;").arg(linked.first())));
        QCOMPARE(x.db("SELECT f0 FROM t4_9"), QStringList());
        QVERIFY(!view->trackCancel);

        // Saved: the card's save clears the mark; a later cancel deletes nothing.
        emit static_cast<avSublistEqual *>(view->sublists.value(1))->OpenModalEqual(Tags, -1);
        if (road)
            road->deliverAll();
        QVERIFY(view->trackCancel);
        // The same notice that a saved card gives: not a new main record, object 20, no main id,
        // and the id of the saved link row.
        view->AfterAddEdit(false, TagLink, -1, x.db("SELECT f0 FROM t4_9").value(0).toInt());
        if (road)
            road->deliverAll();
        // Counted after the chain of the save has been delivered, so the check that follows sees
        // only what the second cancel sends.
        const int after = x.f.host.requests.size();
        view->cancelModal(TagLink, x.db("SELECT f0 FROM t4_9").value(0).toInt());
        QCOMPARE(sentOf(x.f.host, Enums::RC_DeleteSubRecord, after), QStringList());
        QCOMPARE(x.db("SELECT f1, f2 FROM t4_9"), QStringList{"15|31"});
    }
}

void tst_ViewFormLinkChain::subRecordDeletion_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("sums");
    for (bool remote : {false, true}) {
        const QByteArray road = remote ? " (remote)" : " (local)";
        // Two roads times two set-ups give four rows. The joined name is a temporary, which is
        // enough because newRow copies the text.
        QTest::newRow("no sums: the sub-list alone" + road) << remote << false;
        QTest::newRow("sums: stored, then a full reload" + road) << remote << true;
    }
}

// The Delete key on the items asks, deletes, runs the chain with the
// after-delete flag, and only then moves the record's folder to the trash.
void tst_ViewFormLinkChain::subRecordDeletion()
{
    QFETCH(bool, remote);
    QFETCH(bool, sums);
    // Set up before anything can be deleted, so the folder of the record lands in the test's own
    // trash.
    TempTrash trash;
    QVERIFY(trash.isValid());
    ChainFixture x([sums](ChainFixture &c) {
        if (sums)
            c.sales.addItemSum();
    });
    QVERIFY(x.f.writeRecordFile(Items, 1, QStringLiteral("a.txt")));
    auto view = x.open();
    std::unique_ptr<RemoteSimRoad> road(remote ? new RemoteSimRoad(x.f.host) : nullptr);
    avSublist *items = view->sublists.value(0);
    // Row 0 is item 1, "Bolt"; selecting it sets currentRecId, which is what the Delete key acts
    // on.
    tableOf(items)->selectRow(0);
    QCOMPARE(items->currentRecId, 1);
    const int before = x.f.host.requests.size();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(items, &release);
    QCOMPARE(x.f.host.titles.last(), QString("Record deletion"));
    QCOMPARE(x.f.host.messages.last(), QString("Delete record?"));
    if (road) {
        // Nothing moves before the answer.
        QVERIFY(QFileInfo::exists(x.f.recordFolder(Items, 1)));
        // An answer can send the next request of the chain, which then waits in turn. With sums
        // there are three steps to get through: the deletion, the sum and the reload.
        road->deliverAll();
        road->deliverAll();
        road->deliverAll();
    }
    const QStringList requests = sent(x.f.host, before);
    // The deletion comes first in both set-ups. A sum taken before it would still count the 2.25
    // of item 1.
    QCOMPARE(requests.first(), QString("24:12||;t12||;1||;Bolt"));
    if (sums) {
        QCOMPARE(requests.at(1), "26:" + shapeOne);
        QVERIFY(requests.at(2).startsWith("4:4||;L||;"));
        // Only item 2 is left, so 6.25 has become 4.
        QCOMPARE(x.db("SELECT f7 FROM t4 WHERE f0 = 15"), QStringList{"4"});
    } else {
        // No field of the order depends on the items here, so reloading the sub-list ("SL.12") is
        // enough and the main list is left alone.
        QCOMPARE(requests.size(), 2);
        QVERIFY(requests.at(1).startsWith("4:12||;SL.12||;"));
    }
    QCOMPARE(x.db("SELECT f0 FROM t12"), QStringList{"2"});
    QCOMPARE(tableOf(items)->rowCount(), 1);
    QVERIFY(!QFileInfo::exists(x.f.recordFolder(Items, 1)));
    QVERIFY(!x.f.host.progressShown);
}

void tst_ViewFormLinkChain::refusedSubRecordDeletionKeepsFiles()
{
    TempTrash trash;
    ChainFixture x;
    QVERIFY(x.f.writeRecordFile(Items, 1, QStringLiteral("a.txt")));
    auto view = x.open();
    RemoteSimRoad road(x.f.host);
    tableOf(view->sublists.value(0))->selectRow(0);
    const int before = x.f.host.requests.size();
    // Skips the question and starts at the request itself, since only the answer matters here.
    view->deleteSublistRecordReally(Items, 1);
    QVERIFY(road.errorNext(Enums::RC_DeleteError, "refused"));
    // A refusal stops the chain: no sum, no reload and no move to the trash after the one request.
    QCOMPARE(sent(x.f.host, before), QStringList{"24:12||;t12||;1||;Bolt"});
    QVERIFY(QFileInfo::exists(x.f.recordFile(Items, 1, QStringLiteral("a.txt"))));
    QVERIFY(trash.trashedNames().isEmpty());
    QCOMPARE(x.db("SELECT f0 FROM t12"), (QStringList{"1", "2"}));
    // The engine's own refusal: the answer is the error code.
    view->HandleAnswer(Enums::RC_DeleteSubRecord, QByteArray("-106"));
    QVERIFY(QFileInfo::exists(x.f.recordFile(Items, 1, QStringLiteral("a.txt"))));
    QCOMPARE(road.pending(), 0);
}

void tst_ViewFormLinkChain::chainRequests_data()
{
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload"); // the one request of that code; empty: none
    QTest::addColumn<QString>("query");   // what the engine stored, of order 15
    QTest::addColumn<QString>("stored");  // a pattern of its rows joined by "/"

    // Item 1 was saved in its card. The main id is passed as -1, so the record to sum for has to
    // come from the view, which shows order 15.
    const Act itemSaved = [](viewFormLink &view) { view.AfterAddEdit(false, Items, -1, 1); };
    QTest::newRow("child saved: shape 1") << SetUp([](ChainFixture &c) { c.sales.addItemSum(); }) << itemSaved
                                          << int(Enums::RC_CalcSum) << shapeOne << "SELECT f7 FROM t4 WHERE f0 = 15"
                                          << "^6.25$";
    // Sum over the items is asked for three times, by form 70 twice and by form 71 once, and must
    // be requested a single time. Total is wanted by form 71 only, which is not open, and is still
    // brought up to date. Both read 6.25, stored as 6.25 with two decimals and as 6 with none.
    QTest::newRow("the same item once, another form's sum too")
        << SetUp([](ChainFixture &c) {
               c.sales.addItemSum();
               c.f.project.addField(c.sales.object(Orders), Enums::FT_Number, Total, QStringLiteral("Total"));
               auto *other = static_cast<omFormLink *>(
                   c.f.project.addForm(Enums::Form_Link, 71, QStringLiteral("Other"), Orders));
               ChainFixture::addSumEntry(other, SalesProject::Sum, Items, SalesProject::Amount);
               ChainFixture::addSumEntry(other, Total, Items, SalesProject::Amount);
               ChainFixture::addSumEntry(c.sales.form, SalesProject::Sum, Items, SalesProject::Amount);
           })
        << itemSaved << int(Enums::RC_CalcSum) << shapeOne + "|||1||;t12||;6||;5||;4||;9||;15||;0"
        << "SELECT f7, f9 FROM t4 WHERE f0 = 15" << "^6.25\\|6$";
    // Shape 2 adds the link table: t9 with its field 4, then t4_9 with field 2 for the tag and
    // field 1 for the order, then object 4, target 9, record 15 and 0 decimals.
    QTest::newRow("equal link saved: shape 2 through the link table")
        << SetUp([](ChainFixture &c) {
               c.sales.addTags(Tags, TagLink, false);
               c.f.project.addField(c.sales.object(Tags), Enums::FT_Number, Weight, QStringLiteral("Weight"));
               c.f.project.addField(c.sales.object(Orders), Enums::FT_Number, Total, QStringLiteral("Total"));
               ChainFixture::addSumEntry(c.sales.form, Total, Tags, Weight);
           })
        << Act([](viewFormLink &view) {
               // Written straight to the database, so no request is logged for it. Links 1 and 2
               // give 31 + 32 = 63 for order 15; link 3 belongs to order 14 and would raise the
               // result to 94 if the record were ignored.
               FixtureProject::exec(view.mw->openDatabase(false),
                                    "INSERT INTO t4_9 (f0, f1, f2) VALUES (1, 15, 31), (2, 15, 32), (3, 14, 31)");
               view.AfterAddEdit(false, TagLink, -1, 1);
           })
        << int(Enums::RC_CalcSum) << "2||;t9||;4||;t4_9||;2||;1||;4||;9||;15||;0"
        << "SELECT f9 FROM t4 WHERE f0 = 15" << "^63$";
    // The payload carries the formula and a map of the names it knows: -1 to field 0, Name to
    // field 1 and Amount to field 6 of object 12. [NoSuch] and [Upper(Name)] are not in the map
    // and stay in the text as written. The formula closes a row with ";", and the [Del(1)] at the
    // end takes off the last one, so the stored text ends with "]".
    QTest::newRow("composite over the items")
        << SetUp([](ChainFixture &c) {
               c.f.project.addField(c.sales.object(Items), Enums::FT_Number, SalesProject::Amount, "Amount");
               c.sales.addSummary(QStringLiteral("[Name]=[Amount] [NoSuch] [Upper(Name)];"), QStringLiteral("[Del(1)]"));
           })
        << itemSaved << int(Enums::RC_CompositeCalc)
        << "12||;5||;4||;8||;15||;[Name]=[Amount] [NoSuch] [Upper(Name)];||;-1||,12||+0||:Name||,12||+1||:"
           "Amount||,12||+6||;[Del(1)]"
        << "SELECT f8 FROM t4 WHERE f0 = 15"
        << "^Bolt=2\\.25 \\[NoSuch\\] \\[Upper\\(Name\\)\\];Nut=4\\S* \\[NoSuch\\] \\[Upper\\(Name\\)\\]$";
    // An empty payload column means that no request of this code may be sent. With nothing in the
    // formula to fill in, f8 stays empty, which "^$" checks.
    QTest::newRow("no name of the formula known: no composite")
        << SetUp([](ChainFixture &c) { c.sales.addSummary(QStringLiteral("[NoSuch] [Lower(Name)]")); })
        << itemSaved << int(Enums::RC_CompositeCalc) << QString() << "SELECT f8 FROM t4 WHERE f0 = 15" << "^$";
}

void tst_ViewFormLinkChain::chainRequests()
{
    QFETCH(SetUp, setUp);
    QFETCH(Act, act);
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QString, query);
    QFETCH(QString, stored);
    ChainFixture x(setUp);
    auto view = x.open();
    CardTap cards(*view);
    const int before = x.f.host.requests.size();
    act(*view);
    // An empty payload becomes an empty list and not a list with one empty string, which would
    // demand a request without content.
    QCOMPARE(sentOf(x.f.host, code, before), payload.isEmpty() ? QStringList() : QStringList{payload});
    const QString rows = x.db(query).join('/');
    QVERIFY2(QRegularExpression(stored).match(rows).hasMatch(), qPrintable(rows));
    // The chain ends in a full reload at the record; no card without a sum.
    const QStringList loads = sentOf(x.f.host, Enums::RC_FormData, before);
    QVERIFY(!loads.isEmpty());
    QVERIFY(loads.first().startsWith("4||;L||;"));
    QVERIFY(loads.first().contains("||;100||,15||.-1||;"));
    QVERIFY(cards.cards.isEmpty());
    QVERIFY(!x.f.host.progressShown);
}

// A composite field on the order: after the sums its card recalculates it,
// saving by itself; that save reloads without opening it again, even when
// the order sums over orders of its own.
void tst_ViewFormLinkChain::recalculationCardOnce()
{
    ChainFixture x([](ChainFixture &c) {
        c.sales.addItemSum();
        c.sales.addSummary(QStringLiteral("[Name];"));
        omObject *orders = c.sales.object(Orders);
        // Makes orders children of orders through field 10, so that saving an order is itself the
        // saving of a child and could start sums and a card again without end.
        c.f.project.addLink(orders, 10, Orders, QStringLiteral("Parent"))->inLink = true;
        c.f.project.addField(orders, Enums::FT_Number, Total, QStringLiteral("Total"));
        ChainFixture::addSumEntry(c.sales.form, Total, Orders, SalesProject::Sum);
    });
    auto view = x.open();
    CardTap cards(*view);
    const int before = x.f.host.requests.size();
    view->AfterAddEdit(false, Items, -1, 2);
    // The saved record was an item, so only the sum over items is due; Total, which reads from
    // orders, has to wait for the save of the order.
    QCOMPARE(sentOf(x.f.host, Enums::RC_CalcSum, before), QStringList{shapeOne});
    QCOMPARE(sentOf(x.f.host, Enums::RC_CompositeCalc, before).size(), 1);
    QCOMPARE(cards.cards, QStringList{"70 4 15 [1,2,3,4,5,6,7,8] 1 0 -1 -1 1"});
    // The reload is put off while the card is open, and subRecIdToSel holds item 2 until then, so
    // the selection is not lost on the way.
    QCOMPARE(sentOf(x.f.host, Enums::RC_FormData, before), QStringList());
    QCOMPARE(view->subRecIdToSel, 2);

    // The card's save: the order's sum over its own orders, then the reload.
    const int saved = x.f.host.requests.size();
    view->AfterAddEdit(false, Orders, 15, -1);
    // Shape 1 within a single table: f7 of the rows of t4 whose f10 is 15, written to f9 of order
    // 15.
    QCOMPARE(sentOf(x.f.host, Enums::RC_CalcSum, saved), QStringList{"1||;t4||;7||;10||;4||;9||;15||;0"});
    // Still one card: the save that came from the card is told apart from a user's save, otherwise
    // card and save would call each other forever.
    QCOMPARE(cards.cards.size(), 1);
    const QStringList loads = sentOf(x.f.host, Enums::RC_FormData, saved);
    QVERIFY(!loads.isEmpty());
    QVERIFY(loads.first().contains("||;100||,15||.-1||;"));
    QVERIFY(!x.f.host.progressShown);
    QCOMPARE(x.db("SELECT f7 FROM t4 WHERE f0 = 15"), QStringList{"6.25"});

    // A later user save opens the card again.
    view->AfterAddEdit(false, Items, -1, 1);
    QCOMPARE(cards.cards.size(), 2);
}

// A new order whose items have preset records: their cards first, no chain.
void tst_ViewFormLinkChain::presetChildrenFirst()
{
    ChainFixture x([](ChainFixture &c) {
        c.sales.addItemSum();
        // One preset record is enough to make the items a part of the batch.
        c.sales.object(Items)->initialRecords << omObject::Record{{SalesProject::Name, "Setup"}};
    });
    auto view = x.open();
    CardTap cards(*view);
    const int before = x.f.host.requests.size();
    view->AfterAddEdit(true, Orders, 16);
    QCOMPARE(cards.batches, QStringList{"[12] 4 16"});
    // Sums would be premature here, since the cards of the batch can still add items to the order.
    QCOMPARE(sentOf(x.f.host, Enums::RC_CalcSum, before), QStringList());
    // The last preset card saved: the chain runs.
    view->AfterAddEdit(false, Items, -1);
    QCOMPARE(sentOf(x.f.host, Enums::RC_CalcSum, before), QStringList{"1||;t12||;6||;5||;4||;7||;16||;2"});
    QCOMPARE(cards.batches.size(), 1);

    // The main window runs the batch inside the emit: a saved card runs the
    // chain there; every card cancelled, the new order is shown all the same.
    for (bool saved : {true, false}) {
        QMetaObject::Connection cardsRun = connect(view.get(), &viewFormLink::OpenModalSubBatch, view.get(),
                                                   [&view, saved](QList<int>, int, int) {
                                                       if (saved)
                                                           view->AfterAddEdit(false, Items, -1);
                                                   });
        const int from = x.f.host.requests.size();
        view->AfterAddEdit(true, Orders, 16);
        // Without this the handler of the first pass would also run in the second and save a card
        // in the case where all are cancelled.
        disconnect(cardsRun);
        QCOMPARE(sentOf(x.f.host, Enums::RC_CalcSum, from).size(), saved ? 1 : 0);
        const QStringList loads = sentOf(x.f.host, Enums::RC_FormData, from);
        QVERIFY(!loads.isEmpty());
        QVERIFY(loads.first().contains("||;100||,16||.-1||;"));
        QCOMPARE(loads.size(), 2); // the list and card, then the items: one reload
        QVERIFY(!x.f.host.progressShown);
    }
}

void tst_ViewFormLinkChain::crossTableKeepsTheRecord()
{
    ChainFixture x;
    auto view = x.open();
    // Switched after opening, so the first load still ran with the form's former view.
    x.sales.form->view = 2;
    // An id already waiting must survive: the record of this save is added behind it, giving 14
    // and then 15.
    view->gotoRecIds = QStringList{"14"};
    view->AfterAddEdit(false, Items, -1, 1);
    QCOMPARE(view->gotoRecIds, (QStringList{"14", "15"}));
    QVERIFY(view->list->tableNeedsRefresh);
}

// A link object without its two ends: no sums, the progress goes and the
// view shows the record again.
void tst_ViewFormLinkChain::malformedLinkObjectReloads()
{
    ChainFixture x([](ChainFixture &c) {
        omObject *link = c.sales.addTags(Tags, TagLink, false);
        // A third inward link leaves the link object with three ends, so it no longer says which
        // two objects it joins and no sum can be led through it.
        c.f.project.addLink(link, 6, 40, QStringLiteral("Third"))->inLink = true;
    });
    auto view = x.open();
    const int before = x.f.host.requests.size();
    view->AfterAddEdit(false, TagLink, -1, 1);
    QCOMPARE(sentOf(x.f.host, Enums::RC_CalcSum, before), QStringList());
    // value(0) yields an empty string when nothing was loaded, so a missing reload shows up as a
    // failed check and not as an index out of range.
    QVERIFY(sentOf(x.f.host, Enums::RC_FormData, before).value(0).contains("||;100||,15||.-1||;"));
    QVERIFY(!x.f.host.progressShown);
}

// Deleting an order: its references (back link, items, tag links) named,
// the engine clears them, the row above is selected and the folder trashed.
void tst_ViewFormLinkChain::mainDeletion()
{
    for (bool remote : {false, true}) {
        TempTrash trash;
        ChainFixture x([](ChainFixture &c) {
            c.sales.addBackLink();
            c.sales.addTags(Tags, TagLink, false);
        });
        // Gives the three kinds of reference something to lose: the back link in f3 of t40, the
        // two items, and link row 1. Link row 2 belongs to order 14 and has to survive.
        FixtureProject::exec(x.f.project.db(), "UPDATE t40 SET f3 = 15");
        FixtureProject::exec(x.f.project.db(), "INSERT INTO t4_9 (f0, f1, f2) VALUES (1, 15, 31), (2, 14, 32)");
        QVERIFY(x.f.writeRecordFile(Orders, 15, QStringLiteral("a.txt")));
        auto view = x.open();
        std::unique_ptr<RemoteSimRoad> road(remote ? new RemoteSimRoad(x.f.host) : nullptr);
        const int before = x.f.host.requests.size();
        // The last argument decides about the question: false deletes at once, true asks first, as
        // mainDeletionAsked does.
        emit view->list->DeleteRecord(Orders, 15, false);
        QCOMPARE(x.f.host.questionsAsked, 0);
        if (road) {
            QVERIFY(QFileInfo::exists(x.f.recordFolder(Orders, 15)));
            road->deliverAll();
            road->deliverAll();
            road->deliverAll();
        }
        const QStringList requests = sent(x.f.host, before);
        // After object, table and record comes the back link to reset, "40:3:-1" for field 3 of
        // object 40 set to -1, then the record's name, then the rows to delete as table, link
        // field and id: t12 by f5 and t4_9 by f1.
        QCOMPARE(requests.first(),
                 QString("11:4||;t4||;15||;40:3:-1||;Second||;t12||,5||,15||:t4_9||,1||,15"));
        QCOMPARE(x.db("SELECT f0 FROM t4 ORDER BY f0"), (QStringList{"14", "16"}));
        QCOMPARE(x.db("SELECT f0 FROM t12"), QStringList());
        QCOMPARE(x.db("SELECT f0 FROM t4_9"), QStringList{"2"});
        QCOMPARE(x.db("SELECT f3 FROM t40"), QStringList{"-1"});
        // The reload already names order 14, the row above the deleted one; asking for 15 again
        // would look for a record that is gone.
        QVERIFY(requests.at(1).contains("||;100||,14||.-1||;"));
        QCOMPARE(view->recId, 14);
        QVERIFY(!QFileInfo::exists(x.f.recordFolder(Orders, 15)));
        QCOMPARE(trash.trashedNames(), QStringList{"15"});
    }
}

void tst_ViewFormLinkChain::mainDeletionAsked()
{
    TempTrash trash;
    ChainFixture x;
    QVERIFY(x.f.writeRecordFile(Orders, 15, QStringLiteral("a.txt")));
    auto view = x.open();
    // The first half answers "no": the question is asked, but no request leaves and the folder
    // stays.
    x.f.host.questionAnswer = false;
    const int before = x.f.host.requests.size();
    auto *remove = view->list->findChild<QAction *>(QStringLiteral("actionDelete"));
    QVERIFY(remove);
    remove->trigger();
    QCOMPARE(x.f.host.questionsAsked, 1);
    QCOMPARE(x.f.host.titles.last(), QString("Record deletion"));
    QCOMPARE(x.f.host.messages.last(),
             QString("Warning: all references on deleted record from other objects will be lost.\nDelete record?"));
    QCOMPARE(sent(x.f.host, before), QStringList());
    QVERIFY(QFileInfo::exists(x.f.recordFolder(Orders, 15)));

    // A refusal keeps the folder.
    RemoteSimRoad road(x.f.host);
    x.f.host.questionAnswer = true;
    emit view->list->DeleteRecord(Orders, 15, true);
    QVERIFY(road.errorNext(Enums::RC_DeleteError, "refused"));
    QVERIFY(QFileInfo::exists(x.f.recordFolder(Orders, 15)));
    QCOMPARE(x.db("SELECT f0 FROM t4 ORDER BY f0").size(), 3);
}

void tst_ViewFormLinkChain::files_data()
{
    QTest::addColumn<int>("storage");
    QTest::addColumn<int>("connection"); // 0 local, 1 LAN, 2 Internet
    QTest::addColumn<QStringList>("renameCalls");
    QTest::addColumn<QStringList>("deleteCalls");
    // With storage 1 on a local project the record folder is the store itself, so there is nothing
    // to transfer. Over LAN a rename uploads the file but a deletion makes no call, and over the
    // Internet both do. The cloud rows call the store whatever the connection is.
    QTest::newRow("store, local") << 1 << 0 << QStringList() << QStringList();
    QTest::newRow("store, LAN") << 1 << 1 << QStringList{"upload 4 15 a.pdf"} << QStringList();
    QTest::newRow("store, Internet") << 1 << 2 << QStringList{"upload 4 15 a.pdf"}
                                     << QStringList{"delete 4 15 old.pdf"};
    QTest::newRow("cloud, local") << 2 << 0 << QStringList{"cloudMove 4 15 old.pdf a.pdf"}
                                  << QStringList{"cloudDelete 4 15 old.pdf"};
    QTest::newRow("cloud, Internet") << 2 << 2 << QStringList{"cloudMove 4 15 old.pdf a.pdf"}
                                     << QStringList{"cloudDelete 4 15 old.pdf"};
}

// The card renames and deletes a file of the order: the store's transfer as
// the project reaches it, then the file field's new value, once it is done.
void tst_ViewFormLinkChain::files()
{
    QFETCH(int, storage);
    QFETCH(int, connection);
    QFETCH(QStringList, renameCalls);
    QFETCH(QStringList, deleteCalls);
    ChainFixture x([](ChainFixture &c) {
        // The file field has to be on a tab of the form, or the card would not have it to report a
        // rename or a deletion for.
        c.f.project.addField(c.sales.object(Orders), Enums::FT_File, Doc, QStringLiteral("Doc"))->tab = 1;
    });
    FakeFileStore store(x.f.host, recordFileRules::filesFolder(&x.f.host));
    QVERIFY(store.isValid());
    QVERIFY(store.put(Orders, 15, QStringLiteral("old.pdf"), "x"));
    x.f.host.fileStore = &store;
    x.f.host.storage = storage;
    // The renamed file has to exist on this side, because the store rows upload it under its new
    // name.
    QVERIFY(x.f.writeRecordFile(Orders, 15, QStringLiteral("a.pdf")));
    auto view = x.open();
    // The connection is switched only after the view was opened, so the loading is the same for
    // all rows and only the file operations differ.
    x.f.host.local = connection == 0;
    x.f.host.internet = connection == 2;
    const QString renamed = "4||;t4||;5||,a.pdf||;||;Second||;15";
    const QString removed = "4||;t4||;5||,||;||;Second||;15";

    const int before = x.f.host.requests.size();
    // The cloud disk's operations as a sub-list names them, with the field.
    if (storage == 1)
        emit view->detail->RenameFile(Doc, QStringLiteral("a.pdf"));
    else
        view->renameFileYandex(Orders, 15, Doc, QStringLiteral("old.pdf"), QStringLiteral("a.pdf"));
    QCOMPARE(store.calls, renameCalls);
    // While a transfer is under way the field must keep its old value, otherwise it would name a
    // file that the store does not have yet. Without a transfer there is nothing to wait for, so
    // that row is not checked here.
    if (!renameCalls.isEmpty())
        QCOMPARE(sentOf(x.f.host, Enums::RC_EditRecord, before), QStringList());
    store.deliverAll();
    QCOMPARE(sentOf(x.f.host, Enums::RC_EditRecord, before), QStringList{renamed});
    // Only the local rows look into the database; for the others the request is what counts.
    if (x.f.host.local)
        QCOMPARE(x.db("SELECT f5 FROM t4 WHERE f0 = 15"), QStringList{"a.pdf"});

    store.calls.clear();
    const int deleting = x.f.host.requests.size();
    if (storage == 1)
        emit view->detail->DelFile(Doc, QStringLiteral("old.pdf"));
    else
        view->deleteFileYandex(Orders, 15, Doc, QStringLiteral("old.pdf"));
    QCOMPARE(store.calls, deleteCalls);
    store.deliverAll();
    QCOMPARE(sentOf(x.f.host, Enums::RC_EditRecord, deleting), QStringList{removed});
    if (x.f.host.local)
        QCOMPARE(x.db("SELECT f5 FROM t4 WHERE f0 = 15"), QStringList{""});

    // A store that refuses the deletion: the value stays.
    if (!deleteCalls.isEmpty()) {
        store.failing << "delete";
        const int refused = x.f.host.requests.size();
        if (storage == 1)
            emit view->detail->DelFile(Doc, QStringLiteral("a.pdf"));
        else
            view->deleteFileYandex(Orders, 15, Doc, QStringLiteral("a.pdf"));
        store.deliverAll();
        QCOMPARE(sentOf(x.f.host, Enums::RC_EditRecord, refused), QStringList());
    }
}

void tst_ViewFormLinkChain::changedFileUpload_data()
{
    QTest::addColumn<int>("storage");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("store, local: the folder is the store") << 1 << true << QStringList();
    QTest::newRow("store, remote") << 1 << false << QStringList{"upload 4 14 a.txt"};
    QTest::newRow("cloud: under the file's record") << 2 << true << QStringList{"cloudPut 4 14 a.txt"};
    QTest::newRow("no store") << 3 << false << QStringList();
}

void tst_ViewFormLinkChain::changedFileUpload()
{
    QFETCH(int, storage);
    QFETCH(bool, local);
    QFETCH(QStringList, calls);
    ChainFixture x;
    FakeFileStore store(x.f.host, recordFileRules::filesFolder(&x.f.host));
    x.f.host.fileStore = &store;
    x.f.host.storage = storage;
    QVERIFY(x.f.writeRecordFile(Orders, 14, QStringLiteral("a.txt")));
    auto view = x.open();
    x.f.host.local = local;
    // The file of record 14 changed while 15 is shown.
    emit view->detail->FileChanged(x.f.recordFile(Orders, 14, QStringLiteral("a.txt")), 14);
    QCOMPARE(store.calls, calls);
    // Progress is shown only while a transfer runs; with no call made nothing would ever take it
    // away again.
    QCOMPARE(x.f.host.progressShown, !calls.isEmpty());
    store.deliverAll();
    // An upload writes no value.
    QCOMPARE(sentOf(x.f.host, Enums::RC_EditRecord), QStringList());
    // A file that is gone is not sent.
    emit view->detail->FileChanged(x.f.recordFile(Orders, 14, QStringLiteral("gone.txt")), 14);
    QCOMPARE(store.calls, calls);
}

// Two downloads in a row: the answer goes to the widget that asked last; a
// storage other than 1 or 2 transfers nothing.
void tst_ViewFormLinkChain::downloadGoesToTheLastAsker()
{
    ChainFixture x;
    FakeFileStore store(x.f.host, recordFileRules::filesFolder(&x.f.host));
    x.f.host.fileStore = &store;
    auto view = x.open();
    // A wanted file is named as object, record and file name joined by "|||". Both downloads are
    // started before an answer is delivered, so the second asker replaces the first in
    // fileRequester although two transfers are open.
    emit view->detail->DownloadFiles({"4|||15|||a.txt"}, true);
    emit static_cast<avSublistSub *>(view->sublists.value(0))->DownloadFiles({"12|||1|||b.txt"}, true);
    QCOMPARE(view->fileRequester.data(), static_cast<QObject *>(view->sublists.value(0)));
    QCOMPARE(store.calls.size(), 2);
    // The same signal as before, so only the changed storage can explain that no call is made.
    x.f.host.storage = 3;
    store.calls.clear();
    emit view->detail->DownloadFiles({"4|||15|||a.txt"}, true);
    QCOMPARE(store.calls, QStringList());
}

// Makes a main() with an application object, which the widgets here need. The moc file below is
// included because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_ViewFormLinkChain)
#include "tst_viewformlinkchain.moc"

// The link form view's window on a fixture project: what it is built of for
// each form, its splitters and keys, the record cards it asks for, and the
// answers that only touch its widgets.
#include "core/enums.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omhintfield.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "runtime/detail/avdetail.h"
#include "runtime/documenthost.h"
#include "runtime/filters/ctrlfilterlink.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/sublists/avsublist.h"
#include "runtime/views/viewformlink.h"
#include "tests/support/data/salesproject.h"
#include "tests/support/runtime/listfixture.h"
#include "ui_viewformlink.h"
#include "widgets/hintwidget.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

using SetUp = std::function<void(ListFixture &, SalesProject &)>;
using Act = std::function<void(viewFormLink &)>;

// Answers null when no object carries the id, so a caller that adds a field must pass an id the
// project holds, as 12 and 13 here.
omObject *objectOf(ListFixture &f, int id)
{
    for (omObject *made : f.project.structure.objects)
        if (made->id == id)
            return made;
    return nullptr;
}

// A set-up changes the project first, then the tables are built from it, then open() makes the
// view. A change made after build() would miss the tables. Tests declare the fixture before the
// view, so the view goes first and can still reach the host in its destructor.
struct SalesFixture
{
    ListFixture f;
    // Built from f.project, so f must stay declared above it: members are initialised in the order
    // of their declaration.
    SalesProject sales{f.project, 12, 13, 70};

    explicit SalesFixture(const SetUp &setUp = {})
    {
        // A default SetUp is an empty std::function, and calling one throws. The plain rows of the
        // data tables pass just that.
        if (setUp)
            setUp(f, sales);
        // QVERIFY would only return from the constructor and let the test run on without tables,
        // so a failure ends the whole program.
        if (!f.build())
            qFatal("fixture tables");
        f.host.forms.insert(70, sales.form);
        f.host.order = f.project.structure.objSeq;
        // The record ids 1 and 2 are the ones the card tests ask for, and the two rows are what
        // built() counts after loading.
        f.insertRows(12, {"f0", "f1", "f7"}, {{1, "First", 10}, {2, "Second", 20}});
        f.insertRows(13, {"f0", "f1", "f5"}, {{1, "Bolt", 1}});
    }

    // The caller owns the view. Every call makes a new one on the same host, so a second view
    // finds the splitter states the first one left there.
    std::unique_ptr<viewFormLink> open()
    {
        std::unique_ptr<viewFormLink> view(new viewFormLink(&f.host, sales.form));
        f.host.host(*view);
        return view;
    }
};

QTableWidget *listTable(viewFormLink &view)
{
    return view.list->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
}

// True only when the event was delivered and was still accepted afterwards. Qt offers an ignored
// key press to the parent widgets, so the key may have been taken by a widget above the target.
bool keyPress(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    return QApplication::sendEvent(target, &press) && press.isAccepted();
}

} // namespace

// QTest columns and QFETCH carry values in a QVariant, which needs both function types known as
// metatypes. The macro has to stand in the global namespace, hence after the unnamed one closes.
Q_DECLARE_METATYPE(SetUp)
Q_DECLARE_METATYPE(Act)

class tst_ViewFormLink : public QObject
{
    Q_OBJECT
private slots:
    // QSignalSpy can record the last argument of OpenModal only when its type is registered at run
    // time. QtTest runs this slot before all the others.
    void initTestCase() { qRegisterMetaType<QHash<int, QString>>(); }
    void built_data();
    void built();
    void splittersKeptPerForm();
    void ctrlArrowsSetTheListSideAside();
    void wheelNeverSwitchesSublistTabs();
    void cards_data();
    void cards();
    void compositeCheckOnce();
    void changeNoticeAndHints();
    void documentEndsWithItsRequest();
};

void tst_ViewFormLink::built_data()
{
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<bool>("card");
    QTest::addColumn<bool>("filterPane");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("detailSideShown");

    QTest::newRow("sales") << SetUp() << true << true << 1 << true;
    QTest::newRow("no tabs: no card")
        << SetUp([](ListFixture &, SalesProject &s) { s.form->tabs.clear(); }) << false << true << 1 << true;
    // A tab list that is not empty is not enough for a card: with only 5 in it none is built,
    // while the sub-list tab stays.
    QTest::newRow("no tab left: no card")
        << SetUp([](ListFixture &, SalesProject &s) { s.form->tabs = {5}; }) << false << true << 1 << true;
    // The detail side disappears only here, where both are gone; the rows above show that a child
    // entry alone keeps it.
    QTest::newRow("neither card nor child entries")
        << SetUp([](ListFixture &, SalesProject &s) {
               s.form->tabs.clear();
               s.form->children.clear();
           })
        << false << true << 0 << false;
    QTest::newRow("no filter editors")
        << SetUp([](ListFixture &, SalesProject &s) { s.form->fields.first()->filter = 0; }) << true << false << 1
        << true;
    // No object has the id 99, so the entry gets no tab. The card still keeps the detail side
    // visible.
    QTest::newRow("child entry without its object")
        << SetUp([](ListFixture &, SalesProject &s) { s.form->children.first()->childObjId = 99; }) << true << true
        << 0 << true;
}

void tst_ViewFormLink::built()
{
    QFETCH(SetUp, setUp);
    QFETCH(bool, card);
    QFETCH(bool, filterPane);
    QFETCH(int, tabs);
    QFETCH(bool, detailSideShown);
    SalesFixture x(setUp);
    std::unique_ptr<viewFormLink> view = x.open();
    // Heights and isVisible() mean something only once the window has a size and is shown.
    view->resize(800, 600);
    view->show();
    QCOMPARE(view->objectName(), QString("viewFormLink"));
    QCOMPARE(view->formType, 1);
    QCOMPARE(view->formId, 70);
    QCOMPARE(view->mainObjId, 12);
    QCOMPARE(view->detail != nullptr, card);
    QCOMPARE(view->findChild<avDetail *>() != nullptr, card);
    QCOMPARE(view->hasFilterPane, filterPane);
    QCOMPARE(view->ui->verticalLayoutWidget->height() > 0, filterPane);
    QCOMPARE(view->ui->tabs_Sublist->count(), tabs);
    QCOMPARE(view->sublists.size(), tabs);
    if (tabs)
        QCOMPARE(view->ui->tabs_Sublist->tabText(0), QString("Items"));
    QCOMPARE(view->ui->splitterDetailSub->isVisible(), detailSideShown);
    // Counts the form's child entries, not the tabs built from them: with the entry for object 99
    // there are 0 tabs, yet the flag is true.
    QCOMPARE(view->hasDetailPane, card && !x.sales.form->children.isEmpty());
    // A card shows with a height; sub-lists only beside child entries.
    if (card)
        QVERIFY(view->ui->layoutWidget_1->height() > 0);
    view->LoadData();
    QCOMPARE(listTable(*view)->rowCount(), 2);
}

// No stored states: both sides get half. Deleting the view stores every
// state, the main splitter last; not while the main window closes.
void tst_ViewFormLink::splittersKeptPerForm()
{
    SalesFixture x;
    std::unique_ptr<viewFormLink> view = x.open();
    view->resize(800, 600);
    view->show();
    // The tolerance of 10 leaves room for uneven rounding when the width is shared out.
    QList<int> sizes = view->ui->splitter->sizes();
    QVERIFY(qAbs(sizes.value(0) - sizes.value(1)) <= 10);
    // A ratio of three to one, far enough from the even default that the reopened view can only
    // show it by restoring the state.
    view->ui->splitter->setSizes({600, 200});
    const QByteArray state = view->ui->splitter->saveState();
    // The destructor does the storing, so the state to compare with has to be read before this.
    view.reset();
    // The keys carry the form id 70, which keeps the states of different forms apart.
    QCOMPARE(x.f.host.savedSplitters,
             (QStringList{"vfl_70_splitterListFilter", "vfl_70_splitterDetailSub", "vfl_70_splitter"}));
    QCOMPARE(x.f.host.splitterStates.value("vfl_70_splitter"), state);

    view = x.open();
    view->resize(800, 600);
    view->show();
    sizes = view->ui->splitter->sizes();
    QVERIFY(sizes.value(0) > 2 * sizes.value(1));
    x.f.host.windowClosing = true;
    // The host still lists the three names from the first view; without clearing them the last
    // check would see those.
    x.f.host.savedSplitters.clear();
    view.reset();
    QCOMPARE(x.f.host.savedSplitters, QStringList());
}

void tst_ViewFormLink::ctrlArrowsSetTheListSideAside()
{
    SalesFixture x;
    std::unique_ptr<viewFormLink> view = x.open();
    view->resize(800, 600);
    view->show();
    QSplitter *splitter = view->ui->splitter;
    const QByteArray first = splitter->saveState();
    // Nothing set aside: Ctrl+Left does nothing and is still consumed.
    QVERIFY(keyPress(listTable(*view), Qt::Key_Left));
    QCOMPARE(splitter->saveState(), first);
    QVERIFY(keyPress(listTable(*view), Qt::Key_Right));
    QCOMPARE(splitter->sizes().value(1), 0);
    // A second Ctrl+Right, now sent to the list instead of its table, finds the side already set
    // aside. It must not remember the collapsed state, or the Ctrl+Left after it could not bring
    // back the first one.
    QVERIFY(keyPress(view->list, Qt::Key_Right));
    QVERIFY(keyPress(view->list, Qt::Key_Left));
    QCOMPARE(splitter->saveState(), first);
}

void tst_ViewFormLink::wheelNeverSwitchesSublistTabs()
{
    SalesFixture x([](ListFixture &, SalesProject &s) {
        // A copy, so that the new name leaves the first entry as it is. With a single tab the
        // wheel would have nowhere to go and the test would prove nothing.
        omFormChild::Ptr second(new omFormChild(*s.form->children.first()));
        second->name = QStringLiteral("More items");
        s.form->children << second;
    });
    std::unique_ptr<viewFormLink> view = x.open();
    view->show();
    QTabBar *bar = view->ui->tabs_Sublist->tabBar();
    QCOMPARE(bar->count(), 2);
    QCOMPARE(bar->currentIndex(), 0);
    // An angle of -120 is one notch downwards, which a plain QTabBar answers by moving from tab 0
    // to tab 1.
    QWheelEvent wheel(QPointF(5, 5), bar->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    QCOMPARE(bar->currentIndex(), 0);
}

void tst_ViewFormLink::cards_data()
{
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<Act>("action");
    QTest::addColumn<QVariantList>("expected"); // formId, objId, recId, tabs, activeTab, values; empty: none

    // Wrapped with fromValue below, so that the list stays one element of the expected values.
    const QList<int> tabs{1};
    QTest::newRow("double click") << SetUp() << Act([](viewFormLink &v) { emit v.list->DoubleClick(2); })
                                  << QVariantList{70, 12, 2, QVariant::fromValue(tabs), 1, 0};
    QTest::newRow("edit button") << SetUp() << Act([](viewFormLink &v) { emit v.list->Edit(1); })
                                 << QVariantList{70, 12, 1, QVariant::fromValue(tabs), 1, 0};
    QTest::newRow("no etabs: nothing")
        << SetUp([](ListFixture &, SalesProject &s) { s.form->editTabs.clear(); })
        << Act([](viewFormLink &v) { emit v.list->DoubleClick(2); }) << QVariantList();
    // Record -1 stands for the empty cell. The column text May goes to field 1 and the row text
    // Ann to field 4, which makes two values.
    QTest::newRow("empty cross-table cell: a new record on it")
        << SetUp([](ListFixture &, SalesProject &s) {
               s.form->columnFieldId = 1;
               s.form->rowFieldId = 4;
           })
        << Act([](viewFormLink &v) { emit v.list->DoubleClick(-1, QString("May"), QString("Ann")); })
        << QVariantList{70, 12, -1, QVariant::fromValue(tabs), 1, 2};
    // The same two texts with record 2 open that record and hand over no values.
    QTest::newRow("filled cross-table cell")
        << SetUp() << Act([](viewFormLink &v) { emit v.list->DoubleClick(2, QString("May"), QString("Ann")); })
        << QVariantList{70, 12, 2, QVariant::fromValue(tabs), 1, 0};
}

void tst_ViewFormLink::cards()
{
    QFETCH(SetUp, setUp);
    QFETCH(Act, action);
    QFETCH(QVariantList, expected);
    SalesFixture x(setUp);
    std::unique_ptr<viewFormLink> view = x.open();
    view->LoadData();
    QSignalSpy opened(view.get(), SIGNAL(OpenModal(int, int, int, QList<int>, int, bool, int, int, bool,
                                                  QHash<int, QString>)));
    action(*view);
    if (expected.isEmpty()) {
        QVERIFY(opened.isEmpty());
        return;
    }
    QCOMPARE(opened.size(), 1);
    const QVariantList args = opened.first();
    // Expected values and arguments share their positions only up to 4. Expected value 5 is the
    // number of entries in argument 9, not argument 5.
    for (int i : {0, 1, 2, 4})
        QCOMPARE(args.at(i).toInt(), expected.at(i).toInt());
    QCOMPARE(args.at(3).value<QList<int>>(), expected.at(3).value<QList<int>>());
    QCOMPARE(args.at(5).toBool(), false);
    QCOMPARE(args.at(6).toInt(), -1);
    const auto values = args.at(9).value<QHash<int, QString>>();
    QCOMPARE(values.size(), expected.at(5).toInt());
    // The keys are the column field and the row field set in the cross-table row of the data.
    if (values.size() == 2) {
        QCOMPARE(values.value(1), QString("May"));
        QCOMPARE(values.value(4), QString("Ann"));
    }
}

// Eleven unknown names in a composite formula: one long message at the first
// load, none after.
void tst_ViewFormLink::compositeCheckOnce()
{
    SalesFixture x([](ListFixture &f, SalesProject &) {
        // The cast is unchecked, so the field type asked for and the class cast to must be changed
        // together.
        auto *composite = static_cast<omCompositeField *>(
            f.project.addField(objectOf(f, 12), Enums::FT_Composite, 20, QStringLiteral("Code")));
        QStringList names;
        for (int i = 0; i < 11; ++i)
            names << QStringLiteral("[Nothing%1]").arg(i);
        composite->formula = names.join(' ') + QStringLiteral(" [Name] [~today]");
    });
    std::unique_ptr<viewFormLink> view = x.open();
    view->LoadData();
    QCOMPARE(x.f.host.titles.count("Warning"), 1);
    QCOMPARE(x.f.host.messages.size(), 1);
    // Ten breaks go with the eleven names Nothing0 to Nothing10; [Name] and [~today] add none.
    QCOMPARE(x.f.host.messages.first().count("<br/>"), 10);
    view->LoadData();
    QCOMPARE(x.f.host.messages.size(), 1);
}

// 23 enables Refresh again; 42 goes to the list or to the sub-list of its
// object, anything else is dropped, and the progress goes in every case.
void tst_ViewFormLink::changeNoticeAndHints()
{
    SalesFixture x([](ListFixture &f, SalesProject &) {
        auto *hint = static_cast<omHintField *>(
            f.project.addField(objectOf(f, 13), Enums::FT_Hint, 7, QStringLiteral("Hint")));
        hint->formula = QStringLiteral("[Name]");
    });
    // The host is not local only while the view is built, which leaves Refresh disabled. It is
    // local again before loading.
    x.f.host.local = false;
    std::unique_ptr<viewFormLink> view = x.open();
    x.f.host.local = true;
    view->show();
    view->LoadData();
    auto *refresh = view->list->findChild<QToolButton *>(QStringLiteral("btn_Refresh"));
    QVERIFY(!refresh->isEnabled());
    view->HandleAnswer(Enums::RC_ChangeNotice);
    QVERIFY(refresh->isEnabled());

    avSublist *items = view->sublists.value(0);
    auto *panel = items->findChild<hintWidget *>();
    QVERIFY(panel);
    // An object without a list here, one part too many, and an id that is no number.
    for (const QByteArray &dropped : {QByteArray("99||;x"), QByteArray("13||;x||;y"), QByteArray("x||;y")}) {
        // Put up anew for each answer, so that every round shows its own answer taking the
        // progress down.
        x.f.host.showProgress(false, false, false);
        view->HandleAnswer(Enums::RC_Hint, dropped);
        QVERIFY(!x.f.host.progressShown);
        QVERIFY(!panel->isVisible());
    }
    // The well-formed answer: object id 13, the separator, then the hint text. isVisible() can
    // turn true only because the view was shown above.
    view->HandleAnswer(Enums::RC_Hint, "13||;bolt");
    QVERIFY(panel->isVisible());
}

namespace {
// An engine that records what the view hands it.
struct recordingEngine : documentExport
{
    void exportClicked(const QString &, bool, const QString &) override {}
    void handleAnswer(int code, const QByteArray &) override { answers << code; }
    void startPending(const QString &) override {}
    void startFileDownloads() override { ++downloadsEnded; }
    // Ends busy() as well, so a second failed request finds nothing under way and the count stays
    // at 1.
    void abandon() override
    {
        ++abandons;
        running = false;
    }
    bool busy() const override { return running; }

    // Starts as if a document were already being made.
    bool running = true;
    int abandons = 0;
    int downloadsEnded = 0;
    QList<int> answers;
};
} // namespace

void tst_ViewFormLink::documentEndsWithItsRequest()
{
    SalesFixture x;
    // Declared before the view, so it outlives the view that holds a pointer to it.
    recordingEngine engine;
    std::unique_ptr<viewFormLink> view = x.open();
    view->setDocumentExport(&engine);
    // A request that ends without an answer gives up the document under way.
    view->requestFailed();
    QCOMPARE(engine.abandons, 1);
    view->requestFailed();
    QCOMPARE(engine.abandons, 1);
    // The record files fetched for a document go on with it.
    view->DownloadFilesReady(false, true);
    // Passed on although the engine is no longer busy since it was abandoned; the answer below is
    // too.
    QCOMPARE(engine.downloadsEnded, 1);
    view->HandleAnswer(Enums::RC_DocSubList, "0||,x");
    QCOMPARE(engine.answers, QList<int>{Enums::RC_DocSubList});
    view->setDocumentExport(nullptr);
}

// Creates the QApplication that widgets need. The moc output is included because the Q_OBJECT
// class is declared in a source file.
QTEST_MAIN(tst_ViewFormLink)
#include "tst_viewformlink.moc"

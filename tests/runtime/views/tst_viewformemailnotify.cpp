// The e-mail notification view over the real engine: its requests with their
// wait flag, the answers, deleted records with their folders, and the files
// of its card.
#include "core/str.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/emailentries/omformemailfield.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/fields/omfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/omobject.h"
#include "runtime/balance/avlistemail.h"
#include "runtime/detail/avdetail.h"
#include "runtime/filters/ctrlfilterlink.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "runtime/views/viewformemailnotify.h"
#include "tests/support/runtime/emaillistfixture.h"
#include "tests/support/runtime/fakefilestore.h"
#include "tests/support/runtime/formfilterfixture.h"
#include "tests/support/runtime/remotesimroad.h"
#include "tests/support/temptrash.h"
#include "widgets/hintwidget.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using SetUp = std::function<void(EmailListFixture &)>;
using Wait = QPair<int, bool>;
enum { Mails = 1, Doc = 9 };

const QString listSection =
    QStringLiteral("1||;L||;t1||;1||.0||:1||.1||:1||.2||:1||.3||:1||.5||:1||.6||;%1||;500||,0||;||;");

// "Notices" with its card on tab 1, where the file field Doc lies too.
struct Mailbox
{
    explicit Mailbox(const SetUp &more = {})
        : fixture([more](EmailListFixture &f) {
              f.form->tabs = {1};
              f.f.project.addField(f.mails, Enums::FT_File, Doc, QStringLiteral("Doc"))->tab = 1;
              if (more)
                  more(f);
          }),
          view(&fixture.f.host, fixture.form)
    {
        fixture.f.host.host(view);
    }
    TestFormHost &host() { return fixture.f.host; }
    QString card(const QString &rec) const
    {
        return "1||;D||;" + rec + "||;" + view.detail->requestColumns().join(Str::sepList());
    }
    QTableWidget *table() const { return view.list->findChild<QTableWidget *>(QStringLiteral("tbl_List")); }
    int currentId() const
    {
        const QTableWidgetItem *item = table()->item(table()->currentRow(), 0);
        return item ? item->data(Qt::UserRole).toInt() : -2;
    }
    QStringList sent(Enums::RCode code, int from = 0) const { return fixture.f.host.sentPayloads(code, from); }
    QStringList db(const char *sql) { return FixtureProject::rows(fixture.f.project.db(), sql); }

    EmailListFixture fixture;
    viewFormEmailNotify view;
};

} // namespace

Q_DECLARE_METATYPE(SetUp)

class tst_ViewFormEmailNotify : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<Enums::RCode>("Enums::RCode");
        formulas.reset(new usefulFunctions);
    }
    void init() { uiPrefs::rowHeight = 20; }
    void loadAndSelectionWait();
    void filterDefaultsAskFirst();
    void listRequestsGoOnWithoutTheWait();
    void withoutCard();
    void answers();
    void remoteOrderAndFailure();
    void deletion_data();
    void deletion();
    void refusedDeletionKeepsTheFolder();
    void cardsOpenOnlyWithEditTabs();
    void renameAndDelete_data();
    void renameAndDelete();
    void changedFileOnTheCloudDisk();
    void downloadsGoThroughTheStorage();

private:
    std::unique_ptr<usefulFunctions> formulas;
};

void tst_ViewFormEmailNotify::loadAndSelectionWait()
{
    Mailbox m;
    QVERIFY(m.view.detail);
    m.view.LoadData();
    QCOMPARE(m.host().viewWaits, QList<Wait>{Wait(Enums::RC_FormData, true)});
    QCOMPARE(m.sent(Enums::RC_FormData), QStringList{listSection.arg(QString()) + "|||" + m.card(QString())});
    QCOMPARE(m.table()->rowCount(), 3);
    QCOMPARE(m.currentId(), 1);
    // The card part of the same request was the record the list settled on.
    QCOMPARE(m.view.detail->recId, 1);
    QCOMPARE(m.host().requests.size(), 1);

    // A selection: the card of the record, waiting.
    m.table()->selectRow(1);
    QCOMPARE(m.view.recId, 2);
    QCOMPARE(m.view.prevRecId, 1);
    QCOMPARE(m.sent(Enums::RC_FormData).last(), m.card(QStringLiteral("2")));
    QCOMPARE(m.host().viewWaits.last(), Wait(Enums::RC_FormData, true));

    // Loading at a record: the list is asked for its page.
    m.view.LoadData(3);
    QCOMPARE(m.sent(Enums::RC_FormData).last(),
             listSection.arg(QStringLiteral("100||,3||.-1")) + "|||" + m.card(QString()));
    QCOMPARE(m.currentId(), 3);
    QCOMPARE(m.view.detail->recId, 3);
    QVERIFY(!m.host().progressShown);
}

// A panel's initial link value is resolved first; its answer loads the list.
void tst_ViewFormEmailNotify::filterDefaultsAskFirst()
{
    FormFilterFixture x;
    QVERIFY(x.addEmailEntry(FormFilterFixture::Title, 0));
    QVERIFY(x.addEmailEntry(FormFilterFixture::Owner, 1));
    for (const omFormEmailField::Ptr &entry : x.email->fields)
        entry->inList = entry->id == FormFilterFixture::Title;
    static_cast<omFormEmailObjField *>(omFormEmailNotify::fieldById(x.email, FormFilterFixture::Owner).data())
        ->filterInitial = QStringLiteral("Bob");
    viewFormEmailNotify view(&x.f.host, x.email);
    x.f.host.host(view);
    view.LoadData();
    QCOMPARE(x.f.host.viewWaits,
             (QList<Wait>{Wait(Enums::RC_FilterInit, true), Wait(Enums::RC_FormData, true)}));
    QCOMPARE(x.f.host.sentPayloads(Enums::RC_FilterInit).size(), 1);
    const QString list = x.f.host.sentPayloads(Enums::RC_FormData).value(0);
    // Bob's record as the panel's item.
    QVERIFY2(list.contains(QStringLiteral("||;10||,7||.")), qPrintable(list));
    // Later loads ask for nothing first.
    view.LoadData();
    QCOMPARE(x.f.host.sentPayloads(Enums::RC_FilterInit).size(), 1);
}

// A hint of the list goes to the main window without the wait; its answer
// shows for this form's object only.
void tst_ViewFormEmailNotify::listRequestsGoOnWithoutTheWait()
{
    Mailbox m;
    m.view.resize(800, 400);
    m.view.show();
    m.view.LoadData();
    auto *button = qobject_cast<QPushButton *>(m.table()->cellWidget(0, 5));
    QVERIFY(button);
    auto *hint = m.view.list->findChild<hintWidget *>();
    QVERIFY(hint);
    QVERIFY(hint->isHidden());
    const int before = m.host().requests.size();
    emit button->pressed();
    QCOMPARE(m.host().requests.size(), before + 1);
    QCOMPARE(m.host().requests.last().first, int(Enums::RC_Hint));
    QCOMPARE(m.host().viewWaits.last(), Wait(Enums::RC_Hint, false));
    // The engine's answer came back through the view.
    QVERIFY(!hint->isHidden());

    hint->hide();
    m.view.HandleAnswer(Enums::RC_Hint, "99||;Other object");
    QVERIFY(hint->isHidden());
    m.view.HandleAnswer(Enums::RC_Hint, "1||;Mine");
    QVERIFY(!hint->isHidden());
}

// A form without tabs has no card: the list alone is asked for, and a
// selection asks nothing.
void tst_ViewFormEmailNotify::withoutCard()
{
    EmailListFixture fixture;
    viewFormEmailNotify view(&fixture.f.host, fixture.form);
    fixture.f.host.host(view);
    QVERIFY(!view.detail);
    view.LoadData();
    QCOMPARE(fixture.f.host.sentPayloads(Enums::RC_FormData), QStringList{listSection.arg(QString())});
    view.list->findChild<QTableWidget *>(QStringLiteral("tbl_List"))->selectRow(2);
    QCOMPARE(view.recId, 3);
    QCOMPARE(fixture.f.host.requests.size(), 1);
}

void tst_ViewFormEmailNotify::answers()
{
    Mailbox m;
    m.view.LoadData();
    m.table()->selectRow(1);
    int before = m.host().requests.size();

    // A refused deletion only ends the wait.
    const int waits = m.host().waitsEnded;
    m.view.HandleAnswer(Enums::RC_DeleteRecords, "refused");
    QCOMPARE(m.host().waitsEnded, waits + 1);
    QCOMPARE(m.host().requests.size(), before);

    // A saved SMS result: the card is asked for again.
    m.view.HandleAnswer(Enums::RC_SaveValues, QByteArray());
    QCOMPARE(m.sent(Enums::RC_FormData, before), QStringList{m.card(QStringLiteral("2"))});
    QCOMPARE(m.host().viewWaits.last(), Wait(Enums::RC_FormData, true));

    // A deletion done: the card cleared, the list reloaded at the previous record.
    before = m.host().requests.size();
    m.view.HandleAnswer(Enums::RC_DeleteRecords, QByteArray());
    QCOMPARE(m.sent(Enums::RC_FormData, before),
             QStringList{listSection.arg(QStringLiteral("100||,1||.-1")) + "|||" + m.card(QString())});
    QCOMPARE(m.currentId(), 1);

    // A change notice enables Refresh.
    auto *refresh = m.view.list->findChild<QWidget *>(QStringLiteral("btn_Refresh"));
    QVERIFY(!refresh->isEnabled());
    m.view.HandleAnswer(Enums::RC_ChangeNotice, QByteArray());
    QVERIFY(refresh->isEnabled());
}

// A remote project: the answers come later and in order; a lost one hides
// the progress and leaves the rows.
void tst_ViewFormEmailNotify::remoteOrderAndFailure()
{
    Mailbox m;
    RemoteSimRoad road(m.host());
    m.view.LoadData();
    QCOMPARE(road.pending(), 1);
    QVERIFY(m.host().progressShown);
    QCOMPARE(m.table()->rowCount(), 0);
    QVERIFY(road.deliverNext());
    QCOMPARE(m.table()->rowCount(), 3);
    QCOMPARE(m.view.detail->recId, 1);
    QVERIFY(!m.host().progressShown);

    m.table()->selectRow(2);
    QVERIFY(m.host().progressShown);
    QCOMPARE(road.pending(), 1);
    QVERIFY(road.timeOutNext());
    QVERIFY(!m.host().progressShown);
    QCOMPARE(m.table()->rowCount(), 3);
    QCOMPARE(m.view.loadStep, 0);
}

void tst_ViewFormEmailNotify::deletion_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("asked, yes") << true << true << true;
    QTest::newRow("asked, no") << true << false << false;
    QTest::newRow("not asked") << false << false << true;
}

// The record and its folder go; the folder only after the engine deleted.
void tst_ViewFormEmailNotify::deletion()
{
    QFETCH(bool, confirm);
    QFETCH(bool, answer);
    QFETCH(bool, deleted);
    TempTrash trash;
    QVERIFY(trash.isValid());
    Mailbox m;
    QVERIFY(m.fixture.f.writeRecordFile(Mails, 2, QStringLiteral("a.txt")));
    m.view.LoadData();
    m.table()->selectRow(1);
    m.host().questionAnswer = answer;
    const int before = m.host().requests.size();
    m.view.deleteRecord(Mails, 2, confirm);
    QCOMPARE(m.host().questionsAsked, confirm ? 1 : 0);
    if (confirm)
        QCOMPARE(m.host().titles.last(), QString("Record deletion"));
    if (!deleted) {
        QCOMPARE(m.host().requests.size(), before);
        QVERIFY(QFileInfo::exists(m.fixture.f.recordFolder(Mails, 2)));
        return;
    }
    QCOMPARE(m.sent(Enums::RC_DeleteRecords, before), QStringList{"1||;t1||;2||;||;Offer||;"});
    QCOMPARE(m.host().viewWaits.at(m.host().viewWaits.size() - 2), Wait(Enums::RC_DeleteRecords, true));
    QCOMPARE(m.db("SELECT f0 FROM t1 ORDER BY f0"), (QStringList{"1", "3"}));
    QVERIFY(!QFileInfo::exists(m.fixture.f.recordFolder(Mails, 2)));
    QCOMPARE(trash.trashedNames(), QStringList{"2"});
    // Reloaded at the record selected before.
    QCOMPARE(m.table()->rowCount(), 2);
    QCOMPARE(m.currentId(), 1);
}

void tst_ViewFormEmailNotify::refusedDeletionKeepsTheFolder()
{
    TempTrash trash;
    Mailbox m;
    QVERIFY(m.fixture.f.writeRecordFile(Mails, 2, QStringLiteral("a.txt")));
    m.view.LoadData();
    m.table()->selectRow(1);
    RemoteSimRoad road(m.host());
    m.view.deleteRecord(Mails, 2, false);
    // Nothing moves before the answer, and nothing after a refusal.
    QVERIFY(QFileInfo::exists(m.fixture.f.recordFolder(Mails, 2)));
    Enums::RCode code;
    QByteArray payload;
    QVERIFY(road.takeNext(&code, &payload));
    QCOMPARE(code, Enums::RC_DeleteRecords);
    m.host().Response(Enums::RC_DeleteRecords, QByteArray("There are references"));
    QVERIFY(QFileInfo::exists(m.fixture.f.recordFile(Mails, 2, QStringLiteral("a.txt"))));
    QVERIFY(trash.trashedNames().isEmpty());
    QCOMPARE(road.pending(), 0);
}

void tst_ViewFormEmailNotify::cardsOpenOnlyWithEditTabs()
{
    Mailbox m([](EmailListFixture &f) { f.form->buttons = {1, 3, 4}; });
    m.view.LoadData();
    QSignalSpy opened(&m.view, SIGNAL(OpenModal(int, int, int, QList<int>, int, bool, int, int, bool,
                                                 QHash<int, QString>)));
    emit m.table()->itemDoubleClicked(m.table()->item(1, 0));
    QCOMPARE(opened.size(), 1);
    const QList<QVariant> card = opened.first();
    QCOMPARE(card.mid(0, 3), (QList<QVariant>{300, Mails, 2}));
    QCOMPARE(card.at(3).value<QList<int>>(), QList<int>{1});
    QCOMPARE(card.mid(4, 3), (QList<QVariant>{1, false, -1}));
    m.fixture.form->editTabs.clear();
    emit m.table()->itemDoubleClicked(m.table()->item(1, 0));
    m.view.editClicked(2);
    QCOMPARE(opened.size(), 1);
}

void tst_ViewFormEmailNotify::renameAndDelete_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("internet");
    QTest::addColumn<QStringList>("renameCalls");
    QTest::addColumn<QStringList>("deleteCalls");
    QTest::newRow("local: the folder is the store") << true << false << QStringList() << QStringList();
    QTest::newRow("over the Internet") << false << true << QStringList{"upload 1 2 a.pdf"}
                                       << QStringList{"delete 1 2 old.pdf"};
}

// A rename or deletion on the card writes the file field once the store
// has done it; a refusal keeps the value.
void tst_ViewFormEmailNotify::renameAndDelete()
{
    QFETCH(bool, local);
    QFETCH(bool, internet);
    QFETCH(QStringList, renameCalls);
    QFETCH(QStringList, deleteCalls);
    Mailbox m;
    FakeFileStore store(m.host(), recordFileRules::filesFolder(&m.host()));
    QVERIFY(store.isValid());
    QVERIFY(store.put(Mails, 2, QStringLiteral("old.pdf"), "x"));
    m.host().fileStore = &store;
    QVERIFY(m.fixture.f.writeRecordFile(Mails, 2, QStringLiteral("a.pdf")));
    m.view.LoadData();
    m.table()->selectRow(1);
    m.host().local = local;
    m.host().internet = internet;

    int before = m.host().requests.size();
    emit m.view.detail->RenameFile(Doc, QStringLiteral("a.pdf"));
    QCOMPARE(store.calls, renameCalls);
    store.deliverAll();
    QCOMPARE(m.sent(Enums::RC_EditRecord, before), QStringList{"1||;t1||;9||,a.pdf||;||;Offer||;2"});
    QCOMPARE(m.host().viewWaits.last(), Wait(Enums::RC_EditRecord, true));
    if (local)
        QCOMPARE(m.db("SELECT f9 FROM t1 WHERE f0 = 2"), QStringList{"a.pdf"});

    store.calls.clear();
    before = m.host().requests.size();
    emit m.view.detail->DelFile(Doc, QStringLiteral("old.pdf"));
    QCOMPARE(store.calls, deleteCalls);
    store.deliverAll();
    QCOMPARE(m.sent(Enums::RC_EditRecord, before), QStringList{"1||;t1||;9||,||;||;Offer||;2"});
    if (local)
        QCOMPARE(m.db("SELECT f9 FROM t1 WHERE f0 = 2"), QStringList{""});

    if (local)
        return;
    // A store that refuses: the value stays.
    store.failing << "upload";
    before = m.host().requests.size();
    emit m.view.detail->RenameFile(Doc, QStringLiteral("a.pdf"));
    store.deliverAll();
    QCOMPARE(m.sent(Enums::RC_EditRecord, before), QStringList());
    m.view.RenameDeleteFileReady(false);
    QCOMPARE(m.sent(Enums::RC_EditRecord, before), QStringList());
}

// A file of the card's record changed after the selection moved on: it goes
// to the cloud disk under that record; locally with the own store nothing is
// sent and the progress goes.
void tst_ViewFormEmailNotify::changedFileOnTheCloudDisk()
{
    Mailbox m;
    FakeFileStore store(m.host(), recordFileRules::filesFolder(&m.host()));
    m.host().fileStore = &store;
    QVERIFY(m.fixture.f.writeRecordFile(Mails, 1, QStringLiteral("a.txt")));
    m.view.LoadData();
    m.table()->selectRow(2);
    const QString path = m.fixture.f.recordFile(Mails, 1, QStringLiteral("a.txt"));
    emit m.view.detail->FileChanged(path, 1);
    QCOMPARE(store.calls, QStringList());
    QCOMPARE(m.host().progressTexts.last(), QString("Updating file a.txt"));
    QVERIFY(!m.host().progressShown);

    m.host().storage = 2;
    emit m.view.detail->FileChanged(path, 1);
    QCOMPARE(store.calls, QStringList{"cloudPut 1 1 a.txt"});
    QVERIFY(m.host().progressShown);
}

void tst_ViewFormEmailNotify::downloadsGoThroughTheStorage()
{
    Mailbox m;
    FakeFileStore store(m.host(), recordFileRules::filesFolder(&m.host()));
    m.host().fileStore = &store;
    m.view.LoadData();
    emit m.view.detail->DownloadFiles({"1|||1|||a.txt"}, false);
    QCOMPARE(m.view.fileRequester.data(), static_cast<QObject *>(m.view.detail));
    QCOMPARE(store.calls.size(), 1);
    // Another storage kind transfers nothing.
    m.host().storage = 3;
    emit m.view.detail->DownloadFiles({"1|||1|||a.txt"}, true);
    QCOMPARE(store.calls.size(), 1);
}

QTEST_MAIN(tst_ViewFormEmailNotify)
#include "tst_viewformemailnotify.moc"

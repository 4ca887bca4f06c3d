/*
 * Checks a dialog that lists journal notices in a table. notice() builds the JSON that
 * changeJournal takes in, open() passes the journal's entries to the dialog, and rows() reads the
 * table back as text for comparison. The main test covers sorting by time and turning action codes
 * into words; the others cover an empty journal and closing.
 */
#include "projects/modalnetworkjournal.h"

#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// The action is inserted without added quotes, so the caller decides its JSON type: "\"10\"" makes
// a text, 9 a number. The values are not escaped and must not contain quotes or backslashes.
QByteArray notice(const char *time, const QByteArray &action, const char *user, const char *record)
{
    return QByteArray(R"({"time":")") + time + R"(","objId":"12","recKey":")" + record + R"(","action":)" + action
           + R"(,"user":")" + user + R"("})";
}

QList<QStringList> rows(QTableWidget *table)
{
    QList<QStringList> all;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << (table->item(row, column) ? table->item(row, column)->text() : QStringLiteral("<none>"));
        all << cells;
    }
    return all;
}
} // namespace

class tst_modalNetworkJournal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { vekoInitResources(); }
    void init();
    void cleanup();
    void newestFirstEqualTimesInArrivalOrder();
    void emptyJournalEmptyTable();
    void closeDeletes();

private:
    modalNetworkJournal *open(const changeJournal &journal);

    TempHome home;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<usefulFunctions> functions;
    QPointer<modalNetworkJournal> dialog;
};

void tst_modalNetworkJournal::init()
{
    host = std::make_unique<FakeHost>();
    functions = std::make_unique<usefulFunctions>();
}

void tst_modalNetworkJournal::cleanup()
{
    // The dialog is deleted while the host still exists; after closeDeletes the pointer is already
    // null.
    delete dialog.data();
    functions.reset();
    host.reset();
}

modalNetworkJournal *tst_modalNetworkJournal::open(const changeJournal &journal)
{
    dialog = new modalNetworkJournal(journal.all(), host.get());
    dialog->show();
    return dialog.data();
}

void tst_modalNetworkJournal::newestFirstEqualTimesInArrivalOrder()
{
    changeJournal journal;
    // Added in the order r1, r2, r3, r4 and expected as r2, r1, r3, r4: the latest time comes
    // first, and the two notices of 10:01 keep the order in which they arrived.
    QVERIFY(journal.add(notice("10:01", "\"10\"", "anna", "r1")));
    // The code "42" has no name to show, so the table gives "(?)" and still keeps the row.
    QVERIFY(journal.add(notice("10:02", "\"42\"", "boris", "r2")));
    QVERIFY(journal.add(notice("10:01", "\"105\"", "clara", "r3")));
    QVERIFY(journal.add(notice("09:59", "9", "dana", "r4")));
    open(journal);
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Journal"));
    QVERIFY(table);
    const QList<QStringList> expected{
        {"10:02", "(?)", "boris", "r2"},
        {"10:01", "Editing", "anna", "r1"},
        {"10:01", "RC_ClientGoodbye", "clara", "r3"},
        // A JSON number is no decimal text: the action reads 0.
        {"09:59", "(?)", "dana", "r4"},
    };
    QCOMPARE(rows(table), expected);
    // One column more than rows() reads: the fifth has an empty header and is one pixel wide.
    QCOMPARE(table->columnCount(), 5);
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QString());
    QCOMPARE(table->columnWidth(4), 1);
    QStringList headers;
    for (int column = 0; column < 4; ++column)
        headers << table->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, QStringList({"Time", "Action", "User", "Record"}));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Journal"));
}

void tst_modalNetworkJournal::emptyJournalEmptyTable()
{
    // The temporary journal lasts until open() returns, and the dialog gets the entries by then.
    open(changeJournal());
    QCOMPARE(dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Journal"))->rowCount(), 0);
}

void tst_modalNetworkJournal::closeDeletes()
{
    changeJournal journal;
    QVERIFY(journal.add(notice("10:01", "\"10\"", "anna", "r1")));
    open(journal);
    dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Close"))->click();
    // Polled because the dialog is deleted by the event loop some time after the click.
    QTRY_VERIFY(dialog.isNull());
}

QTEST_MAIN(tst_modalNetworkJournal)
#include "tst_modalnetworkjournal.moc"

// The real dialogs behind the record windows' seams, made by the main window:
// the record picker of a pane's link filter loads through the main window's
// road and hands its choice back; the rename dialog gives the typed name.
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "runtime/card/carddialogs.h"
#include "runtime/controls/ctrlobjset.h"
#include "runtime/recordfiles/recordfiledialogs.h"
#include "runtime/pane/formsdi.h"
#include "runtime/picker/formselect.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

class tst_RecordDialogs : public QObject
{
    Q_OBJECT
private slots:
    void filterPickerThroughTheMainWindow();
    void cardPickerMarksTheRecordAndHandsItBack();
    void renameAsksTheName_data();
    void renameAsksTheName();
};

namespace {
// A started main window on a small project: Orders (12) has a link field, also numbered 12, to
// Clients (40). Tests must check ready and window before using anything else.
struct Orders
{
    Orders()
    {
        omObject *clients = project.addObject(40, QStringLiteral("Clients"));
        project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        omObject *orders = project.addObject(12, QStringLiteral("Orders"));
        project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
        omObjLinkField *client = project.addLink(orders, 12, 40, QStringLiteral("Client"));
        // Gives the link a filter, the one whose chooser the pane test clicks.
        client->filter = 1;
        // The steps depend on each other and stop at the first failure: rows need tables. Order 1
        // stores 1 in f12, which is Ann's f0, so Bob is never the value already linked.
        ready = project.writeStructure() && project.createTables()
                && FixtureProject::exec(project.db(), "INSERT INTO t40 (f0, f1) VALUES (1, 'Ann'), (2, 'Bob')")
                && FixtureProject::exec(project.db(), "INSERT INTO t12 (f0, f1, f12) VALUES (1, 'Order 1', 1)");
        // The setting must be written before the start, since the window opens the project named
        // there.
        fixture.setIni(QStringLiteral("DB"), project.name);
        window = fixture.start();
    }

    // Members are built in this order and destroyed in reverse, so the fixture exists before the
    // project and outlives it.
    MainWindowFixture fixture;
    FixtureProject project{QStringLiteral("Shop")};
    MainWindow *window = nullptr;
    bool ready = false;
};

} // namespace

// Clicks the filter's icon in the Orders pane, picks Bob in the real picker and checks that the
// chooser took over both his id and his name.
void tst_RecordDialogs::filterPickerThroughTheMainWindow()
{
    Orders shop;
    QVERIFY(shop.ready && shop.window);
    shop.window->openSdiForm(12, 1, QString(), false);
    auto *pane = shop.window->findChild<formSdi *>(QStringLiteral("formSdi_12"));
    QVERIFY(pane);
    ctrlObjSet *chooser = nullptr;
    // The pane may hold several choosers; the one wanted carries the link field's number.
    for (ctrlObjSet *each : pane->findChildren<ctrlObjSet *>())
        if (each->sn == 12)
            chooser = each;
    QVERIFY(chooser);

    QString pickerName;
    QStringList listed;
    // Each early return of 0 rejects the dialog when something is missing; the checks after the
    // click then fail instead of the handler crashing.
    shop.fixture.interaction.expectDialog([&](QDialog *dialog) {
        auto *picker = qobject_cast<formSelect *>(dialog);
        if (!picker)
            return 0;
        pickerName = picker->objectName();
        auto *table = picker->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
        if (!table)
            return 0;
        // The page came back through the main window to the picker.
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (table->item(row, column) && !table->item(row, column)->text().isEmpty())
                    listed << table->item(row, column)->text();
        // Bob's row is searched by text, so the test does not depend on how the list is sorted; -1
        // means he was not listed.
        int bob = -1;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (table->item(row, column) && table->item(row, column)->text() == QLatin1String("Bob"))
                    bob = row;
        if (bob < 0)
            return 0;
        table->selectRow(bob);
        QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
        return picker->result();
    });
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("obj_icon")), Qt::LeftButton);
    QVERIFY(shop.fixture.interaction.allUsed());
    // The name carries the id of the linked object, 40, not that of the pane, 12.
    QCOMPARE(pickerName, QStringLiteral("formSelect_40"));
    QVERIFY2(listed.contains(QStringLiteral("Ann")) && listed.contains(QStringLiteral("Bob")),
             qPrintable(listed.join(',')));
    // 2 is the f0 Bob was inserted with.
    QCOMPARE(chooser->recordId, 2);
    QCOMPARE(chooser->text, QStringLiteral("Bob"));
    // The picker is gone with its dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An object released with deleteLater lives until its deferred delete is handled; without
    // forcing that above, the picker could still be found here.
    QVERIFY(shop.window->findChildren<formSelect *>().isEmpty());
}

// Calls the picker maker directly, without a card. Record 2 is passed as the current one and the
// handler only presses OK, so getting Bob back proves that his row was marked.
void tst_RecordDialogs::cardPickerMarksTheRecordAndHandsItBack()
{
    Orders shop;
    QVERIFY(shop.ready && shop.window);
    const auto &make = cardDialogs::current().makePicker;
    QVERIFY(make);
    omObject *clients = shop.window->host->objById(40);
    QVERIFY(clients);
    // 12 is the link field the choice is for and 2 the record it holds now; both numbers come back
    // in the signal.
    cardRecordPicker *picker = make(shop.window->host, clients, 12, 2, {}, shop.window);
    QVERIFY(picker);
    // The cast shows that the maker supplies the real picker dialog and not a substitute.
    auto *dialog = qobject_cast<formSelect *>(picker->dialog());
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("formSelect_40"));
    // The spy has to be connected before the picker runs, or the signal would be missed.
    QSignalSpy chosen(picker, &cardRecordPicker::SelectOne);
    // The rows are counted straight after this call, so loading must be finished when it returns.
    picker->loadData();
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    // The record the card holds is the marked one.
    shop.fixture.interaction.expectDialog([&](QDialog *shown) {
        QTest::mouseClick(shown->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
        return shown->result();
    });
    picker->run();
    QCOMPARE(chosen.size(), 1);
    // The signal's arguments are the field number, the record id and the text to show.
    QCOMPARE(chosen.at(0).at(0).toInt(), 12);
    QCOMPARE(chosen.at(0).at(1).toInt(), 2);
    QCOMPARE(chosen.at(0).at(2).toString(), QStringLiteral("Bob"));
    // A host that is not a main window's gives no picker.
    QVERIFY(!make(nullptr, clients, 12, 2, {}, shop.window));
}

void tst_RecordDialogs::renameAsksTheName_data()
{
    // save decides which button the handler presses; named is the expected return value and
    // newName the expected output string, empty after a cancel.
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("newName");
    QTest::newRow("saved") << true << true << QStringLiteral("invoice");
    QTest::newRow("cancelled") << false << false << QString();
}

void tst_RecordDialogs::renameAsksTheName()
{
    QFETCH(bool, save);
    QFETCH(bool, named);
    QFETCH(QString, newName);
    Orders shop;
    QVERIFY(shop.ready && shop.window);
    // The function in use is taken from the current set of dialogs, so the test runs what the main
    // window installed there.
    const auto &ask = recordFileDialogs::current().askName;
    QVERIFY(ask);
    QString shownName;
    shop.fixture.interaction.expectDialog([&](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("editName"));
        if (!edit)
            return 0;
        // Read before any typing, to check that the dialog offers the present name without its
        // extension.
        shownName = edit->text();
        if (!save)
            return int(QDialog::Rejected);
        // Typed keys are added to what the field holds, so the old name must be cleared first.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("invoice"));
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        return dialog->result();
    });
    QString chosen;
    // The return value says whether a name was given; the name itself comes back through the last
    // argument.
    QCOMPARE(ask(shop.window->host, QStringLiteral("scan"), QStringLiteral("/p/_files/12/1/scan.png"), shop.window,
                 chosen),
             named);
    QCOMPARE(shownName, QStringLiteral("scan"));
    QCOMPARE(chosen, newName);
}

QTEST_MAIN(tst_RecordDialogs)
#include "tst_recorddialogs.moc"

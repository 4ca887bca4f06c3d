// The object pane made by the main window on a fixture project: the real
// road from opening the pane to a deleted record.
#include "app/formwindowfactory.h"
#include "app/mainwindow.h"
#include "core/enums.h"
#include "core/settings.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/office/fakeword.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QMessageBox>
#include <QDir>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Records every request of an object pane the main window puts into its
// main area, in the order they are emitted: the recorder is connected
// before the window's own road, whose local answers come inside the emit.
class PaneTap : public QObject
{
public:
    // The filter sits on the widget that holds the main layout, because a pane put into that
    // layout becomes this widget's child and so raises ChildAdded.
    PaneTap(MainWindow *w) : window(w) { window->ui->mainLayout->parentWidget()->installEventFilter(this); }

    QStringList requests;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            // The cast succeeds only for a finished pane that is moved in. A widget still under
            // construction is not yet a formSdi when ChildAdded is sent.
            auto *pane = qobject_cast<formSdi *>(static_cast<QChildEvent *>(event)->child());
            // A pane that is put in again raises another ChildAdded; without this check its
            // requests would be recorded twice.
            if (pane && !tapped.contains(pane)) {
                tapped << pane;
                const char *signal = SIGNAL(RequestData(Enums::RCode, QByteArray));
                const char *slot = SLOT(sendRequest(Enums::RCode, QByteArray));
                // Qt calls slots in the order they were connected, so the window's connection is
                // taken off and made again behind the recorder. Otherwise the list request, which
                // is sent while the lookup is being answered, would be recorded before the lookup
                // itself.
                QObject::disconnect(pane, signal, window, slot);
                connect(pane, &formSdi::RequestData, this, [this](Enums::RCode code, const QByteArray &data) {
                    requests << QStringLiteral("%1:%2").arg(int(code)).arg(QString::fromUtf8(data));
                });
                QObject::connect(pane, signal, window, slot);
            }
        }
        // The event is only watched and goes on to the base class, so the widget still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow *window;
    // The pointers serve only for the comparison above and are not followed, so a pane deleted
    // later does no harm here.
    QList<QObject *> tapped;
};

// The record id is kept in the first cell's user data. A missing cell, also that of current row
// -1, gives -2, which differs from each real id and from the -1 used for no record.
int rowId(QTableWidget *table, int row)
{
    return table->item(row, 0) ? table->item(row, 0)->data(Qt::UserRole).toInt() : -2;
}

// The splitter table stored in a project's ini file.
QHash<QString, QByteArray> storedSplitters(const QString &iniPath)
{
    // A Settings object of its own reads the file afresh, so the result is what was really written
    // and not what the window holds in memory.
    Settings settings;
    settings.readWindowStates(iniPath);
    return settings.splitterStates;
}

} // namespace

class tst_FormSdiMaker : public QObject
{
    Q_OBJECT
private slots:
    void openLoadSelectDelete();
    void cardOperationMakesADocument();
};

void tst_FormSdiMaker::openLoadSelectDelete()
{
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    omObject *clients = project.addObject(40, QStringLiteral("Clients"));
    project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    // Field 7 of Clients and field 12 of Orders point at each other's object, and backlinkFieldId
    // below ties the two together. Deleting an order therefore has to change the client as well.
    project.addLink(clients, 7, 12, QStringLiteral("Last order"));
    omObject *orders = project.addObject(12, QStringLiteral("Orders"));
    project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"))->filter = 1;
    omObjLinkField *client = project.addLink(orders, 12, 40, QStringLiteral("Client"));
    client->backlinkFieldId = 7;
    client->filter = 1;
    // The filter starts with a name, not an id. The pane must first ask which client Ann is before
    // it can request the list.
    client->filterInitial = QStringLiteral("Ann");
    orders->sortField = -1;
    QVERIFY(project.writeStructure() && project.createTables());
    // Ann's last order is record 3, the one deleted later; Bob's -1 stands for no order.
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t40 (f0, f1, f7) VALUES (1, 'Ann', 3), (2, 'Bob', -1)"));
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t12 (f0, f1, f12) VALUES (1, 'Order 1', 1), "
                                               "(2, 'Order 2', 2), (3, 'Order 3', 1), (4, 'Order 4', 1)"));
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QVERIFY(window);
    PaneTap tap(window);

    // Opens the Orders pane at record 3, which passes the filter: orders 1, 3 and 4 are Ann's and
    // only order 2 is Bob's.
    window->openSdiForm(12, 3, QString(), false);
    auto *pane = window->findChild<formSdi *>(QStringLiteral("formSdi_12"));
    QVERIFY(pane);
    QVERIFY(pane->isVisible());
    // The lookup first; the list and the card follow its answer, still
    // locating the record the pane was opened with.
    QCOMPARE(tap.requests,
             (QStringList{"8:12;40;1;Ann",
                          "4:12||;L||;t12||;12||.0||:12||.1||:12||.12||,40||.1||;10||,12||.1||:100||,3||.-1||;500||,0||;"
                          "|||12||;D||;||;12||.1||:12||.12||,40||.1||:12||.12"}));
    auto *table = pane->list()->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE((QList<int>{rowId(table, 0), rowId(table, 1), rowId(table, 2)}), (QList<int>{1, 3, 4}));
    // Record 3 is current and not the first row, so the id given on opening has survived the
    // lookup.
    QCOMPARE(rowId(table, table->currentRow()), 3);
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 3"));

    // Cleared so that the next comparison sees only what the selection causes: a single request
    // for record 4's card, and none for the list.
    tap.requests.clear();
    table->selectRow(2);
    QCOMPARE(tap.requests, QStringList{"4:12||;D||;4||;12||.1||:12||.12||,40||.1||:12||.12"});
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 4"));
    // Back to record 3, so that the record deleted next is the current one and the pane has to
    // choose another.
    table->selectRow(1);
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 3"));

    tap.requests.clear();
    // The answer Yes must be waiting before the emit, because the question is asked within it.
    fixture.interaction.expect(QMessageBox::Yes);
    emit pane->list()->DeleteRecord(3, true);
    QVERIFY(fixture.interaction.allUsed());
    // Only the first request is compared; others may follow to refresh the pane. If none was
    // recorded, value(0) gives an empty string and the check fails cleanly.
    QCOMPARE(tap.requests.value(0), QString("11:12||;t12||;3||;40:7:12||;Order 3||;"));
    QCOMPARE(FixtureProject::rows(project.db(), "SELECT f0 FROM t12 ORDER BY f0"), (QStringList{"1", "2", "4"}));
    // Ann's link to the deleted order is reset to -1, the effect of the 40:7:12 part in the
    // request.
    QCOMPARE(FixtureProject::rows(project.db(), "SELECT f7 FROM t40 WHERE f0 = 1"), QStringList{"-1"});
    QCOMPARE(table->rowCount(), 2);
    // The filter still holds, so orders 1 and 4 remain and the current row moves to order 1, with
    // the card following it.
    QCOMPARE(rowId(table, table->currentRow()), 1);
    QCOMPARE(pane->card()->fieldEditorText(1), QString("Order 1"));

    // Taken out of the main area: the splitters go to the project's ini.
    window->closeFormWindows(false);
    const QString iniPath = window->projectIniPath();
    const QHash<QString, QByteArray> saved = storedSplitters(iniPath);
    QVERIFY(!saved.value("formSdi_12_splitterList_Detail").isEmpty());
    QVERIFY(!saved.value("formSdi_12_splitterListFilter").isEmpty());

    // Not while the main window closes.
    window->openSdiForm(12, -1, QString(), false);
    pane = window->findChild<formSdi *>(QStringLiteral("formSdi_12"));
    QVERIFY(pane);
    auto *splitter = pane->findChild<QSplitter *>(QStringLiteral("splitterList_Detail"));
    // The splitter is moved to a state that differs from the saved one, which the next line
    // confirms. Without that the last comparison would hold even if closing had written the state
    // again.
    splitter->setSizes({splitter->width() - 40, 40});
    QVERIFY(splitter->saveState() != saved.value("formSdi_12_splitterList_Detail"));
    fixture.closeWindow();
    QCOMPARE(storedSplitters(iniPath).value("formSdi_12_splitterList_Detail"),
             saved.value("formSdi_12_splitterList_Detail"));
}

void tst_FormSdiMaker::cardOperationMakesADocument()
{
    // The card's document operation through the main window's own road:
    // the pane's engine is the program's, its record request is answered
    // by the local engine and handed back by the pane's name.
    MainWindowFixture fixture;
    FixtureProject project(QStringLiteral("Shop"));
    omObject *clients = project.addObject(40, QStringLiteral("Clients"));
    project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    clients->tabTitles = QStringLiteral("Main");
    // Operation 30 belongs to object 40. Its id gives the card's button the name macro_30, by
    // which it is found below.
    project.addDocumentOperation(30, QStringLiteral("Offer"), QStringLiteral("Offer.dotx"), false, 40, {1});
    QVERIFY(project.writeStructure() && project.createTables());
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t40 (f0, f1) VALUES (1, 'Ann'), (2, 'Bob')"));
    // The template is put into the folder named after the object's full name inside the project's
    // folder.
    const QString folder = QDir(project.folder()).filePath(clients->fullName());
    QVERIFY(QDir().mkpath(folder));
    QFile templ(QDir(folder).filePath(QStringLiteral("Offer.dotx")));
    QVERIFY(templ.open(QIODevice::WriteOnly) && templ.write("Dear [Name]") > 0);
    // Closing writes the buffered text to disk before the operation reads the template.
    templ.close();
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QVERIFY(window);

    window->openSdiForm(40, 2, QString(), false);
    auto *pane = window->findChild<formSdi *>(QStringLiteral("formSdi_40"));
    QVERIFY(pane);
    QVERIFY(pane->documentEngine());
    // The pane stands on record 2, so [Name] in the template must turn into Bob and not Ann.
    QCOMPARE(pane->currentRecordId(), 2);
    QToolButton *operation = pane->card()->findChild<QToolButton *>(QStringLiteral("macro_30"));
    QVERIFY(operation);
    {
        // The fakes live only within this block. The same click after it finds no Word and takes
        // the other road.
        fakeAutomation automation;
        fakeWord word(automation);
        QTest::mouseClick(operation, Qt::LeftButton);
        QCOMPARE(word.documents.size(), 1);
        QCOMPARE(word.mainText(), QStringLiteral("Dear Bob"));
        QCOMPARE(word.properties.value(QStringLiteral("Visible")), QVariant(true));
        // The engine must be free again after the document is made, or the second click below
        // could not start a new run.
        QVERIFY(!pane->documentEngine()->busy());
    }
    // On Linux there is no Word: its box, and nothing left waiting.
    fixture.interaction.expect(QMessageBox::Ok);
    QTest::mouseClick(operation, Qt::LeftButton);
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(fixture.interaction.boxes().last().text, QStringLiteral("Word is not available on this computer."));
    QVERIFY(!pane->documentEngine()->busy());
}

QTEST_MAIN(tst_FormSdiMaker)
#include "tst_formsdimaker.moc"

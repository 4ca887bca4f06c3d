// The real documents chooser and single-SMS dialog behind the lists' and
// detail cards' seams, and the templates manager behind the structure
// pane's, reached from the real main window on a project of the local
// engine: the pane's Documents button lists the template folder and names
// the chosen template through the list; the detail card's SMS button reads
// the record's phone and gateway, sends through the program's gateway client
// and stores the result in the record; the structure pane's Templates button
// lists an object's folder, opens a Writer template in the office and
// creates new templates in Writer and Excel.
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "app/modaldocuments.h"
#include "app/modalsmsone.h"
#include "designer/structure/sdiobjects.h"
#include "documents/templates/modaltemplatesmanager.h"
#include "model/fields/omsmsfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "runtime/detail/areadetail.h"
#include "runtime/linklists/linkdocumentsdialog.h"
#include "runtime/lists/arealist.h"
#include "runtime/lists/listdialogs.h"
#include "runtime/pane/formsdi.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/office/fakeexcel.h"
#include "tests/support/office/fakeuno.h"
#include "widgets/panelprogress.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Succeeds only when the file opened and all bytes were taken; write() returns -1 on an error,
// which never equals the size. The folder must already exist, because QFile creates no folders. An
// existing file is overwritten.
bool writeFile(const QString &path, const QByteArray &bytes = "template")
{
    // The local QFile flushes and closes as it goes out of scope, so the content is on disk before
    // the caller starts a window that lists the folder.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The office as the test gives it: set once the start-up check has answered,
// or its late answer would take it back.
void officeFound(MainWindow *window)
{
    // The wait keeps processing events while it polls the flag, for at most 30 s, so this call can
    // take long on a slow computer.
    QTest::qWaitFor([window] { return window->officeChecked; }, 30000);
    window->officeSuiteInstalled = true;
}

// The dialog shown, as its exec shows it, for the user's clicks.
bool exposed(QDialog *dialog)
{
    // show() returns at once, whereas exec() would block here until the dialog closed and the
    // handler could never send its clicks. Positions and key focus are usable only once the window
    // is exposed.
    dialog->show();
    return QTest::qWaitForWindowExposed(dialog);
}

// Runs the event loop until `done` holds or 5 s have passed.
template <typename Condition>
bool waitFor(Condition done)
{
    // The condition is tested before the first wait, so one that already holds costs no time.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QTest::qWait(20);
    // Asked once more after the loop: a condition that became true during the last 20 ms wait
    // still counts. `done` is therefore called repeatedly and must have no side effects.
    return done();
}

} // namespace

// Holds no fields: each test builds its own fixture, project and window, so the tests share no
// state through this class and don't depend on their order.
class tst_ListDetailDialogs : public QObject
{
    Q_OBJECT
private slots:
    void documentsButtonOpensTheChooser();
    void linkListChooserTakesTheSubFolder();
    void smsButtonSendsAndStoresTheResult();
    void templatesButtonOpensTheManager();
    // QtTest pairs this with the slot of the same name without "_data": it fills the table, and
    // the test then runs once per row.
    void templateCreatedThroughTheManager_data();
    void templateCreatedThroughTheManager();
};

// Clicks the pane's Documents button twice. The first round picks Letter and follows the choice
// through the list's signal to the message that Writer is missing; the second shows that the same
// chooser is used again.
void tst_ListDetailDialogs::documentsButtonOpensTheChooser()
{
    MainWindowFixture fixture;
    FixtureProject project{QStringLiteral("Shop")};
    omObject *clients = project.addObject(40, QStringLiteral("Clients"));
    project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    QVERIFY(project.writeStructure() && project.createTables());
    // Tables are named after the object id and columns after the field id, so Clients is t40 and
    // Name is f1; f0 holds the record's id. The insert needs the tables createTables() has just
    // made.
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t40 (f0, f1) VALUES (1, 'Ann')"));
    const QDir folder(project.folder());
    QVERIFY(folder.mkdir(QStringLiteral("Clients")));
    QVERIFY(writeFile(folder.filePath("Clients/Letter.ott")));
    QVERIFY(writeFile(folder.filePath("Clients/Invoice.dotx")));
    // Written before start(), so that the window comes up on this project.
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QVERIFY(window);
    officeFound(window);
    // With an office suite but no Word, the two templates must differ: Letter.ott stays selectable
    // and Invoice.dotx is shown grey.
    window->wordVersion = 0;

    window->openSdiForm(40, 1, QString(), false);
    auto *pane = window->findChild<formSdi *>(QStringLiteral("formSdi_40"));
    QVERIFY(pane && pane->list());
    auto *documents = pane->list()->findChild<QToolButton *>(QStringLiteral("btn_Documents"));
    QVERIFY(documents);
    // The spy must be connected before the click, as it records only signals emitted after its
    // creation.
    QSignalSpy asked(pane->list(), &areaList::ExportToOffice);
    QStringList shown;
    QString chooserName;
    // The handler runs inside the later click() and fills the locals it captured by reference; the
    // checks on them come after the click. Returning 0, the value of QDialog::Rejected, gives up
    // on a dialog that isn't the chooser.
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        chooserName = dialog->objectName();
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listDocuments"));
        if (!qobject_cast<modalDocuments *>(dialog) || !list)
            return 0;
        // Folds text and colour into one string per row, so a single comparison covers names,
        // order and greying: Invoice.dotx becomes "Invoice (grey)" and Letter.ott becomes
        // "Letter".
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text() + (list->item(row)->foreground().color() == QColor(Qt::gray) ? " (grey)" : "");
        const QList<QListWidgetItem *> letter = list->findItems(QStringLiteral("Letter"), Qt::MatchExactly);
        if (letter.isEmpty())
            return 0;
        // The selection has to precede the Ok click, since the click takes what is selected at
        // that moment.
        letter.first()->setSelected(true);
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
        return dialog->result();
    });
    // The pane's engine takes the choice; the fixture's computer has no office.
    fixture.interaction.expect(QMessageBox::Ok);
    documents->click();
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(fixture.interaction.boxes().last().text, QStringLiteral("Writer is not available on this computer."));
    QCOMPARE(chooserName, QStringLiteral("modalDocuments"));
    QCOMPARE(shown, (QStringList{"Invoice (grey)", "Letter"}));
    QCOMPARE(asked.size(), 1);
    // The signal carries the file name with its suffix, though the list shows only "Letter".
    QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("Letter.ott"));
    // False after ctrl_Ok; the link list test gets true in the same place after ctrl_PrintSend.
    QCOMPARE(asked.at(0).at(1).toBool(), false);

    // The chooser stays with the list and serves the next click.
    fixture.interaction.expectDialog(int(QDialog::Rejected));
    documents->click();
    QVERIFY(fixture.interaction.allUsed());
    // One chooser under the window after two clicks proves that the second click built no new one.
    QCOMPARE(window->findChildren<modalDocuments *>().size(), 1);
}

// The link list writes its sub-folder before each listing and hears the
// template with it; the chooser goes with the list that owns it.
void tst_ListDetailDialogs::linkListChooserTakesTheSubFolder()
{
    // Calls the link list's chooser factory directly instead of through a list, with a plain
    // QObject as the owner, so the test can decide when the owner dies.
    MainWindowFixture fixture;
    FixtureProject project{QStringLiteral("Shop")};
    omObject *clients = project.addObject(40, QStringLiteral("Clients"));
    project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    QVERIFY(project.addForm(Enums::Form_Link, 7, QStringLiteral("Letters"), 40));
    QVERIFY(project.writeStructure() && project.createTables());
    const QDir folder(project.folder());
    QVERIFY(folder.mkpath(QStringLiteral("Letters/Sub")));
    QVERIFY(writeFile(folder.filePath("Letters/Top.ott")));
    QVERIFY(writeFile(folder.filePath("Letters/Sub/Reminder.ott")));
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QVERIFY(window);
    officeFound(window);
    const auto &make = listDialogs::current().makeLinkDocuments;
    QVERIFY(make);

    // Held in a unique_ptr so it can be destroyed in the middle of the test while the window lives
    // on.
    auto owner = std::make_unique<QObject>();
    linkDocumentsDialog *chooser = make(window->host, clients, window->host->formById(7), owner.get());
    QVERIFY(chooser && chooser->parent() == owner.get());
    QPointer<QWidget> dialog = chooser->widget();
    // The widget's parent is the main window, not the owner. Qt's parent rule alone would thus
    // keep it alive after the owner is gone, which is why the end of the test checks its removal.
    QVERIFY(dialog && dialog->parent() == window);
    // ExportToOffice has two overloads; the SIGNAL text with its parameter types picks one for
    // each spy. A single click must emit both.
    QSignalSpy withFolder(chooser, SIGNAL(ExportToOffice(QString, bool, QString)));
    QSignalSpy plain(chooser, SIGNAL(ExportToOffice(QString, bool)));
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listDocuments"));
    chooser->subDir = QStringLiteral("Sub");
    // The sub-folder is set first, then the list is filled. With "Sub" only
    // Letters/Sub/Reminder.ott appears, and a count of 1 shows that Top.ott from the folder above
    // is left out.
    chooser->fillTemplates();
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Reminder"));
    list->item(0)->setSelected(true);
    QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_PrintSend")), Qt::LeftButton);
    QCOMPARE(withFolder.size(), 1);
    // File name with suffix, true for the PrintSend button, and the sub-folder the listing was
    // made with.
    QCOMPARE(withFolder.at(0), (QList<QVariant>{"Reminder.ott", true, "Sub"}));
    QCOMPARE(plain.size(), 1);
    chooser->subDir.clear();
    // With the sub-folder cleared, the same chooser lists the form's own folder again, so nothing
    // of the previous listing may remain at row 0.
    chooser->fillTemplates();
    QCOMPARE(list->item(0)->text(), QStringLiteral("Top"));

    owner.reset();
    // A deleteLater() posted while the owner is destroyed would wait for the event loop, which
    // isn't running here. Delivering the deferred deletes by hand lets the QPointer below turn
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

// Follows one message from the card's button through the dialog to a local HTTP server and back
// into the record. The server's request list and a direct database query confirm both ends.
void tst_ListDetailDialogs::smsButtonSendsAndStoresTheResult()
{
    FakeHttpServer server;
    QVERIFY(server.start());
    server.setAnswer("/gw03", 200, R"({"send":[{"status":"queued"}]})");
    QStringList builtins;
    for (int i = 1; i <= 10; ++i)
        builtins << QString();
    // Index 2, the third of ten entries, points to the local server, and the gateway record is
    // named gw03. The address ends in "?", and the parameters follow it in the request checked
    // below.
    builtins[2] = server.baseUrl() + QStringLiteral("/gw03?");

    MainWindowFixture fixture;
    FixtureProject project{QStringLiteral("Post")};
    omObject *gateways = project.addObject(24, QStringLiteral("Gateways"));
    project.addField(gateways, Enums::FT_String, 1, QStringLiteral("Name"));
    project.addField(gateways, Enums::FT_String, 2, QStringLiteral("Parameters"));
    project.addField(gateways, Enums::FT_String, 3, QStringLiteral("Password"));
    omObject *clients = project.addObject(12, QStringLiteral("Clients"));
    project.addField(clients, Enums::FT_String, 1, QStringLiteral("Mobile"));
    // A link field stores the id of a record in the other object: f2 = 1 in t12 leads to record 1
    // of t24, whose name is gw03.
    project.addLink(clients, 2, 24, QStringLiteral("Gateway"));
    auto *sms = static_cast<omSMSField *>(project.addField(clients, Enums::FT_Sms, 3, QStringLiteral("Notify")));
    project.addField(clients, Enums::FT_String, 4, QStringLiteral("Body"));
    project.addField(clients, Enums::FT_String, 5, QStringLiteral("Result"));
    // Names in brackets are replaced by the record's values: [Mobile] gives "+7 900" and [Gateway]
    // gives the linked record's name. Text and result are addressed by field id instead, here Body
    // (4) and Result (5). All four are set before the structure is written.
    sms->phone = QStringLiteral("[Mobile]");
    sms->gateway = QStringLiteral("[Gateway]");
    sms->textFid = 4;
    sms->resFid = 5;
    QVERIFY(project.writeStructure() && project.createTables());
    QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t24 (f0, f1, f2, f3) VALUES (1, 'gw03', 'apikey=K', 'pw-9f3k')"));
    // Leaves f5 unset, so a result found there later can come only from the sending.
    QVERIFY(FixtureProject::exec(project.db(),
                                 "INSERT INTO t12 (f0, f1, f2, f4) VALUES (1, '+7 900', 1, 'Hello there')"));
    fixture.setIni(QStringLiteral("DB"), project.name);
    fixture.setIni(QStringLiteral("SmsBuiltIn"), builtins);
    fixture.setIni(QStringLiteral("log"), 1);
    MainWindow *window = fixture.start();
    QVERIFY(window);

    window->openSdiForm(12, 1, QString(), false);
    auto *pane = window->findChild<formSdi *>(QStringLiteral("formSdi_12"));
    QVERIFY(pane && pane->card());
    // The control is named after the field id, 3 being the SMS field Notify.
    QWidget *control = pane->card()->findChild<QWidget *>(QStringLiteral("goto_3"));
    QVERIFY(control);
    auto *button = control->findChild<QPushButton *>(QStringLiteral("obj_Right"));
    QVERIFY(button);
    // The card shows the record's text in the SMS field's line.
    QTRY_COMPARE(control->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QStringLiteral("Hello there"));

    QString phone;
    QString gateway;
    bool sendable = false;
    bool closed = false;
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        if (!qobject_cast<modalSMSOne *>(dialog))
            return 0;
        phone = dialog->findChild<QLineEdit *>(QStringLiteral("linePhone"))->text();
        gateway = dialog->findChild<QLineEdit *>(QStringLiteral("lineGateway"))->text();
        auto *send = dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"));
        // Noted before the click: a disabled button ignores clicks, and this tells that case apart
        // from a sending that failed.
        sendable = send->isEnabled();
        // Connected before the click, so the end of the dialog is noticed even if it comes while
        // the click is still being handled.
        QObject::connect(dialog, &QDialog::finished, [&closed] { closed = true; });
        QTest::mouseClick(send, Qt::LeftButton);
        // The card closes the dialog once the result is stored.
        waitFor([&] { return closed; });
        return dialog->result();
    });
    button->click();
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(phone, QStringLiteral("+7 900"));
    QCOMPARE(gateway, QStringLiteral("gw03"));
    QVERIFY(sendable);
    QVERIFY(closed);
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.first().path, QByteArray("/gw03"));
    // The gateway's own parameters come first, then the number and text, percent-encoded: "+7 900"
    // becomes %2B7%20900. The plus sign must be encoded, because a bare one is commonly read as a
    // space in a query.
    QCOMPARE(server.requests.first().query, QByteArray("apikey=K&to=%2B7%20900&send=Hello%20there"));
    // Read from the database rather than from the card, so it proves that the result was stored.
    // "queued" is the status from the server's JSON answer.
    QCOMPARE(FixtureProject::rows(project.db(), "SELECT f5 FROM t12 WHERE f0 = 1"),
             QStringList{"gw03: queued (The message is accepted for delivery.)"});

    // Debug logging was on all along: the password is in no line of it.
    QFile log(programPath(QStringLiteral("vlog.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    // An empty log would pass the password check without proving anything.
    QVERIFY(!lines.isEmpty());
    QVERIFY(!lines.contains("pw-9f3k"));
}

// The project "Shop" with the object Clients (id 40, one string field
// "Name") and its link form Offers (id 41), the main window on it knowing
// LibreOffice and no Word, the fake office, and the entry of `selected`
// chosen in the structure pane.
struct ClientsStructure {
    // Each early return leaves `ready` false. A constructor can't end the calling test, so a test
    // must check `ready` before it uses the other members, some of which may still be null.
    explicit ClientsStructure(int selected = 40)
    {
        omObject *clients = project.addObject(40, QStringLiteral("Clients"));
        project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        project.addForm(Enums::Form_Link, 41, QStringLiteral("Offers"), 40);
        if (!project.writeStructure() || !project.createTables())
            return;
        fixture.setIni(QStringLiteral("DB"), project.name);
        window = fixture.start();
        if (!window)
            return;
        officeFound(window);
        window->libreOffice = true;
        window->wordVersion = 0;
        automation = std::make_unique<fakeAutomation>();
        office = std::make_unique<fakeUnoOffice>(*automation);
        window->openStruct();
        pane = window->structurePane;
        auto *tree = pane ? pane->findChild<QListWidget *>(QStringLiteral("listObjForm")) : nullptr;
        QListWidgetItem *entry = tree ? sdiObjects::findTreeEntry(tree, selected) : nullptr;
        if (!entry)
            return;
        // Drops whatever the pane selected on opening, so that the wanted entry is the only one
        // chosen.
        tree->clearSelection();
        entry->setSelected(true);
        ready = true;
    }

    // Members are destroyed in reverse order: the fake office goes before the automation it was
    // built on, and the fixture goes last. Keep this order when adding members.
    MainWindowFixture fixture;
    FixtureProject project{QStringLiteral("Shop")};
    MainWindow *window = nullptr;
    std::unique_ptr<fakeAutomation> automation;
    std::unique_ptr<fakeUnoOffice> office;
    sdiObjects *pane = nullptr;
    bool ready = false;
};

// Opens an existing template by double-click and checks how the office was asked to load it, then
// what the structure pane does after the manager closes.
void tst_ListDetailDialogs::templatesButtonOpensTheManager()
{
    ClientsStructure s;
    QVERIFY(s.ready);
    MainWindowFixture &fixture = s.fixture;
    fakeUnoOffice &office = *s.office;
    sdiObjects *pane = s.pane;
    QVERIFY(!pane->templateIds.contains(40));
    // The template comes after the structure was read: only the closing
    // manager's refresh can find it.
    const QDir folder(s.project.folder());
    // Creates Clients and v1 in one step; the sub-folder must appear in the manager's list too,
    // ahead of the template.
    QVERIFY(folder.mkpath(QStringLiteral("Clients/v1")));
    const QString letter = folder.filePath(QStringLiteral("Clients/Letter.ott"));
    QVERIFY(fakeUnoOffice::writeFixture(letter, QStringLiteral("Dear [cName]")));

    QStringList listed;
    // Turns null when the dialog is deleted, which lets the test check that the pane freed it.
    QPointer<QDialog> manager;
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        manager = dialog;
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listTemplates"));
        if (!qobject_cast<modalTemplatesManager *>(dialog) || !list || !exposed(dialog))
            return int(QDialog::Rejected);
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("Letter"), Qt::MatchExactly);
        if (found.isEmpty())
            return int(QDialog::Rejected);
        // visualItemRect() answers in viewport coordinates, so the mouse events go to the viewport
        // and not to the list itself.
        const QPoint at = list->visualItemRect(found.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        return dialog->result();
    });
    QTest::mouseClick(pane->btnTemplates, Qt::LeftButton);
    QVERIFY2(fixture.interaction.allUsed() && fixture.interaction.failures().isEmpty(),
             qPrintable(fixture.interaction.failures().join('\n')));
    QCOMPARE(listed, (QStringList{"v1", "Letter"}));
    QCOMPARE(office.documents.size(), 1);
    QCOMPARE(office.documents.first()->path, letter);
    // Loaded visibly and as the file itself. With AsTemplate=true the office would make a new
    // untitled document from it, and edits wouldn't reach the template.
    QCOMPARE(office.documents.first()->loadProperties, (QStringList{"Hidden=false", "AsTemplate=false"}));
    auto *overlay = s.window->findChild<panelProgress *>();
    QVERIFY(overlay && !overlay->isVisible());
    // The label keeps its title after the overlay is hidden, so it still tells what the overlay
    // was last used for.
    QCOMPARE(overlay->findChild<QLabel *>(QStringLiteral("labelTitle"))->text(), QStringLiteral("Opening Writer"));
    // The pane freed the closed manager and read the folders again.
    QVERIFY(!manager);
    QVERIFY(pane->templateIds.contains(40));
}

// Each row varies the selected entry and the Excel version; these decide the folder, the types
// offered and the file's suffix. Object 40 without Excel gives Clients/Invoice.ott, link form 41
// with version 16 gives Offers/Invoice.xltx.
void tst_ListDetailDialogs::templateCreatedThroughTheManager_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("excelVersion");
    QTest::addColumn<QStringList>("offered"); // the first is taken
    QTest::addColumn<QString>("file");        // in the project folder
    QTest::newRow("Writer, object") << 40 << 0 << QStringList{"LibreOffice Writer", "LibreOffice Calc"}
                                    << "Clients/Invoice.ott";
    QTest::newRow("Excel, link form") << 41 << 16
                                      << QStringList{"Microsoft Excel", "LibreOffice Writer", "LibreOffice Calc"}
                                      << "Offers/Invoice.xltx";
}

void tst_ListDetailDialogs::templateCreatedThroughTheManager()
{
    QFETCH(int, selected);
    QFETCH(int, excelVersion);
    QFETCH(QStringList, offered);
    QFETCH(QString, file);
    ClientsStructure s(selected);
    QVERIFY(s.ready);
    MainWindowFixture &fixture = s.fixture;
    fakeUnoOffice &office = *s.office;
    // Built on the automation owned by `s` and declared after it, so it is destroyed first. It
    // exists in both rows; only excelVersion decides whether Excel is offered.
    fakeExcel excel(*s.automation);
    // Must be set before the manager opens, as the types offered depend on it.
    s.window->excelVersion = excelVersion;
    sdiObjects *pane = s.pane;
    QVERIFY(!pane->templateIds.contains(selected));

    QPointer<QDialog> manager;
    QStringList types;
    // The click on btn_Create opens the second dialog, whose handler runs before this one returns.
    // The expectations are therefore registered in opening order: manager first, then the name and
    // type dialog.
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        manager = dialog;
        if (!qobject_cast<modalTemplatesManager *>(dialog) || !exposed(dialog))
            return int(QDialog::Rejected);
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("btn_Create")), Qt::LeftButton);
        return dialog->result();
    });
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        if (dialog->objectName() != QLatin1String("modalTemplate") || !exposed(dialog))
            return int(QDialog::Rejected);
        auto *box = dialog->findChild<QComboBox *>(QStringLiteral("boxTemplateType"));
        for (int row = 0; row < box->count(); ++row)
            types << box->itemText(row);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("editName")), QStringLiteral("Invoice"));
        // Return confirms without touching the type box, so its first entry is taken: Writer in
        // the first row, Excel in the second.
        QTest::keyClick(dialog, Qt::Key_Return);
        // The result is read only after the dialog has closed, with up to 3 s allowed for creating
        // the file.
        QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 3000);
        return dialog->result();
    });
    QTest::mouseClick(pane->btnTemplates, Qt::LeftButton);
    QVERIFY2(fixture.interaction.allUsed() && fixture.interaction.failures().isEmpty(),
             qPrintable(fixture.interaction.failures().join('\n')));
    QCOMPARE(types, offered);
    const QString path = QDir(s.project.folder()).filePath(file);
    // QFileInfo reports size 0 for a missing file, so this covers both existence and content.
    QVERIFY(QFileInfo(path).size() > 0);
    if (excelVersion == 0) {
        // The new template starts out with a line for the object's only field: its name, then the
        // bracketed placeholder.
        QCOMPARE(office.writer()->body(), QStringLiteral("\nName - [Name]"));
        QVERIFY(office.writer()->visible);
    } else {
        QCOMPARE(excel.books.size(), 1);
        QCOMPARE(excel.book()->savedAs, QDir::toNativeSeparators(path));
        QCOMPARE(excel.properties.value(QStringLiteral("Visible")), QVariant(true));
        // Excel must stay open and visible, so the user can go on editing the new template.
        QVERIFY(!excel.quit);
    }
    QVERIFY(!manager);
    // Holds for 40 and 41 alike: the set contains ids of objects and of link forms.
    QVERIFY(pane->templateIds.contains(selected));
    QVERIFY(s.window->findChild<panelProgress *>() && !s.window->findChild<panelProgress *>()->isVisible());
}

// Creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(tst_ListDetailDialogs)
#include "tst_listdetaildialogs.moc"

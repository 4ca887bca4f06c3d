/*
 * Drives a MainWindow, started by a MainWindowFixture, through its menu calls and checks what the
 * dialogs and panes show and what reaches the disk. A test that needs an open project writes it
 * first and names it under "DB" in the settings before start(). Answers to dialogs and message
 * boxes are queued on fixture.interaction before the call that opens them, because that call
 * returns only after the dialog is done. The queued callbacks copy what they see into locals, and
 * the checks run after the call, with allUsed() showing that the expected dialogs came.
 */
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "designer/structure/modalnewobjform.h"
#include "designer/structure/sdiobjects.h"
#include "model/forms/omformlink.h"
#include "projects/sdiembedded.h"
#include "projects/sdiresources.h"
#include "runtime/lists/listdialogs.h"
#include "tests/support/data/designerproject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// The dialogs the main window opens from its menu, and the journal dialog the
// record lists reach through it.
class tst_MainWindowMenu : public QObject
{
    Q_OBJECT
private slots:
    void journalListsTheNoticesAtOpening();
    // QTest pairs this with the test by the _data suffix: renaming one without the other leaves
    // the test without its "open" column.
    void aboutShowsTheOpenProject_data();
    void aboutShowsTheOpenProject();
    void feedbackRunsTracked();
    void constantChangesSaveTheStructure();
    void embeddedPaneFillsTheStructure();
    void linkFormDesignedEndToEnd();
};

namespace {
// Gives empty bytes both for an empty file and for one that cannot be opened, so a caller
// comparing two reads must first check that one is not empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the next dialog by clicking its button of that name.
std::function<int(QDialog *)> clickIn(const QString &button, std::function<void(QDialog *)> before = {})
{
    // Captures by copy, since the callback runs long after clickIn has returned. What the caller's
    // own `before` captured by reference must still be alive when the dialog opens.
    return [=](QDialog *dialog) {
        // An empty std::function throws when called, and the default argument is one.
        if (before)
            before(dialog);
        // With no button of that name nothing is clicked and the dialog's present result is
        // returned, so a wrong name shows up only in the caller's later checks.
        if (auto *target = dialog->findChild<QAbstractButton *>(button))
            QTest::mouseClick(target, Qt::LeftButton);
        return dialog->result();
    };
}
} // namespace

void tst_MainWindowMenu::journalListsTheNoticesAtOpening()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    // The journal opens through this hook, so it has to be set before the call below.
    QVERIFY(listDialogs::current().runJournal);
    // The action is a JSON number here and a string in the next notice; the pair shows how the two
    // forms are read.
    window->Response(Enums::RC_ChangeNotice,
                     QByteArray(R"({"action":10,"time":"10:01","objId":"12","recKey":"5","user":"ann"})"));
    window->Response(Enums::RC_ChangeNotice,
                     QByteArray(R"({"action":"10","time":"10:02","objId":"12","recKey":"6","user":"bob"})"));
    QList<QStringList> shown;
    QString name;
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        name = dialog->objectName();
        // Arriving while the dialog is open: not listed.
        window->Response(Enums::RC_ChangeNotice,
                         QByteArray(R"({"action":"11","time":"10:03","objId":"12","recKey":"7","user":"cy"})"));
        // Gives queued updates their chance to reach the table, so a missing third row means it is
        // left out and not merely late.
        QCoreApplication::processEvents();
        auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tbl_Journal"));
        // Without a table the loop is skipped and `shown` stays empty, which fails the comparison
        // below instead of crashing here.
        for (int row = 0; table && row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << table->item(row, column)->text();
            shown << cells;
        }
        return int(QDialog::Accepted);
    });
    listDialogs::current().runJournal(window->host, window->host->journal.all());
    QCOMPARE(name, QStringLiteral("modalNetworkJournal"));
    // A JSON number is no decimal text: the action reads 0.
    const QList<QStringList> expected{{"10:02", "Editing", "bob", "6"}, {"10:01", "(?)", "ann", "5"}};
    // Newest first: the 10:02 notice comes before the 10:01 one, and the 10:03 one is absent.
    QCOMPARE(shown, expected);
    // The late notice was still recorded: two before the dialog and one during it.
    QCOMPARE(window->host->journal.all().size(), 3);
    QVERIFY(fixture.interaction.allUsed());
}

void tst_MainWindowMenu::aboutShowsTheOpenProject_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("no project") << false;
    QTest::newRow("open project") << true;
}

void tst_MainWindowMenu::aboutShowsTheOpenProject()
{
    QFETCH(bool, open);
    MainWindowFixture fixture;
    FixtureProject project;
    // The name label is compared with project.name below, not with this text.
    project.structure.projectName = QStringLiteral("Shop & Co");
    // Several lines, so the comparison also covers the line breaks.
    project.structure.remark = QStringLiteral("first\nsecond\nthird");
    // The project is on disk in both rows; only the "DB" setting decides whether the window opens
    // it.
    QVERIFY(project.writeStructure() && project.createTables());
    if (open)
        fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    QString name, remark, version;
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        name = dialog->findChild<QLabel *>(QStringLiteral("lineProjectName"))->text();
        remark = dialog->findChild<QPlainTextEdit *>(QStringLiteral("editRemarks"))->toPlainText();
        version = dialog->findChild<QLabel *>(QStringLiteral("labelVekoVersion"))->text();
        return int(QDialog::Accepted);
    });
    window->openAbout();
    QVERIFY(fixture.interaction.allUsed());
    // The open project by its folder's name; the remark from its structure.
    QCOMPARE(name, open ? project.name : QString());
    QCOMPARE(remark, open ? project.structure.remark : QString());
    // The whole text is pinned, so a change of version or date in the dialog has to be made here
    // too.
    QCOMPARE(version, QStringLiteral("VekoBase 6.0.7 from June 14, 2021"));
}

void tst_MainWindowMenu::feedbackRunsTracked()
{
    MainWindowFixture fixture;
    MainWindow *window = fixture.start();
    QString name;
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        name = dialog->objectName();
        return int(QDialog::Rejected);
    });
    window->openFeedback();
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(name, QStringLiteral("modalFeedback"));
}

void tst_MainWindowMenu::constantChangesSaveTheStructure()
{
    MainWindowFixture fixture;
    FixtureProject project;
    QVERIFY(project.writeStructure() && project.createTables());
    project.closeDatabase();
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    window->openResources(false);
    sdiResources *pane = window->findChild<sdiResources *>();
    QVERIFY(pane);
    QVERIFY(pane->isVisible());
    QVERIFY(QDir(project.folder()).exists(QStringLiteral("_resource")));
    pane->addConst(QStringLiteral("City"), QStringLiteral("Minsk"));
    // No message box means the save behind addConst reported no error.
    QVERIFY(fixture.interaction.boxes().isEmpty());
    const QString structureFile = QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst"));
    // A second sdiObjects reads the file afresh, so the check does not rest on what the window
    // holds in memory.
    sdiObjects reread(window->host, nullptr);
    bool read = false;
    // Success is told twice, by the return value and by `read`; && makes sure `read` is looked at
    // only after the call has set it.
    QVERIFY(reread.openStructure(project.name, read, false) && read);
    QCOMPARE(reread.constants.value(QStringLiteral("City")), QStringLiteral("Minsk"));

    // A folder in the file's place: the save fails and says so; the change stays.
    QVERIFY(QFile::remove(structureFile));
    // mkpath makes the file's own path a folder with a child in it; a folder that is not empty can
    // neither be opened for writing nor simply removed to make room.
    QVERIFY(QDir().mkpath(structureFile + QStringLiteral("/blocked")));
    fixture.interaction.expect(QMessageBox::Ok);
    pane->addConst(QStringLiteral("Street"), QStringLiteral("Main"));
    QVERIFY(fixture.interaction.allUsed());
    // value(0) gives a default box when there is none, so the comparison fails instead of indexing
    // out of range.
    QCOMPARE(fixture.interaction.boxes().value(0).text, QStringLiteral("Error save structure"));
    QCOMPARE(window->stringConstants()->value(QStringLiteral("Street")), QStringLiteral("Main"));
    // Opened again, the same pane shows the constants.
    window->openResources(true);
    QCOMPARE(window->findChildren<sdiResources *>().size(), 1);
    // City and Street: the second is listed although its save failed.
    QCOMPARE(pane->findChild<QTableWidget *>(QStringLiteral("tbl_Const"))->rowCount(), 2);
    // Closing the project empties it.
    window->closeProject();
    QCOMPARE(pane->findChild<QTableWidget *>(QStringLiteral("tbl_Const"))->rowCount(), 0);
}

void tst_MainWindowMenu::linkFormDesignedEndToEnd()
{
    MainWindowFixture fixture;
    FixtureProject project;
    designerProject::build(project);
    QVERIFY(project.writeStructure() && project.createTables());
    project.closeDatabase();
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    window->openStruct(false);
    sdiObjects *pane = window->structurePane;
    QVERIFY(pane && pane->objById(designerProject::A));
    // Taken before the form is made: the new form is expected to get this id, and the lookups
    // below depend on it.
    const int id = pane->nextObjId;
    const QString structureFile = QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst"));

    // Create -> link form -> A -> a double-clicked field -> Save.
    fixture.interaction.expectDialog([](QDialog *dialog) {
        auto *chooser = qobject_cast<modalNewObjForm *>(dialog);
        // An unexpected dialog is rejected rather than dereferenced as null.
        if (!chooser)
            return int(QDialog::Rejected);
        // The choice is written straight into the chooser's fields, without clicking its controls;
        // this combination leads on to modalLinkForm, as checked below.
        chooser->objType = 2;
        chooser->formType = 1;
        chooser->fT_LinkTable = false;
        return int(QDialog::Accepted);
    });
    QString designer;
    fixture.interaction.expectDialog(clickIn(QStringLiteral("ctrl_Save"), [&](QDialog *dialog) {
        designer = dialog->objectName();
        auto *box = dialog->findChild<QComboBox *>(QStringLiteral("boxObj"));
        // Finds A by the id stored with the entry, so its position and caption do not matter. The
        // field list is read only after this choice.
        box->setCurrentIndex(box->findData(designerProject::A));
        auto *tools = dialog->findChild<QListWidget *>(QStringLiteral("listFields"));
        // visualItemRect gives viewport coordinates, which is why the clicks go to the viewport
        // and not to the list itself.
        const QPoint first = tools->visualItemRect(tools->item(0)).center();
        QTest::mouseClick(tools->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(tools->viewport(), Qt::LeftButton, {}, first);
    }));
    // Both answers are already queued in the order the dialogs come: the chooser, then the
    // designer.
    QTest::mouseClick(pane->btnCreate, Qt::LeftButton);
    QVERIFY2(fixture.interaction.allUsed() && fixture.interaction.failures().isEmpty(),
             qPrintable(fixture.interaction.failures().join('\n')));
    QCOMPARE(designer, QStringLiteral("modalLinkForm"));
    auto *form = dynamic_cast<omFormLink *>(pane->formById(id));
    QVERIFY(form);
    QCOMPARE(form->fullName(), QStringLiteral("_A"));
    QCOMPARE(form->fields.size(), 1);
    QCOMPARE(pane->findChild<QListWidget *>(QStringLiteral("listFormLink_FieldsList"))->item(0)->text(),
             QStringLiteral("String"));
    {
        sdiObjects reread(window->host, nullptr);
        bool read = false;
        QVERIFY(reread.openStructure(project.name, read, false) && read);
        QVERIFY(reread.formById(id));
        // The counter was saved along with the form: if the form took id 12, the file must say 13,
        // or the next object after reopening would take 12 again.
        QCOMPARE(reread.nextObjId, id + 1);
    }

    // Edit -> an edit in the panel -> Cancel: the file is as it was.
    const QByteArray saved = fileBytes(structureFile);
    // Guards the comparison after Cancel: two failed reads would also be equal.
    QVERIFY(!saved.isEmpty());
    fixture.interaction.expectDialog(clickIn(QStringLiteral("ctrl_Cancel"), [](QDialog *dialog) {
        auto *used = dialog->findChild<QListWidget *>(QStringLiteral("listUsedFields"));
        // The field is selected before its radio button is looked up and clicked.
        used->item(0)->setSelected(true);
        if (auto *hide = dialog->findChild<QAbstractButton *>(QStringLiteral("radio_StringInListHide")))
            QTest::mouseClick(hide, Qt::LeftButton);
    }));
    QTest::mouseClick(pane->btnEdit, Qt::LeftButton);
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(fileBytes(structureFile), saved);
    // The edit must not have reached the form in memory either. The static_cast holds because the
    // dynamic_cast above proved the type of the form with this id.
    QVERIFY(static_cast<omFormLink *>(pane->formById(id))->fields.first()->inList);

    // A structure file that cannot be written: the save says so.
    QVERIFY(QFile::remove(structureFile));
    QVERIFY(QDir().mkpath(structureFile + QStringLiteral("/blocked")));
    fixture.interaction.expectDialog(clickIn(QStringLiteral("ctrl_Save")));
    // Queued after the dialog's answer, because the box comes from the save that ctrl_Save sets
    // off.
    fixture.interaction.expect(QMessageBox::Ok);
    QTest::mouseClick(pane->btnEdit, Qt::LeftButton);
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(fixture.interaction.boxes().value(0).text, QStringLiteral("Error save structure"));
}

void tst_MainWindowMenu::embeddedPaneFillsTheStructure()
{
    MainWindowFixture fixture;
    FixtureProject project;
    QVERIFY(project.writeStructure() && project.createTables());
    project.closeDatabase();
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    window->openEmbedded();
    sdiEmbedded *pane = window->findChild<sdiEmbedded *>();
    QVERIFY(pane);
    QVERIFY(pane->isVisible());
    // The main window's gateway table reached the pane.
    pane->findChild<QListWidget *>(QStringLiteral("listObjects"))->item(0)->setSelected(false);
    pane->findChild<QListWidget *>(QStringLiteral("listObjects"))->item(2)->setSelected(true);
    auto *records = pane->findChild<QTableWidget *>(QStringLiteral("tableRecords"));
    QCOMPARE(records->rowCount(), 10);
    // The first and last rows are compared with the window's own keys, so a table that is shifted
    // or cut short is noticed.
    QCOMPARE(records->item(0, 1)->text(), window->smsGatewayKeys.value(0));
    QCOMPARE(records->item(9, 1)->text(), window->smsGatewayKeys.value(9));
    QCOMPARE(records->item(0, 2)->text(), QStringLiteral("api_id=<api_id>"));
    QCOMPARE(records->item(9, 2)->text(), QStringLiteral("apiKey=<apiKey>, sender=<sender>"));
    // Read before the signal, as the new object should take this id. openStruct was not called
    // here, yet structurePane must already exist.
    const int id = window->structurePane->nextObjId;
    // Emitting the signal directly skips the pane's own controls and tests what the window does
    // with it. The object is looked up at once, so it must be added during the emit.
    emit pane->AddEmbeddedObject(QStringLiteral("SMS gateways"), QStringLiteral("Gateways"),
                                 {QHash<int, QString>{{1, QStringLiteral("gw01")}}});
    QVERIFY(window->structurePane->objById(id));
}

// Makes main() with the application object the widgets need. The class is declared in a .cpp, so
// its moc output has to be included after it.
QTEST_MAIN(tst_MainWindowMenu)
#include "tst_mainwindowmenu.moc"

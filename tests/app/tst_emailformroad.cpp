// The e-mail notification form designer end to end: the main window on a
// project with the e-mail objects, the pane's Create, Edit and Copy running
// the real dialog through the seam, driven with QTest, and the structure
// file read back.
#include "app/mainwindow.h"
#include "core/mainhost.h"
#include "designer/structure/modalnewobjform.h"
#include "designer/structure/sdiobjects.h"
#include "model/forms/omformemailnotify.h"
#include "tests/support/data/designerproject.h"
#include "tests/support/data/emailproject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace ep = emailProject;

namespace {

// The order counts: the dialog's server box shows them in rows 1 and 2, and the test goes by row.
// The host names and passwords are searched for in the log at the end.
const QList<ep::MailServer> servers{{"desk@shop.test", "smtp.shop.test", "Pw-Desk-77", 465},
                                    {"info@shop.test", "relay.shop.test", "Pw-Info-88", 587}};

template <class W>
W *child(QWidget *root, const char *name)
{
    return root ? root->findChild<W *>(QLatin1String(name)) : nullptr;
}

// Makes the entry with the item data current, as a choice in the box does.
bool pick(QWidget *root, const char *boxName, int id)
{
    auto *box = child<QComboBox>(root, boxName);
    const int row = box ? box->findData(id) : -1;
    if (row < 0)
        return false;
    // setCurrentIndex emits currentIndexChanged but not activated, so a handler tied to activated
    // would not run here.
    box->setCurrentIndex(row);
    return box->currentIndex() == row;
}

void click(QWidget *root, const char *name)
{
    if (auto *button = child<QAbstractButton>(root, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

// Double-clicks the tool item with the text.
bool addField(QWidget *root, const QString &text)
{
    auto *tools = child<QListWidget>(root, "listFields");
    const QList<QListWidgetItem *> found = tools->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // visualItemRect is in viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself.
    const QPoint at = tools->visualItemRect(found.first()).center();
    QTest::mouseClick(tools->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tools->viewport(), Qt::LeftButton, {}, at);
    return true;
}

QByteArray structureBytes(const FixtureProject &project)
{
    QFile file(QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The form as the structure file holds it now.
QJsonObject storedForm(const FixtureProject &project, int id)
{
    // A second object reads the file from disk, so the answer cannot come from the memory of the
    // pane under test. An empty result stands for a failed read or a missing form.
    sdiObjects second(MainHost::instance(), nullptr);
    bool read = false;
    if (!second.openStructure(project.name, read, true) || !read)
        return QJsonObject();
    omForm *form = second.formById(id);
    return form ? form->toJson() : QJsonObject();
}

// The dialog shown, as its exec shows it, for the user's clicks.
bool shown(QDialog *dialog)
{
    dialog->show();
    return QTest::qWaitForWindowExposed(dialog);
}

void select(sdiObjects *pane, int id)
{
    auto *list = pane->findChild<QListWidget *>(QStringLiteral("listObjForm"));
    // Clearing first leaves just the wanted form selected for the editOF or copyForm call that
    // follows; an unknown id leaves nothing selected.
    list->clearSelection();
    if (QListWidgetItem *item = sdiObjects::findTreeEntry(list, id))
        item->setSelected(true);
}

} // namespace

class tst_EmailFormRoad : public QObject
{
    Q_OBJECT

private slots:
    void newEditCancelCopy();
};

// Creates, edits, cancels and copies in one slot because each step starts from what the earlier
// ones stored. Dialog handlers are queued before the call that opens the dialogs, and the expected
// ids follow from nextObjId.
void tst_EmailFormRoad::newEditCancelCopy()
{
    MainWindowFixture fixture;
    fixture.setIni(QStringLiteral("EA"), ep::eaValue(servers));
    fixture.setIni(QStringLiteral("log"), 1);
    FixtureProject project(QStringLiteral("Shop"));
    designerProject::build(project);
    ep::addTo(project);
    QVERIFY(project.writeStructure() && project.createTables());
    project.closeDatabase();
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    // Without debug logging the search of the log at the end would prove nothing.
    QVERIFY(window->debugLog());
    window->openStruct();
    sdiObjects *pane = window->structurePane;
    QVERIFY(pane);
    const int id = pane->nextObjId;

    // New: Order, two fields, the sending fields on their page.
    fixture.interaction.expectDialog([](QDialog *dialog) {
        // Create opens two dialogs in turn, this chooser and then the form dialog, so two handlers
        // are queued. The choice is written straight into the chooser's members.
        auto *chooser = qobject_cast<modalNewObjForm *>(dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        chooser->objType = 2;
        chooser->formType = Enums::Form_EmailNotify;
        return int(QDialog::Accepted);
    });
    // Collected for a check after the dialog: QVERIFY returns without a value and cannot stand in
    // a handler that returns int.
    QStringList failed;
    fixture.interaction.expectDialog([&failed](QDialog *dialog) {
        if (dialog->objectName() != QLatin1String("modalEmailNotifyForm") || !shown(dialog))
            return int(QDialog::Rejected);
        if (!pick(dialog, "boxObj", ep::Order) || !addField(dialog, "Title") || !addField(dialog, "Client"))
            failed << "object and fields";
        auto *tabs = child<QTabWidget>(dialog, "tabWidget_Fields");
        // The page is changed by a click on its tab, as a user would do it, and tab 1 must turn
        // out to be the sending page.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        if (tabs->currentWidget()->objectName() != QLatin1String("tab_Rec"))
            failed << "page";
        if (!pick(dialog, "boxRecipient", 2) || !pick(dialog, "boxRecipEmail", 3) || !pick(dialog, "boxSubject", 1)
            || !pick(dialog, "boxContent", 3) || !pick(dialog, "boxTime", 6))
            failed << "sending fields";
        // The spaces around the word are part of the value and must come back untrimmed.
        QTest::keyClicks(child<QLineEdit>(dialog, "editDoneValue"), QStringLiteral(" sent "));
        // No server was picked: row 1, the first server, must be preset in a new form.
        if (child<QComboBox>(dialog, "boxEmailServer")->currentIndex() != 1)
            failed << "server";
        click(dialog, "ctrl_Save");
        // Save is expected to close the dialog, so the dialog's own result is passed on as that of
        // exec.
        return dialog->result();
    });
    QTest::mouseClick(pane->btnCreate, Qt::LeftButton);
    QVERIFY2(fixture.interaction.allUsed() && fixture.interaction.failures().isEmpty(),
             qPrintable(fixture.interaction.failures().join('\n')));
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join(", ")));
    QCOMPARE(pane->nextObjId, id + 1);

    QJsonObject saved = storedForm(project, id);
    QCOMPARE(saved.value("n").toString(), QStringLiteral("Order"));
    QCOMPARE(saved.value("emailServer").toString(), QStringLiteral("desk@shop.test"));
    QCOMPARE(saved.value("recipientFid").toInt(), 2);
    QCOMPARE(saved.value("emailFid").toInt(), 3);
    QCOMPARE(saved.value("subjectFid").toInt(), 1);
    QCOMPARE(saved.value("bodyFid").toInt(), 3);
    QCOMPARE(saved.value("timeFid").toInt(), 6);
    QCOMPARE(saved.value("doneValue").toString(), QStringLiteral(" sent "));
    // Choices left open must be absent from the stored form, not written as zero or empty text.
    for (const char *key : {"doneFid", "conditionFid", "dateFid", "resultFid", "doneResultValue"})
        QVERIFY2(!saved.contains(key), key);
    QCOMPARE(saved.value("FF").toArray().size(), 2);

    // Edit shows every choice again; the other server chosen and saved.
    select(pane, id);
    QStringList choices;
    fixture.interaction.expectDialog([&choices](QDialog *dialog) {
        if (!shown(dialog))
            return int(QDialog::Rejected);
        // Read before anything is changed. Texts are compared, not ids: id 3 shows as "Backup" in
        // boxRecipEmail and as "Body" in boxContent, since the two boxes list different fields.
        for (const char *name : {"boxEmailServer", "boxRecipient", "boxRecipEmail", "boxSubject", "boxContent",
                                 "boxTime", "boxDone"})
            choices << child<QComboBox>(dialog, name)->currentText();
        choices << child<QLineEdit>(dialog, "editDoneValue")->text();
        pick(dialog, "boxDone", 4);
        child<QComboBox>(dialog, "boxEmailServer")->setCurrentIndex(2);
        click(dialog, "ctrl_Save");
        return dialog->result();
    });
    pane->editOF();
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(choices, QStringList({"desk@shop.test", "Client", "Backup", "Title", "Body", "At", "", " sent "}));
    saved = storedForm(project, id);
    QCOMPARE(saved.value("emailServer").toString(), QStringLiteral("info@shop.test"));
    QCOMPARE(saved.value("doneFid").toInt(), 4);
    // A choice not touched in this edit must survive it, and an edit must not use up an id.
    QCOMPARE(saved.value("emailFid").toInt(), 3);
    QCOMPARE(pane->nextObjId, id + 1);

    // A panel edit, then Cancel: the structure file stays as it was.
    const QByteArray before = structureBytes(project);
    select(pane, id);
    bool edited = false;
    fixture.interaction.expectDialog([&edited](QDialog *dialog) {
        if (!shown(dialog))
            return int(QDialog::Rejected);
        auto *used = child<QListWidget>(dialog, "listUsedFields");
        QTest::mouseClick(used->viewport(), Qt::LeftButton, {}, used->visualItemRect(used->item(0)).center());
        auto *hide = child<QPushButton>(dialog, "radio_StringInListHide");
        // The button must be visible once the field is clicked. If it is not, edited remains false
        // and the test fails, since a Cancel with no change before it would prove nothing.
        edited = hide && hide->isVisible();
        if (edited)
            QTest::mouseClick(hide, Qt::LeftButton);
        click(dialog, "ctrl_Cancel");
        return dialog->result();
    });
    pane->editOF();
    QVERIFY(edited);
    // Compared byte for byte, so even a rewrite that kept the form but changed the file's bytes
    // would be noticed.
    QCOMPARE(structureBytes(project), before);

    // Copy: "<name> - copy" under the former counter.
    select(pane, id);
    fixture.interaction.expectDialog([](QDialog *dialog) {
        if (!shown(dialog))
            return int(QDialog::Rejected);
        click(dialog, "ctrl_Save");
        return dialog->result();
    });
    pane->copyForm();
    QVERIFY(fixture.interaction.allUsed());
    // The copy takes the id that nextObjId held, id + 1, and the counter moves on to id + 2.
    const QJsonObject copy = storedForm(project, id + 1);
    QCOMPARE(copy.value("n").toString(), QStringLiteral("Order - copy"));
    QCOMPARE(copy.value("emailServer").toString(), QStringLiteral("info@shop.test"));
    QCOMPARE(copy.value("recipientFid").toInt(), 2);
    QCOMPARE(pane->nextObjId, id + 2);
    QCOMPARE(storedForm(project, id).value("n").toString(), QStringLiteral("Order"));

    // Debug logging was on: the log holds nothing of the servers' login data.
    QFile log(QDir(fixture.homePath()).filePath(QStringLiteral("vlog.txt")));
    const QByteArray logged = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    // Both servers are looked for by host and password, as UTF-8 bytes: the first was used by the
    // new form, the second by the edited one.
    for (const ep::MailServer &server : servers) {
        QVERIFY(!logged.contains(server.smtp.toUtf8()));
        QVERIFY(!logged.contains(server.password.toUtf8()));
    }
    fixture.closeWindow();
}

// Creates the QApplication that the widgets need. The moc include after it is required because the
// Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(tst_EmailFormRoad)
#include "tst_emailformroad.moc"

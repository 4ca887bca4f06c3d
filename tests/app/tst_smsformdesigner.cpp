/*
 * Drives the structure pane's Create button and its edit action through the kind chooser and the
 * SMS designer, then checks the pane, the structure read again from disk and the database. The
 * dialogs open and finish inside the click, so their handlers are queued beforehand. The one test
 * is a chain: the first form makes a log object for Messages and Recipients, the second form finds
 * it there, and the edit goes back to the first form by its id.
 */
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "designer/forms/modalsmsform.h"
#include "designer/structure/modalnewobjform.h"
#include "designer/structure/sdiobjects.h"
#include "model/forms/omformsms.h"
#include "model/omobject.h"
#include "tests/support/data/designerproject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Beside the designer project: the message, recipient and gateway objects.
enum : int { Messages = 44, Recipients, Gateways };

// The kind chooser answers "SMS form".
int chooseSmsForm(QDialog *dialog)
{
    // A dialog of another kind is rejected, so a queue out of step does not fill in the wrong one.
    auto *chooser = qobject_cast<modalNewObjForm *>(dialog);
    if (!chooser)
        return int(QDialog::Rejected);
    chooser->objType = 2;
    chooser->formType = Enums::Form_Sms;
    chooser->fT_LinkTable = false;
    return int(QDialog::Accepted);
}

// A missing box and a missing text both give index -1 and so false; index 0 is a valid choice.
bool choose(QDialog *dialog, const char *box, const QString &text)
{
    auto *combo = dialog->findChild<QComboBox *>(QLatin1String(box));
    const int index = combo ? combo->findText(text) : -1;
    if (index >= 0)
        combo->setCurrentIndex(index);
    return index >= 0;
}

// The SMS designer filled as a user does and saved by its button.
std::function<int(QDialog *)> designSmsForm(QStringList *failures)
{
    // The handler keeps only the pointer, so the caller's list must live until the dialog has been
    // answered.
    return [failures](QDialog *dialog) {
        if (!qobject_cast<modalSMSForm *>(dialog))
            return int(QDialog::Rejected);
        // Each object box is set before the boxes that pick among that object's fields.
        const QList<QPair<const char *, QString>> choices{{"boxObj", "Messages"},
                                                          {"boxTextTemplateFid", "Text"},
                                                          {"boxRecipObj", "Recipients"},
                                                          {"boxRecipPhone", "Phone"},
                                                          {"boxRecipGateway", "Gateway"}};
        // QVERIFY returns without a value and cannot be used in a lambda that returns int. The
        // names of boxes lacking their text are collected instead, and the test checks that list
        // after the click.
        for (const auto &choice : choices)
            if (!choose(dialog, choice.first, choice.second))
                *failures << QString::fromLatin1(choice.first);
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        // Hands back what the Save click made of the dialog; if Save does not accept it, the
        // caller sees no acceptance either.
        return dialog->result();
    };
}

QStringList listed(sdiObjects *pane)
{
    QStringList texts;
    auto *list = pane->findChild<QListWidget *>(QStringLiteral("listObjForm"));
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace

// An SMS form made and edited in the real designer from the main window's
// structure pane, with the sending log the pane makes for it.
class tst_SmsFormDesigner : public QObject
{
    Q_OBJECT
private slots:
    void newFormMakesItsLogOnce();
};

void tst_SmsFormDesigner::newFormMakesItsLogOnce()
{
    MainWindowFixture fixture;
    FixtureProject project;
    designerProject::build(project);
    omObject *messages = project.addObject(Messages, QStringLiteral("Messages"));
    project.addField(messages, Enums::FT_String, 1, QStringLiteral("Text"));
    omObject *recipients = project.addObject(Recipients, QStringLiteral("Recipients"));
    project.addField(recipients, Enums::FT_String, 1, QStringLiteral("Phone"));
    // The link can name Gateways before that object is added, because the ids are fixed by the
    // enum: 44, 45 and 46.
    project.addLink(recipients, 2, Gateways, QStringLiteral("Gateway"));
    omObject *gateways = project.addObject(Gateways, QStringLiteral("Gateways"));
    project.addField(gateways, Enums::FT_String, 1, QStringLiteral("Name"));
    project.addField(gateways, Enums::FT_String, 2, QStringLiteral("Parameters"));
    // Structure and tables must be on disk, and the database closed, before the window starts and
    // opens the project named in its settings.
    QVERIFY(project.writeStructure() && project.createTables());
    project.closeDatabase();
    fixture.setIni(QStringLiteral("DB"), project.name);
    MainWindow *window = fixture.start();
    sdiObjects *pane = window->structurePane;
    QVERIFY(pane);
    // Read before anything is made, as the later checks count from it. If it is 50, the first form
    // gets 50, its log 51 and the second form 52.
    const int formId = pane->nextObjId;

    QStringList failures;
    fixture.interaction.expectDialog(chooseSmsForm);
    fixture.interaction.expectDialog(designSmsForm(&failures));
    pane->btnCreate->click();
    QVERIFY2(fixture.interaction.allUsed() && fixture.interaction.failures().isEmpty(),
             qPrintable(fixture.interaction.failures().join('\n')));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(' ')));
    // Entry 0 is the kind chooser, entry 1 the designer it leads to.
    QCOMPARE(fixture.interaction.dialogs().value(1).objectName, QStringLiteral("modalSMSForm"));
    const int objects = pane->objects.size();
    // The one added object is the log; the form itself does not count among the objects.
    QCOMPARE(objects, project.structure.objects.size() + 1);
    QVERIFY(listed(pane).contains(QStringLiteral("_Messages")));
    QVERIFY(listed(pane).contains(QStringLiteral("~Messages-Recipients")));

    // The log object and its table, as the structure file and the database keep them.
    const QStringList columns = FixtureProject::columnNames(window->host->openDatabase(false), QStringLiteral("t44_45"));
    QCOMPARE(columns, QStringList({"f0", "f1", "f2", "f3", "f4", "f5", "f6"}));
    {
        // A fresh reader loads the structure file, so these checks see what was saved and not what
        // the pane still holds in memory.
        sdiObjects reread(window->host, nullptr);
        bool read = false;
        QVERIFY(reread.openStructure(project.name, read, false) && read);
        // The cast checks nothing at run time, so the type test after it must pass before any SMS
        // field is read.
        auto *form = static_cast<omFormSMS *>(reread.formById(formId));
        QVERIFY(form && form->type == Enums::Form_Sms);
        QCOMPARE(form->fullName(), QStringLiteral("_Messages"));
        QCOMPARE(QList<int>({form->objId, form->textTemplateFieldId, form->recipientObjId,
                             form->recipientPhoneFieldId, form->recipientGatewayFieldId}),
                 QList<int>({Messages, 1, Recipients, 1, 2}));
        QCOMPARE(QList<int>({form->textFieldId, form->dateFieldId, form->timeFieldId, form->resultFieldId}),
                 QList<int>({3, 4, 5, 6}));
        const omObject *log = reread.linkObjBetween(Messages, Recipients);
        QVERIFY(log);
        QCOMPARE(log->fullName(), QStringLiteral("~Messages-Recipients"));
        QCOMPARE(log->id, formId + 1);
        QCOMPARE(reread.nextObjId, formId + 2);
    }

    // A second form for the pair makes no second log object.
    fixture.interaction.expectDialog(chooseSmsForm);
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        // The name is typed before the shared handler runs, since that handler ends by pressing
        // Save.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("editName")))
            QTest::keyClicks(name, QStringLiteral("Second"));
        return designSmsForm(&failures)(dialog);
    });
    pane->btnCreate->click();
    QVERIFY(fixture.interaction.allUsed());
    QCOMPARE(pane->objects.size(), objects);
    // Finding the form at formId + 2, right after the log's id, also shows that no id was spent on
    // another log.
    auto *second = static_cast<omFormSMS *>(pane->formById(formId + 2));
    QVERIFY(second);
    QCOMPARE(second->name, QStringLiteral("Second"));
    // The log was already there, so its text field is not tied to this form by itself; -1 means
    // none is chosen.
    QCOMPARE(second->textFieldId, -1);

    // Editing the first form shows the log's fields; a changed box is saved.
    QListWidgetItem *entry = sdiObjects::findTreeEntry(pane->findChild<QListWidget *>(QStringLiteral("listObjForm")),
                                                       formId);
    QVERIFY(entry);
    // editOF is given no form and works from the list, so the first form must be the only entry
    // selected.
    entry->listWidget()->clearSelection();
    entry->setSelected(true);
    QStringList serviceTexts;
    fixture.interaction.expectDialog([&](QDialog *dialog) {
        auto *result = dialog->findChild<QComboBox *>(QStringLiteral("boxServiceResult"));
        // With the box missing the loop does not run, and the choose call below records the
        // failure.
        for (int i = 0; result && i < result->count(); ++i)
            serviceTexts << result->itemText(i);
        if (!choose(dialog, "boxServiceResult", QStringLiteral("Text")))
            failures << QStringLiteral("boxServiceResult");
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        return dialog->result();
    });
    pane->editOF();
    QVERIFY(fixture.interaction.allUsed());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(' ')));
    // The log's text and result fields are offered after an empty entry; its date and time fields
    // are not.
    QCOMPARE(serviceTexts, QStringList({"", "Text", "Result"}));
    sdiObjects reread(window->host, nullptr);
    bool read = false;
    QVERIFY(reread.openStructure(project.name, read, false) && read);
    auto *edited = static_cast<omFormSMS *>(reread.formById(formId));
    // Only the result field moves, from 6 to 3, the log's text field; the other three keep the ids
    // set when the log was made.
    QCOMPARE(QList<int>({edited->textFieldId, edited->dateFieldId, edited->timeFieldId, edited->resultFieldId}),
             QList<int>({3, 4, 5, 3}));
    QCOMPARE(reread.objects.size(), objects);
}

QTEST_MAIN(tst_SmsFormDesigner)
#include "tst_smsformdesigner.moc"

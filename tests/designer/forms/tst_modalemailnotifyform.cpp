/*
 * Exercises the designer for e-mail notification forms together with the reader that extracts
 * server addresses from a stored value. Most tests open a dialog on a prepared project, choose
 * fields in its boxes by id and look at the JSON that a save delivers to the fixture. Choices
 * depend on each other: the object fills the sending boxes, and the recipient in turn fills the
 * e-mail box, so the tests make them in that order. A field that was not chosen or no longer
 * exists is expected to be absent from the saved form.
 */
#include "designer/forms/formfieldlist.h"
#include "designer/forms/mailservers.h"
#include "designer/forms/propformemailnotify.h"
#include "model/forms/omformemailnotify.h"
#include "tests/designer/forms/emailformdialog.h"
#include "widgets/listdelegate.h"
#include "widgets/multibox.h"

#include <QJsonArray>
#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

namespace dp = designerProject;
namespace ep = emailProject;

namespace {

// The first entry is the one a new form preselects. The host names and login data use words that
// serverChoice() can search for in the boxes.
const QList<ep::MailServer> twoServers{{"desk@shop.test", "smtp.shop.test", "Secret-1", 465},
                                       {"info@shop.test", "mail.shop.test", "Secret-2", 587}};

// Gives the object name of the page the properties panel shows, or an empty string when there is
// no page, so that a comparison fails cleanly instead of crashing.
QString shownPage(const modalEmailNotifyForm *dialog)
{
    auto *pages = dialog->prop->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    return pages && pages->currentWidget() ? pages->currentWidget()->objectName() : QString();
}

} // namespace

class tst_ModalEmailNotifyForm : public QObject
{
    Q_OBJECT

private slots:
    void mailServers_data();
    void mailServers();
    void serverChoice_data();
    void serverChoice();
    void boxesOfferTheirKinds_data();
    void boxesOfferTheirKinds();
    void recipientRefillsTheEmailBox();
    void newFormSavesTheSendingFields();
    void editShowsAndKeepsEveryChoice();
    void lostRecipientSavesNone();
    void refusals_data();
    void refusals();
    void copyAndCopyOnAnotherObject();
    void fieldList();
    void tabsAndActionsByRow();
    void keys();
};

void tst_ModalEmailNotifyForm::mailServers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("servers");
    // Sound JSON with a server in it, but not compressed. The row that uses it can therefore fail
    // only for the lacking compression.
    const QByteArray json = QJsonDocument(QJsonObject{{"EE", QJsonArray{QJsonObject{{"email", "a@b"}}}}})
                                .toJson(QJsonDocument::Compact);
    QTest::newRow("two servers") << QVariant(ep::eaValue(twoServers))
                                 << QStringList({"desk@shop.test", "info@shop.test"});
    // An invalid QVariant is what QSettings gives for a key that does not exist.
    QTest::newRow("no key") << QVariant() << QStringList();
    QTest::newRow("not compressed") << QVariant(json) << QStringList();
    QTest::newRow("compressed, not JSON") << QVariant(qCompress("no document")) << QStringList();
    QTest::newRow("EE empty") << QVariant(ep::eaValue({})) << QStringList();
    // Shorter than the four bytes of length that qCompress() puts in front of its data.
    QTest::newRow("too short") << QVariant(QByteArray("ab")) << QStringList();
}

// Whatever cannot be read gives an empty list, so callers need no separate error case.
void tst_ModalEmailNotifyForm::mailServers()
{
    QFETCH(QVariant, value);
    QFETCH(QStringList, servers);
    QCOMPARE(mailServers::fromValue(value), servers);
}

// A new form takes the first server, an edited one keeps what is stored, even if that is nothing.
// Without a server list a new form has an entirely empty box, while an edited one gets the empty
// item and its stored server.
void tst_ModalEmailNotifyForm::serverChoice_data()
{
    QTest::addColumn<QString>("key"); // empty: none written
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("current");
    QTest::newRow("new, two servers") << "EA" << false << "" << QStringList({"", "desk@shop.test", "info@shop.test"})
                                      << "desk@shop.test";
    QTest::newRow("new, no list") << "" << false << "" << QStringList() << "";
    // The key is looked up with its exact case, so "ea" counts as no list at all.
    QTest::newRow("new, key of other case") << "ea" << false << "" << QStringList() << "";
    QTest::newRow("edit, listed") << "EA" << true << "info@shop.test"
                                  << QStringList({"", "desk@shop.test", "info@shop.test"}) << "info@shop.test";
    QTest::newRow("edit, none chosen") << "EA" << true << "" << QStringList({"", "desk@shop.test", "info@shop.test"})
                                       << "";
    // A server this machine does not list is kept (and not erased by a save).
    QTest::newRow("edit, not listed") << "EA" << true << "old@shop.test"
                                      << QStringList({"", "desk@shop.test", "info@shop.test", "old@shop.test"})
                                      << "old@shop.test";
    QTest::newRow("edit, no list") << "" << true << "old@shop.test" << QStringList({"", "old@shop.test"})
                                   << "old@shop.test";
}

void tst_ModalEmailNotifyForm::serverChoice()
{
    QFETCH(QString, key);
    QFETCH(bool, edit);
    QFETCH(QString, stored);
    QFETCH(QStringList, entries);
    QFETCH(QString, current);
    EmailFormFixture f;
    // Written before the pane and the dialog exist, as the dialog reads the list while it is being
    // built.
    if (!key.isEmpty())
        f.setServers(ep::eaValue(twoServers), key);
    QVERIFY(f.open());
    // Changed in the pane's form before the dialog loads it. In the rows for a new form the value
    // is set too, but must have no effect.
    static_cast<omFormEmailNotify *>(f.pane->formById(ep::NotifyForm))->emailServer = stored;
    // The flags after the fixture are edit and copy. Both false means a new form, which takes no
    // form id.
    EmailFormDialog d(f, edit, false, edit ? int(ep::NotifyForm) : -1);
    QCOMPARE(d.texts("boxEmailServer"), entries);
    QCOMPARE(d.box("boxEmailServer")->currentText(), current);
    // A new form is refused without an object, so one is needed to get to the save.
    if (!edit)
        d.choose("boxObj", ep::Order);
    d.save();
    QCOMPARE(f.saves.size(), 1);
    // toString() is empty for a missing key as well, so this also covers the rows where no server
    // is chosen.
    QCOMPARE(f.saves.first().form.value("emailServer").toString(), current);
    // Nothing of a server's login data reaches the dialog.
    for (QComboBox *box : d.dialog->findChildren<QComboBox *>())
        for (int i = 0; i < box->count(); ++i)
            QVERIFY(!box->itemText(i).contains("Secret") && !box->itemText(i).contains("smtp"));
}

// The rows give the ids in display order, with -1 for the empty item. Own mail, Files and Total
// (9, 11 and 12) turn up in none of these boxes.
void tst_ModalEmailNotifyForm::boxesOfferTheirKinds_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QList<int>>("ids");
    // Order: 1 Title, 2 Client, 3 Body, 4 Sent, 5 When, 6 At, 7 Status,
    // 8 Caption, 9 Own mail, 10 Goods, 11 Files, 12 Total.
    QTest::newRow("recipient: links") << "boxRecipient" << QList<int>({-1, 2, 10});
    QTest::newRow("subject: strings, then composites") << "boxSubject" << QList<int>({-1, 1, 7, 8});
    QTest::newRow("content: texts") << "boxContent" << QList<int>({-1, 3});
    QTest::newRow("done: radios") << "boxDone" << QList<int>({-1, 4});
    QTest::newRow("condition: strings") << "boxCondition" << QList<int>({-1, 1, 7});
    QTest::newRow("date") << "boxDate" << QList<int>({-1, 5});
    QTest::newRow("time") << "boxTime" << QList<int>({-1, 6});
    QTest::newRow("result: strings") << "boxResult" << QList<int>({-1, 1, 7});
    // Not even the empty item is there, which distinguishes "no recipient yet" from a recipient
    // without an e-mail field.
    QTest::newRow("e-mail: nothing before a recipient") << "boxRecipEmail" << QList<int>();
}

void tst_ModalEmailNotifyForm::boxesOfferTheirKinds()
{
    QFETCH(QString, box);
    QFETCH(QList<int>, ids);
    EmailFormFixture f;
    QVERIFY(f.open());
    EmailFormDialog d(f, false, false);
    // Before an object is chosen every sending box is empty.
    QCOMPARE(d.box(qPrintable(box))->count(), 0);
    d.choose("boxObj", ep::Order);
    QCOMPARE(d.ids(qPrintable(box)), ids);
    // The composite Caption comes after the plain strings because it is added in a second step,
    // not because of its id.
    if (box == "boxSubject")
        QCOMPARE(d.texts("boxSubject"), QStringList({"", "Title", "Status", "Caption"}));
}

// The ids in the e-mail box belong to the object the recipient links to. The box therefore has to
// be refilled with each change of recipient, and a choice made earlier must not remain.
void tst_ModalEmailNotifyForm::recipientRefillsTheEmailBox()
{
    EmailFormFixture f;
    QVERIFY(f.open());
    EmailFormDialog d(f, false, false);
    d.choose("boxObj", ep::Order);
    d.choose("boxRecipient", 2);
    // The e-mail strings of the linked Contact, not the Order's own.
    QCOMPARE(d.ids("boxRecipEmail"), QList<int>({-1, 2, 3}));
    QCOMPARE(d.texts("boxRecipEmail"), QStringList({"", "Mail", "Backup"}));
    d.choose("boxRecipEmail", 3);
    d.choose("boxRecipient", 10); // B holds no e-mail string
    // A linked object without e-mail strings leaves the empty item alone, whereas no recipient at
    // all leaves no items.
    QCOMPARE(d.ids("boxRecipEmail"), QList<int>({-1}));
    d.choose("boxRecipient", -1);
    QCOMPARE(d.box("boxRecipEmail")->count(), 0);
    d.choose("boxRecipient", 2);
    QCOMPARE(d.box("boxRecipEmail")->count(), 3);
    // Another object empties it, and so does coming back.
    d.choose("boxObj", dp::A);
    QCOMPARE(d.box("boxRecipEmail")->count(), 0);
    QCOMPARE(d.ids("boxRecipient"), QList<int>({-1, 10}));
    d.choose("boxObj", ep::Order);
    // Choosing Order again does not bring back the earlier recipient: its box starts at the empty
    // item, and the e-mail box is empty accordingly.
    QCOMPARE(d.box("boxRecipEmail")->count(), 0);
    QCOMPARE(d.box("boxRecipient")->currentIndex(), 0);
}

void tst_ModalEmailNotifyForm::newFormSavesTheSendingFields()
{
    EmailFormFixture f;
    f.setServers(ep::eaValue(twoServers));
    QVERIFY(f.open());
    const int nextId = f.pane->nextObjId;
    EmailFormDialog d(f, false, false);
    // The dialog is not shown, so isVisible() would be false for everything. isVisibleTo() asks
    // whether the box would appear together with the dialog.
    QVERIFY(!d.box("boxCondition")->isVisibleTo(d.dialog.get()));
    QVERIFY(!d.w("labelCondition")->isVisibleTo(d.dialog.get()));
    d.choose("boxObj", ep::Order);
    QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("Order"));
    QCOMPARE(d.w<QLineEdit>("editPrefix")->text(), QStringLiteral("_"));
    // The recipient has to come first, as it fills the box from which the next line picks.
    d.choose("boxRecipient", 2);
    d.choose("boxRecipEmail", 3);
    d.choose("boxSubject", 8);
    d.choose("boxContent", 3);
    d.choose("boxDone", 4);
    d.choose("boxDate", 5);
    d.w<QLineEdit>("editDoneValue")->setText(QStringLiteral(" yes "));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject saved = f.saves.first().form;
    QCOMPARE(saved.value("id").toInt(), nextId);
    // A new form uses up exactly one id.
    QCOMPARE(f.pane->nextObjId, nextId + 1);
    QCOMPARE(saved.value("t").toInt(), 6);
    QCOMPARE(saved.value("oid").toInt(), int(ep::Order));
    QCOMPARE(saved.value("btn").toString(), QStringLiteral("1,3,4"));
    QCOMPARE(saved.value("tabs").toString(), QStringLiteral("1,2,3,4,5,6,7,8"));
    QCOMPARE(saved.value("emailServer").toString(), QStringLiteral("desk@shop.test"));
    QCOMPARE(saved.value("recipientFid").toInt(), 2);
    // A field id of the linked Contact, while the other ids saved here belong to Order. That is
    // why bodyFid can be 3 as well without meaning the same field.
    QCOMPARE(saved.value("emailFid").toInt(), 3);
    QCOMPARE(saved.value("subjectFid").toInt(), 8);
    QCOMPARE(saved.value("bodyFid").toInt(), 3);
    QCOMPARE(saved.value("doneFid").toInt(), 4);
    // The blanks are kept: the value is meant to be stored exactly as typed, unlike the form's
    // name, which counts as empty when it is only blanks.
    QCOMPARE(saved.value("doneValue").toString(), QStringLiteral(" yes "));
    QCOMPARE(saved.value("dateFid").toInt(), 5);
    // What was not chosen is -1, which the form leaves out.
    for (const char *key : {"conditionFid", "timeFid", "resultFid", "doneResultValue"})
        QVERIFY2(!saved.contains(key), key);
    QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
}

// Opening a form and saving it at once must change nothing. Every box is given a stored choice, so
// one that is not restored would lose its key in the save.
void tst_ModalEmailNotifyForm::editShowsAndKeepsEveryChoice()
{
    EmailFormFixture f;
    f.setServers(ep::eaValue(twoServers));
    QVERIFY(f.open());
    omForm *stored = f.pane->formById(ep::NotifyForm);
    const QByteArray before = FormDesignerFixture::json(stored);
    const int nextId = f.pane->nextObjId;
    EmailFormDialog d(f, true, false, ep::NotifyForm, QStringLiteral("Client"));
    QVERIFY(!d.box("boxObj")->isEnabled());
    QCOMPARE(d.box("boxEmailServer")->currentText(), QStringLiteral("desk@shop.test"));
    // The e-mail choice can be restored only after the recipient, since setting the recipient
    // refills that box.
    const QList<QPair<const char *, int>> chosen{{"boxRecipient", 2}, {"boxRecipEmail", 2}, {"boxSubject", 1},
                                                 {"boxContent", 3},   {"boxDone", 4},       {"boxCondition", 7},
                                                 {"boxDate", 5},      {"boxTime", 6},       {"boxResult", 7}};
    for (const auto &box : chosen)
        QVERIFY2(d.box(box.first)->currentData().toInt() == box.second, box.first);
    QCOMPARE(d.w<QLineEdit>("editDoneValue")->text(), QStringLiteral(" yes "));
    QCOMPARE(d.used()->selectedItems().size(), 1);
    QCOMPARE(d.used()->selectedItems().first()->text(), QStringLiteral("Client"));
    // Selecting the remembered field also has to bring up the page for its type in the properties
    // panel.
    QCOMPARE(shownPage(d.dialog.get()), QStringLiteral("pageObjLink"));
    QCOMPARE(d.w<MultiBox>("boxControl")->checkedRows(), QList<int>({0, 1}));
    d.save();
    // Comparing bytes works because QJsonObject keeps its keys sorted, so equal content gives
    // equal text.
    QCOMPARE(f.saves.size(), 1);
    // Every key as stored, the hidden condition and "doneResultValue" too.
    QCOMPARE(QJsonDocument(f.saves.first().form).toJson(QJsonDocument::Compact), before);
    QCOMPARE(f.saves.first().fieldName, QStringLiteral("Client"));
    QCOMPARE(f.pane->nextObjId, nextId);
}

void tst_ModalEmailNotifyForm::lostRecipientSavesNone()
{
    EmailFormFixture f;
    QVERIFY(f.open());
    auto *stored = static_cast<omFormEmailNotify *>(f.pane->formById(ep::NotifyForm));
    // Neither id exists in Order. They stand for fields that were deleted after the form had been
    // stored.
    stored->recipientFieldId = 99;
    stored->subjectFieldId = 98;
    EmailFormDialog d(f, true, false, ep::NotifyForm);
    QCOMPARE(d.box("boxRecipient")->currentIndex(), 0);
    // Without a recipient this box has no items. Its currentData() is then an invalid QVariant,
    // whose toInt() is 0, so the dialog has to turn that case into -1 itself.
    QCOMPARE(d.box("boxRecipEmail")->count(), 0);
    QCOMPARE(d.box("boxSubject")->currentIndex(), 0);
    d.save();
    QCOMPARE(f.saves.size(), 1);
    const QJsonObject saved = f.saves.first().form;
    // -1, left out: no box writes 0, the record-id column.
    for (const char *key : {"recipientFid", "emailFid", "subjectFid"})
        QVERIFY2(!saved.contains(key), key);
    // A choice whose field still exists is not affected by the lost ones.
    QCOMPARE(saved.value("bodyFid").toInt(), 3);
}

void tst_ModalEmailNotifyForm::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("marked");
    QTest::newRow("blank name") << "blank" << "editName";
    QTest::newRow("taken full name") << "taken" << "editName";
    QTest::newRow("prefix-only clash in edit") << "prefix clash" << "editName";
    QTest::newRow("no object") << "no object" << "boxObj";
}

// A refused save must have no side effects: nothing is handed out, no id is used up, the dialog is
// not accepted and the edited form stays as it was.
void tst_ModalEmailNotifyForm::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, marked);
    EmailFormFixture f;
    QVERIFY(f.open());
    const int nextId = f.pane->nextObjId;
    const bool edit = kind == "prefix clash";
    EmailFormDialog d(f, edit, false, edit ? int(ep::NotifyForm) : -1);
    if (!edit && kind != "no object")
        d.choose("boxObj", ep::Order);
    // Taken after the object was chosen but before anything is typed. The comparison at the end
    // then shows that the typed texts reach the form only once the checks are passed.
    const QByteArray before = FormDesignerFixture::json(&d.dialog->formEdit);
    if (kind == "blank")
        d.w<QLineEdit>("editName")->setText(QStringLiteral("  "));
    if (kind == "taken") {
        // Choosing the object had set the prefix "_". It is cleared so that the full name is
        // exactly "Mail", which is taken.
        d.w<QLineEdit>("editPrefix")->clear();
        d.w<QLineEdit>("editName")->setText(QStringLiteral("Mail"));
    }
    // A free name is typed so that the object is the only thing missing.
    if (kind == "no object")
        d.w<QLineEdit>("editName")->setText(QStringLiteral("Free"));
    if (kind == "prefix clash") {
        // The name kept, the prefix made into that of the link object "~A-B".
        static_cast<omFormEmailNotify *>(f.pane->formById(ep::NotifyForm))->name = QStringLiteral("A-B");
        // A second dialog is opened because the name was changed in the stored form only now. With
        // the prefix "~" the full name becomes "~A-B", although the name itself is the stored one.
        EmailFormDialog e(f, true, false, ep::NotifyForm);
        e.w<QLineEdit>("editPrefix")->setText(QStringLiteral("~"));
        e.save();
        QVERIFY(FormDesignerFixture::marked(e.w<QLineEdit>("editName")));
        QVERIFY(f.saves.isEmpty());
        return;
    }
    d.save();
    QVERIFY(FormDesignerFixture::marked(d.w(qPrintable(marked))));
    QVERIFY(f.saves.isEmpty());
    // Rejected is 0, the result a dialog starts with, so this says that it was not accepted.
    QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(f.pane->nextObjId, nextId);
    QCOMPARE(FormDesignerFixture::json(&d.dialog->formEdit), before);
}

// A copy is a new form with its own id that starts from the values of another. Kept on the same
// object it takes over all choices; moved to another it must drop them, because the field ids
// would point at foreign fields.
void tst_ModalEmailNotifyForm::copyAndCopyOnAnotherObject()
{
    EmailFormFixture f;
    QVERIFY(f.open());
    auto *stored = static_cast<omFormEmailNotify *>(f.pane->formById(ep::NotifyForm));
    stored->prefix = QStringLiteral("n");
    const int nextId = f.pane->nextObjId;
    {
        EmailFormDialog d(f, false, true, ep::NotifyForm);
        QCOMPARE(d.w<QLineEdit>("editName")->text(), QStringLiteral("Notify - copy"));
        QCOMPARE(d.w<QLineEdit>("editPrefix")->text(), QStringLiteral("n"));
        QCOMPARE(d.entryIds(), QList<int>({1, 2}));
        // Compares the entries themselves, not their content: a shared entry would let changes
        // made in the copy reach the original.
        for (int i = 0; i < stored->fields.size(); ++i)
            QVERIFY(d.dialog->formEdit.fields.at(i) != stored->fields.at(i));
        d.save();
        QCOMPARE(f.saves.size(), 1);
        QCOMPARE(f.saves.first().form.value("id").toInt(), nextId);
        QCOMPARE(f.saves.first().form.value("n").toString(), QStringLiteral("Notify - copy"));
        QCOMPARE(f.saves.first().form.value("recipientFid").toInt(), 2);
        QCOMPARE(f.pane->nextObjId, nextId + 1);
        QCOMPARE(stored->id, int(ep::NotifyForm));
    }
    // Moved to another object the copy starts afresh.
    EmailFormDialog d(f, false, true, ep::NotifyForm);
    d.choose("boxObj", dp::A);
    QVERIFY(d.dialog->formEdit.fields.isEmpty());
    QCOMPARE(d.used()->count(), 0);
    // Back to the defaults of a new form, three actions and eight tabs. The stored form has only
    // two actions checked, as editShowsAndKeepsEveryChoice() shows.
    QCOMPARE(d.w<MultiBox>("boxControl")->checkedRows().size(), 3);
    QCOMPARE(d.w<MultiBox>("boxVisible")->checkedRows().size(), 8);
    d.save();
    QCOMPARE(f.saves.size(), 2);
    const QJsonObject saved = f.saves.last().form;
    QCOMPARE(saved.value("oid").toInt(), int(dp::A));
    QCOMPARE(saved.value("btn").toString(), QStringLiteral("1,3,4"));
    QCOMPARE(saved.value("FF").toArray().size(), 0);
    for (const char *key : {"recipientFid", "emailFid", "subjectFid", "bodyFid", "doneFid", "conditionFid",
                            "dateFid", "timeFid", "resultFid"})
        QVERIFY2(!saved.contains(key), key);
    // Emptying the copy's list must leave the entries of the original alone.
    QCOMPARE(stored->fields.size(), 2);
}

void tst_ModalEmailNotifyForm::fieldList()
{
    EmailFormFixture f;
    QVERIFY(f.open());
    EmailFormDialog d(f, false, false);
    QCOMPARE(d.tools()->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(d.used()->focusPolicy(), Qt::StrongFocus);
    QVERIFY(qobject_cast<ListDelegate *>(d.tools()->itemDelegate()));
    QVERIFY(qobject_cast<ListDelegate *>(d.used()->itemDelegate()));
    d.choose("boxObj", ep::Order);
    // Text, file and calculated fields are listed but give no entry.
    for (int id : {3, 11, 12}) {
        // True only says that the field was found in the list and double-clicked; the next line
        // shows that no entry came of it.
        QVERIFY(d.add(id));
        QVERIFY(d.dialog->formEdit.fields.isEmpty());
    }
    QVERIFY(d.add(2));
    QVERIFY(d.add(8));
    QVERIFY(d.add(2)); // already used: nothing more
    QCOMPARE(d.entryIds(), QList<int>({2, 8}));
    QCOMPARE(d.used()->count(), 2);
    QVERIFY(d.dialog->prop->isVisibleTo(d.dialog.get()));
    // Deletes the selected entry, which is 8 as the one added last.
    d.dialog->findChild<formFieldList *>()->deleteField();
    QCOMPARE(d.entryIds(), QList<int>({2}));
    d.used()->item(0)->setSelected(true);
    QCOMPARE(shownPage(d.dialog.get()), QStringLiteral("pageObjLink"));
    d.save();
    QCOMPARE(f.saves.size(), 1);
    // The field selected at the time of saving is handed over with the form, so the designer can
    // select it again later.
    QCOMPARE(f.saves.first().fieldName, QStringLiteral("Client"));
}

// The boxes are evaluated by row because the texts are not unique: two tabs are called "Main", and
// those without a name show only their number.
void tst_ModalEmailNotifyForm::tabsAndActionsByRow()
{
    EmailFormFixture f;
    QVERIFY(f.open());
    EmailFormDialog d(f, false, false);
    d.choose("boxObj", dp::A);
    auto *visible = d.w<MultiBox>("boxVisible");
    QStringList names;
    for (int i = 0; i < visible->count(); ++i)
        names << visible->itemText(i);
    QCOMPARE(names, QStringList({"Main", "Extra", "Main", "4", "5", "6", "7", "8"}));
    visible->setCheckedRows({2});
    d.w<MultiBox>("boxEditable")->setCheckedRows({0, 7});
    d.w<MultiBox>("boxControl")->setCheckedRows({2});
    d.save();
    QCOMPARE(f.saves.size(), 1);
    // Tabs are stored as row plus one, so row 2 gives "3" and the rows 0 and 7 give "1,8".
    QCOMPARE(f.saves.first().form.value("tabs").toString(), QStringLiteral("3"));
    QCOMPARE(f.saves.first().form.value("etabs").toString(), QStringLiteral("1,8"));
    // Actions do not follow that rule. The three rows stand for the codes 1, 3 and 4, so row 2 is
    // stored as "4".
    QCOMPARE(f.saves.first().form.value("btn").toString(), QStringLiteral("4"));
}

void tst_ModalEmailNotifyForm::keys()
{
    EmailFormFixture f;
    QVERIFY(f.open());
    // Return and the Enter key of the number pad are different keys in Qt, so both are tried. Each
    // round uses a fresh dialog, as the key closes it.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        EmailFormDialog d(f, true, false, ep::NotifyForm);
        d.dialog->show();
        QApplication::setActiveWindow(d.dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(d.dialog.get()));
        auto *done = d.w<QLineEdit>("editDoneValue");
        done->setFocus();
        QTest::keyClick(done, key);
        QTRY_COMPARE(d.dialog->result(), int(QDialog::Accepted));
    }
    QCOMPARE(f.saves.size(), 2);
    EmailFormDialog d(f, true, false, ep::NotifyForm);
    d.dialog->show();
    QApplication::setActiveWindow(d.dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(d.dialog.get()));
    // Escape closes the dialog without saving, and so does closing the window below. The number of
    // saves therefore stays at the two made in the loop.
    QTest::keyClick(d.w<QLineEdit>("editName"), Qt::Key_Escape);
    QVERIFY(!d.dialog->isVisible());
    QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    d.dialog->show();
    d.dialog->close();
    QVERIFY(!d.dialog->isVisible());
    QCOMPARE(f.saves.size(), 2);
}

QTEST_MAIN(tst_ModalEmailNotifyForm)
#include "tst_modalemailnotifyform.moc"

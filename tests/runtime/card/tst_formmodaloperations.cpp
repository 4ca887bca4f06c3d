// Operations on the open record card, on the main window's road: started
// from a button, queued by edits, run at opening; set value, run another,
// previous record, URL encoding and documents; set-value and URL-encoding
// operations made in the structure pane's dialogs.
#include "runtime/card/formmodal.h"

#include "core/translator.h"
#include "designer/structure/modalnewmacro.h"
#include "designer/operations/modalmacrosetvalue.h"
#include "designer/operations/modalmacrourlencoding.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omnumberfield.h"
#include "model/operations/omoperationprevrecdata.h"
#include "model/operations/omoperationrunmacro.h"
#include "model/operations/omoperationsetvalue.h"
#include "model/operations/omoperationurlencode.h"
#include "tests/support/runtime/operationroad.h"
#include "widgets/smartplaintextedit.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <functional>

namespace {
using Road = OperationRoad;

omOperationSetValue *setValue(Road &road, int id, const QString &name, int runMode, int target,
                              const QString &value, const QString &condition = QString())
{
    auto *op = road.operation<omOperationSetValue>(Enums::Macro_SetValue, id, name, runMode);
    op->fieldId = target;
    op->value = value;
    op->condition = condition;
    return op;
}

omOperationRunMacro *runAnother(Road &road, int id, int runMode, int trigger, int other)
{
    auto *op = road.operation<omOperationRunMacro>(Enums::Macro_RunMacro, id, QStringLiteral("Op%1").arg(id), runMode);
    op->fieldId = trigger;
    op->macroId = other;
    return op;
}

omOperationUrlEncode *urlEncode(Road &road, int id, int runMode, const QByteArray &encoding, int source = Road::Name,
                                int result = Road::Url)
{
    auto *op = road.operation<omOperationUrlEncode>(Enums::Macro_UrlEncode, id, QStringLiteral("Op%1").arg(id), runMode);
    op->sourceFieldId = source;
    op->resultFieldId = result;
    op->encoding = encoding;
    return op;
}

omOperationPrevRecData *prevRecord(Road &road, int id, int runMode, int source, int result, int dep = -1)
{
    auto *op = road.operation<omOperationPrevRecData>(Enums::Macro_PrevValue, id, QStringLiteral("Op%1").arg(id), runMode);
    op->sourceFieldId = source;
    op->resultFieldId = result;
    op->dependsFieldId = dep;
    return op;
}

// Answers the structure pane's operation chooser with a row of its common page.
void chooseCommonType(Road &road, int row)
{
    road.fixture.interaction.expectDialog([row](QDialog *chooser) {
        auto *common = chooser->findChild<QWidget *>(QStringLiteral("page_Common"));
        auto *ok = chooser->findChild<QToolButton *>(QStringLiteral("ctrl_Ok"));
        if (!common || !ok)
            return int(QDialog::Rejected);
        chooser->findChild<QToolBox *>()->setCurrentWidget(common);
        common->findChild<QListWidget *>()->setCurrentRow(row);
        ok->click();
        return int(QDialog::Accepted);
    });
}

// Makes the entry carrying the data current, as a user's choice does.
void choose(QObject *editor, const char *box, int data)
{
    auto *combo = editor->findChild<QComboBox *>(QLatin1String(box));
    combo->setCurrentIndex(combo->findData(data));
}

// Makes an operation in the structure pane's real dialogs: the chooser's
// common row, then the name and `fill` on the editor, then Save. The id it
// took, or -1.
int makeInDesigner(Road &road, int row, const char *name, const std::function<bool(QDialog *)> &fill)
{
    road.window->openStruct(true);
    sdiObjects *pane = road.window->structurePane;
    if (!pane)
        return -1;
    const int id = pane->nextMacroId;
    chooseCommonType(road, row);
    road.fixture.interaction.expectDialog([&](QDialog *editor) {
        QTest::keyClicks(editor->findChild<QLineEdit *>(QStringLiteral("editName")), QLatin1String(name));
        if (!fill(editor))
            return int(QDialog::Rejected);
        editor->findChild<QToolButton *>(QStringLiteral("ctrl_Save"))->click();
        return editor->result();
    });
    pane->btnMacroCreate->click();
    return road.fixture.interaction.allUsed() && pane->macroById(id) ? id : -1;
}

} // namespace

class tst_FormModalOperations : public QObject
{
    Q_OBJECT

private slots:
    void queueRunsAfterTheChain();
    void setValueTexts();
    void setValueMadeInTheDesigner();
    void urlEncodingMadeInTheDesigner();
    void conditionOnAnUnchosenLink();
    void conditionWaitsForTheLinkedRecord();
    void conditionAtOpeningLetsLoadingEnd();
    void queueAfterALinkAnswer();
    void runAnotherSkipsInactiveAndLoops();
    void operationsSettingEachOtherStop();
    void prevRecordRequestAndAnswer();
    void prevRecordAtOpening();
    void prevRecordErrorStillDrains();
    void unknownEncodingAndDocuments();
    void openingRunsOnce();
    void fieldOperationsWaitForTheUser_data();
    void fieldOperationsWaitForTheUser();
    void messageWaitsForTheTypedEdit();
};

// 11 runs 12, then 10 encodes: each typed key queues both after its chain,
// and every box of 12 comes before 10 has encoded that key's text.
void tst_FormModalOperations::queueRunsAfterTheChain()
{
    Road road;
    runAnother(road, 11, 6, Road::Name, 12);
    urlEncode(road, 10, 6, "UTF-8");
    auto *twelve = setValue(road, 12, QStringLiteral("Op12"), 2, Road::Out, QStringLiteral("[Name]!"),
                            QStringLiteral("[Qty]>=100"));
    twelve->messageOk = QStringLiteral("done");
    // Keeps [Name] among the card's variables (a set value without condition).
    setValue(road, 13, QStringLiteral("Greet"), 1, Road::Note, QStringLiteral("[Name]"));
    road.project.structure.macroSeq = {11, 10, 12, 13};
    QVERIFY(road.start());

    QStringList atBoxes;
    road.fixture.interaction.onBox = [&](const ScriptedInteraction::Box &) {
        atBoxes << road.text(Road::Url) + QLatin1Char('/') + (road.busy() ? road.busyText() : QStringLiteral("idle"));
    };
    bool checked = false;
    QVERIFY(road.openCard(20, [&](formModal *card) {
        // Run mode 6 waits for the user's edits.
        QCOMPARE(road.text(Road::Url), QString());
        QCOMPARE(road.text(Road::Out), QString());
        for (int i = 0; i < 3; ++i)
            road.fixture.interaction.expect(QMessageBox::Ok);
        road.typeInto(Road::Name, QStringLiteral("a b"));
        QCOMPARE(road.text(Road::Url), QStringLiteral("a%20b"));
        QCOMPARE(road.text(Road::Out), QStringLiteral("a b!"));
        QVERIFY(card->changedFields.contains(Road::Url));
        QVERIFY(card->changedFields.contains(Road::Out));
        QCOMPARE(card->fieldValue(Road::Url), QStringLiteral("a%20b"));
        QCOMPARE(card->fieldValue(Road::Out), QStringLiteral("a b!"));
        QVERIFY(card->operationQueue.isEmpty());
        QVERIFY(!road.busy());
        // Save carries what the operations wrote.
        QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        const QStringList edits = road.sentWith(Enums::RC_EditRecord);
        QCOMPARE(edits.size(), 1);
        const QStringList values = edits.first().split(QStringLiteral("||;")).value(2).split(QStringLiteral("||:"));
        QVERIFY2(values.contains(QStringLiteral("%1||,a%20b").arg(Road::Url)), qPrintable(edits.first()));
        QVERIFY2(values.contains(QStringLiteral("%1||,a b!").arg(Road::Out)), qPrintable(edits.first()));
        checked = true;
    }));
    QVERIFY(checked);
    QVERIFY(road.fixture.interaction.allUsed());
    const QList<ScriptedInteraction::Box> boxes = road.fixture.interaction.boxes();
    QCOMPARE(boxes.size(), 3);
    for (const auto &box : boxes) {
        QCOMPARE(box.text, QStringLiteral("Op12: done"));
        QCOMPARE(box.icon, QMessageBox::Information);
    }
    const QString running = QStringLiteral("Performing an operation Op11...");
    // The card reads "a " as "a".
    QCOMPARE(atBoxes, QStringList({"/" + running, "a/" + running, "a/" + running}));
}

// Without a condition the value's bracketed variables are replaced; a name
// that is no variable stays.
void tst_FormModalOperations::setValueTexts()
{
    Road road;
    setValue(road, 30, QStringLiteral("Both"), 1, Road::Out, QStringLiteral("[Name] and [Note] [Nope]"));
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        QVERIFY(road.clickOperation(30));
        QCOMPARE(road.text(Road::Out), QStringLiteral("y and second [Nope]"));
        QVERIFY(card->changedFields.contains(Road::Out));
        QVERIFY(road.sent.size() == 1); // the loading request only
        QVERIFY(!road.busy());
        checked = true;
    }));
    QVERIFY(checked);
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
}

// Made in the structure pane's real dialogs, the operation has its button on
// the card's first tab and sets the field.
void tst_FormModalOperations::setValueMadeInTheDesigner()
{
    Road road;
    QVERIFY(road.start());
    const int id = makeInDesigner(road, 0, "Stamp", [](QDialog *dialog) {
        auto *editor = qobject_cast<modalMacroSetValue *>(dialog);
        if (!editor)
            return false;
        choose(editor, "boxObjForm", Road::Goods);
        choose(editor, "boxField", Road::Out);
        editor->valueEdit->setPlainText(QStringLiteral("[Name] [Note]"));
        return true;
    });
    QVERIFY(id > 0);

    bool checked = false;
    QVERIFY(road.openCard(20, [&](formModal *card) {
        QVERIFY(road.clickOperation(id));
        QCOMPARE(road.text(Road::Out), QStringLiteral("x first"));
        QVERIFY(card->changedFields.contains(Road::Out));
        checked = true;
    }));
    QVERIFY(checked);
}

// Made in the real dialog of an English interface with a Cyrillic encoding:
// the card's button writes the text's bytes in that encoding, escaped.
void tst_FormModalOperations::urlEncodingMadeInTheDesigner()
{
    Translator english(QStringLiteral("en"));
    Road road;
    QVERIFY(road.start());
    const int id = makeInDesigner(road, 4, "Escape", [](QDialog *editor) {
        if (!qobject_cast<modalMacroUrlEncoding *>(editor))
            return false;
        choose(editor, "boxObjForm", Road::Goods);
        choose(editor, "boxFieldSource", Road::Name);
        choose(editor, "boxFieldResult", Road::Url);
        auto *encoding = editor->findChild<QComboBox *>(QStringLiteral("boxEncoding"));
        encoding->setCurrentIndex(encoding->findText(QStringLiteral("windows-1251")));
        return true;
    });
    QVERIFY(id > 0);
    auto *made = dynamic_cast<omOperationUrlEncode *>(road.window->structurePane->macroById(id));
    QVERIFY(made);
    QCOMPARE(made->encoding, QByteArray("windows-1251"));

    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        // Typed a key at a time; these keys have no Latin key code.
        QLineEdit *name = road.edit(Road::Name);
        name->setFocus();
        name->selectAll();
        for (const QChar c : QString::fromUtf8("Привет, мир"))
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(road.text(Road::Name), QString::fromUtf8("Привет, мир"));
        QVERIFY(road.clickOperation(id));
        QCOMPARE(road.text(Road::Url), QStringLiteral("%CF%F0%E8%E2%E5%F2%2C%20%EC%E8%F0"));
        QVERIFY(card->changedFields.contains(Road::Url));
        checked = true;
    }));
    QVERIFY(checked);
}

// Record 21 has no client: from the button the operation ends silently and
// defers nothing; from the queue it shows its failure message.
void tst_FormModalOperations::conditionOnAnUnchosenLink()
{
    Road road;
    auto *guard = setValue(road, 31, QStringLiteral("Guard"), 1, Road::Note, QStringLiteral("vip"),
                           QStringLiteral("[Client.Vip]=1"));
    guard->messageFail = QStringLiteral("no");
    runAnother(road, 32, 6, Road::Name, 31);
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        const int before = road.sent.size();
        QVERIFY(road.clickOperation(31));
        QCOMPARE(road.sent.size(), before);
        QVERIFY(card->deferredOperations.isEmpty());
        QVERIFY(road.fixture.interaction.boxes().isEmpty());
        road.fixture.interaction.expect(QMessageBox::Ok);
        road.typeInto(Road::Name, QStringLiteral("z"));
        QCOMPARE(road.fixture.interaction.boxes().size(), 1);
        QCOMPARE(road.fixture.interaction.boxes().first().text, QStringLiteral("Guard: no"));
        QCOMPARE(road.text(Road::Note), QStringLiteral("second"));
        QVERIFY(!road.busy());
        checked = true;
    }));
    QVERIFY(checked);
    QVERIFY(road.fixture.interaction.allUsed());
}

// Record 20's client is Ann (Vip 1): the button asks for her values and the
// operation runs again with them.
void tst_FormModalOperations::conditionWaitsForTheLinkedRecord()
{
    Road road;
    setValue(road, 31, QStringLiteral("Guard"), 1, Road::Note, QStringLiteral("vip"), QStringLiteral("[Client.Vip]=1"));
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(20, [&](formModal *card) {
        road.sent.clear();
        QVERIFY(road.clickOperation(31));
        const QStringList asked = road.sentWith(Enums::RC_ReadModal);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().startsWith(QStringLiteral("6||;t6||;8||;5||:1||:")), qPrintable(asked.first()));
        QCOMPARE(road.text(Road::Note), QStringLiteral("vip"));
        QVERIFY(card->changedFields.contains(Road::Note));
        QVERIFY(card->deferredOperations.isEmpty());
        QVERIFY(!road.busy());
        checked = true;
    }));
    QVERIFY(checked);
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
}

// Run mode 5 with a condition on the client: the values it waits for come
// with loading, it runs again with them, and loading still ends.
void tst_FormModalOperations::conditionAtOpeningLetsLoadingEnd()
{
    Road road;
    setValue(road, 31, QStringLiteral("Guard"), 5, Road::Note, QStringLiteral("vip"), QStringLiteral("[Client.Vip]=1"));
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(20, [&](formModal *card) {
        QCOMPARE(road.text(Road::Note), QStringLiteral("vip"));
        QVERIFY(card->deferredOperations.isEmpty());
        QVERIFY(!road.busy());
        QVERIFY(!road.window->waiting);
        checked = true;
    }));
    QVERIFY(checked);
}

// Choosing a client asks for its values; the operation the link triggers
// runs once that answer is in.
void tst_FormModalOperations::queueAfterALinkAnswer()
{
    Road road;
    // Makes the card ask for the chosen client's values.
    auto *vip = static_cast<omCalcField *>(road.project.addField(road.goods, 24, 21, QStringLiteral("VipPlus")));
    vip->formula = QStringLiteral("[Client.Vip]+1");
    vip->resultKind = 1;
    runAnother(road, 33, 6, Road::Client, 34);
    setValue(road, 34, QStringLiteral("Mark"), 2, Road::Out, QStringLiteral("linked"));
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        road.sent.clear();
        card->linkObjSelect(Road::Client, 2, QStringLiteral("Bob"));
        QCOMPARE(road.sentWith(Enums::RC_ReadModal).size(), 1);
        QCOMPARE(road.text(Road::Out), QStringLiteral("linked"));
        QVERIFY(card->operationQueue.isEmpty());
        QVERIFY(!road.busy());
        checked = true;
    }));
    QVERIFY(checked);
}

// The queue [32, 34, 36, 10]: 32 runs an inactive operation, 34 and 35 run
// each other, 36 runs itself; each ends with a log line where it loops, and
// 10 still encodes.
void tst_FormModalOperations::runAnotherSkipsInactiveAndLoops()
{
    Road road;
    setValue(road, 31, QStringLiteral("Off"), 2, Road::Note, QStringLiteral("on"))->active = false;
    runAnother(road, 32, 6, Road::Name, 31);
    runAnother(road, 34, 6, Road::Name, 35);
    runAnother(road, 35, 2, -1, 34);
    runAnother(road, 36, 6, Road::Name, 36);
    urlEncode(road, 10, 6, "UTF-8");
    road.project.structure.macroSeq = {32, 34, 35, 36, 10, 31};
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        road.typeInto(Road::Name, QStringLiteral("q r"));
        QCOMPARE(road.text(Road::Url), QStringLiteral("q%20r"));
        QCOMPARE(road.text(Road::Note), QStringLiteral("second"));
        QVERIFY(card->operationQueue.isEmpty());
        QVERIFY(!road.busy());
        checked = true;
    }));
    QVERIFY(checked);
    const QString log = Road::logText();
    QVERIFY2(log.contains(QStringLiteral("operation 35 runs 34 again, chain stopped")), qPrintable(log.right(2000)));
    QVERIFY(log.contains(QStringLiteral("operation 36 runs 36 again, chain stopped")));
}

// 60 encodes Name into Note, 61 Note into Name: one typed key runs each once,
// then the chain stops with a box naming the operation that would run again;
// what both wrote is saved.
void tst_FormModalOperations::operationsSettingEachOtherStop()
{
    Road road;
    urlEncode(road, 60, 6, "UTF-8", Road::Name, Road::Note);
    urlEncode(road, 61, 6, "UTF-8", Road::Note, Road::Name);
    road.project.structure.macroSeq = {60, 61};
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(-1, [&](formModal *card) {
        road.fixture.interaction.expect(QMessageBox::Ok);
        road.typeInto(Road::Name, QStringLiteral("%"));
        QCOMPARE(road.text(Road::Note), QStringLiteral("%25"));
        QCOMPARE(road.text(Road::Name), QStringLiteral("%2525"));
        QVERIFY(card->operationQueue.isEmpty());
        QVERIFY(!road.busy());
        QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        const QStringList adds = road.sentWith(Enums::RC_AddRecord);
        QCOMPARE(adds.size(), 1);
        const QStringList values = adds.first().split(QStringLiteral("||;")).value(2).split(QStringLiteral("||:"));
        QVERIFY2(values.contains(QString::number(Road::Name) + QStringLiteral("||,%2525")), qPrintable(adds.first()));
        QVERIFY2(values.contains(QString::number(Road::Note) + QStringLiteral("||,%25")), qPrintable(adds.first()));
        checked = true;
    }));
    QVERIFY(checked);
    QVERIFY(road.fixture.interaction.allUsed());
    const QList<ScriptedInteraction::Box> boxes = road.fixture.interaction.boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, QStringLiteral("Operation \"Op60\" stopped: the operations of the card set each "
                                                "other's fields without end."));
    QVERIFY(Road::logText().contains(QStringLiteral("operation 60 would run again, chain stopped")));
}

// The request's keys in their order, the dependent link without a client
// as "-1"; the engine's answer goes into the result field.
void tst_FormModalOperations::prevRecordRequestAndAnswer()
{
    Road road;
    prevRecord(road, 40, 1, Road::Note, Road::Prev, Road::Client);
    prevRecord(road, 41, 1, Road::Name, Road::Out);
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        QVERIFY(road.clickOperation(40));
        QVERIFY(road.clickOperation(41));
        QCOMPARE(road.sentWith(Enums::RC_PrevRecData),
                 QStringList({"{\"type\":6,\"oid\":5,\"tname\":\"t5\",\"recId\":21,\"sourceFid\":3,\"resultFid\":4,"
                              "\"depFid\":5,\"depFidVal\":\"-1\"}",
                              "{\"type\":6,\"oid\":5,\"tname\":\"t5\",\"recId\":21,\"sourceFid\":1,\"resultFid\":8}"}));
        QCOMPARE(road.text(Road::Prev), QStringLiteral("first"));
        QCOMPARE(road.text(Road::Out), QStringLiteral("x"));
        QVERIFY(card->changedFields.contains(Road::Prev));
        QVERIFY(card->changedFields.contains(Road::Out));
        QVERIFY(!road.busy());
        QVERIFY(!road.window->waiting);
        checked = true;
    }));
    QVERIFY(checked);
}

// Two operations of run mode 5 go out in one request at loading; both
// parts are written in order and loading goes on to its end.
void tst_FormModalOperations::prevRecordAtOpening()
{
    Road road;
    prevRecord(road, 40, 5, Road::Note, Road::Prev);
    prevRecord(road, 41, 5, Road::Name, Road::Out);
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        const QStringList asked = road.sentWith(Enums::RC_PrevRecData);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().split(QStringLiteral("|||")).size(), 2);
        QCOMPARE(road.text(Road::Prev), QStringLiteral("first"));
        QCOMPARE(road.text(Road::Out), QStringLiteral("x"));
        QVERIFY(card->computeDone);
        QVERIFY(!road.busy());
        checked = true;
    }));
    QVERIFY(checked);
}

// The record is gone when the previous one is asked for: the engine's error
// is shown, and the queue still drains.
void tst_FormModalOperations::prevRecordErrorStillDrains()
{
    Road road;
    runAnother(road, 42, 6, Road::Name, 40);
    prevRecord(road, 40, 2, Road::Note, Road::Prev);
    urlEncode(road, 10, 6, "UTF-8");
    road.project.structure.macroSeq = {42, 10, 40};
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        road.fixture.interaction.expect(QMessageBox::Ok);
        QVERIFY(FixtureProject::exec(road.project.db(), QStringLiteral("DELETE FROM t5 WHERE f0 = 21")));
        road.typeInto(Road::Name, QStringLiteral("k"));
        QCOMPARE(road.fixture.interaction.boxes().size(), 1);
        QCOMPARE(road.fixture.interaction.boxes().first().icon, QMessageBox::Critical);
        // Opening ran nothing, and the failed answer writes nothing.
        QCOMPARE(road.text(Road::Prev), QString());
        QCOMPARE(road.text(Road::Url), QStringLiteral("k"));
        QVERIFY(card->operationQueue.isEmpty());
        QVERIFY(!road.busy());
        QVERIFY(!road.window->waiting);
        checked = true;
    }));
    QVERIFY(checked);
    QVERIFY(road.fixture.interaction.allUsed());
}

// An encoding Qt does not know writes nothing; a document operation (it has
// no button on the card) does nothing there.
void tst_FormModalOperations::unknownEncodingAndDocuments()
{
    Road road;
    urlEncode(road, 43, 1, "NO-SUCH-CODEC");
    road.operation(Enums::Macro_Document, 44, QStringLiteral("Doc"), 1);
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        const int before = road.sent.size();
        const QList<int> changed = card->changedFields;
        QVERIFY(road.clickOperation(43));
        card->executeOperation(44, true);
        QVERIFY(card->pendingRequests.isEmpty());
        QVERIFY(card->pendingPrevRequests.isEmpty());
        QCOMPARE(road.text(Road::Url), QString());
        QCOMPARE(card->changedFields, changed);
        QCOMPARE(road.sent.size(), before);
        QVERIFY(!road.busy());
        checked = true;
    }));
    QVERIFY(checked);
    QVERIFY(road.fixture.interaction.boxes().isEmpty());
}

// Run mode 4 at adding, 5 at editing, once each; 6 at neither.
void tst_FormModalOperations::openingRunsOnce()
{
    Road road;
    setValue(road, 50, QStringLiteral("Four"), 4, Road::Note, QStringLiteral("four"));
    setValue(road, 51, QStringLiteral("Five"), 5, Road::Out, QStringLiteral("five"));
    setValue(road, 52, QStringLiteral("Six"), 6, Road::Url, QStringLiteral("six"));
    QVERIFY(road.start());
    bool added = false;
    QVERIFY(road.openCard(-1, [&](formModal *card) {
        QCOMPARE(road.text(Road::Note), QStringLiteral("four"));
        QCOMPARE(road.text(Road::Out), QString());
        QCOMPARE(road.text(Road::Url), QString());
        QVERIFY(card->changedFields.contains(Road::Note));
        added = true;
    }));
    QVERIFY(added);
    road.sent.clear();
    bool edited = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        QCOMPARE(road.text(Road::Note), QStringLiteral("second"));
        QCOMPARE(road.text(Road::Out), QStringLiteral("five"));
        QCOMPARE(road.text(Road::Url), QString());
        // A later answer passes the end of loading again, not the operations.
        card->setFieldValue(Road::Out, QStringLiteral("mine"), false, false);
        card->setFieldValue(Road::Url, QStringLiteral("mine"), false, false);
        card->LoadNext();
        QCOMPARE(road.text(Road::Out), QStringLiteral("mine"));
        QCOMPARE(road.text(Road::Url), QStringLiteral("mine"));
        edited = true;
    }));
    QVERIFY(edited);
}

// "Run another operation" on the user's edits of Qty: neither opening a
// record nor the number the card gives a new one runs it, and Save on the
// untouched record writes nothing; the user's own edit does run it.
void tst_FormModalOperations::fieldOperationsWaitForTheUser_data()
{
    QTest::addColumn<int>("recId");
    QTest::newRow("opened for editing") << 20;
    QTest::newRow("numbered when added") << -1;
}

void tst_FormModalOperations::fieldOperationsWaitForTheUser()
{
    QFETCH(int, recId);
    Road road;
    static_cast<omNumberField *>(omObject::fieldById(road.goods, Road::Qty))->initialKind = 1;
    runAnother(road, 70, 6, Road::Qty, 71);
    setValue(road, 71, QStringLiteral("Check"), 2, Road::Out, QStringLiteral("Checked"));
    QVERIFY(road.start());
    const QString row = QStringLiteral("SELECT f2, f8 FROM t5 WHERE f0 = 20");
    const QStringList before = FixtureProject::rows(road.project.db(), row);
    bool checked = false;
    QVERIFY(road.openCard(recId, [&](formModal *card) {
        QCOMPARE(road.text(Road::Out), QString());
        if (recId == -1) {
            QVERIFY(card->findChild<QDoubleSpinBox *>(QStringLiteral("dspin_2"))->value() > 0);
            checked = true;
            return;
        }
        QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        QVERIFY(road.sentWith(Enums::RC_EditRecord).isEmpty());
        checked = true;
    }));
    QVERIFY(checked);
    QCOMPARE(FixtureProject::rows(road.project.db(), row), before);

    checked = false;
    QVERIFY(road.openCard(20, [&](formModal *card) {
        card->findChild<QDoubleSpinBox *>(QStringLiteral("dspin_2"))->setValue(151);
        QCOMPARE(road.text(Road::Out), QStringLiteral("Checked"));
        QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        checked = true;
    }));
    QVERIFY(checked);
    QCOMPARE(road.sentWith(Enums::RC_EditRecord).size(), 1);
    QCOMPARE(road.sentWith(Enums::RC_EditRecord).first().split(QStringLiteral("||;")).value(2),
             QStringLiteral("%1||,151||:%2||,Checked").arg(Road::Qty).arg(Road::Out));
}

// Typing "10" into Qty under the condition [Qty]>50: the operation runs on
// each key, but its box waits until the edit is done, so both keys reach the
// field; a box still held when Save is clicked comes before the save.
void tst_FormModalOperations::messageWaitsForTheTypedEdit()
{
    Road road;
    runAnother(road, 70, 6, Road::Qty, 71);
    auto *check = setValue(road, 71, QStringLiteral("Check"), 2, Road::Out, QStringLiteral("big"),
                           QStringLiteral("[Qty]>50"));
    check->messageOk = QStringLiteral("big enough");
    check->messageFail = QStringLiteral("too small");
    QVERIFY(road.start());
    bool checked = false;
    QVERIFY(road.openCard(21, [&](formModal *card) {
        card->show();
        QApplication::setActiveWindow(card);
        QVERIFY(QTest::qWaitForWindowActive(card));
        auto *spin = card->findChild<QDoubleSpinBox *>(QStringLiteral("dspin_2"));
        spin->setFocus();
        QTRY_VERIFY(spin->hasFocus());
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("10"));
        QCOMPARE(spin->value(), 10.0);
        QVERIFY(road.fixture.interaction.boxes().isEmpty());

        // The focus leaves the field: the edit is done, and the latest result is told once.
        road.fixture.interaction.expect(QMessageBox::Ok);
        road.edit(Road::Name)->setFocus();
        QTRY_COMPARE(road.fixture.interaction.boxes().size(), 1);
        QCOMPARE(road.fixture.interaction.boxes().first().text, QStringLiteral("Check: too small"));

        spin->setFocus();
        QTRY_VERIFY(spin->hasFocus());
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("60"));
        QCOMPARE(road.text(Road::Out), QStringLiteral("big"));
        QCOMPARE(road.fixture.interaction.boxes().size(), 1);
        road.fixture.interaction.expect(QMessageBox::Ok);
        QTest::mouseClick(card->findChild<QToolButton *>(QStringLiteral("ctrl_Save")), Qt::LeftButton);
        checked = true;
    }));
    QVERIFY(checked);
    QVERIFY(road.fixture.interaction.allUsed());
    const QList<ScriptedInteraction::Box> boxes = road.fixture.interaction.boxes();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.last().text, QStringLiteral("Check: big enough"));
    QCOMPARE(road.sentWith(Enums::RC_EditRecord).size(), 1);
    QCOMPARE(road.sentWith(Enums::RC_EditRecord).first().split(QStringLiteral("||;")).value(2),
             QStringLiteral("%1||,60||:%2||,big").arg(Road::Qty).arg(Road::Out));
}

QTEST_MAIN(tst_FormModalOperations)
#include "tst_formmodaloperations.moc"

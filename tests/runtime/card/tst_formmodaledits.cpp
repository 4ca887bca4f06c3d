// An edit on the record card: its dependents recomputed in field order, the
// guard of a chain, new numbers and the linked record's values asked for,
// the busy overlay, the editor slots and the operations queued by a chain.
#include "runtime/card/formmodal.h"

#include "model/fields/omfilefield.h"
#include "model/fields/omradiofield.h"
#include "runtime/card/carddialogs.h"
#include "runtime/controls/ctrlfile.h"
#include "runtime/controls/ctrlobjset.h"
#include "tests/support/runtime/orderproject.h"
#include "widgets/doublespinbox.h"
#include "widgets/panelprogress.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {
using P = OrderProject;

// A card that records each propagation started outside a running one, and
// whether the overlay was up when a request left.
class chainCard : public formModal
{
public:
    using formModal::formModal;
    // Calls made while changing is set belong to a chain already under way and are not recorded.
    // The check comes before the base call, which may alter the flag. A field already in
    // processedFields is left out too, since the base does not visit it again.
    bool handleFieldChanging(int fid, int fType, QList<int> processedFields) override
    {
        if (!changing && !processedFields.contains(fid))
            visits << fid;
        return formModal::handleFieldChanging(fid, fType, processedFields);
    }
    // The fields in the order their propagations started. The tests clear it after opening, so
    // that only the edit under test is left.
    QList<int> visits;
};

// overlay is the state at the moment of sending; read after the edit, it could not tell whether
// the overlay came up before the request or after it.
struct Request {
    int code;
    QString text;
    bool overlay;
};

// The card's requests with the wait flag, as they leave.
struct requestLog
{
    // The lambda keeps the log's address, so a log has to stay where it was built. qOverload picks
    // the variant of RequestData that has the wait flag. The slot runs within the emit, which is
    // what makes the overlay state exact.
    explicit requestLog(formModal *card)
    {
        QObject::connect(card, qOverload<Enums::RCode, QByteArray, bool>(&formModal::RequestData), card,
                         [this, card](Enums::RCode code, QByteArray data, bool) {
                             sent.append({code, QString::fromUtf8(data), card->progressPanel->shown()});
                         });
    }
    QList<Request> sent;
};

omOperation *operationOf(OrderProject &p, int id)
{
    for (omOperation *operation : p.project.structure.macros)
        if (operation->id == id)
            return operation;
    return nullptr;
}

// A picker that chooses one record as soon as it runs.
class stubPicker : public cardRecordPicker
{
public:
    stubPicker(int fid, int recId, QString name) : fid(fid), recId(recId), name(std::move(name)) {}
    void loadData() override { loaded = true; }
    // The choice is made inside run(), as with a modal dialog: the signal leaves before run()
    // returns. 1 equals QDialog::Accepted.
    int run() override
    {
        emit SelectOne(fid, recId, name);
        return 1;
    }
    QDialog *dialog() override { return nullptr; }
    int fid;
    int recId;
    QString name;
    bool loaded = false;
};

// -1 stands for no record on a link, so the -2 default cannot be mistaken for a picker opened
// without one.
struct PickerCall {
    int target = -1;
    int fid = -1;
    int recId = -2;
    QList<cardPassValue> values;
};

// Installs a picker maker that chooses `recId` named `name`; calls are recorded.
void installPicker(QList<PickerCall> &calls, int recId, const QString &name)
{
    // calls is captured by reference and must live as long as this maker can be called; recId and
    // name are copied. The maker is shared state, so cleanup() puts the default dialogs back after
    // each test.
    cardDialogs::current().makePicker = [&calls, recId, name](MainHost *, omObject *target, int fid, int at,
                                                              const QList<cardPassValue> &values, QWidget *parent) {
        calls.append({target->id, fid, at, values});
        auto *picker = new stubPicker(fid, recId, name);
        picker->setParent(parent);
        return picker;
    };
}

DoubleSpinBox *spinOf(QWidget *card, int fid)
{
    return card->findChild<DoubleSpinBox *>(QStringLiteral("dspin_%1").arg(fid));
}

std::unique_ptr<Translator> translator;
} // namespace

// Each test opens a card on a fresh project, triggers an edit through an editor, a signal or a
// direct call, and then reads the card's members and editors. The project's fields and operations
// are altered before open(), so that the card's tables take the changes in.
class tst_FormModalEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { translator = startOrderCards(); }

    void cleanup()
    {
        // Runs after every test and every data row, failed ones included, so a stub that refers to
        // a finished test's locals cannot be called by the next one.
        cardDialogs::current() = cardDialogs();
    }

    // Hidden calculated fields added out of id order: 41 stands before 40.
    void typingRecomputesDependentsInFieldOrder()
    {
        OrderProject p;
        p.calc(41, QStringLiteral("Triple"), QStringLiteral("[Qty]*3"))->display = 3;
        p.calc(40, QStringLiteral("Next"), QStringLiteral("[Qty]+1"))->display = 3;
        static_cast<omCompositeField *>(p.field(P::Label))->formula = QStringLiteral("[Kind]/[Qty]");
        std::unique_ptr<chainCard> card(p.open<chainCard>(5));
        // Kind is filled first so that the composite has text on both sides of the slash; the
        // visits this causes are cleared on the next line.
        card->findChild<QLineEdit *>(QStringLiteral("edit_7"))->setText(QStringLiteral("box"));
        card->visits.clear();

        spinOf(card.get(), P::Qty)->setValue(12);

        QCOMPARE(card->findChild<QLineEdit *>(QStringLiteral("lineCalcNum_20"))->text(), QStringLiteral("24"));
        QCOMPARE(card->findChild<QLineEdit *>(QStringLiteral("composite_24"))->text(), QStringLiteral("box/12"));
        QCOMPARE(card->recordValues.value(41), QStringLiteral("36"));
        QCOMPARE(card->recordValues.value(40), QStringLiteral("13"));
        // The edited field first; what its dependents wrote comes after it, in field order.
        QCOMPARE(card->visits, (QList<int>{P::Qty, P::Twice, P::Label, 41, 40}));
        QVERIFY(!card->changing);
    }

    void aCycleThroughHiddenFieldsEnds()
    {
        OrderProject p;
        // The two formulas never settle, because each round raises Price by one. With Qty 2, a
        // Price of 3 gives Total 3 * 2 = 6, then Price 6 / 2 + 1 = 4, then Total 8. Waiting for
        // equal values would not end the chain; the list of processed fields does.
        p.calc(42, QStringLiteral("Total"), QStringLiteral("[Price]*[Qty]"))->display = 3;
        p.calc(43, QStringLiteral("Price"), QStringLiteral("[Total]/[Qty]+1"))->display = 3;
        std::unique_ptr<chainCard> card(p.open<chainCard>(5));
        card->visits.clear();

        spinOf(card.get(), P::Qty)->setValue(2);

        // Each branch of the chain stops at a field it has processed: the
        // chain ends, with both fields recomputed.
        QVERIFY(card->visits.contains(42));
        QVERIFY(card->visits.contains(43));
        QCOMPARE(card->visits.count(P::Qty), 1);
        QVERIFY(!card->changing);
    }

    void guardsOfAChain()
    {
        OrderProject p;
        std::unique_ptr<formModal> card(p.open(5));
        auto *twice = card->findChild<QLineEdit *>(QStringLiteral("lineCalcNum_20"));
        const QString before = twice->text();
        // With signals blocked the new value reaches the spin box but starts no chain, so the
        // direct calls below are the only ones.
        spinOf(card.get(), P::Qty)->blockSignals(true);
        spinOf(card.get(), P::Qty)->setValue(7);
        // Already processed in this chain: not visited again.
        QVERIFY(!card->handleFieldChanging(P::Qty, Enums::FT_Number, {P::Qty}));
        QCOMPARE(twice->text(), before);
        // A field the object does not have: no effect, the guard is let go.
        QVERIFY(!card->handleFieldChanging(999, -1));
        QVERIFY(!card->changing);
        // The same call without the list does the work: 7 * 2 = 14. It returns false as well, so
        // the result does not tell a refused call from a finished one; the text does.
        QVERIFY(!card->handleFieldChanging(P::Qty, Enums::FT_Number));
        QCOMPARE(twice->text(), QStringLiteral("14"));
    }

    void setValueOperationsSeeTheStoredForm_data()
    {
        QTest::addColumn<QString>("operationValue");
        QTest::addColumn<QString>("variable");
        QTest::newRow("used by an operation too") << "[Qty]" << "1234.5";
        QTest::newRow("used by formulas only") << "x" << "1234.50";
    }

    void setValueOperationsSeeTheStoredForm()
    {
        QFETCH(QString, operationValue);
        QFETCH(QString, variable);
        OrderProject p;
        // Two decimals make the forms differ: 1234.5 as a plain number, 1234.50 when padded. The
        // operation's value decides which one the variable gets, because [Qty] makes the operation
        // a user of the field and x does not. Formulas such as the one of Twice read Qty in both
        // rows.
        static_cast<omNumberField *>(p.field(P::Qty))->decimals = 2;
        static_cast<omOperationSetValue *>(operationOf(p, P::Plain))->value = operationValue;
        std::unique_ptr<formModal> card(p.open(5));
        spinOf(card.get(), P::Qty)->setValue(1234.5);
        QCOMPARE(card->variables.value(QStringLiteral("Qty")), variable);
    }

    void aNewRecordAsksForNumbersItsDependencyCounts_data()
    {
        QTest::addColumn<int>("recId");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("asked");
        QTest::newRow("new") << -1 << false << true;
        QTest::newRow("copy") << 5 << true << true;
        QTest::newRow("edit") << 5 << false << false;
    }

    void aNewRecordAsksForNumbersItsDependencyCounts()
    {
        QFETCH(int, recId);
        QFETCH(bool, copy);
        QFETCH(bool, asked);
        OrderProject p;
        auto *no = static_cast<omNumberField *>(p.field(P::No));
        no->initialKind = 1;
        no->maxDependsOn = P::ClientLink;
        std::unique_ptr<formModal> card(p.open(recId, copy));
        requestLog log(card.get());
        card->linkObjSelect(P::ClientLink, 77, QStringLiteral("Ann"));

        const QString section = QStringLiteral("12||;%1||;%2||;1||,1||,0||,9||,77")
                                    .arg(card->tableName)
                                    .arg(Enums::RC_ReadModal_Autogen);
        // One request in every row: for an edited record the client's values are still asked for,
        // and on a new one or a copy the number joins them as one more section.
        QCOMPARE(log.sent.size(), 1);
        const QStringList sent = log.sent.first().text.split(QStringLiteral("|||"));
        QCOMPARE(sent.contains(section), asked);
        QCOMPARE(card->awaitingLinkData, asked);
    }

    void choosingAClientAsksForItsValuesOnce_data()
    {
        QTest::addColumn<bool>("local");
        QTest::newRow("local") << true;
        QTest::newRow("remote") << false;
    }

    void choosingAClientAsksForItsValuesOnce()
    {
        QFETCH(bool, local);
        OrderProject p;
        p.host.local = local;
        QList<PickerCall> calls;
        installPicker(calls, 77, QStringLiteral("Ann"));
        std::unique_ptr<formModal> card(p.open(5));
        QVERIFY(!card->linkRequests.value(P::ClientLink).isEmpty());
        QVERIFY(!card->linkLookupRequests.value(P::ClientLink).isEmpty());
        QStringList expected;
        // section is a copy, because replace() works in place and the card's tables must keep the
        // placeholder for the next choice. The plain link sections come first and the lookup
        // sections after them; the sent text must have the same order.
        for (QString section : card->linkRequests.value(P::ClientLink) + card->linkLookupRequests.value(P::ClientLink))
            expected << section.replace(QStringLiteral("#objLinkRecId#"), QStringLiteral("77"));
        requestLog log(card.get());
        const QSize before = card->size();

        auto *link = card->findChild<ctrlObjSet *>(QStringLiteral("ctrlObjSet_9"));
        // The signal is emitted in place of a mouse click. The stub picker answers at once, so the
        // choice is finished when the next line runs.
        emit link->Click();

        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().target, int(P::Client));
        const QList<Request> &sent = log.sent;
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().code, int(Enums::RC_ReadModal));
        QCOMPARE(sent.first().text, expected.join(QStringLiteral("|||")));
        // Remote, the overlay must be up before the request leaves; local, it is shown neither
        // then nor afterwards.
        QCOMPARE(sent.first().overlay, !local);
        QCOMPARE(card->progressPanel->shown(), !local);
        QCOMPARE(card->linkRecordIds.value(P::ClientLink), 77);
        QVERIFY(card->changedFields.contains(P::ClientLink));
        QVERIFY(card->linkEdited);
        if (!local) {
            // While waiting, the card's size is pinned by setting minimum and maximum to the
            // current size. endBusy() lifts the limit: QWIDGETSIZE_MAX is Qt's value for no
            // maximum.
            QCOMPARE(card->minimumSize(), before);
            QCOMPARE(card->maximumSize(), before);
            card->endBusy();
            QVERIFY(!card->progressPanel->shown());
            QCOMPARE(card->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        }
    }

    void clearingTheLinkEmptiesWhatItFed()
    {
        OrderProject p;
        std::unique_ptr<formModal> card(p.open(5));
        card->linkObjSelect(P::ClientLink, 77, QStringLiteral("Ann"));
        // As the answer would leave them.
        card->setFieldValue(P::CityName, QStringLiteral("Paris"), false, true);
        QCOMPARE(card->controlValue(P::CityName), QStringLiteral("Paris"));
        for (const QString &name : card->linkVariableFields.values(P::ClientLink))
            card->variables.insert(name, QStringLiteral("4"));
        QVERIFY(card->linkVariableFields.values(P::ClientLink).contains(QStringLiteral("Client.Vip")));
        // VipPlus adds 1 to Client.Vip, so 4 gives 5. After the clearing below, the empty variable
        // counts as 0 and the result is 1.
        card->recalcCalculated(P::VipPlus, true);
        auto *vipPlus = card->findChild<QLineEdit *>(QStringLiteral("lineCalcNum_21"));
        QCOMPARE(vipPlus->text(), QStringLiteral("5"));
        // Started after linkObjSelect(), whose request would otherwise be logged; clearing itself
        // must send nothing.
        requestLog log(card.get());

        card->findChild<ctrlObjSet *>(QStringLiteral("ctrlObjSet_9"))->Clear();

        QVERIFY(log.sent.isEmpty());
        QCOMPARE(card->linkRecordIds.value(P::ClientLink), -1);
        QCOMPARE(card->variables.value(QStringLiteral("Client.Vip")), QString());
        QCOMPARE(card->controlValue(P::CityName), QString());
        QCOMPARE(vipPlus->text(), QStringLiteral("1"));
    }

    void thePickerGetsThePassValues_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("handed");
        // Local, the name is followed by 2 and the record id 77, joined by ##; remote, the name
        // goes alone.
        QTest::newRow("local") << true << "Ann##2##77";
        QTest::newRow("remote") << false << "Ann";
    }

    void thePickerGetsThePassValues()
    {
        QFETCH(bool, local);
        QFETCH(QString, handed);
        OrderProject p;
        p.host.local = local;
        QList<PickerCall> calls;
        installPicker(calls, 78, QStringLiteral("Bob"));
        std::unique_ptr<formModal> card(p.open(5));
        card->linkObjSelect(P::ClientLink, 77, QStringLiteral("Ann"));
        // Choosing leaves a remote card waiting behind the overlay. The wait is ended by hand
        // here, before the click that opens the picker.
        card->endBusy();

        emit card->findChild<ctrlObjSet *>(QStringLiteral("ctrlObjSet_9"))->Click();

        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().fid, int(P::ClientLink));
        QCOMPARE(calls.first().recId, 77);
        // The flag makes the test fail when no value named c was passed; the loop alone would pass
        // over an empty list.
        bool found = false;
        for (const cardPassValue &value : calls.first().values)
            if (value.out == QLatin1String("c")) {
                found = true;
                QCOMPARE(value.type, int(Enums::FT_Object));
                QCOMPARE(value.value, handed);
            }
        QVERIFY(found);
        QCOMPARE(card->linkRecordIds.value(P::ClientLink), 78);
    }

    void aMissingTargetOpensNothing()
    {
        OrderProject p;
        QList<PickerCall> calls;
        installPicker(calls, 78, QStringLiteral("Bob"));
        std::unique_ptr<formModal> card(p.open(5));
        // Removed only after opening, so the card has its link and the target is missing at the
        // click.
        p.host.objects.remove(P::Client);
        emit card->findChild<ctrlObjSet *>(QStringLiteral("ctrlObjSet_9"))->Click();
        QVERIFY(calls.isEmpty());
        // The default -1 covers both a link without an entry and one that holds no record.
        QCOMPARE(card->linkRecordIds.value(P::ClientLink, -1), -1);
    }

    void twoTriggeredOperationsQueueOnceInProjectOrderAfterTheChain()
    {
        OrderProject p;
        auto *second = static_cast<omOperationRunMacro *>(p.operation(2, 7, QStringLiteral("Second"), 6));
        // Second hangs on Twice, which changes here only as a result of Qty, so the queue must
        // also take operations found further down the chain.
        second->fieldId = P::Twice;
        auto *again = static_cast<omOperationRunMacro *>(p.operation(2, 8, QStringLiteral("Again"), 6));
        again->fieldId = P::Qty;
        // The project's order, not the order of the chain: 8 and 7 before the trigger of Qty.
        p.project.structure.macroSeq = {8, P::Guarded, 7, P::Plain, P::Trigger, P::SetOnEdit};
        std::unique_ptr<chainCard> card(p.open<chainCard>(5));
        card->visits.clear();
        // The record is loaded: edits run the operations of their fields.
        card->loadEnded = true;
        // An operation at work: the chains queue behind it, and the queue waits.
        card->operationDepth = 1;
        // Two edits in a row: each reaches the same three operations, yet each id is queued once.
        // In the chain Qty comes before Twice; the queue follows macroSeq instead, which puts 7,
        // the operation of Twice, before the trigger of Qty.
        spinOf(card.get(), P::Qty)->setValue(3);
        spinOf(card.get(), P::Qty)->setValue(4);
        QVERIFY(card->visits.contains(P::Twice));
        QCOMPARE(card->operationQueue, (QList<int>{8, 7, P::Trigger}));
    }

    void editorSlots()
    {
        OrderProject p;
        std::unique_ptr<chainCard> card(p.open<chainCard>(5));
        card->visits.clear();

        card->timeChanged(P::Start);
        QVERIFY(card->modified);
        QCOMPARE(card->visits.value(0), int(P::Start));
        QVERIFY(card->visits.contains(P::WhenTime)); // its calculated user

        // Typing clears the red mark and counts as an edit.
        card->modified = false;
        auto *kind = card->findChild<QLineEdit *>(QStringLiteral("edit_7"));
        usefulFunctions::markInvalid(kind, true);
        const QString marked = kind->styleSheet();
        QTest::keyClicks(kind, QStringLiteral("a"));
        QVERIFY(kind->styleSheet() != marked);
        QVERIFY(card->modified);
        QVERIFY(card->changedFields.contains(P::Kind));

        // A value written while loading starts nothing.
        auto *twice = card->findChild<QLineEdit *>(QStringLiteral("lineCalcNum_20"));
        const QString before = twice->text();
        // Loading stops the recomputing, so Twice keeps its old text, but the field is still
        // entered in changedFields.
        card->loading = true;
        spinOf(card.get(), P::Qty)->setValue(9);
        QCOMPARE(twice->text(), before);
        QVERIFY(card->changedFields.contains(P::Qty));
        card->loading = false;

        // A date text with "?" empties the variable; a whole one recomputes the period.
        card->dateChanged(P::Day, QStringLiteral("0?.03.2026"));
        QCOMPARE(card->variables.value(card->cardFieldVariables.value(P::Day), QStringLiteral("<none>")), QString());
        card->dateCalendarChanged(P::Date, QDate(2026, 4, 3));
        QCOMPARE(card->variables.value(card->cardFieldVariables.value(P::Date)), QStringLiteral("03.04.2026"));
        QVERIFY(card->modified);
    }

    void aSwitchCountsAsAnEditUnlessLoading_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::newRow("user") << false;
        QTest::newRow("loading") << true;
    }

    void aSwitchCountsAsAnEditUnlessLoading()
    {
        QFETCH(bool, loading);
        OrderProject p;
        p.add<omRadioField>(8, 45, QStringLiteral("Size"))->variants = QStringList{"S", "M"};
        std::unique_ptr<chainCard> card(p.open<chainCard>(5));
        card->visits.clear();
        card->modified = false;
        card->loading = loading;
        const QList<QRadioButton *> buttons = card->findChildren<QRadioButton *>(QStringLiteral("radio_45"));
        QCOMPARE(buttons.size(), 2);
        buttons.last()->click();
        // Loading suppresses only the mark of an edit: the visit is expected in both rows.
        QCOMPARE(card->modified, !loading);
        QCOMPARE(card->visits, QList<int>{45});
    }

    void aMultipleChoiceOnTheCardPropagates()
    {
        OrderProject p;
        std::unique_ptr<chainCard> card(p.open<chainCard>(5));
        card->visits.clear();
        auto *tags = card->findChild<QWidget *>(QStringLiteral("ctrlCombi_10"));
        QVERIFY(tags);
        // Emitted by name through the meta-object, as the control is held as a plain QWidget. A
        // name not found sends nothing, and the visits below would then be empty.
        QMetaObject::invokeMethod(tags, "CombiChanged", Q_ARG(QString, QStringLiteral("red")));
        QCOMPARE(card->visits, QList<int>{P::Tags});
    }

    void addingAFileKeepsItsPath()
    {
        OrderProject p;
        p.project.addField(p.order, Enums::FT_File, 44, QStringLiteral("Scan"))->tab = 1;
        p.host.chooserFolder = QStringLiteral("/start");
        QStringList asked;
        const QString chosen = QDir(p.project.folder()).filePath(QStringLiteral("in/report.pdf"));
        cardDialogs::current().chooseFile = [&asked, chosen](QWidget *, const QString &title, const QString &folder,
                                                             const QString &filter) {
            asked << title << folder << filter;
            return chosen;
        };
        std::unique_ptr<chainCard> card(p.open<chainCard>(5));
        card->visits.clear();
        auto *file = card->findChild<ctrlFile *>(QStringLiteral("ctrlFile_44"));
        QVERIFY(file);
        emit file->Add();
        QCOMPARE(asked, (QStringList{"Choose a file", "/start", "All files(*.*)"}));
        QCOMPARE(file->newPath, chosen);
        QCOMPARE(file->name, QStringLiteral("report.pdf"));
        // The folder of the chosen file becomes the host's chooser folder, replacing /start.
        QCOMPARE(p.host.chooserFolder, QFileInfo(chosen).absolutePath());
        QVERIFY(card->changedFields.contains(44));
        QCOMPARE(card->visits, QList<int>{44});

        // Nothing chosen: nothing changes.
        cardDialogs::current().chooseFile = [](QWidget *, const QString &, const QString &, const QString &) {
            return QString();
        };
        // An empty path means that nothing was chosen. The first path stays and no second visit is
        // recorded.
        emit file->Add();
        QCOMPARE(file->newPath, chosen);
        QCOMPARE(card->visits, QList<int>{44});
    }
};

QTEST_MAIN(tst_FormModalEdits)
#include "tst_formmodaledits.moc"

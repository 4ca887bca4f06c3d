// Loading a record card over the real engine: the requests of each mode, the
// display texts and numbers they bring, the answers taken apart section by
// section, a remote card's lock, and the parent, preset and initial values.
#include "runtime/card/formmodal.h"

#include "core/enums.h"
#include "core/str.h"
#include "core/uiprefs.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/linkentries/omformlinkstringfield.h"
#include "model/linkentries/omformlinktextfield.h"
#include "model/omobject.h"
#include "runtime/controls/ctrlobjset.h"
#include "widgets/panelprogress.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "tests/support/runtime/cardloadproject.h"
#include "tests/support/runtime/orderproject.h"
#include "tests/support/runtime/remotesimroad.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>

namespace {
using P = CardLoadProject;

// The marker text for a missing control keeps that case apart from a link that has a control but
// shows nothing.
QString linkText(formModal *card, int fid)
{
    ctrlObjSet *link = card->linkControls.value(fid);
    return link ? link->text : QStringLiteral("<no control>");
}

// The sections of every request, one list.
QStringList sectionsOf(const QStringList &requests)
{
    QStringList sections;
    for (const QString &request : requests)
        sections << request.split(QStringLiteral("|||"));
    return sections;
}

// A card's variables without its readings of the clock, the day and the
// minute it was prepared at, which two cards prepared a moment apart may
// rightly read differently; false when a reading is missing or outside
// [from, to].
bool takeClockReadings(QHash<QString, QString> *variables, const QDateTime &from, const QDateTime &to)
{
    // take() removes the reading as it returns it, so after a successful call the remaining
    // variables of two cards can be compared directly.
    const QDate day = QDate::fromString(variables->take(Str::today()), uiPrefs::dateFormat);
    const QTime minute = QTime::fromString(variables->take(QStringLiteral("~now")), Str::timeFormat());
    if (!day.isValid() || !minute.isValid())
        return false;
    const QDateTime read(day, minute);
    // The reading has no seconds, so the start is cut to its minute. A card prepared at 10:15:40
    // reads 10:15, which would otherwise seem to lie before a start of 10:15:30. The end needs no
    // such cut, since dropping seconds can only make a reading earlier.
    const QDateTime start(from.date(), QTime(from.time().hour(), from.time().minute()));
    return read >= start && read <= to;
}

// A card that counts the saves it starts.
class SavingCard : public formModal
{
public:
    using formModal::formModal;
    // Does not call the base class, so counting a save neither sends a request nor closes the
    // card.
    void saveReally() override { ++saves; }
    int saves = 0;
};
} // namespace

// Each test sets up its own project. With the local engine, answers arrive inside LoadData, so
// results can be checked as soon as it returns; after p.remote() they wait in p.road until
// delivered. Tests that call HandleAnswer hand the card an answer written out by hand, mostly
// after a normal load, and watch loadStep to see whether loading went on.
class tst_FormModalLoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<Translator> translator;

private slots:
    void initTestCase() { translator = startOrderCards(); }

    void newRecordWithoutNumbering();
    void newRecordGetsItsNumber();
    void editReadsValuesAndDisplayTexts();
    void copyLeavesNumbersOut();
    void linkObjectWithOneInLink();
    void circularLinkWarnsOnce();
    void answerSections_data();
    void answerSections();
    void messageStopsLoading();
    void hiddenValues();
    void lookupNeedsThreeItems();
    void completerList();
    void formulasAfterDeferredOperations();
    void fieldLinksAndPathCache();
    void autoSaveStartsOnce();
    void remoteLock_data();
    void remoteLock();
    void remoteLockLost();
    void remoteLoadStopped_data();
    void remoteLoadStopped();
    void remoteEqualsLocal();
    void parentRecord_data();
    void parentRecord();
    void parentAfterInitShowsText();
    void parentChainWithPreset();
    void numberWithinParent();
    void userInitialLink();
    void formInitialTexts();
    void presetDisplayText();
    void keepCurrent_data();
    void keepCurrent();
    void editKeepsLoaded();
    void designerInitialRecord();
};

// With nothing to ask for, no answer will come to finish loading, so LoadData has to reach the end
// by itself: formulas computed, waiting ended and awaitingAnswer left false.
void tst_FormModalLoad::newRecordWithoutNumbering()
{
    P p;
    formModal *card = p.open(P::City, -1);
    card->LoadData();
    QVERIFY(p.requests.isEmpty());
    QVERIFY(card->computeDone);
    QVERIFY(!card->awaitingAnswer);
    QVERIFY(p.f.host.waitsEnded > 0);
    // Every later call is the end of loading.
    const int ended = p.f.host.waitsEnded;
    card->LoadNext();
    QCOMPARE(p.f.host.waitsEnded, ended + 1);
}

void tst_FormModalLoad::newRecordGetsItsNumber()
{
    P p;
    formModal *card = p.open(P::Order, -1);
    card->LoadData();
    // The new number is the one thing asked for. The engine's answer has been handled by the time
    // LoadData returns, so the control already shows 10.
    QCOMPARE(p.sent(), QStringList{"12||;t12||;2||;1||,1||,0"});
    QCOMPARE(card->controlValue(P::No), QStringLiteral("10"));
    QVERIFY(card->computeDone);
    QVERIFY(!card->awaitingAnswer);
}

void tst_FormModalLoad::editReadsValuesAndDisplayTexts()
{
    P p;
    formModal *card = p.open(P::Order, 20);
    card->LoadData();
    QVERIFY(!p.requests.isEmpty());
    // Values and the office's display text travel in one request, as two sections split by "|||".
    // Of the first only the beginning is compared, so the list of fields read may grow without
    // breaking this.
    const QStringList first = p.sent().first().split("|||");
    QCOMPARE(first.size(), 2);
    QVERIFY2(first.at(0).startsWith("12||;t12||;1||;20||:"), qPrintable(first.at(0)));
    QCOMPARE(first.at(1), QStringLiteral("12||;t12||;4||;20||:4||:8"));
    // The section of kind 0 is what a remote card puts in front to lock its record; a card on the
    // local engine must not send it.
    for (const QString &section : sectionsOf(p.sent()))
        QVERIFY2(!section.startsWith("12||;t12||;0||;"), qPrintable(section));
    QCOMPARE(card->controlValue(P::Note), QStringLiteral("first"));
    QCOMPARE(card->linkRecordIds.value(P::ClientLink), 5);
    QCOMPARE(card->loadedLinkIds.value(P::OfficeLink), 8);
    QCOMPARE(linkText(card, P::ClientLink), QStringLiteral("Ann"));
    // The office's first value field is a link: its text comes through the chain.
    QCOMPARE(linkText(card, P::OfficeLink), QStringLiteral("Rome"));
    QCOMPARE(card->recordValues.value(P::Weight), QStringLiteral("2.5"));
    // A limit on round trips: follow-up questions have to be gathered into batches, not sent one
    // for each field.
    QVERIFY(p.requests.size() <= 5);
    QVERIFY(!card->awaitingAnswer);
}

void tst_FormModalLoad::copyLeavesNumbersOut()
{
    P p;
    formModal *card = p.open(P::Order, 20, true);
    // Must be set before LoadData, because the list of fields to read is put together there and
    // leaves read-only ones out.
    card->readOnlyFids << P::Note;
    card->LoadData();
    const QStringList first = p.sent().first().split("|||");
    QCOMPARE(first.size(), 3);
    QVERIFY2(first.at(0).startsWith("12||;t12||;1||;20||:"), qPrintable(first.at(0)));
    // Cuts the section down to its field ids: the part after the last "||;" starts with the record
    // id 20, and mid(1) drops it.
    const QStringList read = first.at(0).split("||;").last().split("||:").mid(1);
    QVERIFY(!read.contains(QString::number(P::No)));
    QVERIFY(!read.contains(QString::number(P::Note)));
    QVERIFY(read.contains(QString::number(P::ClientLink)));
    // The copy asks for a number just as a new record does, so it gets 10 and not the number of
    // record 20.
    QCOMPARE(first.at(2), QStringLiteral("12||;t12||;2||;1||,1||,0"));
    QCOMPARE(card->controlValue(P::No), QStringLiteral("10"));
    // Note was left out of the read, so the copy starts with it empty, although record 20 holds
    // "first".
    QCOMPARE(card->controlValue(P::Note), QString());
    // Counted within the copied client: Ann's orders end at 3.
    QVERIFY(p.sent().join("#").contains("12||;t12||;2||;6||,1||,0||,2||,5"));
    QCOMPARE(card->controlValue(P::Seq), QStringLiteral("4"));
}

// An object of type 2 with a single in-link field has nothing to read here, even though a record
// id is given: loading stops at step 1 with no request sent.
void tst_FormModalLoad::linkObjectWithOneInLink()
{
    P p;
    omObject *join = p.f.project.addObject(9, QStringLiteral("Join"));
    join->type = 2;
    p.f.project.addLink(join, 1, P::City, QStringLiteral("City"))->inLink = true;
    p.f.project.addField(join, Enums::FT_String, 2, QStringLiteral("Note"));
    // The new object has to be complete, with its link and field, before it is registered and a
    // card is opened on it.
    p.f.project.registerIn(p.f.host);
    formModal *card = p.open(9, 3);
    card->LoadData();
    QVERIFY(p.requests.isEmpty());
    QCOMPARE(card->loadStep, 1);
}

void tst_FormModalLoad::circularLinkWarnsOnce()
{
    P p;
    formModal *card = p.open(P::Order, 21);
    // The loop is found while the card is being prepared, so no chain request exists for this link
    // even before loading starts.
    QVERIFY(!card->chainRequests.contains(P::LoopLink));
    card->LoadData();
    const QString text = QStringLiteral("Circular reference detected. Data for field \"Loop\" cannot be retrieved.");
    QCOMPARE(p.f.host.messages.count(text), 1);
    QCOMPARE(linkText(card, P::LoopLink), QString());
    // The loop costs just its own field; the other links of the record still get their texts.
    QCOMPARE(linkText(card, P::ClientLink), QStringLiteral("Bob"));
}

void tst_FormModalLoad::answerSections_data()
{
    // A section has a message part, "||m;", then the kind, "||;" and the items; several sections
    // are joined by "|||". In "||m;1||;3||+new" the message is empty, the kind is 1 and field 3
    // receives "new".
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("note");
    QTest::newRow("values") << "||m;1||;3||+new" << "new";
    QTest::newRow("no items") << "||m;1||;" << "first";
    QTest::newRow("no messages part skipped") << "1||;3||+new" << "first";
    // Splitting at "||m;" must give exactly two parts. This answer gives three and the row above
    // gives one, so both are passed over and the note stays "first".
    QTest::newRow("two message parts skipped") << "||m;||m;1||;3||+new" << "first";
    // The five bars are a section separator followed by the start of the next message part. The
    // first section is a bare "1" without items and is skipped; the second is complete and sets
    // the note.
    QTest::newRow("short section skipped") << "||m;1|||||m;1||;3||+new" << "new";
    // An item must split at "||+" into exactly a field and a value. "3" gives one part and
    // "3||+a||+b" gives three, so neither is taken.
    QTest::newRow("item without value") << "||m;1||;3||:3||+a||+b" << "first";
}

// Malformed sections are skipped, the rest is taken, and loading goes on.
void tst_FormModalLoad::answerSections()
{
    QFETCH(QString, answer);
    QFETCH(QString, note);
    P p;
    formModal *card = p.open(P::Order, 20);
    card->LoadData();
    QCOMPARE(card->controlValue(P::Note), QStringLiteral("first"));
    const int step = card->loadStep;
    const int ended = p.f.host.waitsEnded;
    card->HandleAnswer(Enums::RC_ReadModal, answer.toUtf8());
    QCOMPARE(card->controlValue(P::Note), note);
    // The step moves on by one even when nothing in the answer could be used; otherwise a
    // malformed section would leave the card waiting for good.
    QCOMPARE(card->loadStep, step + 1);
    QCOMPARE(p.f.host.waitsEnded, ended + 1);
    QVERIFY(p.f.host.messages.isEmpty());
}

void tst_FormModalLoad::messageStopsLoading()
{
    P p;
    formModal *card = p.open(P::Order, -1);
    // Held back: the first answer carries a message.
    card->LoadData();
    const int step = card->loadStep;
    // The message stands in the first section, yet the well-formed second one must not be applied
    // either: a message ends the handling of the whole answer, and the step stays where it was.
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("Broken||m;|||||m;1||;3||+new"));
    QCOMPARE(p.f.host.messages, QStringList{"Broken"});
    QCOMPARE(p.f.host.messageParents.value(0), static_cast<QWidget *>(card));
    QCOMPARE(card->controlValue(P::Note), QString());
    QCOMPARE(card->loadStep, step);
}

void tst_FormModalLoad::hiddenValues()
{
    P p;
    formModal *card = p.open(P::Order, 20);
    card->LoadData();
    // "X" is not a choice of Size: the first one stands for it.
    QCOMPARE(card->recordValues.value(P::Size), QStringLiteral("S"));
    QCOMPARE(card->variables.value(QStringLiteral("Weight")), QStringLiteral("2.5"));
    // Four items, four cases: 8 takes a valid choice, 4 takes a number, 99 is no field of the
    // object and is passed over, and 3 has a control, so this kind of section does not touch it.
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("||m;4||;8||+M||:4||+3||:99||+1||:3||+zz"));
    QCOMPARE(card->recordValues.value(P::Size), QStringLiteral("M"));
    // The number is stored in the field's own format, 3 becoming 3.0, and the variable that
    // formulas read must follow it.
    QCOMPARE(card->recordValues.value(P::Weight), QStringLiteral("3.0"));
    QCOMPARE(card->variables.value(QStringLiteral("Weight")), QStringLiteral("3.0"));
    // A field with a control is left alone.
    QCOMPARE(card->controlValue(P::Note), QStringLiteral("first"));
}

void tst_FormModalLoad::lookupNeedsThreeItems()
{
    P p;
    formModal *card = p.open(P::Order, 20);
    card->LoadData();
    const int step = card->loadStep;
    card->beginBusy();
    // Just two items, the field and the text. Without the third the section is dropped, the link
    // keeps "Ann" and loading does not go on.
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("||m;5||;2||:Zed"));
    QVERIFY(!card->progressPanel->isVisible());
    QCOMPARE(card->loadStep, step);
    QCOMPARE(linkText(card, P::ClientLink), QStringLiteral("Ann"));
    // Kind 13, the answer to a chain, is taken in the same way as kind 5: field 2, its text, and a
    // closing 0.
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("||m;13||;2||:Zed||:0"));
    QCOMPARE(linkText(card, P::ClientLink), QStringLiteral("Zed"));
    // A new text is a change of the link: its field link is asked for again.
    QVERIFY(card->loadStep > step);
    // A record id for a field without a control is kept as its value.
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("||m;5||;4||:12||:1|||||m;5||;3||:shown||:0"));
    QCOMPARE(card->recordValues.value(P::Weight), QStringLiteral("12"));
    QCOMPARE(card->displayTexts.value(P::Note), QStringLiteral("shown"));
}

void tst_FormModalLoad::completerList()
{
    P p;
    formModal *card = p.open(P::Client, -1);
    card->LoadData();
    // A single request of kind 6 brings the texts for the completer, even though the record is new
    // and has no values to read.
    QCOMPARE(p.sent(), QStringList{"2||;t2||;6||;1||:2"});
    auto *name = card->findChild<QLineEdit *>(QStringLiteral("edit_1"));
    QVERIFY(name && name->completer());
    QCOMPARE(name->completer()->popup()->styleSheet(),
             QStringLiteral("QAbstractItemView { border: 1px solid #66666666; background: #f6f6f6; }"));
    QStringList shown;
    for (int i = 0; i < name->completer()->model()->rowCount(); ++i)
        shown << name->completer()->model()->index(i, 0).data().toString();
    // Sorted because the order in which the engine returns the names is not part of what is
    // checked.
    shown.sort();
    QCOMPARE(shown, (QStringList{"Ann", "Bob"}));
    // Other than two items: ignored.
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("||m;6||;1||:x||:y"));
    QCOMPARE(name->completer()->model()->rowCount(), 2);
}

// The same answer of kind 8 has two effects. While operations are deferred it clears them and
// applies the formulas without moving the step; with none left it moves loading on by one.
void tst_FormModalLoad::formulasAfterDeferredOperations()
{
    P p;
    formModal *card = p.open(P::Order, 20);
    card->LoadData();
    const int step = card->loadStep;
    card->deferredOperations << 4;
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("||m;8||;2||:0||,1"));
    QVERIFY(card->deferredOperations.isEmpty());
    QVERIFY(card->formulasApplied);
    QCOMPARE(card->loadStep, step);
    // Fewer than two items end the handling.
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("||m;8||;2"));
    QCOMPARE(card->loadStep, step);
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("||m;8||;2||:0||,1"));
    QCOMPARE(card->loadStep, step + 1);
}

void tst_FormModalLoad::fieldLinksAndPathCache()
{
    P p;
    formModal *card = p.open(P::Order, 20);
    card->LoadData();
    // A field filled from a link is listed here so that it can be emptied together with the link.
    // It must appear once; a repeated load step must not add it again.
    QCOMPARE(card->clearedWithLink, QList<int>{P::VipShown});
    // Within kind 9, the first item is the link's field and those after it are pairs of field and
    // value: link 2 brings 4 for field 9.
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("||m;9||;2||:9||,4"));
    QCOMPARE(card->controlValue(P::VipShown), QStringLiteral("4"));
    // Kind 15 stores the value in recordValues alone. The control goes on showing "first", so the
    // two may differ after such an answer.
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("||m;15||;3||;kept"));
    QCOMPARE(card->recordValues.value(P::Note), QStringLiteral("kept"));
    QCOMPARE(card->controlValue(P::Note), QStringLiteral("first"));
}

void tst_FormModalLoad::autoSaveStartsOnce()
{
    P p;
    // Built by hand because p.open returns a plain formModal, whose saves could not be counted.
    auto *card = new SavingCard(&p.f.host, -1, P::Order, {1}, 1, true, false, false);
    p.host(card);
    card->Init(-1, false, false, true, {});
    card->LoadData();
    QCOMPARE(card->saves, 1);
    // A later answer ends loading again.
    card->HandleAnswer(Enums::RC_ReadModal, QByteArray("||m;1||;"));
    // The end of loading can be reached again by any later answer. The save must be tied to the
    // first time, or one new record would be saved twice.
    QCOMPARE(card->saves, 1);
}

void tst_FormModalLoad::remoteLock_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::newRow("granted") << QString();
    QTest::newRow("refused") << QStringLiteral("Record is edited by Ann");
}

void tst_FormModalLoad::remoteLock()
{
    QFETCH(QString, refusal);
    P p;
    p.remote();
    formModal *card = p.open(P::Order, 20);
    card->show();
    card->LoadData();
    // The card stays fully transparent, with the host showing progress, until the lock is decided,
    // so a refused card is not seen at all.
    QCOMPARE(card->windowOpacity(), 0.0);
    QVERIFY(p.f.host.progressShown);
    QCOMPARE(p.sent().size(), 1);
    // The lock, kind 0, comes first in the same request as the read, kind 1. Both are settled by
    // one answer, so no values are taken for a record that someone else holds.
    QVERIFY2(p.sent().first().startsWith("12||;t12||;0||;12||:20|||12||;t12||;1||;20||:"),
             qPrintable(p.sent().first()));
    QVERIFY(card->progressPanel->isVisible());
    QVERIFY(p.deliverWithLock(refusal));
    if (refusal.isEmpty()) {
        QVERIFY(card->locked);
        QCOMPARE(card->windowOpacity(), 1.0);
        QVERIFY(!p.f.host.progressShown);
        // An answer may cause further requests, so the queue is asked again after each delivery
        // and not counted beforehand.
        while (p.road->pending())
            p.road->deliverNext();
        QCOMPARE(linkText(card, P::ClientLink), QStringLiteral("Ann"));
        QVERIFY(!card->progressPanel->isVisible());
        return;
    }
    // A refusal closes the card, shows the reason and leaves locked false.
    QVERIFY(!card->isVisible());
    QVERIFY(!card->locked);
    QCOMPARE(p.f.host.messages, QStringList{refusal});
    QCOMPARE(p.f.host.messageKinds, QList<int>{1});
    // No unlock may go out, because this card never held the lock; sending one could release the
    // lock of the person who is editing.
    for (const auto &request : p.requests)
        QVERIFY(request.first != Enums::RC_Unlock);
    QCOMPARE(p.road->pending(), 0);
}

// When the answer is lost the card cannot know that it holds the lock, so it closes like a refused
// one and sends no unlock. The busy overlay has to go as well.
void tst_FormModalLoad::remoteLockLost()
{
    P p;
    p.remote();
    formModal *card = p.open(P::Order, 20);
    card->show();
    card->LoadData();
    QVERIFY(p.loseAnswer());
    QVERIFY(!card->isVisible());
    QVERIFY(!card->progressPanel->isVisible());
    for (const auto &request : p.requests)
        QVERIFY(request.first != Enums::RC_Unlock);
}

// A message in place of a remote card's answer: before the lock and the
// record the card goes, as on a lost answer; after them it opens as far as
// the record came, and Save carries what was typed, nothing else.
void tst_FormModalLoad::remoteLoadStopped_data()
{
    QTest::addColumn<bool>("recordCame");
    QTest::newRow("in place of the record") << false;
    QTest::newRow("after the record") << true;
}

void tst_FormModalLoad::remoteLoadStopped()
{
    QFETCH(bool, recordCame);
    P p;
    p.remote();
    formModal *card = p.open(P::Order, 20);
    card->show();
    card->LoadData();
    auto *note = card->findChild<QLineEdit *>(QStringLiteral("edit_%1").arg(P::Note));
    auto *save = card->findChild<QAbstractButton *>(QStringLiteral("ctrl_Save"));
    QVERIFY(note && save);
    // Until the record has come, the fields and Save are disabled, so nothing can be typed that
    // the arriving values would overwrite.
    QVERIFY(!note->isEnabled());
    QVERIFY(!save->isEnabled());
    // Delivering the first answer grants the lock and brings the values. What is then still
    // waiting is the follow-up, and the message below takes its place.
    if (recordCame)
        QVERIFY(p.deliverWithLock(QString()));
    Enums::RCode code = Enums::RC_ReadModal;
    QByteArray payload;
    // Takes the waiting answer out of the road without handing it to the card. Its code is kept
    // for the call below, while its payload is dropped in favour of the message.
    QVERIFY(p.road->takeNext(&code, &payload));
    card->HandleAnswer(code, QByteArray("Busy||m;"));
    QCOMPARE(p.f.host.messages, QStringList{"Busy"});
    QVERIFY(!p.f.host.progressShown);
    QVERIFY(!card->progressPanel->isVisible());
    if (!recordCame) {
        QVERIFY(!card->isVisible());
        QCOMPARE(p.sentOf(Enums::RC_Unlock), QStringList());
        return;
    }
    QVERIFY(card->isVisible());
    QCOMPARE(note->text(), QStringLiteral("first"));
    QVERIFY(note->isEnabled());
    QVERIFY(save->isEnabled());
    // The loaded text is selected so that typing replaces "first" and is not added to it.
    note->selectAll();
    QTest::keyClicks(note, QStringLiteral("second"));
    QTest::mouseClick(save, Qt::LeftButton);
    // The request names Note alone, then record 20. Display texts or linked values that never
    // arrived must not be written back as if the user had emptied them.
    QCOMPARE(p.sentOf(Enums::RC_EditRecord),
             QStringList{QStringLiteral("12||;t12||;%1||,second||;||;7||;20").arg(P::Note)});
}

// Loads the same record once with answers inside the call and once with answers delivered one by
// one, then compares values, variables and the office's text. The order in which answers arrive
// must not change the result.
void tst_FormModalLoad::remoteEqualsLocal()
{
    const QDateTime started = QDateTime::currentDateTime();
    QHash<int, QString> local;
    QHash<QString, QString> localVariables;
    {
        P p;
        formModal *card = p.open(P::Order, 20);
        card->LoadData();
        local = card->recordValues;
        localVariables = card->variables;
        // The office's text is stored under -1, a key apart from the field ids, so that one
        // comparison of the two hashes covers it too.
        local.insert(-1, linkText(card, P::OfficeLink));
    }
    P p;
    p.remote();
    formModal *card = p.open(P::Order, 20);
    card->LoadData();
    QVERIFY(p.deliverWithLock(QString()));
    int answers = 1;
    while (p.road->pending()) {
        // As long as something is pending the card must say that it waits; after the last delivery
        // the flag must be false again.
        QVERIFY(card->awaitingAnswer);
        p.road->deliverNext();
        ++answers;
    }
    QVERIFY(answers <= 5);
    QHash<int, QString> remote = card->recordValues;
    remote.insert(-1, linkText(card, P::OfficeLink));
    QCOMPARE(remote, local);
    QHash<QString, QString> remoteVariables = card->variables;
    // Taken after both cards were prepared, so that one interval holds the clock readings of both.
    const QDateTime ended = QDateTime::currentDateTime();
    QVERIFY(takeClockReadings(&localVariables, started, ended));
    QVERIFY(takeClockReadings(&remoteVariables, started, ended));
    QCOMPARE(remoteVariables, localVariables);
    QVERIFY(!card->awaitingAnswer);
}

void tst_FormModalLoad::parentRecord_data()
{
    QTest::addColumn<int>("parentObjId");
    QTest::addColumn<int>("parentRecId");
    QTest::addColumn<int>("fid");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("text");
    // Kind 5 serves a parent whose title is a plain field: the section carries the id 5, ends in 0
    // and brings back the text. The office's title is itself a link, so the row below goes through
    // a chain of kind 13 to reach "Rome".
    QTest::newRow("look-up") << int(P::Client) << 5 << int(P::ClientLink) << "2||;t2||;5||;2||:2||:1||:0||:5||:0"
                             << "Ann";
    QTest::newRow("chain") << int(P::Office) << 8 << int(P::OfficeLink) << "4||;t4||;13||;4||+1||,3||+1||:8||:5||:0"
                           << "Rome";
}

// Opened from a parent record: the in-link field holds the parent's id and
// its display text.
void tst_FormModalLoad::parentRecord()
{
    QFETCH(int, parentObjId);
    QFETCH(int, parentRecId);
    QFETCH(int, fid);
    QFETCH(QString, section);
    QFETCH(QString, text);
    P p;
    formModal *card = p.open(P::Order, -1, false, parentObjId, parentRecId);
    QCOMPARE(card->parentLinkFid, fid);
    // A parent given when the card is opened leaves the link without a control, which is why the
    // text is looked for in displayTexts and not with linkText.
    QVERIFY(!card->linkControls.contains(fid));
    card->LoadData();
    QVERIFY2(sectionsOf(p.sent()).contains(section), qPrintable(p.sent().join("\n")));
    QCOMPARE(card->displayTexts.value(fid), text);
    QCOMPARE(card->recordValues.value(fid), QString::number(parentRecId));
    // Nobody edits this field on the card, so it has to be marked as changed for the new record to
    // be saved with its parent.
    QVERIFY(card->changedFields.contains(fid));
}

// Given after Init, as a sub-record card is: the link's control shows it.
void tst_FormModalLoad::parentAfterInitShowsText()
{
    P p;
    formModal *card = p.open(P::Order, -1);
    // By now the controls exist, so the link keeps its own and must show the parent there, unlike
    // a parent passed to open.
    card->setParentRecord(P::Client, 6);
    card->LoadData();
    QCOMPARE(linkText(card, P::ClientLink), QStringLiteral("Bob"));
    QCOMPARE(card->linkRecordIds.value(P::ClientLink), 6);
    QCOMPARE(card->controlValue(P::ClientLink, formModal::LinkAsId), QStringLiteral("6"));
}

// The parent's chain and a preset's look-up go in the same batch.
void tst_FormModalLoad::parentChainWithPreset()
{
    P p;
    formModal *card = p.open(P::Order, -1, false, P::Office, 8);
    // The preset names the client by its text. The id 5 is known only after LoadData has sent the
    // look-up, next to the chain for the office.
    card->applyInitialValues(true, {{P::ClientLink, QStringLiteral("Ann")}});
    card->LoadData();
    QCOMPARE(card->displayTexts.value(P::OfficeLink), QStringLiteral("Rome"));
    QCOMPARE(card->linkRecordIds.value(P::ClientLink), 5);
}

void tst_FormModalLoad::numberWithinParent()
{
    P p;
    formModal *card = p.open(P::Order, -1, false, P::Client, 5);
    card->LoadData();
    // The number within a client needs the client's id, here 5 at the end of the section. It comes
    // straight from the parent, since a new record has no link value of its own to read.
    QVERIFY2(sectionsOf(p.sent()).contains("12||;t12||;2||;6||,1||,0||,2||,5"), qPrintable(p.sent().join("\n")));
    QCOMPARE(card->controlValue(P::Seq), QStringLiteral("4"));
}

void tst_FormModalLoad::userInitialLink()
{
    P p;
    auto *form = static_cast<omFormLink *>(p.f.project.addForm(Enums::Form_Link, 40, QStringLiteral("Orders"), P::Order));
    auto *entry = new omFormLinkObjField(P::ClientLink);
    entry->type = Enums::FT_Object;
    // The initial value is a reference, resolved against the host's user: "dept" holds "Bob",
    // which is then looked up as a client's text and gives record 6.
    entry->initial = QStringLiteral("[~user.dept]");
    form->fields << omFormLinkField::Ptr(entry);
    p.f.host.forms.insert(40, form);
    p.f.host.user.insert(QStringLiteral("dept"), QStringLiteral("Bob"));
    formModal *card = p.open(P::Order, -1, false, -1, -1, 40);
    card->LoadData();
    // The look-up by text ends in 1 and brings back an id, the reverse of the parent's look-up,
    // which carries an id and ends in 0.
    QVERIFY2(sectionsOf(p.sent()).contains("2||;t2||;5||;2||:2||:0||:1||:Bob||:1"), qPrintable(p.sent().join("\n")));
    QCOMPARE(card->linkRecordIds.value(P::ClientLink), 6);
    QCOMPARE(linkText(card, P::ClientLink), QStringLiteral("Bob"));

    // A user without the key: no initial value.
    P other;
    auto *otherForm =
        static_cast<omFormLink *>(other.f.project.addForm(Enums::Form_Link, 40, QStringLiteral("Orders"), P::Order));
    // A clone, because the entry already belongs to the first form; giving the same pointer to a
    // second owner would have it freed twice.
    otherForm->fields << omFormLinkField::Ptr(omFormLinkField::clone(entry));
    other.f.host.forms.insert(40, otherForm);
    formModal *bare = other.open(P::Order, -1, false, -1, -1, 40);
    // Checked without loading: the look-ups are gathered when the card is opened, and an empty
    // initial value must not leave a search for an empty name.
    QVERIFY(bare->lookupRequests.isEmpty());
}

// A new record through a link form starts with the form's initial texts, of
// a text field as of a string field.
void tst_FormModalLoad::formInitialTexts()
{
    const int memo = 40;
    // The field is added by the callback given to the project's constructor, so it is part of the
    // order before the card is built.
    P p([memo](P &q) { q.f.project.addField(q.order, Enums::FT_Text, memo, QStringLiteral("Memo")); });
    auto *form = static_cast<omFormLink *>(p.f.project.addForm(Enums::Form_Link, 41, QStringLiteral("Orders"), P::Order));
    auto *text = new omFormLinkTextField(memo);
    text->initial = QStringLiteral("Dear sir,\nthanks");
    auto *string = new omFormLinkStringField(P::Note);
    string->initial = QStringLiteral("first note");
    form->fields << omFormLinkField::Ptr(text) << omFormLinkField::Ptr(string);
    p.f.host.forms.insert(41, form);
    formModal *card = p.open(P::Order, -1, false, -1, -1, 41);
    // LoadData has not been called, so the texts come from opening the card alone. The line break
    // must survive in the control and, further down, in recordValues.
    QCOMPARE(card->controlValue(memo), QStringLiteral("Dear sir,\nthanks"));
    QCOMPARE(card->controlValue(P::Note), QStringLiteral("first note"));
    QCOMPARE(card->recordValues.value(memo), QStringLiteral("Dear sir,\nthanks"));
}

void tst_FormModalLoad::presetDisplayText()
{
    P p;
    formModal *card = p.open(P::Order, -1);
    card->applyInitialValues(true, {{P::ClientLink, QStringLiteral("An\"n")}, {P::Note, QStringLiteral("preset")}});
    // The quotation mark goes into the section as it was typed, with no escape added. Applying the
    // values just stores the request; LoadData sends it.
    QCOMPARE(card->lookupRequests.value(P::ClientLink), QStringLiteral("2||;t2||;5||;2||:2||:0||:1||:An\"n||:1"));
    // No client bears the name with the quotation mark, so the stored request is replaced by one
    // that finds Ann before loading begins.
    card->lookupRequests.insert(P::ClientLink, QStringLiteral("2||;t2||;5||;2||:2||:0||:1||:Ann||:1"));
    card->LoadData();
    QCOMPARE(card->linkRecordIds.value(P::ClientLink), 5);
    QCOMPARE(card->controlValue(P::Note), QStringLiteral("preset"));
    // A preset must reach both the control and recordValues; with one of them missed, the screen
    // and the stored value would disagree.
    QCOMPARE(card->recordValues.value(P::Note), QStringLiteral("preset"));
}

void tst_FormModalLoad::keepCurrent_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("note");
    QTest::newRow("keep") << true << "given";
    QTest::newRow("default") << false << "plain";
}

void tst_FormModalLoad::keepCurrent()
{
    QFETCH(bool, keep);
    QFETCH(QString, note);
    P p;
    // Set before the card is opened, because the control takes its default then, as the first
    // check shows.
    static_cast<omStringField *>(p.order->field(P::Note))->defaultValue = QStringLiteral("plain");
    formModal *card = p.open(P::Order, -1);
    QCOMPARE(card->controlValue(P::Note), QStringLiteral("plain"));
    card->setPresetValues({{P::Note, QStringLiteral("given")}});
    // With keep true the value already on the card wins over the field's default; with false the
    // default "plain" replaces "given".
    card->applyInitialValues(keep, {});
    QCOMPARE(card->controlValue(P::Note), note);
}

void tst_FormModalLoad::editKeepsLoaded()
{
    P p;
    // Both defaults differ from what record 20 holds, Bob against Ann and 9 against 2.5, so a
    // default applied by mistake would show.
    static_cast<omObjLinkField *>(p.order->field(P::ClientLink))->defaultValue = QStringLiteral("Bob");
    static_cast<omNumberField *>(p.order->field(P::Weight))->initialNumber = 9;
    formModal *card = p.open(P::Order, 20);
    card->LoadData();
    card->applyInitialValues(false, {});
    // Empty look-ups show that the default client was not even prepared; otherwise a later load
    // step could still replace Ann with Bob.
    QVERIFY(card->lookupRequests.isEmpty());
    QCOMPARE(card->recordValues.value(P::Weight), QStringLiteral("2.5"));
    QCOMPARE(card->linkRecordIds.value(P::ClientLink), 5);
}

void tst_FormModalLoad::designerInitialRecord()
{
    P p;
    auto *card = new formModal(&p.f.host, -1, P::Order, {1}, 1, false, true, false);
    p.host(card);
    // The card is opened on record 0, and LoadData is not called. The presets, the number among
    // them, must show in the controls at once and without a request.
    card->Init(0, false, false, true, {});
    card->setPresetValues({{P::Note, QStringLiteral("given")}, {P::No, QStringLiteral("4")}});
    QCOMPARE(card->controlValue(P::Note), QStringLiteral("given"));
    QCOMPARE(card->controlValue(P::No), QStringLiteral("4"));
    QVERIFY(p.requests.isEmpty());
}

QTEST_MAIN(tst_FormModalLoad)
#include "tst_formmodalload.moc"

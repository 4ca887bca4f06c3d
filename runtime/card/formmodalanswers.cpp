// The answers the main window hands the card, taken apart by request code
// and, for record reads, section by section by sub-kind.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omradiofield.h"
#include "model/omobject.h"
#include "ui_formmodal.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>

#include <algorithm>

namespace {
// Qt reads an eight-digit colour as alpha first, so the border is the grey 666666 at alpha 0x66,
// that is 102 of 255 or about 40 percent opaque.
const char *const completerStyle = "QAbstractItemView { border: 1px solid #66666666; background: #f6f6f6; }";

// The keys under which `value` is stored, in key order.
QList<int> keysOf(const QMultiHash<int, int> &table, int value)
{
    QList<int> keys;
    // A QMultiHash is looked up by key only, so finding keys by value takes a full scan, and its
    // order is unspecified, hence the sort. With the pairs 5-9, 3-9, 5-9 and 4-2, the value 9
    // gives 3, 5: a key stored twice comes out once.
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (it.value() == value && !keys.contains(it.key()))
            keys << it.key();
    std::sort(keys.begin(), keys.end());
    return keys;
}
} // namespace

// The project answers are decoded from UTF-8 here, while a file operation's result is handed on as
// raw bytes. Adding and editing share one handler, which is told them apart by the code.
void formModal::HandleAnswer(int code, const QByteArray &data)
{
    logDebug(QStringLiteral("fm HandleAnswer %1 %2").arg(code).arg(data.size()));
    switch (code) {
    case Enums::RC_ReadModal:
        readModalAnswer(QString::fromUtf8(data));
        break;
    case Enums::RC_PrevRecData:
        macroGermResult(QString::fromUtf8(data));
        break;
    case Enums::RC_AddRecord:
    case Enums::RC_EditRecord:
        saveAnswer(code, QString::fromUtf8(data));
        break;
    case Enums::RC_FileOperation:
        fileOperationResult(data);
        break;
    default:
        // Other codes are not the card's own.
        break;
    }
}

// Splits the answer into sections, each made of a message half and a data half, and applies them
// in the order they came. A section that stops the reading does not undo the ones before it: their
// values stay in the card.
void formModal::readModalAnswer(const QString &text)
{
    const QStringList pieces = text.split(Str::sepSections(), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const QStringList halves = piece.split(Str::sepMessages());
        if (halves.size() != 2) {
            logDebug(QStringLiteral("   fm wrong format, must be data+messages"));
            continue;
        }
        // A non-empty message half means the server refused the request. The wait and the overlay
        // end before the message box is shown, and the sections after this one are dropped.
        if (!halves.at(0).isEmpty()) {
            // The sequence stops where it is.
            if (mainWindow) {
                mainWindow->endWait();
                endBusy();
                mainWindow->messageBox(halves.at(0), 0, this);
            } else {
                endBusy();
            }
            loadStopped();
            // A refused uniqueness check leaves the record to be saved again.
            ui->ctrl_Save->setEnabled(!recordPending);
            return;
        }
        // The first part is the sub-kind and the second its first argument. Requiring two parts
        // here is what lets readModalSection take parts.at(1) without a check of its own.
        const QStringList parts = halves.at(1).split(Str::sepParts());
        if (parts.size() < 2) {
            logDebug(QStringLiteral("   fm (partsCount < 2)"));
            continue;
        }
        bool ok = false;
        const int subKind = parts.at(0).toInt(&ok);
        if (!ok)
            continue;
        logDebug(QStringLiteral(" fm subcode %1").arg(subKind));
        // False drops the remaining sections and also skips LoadNext below. Besides failures, it
        // is how answers that belong to a save keep the loading sequence from being advanced.
        if (!readModalSection(subKind, parts)) {
            loadStopped();
            return;
        }
    }
    // Reached too when the sections were skipped as malformed or the answer was empty, so such an
    // answer still moves the sequence on instead of leaving it waiting.
    LoadNext();
}

bool formModal::readModalSection(int subKind, const QStringList &parts)
{
    const QString &first = parts.at(1);
    switch (subKind) {
    case Enums::RC_ReadModal_Lock:
        return lockAnswer(first);
    case Enums::RC_ReadModal_Values:
        valuesAnswer(first);
        return true;
    case Enums::RC_ReadModal_Autogen:
        // This sub-kind answers two questions: a new number for a field, and the number the save
        // waits for. Only field id 0 together with awaitingCeiling means the latter. A missing
        // third part is passed on as an empty string.
        if (awaitingCeiling && first == QLatin1String("0")) {
            // The save goes on from here, not through loading.
            ceilingAnswer(parts.value(2));
            return false;
        }
        numberAnswer(parts);
        return true;
    case Enums::RC_ReadModal_LinkValue:
    case Enums::RC_ReadModal_PathValue:
        // The flag is up only around the write, so code reached from setFieldValue can tell a
        // value from the server from one the user typed. It is then set to false, not put back to
        // what it was.
        if (parts.size() >= 3) {
            loading = true;
            setFieldValue(first.toInt(), parts.at(2), false, true);
            loading = false;
        }
        return true;
    case Enums::RC_ReadModal_LinkRecord:
        hiddenValuesAnswer(first);
        return true;
    case Enums::RC_ReadModal_Lookup:
    case Enums::RC_ReadModal_PathLookup:
        return lookupAnswer(first);
    case Enums::RC_ReadModal_Distinct:
        distinctAnswer(first);
        return true;
    case Enums::RC_ReadModal_Formulas:
        return formulasAnswer(first);
    case Enums::RC_ReadModal_FieldLink:
        return fieldLinkAnswer(first);
    // Only the held value is replaced: no editor is written and nothing that depends on the field
    // is recomputed.
    case Enums::RC_ReadModal_PathCache:
        if (parts.size() >= 3)
            recordValues.insert(first.toInt(), parts.at(2));
        return true;
    case Enums::RC_ReadModal_Unique:
        // The save goes on (or stops) from here, not through loading.
        uniqueAnswer(first);
        return false;
    // An unknown sub-kind counts as handled, so the sections after it are still read.
    default:
        return true;
    }
}

// An empty refusal text means that the lock was granted; any other text is the reason shown to the
// user, and the card closes.
bool formModal::lockAnswer(const QString &refusal)
{
    awaitingLock = false;
    if (refusal.isEmpty()) {
        logDebug(QStringLiteral("lockSuccess"));
        locked = true;
        // A card waiting for its lock is kept invisible, so this is the moment it appears.
        setWindowOpacity(1);
        if (mainWindow)
            mainWindow->hideProgress();
        return true;
    }
    logDebug(QStringLiteral("lockFail"));
    locked = false;
    // Both lock flags are down before reject() runs, so whatever closing triggers sees a card that
    // holds no lock.
    lockAsked = false;
    reject();
    if (mainWindow) {
        mainWindow->endWait();
        mainWindow->hideProgress();
        mainWindow->warning(refusal);
    }
    return false;
}

void formModal::valuesAnswer(const QString &data)
{
    // Set before any item is read, so a values answer without usable pairs still counts as
    // arrived.
    valuesArrived = true;
    loading = true;
    for (const QString &item : data.split(Str::sepList())) {
        const QStringList pair = item.split(Str::sepSub());
        if (pair.size() != 2)
            continue;
        const int fid = pair.at(0).toInt();
        // Has to be read before setFieldValue, which may itself enter the field in changedFields.
        // For a link loaded as record 7 in edit mode, 7 goes to loadedLinkIds and the field leaves
        // the changed list, unless it was already there before this answer.
        const bool wasChanged = changedFields.contains(fid);
        setFieldValue(fid, pair.at(1), true, false);
        if (!linkFids.contains(fid))
            continue;
        loadedLinkIds.insert(fid, pair.at(1).toInt());
        // A link as loaded is no edit: saving it again would undo another
        // user's change made meanwhile. A copy stores every value.
        if (!wasChanged && mode != ModeCopy)
            changedFields.removeAll(fid);
    }
    loading = false;
}

void formModal::numberAnswer(const QStringList &parts)
{
    if (awaitingLinkData) {
        logDebug(QStringLiteral("   RC_ReadModal_Autogen after autogenDepChanged"));
        endWaitUnlessLoading();
    }
    if (parts.size() >= 3) {
        const int fid = parts.at(1).toInt();
        // A hidden field has no editor to write to, so its number is stored directly and the
        // change is propagated by hand. For the others setFieldValue is called with notify on.
        if (hiddenValueFields.contains(fid)) {
            recordValues.insert(fid, parts.at(2));
            handleFieldChanging(fid, Enums::FT_Number);
        } else {
            setFieldValue(fid, parts.at(2), false, true);
        }
    }
    // Cleared even when the answer was too short to carry a number, so the card does not go on
    // expecting one.
    awaitingLinkData = false;
    logDebug(QStringLiteral("fm: end HA Autogen"));
}

void formModal::hiddenValuesAnswer(const QString &data)
{
    for (const QString &item : data.split(Str::sepList())) {
        const QStringList pair = item.split(Str::sepSub());
        if (pair.size() != 2)
            continue;
        omField *field = omObject::fieldById(object, pair.at(0).toInt());
        if (!field)
            continue;
        QString value = pair.at(1);
        // A stored choice that is no longer among the variants becomes the first one: with the
        // variants New and Done, a stored Old is read as New. An empty value is replaced in the
        // same way unless it is itself a variant.
        auto *radio = dynamic_cast<omRadioField *>(field);
        if (radio && field->type == Enums::FT_Radio && !radio->variants.isEmpty() && !radio->variants.contains(value))
            value = radio->variants.first();
        if (field->type == Enums::FT_Number && mainWindow)
            value = mainWindow->displayValue(value, object, field, false, false);
        if (!hiddenValueFields.contains(field->id))
            continue;
        // Two forms are kept: recordValues has the field's value by id, and variables has its
        // display text under the full name, where formulas look it up.
        recordValues.insert(field->id, value);
        variables.insert(field->fullName(),
                         mainWindow ? mainWindow->displayValue(value, object, field, false, false) : value);
    }
}

bool formModal::lookupAnswer(const QString &data)
{
    const QStringList items = data.split(Str::sepList());
    if (items.size() != 3) {
        endBusy();
        return false;
    }
    const int fid = items.at(0).toInt();
    const QString &text = items.at(1);
    // The third item tells what the second one is: 0 marks a display text, anything else a record
    // id.
    const bool isRecordId = items.at(2) != QLatin1String("0");
    // A field outside linkFids only has its id or text remembered, each in its own table, with no
    // write to an editor.
    if (!linkFids.contains(fid)) {
        if (isRecordId)
            recordValues.insert(fid, text);
        else
            displayTexts.insert(fid, text);
        return true;
    }
    // Taken before the writes below, which may replace it. Dependents are recomputed only on a
    // real difference: 15 answered over 15 does nothing, 18 over 15 propagates, and only once the
    // loading flag is down.
    const QString before = recordValues.value(fid);
    loading = true;
    // A copied link shows the text it was looked up by.
    if (!copySources.value(fid).isEmpty() && !lookupTexts.value(fid).isEmpty())
        setFieldValue(fid, lookupTexts.value(fid), false, true);
    setFieldValue(fid, text, isRecordId, true);
    if (text.isEmpty())
        setFieldValue(fid, QString(), false, true);
    loading = false;
    if (text != before)
        handleFieldChanging(fid, Enums::FT_Object);
    return true;
}

void formModal::distinctAnswer(const QString &data)
{
    const QStringList items = data.split(Str::sepList());
    if (items.size() != 2)
        return;
    auto *line = qobject_cast<QLineEdit *>(fieldControl(items.at(0).toInt()));
    if (!line)
        return;
    // The line edit is the parent of the new completer, which therefore goes with it. The replaced
    // one is released, so repeated answers do not pile up completers.
    auto *completer = new QCompleter(items.at(1).split(Str::sepPair()), line);
    completer->popup()->setStyleSheet(QString::fromLatin1(completerStyle));
    if (QCompleter *old = line->completer())
        old->deleteLater();
    line->setCompleter(completer);
}

bool formModal::formulasAnswer(const QString &data)
{
    endWaitUnlessLoading();
    const QStringList items = data.split(Str::sepList());
    if (items.size() < 2) {
        logDebug(QStringLiteral("   RC_ReadModal_Formulas (list.count() < 2)"));
        endBusy();
        return false;
    }
    const int link = items.at(0).toInt();
    // The first item is the link field and each later one a column with its value. Columns without
    // an export name are skipped, since the name is the key formulas use.
    for (int i = 1; i < items.size(); ++i) {
        const QStringList pair = items.at(i).split(Str::sepPair());
        if (pair.size() != 2 || !exportHelper)
            continue;
        bool ok = false;
        const int column = pair.at(0).toInt(&ok);
        if (!ok || !exportHelper->colNames.contains(column))
            continue;
        omField *field = exportHelper->colFields.value(column);
        omObject *owner = mainWindow ? mainWindow->objById(exportHelper->colIds.value(column).first) : nullptr;
        const QString shown =
            mainWindow && field ? mainWindow->displayValue(pair.at(1), owner, field, false, false) : pair.at(1);
        variables.insert(exportHelper->colNames.value(column), shown);
    }
    formulasApplied = true;
    // Deferred operations run only now because they need the linked record's variables, filled in
    // just above.
    if (!deferredOperations.isEmpty()) {
        runDeferredOperations();
        // While loading, the sequence and the linked fields still need the answer.
        if (!awaitingAnswer)
            return false;
    }
    // linkedFields goes from a field to the links it uses, so the fields to refresh are found by
    // value. Copies are taken again only for a new record or after a link was edited; otherwise
    // opening a stored record would overwrite its saved values.
    for (int fid : keysOf(linkedFields, link)) {
        if (mode == ModeAdd || linkEdited)
            uCopy(fid, false, false);
        recalcCalculated(fid, true);
        applyTemplate(fid, false);
        applyCondition(fid);
        applyGroupConditions(fid, false);
    }
    if (!pendingRequests.isEmpty()) {
        // The list is emptied before the signal goes out, so a slot that runs at once finds no
        // sections left to send a second time.
        const QString sections = pendingRequests.join(Str::sepSections());
        pendingRequests.clear();
        emit RequestData(Enums::RC_ReadModal, sections.toUtf8(), true);
    }
    // The loop applies group conditions without a relayout, so the card is laid out once here
    // rather than once per field.
    if (!groupFids.isEmpty() && !awaitingAnswer)
        adjustLayout();
    return true;
}

bool formModal::fieldLinkAnswer(const QString &data)
{
    endWaitUnlessLoading();
    const QStringList items = data.split(Str::sepList());
    if (items.size() < 2) {
        logDebug(QStringLiteral("   RC_ReadModal_FieldLink (list.count() < 2)"));
        endBusy();
        return false;
    }
    for (int i = 1; i < items.size(); ++i) {
        const QStringList pair = items.at(i).split(Str::sepPair());
        if (pair.size() != 2)
            continue;
        omField *field = omObject::fieldById(object, pair.at(0).toInt());
        if (!field)
            continue;
        const QString shown =
            mainWindow ? mainWindow->displayValue(pair.at(1), object, field, false, false) : pair.at(1);
        // Only fields listed in clearedWithLink that have an editor are written through it; for
        // the rest the shown text is just held in recordValues.
        if (clearedWithLink.contains(field->id) && fieldControl(field->id))
            setFieldValue(field->id, shown, false, true);
        else
            recordValues.insert(field->id, shown);
    }
    return true;
}

// Answers that come while no loading request is out end the wait themselves.
void formModal::endWaitUnlessLoading()
{
    if (!awaitingAnswer && mainWindow)
        mainWindow->endWait();
}

// The main window lost the awaited answer: the card ends busy, and a remote
// edit card still waiting for its lock goes, since it stays invisible.
void formModal::requestFailed()
{
    awaitingAnswer = false;
    endBusy();
    // A lost save answer leaves the edits to be saved again.
    saving = false;
    ui->ctrl_Save->setEnabled(!recordPending);
    // A card that is already visible stays open with the user's edits; only one still waiting for
    // its lock goes on to close.
    if (!awaitingLock)
        return;
    awaitingLock = false;
    // The connection that would have granted the lock is gone.
    lockAsked = false;
    if (mainWindow)
        mainWindow->hideProgress();
    reject();
}

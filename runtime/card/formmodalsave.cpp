// Saving the record: the checks of Save, the two phases of saveReally (files,
// then the record), the uniqueness round trip, the add or edit request and
// its answer, the end of a save, Cancel and the release of a remote lock.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omconditionfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformemailnotify.h"
#include "model/omobject.h"
#include "runtime/card/cardsections.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/detail/detailactions.h"
#include "runtime/controls/ctrldatestring.h"
#include "runtime/controls/ctrlfile.h"
#include "runtime/controls/ctrltime.h"
#include "runtime/payloadtext.h"
#include "ui_formmodal.h"
#include "widgets/panelprogress.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>

namespace {
const int emailFormType = 6;
const int blockingAction = 2;

// The engine reads a value as written inside a double-quoted SQL string: it
// halves every pair of quotes, so doubling each one stores the value as typed.
QString payloadValue(const QString &value)
{
    QString text = payloadText::clean(value);
    return text.replace(QLatin1String("\""), QLatin1String("\"\""));
}

template <class T> QList<int> sortedKeys(const QHash<int, T> &table)
{
    QList<int> keys = table.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool acceptable(const QValidator *validator, QString text)
{
    int position = 0;
    return !validator || validator->validate(text, position) == QValidator::Acceptable;
}
} // namespace

void formModal::saveClicked()
{
    logDebug(QStringLiteral(" fm::saveClicked"));
    // A request is out, or the record has not come yet.
    if (recordPending || (progressPanel && !progressPanel->isHidden()))
        return;
    // The messages the typing held are read before the record is saved.
    if (!heldMessages.isEmpty()) {
        QPointer<formModal> self(this);
        showHeldMessages();
        if (!self)
            return;
    }
    if (!checkPatterns() || !checkReadableValues() || !checkBlockingConditions() || !checkNotificationFields())
        return;
    if (mainWindow && mainWindow->filesAvailable())
        markRepeatedFiles();
    ui->ctrl_Save->setEnabled(false);
    saveReally();
}

// The first line of a field on the tabs, in tab order, that `offending` gives
// is marked, its tab shown and the focus put on it; null when none is.
QLineEdit *formModal::showFirstOffending(const std::function<QLineEdit *(omField *)> &offending, omField **found)
{
    QList<int> tabs = fieldsByTab.keys();
    std::sort(tabs.begin(), tabs.end());
    for (int tab : tabs) {
        if (!pages.contains(tab))
            continue;
        for (omField *field : fieldsByTab.value(tab)) {
            if (!valueFids.contains(field->id))
                continue;
            QLineEdit *line = offending(field);
            if (!line)
                continue;
            usefulFunctions::markInvalid(line, true);
            ui->tabWidget->setCurrentWidget(tabPageWidget(tab));
            line->setFocus(Qt::OtherFocusReason);
            if (found)
                *found = field;
            return line;
        }
    }
    return nullptr;
}

bool formModal::checkPatterns()
{
    const auto failsPattern = [this](omField *field) -> QLineEdit * {
        auto *string = dynamic_cast<omStringField *>(field);
        if (!string || field->type != Enums::FT_String || string->regex.isEmpty())
            return nullptr;
        auto *line = qobject_cast<QLineEdit *>(fieldControl(field->id));
        return line && !acceptable(line->validator(), line->text()) ? line : nullptr;
    };
    if (showFirstOffending(failsPattern, nullptr))
        return false;
    for (int fid : sortedKeys(hiddenValueFields)) {
        auto *string = dynamic_cast<omStringField *>(omObject::fieldById(object, fid));
        if (!string || string->type != Enums::FT_String || string->regex.isEmpty())
            continue;
        const QString value = recordValues.contains(fid) ? recordValues.value(fid) : displayTexts.value(fid);
        QRegularExpressionValidator validator{QRegularExpression(string->regex)};
        if (acceptable(&validator, value))
            continue;
        if (mainWindow)
            mainWindow->messageBox(
                trText(QStringLiteral("The value of the hidden field does not match the regular expression.")), 0,
                this);
        return false;
    }
    return true;
}

// A date or time typed as text that reads as none would be stored empty: the
// card stays open and says which field it is.
bool formModal::checkReadableValues()
{
    const auto unreadable = [this](omField *field) -> QLineEdit * {
        QWidget *control = fieldControl(field->id);
        bool unread = false;
        if (auto *date = qobject_cast<ctrlDateString *>(control))
            unread = field->type == Enums::FT_Date && date->unreadable();
        else if (auto *time = qobject_cast<ctrlTime *>(control))
            unread = field->type == Enums::FT_Time && time->unreadable();
        return unread ? control->findChild<QLineEdit *>() : nullptr;
    };
    omField *field = nullptr;
    if (!showFirstOffending(unreadable, &field))
        return true;
    if (mainWindow)
        mainWindow->messageBox(trText(QStringLiteral("The value of the field %1 cannot be read.")).arg(field->name), 0,
                               this);
    return false;
}

bool formModal::checkBlockingConditions()
{
    for (int fid : qAsConst(conditionFields)) {
        auto *condition = dynamic_cast<omConditionField *>(omObject::fieldById(object, fid));
        if (!condition || condition->action != blockingAction || !testCondition(condition->condition, false, false))
            continue;
        if (!condition->blockMessage.isEmpty() && mainWindow)
            mainWindow->messageBox(condition->blockMessage, 0, this);
        return false;
    }
    return true;
}

bool formModal::checkNotificationFields()
{
    auto *email = dynamic_cast<omFormEmailNotify *>(form);
    if (!email || form->type != emailFormType)
        return true;
    const QList<QPair<int, QString>> designated = {
        {email->dateFieldId, QStringLiteral("Date")},       {email->timeFieldId, QStringLiteral("Time")},
        {email->recipientFieldId, QStringLiteral("Recipient")}, {email->subjectFieldId, QStringLiteral("Subject")},
        {email->bodyFieldId, QStringLiteral("Content")},
    };
    QStringList labels;
    QList<int> unset;
    for (const auto &entry : designated) {
        // What the user sees, for the fields the card shows.
        const ReadFlags flags = LinkAsId | DateRaw | TimeRaw;
        const QString value = fieldControl(entry.first) ? controlValue(entry.first, flags) : fieldValue(entry.first, flags);
        const bool empty = value.isEmpty() || (entry.first == email->recipientFieldId && value == QLatin1String("-1"));
        if (!empty)
            continue;
        labels << trText(entry.second);
        unset << entry.first;
    }
    if (labels.isEmpty() || !mainWindow)
        return true;
    const int answer = mainWindow->askYesNo(
        trText(QStringLiteral("Confirmation")),
        trText(QStringLiteral("Fields not set: %1. Continue?")).arg(labels.join(QStringLiteral(", "))), false);
    if (answer == QMessageBox::Yes)
        return true;
    for (int fid : qAsConst(unset))
        if (QWidget *control = fieldControl(fid))
            usefulFunctions::markInvalid(control, true);
    return false;
}

// A file chosen in two fields is stored once, but both fields are saved.
void formModal::markRepeatedFiles()
{
    QStringList names;
    for (int fid : sortedKeys(fileControls)) {
        ctrlFile *file = fileControls.value(fid);
        if (!file || file->name.isEmpty())
            continue;
        if (names.contains(file->name) && !changedFields.contains(fid))
            changedFields << fid;
        names << file->name;
    }
}

void formModal::saveReally()
{
    retryArmed = false;
    beginBusy();
    setBusyText(trText(QStringLiteral("Saving record")));
    if (!filesPrepared) {
        prepareFiles();
        return;
    }
    if (!singleFileMode)
        collectValues();
    // Designer initial records are not in the table: nothing to ask the engine.
    if (!uniqueChecked && !constructorMode) {
        if (!uniqueFids.isEmpty()) {
            sendUniqueCheck();
            return;
        }
        uniqueChecked = true;
    }
    const QHash<int, QString> toSend = valuesToSend();
    if (toSend.isEmpty()) {
        // Nothing to store.
        endBusy();
        if (mode == ModeEdit && !constructorMode) {
            saveUnchanged();
            return;
        }
        accept();
        return;
    }
    const QString values = valuesPart(toSend);
    if (constructorMode) {
        endBusy();
        emit ReturnValues(recId, values.split(Str::sepList()));
        accept();
        return;
    }
    const bool edit = mode == ModeEdit;
    // What the object held before the add is known before it goes, so that
    // a save in doubt can tell its own record from those of others.
    if (!edit && !ceilingAsked && mainWindow && !mainWindow->isLocal()) {
        awaitingCeiling = true;
        emit RequestData(Enums::RC_ReadModal, cardSections::highestRecord(objId, tableName).toUtf8(), true);
        return;
    }
    QStringList parts{QString::number(objId), tableName, values, backLinksPart(toSend),
                      payloadText::clean(recordTitle())};
    if (edit)
        parts << QString::number(recId);
    logDebug(QStringLiteral("   fm saveReally"));
    saving = true;
    emit RequestData(edit ? Enums::RC_EditRecord : Enums::RC_AddRecord, parts.join(Str::sepParts()).toUtf8(), true);
}

void formModal::collectValues()
{
    for (int fid : qAsConst(clearedWithLink))
        changedFields.removeAll(fid);
    for (int fid : recordValues.keys())
        if (!hiddenValueFields.contains(fid) && !changedFields.contains(fid))
            recordValues.remove(fid);
    for (int fid : qAsConst(changedFields))
        if (fid != parentLinkFid && !hiddenValueFields.contains(fid) && omObject::fieldById(object, fid))
            recordValues.insert(fid, valueToSave(fid));
    for (auto it = recordValues.begin(); it != recordValues.end(); ++it) {
        omField *field = omObject::fieldById(object, it.key());
        if (field && (field->type == Enums::FT_Number || field->type == Enums::FT_Calc))
            it.value().replace(QLatin1Char(','), QLatin1Char('.'));
    }
}

// A field's value as the save request carries it: its editor's, or the one
// the card keeps for a hidden field and the parent link.
QString formModal::valueToSave(int fid) const
{
    omField *field = omObject::fieldById(object, fid);
    if (!field)
        return QString();
    QString value;
    if (fid == parentLinkFid || hiddenValueFields.contains(fid)) {
        value = recordValues.value(fid);
    } else {
        value = controlValue(fid, constructorMode ? ReadFlags() : (LinkAsId | DateRaw));
        if (field->type == Enums::FT_File && failedUploads.contains(value))
            value.clear();
    }
    if (field->type == Enums::FT_Number || field->type == Enums::FT_Calc)
        value.replace(QLatin1Char(','), QLatin1Char('.'));
    return value;
}

// The collected values less, in edit mode, those still as the record was
// loaded: sending one again would undo what another user saved meanwhile.
QHash<int, QString> formModal::valuesToSend() const
{
    QHash<int, QString> values = recordValues;
    if (mode != ModeEdit || constructorMode || !loadedValuesKept)
        return values;
    for (auto it = values.begin(); it != values.end();) {
        const bool asLoaded = loadedValues.contains(it.key()) && loadedValues.value(it.key()) == it.value();
        if (asLoaded && !openingWrites.contains(it.key()))
            it = values.erase(it);
        else
            ++it;
    }
    return values;
}

QList<QPair<int, QString>> formModal::sentValues() const
{
    const QHash<int, QString> sent = valuesToSend();
    QList<QPair<int, QString>> values;
    for (int fid : sortedKeys(sent))
        values << qMakePair(fid, payloadText::clean(sent.value(fid)));
    return values;
}

QList<QPair<int, QString>> formModal::savedShownValues() const
{
    QHash<int, QString> sent;
    for (const auto &value : sentValues())
        sent.insert(value.first, value.second);
    QList<QPair<int, QString>> shown;
    for (int tab : sortedKeys(fieldsByTab)) {
        if (!pages.contains(tab))
            continue;
        for (const omField *field : fieldsByTab.value(tab)) {
            const int fid = field->id;
            if (sent.contains(fid) && fid != parentLinkFid && !hiddenValueFields.contains(fid) && fieldControl(fid))
                shown << qMakePair(fid, sent.value(fid));
        }
    }
    return shown;
}

void formModal::takeSavedRecord(int code, int storedRecId)
{
    saveAnswer(code, QString::number(storedRecId));
}

void formModal::ceilingAnswer(const QString &nextNumber)
{
    awaitingCeiling = false;
    ceilingAsked = true;
    // An answer that is no number leaves it unknown: the add goes all the same.
    recordCeiling = cardSections::highestRecord(nextNumber);
    saveReally();
}

// Save on a record nobody changed: nothing is sent, the server's edit lock
// is let go, and the caller goes on as after a save.
void formModal::saveUnchanged()
{
    unlockIfNeeded();
    saveEnd();
}

QString formModal::valuesPart(const QHash<int, QString> &values) const
{
    QStringList items;
    for (int fid : sortedKeys(values))
        items << QString::number(fid) + Str::sepPair() + payloadValue(values.value(fid));
    return items.join(Str::sepList());
}

// Links whose linked object points back: the engine sets or clears the other side.
QString formModal::backLinksPart(const QHash<int, QString> &values) const
{
    QStringList items;
    if (!object)
        return QString();
    for (omField *field : object->fields) {
        auto *link = dynamic_cast<omObjLinkField *>(field);
        if (!link || field->type != Enums::FT_Object || link->backlinkFieldId == -1 || !values.contains(field->id))
            continue;
        const QString value = values.value(field->id);
        const bool cleared = value.isEmpty() || value == QLatin1String("-1");
        const QString linked = cleared ? QString::number(loadedLinkIds.value(field->id, 0)) : value;
        items << QStringList{QString::number(link->linkedObjectId), QString::number(link->backlinkFieldId),
                             payloadText::clean(linked), cleared ? QStringLiteral("1") : QStringLiteral("0")}
                     .join(QLatin1Char(':'));
    }
    return items.join(QLatin1Char(';'));
}

void formModal::sendUniqueCheck()
{
    QStringList items{QString::number(recId)};
    for (int fid : qAsConst(uniqueFids)) {
        const QString value = controlValue(fid);
        if (!value.isEmpty())
            items << QString::number(fid) + Str::sepPair() + payloadText::clean(value);
    }
    const QString section = QStringList{QString::number(objId), tableName,
                                        QString::number(Enums::RC_ReadModal_Unique), items.join(Str::sepList())}
                                .join(Str::sepParts());
    emit RequestData(Enums::RC_ReadModal, section.toUtf8(), true);
}

void formModal::uniqueAnswer(const QString &fieldId)
{
    if (fieldId.isEmpty()) {
        uniqueChecked = true;
        saveReally();
        return;
    }
    logDebug(QStringLiteral("   RC_ReadModal_Unique"));
    endBusy();
    if (!awaitingAnswer && mainWindow)
        mainWindow->endWait();
    if (autoSave) {
        // Nobody sees an invisible card: retrying would ask again for ever.
        logDebug(QStringLiteral("fm auto-save refused: the value of field %1 exists").arg(fieldId));
        reject();
        return;
    }
    ui->ctrl_Save->setEnabled(true);
    omField *field = omObject::fieldById(object, fieldId.toInt());
    QWidget *control = field ? fieldControl(field->id) : nullptr;
    if (!control)
        return;
    usefulFunctions::markInvalid(control, true);
    ui->tabWidget->setCurrentWidget(tabPageWidget(field->tab));
    control->setFocus(Qt::OtherFocusReason);
}

void formModal::saveAnswer(int code, const QString &text)
{
    if (mainWindow)
        mainWindow->endWait();
    if (text.contains(Str::sepRef())) {
        endBusy();
        bool applied = false;
        for (const QString &piece : text.split(Str::sepPair(), Qt::SkipEmptyParts)) {
            const QStringList pair = piece.split(Str::sepRef());
            bool ok = false;
            const int fid = pair.value(0).toInt(&ok);
            if (pair.size() == 2 && ok)
                applied = applyReturnedValue(fid, pair.at(1)) || applied;
        }
        if (!applied) {
            saveFailed(QString());
            return;
        }
        // Several returned values start one retry.
        if (!retryArmed) {
            retryArmed = true;
            QTimer::singleShot(10, this, &formModal::saveReally);
        }
        return;
    }
    bool ok = false;
    int result = text.trimmed().toInt(&ok);
    if (!ok)
        result = -1;
    logDebug(QStringLiteral("RC_Add_Copy/Edit result %1").arg(result));
    if (result < 0) {
        saveFailed(text.trimmed());
        return;
    }
    if (code == Enums::RC_AddRecord) {
        recId = result;
        // The record exists now: saving again must not add a second one.
        recordAdded = true;
        mode = ModeEdit;
    }
    if (!mainWindow || !mainWindow->filesAvailable() || !hasFileField || filesDone)
        saveEnd();
    else
        startFileUpload();
}

bool formModal::applyReturnedValue(int fid, const QString &value)
{
    if (hiddenValueFields.contains(fid)) {
        recordValues.insert(fid, value);
        return true;
    }
    omField *field = omObject::fieldById(object, fid);
    QWidget *control = field && pages.contains(field->tab) ? fieldControl(fid) : nullptr;
    if (!control || !control->objectName().startsWith(QLatin1String("frameNumber_")) || !control->layout())
        return false;
    auto *spin = control->findChild<QDoubleSpinBox *>(QStringLiteral("dspin_%1").arg(fid));
    if (!spin)
        return false;
    bool ok = false;
    double number = value.toDouble(&ok);
    if (!ok)
        number = QLocale::system().toDouble(value, &ok);
    if (!ok)
        return false;
    spin->setValue(number);
    return true;
}

// The engine or the server refused the record: the box shows why, and the
// card stays open with the edits for another Save or Cancel.
void formModal::saveFailed(const QString &text)
{
    endBusy();
    saving = false;
    // The next Save is a new one: checked and gathered again. The refused
    // add made nothing, so what the object holds is asked anew.
    uniqueChecked = false;
    filesPrepared = false;
    ceilingAsked = false;
    recordCeiling = -1;
    if (!text.isEmpty() && mainWindow)
        mainWindow->messageBox(text, 0, mainWindow->mainWidget());
    if (autoSave) {
        logDebug(QStringLiteral("fm auto-save refused: %1").arg(text));
        reject();
        return;
    }
    ui->ctrl_Save->setEnabled(true);
}

void formModal::saveEnd()
{
    endBusy();
    logDebug(QStringLiteral(" fm::saveEnd 1, %1").arg(autoSave ? 1 : 0));
    if (singleFileMode && mainWindow)
        mainWindow->hideProgress();
    accept();
    showFailedUploads();
    logDebug(QStringLiteral(" fm::saveEnd 2"));
    if (parentObjId == -1) {
        const bool afterAdd = mode != ModeEdit || recordAdded;
        emit UpdateCaller(afterAdd, objId, recId);
    } else {
        emit UpdateCaller(false, objId, -1, recId);
    }
    if (autoSave)
        QTimer::singleShot(10, this, &QDialog::accept);
    else
        logDebug(QStringLiteral(" fm::saveEnd END"));
}

void formModal::showFailedUploads()
{
    if (failedUploads.isEmpty() || !mainWindow)
        return;
    QString lines;
    for (const QString &name : qAsConst(failedUploads))
        lines += QLatin1Char('\n') + QStringLiteral("- ") + name;
    // File names are the user's: shown as plain text.
    mainWindow->messageBox(detailActions::plainBoxText(trText(QStringLiteral("Error when uploading files: %1")).arg(lines)),
                           0, mainWindow->mainWidget());
}

void formModal::cancelClicked()
{
    reject();
    emit Cancel(objId, recId);
}

// A record opened for editing in a remote project holds the server's edit
// lock until the card lets it go; a saved record is let go by the server.
void formModal::unlockIfNeeded()
{
    if (awaitingLock && mainWindow) {
        // Closed before the lock was answered: the main window waits for the
        // answer no more, and the lock the server grants is let go below.
        awaitingLock = false;
        mainWindow->endWait();
        mainWindow->hideProgress();
    }
    if (!mainWindow || mainWindow->isLocal() || mode != ModeEdit || !(locked || lockAsked) || singleFileMode
        || constructorMode || recordAdded)
        return;
    logDebug(QStringLiteral("UNLOCK %1").arg(recId));
    const QString data = QString::number(objId) + Str::sepParts() + QString::number(recId);
    emit RequestData(Enums::RC_Unlock, data.toUtf8(), false);
    // The request leaves before the card goes.
    mainWindow->flushRequests();
    locked = false;
    lockAsked = false;
}

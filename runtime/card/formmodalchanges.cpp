// Editor signals of the card: each marks the record changed as the editor
// kind asks and starts the propagation of the change.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/omobject.h"
#include "runtime/card/carddialogs.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/controls/ctrlfile.h"
#include "runtime/controls/ctrlobjset.h"

#include <QDialog>
#include <QFileInfo>

namespace {
// The field id after the first "_" of the sender's name; -1 without one.
int senderField(QObject *sender)
{
    if (!sender)
        return -1;
    bool ok = false;
    // A name whose key is not a number also gives -1, so callers have one value to test.
    const int fid = formModalPage::nameKey(sender->objectName()).toInt(&ok);
    return ok ? fid : -1;
}

// Radio and object link fields set both directions, a field link sets only out. For other types
// the entry keeps what it had.
void readPassSettings(const omField *field, cardPassValue &entry)
{
    if (auto *radio = dynamic_cast<const omRadioField *>(field)) {
        entry.out = radio->paramOut;
        entry.in = radio->paramIn;
    } else if (auto *link = dynamic_cast<const omObjLinkField *>(field)) {
        entry.out = link->paramOut;
        entry.in = link->paramIn;
    } else if (auto *fieldLink = dynamic_cast<const omFieldLinkField *>(field)) {
        entry.out = fieldLink->paramOut;
    }
}

// A missing host counts as not remote, so no busy state is started for it.
bool remote(MainHost *host)
{
    return host && !host->isLocal();
}
} // namespace

// Only lists the field as changed; it neither sets modified nor starts propagation.
void formModal::stringDirFileEdited(int sn)
{
    addChanged(sn);
}

void formModal::combiChanged(QString value)
{
    Q_UNUSED(value)
    const int fid = senderField(sender());
    // The fields are the values of tabFieldIds, not its keys, hence the scan. A sender not placed
    // on a tab is ignored.
    bool onTab = false;
    for (auto it = tabFieldIds.cbegin(); it != tabFieldIds.cend() && !onTab; ++it)
        onTab = it.value() == fid;
    if (fid != -1 && onTab)
        handleFieldChanging(fid, Enums::FT_Combi);
}

void formModal::dateCalendarChanged(int sn, QDate date)
{
    // The variable is updated even while loading, so formulas evaluated later see the date; the
    // modified flag and the dependents wait for a real change.
    variables.insert(cardFieldVariables.value(sn), date.toString(uiPrefs::dateFormat));
    if (loading)
        return;
    modified = true;
    // keys(sn) looks up by value: entries run from dependent field to source field. With 20 -> 7
    // and 21 -> 7, a change of 7 visits 20 and 21. The list is a copy, so the updates may alter
    // dependents during the loop.
    for (int user : dependents.keys(sn)) {
        recalcCalculated(user, true);
        applyTemplate(user, false);
        uCopy(user, false, false);
        recalcPeriod(user);
        applyCondition(user);
    }
}

void formModal::dateChanged(int sn, QString hint)
{
    variables.insert(cardFieldVariables.value(sn), hint.contains(QLatin1Char('?')) ? QString() : hint);
    if (loading)
        return;
    for (int user : dependents.keys(sn)) {
        recalcPeriod(user);
        recalcCalculated(user, true);
        applyTemplate(user, false);
        uCopy(user, true, false);
        applyCondition(user);
        applyGroupConditions(user, false);
    }
}

void formModal::timeChanged(int sn)
{
    modified = true;
    handleFieldChanging(sn, Enums::FT_Time);
}

void formModal::switchValueChanged()
{
    const int fid = senderField(sender());
    // While loading, the change is still propagated but does not mark the record as modified.
    if (!loading)
        modified = true;
    handleFieldChanging(fid, Enums::FT_Radio);
}

// For edits by the user: unlike ctrlValueChangedAuto() it sets modified and does not test loading.
void formModal::ctrlValueEdited(int fid, int fType)
{
    modified = true;
    addChanged(fid);
    handleFieldChanging(fid, fType);
}

void formModal::ctrlValueEditedAuto()
{
    QWidget *from = qobject_cast<QWidget *>(sender());
    const int fid = senderField(from);
    omField *field = omObject::fieldById(object, fid);
    // Covers a sender without a usable id as well, provided no field has the id -1.
    if (!field)
        return;
    ctrlValueEdited(fid, field->type);
    usefulFunctions::markInvalid(from, false);
}

void formModal::ctrlValueChangedAuto()
{
    QWidget *from = qobject_cast<QWidget *>(sender());
    const int fid = senderField(from);
    if (fid == -1)
        return;
    // Comes before the loading test, so a value written during loading is listed as changed
    // although it is not propagated.
    addChanged(fid);
    omField *field = omObject::fieldById(object, fid);
    if (loading || !field)
        return;
    handleFieldChanging(fid, field->type);
    usefulFunctions::markInvalid(from, false);
}

void formModal::linkObjSelect(int fid, int recId, QString displayName)
{
    modified = true;
    const bool wasLoading = loading;
    // Handlers that test loading stay quiet while the id and then the display name are written.
    // The former value is restored, not false, because the call may come during a load.
    loading = true;
    setFieldValue(fid, QString::number(recId), true, true);
    setFieldValue(fid, displayName, false, true);
    loading = wasLoading;
    addChanged(fid);
    linkEdited = true;
    omField *field = omObject::fieldById(object, fid);
    if (QWidget *ctrl = field ? controlOf(field->tab, QString::number(fid)) : nullptr) {
        usefulFunctions::markInvalid(ctrl, false);
        ctrl->setFocus(Qt::OtherFocusReason);
    }
    if (remote(mainWindow))
        beginBusy();
    // The busy state begun above ends here only if handleFieldChanging() returns false. After true
    // it stays on, and whoever completes the change has to end it.
    if (!handleFieldChanging(fid, Enums::FT_Object) && remote(mainWindow))
        endBusy();
}

void formModal::linkObjCleared(int sn)
{
    modified = true;
    // -1 stands for no linked record. It is set before propagation, so dependents read the cleared
    // link.
    linkRecordIds.insert(sn, -1);
    addChanged(sn);
    linkEdited = true;
    if (remote(mainWindow))
        beginBusy();
    if (!handleFieldChanging(sn, Enums::FT_Object) && remote(mainWindow))
        endBusy();
}

void formModal::linkObjClicked()
{
    auto *link = qobject_cast<ctrlObjSet *>(sender());
    const int fid = senderField(link);
    auto *field = dynamic_cast<omObjLinkField *>(omObject::fieldById(object, fid));
    omObject *target = field && mainWindow ? mainWindow->objById(field->linkedObjectId) : nullptr;
    if (!field || !target)
        return;

    QList<cardPassValue> values;
    for (omField *pass : qAsConst(passFields)) {
        cardPassValue entry;
        readPassSettings(pass, entry);
        entry.type = pass->type;
        // A hidden field has no editor to read. Its display text is preferred, then its record
        // value; with neither, the field is not passed to the picker.
        if (hiddenFields.contains(pass->id)) {
            if (displayTexts.contains(pass->id))
                entry.value = displayTexts.value(pass->id);
            else if (recordValues.contains(pass->id))
                entry.value = recordValues.value(pass->id);
            else
                continue;
        } else {
            entry.value = controlValue(pass->id, DateRaw);
        }
        auto *passLink = dynamic_cast<omObjLinkField *>(pass);
        // On a local host a filled object link is passed as text, object id and record id: "Oak"
        // with object 5 and record 42 becomes "Oak##5##42". The multi-argument arg() replaces in
        // one pass, so a percent sequence inside the text is left alone.
        if (passLink && pass->type == Enums::FT_Object && mainWindow && mainWindow->isLocal()
            && !entry.value.isEmpty())
            entry.value = QStringLiteral("%2%1%3%1%4")
                              .arg(QStringLiteral("##"), entry.value, QString::number(passLink->linkedObjectId),
                                   fieldValue(pass->id, LinkAsId));
        values << entry;
    }

    const auto &make = cardDialogs::current().makePicker;
    cardRecordPicker *picker = make ? make(mainWindow, target, fid, link ? link->recordId : -1, values, this) : nullptr;
    // Without a registered factory, or if it returns null, the click has no effect.
    if (!picker)
        return;
    if (QDialog *dialog = picker->dialog())
        mainWindow->trackDialog(dialog);
    // Connected before loading and running, so that a choice made during either reaches
    // linkObjSelect().
    connect(picker, &cardRecordPicker::SelectOne, this, &formModal::linkObjSelect);
    picker->loadData();
    picker->run();
    // Deletion is queued as soon as run() returns, so the picker must be finished by then.
    picker->deleteLater();
}

void formModal::addFileClicked()
{
    auto *file = qobject_cast<ctrlFile *>(sender());
    const int fid = file ? file->sn : -1;
    const auto &choose = cardDialogs::current().chooseFile;
    if (!file || !choose)
        return;
    const QString folder = mainWindow ? mainWindow->lastFolder() : QString();
    const QString path = choose(this, trText(QStringLiteral("Choose a file")), folder,
                                QStringLiteral("All files(*.*)"));
    // An empty path means nothing was chosen; the field and the remembered folder stay as they
    // were.
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (mainWindow)
        mainWindow->setLastFolder(info.absolutePath());
    addChanged(fid);
    // For "/data/in/plan.pdf" newPath takes the full path and the editor shows "plan.pdf".
    // Propagation follows last, when both are set.
    file->newPath = path;
    file->setName(info.fileName(), false);
    handleFieldChanging(fid, Enums::FT_File);
}

// Changes the name only: newPath is left as it was.
void formModal::fileNameEdited()
{
    auto *file = qobject_cast<ctrlFile *>(sender());
    if (!file)
        return;
    addChanged(file->sn);
    handleFieldChanging(file->sn, Enums::FT_File);
}

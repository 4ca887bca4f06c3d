// The record card's maker: the main window's calls on a card reach formModal.
#include "app/formwindowfactory.h"

#include "app/mainwindow.h"
#include "app/mainwindowhost.h"
#include "core/logger.h"
#include "model/omobject.h"
#include "runtime/card/formmodal.h"

namespace {
// The cast gives null both for a null dialog and for one of another class. The callers below
// therefore test the result, and do nothing or return a default in either case.
formModal *cardOf(QDialog *dialog)
{
    return qobject_cast<formModal *>(dialog);
}
} // namespace

FormWindowFactory::CardMaker FormWindowFactory::recordCardMaker()
{
    CardMaker maker;
    maker.create = [](MainWindow *window, const CardSpec &spec) -> QDialog * {
        MainHost *host = window ? static_cast<MainHost *>(window->host) : nullptr;
        if (spec.singleFile) {
            // One record per file needs the one file field to put it in.
            omObject *object = host ? host->objById(spec.objId) : nullptr;
            // A null window or a null host arrives here as a null object, and that test must come
            // first because fieldsOfType is given the object. No file field refuses the card, and
            // so do two, since the file would have no single place to go.
            if (!object || omObject::fieldsOfType(object, Enums::FT_File).size() != 1) {
                if (host && host->debugLog() && logger::instance())
                    logger::instance()->write(QStringLiteral("MW no single-file card for %1").arg(spec.objId));
                return nullptr;
            }
        }
        // The object check holds for singleFile only. Any other card is built with whatever host
        // came out above, null included.
        return new formModal(host, spec.formId, spec.objId, spec.tabs, spec.activeTab, spec.autoSave,
                             spec.constructorMode, spec.singleFile);
    };
    maker.init = [](QDialog *dialog, int recId, bool copy, bool callerObject, bool initialValues,
                    const QHash<int, QString> &presetValues) {
        if (formModal *card = cardOf(dialog))
            card->Init(recId, copy, callerObject, initialValues, presetValues);
    };
    maker.setParentRecord = [](QDialog *dialog, int mainObjId, int mainRecId) {
        if (formModal *card = cardOf(dialog))
            card->setParentRecord(mainObjId, mainRecId);
    };
    maker.setPresetValues = [](QDialog *dialog, const QHash<int, QString> &values) {
        if (formModal *card = cardOf(dialog))
            card->setPresetValues(values);
    };
    maker.applyInitialValues = [](QDialog *dialog, bool skipPreset, const QHash<int, QString> &presetFids) {
        if (formModal *card = cardOf(dialog))
            card->applyInitialValues(skipPreset, presetFids);
    };
    maker.loadData = [](QDialog *dialog) {
        if (formModal *card = cardOf(dialog))
            card->LoadData();
    };
    maker.addSingleFile = [](QDialog *dialog) {
        if (formModal *card = cardOf(dialog))
            card->chooseFiles();
    };
    maker.hasTypedValues = [](QDialog *dialog) {
        formModal *card = cardOf(dialog);
        // A hidden card answers false even when its modified flag is set, so only a card on screen
        // counts as holding typed values.
        return card && card->isVisible() && card->modified;
    };
    maker.recordId = [](QDialog *dialog) {
        formModal *card = cardOf(dialog);
        // A dialog that is not a formModal gives -1, the same answer the factory gives for a null
        // card or a missing function.
        return card ? card->recId : -1;
    };
    maker.objectId = [](QDialog *dialog) {
        formModal *card = cardOf(dialog);
        return card ? card->objId : -1;
    };
    maker.sentSave = [](QDialog *dialog) {
        // Default-made, so a dialog of another class returns the same empty save as cardSentSave
        // does for a null card.
        savedRecordCheck::sentSave save;
        formModal *card = cardOf(dialog);
        if (!card)
            return save;
        save.table = card->tableName;
        save.values = card->sentValues();
        // Just the first part of each pair is kept, to say which values the card shows. The values
        // themselves travel in save.values, taken from sentValues above.
        for (const auto &value : card->savedShownValues())
            save.shown << value.first;
        save.ceiling = card->recordCeiling;
        return save;
    };
    maker.takeSavedRecord = [](QDialog *dialog, int code, int recId) {
        if (formModal *card = cardOf(dialog))
            card->takeSavedRecord(code, recId);
    };
    return maker;
}

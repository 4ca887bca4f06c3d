// The structure pane's commands: new, edited, copied and deleted objects,
// forms and operations, their tables and template folders.
#include "designer/structure/sdiobjects.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/schema/projectschema.h"
#include "designer/forms/modalbalanceform.h"
#include "designer/forms/modalemailnotifyform.h"
#include "designer/forms/modalhtmlform.h"
#include "designer/forms/modallinkform.h"
#include "designer/structure/modalnewobjform.h"
#include "designer/objects/modalobjlist.h"
#include "designer/forms/modalresultform.h"
#include "designer/forms/modalsmsform.h"
#include "designer/structure/templatesmanagerseam.h"
#include "widgets/sizesavingdialog.h"
#include "designer/structure/panedialog.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformhtml.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/forms/omformsms.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "ui_sdiobjects.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QSet>
#include <QSignalBlocker>
#include <memory>

namespace {
bool linkTable(const omForm *form)
{
    return form->type == Enums::Form_Link && static_cast<const omFormLink *>(form)->view == 2;
}

// A copy of a form by the class of its kind; null for another kind.
omForm *copyOfKind(omForm *form)
{
    switch (form->type) {
    case Enums::Form_Link: return new omFormLink(*static_cast<omFormLink *>(form));
    case Enums::Form_Result: return new omFormRes(*static_cast<omFormRes *>(form));
    case Enums::Form_Balance: return new omFormBal(*static_cast<omFormBal *>(form));
    case Enums::Form_Html: return new omFormHtml(*static_cast<omFormHtml *>(form));
    case Enums::Form_Sms: return new omFormSMS(*static_cast<omFormSMS *>(form));
    case Enums::Form_EmailNotify: return new omFormEmailNotify(*static_cast<omFormEmailNotify *>(form));
    default: return nullptr;
    }
}

void styleOperationEntry(QListWidgetItem *item, const omOperation *macro)
{
    item->setForeground(QColor(macro->active ? QStringLiteral("black") : QStringLiteral("#aaa")));
    QFont font = item->font();
    font.setItalic(!macro->active);
    item->setFont(font);
}
} // namespace

// --- helpers

void sdiObjects::adminLog(const QString &text)
{
    if (mw)
        logger::adminLogByIni(mw->iniPath(), text);
}

QString sdiObjects::projectFolder()
{
    return mw ? mw->projectDir(mw->currentProject(), false) : QString();
}

bool sdiObjects::renameTemplateFolder(const QString &oldName, const QString &newName, bool *moved)
{
    *moved = false;
    if (oldName == newName)
        return true;
    if (!isPlainFolderName(newName))
        return false;
    // Only a real template folder moves: a plain directory named by the old
    // name directly in the project folder, neither a link nor a program folder.
    const QString folder = projectFolder();
    if (templateFolderPath(folder, oldName, false).isEmpty())
        return true;
    const QDir project(folder);
    if (!isTemplateFolderName(newName) || QFileInfo::exists(project.filePath(newName)))
        return false;
    if (!QDir(project).rename(oldName, newName))
        return false;
    *moved = true;
    return true;
}

void sdiObjects::trashTemplateFolder(const QString &name)
{
    const QString folder = templateFolderPath(projectFolder(), name, false);
    if (folder.isEmpty())
        return;
    usefulFunctions::moveToRecycleBin(QDir(folder));
}

void sdiObjects::selectFieldEntry(QListWidget *list, const QString &name)
{
    if (list->count() == 0)
        return;
    list->clearSelection();
    QListWidgetItem *chosen = list->item(0);
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == name) {
            chosen = list->item(row);
            break;
        }
    list->setCurrentItem(chosen);
    chosen->setSelected(true);
}

// --- opening the dialogs

void sdiObjects::btnCreateClicked()
{
    dialogOpen = true;
    // Object 0, the structure's own, does not count as an object of the project.
    bool noObjects = true;
    for (const omObject *object : qAsConst(objects))
        noObjects = noObjects && object->id == 0;
    std::unique_ptr<modalNewObjForm> chooser(new modalNewObjForm(mw, noObjects));
    if (mw)
        mw->trackDialog(chooser.get());
    if (chooser->styledExec() == 1) {
        if (chooser->objType == 1)
            createObjList();
        else
            createForm(static_cast<Enums::FormType>(chooser->formType), chooser->fT_LinkTable);
    }
    dialogOpen = false;
}

void sdiObjects::createObjList()
{
    dialogOpen = true;
    auto *dialog = new modalObjList(this, structNames(), true);
    connect(dialog, &modalObjList::SaveObject, this, &sdiObjects::saveObj);
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::createForm(Enums::FormType formType, bool fT_LinkTable)
{
    switch (formType) {
    case Enums::Form_Link: createLinkForm(fT_LinkTable); break;
    case Enums::Form_Result: createResultForm(); break;
    case Enums::Form_Balance: createBalanceForm(); break;
    case Enums::Form_Html: createHtmlForm(); break;
    case Enums::Form_Sms: createSMSForm(); break;
    case Enums::Form_EmailNotify: createEmailNotifyForm(); break;
    default: break;
    }
}

void sdiObjects::createLinkForm(bool linkTable)
{
    dialogOpen = true;
    auto *dialog = new modalLinkForm(this, structNames(), false, false, linkTable);
    connect(dialog, &modalLinkForm::SaveForm, this, qOverload<omForm *, QString>(&sdiObjects::saveForm));
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::createResultForm()
{
    dialogOpen = true;
    auto *dialog = new modalResultForm(this, structNames(), false, false);
    connect(dialog, &modalResultForm::SaveForm, this, qOverload<omForm *, QString>(&sdiObjects::saveForm));
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::createBalanceForm()
{
    dialogOpen = true;
    auto *dialog = new modalBalanceForm(this, structNames(), false);
    connect(dialog, &modalBalanceForm::SaveForm, this, qOverload<omForm *, QString>(&sdiObjects::saveForm));
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::createHtmlForm()
{
    dialogOpen = true;
    auto *dialog = new modalHtmlForm(this, structNames(), false);
    connect(dialog, &modalHtmlForm::SaveForm, this, qOverload<omForm *>(&sdiObjects::saveForm));
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::createSMSForm()
{
    dialogOpen = true;
    auto *dialog = new modalSMSForm(this, structNames(), false);
    connect(dialog, &modalSMSForm::SaveForm, this, qOverload<omForm *>(&sdiObjects::saveForm));
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::createEmailNotifyForm()
{
    dialogOpen = true;
    auto *dialog = new modalEmailNotifyForm(this, structNames(), false, false);
    connect(dialog, &modalEmailNotifyForm::SaveForm, this, qOverload<omForm *, QString>(&sdiObjects::saveForm));
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::editOF()
{
    dialogOpen = true;
    if (omObject *object = objById(selectedId)) {
        auto *dialog = new modalObjList(this, structNames(), false);
        connect(dialog, &modalObjList::SaveObject, this, &sdiObjects::saveEditedObj);
        dialog->setObject(object, selectedFieldName);
        runDialog(mw, dialogOpen, dialog);
        return;
    }
    omForm *form = formById(selectedId);
    if (!form) {
        dialogOpen = false;
        return;
    }
    const auto withField = qOverload<omForm *, QString>(&sdiObjects::saveEditedForm);
    const auto withoutField = qOverload<omForm *>(&sdiObjects::saveEditedForm);
    switch (form->type) {
    case Enums::Form_Link: {
        auto *dialog = new modalLinkForm(this, structNames(), true, false, linkTable(form));
        connect(dialog, &modalLinkForm::SaveForm, this, withField);
        dialog->setForm(form, selectedFieldName);
        runDialog(mw, dialogOpen, dialog);
        break;
    }
    case Enums::Form_Result: {
        auto *dialog = new modalResultForm(this, structNames(), true, false);
        connect(dialog, &modalResultForm::SaveForm, this, withField);
        dialog->setForm(form, selectedFieldName);
        runDialog(mw, dialogOpen, dialog);
        break;
    }
    case Enums::Form_Balance: {
        auto *dialog = new modalBalanceForm(this, structNames(), true);
        connect(dialog, &modalBalanceForm::SaveForm, this, withField);
        dialog->setForm(form, selectedFieldName);
        runDialog(mw, dialogOpen, dialog);
        break;
    }
    case Enums::Form_Html: {
        auto *dialog = new modalHtmlForm(this, structNames(), true);
        connect(dialog, &modalHtmlForm::SaveForm, this, withoutField);
        dialog->setForm(form);
        runDialog(mw, dialogOpen, dialog);
        break;
    }
    case Enums::Form_Sms: {
        auto *dialog = new modalSMSForm(this, structNames(), true);
        connect(dialog, &modalSMSForm::SaveForm, this, withoutField);
        dialog->setForm(form);
        runDialog(mw, dialogOpen, dialog);
        break;
    }
    case Enums::Form_EmailNotify: {
        auto *dialog = new modalEmailNotifyForm(this, structNames(), true, false);
        connect(dialog, &modalEmailNotifyForm::SaveForm, this, withField);
        dialog->setForm(form, selectedFieldName);
        runDialog(mw, dialogOpen, dialog);
        break;
    }
    default:
        break;
    }
    dialogOpen = false;
}

void sdiObjects::copyForm()
{
    omForm *form = formById(selectedId);
    if (!form)
        return;
    dialogOpen = true;
    const auto save = qOverload<omForm *, QString>(&sdiObjects::saveForm);
    if (form->type == Enums::Form_Result) {
        auto *dialog = new modalResultForm(this, structNames(), false, true);
        connect(dialog, &modalResultForm::SaveForm, this, save);
        dialog->setForm(form, selectedFieldName);
        runDialog(mw, dialogOpen, dialog);
    } else if (form->type == Enums::Form_EmailNotify) {
        auto *dialog = new modalEmailNotifyForm(this, structNames(), false, true);
        connect(dialog, &modalEmailNotifyForm::SaveForm, this, save);
        dialog->setForm(form, selectedFieldName);
        runDialog(mw, dialogOpen, dialog);
    } else if (form->type == Enums::Form_Link) {
        auto *dialog = new modalLinkForm(this, structNames(), false, true, linkTable(form));
        connect(dialog, &modalLinkForm::SaveForm, this, save);
        dialog->setForm(form, selectedFieldName);
        runDialog(mw, dialogOpen, dialog);
    }
    dialogOpen = false;
}

void sdiObjects::openTemplates()
{
    dialogOpen = true;
    omObject *object = objById(selectedId);
    omForm *form = object ? nullptr : formById(selectedId);
    if (!object && !form) {
        dialogOpen = false;
        return;
    }
    const auto &make = templatesManagerSeam::current().make;
    sizeSavingDialog *dialog = make ? make(this, object, form) : nullptr;
    if (!dialog) {
        dialogOpen = false;
        return;
    }
    connect(dialog, &QDialog::finished, this, &sdiObjects::dlgTemplatesFinished);
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::dlgTemplatesFinished()
{
    if (mw)
        collectTemplateForms(mw->currentProject());
}

// --- storing what the dialogs hand back

void sdiObjects::saveObj(omObject obj, QString lastFieldName)
{
    if (!mw)
        return;
    const QSqlDatabase db = mw->openDatabase(true);
    if (!projectSchema::createObjTable(db, obj.id)) {
        showError(trText(QStringLiteral("Database operation failed")));
        return;
    }
    selectedFieldName = lastFieldName;
    auto *stored = new omObject(obj);
    objects.append(stored);
    objSeq.append(stored->id);
    addObjectEntry(stored, true);
    if (!stored->fields.isEmpty())
        projectSchema::syncObjTable(db, stored);
    if (!saveStructure())
        showError(Str::errorSaveStructure());
    adminLog(QStringLiteral("Create object"));
}

void sdiObjects::saveEditedObj(omObject obj, QString lastFieldName)
{
    omObject *old = objById(obj.id);
    if (!old || !mw)
        return;
    const QString oldName = old->fullName();
    const QString newName = obj.fullName();
    bool moved = false;
    if (!renameTemplateFolder(oldName, newName, &moved)) {
        showError(trText(QStringLiteral("Cannot rename object. Maybe some of its templates are opened.")));
        return;
    }
    auto renameBack = [&] {
        if (moved)
            QDir(projectFolder()).rename(newName, oldName);
    };

    QSet<int> kept;
    for (const omField *field : qAsConst(obj.fields))
        kept.insert(field->id);
    QStringList columns;
    QStringList names;
    for (const omField *field : qAsConst(old->fields)) {
        if (kept.contains(field->id))
            continue;
        columns << QStringLiteral("f%1").arg(field->id);
        names << field->fullName();
    }
    if (!columns.isEmpty()
        && mw->askYesNo(trText(QStringLiteral("Field deletion")),
                        trText(QStringLiteral("Fields <b>%1</b> will be deleted. Continue?"))
                            .arg(names.join(QStringLiteral(", "))),
                        false)
               != QMessageBox::Yes) {
        renameBack();
        return;
    }

    const int index = objects.indexOf(old);
    auto *edited = new omObject(obj);
    objects[index] = edited;
    if (saveStructure()) {
        model.retire(old);
        const QSqlDatabase db = mw->openDatabase(true);
        projectSchema::syncObjTable(db, edited);
        if (!columns.isEmpty()) {
            const QString error = projectSchema::rebuildObjTable(db, edited->id, columns);
            if (!error.isEmpty()) {
                if (mw->debugLog() && logger::instance())
                    logger::instance()->write(QStringLiteral("Delete columns failed. ") + error);
                showError(trText(QStringLiteral("Delete columns failed.")) + QLatin1Char(' ') + error);
            }
        }
    } else {
        objects[index] = old;
        model.retire(edited);
        renameBack();
        showError(Str::errorSaveStructure());
        return;
    }

    if (QListWidgetItem *item = findTreeEntry(ui->listObjForm, edited->id)) {
        item->setText(edited->fullName());
        ui->listObjForm->clearSelection();
        item->setSelected(true);
        ui->listObjForm->setCurrentItem(item);
    }
    ui->listFields->clearSelection();
    if (!edited->fields.isEmpty()) {
        selectedFieldName = lastFieldName;
        selectFieldEntry(ui->listFields, lastFieldName);
    }
    adminLog(QStringLiteral("Edit object"));
}

void sdiObjects::saveForm(omForm *form)
{
    saveForm(form, QString());
}

void sdiObjects::saveForm(omForm *form, QString lastFieldName)
{
    if (!form)
        return;
    omForm *stored = copyOfKind(form);
    if (!stored)
        return;
    if (stored->type == Enums::Form_Sms)
        saveFormSMSSystemObj(static_cast<omFormSMS *>(stored));
    forms.append(stored);
    objSeq.append(stored->id);
    selectedFieldName = lastFieldName;
    addFormEntry(stored->id, stored->type, linkTable(stored), stored->fullName(), true);
    if (!saveStructure())
        showError(Str::errorSaveStructure());
    adminLog(QStringLiteral("Create form"));
}

void sdiObjects::saveEditedForm(omForm *form)
{
    saveEditedForm(form, QString());
}

void sdiObjects::saveEditedForm(omForm *form, QString lastFieldName)
{
    omForm *old = form ? formById(form->id) : nullptr;
    if (!old)
        return;
    bool moved = false;
    if (!renameTemplateFolder(old->fullName(), form->fullName(), &moved)) {
        showError(trText(QStringLiteral("Cannot rename form. Maybe some of its templates are opened.")));
        return;
    }
    omForm *edited = copyOfKind(form);
    if (edited) {
        forms[forms.indexOf(old)] = edited;
        model.retire(old);
    }
    omForm *shown = edited ? edited : old;
    if (QListWidgetItem *item = findTreeEntry(ui->listObjForm, shown->id)) {
        item->setText(form->fullName());
        selectedOFChanged();
    }
    if (!saveStructure())
        showError(Str::errorSaveStructure());
    showFormPage(shown);

    QListWidget *list = nullptr;
    switch (shown->type) {
    case Enums::Form_Link: list = ui->listFormLink_FieldsList; break;
    case Enums::Form_Result: list = ui->listFormResult_FieldsList; break;
    case Enums::Form_Balance: list = ui->listFormBal_FiltersList; break;
    case Enums::Form_EmailNotify: list = ui->listFormEmailNotify_FieldsList; break;
    default: break;
    }
    if (list && list->count() > 0) {
        selectedFieldName = lastFieldName;
        selectFieldEntry(list, lastFieldName);
    }
    adminLog(QStringLiteral("Edit form"));
}

void sdiObjects::saveMacro(omOperation *macro, bool edit)
{
    if (!macro)
        return;
    if (edit) {
        omOperation *old = macroById(macro->id);
        if (!old)
            return;
        omOperation *copy = omOperation::clone(macro);
        if (!copy)
            return;
        macros[macros.indexOf(old)] = copy;
        model.retire(old);
        if (QListWidgetItem *item = findTreeEntry(ui->listMacros, copy->id)) {
            item->setText(copy->fullName());
            styleOperationEntry(item, copy);
        }
        showOperationSummary(copy);
    } else {
        omOperation *copy = omOperation::clone(macro);
        if (!copy)
            return;
        macros.append(copy);
        macroSeq.append(copy->id);
        auto *item = new QListWidgetItem(QIcon(QStringLiteral(":/tool/img/tool/macro.png")), copy->name);
        item->setData(Qt::UserRole, copy->id);
        styleOperationEntry(item, copy);
        ui->listMacros->addItem(item);
        ui->listMacros->clearSelection();
        ui->listMacros->setCurrentItem(item);
        item->setSelected(true);
    }
    if (!saveStructure())
        showError(Str::errorSaveStructure());
}

// --- deleting

bool sdiObjects::canDeleteObj(omObject *object)
{
    if (!object || !mw)
        return false;
    const int id = object->id;
    if (object->type == 2) {
        const QList<omField *> ends = omObject::inLinkFields(object);
        if (ends.size() == 2) {
            const int a = static_cast<omObjLinkField *>(ends.at(0))->linkedObjectId;
            const int b = static_cast<omObjLinkField *>(ends.at(1))->linkedObjectId;
            for (omForm *form : qAsConst(forms)) {
                if (form->objId != a && form->objId != b)
                    continue;
                const int other = form->objId == a ? b : a;
                bool uses = false;
                if (form->type == Enums::Form_Link) {
                    for (const omFormChild::Ptr &child : static_cast<omFormLink *>(form)->children)
                        if (child && child->relation == 2 && child->childObjId == other)
                            uses = true;
                } else if (form->type == Enums::Form_Sms) {
                    uses = static_cast<omFormSMS *>(form)->recipientObjId == other;
                }
                if (uses) {
                    mw->titledMessage(trText(QStringLiteral("Object deletion")),
                                      trText(QStringLiteral("Object is used in forms (%1)")).arg(form->fullName()),
                                      this);
                    return false;
                }
            }
        }
    }
    for (omObject *other : qAsConst(objects)) {
        if (other == object)
            continue;
        for (omField *field : omObject::fieldsOfType(other, Enums::FT_Object))
            if (static_cast<omObjLinkField *>(field)->linkedObjectId == id) {
                mw->message(trText(QStringLiteral("Cannot be removed: the object <b>%1</b> is used in other objects (%2)."))
                                .arg(object->name, other->fullName()),
                            this);
                return false;
            }
    }
    for (omOperation *macro : qAsConst(macros))
        if (macro->objFormId == id) {
            mw->message(trText(QStringLiteral("Cannot be removed: the object <b>%1</b> is used in operations (%2)."))
                            .arg(object->name, macro->fullName()),
                        this);
            return false;
        }
    for (omForm *form : qAsConst(forms)) {
        bool uses = form->objId == id;
        if (form->type == Enums::Form_Link)
            uses = uses || static_cast<omFormLink *>(form)->childByObjId(id);
        else if (form->type == Enums::Form_Balance)
            uses = uses || static_cast<omFormBal *>(form)->hasBalObj(id);
        else if (form->type == Enums::Form_Sms)
            uses = uses || static_cast<omFormSMS *>(form)->recipientObjId == id;
        if (uses) {
            mw->message(trText(QStringLiteral("Cannot be removed: the object <b>%1</b> is used in forms (%2)."))
                            .arg(object->name, form->fullName()),
                        this);
            return false;
        }
    }
    return true;
}

bool sdiObjects::canDeleteForm(omForm *form)
{
    if (!form || !mw)
        return false;
    for (omOperation *macro : qAsConst(macros))
        if (macro->objFormId == form->id) {
            mw->message(trText(QStringLiteral("Cannot be removed: the form <b>%1</b> is used in operations (%2)."))
                            .arg(form->name, macro->fullName()),
                        this);
            return false;
        }
    return true;
}

void sdiObjects::deleteOFClicked()
{
    QList<int> ids;
    for (QListWidgetItem *item : ui->listObjForm->selectedItems())
        ids << item->data(Qt::UserRole).toInt();
    for (int id : qAsConst(ids)) {
        selectedId = id;
        deleteOF();
    }
}

void sdiObjects::deleteOF()
{
    if (!mw)
        return;
    omObject *object = objById(selectedId);
    omForm *form = object ? nullptr : formById(selectedId);
    if (object) {
        if (mw->askYesNo(trText(QStringLiteral("Object deletion")),
                         trText(QStringLiteral("Delete object <b>%1</b>?")).arg(object->fullName()), true)
            != QMessageBox::Yes)
            return;
        if (!canDeleteObj(object))
            return;
    } else if (form) {
        if (!canDeleteForm(form))
            return;
        if (mw->question(trText(QStringLiteral("Form deletion")),
                         trText(QStringLiteral("Delete form <b>%1</b>?")).arg(form->fullName()),
                         trText(QStringLiteral("Yes")), trText(QStringLiteral("No")), false, this)
            != QMessageBox::Yes)
            return;
    } else {
        return;
    }

    // The file is written first: a table is dropped and a folder trashed only
    // once the structure no longer lists the definition.
    const int id = selectedId;
    const QString fullName = object ? object->fullName() : form->fullName();
    const int modelIndex = object ? objects.indexOf(object) : forms.indexOf(form);
    const int seqIndex = objSeq.indexOf(id);
    if (object)
        objects.removeAt(modelIndex);
    else
        forms.removeAt(modelIndex);
    if (seqIndex >= 0)
        objSeq.removeAt(seqIndex);
    QListWidgetItem *entry = findTreeEntry(ui->listObjForm, id);
    const int entryRow = entry ? ui->listObjForm->row(entry) : -1;
    if (entry) {
        const QSignalBlocker blocker(ui->listObjForm);
        ui->listObjForm->takeItem(entryRow);
    }

    if (!saveStructure()) {
        if (object)
            objects.insert(modelIndex, object);
        else
            forms.insert(modelIndex, form);
        if (seqIndex >= 0)
            objSeq.insert(seqIndex, id);
        if (entry) {
            const QSignalBlocker blocker(ui->listObjForm);
            ui->listObjForm->insertItem(entryRow, entry);
            ui->listObjForm->setCurrentItem(entry);
            entry->setSelected(true);
        }
        usefulFunctions::styleListItems(ui->listObjForm);
        showError(Str::errorSaveStructure());
        return;
    }
    delete entry;
    selectedId = -1;
    usefulFunctions::styleListItems(ui->listObjForm);

    if (object) {
        const QString table = object->tableName();
        // Another link object joining the same pair keeps using the pair's table.
        bool shared = false;
        if (object->type == 2) {
            const QList<omField *> ends = omObject::inLinkFields(object);
            shared = ends.size() == 2
                  && linkObjBetween(static_cast<omObjLinkField *>(ends.at(0))->linkedObjectId,
                                    static_cast<omObjLinkField *>(ends.at(1))->linkedObjectId);
        }
        if (!table.isEmpty() && !shared)
            projectSchema::dropTable(mw->openDatabase(true), table);
        model.retire(object);
        adminLog(QStringLiteral("Delete object"));
    } else {
        model.retire(form);
        adminLog(QStringLiteral("Delete form"));
    }
    trashTemplateFolder(fullName);

    if (ui->listObjForm->count() > 0) {
        QListWidgetItem *last = ui->listObjForm->item(ui->listObjForm->count() - 1);
        ui->listObjForm->clearSelection();
        ui->listObjForm->setCurrentItem(last);
        last->setSelected(true);
    } else {
        selectedOFChanged();
        showEmptyDetails();
    }
}

// The child objects of a link form, with the link objects and back-link
// fields they need, going to a form's object and the repair of field-link
// entries after reading.
#include "designer/structure/sdiobjects.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/schema/projectschema.h"
#include "designer/forms/modallinkformchild.h"
#include "designer/structure/structurelookups.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/omobject.h"
#include "model/resultentries/omformresflinkfield.h"
#include "ui_sdiobjects.h"
#include "widgets/menus/contextmenu.h"

#include <QListWidget>
#include <QMessageBox>
#include <memory>

namespace {
QListWidgetItem *selectedItem(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}
} // namespace

void sdiObjects::formGotoObjClicked()
{
    omForm *form = formById(selectedId);
    if (!form)
        return;
    const int objId = form->objId;
    if (!findTreeEntry(ui->listObjForm, objId))
        fillStructureTree(-1, true, false);
    if (QListWidgetItem *item = findTreeEntry(ui->listObjForm, objId)) {
        ui->listObjForm->clearSelection();
        ui->listObjForm->setCurrentItem(item);
        item->setSelected(true);
        ui->listObjForm->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    }
}

void sdiObjects::addLinkField(omObject *owner, const QString &name, int target, bool inLink, int display)
{
    auto *field = static_cast<omObjLinkField *>(omField::create(Enums::FT_Object, owner->nextFieldId++, name));
    field->prefix = QStringLiteral("~");
    field->inLink = inLink;
    field->display = display;
    field->linkedObjectId = target;
    owner->fields.append(field);
    if (mw)
        projectSchema::addFieldColumn(mw->openDatabase(true), owner->id, field->id, Enums::FT_Object);
}

void sdiObjects::addFormLinkChild()
{
    omFormLink *form = currentLinkForm();
    if (!form)
        return;
    QStringList names;
    QList<int> ids;
    for (const omFormChild::Ptr &child : qAsConst(form->children))
        if (child) {
            names << child->name;
            ids << child->childObjId;
        }
    dialogOpen = true;
    std::unique_ptr<modalLinkFormChild> dialog(new modalLinkFormChild(this, form, false, names, ids));
    connect(dialog.get(), &modalLinkFormChild::SaveFormChild, this, &sdiObjects::saveFormLinkChild);
    if (mw)
        mw->trackDialog(dialog.get());
    dialog->styledExec();
    dialogOpen = false;
}

void sdiObjects::editFormLinkChild()
{
    QListWidgetItem *item = selectedItem(ui->listFormLink_Children);
    omFormLink *form = currentLinkForm();
    if (!item || !form)
        return;
    const int childObjId = item->data(Qt::UserRole).toInt();
    omObject *childObject = objById(childObjId);
    omFormChild::Ptr child = form->childByObjId(childObjId);
    if (!childObject || !child)
        return;
    QStringList names;
    for (const omFormChild::Ptr &entry : qAsConst(form->children))
        if (entry)
            names << entry->name;
    dialogOpen = true;
    std::unique_ptr<modalLinkFormChild> dialog(new modalLinkFormChild(this, form, true, names, QList<int>()));
    dialog->setChild(child.data(), childObject);
    connect(dialog.get(), &modalLinkFormChild::SaveFormChild, this, &sdiObjects::saveFormLinkChild);
    if (mw)
        mw->trackDialog(dialog.get());
    dialog->styledExec();
    dialogOpen = false;
}

void sdiObjects::saveFormLinkChild(omFormChild *child, bool edit)
{
    omFormLink *form = currentLinkForm();
    if (!form || !child)
        return;
    omFormChild::Ptr entry(new omFormChild(*child));
    omObject *childObject = objById(entry->childObjId);

    // The dependency of a child list needs a link field from the child
    // object to the object depended on.
    auto addDependency = [&](int dependsOn) {
        if (dependsOn == -1 || !childObject || !omObject::linkFieldsTo(childObject, dependsOn).isEmpty())
            return true;
        omObject *target = objById(dependsOn);
        if (!target)
            return false;
        addLinkField(childObject, target->fullName(), dependsOn, false, 3);
        return true;
    };

    if (!edit) {
        form->children.append(entry);
        if (entry->relation == 1) {
            omObject *formObject = objById(form->objId);
            if (!formObject || !childObject)
                return;
            if (!omObject::inLinkFieldTo(childObject, form->objId))
                addLinkField(childObject, formObject->name, form->objId, true, 3);
            if (!addDependency(entry->dependsOnChild))
                return;
        } else if (entry->relation == 2) {
            const int low = qMin(form->objId, entry->childObjId);
            const int high = qMax(form->objId, entry->childObjId);
            auto nameOf = [&](int id) {
                if (id == 0)
                    return Str::objectsAndForms();
                const omObject *object = objById(id);
                return object ? object->name : QString();
            };
            if (!linkObjBetween(low, high)) {
                auto *link = new omObject(nextObjId++, QStringLiteral("%1-%2").arg(nameOf(low), nameOf(high)));
                link->type = 2;
                link->prefix = QStringLiteral("~");
                link->inMenu = false;
                for (int end : {low, high}) {
                    auto *field = static_cast<omObjLinkField *>(
                        omField::create(Enums::FT_Object, link->nextFieldId++, nameOf(end)));
                    field->inLink = true;
                    field->display = 1;
                    field->linkedObjectId = end;
                    link->fields.append(field);
                }
                addObjectEntry(link, false);
                objSeq.append(link->id);
                objects.append(link);
                if (mw)
                    projectSchema::createLinkTable(mw->openDatabase(true), low, high);
            }
        }
    } else {
        int at = -1;
        for (int i = 0; i < form->children.size(); ++i)
            if (form->children.at(i) && form->children.at(i)->childObjId == entry->childObjId) {
                at = i;
                break;
            }
        if (at < 0)
            return;
        const omFormChild::Ptr stored = form->children.at(at);
        if (entry->dependsOnChild != stored->dependsOnChild && !addDependency(entry->dependsOnChild))
            return;
        form->children[at] = entry;
    }

    if (!saveStructure()) {
        showError(Str::errorSaveStructure());
        return;
    }
    fillLinkChildren(form, entry->childObjId);
}

void sdiObjects::deleteFormLinkChild()
{
    QListWidgetItem *item = selectedItem(ui->listFormLink_Children);
    omFormLink *form = currentLinkForm();
    if (!item || !form || !mw)
        return;
    const int childObjId = item->data(Qt::UserRole).toInt();
    const omFormChild::Ptr child = childObjId == -1 ? omFormChild::Ptr() : form->childByObjId(childObjId);
    if (!child)
        return;
    if (mw->question(trText(QStringLiteral("Child object deletion")),
                     trText(QStringLiteral("Delete child object <b>%1</b>?")).arg(child->name),
                     trText(QStringLiteral("Yes")), trText(QStringLiteral("No")), false, this)
        != QMessageBox::Yes)
        return;
    form->children.removeOne(child);
    if (!saveStructure()) {
        showError(Str::errorSaveStructure());
        return;
    }
    fillLinkChildren(form, -1);
}

void sdiObjects::moveLinkChild(int step)
{
    QListWidget *list = ui->listFormLink_Children;
    QListWidgetItem *item = selectedItem(list);
    if (!item)
        return;
    const int row = list->row(item);
    const int target = row + step;
    omFormLink *form = currentLinkForm();
    if (target < 0 || target >= list->count() || !form || target >= form->children.size()
        || row >= form->children.size())
        return;
    form->children.move(row, target);
    if (!saveStructure())
        return;
    list->clearSelection();
    list->takeItem(row);
    list->insertItem(target, item);
    list->setCurrentItem(item);
    item->setSelected(true);
}

void sdiObjects::moveFormLinkChildUp()
{
    moveLinkChild(-1);
}

void sdiObjects::moveFormLinkChildDown()
{
    moveLinkChild(1);
}

void sdiObjects::formLinkChildContextMenu(const QPoint &pos)
{
    QListWidgetItem *item = ui->listFormLink_Children->itemAt(pos);
    omFormLink *form = currentLinkForm();
    if (!item || !form)
        return;
    const int childObjId = item->data(Qt::UserRole).toInt();
    if (childObjId == -1 || !form->childByObjId(childObjId))
        return;
    menuChild->popup(ui->listFormLink_Children->viewport()->mapToGlobal(pos));
}

void sdiObjects::repairFieldLinkEntries()
{
    const structureLookups lookups(model);
    for (omForm *form : qAsConst(forms)) {
        omObject *object = objById(form->objId);
        if (!object)
            continue;
        if (form->type == Enums::Form_Link) {
            auto *link = static_cast<omFormLink *>(form);
            for (omFormLinkField::Ptr &entry : link->fields) {
                auto *outer = dynamic_cast<omFormLinkFLinkField *>(entry.data());
                if (!outer || entry->type != Enums::FT_FieldLink)
                    continue;
                const omField *shown = lookups.fieldByPath(object, object->field(entry->id));
                if (!shown || (outer->inner() && outer->inner()->type == shown->type))
                    continue;
                if (omFormLinkField *inner = omFormLinkField::create(shown->type, entry->id))
                    outer->setInner(omFormLinkField::Ptr(inner));
            }
        } else if (form->type == Enums::Form_Result) {
            auto *result = static_cast<omFormRes *>(form);
            for (omFormResField::Ptr &entry : result->fields) {
                auto *outer = dynamic_cast<omFormResFLinkField *>(entry.data());
                if (!outer || entry->type != Enums::FT_FieldLink)
                    continue;
                const omField *shown = lookups.fieldByPath(object, object->field(entry->id));
                if (!shown || (outer->inner() && outer->inner()->type == shown->type))
                    continue;
                if (omFormResField *inner = omFormResField::create(shown->type, entry->id))
                    outer->setInner(omFormResField::Ptr(inner));
            }
        }
    }
}

// The balance objects of a balance form with their relation table, and the
// log object a new SMS form gets between its two objects.
#include "designer/structure/sdiobjects.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/schema/projectschema.h"
#include "designer/forms/modalbalanceformobj.h"
#include "designer/structure/panedialog.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformsms.h"
#include "model/omobject.h"
#include "ui_sdiobjects.h"
#include "widgets/menus/contextmenu.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPair>
#include <QTableWidget>

namespace {
// The position in the form's list carried by the selected entry; false
// without a selection or without data.
bool selectedPosition(const QListWidget *list, int &position)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // Returning false leaves position as the caller set it, so the callers' initial -1 survives
    // when nothing is selected.
    if (selected.isEmpty())
        return false;
    const QVariant data = selected.first()->data(Qt::UserRole);
    if (data.isNull())
        return false;
    position = data.toInt();
    return true;
}

// The object is dereferenced without a test, so the caller must have resolved it first. A field id
// the object no longer knows yields the placeholder text instead of a null access.
QString knownName(const omObject *object, int fieldId)
{
    const omField *field = object->field(fieldId);
    return field ? field->fullName() : trText(QStringLiteral("(unknown)"));
}
} // namespace

// The downcast rests only on the type value, so a form marked Form_Balance must really be an
// omFormBal. The form is looked up anew from selectedId on each call, and any other form type
// gives null, which the methods below take as a reason to do nothing.
omFormBal *sdiObjects::currentBalanceForm() const
{
    omForm *form = formById(selectedId);
    return form && form->type == Enums::Form_Balance ? static_cast<omFormBal *>(form) : nullptr;
}

// --- balance objects

void sdiObjects::addFormBalanceObj()
{
    omFormBal *form = currentBalanceForm();
    if (!form)
        return;
    dialogOpen = true;
    // The index -1 marks a new entry; it comes back through SaveBalObj as editIdx and makes
    // saveFormBalObject append.
    auto *dialog = new modalBalanceFormObj(this, form, -1);
    connect(dialog, &modalBalanceFormObj::SaveBalObj, this, &sdiObjects::saveFormBalObject);
    runDialog(mw, dialogOpen, dialog);
}

void sdiObjects::editFormBalanceObj()
{
    int position = -1;
    omFormBal *form = currentBalanceForm();
    if (!selectedPosition(ui->listFormBal_ObjList, position) || !form)
        return;
    const omFormBalObj::Ptr entry = form->balObjAt(position);
    if (!entry)
        return;
    dialogOpen = true;
    // The dialog keeps the list position, not the entry, and the save goes back to that position.
    auto *dialog = new modalBalanceFormObj(this, form, position);
    dialog->setBalObj(entry.data());
    connect(dialog, &modalBalanceFormObj::SaveBalObj, this, &sdiObjects::saveFormBalObject);
    runDialog(mw, dialogOpen, dialog);
}

// Serves both dialogs: editIdx -1 adds an entry, any other value replaces the one at that
// position. The list widget is refilled only after the structure has been saved.
void sdiObjects::saveFormBalObject(omFormBalObj *bobj, int editIdx)
{
    omFormBal *form = currentBalanceForm();
    // With three entries the accepted values are -1, 0, 1 and 2; anything else would make removeAt
    // or insert run outside the list.
    if (!form || !bobj || editIdx < -1 || editIdx >= form->balObjs.size())
        return;
    // The list gets a copy of its own, so it does not depend on how long the dialog's object
    // lives.
    const omFormBalObj::Ptr stored(new omFormBalObj(*bobj));
    if (editIdx == -1) {
        form->balObjs.append(stored);
    } else {
        // Removing first and inserting at the same index keeps the order: replacing index 1 in A,
        // B, C gives A, C and then A, X, C. For the last index the insert position equals the
        // shortened size, which QList treats as an append.
        form->balObjs.removeAt(editIdx);
        form->balObjs.insert(editIdx, stored);
    }
    if (!saveStructure()) {
        showError(Str::errorSaveStructure());
        return;
    }
    fillBalanceLists(form, false);
}

void sdiObjects::deleteFormBalanceObj()
{
    int position = -1;
    omFormBal *form = currentBalanceForm();
    if (!selectedPosition(ui->listFormBal_ObjList, position) || !form || !mw)
        return;
    const omFormBalObj::Ptr entry = form->balObjAt(position);
    const omObject *object = entry ? objById(entry->objId) : nullptr;
    if (!object)
        return;
    // Only an explicit Yes goes on; closing the question or answering No leaves the list
    // untouched.
    if (mw->question(trText(QStringLiteral("Object deletion")),
                     trText(QStringLiteral("Delete object <b>%1</b>?")).arg(object->fullName()),
                     trText(QStringLiteral("Yes")), trText(QStringLiteral("No")), false, this)
        != QMessageBox::Yes)
        return;
    form->balObjs.removeAt(position);
    if (!saveStructure()) {
        showError(Str::errorSaveStructure());
        return;
    }
    fillBalanceLists(form, false);
}

void sdiObjects::formBalanceObjContextMenu(const QPoint &pos)
{
    QListWidget *list = ui->listFormBal_ObjList;
    // The menu opens only over an entry. The position is relative to the viewport, so the viewport
    // has to do the mapping to screen coordinates.
    if (list->itemAt(pos))
        menuBalObj->popup(list->viewport()->mapToGlobal(pos));
}

void sdiObjects::selectedFormBalObjChanged()
{
    QTableWidget *table = ui->tbl_FormBalObjRel;
    // The table is emptied before any early return, so a lost selection or an entry without a
    // known date field leaves no rows of the previous one. clearContents keeps the headers.
    table->clearContents();
    table->setRowCount(0);
    int position = -1;
    const omFormBal *form = currentBalanceForm();
    if (!selectedPosition(ui->listFormBal_ObjList, position) || !form)
        return;
    const omFormBalObj::Ptr entry = form->balObjAt(position);
    const omObject *object = entry ? objById(entry->objId) : nullptr;
    const omField *date = object ? object->field(entry->dateFieldId) : nullptr;
    if (!date)
        return;

    // The date row always comes first. A visible balance with an income field, no expense field
    // and one mapped extra field gives three rows: date, income, extra.
    QList<QPair<QString, QString>> rows{{form->dateCaption, date->fullName()}};
    if (form->balanceVisible) {
        // An id of -1 means no field is assigned, so the row is left out; an assigned id that
        // cannot be resolved still gets a row, with the placeholder from knownName.
        if (entry->incomeFieldId != -1)
            rows.append({form->incomeCaption, knownName(object, entry->incomeFieldId)});
        if (entry->expenseFieldId != -1)
            rows.append({form->expenseCaption, knownName(object, entry->expenseFieldId)});
    }
    for (const omFormBalExtraField::Ptr &extra : form->extraFields) {
        // The map goes from the form's extra field id to a field id of this object. A missing key
        // falls back to -1 and is skipped like an unassigned field.
        const int fieldId = extra ? entry->extraFieldMap.value(extra->id, -1) : -1;
        if (fieldId != -1)
            rows.append({extra->header, knownName(object, fieldId)});
    }
    table->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        table->setItem(r, 0, new QTableWidgetItem(rows.at(r).first));
        table->setItem(r, 1, new QTableWidgetItem(rows.at(r).second));
    }
    table->resizeColumnsToContents();
}

// --- SMS log object

void sdiObjects::saveFormSMSSystemObj(omFormSMS *formSMS)
{
    const omObject *message = formSMS ? objById(formSMS->objId) : nullptr;
    const omObject *recipient = formSMS ? objById(formSMS->recipientObjId) : nullptr;
    if (!message || !recipient || !mw)
        return;
    // Ordering the ids makes the pair independent of its direction: 7 and 3 as well as 3 and 7
    // give low 3 and high 7, hence one table, t3_7.
    const int low = qMin(message->id, recipient->id);
    const int high = qMax(message->id, recipient->id);
    if (linkObjBetween(low, high))
        return;
    const QSqlDatabase db = mw->openDatabase(true);
    // The table is created before the model is touched, so a failure here uses up no object id and
    // leaves no half-built link.
    if (!projectSchema::createLinkTable(db, low, high))
        return;

    const omObject *first = objById(low);
    const omObject *second = objById(high);
    // Both names go into one arg call, so a percent sign with a digit in the first name is not
    // taken for a place marker.
    auto *link = new omObject(nextObjId++, QStringLiteral("%1-%2").arg(first->name, second->name));
    link->type = 2;
    link->prefix = QStringLiteral("~");
    link->inMenu = false;
    // The end with the lower id comes first, in line with the order in the object's name and the
    // table's name.
    for (const omObject *end : {first, second}) {
        auto *field = static_cast<omObjLinkField *>(omField::create(Enums::FT_Object, link->nextFieldId++, end->name));
        field->inLink = true;
        field->display = 1;
        field->linkedObjectId = end->id;
        link->fields.append(field);
    }
    const QString table = QStringLiteral("t%1_%2").arg(low).arg(high);
    // Each service field takes the next id of the link, after the two end fields, and gets a
    // column in the link table. The returned id is what the form remembers, so the calls below
    // decide which field plays which part.
    auto addService = [&](int type, const QString &name) {
        omField *field = omField::create(type, link->nextFieldId++, name);
        link->fields.append(field);
        projectSchema::addFieldColumnToTable(db, table, field->id, type);
        return field->id;
    };
    formSMS->textFieldId = addService(Enums::FT_String, trText(QStringLiteral("Text")));
    formSMS->dateFieldId = addService(Enums::FT_Date, trText(QStringLiteral("Date")));
    formSMS->timeFieldId = addService(Enums::FT_Time, trText(QStringLiteral("Time")));
    formSMS->resultFieldId = addService(Enums::FT_String, trText(QStringLiteral("Result")));

    addObjectEntry(link, false);
    objSeq.append(link->id);
    objects.append(link);
}

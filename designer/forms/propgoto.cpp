/*
 * Builds the choices of the "Go to" box. targets resolves the form's field to an object link and
 * lists the forms and the object it leads to; fillBox turns them into items that carry the id as
 * data, by which the current choice is found again.
 */
#include "designer/forms/propgoto.h"

#include "core/enums.h"
#include "core/str.h"
#include "designer/fields/pageboxes.h"
#include "designer/structure/sdiobjects.h"
#include "designer/structure/structurelookups.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformlink.h"

#include <QComboBox>
#include <QIcon>

namespace propGoto {

QList<Target> targets(const sdiObjects *pane, int formObjId, int fieldId)
{
    QList<Target> list;
    if (!pane)
        return list;
    omObject *object = pane->objById(formObjId);
    omField *field = omObject::fieldById(object, fieldId);
    if (field && field->type == Enums::FT_FieldLink)
        field = structureLookups(pane->model).fieldByPath(object, field);
    // Following a field link may end without a field, so null is tested once more before the type
    // is read.
    const auto *link = field && field->type == Enums::FT_Object ? dynamic_cast<const omObjLinkField *>(field)
                                                                 : nullptr;
    if (!link)
        return list;
    const int linkedId = link->linkedObjectId;
    for (omForm *form : pane->formsOfObj(linkedId)) {
        // For forms of another type linkForm is null and the icon flag is simply false.
        const auto *linkForm = form->type == Enums::Form_Link ? dynamic_cast<const omFormLink *>(form) : nullptr;
        list << Target{form->fullName(), Str::formIcon(form->type, linkForm && linkForm->view == 2), form->id};
    }
    if (const omObject *linked = pane->objById(linkedId))
        list << Target{linked->fullName(), Str::objectIcon(linked->type), linked->id};
    return list;
}

void fillBox(QComboBox *box, const sdiObjects *pane, int formObjId, int fieldId, int current)
{
    box->clear();
    // Added first, so that it becomes the current item and remains so when `current` matches
    // nothing.
    box->addItem(QString(), -1);
    for (const Target &target : targets(pane, formObjId, fieldId)) {
        if (target.icon.isEmpty())
            box->addItem(target.text, target.id);
        else
            box->addItem(QIcon(target.icon), target.text, target.id);
    }
    const int index = pageBoxes::findIntData(box, current);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace propGoto

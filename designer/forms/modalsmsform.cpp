/*
 * Edits an SMS form on the dialog's own copy, form, on top of the shared form frame. The form's
 * object decides which text template fields are offered, the recipient object which phone and
 * gateway fields, and the link object between the two which service fields. setForm loads a stored
 * form by selecting the objects first and then the fields that these choices have listed. For a
 * save, checkOwn demands a recipient, writeOwn moves the chosen field ids into form and handOut
 * emits it.
 */
#include "designer/forms/modalsmsform.h"

#include "ui_modalsmsform.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formobjectbox.h"
#include "designer/modalframe.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"

#include <QComboBox>

namespace {

MainHost *host()
{
    return MainHost::instance();
}

// The box lists the fields by icon and full name, their ids as data, after
// an empty entry (-1) that stands for none.
void fillFieldBox(QComboBox *box, const QList<omField *> &fields)
{
    box->clear();
    box->addItem(QString(), -1);
    for (const omField *field : fields)
        box->addItem(QIcon(Str::fieldTypeIcon(field->type)), field->fullName(), field->id);
}

// The entry carrying the id, else the empty entry.
void selectId(QComboBox *box, int id)
{
    // An id that is not listed gives -1, which qMax turns into 0, the empty entry that
    // fillFieldBox put first. The box therefore has to be filled before this call.
    box->setCurrentIndex(qMax(0, box->findData(id)));
}

// -1 for the empty entry and for a box without entries.
int chosenId(const QComboBox *box)
{
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

// A field full-named `english` or its text in the current language.
bool hasNamedField(const omObject *object, const QString &english)
{
    return omObject::fieldByFullName(object, english) || omObject::fieldByFullName(object, trText(english));
}

} // namespace

modalSMSForm::modalSMSForm(sdiObjects *pane, const QStringList &names, bool edit)
    : modalFormFrame(pane, host(), names, edit, false), ui(std::make_unique<Ui::modalSMSForm>())
{
    ui->setupUi(this);
    // The opener runs and frees the dialog, so it does not delete itself.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    translateTexts();
    buildFrame(widgetsOf(ui.get()), 2);
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_RecipientService})
        modalFrame::styleTabs(tabs);

    fillObjectBoxes();
    // The recipient of an existing form cannot be changed by the user, though setForm can still
    // select it in the disabled box. A new form loses the service page; removeTab does not delete
    // it, so its boxes still exist, and writeOwn skips them by asking editing().
    if (edit)
        ui->boxRecipObj->setEnabled(false);
    else
        ui->tabWidget_RecipientService->removeTab(ui->tabWidget_RecipientService->indexOf(ui->tab_ServiceFields));

    // The name and prefix are checked at Save only, by the button.
    connectFrame(false);
    // Connected after fillObjectBoxes, so adding the blank entry does not run the slot.
    connect(ui->boxRecipObj, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalSMSForm::recipObjChanged);
}

modalSMSForm::~modalSMSForm() = default;

void modalSMSForm::translateTexts()
{
    setWindowTitle(trText(windowTitle()));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_RecipientService})
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, trText(tabs->tabText(i)));
    for (QLabel *label : {ui->labelName, ui->labelGroup, ui->labelObj, ui->labelTextTemplate, ui->labelRecipObj,
                          ui->labelRecipPhone, ui->labelRecipGateway, ui->labelServiceText, ui->labelServiceDate,
                          ui->labelServiceTime, ui->labelServiceResult})
        label->setText(trText(label->text()));
    for (QToolButton *button : {ui->ctrl_Save, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
    ui->editPrefix->setToolTip(trText(ui->editPrefix->toolTip()));
}

void modalSMSForm::fillObjectBoxes()
{
    QList<omObject *> offered;
    // Leaves out the object with id 0 and objects of type 2. Without a pane the boxes get just the
    // blank entry.
    if (structurePane())
        for (omObject *object : qAsConst(structurePane()->objects))
            if (object->id != 0 && object->type != 2)
                offered << object;
    offered = formObjectBox::sortedByFullName(offered);
    for (QComboBox *box : {ui->boxObj, ui->boxRecipObj}) {
        box->addItem(QString(), -1);
        formObjectBox::addObjects(box, offered);
    }
}

omObject *modalSMSForm::chosenObject(QComboBox *box) const
{
    const int id = box->currentData().toInt();
    // The blank entry means no object and is answered without a lookup.
    return id == -1 || !structurePane() ? nullptr : structurePane()->objById(id);
}

QList<omField *> modalSMSForm::gatewayFields(sdiObjects *pane, const omObject *recipient, int keptId)
{
    QList<omField *> fields;
    // A link field is offered when its target object has both a name field and a parameters field.
    // The field with keptId is offered in any case, so a stored choice is not lost from the list:
    // if field 15 links to an object without parameters, it appears only when keptId is 15.
    for (omField *field : omObject::fieldsOfType(recipient, Enums::FT_Object)) {
        // The cast relies on fields of type FT_Object being omObjLinkField objects. Without a pane
        // there is no target, and only the kept field can pass.
        const omObject *target = pane ? pane->objById(static_cast<omObjLinkField *>(field)->linkedObjectId) : nullptr;
        const bool gateway = target && hasNamedField(target, QStringLiteral("Name"))
                          && hasNamedField(target, QStringLiteral("Parameters"));
        if (gateway || field->id == keptId)
            fields << field;
    }
    return fields;
}

void modalSMSForm::objectChosen(omObject *object, bool fresh)
{
    Q_UNUSED(fresh)
    fillFieldBox(ui->boxTextTemplateFid, omObject::fieldsOfTypes(object, {Enums::FT_String, Enums::FT_Composite}));
}

void modalSMSForm::recipObjChanged(int idx)
{
    // The recipient id goes into form right away, which is why writeOwn does not write it. The
    // blank entry stores -1 and returns below without removing a mark; checkOwn refuses a save in
    // that state.
    form.recipientObjId = ui->boxRecipObj->itemData(idx).toInt();
    const omObject *recipient = chosenObject(ui->boxRecipObj);
    if (!recipient)
        return;
    usefulFunctions::markInvalid(ui->boxRecipObj, false);
    fillFieldBox(ui->boxRecipPhone, omObject::fieldsOfTypes(recipient, {Enums::FT_String, Enums::FT_Composite}));
    // While setForm loads, form already holds the stored gateway id, so an edit keeps that field
    // on offer. For a new form, -1 stands for no kept field.
    const int keptGateway = editing() ? form.recipientGatewayFieldId : -1;
    fillFieldBox(ui->boxRecipGateway, gatewayFields(structurePane(), recipient, keptGateway));
}

void modalSMSForm::setForm(omForm *source)
{
    if (!source || source->type != Enums::Form_Sms)
        return;
    // The cast is valid because the type was tested above. form must be assigned before a box is
    // set, since recipObjChanged reads the gateway id from it.
    form = *static_cast<omFormSMS *>(source);
    loadNames(form, true);

    // Selecting entries runs handlers that write to form, so the ids to restore are read from this
    // separate copy.
    const omFormSMS stored = form;
    if (stored.objId == -1 || !selectStoredObject())
        return;
    selectId(ui->boxTextTemplateFid, stored.textTemplateFieldId);
    // A recipient that is not on offer gives -1; the phone, gateway and service boxes are then
    // left unfilled.
    const int recipIndex = ui->boxRecipObj->findData(stored.recipientObjId);
    if (stored.recipientObjId == -1 || recipIndex < 0)
        return;
    // The index moves off the blank entry, so recipObjChanged runs at once and fills the phone and
    // gateway boxes. Only then can selectId find the stored fields in them.
    ui->boxRecipObj->setCurrentIndex(recipIndex);
    selectId(ui->boxRecipPhone, stored.recipientPhoneFieldId);
    selectId(ui->boxRecipGateway, stored.recipientGatewayFieldId);
    fillServiceBoxes();
}

void modalSMSForm::fillServiceBoxes()
{
    // The service fields belong to the object that links the form's object with the recipient, so
    // both ids must be in form by now. Without such an object the boxes are left alone.
    const omObject *link = structurePane() ? structurePane()->linkObjBetween(form.objId, form.recipientObjId) : nullptr;
    if (!link)
        return;
    // Each box starts with the empty entry, current when the stored field is
    // not offered: falling back to the first field would save one string
    // field as both the text and the result.
    const struct {
        QComboBox *box;
        int type;
        int stored;
    } services[] = {{ui->boxServiceText, Enums::FT_String, form.textFieldId},
                    {ui->boxServiceDate, Enums::FT_Date, form.dateFieldId},
                    {ui->boxServiceTime, Enums::FT_Time, form.timeFieldId},
                    {ui->boxServiceResult, Enums::FT_String, form.resultFieldId}};
    // Each box lists only link object fields of its own type. A stored date field id 31 that is no
    // longer a date field of the link object selects the empty entry, and Save then writes -1 for
    // it.
    for (const auto &service : services) {
        fillFieldBox(service.box, omObject::fieldsOfType(link, service.type));
        selectId(service.box, service.stored);
    }
}

bool modalSMSForm::checkOwn()
{
    // Only the recipient is required here; the template, phone and gateway may stay blank and are
    // written as -1. The mark set below goes away in recipObjChanged once an object is chosen.
    if (ui->boxRecipObj->currentData().toInt() != -1)
        return true;
    usefulFunctions::markInvalid(ui->boxRecipObj, true);
    ui->boxRecipObj->setFocus();
    return false;
}

void modalSMSForm::writeOwn()
{
    form.textTemplateFieldId = chosenId(ui->boxTextTemplateFid);
    form.recipientPhoneFieldId = chosenId(ui->boxRecipPhone);
    form.recipientGatewayFieldId = chosenId(ui->boxRecipGateway);
    // Only an edit has the service page. For a new form the boxes are not read, and the four ids
    // in form keep their values.
    if (editing()) {
        form.textFieldId = chosenId(ui->boxServiceText);
        form.dateFieldId = chosenId(ui->boxServiceDate);
        form.timeFieldId = chosenId(ui->boxServiceTime);
        form.resultFieldId = chosenId(ui->boxServiceResult);
    }
}

void modalSMSForm::handOut()
{
    // Hands out the address of the dialog's member, so the receiver has to copy the form before
    // the dialog is freed.
    emit SaveForm(&form);
}

#include "designer/forms/modalsmsform.h"

#include "ui_modalsmsform.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formnamecheck.h"
#include "designer/forms/formobjectbox.h"
#include "designer/forms/formnamefields.h"
#include "designer/modalframe.h"
#include "designer/sdiobjects.h"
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
    : sizeSavingDialog(host() ? host()->mainWidget() : nullptr), ui(std::make_unique<Ui::modalSMSForm>()),
      pane(pane), usedNames(names), edit(edit)
{
    ui->setupUi(this);
    // The opener runs and frees the dialog, so it does not delete itself.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    translateTexts();
    setMainWindow(host());
    setupSize(host() ? host()->dialogSize(objectName()) : QSize(), 2);
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_RecipientService})
        modalFrame::styleTabs(tabs);

    formNameCheck::setValidators(ui->editName, ui->editPrefix);
    ui->editName->setFocus();
    fillObjectBoxes();
    if (edit) {
        ui->boxObj->setEnabled(false);
        ui->boxRecipObj->setEnabled(false);
    } else {
        ui->tabWidget_RecipientService->removeTab(ui->tabWidget_RecipientService->indexOf(ui->tab_ServiceFields));
    }

    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalSMSForm::formObjChanged);
    connect(ui->boxRecipObj, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalSMSForm::recipObjChanged);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalSMSForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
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
}

void modalSMSForm::fillObjectBoxes()
{
    QList<omObject *> offered;
    if (pane)
        for (omObject *object : qAsConst(pane->objects))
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
    return id == -1 || !pane ? nullptr : pane->objById(id);
}

QList<omField *> modalSMSForm::gatewayFields(sdiObjects *pane, const omObject *recipient, int keptId)
{
    QList<omField *> fields;
    for (omField *field : omObject::fieldsOfType(recipient, Enums::FT_Object)) {
        const omObject *target = pane ? pane->objById(static_cast<omObjLinkField *>(field)->linkedObjectId) : nullptr;
        const bool gateway = target && hasNamedField(target, QStringLiteral("Name"))
                          && hasNamedField(target, QStringLiteral("Parameters"));
        if (gateway || field->id == keptId)
            fields << field;
    }
    return fields;
}

void modalSMSForm::formObjChanged(int idx)
{
    form.objId = ui->boxObj->itemData(idx).toInt();
    const omObject *object = chosenObject(ui->boxObj);
    if (!object)
        return;
    if (ui->editName->text().isEmpty()) {
        ui->editName->setText(object->name);
        ui->editPrefix->setText(QStringLiteral("_"));
    }
    usefulFunctions::markInvalid(ui->boxObj, false);
    fillFieldBox(ui->boxTextTemplateFid, omObject::fieldsOfTypes(object, {Enums::FT_String, Enums::FT_Composite}));
}

void modalSMSForm::recipObjChanged(int idx)
{
    form.recipientObjId = ui->boxRecipObj->itemData(idx).toInt();
    const omObject *recipient = chosenObject(ui->boxRecipObj);
    if (!recipient)
        return;
    usefulFunctions::markInvalid(ui->boxRecipObj, false);
    fillFieldBox(ui->boxRecipPhone, omObject::fieldsOfTypes(recipient, {Enums::FT_String, Enums::FT_Composite}));
    fillFieldBox(ui->boxRecipGateway, gatewayFields(pane, recipient, edit ? form.recipientGatewayFieldId : -1));
}

void modalSMSForm::setForm(omForm *source)
{
    if (!source || source->type != Enums::Form_Sms)
        return;
    form = *static_cast<omFormSMS *>(source);
    loadedFullName = loadNameFields(form, ui->editName, ui->editPrefix, ui->editGroup, usedNames);

    const omFormSMS stored = form;
    const int objIndex = ui->boxObj->findData(stored.objId);
    if (stored.objId == -1 || objIndex < 0)
        return;
    ui->boxObj->setCurrentIndex(objIndex);
    selectId(ui->boxTextTemplateFid, stored.textTemplateFieldId);
    const int recipIndex = ui->boxRecipObj->findData(stored.recipientObjId);
    if (stored.recipientObjId == -1 || recipIndex < 0)
        return;
    ui->boxRecipObj->setCurrentIndex(recipIndex);
    selectId(ui->boxRecipPhone, stored.recipientPhoneFieldId);
    selectId(ui->boxRecipGateway, stored.recipientGatewayFieldId);
    fillServiceBoxes();
}

void modalSMSForm::fillServiceBoxes()
{
    const omObject *link = pane ? pane->linkObjBetween(form.objId, form.recipientObjId) : nullptr;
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
    for (const auto &service : services) {
        fillFieldBox(service.box, omObject::fieldsOfType(link, service.type));
        selectId(service.box, service.stored);
    }
}

void modalSMSForm::save()
{
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    QWidget *refused = nullptr;
    if (formNameCheck::saveRefused(prefix, name, loadedFullName, usedNames))
        refused = ui->editName;
    else if (ui->boxObj->currentData().toInt() == -1)
        refused = ui->boxObj;
    else if (ui->boxRecipObj->currentData().toInt() == -1)
        refused = ui->boxRecipObj;
    if (refused) {
        usefulFunctions::markInvalid(refused, true);
        refused->setFocus();
        return;
    }
    if (!edit && pane)
        form.id = pane->nextObjId++;
    form.name = name;
    form.objId = ui->boxObj->currentData().toInt();
    form.prefix = prefix;
    form.group = ui->editGroup->text().trimmed();
    form.textTemplateFieldId = chosenId(ui->boxTextTemplateFid);
    form.recipientPhoneFieldId = chosenId(ui->boxRecipPhone);
    form.recipientGatewayFieldId = chosenId(ui->boxRecipGateway);
    if (edit) {
        form.textFieldId = chosenId(ui->boxServiceText);
        form.dateFieldId = chosenId(ui->boxServiceDate);
        form.timeFieldId = chosenId(ui->boxServiceTime);
        form.resultFieldId = chosenId(ui->boxServiceResult);
    }
    emit SaveForm(&form);
    accept();
}

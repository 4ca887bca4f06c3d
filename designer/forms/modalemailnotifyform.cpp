// The e-mail notification form designer: properties, record actions, tabs
// and the field list. The sending settings are in modalemailnotifysending.cpp.
#include "designer/forms/modalemailnotifyform.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formfieldlist.h"
#include "designer/forms/formnamecheck.h"
#include "designer/forms/formobjectbox.h"
#include "designer/forms/formtabs.h"
#include "designer/forms/propformemailnotify.h"
#include "designer/modalframe.h"
#include "designer/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "ui_modalemailnotifyform.h"
#include "widgets/multibox.h"

#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QToolButton>

namespace {

MainHost *host()
{
    return MainHost::instance();
}

} // namespace

modalEmailNotifyForm::modalEmailNotifyForm(sdiObjects *parent, QStringList names, bool edit, bool copy)
    : sizeSavingDialog(host() ? host()->mainWidget() : nullptr), sdi(parent), structNames(names),
      isEdit(edit), isCopy(copy), ui(new Ui::modalEmailNotifyForm)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    translateTexts();
    setMainWindow(host());
    setupSize(host() ? host()->dialogSize(objectName()) : QSize(), 2);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    ui->boxObj->setEnabled(!isEdit);
    ui->tabWidget_FormProp->setCurrentIndex(0);
    ui->tabWidget_Fields->setCurrentIndex(0);
    setupWidgets();
    connectSignals();
}

modalEmailNotifyForm::~modalEmailNotifyForm()
{
    delete ui;
}

void modalEmailNotifyForm::translateTexts()
{
    setWindowTitle(trText(windowTitle()));
    // The recipient's e-mail row keeps its English words.
    for (QLabel *label : findChildren<QLabel *>())
        if (label != ui->labelRecipEmail && label != ui->labelRecipEmail_Hint)
            label->setText(trText(label->text()));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Fields})
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, trText(tabs->tabText(i)));
    for (QToolButton *button : {ui->ctrl_Save, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
}

void modalEmailNotifyForm::setupWidgets()
{
    prop = new propFormEmailNotify(this, sdi, &formEdit);
    prop->showEmptyPage();
    ui->layoutProp->addWidget(prop);

    ui->tabWidget_FormProp->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/letter.png")));
    ui->tabWidget_FormProp->setTabText(0, trText(QStringLiteral("Email-sending form")));
    ui->tabWidget_FormProp->setTabIcon(1, QIcon(QStringLiteral(":/ctrl/img/ctrl/control.png")));
    ui->tabWidget_Fields->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    ui->tabWidget_Fields->setTabIcon(1, QIcon(QStringLiteral(":/tool/img/tool/detail.png")));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Fields})
        modalFrame::styleTabs(tabs);

    formNameCheck::setValidators(ui->editName, ui->editPrefix);
    ui->editName->setFocus();
    fillObjectBox();

    actionNames = formTabs::actionNames();
    boxControl = new MultiBox(ui->tab_2);
    boxControl->setObjectName(QStringLiteral("boxControl"));
    boxControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    boxVisible = new MultiBox(ui->tab_2);
    boxVisible->setObjectName(QStringLiteral("boxVisible"));
    boxEditable = new MultiBox(ui->tab_2);
    boxEditable->setObjectName(QStringLiteral("boxEditable"));
    ui->gridControl->addWidget(boxControl, 1, 1);
    ui->gridControl->addWidget(boxVisible, 3, 1);
    ui->gridControl->addWidget(boxEditable, 4, 1);
    formTabs::fill(boxControl, actionNames);

    // The field list: both lists with the kit's delegate; the tool list
    // keeps its focus; entries for the seven kinds the form knows.
    formFieldList::Options options;
    options.panel = prop;
    options.keepLastOfObjectZero = false;
    options.toolListFocus = true;
    const formFieldList::Entries entries = fieldEntries<omFormEmailField::Ptr>(
        formEdit.fields, [](omField *field) { return omFormEmailField::Ptr(omFormEmailField::create(field->type, field->id)); });
    fieldList = new formFieldList(ui->listFields, ui->listUsedFields, entries, options, this);

    for (QWidget *hidden : {static_cast<QWidget *>(ui->labelCondition), static_cast<QWidget *>(ui->boxCondition),
                            static_cast<QWidget *>(ui->labelCondition_Hint)})
        hidden->hide();
    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
    fillMailServers();
}

void modalEmailNotifyForm::fillObjectBox()
{
    formObjectBox::fill(ui->boxObj, sdi ? sdi->objects : QList<omObject *>());
}

void modalEmailNotifyForm::connectSignals()
{
    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalEmailNotifyForm::formObjChanged);
    connect(ui->editName, &QLineEdit::textEdited, this, &modalEmailNotifyForm::formNameEdited);
    connect(ui->editPrefix, &QLineEdit::textChanged, this, &modalEmailNotifyForm::formPrefixChanged);
    connect(ui->editPrefix, &QLineEdit::textEdited, this, &modalEmailNotifyForm::formPrefixEdited);
    connect(ui->boxRecipient, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalEmailNotifyForm::recipientChanged);
    connect(fieldList, &formFieldList::EntrySelected, this, &modalEmailNotifyForm::showEntry);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalEmailNotifyForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
}

void modalEmailNotifyForm::setForm(omForm *form, const QString &lastFieldName)
{
    auto *email = dynamic_cast<omFormEmailNotify *>(form);
    if (!email)
        return;
    // An edit works on a copy as well: what the panel changes stays in the
    // dialog until Save.
    formEdit = omFormEmailNotify::copy(*email);
    if (isEdit) {
        originalName = email->name;
        originalFullName = email->fullName();
        structNames = formNameCheck::takenWithout(structNames, originalFullName);
        ui->editName->setText(email->name);
    } else if (isCopy) {
        ui->editName->setText(email->name + QLatin1Char(' ') + trText(QStringLiteral("- copy")));
    }
    ui->editName->selectAll();
    ui->editPrefix->setText(email->prefix);
    ui->editGroup->setText(email->group);

    const int index = ui->boxObj->findData(formEdit.objId);
    if (index < 0)
        return;
    inSetForm = true;
    loadedObjId = formEdit.objId;
    if (ui->boxObj->currentIndex() == index)
        formObjChanged(index);
    else
        ui->boxObj->setCurrentIndex(index);
    inSetForm = false;

    formTabs::check(boxControl, formEdit.buttons);
    formTabs::check(boxVisible, formEdit.tabs);
    formTabs::check(boxEditable, formEdit.editTabs);
    fieldList->load(lastFieldName);
    loadSending();
}

bool modalEmailNotifyForm::startsAfresh() const
{
    return (!isEdit && !isCopy) || copyMoved;
}

void modalEmailNotifyForm::formObjChanged(int idx)
{
    const QVariant data = ui->boxObj->itemData(idx);
    const int objId = data.isValid() ? data.toInt() : -1;
    formEdit.objId = objId;
    if (objId == -1)
        return;
    // A copy moved to another object keeps nothing of the old one.
    if (isCopy && !inSetForm && objId != loadedObjId && !copyMoved)
        copyMoved = true;
    const bool fresh = startsAfresh();
    if (fresh) {
        formEdit.buttons = actionNames.keys();
        formTabs::check(boxControl, formEdit.buttons);
    }
    omObject *object = sdi ? sdi->objById(objId) : nullptr;
    if (!object)
        return;
    if (ui->editName->text().isEmpty()) {
        ui->editName->setText(object->name);
        ui->editPrefix->setText(QStringLiteral("_"));
    }
    usefulFunctions::markInvalid(ui->boxObj, false);

    tabNames = formTabs::tabNames(object);
    formTabs::fill(boxVisible, tabNames);
    formTabs::fill(boxEditable, tabNames);
    if (fresh) {
        formEdit.tabs = formEdit.editTabs = tabNames.keys();
        formTabs::check(boxVisible, formEdit.tabs);
        formTabs::check(boxEditable, formEdit.editTabs);
        formEdit.fields.clear();
    }
    fieldList->setObject(object);
    fieldList->markUsedToolFields();
    fillSendingBoxes(object);
}

void modalEmailNotifyForm::formNameEdited(QString name)
{
    formNameCheck::nameEdited(ui->editName, ui->editPrefix, name, structNames);
}

void modalEmailNotifyForm::formPrefixEdited(QString prefix)
{
    formNameCheck::prefixEdited(ui->editName, prefix, structNames);
}

void modalEmailNotifyForm::formPrefixChanged(QString prefix)
{
    formNameCheck::fitPrefix(host(), ui->editPrefix, prefix);
}

void modalEmailNotifyForm::save()
{
    if (formNameCheck::refuseSave(ui->editName, ui->editPrefix, originalFullName, structNames))
        return;
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    const int objId = formNameCheck::chosenObject(ui->boxObj);
    if (objId == -1)
        return;

    // Every check passed: only now is an id taken.
    if (!isEdit && sdi)
        formEdit.id = sdi->nextObjId++;
    formEdit.name = name;
    formEdit.objId = objId;
    formEdit.prefix = prefix;
    formEdit.group = ui->editGroup->text().trimmed();
    formEdit.buttons = formTabs::checked(boxControl);
    formEdit.tabs = formTabs::checked(boxVisible);
    formEdit.editTabs = formTabs::checked(boxEditable);
    writeSending();
    emit SaveForm(&formEdit, fieldList->selectedText());
    accept();
}

// --- the field list editor

void modalEmailNotifyForm::showEntry(int fieldId)
{
    if (fieldId == -1)
        return;
    const omFormEmailField::Ptr entry = omFormEmailNotify::fieldById(&formEdit, fieldId);
    if (entry)
        prop->setField(entry.data());
    else
        prop->showEmptyPage();
}

void modalEmailNotifyForm::appendField() { fieldList->appendField(); }
void modalEmailNotifyForm::insertField(int row) { fieldList->insertField(row); }
void modalEmailNotifyForm::moveField(int newRow) { fieldList->moveField(newRow); }
void modalEmailNotifyForm::moveFieldToEnd() { fieldList->moveFieldToEnd(); }
void modalEmailNotifyForm::deleteField() { fieldList->deleteField(); }
void modalEmailNotifyForm::selectedToolFieldChanged() { fieldList->selectedToolFieldChanged(); }
void modalEmailNotifyForm::selectedFieldChanged() { fieldList->selectedFieldChanged(); }
void modalEmailNotifyForm::fieldContextMenu(QPoint pos) { fieldList->fieldContextMenu(pos); }
void modalEmailNotifyForm::markUsedToolFields() { fieldList->markUsedToolFields(); }

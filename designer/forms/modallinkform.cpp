// The link form designer: properties, record actions, tabs and the field
// list. The table view is in modallinkformtable.cpp.
#include "designer/forms/modallinkform.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formfieldlist.h"
#include "designer/forms/formnamecheck.h"
#include "designer/forms/formobjectbox.h"
#include "designer/forms/formtabs.h"
#include "designer/forms/propformlink.h"
#include "designer/modalframe.h"
#include "designer/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/omobject.h"
#include "ui_modallinkform.h"
#include "widgets/multibox.h"

#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

MainHost *host()
{
    return MainHost::instance();
}

const QString linkIcon = QStringLiteral(":/ctrl/img/ctrl/form_link.png");
const QString tableIcon = QStringLiteral(":/ctrl/img/ctrl/form_table.png");

} // namespace

modalLinkForm::modalLinkForm(sdiObjects *pane, const QStringList &names, bool isEdit, bool isCopy, bool isTable)
    : sizeSavingDialog(host() ? host()->mainWidget() : nullptr), sdi(pane), isEdit(isEdit), isCopy(isCopy),
      isTable(isTable), ui(new Ui::modalLinkForm)
{
    ui->setupUi(this);
    setMainWindow(host());
    setupSize(host() ? host()->dialogSize(objectName()) : QSize(), 3);
    structNames = names;
    formEdit.view = isTable ? 2 : 1;

    formNameCheck::setValidators(ui->editName, ui->editPrefix);
    ui->editName->setFocus();
    fillObjectBox();
    ui->boxObj->setEnabled(!isEdit);

    translateTexts();
    setupAppearance();
    actionNames = formTabs::actionNames();

    boxControl = new MultiBox(ui->tabControl);
    boxControl->setObjectName(QStringLiteral("boxControl"));
    boxControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    boxVisible = new MultiBox(ui->tabControl);
    boxVisible->setObjectName(QStringLiteral("boxVisible"));
    boxEditable = new MultiBox(ui->tabControl);
    boxEditable->setObjectName(QStringLiteral("boxEditable"));
    ui->gridControl->addWidget(boxControl, 1, 1);
    ui->gridControl->addWidget(boxVisible, 3, 1);
    ui->gridControl->addWidget(boxEditable, 4, 1);
    formTabs::fill(boxControl, actionNames);

    prop = new propFormLink(this, pane, &formEdit);
    prop->showEmptyPage();
    ui->layoutProp->addWidget(prop);

    formFieldList::Options options;
    options.panel = prop;
    MainHost *mainHost = host();
    const formFieldList::Entries entries = fieldEntries<omFormLinkField::Ptr>(
        formEdit.fields, [this, mainHost](omField *field) {
            omFormLinkField::Ptr entry(omFormLinkField::create(field->type, field->id));
            if (entry && field->type == Enums::FT_FieldLink) {
                omObject *object = sdi ? sdi->objById(formEdit.objId) : nullptr;
                if (omField *shown = mainHost ? mainHost->fieldByPath(object, field) : nullptr)
                    static_cast<omFormLinkFLinkField *>(entry.data())
                        ->setInner(omFormLinkField::Ptr(omFormLinkField::create(shown->type, field->id)));
            }
            return entry;
        });
    fieldList = new formFieldList(ui->listFields, ui->listUsedFields, entries, options, this);

    connectSignals();
    formObjChanged(ui->boxObj->currentIndex());
}

modalLinkForm::~modalLinkForm()
{
    delete ui;
}

void modalLinkForm::Candidates::clear()
{
    order.clear();
    names.clear();
    types.clear();
}

void modalLinkForm::Candidates::add(const omField *field)
{
    order << field->id;
    names.insert(field->id, field->fullName());
    types.insert(field->id, field->type);
}

void modalLinkForm::fillObjectBox()
{
    formObjectBox::fill(ui->boxObj, sdi ? sdi->objects : QList<omObject *>(), true);
}

void modalLinkForm::translateTexts()
{
    setWindowTitle(trText(isTable ? QStringLiteral("Form of table") : QStringLiteral("Form of link")));
    for (QLabel *label : findChildren<QLabel *>())
        label->setText(trText(label->text()));
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            button->setText(trText(button->text()));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_UsedFields,
                             ui->tabWidget_FieldProp})
        modalFrame::translateTabs(tabs);
    ui->editPrefix->setToolTip(trText(ui->editPrefix->toolTip()));
    const QString folderHint = trText(QStringLiteral("[Field] or [Object.Field]"));
    ui->editFolder->setToolTip(folderHint);
    ui->editFolder->setPlaceholderText(folderHint);
}

void modalLinkForm::setupAppearance()
{
    ui->tabWidget_FormProp->setCurrentIndex(0);
    const QString icon = isTable ? tableIcon : linkIcon;
    ui->tabWidget_FormProp->setTabIcon(0, QIcon(icon));
    ui->tabWidget_FormProp->setTabIcon(1, QIcon(QStringLiteral(":/ctrl/img/ctrl/control.png")));
    ui->tabWidget_Toolbox->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    ui->tabWidget_UsedFields->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    ui->tabWidget_FieldProp->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/detail.png")));
    if (isTable) {
        ui->tabWidget_FormProp->setTabText(0, trText(QStringLiteral("Form of table")));
        setWindowIcon(QIcon(tableIcon));
    } else {
        ui->tabWidget_FormProp->setTabText(0, trText(QStringLiteral("Form of link")));
        ui->tabWidget_FormProp->removeTab(2);
    }
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_UsedFields,
                             ui->tabWidget_FieldProp})
        modalFrame::styleTabs(tabs);
    ui->boxTableType->addItem(trText(QStringLiteral("Period fixed")), 0);
    const QFontMetrics metrics = host() ? host()->programFontMetrics() : fontMetrics();
    for (QTabWidget *tabs : {ui->tabWidget_Toolbox, ui->tabWidget_UsedFields})
        tabs->setMinimumWidth(metrics.horizontalAdvance(tabs->tabText(0)) + 20);
    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
}

void modalLinkForm::connectSignals()
{
    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalLinkForm::formObjChanged);
    connect(ui->boxTableType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::tableTypeChanged);
    connect(ui->boxCol, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalLinkForm::boxColChanged);
    connect(ui->boxRow, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalLinkForm::boxRowChanged);
    connect(ui->boxValue, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalLinkForm::boxValueChanged);
    connect(ui->editName, &QLineEdit::textEdited, this, &modalLinkForm::formNameEdited);
    connect(ui->editPrefix, &QLineEdit::textChanged, this, &modalLinkForm::formPrefixChanged);
    connect(ui->editPrefix, &QLineEdit::textEdited, this, &modalLinkForm::formPrefixEdited);
    connect(fieldList, &formFieldList::EntrySelected, this, &modalLinkForm::showEntry);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalLinkForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

void modalLinkForm::setForm(omForm *form, const QString &lastFieldName)
{
    auto *link = dynamic_cast<omFormLink *>(form);
    if (!link)
        return;
    // An edit works on a copy as well: what the panel changes stays in the
    // dialog until Save.
    formEdit = omFormLink::copy(*link);
    if (isEdit) {
        originalName = link->name;
        originalFullName = link->fullName();
        structNames = formNameCheck::takenWithout(structNames, originalFullName);
        ui->editName->setText(link->name);
    } else if (isCopy) {
        ui->editName->setText(link->name + QLatin1Char(' ') + trText(QStringLiteral("- copy")));
    }
    ui->editPrefix->setText(link->prefix);
    ui->editGroup->setText(link->group);
    ui->editFolder->setText(link->templateDir);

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
    ui->editName->selectAll();

    formTabs::check(boxControl, formEdit.buttons);
    formTabs::check(boxVisible, formEdit.tabs);
    formTabs::check(boxEditable, formEdit.editTabs);
    (formEdit.inMenu ? ui->radio_InMenuShow : ui->radio_InMenuHide)->setChecked(true);
    (formEdit.hideRecordCount ? ui->radio_RecordCountHide : ui->radio_RecordCountShow)->setChecked(true);
    fieldList->load(lastFieldName);
    if (formEdit.view == 2)
        loadTable();
}

bool modalLinkForm::startsAfresh() const
{
    return (!isEdit && !isCopy) || copyMoved;
}

void modalLinkForm::resetForNewObject()
{
    // A copy moved to another object keeps nothing of the old one.
    formEdit.fields.clear();
    formEdit.children.clear();
    formEdit.columnFieldId = formEdit.rowFieldId = formEdit.valueFieldId = -1;
}

void modalLinkForm::formObjChanged(int idx)
{
    const int objId = ui->boxObj->itemData(idx).isValid() ? ui->boxObj->itemData(idx).toInt() : -1;
    formEdit.objId = objId;
    if (objId == -1)
        return;
    if (isCopy && !inSetForm && objId != loadedObjId && !copyMoved) {
        copyMoved = true;
        resetForNewObject();
    }
    const bool fresh = startsAfresh();
    if (fresh) {
        formEdit.buttons = actionNames.keys();
        formTabs::check(boxControl, formEdit.buttons);
    }
    omObject *object = sdi ? sdi->objById(objId) : nullptr;
    if (!object)
        return;
    fillChildObjects(object);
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
    // A new form of object 0 starts with its first field.
    if (object->id == 0 && fresh)
        fieldList->appendFirstTool();
    if (fresh)
        tableTypeChanged();
    fieldList->markUsedToolFields();
}

void modalLinkForm::fillChildObjects(omObject *object)
{
    QMultiMap<QString, omObject *> children;
    for (const omFormChild::Ptr &child : qAsConst(formEdit.children)) {
        omObject *childObject = child ? sdi->objById(child->childObjId) : nullptr;
        if (!childObject)
            continue;
        children.insert(child->name, childObject);
        if (child->relation == 2)
            if (omObject *link = sdi->linkObjBetween(qMin(object->id, childObject->id),
                                                     qMax(object->id, childObject->id)))
                children.insert(link->fullName(), link);
    }
    prop->setChildObjects(children);
}

void modalLinkForm::formNameEdited(QString name)
{
    formNameCheck::nameEdited(ui->editName, ui->editPrefix, name, structNames);
}

void modalLinkForm::formPrefixEdited(QString prefix)
{
    formNameCheck::prefixEdited(ui->editName, prefix, structNames);
}

void modalLinkForm::formPrefixChanged(QString prefix)
{
    formNameCheck::fitPrefix(host(), ui->editPrefix, prefix);
}

void modalLinkForm::save()
{
    if (formNameCheck::refuseSave(ui->editName, ui->editPrefix, originalFullName, structNames))
        return;
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    const int objId = formNameCheck::chosenObject(ui->boxObj);
    if (objId == -1)
        return;
    if (formEdit.fields.isEmpty()) {
        usefulFunctions::markInvalid(ui->listUsedFields, true);
        return;
    }
    if (isTable && tableRefused())
        return;

    // Every check passed: only now is an id taken.
    if (!isEdit && sdi)
        formEdit.id = sdi->nextObjId++;
    formEdit.name = name;
    formEdit.objId = objId;
    formEdit.prefix = prefix;
    formEdit.group = ui->editGroup->text().trimmed();
    formEdit.inMenu = ui->radio_InMenuShow->isChecked();
    formEdit.templateDir = ui->editFolder->text().trimmed();
    formEdit.hideRecordCount = ui->radio_RecordCountHide->isChecked();
    formEdit.view = isTable ? 2 : 1;
    formEdit.buttons = formTabs::checked(boxControl);
    formEdit.tabs = formTabs::checked(boxVisible);
    formEdit.editTabs = formTabs::checked(boxEditable);
    if (isTable)
        writeTable();
    if (objId == 0) {
        formEdit.tabs = {1};
        formEdit.editTabs.clear();
    }
    emit SaveForm(&formEdit, fieldList->selectedText());
    accept();
}

// --- the field list editor

void modalLinkForm::showEntry(int fieldId)
{
    if (fieldId == -1)
        return;
    const omFormLinkField::Ptr entry = omFormLink::fieldById(&formEdit, fieldId);
    if (entry)
        prop->setField(entry.data(), false);
    else
        prop->showEmptyPage();
}

void modalLinkForm::appendField() { fieldList->appendField(); }
void modalLinkForm::insertField(int row) { fieldList->insertField(row); }
void modalLinkForm::moveField(int newRow) { fieldList->moveField(newRow); }
void modalLinkForm::moveFieldToEnd() { fieldList->moveFieldToEnd(); }
void modalLinkForm::deleteField() { fieldList->deleteField(); }
void modalLinkForm::selectedToolFieldChanged() { fieldList->selectedToolFieldChanged(); }
void modalLinkForm::selectedFieldChanged() { fieldList->selectedFieldChanged(); }
void modalLinkForm::fieldContextMenu(QPoint pos) { fieldList->fieldContextMenu(pos); }
void modalLinkForm::markUsedToolFields() { fieldList->markUsedToolFields(); }

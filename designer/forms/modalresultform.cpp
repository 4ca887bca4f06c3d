#include "designer/forms/modalresultform.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formfieldlist.h"
#include "designer/forms/formnamecheck.h"
#include "designer/forms/formobjectbox.h"
#include "designer/forms/formtabs.h"
#include "designer/forms/formulaeditmenu.h"
#include "designer/forms/propformresult.h"
#include "designer/modalframe.h"
#include "designer/sdiobjects.h"
#include "designer/structurelookups.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "model/resultentries/omformresflinkfield.h"
#include "ui_modalresultform.h"
#include "widgets/multibox.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {
const QString resultIcon = QStringLiteral(":/ctrl/img/ctrl/form_result.png");
const QString listIcon = QStringLiteral(":/tool/img/tool/list.png");
} // namespace

modalResultForm::modalResultForm(sdiObjects *pane, const QStringList &names, bool edit, bool copy)
    : sizeSavingDialog(pane && pane->host() ? pane->host()->mainWidget() : nullptr), sdi(pane),
      structNames(names), isEdit(edit), isCopy(copy), ui(new Ui::modalResultForm)
{
    ui->setupUi(this);
    MainHost *host = pane ? pane->host() : nullptr;
    setMainWindow(host);
    setupSize(host ? host->dialogSize(objectName()) : QSize(), 3);

    formNameCheck::setValidators(ui->editName, ui->editPrefix);
    ui->editName->setFocus();
    fillObjectBox();
    translateTexts();
    formulaMenu = new formulaEditMenu(ui->editCondition, true, this);
    setupAppearance();
    ui->boxObj->setEnabled(!isEdit);
    actionNames = formTabs::actionNames();

    boxControl = new MultiBox(ui->tabControl);
    boxControl->setObjectName(QStringLiteral("boxControl"));
    boxControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    boxEditable = new MultiBox(ui->tabControl);
    boxEditable->setObjectName(QStringLiteral("boxEditable"));
    ui->gridLayout_Control->addWidget(boxControl, 0, 1);
    ui->gridLayout_Control->addWidget(boxEditable, 2, 1);
    formTabs::fill(boxControl, actionNames);

    prop = new propFormResult(this, pane, &formEdit);
    ui->layoutProp->addWidget(prop);
    prop->showEmptyPage();

    // The lists draw their items plainly, and the used list takes no focus,
    // so entries are deleted through the context menu only.
    formFieldList::Options options;
    options.panel = prop;
    options.listDelegate = false;
    options.styleItems = false;
    options.usedListFocus = false;
    const formFieldList::Entries entries =
        fieldEntries<omFormResField::Ptr>(formEdit.fields, [this](omField *field) {
            omFormResField::Ptr entry(omFormResField::create(field->type, field->id));
            if (entry && field->type == Enums::FT_FieldLink && sdi) {
                omObject *object = sdi->objById(formEdit.objId);
                if (omField *shown = structureLookups(sdi->model).fieldByPath(object, field))
                    static_cast<omFormResFLinkField *>(entry.data())
                        ->setInner(omFormResField::Ptr(omFormResField::create(shown->type, field->id)));
            }
            return entry;
        });
    fieldList = new formFieldList(ui->listFields, ui->listUsedFields, entries, options, this);

    connectSignals();
    formObjChanged(ui->boxObj->currentIndex());
}

modalResultForm::~modalResultForm()
{
    delete ui;
}

void modalResultForm::fillObjectBox()
{
    formObjectBox::fill(ui->boxObj, sdi ? sdi->objects : QList<omObject *>());
}

void modalResultForm::translateTexts()
{
    setWindowTitle(trText(windowTitle()));
    for (QLabel *label : findChildren<QLabel *>())
        label->setText(trText(label->text()));
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ui->radio_RecordCountShow, ui->radio_RecordCountHide, ui->radio_ResultTotal, ui->radio_ResultDate,
             ui->radio_ResultPeriod, ui->ctrl_Save, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
    for (QTabWidget *tabs :
         {ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_UsedFields, ui->tabWidget_FieldProp})
        modalFrame::translateTabs(tabs);
    ui->editPrefix->setToolTip(trText(ui->editPrefix->toolTip()));
    ui->editCondition->setToolTip(trText(ui->editCondition->toolTip()));
    ui->editCondition->setPlaceholderText(trText(ui->editCondition->placeholderText()));
}

void modalResultForm::setupAppearance()
{
    ui->tabWidget_FormProp->setCurrentIndex(0);
    ui->tabWidget_FormProp->setTabIcon(0, QIcon(resultIcon));
    for (QTabWidget *tabs :
         {ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_UsedFields, ui->tabWidget_FieldProp}) {
        tabs->setCurrentIndex(0);
        modalFrame::styleTabs(tabs);
    }
    MainHost *host = sdi ? sdi->host() : nullptr;
    const QFontMetrics metrics = host ? host->programFontMetrics() : fontMetrics();
    for (QTabWidget *tabs : {ui->tabWidget_Toolbox, ui->tabWidget_UsedFields})
        tabs->setMinimumWidth(metrics.horizontalAdvance(tabs->tabText(0)) + 20);
    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
}

void modalResultForm::connectSignals()
{
    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    connect(ui->boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalResultForm::formObjChanged);
    connect(ui->editName, &QLineEdit::textEdited, this, &modalResultForm::formNameEdited);
    connect(ui->editPrefix, &QLineEdit::textChanged, this, &modalResultForm::formPrefixChanged);
    connect(ui->editPrefix, &QLineEdit::textEdited, this, &modalResultForm::formPrefixEdited);
    connect(fieldList, &formFieldList::EntrySelected, this, &modalResultForm::showEntry);
    connect(ui->editCondition, &QWidget::customContextMenuRequested, this, &modalResultForm::formulaContextMenu);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalResultForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

void modalResultForm::setForm(omForm *form, const QString &lastFieldName)
{
    auto *result = dynamic_cast<omFormRes *>(form);
    if (!result)
        return;
    // An edit works on a copy as well (its id kept): what the panel changes
    // stays in the dialog until Save.
    formEdit = omFormRes::copy(*result);
    toolFieldText = lastFieldName;
    if (isCopy) {
        ui->editName->setText(result->name + QLatin1Char(' ') + trText(QStringLiteral("- copy")));
    } else {
        originalName = result->name;
        originalFullName = result->fullName();
        structNames = formNameCheck::takenWithout(structNames, originalFullName);
        ui->editName->setText(result->name);
    }
    ui->editName->selectAll();
    ui->editPrefix->setText(result->prefix);
    ui->editGroup->setText(result->group);
    (result->hideRecordCount ? ui->radio_RecordCountHide : ui->radio_RecordCountShow)->setChecked(true);
    // The timer is the dialog's: it never fires for a dialog already gone.
    QTimer::singleShot(10, this, &modalResultForm::continueInit);
}

void modalResultForm::continueInit()
{
    const int index = ui->boxObj->findData(formEdit.objId);
    if (index < 0)
        return;
    initialising = true;
    loadedObjId = formEdit.objId;
    if (ui->boxObj->currentIndex() == index)
        formObjChanged(index);
    else
        ui->boxObj->setCurrentIndex(index);
    initialising = false;

    formTabs::check(boxControl, formEdit.buttons);
    formTabs::check(boxEditable, formEdit.editTabs);
    QPushButton *type = formEdit.resultType == 1   ? ui->radio_ResultTotal
                        : formEdit.resultType == 2 ? ui->radio_ResultDate
                        : formEdit.resultType == 3 ? ui->radio_ResultPeriod
                                                   : nullptr;
    for (QPushButton *button : {ui->radio_ResultTotal, ui->radio_ResultDate, ui->radio_ResultPeriod})
        button->setAutoExclusive(false);
    for (QPushButton *button : {ui->radio_ResultTotal, ui->radio_ResultDate, ui->radio_ResultPeriod}) {
        button->setChecked(button == type);
        button->setAutoExclusive(true);
    }
    ui->editCondition->setText(formEdit.condition);
    fieldList->load(toolFieldText);
}

bool modalResultForm::startsAfresh() const
{
    return (!isEdit && !isCopy) || copyMoved;
}

void modalResultForm::formObjChanged(int idx)
{
    if (idx < 0)
        return;
    const int objId = ui->boxObj->itemData(idx).isValid() ? ui->boxObj->itemData(idx).toInt() : -1;
    formEdit.objId = objId;
    if (objId == -1)
        return;
    // A copy moved to another object keeps none of the old object's entries.
    if (isCopy && !initialising && objId != loadedObjId && !copyMoved)
        copyMoved = true;
    const bool fresh = startsAfresh();
    if (fresh) {
        formEdit.buttons = actionNames.keys();
        formTabs::check(boxControl, formEdit.buttons);
    }
    omObject *object = sdi ? sdi->objById(objId) : nullptr;
    if (!object)
        return;
    setUpdatesEnabled(false);
    if (ui->editName->text().isEmpty()) {
        ui->editName->setText(object->name);
        ui->editPrefix->setText(QStringLiteral("_"));
    }
    usefulFunctions::markInvalid(ui->boxObj, false);
    tabNames = formTabs::tabNames(object);
    formTabs::fill(boxEditable, tabNames);
    if (fresh) {
        formEdit.editTabs = tabNames.keys();
        formTabs::check(boxEditable, formEdit.editTabs);
        formEdit.fields.clear();
    }
    fieldList->setObject(object);
    setUpdatesEnabled(true);
    fieldList->markUsedToolFields();
}

void modalResultForm::formNameEdited(QString name)
{
    formNameCheck::nameEdited(ui->editName, ui->editPrefix, name, structNames);
}

void modalResultForm::formPrefixEdited(QString prefix)
{
    formNameCheck::prefixEdited(ui->editName, prefix, structNames);
}

void modalResultForm::formPrefixChanged(QString prefix)
{
    formNameCheck::fitPrefix(sdi ? sdi->host() : nullptr, ui->editPrefix, prefix);
}

void modalResultForm::save()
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
    // Every check passed: only now is an id taken.
    if (!isEdit && sdi)
        formEdit.id = sdi->nextObjId++;
    formEdit.name = name;
    formEdit.objId = objId;
    formEdit.prefix = prefix;
    formEdit.group = ui->editGroup->text().trimmed();
    formEdit.hideRecordCount = ui->radio_RecordCountHide->isChecked();
    formEdit.buttons = formTabs::checked(boxControl);
    formEdit.editTabs = formTabs::checked(boxEditable);
    formEdit.resultType = ui->radio_ResultDate->isChecked() ? 2 : ui->radio_ResultPeriod->isChecked() ? 3 : 1;
    formEdit.condition = ui->editCondition->text().trimmed();
    emit SaveForm(&formEdit, fieldList->selectedText());
    accept();
}

// --- the field list editor

void modalResultForm::showEntry(int fieldId)
{
    if (fieldId == -1)
        return;
    const omFormResField::Ptr entry = formEdit.fieldById(fieldId);
    if (entry)
        prop->setField(entry.data());
    else
        prop->showEmptyPage();
}

void modalResultForm::appendField() { fieldList->appendField(); }
void modalResultForm::insertField(int row) { fieldList->insertField(row); }
void modalResultForm::moveField(int newRow) { fieldList->moveField(newRow); }
void modalResultForm::moveFieldToEnd() { fieldList->moveFieldToEnd(); }
void modalResultForm::deleteField() { fieldList->deleteField(); }
void modalResultForm::selectedToolFieldChanged() { fieldList->selectedToolFieldChanged(); }
void modalResultForm::selectedFieldChanged() { fieldList->selectedFieldChanged(); }
void modalResultForm::fieldContextMenu(QPoint pos) { fieldList->fieldContextMenu(pos); }

// --- the condition box's menu

void modalResultForm::formulaContextMenu(QPoint pos) { formulaMenu->popup(pos); }
void modalResultForm::copyToClipboard() { formulaMenu->copy(); }
void modalResultForm::pasteFromClipboard() { formulaMenu->paste(); }
void modalResultForm::selectAll() { formulaMenu->selectAll(); }
void modalResultForm::insertSquareBrackets() { formulaMenu->squareBrackets(); }
void modalResultForm::insertFunction() { formulaMenu->insertFunction(qobject_cast<QAction *>(sender())); }

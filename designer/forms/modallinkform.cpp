// The link form designer: properties, record actions, tabs and the field
// list. The table view is in modallinkformtable.cpp.
#include "designer/forms/modallinkform.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "designer/forms/formfieldlist.h"
#include "designer/forms/propformlink.h"
#include "designer/modalframe.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omfield.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/omobject.h"
#include "ui_modallinkform.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>

namespace {

MainHost *host()
{
    return MainHost::instance();
}

const QString linkIcon = QStringLiteral(":/ctrl/img/ctrl/form_link.png");
const QString tableIcon = QStringLiteral(":/ctrl/img/ctrl/form_table.png");

} // namespace

modalLinkForm::modalLinkForm(sdiObjects *pane, const QStringList &names, bool isEdit, bool isCopy, bool isTable)
    : modalFormOn(pane, host(), names, isEdit, isCopy), isTable(isTable), ui(new Ui::modalLinkForm)
{
    ui->setupUi(this);
    Widgets widgets = widgetsOf(ui);
    widgets.usedFields = ui->listUsedFields;
    buildFrame(widgets, 3);
    // The view follows the isTable flag, 2 for a table form and 1 for a plain link form; writeOwn
    // sets it again, so a stored value copied in by setForm cannot change the kind on Save.
    formEdit.view = isTable ? 2 : 1;
    fillObjectBox(true);

    translateTexts();
    setupAppearance();
    makeRecordBoxes(ui->tabControl, ui->gridControl, 1, 3, 4, QSizePolicy::Fixed);

    // The panel is given the address of formEdit, so setForm has to assign into that member; a
    // switch to another form object would leave the panel editing the wrong one.
    prop = new propFormLink(this, pane, &formEdit);
    prop->showEmptyPage();
    ui->layoutProp->addWidget(prop);

    formFieldList::Options options;
    options.panel = prop;
    MainHost *mainHost = host();
    // Makes the form entry for a field. A field link also gets an inner entry of the type of the
    // field it finally shows, but with the link field's own id: link field 12 that shows a date
    // field 40 gets a date entry with id 12. If the path leads nowhere, there is no inner entry.
    // formEdit.objId is read at the time of the call, so it follows a later change of object.
    const formFieldList::Entries entries = fieldEntries<omFormLinkField::Ptr>(
        formEdit.fields, [this, mainHost](omField *field) {
            omFormLinkField::Ptr entry(omFormLinkField::create(field->type, field->id));
            if (entry && field->type == Enums::FT_FieldLink) {
                omObject *object = structurePane() ? structurePane()->objById(formEdit.objId) : nullptr;
                if (omField *shown = mainHost ? mainHost->fieldByPath(object, field) : nullptr)
                    static_cast<omFormLinkFLinkField *>(entry.data())
                        ->setInner(omFormLinkField::Ptr(omFormLinkField::create(shown->type, field->id)));
            }
            return entry;
        });
    makeFieldList(ui->listFields, ui->listUsedFields, entries, options);

    connectFrame();
    // The object box was filled before connectFrame, so the object it already shows is handled by
    // a direct call.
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

// The maps sort by id, so order keeps the sequence of the calls: fields 7 and then 3 are offered
// as 7, 3. Names and types are stored as values; no pointer to the field is kept.
void modalLinkForm::Candidates::add(const omField *field)
{
    order << field->id;
    names.insert(field->id, field->fullName());
    types.insert(field->id, field->type);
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
        // The page is only taken out of the tab bar, as removeTab does not delete it: its boxes
        // still exist, and tableTypeChanged may fill them for a link form too. Index 2 means the
        // table page only when isTable is set.
        ui->tabWidget_FormProp->removeTab(2);
    }
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_UsedFields,
                             ui->tabWidget_FieldProp})
        modalFrame::styleTabs(tabs);
    ui->boxTableType->addItem(trText(QStringLiteral("Period fixed")), 0);
    const QFontMetrics metrics = host() ? host()->programFontMetrics() : fontMetrics();
    for (QTabWidget *tabs : {ui->tabWidget_Toolbox, ui->tabWidget_UsedFields})
        modalFrame::keepFirstTabWhole(tabs, metrics);
}

void modalLinkForm::connectOwn()
{
    connect(ui->boxTableType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalLinkForm::tableTypeChanged);
    connect(ui->boxCol, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalLinkForm::boxColChanged);
    connect(ui->boxRow, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalLinkForm::boxRowChanged);
    connect(ui->boxValue, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalLinkForm::boxValueChanged);
    connect(fieldList(), &formFieldList::EntrySelected, this, &modalLinkForm::showEntry);
}

// A null form or one of another class leaves the dialog as the constructor built it. The object is
// selected before the table is loaded, since the table boxes take their fields from the object
// box; if it cannot be selected, loading ends there.
void modalLinkForm::setForm(omForm *form, const QString &lastFieldName)
{
    auto *link = dynamic_cast<omFormLink *>(form);
    if (!link)
        return;
    // An edit works on a copy as well: what the panel changes stays in the
    // dialog until Save.
    formEdit = omFormLink::copy(*link);
    loadNames(*link);
    ui->editFolder->setText(link->templateDir);
    if (!selectStoredObject())
        return;
    checkRecordBoxes();
    (formEdit.inMenu ? ui->radio_InMenuShow : ui->radio_InMenuHide)->setChecked(true);
    (formEdit.hideRecordCount ? ui->radio_RecordCountHide : ui->radio_RecordCountShow)->setChecked(true);
    fieldList()->load(lastFieldName);
    if (formEdit.view == 2)
        loadTable();
}

void modalLinkForm::copyMovedAway()
{
    // A copy moved to another object keeps nothing of the old one.
    formEdit.fields.clear();
    formEdit.children.clear();
    formEdit.columnFieldId = formEdit.rowFieldId = formEdit.valueFieldId = -1;
}

void modalLinkForm::objectChosen(omObject *object, bool fresh)
{
    fillChildObjects(object);
    // A new form of object 0 starts with its first field.
    if (object->id == 0 && fresh)
        fieldList()->appendFirstTool();
    // Only a new choice fills the table boxes here; for a stored table form loadTable does it,
    // once the table type is known.
    if (fresh)
        tableTypeChanged();
}

// Gives the panel the objects of the form's children, keyed by name; the multimap keeps two
// children with the same name. An equal relation (2) adds the link object between the two, asked
// for with the smaller id first: form object 9 and child object 4 give linkObjBetween(4, 9).
// Entries whose object is not found are skipped.
void modalLinkForm::fillChildObjects(omObject *object)
{
    QMultiMap<QString, omObject *> children;
    for (const omFormChild::Ptr &child : qAsConst(formEdit.children)) {
        omObject *childObject = child ? structurePane()->objById(child->childObjId) : nullptr;
        if (!childObject)
            continue;
        children.insert(child->name, childObject);
        if (child->relation == 2)
            if (omObject *link = structurePane()->linkObjBetween(qMin(object->id, childObject->id),
                                                     qMax(object->id, childObject->id)))
                children.insert(link->fullName(), link);
    }
    prop->setChildObjects(children);
}

bool modalLinkForm::checkOwn()
{
    // For a plain link form tableRefused is not even called: its hidden boxes may well be blank,
    // which would block Save.
    return !(isTable && tableRefused());
}

void modalLinkForm::writeOwn()
{
    formEdit.inMenu = ui->radio_InMenuShow->isChecked();
    formEdit.templateDir = ui->editFolder->text().trimmed();
    formEdit.hideRecordCount = ui->radio_RecordCountHide->isChecked();
    formEdit.view = isTable ? 2 : 1;
    if (isTable)
        writeTable();
    // A form of object 0 gets tab 1 and no edit tabs, whatever was set before.
    if (formEdit.objId == 0) {
        formEdit.tabs = {1};
        formEdit.editTabs.clear();
    }
}

// --- the field list editor

void modalLinkForm::showEntry(int fieldId)
{
    // -1 leaves the panel as it is, while an id with no entry empties it.
    if (fieldId == -1)
        return;
    const omFormLinkField::Ptr entry = omFormLink::fieldById(&formEdit, fieldId);
    if (entry)
        prop->setField(entry.data(), false);
    else
        prop->showEmptyPage();
}

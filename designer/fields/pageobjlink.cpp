/*
 * Shows one object-link field in a form and writes the user's changes straight into that field, so
 * there is no separate save step. updateObjBox has to fill the source list before setField runs,
 * because setField can select only what the list holds. Choosing a source refills the backlink
 * list, drops a backlink the new source lacks and may rename the field. The inherited loading flag
 * is raised while combo boxes are filled, since their change signals also fire for changes made by
 * code.
 */
#include "designer/fields/pageobjlink.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "designer/forms/formobjectbox.h"
#include "designer/fields/pageboxes.h"
#include "designer/fields/pagetools.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "ui_pageobjlink.h"

#include <QRegularExpressionValidator>

pageObjLink::pageObjLink(QWidget *parent) : pageField(10, parent), ui(new Ui::pageObjLink)
{
    ui->setupUi(this);
    ui->editObjLinkPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editObjLinkPrefix));
    setupCombos(ui->ivl_Obj);
    // Texts are translated before alignLabels runs, so the labels are aligned with their final
    // wording.
    translateForm();
    alignLabels(ui->ivl_Obj);
    connectForm();
}

pageObjLink::~pageObjLink()
{
    delete ui;
}

// Finds labels and buttons by type, so one added to the form is translated without a change here.
// The eight tab buttons are skipped by the start of their object name and keep the form's text;
// renaming them in the form would end that exception.
void pageObjLink::translateForm()
{
    for (QLabel *label : findChildren<QLabel *>())
        label->setText(trText(label->text()));
    for (QPushButton *button : findChildren<QPushButton *>())
        if (!button->objectName().startsWith(QLatin1String("radio_ObjTab")))
            button->setText(trText(button->text()));
    for (QLineEdit *edit : {ui->editObjParamOut, ui->editObjParamIn})
        if (!edit->placeholderText().isEmpty())
            edit->setPlaceholderText(trText(edit->placeholderText()));
    const QString copyHint = trText(QStringLiteral("[Switch] or [Object.Field]"));
    ui->editObjCopyOf->setToolTip(copyHint);
    ui->editObjCopyOf->setPlaceholderText(copyHint);
}

void pageObjLink::connectForm()
{
    connect(ui->editObjLinkName, &QLineEdit::textEdited, this, &pageObjLink::fieldNameEdited);
    // textChanged also fires when setField fills the edit, textEdited only when the user types. So
    // prefixChanged runs in both cases, prefixEdited just for typing.
    connect(ui->editObjLinkPrefix, &QLineEdit::textChanged, this, &pageObjLink::prefixChanged);
    connect(ui->editObjLinkPrefix, &QLineEdit::textEdited, this, &pageObjLink::prefixEdited);
    connect(ui->radio_ObjDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_ObjDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_ObjDisplayHidden, &QPushButton::clicked, this, &pageField::FieldSetDisplayHidden);
    connect(ui->radio_ObjTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_ObjTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_ObjTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_ObjTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_ObjTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_ObjTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_ObjTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_ObjTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_ObjNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_ObjNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->editObjLinkTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
    connect(ui->radio_ObjFilterNo, &QPushButton::clicked, this, &pageObjLink::objSetNoFilter);
    connect(ui->radio_ObjFilterBelow, &QPushButton::clicked, this, &pageObjLink::objSetFilterBelow);
    connect(ui->radio_ObjFilterOnTab, &QPushButton::clicked, this, &pageObjLink::objSetFilterOnTab);
    connect(ui->boxObjGroup, qOverload<int>(&QComboBox::currentIndexChanged), this, &pageObjLink::fieldGroupChanged);
    connect(ui->boxObjSource, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageObjLink::linkObjSourceChanged);
    connect(ui->boxObjBacklink, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageObjLink::linkObjBacklinkChanged);
    connect(ui->editObjInitial, &QLineEdit::textEdited, this, &pageObjLink::linkObjInitialEdited);
    connect(ui->editObjFilterInitial, &QLineEdit::textEdited, this, &pageObjLink::linkObjFilterInitialChanged);
    connect(ui->editObjParamOut, &QLineEdit::textEdited, this, &pageObjLink::linkObjParamOutEdited);
    connect(ui->editObjParamIn, &QLineEdit::textEdited, this, &pageObjLink::linkObjParamInEdited);
    connect(ui->editObjCopyOf, &QLineEdit::textEdited, this, &pageObjLink::linkObjCopyEdited);
}

// Null when no field is set or the field is of another class, which is why callers test the result
// before using it.
omObjLinkField *pageObjLink::linkField() const
{
    return dynamic_cast<omObjLinkField *>(field);
}

// Offers the structure pane's objects that have type 1 and a non-zero id, after an empty item
// whose key -1 stands for no source. Without such an object nothing is added, not even the empty
// item.
void pageObjLink::updateObjBox()
{
    const bool was = loading;
    loading = true;
    // Objects of one full name are each offered, so that either can be linked.
    QList<omObject *> sources;
    if (structurePane)
        for (omObject *o : structurePane->objects)
            if (o && o->type == 1 && o->id != 0)
                sources << o;
    if (!sources.isEmpty()) {
        ui->boxObjSource->addItem(QString(), -1);
        formObjectBox::addObjects(ui->boxObjSource, formObjectBox::sortedByFullName(sources, true));
    }
    loading = was;
}

void pageObjLink::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_Obj, ui->boxObjGroup);
}

bool pageObjLink::updateBacklinkBox(int sourceId)
{
    // The old state is restored at the end instead of false. linkObjSourceChanged calls this
    // method first and tests loading afterwards, so a plain reset would make it take a selection
    // made by setField for the user's choice and write it to the field.
    const bool was = loading;
    loading = true;
    ui->boxObjBacklink->clear();
    const omObject *source = structurePane ? structurePane->objById(sourceId) : nullptr;
    const QList<omField *> links = omObject::fieldsOfType(source, 10);
    // The empty item appears as soon as the source has a link field, even if none points back to
    // this object. A field without a backlink then finds its -1 here and the result is true; with
    // an empty list it is false.
    if (!links.isEmpty())
        ui->boxObjBacklink->addItem(QString(), -1);
    for (const omField *f : links) {
        auto *link = dynamic_cast<const omObjLinkField *>(f);
        // Only links back to the edited object qualify: if that object has id 4, a source field
        // linked to 4 is listed and one linked to 6 is not.
        if (link && object && link->linkedObjectId == object->id)
            ui->boxObjBacklink->addItem(link->fullName(), link->id);
    }
    omObjLinkField *own = linkField();
    const int idx = own ? ui->boxObjBacklink->findData(own->backlinkFieldId) : -1;
    // A stored backlink that is not in the list shows the first item, or nothing in an empty list.
    // The field is not changed here; that is left to the caller.
    ui->boxObjBacklink->setCurrentIndex(idx >= 0 ? idx : (ui->boxObjBacklink->count() ? 0 : -1));
    loading = was;
    return idx >= 0;
}

// Expects a non-null field. The common rows are filled from f itself, the link rows just when the
// cast to a link field succeeds.
void pageObjLink::setField(omField *f, const QStringList &tabNames)
{
    // Set first, because linkField reads this member and filling the prefix edit already triggers
    // prefixChanged.
    field = f;
    omObjLinkField *l = linkField();
    ui->editObjLinkName->setText(f->name);
    ui->editObjLinkName->setFocus();
    ui->editObjLinkPrefix->setText(f->prefix);
    const QList<QPushButton *> tabs{ui->radio_ObjTab1, ui->radio_ObjTab2, ui->radio_ObjTab3, ui->radio_ObjTab4,
                                    ui->radio_ObjTab5, ui->radio_ObjTab6, ui->radio_ObjTab7, ui->radio_ObjTab8};
    pageBoxes::showCommonRows(f, ui->radio_ObjDisplayList, ui->radio_ObjDisplayTab, tabs, ui->radio_ObjNewLineYes,
                              ui->radio_ObjNewLineNo);
    // showCommonRows is given the list and tab buttons but not this one, so the hidden state,
    // display 3, is shown here.
    if (f->display == 3)
        ui->radio_ObjDisplayHidden->setChecked(true);
    ui->editObjLinkTooltip->setText(f->tip);

    loading = true;
    if (l) {
        ui->boxObjSource->setEnabled(!l->inLink);
        if (l->linkedObjectId == -1) {
            ui->boxObjSource->setCurrentIndex(0);
            ui->editObjInitial->clear();
        } else {
            // A source the list does not offer shows the empty item. As loading is set, the field
            // keeps its stored id until the user picks another source.
            const int idx = ui->boxObjSource->findData(l->linkedObjectId);
            ui->boxObjSource->setCurrentIndex(idx >= 0 ? idx : 0);
            ui->editObjInitial->setText(l->defaultValue);
        }
        // Called directly because currentIndexChanged stays silent when the index does not change,
        // for example when two fields shown in a row link to the same source but have different
        // backlinks.
        updateBacklinkBox(ui->boxObjSource->currentData().isValid() ? ui->boxObjSource->currentData().toInt() : -1);
    }
    // The filter is 0 for none, 1 for below and 3 for on the tab, the same numbers the three
    // filter slots write.
    ui->radio_ObjFilterNo->setChecked(f->filter == 0);
    ui->radio_ObjFilterBelow->setChecked(f->filter == 1);
    ui->radio_ObjFilterOnTab->setChecked(f->filter == 3);
    ui->editObjFilterInitial->setEnabled(f->filter != 0);
    ui->labelObjParamIn->setEnabled(f->filter != 0);
    ui->editObjParamIn->setEnabled(f->filter != 0);
    if (l) {
        ui->editObjFilterInitial->setText(l->filterInitial);
        ui->editObjParamOut->setText(l->paramOut);
        ui->editObjParamIn->setText(l->paramIn);
        ui->editObjCopyOf->setText(l->copySource);
    }
    selectGroup(ui->boxObjGroup);
    loading = false;

    pageTools::setTabTooltips(tabs, tabNames);
}

void pageObjLink::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editObjLinkName, prefix);
}

// editObjParamOut is left out on purpose of the switch: it stays editable with no filter chosen.
void pageObjLink::enableFilterRows(bool on)
{
    ui->editObjFilterInitial->setEnabled(on);
    ui->labelObjParamIn->setEnabled(on);
    ui->editObjParamIn->setEnabled(on);
}

// The "Received" edit keeps its text: the field keeps "p_in", and a filter
// chosen again shows it.
void pageObjLink::objSetNoFilter()
{
    if (field)
        field->filter = 0;
    enableFilterRows(false);
}

void pageObjLink::objSetFilterBelow()
{
    if (field)
        field->filter = 1;
    enableFilterRows(true);
}

void pageObjLink::objSetFilterOnTab()
{
    if (field)
        field->filter = 3;
    enableFilterRows(true);
}

void pageObjLink::linkObjSourceChanged(int index)
{
    const QVariant data = ui->boxObjSource->itemData(index);
    const int sourceId = data.isValid() ? data.toInt() : -1;
    // Runs even while loading, so that the backlink list follows the source shown; the field is
    // written only past the guard below.
    const bool kept = updateBacklinkBox(sourceId);
    omObjLinkField *l = linkField();
    if (loading || !l)
        return;
    l->linkedObjectId = sourceId;
    // A backlink is a field of the source: one the new source lacks goes.
    if (!kept)
        l->backlinkFieldId = -1;
    // The empty item has no name to offer, so clearing the source leaves the field's name alone.
    if (sourceId != -1)
        nameAfterSource();
}

// Renames the field only while its edit still holds the default name of type 10, so a name the
// user typed survives a change of source. A source that itself bears the default name changes
// nothing.
void pageObjLink::nameAfterSource()
{
    const QString defaultName = Enums::fieldTypeName(10);
    if (ui->editObjLinkName->text() != defaultName || ui->boxObjSource->currentText() == defaultName)
        return;
    const QString base = ui->boxObjSource->currentText().trimmed();
    // freeLinkName may return another name than the one asked for. The invalid mark is removed
    // here just when the source's own name comes back unchanged.
    const QString candidate = freeLinkName(base);
    if (candidate == base)
        usefulFunctions::markInvalid(ui->editObjLinkName, false);
    ui->editObjLinkName->setText(candidate);
    // setText does not emit textEdited, so fieldNameEdited does not run and its work is done by
    // hand: the signal is sent, the name stored, and fieldNames rebuilt last, when the object's
    // field already has the new name.
    emit FieldNameEdited(candidate);
    field->name = candidate;
    fieldNames = fullNames(object);
}

void pageObjLink::linkObjBacklinkChanged(int index)
{
    omObjLinkField *l = linkField();
    if (loading || !l)
        return;
    const QVariant data = ui->boxObjBacklink->itemData(index);
    l->backlinkFieldId = data.isValid() ? data.toInt() : -1;
}

// Like the four slots below, this stores simplified text: "  a   b " becomes "a b", while the edit
// keeps what was typed. No loading guard is needed, since textEdited does not fire for setText.
void pageObjLink::linkObjInitialEdited(QString initial)
{
    if (omObjLinkField *l = linkField())
        l->defaultValue = initial.simplified();
}

void pageObjLink::linkObjFilterInitialChanged(QString value)
{
    if (omObjLinkField *l = linkField())
        l->filterInitial = value.simplified();
}

void pageObjLink::linkObjParamOutEdited(QString text)
{
    if (omObjLinkField *l = linkField())
        l->paramOut = text.simplified();
}

void pageObjLink::linkObjParamInEdited(QString text)
{
    if (omObjLinkField *l = linkField())
        l->paramIn = text.simplified();
}

void pageObjLink::linkObjCopyEdited(QString value)
{
    if (omObjLinkField *l = linkField())
        l->copySource = value.simplified();
}

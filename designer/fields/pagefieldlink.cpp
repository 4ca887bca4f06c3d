/*
 * Edits a field-link field through a Qt form and writes the chosen link, target and parameter
 * straight into the field object. The two combo boxes form a chain: a new row in the link box runs
 * linkFieldObjLinkChanged, which refills the target box through fillTargets. updateFieldLink fills
 * the link box from the designed object, so it has to run before setField can find the stored link
 * there. The inherited loading flag tells filling from editing, because combo boxes signal both
 * alike.
 */
#include "designer/fields/pagefieldlink.h"

#include "core/enums.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "ui_pagefieldlink.h"

#include <QIcon>
#include <QMap>
#include <QRegularExpressionValidator>

pageFieldLink::pageFieldLink(QWidget *parent) : pageField(26, parent), ui(new Ui::pageFieldLink)
{
    ui->setupUi(this);
    // Qt applies a validator to typing, not to setText, so a stored prefix is shown as it is even
    // if it does not match the pattern.
    ui->editFieldLinkPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editFieldLinkPrefix));
    setupCombos(ui->ivl_FieldLink);
    translateForm();
    alignLabels(ui->ivl_FieldLink);

    // textEdited fires for typing alone, while textChanged also fires on setText. Loading a name
    // therefore does not call fieldNameEdited, but loading a different prefix does call
    // prefixChanged.
    connect(ui->editFieldLinkName, &QLineEdit::textEdited, this, &pageFieldLink::fieldNameEdited);
    connect(ui->editFieldLinkPrefix, &QLineEdit::textChanged, this, &pageFieldLink::prefixChanged);
    connect(ui->editFieldLinkPrefix, &QLineEdit::textEdited, this, &pageFieldLink::prefixEdited);
    connect(ui->radio_FieldLinkDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_FieldLinkDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_FieldLinkTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_FieldLinkTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_FieldLinkTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_FieldLinkTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_FieldLinkTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_FieldLinkTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_FieldLinkTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_FieldLinkTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_FieldLinkNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_FieldLinkNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->editFieldLinkTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
    connect(ui->boxFieldLinkGroup, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageFieldLink::fieldGroupChanged);
    // currentIndexChanged is also emitted for changes made by code, including clear and the first
    // addItem, so the link and target slots have to check loading.
    connect(ui->boxFieldLinkObjLink, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageFieldLink::linkFieldObjLinkChanged);
    connect(ui->boxFieldLinkField, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageFieldLink::linkFieldFieldChanged);
    connect(ui->editFieldLinkParamOut, &QLineEdit::textEdited, this, &pageFieldLink::linkFieldParamOutEdited);
}

pageFieldLink::~pageFieldLink()
{
    delete ui;
}

void pageFieldLink::translateForm()
{
    // The text set by setupUi is the lookup key, so this runs once, after setupUi; a second run
    // would look up text already translated.
    for (QLabel *label : {ui->labelFieldLinkName, ui->labelFieldLinkDisplay, ui->labelFieldLinkTab,
                          ui->labelFieldLinkNewLine, ui->labelFieldLinkTooltip, ui->labelFieldLinkObject,
                          ui->labelFieldLinkField, ui->labelFieldLinkParameters, ui->labelFieldLinkParamOut,
                          ui->labelFieldLinkGroupHeader, ui->labelFieldLinkGroup})
        label->setText(trText(label->text()));
    for (QPushButton *button : {ui->radio_FieldLinkDisplayList, ui->radio_FieldLinkDisplayTab,
                                ui->radio_FieldLinkNewLineYes, ui->radio_FieldLinkNewLineNo})
        button->setText(trText(button->text()));
    if (!ui->editFieldLinkParamOut->placeholderText().isEmpty())
        ui->editFieldLinkParamOut->setPlaceholderText(trText(ui->editFieldLinkParamOut->placeholderText()));
}

void pageFieldLink::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_FieldLink, ui->boxFieldLinkGroup);
}

void pageFieldLink::updateFieldLink()
{
    loading = true;
    // Both rows are read up front: clearing the link box runs its slot, which empties the target
    // box as well.
    const int linkRow = ui->boxFieldLinkObjLink->currentIndex();
    const int fieldRow = ui->boxFieldLinkField->currentIndex();
    // One entry per full name, the later field winning.
    QMap<QString, int> links;
    // The map also sorts the box by full name. With two fields called "Client", ids 3 and 7 in
    // that order, one entry remains and it carries 7.
    for (const omField *f : omObject::fieldsOfType(object, 10))
        links.insert(f->fullName(), f->id);
    ui->boxFieldLinkObjLink->clear();
    if (!links.isEmpty()) {
        ui->boxFieldLinkObjLink->addItem(QString(), -1);
        for (auto it = links.cbegin(); it != links.cend(); ++it)
            ui->boxFieldLinkObjLink->addItem(it.key(), it.value());
    }
    // The link row goes first, because its slot rebuilds the target box and would undo a target
    // row set earlier. A row that no longer exists leaves the box without a selection.
    ui->boxFieldLinkObjLink->setCurrentIndex(linkRow);
    ui->boxFieldLinkField->setCurrentIndex(fieldRow);
    loading = false;
}

// The fields of the object the link field points to that a field link may
// show; empty when the link field or its object is gone.
void pageFieldLink::fillTargets(int linkFieldId)
{
    // Clearing the box and adding its blank row both signal linkFieldFieldChanged. When the user
    // switches to another link, this resets shownFieldId to -1, so a target of the previous object
    // is not kept.
    ui->boxFieldLinkField->clear();
    auto *link = dynamic_cast<omObjLinkField *>(omObject::fieldById(object, linkFieldId));
    // A missing link field, a missing structure pane and an unknown object all end in a null
    // pointer, and the box then stays empty, without even the blank row.
    omObject *linked = link && structurePane ? structurePane->objById(link->linkedObjectId) : nullptr;
    if (!linked)
        return;
    ui->boxFieldLinkField->addItem(QString(), -1);
    for (const omField *f : linked->fields)
        if (f->isFieldLinkSource())
            ui->boxFieldLinkField->addItem(QIcon(Str::fieldTypeIcon(f->type)), f->fullName(), f->id);
}

// While the page is filled the list is rebuilt but nothing is stored: a link
// field deleted since must not cost a locked field its stored link.
void pageFieldLink::linkFieldObjLinkChanged(int idx)
{
    auto *link = dynamic_cast<omFieldLinkField *>(field);
    if (!link || field->type != 26)
        return;
    // Row -1, the state of an emptied box, yields an invalid variant. Its toInt would give 0,
    // which could be taken for an id, so it is mapped to -1 like the blank row.
    const QVariant data = ui->boxFieldLinkObjLink->itemData(idx);
    const int id = data.isValid() ? data.toInt() : -1;
    if (!loading)
        link->linkFieldId = id;
    // This also runs while loading, since setField needs the new list to select the stored target
    // in it.
    fillTargets(id);
}

void pageFieldLink::linkFieldFieldChanged(int idx)
{
    auto *link = dynamic_cast<omFieldLinkField *>(field);
    if (loading || !link || field->type != 26)
        return;
    const QVariant data = ui->boxFieldLinkField->itemData(idx);
    link->shownFieldId = data.isValid() ? data.toInt() : -1;
    nameAfterTarget();
}

// A field still carrying its default or an empty name takes the shown field's name.
void pageFieldLink::nameAfterTarget()
{
    // The name is filled in once: with the default name, picking "City" names the field after it,
    // and picking "Street" later changes nothing because the name is no longer empty or the
    // default.
    const QString current = ui->editFieldLinkName->text();
    if (!current.isEmpty() && current != Enums::fieldTypeName(26))
        return;
    const QString base = ui->boxFieldLinkField->currentText().trimmed();
    if (base.isEmpty())
        return;
    const QString candidate = freeLinkName(base);
    // An unchanged candidate means the plain name was free, so the invalid mark is lifted from the
    // name box.
    if (candidate == base)
        usefulFunctions::markInvalid(ui->editFieldLinkName, false);
    ui->editFieldLinkName->setText(candidate);
    // setText does not trigger fieldNameEdited, so the signal is sent and the name stored by hand.
    // Directly connected receivers run before the assignment and still find the old name in the
    // field.
    emit FieldNameEdited(candidate);
    field->name = candidate;
}

void pageFieldLink::linkFieldParamOutEdited(QString text)
{
    // Outer blanks are dropped and inner runs shortened, so "  a   b " is stored as "a b" while
    // the box keeps what was typed.
    if (auto *link = dynamic_cast<omFieldLinkField *>(field))
        link->paramOut = text.simplified();
}

void pageFieldLink::prefixEdited(QString prefix)
{
    // The name box is passed along because receivers have no access to this page's private form.
    emit PrefixEdited(ui->editFieldLinkName, prefix);
}

// Forms of other objects and null entries are skipped, and form types other than 1 and 2 are
// ignored. The first field-link entry with the given id ends the search.
bool pageFieldLink::isShownByForm(const QList<omForm *> &forms, int objectId, int fieldId)
{
    for (const omForm *form : forms) {
        if (!form || form->objId != objectId)
            continue;
        if (form->type == 1) {
            for (const auto &entry : omFormLink::fieldsOfType(dynamic_cast<const omFormLink *>(form), 26))
                if (entry->id == fieldId)
                    return true;
        } else if (form->type == 2) {
            for (const auto &entry : omFormRes::fieldsOfType(dynamic_cast<const omFormRes *>(form), 26))
                if (entry->id == fieldId)
                    return true;
        }
    }
    return false;
}

void pageFieldLink::setField(omField *field)
{
    // The pointer is switched before any widget is filled, because setting the prefix text can
    // already run prefixChanged. The argument must not be null; it is read without a check.
    this->field = field;
    auto *link = dynamic_cast<omFieldLinkField *>(field);
    ui->editFieldLinkName->setText(field->name);
    ui->editFieldLinkName->setFocus();
    ui->editFieldLinkPrefix->setText(field->prefix);
    pageBoxes::showCommonRows(field, ui->radio_FieldLinkDisplayList, ui->radio_FieldLinkDisplayTab,
                              {ui->radio_FieldLinkTab1, ui->radio_FieldLinkTab2, ui->radio_FieldLinkTab3,
                               ui->radio_FieldLinkTab4, ui->radio_FieldLinkTab5, ui->radio_FieldLinkTab6,
                               ui->radio_FieldLinkTab7, ui->radio_FieldLinkTab8},
                              ui->radio_FieldLinkNewLineYes, ui->radio_FieldLinkNewLineNo);
    ui->editFieldLinkTooltip->setText(field->tip);
    loading = true;
    if (link) {
        // With rows blank, "A" (5) and "B" (9), a stored 9 gives row 2. An id that is not in the
        // box falls back to the blank row 0, while the field keeps its id because loading is on.
        int row = pageBoxes::findIntData(ui->boxFieldLinkObjLink, link->linkFieldId);
        if (row < 0)
            row = 0;
        // The target list is built by the slot; call it when the row is already current.
        if (ui->boxFieldLinkObjLink->currentIndex() == row || ui->boxFieldLinkObjLink->count() == 0)
            linkFieldObjLinkChanged(ui->boxFieldLinkObjLink->count() ? row : -1);
        else
            ui->boxFieldLinkObjLink->setCurrentIndex(row);
        // This lookup has to follow the link selection, which has just filled the target box. A
        // target not found shows the blank row without changing shownFieldId.
        const int target = pageBoxes::findIntData(ui->boxFieldLinkField, link->shownFieldId);
        ui->boxFieldLinkField->setCurrentIndex(target < 0 ? 0 : target);
        ui->editFieldLinkParamOut->setText(link->paramOut);
    }
    // Once a form of this object shows the field, its link and target can no longer be changed
    // here; name, tooltip and parameter stay editable.
    const bool locked = object && structurePane && isShownByForm(structurePane->forms, object->id, field->id);
    ui->boxFieldLinkObjLink->setEnabled(!locked);
    ui->boxFieldLinkField->setEnabled(!locked);
    selectGroup(ui->boxFieldLinkGroup);
    loading = false;
}

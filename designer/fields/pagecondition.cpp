/*
 * Edits a condition rule in place: when the condition holds, the rule either assigns a value to a
 * field or blocks saving. setField loads the rule, and the slots write each change back through
 * rule(), unless the loading flag says that the change came from setField. The action combo box
 * also drives a stacked widget, so that the editors for the chosen action are the ones in view.
 */
#include "designer/fields/pagecondition.h"

#include "core/trtext.h"
#include "model/fields/omconditionfield.h"
#include "ui_pagecondition.h"
#include "widgets/smartplaintextedit.h"

#include <algorithm>

pageCondition::pageCondition(QWidget *parent) : pageField(30, parent), ui(new Ui::pageCondition)
{
    ui->setupUi(this);
    setupCombos(ui->ivl_Condition);
    // The item order must match the stacked pages, as the index picks the page; the stored action
    // is the item's data, 1 or 2, and not its index.
    ui->boxConditionExecute->clear();
    ui->boxConditionExecute->addItem(trText(QStringLiteral("Assign value to field")), 1);
    ui->boxConditionExecute->addItem(trText(QStringLiteral("Block saving of the record")), 2);
    // The combo box is not connected yet, so page 0 is chosen by hand to match its first item.
    ui->stackedWidget_ConditionExecType->setCurrentIndex(0);

    conditionEdit = new SmartPlainTextEdit(this);
    conditionEdit->setObjectName(QStringLiteral("editConditionCondition"));
    conditionEdit->setToolTip(trText(QStringLiteral("comma separated (logical AND)")));
    conditionEdit->setPlaceholderText(trText(QStringLiteral("[Field]=Value, [Field]=Value, ...")));
    ui->gridCondition->addWidget(conditionEdit, 2, 1);
    messageEdit = new SmartPlainTextEdit(this);
    messageEdit->setObjectName(QStringLiteral("editConditionMessage"));
    ui->gridBlockClose->addWidget(messageEdit, 0, 1);
    translateForm();

    connect(ui->editConditionName, &QLineEdit::textEdited, this, &pageCondition::fieldNameEdited);
    connect(ui->radio_ConditionActiveNo, &QPushButton::clicked, this, &pageCondition::conditionSetInactive);
    connect(ui->radio_ConditionActiveYes, &QPushButton::clicked, this, &pageCondition::conditionSetActive);
    connect(conditionEdit, &QPlainTextEdit::textChanged, this, &pageCondition::conditionConditionChanged);
    connect(ui->boxConditionExecute, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pageCondition::conditionExecuteChanged);
    connect(ui->editConditionField, &QLineEdit::textEdited, this, &pageCondition::conditionAssignToEdited);
    connect(ui->editConditionValue, &QLineEdit::textEdited, this, &pageCondition::conditionAssignValueEdited);
    connect(messageEdit, &QPlainTextEdit::textChanged, this, &pageCondition::conditionBlockingMessageChanged);
    // The list type is spelled out because the pointers are of different classes and the compiler
    // could not deduce one for them.
    for (QWidget *editor : std::initializer_list<QWidget *>{conditionEdit, ui->editConditionField,
                                                            ui->editConditionValue}) {
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QWidget::customContextMenuRequested, this, &pageCondition::editContextMenu);
    }

    alignLabels(ui->ivl_Condition);
}

pageCondition::~pageCondition()
{
    delete ui;
}

void pageCondition::translateForm()
{
    for (QLabel *label : {ui->labelConditionName, ui->labelConditionActive, ui->labelConditionCondition,
                          ui->labelConditionExecute, ui->labelConditionField, ui->labelConditionValue,
                          ui->labelConditionMessage})
        label->setText(trText(label->text()));
    for (QPushButton *button : {ui->radio_ConditionActiveNo, ui->radio_ConditionActiveYes})
        button->setText(trText(button->text()));
    for (QLineEdit *edit : {ui->editConditionField, ui->editConditionValue})
        edit->setPlaceholderText(trText(edit->placeholderText()));
}

// Gives null both with no field and with a field of another class, so the callers need just this
// one test.
omConditionField *pageCondition::rule() const
{
    return dynamic_cast<omConditionField *>(field);
}

void pageCondition::setField(omField *field)
{
    this->field = field;
    ui->editConditionName->setText(field->name);
    // A disabled editor cannot take the focus.
    if (ui->editConditionName->isEnabled())
        ui->editConditionName->setFocus();
    omConditionField *r = rule();
    if (!r)
        return;
    // Both plain text editors and the combo box signal changes made by code; unguarded, they would
    // write trimmed texts back into a rule that is only being shown.
    loading = true;
    if (r->active)
        ui->radio_ConditionActiveYes->setChecked(true);
    else
        ui->radio_ConditionActiveNo->setChecked(true);
    conditionEdit->setPlainText(r->condition);
    // An action without an item gives -1: the selection then stays, and the stored action is not
    // touched.
    const int item = ui->boxConditionExecute->findData(r->action);
    if (item >= 0)
        ui->boxConditionExecute->setCurrentIndex(item);
    ui->editConditionField->setText(r->assignTo);
    ui->editConditionValue->setText(r->assignValue);
    messageEdit->setPlainText(r->blockMessage);
    loading = false;
    // Called directly because selecting the item that is already current emits no signal, so
    // conditionExecuteChanged may not have run.
    alignActionLabels();
}

// Gives the labels inside the stacked pages the width of the widest label outside them, so the
// editors line up: widths of 80, 60, 95 and 70 make both 95. While the page is hidden its layout
// may not have set the widths yet, so nothing is done.
void pageCondition::alignActionLabels()
{
    if (!ui->labelConditionName->isVisible())
        return;
    int width = 0;
    for (QLabel *label : {ui->labelConditionName, ui->labelConditionActive, ui->labelConditionCondition,
                          ui->labelConditionExecute})
        width = std::max(width, label->width());
    ui->labelConditionField->setFixedWidth(width);
    ui->labelConditionMessage->setFixedWidth(width);
}

// Runs on clicks only; setChecked in setField does not trigger it.
void pageCondition::conditionSetInactive()
{
    if (!loading && rule())
        rule()->active = false;
}

void pageCondition::conditionSetActive()
{
    if (!loading && rule())
        rule()->active = true;
}

void pageCondition::conditionConditionChanged()
{
    // Only the stored text is trimmed. The editor keeps a blank just typed, so the user can go on
    // with the next word.
    if (!loading && rule())
        rule()->condition = conditionEdit->toPlainText().trimmed();
}

void pageCondition::conditionExecuteChanged(int index)
{
    // Done while loading too, since the page in view must follow the rule being shown; only
    // storing the action is held back. Index 1 shows page 1 and stores action 2.
    ui->stackedWidget_ConditionExecType->setCurrentIndex(index);
    alignActionLabels();
    // Index -1 means no selection; its empty data would be stored as action 0.
    if (!loading && rule() && index >= 0)
        rule()->action = ui->boxConditionExecute->itemData(index).toInt();
}

void pageCondition::conditionAssignToEdited()
{
    if (!loading && rule())
        rule()->assignTo = ui->editConditionField->text().trimmed();
}

void pageCondition::conditionAssignValueEdited()
{
    if (!loading && rule())
        rule()->assignValue = ui->editConditionValue->text().trimmed();
}

void pageCondition::conditionBlockingMessageChanged()
{
    if (!loading && rule())
        rule()->blockMessage = messageEdit->toPlainText().trimmed();
}

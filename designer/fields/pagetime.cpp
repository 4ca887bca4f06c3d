/*
 * Shows a time field's settings and writes each edit back. Settings every field has leave the page
 * as pageField signals, which propField stores; the time settings go straight into the omTimeField
 * held in `time`. The constructor builds and wires the widgets, and setField then fills them. Some
 * widgets report values set by code just like typed ones, so setField raises `loading` while it
 * fills and the slots behind those widgets store nothing until it is lowered.
 */
#include "designer/fields/pagetime.h"

#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "designer/fields/pagetools.h"
#include "model/fields/omtimefield.h"
#include "ui_pagetime.h"
#include "widgets/smartplaintextedit.h"

#include <QRegularExpressionValidator>

// Hours above 23 are refused: a new record would get an impossible time.
const QString pageTime::initialPattern = QStringLiteral("([01]?[0-9]|2[0-3])[: ][0-5]?[0-9]");

// The 5 handed to the base class is the same number under which propField's creator table lists
// this page.
pageTime::pageTime(QWidget *parent) : pageField(5, parent), ui(new Ui::pageTime)
{
    ui->setupUi(this);
    // The validator's parent is the line edit, so Qt deletes it together with the box.
    ui->editTimePrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editTimePrefix));
    ui->editTimeInitial->setFixedWidth(ui->editTimeMax->sizeHint().width());
    // The validator matches the whole text: "9:5" and "23 59" are accepted, while typing "24"
    // already fails at the 4.
    ui->editTimeInitial->setValidator(
        new QRegularExpressionValidator(QRegularExpression(initialPattern), ui->editTimeInitial));
    ui->editTimeInitial->setInputMethodHints(Qt::ImhTime);
    setupCombos(ui->ivl_Time);

    // The list editor is made here and not in the form. setField and enableRows use it without a
    // null check, so it has to exist before either runs.
    editList = new SmartPlainTextEdit(this);
    editList->setObjectName(QStringLiteral("editTimeList"));
    // Shown as it stands in every language.
    editList->setToolTip(QStringLiteral("09:00, 10:00, ..."));
    editList->setPlaceholderText(QStringLiteral("09:00, 10:00, ..."));
    ui->gridTime->addWidget(editList, 8, 1);

    // Translation comes before alignLabels, so the labels already carry their final captions when
    // they are aligned.
    translateForm();
    alignLabels(ui->ivl_Time);

    connect(ui->editTimeName, &QLineEdit::textEdited, this, &pageTime::fieldNameEdited);
    // textChanged also fires when setField puts the prefix in, textEdited only when the user
    // types. So prefixChanged follows every change of the text, and prefixEdited, which leads to a
    // stored prefix, follows typing alone.
    connect(ui->editTimePrefix, &QLineEdit::textChanged, this, &pageTime::prefixChanged);
    connect(ui->editTimePrefix, &QLineEdit::textEdited, this, &pageTime::prefixEdited);
    // These buttons are wired signal to signal: the page keeps no copy of the choice, and
    // propField writes it into the field. clicked is not emitted by setChecked, so showing a field
    // does not echo its settings back.
    connect(ui->radio_TimeDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_TimeDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_TimeTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_TimeTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_TimeTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_TimeTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_TimeTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_TimeTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_TimeTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_TimeTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_TimeNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_TimeNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->editTimeTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
    connect(ui->boxTimeGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pageTime::fieldGroupChanged);

    connect(ui->radio_TimeViewValue, &QPushButton::clicked, this, &pageTime::timeSetViewValue);
    connect(ui->radio_TimeViewString, &QPushButton::clicked, this, &pageTime::timeSetViewString);
    connect(ui->radio_TimeViewInterval, &QPushButton::clicked, this, &pageTime::timeSetViewInterval);
    connect(ui->radio_TimeViewList, &QPushButton::clicked, this, &pageTime::timeSetViewList);
    // Unlike textEdited, the change signals of the time boxes, the interval box and the list
    // editor also fire for values set by code, which is why their slots test `loading`.
    connect(ui->editTimeMin, &QTimeEdit::timeChanged, this, &pageTime::timeMinChanged);
    connect(ui->editTimeMax, &QTimeEdit::timeChanged, this, &pageTime::timeMaxChanged);
    connect(ui->boxTimeInterval, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pageTime::timeIntervalChanged);
    connect(editList, &QPlainTextEdit::textChanged, this, &pageTime::timeListChanged);
    connect(ui->editTimeInitial, &QLineEdit::textEdited, this, &pageTime::timeInitialEdited);
    connect(ui->editTimeCopy, &QLineEdit::textEdited, this, &pageTime::timeCopyEdited);
    // Without this policy Qt never emits customContextMenuRequested, and editContextMenu would not
    // be reached.
    ui->editTimeCopy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->editTimeCopy, &QLineEdit::customContextMenuRequested, this, &pageTime::editContextMenu);
}

pageTime::~pageTime()
{
    delete ui;
}

// Uses the text each widget holds at the moment as the key for trText. It therefore belongs after
// setupUi and runs once; a second run would look up texts that are already translated.
void pageTime::translateForm()
{
    for (QLabel *label : {ui->labelTimeName, ui->labelTimeDisplay, ui->labelTimeTab, ui->labelTimeNewLine,
                          ui->labelTimeTooltip, ui->labelTimeView, ui->labelTimeMin, ui->labelTimeMax,
                          ui->labelTimeInterval, ui->labelTimeIntervalMinute, ui->labelTimeList,
                          ui->labelTimeWhenCreating, ui->labelTimeInitial, ui->labelTimeWhenEditing,
                          ui->labelTimeCopy, ui->labelTimeGroupHeader, ui->labelTimeGroup})
        label->setText(trText(label->text()));
    for (QPushButton *button : {ui->radio_TimeDisplayList, ui->radio_TimeDisplayTab, ui->radio_TimeNewLineYes,
                                ui->radio_TimeNewLineNo, ui->radio_TimeViewValue, ui->radio_TimeViewString,
                                ui->radio_TimeViewInterval, ui->radio_TimeViewList})
        button->setText(trText(button->text()));
    const QString reference = trText(QStringLiteral("[Field] or [Object.Field]"));
    ui->editTimeCopy->setToolTip(reference);
    ui->editTimeCopy->setPlaceholderText(reference);
}

void pageTime::setField(omField *field, const QStringList &)
{
    // The parameter hides the member, hence `this->`. The field must not be null, since it is read
    // at once; propField::setField returns before making a page when there is none.
    this->field = field;
    // For a field of another class the cast gives null: the common rows are still filled, the time
    // rows are left alone and the time slots store nothing.
    time = dynamic_cast<omTimeField *>(field);
    ui->editTimeName->setText(field->name);
    ui->editTimeName->setFocus();
    ui->editTimePrefix->setText(field->prefix);
    const QList<QPushButton *> tabs{ui->radio_TimeTab1, ui->radio_TimeTab2, ui->radio_TimeTab3,
                                    ui->radio_TimeTab4, ui->radio_TimeTab5, ui->radio_TimeTab6,
                                    ui->radio_TimeTab7, ui->radio_TimeTab8};
    pageBoxes::showCommonRows(field, ui->radio_TimeDisplayList, ui->radio_TimeDisplayTab, tabs, ui->radio_TimeNewLineYes,
                              ui->radio_TimeNewLineNo);
    ui->editTimeTooltip->setText(field->tip);

    // Raised before the first time widget is set. Otherwise the list, for example, would be parsed
    // again from its own joined text and stored back.
    loading = true;
    if (time) {
        ui->radio_TimeViewValue->setChecked(time->view == 0);
        ui->radio_TimeViewString->setChecked(time->view == 1);
        ui->radio_TimeViewInterval->setChecked(time->view == 2);
        ui->radio_TimeViewList->setChecked(time->view == 3);
        // An interval the box does not offer shows the first entry. Because `loading` is set, the
        // field still keeps its own number, say 7, until the user picks another entry.
        const int item = ui->boxTimeInterval->findText(QString::number(time->interval), Qt::MatchExactly);
        ui->boxTimeInterval->setCurrentIndex(item >= 0 ? item : 0);
        enableRows(time->view);
        ui->editTimeMin->setTime(time->minTime);
        ui->editTimeMax->setTime(time->maxTime);
        ui->editTimeInitial->setText(time->initialValue);
        ui->editTimeCopy->setText(time->copySource);
        // The separator matches what timeEntries reads back: "09:00, 10:00" is split at the comma
        // and trimmed into the same two entries.
        editList->setPlainText(time->timeList.join(QStringLiteral(", ")));
    }
    selectGroup(ui->boxTimeGroup);
    loading = false;
}

void pageTime::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_Time, ui->boxTimeGroup);
}

// The time range serves every view but the list (3), the interval only view 2 and the list only
// view 3. With view 2, for instance, range and interval are open and the list is greyed.
void pageTime::enableRows(int view)
{
    ui->labelTimeMin->setEnabled(view != 3);
    ui->frameTimeMinMax->setEnabled(view != 3);
    ui->labelTimeInterval->setEnabled(view == 2);
    ui->boxTimeInterval->setEnabled(view == 2);
    ui->labelTimeList->setEnabled(view == 3);
    editList->setEnabled(view == 3);
}

// The codes 0 to 3 passed by the four slots below are the ones setField compares when it checks
// the buttons, so both places have to change together.
void pageTime::setView(int view)
{
    if (time)
        time->view = view;
    enableRows(view);
}

void pageTime::prefixEdited(QString prefix)
{
    // The name box travels with the prefix because propField marks that box when the new prefix
    // makes the full name a duplicate.
    emit PrefixEdited(ui->editTimeName, prefix);
}

void pageTime::timeSetViewValue() { setView(0); }
void pageTime::timeSetViewString() { setView(1); }
void pageTime::timeSetViewInterval() { setView(2); }
void pageTime::timeSetViewList() { setView(3); }

void pageTime::timeMinChanged(QTime value)
{
    if (!loading && time)
        time->minTime = value;
}

void pageTime::timeMaxChanged(QTime value)
{
    if (!loading && time)
        time->maxTime = value;
}

// Needs no `loading` test, as it hangs on textEdited, which setText does not emit. The same holds
// for timeCopyEdited.
void pageTime::timeInitialEdited(QString initial)
{
    if (time)
        time->initialValue = initial;
}

void pageTime::timeCopyEdited(QString value)
{
    if (time)
        time->copySource = value;
}

void pageTime::timeIntervalChanged(int)
{
    // The number is read from the entry's text, not from its index: choosing "15" stores 15.
    // setField finds the entry by the same text, so the entries have to stay plain numbers.
    if (!loading && time)
        time->interval = ui->boxTimeInterval->currentText().toInt();
}

void pageTime::timeListChanged()
{
    if (!loading && time)
        time->timeList = pageTools::timeEntries(editList->toPlainText());
}

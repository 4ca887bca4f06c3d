/*
 * Shows a date field in the designer and writes the user's choices back into it. The constructor
 * builds, translates and connects the form once; setField then loads a field into the widgets. The
 * date view and the copy source go straight into the field from this page's slots, the name and
 * the group go through base class slots, and the display, tab, line, tooltip and filter widgets
 * only raise base class signals. setGroupFields has to come before setField, because setField
 * selects an entry in the group list that it fills.
 */
#include "designer/fields/pagedate.h"

#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "model/fields/omdatefield.h"
#include "ui_pagedate.h"

#include <QRegularExpressionValidator>

pageDate::pageDate(QWidget *parent) : pageField(3, parent), ui(new Ui::pageDate)
{
    ui->setupUi(this);
    ui->editDatePrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editDatePrefix));
    setupCombos(ui->ivl_Date);
    // alignLabels measures the texts the labels hold at that moment, so the translation has to
    // come first.
    translateForm();
    alignLabels(ui->ivl_Date);
    connectForm();
}

pageDate::~pageDate()
{
    delete ui;
}

void pageDate::translateForm()
{
    for (QLabel *label : {ui->labelDateName, ui->labelDateDisplay, ui->labelDate_Tab, ui->labelDate_NewLine,
                          ui->labelDateTooltip, ui->labelDateView, ui->labelDateWhenEditing, ui->labelDateCopy,
                          ui->labelDateFilter, ui->labelDateInFilter, ui->labelDateGroupHeader, ui->labelDateGroup})
        label->setText(trText(label->text()));
    for (QPushButton *button : {ui->radio_DateDisplayList, ui->radio_DateDisplayTab, ui->radio_DateNewLineYes,
                                ui->radio_DateNewLineNo, ui->radio_DateViewCalendar, ui->radio_DateViewString,
                                ui->radio_DateFilterBelow, ui->radio_DateFilterOnTab, ui->radio_DateFilterNo})
        button->setText(trText(button->text()));
    const QString copyHint = trText(QStringLiteral("[Field] or [Object.Field]"));
    ui->editDateCopy->setToolTip(copyHint);
    ui->editDateCopy->setPlaceholderText(copyHint);
}

void pageDate::connectForm()
{
    // fieldNameEdited, prefixChanged and fieldGroupChanged find their widget through sender(), so
    // the widgets connect to them directly. textEdited reports typing only, while textChanged also
    // reports setText: a prefix loaded by setField is fitted to its box but not announced as an
    // edit.
    connect(ui->editDateName, &QLineEdit::textEdited, this, &pageDate::fieldNameEdited);
    connect(ui->editDatePrefix, &QLineEdit::textChanged, this, &pageDate::prefixChanged);
    connect(ui->editDatePrefix, &QLineEdit::textEdited, this, &pageDate::prefixEdited);
    connect(ui->radio_DateDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_DateDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_DateTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_DateTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_DateTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_DateTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_DateTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_DateTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_DateTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_DateTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_DateNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_DateNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->editDateTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
    connect(ui->radio_DateFilterNo, &QPushButton::clicked, this, &pageField::FieldSetNoFilter);
    connect(ui->radio_DateFilterBelow, &QPushButton::clicked, this, &pageField::FieldSetFilterBelow);
    connect(ui->radio_DateFilterOnTab, &QPushButton::clicked, this, &pageField::FieldSetFilterOnTab);
    connect(ui->boxDateGroup, qOverload<int>(&QComboBox::currentIndexChanged), this, &pageDate::fieldGroupChanged);
    connect(ui->radio_DateViewCalendar, &QPushButton::clicked, this, &pageDate::dateSetViewCalendar);
    connect(ui->radio_DateViewString, &QPushButton::clicked, this, &pageDate::dateSetViewString);
    connect(ui->editDateCopy, &QLineEdit::textEdited, this, &pageDate::dateCopyEdited);
    // Without this policy Qt does not emit customContextMenuRequested, and the page's own edit
    // menu would not open here.
    ui->editDateCopy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->editDateCopy, &QWidget::customContextMenuRequested, this, &pageField::editContextMenu);
}

omDateField *pageDate::dateField() const
{
    // Null while no field is set or when the field is of another class, so each caller tests the
    // result.
    return dynamic_cast<omDateField *>(field);
}

void pageDate::setField(omField *f, const QStringList &)
{
    // Has to precede dateField(), which casts the member and not the parameter.
    field = f;
    omDateField *d = dateField();
    ui->editDateName->setText(f->name);
    ui->editDateName->setFocus();
    ui->editDatePrefix->setText(f->prefix);
    const QList<QPushButton *> tabs{ui->radio_DateTab1, ui->radio_DateTab2, ui->radio_DateTab3,
                                    ui->radio_DateTab4, ui->radio_DateTab5, ui->radio_DateTab6,
                                    ui->radio_DateTab7, ui->radio_DateTab8};
    pageBoxes::showCommonRows(f, ui->radio_DateDisplayList, ui->radio_DateDisplayTab, tabs, ui->radio_DateNewLineYes,
                              ui->radio_DateNewLineNo);
    ui->editDateTooltip->setText(f->tip);

    // selectGroup changes the combo index, which runs fieldGroupChanged; the flag keeps that from
    // writing to the field being loaded.
    loading = true;
    if (d) {
        // setChecked emits no clicked signal, so showing the view does not run the slots that
        // store it.
        ui->radio_DateViewString->setChecked(d->view == 1);
        ui->radio_DateViewCalendar->setChecked(d->view == 0);
    }
    ui->radio_DateFilterNo->setChecked(f->filter == 0);
    ui->radio_DateFilterBelow->setChecked(f->filter == 1);
    ui->radio_DateFilterOnTab->setChecked(f->filter == 3);
    if (d)
        ui->editDateCopy->setText(d->copySource);
    selectGroup(ui->boxDateGroup);
    loading = false;
}

void pageDate::updateGroupBoxes()
{
    // setGroupFields calls this method by its name as a string, so renaming it needs a change
    // there too.
    fillGroupBox(ui->widgetGroup_Date, ui->boxDateGroup);
}

void pageDate::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editDateName, prefix);
}

void pageDate::dateSetViewCalendar()
{
    if (omDateField *d = dateField())
        d->view = 0;
}

void pageDate::dateSetViewString()
{
    if (omDateField *d = dateField())
        d->view = 1;
}

void pageDate::dateCopyEdited(QString value)
{
    // Only the stored value is tidied, the box keeps what was typed: "  [A]   [B] " is stored as
    // "[A] [B]".
    if (omDateField *d = dateField())
        d->copySource = value.simplified();
}

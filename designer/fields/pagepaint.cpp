/*
 * Lets the user edit a paint field's name, colour and condition. setField copies the stored values
 * into the controls, and the change slots write a new colour or condition back at once. The
 * controls are filled under the loading flag, so signals raised by the filling are not taken for
 * edits.
 */
#include "designer/fields/pagepaint.h"

#include "core/trtext.h"
#include "designer/fields/pagesupport.h"
#include "model/fields/ompaintfield.h"
#include "runtime/controls/ctrlcolor.h"
#include "ui_pagepaint.h"
#include "widgets/smartplaintextedit.h"

pagePaint::pagePaint(QWidget *parent) : pageField(23, parent), ui(new Ui::pagePaint)
{
    ui->setupUi(this);
    // The colour control and the condition edit are created here and placed in the form's grid.
    // The page is their parent and destroys them, so the destructor deletes just ui.
    colorControl = new ctrlColor(this, true);
    colorControl->setObjectName(QStringLiteral("ctrlPaintColor"));
    colorControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    ui->gridPaint->addWidget(colorControl, 1, 1);
    conditionEdit = new SmartPlainTextEdit(this);
    conditionEdit->setObjectName(QStringLiteral("editPaintCondition"));
    ui->gridPaint->addWidget(conditionEdit, 2, 1);
    translateForm();

    connect(ui->editPaintName, &QLineEdit::textEdited, this, &pagePaint::fieldNameEdited);
    connect(colorControl, &ctrlColor::Color, this, &pagePaint::paintColorChanged);
    // textChanged also fires for setPlainText, so paintConditionChanged has to check loading.
    connect(conditionEdit, &QPlainTextEdit::textChanged, this, &pagePaint::paintConditionChanged);
    // With this policy the edit emits customContextMenuRequested instead of opening its own menu.
    conditionEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(conditionEdit, &QWidget::customContextMenuRequested, this, &pagePaint::textContextMenu);

    alignLabels(ui->ivl_Paint);
}

pagePaint::~pagePaint()
{
    delete ui;
}

void pagePaint::translateForm()
{
    for (QLabel *label : {ui->labelPaintName, ui->labelPaintColor, ui->labelPaintCondition})
        label->setText(trText(label->text()));
}

// Null for a field of another class; setField then shows empty controls and the slots write
// nothing.
omPaintField *pagePaint::paint() const
{
    return dynamic_cast<omPaintField *>(field);
}

void pagePaint::setField(omField *field)
{
    this->field = field;
    ui->editPaintName->setText(field->name);
    ui->editPaintName->setFocus();
    omPaintField *p = paint();
    loading = true;
    // A text naming no colour clears the control; the stored text stays.
    colorControl->setColorOrClear(QColor(p ? p->color : QString()));
    conditionEdit->setPlainText(p ? p->formula : QString());
    loading = false;
}

void pagePaint::paintColorChanged(QString color)
{
    if (loading || !paint())
        return;
    paint()->color = color;
}

void pagePaint::paintConditionChanged()
{
    if (loading || !paint())
        return;
    paint()->formula = conditionEdit->toPlainText();
}

void pagePaint::textContextMenu(QPoint pos)
{
    openBasicMenu(this, conditionEdit, pos);
}

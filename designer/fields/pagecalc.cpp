/*
 * Edits a calculated field in place: setField fills the widgets from the field, and the slots
 * write changes straight back to it, with no separate save step. The shared field pointer says
 * which object receives the edits, and the loading flag marks changes that come from setField and
 * not from the user. The slots for decimals, suffix, formula and its visibility cast the field to
 * omCalcField anew on each call and do nothing when it is null or of another class.
 */
#include "designer/fields/pagecalc.h"

#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/omobject.h"
#include "ui_pagecalc.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/smartplaintextedit.h"

#include <QRegularExpressionValidator>

pageCalc::pageCalc(QWidget *parent) : pageField(24, parent), ui(new Ui::pageCalc)
{
    ui->setupUi(this);
    ui->editCalcPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editCalcPrefix));
    setupCombos(ui->ivl_Calc);
    // Created in code and not by the form, so it must exist before the connections below; the page
    // owns it as its parent.
    formulaEdit = new SmartPlainTextEdit(this);
    ui->gridCalc->addWidget(formulaEdit, 7, 1);

    usefulFunctions *u = usefulFunctions::instance();
    // Without a usefulFunctions instance the sizes 10 and 2 stand in: the spin box is then 10 / 3
    // + 2 * 2 = 7 pixels wider than the text "00".
    const int rowHeight = u ? u->rowHeight() : 10;
    const int density = u ? u->density() : 2;
    ui->spinCalcDecimals->setFixedWidth(ui->spinCalcDecimals->fontMetrics().horizontalAdvance(QStringLiteral("00"))
                                        + rowHeight / 3 + 2 * density);
    // Runs before alignLabels, so that the labels already hold their final texts there.
    translateForm();
    alignLabels(ui->ivl_Calc);

    connect(ui->editCalcName, &QLineEdit::textEdited, this, &pageCalc::fieldNameEdited);
    // textChanged also fires when setField puts in a different prefix; textEdited, used for most
    // line edits here, fires only for the user's own input.
    connect(ui->editCalcPrefix, &QLineEdit::textChanged, this, &pageCalc::prefixChanged);
    connect(ui->editCalcPrefix, &QLineEdit::textEdited, this, &pageCalc::prefixEdited);
    connect(ui->editCalcTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
    connect(ui->radio_CalcDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_CalcDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_CalcTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_CalcTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_CalcTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_CalcTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_CalcTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_CalcTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_CalcTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_CalcTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_CalcNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_CalcNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->boxCalcGroup, qOverload<int>(&QComboBox::currentIndexChanged), this, &pageCalc::fieldGroupChanged);
    connect(ui->spinCalcDecimals, qOverload<int>(&QSpinBox::valueChanged), this, &pageCalc::calcDecimalsChanged);
    connect(ui->editCalcSuffix, &QLineEdit::textEdited, this, &pageCalc::calcSuffixEdited);
    connect(formulaEdit, &QPlainTextEdit::textChanged, this, &pageCalc::calcFormulaChanged);
    connect(ui->radio_CalcShowFormula, &QPushButton::clicked, this, &pageCalc::calcShowCalculationChanged);
    connect(ui->radio_CalcHideFormula, &QPushButton::clicked, this, &pageCalc::calcShowCalculationChanged);
    // With this policy Qt emits customContextMenuRequested and does not open the editor's standard
    // menu.
    formulaEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(formulaEdit, &QWidget::customContextMenuRequested, this, &pageCalc::textContextMenu);
}

// Frees only the struct of pointers; the widgets are children of the page and go with it.
pageCalc::~pageCalc()
{
    delete ui;
}

// Takes the text each widget shows now as the text to translate, so a second call would hand
// trText its own results.
void pageCalc::translateForm()
{
    for (QLabel *label : {ui->labelCalcName, ui->labelCalcDisplay, ui->labelCalcTab, ui->labelCalcNewLine,
                          ui->labelCalcTooltip, ui->labelCalcDecimals, ui->labelCalcComment, ui->labelCalcSuffix,
                          ui->labelCalcCalculation, ui->labelCalcGroupHeader, ui->labelCalcGroup})
        label->setText(trText(label->text()));
    ui->labelCalcFormula->setText(trText(QStringLiteral("Formula")));
    for (QPushButton *button : {ui->radio_CalcDisplayList, ui->radio_CalcDisplayTab, ui->radio_CalcNewLineYes,
                                ui->radio_CalcNewLineNo, ui->radio_CalcShowFormula, ui->radio_CalcHideFormula})
        button->setText(trText(button->text()));
}

void pageCalc::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_Calc, ui->boxCalcGroup);
}

// The field pointer is switched first, because filling the widgets already runs slots. The button
// rows need no guard: setChecked does not emit clicked.
void pageCalc::setField(omField *field, const QStringList &)
{
    this->field = field;
    ui->editCalcName->setText(field->name);
    ui->editCalcName->setFocus();
    ui->editCalcPrefix->setText(field->prefix);
    pageBoxes::showCommonRows(field, ui->radio_CalcDisplayList, ui->radio_CalcDisplayTab,
                              {ui->radio_CalcTab1, ui->radio_CalcTab2, ui->radio_CalcTab3, ui->radio_CalcTab4,
                               ui->radio_CalcTab5, ui->radio_CalcTab6, ui->radio_CalcTab7, ui->radio_CalcTab8},
                              ui->radio_CalcNewLineYes, ui->radio_CalcNewLineNo);
    ui->editCalcTooltip->setText(field->tip);
    // The spin box and the formula editor signal changes made by code too. Without the flag,
    // showing a stored formula "a&b" would write it back as "ab".
    loading = true;
    if (auto *calc = dynamic_cast<omCalcField *>(field)) {
        ui->spinCalcDecimals->setValue(calc->decimals);
        ui->editCalcSuffix->setText(calc->suffix);
        formulaEdit->setPlainText(calc->formula);
        (calc->showCalculation ? ui->radio_CalcShowFormula : ui->radio_CalcHideFormula)->setChecked(true);
    }
    // Still under the flag, since a new index in the group box emits currentIndexChanged.
    selectGroup(ui->boxCalcGroup);
    loading = false;
}

// Stores nothing itself: it passes the prefix on together with the name editor it belongs to.
void pageCalc::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editCalcName, prefix);
}

void pageCalc::calcDecimalsChanged(int val)
{
    auto *calc = dynamic_cast<omCalcField *>(field);
    if (!loading && calc)
        calc->decimals = val;
}

// Needs no loading check: textEdited stays silent when setField calls setText.
void pageCalc::calcSuffixEdited(QString suf)
{
    if (auto *calc = dynamic_cast<omCalcField *>(field))
        calc->suffix = suf;
}

void pageCalc::calcFormulaChanged()
{
    auto *calc = dynamic_cast<omCalcField *>(field);
    if (loading || !calc)
        return;
    // toPlainText returns a copy, so "&" is dropped from the stored formula only and stays visible
    // in the editor until the field is loaded again.
    calc->formula = formulaEdit->toPlainText().remove(QLatin1Char('&'));
}

// Serves both buttons; by the time clicked is emitted the checked state is already the new one, so
// reading the Show button is enough.
void pageCalc::calcShowCalculationChanged()
{
    if (auto *calc = dynamic_cast<omCalcField *>(field))
        calc->showCalculation = ui->radio_CalcShowFormula->isChecked();
}

void pageCalc::textContextMenu(QPoint pos)
{
    showEditMenu(formulaEdit, belowCursor(formulaEdit, pos), true, {calcNumberMenu, calcDateMenu});
}

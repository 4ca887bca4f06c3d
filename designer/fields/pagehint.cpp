/*
 * Edits a hint field's name, prefix and text template. The template editor is created in code;
 * setField fills it under the loading flag, and hintFormulaChanged stores what the user types
 * afterwards.
 */
#include "designer/fields/pagehint.h"

#include "core/trtext.h"
#include "designer/fields/pagesupport.h"
#include "model/fields/omhintfield.h"
#include "ui_pagehint.h"
#include "widgets/smartplaintextedit.h"

#include <QRegularExpressionValidator>

pageHint::pageHint(QWidget *parent) : pageField(29, parent), ui(new Ui::pageHint)
{
    ui->setupUi(this);
    ui->editHintPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editHintPrefix));
    formulaEdit = new SmartPlainTextEdit(this);
    formulaEdit->setObjectName(QStringLiteral("editHintFormula"));
    ui->gridHint->addWidget(formulaEdit, 1, 1);
    translateForm();

    connect(ui->editHintName, &QLineEdit::textEdited, this, &pageHint::fieldNameEdited);
    connect(ui->editHintPrefix, &QLineEdit::textChanged, this, &pageHint::prefixChanged);
    connect(ui->editHintPrefix, &QLineEdit::textEdited, this, &pageHint::prefixEdited);
    connect(formulaEdit, &QPlainTextEdit::textChanged, this, &pageHint::hintFormulaChanged);
    // Needed for the signal connected next, which Qt does not emit under the default policy.
    formulaEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(formulaEdit, &QWidget::customContextMenuRequested, this, &pageHint::textContextMenu);

    alignLabels(ui->ivl_Hint);
}

pageHint::~pageHint()
{
    delete ui;
}

void pageHint::translateForm()
{
    for (QLabel *label : {ui->labelHintName, ui->labelHint_Formula})
        label->setText(trText(label->text()));
}

omHintField *pageHint::hint() const
{
    // Null when the current field is missing or is not a hint field.
    return dynamic_cast<omHintField *>(field);
}

void pageHint::setField(omField *field)
{
    this->field = field;
    ui->editHintName->setText(field->name);
    ui->editHintName->setFocus();
    ui->editHintPrefix->setText(field->prefix);
    // setPlainText emits textChanged, and the slot would otherwise write the text back at once.
    loading = true;
    formulaEdit->setPlainText(hint() ? hint()->formula : QString());
    loading = false;
}

void pageHint::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editHintName, prefix);
}

void pageHint::hintFormulaChanged()
{
    if (loading || !hint())
        return;
    // Ampersands are dropped from the stored template but stay visible in the editor: "R&D" is
    // stored as "RD" and shown that way after the next setField. Blanks and line breaks are kept.
    hint()->formula = formulaEdit->toPlainText().remove(QLatin1Char('&'));
}

void pageHint::textContextMenu(QPoint pos)
{
    openBasicMenu(this, formulaEdit, pos);
}

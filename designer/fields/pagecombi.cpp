/*
 * Edits a multiple-choice field in place: setField loads it into the widgets, and the slots write
 * what the user changes back to the same object. Two pointers to that object are kept in step by
 * setField: the base field for the common values and the filter, and combi for the variants and
 * the condition. The loading flag keeps the filling of the widgets from being taken for user
 * input. The variants travel as one comma-separated text, joined for display and split again by
 * pageTools on every change.
 */
#include "designer/fields/pagecombi.h"

#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "designer/fields/pagetools.h"
#include "model/fields/omcombifield.h"
#include "ui_pagecombi.h"
#include "widgets/smartplaintextedit.h"

#include <QRegularExpressionValidator>

pageCombi::pageCombi(QWidget *parent) : pageField(21, parent), ui(new Ui::pageCombi)
{
    ui->setupUi(this);
    ui->editCombiPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editCombiPrefix));
    setupCombos(ui->ivl_Combi);

    // Not part of the form, so translateForm does not reach it and its hint is translated here.
    editVariants = new SmartPlainTextEdit(this);
    editVariants->setObjectName(QStringLiteral("editCombiValues"));
    const QString hint = trText(QStringLiteral("list of values through \",\""));
    editVariants->setToolTip(hint);
    editVariants->setPlaceholderText(hint);
    ui->gridCombi->addWidget(editVariants, 5, 1);

    // The labels must have their translated texts before alignLabels looks at them.
    translateForm();
    alignLabels(ui->ivl_Combi);

    connect(ui->editCombiName, &QLineEdit::textEdited, this, &pageCombi::fieldNameEdited);
    connect(ui->editCombiPrefix, &QLineEdit::textChanged, this, &pageCombi::prefixChanged);
    // Follows typing only, while the textChanged connection above also reacts to the prefix that
    // setField puts in.
    connect(ui->editCombiPrefix, &QLineEdit::textEdited, this, &pageCombi::prefixEdited);
    connect(ui->radio_CombiDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_CombiDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_CombiTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_CombiTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_CombiTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_CombiTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_CombiTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_CombiTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_CombiTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_CombiTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_CombiNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_CombiNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->editCombiTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
    connect(ui->boxCombiGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pageCombi::fieldGroupChanged);
    // The filter buttons go to slots of this page and not to the common ones of pageField, because
    // the condition row has to be enabled or disabled along with them.
    connect(ui->radio_CombiFilterNo, &QPushButton::clicked, this, &pageCombi::combiSetNoFilter);
    connect(ui->radio_CombiFilterBelow, &QPushButton::clicked, this, &pageCombi::combiSetFilterBelow);
    connect(ui->radio_CombiFilterOnTab, &QPushButton::clicked, this, &pageCombi::combiSetFilterOnTab);
    connect(editVariants, &QPlainTextEdit::textChanged, this, &pageCombi::combiVariantsChanged);
    connect(ui->radio_CombiConditionAnd, &QPushButton::clicked, this, &pageCombi::combiConditionChanged);
    connect(ui->radio_CombiConditionOr, &QPushButton::clicked, this, &pageCombi::combiConditionChanged);
}

// Deletes the struct that holds the pointers; the page, as their parent, deletes the widgets.
pageCombi::~pageCombi()
{
    delete ui;
}

// The current texts serve as the source, so this is meant for one call, after setupUi has set
// them.
void pageCombi::translateForm()
{
    for (QLabel *label : {ui->labelCombiName, ui->labelCombiDisplay, ui->labelCombi_Tab, ui->labelCombi_NewLine,
                          ui->labelCombiTooltip, ui->labelCombiValues, ui->labelCombiFilter,
                          ui->labelCombiInFilter, ui->labelCombiCondition, ui->labelCombiGroupHeader,
                          ui->labelCombiGroup})
        label->setText(trText(label->text()));
    for (QPushButton *button : {ui->radio_CombiDisplayList, ui->radio_CombiDisplayTab, ui->radio_CombiNewLineYes,
                                ui->radio_CombiNewLineNo, ui->radio_CombiFilterBelow, ui->radio_CombiFilterOnTab,
                                ui->radio_CombiFilterNo, ui->radio_CombiConditionAnd, ui->radio_CombiConditionOr})
        button->setText(trText(button->text()));
}

void pageCombi::setField(omField *field, const QStringList &)
{
    this->field = field;
    // Set anew on every load, also to null, so that edits never reach the variants of the field
    // shown before.
    combi = dynamic_cast<omCombiField *>(field);
    ui->editCombiName->setText(field->name);
    ui->editCombiName->setFocus();
    ui->editCombiPrefix->setText(field->prefix);
    // The order counts: showCommonRows takes position 0 for tab 1 and position 7 for tab 8.
    const QList<QPushButton *> tabs{ui->radio_CombiTab1, ui->radio_CombiTab2, ui->radio_CombiTab3,
                                    ui->radio_CombiTab4, ui->radio_CombiTab5, ui->radio_CombiTab6,
                                    ui->radio_CombiTab7, ui->radio_CombiTab8};
    pageBoxes::showCommonRows(field, ui->radio_CombiDisplayList, ui->radio_CombiDisplayTab, tabs, ui->radio_CombiNewLineYes,
                              ui->radio_CombiNewLineNo);
    ui->editCombiTooltip->setText(field->tip);

    // setPlainText and a changed group index emit their signals here too; without the flag the
    // variants would be parsed and stored again just by showing the field.
    loading = true;
    if (combi) {
        // The variants "red" and "blue" show as "red, blue".
        editVariants->setPlainText(combi->variants.join(QStringLiteral(", ")));
        // True combines the chosen values with And, false with Or; both buttons are set from the
        // one flag.
        ui->radio_CombiConditionAnd->setChecked(combi->logic);
        ui->radio_CombiConditionOr->setChecked(!combi->logic);
    }
    // The placements with a button are 0 for none, 1 for below and 3 for on tab.
    ui->radio_CombiFilterNo->setChecked(field->filter == 0);
    ui->radio_CombiFilterBelow->setChecked(field->filter == 1);
    ui->radio_CombiFilterOnTab->setChecked(field->filter == 3);
    // How chosen values combine has no meaning without a filter, so placement 0 greys out the row.
    // setFilter keeps the same rule for later clicks.
    ui->labelCombiCondition->setEnabled(field->filter != 0);
    ui->frameCombiCondition->setEnabled(field->filter != 0);
    selectGroup(ui->boxCombiGroup);
    loading = false;
}

void pageCombi::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_Combi, ui->boxCombiGroup);
}

void pageCombi::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editCombiName, prefix);
}

// Stores the placement and updates the condition row in one step, so the two cannot drift apart.
// With no field loaded it leaves both alone.
void pageCombi::setFilter(int placement)
{
    if (!field)
        return;
    field->filter = placement;
    ui->labelCombiCondition->setEnabled(placement != 0);
    ui->frameCombiCondition->setEnabled(placement != 0);
}

void pageCombi::combiSetNoFilter() { setFilter(0); }
void pageCombi::combiSetFilterBelow() { setFilter(1); }
void pageCombi::combiSetFilterOnTab() { setFilter(3); }

void pageCombi::combiVariantsChanged()
{
    if (loading || !combi)
        return;
    // Cap first, then read: the variants are taken from the text as the editor holds it after the
    // cap, so the field and the editor agree.
    pageTools::capText(editVariants, maxVariantsLength);
    combi->variants = pageTools::combiVariants(editVariants->toPlainText());
}

// Reached by a click on either button. Reading the And button covers both, as its state has
// already changed when clicked arrives.
void pageCombi::combiConditionChanged()
{
    if (combi)
        combi->logic = ui->radio_CombiConditionAnd->isChecked();
}

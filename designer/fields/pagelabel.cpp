/*
 * Edits a label field: name, prefix, tab, line placement, colour and group. setField moves the
 * values into the form, and most changes return through slots inherited from pageField, while the
 * colour is stored by labelColorChanged. The loading flag covers the colour and group part of the
 * fill, whose controls can signal changes made by code.
 */
#include "designer/fields/pagelabel.h"

#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "model/fields/omlabelfield.h"
#include "runtime/controls/ctrlcolor.h"
#include "ui_pagelabel.h"

#include <QRegularExpressionValidator>

pageLabel::pageLabel(QWidget *parent) : pageField(20, parent), ui(new Ui::pageLabel)
{
    ui->setupUi(this);
    colorControl = new ctrlColor(this, false);
    colorControl->setObjectName(QStringLiteral("ctrlLabelColor"));
    colorControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The control is made in code and fills the cell in row 3, column 2 of the form's grid.
    ui->gridLabel->addWidget(colorControl, 3, 2);
    ui->editLabelPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editLabelPrefix));
    setupCombos(ui->ivl_Label);
    // Translation comes before alignLabels, so the alignment sees the final texts.
    translateForm();
    alignLabels(ui->ivl_Label);

    connect(ui->editLabelName, &QLineEdit::textEdited, this, &pageLabel::fieldNameEdited);
    connect(ui->editLabelPrefix, &QLineEdit::textChanged, this, &pageLabel::prefixChanged);
    connect(ui->editLabelPrefix, &QLineEdit::textEdited, this, &pageLabel::prefixEdited);
    connect(ui->radio_LabelTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_LabelTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_LabelTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_LabelTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_LabelTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_LabelTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_LabelTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_LabelTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_LabelNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_LabelNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    // This signal also fires when the box is filled or selected by code, unlike the clicked
    // signals above.
    connect(ui->boxLabelGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pageLabel::fieldGroupChanged);
    connect(colorControl, &ctrlColor::Color, this, &pageLabel::labelColorChanged);
}

pageLabel::~pageLabel()
{
    delete ui;
}

void pageLabel::translateForm()
{
    // The form's own texts are the lookup keys, so a second pass would try to translate translated
    // text.
    for (QLabel *l : {ui->labelLabelName, ui->labelLabel_Tab, ui->labelLabel_NewLine, ui->labelLabelColor,
                      ui->labelLabelGroupHeader, ui->labelLabelGroup})
        l->setText(trText(l->text()));
    for (QPushButton *button : {ui->radio_LabelNewLineYes, ui->radio_LabelNewLineNo})
        button->setText(trText(button->text()));
}

omLabelField *pageLabel::label() const
{
    // The cast is done on every call, so the result follows the field set last; it is null for any
    // other class.
    return dynamic_cast<omLabelField *>(field);
}

void pageLabel::updateGroupBoxes()
{
    // Declared invokable in the header, so it can be called by name through Qt's meta-object
    // system.
    fillGroupBox(ui->widgetGroup_Label, ui->boxLabelGroup);
}

void pageLabel::setField(omField *field, const QStringList &)
{
    // Assigned ahead of the widgets because a changed prefix text calls prefixChanged during this
    // method.
    this->field = field;
    ui->editLabelName->setText(field->name);
    ui->editLabelName->setFocus();
    // setText leaves the cursor at the end, which scrolls a long label text; moving it to 0 shows
    // the beginning.
    ui->editLabelName->setCursorPosition(0);
    ui->editLabelPrefix->setText(field->prefix);

    const QList<QPushButton *> tabs{ui->radio_LabelTab1, ui->radio_LabelTab2, ui->radio_LabelTab3,
                                    ui->radio_LabelTab4, ui->radio_LabelTab5, ui->radio_LabelTab6,
                                    ui->radio_LabelTab7, ui->radio_LabelTab8};
    // This page has no buttons for the display choice, so null stands in for both of them.
    pageBoxes::showCommonRows(field, nullptr, nullptr, tabs, ui->radio_LabelNewLineYes,
                              ui->radio_LabelNewLineNo);

    // The group box emits an index change when its row is set, so both remaining controls are
    // filled with the flag on.
    loading = true;
    colorControl->setColorOrClear(QColor(label() ? label()->color : QString()));
    selectGroup(ui->boxLabelGroup);
    loading = false;
}

void pageLabel::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editLabelName, prefix);
}

void pageLabel::labelColorChanged(QString color)
{
    // The flag is tested first, so a colour reported during setField does not reach the label.
    if (loading || !label())
        return;
    label()->color = color;
}

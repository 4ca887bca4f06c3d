/*
 * Edits a multi-line text field in the designer: setField fills the widgets from the field and
 * caches it as a text field, and the slots write user changes back through that cached pointer.
 * The initial value has an editor built in code and placed into the form's grid. This editor and
 * the line count box also signal when code fills them, so their slots ignore calls while loading
 * is set.
 */
#include "designer/fields/pagetext.h"

#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "designer/fields/pagetools.h"
#include "model/fields/omtextfield.h"
#include "ui_pagetext.h"
#include "widgets/smartplaintextedit.h"

#include <QRegularExpressionValidator>

pageText::pageText(QWidget *parent) : pageField(4, parent), ui(new Ui::pageText)
{
    ui->setupUi(this);
    // The scroll bar stays hidden until setField has filled the page for the first time and
    // switches it to appear as needed.
    ui->scrollArea_Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->editTextPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editTextPrefix));
    setupCombos(ui->ivl_Text);

    // Created before the connections below, which need the pointer; the page is its parent and
    // deletes it.
    editInitial = new SmartPlainTextEdit(this);
    editInitial->setObjectName(QStringLiteral("editTextInitial"));
    ui->gridTextInitial->addWidget(editInitial, 1, 1);

    translateForm();
    alignLabels(ui->ivl_Text);

    connect(ui->editTextName, &QLineEdit::textEdited, this, &pageText::fieldNameEdited);
    // prefixChanged follows every change of the text, including the one made by setField, while
    // prefixEdited follows the user's edits alone.
    connect(ui->editTextPrefix, &QLineEdit::textChanged, this, &pageText::prefixChanged);
    connect(ui->editTextPrefix, &QLineEdit::textEdited, this, &pageText::prefixEdited);
    // The base class slots are enough here, because no other row of this page depends on the
    // display mode.
    connect(ui->radio_TextDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_TextDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_TextTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_TextTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_TextTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_TextTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_TextTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_TextTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_TextTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_TextTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_TextNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_TextNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->editTextTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
    connect(ui->radio_TextFilterNo, &QPushButton::clicked, this, &pageField::FieldSetNoFilter);
    connect(ui->radio_TextFilterBelow, &QPushButton::clicked, this, &pageField::FieldSetFilterBelow);
    connect(ui->radio_TextFilterOnTab, &QPushButton::clicked, this, &pageField::FieldSetFilterOnTab);
    connect(ui->boxTextGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pageText::fieldGroupChanged);
    // A plain text edit has no signal for user edits alone, so textInitialChanged has to tell a
    // load from typing by the loading flag.
    connect(editInitial, &QPlainTextEdit::textChanged, this, &pageText::textInitialChanged);
    connect(ui->spinTextLineCount, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &pageText::textLineCountChanged);
    connect(ui->editTextCopy, &QLineEdit::textEdited, this, &pageText::textCopyEdited);
    ui->editTextCopy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->editTextCopy, &QLineEdit::customContextMenuRequested, this, &pageText::editContextMenu);
}

pageText::~pageText()
{
    delete ui;
}

void pageText::translateForm()
{
    // trText receives the text already on each widget, so this must run only once per form.
    for (QLabel *label : {ui->labelTextName, ui->labelTextDisplay, ui->labelTextTab, ui->labelTextNewLine,
                          ui->labelTextTooltip, ui->labelTextWhenCreating, ui->labelTextInitial, ui->labelTextFilter,
                          ui->labelTextInFilter, ui->labelTextLineCount, ui->labelTextLineCountComment,
                          ui->labelTextCopy, ui->labelTextGroupHeader, ui->labelTextGroup, ui->labelTextWhenEditing})
        label->setText(trText(label->text()));
    for (QPushButton *button : {ui->radio_TextDisplayList, ui->radio_TextDisplayTab, ui->radio_TextNewLineYes,
                                ui->radio_TextNewLineNo, ui->radio_TextFilterNo, ui->radio_TextFilterBelow,
                                ui->radio_TextFilterOnTab})
        button->setText(trText(button->text()));
    const QString reference = trText(QStringLiteral("[Field] or [Object.Field]"));
    ui->editTextCopy->setToolTip(reference);
    ui->editTextCopy->setPlaceholderText(reference);
}

void pageText::setField(omField *field, const QStringList &)
{
    this->field = field;
    // Cached together with the base pointer, so the two always refer to the same field. It becomes
    // null for a field of another class, and the slots then store nothing.
    text = dynamic_cast<omTextField *>(field);
    ui->editTextName->setText(field->name);
    ui->editTextName->setFocus();
    ui->editTextPrefix->setText(field->prefix);
    const QList<QPushButton *> tabs{ui->radio_TextTab1, ui->radio_TextTab2, ui->radio_TextTab3,
                                    ui->radio_TextTab4, ui->radio_TextTab5, ui->radio_TextTab6,
                                    ui->radio_TextTab7, ui->radio_TextTab8};
    pageBoxes::showCommonRows(field, ui->radio_TextDisplayList, ui->radio_TextDisplayTab, tabs, ui->radio_TextNewLineYes,
                              ui->radio_TextNewLineNo);
    ui->editTextTooltip->setText(field->tip);

    // Without the flag, setPlainText would reach textInitialChanged, and merely opening a field
    // whose initial value is "a" plus a line break would rewrite it as "a".
    loading = true;
    if (text)
        editInitial->setPlainText(text->defaultValue);
    // The stored placements are 0, 1 and 3, one for each button.
    ui->radio_TextFilterNo->setChecked(field->filter == 0);
    ui->radio_TextFilterBelow->setChecked(field->filter == 1);
    ui->radio_TextFilterOnTab->setChecked(field->filter == 3);
    if (text) {
        ui->spinTextLineCount->setValue(text->lineCount);
        ui->editTextCopy->setText(text->copySource);
    }
    selectGroup(ui->boxTextGroup);
    loading = false;
    // Allows the scroll bar that the constructor switched off, now that the content is in place.
    ui->scrollArea_Text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void pageText::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_Text, ui->boxTextGroup);
}

void pageText::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editTextName, prefix);
}

void pageText::textInitialChanged()
{
    if (loading || !text)
        return;
    // Only the ends are trimmed, so line breaks and repeated spaces inside the value survive: " a
    // b " becomes "a  b", where the string page would store "a b".
    text->defaultValue = editInitial->toPlainText().trimmed();
}

void pageText::textLineCountChanged(int count)
{
    // The spin box limits what it shows to its range. Ignoring the signal during a load keeps a
    // stored count outside that range from being overwritten just by showing the field.
    if (loading || !text)
        return;
    text->lineCount = count;
}

void pageText::textCopyEdited(QString value)
{
    // No loading check is needed, because textEdited is not emitted when setField sets the text.
    if (text)
        text->copySource = value;
}

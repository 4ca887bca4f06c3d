/*
 * Edits a radio field: its list of values, their view and style, the initial value, the filter,
 * the parameters and the copy source. setField remembers the field twice, as the general field and
 * as the radio pointer, and fills the controls from them. The slots then write each change
 * directly to that object; those using the radio pointer do nothing while it is null. Only the
 * values edit needs the loading flag in its own slot, because it reports changes made by code as
 * well.
 */
#include "designer/fields/pageradio.h"

#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "designer/fields/pagetools.h"
#include "model/fields/omradiofield.h"
#include "ui_pageradio.h"
#include "widgets/smartplaintextedit.h"

#include <QRegularExpressionValidator>

namespace {
// The parameter edits hold 16 characters; a text handed in longer is cut too.
constexpr int paramLength = 16;
} // namespace

pageRadio::pageRadio(QWidget *parent) : pageField(8, parent), ui(new Ui::pageRadio)
{
    ui->setupUi(this);
    ui->editRadioPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editRadioPrefix));
    setupCombos(ui->ivl_Radio);

    // Created in code and placed into the form's grid. The page is its parent and destroys it, so
    // the destructor deletes just ui.
    editVariants = new SmartPlainTextEdit(this);
    editVariants->setObjectName(QStringLiteral("editRadioValues"));
    const QString hint = trText(QStringLiteral("list of values through \",\""));
    editVariants->setToolTip(hint);
    editVariants->setPlaceholderText(hint);
    ui->gridRadio->addWidget(editVariants, 5, 1);

    translateForm();

    connect(ui->editRadioName, &QLineEdit::textEdited, this, &pageRadio::fieldNameEdited);
    // prefixChanged also runs when setField fills the edit, prefixEdited just when the user types.
    connect(ui->editRadioPrefix, &QLineEdit::textChanged, this, &pageRadio::prefixChanged);
    connect(ui->editRadioPrefix, &QLineEdit::textEdited, this, &pageRadio::prefixEdited);
    connect(ui->radio_RadioDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_RadioDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_RadioTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_RadioTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_RadioTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_RadioTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_RadioTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_RadioTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_RadioTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_RadioTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_RadioNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_RadioNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->editRadioTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
    connect(ui->boxRadioGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pageRadio::fieldGroupChanged);
    connect(ui->radio_RadioFilterNo, &QPushButton::clicked, this, &pageRadio::radioSetNoFilter);
    connect(ui->radio_RadioFilterBelow, &QPushButton::clicked, this, &pageRadio::radioSetFilterBelow);
    connect(ui->radio_RadioFilterOnTab, &QPushButton::clicked, this, &pageRadio::radioSetFilterOnTab);
    connect(ui->radio_RadioViewList, &QPushButton::clicked, this, &pageRadio::radioSetViewList);
    connect(ui->radio_RadioViewRow, &QPushButton::clicked, this, &pageRadio::radioSetViewRow);
    connect(ui->radio_RadioStyleText, &QPushButton::clicked, this, &pageRadio::radioSetStyleText);
    connect(ui->radio_RadioStyleImages, &QPushButton::clicked, this, &pageRadio::radioSetStyleImages);
    // A plain text edit has no signal for typing alone; this one also fires when setField calls
    // setPlainText.
    connect(editVariants, &QPlainTextEdit::textChanged, this, &pageRadio::radioVariantsChanged);
    connect(ui->editRadioInitial, &QLineEdit::textEdited, this, &pageRadio::radioInitialEdited);
    connect(ui->editRadioFilterDefault, &QLineEdit::textEdited, this, &pageRadio::radioFilterInitialEdited);
    connect(ui->editRadioParamOut, &QLineEdit::textEdited, this, &pageRadio::radioParamOutEdited);
    connect(ui->editRadioParamIn, &QLineEdit::textEdited, this, &pageRadio::radioParamInEdited);
    connect(ui->editRadioCopy, &QLineEdit::textEdited, this, &pageRadio::radioCopyEdited);
    // With this policy the edit emits customContextMenuRequested, which editContextMenu answers,
    // instead of opening its standard menu.
    ui->editRadioCopy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->editRadioCopy, &QLineEdit::customContextMenuRequested, this, &pageRadio::editContextMenu);

    alignLabels(ui->ivl_Radio);
}

pageRadio::~pageRadio()
{
    delete ui;
}

void pageRadio::translateForm()
{
    for (QLabel *label : {ui->labelRadioName, ui->labelRadioDisplay, ui->labelRadio_Tab, ui->labelRadio_NewLine,
                          ui->labelRadioTooltip, ui->labelRadioValues, ui->labelRadioView, ui->labelRadioStyle,
                          ui->labelRadioWhenCreating, ui->labelRadioInitial, ui->labelRadioWhenEditing,
                          ui->labelRadioCopy, ui->labelRadioFilter, ui->labelRadioInFilter,
                          ui->labelRadioFilterDefault, ui->labelRadioParameters, ui->labelRadioParamOut,
                          ui->labelRadioParamIn, ui->labelRadioGroupHeader, ui->labelRadioGroup})
        label->setText(trText(label->text()));
    // The tab buttons are not in this list and keep the text set in the form.
    for (QPushButton *button : {ui->radio_RadioDisplayList, ui->radio_RadioDisplayTab, ui->radio_RadioNewLineYes,
                                ui->radio_RadioNewLineNo, ui->radio_RadioViewRow, ui->radio_RadioViewList,
                                ui->radio_RadioStyleText, ui->radio_RadioStyleImages, ui->radio_RadioFilterBelow,
                                ui->radio_RadioFilterOnTab, ui->radio_RadioFilterNo})
        button->setText(trText(button->text()));
    for (QLineEdit *edit : {ui->editRadioParamOut, ui->editRadioParamIn})
        if (!edit->placeholderText().isEmpty())
            edit->setPlaceholderText(trText(edit->placeholderText()));
    const QString reference = trText(QStringLiteral("[Field] or [Object.Field]"));
    ui->editRadioCopy->setToolTip(reference);
    ui->editRadioCopy->setPlaceholderText(reference);
}

// Expects a non-null field. The common rows and the filter buttons are filled from the field
// itself, the remaining rows just when it is a radio field.
void pageRadio::setField(omField *field, const QStringList &tabNames)
{
    this->field = field;
    // Renewed with each field shown, since the slots write through this pointer; a stale one would
    // send the edits to the field shown before. It is null for a field of another class.
    radio = dynamic_cast<omRadioField *>(field);
    ui->editRadioName->setText(field->name);
    ui->editRadioName->setFocus();
    ui->editRadioPrefix->setText(field->prefix);
    // The list runs from tab 1 to tab 8 and is used twice, for the common rows here and for the
    // tooltips at the end.
    const QList<QPushButton *> tabs{ui->radio_RadioTab1, ui->radio_RadioTab2, ui->radio_RadioTab3,
                                    ui->radio_RadioTab4, ui->radio_RadioTab5, ui->radio_RadioTab6,
                                    ui->radio_RadioTab7, ui->radio_RadioTab8};
    pageBoxes::showCommonRows(field, ui->radio_RadioDisplayList, ui->radio_RadioDisplayTab, tabs, ui->radio_RadioNewLineYes,
                              ui->radio_RadioNewLineNo);
    ui->editRadioTooltip->setText(field->tip);

    // Keeps radioVariantsChanged from parsing and storing the values again while they are only
    // being displayed.
    loading = true;
    if (radio) {
        // The values are shown as one text: "red" and "blue" appear as "red, blue".
        editVariants->setPlainText(radio->variants.join(QStringLiteral(", ")));
        // View 0 is the row and 1 the list; style 0 is text and 1 images. The four small slots
        // further down write the same numbers.
        ui->radio_RadioViewRow->setChecked(radio->view == 0);
        ui->radio_RadioViewList->setChecked(radio->view == 1);
        ui->radio_RadioStyleText->setChecked(radio->style == 0);
        ui->radio_RadioStyleImages->setChecked(radio->style == 1);
        ui->editRadioInitial->setText(radio->initialValue);
    }
    // The filter is 0 for none, 1 for below and 3 for on the tab, matching the calls of setFilter.
    ui->radio_RadioFilterNo->setChecked(field->filter == 0);
    ui->radio_RadioFilterBelow->setChecked(field->filter == 1);
    ui->radio_RadioFilterOnTab->setChecked(field->filter == 3);
    // The received parameter can be edited only with a filter chosen. The filter's initial value
    // and the sent parameter are not switched here and stay as they are.
    ui->labelRadioParamIn->setEnabled(field->filter != 0);
    ui->editRadioParamIn->setEnabled(field->filter != 0);
    if (radio) {
        ui->editRadioFilterDefault->setText(radio->filterInitial);
        ui->editRadioParamOut->setText(radio->paramOut);
        ui->editRadioParamIn->setText(radio->paramIn);
        ui->editRadioCopy->setText(radio->copySource);
    }
    selectGroup(ui->boxRadioGroup);
    loading = false;

    pageTools::setTabTooltips(tabs, tabNames);
}

void pageRadio::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_Radio, ui->boxRadioGroup);
}

void pageRadio::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editRadioName, prefix);
}

// The "Received" edit keeps its text while disabled, so a filter chosen
// again shows the stored name.
void pageRadio::setFilter(int placement)
{
    // The slots are connected in the constructor, before a field is set, so a click without a
    // field has to be ignored.
    if (!field)
        return;
    // Written through the general field pointer, as filter belongs to the field itself and does
    // not need the radio cast.
    field->filter = placement;
    ui->labelRadioParamIn->setEnabled(placement != 0);
    ui->editRadioParamIn->setEnabled(placement != 0);
}

void pageRadio::radioSetNoFilter() { setFilter(0); }
void pageRadio::radioSetFilterBelow() { setFilter(1); }
void pageRadio::radioSetFilterOnTab() { setFilter(3); }

void pageRadio::radioVariantsChanged()
{
    // Without the loading check, showing a field would replace its stored values with a parsed
    // copy of the displayed text.
    if (loading || !radio)
        return;
    // The text is capped first and then read back from the edit, so the stored values come from
    // the shortened text and agree with what the user sees.
    pageTools::capText(editVariants, maxVariantsLength);
    radio->variants = pageTools::radioVariants(editVariants->toPlainText());
}

void pageRadio::radioSetViewRow() { if (radio) radio->view = 0; }
void pageRadio::radioSetViewList() { if (radio) radio->view = 1; }
void pageRadio::radioSetStyleText() { if (radio) radio->style = 0; }
void pageRadio::radioSetStyleImages() { if (radio) radio->style = 1; }

// trimmed removes spaces at the ends only, so a value with two spaces between its words keeps
// both. The parameters and the copy source below use simplified, which reduces them to one.
void pageRadio::radioInitialEdited(QString value)
{
    if (radio)
        radio->initialValue = value.trimmed();
}

void pageRadio::radioFilterInitialEdited(QString value)
{
    if (radio)
        radio->filterInitial = value.trimmed();
}

// Spaces are reduced before the cut, so surplus ones do not use up the 16 characters: three spaces
// followed by 16 letters still store all 16 letters, and a text of 20 letters stores its first 16.
void pageRadio::radioParamOutEdited(QString text)
{
    if (radio)
        radio->paramOut = text.simplified().left(paramLength);
}

void pageRadio::radioParamInEdited(QString text)
{
    if (radio)
        radio->paramIn = text.simplified().left(paramLength);
}

// No length limit applies here, unlike the parameters. The edit goes on showing the text as typed,
// while the field holds the simplified form.
void pageRadio::radioCopyEdited(QString value)
{
    if (radio)
        radio->copySource = value.simplified();
}

/*
 * Edits a composite field in place: setField shows it, and the slots and the common pageField
 * handlers take up the user's changes. The formula is written to the field on every keystroke,
 * whereas recomputing the records is a separate step that the user starts with the Apply button
 * and that this page only requests by a signal. The shared field pointer names the object being
 * edited, and the loading flag separates text put in by setField from text typed by the user.
 */
#include "designer/fields/pagecomposite.h"

#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "model/fields/omcompositefield.h"
#include "model/omobject.h"
#include "ui_pagecomposite.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/smartplaintextedit.h"

#include <QRegularExpressionValidator>

pageComposite::pageComposite(QWidget *parent) : pageField(9, parent), ui(new Ui::pageComposite)
{
    ui->setupUi(this);
    ui->editCompositePrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editCompositePrefix));
    setupCombos(ui->ivl_Composite);
    // The formula editor comes from code, not from the form; it has to exist before its signals
    // are connected below.
    formulaEdit = new SmartPlainTextEdit(this);
    ui->gridComposite->addWidget(formulaEdit, 5, 1);
    // Translation comes before alignment, so that alignLabels deals with the texts the user will
    // see.
    translateForm();
    alignLabels(ui->ivl_Composite);

    connect(ui->editCompositeName, &QLineEdit::textEdited, this, &pageComposite::fieldNameEdited);
    // Two signals on purpose: textChanged also reports a prefix set by setField, textEdited only
    // one typed by the user.
    connect(ui->editCompositePrefix, &QLineEdit::textChanged, this, &pageComposite::prefixChanged);
    connect(ui->editCompositePrefix, &QLineEdit::textEdited, this, &pageComposite::prefixEdited);
    connect(ui->editCompositeTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
    connect(ui->radio_CompositeDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_CompositeDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_CompositeTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_CompositeTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_CompositeTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_CompositeTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_CompositeTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_CompositeTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_CompositeTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_CompositeTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_CompositeNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_CompositeNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->radio_CompositeFilterNo, &QPushButton::clicked, this, &pageField::FieldSetNoFilter);
    connect(ui->radio_CompositeFilterBelow, &QPushButton::clicked, this, &pageField::FieldSetFilterBelow);
    connect(ui->radio_CompositeFilterOnTab, &QPushButton::clicked, this, &pageField::FieldSetFilterOnTab);
    connect(ui->boxCompositeGroup, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageComposite::fieldGroupChanged);
    // QPlainTextEdit has no signal for user edits alone; textChanged fires for setPlainText as
    // well, which is why the slot checks the loading flag.
    connect(formulaEdit, &QPlainTextEdit::textChanged, this, &pageComposite::compositeFormulaChanged);
    connect(ui->ctrl_CompositeApply, &QPushButton::clicked, this, &pageComposite::compositeApplyFormula);
    // Makes Qt emit customContextMenuRequested in place of showing the standard menu, which
    // textContextMenu then replaces.
    formulaEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(formulaEdit, &QWidget::customContextMenuRequested, this, &pageComposite::textContextMenu);
}

// The widgets belong to the page as its children; only the struct pointing to them is deleted
// here.
pageComposite::~pageComposite()
{
    delete ui;
}

// Translates the texts the widgets hold at this moment, so it relies on setupUi having run and on
// being called once.
void pageComposite::translateForm()
{
    for (QLabel *label : {ui->labelCompositeName, ui->labelCompositeDisplay, ui->labelCompositeTab,
                          ui->labelCompositeNewLine, ui->labelCompositeTooltip, ui->labelCompositeFilter,
                          ui->labelCompositeInFilter, ui->labelCompositeGroupHeader, ui->labelCompositeGroup})
        label->setText(trText(label->text()));
    // The source text is given here and not read from the label, so what the form holds for it
    // does not matter.
    ui->labelCompositeFormula->setText(trText(QStringLiteral("Formula")));
    for (QPushButton *button : {ui->radio_CompositeDisplayList, ui->radio_CompositeDisplayTab,
                                ui->radio_CompositeNewLineYes, ui->radio_CompositeNewLineNo,
                                ui->radio_CompositeFilterBelow, ui->radio_CompositeFilterOnTab,
                                ui->radio_CompositeFilterNo, ui->ctrl_CompositeApply})
        button->setText(trText(button->text()));
}

void pageComposite::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_Composite, ui->boxCompositeGroup);
}

// Switches the field pointer before touching a widget, since slots may run while the widgets are
// filled and must find the new field.
void pageComposite::setField(omField *field, const QStringList &)
{
    this->field = field;
    ui->editCompositeName->setText(field->name);
    ui->editCompositeName->setFocus();
    ui->editCompositePrefix->setText(field->prefix);
    // Checking a button from code does not emit clicked, so the handlers that store display, tab
    // and line are not run by this.
    pageBoxes::showCommonRows(field, ui->radio_CompositeDisplayList, ui->radio_CompositeDisplayTab,
                              {ui->radio_CompositeTab1, ui->radio_CompositeTab2, ui->radio_CompositeTab3,
                               ui->radio_CompositeTab4, ui->radio_CompositeTab5, ui->radio_CompositeTab6,
                               ui->radio_CompositeTab7, ui->radio_CompositeTab8},
                              ui->radio_CompositeNewLineYes, ui->radio_CompositeNewLineNo);
    ui->editCompositeTooltip->setText(field->tip);
    loading = true;
    // Only 0, 1 and 3 have a button. With another value, such as 2, no button is set and the
    // stored filter stays as it is.
    if (field->filter == 0)
        ui->radio_CompositeFilterNo->setChecked(true);
    else if (field->filter == 1)
        ui->radio_CompositeFilterBelow->setChecked(true);
    else if (field->filter == 3)
        ui->radio_CompositeFilterOnTab->setChecked(true);
    // A field of another class has no formula to show, and the editor keeps its text;
    // compositeFormulaChanged makes the same cast and then stores nothing.
    if (auto *composite = dynamic_cast<omCompositeField *>(field))
        formulaEdit->setPlainText(composite->formula);
    // Kept before the flag is cleared, because choosing a different group emits
    // currentIndexChanged.
    selectGroup(ui->boxCompositeGroup);
    loading = false;
}

// Hands the prefix and the name editor to whoever is connected; the field is not changed here.
void pageComposite::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editCompositeName, prefix);
}

void pageComposite::compositeFormulaChanged()
{
    // The cast also covers a page with no field yet, as casting a null pointer gives null.
    auto *composite = dynamic_cast<omCompositeField *>(field);
    if (loading || !composite)
        return;
    // Works on a copy of the text: typing "a&b" stores "ab", while the editor and its cursor are
    // left alone.
    composite->formula = formulaEdit->toPlainText().remove(QLatin1Char('&'));
}

// The host asks before it recomputes the records; an empty formula is its call.
void pageComposite::compositeApplyFormula()
{
    // Only the id is sent, as the formula has been stored in the field while it was typed.
    if (field)
        emit ApplyCompositeFormula(field->id);
}

void pageComposite::textContextMenu(QPoint pos)
{
    showEditMenu(formulaEdit, belowCursor(formulaEdit, pos), false, {textNumberMenu, textDateMenu, textStringMenu});
}

/*
 * Edits a number field, including how its initial value arises: a fixed value, a maximum plus one,
 * or the last one. The chosen kind is stored as 0, 1 or 2 and decides through enableInitialRows
 * which inputs are usable. setField fills everything with loading on, as spin boxes and combo
 * boxes report changes by code as well. The decimals also set the precision of the initial value
 * box, so decimals must be handled before the value in loading and editing alike.
 */
#include "designer/fields/pagenumber.h"

#include "core/str.h"
#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omnumberfield.h"
#include "model/omobject.h"
#include "ui_pagenumber.h"

#include <QIcon>
#include <QRegularExpressionValidator>

pageNumber::pageNumber(QWidget *parent) : pageField(2, parent), ui(new Ui::pageNumber)
{
    ui->setupUi(this);
    ui->editNumberPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editNumberPrefix));
    setupCombos(ui->ivl_Number);
    usefulFunctions *u = usefulFunctions::instance();
    // The fallbacks serve when no shared instance exists yet. With them the box is as wide as two
    // digits plus 10 / 3 + 2 * 2 = 7 pixels; the division is an integer one.
    const int rowHeight = u ? u->rowHeight() : 10;
    const int density = u ? u->density() : 2;
    ui->spinNumberDecimals->setFixedWidth(ui->spinNumberDecimals->fontMetrics().horizontalAdvance(QStringLiteral("00"))
                                          + rowHeight / 3 + 2 * density);
    translateForm();
    alignLabels(ui->ivl_Number);
    // Connected last, so nothing done to the widgets during construction reaches the slots.
    connectForm();
}

pageNumber::~pageNumber()
{
    delete ui;
}

void pageNumber::translateForm()
{
    for (QLabel *label : {ui->labelNumberName, ui->labelNumberDisplay, ui->labelNumber_Tab, ui->labelNumber_NewLine,
                          ui->labelNumberTooltip, ui->labelNumberInitial, ui->labelNumberDepends,
                          ui->labelNumberValue, ui->labelNumberDecimals, ui->labelNumberComment,
                          ui->labelNumberSuffix, ui->labelNumberCopy})
        label->setText(trText(label->text()));
    for (QPushButton *button : {ui->radio_NumberDisplayList, ui->radio_NumberDisplayTab, ui->radio_NumberNewLineYes,
                                ui->radio_NumberNewLineNo, ui->radio_NumberInitialValue,
                                ui->radio_NumberInitialMaxPlusOne, ui->radio_NumberInitialLast})
        button->setText(trText(button->text()));
    // One text serves as tooltip and placeholder, because the placeholder vanishes as soon as
    // something is typed.
    const QString copyHint = trText(QStringLiteral("[Field] or [Object.Field]"));
    ui->editNumberCopy->setToolTip(copyHint);
    ui->editNumberCopy->setPlaceholderText(copyHint);
    for (QLabel *label : {ui->labelNumberGroupHeader, ui->labelNumberGroup, ui->labelNumberWhenCreating,
                          ui->labelNumberWhenEditing})
        label->setText(trText(label->text()));
}

void pageNumber::connectForm()
{
    connect(ui->editNumberName, &QLineEdit::textEdited, this, &pageNumber::fieldNameEdited);
    connect(ui->editNumberPrefix, &QLineEdit::textChanged, this, &pageNumber::prefixChanged);
    connect(ui->editNumberPrefix, &QLineEdit::textEdited, this, &pageNumber::prefixEdited);
    connect(ui->radio_NumberDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_NumberDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_NumberTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_NumberTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_NumberTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_NumberTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_NumberTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_NumberTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_NumberTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_NumberTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_NumberNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_NumberNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->editNumberTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
    connect(ui->boxNumberGroup, qOverload<int>(&QComboBox::currentIndexChanged), this, &pageNumber::fieldGroupChanged);
    connect(ui->radio_NumberInitialValue, &QPushButton::clicked, this, &pageNumber::numberSetInitialValue);
    connect(ui->radio_NumberInitialMaxPlusOne, &QPushButton::clicked, this, &pageNumber::numberSetInitialMaxPlusOne);
    connect(ui->radio_NumberInitialLast, &QPushButton::clicked, this, &pageNumber::numberSetInitialLast);
    // Spin boxes emit valueChanged for setValue too, so both number slots check loading before
    // they store.
    connect(ui->dspinNumberInitial, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &pageNumber::numInitialValueChanged);
    connect(ui->spinNumberDecimals, qOverload<int>(&QSpinBox::valueChanged), this, &pageNumber::numDecimalsChanged);
    connect(ui->editNumberSuffix, &QLineEdit::textEdited, this, &pageNumber::numSuffixEdited);
    connect(ui->editNumberCopy, &QLineEdit::textEdited, this, &pageNumber::numCopyEdited);
    // The slot takes no argument; Qt drops the index, and the slot reads the current data instead.
    connect(ui->boxNumberDepends, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageNumber::numDependsChanged);
    // The policy makes Qt emit the request signal instead of opening the line edit's own menu.
    ui->editNumberCopy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->editNumberCopy, &QWidget::customContextMenuRequested, this, &pageField::editContextMenu);
}

omNumberField *pageNumber::numberField() const
{
    // Null if no field is set or it is not a number field; the storing slots then leave the model
    // alone.
    return dynamic_cast<omNumberField *>(field);
}

void pageNumber::setField(omField *f, const QStringList &)
{
    // Set before numberField is called, which reads this member, and before the prefix text can
    // trigger prefixChanged.
    field = f;
    omNumberField *n = numberField();
    ui->editNumberName->setText(f->name);
    ui->editNumberName->setFocus();
    ui->editNumberPrefix->setText(f->prefix);
    const QList<QPushButton *> tabs{ui->radio_NumberTab1, ui->radio_NumberTab2, ui->radio_NumberTab3,
                                    ui->radio_NumberTab4, ui->radio_NumberTab5, ui->radio_NumberTab6,
                                    ui->radio_NumberTab7, ui->radio_NumberTab8};
    pageBoxes::showCommonRows(f, ui->radio_NumberDisplayList, ui->radio_NumberDisplayTab, tabs, ui->radio_NumberNewLineYes,
                              ui->radio_NumberNewLineNo);
    ui->editNumberTooltip->setText(f->tip);

    loading = true;
    // A field of another class counts as kind 0 here, so the value row is enabled though nothing
    // is loaded into it.
    const int mode = n ? n->initialKind : 0;
    if (n) {
        ui->radio_NumberInitialValue->setChecked(mode == 0);
        ui->radio_NumberInitialMaxPlusOne->setChecked(mode == 1);
        ui->radio_NumberInitialLast->setChecked(mode == 2);
        // The decimals first: the value is then shown with them.
        ui->spinNumberDecimals->setValue(n->decimals);
        // A double spin box rounds in setValue to the decimals it has at that moment. With 0
        // decimals left from an earlier field, 1.25 would appear as 1; with 2 already set it stays
        // 1.25.
        ui->dspinNumberInitial->setValue(n->initialNumber);
        ui->editNumberSuffix->setText(n->suffix);
        ui->editNumberCopy->setText(n->copySource);
    }
    enableInitialRows(mode);
    // The box is rebuilt on each load, because its entries come from the current object, and this
    // has to precede the search for the stored id.
    updateNumberBox();
    // With rows blank (-1) and "Client" (4), a stored 4 selects row 1 and a stored -1 the blank
    // row. An id that no longer exists is not found and also shows row 0, while the stored id
    // remains.
    const int dep = ui->boxNumberDepends->findData(n ? n->maxDependsOn : -1);
    ui->boxNumberDepends->setCurrentIndex(dep >= 0 ? dep : 0);
    selectGroup(ui->boxNumberGroup);
    loading = false;
}

void pageNumber::updateNumberBox()
{
    // The previous state is put back instead of false, since setField calls this in the middle of
    // its own fill. Ending with false would let the selection that follows there be stored.
    const bool was = loading;
    loading = true;
    ui->boxNumberDepends->clear();
    // The first entry of an emptied box becomes current at once, so the blank row is selected
    // after a rebuild.
    ui->boxNumberDepends->addItem(QString(), -1);
    for (const omField *link : omObject::fieldsOfType(object, 10))
        ui->boxNumberDepends->addItem(QIcon(Str::fieldTypeIcon(10)), link->fullName(), link->id);
    loading = was;
}

void pageNumber::updateGroupBoxes()
{
    // Group entries are filled apart from setField, which only selects one, so this has to come
    // first for the selection to succeed.
    fillGroupBox(ui->widgetGroup_Number, ui->boxNumberGroup);
}

void pageNumber::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editNumberName, prefix);
}

void pageNumber::enableInitialRows(int mode)
{
    // Kind 0 opens the value row and kind 1 the dependency row; kind 2 needs no further input and
    // disables both.
    ui->labelNumberValue->setEnabled(mode == 0);
    ui->dspinNumberInitial->setEnabled(mode == 0);
    ui->labelNumberDepends->setEnabled(mode == 1);
    ui->boxNumberDepends->setEnabled(mode == 1);
}

void pageNumber::numberSetInitialValue()
{
    // Only the kind changes. The number and the dependency stay in the field, so switching to
    // another kind and back loses neither.
    if (omNumberField *n = numberField())
        n->initialKind = 0;
    enableInitialRows(0);
}

void pageNumber::numberSetInitialMaxPlusOne()
{
    // Enabling the dependency box does not pick a row; the one last loaded or chosen still
    // applies.
    if (omNumberField *n = numberField())
        n->initialKind = 1;
    enableInitialRows(1);
}

void pageNumber::numberSetInitialLast()
{
    // The form is updated even without a number field, so the rows match the clicked button in
    // either case.
    if (omNumberField *n = numberField())
        n->initialKind = 2;
    enableInitialRows(2);
}

void pageNumber::numInitialValueChanged(double val)
{
    // Without this check, loading would store the value as rounded by the box.
    if (loading)
        return;
    if (omNumberField *n = numberField())
        n->initialNumber = val;
}

// The decimals are stored before the value box rounds to them, so a value the
// rounding changes is stored with the new decimals in place.
void pageNumber::numDecimalsChanged(int prec)
{
    if (!loading)
        if (omNumberField *n = numberField())
            n->decimals = prec;
    // Also needed while loading, as the value is set right afterwards. Going from 2 to 1 decimals
    // turns 2.37 into 2.4, which arrives at numInitialValueChanged and is stored; going back to 2
    // does not restore the lost digit.
    ui->dspinNumberInitial->setDecimals(prec);
}

void pageNumber::numSuffixEdited(QString suf)
{
    // Stored exactly as typed, blanks included, so a suffix may start with a space. No loading
    // check is needed because textEdited ignores setText.
    if (omNumberField *n = numberField())
        n->suffix = suf;
}

void pageNumber::numCopyEdited(QString value)
{
    // The text is taken over without checking that the named field or object exists.
    if (omNumberField *n = numberField())
        n->copySource = value;
}

void pageNumber::numDependsChanged()
{
    if (loading || !field)
        return;
    // The blank row carries -1, so choosing it stores "no dependency" in the same form that
    // setField looks up.
    if (omNumberField *n = numberField())
        n->maxDependsOn = ui->boxNumberDepends->currentData().toInt();
}

/*
 * Edits a string field in the designer: setField shows the field's values, and the slots store
 * each user change in the field at once, with no separate save step. Slots wired to signals that
 * code can also trigger, such as those of the subtype box and the width spin box, check the
 * loading flag; those wired to textEdited or clicked can do without it, as filling the page does
 * not emit these. Two choices affect other rows: the display mode controls the column width, and
 * the subtype controls the filter and autofit rows.
 */
#include "designer/fields/pagestring.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omstringfield.h"
#include "ui_pagestring.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

pageString::pageString(QWidget *parent) : pageField(1, parent), ui(new Ui::pageString)
{
    ui->setupUi(this);
    ui->editStringPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editStringPrefix));
    setupCombos(ui->ivl_String);
    // The code travels as item data because the order of the list is not numeric: index 4 carries
    // 9 and index 5 carries 6. Code that reads the box must go through the data, not the index.
    for (int code : {1, 3, 4, 5, 9, 6, 7, 8})
        ui->boxStringSubtype->addItem(Enums::stringSubtypeName(code), code);
    ui->boxStringSubtype->adjustSize();
    ui->boxStringSubtype->setCurrentIndex(0);
    translateForm();
    // Connected after the subtype box is filled, so adding the first item, which changes the
    // current index, does not reach stringSubtypeChanged.
    connectForm();
    alignLabels(ui->ivl_String);
}

pageString::~pageString()
{
    delete ui;
}

void pageString::translateForm()
{
    // Each label's present text is the lookup key, so the form is translated once, in the
    // constructor.
    for (QLabel *label : {ui->labelStringName, ui->labelStringDisplay, ui->labelStringTab, ui->labelStringNewLine,
                          ui->labelStringTooltip, ui->labelStringSubtype, ui->labelStringInitial,
                          ui->labelStringMask, ui->labelStringRegex, ui->labelStringUnique, ui->labelStringFilter,
                          ui->labelStringInFilter, ui->labelStringAutofit, ui->labelStringWidth,
                          ui->labelStringWidthComment, ui->labelStringCopy})
        label->setText(trText(label->text()));
    for (QPushButton *button :
         {ui->radio_StringDisplayList, ui->radio_StringDisplayTab, ui->radio_StringNewLineYes,
          ui->radio_StringNewLineNo, ui->radio_StringUniqueNo, ui->radio_StringUniqueApply, ui->radio_StringFilterNo,
          ui->radio_StringFilterBelow, ui->radio_StringFilterOnTab, ui->radio_StringAutofitNo,
          ui->radio_StringAutofitApply})
        button->setText(trText(button->text()));
    const QString copyHint = trText(QStringLiteral("[Field] or [Object.Field]"));
    ui->editStringCopy->setToolTip(copyHint);
    ui->editStringCopy->setPlaceholderText(copyHint);
    for (QLabel *label : {ui->labelStringGroupHeader, ui->labelStringGroup, ui->labelStringWhenCreating,
                          ui->labelStringWhenEditing})
        label->setText(trText(label->text()));
}

void pageString::connectForm()
{
    connect(ui->editStringName, &QLineEdit::textEdited, this, &pageString::fieldNameEdited);
    connect(ui->editStringPrefix, &QLineEdit::textChanged, this, &pageString::prefixChanged);
    connect(ui->editStringPrefix, &QLineEdit::textEdited, this, &pageString::prefixEdited);
    // The display buttons use this page's own slots, because the width row has to change together
    // with the display mode.
    connect(ui->radio_StringDisplayList, &QPushButton::clicked, this, &pageString::stringSetDisplayList);
    connect(ui->radio_StringDisplayTab, &QPushButton::clicked, this, &pageString::stringSetDisplayTab);
    connect(ui->radio_StringTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_StringTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_StringTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_StringTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_StringTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_StringTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_StringTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_StringTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_StringNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_StringNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->editStringTooltip, &QLineEdit::textEdited, this, &pageField::TooltipEdited);
    connect(ui->radio_StringFilterNo, &QPushButton::clicked, this, &pageField::FieldSetNoFilter);
    connect(ui->radio_StringFilterBelow, &QPushButton::clicked, this, &pageField::FieldSetFilterBelow);
    connect(ui->radio_StringFilterOnTab, &QPushButton::clicked, this, &pageField::FieldSetFilterOnTab);
    connect(ui->boxStringGroup, qOverload<int>(&QComboBox::currentIndexChanged), this, &pageString::fieldGroupChanged);
    connect(ui->boxStringSubtype, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pageString::stringSubtypeChanged);
    connect(ui->editStringInitial, &QLineEdit::textEdited, this, &pageString::stringInitialEdited);
    connect(ui->editStringMask, &QLineEdit::textEdited, this, &pageString::stringMaskChanged);
    connect(ui->editStringRegex, &QLineEdit::textEdited, this, &pageString::stringRegexChanged);
    // Both buttons share one slot, which reads the state of the Apply button, so it need not know
    // which of them was clicked.
    connect(ui->radio_StringUniqueNo, &QPushButton::clicked, this, &pageString::stringUniqueChanged);
    connect(ui->radio_StringUniqueApply, &QPushButton::clicked, this, &pageString::stringUniqueChanged);
    connect(ui->radio_StringAutofitNo, &QPushButton::clicked, this, &pageString::stringAutofitChanged);
    connect(ui->radio_StringAutofitApply, &QPushButton::clicked, this, &pageString::stringAutofitChanged);
    // valueChanged also fires when code sets the value, unlike textEdited, so the slot has to
    // check loading.
    connect(ui->spinStringWidth, qOverload<int>(&QSpinBox::valueChanged), this, &pageString::stringWidthChanged);
    connect(ui->editStringCopy, &QLineEdit::textEdited, this, &pageString::stringCopyEdited);
    ui->editStringCopy->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->editStringCopy, &QWidget::customContextMenuRequested, this, &pageField::editContextMenu);
}

omStringField *pageString::stringField() const
{
    // Null for no field or a field of another class; the rows common to all fields still work
    // then, as they use the base pointer.
    return dynamic_cast<omStringField *>(field);
}

void pageString::enableWidthRow(bool on)
{
    ui->labelStringWidth->setEnabled(on);
    ui->spinStringWidth->setEnabled(on);
    ui->labelStringWidthComment->setEnabled(on);
}

void pageString::markRegex(const QString &pattern)
{
    // An empty pattern counts as valid and clears the mark; "[a-z" is marked because its bracket
    // is never closed.
    usefulFunctions::markInvalid(ui->editStringRegex, !QRegularExpression(pattern).isValid());
}

void pageString::setField(omField *f, const QStringList &)
{
    // Set first, since stringField() on the next line casts this member. The field itself must not
    // be null: its name is read without a check.
    field = f;
    omStringField *s = stringField();
    ui->editStringName->setText(f->name);
    ui->editStringName->setFocus();
    ui->editStringPrefix->setText(f->prefix);
    const QList<QPushButton *> tabs{ui->radio_StringTab1, ui->radio_StringTab2, ui->radio_StringTab3,
                                    ui->radio_StringTab4, ui->radio_StringTab5, ui->radio_StringTab6,
                                    ui->radio_StringTab7, ui->radio_StringTab8};
    pageBoxes::showCommonRows(f, ui->radio_StringDisplayList, ui->radio_StringDisplayTab, tabs,
                              ui->radio_StringNewLineYes, ui->radio_StringNewLineNo);
    // A column width applies only to display mode 1, the list; a field stored with mode 2 opens
    // with the row disabled.
    enableWidthRow(f->display == 1);
    ui->editStringTooltip->setText(f->tip);

    // The subtype box and the spin box signal as they are filled. The flag stops their slots from
    // storing, though stringSubtypeChanged still runs to enable or disable its rows.
    loading = true;
    if (s) {
        const int idx = ui->boxStringSubtype->findData(s->subtype);
        // A subtype without an item leaves the box as it was, and the stored code stays untouched.
        if (idx >= 0)
            ui->boxStringSubtype->setCurrentIndex(idx);
        ui->editStringInitial->setText(s->defaultValue);
        ui->editStringMask->setText(s->mask);
        ui->editStringRegex->setText(s->regex);
        // setText does not emit textEdited, so the mark is refreshed here; otherwise the one left
        // by the previously shown field would remain.
        markRegex(s->regex);
        ui->radio_StringUniqueNo->setChecked(!s->unique);
        ui->radio_StringUniqueApply->setChecked(s->unique);
    }
    // The buttons stand for the stored values 0, 1 and 3, which are not consecutive.
    ui->radio_StringFilterNo->setChecked(f->filter == 0);
    ui->radio_StringFilterBelow->setChecked(f->filter == 1);
    ui->radio_StringFilterOnTab->setChecked(f->filter == 3);
    if (s) {
        ui->radio_StringAutofitNo->setChecked(!s->autofit);
        ui->radio_StringAutofitApply->setChecked(s->autofit);
        ui->spinStringWidth->setValue(s->columnWidth);
        ui->editStringCopy->setText(s->copySource);
    }
    selectGroup(ui->boxStringGroup);
    loading = false;
}

void pageString::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_String, ui->boxStringGroup);
}

void pageString::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editStringName, prefix);
}

void pageString::stringSetDisplayList()
{
    if (loading || !field)
        return;
    field->display = 1;
    // The width is not brought back: a column of 120 switched to the tab and then to the list
    // again is left at 0.
    enableWidthRow(true);
}

void pageString::stringSetDisplayTab()
{
    if (loading || !field)
        return;
    field->display = 2;
    ui->labelStringWidth->setEnabled(false);
    // When another width is shown, this change signals stringWidthChanged, which stores the 0 in
    // the field.
    ui->spinStringWidth->setValue(0);
    if (omStringField *s = stringField()) // the spin box signals nothing when it already shows 0
        s->columnWidth = 0;
    ui->spinStringWidth->setEnabled(false);
    ui->labelStringWidthComment->setEnabled(false);
}

// Filling the page shows the subtype without storing it; the rows a password
// does not save follow the shown subtype either way.
void pageString::stringSubtypeChanged(int index)
{
    bool ok = false;
    const int sub = ui->boxStringSubtype->itemData(index).toInt(&ok);
    // An index of -1 has no item data, so the conversion fails and both the field and the rows
    // stay as they are.
    if (!ok)
        return;
    if (!loading)
        if (omStringField *s = stringField())
            s->subtype = sub;
    // Code 6 disables the autofit and filter rows, and any other code enables them. Only the
    // widgets change; the field's stored filter and autofit values are kept.
    const bool on = sub != 6;
    // The list type is spelled out because labels and buttons are different pointer types, from
    // which the compiler could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->labelStringAutofit, ui->radio_StringAutofitNo, ui->radio_StringAutofitApply, ui->labelStringFilter,
             ui->labelStringInFilter, ui->radio_StringFilterNo, ui->radio_StringFilterBelow,
             ui->radio_StringFilterOnTab})
        w->setEnabled(on);
}

void pageString::stringInitialEdited(QString def)
{
    if (omStringField *s = stringField())
        s->defaultValue = def.simplified();
}

void pageString::stringMaskChanged(QString value)
{
    if (omStringField *s = stringField())
        s->mask = value;
}

void pageString::stringRegexChanged(QString value)
{
    // The pattern is stored even while it is invalid, as it often is halfway through typing; the
    // mark only informs the user.
    if (omStringField *s = stringField())
        s->regex = value;
    markRegex(value);
}

void pageString::stringUniqueChanged()
{
    if (omStringField *s = stringField())
        s->unique = ui->radio_StringUniqueApply->isChecked();
}

void pageString::stringAutofitChanged()
{
    if (omStringField *s = stringField())
        s->autofit = ui->radio_StringAutofitApply->isChecked();
}

// Filling the page shows a stored width above the box's limit without
// cutting the stored value down.
void pageString::stringWidthChanged(int w)
{
    if (loading)
        return;
    if (omStringField *s = stringField())
        s->columnWidth = quint16(w);
}

void pageString::stringCopyEdited(QString value)
{
    if (omStringField *s = stringField())
        s->copySource = value;
}

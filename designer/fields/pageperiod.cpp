/*
 * Edits a period field: which two dates it spans, how the result is displayed and the text for a
 * negative one. A date is stored as text, either the decimal id of a date field, "~today", or "-1"
 * for none. updateDateBoxes has to fill the two date lists before setField can select the stored
 * dates in them. A change in either box goes through datesChosen, which checks the two dates as a
 * pair before it stores them.
 */
#include "designer/fields/pageperiod.h"

#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omperiodfield.h"
#include "model/omobject.h"
#include "ui_pageperiod.h"

#include <QRegularExpressionValidator>

namespace {
// Serves as the visible text, as the item key and as the stored value, so changing it would leave
// stored dates unmatched.
const QString today = QStringLiteral("~today");
}

pagePeriod::pagePeriod(QWidget *parent) : pageField(25, parent), ui(new Ui::pagePeriod)
{
    ui->setupUi(this);
    ui->editPeriodPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editPeriodPrefix));
    setupCombos(ui->ivl_Period);

    // The number is the stored format code, not the position: "Years months" stands second but is
    // stored as 4. Items can be reordered freely as long as each keeps its code.
    ui->boxPeriodFormat->addItem(trText(QStringLiteral("Years months days")), 1);
    ui->boxPeriodFormat->addItem(trText(QStringLiteral("Years months")), 4);
    ui->boxPeriodFormat->addItem(trText(QStringLiteral("Years")), 2);
    ui->boxPeriodFormat->addItem(trText(QStringLiteral("Days")), 3);
    ui->boxPeriodFormat->setCurrentIndex(0);

    translateForm();
    alignLabels(ui->ivl_Period);

    connect(ui->editPeriodName, &QLineEdit::textEdited, this, &pagePeriod::fieldNameEdited);
    connect(ui->editPeriodPrefix, &QLineEdit::textChanged, this, &pagePeriod::prefixChanged);
    connect(ui->editPeriodPrefix, &QLineEdit::textEdited, this, &pagePeriod::prefixEdited);
    connect(ui->radio_PeriodDisplayList, &QPushButton::clicked, this, &pageField::FieldSetDisplayList);
    connect(ui->radio_PeriodDisplayTab, &QPushButton::clicked, this, &pageField::FieldSetDisplayTab);
    connect(ui->radio_PeriodTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_PeriodTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_PeriodTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_PeriodTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_PeriodTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_PeriodTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_PeriodTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_PeriodTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_PeriodNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_PeriodNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->boxPeriodGroup, qOverload<int>(&QComboBox::currentIndexChanged), this, &pagePeriod::fieldGroupChanged);
    connect(ui->boxPeriodDate1, qOverload<int>(&QComboBox::currentIndexChanged), this, &pagePeriod::periodDate1Changed);
    connect(ui->boxPeriodDate2, qOverload<int>(&QComboBox::currentIndexChanged), this, &pagePeriod::periodDate2Changed);
    connect(ui->boxPeriodFormat, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &pagePeriod::periodDisplayChanged);
    connect(ui->editPeriodNegString, &QLineEdit::textEdited, this, &pagePeriod::periodNegStringEdited);
}

pagePeriod::~pagePeriod()
{
    delete ui;
}

void pagePeriod::translateForm()
{
    for (QLabel *label : {ui->labelPeriodName, ui->labelPeriodDisplay, ui->labelPeriodNewLine, ui->labelPeriodTab})
        label->setText(trText(label->text()));
    for (QPushButton *button : {ui->radio_PeriodDisplayList, ui->radio_PeriodDisplayTab, ui->radio_PeriodNewLineYes,
                                ui->radio_PeriodNewLineNo})
        button->setText(trText(button->text()));
    // Both labels are built from the one translated word, giving "Date 1" and "Date 2" without
    // separate translations.
    const QString date = trText(QStringLiteral("Date"));
    ui->labelPeriodDate1->setText(date + QStringLiteral(" 1"));
    ui->labelPeriodDate2->setText(date + QStringLiteral(" 2"));
    ui->labelPeriodFormat->setText(trText(ui->labelPeriodFormat->text()));
    ui->labelPeriodNegString->setText(trText(ui->labelPeriodNegString->text()) + QStringLiteral(" -"));
    ui->editPeriodNegString->setToolTip(trText(ui->editPeriodNegString->toolTip()));
    if (!ui->editPeriodNegString->placeholderText().isEmpty())
        ui->editPeriodNegString->setPlaceholderText(trText(ui->editPeriodNegString->placeholderText()));
    ui->labelPeriodGroupHeader->setText(trText(ui->labelPeriodGroupHeader->text()));
    ui->labelPeriodGroup->setText(trText(ui->labelPeriodGroup->text()));
}

// Refills both boxes with the date fields of the current object and selects again the field that
// each box showed. The loading flag covers the whole refill, because clearing and adding items
// changes the current index, and datesChosen would store those passing states.
void pagePeriod::updateDateBoxes()
{
    loading = true;
    QComboBox *boxes[] = {ui->boxPeriodDate1, ui->boxPeriodDate2};
    const QList<omField *> dates = omObject::fieldsOfType(object, 3);
    for (QComboBox *box : boxes) {
        const QVariant current = box->currentData();
        const int remembered = current.isValid() ? current.toInt() : -1;
        box->clear();
        // As the first item added to an empty box it becomes the current one, so a box whose
        // former field is gone ends up blank.
        box->addItem(QString(), -1);
        for (const omField *f : dates)
            box->addItem(f->fullName(), f->id);
        box->addItem(today, today);
        if (remembered != -1) {
            const int idx = pageBoxes::findIntData(box, remembered);
            if (idx >= 0)
                box->setCurrentIndex(idx);
        }
    }
    loading = false;
}

void pagePeriod::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_Period, ui->boxPeriodGroup);
}

// A stored id is matched by its decimal text, "~today" as it stands.
void pagePeriod::selectDate(QComboBox *box, const QString &stored)
{
    // Index 0 is the blank item. It is chosen for an empty text and for an id not in the list; a
    // stored "-1" finds it through its key.
    int idx = 0;
    if (!stored.isEmpty()) {
        // Keys are compared as text because the list mixes numbers and a string: the integer key
        // 17 reads "17" and matches the stored "17".
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).toString() == stored) {
                idx = i;
                break;
            }
    }
    box->setCurrentIndex(idx);
}

// Expects a non-null field. The name, prefix and common rows are filled for a field of another
// class too, while the period rows then keep what they showed.
void pagePeriod::setField(omField *field)
{
    this->field = field;
    auto *period = dynamic_cast<omPeriodField *>(field);
    ui->editPeriodName->setText(field->name);
    ui->editPeriodName->setFocus();
    ui->editPeriodPrefix->setText(field->prefix);
    pageBoxes::showCommonRows(field, ui->radio_PeriodDisplayList, ui->radio_PeriodDisplayTab,
                              {ui->radio_PeriodTab1, ui->radio_PeriodTab2, ui->radio_PeriodTab3,
                               ui->radio_PeriodTab4, ui->radio_PeriodTab5, ui->radio_PeriodTab6,
                               ui->radio_PeriodTab7, ui->radio_PeriodTab8},
                              ui->radio_PeriodNewLineYes, ui->radio_PeriodNewLineNo);
    // The combo boxes emit currentIndexChanged for the selections made below; without the flag,
    // selecting the first date would store it together with the second box's old choice.
    loading = true;
    if (period) {
        selectDate(ui->boxPeriodDate1, period->date1);
        selectDate(ui->boxPeriodDate2, period->date2);
        // The box is searched by format code, since the order of its items differs from the codes.
        const int format = ui->boxPeriodFormat->findData(period->format);
        if (format >= 0)
            ui->boxPeriodFormat->setCurrentIndex(format);
        ui->editPeriodNegString->setText(period->negativeText);
    }
    selectGroup(ui->boxPeriodGroup);
    loading = false;
}

void pagePeriod::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editPeriodName, prefix);
}

// The changed box is read at the index the signal delivers, the other one at its current item, so
// datesChosen receives the pair as shown.
void pagePeriod::periodDate1Changed(int idx)
{
    datesChosen(ui->boxPeriodDate1->itemData(idx), ui->boxPeriodDate2->currentData());
}

void pagePeriod::periodDate2Changed(int idx)
{
    datesChosen(ui->boxPeriodDate1->currentData(), ui->boxPeriodDate2->itemData(idx));
}

// Both keys are written on every valid choice; two equal dates are refused.
void pagePeriod::datesChosen(const QVariant &first, const QVariant &second)
{
    auto *period = dynamic_cast<omPeriodField *>(field);
    if (loading || !period)
        return;
    // An index of -1 has no item data; it is stored like the blank item, as "-1".
    const QString one = first.isValid() ? first.toString() : QStringLiteral("-1");
    const QString two = second.isValid() ? second.toString() : QStringLiteral("-1");
    const bool equal = one == two && !one.isEmpty();
    // The mark is set or removed on both boxes on each call, so a valid choice in either box
    // clears it from both.
    usefulFunctions::markInvalid(ui->boxPeriodDate1, equal);
    usefulFunctions::markInvalid(ui->boxPeriodDate2, equal);
    // The field keeps its last accepted pair while the boxes show the refused one.
    if (equal)
        return;
    // Writing both dates lets the user swap them. From 5 and 7, choosing 7 in the first box is
    // refused as 7 and 7; choosing 5 in the second then stores 7 and 5. Writing just the changed
    // box would leave 5 and 5.
    period->date1 = one;
    period->date2 = two;
}

void pagePeriod::periodDisplayChanged(int idx)
{
    auto *period = dynamic_cast<omPeriodField *>(field);
    // A negative index means that no item is selected, and there is no code to store.
    if (loading || !period || idx < 0)
        return;
    period->format = ui->boxPeriodFormat->itemData(idx).toInt();
}

// Stored exactly as typed, spaces included. textEdited fires for typing only, so loading need not
// be checked.
void pagePeriod::periodNegStringEdited(QString negString)
{
    if (auto *period = dynamic_cast<omPeriodField *>(field))
        period->negativeText = negString;
}

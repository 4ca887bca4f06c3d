/*
 * Edits an SMS field in the designer: setField copies the field into the widgets, and the slots
 * write the user's changes straight back into the same object. The four field boxes keep field ids
 * as item data, so updateSmsBoxes has to fill them before setField can select the stored ids.
 * Combo boxes also signal changes made by code, so the loading flag is raised while they are
 * filled, and the slots that store SMS data do nothing while it is set.
 */
#include "designer/fields/pagesms.h"

#include "core/str.h"
#include "core/trtext.h"
#include "designer/fields/pageboxes.h"
#include "model/fields/omsmsfield.h"
#include "model/omobject.h"
#include "ui_pagesms.h"

#include <QIcon>
#include <QRegularExpressionValidator>

pageSMS::pageSMS(QWidget *parent) : pageField(27, parent), ui(new Ui::pageSMS)
{
    ui->setupUi(this);
    // The edit is the validator's parent, so the validator is deleted with it.
    ui->editSmsPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(prefixPattern), ui->editSmsPrefix));
    setupCombos(ui->ivl_SMS);
    // Translation precedes alignLabels, so that call works on the final label texts.
    translateForm();
    alignLabels(ui->ivl_SMS);

    connect(ui->editSmsName, &QLineEdit::textEdited, this, &pageSMS::fieldNameEdited);
    // textChanged also fires when setField loads a different prefix, so prefixChanged runs then
    // too; textEdited fires for user edits alone, which keeps prefixEdited silent during a load.
    connect(ui->editSmsPrefix, &QLineEdit::textChanged, this, &pageSMS::prefixChanged);
    connect(ui->editSmsPrefix, &QLineEdit::textEdited, this, &pageSMS::prefixEdited);
    connect(ui->radio_SmsTab1, &QPushButton::clicked, this, &pageField::FieldSetTab1);
    connect(ui->radio_SmsTab2, &QPushButton::clicked, this, &pageField::FieldSetTab2);
    connect(ui->radio_SmsTab3, &QPushButton::clicked, this, &pageField::FieldSetTab3);
    connect(ui->radio_SmsTab4, &QPushButton::clicked, this, &pageField::FieldSetTab4);
    connect(ui->radio_SmsTab5, &QPushButton::clicked, this, &pageField::FieldSetTab5);
    connect(ui->radio_SmsTab6, &QPushButton::clicked, this, &pageField::FieldSetTab6);
    connect(ui->radio_SmsTab7, &QPushButton::clicked, this, &pageField::FieldSetTab7);
    connect(ui->radio_SmsTab8, &QPushButton::clicked, this, &pageField::FieldSetTab8);
    connect(ui->radio_SmsNewLineYes, &QPushButton::clicked, this, &pageField::FieldSetNewLine);
    connect(ui->radio_SmsNewLineNo, &QPushButton::clicked, this, &pageField::FieldSetSameLine);
    connect(ui->boxSmsGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pageSMS::fieldGroupChanged);
    connect(ui->editSmsPhone, &QLineEdit::textEdited, this, &pageSMS::smsPhoneEdited);
    connect(ui->editSmsGateway, &QLineEdit::textEdited, this, &pageSMS::smsGatewayEdited);
    connect(ui->boxSmsText, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &pageSMS::smsTextChanged);
    connect(ui->boxSmsDate, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &pageSMS::smsDateChanged);
    connect(ui->boxSmsTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &pageSMS::smsTimeChanged);
    connect(ui->boxSmsResult, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &pageSMS::smsResultChanged);
    // Qt emits customContextMenuRequested only under the custom policy, so both settings are
    // needed for editContextMenu to replace the default menu.
    for (QLineEdit *edit : {ui->editSmsPhone, ui->editSmsGateway}) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, &pageSMS::editContextMenu);
    }
}

pageSMS::~pageSMS()
{
    // This frees only the struct of pointers; the widgets are children of the page and go with it.
    delete ui;
}

void pageSMS::translateForm()
{
    // The text already on the form is the key given to trText, so this runs once, from the
    // constructor; a second run would look up translated text.
    for (QLabel *label : {ui->labelSmsName, ui->labelSmsTab, ui->labelSmsNewLine, ui->labelSmsSourceData,
                          ui->labelSmsPhone, ui->labelSmsGateway, ui->labelSmsText, ui->labelSmsResultTo,
                          ui->labelSmsDate, ui->labelSmsTime, ui->labelSmsResult, ui->labelSmsGroupHeader,
                          ui->labelSmsGroup})
        label->setText(trText(label->text()));
    for (QPushButton *button : {ui->radio_SmsNewLineYes, ui->radio_SmsNewLineNo})
        button->setText(trText(button->text()));
    for (QLineEdit *edit : {ui->editSmsPhone, ui->editSmsGateway})
        edit->setPlaceholderText(trText(edit->placeholderText()));
}

omSMSField *pageSMS::sms() const
{
    // Gives null when no field is set or the field is of another class, which is why callers test
    // the result.
    return dynamic_cast<omSMSField *>(field);
}

void pageSMS::updateGroupBoxes()
{
    fillGroupBox(ui->widgetGroup_Sms, ui->boxSmsGroup);
}

void pageSMS::fillFieldBox(QComboBox *combo, const QList<int> &types)
{
    combo->clear();
    // The empty choice is always item 0 and carries -1, the id that stands for no field.
    combo->addItem(QString(), -1);
    for (const omField *f : omObject::fieldsOfTypes(object, types))
        combo->addItem(QIcon(Str::fieldTypeIcon(f->type)), f->fullName(), f->id);
}

void pageSMS::updateSmsBoxes()
{
    // clear() and the first addItem both change the current index and signal it; unguarded, a
    // refill would store -1 in the field's ids. The previous value is restored instead of false,
    // so a refill during a load leaves that load guarded.
    const bool was = loading;
    loading = true;
    fillFieldBox(ui->boxSmsText, {1, 9});
    fillFieldBox(ui->boxSmsDate, {3});
    fillFieldBox(ui->boxSmsTime, {5});
    fillFieldBox(ui->boxSmsResult, {1});
    loading = was;
}

void pageSMS::selectId(QComboBox *combo, int id)
{
    const int item = combo->findData(id);
    if (item >= 0)
        combo->setCurrentIndex(item);
}

int pageSMS::idAt(const QComboBox *combo, int idx)
{
    // An index of -1, as signalled by clear(), has no data. Converting that invalid variant would
    // give 0, which could pass for an id, so it is mapped to -1.
    const QVariant data = combo->itemData(idx);
    return data.isValid() ? data.toInt() : -1;
}

void pageSMS::setField(omField *field)
{
    // The member must be set before sms() is called below, because sms() casts the member and not
    // the parameter.
    this->field = field;
    ui->editSmsName->setText(field->name);
    ui->editSmsName->setFocus();
    ui->editSmsPrefix->setText(field->prefix);
    const QList<QPushButton *> tabs{ui->radio_SmsTab1, ui->radio_SmsTab2, ui->radio_SmsTab3, ui->radio_SmsTab4,
                                    ui->radio_SmsTab5, ui->radio_SmsTab6, ui->radio_SmsTab7, ui->radio_SmsTab8};
    // The two null arguments take the place of the display buttons that the string and text pages
    // pass.
    pageBoxes::showCommonRows(field, nullptr, nullptr, tabs, ui->radio_SmsNewLineYes,
                              ui->radio_SmsNewLineNo);

    loading = true;
    if (omSMSField *s = sms()) {
        ui->editSmsPhone->setText(s->phone);
        ui->editSmsGateway->setText(s->gateway);
        selectId(ui->boxSmsText, s->textFid);
        selectId(ui->boxSmsDate, s->dateFid);
        selectId(ui->boxSmsTime, s->timeFid);
        selectId(ui->boxSmsResult, s->resFid);
    }
    selectGroup(ui->boxSmsGroup);
    loading = false;
}

void pageSMS::prefixEdited(QString prefix)
{
    emit PrefixEdited(ui->editSmsName, prefix);
}

void pageSMS::smsPhoneEdited(QString phone)
{
    // Only the ends are trimmed: " 12 34 " is stored as "12 34", while the edit keeps what was
    // typed.
    if (!loading && sms())
        sms()->phone = phone.trimmed();
}

void pageSMS::smsGatewayEdited(QString gateway)
{
    if (!loading && sms())
        sms()->gateway = gateway.trimmed();
}

void pageSMS::smsTextChanged(int idx)
{
    // Picking the item of a field with id 12 stores 12; picking the empty item stores -1.
    if (!loading && sms())
        sms()->textFid = idAt(ui->boxSmsText, idx);
}

void pageSMS::smsDateChanged(int idx)
{
    if (!loading && sms())
        sms()->dateFid = idAt(ui->boxSmsDate, idx);
}

void pageSMS::smsTimeChanged(int idx)
{
    if (!loading && sms())
        sms()->timeFid = idAt(ui->boxSmsTime, idx);
}

void pageSMS::smsResultChanged(int idx)
{
    if (!loading && sms())
        sms()->resFid = idAt(ui->boxSmsResult, idx);
}

#include "runtime/controls/ctrltotal.h"

#include "ui_ctrltotal.h"

#include <QLocale>

ctrlTotal::ctrlTotal(const QString &key, const QString &name, const QString &suffix, int decimals, int valueWidth,
                     QWidget *parent)
    : QWidget(parent)
    , key(key)
    , decimals(decimals)
    , ui(std::make_unique<Ui::ctrlTotal>())
{
    ui->setupUi(this);
    ui->labelName->setText(name);
    if (suffix.isEmpty()) {
        ui->labelSuffix->clear();
        ui->labelSuffix->setFixedWidth(0);
    } else {
        ui->labelSuffix->setText(suffix);
    }
    setValueWidth(valueWidth);
}

void ctrlTotal::setTotal(const QString &text)
{
    value = text;
    value.replace(QLatin1Char('.'), QLocale().decimalPoint());
    ui->editValue->setText(text);
}

void ctrlTotal::clear()
{
    value.clear();
    ui->editValue->clear();
}

void ctrlTotal::setValueWidth(int width)
{
    ui->editValue->setFixedWidth(width);
}

ctrlTotal::~ctrlTotal() = default;

#include "runtime/controls/ctrlpopupworkinfo.h"

#include "ui_ctrlpopupworkinfo.h"

#include <QLabel>

ctrlPopupWorkInfo::ctrlPopupWorkInfo(QWidget *parent, const QList<QPair<QString, QString>> &rows)
    : QDialog(parent, Qt::Popup)
    , ui(std::make_unique<Ui::ctrlPopupWorkInfo>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    for (const auto &row : rows)
        ui->formLayout->addRow(row.first, new QLabel(row.second, ui->frame));
    adjustSize();
}

ctrlPopupWorkInfo::~ctrlPopupWorkInfo() = default;

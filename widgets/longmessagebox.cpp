#include "widgets/longmessagebox.h"

#include "ui_longmessagebox.h"

#include "core/trtext.h"

#include <QClipboard>
#include <QGuiApplication>

longMessageBox::longMessageBox(const QString &title, const QString &text, bool html, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::longMessageBox>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->ctrl_Copy->setText(trText(QStringLiteral("Copy")));
    ui->ctrl_Close->setText(trText(QStringLiteral("Close")));
    setWindowTitle(title);
    if (html)
        ui->textEdit->setHtml(text);
    else
        ui->textEdit->setPlainText(text);
    connect(ui->ctrl_Copy, &QPushButton::clicked, this, &longMessageBox::copyToClipboard);
    connect(ui->ctrl_Close, &QPushButton::clicked, this, &QWidget::close);
}

longMessageBox::~longMessageBox() = default;

void longMessageBox::copyToClipboard()
{
    QGuiApplication::clipboard()->setText(ui->textEdit->toPlainText());
}

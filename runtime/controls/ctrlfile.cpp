/*
 * Shows an attached file's name and follows what the user types; textEdited ignores setText, so
 * setName does not emit NameEdited.
 */
#include "runtime/controls/ctrlfile.h"

#include "ui_ctrlfile.h"

ctrlFile::ctrlFile(QWidget *parent, int sn, bool readOnly)
    : QWidget(parent)
    , sn(sn)
    , ui(std::make_unique<Ui::ctrlFile>())
{
    ui->setupUi(this);
    if (readOnly) {
        ui->obj_Add->hide();
        // Returning before the connections leaves a read-only control without either signal.
        return;
    }
    connect(ui->obj_Add, &QPushButton::clicked, this, &ctrlFile::Add);
    connect(ui->lineEdit, &QLineEdit::textEdited, this, &ctrlFile::nameEdited);
}

ctrlFile::~ctrlFile() = default;

void ctrlFile::setName(const QString &name, bool loaded)
{
    if (loaded)
        originalName = name;
    this->name = name;
    ui->lineEdit->setText(name);
}

void ctrlFile::nameEdited(const QString &name)
{
    this->name = name;
    emit NameEdited();
}

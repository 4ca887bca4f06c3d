#include "designer/modalname.h"

#include "ui_modalname.h"

#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/modalframe.h"
#include "formula/usefulfunctions.h"

#include <QKeySequence>

modalName::modalName(MainHost *mainWindow, const QStringList &names)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr), ui(std::make_unique<Ui::modalName>()),
      names(names)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 1);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    ui->label_Name->setText(trText(ui->label_Name->text()));
    ui->ctrl_Save->setText(trText(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(trText(ui->ctrl_Cancel->text()));

    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);

    connect(ui->editName, &QLineEdit::textEdited, this, &modalName::nameEdited);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalName::save);
}

modalName::~modalName() = default;

void modalName::setName(const QString &name, const QString &key)
{
    ui->editName->setText(name);
    ui->editName->setFocus();
    ui->editName->selectAll();
    this->key = key;
}

bool modalName::isOneName(const QString &name)
{
    return isOneFileName(name);
}

void modalName::nameEdited(const QString &name)
{
    const QString trimmed = name.trimmed();
    const bool invalid = trimmed.isEmpty() || names.contains(name) || !isOneName(trimmed);
    usefulFunctions::markInvalid(ui->editName, false);
    usefulFunctions::markInvalid(ui->editName, invalid);
}

void modalName::save()
{
    const QString name = ui->editName->text().trimmed();
    if (name.isEmpty() || names.contains(name) || !isOneName(name)) {
        usefulFunctions::markInvalid(ui->editName, false);
        usefulFunctions::markInvalid(ui->editName, true);
        ui->editName->setFocus();
        return;
    }
    accept();
    emit NewName(name, key);
}

#include "projects/modalimport.h"

#include "ui_modalimport.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "projects/projectrecords.h"

#include <QKeySequence>
#include <QRegularExpressionValidator>

modalImport::modalImport(MainHost *mainWindow, const QString &versionText, const QString &archiveBaseName,
                         const projectInfo &info, const QStringList &takenNames, const QString &archivePath)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr), ui(std::make_unique<Ui::modalImport>()),
      host(mainWindow), takenNames(takenNames), archivePath(archivePath), info(info)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    translate();

    // Unlike the export's name, a semicolon is allowed.
    ui->editName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^|<>=\"&:*?\\\\/]+")), ui->editName));
    connect(ui->editName, &QLineEdit::textChanged, this, &modalImport::nameChanged);

    ui->editName->setText(info.name.isEmpty() ? archiveBaseName : info.name);
    ui->editName->setCursorPosition(0);
    ui->plainTextRemarks->setPlainText(info.remark);
    ui->editVekoVersion->setText(versionText);

    usefulFunctions *functions = usefulFunctions::instance();
    if (functions)
        ui->tabWidget->setIconSize(functions->iconSize());
    usefulFunctions::addClickShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Enter));
    usefulFunctions::addClickShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Return));

    ui->ctrl_Ok->setIcon(QIcon(Str::okIcon()));
    ui->ctrl_Ok->setProperty("iconSource", Str::okIcon());
    ui->ctrl_Cancel->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Cancel->setProperty("iconSource", Str::cancelIcon());
    if (functions)
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Ok, ui->ctrl_Cancel}, true);
    connect(ui->ctrl_Ok, &QAbstractButton::clicked, this, &modalImport::confirm);
    connect(ui->ctrl_Cancel, &QAbstractButton::clicked, this, &modalImport::cancel);
}

modalImport::~modalImport() = default;

void modalImport::translate()
{
    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    for (QLabel *label : {ui->labelName, ui->labelRemarks, ui->labelVekoVersion})
        label->setText(trText(label->text()));
    for (QToolButton *button : {ui->ctrl_Ok, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
}

void modalImport::nameChanged(const QString &name)
{
    const QString trimmed = name.trimmed();
    usefulFunctions::markInvalid(ui->editName, trimmed.isEmpty() || projectNameTaken(trimmed, takenNames));
}

void modalImport::confirm()
{
    const QString name = ui->editName->text().trimmed();
    if (name.isEmpty() || projectNameTaken(name, takenNames)) {
        refuseProjectName(this, ui->editName, !name.isEmpty(), host);
        return;
    }
    info.remark = ui->plainTextRemarks->toPlainText().trimmed();
    accept();
    emit ImportConfirm(name, info, archivePath);
}

void modalImport::cancel()
{
    emit ImportCancel();
    reject();
}

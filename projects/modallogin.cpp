#include "projects/modallogin.h"

#include "ui_modallogin.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"

#include <QKeySequence>

modalLogin::modalLogin(MainHost *mainWindow, const QString &projectName, const QString &login)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr), ui(std::make_unique<Ui::modalLogin>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 1);

    setWindowTitle(trText(QStringLiteral("Connection to server project")) + QStringLiteral(": ") + projectName);
    if (!login.isEmpty()) {
        ui->editLogin->setText(login);
        ui->editPassword->setFocus();
        ui->editPassword->setCursorPosition(0);
    }
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    for (QLabel *label : {ui->label_Name, ui->label_Pass})
        label->setText(trText(label->text()));
    for (QToolButton *button : {ui->ctrl_Ok, ui->ctrl_Cancel})
        button->setText(trText(button->text()));

    ui->ctrl_Ok->setIcon(QIcon(Str::okIcon()));
    ui->ctrl_Ok->setProperty("iconSource", Str::okIcon());
    ui->ctrl_Cancel->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Cancel->setProperty("iconSource", Str::cancelIcon());
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Ok, ui->ctrl_Cancel}, true);
    usefulFunctions::addClickShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Enter));
    usefulFunctions::addClickShortcut(ui->ctrl_Ok, QKeySequence(Qt::Key_Return));
    connect(ui->ctrl_Ok, &QAbstractButton::clicked, this, &modalLogin::enterClicked);
    connect(ui->ctrl_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

modalLogin::~modalLogin() = default;

void modalLogin::enterClicked()
{
    accept();
    // The password goes as typed: blanks may belong to it, as in the
    // connection dialog.
    emit Login(ui->editLogin->text().trimmed(), ui->editPassword->text());
}

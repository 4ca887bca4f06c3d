#include "projects/modalnewprojectconn.h"

#include "ui_modalnewprojectconn.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"

modalNewProjectConn::modalNewProjectConn(MainHost *mainWindow)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalNewProjectConn>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);

    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    for (QToolButton *button : {ui->toolProject, ui->toolConnection, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
    for (QLabel *label : {ui->label_Project_Description, ui->label_Conn_Description})
        label->setText(trText(label->text()));
    for (QLabel *label : {ui->label_Project_Header, ui->label_Conn_Header})
        label->setText(QStringLiteral("<b>") + trText(label->text()) + QStringLiteral("</b>"));

    usefulFunctions *functions = usefulFunctions::instance();
    if (functions) {
        ui->tabWidget->setIconSize(functions->iconSize());
        ui->toolProject->setIconSize(functions->iconSize());
        ui->toolConnection->setIconSize(functions->iconSize());
    }
    ui->ctrl_Cancel->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Cancel->setProperty("iconSource", Str::cancelIcon());
    if (functions)
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Cancel}, false);

    connect(ui->toolProject, &QAbstractButton::clicked, this, &modalNewProjectConn::btnProjectClicked);
    connect(ui->toolConnection, &QAbstractButton::clicked, this, &modalNewProjectConn::btnConnectionClicked);
    connect(ui->ctrl_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

modalNewProjectConn::~modalNewProjectConn() = default;

void modalNewProjectConn::btnProjectClicked()
{
    accept();
    emit NewProject();
}

void modalNewProjectConn::btnConnectionClicked()
{
    accept();
    emit NewConnection();
}

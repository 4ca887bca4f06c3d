/*
 * Collects the name, login, password and port of a server connection and emits them as one record.
 * A caller passes the names in use to the constructor, calls setConn as well when editing, and
 * gets SaveDbConn once the dialog was accepted. One name check serves twice: while typing it only
 * marks the field, on Save it stops the save. The port widgets sit on a removed tab but still feed
 * the record.
 */
#include "projects/modalremotebase.h"

#include "ui_modalremotebase.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"

#include <QKeySequence>

namespace {
const int fixedPortDefault = 3320;
} // namespace

modalRemoteBase::modalRemoteBase(MainHost *mainWindow, const QStringList &takenNames, bool edit)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalRemoteBase>()), host(mainWindow), takenNames(takenNames), edit(edit)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    // Runs while both tabs are still in place, as translate addresses them by index.
    translate();

    ui->editName->setFocus();
    ui->tabWidget->setCurrentIndex(0);
    // The port page stays hidden with its widgets: an edited connection keeps
    // its port, a new one gets 0.
    ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->tab_Connection));
    ui->tab_Connection->hide();

    ui->ctrl_Save->setIcon(QIcon(Str::okIcon()));
    ui->ctrl_Save->setProperty("iconSource", Str::okIcon());
    ui->ctrl_Cancel->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Cancel->setProperty("iconSource", Str::cancelIcon());
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Save, ui->ctrl_Cancel}, true);
    usefulFunctions::addClickShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
    usefulFunctions::addClickShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
    ui->ctrl_Save->setShortcut(QKeySequence::Save);

    connect(ui->editName, &QLineEdit::textEdited, this, &modalRemoteBase::nameTextEdited);
    connect(ui->radio_PortRandom, &QAbstractButton::clicked, this, &modalRemoteBase::portTypeChanged);
    connect(ui->radio_PortFixed, &QAbstractButton::clicked, this, &modalRemoteBase::portTypeChanged);
    connect(ui->ctrl_Save, &QAbstractButton::clicked, this, &modalRemoteBase::save);
    connect(ui->ctrl_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

modalRemoteBase::~modalRemoteBase() = default;

void modalRemoteBase::translate()
{
    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    ui->tabWidget->setTabText(1, trText(ui->tabWidget->tabText(1)));
    for (QLabel *label : {ui->labelName, ui->labelLogin, ui->labelPass, ui->labelConnect, ui->labelPortType,
                          ui->labelPortValue})
        label->setText(trText(label->text()));
    for (QToolButton *button : {ui->radio_PortRandom, ui->radio_PortFixed, ui->ctrl_Save, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
}

// The order matters: setChecked emits no clicked signal, so portTypeChanged is called by hand, and
// it overwrites the port value. The real port therefore goes in last: 5000 selects the fixed
// choice, the box jumps to 3320 and then to 5000.
void modalRemoteBase::setConn(const dbRemote &conn)
{
    ui->editName->setText(conn.name);
    ui->editLogin->setText(conn.login);
    ui->editPass->setText(conn.password);
    (conn.port == 0 ? ui->radio_PortRandom : ui->radio_PortFixed)->setChecked(true);
    portTypeChanged();
    ui->spinPortValue->setValue(conn.port);
    // With its own name still in the list, saving an edited connection without renaming it would
    // be refused as taken.
    const int own = takenNames.indexOf(conn.name);
    if (own >= 0)
        takenNames.removeAt(own);
    oldName = conn.name;
}

void modalRemoteBase::nameTextEdited(const QString &name)
{
    usefulFunctions::markInvalid(ui->editName, projectNameRefused(name, takenNames));
}

void modalRemoteBase::portTypeChanged()
{
    const bool specified = ui->radio_PortFixed->isChecked();
    ui->labelPortValue->setEnabled(specified);
    ui->spinPortValue->setEnabled(specified);
    // The minimum changes before the value: with 1 still as the lower limit, the box would turn
    // the 0 of the random choice into 1.
    ui->spinPortValue->setMinimum(specified ? 1 : 0);
    ui->spinPortValue->setValue(specified ? fixedPortDefault : 0);
}

void modalRemoteBase::save()
{
    // Trimmed before the check, so "Shop " is compared and saved as "Shop".
    const QString name = ui->editName->text().trimmed();
    if (projectNameRefused(name, takenNames)) {
        refuseProjectName(this, ui->editName, projectNameTaken(name, takenNames), host);
        return;
    }
    dbRemote conn;
    conn.name = name;
    conn.login = ui->editLogin->text().trimmed();
    // Blanks may belong to the password.
    conn.password = ui->editPass->text();
    conn.port = ui->radio_PortFixed->isChecked() ? ui->spinPortValue->value() : 0;
    // The dialog is destroyed only after this slot has returned, so edit and oldName are still
    // valid for the signal.
    accept();
    emit SaveDbConn(edit, oldName, conn);
}

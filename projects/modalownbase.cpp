/*
 * Edits the properties of one project, new or existing: name, records per page, archive period,
 * type and port. The constructor prepares the form; for an existing project setBase then fills it
 * and takes the project's own name off the list of taken ones. Saving checks the name and the page
 * size, closes the dialog and emits SaveDb with the collected values, leaving the storing to the
 * receiver.
 */
#include "projects/modalownbase.h"

#include "ui_modalownbase.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"

#include <QKeySequence>

namespace {
// Matches the item data of the archive box, which translate() sets to the row number. Reordering
// the rows in the form changes what this picks.
const int weekly = 2;
const int fixedPortDefault = 3320;
} // namespace

modalOwnBase::modalOwnBase(MainHost *mainWindow, const QStringList &takenNames, bool edit)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr), host(mainWindow),
      ui(std::make_unique<Ui::modalOwnBase>()),
      takenNames(takenNames), edit(edit)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    // Must run while both pages are still in the tab widget, since it reads their titles by
    // position 0 and 1.
    translate();

    ui->tab_General->adjustSize();
    ui->tabWidget->adjustSize();
    setMinimumHeight(ui->tabWidget->height());

    // The port page stays hidden with its widgets: an edited project keeps
    // its port, a new one gets 0.
    ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->tab_Connection));
    // removeTab does not delete the page, so setBase and save can go on using its port controls.
    ui->tab_Connection->hide();
    ui->tabWidget->setCurrentIndex(0);

    connect(ui->editName, &QLineEdit::textEdited, this, &modalOwnBase::nameEdited);
    connect(ui->radio_Local, &QAbstractButton::clicked, this, &modalOwnBase::typeChanged);
    connect(ui->radio_Server, &QAbstractButton::clicked, this, &modalOwnBase::typeChanged);
    connect(ui->radio_PortRandom, &QAbstractButton::clicked, this, &modalOwnBase::portTypeChanged);
    connect(ui->radio_PortFixed, &QAbstractButton::clicked, this, &modalOwnBase::portTypeChanged);
    connect(ui->ctrl_Save, &QAbstractButton::clicked, this, &modalOwnBase::save);
    connect(ui->ctrl_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    ui->ctrl_Save->setIcon(QIcon(Str::okIcon()));
    ui->ctrl_Save->setProperty("iconSource", Str::okIcon());
    ui->ctrl_Cancel->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Cancel->setProperty("iconSource", Str::cancelIcon());
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Save, ui->ctrl_Cancel}, true);
    usefulFunctions::addClickShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Enter));
    usefulFunctions::addClickShortcut(ui->ctrl_Save, QKeySequence(Qt::Key_Return));
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    ui->editName->setFocus();
    ui->labelServerComment->hide();
}

modalOwnBase::~modalOwnBase() = default;

void modalOwnBase::translate()
{
    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tab_General), trText(ui->tabWidget->tabText(0)));
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tab_Connection), trText(ui->tabWidget->tabText(1)));
    for (QLabel *label : {ui->labelName, ui->labelState, ui->labelPage, ui->labelRecords, ui->labelArchive,
                          ui->labelServerComment, ui->labelConnect, ui->labelPortType, ui->labelPortValue})
        label->setText(trText(label->text()));
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(ui->radio_Local),
                                    static_cast<QAbstractButton *>(ui->radio_Server),
                                    static_cast<QAbstractButton *>(ui->radio_PortRandom),
                                    static_cast<QAbstractButton *>(ui->radio_PortFixed),
                                    static_cast<QAbstractButton *>(ui->ctrl_Save),
                                    static_cast<QAbstractButton *>(ui->ctrl_Cancel)})
        button->setText(trText(button->text()));
    // The row number becomes the item data and thereby the stored archive value; typeChanged,
    // setBase and save all depend on it.
    for (int i = 0; i < ui->boxArchive->count(); ++i) {
        ui->boxArchive->setItemData(i, i);
        ui->boxArchive->setItemText(i, trText(ui->boxArchive->itemText(i)));
    }
}

// The order matters: a stored period "no" of a multi-user project survives
// the type switch.
void modalOwnBase::setBase(const dbOwn &base)
{
    ui->editName->setText(base.name);
    (base.type == 2 ? ui->radio_Server : ui->radio_Local)->setChecked(true);
    // setChecked does not emit clicked, so the slot is called by hand. It turns period 0 into
    // weekly for a server project, which is why the stored period is set after it.
    typeChanged();
    ui->spinPage->setValue(base.pageSize);
    const int archive = ui->boxArchive->findData(base.autoArchive);
    if (archive >= 0)
        ui->boxArchive->setCurrentIndex(archive);
    // Without this the project's unchanged name would count as taken and be refused on Save.
    const int own = takenNames.indexOf(base.name);
    if (own >= 0)
        takenNames.removeAt(own);
    oldName = base.name;
    (base.port == 0 ? ui->radio_PortRandom : ui->radio_PortFixed)->setChecked(true);
    // Sets the range and a default, so the stored port must follow. For port 4000 the minimum
    // becomes 1 and the value 3320, then 4000; for port 0 both are 0.
    portTypeChanged();
    ui->spinPortValue->setValue(base.port);
}

// Only marks the field while typing; save() repeats the check and does the refusing.
void modalOwnBase::nameEdited(const QString &name)
{
    usefulFunctions::markInvalid(ui->editName, projectNameRefused(name, takenNames));
}

// A server project starts with weekly archiving if none was chosen. The user may still set it back
// to 0 afterwards, and returning to local does not restore the former period.
void modalOwnBase::typeChanged()
{
    const bool server = ui->radio_Server->isChecked();
    if (server && ui->boxArchive->currentData().toInt() == 0)
        ui->boxArchive->setCurrentIndex(ui->boxArchive->findData(weekly));
    ui->labelServerComment->setVisible(server);
}

void modalOwnBase::portTypeChanged()
{
    const bool specified = ui->radio_PortFixed->isChecked();
    ui->labelPortValue->setEnabled(specified);
    ui->spinPortValue->setEnabled(specified);
    // The minimum goes first: with it still at 1, the 0 for a random port would be raised to 1.
    ui->spinPortValue->setMinimum(specified ? 1 : 0);
    ui->spinPortValue->setValue(specified ? fixedPortDefault : 0);
}

void modalOwnBase::save()
{
    const QString name = ui->editName->text().trimmed();
    if (projectNameRefused(name, takenNames)) {
        // The third argument tells a name already taken from one refused for another reason.
        refuseProjectName(this, ui->editName, projectNameTaken(name, takenNames), host);
        return;
    }
    // A number below the minimum is no value of the spin box: it would keep the old one.
    if (!ui->spinPage->hasAcceptableInput()) {
        if (host)
            host->messageBox(trText(QStringLiteral("The number of records on a page must be at least %1."))
                                 .arg(ui->spinPage->minimum()),
                             1, this);
        ui->spinPage->setFocus();
        ui->spinPage->selectAll();
        return;
    }
    dbOwn base;
    base.name = name;
    base.pageSize = ui->spinPage->value();
    base.autoArchive = ui->boxArchive->currentData().toInt();
    base.type = ui->radio_Server->isChecked() ? 2 : 1;
    // Port 0 stands for a random port, as setBase reads it.
    base.port = ui->radio_PortFixed->isChecked() ? ui->spinPortValue->value() : 0;
    // The dialog closes before the signal, so the receiver runs with it out of the way. Its
    // deletion is put off to the event loop, so the members passed here are still alive. Without a
    // setBase call oldName is empty.
    accept();
    emit SaveDb(edit, oldName, base);
}

#include "projects/modalembeddedobj.h"

#include "ui_modalembeddedobj.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/modalframe.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"

#include <QKeySequence>

modalEmbeddedObj::modalEmbeddedObj(MainHost *mainWindow, const QString &name)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalEmbeddedObj>()), host(mainWindow), dataSetName(name)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 1);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    ui->label_Name->setText(trText(ui->label_Name->text()));
    ui->ctrl_Ok->setText(trText(ui->ctrl_Ok->text()));
    ui->ctrl_Cancel->setText(trText(ui->ctrl_Cancel->text()));

    ui->editName->setText(name);
    nameEdited(name);

    modalFrame::styleButtons(ui->ctrl_Ok, Str::okIcon(), ui->ctrl_Cancel);
    ui->ctrl_Ok->setShortcut(QKeySequence::Save);

    connect(ui->editName, &QLineEdit::textEdited, this, &modalEmbeddedObj::nameEdited);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalEmbeddedObj::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalEmbeddedObj::~modalEmbeddedObj() = default;

void modalEmbeddedObj::nameEdited(const QString &name)
{
    ui->label_Comment->clear();
    if (name.trimmed().isEmpty()) {
        usefulFunctions::markInvalid(ui->editName, true);
        return;
    }
    // As typed: a trailing blank is another name until Add trims it.
    if (host && host->objByName(name, true)) {
        usefulFunctions::markWarning(ui->editName, true);
        ui->label_Comment->setText(
            trText(QStringLiteral("The object with this name exists. Only not existing records will be added.")));
        ui->label_Comment->adjustSize();
        return;
    }
    usefulFunctions::markInvalid(ui->editName, false);
    usefulFunctions::markWarning(ui->editName, false);
}

QString modalEmbeddedObj::structureMismatch() const
{
    const QString name = ui->editName->text().trimmed();
    omObject *dataSet = host ? host->embeddedObjects().value(dataSetName) : nullptr;
    if (!dataSet)
        return name;
    omObject *existing = host->objByName(name, true);
    for (omField *wanted : qAsConst(dataSet->fields)) {
        const omField *found = omObject::fieldByFullName(existing, wanted->name);
        if (!found || found->type != wanted->type)
            return wanted->name;
    }
    return QString();
}

void modalEmbeddedObj::save()
{
    const QString name = ui->editName->text().trimmed();
    if (name.isEmpty())
        return;
    if (host && host->objByName(name, true)) {
        const QString mismatch = structureMismatch();
        if (!mismatch.isEmpty()) {
            usefulFunctions::markInvalid(ui->editName, true);
            ui->label_Comment->setText(trText(QStringLiteral("Structure mismatch in object")) + Str::colon()
                                       + Str::newLine() + mismatch);
            ui->editName->setFocus();
            return;
        }
    }
    accept();
    emit AddObject(name);
}

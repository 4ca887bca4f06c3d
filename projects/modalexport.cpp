#include "projects/modalexport.h"

#include "ui_modalexport.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "widgets/interaction/interaction.h"
#include "widgets/messagebox.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpressionValidator>

namespace {
const QString archiveSuffix = QStringLiteral("vbase");
} // namespace

modalExport::modalExport(const QString &projectName, const projectInfo &info, MainHost *mainWindow)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr), ui(std::make_unique<Ui::modalExport>()),
      host(mainWindow), projectName(projectName), info(info)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    translate();
    usefulFunctions *functions = usefulFunctions::instance();
    if (functions)
        ui->tabWidget->setIconSize(functions->iconSize());
    ui->ctrl_Ok->setIcon(QIcon(Str::okIcon()));
    ui->ctrl_Ok->setProperty("iconSource", Str::okIcon());
    ui->ctrl_Cancel->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Cancel->setProperty("iconSource", Str::cancelIcon());
    if (functions)
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Ok, ui->ctrl_Cancel}, true);

    ui->editName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^|<>=\"&:;*?\\\\/]+")), ui->editName));
    connect(ui->editPath, &QLineEdit::textChanged, this, &modalExport::pathChanged);

    // A relative "./" start with no folder remembered yet.
    QString folder = host ? host->lastFolder() : QString();
    if (folder.isEmpty())
        folder = QStringLiteral(".");
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    ui->editPath->setText(folder + projectName + QLatin1Char('.') + archiveSuffix);
    ui->editPath->setCursorPosition(0);

    if (!info.name.isEmpty()) {
        ui->editName->setText(info.name);
        ui->plainTextRemarks->setPlainText(info.remark);
    } else {
        ui->editName->setText(projectName);
    }
    ui->editName->setCursorPosition(0);

    connect(ui->goto_Tree, &QAbstractButton::clicked, this, &modalExport::pathClicked);
    connect(ui->ctrl_Ok, &QAbstractButton::clicked, this, &modalExport::exportClicked);
    connect(ui->ctrl_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

modalExport::~modalExport() = default;

void modalExport::translate()
{
    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    for (QLabel *label : {ui->labelPath, ui->labelName, ui->labelFiles, ui->labelRemarks})
        label->setText(trText(label->text()));
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(ui->radio_FilesYes),
                                    static_cast<QAbstractButton *>(ui->radio_FilesNo),
                                    static_cast<QAbstractButton *>(ui->ctrl_Ok),
                                    static_cast<QAbstractButton *>(ui->ctrl_Cancel)})
        button->setText(trText(button->text()));
}

void modalExport::pathChanged(const QString &path)
{
    const QString trimmed = path.trimmed();
    usefulFunctions::markWarning(ui->editPath, trimmed.isEmpty() || QFileInfo(trimmed).isFile());
}

void modalExport::pathClicked()
{
    const QString chosen = Interaction::current().saveFileName(
        this, trText(QStringLiteral("Choose a file")), ui->editPath->text(),
        QStringLiteral("Veko project (*.%1)").arg(archiveSuffix), nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return;
    if (host)
        host->setLastFolder(QFileInfo(chosen).path());
    ui->editPath->setText(chosen);
    ui->editPath->setCursorPosition(0);
}

void modalExport::exportClicked()
{
    const QString name = ui->editName->text().trimmed();
    if (name.isEmpty())
        return;
    const QString path = ui->editPath->text();
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)
        && askQuestion(trText(QStringLiteral("Confirmation")), trText(QStringLiteral("Replace existing file?")),
                       trText(QStringLiteral("Replace")), trText(QStringLiteral("Cancel")), true, this)
               != QMessageBox::Yes)
        return;
    QString remark = ui->plainTextRemarks->toPlainText().trimmed();
    remark.remove(QLatin1Char('&'));

    projectInfo entered;
    entered.name = name;
    entered.path = path;
    entered.version = QStringLiteral("6.0");
    entered.remark = remark;
    emit Export(entered, ui->radio_FilesYes->isChecked());
    accept();
}

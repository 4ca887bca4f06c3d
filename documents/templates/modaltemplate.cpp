#include "documents/templates/modaltemplate.h"

#include "ui_modaltemplate.h"

#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/modalframe.h"
#include "formula/usefulfunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>

namespace {

struct typeChoice {
    QString text;
    QString icon;
    int datum;
};

} // namespace

modalTemplate::modalTemplate(MainHost *mainWindow, QString folder, QString sub)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr), ui(std::make_unique<Ui::modalTemplate>()),
      host(mainWindow), templatesFolder(std::move(folder)), subFolder(std::move(sub))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(host);
    setupSize(host ? host->dialogSize(objectName()) : QSize(), 1);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    ui->label_Name->setText(trText(ui->label_Name->text()));
    ui->label_Type->setText(trText(ui->label_Type->text()));
    ui->ctrl_Save->setText(trText(ui->ctrl_Save->text()));
    ui->ctrl_Cancel->setText(trText(ui->ctrl_Cancel->text()));

    const int side = int(0.8 * (host ? host->programFontMetrics().height() : fontMetrics().height()));
    ui->boxTemplateType->setIconSize(QSize(side, side));
    ui->editName->setFocus();
    ui->editName->selectAll();
    addTypes();

    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);
    connect(ui->editName, &QLineEdit::textEdited, this, &modalTemplate::nameEdited);
    connect(ui->boxTemplateType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalTemplate::templateTypeChanged);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalTemplate::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
}

modalTemplate::~modalTemplate() = default;

void modalTemplate::addTypes()
{
    if (!host)
        return;
    const int word = host->wordVersion();
    const int excel = host->excelVersion();
    const bool suite = host->officeSuiteInstalled();
    const bool libre = host->isLibreOffice();
    QList<typeChoice> choices;
    if (word > 11)
        choices.append({QStringLiteral("Microsoft Word"), QStringLiteral(":/img/img/doc/word2.png"), 2});
    else if (word > 0)
        choices.append({QStringLiteral("Microsoft Word"), QStringLiteral(":/img/img/doc/word1.png"), 1});
    if (excel > 11)
        choices.append({QStringLiteral("Microsoft Excel"), QStringLiteral(":/img/img/doc/excel2.png"), 4});
    else if (excel > 0)
        choices.append({QStringLiteral("Microsoft Excel"), QStringLiteral(":/img/img/doc/excel1.png"), 3});
    if (host->outlookVersion() > 0)
        choices.append({QStringLiteral("Microsoft Outlook"), QStringLiteral(":/img/img/doc/outlook2.png"), 7});
    if (suite) {
        const QString suiteName = libre ? QStringLiteral("LibreOffice") : QStringLiteral("OpenOffice");
        choices.append({suiteName + QStringLiteral(" Writer"), Str::templateIcon(QStringLiteral("ott"), libre), 5});
        choices.append({suiteName + QStringLiteral(" Calc"), Str::templateIcon(QStringLiteral("ots"), libre), 6});
    }
    for (const typeChoice &choice : qAsConst(choices))
        ui->boxTemplateType->addItem(QIcon(choice.icon), choice.text, choice.datum);
}

QString modalTemplate::extensionOf(int datum)
{
    static const char *const extensions[] = {".dot", ".dotx", ".xlt", ".xltx", ".ott", ".ots", ".oft"};
    if (datum < 1 || datum > 7)
        return QString();
    return QString::fromLatin1(extensions[datum - 1]);
}

Enums::TemplateType modalTemplate::typeOf(int datum)
{
    switch (datum) {
    case 1:
    case 2:
        return Enums::TT_Word;
    case 3:
    case 4:
        return Enums::TT_Excel;
    case 5:
        return Enums::TT_Writer;
    case 6:
        return Enums::TT_Calc;
    default:
        return Enums::TT_Outlook;
    }
}

void modalTemplate::edit(QString path)
{
    const QFileInfo file(path);
    ui->editName->setText(file.completeBaseName());
    ui->editName->selectAll();
    keptSuffix = file.suffix();
    // The greyed box names the file's own kind; none when no entry is of it.
    const int kind = Enums::templateKind(keptSuffix);
    int shown = -1;
    for (int i = 0; i < ui->boxTemplateType->count(); ++i) {
        if (int(typeOf(ui->boxTemplateType->itemData(i).toInt())) == kind) {
            shown = i;
            break;
        }
    }
    ui->boxTemplateType->setCurrentIndex(shown);
    ui->boxTemplateType->setEnabled(false);
}

void modalTemplate::nameEdited(QString name)
{
    const QString trimmed = name.trimmed();
    usefulFunctions::markInvalid(ui->editName, false);
    usefulFunctions::markInvalid(ui->editName, trimmed.isEmpty() || !isOneFileName(trimmed));
}

void modalTemplate::templateTypeChanged()
{
    ui->editName->setFocus();
}

void modalTemplate::refuseName()
{
    usefulFunctions::markInvalid(ui->editName, false);
    usefulFunctions::markInvalid(ui->editName, true);
    ui->editName->setFocus();
}

QString modalTemplate::targetFolder() const
{
    if (!host)
        return QString();
    const QString project = host->projectDir(host->currentProject(), true);
    const QString folder = templateFolderPath(project, templatesFolder, true);
    if (folder.isEmpty() || subFolder.isEmpty() || !isOneFileName(subFolder))
        return folder;
    // A sub-folder that is gone (or is no real folder) leaves the template
    // in the templates folder itself.
    const QFileInfo sub(QDir(folder).filePath(subFolder));
    return sub.isDir() && !sub.isSymLink() ? sub.absoluteFilePath() : folder;
}

void modalTemplate::save()
{
    // The name goes into a path: one plain file name, nothing that climbs
    // out of the folder.
    const QString name = ui->editName->text().trimmed();
    if (name.isEmpty() || !isOneFileName(name)) {
        refuseName();
        return;
    }
    const bool creating = ui->boxTemplateType->isEnabled();
    const int datum = ui->boxTemplateType->currentData().toInt();
    QString extension;
    if (creating) {
        if (ui->boxTemplateType->currentIndex() < 0)
            return;
        extension = extensionOf(datum);
        if (extension.isEmpty())
            return;
    } else {
        extension = QLatin1Char('.') + keptSuffix;
    }
    const QString folder = targetFolder();
    if (folder.isEmpty())
        return;
    const QString path = QDir(folder).filePath(name + extension);
    const QFileInfo target(path);
    if (target.absolutePath() != folder)
        return;
    if (target.exists() || target.isSymLink()) {
        if (host)
            host->messageBox(trText(QStringLiteral("Template with the same name already exists.")), 1);
        return;
    }
    accept();
    const QString native = QDir::toNativeSeparators(path);
    if (creating)
        emit CreateTemplate(typeOf(datum), native);
    else
        emit RenameTemplate(native);
}

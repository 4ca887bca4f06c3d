#include "app/modaldocuments.h"

#include "ui_modaldocuments.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/modalframe.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "widgets/panelprogress.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>

namespace {

const QString serverTimeFormat = QStringLiteral("yyyyMMddHHmmss");
// A fetched template carries the server's time; an hour off is a change of
// daylight-saving time, not a new template.
const qint64 daylightShift = 3600;

bool unusable(const QListWidgetItem *item)
{
    return item->foreground().color() == QColor(Qt::gray);
}

// Only a plain file of the folder itself goes, whatever links lead there.
void removeCached(const QFileInfo &file, const QString &canonicalFolder)
{
    if (file.isSymLink() || !file.isFile() || canonicalFolder.isEmpty())
        return;
    if (QFileInfo(file.canonicalFilePath()).path() != canonicalFolder)
        return;
    QFile cached(file.filePath());
    cached.setPermissions(cached.permissions() | QFileDevice::WriteOwner);
    cached.remove();
}

} // namespace

modalDocuments::modalDocuments(MainHost *mainWindow, omObject *obj, omForm *formDef)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalDocuments>()),
      host(mainWindow),
      form(formDef)
{
    ui->setupUi(this);
    setMainWindow(host);
    setupSize(host ? host->dialogSize(objectName()) : QSize(), 2);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    object = form ? (host ? host->objById(form->objId) : nullptr) : obj;
    progress = new panelProgress(this);
    progress->hide();
    setWindowTitle(trText(windowTitle()));
    ui->ctrl_Ok->setText(trText(ui->ctrl_Ok->text()));
    ui->ctrl_PrintSend->setText(trText(ui->ctrl_PrintSend->text()));
    ui->ctrl_Cancel->setText(trText(ui->ctrl_Cancel->text()));
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, &modalDocuments::slotFinished);
    // A form without its object has no templates to offer: the dialog shows
    // an empty list and can only be closed.
    if (!object)
        return;

    ownerId = form ? form->id : object->id;
    templateFolder = form ? form->fullName() : object->fullName();
    ui->tabWidget->setTabText(0, trText(QStringLiteral("Documents")) + QStringLiteral(" - ") + object->name);

    modalFrame::styleTabs(ui->tabWidget);
    const int side = int(0.8 * (host ? host->programFontMetrics().height() : fontMetrics().height()));
    ui->listDocuments->setIconSize(QSize(side, side));
    modalFrame::useListDelegate(ui->listDocuments);

    ui->ctrl_Ok->setIcon(QIcon(Str::okIcon()));
    ui->ctrl_Ok->setProperty("iconSource", Str::okIcon());
    ui->ctrl_PrintSend->setIcon(QIcon(QStringLiteral(":/ctrl/img/ctrl/print.png")));
    ui->ctrl_PrintSend->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/print.png"));
    ui->ctrl_Cancel->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Cancel->setProperty("iconSource", Str::cancelIcon());
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Ok, ui->ctrl_PrintSend, ui->ctrl_Cancel}, true);

    connect(ui->listDocuments, &QListWidget::itemSelectionChanged, this, &modalDocuments::listSelectionChanged);
    connect(ui->listDocuments, &QListWidget::itemDoubleClicked, this, [this] { makeDocument(false); });
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, [this] { makeDocument(false); });
    connect(ui->ctrl_PrintSend, &QToolButton::clicked, this, &modalDocuments::printOrSend);
}

modalDocuments::~modalDocuments() = default;

void modalDocuments::restoreSize()
{
    setupSize(host ? host->dialogSize(QStringLiteral("modalDocuments")) : QSize(), 2);
}

// --- listing

QStringList modalDocuments::usableFilters() const
{
    if (!host)
        return QStringList();
    return Enums::templateNameFilters(host->wordVersion(), host->excelVersion(), host->outlookVersion(),
                                      host->officeSuiteInstalled());
}

void modalDocuments::addItem(const QString &name, const QString &data, bool usable)
{
    const QFileInfo file(name);
    auto *item = new QListWidgetItem(file.completeBaseName(), ui->listDocuments);
    const QString icon = Str::templateIcon(file.suffix(), host && host->isLibreOffice());
    if (!icon.isEmpty())
        item->setIcon(QIcon(icon));
    item->setData(Qt::UserRole, data);
    if (!usable)
        item->setForeground(QColor(Qt::gray));
}

void modalDocuments::listed()
{
    usefulFunctions::styleListItems(ui->listDocuments);
    listSelectionChanged();
}

void modalDocuments::fillTemplates()
{
    ui->listDocuments->clear();
    ui->ctrl_Ok->setEnabled(false);
    ui->ctrl_PrintSend->setEnabled(false);
    if (!object || !host)
        return;
    const QString folder = templateFolderPath(host->projectDir(host->currentProject(), false), templateFolder, false);
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    if (!subDir.isEmpty() && (!isOneFileName(subDir) || !dir.cd(subDir)))
        return;
    const QStringList usable = usableFilters();
    QFileInfoList files = dir.entryInfoList(Enums::allTemplateNameFilters(), QDir::Files, QDir::NoSort);
    std::sort(files.begin(), files.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.fileName() < b.fileName(); });
    for (const QFileInfo &file : files)
        addItem(file.fileName(), file.absoluteFilePath(), QDir::match(usable, file.fileName()));
    listed();
}

void modalDocuments::refreshTemplates()
{
    ui->listDocuments->clear();
    ui->ctrl_Ok->setEnabled(false);
    ui->ctrl_PrintSend->setEnabled(false);
    if (!object)
        return;
    const QStringList usable = usableTemplates.values(subDir);
    QStringList names = serverTemplates.values(subDir);
    std::sort(names.begin(), names.end());
    for (const QString &name : names)
        addItem(name, name, usable.contains(name));
    listed();
}

// --- the server's list and the cache

void modalDocuments::handleTemplatesAnswer(const QByteArray &data)
{
    hideProgress();
    if (!object || !host)
        return;
    const QStringList parts = QString::fromUtf8(data).split(Str::sepParts());
    bool ok = false;
    if (parts.size() != 2 || parts.at(0).toInt(&ok, 10) != ownerId || !ok)
        return;
    const QStringList entries = parts.at(1).split(Str::sepList(), Qt::SkipEmptyParts);
    if (entries.isEmpty())
        return;
    const QString folder = templateFolderPath(host->projectDir(host->currentProject(), false), templateFolder, true);
    if (folder.isEmpty())
        return;
    readEntries(entries);
    // A project whose folder lies on this computer holds the templates
    // themselves, not a cache of them.
    if (!host->isAnyLocal())
        cleanCache(folder);
    refreshTemplates();
}

void modalDocuments::readEntries(const QStringList &entries)
{
    usableTemplates.clear();
    serverTemplates.clear();
    serverTimes.clear();
    const QStringList usable = usableFilters();
    for (const QString &entry : entries) {
        const QStringList fields = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (fields.size() < 2 || fields.size() > 3)
            continue;
        const QString name = fields.at(0);
        const QString sub = fields.value(2);
        // The names come from the server and become paths in the cache.
        if (!isOneFileName(name) || (!sub.isEmpty() && !isOneFileName(sub))
            || Enums::templateKind(QFileInfo(name).suffix()) == -1)
            continue;
        const Key key(sub, name);
        if (!serverTimes.contains(key)) {
            serverTemplates.insert(sub, name);
            if (QDir::match(usable, name))
                usableTemplates.insert(sub, name);
        }
        serverTimes.insert(key, fields.at(1));
    }
}

void modalDocuments::cleanCache(const QString &folder)
{
    cleanFolder(folder, QString());
    const QDir dir(folder);
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden)) {
        const QFileInfo subFolder(dir.filePath(sub));
        if (subFolder.isSymLink() || QFileInfo(subFolder.canonicalFilePath()).path() != canonical)
            continue;
        cleanFolder(subFolder.filePath(), sub);
    }
}

void modalDocuments::cleanFolder(const QString &folder, const QString &key)
{
    const QDir dir(folder);
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QFileInfoList files = dir.entryInfoList(Enums::allTemplateNameFilters(), QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        const auto listed = serverTimes.constFind(Key(key, file.fileName()));
        bool stale = listed == serverTimes.constEnd();
        if (!stale) {
            const QDateTime serverTime = QDateTime::fromString(*listed, serverTimeFormat);
            const qint64 apart = serverTime.isValid() ? qAbs(file.lastModified().secsTo(serverTime)) : 0;
            stale = apart != 0 && apart != daylightShift;
        }
        if (stale)
            removeCached(file, canonical);
    }
}

// --- choosing

void modalDocuments::listSelectionChanged()
{
    const QList<QListWidgetItem *> selected = ui->listDocuments->selectedItems();
    if (selected.isEmpty())
        return;
    const QListWidgetItem *item = selected.first();
    const bool enabled = !unusable(item);
    ui->ctrl_Ok->setEnabled(enabled);
    ui->ctrl_PrintSend->setEnabled(enabled);
    if (!enabled)
        return;
    const int kind = Enums::templateKind(QFileInfo(item->data(Qt::UserRole).toString()).suffix());
    ui->ctrl_PrintSend->setText(trText(kind == Enums::TT_Outlook ? QStringLiteral("Send") : QStringLiteral("Print")));
}

void modalDocuments::makeDocument(bool printOrSend)
{
    const QList<QListWidgetItem *> selected = ui->listDocuments->selectedItems();
    if (!object || selected.isEmpty() || !ui->ctrl_Ok->isEnabled())
        return;
    const QString data = selected.first()->data(Qt::UserRole).toString();
    if (host && host->templateDialog())
        host->moveProgressTo(this);
    else
        accept();
    const QString templateNameExt = host && host->isLocal() ? QFileInfo(data).fileName() : data;
    emit ExportToOffice(templateNameExt, printOrSend, subDir);
}

void modalDocuments::slotFinished(int result)
{
    Q_UNUSED(result)
    if (host && host->mainWidget())
        host->moveProgressTo(host->mainWidget());
}

// --- the busy overlay

void modalDocuments::showProgress(bool showCancel)
{
    modalFrame::showBusy(this, progress, showCancel);
}

void modalDocuments::hideProgress()
{
    modalFrame::hideBusy(this, progress);
}

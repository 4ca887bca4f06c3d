// The child-record list's files box: the files of the selected child record,
// or one entry per child record of a single-file object; thumbnails,
// downloads, opening, watching and deleting.
#include "runtime/sublists/avsublistsub.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "model/omobject.h"
#include "platform/filelauncher.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "runtime/sublists/sublistforms.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

namespace rules = recordFileRules;

namespace {

const char *const unknownIcon = ":/img/img/unknown_file.png";
const char *const noFileIcon = ":/img/img/nofile.png";
const char *const loadIcon = ":/img/img/load.png";
const int fieldRole = Qt::UserRole + 1; // the entry's file field

void removeFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    QFile::remove(path);
}

} // namespace

int avSublistSub::storageKind() const
{
    return mainWindow ? mainWindow->fileStorage() : 1;
}

QString avSublistSub::childFolder() const
{
    const QString files = rules::filesFolder(mainWindow);
    return files.isEmpty() || childObjId < 0 ? QString() : QDir(files).filePath(QString::number(childObjId));
}

QString avSublistSub::recordFolder(int recId) const
{
    return rules::folderOf(mainWindow, childObjId, recId);
}

QString avSublistSub::pathOf(const QListWidgetItem *item) const
{
    if (!rules::isUsableRow(item))
        return QString();
    return rules::pathIn(recordFolder(item->data(Qt::UserRole).toInt()), item->text());
}

void avSublistSub::makeFilesMenu()
{
    fileWatcher = new QFileSystemWatcher(this);
    connect(fileWatcher, &QFileSystemWatcher::fileChanged, this, &avSublist::FileChanged);
    fileMenu = new ContextMenu(this, true);
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    const QIcon cancel(QStringLiteral(":/tool/img/tool/cancel.png"));
    if (singleFileOnly) {
        // Deleting the entry deletes the child record it stands for.
        QAction *remove = fileMenu->addAction(cancel, trText(QStringLiteral("Delete")), this, &avSublistSub::deleteOne);
        remove->setObjectName(QStringLiteral("actionDelete"));
        remove->setShortcut(QKeySequence::Delete);
        connect(ui->listFiles, &QListWidget::itemSelectionChanged, this, &avSublistSub::singleFileSelectionChanged);
    }
    QAction *open = fileMenu->addAction(trText(QStringLiteral("Open")), this, &avSublistSub::openFileClicked);
    open->setObjectName(QStringLiteral("actionOpen"));
    fileMenu->setDefaultAction(open);
    fileMenu->addAction(trText(QStringLiteral("Open with...")), this, &avSublistSub::openFileWith)
        ->setObjectName(QStringLiteral("actionOpenWith"));
    if (!singleFileOnly)
        fileMenu->addAction(cancel, trText(QStringLiteral("Delete")), this, &avSublistSub::deleteFile)
            ->setObjectName(QStringLiteral("actionDeleteFile"));
    fileMenu->addAction(trText(QStringLiteral("Location")), this, &avSublistSub::openFileLocation)
        ->setObjectName(QStringLiteral("actionLocation"));
}

// --- collecting and showing

void avSublistSub::readFiles(const QStringList &rows)
{
    for (const QString &row : rows) {
        const QStringList cells = row.split(Str::sepPair());
        const int expected = singleFileOnly ? 1 + fileColumns.size() : expectedCells();
        bool number = false;
        const int recId = cells.size() == expected ? cells.first().toInt(&number) : -1;
        if (!number)
            continue;
        for (int i = 0; i < fileColumns.size(); ++i) {
            const Pair &file = fileColumns.at(i);
            if (!omObject::fieldById(childObject, file.first))
                continue;
            const int cell = 1 + (singleFileOnly ? i : file.second);
            // Kept in field order: a multi-map gives a key's values newest first.
            recordFiles.insert(recId, qMakePair(file.first, cells.at(cell)));
        }
    }
}

void avSublistSub::showRecordFiles(int recId, bool all)
{
    if (recordFiles.isEmpty())
        return;
    const QString folder = childFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    ui->listFiles->clear();
    QStringList queued;
    listFileEntries(recId, all, true, &queued);
    sortFiles();
    const int kind = storageKind();
    if (kind == 1 && mainWindow && mainWindow->isLocal())
        return;
    if (kind == 1 || kind == 2) {
        if (!queued.isEmpty())
            emit DownloadFiles(queued, true);
        else
            fillFiles();
    }
}

void avSublistSub::listFileEntries(int recId, bool all, bool download, QStringList *queued)
{
    const int kind = storageKind();
    const bool local = mainWindow && mainWindow->isLocal();
    const QStringList suffixes = rules::imageSuffixes();
    const QList<int> records = recordFiles.uniqueKeys();
    for (int record : records) {
        QList<QPair<int, QString>> files = recordFiles.values(record);
        std::reverse(files.begin(), files.end());
        const QString folder = recordFolder(record);
        const bool folderThere = !folder.isEmpty() && QDir(folder).exists();
        if (!download && !folderThere)
            return;
        for (const QPair<int, QString> &file : qAsConst(files)) {
            const int fieldId = file.first;
            const QString &name = file.second;
            const bool safe = rules::isSafeName(name);
            const bool image = safe && rules::isImage(name.toLower(), suffixes);
            if (!folderThere) {
                if (image) {
                    queued->append(rules::downloadEntry(childObjId, record, name));
                    continue;
                }
                if (!name.contains(QLatin1Char('.')))
                    continue;
            }
            if (record != recId && !all)
                continue;
            const int position = fileFieldIds.indexOf(fieldId);
            if (position < 0)
                return;
            auto *item = new QListWidgetItem;
            item->setData(Qt::UserRole, record);
            item->setData(fieldRole, fieldId);
            const int row = all ? ui->listFiles->count() : position;
            if (name.isEmpty()) {
                ui->listFiles->insertItem(row, item);
                continue;
            }
            item->setText(name);
            item->setToolTip(name);
            if (!safe) {
                // Shown but unavailable: nothing is opened, deleted or asked for.
                item->setFlags(Qt::NoItemFlags);
                item->setIcon(QIcon(QString::fromLatin1(unknownIcon)));
                ui->listFiles->insertItem(row, item);
                continue;
            }
            const QString thumb = folderThere ? rules::pathIn(folder, rules::thumbnailName(name)) : QString();
            if (folderThere && QFileInfo::exists(thumb) && QFileInfo(thumb).size() == 0)
                removeFile(thumb);
            if (!image) {
                item->setIcon(rules::typeIcon(rules::suffixOf(name)));
            } else if (!download) {
                item->setIcon(QIcon(QFileInfo::exists(thumb) ? thumb : QString::fromLatin1(noFileIcon)));
            } else if (kind == 1 && local) {
                const QString source = rules::pathIn(folder, name);
                if (!thumb.isEmpty() && !QFileInfo::exists(thumb) && QFileInfo::exists(source))
                    rules::makeThumbnail(source, thumb);
                item->setIcon(QIcon(QFileInfo::exists(thumb) ? thumb : QString::fromLatin1(noFileIcon)));
            } else if (kind == 1 || kind == 2) {
                if (QFileInfo::exists(thumb)) {
                    item->setIcon(QIcon(thumb));
                } else {
                    item->setIcon(QIcon(QString::fromLatin1(loadIcon)));
                    queued->append(rules::downloadEntry(childObjId, record, name));
                }
            } else {
                delete item;
                continue;
            }
            ui->listFiles->insertItem(row, item);
        }
    }
}

void avSublistSub::sortFiles()
{
    if (childObject && childObject->sortField != -1)
        ui->listFiles->sortItems(childObject->sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void avSublistSub::fillFiles()
{
    if (singleFileOnly) {
        ui->listFiles->clear();
        listFileEntries(-1, true, false, nullptr);
        sortFiles();
        return;
    }
    const QString folder = recordFolder(currentRecId);
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    const QStringList suffixes = rules::imageSuffixes();
    QList<QPair<int, QString>> files = recordFiles.values(currentRecId);
    std::reverse(files.begin(), files.end());
    for (const QPair<int, QString> &file : qAsConst(files)) {
        if (file.second.isEmpty())
            continue;
        if (!fileFieldIds.contains(file.first))
            break;
        if (!rules::isSafeName(file.second) || !rules::isImage(file.second.toLower(), suffixes))
            continue;
        const QString thumb = rules::pathIn(folder, rules::thumbnailName(file.second));
        const QIcon icon(QFileInfo::exists(thumb) ? thumb : QString::fromLatin1(noFileIcon));
        for (int row = 0; row < ui->listFiles->count(); ++row) {
            QListWidgetItem *item = ui->listFiles->item(row);
            if (item->text() == file.second && item->data(fieldRole).toInt() == file.first)
                item->setIcon(icon);
        }
    }
    ui->listFiles->doItemsLayout();
}

// --- actions

QListWidgetItem *avSublistSub::selectedFile() const
{
    const QList<QListWidgetItem *> selected = ui->listFiles->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void avSublistSub::singleFileSelectionChanged()
{
    QListWidgetItem *item = selectedFile();
    currentRecId = item ? item->data(Qt::UserRole).toInt() : -1;
}

void avSublistSub::fileContextMenu(QPoint pos)
{
    QListWidgetItem *item = ui->listFiles->itemAt(pos);
    if (!item)
        return;
    if (mainWindow && mainWindow->isLocal()) {
        const QString path = pathOf(item);
        if (path.isEmpty() || !QFileInfo::exists(path))
            return;
    }
    // The actions take the selected entry: the one under the pointer.
    ui->listFiles->setCurrentItem(item);
    fileMenu->popup(ui->listFiles->viewport()->mapToGlobal(pos));
}

void avSublistSub::fileDoubleClicked(QListWidgetItem *item)
{
    if (!rules::isUsableRow(item))
        return;
    fileToOpen = item->text();
    openWithDefault = true;
    fileRecId = item->data(Qt::UserRole).toInt();
    const QString objectFolder = childFolder();
    if (objectFolder.isEmpty() || !QDir(objectFolder).exists())
        return;
    const QString path = pathOf(item);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)) {
        if (storageKind() == 1 && mainWindow && mainWindow->isAnyLocal()) {
            openFile(path);
            return;
        }
        // The copy here may be stale: the stored one is asked for anew.
        removeFile(path);
    }
    requestOneFile();
}

void avSublistSub::openFileClicked()
{
    if (QListWidgetItem *item = selectedFile())
        fileDoubleClicked(item);
}

void avSublistSub::openFile(QString filePath)
{
    if (rules::mayOpen(mainWindow, filePath, this))
        fileLauncher::current()->openDefault(QDir::toNativeSeparators(filePath));
}

void avSublistSub::requestOneFile()
{
    emit DownloadFiles({rules::downloadEntry(childObjId, fileRecId, fileToOpen)}, false);
}

void avSublistSub::openWith(const QString &path)
{
    rules::openWith(mainWindow, path, this);
}

void avSublistSub::openFileWith()
{
    QListWidgetItem *item = selectedFile();
    const QString path = pathOf(item);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)) {
        openWith(path);
        if (!(storageKind() == 1 && mainWindow && mainWindow->isAnyLocal()) && !fileWatcher->files().contains(path))
            fileWatcher->addPath(path);
        return;
    }
    fileToOpen = item->text();
    openWithDefault = false;
    fileRecId = item->data(Qt::UserRole).toInt();
    requestOneFile();
}

void avSublistSub::openFileReady()
{
    const QString path = rules::pathIn(recordFolder(fileRecId), fileToOpen);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (openWithDefault)
        openFile(path);
    else
        openWith(path);
    if (storageKind() == 1 && mainWindow && mainWindow->isAnyLocal())
        return;
    watchAfterOpen = path;
    QTimer::singleShot(2000, this, &avSublistSub::delayAddFileWatch);
}

void avSublistSub::delayAddFileWatch()
{
    if (watchAfterOpen.isEmpty() || !QFileInfo::exists(watchAfterOpen))
        return;
    if (!fileWatcher->files().contains(watchAfterOpen))
        fileWatcher->addPath(watchAfterOpen);
}

void avSublistSub::openFileLocation()
{
    QListWidgetItem *item = selectedFile();
    if (!item)
        return;
    const QString folder = recordFolder(item->data(Qt::UserRole).toInt());
    if (!folder.isEmpty() && QDir(folder).exists())
        fileLauncher::current()->openFolder(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

void avSublistSub::deleteFile()
{
    QListWidgetItem *item = selectedFile();
    if (!rules::isUsableRow(item) || !mainWindow)
        return;
    const QString name = item->text();
    const QString text = trText(QStringLiteral("Delete <b>%1</b>?")).arg(name.toHtmlEscaped());
    if (mainWindow->question(trText(QStringLiteral("File deletion")), text, trText(QStringLiteral("Yes")),
                             trText(QStringLiteral("No")), false, this)
        != QMessageBox::Yes)
        return;
    const int fieldId = item->data(fieldRole).toInt();
    currentFileFid = fileFieldIds.contains(fieldId) ? fieldId : -1;
    if (currentFileFid == -1)
        return;
    const int recId = item->data(Qt::UserRole).toInt();
    const QString objectFolder = childFolder();
    const QString folder = recordFolder(recId);
    if (objectFolder.isEmpty() || !QDir(objectFolder).exists() || folder.isEmpty() || !QDir(folder).exists())
        return;
    usefulFunctions::recycleExistingFile(rules::pathIn(folder, name));
    removeFile(rules::pathIn(folder, rules::thumbnailName(name)));
    delete item;
    if (storageKind() == 1)
        emit DelFile(childObjId, recId, currentFileFid, name);
    else if (storageKind() == 2)
        emit YandexDelete(childObjId, recId, currentFileFid, name);
}

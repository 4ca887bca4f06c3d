// The detail card's files lists: rows per file field, thumbnails, opening,
// watching, deleting and renaming a record's attached files.
#include "runtime/detail/areadetail.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "platform/filelauncher.h"
#include "runtime/detail/detaildialogs.h"
#include "runtime/detail/recordfilerules.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

namespace rules = recordFileRules;

namespace {
const char *const unknownIcon = ":/img/img/unknown_file.png";
const char *const noFileIcon = ":/img/img/nofile.png";
const char *const loadIcon = ":/img/img/load.png";

// The shared helper serves the icon from its cache; without an instance the static lookup does the
// work. A null pixmap falls back to the unknown-file icon, so a row with a name always gets an
// icon.
QIcon typeIcon(const QString &suffix)
{
    usefulFunctions *helpers = usefulFunctions::instance();
    const QPixmap pixmap = helpers ? helpers->cachedFileTypeIcon(suffix) : usefulFunctions::fileTypeIcon(suffix);
    return pixmap.isNull() ? QIcon(QString::fromLatin1(unknownIcon)) : QIcon(pixmap);
}

// Gate for the row actions: it refuses a missing item, the empty placeholder row of a field
// without a file, and a row whose flags were cleared because its name was rejected.
bool usable(const QListWidgetItem *item)
{
    return item && (item->flags() & Qt::ItemIsEnabled) && !item->text().isEmpty();
}
} // namespace

int areaDetail::storageKind() const
{
    // Without a host the kind counts as 1, but ownLocalFiles() still answers false then, because
    // it asks for the host as well.
    return mainWindow ? mainWindow->fileStorage() : 1;
}

// True when the files are worked on in place. When false, double-clicking requests a download even
// if a copy exists, and an opened copy is watched so that its changes get reported.
bool areaDetail::ownLocalFiles() const
{
    return storageKind() == 1 && mainWindow && mainWindow->isAnyLocal();
}

QString areaDetail::recordFolder() const
{
    return rules::folderOf(mainWindow, objId, recId);
}

void areaDetail::makeFilesMenu()
{
    // The watcher has to exist before watchFile() or fileChanged() runs, as neither checks it for
    // null. The menu actions carry no item: they rely on activeFilesList, which fileContextMenu()
    // sets before the menu pops up.
    fileWatcher = new QFileSystemWatcher(this);
    connect(fileWatcher, &QFileSystemWatcher::fileChanged, this, &areaDetail::fileChanged);
    filesMenu = new ContextMenu(this, true);
    filesMenu->setObjectName(QStringLiteral("filesMenu"));
    QAction *open = filesMenu->addAction(trText(QStringLiteral("Open")), this, &areaDetail::openFileClicked);
    filesMenu->setDefaultAction(open);
    filesMenu->addAction(trText(QStringLiteral("Open with...")), this, &areaDetail::openFileWith);
    filesMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")), trText(QStringLiteral("Delete")), this,
                         &areaDetail::deleteFile);
    filesMenu->addAction(trText(QStringLiteral("Location")), this, &areaDetail::openFileLocation);
}

// A field's position in its tab's id list is also its row in that tab's files list. If fields 14
// and 20 are registered for tab 0, they own rows 0 and 1. Without a host or available files
// nothing is registered, so no list is made.
void areaDetail::registerFileField(omField *field, int tabIndex)
{
    if (!mainWindow || !mainWindow->filesAvailable())
        return;
    fileFieldIds << field->id;
    QList<int> &ids = fileFieldsByTab[tabIndex];
    // Tested before the id is appended, so the list widget is created just once per tab, with its
    // first file field.
    if (ids.isEmpty())
        tabParts(tabIndex + 1).files->addWidget(createFilesList(tabIndex), 1);
    ids << field->id;
}

QListWidget *areaDetail::createFilesList(int tabIndex)
{
    auto *list = new QListWidget(this);
    list->setObjectName(QStringLiteral("ctrlFile_%1").arg(tabIndex));
    // The shared helper sets up the list when there is one; otherwise the basics are set here. The
    // custom context menu policy is needed for customContextMenuRequested to be emitted at all.
    if (usefulFunctions *helpers = usefulFunctions::instance()) {
        helpers->setupToolbox(list);
    } else {
        list->setViewMode(QListView::IconMode);
        list->setIconSize(QSize(94, 94));
        list->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    connect(list, &QListWidget::customContextMenuRequested, this, &areaDetail::fileContextMenu);
    connect(list, &QListWidget::itemDoubleClicked, this, &areaDetail::fileDoubleClicked);
    filesLists.insert(tabIndex, list);
    return list;
}

// Drops the rows but keeps the lists and the field registration. listRecordFiles() inserts without
// clearing, so this has to come first when a record is listed again.
void areaDetail::clearFileLists()
{
    for (QListWidget *list : qAsConst(filesLists))
        list->clear();
}

// Turns a row back into its field through the registration order: with fields 14 and 20 on a tab,
// row 1 gives 20. Both outputs start at -1, and a row beyond the registered fields returns false.
bool areaDetail::locateRow(QListWidgetItem *item, int &tabIndex, int &fieldId) const
{
    tabIndex = -1;
    fieldId = -1;
    if (!item || !item->listWidget())
        return false;
    const int row = item->listWidget()->row(item);
    tabIndex = filesLists.key(item->listWidget(), -1);
    if (row < 0 || tabIndex < 0)
        return false;
    fieldId = fileFieldsByTab.value(tabIndex).value(row, -1);
    return fieldId >= 0;
}

// The reverse of locateRow(): field 20 in a tab registered as 14, 20 gives that tab's list and row
// 1. A field registered on no tab gives null and row -1.
QListWidget *areaDetail::filesListOf(int fieldId, int &row) const
{
    for (auto it = fileFieldsByTab.cbegin(); it != fileFieldsByTab.cend(); ++it) {
        row = it.value().indexOf(fieldId);
        if (row >= 0)
            return filesLists.value(it.key());
    }
    row = -1;
    return nullptr;
}

QListWidgetItem *areaDetail::selectedFileRow() const
{
    if (!activeFilesList)
        return nullptr;
    const QList<QListWidgetItem *> selected = activeFilesList->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Builds one row per entry of recordFiles. Other files get a type icon; images get their
// thumbnail, made here for local storage, or a placeholder until the missing thumbnails have been
// requested.
void areaDetail::listRecordFiles()
{
    if (recordFiles.isEmpty())
        return;
    const QString folder = recordFolder();
    // The folder is created if needed, since thumbnails are written into it.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    const int kind = storageKind();
    const bool local = mainWindow->isAnyLocal();
    const QStringList suffixes = rules::imageSuffixes();
    QStringList entries;
    QList<int> ids = recordFiles.keys();
    // insertItem() appends when the index is past the end, so visiting rows as 2, 1, 0 would leave
    // them as 0, 2, 1. Sorting makes the order of visits fixed.
    std::sort(ids.begin(), ids.end());
    for (int fieldId : qAsConst(ids)) {
        int row = -1;
        QListWidget *list = filesListOf(fieldId, row);
        if (!list)
            return;
        const QString name = recordFiles.value(fieldId);
        // A field without a file still takes a row; otherwise the rows after it would move up and
        // locateRow() would name the wrong field.
        if (name.isEmpty()) {
            list->insertItem(row, new QListWidgetItem());
            continue;
        }
        auto *item = new QListWidgetItem();
        item->setText(name);
        item->setToolTip(name);
        if (!rules::isSafeName(name)) {
            // Shown but unavailable: nothing is opened, deleted or sent for it.
            item->setFlags(Qt::NoItemFlags);
            item->setIcon(QIcon(QString::fromLatin1(unknownIcon)));
            list->insertItem(row, item);
            continue;
        }
        if (!rules::isImage(name, suffixes)) {
            item->setIcon(typeIcon(rules::suffixOf(name)));
        } else if (kind == 1 && local) {
            const QString source = rules::pathIn(folder, name);
            const QString thumb = rules::pathIn(folder, rules::thumbnailName(name));
            // The thumbnail is made once and reused afterwards. If there is no source, or making
            // it fails, the next line shows the no-file icon instead.
            if (!QFileInfo::exists(thumb) && QFileInfo::exists(source))
                usefulFunctions::makeThumbnail(source, thumb, rules::suffixOf(thumb).toLatin1().constData(), 75);
            item->setIcon(QIcon(QFileInfo::exists(thumb) ? thumb : QString::fromLatin1(noFileIcon)));
            item->setData(Qt::UserRole, recId);
        } else if (kind == 1 || kind == 2) {
            // Only missing thumbnails join the request. One already on disk gets a placeholder
            // here, and fillFiles() puts the real picture in.
            if (!QFileInfo::exists(rules::pathIn(folder, rules::thumbnailName(name)))) {
                entries << rules::downloadEntry(objId, recId, name);
                item->setIcon(QIcon(QString::fromLatin1(loadIcon)));
            } else {
                item->setIcon(QIcon(QString::fromLatin1(noFileIcon)));
            }
        } else {
            delete item;
            continue;
        }
        list->insertItem(row, item);
    }
    if (kind == 1 && local)
        return;
    // All missing thumbnails go out in a single request. With nothing to fetch, the icons can be
    // filled in at once.
    if (kind == 1 || kind == 2) {
        if (!entries.isEmpty())
            emit DownloadFiles(entries, true);
        else
            fillFiles();
    }
}

// Replaces the icons of image rows with the thumbnails now on disk and leaves the rows themselves
// alone. Unlike listRecordFiles() it does not create the folder: without one there is nothing to
// show.
void areaDetail::fillFiles()
{
    const QString folder = recordFolder();
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    const QStringList suffixes = rules::imageSuffixes();
    QList<int> ids = recordFiles.keys();
    std::sort(ids.begin(), ids.end());
    for (int fieldId : qAsConst(ids)) {
        const QString name = recordFiles.value(fieldId);
        if (name.isEmpty())
            continue;
        int fieldRow = -1;
        QListWidget *list = filesListOf(fieldId, fieldRow);
        if (!list)
            return;
        if (!rules::isSafeName(name) || !rules::isImage(name, suffixes))
            continue;
        const QString thumb = rules::pathIn(folder, rules::thumbnailName(name));
        const QIcon icon(QFileInfo::exists(thumb) ? thumb : QString::fromLatin1(noFileIcon));
        // Rows are matched by name, so two fields of a tab holding the same file name both get the
        // icon.
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text() == name)
                list->item(row)->setIcon(icon);
        // Growing the list by one pixel and restoring it makes the view lay out its items again
        // for the new icons; the final size is unchanged.
        const QSize size = list->size();
        list->resize(size.width() + 1, size.height());
        list->resize(size);
    }
}

// Has to run as a slot, because sender() tells which tab's list was clicked. That list becomes the
// active one even when the click hits no usable row.
void areaDetail::fileContextMenu(const QPoint &pos)
{
    auto *list = qobject_cast<QListWidget *>(sender());
    if (!list)
        return;
    activeFilesList = list;
    QListWidgetItem *item = list->itemAt(pos);
    if (!usable(item))
        return;
    // On a local host a file missing from the folder gets no menu. Elsewhere it may simply not
    // have been downloaded yet, so the menu still opens.
    if (mainWindow && mainWindow->isAnyLocal()) {
        const QString path = rules::pathIn(recordFolder(), item->text());
        if (path.isEmpty() || !QFileInfo::exists(path))
            return;
    }
    // The actions take the selected row: the one under the pointer.
    list->setCurrentItem(item);
    filesMenu->popup(list->viewport()->mapToGlobal(pos));
}

void areaDetail::fileDoubleClicked(QListWidgetItem *item)
{
    if (!usable(item))
        return;
    // fileToOpen and openWithDefault outlive this call: if a download is needed, openFileReady()
    // reads them to know what to open and how.
    fileToOpen = rules::nameToOpen(item->text());
    openWithDefault = true;
    const QString path = rules::pathIn(recordFolder(), fileToOpen);
    if (path.isEmpty())
        return;
    // An existing copy is opened directly only when the files are the card's own. Otherwise it is
    // requested again, so an older copy is not opened in its place.
    if (QFileInfo::exists(path) && ownLocalFiles()) {
        if (rules::mayOpen(mainWindow, path, this))
            fileLauncher::current()->openDefault(QDir::toNativeSeparators(path));
        return;
    }
    requestFileDownload();
}

void areaDetail::openFileClicked()
{
    if (QListWidgetItem *item = selectedFileRow())
        fileDoubleClicked(item);
}

// Sends the name in fileToOpen, so callers set that and openWithDefault first.
void areaDetail::requestFileDownload()
{
    emit DownloadFiles({rules::downloadEntry(objId, recId, fileToOpen)}, false);
}

void areaDetail::openWith(const QString &path)
{
    rules::openWith(mainWindow, path, this);
}

void areaDetail::openFileWith()
{
    QListWidgetItem *item = selectedFileRow();
    if (!usable(item))
        return;
    const QString path = rules::pathIn(recordFolder(), item->text());
    if (path.isEmpty())
        return;
    // Unlike a double click, this uses a copy already on disk without a new download. Only a
    // missing file is requested, with openWithDefault false so that openFileReady() continues with
    // the program choice.
    if (QFileInfo::exists(path)) {
        openWith(path);
        if (!ownLocalFiles())
            watchFile(path, recId);
        return;
    }
    fileToOpen = item->text();
    openWithDefault = false;
    requestFileDownload();
}

// Second half of an opening that needed a download. If the file is not in the folder, nothing is
// opened or watched.
void areaDetail::openFileReady()
{
    const QString path = rules::pathIn(recordFolder(), fileToOpen);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (openWithDefault) {
        if (!rules::mayOpen(mainWindow, path, this))
            return;
        fileLauncher::current()->openDefault(QDir::toNativeSeparators(path));
    } else {
        openWith(path);
    }
    if (ownLocalFiles())
        return;
    // Watched from the folder it was opened from, whatever the card shows then.
    pathToWatch = path;
    recordToWatch = recId;
    // The watch begins 2000 ms after the opening, so changes in that time are not reported. With
    // the card as context, the timer does nothing once the card is destroyed.
    QTimer::singleShot(2000, this, &areaDetail::delayAddFileWatch);
}

void areaDetail::delayAddFileWatch()
{
    // The file may have been removed during the delay.
    if (pathToWatch.isEmpty() || !QFileInfo::exists(pathToWatch))
        return;
    watchFile(pathToWatch, recordToWatch);
}

// The record is stored even if the path is watched already, so the latest one wins. fileChanged()
// looks it up by the same path string.
void areaDetail::watchFile(const QString &path, int record)
{
    watchedRecords.insert(path, record);
    if (!fileWatcher->files().contains(path))
        fileWatcher->addPath(path);
}

// A removed file is reported too, but not watched again. A path without a stored record is
// reported for the record shown now.
void areaDetail::fileChanged(const QString &fileName)
{
    // The record whose folder holds the file, not the one shown now.
    emit FileChanged(fileName, watchedRecords.value(fileName, recId));
    // Editors that save by replacing the file end the watch.
    if (QFileInfo::exists(fileName) && !fileWatcher->files().contains(fileName))
        fileWatcher->addPath(fileName);
}

// Opens the record's folder and needs no selected row, just a list that was activated by a right
// click.
void areaDetail::openFileLocation()
{
    if (!activeFilesList)
        return;
    const QString folder = recordFolder();
    if (!folder.isEmpty() && QDir(folder).exists())
        fileLauncher::current()->openFolder(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

void areaDetail::deleteFile()
{
    QListWidgetItem *item = selectedFileRow();
    if (!usable(item) || !mainWindow)
        return;
    // Copied before the row is emptied, because the paths and the signals below still need the old
    // name.
    const QString name = item->text();
    // The name is escaped because the question is markup: a file called "a<b>.txt" would otherwise
    // change the formatting.
    const QString text = trText(QStringLiteral("Delete <b>%1</b>?")).arg(name.toHtmlEscaped());
    if (mainWindow->question(trText(QStringLiteral("File deletion")), text, trText(QStringLiteral("Yes")),
                             trText(QStringLiteral("No")), false, this)
        != QMessageBox::Yes)
        return;
    int tabIndex = -1;
    // Also stores the field in activeFileFieldId, which the update of recordFiles and the DelFile
    // signal use.
    if (!locateRow(item, tabIndex, activeFileFieldId))
        return;
    const QString folder = recordFolder();
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    usefulFunctions::recycleExistingFile(rules::pathIn(folder, name));
    usefulFunctions::recycleExistingFile(rules::pathIn(folder, rules::thumbnailName(name)));
    // The row stays, empty, so that the rows keep matching the tab's fields.
    item->setText(QString());
    item->setToolTip(QString());
    item->setIcon(QIcon());
    item->setData(Qt::UserRole, QVariant());
    // An empty name keeps the entry, so the next listing gives this field an empty row again.
    recordFiles.insert(activeFileFieldId, QString());
    if (storageKind() == 1)
        emit DelFile(activeFileFieldId, name);
    else if (storageKind() == 2)
        emit YandexDelete(objId, recId, name);
}

void areaDetail::renameFile()
{
    QListWidgetItem *item = selectedFileRow();
    int tabIndex = -1;
    if (!usable(item) || !locateRow(item, tabIndex, activeFileFieldId))
        return;
    // Only a file present in the record's folder can be renamed; one not downloaded yet is left
    // alone.
    const QString path = rules::pathIn(recordFolder(), item->text());
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const auto &ask = detailDialogs::current().askName;
    QString newName;
    if (ask && ask(mainWindow, rules::baseNameOf(item->text()), path, this, newName))
        renameFileReally(newName, path);
}

// Renames on disk first and touches the row, recordFiles and the storage signal only after that
// succeeded. It expects activeFileFieldId to be set by renameFile().
void areaDetail::renameFileReally(const QString &newName, const QString &oldPath)
{
    QListWidgetItem *item = selectedFileRow();
    if (!item)
        return;
    const QFileInfo old(oldPath);
    const QString oldName = old.fileName();
    const QString suffix = rules::suffixOf(oldName);
    // The extension is kept: "photo.jpg" renamed to "scan" becomes "scan.jpg". Both values go into
    // one arg() call, so a "%2" inside the new name is not taken for a placeholder.
    const QString newFile = suffix.isEmpty() ? newName : QStringLiteral("%1.%2").arg(newName, suffix);
    const QString folder = recordFolder();
    const QString from = rules::pathIn(folder, oldName);
    const QString to = rules::pathIn(folder, newFile);
    // The rename comes last in the chain, so a failed check leaves the disk untouched. The old
    // path must lie in the current record's folder and match the selected row, which guards
    // against the card having moved on, and an existing target is not overwritten.
    const bool renamed = !from.isEmpty() && !to.isEmpty() && from == QDir::cleanPath(old.absoluteFilePath())
        && oldName == item->text() && !QFileInfo::exists(to) && QFile::rename(from, to);
    if (!renamed) {
        if (mainWindow)
            mainWindow->messageBox(trText(QStringLiteral("Cannot rename file")), 0, this);
        return;
    }
    // The thumbnail's name derives from the file's name, so it has to follow or the lists would no
    // longer find it.
    const QString oldThumb = rules::pathIn(folder, rules::thumbnailName(oldName));
    if (QFileInfo::exists(oldThumb))
        QFile::rename(oldThumb, rules::pathIn(folder, rules::thumbnailName(newFile)));
    item->setText(newFile);
    item->setToolTip(newFile);
    if (activeFileFieldId >= 0)
        recordFiles.insert(activeFileFieldId, newFile);
    if (storageKind() == 1)
        emit RenameFile(activeFileFieldId, newFile);
    else if (storageKind() == 2)
        emit YandexRename(objId, recId, oldName, newFile);
}

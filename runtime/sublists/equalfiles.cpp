// The file panel of the equal-link list: the file columns of the link
// object, the files of the link records with their thumbnails, the downloads
// of what this machine lacks, opening and watching opened files.
#include "runtime/sublists/avsublistequal.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "platform/filelauncher.h"
#include "runtime/lists/listcells.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "runtime/sublists/sublistforms.h"
#include "runtime/sublists/sublistsection.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QListWidget>
#include <QSplitter>
#include <QTimer>

namespace rules = recordFileRules;

namespace {
const char *const unknownIcon = ":/img/img/unknown_file.png";
const char *const noFileIcon = ":/img/img/nofile.png";
const char *const loadIcon = ":/img/img/load.png";

// Lower-cases the name first, so PHOTO.PNG is tested as photo.png.
bool isPanelImage(const QString &name, const QStringList &suffixes)
{
    return rules::isImage(name.toLower(), suffixes);
}
} // namespace

// --- construction

void avSublistEqual::setFilePanelHandles(QSplitter *splitter, bool mixed)
{
    // The handles can be dragged only when table and panel are both shown. They are then 9 pixels
    // wide to be easy to grab, and otherwise shrink to a line of 1 pixel.
    if (!splitter)
        return;
    for (int i = 0; i < splitter->count(); ++i)
        if (QSplitterHandle *handle = splitter->handle(i))
            handle->setEnabled(mixed);
    splitter->setHandleWidth(mixed ? 9 : 1);
}

void avSublistEqual::prepareFilePanel()
{
    QListWidget *panel = ui->listFiles;
    if (singleFileOnly || mixedFiles) {
        // The cells grow with the row height of the list: rows of 24 pixels give 4 * 24 + 6 = 102,
        // which leaves a small margin around the 94 pixel icons.
        const int side = 4 * listCells::rowHeight(this) + 6;
        panel->setGridSize(QSize(side, side));
        panel->setIconSize(QSize(94, 94));
        panel->setMinimumSize(side, side);
        connect(panel, &QListWidget::customContextMenuRequested, this, &avSublistEqual::fileContextMenu);
        connect(panel, &QListWidget::itemDoubleClicked, this, &avSublistEqual::fileDoubleClicked);
    }
    setFilePanelHandles(ui->splitter, mixedFiles);
    if (singleFileOnly) {
        // A maximum width of zero collapses the table but leaves it in the splitter, so the panel
        // gets the whole width. The last branch does the same to the panel.
        ui->tbl_List->setMaximumWidth(0);
    } else if (mixedFiles) {
        // With factors of 100 to 1, nearly all extra width goes to the table when the window
        // grows.
        ui->splitter->setStretchFactor(0, 100);
        ui->splitter->setStretchFactor(1, 1);
    } else {
        panel->setMaximumWidth(0);
    }
}

void avSublistEqual::buildFileColumns()
{
    if (!linkObject || !form || form->type != Enums::Form_Link)
        return;
    // File cells are numbered after the column and condition cells, so both reference lists must
    // be complete before this runs. With 5 column and 2 condition references the first file field
    // gets cell 7.
    int cell = columnRefs.size() + conditionRefs.size();
    for (omField *field : linkObject->fields) {
        if (field->type != Enums::FT_File)
            continue;
        fileColumns << qMakePair(field->id, cell++);
        // A reference is added even when there is no main window, if only an empty one, so that
        // fileColumns, fileRefs and fileFieldIds keep the same length and order.
        fileRefs << (mainWindow ? mainWindow->columnRef(linkObject, field, QString()) : QString());
        fileFieldIds << field->id;
    }
}

void avSublistEqual::makeFileMenu()
{
    watcher = new QFileSystemWatcher(this);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString &path) {
        emit FileChanged(path);
        // Editors that save by replacing the file end the watch.
        if (QFileInfo::exists(path) && !watcher->files().contains(path))
            watcher->addPath(path);
    });
    fileMenu = new ContextMenu(this);
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    QAction *open = fileMenu->addAction(trText(QStringLiteral("Open")), this, &avSublistEqual::openFileClicked);
    open->setObjectName(QStringLiteral("actionOpenFile"));
    fileMenu->setDefaultAction(open);
    fileMenu->addAction(trText(QStringLiteral("Open with...")), this, &avSublistEqual::openFileWith)
        ->setObjectName(QStringLiteral("actionOpenWith"));
    // Only the single-file list gets the delete entry and lets the panel's selection decide the
    // current record.
    if (!singleFileOnly)
        return;
    auto *remove = new QAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")), trText(QStringLiteral("Delete")),
                               fileMenu);
    remove->setObjectName(QStringLiteral("actionDeleteFile"));
    remove->setShortcut(QKeySequence::Delete);
    connect(remove, &QAction::triggered, this, &avSublistEqual::deleteOne);
    fileMenu->addAction(remove);
    connect(ui->listFiles, &QListWidget::itemSelectionChanged, this, &avSublistEqual::singleFileSelectionChanged);
}

// --- collecting and listing

void avSublistEqual::collectFiles(int recId, const QStringList &cells, bool onlyFiles)
{
    bool any = false;
    for (int j = 0; j < fileColumns.size(); ++j) {
        // Cell 0 is the record id, hence the 1 added. A file field stored with number 7 is read
        // from cell 8 of a full row, but in a files-only row the first file field is in cell 1.
        const int at = 1 + (onlyFiles ? j : fileColumns.at(j).second);
        if (at >= cells.size())
            continue;
        recordFiles.insert(recId, qMakePair(fileColumns.at(j).first, cells.at(at)));
        any = true;
    }
    // A record collected twice keeps its first place, and one whose row held no file cell gets no
    // place at all, so orderedFiles passes it over.
    if (any && !fileRecordOrder.contains(recId))
        fileRecordOrder << recId;
}

void avSublistEqual::fillSingleFileList(const listPaging::answerRows &rows, int recIdToSelect)
{
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList cells = rows.cells(row);
        bool ok = false;
        // A row counts only with exactly one id and one cell per file field. For any other length
        // ok stays false and the row is skipped, as it is when the id is no number.
        const int recId = cells.size() == 1 + fileColumns.size() ? cells.first().toInt(&ok) : -1;
        if (ok)
            collectFiles(recId, cells, true);
    }
    loadRecordFiles(-1, true);
    // Set after the list is filled: clearing a panel that has a selected item runs
    // singleFileSelectionChanged, which would put the current record back to -1.
    currentRecId = recIdToSelect;
}

QList<QPair<int, QPair<int, QString>>> avSublistEqual::orderedFiles() const
{
    // Rows in their table order, each record's files in field order.
    QList<QPair<int, QPair<int, QString>>> out;
    for (int recId : fileRecordOrder) {
        // Files of fields 4 and 9, collected in that order, come back as 9, 4; the loop from the
        // end restores 4, 9.
        QList<QPair<int, QString>> entries = recordFiles.values(recId);
        for (int i = entries.size() - 1; i >= 0; --i) // values() gives the newest first
            out << qMakePair(recId, entries.at(i));
    }
    return out;
}

QString avSublistEqual::objectFolder() const
{
    // Empty when there is no files folder or no valid object id; loadRecordFiles tests for that
    // before it creates the folder.
    const QString files = rules::filesFolder(mainWindow);
    return files.isEmpty() || rowObjId < 0 ? QString() : QDir(files).filePath(QString::number(rowObjId));
}

QString avSublistEqual::recordFolderOf(int recId) const
{
    return rules::folderOf(mainWindow, rowObjId, recId);
}

bool avSublistEqual::localFiles(bool anyLocal) const
{
    return rules::localFiles(mainWindow, anyLocal);
}

// Makes the panel item of one file; the caller owns it until it is put into the panel. Null comes
// back for a picture when files are not local and the storage kind is neither 1 nor 2. A missing
// thumbnail is queued in `downloads`; with a null `downloads` nothing is queued and the item shows
// the no-file icon instead.
QListWidgetItem *avSublistEqual::fileItem(int recId, int fieldId, const QString &name, QStringList *downloads)
{
    auto *item = new QListWidgetItem;
    // An empty item still names its record: a single-file list selects it.
    item->setData(Qt::UserRole, recId);
    if (name.isEmpty())
        return item;
    const QString folder = recordFolderOf(recId);
    item->setText(name);
    if (linkObject && linkObject->field(fieldId))
        item->setToolTip(name);
    if (!rules::isSafeName(name)) {
        // Shown but unavailable: nothing is opened or fetched for it.
        item->setFlags(Qt::NoItemFlags);
        item->setIcon(QIcon(QString::fromLatin1(unknownIcon)));
        return item;
    }
    const QString thumb = rules::pathIn(folder, rules::thumbnailName(name));
    // Has to come before the existence checks below, which look at the same path.
    rules::dropEmptyThumbnail(thumb);
    if (!isPanelImage(name, rules::imageSuffixes())) {
        // Other files than pictures get the icon of their type, so no thumbnail is made or queued
        // for them.
        item->setIcon(rules::typeIcon(rules::suffixOf(name)));
        return item;
    }
    const int kind = mainWindow ? mainWindow->fileStorage() : 1;
    if (localFiles(false)) {
        const QString source = rules::pathIn(folder, name);
        // With local files the thumbnail is made on first display from the file itself. If neither
        // exists, the no-file icon shows.
        if (!QFileInfo::exists(thumb) && QFileInfo::exists(source))
            rules::makeThumbnail(source, thumb);
        item->setIcon(QIcon(QFileInfo::exists(thumb) ? thumb : QString::fromLatin1(noFileIcon)));
    } else if (kind == 1 || kind == 2) {
        if (QFileInfo::exists(thumb)) {
            item->setIcon(QIcon(thumb));
        } else if (downloads) {
            // A placeholder until fillFiles finds the thumbnail and replaces the icon.
            item->setIcon(QIcon(QString::fromLatin1(loadIcon)));
            *downloads << rules::downloadEntry(rowObjId, recId, name);
        } else {
            item->setIcon(QIcon(QString::fromLatin1(noFileIcon)));
        }
    } else {
        // The item is in no panel yet, so nothing else would free it.
        delete item;
        return nullptr;
    }
    return item;
}

// Rebuilds the panel for one record, or for all of them, in which case `recId` is ignored. What is
// missing is gathered on the way and requested in one go at the end.
void avSublistEqual::loadRecordFiles(int recId, bool allRecords)
{
    if (recordFiles.isEmpty())
        return;
    const QString objects = objectFolder();
    if (!objects.isEmpty())
        QDir().mkpath(objects);
    QListWidget *panel = ui->listFiles;
    panel->clear();
    QStringList downloads;
    for (const auto &entry : orderedFiles()) {
        const int r = entry.first;
        const int fieldId = entry.second.first;
        const QString &name = entry.second.second;
        const QString folder = recordFolderOf(r);
        // Tested before the record filter below, so showing record 5 also queues the files of
        // record 8 if that one has no folder yet.
        if (folder.isEmpty() || !QDir(folder).exists()) {
            // Nothing of this record is here yet: all of it is fetched.
            if (!name.isEmpty() && rules::isSafeName(name))
                downloads << rules::downloadEntry(rowObjId, r, name);
            continue;
        }
        if (!allRecords && r != recId)
            continue;
        // A field that is no file field of the link object is passed over;
        // the other files stay listed.
        const int position = fileFieldIds.indexOf(fieldId);
        if (position < 0)
            continue;
        // For a single record the row follows the field's place in fileFieldIds, the third file
        // field going to row 2; fillFiles looks the item up by that number. For all records the
        // items are simply appended.
        if (QListWidgetItem *item = fileItem(r, fieldId, name, &downloads))
            panel->insertItem(allRecords ? panel->count() : position, item);
    }
    // Local thumbnails were already made by fileItem, so there is nothing to request.
    if (localFiles(false))
        return;
    const int kind = mainWindow ? mainWindow->fileStorage() : 1;
    if (kind != 1 && kind != 2)
        return;
    // With nothing to wait for, the icons are brought up to date at once.
    if (downloads.isEmpty())
        fillFiles();
    else
        emit DownloadFiles(downloads, true);
}

// Shows the thumbnails that are now on disk. A single-file list is built anew, since records
// without a folder had no item before; otherwise the items stay and only the icons of the current
// record's pictures change.
void avSublistEqual::fillFiles()
{
    QListWidget *panel = ui->listFiles;
    if (singleFileOnly) {
        panel->clear();
        for (const auto &entry : orderedFiles()) {
            const QString folder = recordFolderOf(entry.first);
            // A record whose files did not come is left out, not the rest.
            if (folder.isEmpty() || !QDir(folder).exists() || !fileFieldIds.contains(entry.second.first))
                continue;
            // The null list keeps a file that is still missing from being requested again.
            if (QListWidgetItem *item = fileItem(entry.first, entry.second.first, entry.second.second, nullptr))
                panel->addItem(item);
        }
        return;
    }
    const QString folder = recordFolderOf(currentRecId);
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    const QStringList suffixes = rules::imageSuffixes();
    for (const auto &entry : orderedFiles()) {
        if (entry.first != currentRecId)
            continue;
        const int position = fileFieldIds.indexOf(entry.second.first);
        const QString &name = entry.second.second;
        if (position < 0 || !rules::isSafeName(name) || !isPanelImage(name, suffixes))
            continue;
        // The row alone is not proof: if an earlier file got no item, the later ones moved up.
        // Comparing the text keeps a thumbnail off another file's item.
        QListWidgetItem *item = panel->item(position);
        if (!item || item->text() != name)
            continue;
        const QString thumb = rules::pathIn(folder, rules::thumbnailName(name));
        item->setIcon(QIcon(QFileInfo::exists(thumb) ? thumb : QString::fromLatin1(noFileIcon)));
    }
    // The panel lays out the new icons on a resize.
    const QSize size = panel->size();
    // Resizing to the present size would do nothing, so the width goes down by one pixel and back.
    panel->resize(size.width() - 1, size.height());
    panel->resize(size);
}

// --- selection and menu

QListWidgetItem *avSublistEqual::selectedFile() const
{
    const QList<QListWidgetItem *> selected = ui->listFiles->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void avSublistEqual::singleFileSelectionChanged()
{
    QListWidgetItem *item = selectedFile();
    bool ok = false;
    const int recId = item ? item->data(Qt::UserRole).toInt(&ok) : -1;
    // No selection, or an item without a readable record id, leaves no current record.
    currentRecId = ok ? recId : -1;
}

void avSublistEqual::fileContextMenu(QPoint pos)
{
    QListWidgetItem *item = ui->listFiles->itemAt(pos);
    if (!item || !fileMenu)
        return;
    // On a local host a file that is not on disk gets no menu. Otherwise the menu opens all the
    // same, because the open entries can fetch the file.
    if (mainWindow && mainWindow->isLocal()) {
        const QString path = rules::pathIn(recordFolderOf(item->data(Qt::UserRole).toInt()), item->text());
        if (!QDir(objectFolder()).exists() || path.isEmpty() || !QFileInfo(path).dir().exists()
            || !QFileInfo::exists(path))
            return;
    }
    // The entries take the selected item: the one under the pointer.
    ui->listFiles->setCurrentItem(item);
    fileMenu->popup(ui->listFiles->viewport()->mapToGlobal(pos));
}

// --- opening

void avSublistEqual::fileDoubleClicked(QListWidgetItem *item)
{
    // Disabled items are those whose names fileItem refused, and an item without text stands for a
    // record without a file; neither can be opened.
    if (!item || !(item->flags() & Qt::ItemIsEnabled) || item->text().isEmpty())
        return;
    // The name, the record and the way of opening are kept in members because a fetched file is
    // opened later, by openFileReady, which has only these to go by.
    currentFileName = item->text();
    fileRecId = item->data(Qt::UserRole).toInt();
    openWithDefault = true;
    const QString path = rules::pathIn(recordFolderOf(fileRecId), currentFileName);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)) {
        // A local file is the original and is opened in place, if mayOpen agrees; it must not
        // reach the removal below.
        if (localFiles(true)) {
            if (rules::mayOpen(mainWindow, path, this))
                openFile(QDir::toNativeSeparators(path));
            return;
        }
        // Another user may have changed it: a fresh copy is fetched.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
        // Write permission is added first because Windows refuses to delete a read-only file.
        QFile::remove(path);
    }
    requestOneFile();
}

void avSublistEqual::openFileClicked()
{
    if (QListWidgetItem *item = selectedFile())
        fileDoubleClicked(item);
}

void avSublistEqual::openFileWith()
{
    QListWidgetItem *item = selectedFile();
    if (!item || !(item->flags() & Qt::ItemIsEnabled) || item->text().isEmpty())
        return;
    const int recId = item->data(Qt::UserRole).toInt();
    const QString path = rules::pathIn(recordFolderOf(recId), item->text());
    if (path.isEmpty())
        return;
    // A copy already on disk is used as it is, unlike on a double click, which replaces a copy
    // that is not local.
    if (QFileInfo::exists(path)) {
        rules::openWith(mainWindow, path, this);
        if (!localFiles(false) && watcher && !watcher->files().contains(path))
            watcher->addPath(path);
        return;
    }
    currentFileName = item->text();
    fileRecId = recId;
    // Makes openFileReady offer the choice of program once the file is here.
    openWithDefault = false;
    requestOneFile();
}

void avSublistEqual::requestOneFile()
{
    // A negative fileRecId falls back to the current record; openFileReady chooses the same way,
    // so both build the same path.
    const int recId = fileRecId >= 0 ? fileRecId : currentRecId;
    if (!rules::isSafeName(currentFileName) || recId < 0)
        return;
    emit DownloadFiles({rules::downloadEntry(rowObjId, recId, currentFileName)}, false);
}

void avSublistEqual::openFileReady()
{
    const QString path = rules::pathIn(recordFolderOf(fileRecId >= 0 ? fileRecId : currentRecId), currentFileName);
    // If the file did not arrive, nothing is opened or watched.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (openWithDefault) {
        if (!rules::mayOpen(mainWindow, path, this))
            return;
        openFile(QDir::toNativeSeparators(path));
    } else {
        rules::openWith(mainWindow, path, this);
    }
    if (localFiles(false))
        return;
    // Watched from the folder it was opened from, whatever the list shows then.
    pathToWatch = path;
    // The watch starts two seconds after opening, not at once; pathToWatch carries the path over
    // that time.
    QTimer::singleShot(2000, this, &avSublistEqual::delayAddFileWatch);
}

void avSublistEqual::delayAddFileWatch()
{
    // The file may have gone during the delay, so its existence is tested again.
    if (!watcher || pathToWatch.isEmpty() || !QFileInfo::exists(pathToWatch))
        return;
    if (!watcher->files().contains(pathToWatch))
        watcher->addPath(pathToWatch);
}

void avSublistEqual::openFile(QString filePath)
{
    // Without a current launcher the call does nothing.
    if (fileLauncher *launcher = fileLauncher::current())
        launcher->openDefault(filePath);
}

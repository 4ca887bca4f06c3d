// A detail card's files lists: rows per file field, thumbnails, opening,
// watching, deleting and renaming a record's attached files.
#include "runtime/detail/recordfilelists.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "platform/filelauncher.h"
#include "runtime/recordfiles/recordfiledialogs.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

namespace rules = recordFileRules;

namespace {
const char *const unknownIcon = ":/img/img/unknown_file.png";
const char *const noFileIcon = ":/img/img/nofile.png";
const char *const loadIcon = ":/img/img/load.png";
} // namespace

// The three references stay bound to the caller's own variables for this object's whole life, so a
// temporary passed here would dangle, and a change of record in the card is seen by the next call.
// Only the options are copied. makeMenu runs here, so the other methods can use watcher and menu
// without null checks.
recordFileLists::recordFileLists(MainHost *mainHost, QWidget *owner, QHash<int, QString> &fileValues,
                                 const int &objectId, const int &recordId, const options &chosen)
    : QObject(owner)
    , host(mainHost)
    , card(owner)
    , values(fileValues)
    , objId(objectId)
    , recId(recordId)
    , settings(chosen)
{
    makeMenu();
}

// Counts as kind 1 when there is no host. Callers branch on 1 and 2 alone, so with any other kind
// deleteFile and renameFileReally change the row and the values but emit nothing.
int recordFileLists::storageKind() const
{
    return host ? host->fileStorage() : 1;
}

bool recordFileLists::ownLocalFiles() const
{
    return rules::localFiles(host, true);
}

QString recordFileLists::recordFolder() const
{
    return rules::folderOf(host, objId, recId);
}

void recordFileLists::debug(const QString &line) const
{
    if (host && host->debugLog())
        if (logger *log = logger::instance())
            log->write(line);
}

// The menu is built once and shared by the lists of every tab. Its actions carry no item, so the
// slots find theirs through activeList and that list's selection.
void recordFileLists::makeMenu()
{
    watcher = new QFileSystemWatcher(this);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &recordFileLists::fileChanged);
    menu = new ContextMenu(card, true);
    menu->setObjectName(QStringLiteral("filesMenu"));
    QAction *open = menu->addAction(trText(QStringLiteral("Open")), this, &recordFileLists::openFileClicked);
    menu->setDefaultAction(open);
    menu->addAction(trText(QStringLiteral("Open with...")), this, &recordFileLists::openFileWith);
    menu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")), trText(QStringLiteral("Delete")), this,
                    &recordFileLists::deleteFile);
    menu->addAction(trText(QStringLiteral("Location")), this, &recordFileLists::openFileLocation);
}

// The position in fieldsByTab is also the field's row in the list. Fields 12 and 15 added to tab 0
// give [12, 15], so 12 is row 0 and 15 is row 1, and only the first call returns a list to place.
QListWidget *recordFileLists::addField(int fieldId, int tabIndex)
{
    fieldIds << fieldId;
    QList<int> &ids = fieldsByTab[tabIndex];
    ids << fieldId;
    return ids.size() == 1 ? makeList(tabIndex) : nullptr;
}

QListWidget *recordFileLists::makeList(int tabIndex)
{
    auto *list = new QListWidget(card);
    list->setObjectName(QStringLiteral("ctrlFile_%1").arg(tabIndex));
    if (usefulFunctions *helpers = usefulFunctions::instance()) {
        helpers->setupToolbox(list);
    } else {
        list->setViewMode(QListView::IconMode);
        list->setIconSize(QSize(94, 94));
        // Without this policy Qt does not emit customContextMenuRequested, and the files menu
        // would never open.
        list->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    connect(list, &QListWidget::customContextMenuRequested, this, &recordFileLists::fileContextMenu);
    connect(list, &QListWidget::itemDoubleClicked, this, &recordFileLists::fileDoubleClicked);
    lists.insert(tabIndex, list);
    return list;
}

// Removes the rows but keeps the lists and the registered fields. fill inserts at fixed positions
// without clearing first, so rows left from an earlier record would be pushed down instead of
// replaced.
void recordFileLists::clear()
{
    for (QListWidget *list : qAsConst(lists))
        list->clear();
}

// Goes from an item back to its field: the item's row, then the tab whose list holds it, then the
// field at that row of the tab. Row 1 of a tab with fields [12, 15] gives 15. A failure leaves
// fieldId at -1, so an id from an earlier call cannot linger.
bool recordFileLists::locateRow(QListWidgetItem *item, int &fieldId) const
{
    fieldId = -1;
    if (!item || !item->listWidget())
        return false;
    const int row = item->listWidget()->row(item);
    const int tabIndex = lists.key(item->listWidget(), -1);
    if (row < 0 || tabIndex < 0)
        return false;
    fieldId = fieldsByTab.value(tabIndex).value(row, -1);
    return fieldId >= 0;
}

QListWidget *recordFileLists::listOf(int fieldId, int &row) const
{
    for (auto it = fieldsByTab.cbegin(); it != fieldsByTab.cend(); ++it) {
        row = it.value().indexOf(fieldId);
        if (row >= 0)
            return lists.value(it.key());
    }
    row = -1;
    return nullptr;
}

// activeList is set when a context menu is asked for, not by a double click. It is a QPointer, so
// it turns null if the list is destroyed.
QListWidgetItem *recordFileLists::selectedRow() const
{
    if (!activeList)
        return nullptr;
    const QList<QListWidgetItem *> selected = activeList->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Builds the rows and settles where each icon comes from. In a local project of kind 1 thumbnails
// are made here from the files themselves. With a remote kind 1 or with kind 2 the missing ones
// are collected and requested together in one signal, and refreshThumbnails sets the icons later.
void recordFileLists::fill()
{
    if (values.isEmpty() || !host)
        return;
    const QString folder = recordFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    const int kind = storageKind();
    const bool local = host->isAnyLocal();
    const QStringList suffixes = rules::imageSuffixes();
    QStringList entries;
    // Row after row, so that each item lands at its field's position.
    for (auto tab = fieldsByTab.cbegin(); tab != fieldsByTab.cend(); ++tab) {
        QListWidget *list = lists.value(tab.key());
        for (int row = 0; list && row < tab.value().size(); ++row) {
            const int fieldId = tab.value().at(row);
            if (!values.contains(fieldId))
                continue;
            const QString name = values.value(fieldId);
            // An empty name still gets a blank item, so that the rows after it keep matching their
            // fields.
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
            const QString thumb = rules::pathIn(folder, rules::thumbnailName(name));
            // Has to come before the existence checks below, so that a thumbnail dropped here
            // counts as missing and is made or requested again.
            rules::dropEmptyThumbnail(thumb);
            if (!rules::isImage(name, suffixes)) {
                item->setIcon(rules::typeIcon(rules::suffixOf(name)));
            } else if (kind == 1 && local) {
                const QString source = rules::pathIn(folder, name);
                if (!QFileInfo::exists(thumb) && QFileInfo::exists(source))
                    rules::makeThumbnail(source, thumb);
                item->setIcon(QIcon(QFileInfo::exists(thumb) ? thumb : QString::fromLatin1(noFileIcon)));
                item->setData(Qt::UserRole, recId);
            } else if (kind == 1 || kind == 2) {
                if (!QFileInfo::exists(thumb)) {
                    entries << rules::downloadEntry(objId, recId, name);
                    item->setIcon(QIcon(QString::fromLatin1(loadIcon)));
                } else {
                    // Only a placeholder, though the thumbnail is on disk. If no entry is missing,
                    // refreshThumbnails at the end of fill replaces it at once, otherwise the call
                    // after the download does.
                    item->setIcon(QIcon(QString::fromLatin1(noFileIcon)));
                }
            } else {
                // The item has not been given to a list yet, so nothing else would free it.
                delete item;
                continue;
            }
            list->insertItem(row, item);
        }
    }
    if (kind == 1 && local)
        return;
    if (kind == 1 || kind == 2) {
        if (!entries.isEmpty())
            emit DownloadFiles(entries, true);
        else
            refreshThumbnails();
    }
}

// Works from the values rather than the rows, and then matches rows by their text. Two fields of
// one tab that name the same file therefore both get the icon. An image whose thumbnail is still
// absent gets the no-file icon in place of the loading one.
void recordFileLists::refreshThumbnails()
{
    const QString folder = recordFolder();
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    const QStringList suffixes = rules::imageSuffixes();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString name = it.value();
        int fieldRow = -1;
        QListWidget *list = listOf(it.key(), fieldRow);
        if (!list || !rules::isSafeName(name) || !rules::isImage(name, suffixes))
            continue;
        const QString thumb = rules::pathIn(folder, rules::thumbnailName(name));
        const QIcon icon(QFileInfo::exists(thumb) ? thumb : QString::fromLatin1(noFileIcon));
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text() == name)
                list->item(row)->setIcon(icon);
        list->doItemsLayout();
    }
}

// Relies on sender() to tell which tab's list was clicked, so it does something only when a list's
// signal invokes it. A direct call finds no sender and returns.
void recordFileLists::fileContextMenu(const QPoint &pos)
{
    auto *list = qobject_cast<QListWidget *>(sender());
    if (!list)
        return;
    activeList = list;
    QListWidgetItem *item = list->itemAt(pos);
    if (!rules::isUsableRow(item))
        return;
    // In a local project a missing file gets no menu, as nothing could be opened. Elsewhere the
    // menu is shown without a copy on disk, because opening can download one.
    if (host && host->isAnyLocal()) {
        const QString path = rules::pathIn(recordFolder(), item->text());
        if (path.isEmpty() || !QFileInfo::exists(path))
            return;
    }
    // The actions take the selected row: the one under the pointer.
    list->setCurrentItem(item);
    menu->popup(list->viewport()->mapToGlobal(pos));
}

// A present file of a local project opens directly. In other cases a download is requested, after
// the old copy is removed if renewCopy is set, and openFileReady finishes the job. The name and
// the way of opening are kept in fileToOpen and openWithDefault because the download is answered
// later.
void recordFileLists::fileDoubleClicked(QListWidgetItem *item)
{
    if (!rules::isUsableRow(item))
        return;
    fileToOpen = rules::nameToOpen(item->text());
    openWithDefault = true;
    debug(QStringLiteral("openFileName %1").arg(fileToOpen));
    const QString path = rules::pathIn(recordFolder(), fileToOpen);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)) {
        if (ownLocalFiles()) {
            openDefault(path);
            return;
        }
        // A false result means that removeLocalCopy has already opened the old copy, so requesting
        // a download as well would be wrong here.
        if (settings.renewCopy && !removeLocalCopy(path))
            return;
    }
    requestDownload();
}

// The stale copy goes before a fresh one is fetched; one that cannot be
// removed is opened as it is rather than overwritten under an editor.
bool recordFileLists::removeLocalCopy(const QString &path)
{
    debug(QStringLiteral("fileWatcher remove path %1").arg(path));
    // The watch ends before the file goes, otherwise the removal itself would come back through
    // fileChanged as if the user had edited the file.
    watcher->removePath(path);
    const bool removed = rules::removeFile(path);
    debug(QStringLiteral("remove old %1").arg(removed ? 1 : 0));
    if (!removed)
        openDefault(path);
    return removed;
}

void recordFileLists::openFileClicked()
{
    if (QListWidgetItem *item = selectedRow())
        fileDoubleClicked(item);
}

// Asks for the file named by fileToOpen, which the caller must set first along with
// openWithDefault. The false marks a whole file, not a thumbnail.
void recordFileLists::requestDownload()
{
    debug(QStringLiteral("requestOneFile"));
    emit DownloadFiles({rules::downloadEntry(objId, recId, fileToOpen)}, false);
}

void recordFileLists::openDefault(const QString &path)
{
    debug(QStringLiteral("openFile"));
    if (rules::mayOpen(host, path, card))
        fileLauncher::current()->openDefault(QDir::toNativeSeparators(path));
}

void recordFileLists::openWith(const QString &path)
{
    rules::openWith(host, path, card);
}

// Unlike a double click, this uses a copy already on disk as it is and never renews it. Such a
// copy is watched right away, while a downloaded one goes through openFileReady and its delay.
void recordFileLists::openFileWith()
{
    QListWidgetItem *item = selectedRow();
    if (!rules::isUsableRow(item))
        return;
    const QString path = rules::pathIn(recordFolder(), item->text());
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)) {
        openWith(path);
        if (!ownLocalFiles())
            watchFile(path, recId);
        return;
    }
    fileToOpen = item->text();
    openWithDefault = false;
    requestDownload();
}

void recordFileLists::openFileReady()
{
    debug(QStringLiteral("avd::OpenFileReady %1, %2").arg(fileToOpen).arg(openWithDefault ? 1 : 0));
    const QString path = rules::pathIn(recordFolder(), fileToOpen);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        debug(QStringLiteral("!fileDir.exists %1").arg(fileToOpen));
        return;
    }
    if (openWithDefault)
        openDefault(path);
    else
        openWith(path);
    // Files of the project's own local folder are not watched. Only a local copy of a remote file
    // needs its changes reported.
    if (ownLocalFiles())
        return;
    debug(QStringLiteral("fileWatcher add path %1").arg(path));
    // Watched from the folder it was opened from, whatever the card shows then.
    pathToWatch = path;
    recordToWatch = recId;
    QTimer::singleShot(settings.watchDelayMs, this, &recordFileLists::delayAddFileWatch);
}

// The file is checked again because it may have vanished while the timer ran.
void recordFileLists::delayAddFileWatch()
{
    if (pathToWatch.isEmpty() || !QFileInfo::exists(pathToWatch))
        return;
    watchFile(pathToWatch, recordToWatch);
}

// The record is stored even when the path is already watched, so the latest open decides which
// record a change is reported for.
void recordFileLists::watchFile(const QString &path, int record)
{
    watchedRecords.insert(path, record);
    if (!watcher->files().contains(path))
        watcher->addPath(path);
}

// If a file was opened from record 7 and the card now shows record 9, the signal still carries 7.
// The record shown is used only for a path that was never registered.
void recordFileLists::fileChanged(const QString &fileName)
{
    // The record whose folder holds the file, not the one shown now.
    emit FileChanged(fileName, watchedRecords.value(fileName, recId));
    // Editors that save by replacing the file end the watch.
    if (QFileInfo::exists(fileName) && !watcher->files().contains(fileName))
        watcher->addPath(fileName);
}

void recordFileLists::openFileLocation()
{
    if (!activeList)
        return;
    const QString folder = recordFolder();
    if (!folder.isEmpty() && QDir(folder).exists())
        fileLauncher::current()->openFolder(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

// The steps run from the question to the disk, then the row, the values and last the signal. Any
// return before the row is blanked leaves the record naming its file.
void recordFileLists::deleteFile()
{
    QListWidgetItem *item = selectedRow();
    if (!rules::isUsableRow(item) || !host)
        return;
    const QString name = item->text();
    const QString text = trText(QStringLiteral("Delete <b>%1</b>?")).arg(name.toHtmlEscaped());
    if (host->question(trText(QStringLiteral("File deletion")), text, trText(QStringLiteral("Yes")),
                       trText(QStringLiteral("No")), false, card)
        != QMessageBox::Yes)
        return;
    // Stores the field in activeFieldId, which the values and the signal below use and
    // activeField() reports.
    if (!locateRow(item, activeFieldId))
        return;
    const QString folder = recordFolder();
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    const QString path = rules::pathIn(folder, name);
    // exists() follows links and is false for a broken one, so the link itself is tested too.
    const bool present = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    if (!usefulFunctions::recycleExistingFile(path) && present && host->isAnyLocal()) {
        // The project's own copy is still there: the record keeps naming it.
        host->messageBox(trText(QStringLiteral("Cannot delete file")), 0, card);
        return;
    }
    usefulFunctions::recycleExistingFile(rules::pathIn(folder, rules::thumbnailName(name)));
    // The row stays, empty, so that the rows keep matching the tab's fields.
    item->setText(QString());
    item->setToolTip(QString());
    item->setIcon(QIcon());
    item->setData(Qt::UserRole, QVariant());
    // Updated before the signals, so that a directly connected handler already finds the name gone
    // from the card's values.
    values.insert(activeFieldId, QString());
    if (storageKind() == 1)
        emit DelFile(activeFieldId, name);
    else if (storageKind() == 2)
        emit YandexDelete(objId, recId, name);
}

// locateRow must succeed first, because renameFileReally takes the field from activeFieldId. The
// path goes through the dialog and on to renameFileReally, which compares it with what the card
// shows by then.
void recordFileLists::renameFile()
{
    QListWidgetItem *item = selectedRow();
    if (!rules::isUsableRow(item) || !locateRow(item, activeFieldId))
        return;
    const QString path = rules::pathIn(recordFolder(), item->text());
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const auto &ask = recordFileDialogs::current().askName;
    QString newName;
    if (ask && ask(host, rules::baseNameOf(item->text()), path, card, newName))
        renameFileReally(newName, path);
}

void recordFileLists::renameFileReally(const QString &newName, const QString &oldPath)
{
    QListWidgetItem *item = selectedRow();
    if (!item)
        return;
    const QFileInfo old(oldPath);
    const QString oldName = old.fileName();
    const QString suffix = rules::suffixOf(oldName);
    // The user types only the base name and the suffix is kept: "report" for a file with suffix
    // pdf becomes "report.pdf". The two-argument arg() fills both places in one pass, so a "%2"
    // typed in the name stays as text.
    const QString newFile = suffix.isEmpty() ? newName : QStringLiteral("%1.%2").arg(newName, suffix);
    const QString folder = recordFolder();
    const QString from = rules::pathIn(folder, oldName);
    const QString to = rules::pathIn(folder, newFile);
    // The checks stand before the rename and stop it early. The old path must still lie in the
    // folder of the record shown, the selected row must still name the same file, and an existing
    // file is never replaced. The card or the selection may have changed while the name was being
    // asked for.
    const bool renamed = !from.isEmpty() && !to.isEmpty() && from == QDir::cleanPath(old.absoluteFilePath())
        && oldName == item->text() && !QFileInfo::exists(to) && QFile::rename(from, to);
    if (!renamed) {
        if (host)
            host->messageBox(trText(QStringLiteral("Cannot rename file")), 0, card);
        return;
    }
    const QString oldThumb = rules::pathIn(folder, rules::thumbnailName(oldName));
    // The thumbnail follows its file, so the new name need not have one made or fetched again. Its
    // result is not checked, as the file itself is already renamed.
    if (QFileInfo::exists(oldThumb))
        QFile::rename(oldThumb, rules::pathIn(folder, rules::thumbnailName(newFile)));
    item->setText(newFile);
    item->setToolTip(newFile);
    if (activeFieldId >= 0)
        values.insert(activeFieldId, newFile);
    if (storageKind() == 1)
        emit RenameFile(activeFieldId, newFile);
    else if (storageKind() == 2)
        emit YandexRename(objId, recId, oldName, newFile);
}

#pragma once

#include "platform/filenames.h"

#include <QString>
#include <QStringList>

class MainHost;
class QIcon;
class QUrl;
class QListWidgetItem;
class QWidget;

// The rules for a record's attached files: its folder, the names that may be
// used inside it, the image rule and the "~~" thumbnails. The record card, the
// detail cards and the sub-record lists share them.
namespace recordFileRules {

// The names an attached file may take: those the project archive carries.
using fileNames::isSafeName;
// The "_files" folder of the host's current project; empty without a host or
// without a current project folder (never the projects' own root).
QString filesFolder(MainHost *host);
// The record's folder: the project folder / "_files" / objId / recId; empty
// when there is no current project folder.
QString folderOf(MainHost *host, int objId, int recId);
// The path of `name` inside `folder`; empty when the name is not a plain one
// or the path would leave the folder.
QString pathIn(const QString &folder, const QString &name);
// "~~" and the name.
QString thumbnailName(const QString &name);
// The text after the last dot; empty when there is no dot.
QString suffixOf(const QString &name);
// The text before the first dot.
QString baseNameOf(const QString &name);
// An image: `suffixes` holds the suffix exactly and it is not "gif".
bool isImage(const QString &name, const QStringList &suffixes);
// The image suffixes the program reads.
QStringList imageSuffixes();
// The desktop's icon of a file type, or the unknown-file icon.
QIcon typeIcon(const QString &suffix);
// The quality of thumbnails kept on this machine, and of those the card sends
// to the cloud disk (small, for the round trip).
const int localThumbnailQuality = 75;
const int cloudThumbnailQuality = 30;
// Writes the "~~" thumbnail `thumb` of the image `source`, in the thumbnail's
// own format with that quality; false when it could not be made.
bool makeThumbnail(const QString &source, const QString &thumb, int quality = localThumbnailQuality);
// Removes the file, made writable for its owner first (a read-only copy); a
// file that stays keeps the permissions it had. False when it stays.
bool removeFile(const QString &path);
// A thumbnail of zero bytes is a failed one: it goes, so that it is made or
// fetched again.
void dropEmptyThumbnail(const QString &path);
// A row that names a file one may act on: enabled and not empty.
bool isUsableRow(const QListWidgetItem *item);
// The name shown on a row without a leading "~~" only.
QString nameToOpen(const QString &rowText);
// The download entry "objId|||recId|||name".
QString downloadEntry(int objId, int recId, const QString &name);
// True for a file the desktop would start rather than show: its type by its
// name or by its content is, or is a kind of, a program, a script or a
// desktop entry, or it has an exec bit. Such a file is opened only after the
// user agreed. A folder is none.
bool isProgram(const QString &path);
// The same judged by the file name alone, for a file that cannot be read here
// (on a network share).
bool isProgramName(const QString &name);
// Asks whether the program file at `path` may be opened; true for other files.
bool mayOpen(MainHost *host, const QString &path, QWidget *parent);
// The same for an address handed to the desktop: a local file as above, a
// file on a network share by its name; web and mail addresses pass.
bool mayOpenUrl(MainHost *host, const QUrl &url, QWidget *parent);
// Record files kept by the project's own file store on this machine: storage
// kind 1 in a project that is local, or with `anyLocal` any project whose
// database lies on this computer.
bool localFiles(MainHost *host, bool anyLocal);
// Moves the folders of the deleted records of object `objId` to the recycle
// bin; ids that are not plain numbers name no folder. Folders that stay are
// listed to the user in a warning over `parent`.
void trashRecordFolders(MainHost *host, int objId, const QStringList &recIds, QWidget *parent);
// "Open with": after the question for a program file, the user picks one of
// the programs that declare the file's type, started with an argument list;
// without such programs the default one opens it.
void openWith(MainHost *host, const QString &path, QWidget *parent);

} // namespace recordFileRules

#include "runtime/recordfiles/recordfilerules.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "platform/filelauncher.h"
#include "platform/recyclebin.h"
#include "runtime/lists/projectimages.h"
#include "runtime/recordfiles/recordfiledialogs.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QListWidgetItem>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QUrl>

namespace {

// The types the desktop starts rather than shows; the scripts of other
// languages and the packaged programs are kinds of them.
const char *const programTypes[] = {
    "application/x-executable",        "application/x-sharedlib",
    "application/x-pie-executable",    "application/x-shellscript",
    "text/x-python",                   "application/x-perl",
    "application/x-ruby",              "application/x-java-archive",
    "application/x-java-jnlp-file",    "application/x-desktop",
    "application/x-ms-dos-executable", "application/x-msdownload",
    "application/x-msi",               "application/vnd.microsoft.portable-executable",
    "application/x-ms-shortcut",       "text/vbscript",
};

// Names that run when opened whose type the database may not know.
const char *const programSuffixes[] = {
    "appimage", "bat", "cmd", "com", "desktop", "exe", "hta", "jar", "lnk", "msi",
    "ps1",      "py",  "pyw", "run", "scr",     "sh",  "vbs", "wsf",
};

bool isProgramType(const QMimeType &type)
{
    // The type database counts JSON as a kind of script; it is data.
    if (type.inherits(QStringLiteral("application/json")))
        return false;
    for (const char *name : programTypes) {
        if (type.inherits(QLatin1String(name)))
            return true;
    }
    return false;
}

int askToOpen(MainHost *host, const QString &name, QWidget *parent)
{
    const QString text =
        trText(QStringLiteral("<b>%1</b> is a program or a script. Open it?")).arg(name.toHtmlEscaped());
    return host->question(trText(QStringLiteral("File opening")), text, trText(QStringLiteral("Yes")),
                          trText(QStringLiteral("No")), false, parent);
}

} // namespace

namespace recordFileRules {

QString filesFolder(MainHost *host)
{
    // Next to "_resource": the same project folder, found the same way.
    const QString resources = projectImages::resourceFolder(host);
    if (resources.isEmpty())
        return QString();
    return QDir(QFileInfo(resources).path()).filePath(Str::filesSuffix());
}

QString folderOf(MainHost *host, int objId, int recId)
{
    if (objId < 0 || recId < 0)
        return QString();
    const QString files = filesFolder(host);
    if (files.isEmpty())
        return QString();
    return QDir(files).filePath(QStringLiteral("%1/%2").arg(objId).arg(recId));
}

QString pathIn(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || !isSafeName(name))
        return QString();
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    if (QFileInfo(path).absolutePath() != base)
        return QString();
    return path;
}

QString thumbnailName(const QString &name)
{
    return Str::doubleTilde() + name;
}

QString suffixOf(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString baseNameOf(const QString &name)
{
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

bool isImage(const QString &name, const QStringList &suffixes)
{
    const QString suffix = suffixOf(name);
    return !suffix.isEmpty() && suffix != QLatin1String("gif") && suffixes.contains(suffix);
}

QStringList imageSuffixes()
{
    if (usefulFunctions *helpers = usefulFunctions::instance())
        return helpers->imageSuffixes();
    QStringList suffixes;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        suffixes << QString::fromLatin1(format).toLower();
    return suffixes;
}

QIcon typeIcon(const QString &suffix)
{
    usefulFunctions *helpers = usefulFunctions::instance();
    const QPixmap pixmap = helpers ? helpers->cachedFileTypeIcon(suffix) : usefulFunctions::fileTypeIcon(suffix);
    return pixmap.isNull() ? QIcon(QStringLiteral(":/img/img/unknown_file.png")) : QIcon(pixmap);
}

bool makeThumbnail(const QString &source, const QString &thumb, int quality)
{
    return usefulFunctions::makeThumbnail(source, thumb, suffixOf(thumb).toLower().toLatin1().constData(), quality);
}

void dropEmptyThumbnail(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() != 0)
        return;
    removeFile(path);
}

bool removeFile(const QString &path)
{
    // The "User" flags mirror what this process may do; only the stored bits go back.
    const QFileDevice::Permissions stored = QFile::permissions(path)
        & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
           | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
           | QFileDevice::ExeOther);
    const bool madeWritable = !stored.testFlag(QFileDevice::WriteOwner)
        && QFile::setPermissions(path, stored | QFileDevice::WriteOwner);
    if (QFile::remove(path))
        return true;
    if (madeWritable)
        QFile::setPermissions(path, stored);
    return false;
}

bool isUsableRow(const QListWidgetItem *item)
{
    return item && (item->flags() & Qt::ItemIsEnabled) && !item->text().isEmpty();
}

QString nameToOpen(const QString &rowText)
{
    return rowText.startsWith(Str::doubleTilde()) ? rowText.mid(Str::doubleTilde().size()) : rowText;
}

QString downloadEntry(int objId, int recId, const QString &name)
{
    return QStringLiteral("%2%1%3%1%4").arg(Str::sepSections()).arg(objId).arg(recId).arg(name);
}

bool isProgramName(const QString &name)
{
    const QString suffix = suffixOf(name).toLower();
    for (const char *known : programSuffixes) {
        if (suffix == QLatin1String(known))
            return true;
    }
    const QMimeDatabase types;
    for (const QMimeType &type : types.mimeTypesForFileName(name)) {
        if (isProgramType(type))
            return true;
    }
    return false;
}

bool isProgram(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    if (isProgramName(info.fileName()))
        return true;
    if (!info.isFile())
        return false;
    if (info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser))
        return true;
    // A program under a harmless name: the desktop may go by the content.
    return isProgramType(QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent));
}

bool mayOpen(MainHost *host, const QString &path, QWidget *parent)
{
    if (!isProgram(path))
        return true;
    return host && askToOpen(host, QFileInfo(path).fileName(), parent) == QMessageBox::Yes;
}

bool mayOpenUrl(MainHost *host, const QUrl &url, QWidget *parent)
{
    if (url.isLocalFile())
        return mayOpen(host, url.toLocalFile(), parent);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        return true;
    const QString name = url.fileName();
    if (!isProgramName(name))
        return true;
    return host && askToOpen(host, name, parent) == QMessageBox::Yes;
}

bool localFiles(MainHost *host, bool anyLocal)
{
    if (!host || host->fileStorage() != 1)
        return false;
    return anyLocal ? host->isAnyLocal() : host->isLocal();
}

void openWith(MainHost *host, const QString &path, QWidget *parent)
{
    if (!mayOpen(host, path, parent))
        return;
    fileLauncher *launcher = fileLauncher::current();
    const QString native = QDir::toNativeSeparators(path);
    const QList<fileLauncher::application> apps = launcher->applicationsFor(native);
    if (apps.isEmpty()) {
        launcher->openDefault(native);
        return;
    }
    QStringList names;
    for (const fileLauncher::application &app : apps)
        names << app.name;
    int chosen = -1;
    if (const auto &chooser = recordFileDialogs::current().chooseApplication) {
        chosen = chooser(names, parent);
    } else {
        QMenu menu(parent);
        for (int i = 0; i < names.size(); ++i)
            menu.addAction(names.at(i))->setData(i);
        if (QAction *action = menu.exec(QCursor::pos()))
            chosen = action->data().toInt();
    }
    if (chosen < 0 || chosen >= apps.size())
        return;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    launcher->start(apps.at(chosen));
    QGuiApplication::restoreOverrideCursor();
}

void trashRecordFolders(MainHost *host, int objId, const QStringList &recIds, QWidget *parent)
{
    if (recIds.isEmpty() || !host)
        return;
    const QString files = filesFolder(host);
    QDir folder(files);
    if (files.isEmpty() || !folder.cd(QString::number(objId)))
        return;
    recycleBin *bin = recycleBin::current();
    QStringList kept;
    for (const QString &id : recIds) {
        bool ok = false;
        const int recId = id.trimmed().toInt(&ok);
        // Only plain ids name a folder: nothing else leaves the object's folder.
        if (!ok || recId < 0 || !folder.exists(QString::number(recId)))
            continue;
        const QString path = folder.absoluteFilePath(QString::number(recId));
        if (!bin || !bin->moveToBin(path))
            kept << QDir::toNativeSeparators(path);
    }
    if (!kept.isEmpty())
        host->messageBox(trText(QStringLiteral("The files could not be moved to the trash. They stay in:"))
                             + QLatin1Char('\n') + kept.join(QLatin1Char('\n')),
                         1, parent);
}

} // namespace recordFileRules

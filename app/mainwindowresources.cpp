// The project's images in the folder "_resource": which file to use for an
// image, and the images of a remote project fetched from the server.
#include "app/mainwindow.h"

#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "widgets/panelprogress.h"
#include "widgets/requesterwindow.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString copyPrefix = QStringLiteral("~");

// The current project's "_resource", made when missing; false when the
// project has no folder.
bool openResourceDir(const QString &projectFolder, QDir &dir)
{
    if (projectFolder.isEmpty())
        return false;
    dir = QDir(projectFolder);
    const QString sub = Str::resourceSuffix();
    if (!dir.mkpath(sub) || !dir.cd(sub))
        return false;
    return true;
}

bool sameBaseName(const QFileInfo &file, const QString &base)
{
    return file.completeBaseName().compare(base, Qt::CaseInsensitive) == 0;
}

bool isEmptyFile(const QFileInfo &file)
{
    return file.isFile() && file.size() == 0;
}
} // namespace

QString MainWindow::resourceFile(const QString &name, bool &own) const
{
    own = false;
    QDir resources;
    if (name.isEmpty() || !openResourceDir(currentProjectDir(true), resources))
        return QString();
    // Every file is looked at, not a wildcard pattern: a name from a template
    // may hold wildcard characters of its own.
    const QFileInfoList files = resources.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        if (sameBaseName(file, name)) {
            own = true;
            return file.fileName();
        }
    }
    const QString copy = copyPrefix + name;
    for (const QFileInfo &file : files)
        if (sameBaseName(file, copy))
            return file.fileName().mid(copyPrefix.size());
    return QString();
}

bool MainWindow::isResourceName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    return QDir::match(Enums::imageFileFilters(), name);
}

void MainWindow::setResourceList(const QString &list)
{
    if (list.isEmpty())
        return;
    resourceTimes.clear();
    resourceQueue.clear();
    QDir resources;
    if (!openResourceDir(currentProjectDir(true), resources))
        return;
    const QStringList items = list.split(Str::sepList(), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList pair = item.split(Str::sepPair());
        if (pair.size() != 2)
            continue;
        const QString &name = pair.at(0);
        const QString ownPath = resources.filePath(name);
        const QString copyPath = resources.filePath(copyPrefix + name);
        // A server must not reach files outside the folder.
        if (!isResourceName(name) || QFileInfo(ownPath).absolutePath() != resources.absolutePath()) {
            debugLine(QStringLiteral("resource name refused: %1").arg(name));
            continue;
        }
        const QDateTime serverTime = QDateTime::fromString(pair.at(1), QStringLiteral("yyyyMMddHHmmss"));
        resourceTimes.insert(name, serverTime);
        if (isEmptyFile(QFileInfo(copyPath)))
            QFile::remove(copyPath);
        if (isEmptyFile(QFileInfo(ownPath)))
            QFile::remove(ownPath);

        const QFileInfo copy(copyPath);
        if (copy.isFile()) {
            // A copy one hour off was written across a change of summer time.
            const qint64 off = qAbs(copy.lastModified().secsTo(serverTime));
            if (off != 0 && off != 3600)
                resourceQueue.append(name);
        } else if (QFileInfo(ownPath).isFile()) {
            // The user's image of that name is taken as the server's.
            QFile::rename(ownPath, copyPath);
        } else {
            resourceQueue.append(name);
        }
    }
    resourceQueue.sort(Qt::CaseInsensitive);
}

void MainWindow::loadNextResource(bool now)
{
    if (resourceQueue.isEmpty()) {
        finishResources(now);
        return;
    }
    currentResource = resourceQueue.takeFirst();
    setProgressText(trText(QStringLiteral("Downloading resources...")) + QLatin1Char(' ') + currentResource);
    debugLine(QStringLiteral("rnr %1").arg(currentResource));
    // The image request does not take over the answers of the window that
    // asked for the run.
    const QPointer<QObject> requesterBefore = requester;
    const int kindBefore = requesterKind;
    sendRequest(now ? Enums::RC_LoadResourceNow : Enums::RC_LoadResource, currentResource.toUtf8(), true);
    requester = requesterBefore;
    requesterKind = kindBefore;
}

void MainWindow::finishResources(bool now)
{
    currentResource.clear();
    if (resourceClock.isValid())
        debugLine(QStringLiteral("elapsed to load resources %1").arg(resourceClock.elapsed()));
    resourceClock.invalidate();
    updateMenuIcons();
    hideProgress();
    setNetStatus(Enums::NS_Online, false);
    // What was held back during the run is handed on before the window goes on.
    endWait();
    if (!now)
        return;
    RequesterWindow *window = requesterWindow(requester.data());
    if (!window)
        return;
    if (requesterKind == 1)
        window->resourcesLoaded();
    else if (requesterKind == 4)
        window->startFileDownloads();
}

void MainWindow::requestResources(const QStringList &names)
{
    resourceQueue.clear();
    for (const QString &name : names) {
        if (isResourceName(name))
            resourceQueue.append(name);
        else
            debugLine(QStringLiteral("resource name refused: %1").arg(name));
    }
    loadNextResource(true);
}

void MainWindow::resourceArrived(const QByteArray &data, bool now)
{
    debugLine(QStringLiteral("sr %1").arg(currentResource));
    if (data.isEmpty() || !isResourceName(currentResource))
        return;
    QDir resources;
    if (!openResourceDir(currentProjectDir(true), resources))
        return;
    const QString path = resources.filePath(now ? currentResource : copyPrefix + currentResource);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate) || file.write(data) != data.size()) {
        debugLine(QStringLiteral("resource not written: %1 %2").arg(path, file.errorString()));
        return;
    }
    file.close();
    usefulFunctions::setFileTime(path, resourceTimes.value(currentResource));
}

// The answer to the window's own image request; an answer when no image is
// awaited is dropped.
void MainWindow::resourceAnswer(const QByteArray &data, bool now)
{
    if (currentResource.isEmpty())
        return;
    resourceArrived(data, now);
    currentResource.clear();
    // The next request waits anew.
    waiting = false;
    loadNextResource(now);
}

// The cloud-disk side of the file transfers: the download run over the
// WebDAV client, and the single puts, deletes and moves.
#include "network/filetransfers.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "network/yandex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

namespace {
const QString entrySeparator = QStringLiteral("|||");
const QString thumbPrefix = QStringLiteral("~~");

bool success(int status)
{
    return status >= 200 && status <= 299;
}
} // namespace

void fileTransfers::YandexDF(QObject *asker, const QStringList &entries, bool thumbs, bool template_)
{
    debugLine(QStringLiteral("MW::YandexDF %1").arg(entries.join(QStringLiteral(", "))));
    startRun(asker, 1, true);
    downloadQueue = entries;
    thumbsRequested = thumbs;
    forTemplate = template_;
    debugLine(QStringLiteral("MW:YDF"));
    if (host)
        host->showProgress(false, false, false);
    cloudRun = true;
    yandexDownloadNextFile();
}

void fileTransfers::yandexDownloadNextFile()
{
    while (!downloadQueue.isEmpty()) {
        currentDownload = downloadQueue.takeFirst();
        const QStringList parts = currentDownload.split(entrySeparator, Qt::SkipEmptyParts);
        if (parts.size() != 3 || !isRecordId(parts.at(0)) || !isRecordId(parts.at(1)) || !isFileName(parts.at(2))) {
            debugLine(QStringLiteral("MW::ydnf, parts.count() != 3: %1/%2").arg(parts.size()).arg(currentDownload));
            continue;
        }
        if (host)
            host->setProgressText(trText(QStringLiteral("Check file existence %1")).arg(parts.at(2)));
        cloudClient->checkFiles(parts.at(0).toInt(), parts.at(1).toInt(), QStringList(parts.at(2)));
        cloudTimer->start(cloudCheckMs);
        return;
    }
    currentDownload.clear();
    cloudRun = false;
    downloadFileFinish();
}

void fileTransfers::yandexReady(int statusCode, const QString &verb, const QString &fileName,
                                const QByteArray &output)
{
    if (verb == QLatin1String("PROPFIND")) {
        debugLine(QStringLiteral("PROPFIND reply code %1 %2").arg(statusCode).arg(currentDownload));
        yandexChecked(statusCode);
    } else if (verb == QLatin1String("GET")) {
        debugLine(QStringLiteral("GET reply code %1").arg(statusCode));
        yandexFetched(statusCode, fileName, output);
    } else if (verb == QLatin1String("PUT")) {
        debugLine(QStringLiteral("PUT reply code %1").arg(statusCode));
        // Status 0 is no answer at all.
        if (!success(statusCode) && host)
            host->message(trText(QStringLiteral("Failed to update file %1")).arg(fileName));
        if (host)
            host->hideProgress();
    } else if ((verb == QLatin1String("DELETE") || verb == QLatin1String("MOVE")) && !cloudPairs.isEmpty()) {
        cloudPair &pair = cloudPairs.first();
        pair.held = pair.held || success(statusCode);
        if (--pair.left > 0)
            return;
        const bool held = pair.held;
        cloudPairs.removeFirst();
        notifyDeleted(held);
    }
}

void fileTransfers::yandexChecked(int statusCode)
{
    if (!cloudRun)
        return;
    cloudTimer->stop();
    if (!success(statusCode)) {
        if (forTemplate) {
            yandexDownloadNextFile();
            return;
        }
        cloudRun = false;
        downloadQueue.clear();
        if (host)
            host->hideProgress();
        if (!thumbsRequested && host)
            host->message(trText(QStringLiteral("File not found")));
        downloadFileFinish();
        return;
    }
    const QStringList parts = currentDownload.split(entrySeparator, Qt::SkipEmptyParts);
    if (parts.size() != 3) {
        cloudRun = false;
        if (host)
            host->hideProgress();
        return;
    }
    if (host)
        host->setProgressText(trText(QStringLiteral("Downloading file %1")).arg(parts.at(2)));
    cloudClient->getFile(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2));
    cloudTimer->start(cloudFetchMs);
}

void fileTransfers::yandexFetched(int statusCode, const QString &fileName, const QByteArray &output)
{
    if (!cloudRun)
        return;
    cloudTimer->stop();
    if (!success(statusCode)) {
        yandexDownloadNextFile();
        return;
    }
    const int first = fileName.indexOf(QLatin1Char('/'));
    const int second = first < 0 ? -1 : fileName.indexOf(QLatin1Char('/'), first + 1);
    const QStringList parts = currentDownload.split(entrySeparator, Qt::SkipEmptyParts);
    if (second > 0 && parts.size() == 3) {
        const QString objId = fileName.left(first);
        const QString recId = fileName.mid(first + 1, second - first - 1);
        const QString name = fileName.mid(second + 1);
        // Only the file asked for is written.
        const bool asked = objId == parts.at(0) && recId == parts.at(1) && name == parts.at(2);
        const QString folder = projectFolder();
        const QString path =
            asked ? localPath(folder, objId, recId, thumbsRequested ? thumbPrefix + name : name) : QString();
        if (path.isEmpty()) {
            debugLine(QStringLiteral("MW GET not the file asked for: %1, %2").arg(fileName, currentDownload));
        } else if (QDir().mkpath(QFileInfo(path).absolutePath())) {
            const QString realFiles =
                QFileInfo(QDir::cleanPath(folder + QLatin1Char('/') + Str::filesSuffix())).canonicalFilePath();
            const QString realRecord = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
            QFile file(path);
            if (!realFiles.isEmpty() && realRecord.startsWith(realFiles + QLatin1Char('/'))) {
                if (QFileInfo(path).isSymLink())
                    file.remove();
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    file.write(output);
                    file.setPermissions(file.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                        | QFileDevice::ReadUser | QFileDevice::WriteUser);
                    file.close();
                }
            }
        }
    }
    yandexDownloadNextFile();
}

void fileTransfers::yandexTimeout()
{
    cloudTimer->stop();
    cloudClient->setTimedOut();
    cloudRun = false;
    downloadQueue.clear();
    if (host) {
        host->hideProgress();
        host->message(trText(QStringLiteral("Request timeout")));
    }
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    downloadFileFinish();
}

void fileTransfers::cloudPutFile(int objId, int recId, const QString &path)
{
    // With folders: without them the client would put the file into the folder
    // of its previous upload, not into this record's.
    cloudClient->putFile(objId, recId, path, true);
}

void fileTransfers::cloudDeleteFile(QObject *asker, int objId, int recId, const QString &name)
{
    setRequester(asker, true);
    cloudPairs.append(cloudPair());
    cloudClient->deleteFile(objId, recId, name);
    cloudClient->deleteFile(objId, recId, thumbPrefix + name);
}

void fileTransfers::cloudMoveFile(QObject *asker, int objId, int recId, const QString &from, const QString &to)
{
    setRequester(asker, true);
    cloudPairs.append(cloudPair());
    cloudClient->moveFile(objId, recId, from, to);
    cloudClient->moveFile(objId, recId, thumbPrefix + from, thumbPrefix + to);
}

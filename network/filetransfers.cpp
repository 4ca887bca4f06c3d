/*
 * Runs downloads, existence checks, uploads and deletes against the file store, with one request
 * in transfer at a time. A request records its window and kind, connects the socket and sends a
 * frame; the answer is collected by socketFilesReadyRead, which picks the handler by fileRequest.
 * Upload and download handlers start the next file of their queue, and the run ends when the queue
 * is empty. Uploads through the Internet go out by sendOverManager instead, and answers from there
 * enter at midFilesOperationResult. The flag busy marks a run under way, and fileTimer and failRun
 * end one that gets no usable answer.
 */
#include "network/filetransfers.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "network/filestoreframe.h"
#include "network/filestoremessage.h"
#include "network/netclient.h"
#include "network/yandex.h"
#include "widgets/requesterwindow.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QVariantMap>

namespace {
// A download entry is object id, record id and file name, as in "12|||5|||a.png".
const QString entrySeparator = QStringLiteral("|||");
// A thumbnail lies in the same folder as its file, so "a.png" has "~~a.png" beside it.
const QString thumbPrefix = QStringLiteral("~~");
// Frames go to the socket this much at a time, so that its buffer never holds
// a second copy of a whole file.
constexpr int writePiece = 1 << 20;

// Turns the store's short codes into words for the log. "-3" is translated for uploads alone; in a
// download it comes back unchanged, as does any text that is not a known code.
QString errorReason(const QString &error, bool upload)
{
    if (error == QLatin1String("-1"))
        return QStringLiteral("File not found");
    if (error == QLatin1String("-2"))
        return QStringLiteral("Create thumb failed");
    if (upload && error == QLatin1String("-3"))
        return QStringLiteral("Access denied");
    return error;
}

// A text that is no JSON object gives an empty object, so later lookups find no keys instead of
// failing.
QJsonObject parseAnswer(const QByteArray &data)
{
    return QJsonDocument::fromJson(data).object();
}

// A missing key and a value that is not a string both give an empty string. An id sent as the JSON
// number 12 therefore reads as empty; ids have to come as strings.
QString text(const QJsonObject &json, const QString &key)
{
    return json.value(key).toString();
}
} // namespace

fileTransfers::fileTransfers(MainHost *host, QPointer<QObject> &requester, int &requesterKind, QObject *parent)
    : QObject(parent),
      host(host),
      requester(requester),
      requesterKind(requesterKind),
      fileSocket(new QTcpSocket(this)),
      fileTimer(new QTimer(this)),
      cloudClient(new Yandex(host && host->debugLog(), this)),
      cloudTimer(new QTimer(this))
{
    fileTimer->setSingleShot(true);
    cloudTimer->setSingleShot(true);
    // The direct connection runs the slot inside the socket's own signal, which can also come
    // while sendPieces waits for bytes to be written. The flag sending exists for that case.
    connect(fileSocket, &QTcpSocket::readyRead, this, &fileTransfers::socketFilesReadyRead, Qt::DirectConnection);
    connect(fileTimer, &QTimer::timeout, this, &fileTransfers::timerFileTimeout);
    connect(cloudTimer, &QTimer::timeout, this, &fileTransfers::yandexTimeout);
    connect(cloudClient, &Yandex::Finished, this, &fileTransfers::yandexReady);
}

fileTransfers::~fileTransfers() = default;

// A fileTimer that is already running keeps its old interval; the new one counts from its next
// start.
void fileTransfers::setTimeouts(int fileMs, int cloudCheck, int cloudFetch)
{
    fileTimeoutMs = fileMs;
    cloudCheckMs = cloudCheck;
    cloudFetchMs = cloudFetch;
}

// Accepts plain decimal numbers from 1 to 2147483647, so an id has just one spelling and can serve
// as a folder name. "0", "007", "+5" and "2147483648" are all refused.
bool fileTransfers::isRecordId(const QString &id)
{
    if (id.isEmpty() || id.size() > 10)
        return false;
    // The digits are checked one by one because toLongLong alone would also take a sign or
    // surrounding spaces.
    for (const QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    return ok && value > 0 && value <= 2147483647 && id.at(0) != QLatin1Char('0');
}

// A name must be a single path component. Both kinds of slash are refused on every platform, since
// the name comes from a store that other systems may use too.
bool fileTransfers::isFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// The local place of a record's file: files folder, object id, record id, name. An empty result
// means refused, and callers must test for it before touching the disk. For ids 12 and 5 and
// "a.png" the path ends in "12/5/a.png".
QString fileTransfers::localPath(const QString &projectFolder, const QString &objId, const QString &recId,
                                 const QString &fileName)
{
    if (projectFolder.isEmpty() || !isRecordId(objId) || !isRecordId(recId) || !isFileName(fileName))
        return QString();
    const QString files = QDir::cleanPath(projectFolder + QLatin1Char('/') + Str::filesSuffix());
    const QString path = QDir::cleanPath(files + QLatin1Char('/') + objId + QLatin1Char('/') + recId
                                         + QLatin1Char('/') + fileName);
    // The slash belongs to the comparison: without it a neighbouring folder whose name merely
    // begins like the files folder would pass as well.
    if (!path.startsWith(files + QLatin1Char('/')))
        return QString();
    return path;
}

// Empty without a host or an open project. localPath refuses an empty folder, so in that state no
// answer can write or remove a local file.
QString fileTransfers::projectFolder() const
{
    if (!host)
        return QString();
    const QString name = host->currentProject();
    if (name.isEmpty())
        return QString();
    // The folder of "Project" itself stands for a name that is no project's.
    const QString folder = host->projectDir(name, true);
    return QFileInfo(folder).fileName() == name ? folder : QString();
}

// True when the host is not local and the client has no LAN address. In the same state
// connectSocket fails, so uploads ask this first and take the other route.
bool fileTransfers::internet() const
{
    netClient *net = client ? client() : nullptr;
    return host && !host->isLocal() && net && net->lanAddress().isEmpty();
}

void fileTransfers::debugLine(const QString &line) const
{
    if (host && host->debugLog() && logger::instance())
        logger::instance()->write(line);
}

// Builds the bare JSON without a frame header. For an existence check fileName holds several names
// joined by colons.
QByteArray fileTransfers::request(const QString &code, const QString &objId, const QString &recId,
                                  const QString &fileName) const
{
    QVariantMap map;
    map.insert(QStringLiteral("code"), code);
    map.insert(QStringLiteral("db"), host ? host->currentProject() : QString());
    map.insert(Str::keyObjId(), objId);
    map.insert(Str::keyRid(), recId);
    map.insert(Str::keyFileName(), fileName);
    return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
}

// The kind is 1 for download, 2 for check, 3 for upload and 4 for delete; 5 is handled like 4. It
// has to be set before connecting, because failRun uses it to choose how a failed connection is
// reported.
void fileTransfers::startRun(QObject *asker, int kindOfRequest, bool byName)
{
    setRequester(asker, byName);
    fileRequest = kindOfRequest;
}

// Uploads and checks mark their requester as kind 3. Downloads and deletes take the kind from the
// window's object name, and only kinds 1 and 4 are told when those end.
void fileTransfers::setRequester(QObject *asker, bool byName)
{
    requester = asker;
    if (!byName) {
        requesterKind = 3;
    } else {
        const QString name = asker ? asker->objectName() : QString();
        if (name.startsWith(QLatin1String("formSdi")))
            requesterKind = 1;
        else if (name.startsWith(QLatin1String("viewForm")))
            requesterKind = 4;
    }
}

// Starts every run on a fresh connection. Aborting and forgetting belong together: with the old
// block size left standing, the first bytes of the new connection would be taken as the rest of an
// earlier payload. Blocks for up to five seconds; on false the callers end the run with failRun.
bool fileTransfers::connectSocket()
{
    fileSocket->abort();
    forgetIncoming();
    netClient *net = client ? client() : nullptr;
    if (!net)
        return false;
    const QString address = net->lanAddress();
    // Through the Internet there is no address to reach the store at.
    if (address.isEmpty())
        return false;
    fileSocket->connectToHost(address, net->filePort(), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    return fileSocket->waitForConnected(5000);
}

void fileTransfers::sendFileRequest(const QByteArray &payload)
{
    sendFrame(fileStoreFrame::build(payload));
}

// Sends a frame that is already whole through the same loop as uploads. This source gives only
// Ready or Done, so there is no failure to pass on.
void fileTransfers::sendFrame(const QByteArray &frame)
{
    qint64 at = 0;
    sendPieces([&frame, &at](int limit, QByteArray *piece) {
        if (at >= frame.size())
            return fileStoreUpload::Piece::Done;
        // A frame of 2.5 MiB goes out as 1 MiB, 1 MiB and 0.5 MiB. Each piece points into the
        // frame without copying it, so the frame must outlive the sendPieces call.
        const int size = int(qMin<qint64>(limit, frame.size() - at));
        *piece = QByteArray::fromRawData(frame.constData() + at, size);
        at += size;
        return fileStoreUpload::Piece::Ready;
    });
}

// Pulls pieces from next until it reports Done or Failed, and blocks the caller meanwhile. False
// means that next failed with part of the frame possibly sent; a short write merely ends the loop
// and is left to the timer.
bool fileTransfers::sendPieces(const std::function<fileStoreUpload::Piece(int, QByteArray *)> &next)
{
    // Up to 30 s for the whole frame, each piece handed on before the next is
    // made; after that the rest goes to the socket's buffer at once, out from
    // the event loop, and the run's timer decides.
    const QDeadlineTimer deadline(30000);
    // While this is set, socketFilesReadyRead returns at once. Otherwise an early answer could
    // start the next request in the middle of this frame.
    sending = true;
    bool ok = true;
    QByteArray piece;
    for (;;) {
        const fileStoreUpload::Piece step = next(writePiece, &piece);
        if (step != fileStoreUpload::Piece::Ready) {
            ok = step == fileStoreUpload::Piece::Done;
            break;
        }
        if (fileSocket->write(piece.constData(), piece.size()) != piece.size())
            break;
        while (fileSocket->bytesToWrite() > 0 && !deadline.hasExpired()) {
            // At least 1 ms is asked for, as the deadline can run out between the test and this
            // call, and a wait of zero would not wait at all.
            if (!fileSocket->waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
        }
    }
    sending = false;
    // An answer that came while writing is read once the caller has set up the wait.
    if (fileSocket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &fileTransfers::socketFilesReadyRead, Qt::QueuedConnection);
    return ok;
}

// A block size of 0 means that no header has been taken yet, the state in which the next frame is
// looked for. The three fields are reset together, or the next payload would be counted from a
// wrong place.
void fileTransfers::forgetIncoming()
{
    expectedBlockSize = 0;
    incoming = QByteArray();
    incomingReceived = 0;
}

// busy is set before sending, since an answer that finds it false is dropped. The timer starts
// after sending, so the time spent writing does not shorten the wait for the answer.
void fileTransfers::sendSocketRequest(const QByteArray &payload)
{
    busy = true;
    sendFileRequest(payload);
    fileTimer->start(fileTimeoutMs);
}

// --- upload

void fileTransfers::UploadFiles(QObject *asker, int objId, int recId, const QStringList &paths)
{
    debugLine(QStringLiteral("MW::UploadFiles"));
    startRun(asker, 3, false);
    uploadedFiles.clear();
    failedFiles.clear();
    // failRun counts a non-empty currentUpload as failed, so a path left from an earlier run must
    // not survive until the connection attempt.
    currentUpload.clear();
    // The ids are kept for the whole run because every file in the queue goes to the same record.
    fileObjId = QString::number(objId);
    fileRecId = QString::number(recId);
    uploadQueue = paths;
    debugLine(QStringLiteral("MW:UF"));
    if (host)
        host->showProgress(false, false, false);
    busy = true;
    // Through the Internet the files go with code 46 at once.
    if (internet() || connectSocket()) {
        uploadNextFile();
        return;
    }
    debugLine(QStringLiteral("!waitForConnected"));
    failRun();
}

// Sends the first file that can be sent and returns; its answer calls this method again. The loop
// turns only for files that are passed over. With a missing, an unreadable and a good file queued,
// the first is dropped without a report, the second goes to failedFiles and the third is sent. An
// empty queue ends the run.
void fileTransfers::uploadNextFile()
{
    while (!uploadQueue.isEmpty()) {
        currentUpload = uploadQueue.takeFirst();
        QFileInfo info(currentUpload);
        if (!info.exists())
            continue;
        QFile file(currentUpload);
        if (!file.open(QIODevice::ReadOnly)) {
            failedFiles << currentUpload;
            continue;
        }
        QJsonObject fields;
        fields.insert(QStringLiteral("code"), QStringLiteral("3"));
        fields.insert(QStringLiteral("db"), host ? host->currentProject() : QString());
        fields.insert(Str::keyObjId(), fileObjId);
        fields.insert(Str::keyRid(), fileRecId);
        fields.insert(Str::keyFileName(), info.fileName());
        busy = true;
        if (internet()) {
            // This route takes the message as one byte array, so it is built whole here. An empty
            // result stands for a file that could not be read to its end or is too large.
            const QByteArray json = fileStoreMessage::build(fields, &file);
            file.close();
            if (json.isEmpty()) {
                debugLine(QStringLiteral("upload err %1 %2").arg(QStringLiteral("cannot read"), currentUpload));
                failedFiles << currentUpload;
                continue;
            }
            if (sendOverManager)
                sendOverManager(json);
        } else {
            // The socket gets the message made as it goes, never whole in memory.
            fileStoreUpload upload;
            // A refusal here comes before anything is written, so the connection is still in order
            // and the next file can use it.
            if (!upload.start(fields, &file)) {
                debugLine(QStringLiteral("upload err %1 %2").arg(QStringLiteral("too large"), currentUpload));
                failedFiles << currentUpload;
                continue;
            }
            const bool sent = sendPieces([&upload](int limit, QByteArray *piece) { return upload.next(limit, piece); });
            file.close();
            if (!sent) {
                // Part of a frame is out: the socket cannot go on.
                debugLine(QStringLiteral("upload err %1 %2").arg(QStringLiteral("cannot read"), currentUpload));
                // Closes the socket and lists this file and the ones still queued as failed.
                failRun();
                return;
            }
        }
        // Both routes wait under the same timer, and each file gets the full time anew.
        fileTimer->start(fileTimeoutMs);
        return;
    }
    currentUpload.clear();
    endUpload();
}

// The window is told last, when busy, the timer and the socket are already reset, so that a new
// run it starts from the call is not undone here.
void fileTransfers::endUpload()
{
    busy = false;
    fileTimer->stop();
    fileSocket->abort();
    if (host)
        host->hideProgress();
    QObject *asker = requester.data();
    RequesterWindow *window = requesterWindow(asker);
    if (!window)
        return;
    const QString name = asker->objectName();
    // A "formModal" window gets both lists. The other two kinds get a single flag, true when no
    // file failed.
    if (name.startsWith(QLatin1String("formModal")))
        window->UploadFileReady(uploadedFiles, failedFiles);
    else if (name.startsWith(QLatin1String("formSdi")) || name.startsWith(QLatin1String("viewForm")))
        window->RenameDeleteFileReady(failedFiles.isEmpty());
}

// Serves answers from the socket and from the manager alike. An answer is matched to currentUpload
// simply because no second file is sent before the first is answered.
void fileTransfers::socketFilesReadyUpload(const QByteArray &data)
{
    debugLine(QStringLiteral("MW sfru"));
    const QJsonObject answer = parseAnswer(data);
    if (answer.contains(QLatin1String("error"))) {
        failedFiles << currentUpload;
        debugLine(QStringLiteral("upload err %1 %2")
                      .arg(errorReason(text(answer, QStringLiteral("error")), true), currentUpload));
    } else {
        uploadedFiles << currentUpload;
    }
    uploadNextFile();
}

// --- existence check

void fileTransfers::CheckFiles(QObject *asker, int objId, int recId, const QStringList &fileNames)
{
    debugLine(QStringLiteral("MW::CheckFiles"));
    startRun(asker, 2, false);
    // Kept for failRun, which needs the names when no answer comes.
    checkedNames = fileNames;
    const QString names = fileNames.join(QLatin1Char(':'));
    const QByteArray json = request(QStringLiteral("2"), QString::number(objId), QString::number(recId), names);
    if (host)
        host->setProgressText(trText(QStringLiteral("Check file existence %1")).arg(names));
    if (connectSocket()) {
        sendSocketRequest(json);
        return;
    }
    debugLine(QStringLiteral("!waitForConnected"));
    failRun();
}

void fileTransfers::socketFilesReadyCheckExistence(const QByteArray &data)
{
    debugLine(QStringLiteral("MW sfrce"));
    const QJsonObject answer = parseAnswer(data);
    if (answer.contains(QLatin1String("error")))
        debugLine(QStringLiteral("err check %1").arg(text(answer, QStringLiteral("error"))));
    // Names come back joined by colons as they were sent: "a.png:b.png" gives two entries.
    // Skipping empty parts matters when "exist" is missing, as splitting an empty string would
    // otherwise give one empty name.
    endCheck(text(answer, QStringLiteral("exist")).split(QLatin1Char(':'), Qt::SkipEmptyParts));
}

void fileTransfers::endCheck(const QStringList &existing)
{
    busy = false;
    fileTimer->stop();
    fileSocket->abort();
    if (RequesterWindow *window = requesterWindow(requester.data()))
        window->CheckFilesExistReady(existing);
}

// --- download

void fileTransfers::downloadFile(QObject *asker, const QStringList &entries, bool thumbs, bool template_)
{
    debugLine(QStringLiteral("MW DF %1, prev %2, %3, %4")
                  .arg(entries.join(QLatin1Char(',')), downloadQueue.join(QLatin1Char(',')))
                  .arg(int(thumbs))
                  .arg(int(template_)));
    if (!client || !client()) {
        downloadFileFinish();
        return;
    }
    // The same window asks again while its run goes on: the new entries follow
    // the file in transfer.
    if (busy && fileRequest == 1 && asker && requester.data() == asker) {
        // The queue is replaced, not extended: entries of the earlier call that were not yet
        // requested are dropped. No request is sent here, because the answer to the current file
        // will go on with the new queue.
        downloadQueue = entries;
        thumbsRequested = thumbs;
        forTemplate = template_;
        return;
    }
    startRun(asker, 1, true);
    downloadQueue = entries;
    thumbsRequested = thumbs;
    forTemplate = template_;
    debugLine(QStringLiteral("MW:DF"));
    if (host)
        host->showProgress(false, false, false);
    if (connectSocket()) {
        downloadNextFile();
        return;
    }
    debugLine(QStringLiteral("!waitForConnected"));
    failRun();
}

// Requests the next well-formed entry and returns; the answer brings control back here. When
// nothing is left the run is finished.
void fileTransfers::downloadNextFile()
{
    while (!downloadQueue.isEmpty()) {
        currentDownload = downloadQueue.takeFirst();
        debugLine(QStringLiteral("MW downloadNextFile %1, left %2").arg(currentDownload).arg(downloadQueue.size()));
        const QStringList parts = currentDownload.split(entrySeparator, Qt::SkipEmptyParts);
        // Empty parts are skipped in the split, so "12||||||a.png", which has no record id, gives
        // two parts and is passed over like any other malformed entry.
        if (parts.size() != 3) {
            debugLine(QStringLiteral("MW::dnf, parts.count() != 3: %1/%2").arg(parts.size()).arg(currentDownload));
            continue;
        }
        QByteArray json = request(QStringLiteral("1"), parts.at(0), parts.at(1), parts.at(2));
        QJsonObject object = parseAnswer(json);
        // thumbsRequested can change while this file is in transfer, when the same window asks
        // again. The copy keeps what was really asked, and saveDownload judges the answer by it.
        currentThumbs = thumbsRequested;
        object.insert(QStringLiteral("th"), currentThumbs ? QStringLiteral("1") : QStringLiteral("0"));
        sendSocketRequest(QJsonDocument(object).toJson(QJsonDocument::Compact));
        return;
    }
    debugLine(QStringLiteral("MW::downloadNextFile, finish"));
    currentDownload.clear();
    downloadFileFinish();
}

// Takes the data by value because the content is decoded over its bytes.
void fileTransfers::socketFilesReadyDownload(QByteArray data)
{
    debugLine(QStringLiteral("MW sfrd %1, %2").arg(currentDownload).arg(data.size()));
    QJsonObject answer;
    QByteArray content;
    bool hasContent = false;
    // When the text cannot be read, the answer stays empty and hasContent false. saveDownload then
    // logs it without writing, and the run goes on with the next file.
    fileStoreMessage::readInPlace(data, &answer, &content, &hasContent);
    saveDownload(answer, content, hasContent, false);
    downloadNextFile();
}

// Writes one answered file, or logs why not and returns; callers continue with the queue either
// way. overManager changes only the wording of one log line. Nothing on disk is touched before the
// answer is matched to the request.
void fileTransfers::saveDownload(const QJsonObject &answer, const QByteArray &content, bool hasContent,
                                 bool overManager)
{
    if (answer.contains(QLatin1String("error"))) {
        debugLine(QStringLiteral("err %1 %2")
                      .arg(errorReason(text(answer, QStringLiteral("error")), false), currentDownload));
        return;
    }
    const QString objId = text(answer, Str::keyObjId());
    const QString recId = text(answer, Str::keyRid());
    QString name = text(answer, Str::keyFileName());
    if (!answer.contains(Str::keyObjId()) || !answer.contains(Str::keyRid()) || !answer.contains(Str::keyFileName())
        || !hasContent) {
        debugLine((overManager ? QStringLiteral("objId|recId|fileName undefined: ")
                               : QStringLiteral("jObjId || jRecId undefined: "))
                  + currentDownload);
        return;
    }
    // Only the file asked for is written; a thumbnail always under its "~~" name.
    const QStringList parts = currentDownload.split(entrySeparator, Qt::SkipEmptyParts);
    const bool asked = parts.size() == 3 && parts.at(0) == objId && parts.at(1) == recId
                       && (name == parts.at(2) || (currentThumbs && name == thumbPrefix + parts.at(2)));
    // If a thumbnail of "a.png" was asked for, an answer named "a.png" or "~~a.png" is saved as
    // "~~a.png", so that a thumbnail cannot replace the full file.
    if (asked && currentThumbs)
        name = thumbPrefix + parts.at(2);
    const QString folder = projectFolder();
    // An answer for another file gets an empty path too, so one branch refuses it together with
    // bad ids and names.
    const QString path = asked ? localPath(folder, objId, recId, name) : QString();
    if (path.isEmpty()) {
        debugLine(QStringLiteral("not the file asked for: %1/%2/%3, %4").arg(objId, recId, name, currentDownload));
        return;
    }
    const QString recordFolder = QFileInfo(path).absolutePath();
    const QString files = QDir::cleanPath(folder + QLatin1Char('/') + Str::filesSuffix());
    // The folder has to exist before the check below, as canonicalFilePath gives an empty string
    // for a missing path.
    if (!QDir().mkpath(recordFolder)) {
        debugLine(QStringLiteral("CANNOT OPEN FILE %1/%2").arg(QStringLiteral("no folder"), path));
        return;
    }
    // A linked folder could lead out of "_files".
    const QString realFiles = QFileInfo(files).canonicalFilePath();
    // localPath compares only the text of the paths. Here links are resolved: if the record folder
    // "12/5" links to a place elsewhere, its real path no longer begins with the real files folder
    // and nothing is written.
    const QString realRecord = QFileInfo(recordFolder).canonicalFilePath();
    if (realFiles.isEmpty() || !realRecord.startsWith(realFiles + QLatin1Char('/'))) {
        debugLine(QStringLiteral("CANNOT OPEN FILE %1/%2").arg(QStringLiteral("outside the files folder"), path));
        return;
    }
    QFile file(path);
    // Opening a link would write to the file it points to. Removing it first takes away the link
    // itself, and the open below makes an ordinary file.
    if (QFileInfo(path).isSymLink())
        file.remove();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        debugLine(QStringLiteral("CANNOT OPEN FILE %1/%2").arg(file.errorString(), path));
        return;
    }
    debugLine(QStringLiteral("save file %1").arg(path));
    file.write(content);
    // Never read-only for its owner.
    file.setPermissions(file.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner
                        | QFileDevice::ReadUser | QFileDevice::WriteUser);
    file.close();
}

// Ends a run after its last file and also after a failure. The window gets the same call in both
// cases, with the flags of its latest request, so it has to look for the files itself.
void fileTransfers::downloadFileFinish()
{
    debugLine(QStringLiteral("MW::downloadFileFinish"));
    busy = false;
    fileTimer->stop();
    fileSocket->abort();
    if (host)
        host->hideProgress();
    if (requesterKind != 1 && requesterKind != 4)
        return;
    if (RequesterWindow *window = requesterWindow(requester.data()))
        window->DownloadFilesReady(thumbsRequested, forTemplate);
}

// --- delete

void fileTransfers::DelFile(QObject *asker, int objId, int recId, const QString &fileName)
{
    debugLine(QStringLiteral("MW::DelFile"));
    if (!client || !client())
        return;
    startRun(asker, 4, true);
    // The two ids and the name are what a delete answer from the manager is compared with before a
    // local file is recycled.
    fileObjId = QString::number(objId);
    fileRecId = QString::number(recId);
    deleteName = fileName;
    debugLine(QStringLiteral("MW:DelF"));
    if (host)
        host->showProgress(false, false, false);
    const QByteArray json = request(QStringLiteral("4"), fileObjId, fileRecId, fileName);
    if (connectSocket()) {
        sendSocketRequest(json);
        return;
    }
    debugLine(QStringLiteral("!sf waitForConnected"));
    failRun();
}

void fileTransfers::socketFilesReadyRenameDelete(const QByteArray &data)
{
    Q_UNUSED(data)
    debugLine(QStringLiteral("MW sfrrd"));
    endDelete();
}

void fileTransfers::endDelete()
{
    busy = false;
    fileTimer->stop();
    fileSocket->abort();
    if (host)
        host->hideProgress();
    notifyDeleted(true);
}

// Reports only to requesters of kind 1 or 4, those recognised by name in setRequester.
void fileTransfers::notifyDeleted(bool ok)
{
    if (requesterKind != 1 && requesterKind != 4)
        return;
    if (RequesterWindow *window = requesterWindow(requester.data()))
        window->RenameDeleteFileReady(ok);
}

// --- the socket

void fileTransfers::socketFilesReadyRead()
{
    debugLine(QStringLiteral("MW::sfrr"));
    debugLine(QStringLiteral("MW socketFilesReadyRead, curFileRequest %1, fbs %2, ba %3")
                  .arg(fileRequest)
                  .arg(expectedBlockSize)
                  .arg(fileSocket->bytesAvailable()));
    // Writing a request: its answer is read when the request is out.
    if (sending)
        return;
    // With a block size already set, this signal continues a payload begun earlier and the header
    // is not looked for again.
    if (expectedBlockSize == 0) {
        qint64 size = 0;
        switch (fileStoreFrame::peek(fileSocket, &size)) {
        case fileStoreFrame::Header::Incomplete:
            // Too few bytes for a header yet; the next readyRead tries again, with fileTimer still
            // running.
            return;
        case fileStoreFrame::Header::Broken:
            debugLine(QStringLiteral("MW socketFilesReadyRead, broken frame"));
            failRun();
            return;
        case fileStoreFrame::Header::Ready:
            expectedBlockSize = size;
            incoming = fileStoreFrame::beginPayload(fileSocket, size);
            incomingReceived = 0;
            break;
        }
    }
    // The payload is read into its own room as it comes.
    while (!fileStoreFrame::readPayload(fileSocket, incoming, &incomingReceived)) {
        if (!fileSocket->waitForReadyRead(1000)) {
            debugLine(QStringLiteral("socketFiles->waitForReadyRead(1000)"));
            return;
        }
    }
    fileTimer->stop();
    // The payload is taken out and the state reset before any handler runs, since the handler may
    // send the next request, whose answer must begin with a header.
    QByteArray data = std::move(incoming);
    forgetIncoming();
    // An answer that comes after its run has ended is read off the socket and dropped.
    if (!busy)
        return;
    switch (fileRequest) {
    case 1:
        // Moved so that the handler holds the bytes alone and can decode in place without a second
        // copy of a large file.
        socketFilesReadyDownload(std::move(data));
        break;
    case 2:
        socketFilesReadyCheckExistence(data);
        break;
    case 3:
        socketFilesReadyUpload(data);
        break;
    case 4:
    case 5:
        socketFilesReadyRenameDelete(data);
        break;
    default:
        break;
    }
}

void fileTransfers::timerFileTimeout()
{
    debugLine(QStringLiteral("MW::timerFileTimeout"));
    failRun();
}

// No answer, no connection or a broken frame: the run ends and the window is
// told as if nothing had been done.
void fileTransfers::failRun()
{
    fileTimer->stop();
    fileSocket->abort();
    forgetIncoming();
    // Cleared before the window is told below, so that it may start a new run from that call.
    busy = false;
    switch (fileRequest) {
    case 1:
        downloadQueue.clear();
        downloadFileFinish();
        break;
    case 2:
        // All the names asked about are reported as existing, unlike an answer that lists none, so
        // a lost connection does not make files look missing.
        endCheck(checkedNames);
        break;
    case 3:
        // With a.png uploaded, b.png in transfer and c.png queued, a failure leaves a.png in
        // uploadedFiles and puts the other two in failedFiles. currentUpload is empty if the
        // connection failed before the first file.
        if (!currentUpload.isEmpty())
            failedFiles << currentUpload;
        currentUpload.clear();
        for (const QString &path : qAsConst(uploadQueue)) {
            // Files that have vanished are left out, just as uploadNextFile passes over them
            // without a report.
            if (QFileInfo::exists(path))
                failedFiles << path;
        }
        uploadQueue.clear();
        endUpload();
        break;
    case 4:
    case 5:
        if (host) {
            host->hideProgress();
            host->message(trText(QStringLiteral("Request timeout")));
        }
        notifyDeleted(false);
        break;
    default:
        if (host)
            host->hideProgress();
        break;
    }
}

// --- code 46

void fileTransfers::midFilesOperationResult(const QByteArray &json)
{
    QJsonObject answer;
    QByteArray content;
    bool hasContent = false;
    // The copying read is used because the same text is handed on whole below, to HandleAnswer or
    // to the upload handler.
    fileStoreMessage::read(json, &answer, &content, &hasContent);
    const QString code = text(answer, QStringLiteral("code"));
    debugLine(QStringLiteral("MW::midFilesOperationResult %1").arg(code));
    // Existence answers are passed on unparsed and before the busy test, so they neither need a
    // run nor disturb the one under way.
    if (code == QLatin1String("2")) {
        if (requesterKind == 3) {
            if (RequesterWindow *window = requesterWindow(requester.data()))
                window->HandleAnswer(46, json);
        }
        return;
    }
    // A late answer of a run that has ended changes nothing.
    if (!busy)
        return;
    fileTimer->stop();
    // The answer's code must agree with the kind of the current run in each branch, so an upload
    // answer cannot advance a download queue.
    if (code == QLatin1String("3") && fileRequest == 3) {
        socketFilesReadyUpload(json);
    } else if (code == QLatin1String("1") && fileRequest == 1) {
        saveDownload(answer, content, hasContent, true);
        downloadNextFile();
    } else if (code == QLatin1String("4") && (fileRequest == 4 || fileRequest == 5)) {
        busy = false;
        if (host)
            host->hideProgress();
        const QString error = text(answer, QStringLiteral("error"));
        // "-1" means that the store has no such file. That is no obstacle to a delete, so it goes
        // on to the local copy; other errors are shown and leave the local files alone.
        if (answer.contains(QLatin1String("error")) && error != QLatin1String("-1")) {
            if (host)
                host->message(error);
            debugLine(QStringLiteral("err delete file %1").arg(error));
            notifyDeleted(false);
            return;
        }
        // Only the file this run asked to delete, and its thumbnail.
        const QString objId = text(answer, Str::keyObjId());
        const QString recId = text(answer, Str::keyRid());
        const QString name = text(answer, Str::keyFileName());
        if (objId == fileObjId && recId == fileRecId && name == deleteName) {
            const QString path = localPath(projectFolder(), objId, recId, name);
            // An empty path means that localPath refused the ids, the name or the project folder.
            // Without the record folder there is no local copy to recycle.
            if (!path.isEmpty() && QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
                usefulFunctions::recycleExistingFile(path);
                // The thumbnail goes with its file: for "a.png" this is "~~a.png" in the same
                // folder.
                usefulFunctions::recycleExistingFile(QFileInfo(path).absolutePath() + QLatin1Char('/') + thumbPrefix
                                                     + name);
            }
        } else {
            debugLine(QStringLiteral("delete answer for another file: %1/%2/%3").arg(objId, recId, name));
        }
        notifyDeleted(true);
    }
}

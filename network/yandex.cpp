/*
 * Turns file operations into WebDAV requests on one network manager and reports their outcomes
 * through a single signal. Requests other than uploads go out at once and side by side. An upload
 * is a chain of two MKCOLs, unless folders are skipped, and a PUT; replyFinished takes each
 * folder's answer and calls doPutFile for the next step. The step, folders and local file are
 * shared by the whole queue, so one upload must end before the next begins. A serial number ties
 * an answer to its upload, and timedOut mutes answers until something new is asked.
 */
#include "network/yandex.h"

#include "core/enums.h"
#include "core/logger.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "core/wireanswer.h"
#include "formula/usefulfunctions.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

const char *const kFileNameHeader = "custom_filename";
const char *const kSerialProperty = "uploadSerial";

// Each segment percent-encoded, the slashes between them kept.
QByteArray encodePath(const QString &path)
{
    // split keeps empty segments, so leading and trailing slashes survive: "/a b/" becomes
    // "/a%20b/".
    const QStringList segments = path.split(QLatin1Char('/'));
    QList<QByteArray> encoded;
    for (const QString &segment : segments)
        encoded.append(QUrl::toPercentEncoding(segment));
    return encoded.join('/');
}

QString stripLineBreaks(QString text)
{
    // The text becomes an HTTP header value, which a line break would end early.
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QString filePath(int objId, int recId, const QString &name)
{
    return QStringLiteral("%1/%2/%3").arg(objId).arg(recId).arg(name);
}

} // namespace

Yandex::Yandex(const QString &baseAddress, const QString &authorizationValue, const QString &rootFolder,
               bool debugLog, QObject *parent)
    : Yandex(debugLog, parent)
{
    setAccount(baseAddress, authorizationValue, rootFolder);
}

Yandex::Yandex(bool debugLog, QObject *parent)
    : QObject(parent), manager(new QNetworkAccessManager(this)), debug(debugLog)
{
    connect(manager, &QNetworkAccessManager::finished, this, &Yandex::replyFinished);
}

QString Yandex::serviceAddress()
{
    return Settings::readIniValue(programPath(Enums::iniFileName()), QStringLiteral("WebDavUrl")).toString();
}

QString Yandex::basicAuthorization(const QString &account, const QString &password)
{
    return QStringLiteral("Basic ")
           + QString::fromLatin1((account + QLatin1Char(':') + password).toUtf8().toBase64());
}

void Yandex::setAccount(const QString &baseAddress, const QString &authorizationValue, const QString &rootFolder)
{
    base = baseAddress;
    authorization = stripLineBreaks(authorizationValue);
    root = rootFolder;
    // The root gets a slash at both ends, since requestFor joins base, root and path without
    // adding one: "disk" becomes "/disk/", an empty root "/".
    if (!root.startsWith(QLatin1Char('/')))
        root.prepend(QLatin1Char('/'));
    if (!root.endsWith(QLatin1Char('/')))
        root.append(QLatin1Char('/'));
}

void Yandex::log(const QString &text) const
{
    if (!debug)
        return;
    if (logger *log = logger::instance())
        log->write(text);
}

// A refused name gets its answer from the event loop, as a sent request would.
bool Yandex::accepts(const QString &verb, const QString &path, const QStringList &names)
{
    for (const QString &name : names) {
        if (!isOneFileName(name)) {
            // A refusal counts as a new request and lifts the mute of setTimedOut. With no base
            // address nothing is reported, as in sendRequest.
            timedOut = false;
            if (!base.isEmpty())
                refuseLater(verb, path);
            return false;
        }
    }
    return true;
}

void Yandex::refuseLater(const QString &verb, const QString &path)
{
    QPointer<Yandex> self(this);
    // The zero timer lets the calling method return before Finished is emitted; with this object
    // as its context, it is dropped if the client is destroyed first.
    QTimer::singleShot(0, this, [self, verb, path] {
        if (self)
            emit self->Finished(0, verb, path, QByteArray());
    });
}

void Yandex::putFile(int objId, int recId, const QString &localPath, bool createFolders)
{
    if (base.isEmpty()) {
        timedOut = false;
        return;
    }
    uploads.append({objId, recId, localPath, createFolders});
    if (!uploading)
        startNextUpload();
}

void Yandex::getFile(int objId, int recId, const QString &name)
{
    const QString path = filePath(objId, recId, name);
    if (accepts(QStringLiteral("GET"), path, {name}))
        sendRequest(QStringLiteral("GET"), path, path.toUtf8());
}

void Yandex::deleteFile(int objId, int recId, const QString &name)
{
    const QString path = filePath(objId, recId, name);
    if (accepts(QStringLiteral("DELETE"), path, {name}))
        sendRequest(QStringLiteral("DELETE"), path, path.toUtf8());
}

void Yandex::moveFile(int objId, int recId, const QString &name, const QString &newName)
{
    const QString path = filePath(objId, recId, name);
    if (accepts(QStringLiteral("MOVE"), path, {name, newName}))
        sendMove(path, filePath(objId, recId, newName));
}

void Yandex::checkFiles(int objId, int recId, const QStringList &names)
{
    for (const QString &name : names) {
        // One request per name, so each is answered by a Finished of its own; a refused name does
        // not stop those after it.
        const QString path = filePath(objId, recId, name);
        if (accepts(QStringLiteral("PROPFIND"), path, {name}))
            sendRequest(QStringLiteral("PROPFIND"), path, path.toUtf8());
    }
}

void Yandex::setTimedOut()
{
    timedOut = true;
    uploads.clear();
    // The new serial disowns requests still under way: once a later request lifts the mute, their
    // late answers cannot advance or end another upload.
    if (uploading) {
        uploading = false;
        ++uploadSerial;
    }
}

void Yandex::startNextUpload()
{
    if (uploads.isEmpty()) {
        uploading = false;
        return;
    }
    uploading = true;
    // Raised before the first request, so it is not 0 while uploading; 0 is what a reply without
    // the property reads as.
    ++uploadSerial;
    const Upload upload = uploads.takeFirst();
    localFile = upload.localPath;
    if (upload.createFolders) {
        remoteFolder.clear();
        uploadStep = 0;
        lastFolderStatus = -1;
        objectFolder = QString::number(upload.objId);
        recordFolder = QString::number(upload.recId);
    } else {
        // doPutFile raises this to 3 at once and goes straight to the PUT, into the remoteFolder
        // the previous upload left.
        uploadStep = 2;
    }
    doPutFile();
}

// Runs one step per call: startNextUpload makes the first, replyFinished the next after each
// MKCOL. For object 7 and record 12 the requests are MKCOL "7", MKCOL "7/12/" and PUT
// "7/12/a.txt".
void Yandex::doPutFile()
{
    ++uploadStep;
    log(QStringLiteral("Yandex::doPutFile step %1").arg(uploadStep));
    if (uploadStep == 1) {
        remoteFolder += objectFolder;
        sendRequest(QStringLiteral("MKCOL"), remoteFolder, remoteFolder.toUtf8());
        return;
    }
    if (uploadStep == 2) {
        // MKCOL makes no missing parents, so the object's folder has to be asked for first.
        remoteFolder += QLatin1Char('/') + recordFolder + QLatin1Char('/');
        sendRequest(QStringLiteral("MKCOL"), remoteFolder, remoteFolder.toUtf8());
        return;
    }
    const QString name = QFileInfo(localFile).fileName();
    const QString path = remoteFolder + name;
    QFile file(localFile);
    if (!isOneFileName(name) || !file.open(QIODevice::ReadOnly)) {
        // A file that cannot be read fails like a request without an answer, with status 0, and
        // the queue moves on to the next.
        log(QStringLiteral("Yandex::doPutFile cannot open file %1").arg(localFile));
        timedOut = false;
        refuseLater(QStringLiteral("PUT"), path);
        endUpload();
        return;
    }
    sendRequest(QStringLiteral("PUT"), path, file.readAll());
}

// The upload in progress is over: the next queued one starts.
void Yandex::endUpload()
{
    uploading = false;
    startNextUpload();
}

// The address of a path below the root folder, with the headers of every request.
QNetworkRequest Yandex::requestFor(const QString &verb, const QString &path) const
{
    QNetworkRequest request(QUrl(base + QString::fromLatin1(encodePath(root) + encodePath(path)), QUrl::TolerantMode));
    log(QStringLiteral("Yandex::sendRequest %1/%2/%3").arg(root, verb, path));
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("Authorization", authorization.toLocal8Bit());
    wireAnswer::askUncompressed(request);
    return request;
}

void Yandex::sendRequest(const QString &verb, const QString &path, const QByteArray &data)
{
    timedOut = false;
    if (base.isEmpty())
        return;
    QNetworkRequest request = requestFor(verb, path);
    // The path travels with the request so that replyFinished can read it back and name the file
    // in its signal.
    if (verb == QLatin1String("PROPFIND") || verb == QLatin1String("GET") || verb == QLatin1String("PUT")
        || verb == QLatin1String("DELETE"))
        request.setRawHeader(kFileNameHeader, encodePath(path));

    QByteArray body = data;
    if (verb == QLatin1String("PUT")) {
        request.setRawHeader("Content-Type", "application/binary");
        request.setRawHeader("Expect", "100-continue");
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        // The hashes are taken from localFile, not from `data`, so localFile must still name the
        // file being sent.
        request.setRawHeader("ETag", usefulFunctions::fileHash(localFile, QCryptographicHash::Md5).toLatin1());
        request.setRawHeader("Sha256", usefulFunctions::fileHash(localFile, QCryptographicHash::Sha256).toLatin1());
    } else if (verb == QLatin1String("DELETE") && !body.isEmpty()) {
        request.setRawHeader("Content-Type", "application/binary");
        request.setRawHeader("Expect", "100-continue");
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    } else if (verb == QLatin1String("PROPFIND")) {
        body = QByteArrayLiteral("<propfind xmlns='DAV:'><prop><getlastmodified/></prop></propfind>");
        request.setRawHeader("Depth", "1");
    }

    // Qt reads the body while sending, after this method has returned, so the buffer lives on the
    // heap and is freed with its reply.
    auto *buffer = new QBuffer;
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    QNetworkReply *reply = wireAnswer::limit(manager->sendCustomRequest(request, verb.toLocal8Bit(), buffer), maxAnswer);
    buffer->setParent(reply);
    if (verb == QLatin1String("MKCOL") || verb == QLatin1String("PUT"))
        reply->setProperty(kSerialProperty, uploading ? uploadSerial : 0);
    // This slot only logs; the outcome is reported by replyFinished, which a failed reply reaches
    // too.
    connect(reply, &QNetworkReply::errorOccurred, this, &Yandex::replyError);
}

void Yandex::sendMove(const QString &path, const QString &destination)
{
    timedOut = false;
    if (base.isEmpty())
        return;
    QNetworkRequest request = requestFor(QStringLiteral("MOVE"), path);
    request.setRawHeader("Destination", encodePath(root) + encodePath(destination));
    QNetworkReply *reply = wireAnswer::limit(manager->sendCustomRequest(request, "MOVE"), maxAnswer);
    connect(reply, &QNetworkReply::errorOccurred, this, &Yandex::replyError);
}

void Yandex::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (timedOut)
        return;
    // An answer cut short, by its bound or a broken connection, is no answer.
    const bool cut = wireAnswer::refused(reply, maxAnswer)
                     || (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied);
    // Qt's errors below ContentAccessDenied concern the connection or a proxy; HTTP refusals lie
    // above. So a 404 keeps its number, while a 200 whose connection broke off becomes 0.
    const int status = cut ? 0 : reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    log(QStringLiteral("Yandex::replyFinished %1").arg(status));
    const QString verb = QString::fromLocal8Bit(reply->request().attribute(QNetworkRequest::CustomVerbAttribute).toByteArray());
    // Taken before the signal below, whose slots may queue or give up uploads.
    const bool ofCurrentUpload = uploading && reply->property(kSerialProperty).toULongLong() == uploadSerial;

    if (verb == QLatin1String("MKCOL")) {
        // A folder that exists already (405) does not stop the upload.
        if (ofCurrentUpload) {
            lastFolderStatus = status;
            doPutFile();
        }
        // Folder answers end here without a signal, also those of an upload given up.
        return;
    }

    // Status 0 passes this test as well, so a failure can keep its path but has no output; from
    // 300 up only status and verb are passed on.
    if (status < 300) {
        const QByteArray output = status == 0 ? QByteArray() : reply->readAll();
        log(QStringLiteral("Yandex::output %1").arg(output.size()));
        const QString fileName = QString::fromUtf8(
            QByteArray::fromPercentEncoding(reply->request().rawHeader(kFileNameHeader)));
        emit Finished(status, verb, fileName, output);
    } else {
        emit Finished(status, verb);
    }
    // Comes after the signal: uploading is still set while the slots run, so a file put from one
    // of them is queued and then started from here.
    if (verb == QLatin1String("PUT") && ofCurrentUpload)
        endUpload();
}

void Yandex::replyError(QNetworkReply::NetworkError error)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    log(QStringLiteral("Yandex::replyError %1, errorString %2")
            .arg(int(error))
            .arg(reply ? reply->errorString() : QString()));
}

#pragma once

#include "network/filestoreupload.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class MainHost;
class QTcpSocket;
class QTimer;
class Yandex;
class netClient;

// The attached files of a remote project moved for the record windows: the
// server's file store over a socket of its own (or request code 46 through the
// manager when the project is reached through the Internet), and the WebDAV
// cloud disk. One run at a time; the asking window is told how each run ended.
// Local copies live in the project folder under "_files"/object/record.
class fileTransfers : public QObject
{
    Q_OBJECT
public:
    // The requester and its kind are the main window's own members: a run
    // overwrites them as a request does.
    fileTransfers(MainHost *host, QPointer<QObject> &requester, int &requesterKind, QObject *parent = nullptr);
    ~fileTransfers() override;

    // The manager-protocol client (its LAN address and file port), and how a
    // code-46 request reaches it (the main window waits for the answer).
    std::function<netClient *()> client;
    std::function<void(const QByteArray &json)> sendOverManager;

    // Time-outs, shortened by tests.
    void setTimeouts(int fileMs, int cloudCheckMs, int cloudFetchMs);
    Yandex *cloud() const { return cloudClient; }

    void UploadFiles(QObject *requester, int objId, int recId, const QStringList &paths);
    void CheckFiles(QObject *requester, int objId, int recId, const QStringList &fileNames);
    void downloadFile(QObject *requester, const QStringList &entries, bool thumbs, bool forTemplate);
    void DelFile(QObject *requester, int objId, int recId, const QString &fileName);

    void YandexDF(QObject *requester, const QStringList &entries, bool thumbs, bool forTemplate);
    void cloudPutFile(int objId, int recId, const QString &path);
    // The asker is told of each reply of the deletes or moves (file and twin).
    void cloudDeleteFile(QObject *requester, int objId, int recId, const QString &name);
    void cloudMoveFile(QObject *requester, int objId, int recId, const QString &from, const QString &to);

    void downloadFileFinish();

    // The local file for a stored one; empty when the ids or the name could
    // lead anywhere but into the project's "_files" folder.
    static QString localPath(const QString &projectFolder, const QString &objId, const QString &recId,
                             const QString &fileName);
    static bool isFileName(const QString &name);
    static bool isRecordId(const QString &id);

public slots:
    void socketFilesReadyRead();
    void socketFilesReadyDownload(QByteArray data);
    void socketFilesReadyCheckExistence(const QByteArray &data);
    void socketFilesReadyUpload(const QByteArray &data);
    void socketFilesReadyRenameDelete(const QByteArray &data);
    void midFilesOperationResult(const QByteArray &json);
    void timerFileTimeout();
    void yandexReady(int statusCode, const QString &verb, const QString &fileName, const QByteArray &output);
    void yandexTimeout();

private:
    void startRun(QObject *asker, int request, bool byName);
    void setRequester(QObject *asker, bool byName);
    bool connectSocket();
    void sendFileRequest(const QByteArray &payload);
    void sendSocketRequest(const QByteArray &payload);
    void sendFrame(const QByteArray &frame);
    // Writes the pieces `next` gives; false when it failed.
    bool sendPieces(const std::function<fileStoreUpload::Piece(int limit, QByteArray *piece)> &next);
    void forgetIncoming();
    void uploadNextFile();
    void downloadNextFile();
    void endUpload();
    void endCheck(const QStringList &existing);
    void endDelete();
    void failRun();
    void saveDownload(const QJsonObject &answer, const QByteArray &content, bool hasContent, bool overManager);
    // Tells the asking window that the rename or deletion ended, and whether it held.
    void notifyDeleted(bool ok);
    void yandexDownloadNextFile();
    void yandexChecked(int statusCode);
    void yandexFetched(int statusCode, const QString &fileName, const QByteArray &output);
    QByteArray request(const QString &code, const QString &objId, const QString &recId,
                       const QString &fileName) const;
    QString projectFolder() const;
    bool internet() const;
    void debugLine(const QString &text) const;

    MainHost *host;
    QPointer<QObject> &requester;
    int &requesterKind;
    QTcpSocket *fileSocket;
    QTimer *fileTimer;
    Yandex *cloudClient;
    QTimer *cloudTimer;
    int fileTimeoutMs = 20000;
    int cloudCheckMs = 25000;
    int cloudFetchMs = 100000;

    // 1 download, 2 existence check, 3 upload, 4 (and 5) delete.
    int fileRequest = 0;
    QStringList downloadQueue;
    QString currentDownload;
    bool thumbsRequested = false;
    // The flag the file in transfer was asked with.
    bool currentThumbs = false;
    bool forTemplate = false;
    QStringList uploadQueue;
    QString currentUpload;
    QStringList uploadedFiles;
    QStringList failedFiles;
    QStringList checkedNames;
    QString fileObjId;
    QString fileRecId;
    QString deleteName;
    // Size of the frame being received (header and payload); 0 between answers.
    qint64 expectedBlockSize = 0;
    // Its payload, filled as it arrives, and how much of it has come.
    QByteArray incoming;
    qint64 incomingReceived = 0;
    // A frame is being written: an answer waits until it is out.
    bool sending = false;
    // An exchange is in progress on the socket or through code 46.
    bool busy = false;
    // A cloud download run waits for a reply.
    bool cloudRun = false;
    // A cloud delete or move sends two requests, the file's and its
    // thumbnail's; the window hears once both replied. The thumbnail may be
    // missing, so one reply that held is enough.
    struct cloudPair
    {
        int left = 2;
        bool held = false;
    };
    QList<cloudPair> cloudPairs;
};

#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;

// WebDAV client of the cloud disk that keeps a project's record files: a file
// lies at <root folder>/objId/recId/name. Every answer comes back through
// Finished; the client has no time-out of its own (callers use setTimedOut).
class Yandex : public QObject
{
    Q_OBJECT
public:
    Yandex(const QString &baseAddress, const QString &authorization, const QString &rootFolder, bool debug,
           QObject *parent = nullptr);
    explicit Yandex(bool debug, QObject *parent = nullptr);

    // An answer (a file, a folder's listing) is kept whole: one past this
    // many bytes over the wire, or one that comes compressed, is a failure.
    static constexpr qint64 maxAnswer = qint64(1) << 30;

    // The program setting "WebDavUrl": scheme and host of the service.
    static QString serviceAddress();
    // "Basic " + Base64 of "account:password".
    static QString basicAuthorization(const QString &account, const QString &password);

    void setAccount(const QString &baseAddress, const QString &authorization, const QString &rootFolder);
    QString baseAddress() const { return base; }
    QString rootFolder() const { return root; }

    // Uploads are queued and run one at a time; with createFolders false the
    // file goes into the folder of the upload before it.
    void putFile(int objId, int recId, const QString &localPath, bool createFolders);
    void getFile(int objId, int recId, const QString &name);
    void deleteFile(int objId, int recId, const QString &name);
    void moveFile(int objId, int recId, const QString &name, const QString &newName);
    void checkFiles(int objId, int recId, const QStringList &names);
    // Answers are dropped until the next request; the upload in progress and
    // those queued behind it are given up.
    void setTimedOut();

signals:
    // errorCode 0 means no HTTP answer (a failure); the path is kept then.
    void Finished(int errorCode, QString verb = QString(), QString fileName = QString(),
                  QByteArray output = QByteArray());

private slots:
    void replyFinished(QNetworkReply *reply);
    void replyError(QNetworkReply::NetworkError error);

private:
    struct Upload
    {
        int objId = 0;
        int recId = 0;
        QString localPath;
        bool createFolders = true;
    };

    QNetworkRequest requestFor(const QString &verb, const QString &path) const;
    void sendRequest(const QString &verb, const QString &path, const QByteArray &data);
    void sendMove(const QString &path, const QString &destination);
    bool accepts(const QString &verb, const QString &path, const QStringList &names);
    void refuseLater(const QString &verb, const QString &path);
    void startNextUpload();
    void doPutFile();
    void endUpload();
    void log(const QString &text) const;

    QNetworkAccessManager *manager = nullptr;
    QString base;
    QString authorization;
    QString root = QStringLiteral("/");
    bool timedOut = false;
    QString objectFolder;
    QString recordFolder;
    QString localFile;
    QString remoteFolder;
    quint8 uploadStep = 0;
    int lastFolderStatus = -1;
    bool debug = false;

    QList<Upload> uploads;
    bool uploading = false;
    quint64 uploadSerial = 0; // tags the requests of the upload in progress
};

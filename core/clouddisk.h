#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The cloud disk that keeps a project's record files (<objId>/<recId>/<name>),
// as the windows below the network layer reach it. The network layer gives
// the real client; every request is answered through Finished.
class CloudDisk : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~CloudDisk() override = default;

    // False while no account is set: nothing can be sent.
    virtual bool hasAccount() const = 0;
    virtual void checkFiles(int objId, int recId, const QStringList &names) = 0;
    // createFolders false puts the file into the folder of the upload before it.
    virtual void putFile(int objId, int recId, const QString &localPath, bool createFolders) = 0;
    virtual void deleteFile(int objId, int recId, const QString &name) = 0;
    // Drops the answers still to come and the uploads still queued.
    virtual void setTimedOut() = 0;

signals:
    // statusCode 0: no HTTP answer. fileName is the plain name when known.
    void Finished(int statusCode, QString verb, QString fileName);
};

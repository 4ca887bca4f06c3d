#pragma once

#include "core/clouddisk.h"

class Yandex;

// The WebDAV client as a cloud disk of its own for one window: answers come
// back with the plain file name.
class yandexDisk : public CloudDisk
{
    Q_OBJECT
public:
    yandexDisk(const QString &baseAddress, const QString &authorization, const QString &rootFolder, bool debug,
               QObject *parent = nullptr);

    bool hasAccount() const override;
    void checkFiles(int objId, int recId, const QStringList &names) override;
    void putFile(int objId, int recId, const QString &localPath, bool createFolders) override;
    void deleteFile(int objId, int recId, const QString &name) override;
    void setTimedOut() override;

private:
    Yandex *client;
};

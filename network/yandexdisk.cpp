/*
 * Passes calls straight to a client of its own and relays that client's answers as its own signal,
 * shortened to status, verb and file name.
 */
#include "network/yandexdisk.h"

#include "network/yandex.h"

yandexDisk::yandexDisk(const QString &baseAddress, const QString &authorization, const QString &rootFolder,
                       bool debug, QObject *parent)
    : CloudDisk(parent), client(new Yandex(baseAddress, authorization, rootFolder, debug, this))
{
    // The lambda takes three of the signal's four values, so an answer's output goes no further;
    // "7/12/a.txt" is reported as "a.txt".
    connect(client, &Yandex::Finished, this, [this](int status, const QString &verb, const QString &path) {
        // The client names a file by its path below the root folder.
        emit Finished(status, verb, path.section(QLatin1Char('/'), -1));
    });
}

bool yandexDisk::hasAccount() const
{
    // Without a base address the client sends nothing.
    return !client->baseAddress().isEmpty();
}

void yandexDisk::checkFiles(int objId, int recId, const QStringList &names)
{
    client->checkFiles(objId, recId, names);
}

void yandexDisk::putFile(int objId, int recId, const QString &localPath, bool createFolders)
{
    client->putFile(objId, recId, localPath, createFolders);
}

void yandexDisk::deleteFile(int objId, int recId, const QString &name)
{
    client->deleteFile(objId, recId, name);
}

void yandexDisk::setTimedOut()
{
    client->setTimedOut();
}

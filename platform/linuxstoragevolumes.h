#pragma once

#include "platform/storagevolumes.h"

// Volumes as QStorageInfo sees them; every file system that is not a network
// one counts as local.
class linuxStorageVolumes : public storageVolumes
{
public:
    QStringList localRoots() override;
    bool isLocal(const QString &path) override;

    static bool isNetworkFileSystem(const QByteArray &type);
};

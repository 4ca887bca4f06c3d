#pragma once

#include "platform/platformservice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The mounted volumes, told apart as local or network ones.
class storageVolumes : public platformService<storageVolumes>
{
public:
    virtual ~storageVolumes() = default;

    // The root paths of the mounted local volumes.
    virtual QStringList localRoots() = 0;
    // Whether the path lies on a local volume.
    virtual bool isLocal(const QString &path) = 0;

    static storageVolumes *system();
};

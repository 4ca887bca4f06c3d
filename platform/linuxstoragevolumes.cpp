/*
 * Sorts volumes into local and network ones by the file system type that QStorageInfo reports;
 * both queries share the one list of network types.
 */
#include "platform/linuxstoragevolumes.h"

#include <QStorageInfo>

storageVolumes *storageVolumes::system()
{
    static linuxStorageVolumes volumes;
    return &volumes;
}

bool linuxStorageVolumes::isNetworkFileSystem(const QByteArray &type)
{
    static const QList<QByteArray> network{"nfs", "nfs4", "cifs", "smb", "smbfs", "smb3", "ncpfs",
                                           "afs", "coda", "9p", "ceph", "glusterfs", "lustre",
                                           "davfs", "fuse.sshfs", "fuse.davfs2", "fuse.glusterfs"};
    // Whole names are compared, ignoring case: "CIFS" matches, while a FUSE type not listed in
    // full counts as local.
    return network.contains(type.toLower());
}

QStringList linuxStorageVolumes::localRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !isNetworkFileSystem(volume.fileSystemType()))
            roots << volume.rootPath();
    }
    return roots;
}

bool linuxStorageVolumes::isLocal(const QString &path)
{
    const QStorageInfo volume(path);
    // A path that QStorageInfo can place on no volume is not local.
    return volume.isValid() && !isNetworkFileSystem(volume.fileSystemType());
}

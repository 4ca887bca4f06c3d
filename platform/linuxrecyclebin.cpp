#include "platform/linuxrecyclebin.h"

#include <QFile>

#include <climits>

recycleBin *recycleBin::system()
{
    static linuxRecycleBin bin;
    return &bin;
}

linuxRecycleBin::linuxRecycleBin(int pathLimit)
    : limit(pathLimit)
{
}

int linuxRecycleBin::defaultPathLimit()
{
    return PATH_MAX - 1; // room for the terminating zero
}

bool linuxRecycleBin::moveToBin(const QString &path)
{
    if (path.isEmpty() || QFile::encodeName(path).size() > limit)
        return false;
    return QFile::moveToTrash(path);
}

#pragma once

#include "platform/recyclebin.h"

// The freedesktop trash, through QFile::moveToTrash.
class linuxRecycleBin : public recycleBin
{
public:
    // `pathLimit`: the longest encoded path accepted, in bytes.
    explicit linuxRecycleBin(int pathLimit = defaultPathLimit());
    bool moveToBin(const QString &path) override;

    static int defaultPathLimit();

private:
    int limit;
};

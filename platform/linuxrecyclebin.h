#pragma once

#include "platform/recyclebin.h"

// The freedesktop trash, through QFile::moveToTrash: the home trash is made
// (owner-only) when missing, and a move counts only when the item is found in
// a trash afterwards.
class linuxRecycleBin : public recycleBin
{
public:
    // `pathLimit`: the longest encoded path accepted, in bytes.
    explicit linuxRecycleBin(int pathLimit = defaultPathLimit());
    bool moveToBin(const QString &path) override;

    static int defaultPathLimit();
    // "$XDG_DATA_HOME/Trash", else "$HOME/.local/share/Trash"; empty without either.
    static QString homeTrash();

private:
    static bool makeHomeTrash(const QString &trash);
    static bool isTrashFiles(const QString &folder, const QString &trash);

    int limit;
};

/*
 * Stands in for four system services with objects that answer from public fields the test sets.
 * Constructing one makes it current, and destroying it sets null, not the one that was current
 * before, so two fakes of one service must not overlap.
 */
#pragma once

#include "platform/filetypeicons.h"
#include "platform/firewall.h"
#include "platform/recyclebin.h"
#include "platform/storagevolumes.h"

#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QVector>

// Fakes of the system services of the utility singleton. Each installs itself
// while it lives, records what was asked and answers what the test set.

class fakeFirewall : public firewall
{
public:
    fakeFirewall() { setCurrent(this); }
    ~fakeFirewall() override { setCurrent(nullptr); }

    bool run(const QVector<command> &commands) override
    {
        // The commands of one call stay together as one entry, recorded even when available is
        // false.
        ran << commands;
        return available;
    }

    QVector<QVector<command>> ran;
    bool available = true;
};

class fakeRecycleBin : public recycleBin
{
public:
    fakeRecycleBin() { setCurrent(this); }
    ~fakeRecycleBin() override { setCurrent(nullptr); }

    bool moveToBin(const QString &path) override
    {
        paths << path;
        return succeeds;
    }

    QStringList paths;
    bool succeeds = true;
};

class fakeFileTypeIcons : public fileTypeIcons
{
public:
    fakeFileTypeIcons() { setCurrent(this); }
    ~fakeFileTypeIcons() override { setCurrent(nullptr); }

    QPixmap icon(const QString &suffix) override
    {
        asked << suffix;
        // A suffix without an entry gives a null pixmap.
        return icons.value(suffix);
    }

    QHash<QString, QPixmap> icons;
    QStringList asked;
};

class fakeStorageVolumes : public storageVolumes
{
public:
    fakeStorageVolumes() { setCurrent(this); }
    ~fakeStorageVolumes() override { setCurrent(nullptr); }

    QStringList localRoots() override { return roots; }
    bool isLocal(const QString &path) override
    {
        // Compares text only: the root "/data/" takes in "/data/x" but not "/data". With no roots
        // set no path is local.
        for (const QString &root : qAsConst(roots)) {
            if (path.startsWith(root))
                return true;
        }
        return false;
    }

    QStringList roots;
};

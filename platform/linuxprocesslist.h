#pragma once

#include "platform/processlist.h"

// Reads the process list from the proc file system, lowest process id first.
class linuxProcessList : public processList
{
public:
    explicit linuxProcessList(const QString &procRoot = QStringLiteral("/proc"));
    bool snapshot(QVector<entry> &processes) override;

private:
    QString processName(const QString &folder) const;
    QString root;
};

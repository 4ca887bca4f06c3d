#pragma once

#include "platform/filelauncher.h"

#include <QStringList>

#include <functional>

// Records what would be opened, installed while it lives: "default <path>",
// "folder <path>", "start <program> <arguments joined by ' '>".
class fakeFileLauncher : public fileLauncher
{
public:
    fakeFileLauncher() { setCurrent(this); }
    ~fakeFileLauncher() override { setCurrent(nullptr); }

    bool openDefault(const QString &path) override
    {
        calls << QStringLiteral("default ") + path;
        if (onDefault)
            onDefault(path);
        return !defaultFails;
    }
    bool openFolder(const QString &path) override
    {
        calls << QStringLiteral("folder ") + path;
        return true;
    }
    QList<application> applicationsFor(const QString &path) override
    {
        QList<application> list;
        for (application app : apps) {
            app.arguments << path;
            list << app;
        }
        return list;
    }
    bool start(const application &app) override
    {
        calls << QStringLiteral("start %1 %2").arg(app.program, app.arguments.join(QLatin1Char(' ')));
        return true;
    }

    QStringList calls;
    bool defaultFails = false; // no default program opens the file
    std::function<void(const QString &path)> onDefault; // runs as the default program would start
    QList<application> apps; // offered for every file, the file appended to the arguments
};

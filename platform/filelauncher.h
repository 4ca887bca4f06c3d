#pragma once

#include "platform/platformservice.h"

#include <QList>
#include <QString>
#include <QStringList>

// Opens files with the desktop's programs: the default one, or one the user
// picks among those that declare the file's type.
class fileLauncher : public platformService<fileLauncher>
{
public:
    // A program that opens the file: its shown name, the program and its
    // arguments, the file's path among them. Never one command text.
    struct application
    {
        QString name;
        QString program;
        QStringList arguments;
    };

    virtual ~fileLauncher() = default;

    // Opens the file with the desktop's default program; false when that fails.
    virtual bool openDefault(const QString &path) = 0;
    // Opens a folder in the desktop's file browser.
    virtual bool openFolder(const QString &path) = 0;
    // The programs that declare the file's type, ready to start on that file.
    virtual QList<application> applicationsFor(const QString &path) = 0;
    // Starts the program detached; false when it does not start.
    virtual bool start(const application &app) = 0;

    static fileLauncher *system();
};

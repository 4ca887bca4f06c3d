#pragma once

#include "platform/filelauncher.h"

#include <QStringList>

// The desktop entries of the XDG data folders and the desktop services.
class linuxFileLauncher : public fileLauncher
{
public:
    bool openDefault(const QString &path) override;
    bool openFolder(const QString &path) override;
    QList<application> applicationsFor(const QString &path) override;
    bool start(const application &app) override;

    // The program and arguments of a desktop entry's Exec line for one file:
    // the line is split by the entry rules (quotes, backslash escapes), "%f",
    // "%F", "%u" and "%U" become the path, "%%" a percent sign and other field
    // codes are dropped. The file is appended when no code names it. Empty
    // when the line is empty or badly quoted.
    static QStringList execArguments(const QString &exec, const QString &path);
    // The entries of `folders` (each an "applications" folder) whose MimeType
    // lists `mimeType`, by name; hidden and NoDisplay entries are left out.
    static QList<application> entriesFor(const QStringList &folders, const QString &mimeType,
                                         const QString &path);
};

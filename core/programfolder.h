#pragma once

#include <QString>

// The program folder holds "Veko6_0.ini", the logs, "Project" and "Backup".
// It is the executable's folder unless VEKO_HOME names another one.
QString programFolder();

// The path of a file or folder inside the program folder.
QString programPath(const QString &name);

// One file or folder name: not empty, not "." or "..", without "/", "\",
// NUL or control characters.
bool isOneFileName(const QString &name);

// A project name names one folder directly inside "Project": anything that
// could climb out of it or point elsewhere is refused (a one file name
// without ":").
bool isPlainFolderName(const QString &name);

// Cloud synchronisation leaves copies of ini, database and structure files
// directly in the projects folder; more than three of them (hidden files and
// sub-folders aside, names matched without regard to case) mean the folder can
// no longer be trusted.
bool projectsFolderCrowded(const QString &projectsFolder);

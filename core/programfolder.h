#pragma once

#include <QString>

// The program folder holds "Veko6_0.ini", the logs, "Project" and "Backup".
// It is the executable's folder unless VEKO_HOME names another one.
QString programFolder();

// The path of a file or folder inside the program folder.
QString programPath(const QString &name);

// A project name names one folder directly inside "Project": anything that
// could climb out of it or point elsewhere is refused.
bool isPlainFolderName(const QString &name);

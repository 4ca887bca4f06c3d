#pragma once

#include <QString>

// The program folder holds "Veko6_0.ini", the logs, "Project" and "Backup".
// It is the folder VEKO_HOME names; without it the per-user folder when
// VEKO_PER_USER_HOME is 1 (as ./run.sh sets it) or when the program runs from
// anywhere but its build tree (installed); else (tests, a developer's build)
// the executable's folder.
QString programFolder();

// This user's own program folder: "VekoBase" in $XDG_DATA_HOME, or in
// ~/.local/share when that is unset or not absolute. Missing folders on the
// way are made readable by the owner only.
QString userProgramFolder();

// The path of a file or folder inside the program folder.
QString programPath(const QString &name);

// One file or folder name: not empty, not "." or "..", without "/", "\",
// NUL or control characters.
bool isOneFileName(const QString &name);

// A project name names one folder directly inside "Project": anything that
// could climb out of it or point elsewhere is refused (a one file name
// without ":").
bool isPlainFolderName(const QString &name);

// A template folder of an object or form: a plain folder name that is none
// of the program's own folders of a project ("_files", "_resource",
// ".template", ".resource", in any case).
bool isTemplateFolderName(const QString &name);

// The template folder `name` directly inside `projectFolder`: its path when
// the name is a template folder's and a real folder is there (no symbolic
// link); empty otherwise. With `create` a missing folder is made first.
QString templateFolderPath(const QString &projectFolder, const QString &name, bool create);

// Cloud synchronisation leaves copies of ini, database and structure files
// directly in the projects folder; more than three of them (hidden files and
// sub-folders aside, names matched without regard to case) mean the folder can
// no longer be trusted.
bool projectsFolderCrowded(const QString &projectsFolder);

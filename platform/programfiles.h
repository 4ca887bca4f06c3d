#pragma once

#include <QString>

// Where the program's own files are. A program run from the build tree it was
// built in has them beside its executable; an installed one (anywhere else)
// has them in the folders the install put them in.

// Whether the running executable lies inside the build tree it was built in.
bool runsFromBuildTree();

// The path of one of the program's helper files ("vekouno.py"): beside the
// executable in the build tree, in the install's helper folder otherwise.
QString helperFilePath(const QString &name);

// Whether `path` is `folder` or lies below it; both are absolute, and are
// compared as they are written (no link is followed).
bool isInsideFolder(const QString &path, const QString &folder);

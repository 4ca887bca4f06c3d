#pragma once

#include <QString>

// File and folder links of records may be stored relative to the program
// folder: ".." followed by the rest of the path, with backslashes, the form
// projects made on Windows carry as well.
namespace ProgramPath {

// True when the stored text is a link below the program folder.
bool isRelative(const QString &stored);

// The stored form of a chosen path: ".." + the part below the program folder
// (beginning with a backslash) for a path inside it, the path itself otherwise.
QString toStored(const QString &path);

// The local path a stored link names: a relative link is put below the program
// folder; any other text is returned as it is.
QString resolve(const QString &stored);

} // namespace ProgramPath

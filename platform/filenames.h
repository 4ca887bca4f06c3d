#pragma once

#include <QString>

// The names a file a user put into a project folder may have: the names a
// record's attached file may take, and each piece of a path the program's
// archives carry and unpack, are one rule.
namespace fileNames {

// A plain file name that stays inside its folder: not empty, not "." or "..",
// without "/", "\", a drive prefix such as "C:" or a control character. A
// colon further on ("meeting 10:30.txt") is part of the name.
bool isSafeName(const QString &name);

} // namespace fileNames

#pragma once

#include <QString>

// Moves a folder (or file) to the user's recycle bin, silently; true on success.
namespace recycleBin
{
bool moveFolder(const QString &path);
}

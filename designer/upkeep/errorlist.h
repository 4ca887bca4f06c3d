#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The project's error list "error.txt": text that only grows, one block per
// report (the time, the report's lines, an empty line).
namespace errorList
{
QString fileName();
// Appends the block to the list in the folder, creating it when missing, and
// leaves it readable and writable by its owner only. False when it cannot be
// opened.
bool append(const QString &folder, const QDateTime &time, const QStringList &lines);
}

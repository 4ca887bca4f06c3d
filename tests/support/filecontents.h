#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// The bytes of a file; empty when it cannot be read.
QByteArray fileContents(const QString &path);
// The text written to a file (a log) after its first `offset` bytes.
QString fileTextFrom(const QString &path, qint64 offset);
// The content.xml of a stored office document, unpacked by the program's
// zip reader; empty when it cannot be read.
QString storedContent(const QString &document);
// The mode bits stored for a file (owner, group, others), without the "User"
// flags that say what this process may do.
QFileDevice::Permissions storedPermissions(const QString &path);

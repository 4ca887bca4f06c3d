#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The structure text of an older project whose structure file is a small zip
// archive with the one entry "r4", usually encrypted with the traditional zip
// encryption. The passwords are tried in turn (none given: only an
// unencrypted entry is read). Empty when the file is no such archive or no
// password gives the entry intact.
QByteArray readLegacyStructureZip(const QString &filePath, const QList<QByteArray> &passwords);

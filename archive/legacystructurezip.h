#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The structure text of an older project whose structure file is a small zip
// archive with the one entry "r4", usually encrypted with the traditional zip
// encryption. The passwords are tried in turn (none given: only an
// unencrypted entry is read). Empty when the file is no such archive or no
// password gives the entry intact.
// An entry larger than maxLegacyStructureEntry is none.
QByteArray readLegacyStructureZip(const QString &filePath, const QList<QByteArray> &passwords);

// Real older structures take a few MB. Its entities decoded and read into a
// tree, the text takes about eight times its size on its way.
constexpr qint64 maxLegacyStructureEntry = qint64(32) << 20;

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The structure text of an older project whose structure file is a small zip
// archive with the one entry "r4", usually encrypted with the traditional zip
// encryption. The passwords are tried in turn (none given: only an
// unencrypted entry is read). Empty when the file is no such archive or no
// password gives the entry intact.
// An entry of more than vekoZip::maxStructureText bytes is not read: `error`
// then gets vekoZip::pastLimitMessage, and stays as it was otherwise.
QByteArray readLegacyStructureZip(const QString &filePath, const QList<QByteArray> &passwords,
                                  QString *error = nullptr);

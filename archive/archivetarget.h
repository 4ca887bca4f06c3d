#pragma once

#include "archive/vekozip.h"

#include <QString>
#include <QStringList>

class QFile;

// The folder an archive is unpacked into. Entry paths are checked piece by
// piece, nothing is created or written outside the folder or through a
// symbolic link, and the bytes written are counted against the limits.
class archiveTarget
{
public:
    archiveTarget(const QString &folder, const unpackLimits &limits);

    // The pieces of an entry path split at backslashes; empty when any piece
    // is no name a file in a project folder may have (fileNames::isSafeName).
    static QStringList safePieces(const QString &path);

    // Creates the folders of a folder entry.
    bool makeFolder(const QString &entryPath);
    // Creates the entry's folders and a new file for it (an older file of the
    // same name is removed first); `file` is then open for writing.
    bool openFile(const QString &entryPath, QFile &file);
    // Checks that the entry, of `entrySize` bytes so far, still fits and
    // counts `newBytes` of it.
    bool admit(const QString &entryPath, qint64 entrySize, qint64 newBytes);
    // Checks, before anything is written, the total the archive declares
    // against the limit and the free space of the target's volume (-1: ask
    // the volume).
    bool admitDeclared(qint64 declaredTotal, qint64 freeSpace = -1);
    // The bytes the volume of the target folder can take; -1 when unknown.
    qint64 volumeFreeSpace() const;

    QString error;

private:
    bool enter(const QStringList &pieces, int count, QString &path);
    bool fail(const QString &text);

    QString root;
    qint64 maxEntry;
    qint64 maxTotal;
    QStringList readWholeNames;
    qint64 maxReadWhole;
    qint64 total = 0;
};

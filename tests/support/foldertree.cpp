/*
 * Writes a map of relative paths and contents below a folder and reads a folder back into such a
 * map.
 */
#include "tests/support/foldertree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

bool writeTree(const QString &root, const FolderTree &tree)
{
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const QString path = QDir(root).filePath(it.key());
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        // Files written before a failure stay on disk.
        if (!writeFile(path, it.value()))
            return false;
    }
    return true;
}

FolderTree readTree(const QString &root)
{
    FolderTree tree;
    const QDir base(root);
    // Only files are listed, so an empty folder leaves no entry.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // The marker keeps an unreadable file from looking absent or empty.
        tree.insert(base.relativeFilePath(path),
                    file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return tree;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// A folder's files as relative path ("/" separated) -> content.
using FolderTree = QMap<QString, QByteArray>;

// Creates the files (and their folders) below `root`; false when one fails.
bool writeTree(const QString &root, const FolderTree &tree);
// Every file below `root`, hidden ones included; links are not followed.
FolderTree readTree(const QString &root);

// Creates or replaces one file; false when it cannot be written whole.
bool writeFile(const QString &path, const QByteArray &bytes);

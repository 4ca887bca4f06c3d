#pragma once

#include <QByteArray>
#include <QString>

// Start-up shared by the fuzz targets: an offscreen application, the program
// folder in a temporary directory, a quiet Qt message handler.
void fuzzInit(int *argc, char ***argv);

// A scratch folder of this process, emptied by the caller as it needs.
QString fuzzScratchFolder();

// Puts the bytes into the file in place of what it held. Emptying a file
// first frees its blocks, which here costs more than most targets' own work.
bool fuzzWriteFile(const QString &path, const QByteArray &bytes);

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

#pragma once

#include <QByteArray>
#include <QString>

// Start-up shared by the fuzz targets: an offscreen application, the program
// folder in a temporary directory, a quiet Qt message handler.
void fuzzInit(int *argc, char ***argv);

// A scratch folder of this process, emptied by the caller as it needs.
QString fuzzScratchFolder();

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

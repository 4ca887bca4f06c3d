#pragma once

#include <QByteArray>

#include <unzip.h>

// A zip archive held in memory, opened by minizip as it opens a file; the
// bytes must outlive the handle, which unzClose closes as any other.
unzFile unzOpenMemory(const QByteArray &bytes);

#pragma once

#include <unzip.h>

#include <QBuffer>

class QByteArray;
class QIODevice;

// A zip archive read from an open device (a file, a buffer in memory) by
// minizip as it reads a file of its own; the device must stay open while
// the handle lives, and unzClose closes the handle, not the device.
unzFile unzOpenDevice(QIODevice *device);

// A zip archive read from bytes in memory, closed with it; zip() is null
// when the bytes are no archive.
class MemoryUnzip
{
public:
    explicit MemoryUnzip(const QByteArray &bytes);
    ~MemoryUnzip();
    MemoryUnzip(const MemoryUnzip &) = delete;
    MemoryUnzip &operator=(const MemoryUnzip &) = delete;

    unzFile zip() const { return handle; }

private:
    QBuffer device;
    unzFile handle = nullptr;
};

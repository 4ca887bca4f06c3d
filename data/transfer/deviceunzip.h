#pragma once

#include <unzip.h>

#include <QBuffer>

#include <functional>

class QByteArray;
class QIODevice;
class QString;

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

// How an entry's name is looked up: as written, or in any case (minizip's
// case sensitivity 1 and 2).
enum class EntryName { Exact = 1, AnyCase = 2 };

// An entry may unpack to this many times its packed size, past the floor:
// what packs tighter is markup repeated without end, whose reading costs
// time out of all proportion to the file.
constexpr qint64 maxEntryInflation = 100;
constexpr qint64 entryInflationFloor = 8LL * 1024 * 1024;

// Hands an entry's unpacked bytes to `sink` in chunks, until the sink
// answers false; false when the entry is missing, damaged, encrypted, longer
// than `limit`, packed tighter than the inflation above allows, or the sink
// stopped before its end (the caller knows why).
bool readEntry(unzFile zip, const QString &name, qint64 limit, EntryName lookup,
               const std::function<bool(const QByteArray &)> &sink);
// Whether the last readEntry of this thread refused its entry for its
// inflation, so that the reader that gave up can tell why.
bool lastEntryInflated();

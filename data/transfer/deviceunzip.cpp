/*
 * Lets minizip read zip archives through a QIODevice and hands out unpacked entries in chunks.
 * unzOpenDevice gives minizip a table of callbacks with the device as their stream, and
 * MemoryUnzip puts a buffer under it. readEntry finds an entry in an open archive, checks its
 * declared sizes, unpacks it and checks how it ended; a refusal for inflation is noted per thread
 * for lastEntryInflated.
 */
#include "data/transfer/deviceunzip.h"

#include <QIODevice>
#include <QString>

namespace
{
voidpf ZCALLBACK openDevice(voidpf opaque, const void *, int mode)
{
    QIODevice *device = static_cast<QIODevice *>(opaque);
    // A zip's directory lies at its end, so a device that cannot seek is refused.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !device->isReadable()
        || device->isSequential())
        return nullptr;
    return device;
}

uLong ZCALLBACK readDevice(voidpf, voidpf stream, void *buf, uLong size)
{
    const qint64 read = static_cast<QIODevice *>(stream)->read(static_cast<char *>(buf), qint64(size));
    // The result is unsigned, so an error is passed on as nothing read.
    return read < 0 ? 0 : uLong(read);
}

uLong ZCALLBACK writeDevice(voidpf, voidpf, const void *, uLong) { return 0; }

ZPOS64_T ZCALLBACK tellDevice(voidpf, voidpf stream) { return ZPOS64_T(static_cast<QIODevice *>(stream)->pos()); }

long ZCALLBACK seekDevice(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    QIODevice *device = static_cast<QIODevice *>(stream);
    const qint64 size = device->size();
    qint64 base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = device->pos();
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = size;
        break;
    default:
        return -1;
    }
    // Only positions within the archive: a read there would find nothing.
    if (offset > ZPOS64_T(size) || base > size - qint64(offset))
        return -1;
    // With 100 bytes and the position at 80, an offset of 20 reaches 100 and passes, 30 does not.
    // The offset is held against the size first, so its cast cannot overflow.
    return device->seek(base + qint64(offset)) ? 0 : -1;
}

int ZCALLBACK closeDevice(voidpf, voidpf) { return 0; }

int ZCALLBACK errorDevice(voidpf, voidpf) { return 0; }
}

unzFile unzOpenDevice(QIODevice *device)
{
    zlib_filefunc64_def functions;
    functions.zopen64_file = openDevice;
    functions.zread_file = readDevice;
    functions.zwrite_file = writeDevice;
    functions.ztell64_file = tellDevice;
    functions.zseek64_file = seekDevice;
    functions.zclose_file = closeDevice;
    functions.zerror_file = errorDevice;
    functions.opaque = device;
    return unzOpen2_64("", &functions);
}

MemoryUnzip::MemoryUnzip(const QByteArray &bytes)
{
    // Must come before open(): QBuffer takes no new data while it is open.
    device.setData(bytes);
    if (device.open(QIODevice::ReadOnly))
        handle = unzOpenDevice(&device);
}

MemoryUnzip::~MemoryUnzip()
{
    // Closed while the device member still exists; members go only after this body.
    if (handle)
        unzClose(handle);
}

namespace
{
thread_local bool inflatedEntry = false;
}

bool lastEntryInflated() { return inflatedEntry; }

bool readEntry(unzFile zip, const QString &name, qint64 limit, EntryName lookup,
               const std::function<bool(const QByteArray &)> &sink)
{
    // Reset before anything can fail, so that true speaks of this entry alone.
    inflatedEntry = false;
    if (unzLocateFile(zip, name.toUtf8().constData(), int(lookup)) != UNZ_OK)
        return false;
    // The sizes declared are checked against the bytes as they unpack.
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // For 20 MiB, 20971520 / 100 = 209715: packed to 209715 bytes the entry passes, to 209714 it
    // does not.
    if (info.uncompressed_size > quint64(entryInflationFloor)
        && info.uncompressed_size / quint64(maxEntryInflation) > info.compressed_size) {
        inflatedEntry = true;
        return false;
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    bool ok = true;
    int read = 0;
    while (ok && (read = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0) {
        total += read;
        // A chunk that passes the limit is not handed on. The sink sees the buffer itself, which
        // the next read overwrites, so it must copy what it keeps.
        ok = total <= limit && sink(QByteArray::fromRawData(buffer.constData(), read));
    }
    // Closing an entry read to its end checks its CRC.
    const int closed = unzCloseCurrentFile(zip);
    // A negative `read` is an error, 0 the end. A bad CRC shows only after the sink has had the
    // bytes, so they count only when this is true.
    return ok && read == 0 && closed == UNZ_OK;
}

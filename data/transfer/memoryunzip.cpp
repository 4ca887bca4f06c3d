/*
 * Lets minizip read an archive straight from a QByteArray through a table of file callbacks. The
 * opaque pointer carries the array to openMemory, which allocates a Cursor; minizip hands that
 * cursor back to the other callbacks as their stream, and closeMemory deletes it.
 */
#include "data/transfer/memoryunzip.h"

#include <cstring>

namespace
{
struct Cursor {
    const QByteArray *bytes;
    ZPOS64_T at = 0;
};

voidpf ZCALLBACK openMemory(voidpf opaque, const void *, int mode)
{
    // Any mode but plain reading fails to open, so writeMemory has nothing to do.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    return new Cursor{static_cast<const QByteArray *>(opaque)};
}

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void *buf, uLong size)
{
    Cursor *cursor = static_cast<Cursor *>(stream);
    const ZPOS64_T length = ZPOS64_T(cursor->bytes->size());
    // The lengths are unsigned, so the position is compared before subtracting.
    const ZPOS64_T left = cursor->at < length ? length - cursor->at : 0;
    const uLong count = uLong(qMin<ZPOS64_T>(size, left));
    if (count)
        std::memcpy(buf, cursor->bytes->constData() + cursor->at, count);
    cursor->at += count;
    return count;
}

uLong ZCALLBACK writeMemory(voidpf, voidpf, const void *, uLong) { return 0; }

ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf stream) { return static_cast<Cursor *>(stream)->at; }

long ZCALLBACK seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    Cursor *cursor = static_cast<Cursor *>(stream);
    const ZPOS64_T length = ZPOS64_T(cursor->bytes->size());
    ZPOS64_T base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = cursor->at;
        break;
    // Offsets are unsigned and count forward, so from the end only offset 0 passes the check
    // below.
    case ZLIB_FILEFUNC_SEEK_END:
        base = length;
        break;
    default:
        return -1;
    }
    // A position past the end is refused, as a file's read there would find nothing.
    if (offset > length || base > length - offset)
        return -1;
    // The check subtracts instead of adding, as base + offset could wrap around; here the sum is
    // at most length.
    cursor->at = base + offset;
    return 0;
}

int ZCALLBACK closeMemory(voidpf, voidpf stream)
{
    delete static_cast<Cursor *>(stream);
    return 0;
}

int ZCALLBACK errorMemory(voidpf, voidpf) { return 0; }
}

unzFile unzOpenMemory(const QByteArray &bytes)
{
    zlib_filefunc64_def functions;
    functions.zopen64_file = openMemory;
    functions.zread_file = readMemory;
    functions.zwrite_file = writeMemory;
    functions.ztell64_file = tellMemory;
    functions.zseek64_file = seekMemory;
    functions.zclose_file = closeMemory;
    functions.zerror_file = errorMemory;
    // The cast only fits the field's type: openMemory turns the pointer back to const.
    functions.opaque = const_cast<QByteArray *>(&bytes);
    return unzOpen2_64("", &functions);
}

/*
 * Packs the data in a single deflate call behind its four-byte length, with the window size left
 * to the caller.
 */
#include "tests/support/zlibblock.h"

#include <QtEndian>

#include <zlib.h>

QByteArray zlibBlock(const QByteArray &data, int windowBits)
{
    z_stream stream {};
    if (deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    QByteArray block(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), block.data());
    const int start = block.size();
    // The bound is asked of the initialised stream because it depends on the window chosen.
    block.resize(start + int(deflateBound(&stream, uLong(data.size()))));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(block.data() + start);
    stream.avail_out = uInt(block.size() - start);
    const int result = deflate(&stream, Z_FINISH);
    const int written = int(stream.total_out);
    // The stream is ended before the result is judged, so failure frees it too.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return QByteArray();
    block.resize(start + written);
    return block;
}

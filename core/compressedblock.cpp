#include "core/compressedblock.h"

#include <QtEndian>

#include <zlib.h>

namespace {

// One deflate length/distance pair takes at least two bits and gives at most
// 258 bytes, so no stream expands more than 1032 times; a length beyond that
// is a lie that would only make us take room for nothing.
constexpr quint64 maxExpansion = 1032;
constexpr quint64 streamOverhead = 64;

} // namespace

payloadState uncompressBlock(const QByteArray &block, QByteArray &data, quint32 maxLength)
{
    data.clear();
    if (block.size() < 4)
        return payloadState::corrupt;
    const quint32 stated = qFromBigEndian<quint32>(block.constData());
    if (stated > maxLength)
        return payloadState::oversized;
    const quint64 streamSize = quint64(block.size() - 4);
    if (stated == 0)
        return streamSize == 0 ? payloadState::intact : payloadState::corrupt;
    if (quint64(stated) > (streamSize + streamOverhead) * maxExpansion)
        return payloadState::corrupt;

    QByteArray out(int(stated), Qt::Uninitialized);
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return payloadState::corrupt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.constData() + 4));
    stream.avail_in = uInt(streamSize);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(stated);
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == stated;
    inflateEnd(&stream);
    if (!whole)
        return payloadState::corrupt;
    data = out;
    return payloadState::intact;
}

#pragma once

#include <QByteArray>
#include <QtGlobal>

// What became of a compressed block as qCompress writes it: a 4-byte
// big-endian length of the data followed by its zlib stream.
enum class payloadState : quint8 {
    // Uncompressed; also the four zero bytes of empty data.
    intact,
    // The block does not uncompress to the length it states; the result is
    // left empty, but told apart from a block that held nothing.
    corrupt,
    // It states more than the caller allows; nothing was allocated for it.
    oversized,
};

// Restores the data of a block. The stated length is checked (against
// maxLength, and against what the stream's size can hold) before any room is
// taken, and the stream must give exactly that many bytes.
payloadState uncompressBlock(const QByteArray &block, QByteArray &data, quint32 maxLength);

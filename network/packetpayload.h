#pragma once

#include <QByteArray>
#include <QtGlobal>

// What a reader made of a received compressed payload block (a 4-byte
// big-endian length of the payload followed by its zlib stream).
enum class payloadState : quint8 {
    // Uncompressed; also the four zero bytes of an empty payload.
    intact,
    // The block does not uncompress to the length it states; the payload is
    // left empty, but the packet is told from one that carried nothing.
    corrupt,
    // It states more than a message may hold; nothing was allocated for it.
    oversized,
};

// The largest payload a message may state.
constexpr quint32 maxPayloadSize = 256u * 1024 * 1024;

// Restores the payload of a block. The stated length is checked before any
// room is taken for it, and the stream must give exactly that many bytes.
payloadState unpackPayload(const QByteArray &block, QByteArray &payload);

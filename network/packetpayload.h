#pragma once

#include "core/compressedblock.h"

#include <QByteArray>

// The largest payload a message may state.
constexpr quint32 maxPayloadSize = 256u * 1024 * 1024;

// Restores the payload of a received block (see uncompressBlock).
inline payloadState unpackPayload(const QByteArray &block, QByteArray &payload)
{
    return uncompressBlock(block, payload, maxPayloadSize);
}

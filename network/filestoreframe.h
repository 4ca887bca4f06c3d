#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// The frame of one file-store message, both ways: a big-endian signed 64-bit
// payload length, then the payload as a data-stream byte array (a 32-bit
// length and the bytes).
namespace fileStoreFrame {

// Larger messages are refused: the peer is out of step or hostile.
constexpr qint64 maxPayload = qint64(1) << 30;

QByteArray build(const QByteArray &payload);
// The same frame made in place: `text` begins with headerSize bytes of room,
// which get the header.
constexpr int headerSize = 12;
void fillHeader(QByteArray &text);
// The header of a payload of `payloadSize` bytes that follows in pieces.
void fillHeader(QByteArray &text, qint64 payloadSize);

enum class Header { Incomplete, Ready, Broken };

// Looks at the first 12 bytes of `device` without taking them. Ready means the
// header is sound and `frameSize` (header and payload) is set; the whole frame
// may still be on its way. The 64-bit length is accepted when it equals the
// array length or that length plus its 4 length bytes.
Header peek(QIODevice *device, qint64 *frameSize);

// Takes the header of a frame that peek found Ready; the room for its
// payload, which readPayload fills as it arrives.
QByteArray beginPayload(QIODevice *device, qint64 frameSize);
// Reads what has come of the payload after its first `*received` bytes,
// leaving anything after it; true once the payload is whole.
bool readPayload(QIODevice *device, QByteArray &payload, qint64 *received);

} // namespace fileStoreFrame

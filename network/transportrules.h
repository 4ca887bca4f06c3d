#pragma once

#include <QByteArray>
#include <QList>

// The arithmetic of the datagram transport, apart from its timers and links.
namespace transportRules {

// The smoothed round trip after one measured in `measuredMs` (0 when either
// end of it is unknown): the mean of the two, kept in one byte, so it stops
// at 255, and never below 3.
quint8 nextWaitUnit(quint8 waitUnit, qint64 measuredMs);

// The chunk indices a resend request lists: decimal parts joined by ",",
// empty parts skipped, a part that is no number read as 0.
QList<quint16> resendIndices(const QByteArray &payload);

// How long from now to wait for the rest of a message of `count` chunks
// before asking for the missing ones, when a chunk arrives after `heldBefore`
// others (0: the first), `elapsedMs` after the first; `peerWait` is the wait
// unit the datagram carried.
qint64 chunkWait(int heldBefore, qint64 elapsedMs, int count, int peerWait);

} // namespace transportRules

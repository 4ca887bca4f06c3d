#pragma once

#include <QByteArray>
#include <QList>

// The arithmetic of the datagram transport, apart from its timers and links.
namespace transportRules {

// The least wait unit, in ms: a smoothed round trip never goes below it.
constexpr qint64 leastWaitUnit = 3;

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

// The chunks of one pass of a message: the first, or those one resend
// request asked for. Each pass is timed as a message of its own, from its
// own first chunk; timed from the message's first chunk, every wait would
// count all the earlier ones and each round would wait longer than the last.
struct chunkRound {
    qint64 startedAt = -1; // its first chunk's arrival, -1 before it
    int heldAtStart = 0;   // chunks held when it began
    int count = 0;         // chunks it carries
};

// What a chunk wait may be. Both its count and the peer's wait come from the
// datagram: a count of 65535 would hold a message for hours, a wait of 0 ask
// for its chunks at every tick.
struct waitBounds {
    qint64 floor = 0; // ms
    qint64 limit = 0; // ms
};

// From the least wait unit up to the wait an answer gets. The peer's own wait
// is what its chunks are awaited by: a floor of the client's wait unit would
// hold every repair of a quick peer to the client's slower round trip.
waitBounds chunkWaitBounds(int answerWait);

// chunkWait for a chunk arriving at `at` in `round`, `heldBefore` chunks of
// the message held before it, kept within `bounds`; the round starts with its
// first chunk.
qint64 roundWait(chunkRound &round, int heldBefore, qint64 at, int peerWait, const waitBounds &bounds);

} // namespace transportRules

/*
 * Works out waits and resend lists from the arguments alone; only roundWait changes one, stamping
 * the round's start.
 */
#include "network/transportrules.h"

#include <algorithm>

namespace transportRules {

quint8 nextWaitUnit(quint8 waitUnit, qint64 measuredMs)
{
    // An unknown trip of 0 halves the unit: 100 gives 50, and 4 gives 2, raised to 3.
    const qint64 mean = (std::max<qint64>(measuredMs, 0) + waitUnit) / 2;
    return quint8(std::clamp<qint64>(mean, leastWaitUnit, 255));
}

QList<quint16> resendIndices(const QByteArray &payload)
{
    QList<quint16> indices;
    for (const QByteArray &part : payload.split(',')) {
        if (!part.isEmpty())
            indices << part.toUShort();
    }
    return indices;
}

qint64 chunkWait(int heldBefore, qint64 elapsedMs, int count, int peerWait)
{
    if (heldBefore == 0)
        return 3 * qint64(peerWait);
    if (heldBefore == 1)
        return elapsedMs * count + 2 * qint64(peerWait);
    // The mean gap so far times the count: 40 ms after 4 held, of 10, with a peer wait of 20,
    // gives 120 ms.
    return elapsedMs / heldBefore * count + peerWait;
}

waitBounds chunkWaitBounds(int answerWait)
{
    return {leastWaitUnit, std::max<qint64>(answerWait, leastWaitUnit)};
}

qint64 roundWait(chunkRound &round, int heldBefore, qint64 at, int peerWait, const waitBounds &bounds)
{
    if (round.startedAt < 0)
        round.startedAt = at;
    const qint64 wait =
        chunkWait(std::max(heldBefore - round.heldAtStart, 0), at - round.startedAt, round.count, peerWait);
    // The limit is raised to the floor, since std::clamp needs its bounds in order.
    return std::clamp(wait, bounds.floor, std::max(bounds.limit, bounds.floor));
}

} // namespace transportRules

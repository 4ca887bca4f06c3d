#include "tests/support/gui/roaddice.h"

#include "network/packetudp.h"

namespace {

// Copies are counted for this many datagrams back: far more than a message
// and its resends span, few enough not to be the memory a soak measures.
constexpr int rememberedDatagrams = 4096;

quint64 mixed(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

quint64 added(quint64 hash, const char *bytes, int size)
{
    for (int i = 0; i < size; ++i)
        hash = (hash ^ quint8(bytes[i])) * 0x100000001b3ULL;
    return hash;
}

quint64 added(quint64 hash, qint64 value)
{
    return mixed(hash ^ quint64(value));
}

} // namespace

void roadDice::reseed(quint32 newSeed)
{
    seed = newSeed;
    copies.clear();
    order.clear();
}

roadFate roadDice::fateOf(const QByteArray &plain, bool inbound, double drop, double duplicate, double reorder)
{
    const quint64 key = identity(plain, inbound);
    const int copy = copyOf(key);
    roadFate fate;
    fate.drop = drop > 0 && share(key, copy, 1) < drop;
    fate.duplicate = duplicate > 0 && share(key, copy, 2) < duplicate;
    fate.reorder = reorder > 0 && share(key, copy, 3) < reorder;
    return fate;
}

quint64 roadDice::identity(const QByteArray &plain, bool inbound) const
{
    quint64 hash = added(0xcbf29ce484222325ULL, inbound ? 1 : 2);
    packetUdp header;
    udpChunk chunk;
    // The pacing and the wait a datagram carries follow the timing of the
    // run: they are left out.
    if (!packetUdp::parseDatagram(plain, header, chunk))
        return added(hash, plain.constData(), plain.size());
    for (qint64 field : {qint64(header.code), qint64(header.subcode), qint64(header.number), qint64(header.clientId),
                         qint64(chunk.index), qint64(chunk.count)})
        hash = added(hash, field);
    return added(hash, chunk.data.constData(), chunk.data.size());
}

int roadDice::copyOf(quint64 key)
{
    auto found = copies.find(key);
    if (found != copies.end())
        return ++found.value();
    if (order.size() >= rememberedDatagrams)
        copies.remove(order.dequeue());
    order.enqueue(key);
    copies.insert(key, 0);
    return 0;
}

double roadDice::share(quint64 key, int copy, int salt) const
{
    const quint64 value = mixed(key ^ mixed(quint64(seed) << 8 | quint64(salt)) ^ mixed(quint64(copy) + 0x51ed2701ULL));
    return double(value >> 11) * (1.0 / 9007199254740992.0);
}

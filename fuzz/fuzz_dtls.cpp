// Datagrams a stranger on the road sends to a DTLS association from its
// peer's address and port, in each of the association's states. The first
// byte picks
//   bits 0-1  the state: 0 in its handshake, 1 ready, 2 a new association's
//             handshake after the last one's session ended (its records
//             still on the road), 3 after its last handshake try failed
//   bit 2     a block suite, whose session a record with a wrong MAC ends,
//             in place of the AEAD suites
//   bits 3-4  in a handshake, how many of the link's datagrams the peer
//             reads before the stranger's come
// and the steps follow, each a byte and what it takes:
//   0  a datagram: two bytes of length, then that many bytes (what is left)
//   1  a message of the peer's session, sealed: a byte of length, the bytes
//   2  a copy of a datagram the link was given (counted from the last), one
//      byte of it changed: a byte for which, two for the place, one to xor
//   3  two datagrams the link was given, in one: a byte for each
// Once the steps are done, a peer that was held answers. The target stops
// on a stranger who ended a session of an AEAD suite, on such a session
// that is up but does not read the peer's message, and on a link that sent
// a datagram after its last try.
#include "fuzz/fuzzsupport.h"
#include "tests/support/network/dtlsroad.h"
#include "tests/support/network/forgedrecords.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

enum state { inHandshake, up, inRenewal, afterLastTry };

constexpr int maxSteps = 256;

// The input, read from the front.
struct reader
{
    const uint8_t *at;
    const uint8_t *end;
    bool empty() const { return at == end; }
    int byte() { return at < end ? *at++ : 0; }
    int twoBytes() { return byte() << 8 | byte(); }
    QByteArray bytes(int count)
    {
        const int taken = int(std::min<ptrdiff_t>(count, end - at));
        const QByteArray read = fuzzBytes(at, size_t(taken));
        at += taken;
        return read;
    }
};

[[noreturn]] void fault(const char *what)
{
    std::fprintf(stderr, "fuzz_dtls: %s\n", what);
    std::abort();
}

QByteArray given(const DtlsRoad &road, int fromLast)
{
    if (road.delivered.isEmpty())
        return QByteArray();
    return road.delivered.at(road.delivered.size() - 1 - fromLast % road.delivered.size());
}

void step(DtlsRoad &road, reader &in)
{
    switch (in.byte() % 4) {
    case 0: {
        const int length = in.twoBytes();
        road.sendPlain(in.bytes(length));
        break;
    }
    case 1:
        road.sendSealed(in.bytes(in.byte()));
        break;
    case 2: {
        QByteArray copy = given(road, in.byte());
        const int place = in.twoBytes();
        const char flip = char(in.byte());
        if (!copy.isEmpty())
            copy[place % copy.size()] = char(copy.at(place % copy.size()) ^ flip);
        road.sendPlain(copy);
        break;
    }
    default: {
        const QByteArray first = given(road, in.byte());
        road.sendPlain(first + given(road, in.byte()));
        break;
    }
    }
}

// The road up to the state, its peer holding when the state is a handshake.
void reach(DtlsRoad &road, state picked, int peerReads, bool block)
{
    if (picked == afterLastTry) {
        road.forgeAlerts(3);
        road.openLink();
        return;
    }
    if (picked == inHandshake) {
        road.setPeerReads(peerReads);
        road.openLink();
        return;
    }
    road.openLink();
    road.sendSealed("first");
    road.sendSealed("second");
    if (picked == up)
        return;
    // Ended as the library ends a block suite's session, or let go.
    if (block)
        road.sendPlain(forgedRecord(23, 1, 1000, QByteArray(80, '\x5a')));
    else
        road.link()->stop();
    road.setPeerReads(peerReads);
    road.openLink();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    reader in {data + 1, data + size};
    const auto picked = state(data[0] & 3);
    const bool block = data[0] & 4;
    {
        DtlsRoad road(block ? keySuite(QStringLiteral("PSK-AES128-CBC-SHA256")) : DtlsAssociation::keyCiphers());
        reach(road, picked, data[0] >> 3 & 3, block);
        const bool wasUp = road.ready == 1 && road.link()->isEncrypted();
        const int peerRead = road.peerRead;
        for (int steps = 0; steps < maxSteps && !in.empty(); ++steps)
            step(road, in);
        if (picked == afterLastTry && road.failed == 1 && road.peerRead != peerRead)
            fault("the link sent a datagram after its last handshake try");
        if (picked == up && !block && wasUp && (!road.link()->isEncrypted() || road.lost != 0))
            fault("a stranger's datagram ended a session of an AEAD suite");
        road.setPeerReads(-1);
        road.carry();
        if (picked != afterLastTry && !block && road.link()->isEncrypted()
            && (!road.sendSealed("last") || road.received.isEmpty() || road.received.last() != "last"))
            fault("a session of an AEAD suite is up but did not read the peer's message");
    }
    // What the association and its sockets let go with deleteLater.
    QCoreApplication::sendPostedEvents();
    return 0;
}

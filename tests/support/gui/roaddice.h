#pragma once

#include <QByteArray>
#include <QHash>
#include <QQueue>

// The faults a lossy road does to one datagram.
struct roadFate
{
    bool drop = false;
    bool duplicate = false;
    bool reorder = false;
};

// Dice that decide a datagram's fate by what it is: its header, its chunk's
// index and count, its bytes, and which copy of them it is, mixed with the
// seed. A datagram meets the same fate in every run, however many others
// the timing of a run (heartbeats, resends, repeats) put before it.
class roadDice
{
public:
    explicit roadDice(quint32 seed = 7) : seed(seed) {}

    void reseed(quint32 newSeed);
    // `inbound` keeps the two ways apart; the shares are of datagrams.
    roadFate fateOf(const QByteArray &plain, bool inbound, double drop, double duplicate, double reorder);

private:
    quint64 identity(const QByteArray &plain, bool inbound) const;
    // How many times this datagram went by before, among the last ones.
    int copyOf(quint64 key);
    double share(quint64 key, int copy, int salt) const;

    quint32 seed;
    QHash<quint64, int> copies;
    QQueue<quint64> order;
};

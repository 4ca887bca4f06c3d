// A 10 MB answer of engine-like text rows on the client's road: cut by
// packetUdp::toDatagrams into chunks of 1000 bytes, then read, assembled,
// joined and uncompressed by the network client, handed the datagrams by a
// fake link (no DTLS, no pacing pauses). Beside it the same bytes through
// qCompress at level 9, copied into chunks of the same size, joined and
// uncompressed with qUncompress. Prints the medians of alternating turns.
#include "bench/benchtext.h"
#include "bench/shelltimer.h"
#include "core/settings.h"
#include "network/networker.h"
#include "tests/support/gui/fakedatagramlink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVector>

#include <cstdio>
#include <cstring>

namespace {

constexpr int answerSize = 10 * 1024 * 1024;
constexpr int chunkSize = 1000;
constexpr int turns = 5;

// Rows as the engine answers a list: fields joined by "||,", rows by "||;".
QByteArray engineRows()
{
    QByteArray text;
    text.reserve(answerSize + 256);
    quint32 seed = 17;
    for (int row = 1; text.size() < answerSize; ++row) {
        text += QByteArray::number(row);
        text += "||,";
        text += benchWord(seed);
        text += ' ';
        text += benchWord(seed);
        text += "||,";
        text += QByteArray::number(seed % 100000);
        text += "||,";
        text += benchWord(seed);
        text += "||;";
    }
    return text;
}

double reference(const QByteArray &text)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray compressed = qCompress(text, 9);
    QVector<QByteArray> chunks;
    for (int offset = 0; offset < compressed.size(); offset += chunkSize) {
        const int size = qMin(chunkSize, compressed.size() - offset);
        QByteArray chunk(size, Qt::Uninitialized);
        std::memcpy(chunk.data(), compressed.constData() + offset, size_t(size));
        chunks << chunk;
    }
    QByteArray joined;
    joined.reserve(compressed.size());
    for (const QByteArray &chunk : qAsConst(chunks))
        joined += chunk;
    const QByteArray restored = qUncompress(joined);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return restored == text ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray text = engineRows();
    netWorker client(QStringLiteral("Bench"), Settings());
    client.init();
    auto *link = new FakeDatagramLink;
    client.useManagerLink(link, QStringLiteral("127.0.0.1"));
    client.setClientId(3);
    QByteArray received;
    int messages = 0;
    QObject::connect(&client, &netClient::AddToQueue, [&](const packetUdp &p) {
        received = p.payload;
        ++messages;
    });

    QList<double> ours, cutting, theirs;
    int datagrams = 0;
    for (int turn = 0; turn < turns; ++turn) {
        client.request(Enums::RC_FormData, "all", false); // the answer must carry its number
        const packetUdp answer(Enums::RC_ManagerToClient, Enums::RC_FormData, client.lastRequestNumber(), 3, text);
        QElapsedTimer timer;
        timer.start();
        const QList<QByteArray> cut = answer.toDatagrams(16, 100, {}, chunkSize);
        const double cutMs = double(timer.nsecsElapsed()) / 1e6;
        for (const QByteArray &datagram : cut)
            link->deliverNow(datagram);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (messages != turn + 1 || received != text) {
            std::fprintf(stderr, "turn %d: the answer did not arrive whole\n", turn);
            return 1;
        }
        datagrams = cut.size();
        ours << ms;
        cutting << cutMs;
        const double referenceMs = reference(text);
        if (referenceMs < 0) {
            std::fprintf(stderr, "turn %d: the reference did not restore the text\n", turn);
            return 1;
        }
        theirs << referenceMs;
    }
    const double mine = shellTimer::median(ours);
    const double base = shellTimer::median(theirs);
    std::printf("%d bytes, %d datagrams of %d bytes, medians of %d turns\n", int(text.size()), datagrams, chunkSize,
                turns);
    std::printf("%-22s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    std::printf("%-22s %10.1f %14.1f %7.2f\n", "answer 10 MB", mine, base, base > 0 ? mine / base : 0.0);
    std::printf("  of which cutting      %10.1f\n", shellTimer::median(cutting));
    return 0;
}

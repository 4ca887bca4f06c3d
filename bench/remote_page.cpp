// List pages of 500 of 100,000 records of a remote project: the request
// through the real network client, over a DTLS association on 127.0.0.1, to
// the fake manager, whose answer comes from the request engine on the
// project's database. Beside it the reference: the same engine answering the
// same request in-process, plus one round trip of a DTLS pair on 127.0.0.1
// (the client's road is DTLS: the same cipher suite, encryption and
// datagrams) that carries the request's datagram out and the answer's
// datagrams back, as the manager cuts them. The codec's share (the manager's
// compression and the client's uncompression, which the protocol demands) is
// printed on its own, and so is the manager's sending, paced after every few
// datagrams as the protocol has a sender pause. The two sides take turns;
// each figure is the median.
// Run it as "taskset -c 3 <bench>": every thread then shares one core.

#include "bench/engineproject.h"
#include "bench/listpagecases.h"
#include "bench/shelltimer.h"
#include "core/enums.h"
#include "core/logger.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "network/datagramlink.h"
#include "network/dtlsassociation.h"
#include "network/packetudp.h"
#include "tests/support/gui/dtlsclient.h"
#include "tests/support/gui/engineresponder.h"
#include "tests/support/gui/fakemanager.h"
#include "tests/support/sleepingwait.h"

#include <QCoreApplication>
#include <QDtls>
#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <atomic>
#include <cstdio>

namespace
{
const int Records = 100000;
const int Groups = 1000;
const int Repeats = 9;
const quint16 ChunkSize = 1000; // the fake manager's

// Two ends of a DTLS association on 127.0.0.1 in this thread, with a
// pre-shared key and the client's suites.
class DtlsPair
{
public:
    bool open()
    {
        if (!server.bind(QHostAddress(QHostAddress::LocalHost), 0)
            || !client.bind(QHostAddress(QHostAddress::LocalHost), 0))
            return false;
        QSslConfiguration serving = QSslConfiguration::defaultDtlsConfiguration();
        serving.setPeerVerifyMode(QSslSocket::VerifyNone);
        serving.setDtlsCookieVerificationEnabled(false);
        serverEnd.setDtlsConfiguration(serving);
        serverEnd.setPeer(QHostAddress(QHostAddress::LocalHost), client.localPort());
        QSslConfiguration asking = QSslConfiguration::defaultDtlsConfiguration();
        asking.setPeerVerifyMode(QSslSocket::VerifyNone);
        asking.setCiphers(DtlsAssociation::keyCiphers());
        clientEnd.setDtlsConfiguration(asking);
        clientEnd.setPeer(QHostAddress(QHostAddress::LocalHost), server.localPort());
        const QByteArray key = FakeManager::defaultKey();
        auto giveKey = [key](QSslPreSharedKeyAuthenticator *auth) {
            auth->setIdentity("Shop");
            auth->setPreSharedKey(key);
        };
        QObject::connect(&serverEnd, &QDtls::pskRequired, giveKey);
        QObject::connect(&clientEnd, &QDtls::pskRequired, giveKey);
        if (!clientEnd.doHandshake(&client))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!(serverEnd.isConnectionEncrypted() && clientEnd.isConnectionEncrypted())) {
            if (waited.elapsed() > 5000)
                return false;
            if (!shake(server, serverEnd) || !shake(client, clientEnd))
                return false;
            server.waitForReadyRead(5);
        }
        return true;
    }

    // One round trip in ms: the request to the server, the answer's
    // datagrams back, every one decrypted; -1 when one went missing.
    double roundTrip(const QByteArray &request, const QList<QByteArray> &answer)
    {
        QElapsedTimer timer;
        timer.start();
        clientEnd.writeDatagramEncrypted(&client, request);
        const QByteArray asked = readOne(server, serverEnd);
        if (asked != request)
            return -1;
        for (const QByteArray &datagram : answer)
            serverEnd.writeDatagramEncrypted(&server, datagram);
        for (const QByteArray &datagram : answer) {
            if (readOne(client, clientEnd) != datagram)
                return -1;
        }
        return double(timer.nsecsElapsed()) / 1e6;
    }

private:
    static bool shake(QUdpSocket &socket, QDtls &end)
    {
        while (socket.hasPendingDatagrams()) {
            QByteArray datagram(int(socket.pendingDatagramSize()), Qt::Uninitialized);
            datagram.resize(int(socket.readDatagram(datagram.data(), datagram.size())));
            if (!end.isConnectionEncrypted() && !end.doHandshake(&socket, datagram))
                return false;
        }
        return true;
    }

    static QByteArray readOne(QUdpSocket &socket, QDtls &end)
    {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(2000))
            return QByteArray();
        QByteArray datagram(int(socket.pendingDatagramSize()), Qt::Uninitialized);
        datagram.resize(int(socket.readDatagram(datagram.data(), datagram.size())));
        return end.decryptDatagram(&socket, datagram);
    }

    QUdpSocket server;
    QUdpSocket client;
    QDtls serverEnd {QSslSocket::SslServerMode};
    QDtls clientEnd {QSslSocket::SslClientMode};
};
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerPacketTypes();
    QTemporaryDir dir;
    // The client logs its steps to the general log, as in the program.
    logger log;
    log.logPath = dir.filePath(QStringLiteral("vlog.txt"));
    EngineProject project(dir.filePath(QStringLiteral("Veko6_0.vdb")));
    if (!project.generateReported(Records, Groups))
        return 1;
    omStructure structure;
    structure.objects = project.objects();
    EngineResponder engine(structure, project.connectionName(), QStringLiteral("bench"));
    structure.objects.clear(); // the project owns the definitions

    FakeManager manager;
    manager.record()->keepTraffic(false);
    manager.answerWith(&engine);
    manager.setChunkSize(ChunkSize);
    dtlsClient remote(manager.port(), netTimings());
    if (!waitSleeping([&] { return remote.linked.load(); }, 10000)) {
        std::fprintf(stderr, "the client never reached the fake manager\n");
        return 1;
    }
    // Where the time of a remote request goes, marked on the client's thread:
    // the first and the last answer datagram read from the association, and
    // the answer handed on.
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> firstAt {-1}, lastAt {-1}, handedAt {-1};
    bool marked = false;
    onThread(remote.client.data(), [&] {
        netWorker *worker = remote.client;
        auto *link = worker->findChild<datagramLink *>();
        if (!link)
            return;
        // The mark comes before the client reads the datagram: its slot is
        // connected again after the mark's.
        QObject::disconnect(link, &datagramLink::datagramReceived, worker, &netWorker::readDatagram);
        QObject::connect(link, &datagramLink::datagramReceived, link, [&](const QByteArray &datagram) {
            packetUdp header;
            udpChunk chunk;
            if (!packetUdp::parseDatagram(datagram, header, chunk) || header.code == Enums::RC_Confirm)
                return;
            const qint64 at = clock.nsecsElapsed();
            qint64 none = -1;
            firstAt.compare_exchange_strong(none, at);
            lastAt = at;
        }, Qt::DirectConnection);
        QObject::connect(link, &datagramLink::datagramReceived, worker, &netWorker::readDatagram);
        QObject::connect(worker, &netClient::AddToQueue, link,
                         [&] { handedAt = clock.nsecsElapsed(); }, Qt::DirectConnection);
        marked = true;
    });
    if (!marked) {
        std::fprintf(stderr, "the client has no association to mark\n");
        return 1;
    }
    DtlsPair pair;
    if (!pair.open()) {
        std::fprintf(stderr, "the reference's DTLS pair did not connect\n");
        return 1;
    }

    std::printf("%d records, pages of 500, datagrams of %d bytes, medians of %d turns\n", Records, int(ChunkSize),
                Repeats);
    std::printf("%-16s %8s %12s %6s %9s %8s %8s %11s %9s %17s %9s %8s %5s\n", "case", "ours_ms", "reference_ms",
                "ratio", "engine_ms", "wire_ms", "codec_ms", "ratio+codec", "sending_ms", "ratio+codec+sending",
                "answer_B", "wire_B", "dgs");
    for (const listPageCases::Case &c : listPageCases::all(project.db(), Records)) {
        const QByteArray payload = listPageCases::request(c).toUtf8();
        QList<double> ours, engineTimes, wireTimes, codecTimes, toFirst, firstToLast, lastToHanded;
        QByteArray answer;
        QList<QByteArray> wire;
        for (int turn = 0; turn <= Repeats; ++turn) {
            // Ours: the request through the client until its answer is handed on.
            remote.packets.clear();
            firstAt = -1;
            const qint64 sentAt = clock.nsecsElapsed();
            QElapsedTimer timer;
            timer.start();
            remote.send(Enums::RC_FormData, payload, true);
            if (!waitSleeping([&] { return !remote.packets.isEmpty() || !remote.timeouts.isEmpty(); }, 30000)
                || !remote.timeouts.isEmpty()) {
                std::fprintf(stderr, "%s: the remote request failed\n", c.name);
                return 1;
            }
            const double oursMs = double(timer.nsecsElapsed()) / 1e6;
            const QByteArray received = remote.packets.first().payload;

            // The reference: the engine in-process, then the round trip.
            timer.restart();
            const QList<FakeHost::Answer> answers = engine.run(Enums::RC_FormData, payload);
            const double engineMs = double(timer.nsecsElapsed()) / 1e6;
            if (answers.size() != 1 || answers.first().data != received) {
                std::fprintf(stderr, "%s: the remote answer differs from the engine's\n", c.name);
                return 1;
            }
            answer = answers.first().data;
            timer.restart();
            const packetUdp packet(Enums::RC_ManagerToClient, qint8(answers.first().code), 1, 3, answer);
            wire = packet.toDatagrams(16, 100, {}, ChunkSize);
            QByteArray block;
            for (const QByteArray &datagram : qAsConst(wire)) {
                packetUdp header;
                udpChunk chunk;
                packetUdp::parseDatagram(datagram, header, chunk);
                block += chunk.data;
            }
            packetUdp restored;
            restored.unpack(block);
            const double codecMs = double(timer.nsecsElapsed()) / 1e6;
            if (restored.payload != answer) {
                std::fprintf(stderr, "%s: the codec did not restore the answer\n", c.name);
                return 1;
            }
            const QByteArray request =
                packetUdp(Enums::RC_FormData, 0, 1, 3, payload).toDatagrams(16, 100, {}, ChunkSize).value(0);
            const double wireMs = pair.roundTrip(request, wire);
            if (wireMs < 0) {
                std::fprintf(stderr, "%s: the reference's round trip lost a datagram\n", c.name);
                return 1;
            }
            if (turn == 0)
                continue; // warms the page cache and both roads
            ours << oursMs;
            toFirst << double(firstAt - sentAt) / 1e6;
            firstToLast << double(lastAt - firstAt) / 1e6;
            lastToHanded << double(handedAt - lastAt) / 1e6;
            engineTimes << engineMs;
            wireTimes << wireMs;
            codecTimes << codecMs;
        }
        const double mine = shellTimer::median(ours);
        const double engineMs = shellTimer::median(engineTimes);
        const double wireMs = shellTimer::median(wireTimes);
        const double reference = engineMs + wireMs;
        int wireBytes = 0;
        for (const QByteArray &datagram : qAsConst(wire))
            wireBytes += datagram.size();
        const double codecMs = shellTimer::median(codecTimes);
        // The manager's paced sending, from its first answer datagram to its last.
        const double sendingMs = shellTimer::median(firstToLast);
        std::printf("%-16s %8.2f %12.2f %6.2f %9.2f %8.2f %8.2f %11.2f %9.2f %17.2f %9d %8d %5d\n", c.name, mine,
                    reference, reference > 0 ? mine / reference : 0.0, engineMs, wireMs, codecMs,
                    reference > 0 ? mine / (reference + codecMs) : 0.0, sendingMs,
                    reference > 0 ? mine / (reference + codecMs + sendingMs) : 0.0, int(answer.size()), wireBytes,
                    int(wire.size()));
        std::printf("  ours: %.2f ms to the first answer datagram (manager, engine, compression), %.2f ms to the"
                    " last (the manager's sending), %.2f ms to the answer handed on (the client)\n",
                    shellTimer::median(toFirst), sendingMs, shellTimer::median(lastToHanded));
    }
    return 0;
}

/*
 * Serves any number of DTLS clients over one UDP socket and gives them scripted, fixed or
 * engine-made answers, damaging the traffic both ways as the faults ask. A datagram goes from
 * readyRead to welcome, handshake or receive, by how far its sender has come; decrypted, it passes
 * arrive, read and handle. Answers leave through answer, send and writeEncrypted. State is kept
 * per client under its address and port, and work done later looks the client up again by that
 * key, since it may be deleted meanwhile. listen comes before setFaults, which uses the timer made
 * there.
 */
#include "tests/support/gui/fakemanagerserver.h"

#include "network/transportrules.h"
#include "tests/support/gui/engineresponder.h"

#include <QDtls>
#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

namespace {

QString clientKey(const QHostAddress &address, quint16 port)
{
    return address.toString() + QLatin1Char(':') + QString::number(port);
}

// Datagrams sent between two pauses of 1 ms: the manager paces as the client
// does, so that a burst does not overrun the client's socket.
constexpr int burst = 4;

} // namespace

// The dice take their seed from the default faults. This relies on the header declaring faults
// before dice, as members are initialised in that order.
FakeManagerServer::FakeManagerServer(const QString &identity, const QByteArray &key,
                                     std::shared_ptr<FakeManagerRecord> record)
    : identity(identity), key(key), record(std::move(record)), dice(faults.seed)
{
}

FakeManagerServer::~FakeManagerServer()
{
    // Frees only the client records. Their QDtls objects are children of this object and go with
    // it afterwards.
    qDeleteAll(clients);
}

quint16 FakeManagerServer::listen(quint16 port)
{
    // Children must be made on the thread their parent lives in, so listen has to be called there
    // too.
    socket = new QUdpSocket(this);
    verifier = new QDtlsClientVerifier(this);
    ticker = new QTimer(this);
    connect(ticker, &QTimer::timeout, this, &FakeManagerServer::tick);
    clock.start();
    if (!socket->bind(QHostAddress(QHostAddress::LocalHost), port))
        return 0;
    connect(socket, &QUdpSocket::readyRead, this, &FakeManagerServer::readyRead);
    return socket->localPort();
}

void FakeManagerServer::setFaults(const fakeManagerFaults &newFaults)
{
    faults = newFaults;
    // A new set of faults starts afresh: the forged alerts are counted from zero and the dice run
    // from the seed again, so the same seed gives the same throws.
    alertsForged = 0;
    dice.reseed(faults.seed);
    if (faults.repeatMs > 0)
        ticker->start(faults.repeatMs);
    else
        ticker->stop();
}

void FakeManagerServer::scriptAnswer(qint8 code, const QByteArray &answer)
{
    scripts[code] << answer;
}

// A push bears number 0, so holdAnswers does not catch it and tick does not repeat it. It still
// replaces lastAnswer, so the client can ask for its chunks again.
void FakeManagerServer::push(qint8 code, const QByteArray &payload)
{
    for (client *peer : qAsConst(clients)) {
        if (peer->dtls->isConnectionEncrypted())
            answer(*peer, packetUdp(Enums::RC_ManagerToClient, code, 0, clientId, payload), true);
    }
}

// Goes out unencrypted and past the dice, also to clients still in their handshake.
void FakeManagerServer::sendPlain(const QByteArray &bytes)
{
    for (client *peer : qAsConst(clients))
        socket->writeDatagram(bytes, peer->address, peer->port);
}

void FakeManagerServer::readyRead()
{
    // Everything pending is read in one go, because the socket does not signal readyRead again for
    // datagrams left unread.
    while (socket->hasPendingDatagrams()) {
        const qint64 size = socket->pendingDatagramSize();
        QByteArray datagram(int(qMax<qint64>(size, 0)), Qt::Uninitialized);
        QHostAddress address;
        quint16 port = 0;
        const qint64 read = socket->readDatagram(datagram.data(), datagram.size(), &address, &port);
        if (read <= 0)
            continue;
        datagram.resize(int(read));
        client *peer = clients.value(clientKey(address, port));
        if (!peer)
            welcome(address, port, datagram);
        else if (peer->dtls->isConnectionEncrypted())
            receive(*peer, datagram);
        else
            handshake(*peer, datagram);
    }
}

// A client comes through here at least twice: its first hello only gets a cookie, and a client
// record is made once a hello brings the cookie back. That is why greeted remembers who has had
// the early datagram.
void FakeManagerServer::welcome(const QHostAddress &address, quint16 port, const QByteArray &datagram)
{
    const QString name = clientKey(address, port);
    if (faults.earlyDatagram && !greeted.contains(name)) {
        greeted.insert(name);
        socket->writeDatagram(fakeEarlyDatagram, address, port);
    }
    if (!verifier->verifyClient(socket, datagram, address, port))
        return; // the cookie went out, or the hello was no hello
    auto *peer = new client;
    peer->address = address;
    peer->port = port;
    peer->dtls = new QDtls(QSslSocket::SslServerMode, this);
    QSslConfiguration configuration = QSslConfiguration::defaultDtlsConfiguration();
    // Clients prove themselves with the pre-shared key, so no certificate is asked of them.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (!suites.isEmpty())
        configuration.setCiphers(suites);
    peer->dtls->setDtlsConfiguration(configuration);
    peer->dtls->setPeer(address, port);
    // Emitted from within doHandshake, which goes on with whatever the authenticator holds when
    // this returns; the key cannot be supplied later. The name is recorded before it is compared,
    // so refused names are on record too.
    connect(peer->dtls, &QDtls::pskRequired, this, [this](QSslPreSharedKeyAuthenticator *auth) {
        const QString given = QString::fromLatin1(auth->identity());
        record->addIdentity(given);
        // Any other name gets no key, and its handshake fails.
        if (auth->identity() == identity.toLatin1())
            auth->setPreSharedKey(key);
    });
    QDtls *dtls = peer->dtls;
    // UDP may lose a part of the handshake; without this, the server's side of it would not be
    // sent again.
    connect(dtls, &QDtls::handshakeTimeout, this, [this, dtls] { dtls->handleTimeout(socket); });
    clients.insert(name, peer);
    // The count runs over all clients since the last setFaults, with at most one alert for each
    // client welcomed: with forgedAlerts at 2, the first two get one each.
    if (alertsForged < faults.forgedAlerts) {
        // Numbered past the manager's own records, so that it is read.
        const QByteArray alert = QByteArray::fromHex("15fefd000000000000") + char(0x10) + char(alertsForged)
                                 + QByteArray::fromHex("00020228");
        ++alertsForged;
        socket->writeDatagram(alert, address, port);
    }
    // The verifier has already taken the hello off the socket, so it is handed on from there. A
    // failed handshake deletes the peer, which must not be touched after this call.
    handshake(*peer, verifier->verifiedHello());
}

void FakeManagerServer::handshake(client &peer, const QByteArray &datagram)
{
    const QString name = clientKey(peer.address, peer.port);
    // False means failure, not merely an unfinished handshake. The client is forgotten, so that
    // its next datagram goes through welcome like a stranger's.
    if (!peer.dtls->doHandshake(socket, datagram)) {
        record->addHandshake(false);
        clients.remove(name);
        peer.dtls->deleteLater();
        delete &peer;
        return;
    }
    if (peer.dtls->isConnectionEncrypted() && !peer.counted) {
        peer.counted = true;
        record->addHandshake(true);
    }
}

// The datagram is still encrypted here. When nothing comes out of it, only a close by the client
// has an effect: the peer is deleted, and a later datagram from the same port starts a new
// connection.
void FakeManagerServer::receive(client &peer, const QByteArray &datagram)
{
    const QByteArray plain = peer.dtls->decryptDatagram(socket, datagram);
    if (plain.isEmpty()) {
        if (peer.dtls->dtlsError() == QDtlsError::RemoteClosedConnectionError) {
            record->addClose();
            clients.remove(clientKey(peer.address, peer.port));
            peer.dtls->deleteLater();
            delete &peer;
        }
        return;
    }
    arrive(peer, plain);
}

void FakeManagerServer::arrive(client &peer, const QByteArray &plain)
{
    const roadFate fate = dice.fateOf(plain, true, faults.dropIn, faults.duplicateIn, faults.reorderIn);
    if (fate.drop)
        return;
    // One datagram at most is held back. If another is to be reordered while one waits, it is read
    // at once and the waiting one follows it: 1 held, then 2 arriving, are read as 2, 1.
    if (peer.heldIn.isNull() && fate.reorder) {
        // Read after the next one, or soon when none follows.
        peer.heldIn = plain;
        const QString name = clientKey(peer.address, peer.port);
        QTimer::singleShot(5, this, [this, name] {
            client *later = clients.value(name);
            if (!later || later->heldIn.isNull())
                return;
            const QByteArray held = later->heldIn;
            later->heldIn = QByteArray();
            read(*later, held);
        });
        return;
    }
    const bool twice = fate.duplicate;
    // Taken out before anything is read, so that the timer set for it finds nothing and does not
    // read it a second time.
    const QByteArray held = peer.heldIn;
    peer.heldIn = QByteArray();
    read(peer, plain);
    if (twice)
        read(peer, plain);
    if (!held.isNull())
        read(peer, held);
}

void FakeManagerServer::read(client &peer, const QByteArray &plain)
{
    packetUdp header;
    udpChunk chunk;
    // With every index below the count, as many stored chunks as the count means that none is
    // missing. A count of 0 is refused here too.
    if (!packetUdp::parseDatagram(plain, header, chunk) || chunk.index >= chunk.count)
        return;
    record->addDatagram(header, chunk);
    if (chunk.count == 1) {
        // Confirmations and heartbeats come between the chunks of a request.
        header.unpack(chunk.data);
        record->addMessage(header);
        handle(peer, header);
        return;
    }
    auto sameHeader = [&](const packetUdp &other) {
        return other.code == header.code && other.subcode == header.subcode && other.number == header.number;
    };
    // lastWholeCount starts at 0, so this cannot match before a first message of several chunks is
    // whole.
    if (sameHeader(peer.lastWhole) && chunk.count == peer.lastWholeCount)
        return; // a late copy of a request received whole
    if (!peer.chunks.isEmpty() && (!sameHeader(peer.chunksOf) || chunk.count != peer.chunkCount))
        peer.chunks.clear(); // the client has moved on to another message
    // A chunk received twice replaces itself, so the size counts different chunks: 0, 2 and 2 of
    // three make a size of 2, and 1 is still awaited.
    peer.chunks.insert(chunk.index, chunk.data);
    peer.chunksOf = header;
    peer.chunkCount = chunk.count;
    peer.chunkAt = clock.elapsed();
    if (peer.chunks.size() < chunk.count)
        return;
    QByteArray block;
    // The map runs in order of index, so the order of arrival does not matter.
    for (const QByteArray &piece : qAsConst(peer.chunks))
        block += piece;
    peer.chunks.clear();
    peer.chunkCount = 0;
    peer.asks = 0;
    peer.lastWhole = header;
    peer.lastWholeCount = chunk.count;
    header.unpack(block);
    record->addMessage(header);
    handle(peer, header);
}

// Compares with the last request only, and remembers the message when it is a new one, so it must
// be called once per request. A request wrapped in RC_ClientToManager equals the same one sent
// bare. Number 0 is never a repeat.
bool FakeManagerServer::isRepeat(client &peer, const packetUdp &message)
{
    const qint8 code = message.code == Enums::RC_ClientToManager ? message.subcode : message.code;
    if (message.number != 0 && code == peer.handledCode && message.number == peer.handledNumber)
        return true;
    peer.handledCode = code;
    peer.handledNumber = message.number;
    return false;
}

void FakeManagerServer::acknowledge(client &peer, const packetUdp &message)
{
    if (message.number != 0 && message.number == peer.unacknowledgedNumber)
        peer.unacknowledged.clear();
}

void FakeManagerServer::tick()
{
    const qint64 at = clock.elapsed();
    for (client *peer : qAsConst(clients)) {
        if (!peer->dtls->isConnectionEncrypted())
            continue;
        // A copy of a chunk the client holds moves its deadline for asking
        // on: the first chunk of several goes again only once the client has
        // had time to ask for what it misses.
        const int after = peer->unacknowledgedSingle ? faults.repeatMs : 5 * faults.repeatMs;
        // With repeatMs at 100, a single datagram is repeated after 100 ms and the first of
        // several after 500 ms, ten times at most. It goes straight to send, since answer would
        // start the count of repeats again.
        if (!peer->unacknowledged.isEmpty() && at - peer->answeredAt >= after && peer->repeats < 10) {
            ++peer->repeats;
            peer->answeredAt = at;
            send(*peer, peer->unacknowledged);
        }
        // chunkAt moves with each chunk that comes in, so chunks are asked for only after a
        // silence of repeatMs.
        if (!peer->chunks.isEmpty() && at - peer->chunkAt >= faults.repeatMs && peer->asks < 50) {
            ++peer->asks;
            peer->chunkAt = at;
            askMissing(*peer);
        }
    }
}

void FakeManagerServer::askMissing(client &peer)
{
    QByteArrayList missing;
    // Lists the gaps from the lowest index: of four chunks with 0 and 2 present, "1,3".
    for (quint16 index = 0; index < peer.chunkCount && missing.size() < 200; ++index) {
        if (!peer.chunks.contains(index))
            missing << QByteArray::number(index);
    }
    // One datagram: a resend request of several chunks would take the
    // client's assembly from the answer it awaits.
    for (;;) {
        peer.askedNumber = peer.chunksOf.number;
        const packetUdp ask(Enums::RC_Resend, 0, peer.chunksOf.number, clientId, missing.join(','));
        if (missing.size() <= 1 || ask.toDatagrams(16, waitUnit, {}, chunkSize).size() == 1) {
            // Not kept for resends, or it would replace the answer the client may still ask chunks
            // of.
            answer(peer, ask, false);
            return;
        }
        // Halved until it fits, for instance 200, 100, 50. The indices left out are asked for in
        // later ticks if they are still missing.
        missing = missing.mid(0, missing.size() / 2);
    }
}

void FakeManagerServer::handle(client &peer, const packetUdp &message)
{
    if (faults.silent || gone)
        return;
    if (message.code == Enums::RC_Confirm) {
        // Only a single chunk is confirmed; a confirmation of the number
        // whose chunks were asked for may be that of the resend request,
        // come after the answer was lost.
        if (peer.unacknowledgedSingle && message.number != peer.askedNumber)
            acknowledge(peer, message);
        return;
    }
    if (message.code == Enums::RC_Heartbeat) {
        if (!faults.withholdHeartbeats)
            answer(peer, packetUdp(Enums::RC_Heartbeat, 0, 0, clientId, QByteArrayLiteral("112")), false);
        return;
    }
    if (message.code == Enums::RC_Resend) {
        // Asking for chunks shows that the client has part of the answer, so tick need not repeat
        // its first chunk.
        acknowledge(peer, message);
        if (!faults.firstChunkOnly)
            resend(peer, message.payload);
        return;
    }
    const qint8 code = message.code == Enums::RC_ClientToManager ? message.subcode : message.code;
    if (freezeCode != 0 && code == freezeCode) {
        // Stopped as the request came in: it is acted on once thawed, or
        // lost with the manager.
        freezeCode = 0;
        // Cleared before the call, so the freeze happens once. The call blocks this thread: no
        // datagram is read and no timer fires until it returns.
        const std::function<bool()> stop = std::move(frozenAt);
        frozenAt = nullptr;
        if (stop && !stop()) {
            gone = true;
            return;
        }
    }
    if (message.number != peer.unacknowledgedNumber)
        peer.unacknowledged.clear(); // the client has moved on
    if (message.number != peer.askedNumber)
        peer.askedNumber = 0;
    // Confirmed before the check for repeats, so that a client whose confirmation was lost gets
    // another one.
    if (!faults.withholdConfirmations)
        answer(peer, packetUdp(Enums::RC_Confirm, 0, message.number, clientId, QByteArrayLiteral("110")), false);
    // From here on a request has effects, as it uses up a scripted answer or runs the engine; a
    // repeat must not get that far.
    if (isRepeat(peer, message))
        return; // its confirmation was lost; the answer is on its way
    if (message.code == Enums::RC_ClientHello) {
        if (relayInfo.isEmpty())
            return;
        answer(peer,
               relayWrapped ? packetUdp(Enums::RC_ManagerToClient, Enums::RC_RelayInfo, 0, clientId, relayInfo)
                            : packetUdp(Enums::RC_RelayInfo, 0, 0, clientId, relayInfo),
               true);
        return;
    }
    QList<QByteArray> &script = scripts[code];
    // Scripted answers come first; the fixed one is put in whenever they have run out, so every
    // new login gets it.
    if (script.isEmpty() && code == Enums::RC_Login && !loginAnswer.isEmpty())
        script << loginAnswer;
    packetUdp acted = message;
    acted.code = code;
    acted.subcode = 0;
    if (script.isEmpty()) {
        if (responder && code != Enums::RC_Login && code != Enums::RC_ClientGoodbye) {
            record->addHandled(acted);
            askEngine(peer, code, message.number, message.payload);
        }
        return;
    }
    record->addHandled(acted);
    // The number after 255 is 1, since 0 stands for unnumbered: 7 gives 8, 255 gives 1.
    const quint8 number = faults.numberAhead ? quint8(message.number == 255 ? 1 : message.number + 1) : message.number;
    answer(peer, packetUdp(Enums::RC_ManagerToClient, code, number, clientId, script.takeFirst()), true);
}

// The engine runs on its own thread and the answers are queued back to this one, where the clients
// and the socket may be used. The peer itself is not passed along, as it may be deleted while the
// engine works; its key is looked up on return, and the answers are dropped if it has gone.
void FakeManagerServer::askEngine(client &peer, qint8 code, quint8 number, const QByteArray &payload)
{
    const QString name = clientKey(peer.address, peer.port);
    QPointer<FakeManagerServer> self(this);
    EngineResponder *engine = responder;
    QMetaObject::invokeMethod(engine, [self, engine, name, code, number, payload] {
        const QList<FakeHost::Answer> answers = engine->run(code, payload);
        QMetaObject::invokeMethod(self, [self, name, number, answers] {
            client *later = self ? self->clients.value(name) : nullptr;
            if (!later)
                return;
            for (const FakeHost::Answer &given : answers) {
                self->answer(*later, packetUdp(Enums::RC_ManagerToClient, qint8(given.code), number, self->clientId,
                                               given.data),
                             true);
            }
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void FakeManagerServer::resend(client &peer, const QByteArray &payload)
{
    QList<QByteArray> again;
    for (quint16 index : transportRules::resendIndices(payload)) {
        // An index past the end of the last answer is passed over.
        if (index < peer.lastAnswer.size())
            again << peer.lastAnswer[index];
    }
    send(peer, again);
}

void FakeManagerServer::releaseHeld(int copies)
{
    // Must be cleared before the answers go out, or answer would hold them again. With 0 copies
    // they are thrown away, with 2 each goes out twice.
    heldCode = 0;
    const QList<QPair<QString, packetUdp>> release = held;
    held.clear();
    for (const auto &answerOf : release) {
        for (int copy = 0; copy < copies; ++copy) {
            if (client *peer = clients.value(answerOf.first))
                answer(*peer, answerOf.second, true);
        }
    }
}

void FakeManagerServer::answer(client &peer, const packetUdp &packet, bool keepForResend)
{
    // Held as a packet, before it is cut into datagrams, so the chunk size and faults in force at
    // its release apply.
    if (heldCode != 0 && packet.number != 0 && packet.code == Enums::RC_ManagerToClient
        && packet.subcode == heldCode) {
        held << qMakePair(clientKey(peer.address, peer.port), packet);
        return;
    }
    QList<QByteArray> datagrams = packet.toDatagrams(16, waitUnit, {}, chunkSize);
    // Only kept answers are spoiled; confirmations, heartbeats and resend requests go out whole.
    // lastAnswer keeps all the chunks, even when firstChunkOnly then cuts what is sent.
    if (keepForResend)
        peer.lastAnswer = datagrams = spoiled(datagrams);
    if (faults.firstChunkOnly)
        datagrams = datagrams.mid(0, 1);
    if (keepForResend && packet.number != 0 && faults.repeatMs > 0 && !datagrams.isEmpty()) {
        // Its first chunk is enough: of several, the client asks for the rest.
        peer.unacknowledged = datagrams.mid(0, 1);
        peer.unacknowledgedSingle = datagrams.size() == 1;
        peer.unacknowledgedNumber = packet.number;
        // Counted from when the answer really leaves: with a delay of 200 ms and repeatMs at 100,
        // a single datagram is not repeated before 300 ms.
        peer.answeredAt = clock.elapsed() + faults.delayMs;
        peer.repeats = 0;
    }
    if (faults.delayMs <= 0) {
        send(peer, datagrams);
        return;
    }
    const QString name = clientKey(peer.address, peer.port);
    QTimer::singleShot(faults.delayMs, this, [this, name, datagrams] {
        if (client *later = clients.value(name))
            send(*later, datagrams);
    });
}

QList<QByteArray> FakeManagerServer::spoiled(QList<QByteArray> datagrams) const
{
    for (int i = 0; i < datagrams.size(); ++i) {
        QByteArray &datagram = datagrams[i];
        // Three bytes for three, so the count below keeps its place.
        if (faults.foreignMarker)
            datagram.replace(0, 3, "XYZ");
        // The first chunk keeps the true count and the later ones contradict it: of three chunks,
        // the second and third claim four. An answer of one chunk is unchanged.
        if (faults.wrongCount && i > 0) {
            const quint16 count = qFromBigEndian<quint16>(datagram.constData() + 8);
            qToBigEndian<quint16>(quint16(count + 1), datagram.data() + 8);
        }
    }
    return datagrams;
}

void FakeManagerServer::send(client &peer, const QList<QByteArray> &datagrams)
{
    QByteArray held;
    for (const QByteArray &datagram : datagrams) {
        const roadFate fate = dice.fateOf(datagram, false, faults.drop, faults.duplicate, faults.reorder);
        if (fate.drop)
            continue;
        // Swaps a datagram with the next one sent: 0, 1, 2 with 0 held go out as 1, 0, 2. One held
        // at the end is sent after the loop, so reordering alone loses nothing, and a lone
        // datagram is merely sent.
        if (held.isNull() && fate.reorder) {
            held = datagram;
            continue;
        }
        writeEncrypted(peer, datagram);
        if (fate.duplicate)
            writeEncrypted(peer, datagram);
        if (!held.isNull()) {
            writeEncrypted(peer, held);
            held = QByteArray();
        }
    }
    if (!held.isNull())
        writeEncrypted(peer, held);
}

void FakeManagerServer::writeEncrypted(client &peer, const QByteArray &datagram)
{
    peer.dtls->writeDatagramEncrypted(socket, datagram);
    // The count runs on across calls and clients, as they share the socket: ten datagrams, counted
    // from zero, make two pauses. Each pause stops the whole server thread.
    if (++sentSincePause >= burst) {
        sentSincePause = 0;
        QThread::msleep(1);
    }
}

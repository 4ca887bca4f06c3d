// The datagram transport of the network client: confirmations, resends,
// messages of several chunks, pacing, the wait unit and the heartbeat.
#include "network/networker.h"

#include "core/trtext.h"
#include "network/dtlsassociation.h"
#include "network/tcpsocket.h"
#include "network/transportrules.h"

#include <QTimer>

namespace {

bool isTransportAnswer(qint8 code)
{
    return code == Enums::RC_Confirm || code == Enums::RC_Heartbeat;
}

bool isLogin(const packetUdp &p)
{
    return p.code == Enums::RC_Login || p.subcode == Enums::RC_Login;
}

qint8 effectiveCode(const packetUdp &p)
{
    return p.code == Enums::RC_ManagerToClient ? p.subcode : p.code;
}

// Resend requests made for one message before it is given up.
constexpr int maxRepeatRounds = 99;
// Renewals of the manager's association allowed within the renewal span.
constexpr int maxRenewals = 3;

bool isPowerOfTen(quint64 n)
{
    while (n >= 10 && n % 10 == 0)
        n /= 10;
    return n == 1;
}

} // namespace

datagramLink *netWorker::managerLink() const
{
    return lanAddress().isEmpty() ? midAssociation.data() : lanAssociation.data();
}

bool netWorker::sendUdp(datagramLink *link, const packetUdp &packet, quint16 pace, const QList<quint16> &indices)
{
    if (!link) {
        log(QStringLiteral("U send %1/%2: the association is gone").arg(packet.code).arg(packet.subcode));
        emit RequestTimeout(QString());
        return false;
    }
    if (!isTransportAnswer(packet.code)) {
        lastSent = packet;
        awaitedNumber = packet.number;
    }
    // Written to a link not up yet, the datagrams would go nowhere.
    if (!link->isUp())
        return true;
    if (link->sendPacket(packet, pace, waitUnit, indices))
        return true;
    // Refused before anything left: waiting would never end.
    log(QStringLiteral("U send %1/%2 #%3: %4 bytes need more than 65535 datagrams")
            .arg(packet.code)
            .arg(packet.subcode)
            .arg(packet.number)
            .arg(packet.payload.size()));
    emit RequestTimeout(trText(QStringLiteral("The request is too large to be sent.")));
    return false;
}

bool netWorker::sendMessage(datagramLink *link, qint8 code, quint8 number, const QByteArray &payload, quint16 pace,
                            const QList<quint16> &indices)
{
    return sendUdp(link, packetUdp(code, 0, number, clientId(), payload), pace, indices);
}

void netWorker::readDatagram(const QByteArray &datagram, const QString &sender)
{
    packetUdp p;
    udpChunk chunk;
    if (!packetUdp::parseDatagram(datagram, p, chunk)) {
        log(QStringLiteral("read dg from %1: %2 bytes, not a datagram").arg(sender).arg(datagram.size()));
        return;
    }
    if (!p.hasMarker()) {
        log(QStringLiteral("read dg not from %1 %2 %3")
                .arg(quint8(p.magic[0]))
                .arg(quint8(p.magic[1]))
                .arg(quint8(p.magic[2])));
        return;
    }
    if (chunk.index >= chunk.count) {
        log(QStringLiteral("! packetNumber >= packetCount %1/%2").arg(chunk.index).arg(chunk.count));
        return;
    }
    if (!isTransportAnswer(p.code) && p.number != 0 && p.number != awaitedNumber) {
        // Also one numbered ahead is only dropped: it can be a late datagram
        // from before the numbers wrapped, and any text would close the project.
        log(QStringLiteral("pn != wn %1/%2, code %3/%4").arg(p.number).arg(awaitedNumber).arg(p.code).arg(p.subcode));
        return;
    }
    if (chunk.count > 1) {
        readChunk(p, chunk, sender);
        return;
    }
    if (!isTransportAnswer(p.code)) {
        auto *origin = qobject_cast<datagramLink *>(QObject::sender());
        sendMessage(origin ? origin : managerLink(), Enums::RC_Confirm, p.number, QByteArrayLiteral("110"), 1, {});
        const qint8 effective = effectiveCode(p);
        if (p.number != 0 && effective != Enums::RC_Resend && effective == dispatchedCode
            && p.number == dispatchedNumber) {
            log(QStringLiteral("dg %1/%2 #%3 again, confirmed only").arg(p.code).arg(p.subcode).arg(p.number));
            return;
        }
        if (receiveMessage(p, chunk.data, sender) && p.number != 0 && effective != Enums::RC_Resend) {
            dispatchedCode = effective;
            dispatchedNumber = p.number;
        }
        return;
    }
    receiveMessage(p, chunk.data, sender);
}

void netWorker::readChunk(const packetUdp &p, const udpChunk &chunk, const QString &sender)
{
    if (p.clientId == 0) {
        log(QStringLiteral("p.Id==0, packetCount: %1").arg(chunk.count));
        return;
    }
    if (isLateCopy(p, chunk)) {
        log(QStringLiteral("dg %1/%2 #%3 chunk %4/%5 of a complete message again, dropped")
                .arg(p.code)
                .arg(p.subcode)
                .arg(p.number)
                .arg(chunk.index)
                .arg(chunk.count));
        return;
    }
    const bool first = chunks.isEmpty();
    const int heldBefore = chunks.heldCount();
    switch (chunks.add(p.code, p.subcode, p.number, chunk.index, chunk.count, chunk.data)) {
    case chunkAssembly::outcome::stored:
        break;
    case chunkAssembly::outcome::otherCount:
        log(QStringLiteral("!pc %1 != %2").arg(chunk.count).arg(chunks.count()));
        return;
    case chunkAssembly::outcome::otherMessage:
        log(QStringLiteral("! dg %1/%2 #%3 while %4/%5 #%6 is assembled, dropped")
                .arg(p.code)
                .arg(p.subcode)
                .arg(p.number)
                .arg(chunks.code())
                .arg(chunks.subcode())
                .arg(chunks.number()));
        return;
    case chunkAssembly::outcome::tooLarge:
        log(QStringLiteral("! dg %1/%2 #%3: its chunks pass %4 bytes, dropped")
                .arg(p.code)
                .arg(p.subcode)
                .arg(p.number)
                .arg(maxPayloadSize));
        fail(QString());
        return;
    }
    const qint64 at = now();
    if (first)
        chunkPass = {-1, 0, chunk.count};
    chunkDeadline = at + transportRules::roundWait(chunkPass, heldBefore, at, chunk.wait,
                                                   transportRules::chunkWaitBounds(timings.answerWait));
    if (first) {
        log(QStringLiteral("p1 - stop tw, start trr"));
        // A push answers no request: the awaited one keeps its wait, or its
        // loss would go unnoticed.
        if (waitTimer && p.number != 0)
            waitTimer->stop();
        if (repeatTimer && !repeatTimer->isActive())
            repeatTimer->start(timings.repeat);
        repeatRounds = 0;
    }
    if (!chunks.isComplete())
        return;
    log(QStringLiteral("r all #%1").arg(awaitedNumber));
    // Late copies of the answer's chunks now fall to the number filter; a
    // pushed message leaves the awaited request awaited.
    if (p.number != 0)
        awaitedNumber = 0;
    if (repeatTimer)
        repeatTimer->stop();
    takenAt = now();
    receiveMessage(p, chunks.take(), sender);
}

bool netWorker::isLateCopy(const packetUdp &p, const udpChunk &chunk)
{
    if (takenAt >= 0 && now() - takenAt > timings.answerWait) {
        // A message pushed again much later, with the same bytes, is a new one.
        chunks.forgetTaken();
        takenAt = -1;
    }
    if (!chunks.repeatsTaken(p.code, p.subcode, p.number, chunk.index, chunk.count, chunk.data))
        return false;
    // A message of the same header being assembled may need these very bytes
    // in a slot still empty.
    const bool sameMessage = !chunks.isEmpty() && chunks.code() == p.code && chunks.subcode() == p.subcode
                             && chunks.number() == p.number && chunks.count() == chunk.count;
    return !sameMessage || chunks.holds(chunk.index);
}

bool netWorker::receiveMessage(packetUdp p, const QByteArray &block, const QString &sender)
{
    p.unpack(block);
    switch (p.blockState) {
    case payloadState::intact:
        handlePacket(p, sender);
        return true;
    case payloadState::corrupt:
        // Taken as empty, a damaged answer would read as a success.
        log(QStringLiteral("hp: block does not uncompress %1/%2 #%3, dropped").arg(p.code).arg(p.subcode).arg(p.number));
        return false;
    case payloadState::oversized:
        log(QStringLiteral("hp: block states more than %1 bytes %2/%3 #%4, dropped")
                .arg(maxPayloadSize)
                .arg(p.code)
                .arg(p.subcode)
                .arg(p.number));
        fail(QString());
        return false;
    }
    return false;
}

void netWorker::handlePacket(const packetUdp &p, const QString &sender)
{
    if (p.payload.isEmpty() && p.code != Enums::RC_Confirm)
        log(QStringLiteral("hp: data isEmpty! %1/%2, id %3").arg(p.code).arg(p.subcode).arg(p.clientId));
    // The peer asking for chunks of the request is no answer to it: the
    // request keeps its wait, or a peer lost after asking would leave it
    // awaited for ever.
    if (p.code == Enums::RC_Resend || p.subcode == Enums::RC_Resend) {
        resendChunks(p);
        return;
    }
    const qint8 effective = effectiveCode(p);
    // A renewal's login answer is said as the renewal's other lines are.
    const bool said = !renewing || effective != Enums::RC_Login || renewalLogged();
    if (!isTransportAnswer(effective)) {
        if (said)
            log(QStringLiteral("hp %1, stop timerWait").arg(effective));
        if (waitTimer && p.number != 0)
            waitTimer->stop();
    }
    if (!isTransportAnswer(effective) && ++cleanCount > 20) {
        cleanCount = 0;
        if (pacing > 1)
            pacing /= 2;
    }
    switch (effective) {
    case Enums::RC_RelayInfo:
        relayInformation(p, sender);
        return;
    case Enums::RC_Heartbeat:
        missedBeats = 0;
        beatAnswered = true;
        lastBeat = now();
        updateWaitUnit(sentAt, lastBeat);
        return;
    case Enums::RC_Confirm:
        confirmation(p);
        return;
    default:
        if (effective == Enums::RC_Login || effective < 0)
            loginAnswer(effective, said);
        if (renewing && effective == Enums::RC_Login) {
            // The main window logged in once; this login is the client's own.
            renewing = false;
            resumeAfterRenewal();
            return;
        }
        if (effective < 0)
            renewing = false;
        emit AddToQueue(p);
        return;
    }
}

void netWorker::resendChunks(const packetUdp &p)
{
    const QList<quint16> indices = transportRules::resendIndices(p.payload);
    if (indices.isEmpty())
        return;
    cleanCount = 0;
    if (pacing <= 31)
        pacing *= 2;
    sendUdp(managerLink(), lastSent, pacing, indices);
}

void netWorker::confirmation(const packetUdp &p)
{
    confirmed = true;
    if (isLogin(lastSent)) {
        if (loginRefused)
            return;
        setClientId(p.clientId);
        updateWaitUnit(sentAt, now());
        startHeartbeat(timings.heartbeat);
    }
    // Confirmed: the answer now has its own, longer wait.
    if (waitTimer && waitTimer->isActive())
        waitTimer->start(timings.answerWait);
}

void netWorker::loginAnswer(qint8 effectiveCode, bool said)
{
    if (said)
        log(QStringLiteral("udp RC_Login response"));
    loginAnswered = true;
    loginRefused = effectiveCode < 0;
    if (midTimer)
        midTimer->stop();
    if (effectiveCode == Enums::RC_Login && heartbeatTimer && !heartbeatTimer->isActive())
        startHeartbeat(timings.heartbeat);
}

void netWorker::renewManagerLink()
{
    auto *gone = qobject_cast<DtlsAssociation *>(sender());
    if (!gone)
        return;
    if (stopped || gone != managerLink()) {
        log(gone->endReason());
        return;
    }
    const QString host = gone->peerHost();
    const quint16 port = gone->peerPort();
    if (waitTimer && waitTimer->isActive() && !isLogin(lastSent)) {
        // The request may have reached the manager: sent again in a new
        // session it could be done twice (a save), so the main window
        // decides, as after an interruption.
        log(gone->endReason());
        log(QStringLiteral("U association to %1:%2 lost while #%3 waited").arg(host).arg(port).arg(lastSent.number));
        fail(QString());
        return;
    }
    const qint64 at = now();
    while (!renewedAt.isEmpty() && at - renewedAt.first() >= timings.renewalSpan)
        renewedAt.removeFirst();
    if (renewedAt.size() >= maxRenewals) {
        // Each renewal is a whole handshake and login, and anyone who can
        // send from the manager's address can end a session of a block
        // suite with one datagram.
        log(gone->endReason());
        log(QStringLiteral("U association to %1:%2 lost again, %3 renewals within %4 ms: the connection ends")
                .arg(host)
                .arg(port)
                .arg(renewedAt.size())
                .arg(timings.renewalSpan));
        storeFailureCause(
            trText(QStringLiteral("The server's datagrams kept failing their check: the connection was ended.")));
        fail(QString());
        return;
    }
    renewedAt << at;
    ++renewals;
    if (renewalLogged()) {
        log(gone->endReason());
        const QString count = renewals > 1 ? QStringLiteral(" (%1 so far)").arg(renewals) : QString();
        log(QStringLiteral("U association to %1:%2 lost, renewed").arg(host).arg(port) + count);
    }
    const bool direct = !lanAddress().isEmpty();
    datagramLink *renewed = openLink(host, port, &netWorker::sendRenewedLogin);
    connect(renewed, &datagramLink::failed, this, &netWorker::renewalFailed);
    auto &associations = direct ? lanAssociations : relayAssociations;
    for (auto it = associations.begin(); it != associations.end(); ++it) {
        if (it.value() == gone)
            it.value() = renewed;
    }
    if (direct)
        lanAssociation = renewed;
    else
        midAssociation = renewed;
    gone->stop();
    // Deferred: its own signal runs.
    gone->deleteLater();
}

void netWorker::sendRenewedLogin()
{
    auto *link = qobject_cast<datagramLink *>(sender());
    if (!link || stopped || link != managerLink())
        return;
    if (!renewing) {
        // Asked while the new association came up, so it never left.
        resendAfterRenewal = waitTimer && waitTimer->isActive() && !isLogin(lastSent);
        if (resendAfterRenewal)
            waitingRequest = lastSent;
    }
    // The main window's own login, still unanswered, is sent again as its.
    renewing = renewing || loginAnswered || !isLogin(lastSent);
    if (renewalLogged())
        log(QStringLiteral("U renewed association ready, login"));
    sendLogin(link, lanAddress().isEmpty(), timings.loginWait);
}

void netWorker::renewalFailed()
{
    auto *link = qobject_cast<datagramLink *>(sender());
    if (!link || stopped || link != managerLink())
        return;
    log(QStringLiteral("U renewed association did not come up"));
    storeFailureCause(
        trText(QStringLiteral("The encrypted connection to the server ended and could not be set up again.")));
    fail(QString());
}

bool netWorker::renewalLogged() const
{
    return renewals <= 1 || isPowerOfTen(renewals);
}

void netWorker::resumeAfterRenewal()
{
    if (!resendAfterRenewal)
        return;
    resendAfterRenewal = false;
    log(QStringLiteral("U rq %1/%2 #%3 again")
            .arg(waitingRequest.code)
            .arg(waitingRequest.subcode)
            .arg(waitingRequest.number));
    if (!sendUdp(managerLink(), waitingRequest, pacing, {}))
        return;
    // Held until now, it has left only now.
    awaitedSent = true;
    confirmed = false;
    resendCount = 0;
    extraWaits = 0;
    if (waitTimer)
        waitTimer->start(timings.confirmWait);
}

void netWorker::updateWaitUnit(qint64 sentAtMs, qint64 arrivedMs)
{
    const qint64 measured = sentAtMs < 0 || arrivedMs < 0 ? 0 : arrivedMs - sentAtMs;
    waitUnit = transportRules::nextWaitUnit(waitUnit, measured);
}

void netWorker::waitTimeout()
{
    if (waitTimer)
        waitTimer->stop();
    if (!datagramMode) {
        // Over TCP there is nothing to resend.
        log(confirmed ? QStringLiteral("waitTimeout %1").arg(awaitedCode) : QStringLiteral("confirm not received"));
        fail(QString());
        return;
    }
    const bool login = isLogin(lastSent);
    log(QStringLiteral("wt %1 %2, wc:%3").arg(confirmed ? 1 : 0).arg(resendCount).arg(login ? 1 : 0));
    if (!confirmed) {
        if (++resendCount <= 2) {
            sendUdp(managerLink(), lastSent, pacing, {});
            if (waitTimer)
                waitTimer->start(login ? timings.loginWait : 2 * waitUnit);
            return;
        }
        if (++extraWaits <= 7) {
            if (waitTimer)
                waitTimer->start(login ? timings.loginExtraWait : 4 * waitUnit);
            return;
        }
    }
    log(QStringLiteral("wt confirmed, wfc: %1").arg(login ? 1 : 0));
    if (login)
        giveUpLogin();
    else
        fail(QString());
}

void netWorker::giveUpLogin()
{
    // The heartbeat a confirmation started goes with the login: the beats its
    // peer leaves unanswered would end the search while it goes on through
    // the relay, and the user would never hear why.
    if (heartbeatTimer)
        heartbeatTimer->stop();
    // The next login's resends and beats go to the relay, not to this peer.
    if (!lanAddress().isEmpty())
        dropLanManager();
    midTimeout();
}

void netWorker::startHeartbeat(int period)
{
    beatAnswered = true;
    lastBeat = now();
    if (heartbeatTimer)
        heartbeatTimer->start(period);
}

void netWorker::heartbitTimeout()
{
    if (stopped)
        return;
    if (!beatAnswered) {
        log(QStringLiteral("hbMiss %1").arg(missedBeats));
        if (++missedBeats > 5) {
            fail(QString());
            return;
        }
    }
    beatAnswered = false;
    if (!datagramMode) {
        if (tcpSocket)
            sendTcpSocket(tcpSocket, Enums::RC_Heartbeat, 0, tcpBeatFiller());
        return;
    }
    sentAt = now();
    sendMessage(managerLink(), Enums::RC_Heartbeat, 0, QByteArrayLiteral("112"), 1, {});
}

void netWorker::timeoutRepeatRequest()
{
    if (stopped)
        return;
    if (chunks.isEmpty()) {
        if (repeatTimer)
            repeatTimer->stop();
        return;
    }
    if (now() <= chunkDeadline)
        return;
    const QList<quint16> missing = chunks.missing();
    if (repeatRounds >= maxRepeatRounds) {
        // The last request's deadline has passed too: without an end here the
        // main window would wait for ever, since the wait timer stopped at the
        // first chunk.
        log(QStringLiteral("trr: %1 chunks of %2/%3 #%4 still missing after %5 requests")
                .arg(missing.size())
                .arg(chunks.code())
                .arg(chunks.subcode())
                .arg(chunks.number())
                .arg(maxRepeatRounds));
        chunks.clear();
        fail(QString());
        return;
    }
    ++repeatRounds;
    QByteArrayList texts;
    texts.reserve(missing.size());
    for (quint16 index : missing)
        texts << QByteArray::number(index);
    log(QStringLiteral("trr %1").arg(missing.size()));
    const qint8 asked = lanAddress().isEmpty() ? chunks.subcode() : chunks.code();
    sendUdp(managerLink(), packetUdp(Enums::RC_Resend, asked, lastNumber, clientId(), texts.join(',')), pacing, {});
    chunkDeadline = now() + 3 * qint64(waitUnit);
    chunkPass = {-1, chunks.heldCount(), int(missing.size())};
}

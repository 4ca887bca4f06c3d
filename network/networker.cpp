#include "network/networker.h"

#include "core/logger.h"
#include "core/settings.h"
#include "core/trtext.h"

#include <QTimer>

namespace {

bool isTransportAnswer(qint8 code)
{
    return code == Enums::RC_Confirm || code == Enums::RC_Heartbeat;
}

} // namespace

netWorker::netWorker(const QString &baseName, const Settings &settings, const netTimings &timings)
    : netClient(baseName), timings(timings)
{
    skipLan = settings.skipLan;
    forceTcp = settings.tcpOnly;
    readBufferSize = settings.socketBuffer;
    relayPort = settings.udpPort;
    // The relays are a plain setting, so nothing has to be deciphered here.
    relayHosts = settings.relays;
}

netWorker::~netWorker()
{
    stopped = true;
}

void netWorker::log(const QString &line) const
{
    if (logger *general = logger::instance())
        general->write(line);
}

void netWorker::init()
{
    const auto makeTimer = [this](const char *name, bool singleShot) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QLatin1String(name));
        timer->setSingleShot(singleShot);
        return timer;
    };
    midTimer = makeTimer("midTimer", true);
    lanTimer = makeTimer("lanTimer", true);
    heartbeatTimer = makeTimer("heartbeatTimer", false);
    waitTimer = makeTimer("waitTimer", true);
    repeatTimer = makeTimer("repeatTimer", false);
    // The search steps, the LAN attempts, the heartbeat and the chunk checks
    // get their handlers with the search and the datagram transport.
    connect(waitTimer, &QTimer::timeout, this, &netWorker::waitTimeout);
}

void netWorker::setConnectionParams(const QString &name, const QString &login, const QString &pass)
{
    storeBaseName(name);
    storeLogin(login);
    storePassword(pass);
    authEmpty = false;
    searchStep = 0;
}

void netWorker::lookForHost()
{
    log(QStringLiteral("T lookForHost %1, %2").arg(searchStarted ? 1 : 0).arg(searchStep));
    searchStarted = true;
    // No road to a manager is known yet: the search ends at once, and the
    // main window offers to try again.
    fail(QString());
}

void netWorker::setCredentials(const QString &user, const QString &pass)
{
    storeLogin(user);
    storePassword(pass);
    authEmpty = true;
}

void netWorker::connectAfterRelogin()
{
    log(QStringLiteral("T connectAfterRelogin"));
    fail(QString());
}

void netWorker::clearConnectionParams()
{
    storeBaseName(QString());
    storeLogin(QString());
    storePassword(QString());
}

void netWorker::setStopped(bool stop)
{
    log(QStringLiteral("setStopped %1").arg(stop ? 1 : 0));
    netClient::setStopped(stop);
}

void netWorker::useManagerLink(datagramLink *link, const QString &lanAddress)
{
    link->setParent(this);
    storeLanAddress(lanAddress);
    if (lanAddress.isEmpty())
        midAssociation = link;
    else
        lanAssociation = link;
    connect(link, &datagramLink::datagramReceived, this, &netWorker::readDatagram, Qt::UniqueConnection);
    datagramMode = true;
}

void netWorker::request(Enums::RCode code, const QByteArray &data, bool wait)
{
    if (stopped)
        return;
    extraWaits = 0;
    lastNumber = lastNumber == 255 ? 1 : quint8(lastNumber + 1);
    awaitedNumber = lastNumber;
    if (!datagramMode) {
        // No datagram road and no TCP connection: the main window hears of it
        // at once instead of waiting for an answer that cannot come.
        log(QStringLiteral("rq %1 #%2 without a connection").arg(int(code)).arg(lastNumber));
        emit RequestTimeout(QString());
        return;
    }
    log(QStringLiteral("U rq %1 #%2").arg(int(code)).arg(lastNumber));
    bool sent = false;
    if (!lanAddress().isEmpty()) {
        sent = sendUdp(lanAssociation, packetUdp(code, 0, lastNumber, clientId(), data), pacing, {});
    } else if (code == Enums::RC_ClientGoodbye) {
        sent = sendUdp(midAssociation, packetUdp(code, code, 0, clientId(), data), 1, {});
    } else {
        const quint16 pace = code == Enums::RC_FileOperation ? quint16(2 * pacing) : pacing;
        sent = sendUdp(midAssociation, packetUdp(Enums::RC_ClientToManager, code, lastNumber, clientId(), data),
                       pace, {});
    }
    if (!sent)
        return;
    if (wait && waitTimer) {
        confirmed = false;
        resendCount = 0;
        waitTimer->start(timings.confirmWait);
    }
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

void netWorker::disconnectFromServer()
{
    log(QStringLiteral("T disconnectFromServer"));
    request(Enums::RC_ClientGoodbye, QByteArrayLiteral("105"), false);
}

void netWorker::preparingToDie()
{
    log(QStringLiteral("preptodie"));
    stopped = true;
    for (QTimer *timer : {midTimer.data(), lanTimer.data(), heartbeatTimer.data(), waitTimer.data(),
                          repeatTimer.data()}) {
        if (!timer)
            continue;
        timer->disconnect(this);
        timer->stop();
    }
    log(QStringLiteral("preptodie END"));
    emit Finished();
}

void netWorker::fail(const QString &msg)
{
    stopped = true;
    awaitedCode = qint8(255);
    emit RequestTimeout(msg);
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
    if (chunk.count > 1) {
        // Messages of several chunks are put together by the datagram transport.
        log(QStringLiteral("dg %1/%2 chunk %3 of %4 not assembled").arg(p.code).arg(p.subcode).arg(chunk.index).arg(chunk.count));
        return;
    }
    receiveMessage(p, chunk.data, sender);
}

void netWorker::receiveMessage(packetUdp p, const QByteArray &block, const QString &sender)
{
    p.unpack(block);
    switch (p.blockState) {
    case payloadState::intact:
        handlePacket(p, sender);
        return;
    case payloadState::corrupt:
        // Taken as empty, a damaged answer would read as a success.
        log(QStringLiteral("hp: block does not uncompress %1/%2 #%3, dropped").arg(p.code).arg(p.subcode).arg(p.number));
        return;
    case payloadState::oversized:
        log(QStringLiteral("hp: block states more than %1 bytes %2/%3 #%4, dropped")
                .arg(maxPayloadSize)
                .arg(p.code)
                .arg(p.subcode)
                .arg(p.number));
        fail(QString());
        return;
    }
}

void netWorker::handlePacket(const packetUdp &p, const QString &sender)
{
    Q_UNUSED(sender)
    if (p.payload.isEmpty() && p.code != Enums::RC_Confirm)
        log(QStringLiteral("hp: data isEmpty! %1/%2, id %3").arg(p.code).arg(p.subcode).arg(p.clientId));
    const qint8 effective = p.code == Enums::RC_ManagerToClient ? p.subcode : p.code;
    // Confirmations, heartbeats, resend requests and the relay's information
    // stop in the transport and the search.
    if (isTransportAnswer(effective) || effective == Enums::RC_Resend || effective == Enums::RC_RelayInfo)
        return;
    log(QStringLiteral("hp %1, stop timerWait").arg(effective));
    if (waitTimer)
        waitTimer->stop();
    emit AddToQueue(p);
}

void netWorker::waitTimeout()
{
    if (waitTimer)
        waitTimer->stop();
    log(QStringLiteral("wt %1 %2, wc:%3").arg(confirmed ? 1 : 0).arg(resendCount).arg(lastSent.code == Enums::RC_Login || lastSent.subcode == Enums::RC_Login ? 1 : 0));
    // Until the datagram transport resends, an unconfirmed request is lost.
    fail(QString());
}

// The TCP road: connection attempts to the manager's LAN addresses, the
// login, numbered frames written and read, the TCP heartbeat and wait.
#include "network/networker.h"

#include "core/trtext.h"
#include "network/packettcp.h"
#include "network/packetwire.h"
#include "network/tcpsocket.h"

#include <QDataStream>
#include <QTimer>
#include <QtEndian>

namespace {

// A frame: a 32-bit length L, the marker and five header bytes, then the
// compressed block as a 32-bit length N and N bytes, so N is L - 12.
constexpr quint32 frameHeader = 12;
// A frame the manager would never send; waiting for its end would only fill
// the memory.
constexpr quint32 largestFrame = 256u * 1024u * 1024u;

} // namespace

QByteArray netWorker::tcpBeatFiller()
{
    return QByteArrayLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
                             "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
                             "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat. ");
}

void netWorker::startWait(int ms)
{
    confirmed = false;
    if (waitTimer)
        waitTimer->start(ms);
}

void netWorker::connectToManagerTcp()
{
    if (stopped)
        return;
    log(QStringLiteral("connectToManager"));
    // A socket of an earlier login is let go, so that its address does not
    // pass for a new connection.
    if (tcpSocket) {
        tcpSocket->disconnect(this);
        tcpSocket->abort();
        tcpSocket->deleteLater();
    }
    tcpSocket = nullptr;
    storeLanAddress(QString());
    // The TCP attempts replace the datagram search and its step.
    if (midTimer)
        midTimer->stop();
    if (waitTimer)
        waitTimer->stop();
    tcpBuffer.clear();
    tcpFrameLength = 0;
    if (skipLan) {
        log(QStringLiteral("skip LAN connection"));
        lanTimeout();
        return;
    }
    log(QStringLiteral("lan ips: %1/%2").arg(lanIpv4.join(QLatin1Char(',')), lanIpv6.join(QLatin1Char(','))));
    const auto attempt = [this](const QString &address, QAbstractSocket::NetworkLayerProtocol protocol) {
        auto *socket = new TcpSocket(address, this);
        socket->setReadBufferSize(readBufferSize);
        connect(socket, &QTcpSocket::connected, this, &netWorker::tcpLANConnected);
        connectTcp(socket, address, lanPortTcp, protocol);
        if (TcpSocket *old = lanSockets.value(address)) {
            old->abort();
            old->deleteLater();
        }
        lanSockets.insert(address, socket);
    };
    for (const QString &address : qAsConst(lanIpv4)) {
        log(QStringLiteral("conn lan4 %1").arg(address));
        attempt(address, QAbstractSocket::IPv4Protocol);
    }
    for (const QString &address : qAsConst(lanIpv6)) {
        log(QStringLiteral("conn lan6 %1").arg(address));
        attempt(address, QAbstractSocket::IPv6Protocol);
    }
    if (lanTimer)
        lanTimer->start(timings.lanTcpWait);
}

void netWorker::connectTcp(TcpSocket *socket, const QString &address, quint16 port,
                           QAbstractSocket::NetworkLayerProtocol protocol)
{
    socket->connectToHost(address, port, QIODevice::ReadWrite, protocol);
}

void netWorker::tcpLANConnected()
{
    auto *socket = qobject_cast<TcpSocket *>(sender());
    if (!socket || stopped || tcpSocket)
        return;
    if (lanTimer)
        lanTimer->stop();
    connect(socket, &QTcpSocket::readyRead, this, &netWorker::tcpReadyRead);
    tcpSocket = socket;
    storeLanAddress(socket->address);
    log(QStringLiteral("tcpLANConnected %1").arg(socket->address));
    cleanLanSockets();
    if (!tcpLogin) {
        // The password would cross the LAN in clear.
        log(QStringLiteral("tcp login switched off"));
        fail(trText(QStringLiteral("Login over an unencrypted connection is switched off.")));
        return;
    }
    lastNumber = lastNumber > 250 ? 1 : quint8(lastNumber + 1);
    const packetTcp login(Enums::RC_Login, 0, lastNumber, 0, loginMessage());
    lastSent = packetUdp(login);
    writeFrame(tcpSocket, login);
    awaitedCode = Enums::RC_Login;
    // A manager that never answers would leave the client waiting for ever.
    startWait(timings.answerWait);
}

void netWorker::lanTimeout()
{
    log(QStringLiteral("T lanTimeout"));
    cleanLanSockets();
    if (midTimer)
        midTimer->stop();
    if (!lanAddress().isEmpty())
        return;
    log(QStringLiteral("ServerInfo.midPortTcp == 0"));
    fail(QString());
}

void netWorker::cleanLanSockets()
{
    log(QStringLiteral("cleanLS"));
    const QString kept = lanAddress();
    for (auto it = lanSockets.begin(); it != lanSockets.end();) {
        TcpSocket *socket = it.value();
        if (socket && socket == tcpSocket.data() && it.key() == kept) {
            ++it;
            continue;
        }
        if (socket) {
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
        }
        it = lanSockets.erase(it);
    }
    log(QStringLiteral("END cleanLS"));
}

bool netWorker::writeFrame(QTcpSocket *socket, const packetTcp &packet)
{
    QByteArray frame;
    {
        QDataStream out(&frame, QIODevice::WriteOnly);
        packetWire::prepare(out);
        out << packet;
    }
    const bool written = socket->write(frame) == frame.size();
    socket->flush();
    return written;
}

void netWorker::sendTcpSocket(QTcpSocket *socket, signed char rcode, signed char rcode2, QByteArray content)
{
    if (!socket)
        return;
    lastNumber = lastNumber == 255 ? 1 : quint8(lastNumber + 1);
    writeFrame(socket, packetTcp(rcode, rcode2, lastNumber, clientId(), content));
}

void netWorker::tcpReadyRead()
{
    if (stopped || !tcpSocket)
        return;
    log(QStringLiteral("tcpReadyRead"));
    // Read into the client's own buffer: with a read buffer size set, a
    // frame larger than it would never be available on the socket whole.
    // Such a socket holds a few bytes at a time, so what the system has
    // received already is taken in the same call, not one event each.
    do {
        tcpBuffer += tcpSocket->readAll();
    } while (readBufferSize > 0 && tcpSocket->waitForReadyRead(0));
    while (readTcpFrame()) {
        if (tcpBuffer.isEmpty())
            break;
        log(QStringLiteral("T RE-Read"));
    }
}

bool netWorker::readTcpFrame()
{
    if (stopped)
        return false;
    if (tcpFrameLength == 0) {
        if (tcpBuffer.size() < 4)
            return false;
        const quint32 length = qFromBigEndian<quint32>(tcpBuffer.constData());
        tcpBuffer.remove(0, 4);
        if (length < frameHeader || length > largestFrame) {
            log(QStringLiteral("T frame length %1, connection dropped").arg(length));
            if (tcpSocket)
                tcpSocket->abort();
            fail(QString());
            return false;
        }
        tcpFrameLength = length;
    }
    if (quint32(tcpBuffer.size()) < tcpFrameLength)
        return false;
    const QByteArray body = tcpBuffer.left(int(tcpFrameLength));
    tcpBuffer.remove(0, int(tcpFrameLength));
    const quint32 length = tcpFrameLength;
    tcpFrameLength = 0;
    const quint32 blockLength = qFromBigEndian<quint32>(body.constData() + 8);
    packetTcp frame;
    QDataStream in(body);
    packetWire::prepare(in);
    if (blockLength == length - frameHeader)
        in >> frame;
    if (blockLength != length - frameHeader || in.status() != QDataStream::Ok) {
        log(QStringLiteral("T frame of %1 bytes states a block of %2, connection dropped").arg(length).arg(blockLength));
        if (tcpSocket)
            tcpSocket->abort();
        fail(QString());
        return false;
    }
    handleTcpPacket(frame);
    return !stopped;
}

void netWorker::handleTcpPacket(const packetTcp &frame)
{
    if (!frame.hasMarker()) {
        log(QStringLiteral("READ NOT FROM VEKO %1 %2 %3")
                .arg(quint8(frame.magic[0]))
                .arg(quint8(frame.magic[1]))
                .arg(quint8(frame.magic[2])));
        return;
    }
    const qint8 effective = frame.code == Enums::RC_ManagerToClient ? frame.subcode : frame.code;
    log(QStringLiteral("T enqueue %1, #%2, sz %3, ba %4")
            .arg(effective)
            .arg(frame.number)
            .arg(frame.payload.size())
            .arg(tcpBuffer.size()));
    if (effective == Enums::RC_Heartbeat) {
        // An answered beat says the manager lives, not that the awaited
        // answer came: the wait goes on.
        missedBeats = 0;
        beatAnswered = true;
        lastBeat = now();
        return;
    }
    const bool waited = waitTimer && waitTimer->isActive();
    if (waitTimer)
        waitTimer->stop();
    if (effective == Enums::RC_Confirm) {
        confirmed = true;
        if (waited)
            waitTimer->start(timings.midLoginWait);
        return;
    }
    if (frame.number != 0 && lastTcpNumber.contains(effective) && lastTcpNumber.value(effective) == frame.number) {
        log(QStringLiteral("** SKIP duplicate %1 #%2").arg(effective).arg(frame.number));
        return;
    }
    lastTcpNumber.insert(effective, frame.number);
    if (frame.blockState != payloadState::intact) {
        // Taken as empty, a damaged answer would read as a success.
        log(QStringLiteral("T block of %1 #%2 does not unpack, dropped").arg(effective).arg(frame.number));
        return;
    }
    if (effective == Enums::RC_Login || effective < 0)
        loginAnswer(effective, true);
    emit AddToQueue(packetUdp(frame));
}

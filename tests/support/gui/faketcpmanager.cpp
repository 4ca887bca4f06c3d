#include "tests/support/gui/faketcpmanager.h"

#include "core/enums.h"
#include "network/packetwire.h"

#include <QDataStream>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

FakeTcpManager::FakeTcpManager(QObject *parent) : QObject(parent), server(new QTcpServer(this))
{
    if (server->listen(QHostAddress(QHostAddress::LocalHost), 0))
        boundPort = server->serverPort();
    connect(server, &QTcpServer::newConnection, this, &FakeTcpManager::accept);
}

FakeTcpManager::~FakeTcpManager()
{
    if (peer)
        peer->abort();
}

QByteArray FakeTcpManager::frame(qint8 code, qint8 subcode, quint8 number, quint8 clientId, const QByteArray &payload)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    packetWire::prepare(out);
    out << packetTcp(code, subcode, number, clientId, payload);
    return bytes;
}

void FakeTcpManager::write(const QByteArray &bytes)
{
    if (!peer)
        return;
    peer->write(bytes);
    peer->flush();
}

void FakeTcpManager::hangUp()
{
    if (peer)
        peer->disconnectFromHost();
}

QList<packetTcp> FakeTcpManager::receivedOf(qint8 code) const
{
    QList<packetTcp> found;
    for (const packetTcp &one : frames) {
        if (one.code == code)
            found << one;
    }
    return found;
}

void FakeTcpManager::accept()
{
    while (QTcpSocket *next = server->nextPendingConnection()) {
        if (peer) {
            next->abort();
            next->deleteLater();
            continue;
        }
        peer = next;
        buffer.clear();
        connect(next, &QTcpSocket::readyRead, this, &FakeTcpManager::read);
    }
}

void FakeTcpManager::read()
{
    if (!peer)
        return;
    buffer += peer->readAll();
    while (buffer.size() >= 4) {
        const quint32 length = qFromBigEndian<quint32>(buffer.constData());
        if (quint32(buffer.size()) < 4 + length)
            return;
        QDataStream in(buffer.mid(4, int(length)));
        packetWire::prepare(in);
        packetTcp one;
        in >> one;
        buffer.remove(0, int(4 + length));
        frames << one;
        if (silent)
            continue;
        if (one.code == Enums::RC_Heartbeat) {
            write(frame(Enums::RC_Heartbeat, 0, one.number, 0, one.payload));
        } else if (one.code == Enums::RC_Login && !loginAnswer.isEmpty()) {
            write(frame(Enums::RC_Confirm, 0, one.number, 5, QByteArrayLiteral("110")));
            write(frame(Enums::RC_Login, 0, one.number, 5, loginAnswer));
        }
    }
}

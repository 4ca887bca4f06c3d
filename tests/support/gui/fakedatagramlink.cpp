#include "tests/support/gui/fakedatagramlink.h"

#include <QDataStream>
#include <QMutexLocker>

void FakeLinkRecord::add(const linkDatagram &datagram)
{
    QMutexLocker lock(&mutex);
    list << datagram;
}

QList<linkDatagram> FakeLinkRecord::datagrams() const
{
    QMutexLocker lock(&mutex);
    return list;
}

int FakeLinkRecord::stops() const
{
    QMutexLocker lock(&mutex);
    return stopCount;
}

void FakeLinkRecord::addStop()
{
    QMutexLocker lock(&mutex);
    ++stopCount;
}

QList<quint16> FakeLinkRecord::reconnects() const
{
    QMutexLocker lock(&mutex);
    return ports;
}

void FakeLinkRecord::addReconnect(quint16 port)
{
    QMutexLocker lock(&mutex);
    ports << port;
}

FakeDatagramLink::FakeDatagramLink(QObject *parent) : datagramLink(parent), sent(std::make_shared<FakeLinkRecord>())
{
}

void FakeDatagramLink::inject(const QByteArray &datagram, const QString &sender)
{
    QMetaObject::invokeMethod(this, [this, datagram, sender] { emit datagramReceived(datagram, sender); },
                              Qt::QueuedConnection);
}

void FakeDatagramLink::stop()
{
    sent->addStop();
}

void FakeDatagramLink::reconnect(quint16 port)
{
    sent->addReconnect(port);
}

void FakeDatagramLink::writeDatagram(const QByteArray &datagram)
{
    linkDatagram written;
    written.bytes = datagram;
    written.thread = QThread::currentThread();
    packetUdp::parseDatagram(datagram, written.packet, written.chunk);
    sent->add(written);
}

QByteArray singleChunkDatagram(const packetUdp &header, const QByteArray &chunk)
{
    QByteArray datagram;
    QDataStream out(&datagram, QIODevice::WriteOnly);
    out.setVersion(15);
    out.writeRawData("VEK", 3);
    out << qint8(header.number) << qint8(header.code) << qint8(header.subcode) << qint8(header.reserved)
        << qint8(header.clientId) << quint16(1) << quint8(16) << quint8(100) << quint16(0) << quint16(chunk.size())
        << chunk;
    return datagram;
}

/*
 * Takes the place of a network link: the calls made on it end up in a record guarded by a mutex,
 * and datagrams from the test leave it as signals. The link works on the client's thread while the
 * test reads the record, so the getters return copies taken under the lock. The functions at the
 * end build datagrams in wire layout and read a payload back.
 */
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
    // Both arguments are captured by value, since the signal goes out later, when the link's
    // thread gets to the event.
    QMetaObject::invokeMethod(this, [this, datagram, sender] { emit datagramReceived(datagram, sender); },
                              Qt::QueuedConnection);
}

void FakeDatagramLink::deliverNow(const QByteArray &datagram, const QString &sender)
{
    emit datagramReceived(datagram, sender);
}

int FakeLinkRecord::opens() const
{
    QMutexLocker lock(&mutex);
    return openCount;
}

void FakeLinkRecord::addOpen()
{
    QMutexLocker lock(&mutex);
    ++openCount;
}

void FakeDatagramLink::becomeReady()
{
    QMetaObject::invokeMethod(this, [this] { emit ready(); }, Qt::QueuedConnection);
}

void FakeDatagramLink::open()
{
    sent->addOpen();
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
    // The datagram is recorded whatever the parsing yields, so a malformed one still shows up by
    // its bytes.
    packetUdp::parseDatagram(datagram, written.packet, written.chunk);
    sent->add(written);
}

QByteArray craftedDatagram(const packetUdp &header, const udpChunk &chunk)
{
    QByteArray datagram;
    QDataStream out(&datagram, QIODevice::WriteOnly);
    out.setVersion(15);
    // Three zero bytes count as no marker; a single non-zero byte is enough for the header's own
    // to be written.
    const bool marked = header.magic[0] || header.magic[1] || header.magic[2];
    out.writeRawData(marked ? header.magic : "VEK", 3);
    // Five single bytes follow the marker, so the chunk fields begin at offset 8. The data's
    // length is written twice: ten bytes of data give a 16-bit 10, then the 32-bit 10 that
    // QDataStream puts before a QByteArray, then the bytes.
    out << qint8(header.number) << qint8(header.code) << qint8(header.subcode) << qint8(header.reserved)
        << qint8(header.clientId) << chunk.count << chunk.delay << chunk.wait << chunk.index
        << quint16(chunk.data.size()) << chunk.data;
    return datagram;
}

QByteArray singleChunkDatagram(const packetUdp &header, const QByteArray &chunk)
{
    udpChunk fields;
    fields.count = 1;
    fields.delay = 16;
    fields.wait = 100;
    fields.data = chunk;
    return craftedDatagram(header, fields);
}

QByteArray payloadOf(const linkDatagram &datagram)
{
    packetUdp p;
    p.unpack(datagram.chunk.data);
    return p.payload;
}

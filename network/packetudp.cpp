#include "network/packetudp.h"

#include "core/enums.h"
#include "network/packetwire.h"

packetUdp::packetUdp(QObject *parent) : QObject(parent) {}

packetUdp::packetUdp(qint8 code, qint8 subcode, quint8 number, quint8 clientId, const QByteArray &payload,
                     QObject *parent)
    : QObject(parent), code(code), subcode(subcode), number(number), clientId(clientId), payload(payload)
{
}

packetUdp::packetUdp(qint8 code, quint8 number, const QByteArray &payload, QObject *parent)
    : QObject(parent), code(code), number(number), payload(payload)
{
}

packetUdp::packetUdp(const packetUdp &other) : QObject(nullptr)
{
    packetWire::copyMembers(*this, other);
}

packetUdp::packetUdp(const packetTcp &other) : QObject(nullptr)
{
    packetWire::copyMembers(*this, other);
}

packetUdp &packetUdp::operator=(const packetUdp &other)
{
    if (this != &other)
        packetWire::copyMembers(*this, other);
    return *this;
}

bool packetUdp::hasMarker() const
{
    return packetWire::hasMarker(*this);
}

void packetUdp::unpack(const QByteArray &block)
{
    blockState = unpackPayload(block, payload);
}

QList<QByteArray> packetUdp::toDatagrams(qint8 delay, qint8 wait, const QList<quint16> &indices,
                                         quint16 chunkSize) const
{
    const QByteArray compressed = qCompress(payload, 9);
    const qint64 size = compressed.size();
    const qint64 chunk = chunkSize ? chunkSize : defaultChunkSize;
    const qint64 count = (size + chunk - 1) / chunk;
    if (count > 0xFFFF)
        return {};
    QList<QByteArray> datagrams;
    for (qint64 i = 0; i < count; ++i) {
        if (!indices.isEmpty() && !indices.contains(quint16(i)))
            continue;
        const QByteArray piece = compressed.mid(int(i * chunk), int(chunk));
        QByteArray datagram;
        QDataStream out(&datagram, QIODevice::WriteOnly);
        packetWire::prepare(out);
        packetWire::writeHeader(out, *this);
        out << quint16(count) << delay << wait << quint16(i) << quint16(piece.size()) << piece;
        datagrams << datagram;
    }
    return datagrams;
}

bool packetUdp::parseDatagram(const QByteArray &datagram, packetUdp &packet, udpChunk &chunk)
{
    QDataStream in(datagram);
    packetWire::prepare(in);
    in >> packet;
    udpChunk read;
    quint16 length = 0;
    quint32 arrayLength = 0;
    in >> read.count >> read.delay >> read.wait >> read.index >> length >> arrayLength;
    if (in.status() != QDataStream::Ok || arrayLength != length)
        return false;
    read.data.resize(length);
    if (in.readRawData(read.data.data(), length) != length || !in.atEnd())
        return false;
    chunk = read;
    return true;
}

QDataStream &operator>>(QDataStream &stream, packetUdp &packet)
{
    packetWire::readHeader(stream, packet);
    return stream;
}

void registerPacketTypes()
{
    qRegisterMetaType<packetUdp>("packetUdp");
    qRegisterMetaType<Enums::RCode>("Enums::RCode");
}

#include "network/datagramlink.h"

#include "core/uiprefs.h"

#include <QThread>

bool datagramLink::sendPacket(const packetUdp &packet, quint16 pacing, quint8 wait, const QList<quint16> &indices)
{
    const QList<QByteArray> datagrams =
        packet.toDatagrams(qint8(pacing), qint8(wait), indices, uiPrefs::datagramChunk);
    if (datagrams.isEmpty())
        return false;
    for (const QByteArray &datagram : datagrams) {
        writeDatagram(datagram);
        QThread::msleep(pacing / 1000 + 1);
    }
    return true;
}

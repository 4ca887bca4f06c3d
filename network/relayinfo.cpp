#include "network/relayinfo.h"

#include "core/enums.h"
#include "network/packetwire.h"

#include <QDataStream>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<quint16> portOf(const QJsonObject &object, const QString &key)
{
    if (!object.contains(key))
        return std::nullopt;
    return quint16(object.value(key).toVariant().toString().toUShort(nullptr, 10));
}

QByteArray base64Of(const QJsonObject &object, const QString &key)
{
    return QByteArray::fromBase64(object.value(key).toString().toLatin1());
}

QStringList ipv4Addresses(const QByteArray &bytes)
{
    QStringList list;
    for (int at = 0; at + 4 <= bytes.size(); at += 4) {
        list << Enums::ipv4Text(quint8(bytes[at]), quint8(bytes[at + 1]), quint8(bytes[at + 2]),
                                quint8(bytes[at + 3]));
    }
    list.sort();
    return list;
}

QStringList ipv6Addresses(const QByteArray &bytes)
{
    QStringList list;
    QDataStream stream(bytes);
    packetWire::prepare(stream);
    while (!stream.atEnd() && stream.status() == QDataStream::Ok) {
        QHostAddress address;
        stream >> address;
        if (stream.status() == QDataStream::Ok && !address.isNull())
            list << address.toString();
    }
    return list;
}

} // namespace

relayInfo relayInfo::read(const QByteArray &payload)
{
    relayInfo info;
    const QJsonObject object = QJsonDocument::fromJson(payload).object();
    info.limitExceeded = object.contains(QLatin1String("LEX"));
    info.hasVersion = object.contains(QLatin1String("V"));
    info.version = object.value(QLatin1String("V")).toVariant().toString();
    info.lanPortTcp = portOf(object, QStringLiteral("LPU"));
    info.lanPortUdp = portOf(object, QStringLiteral("LPT"));
    info.filePort = portOf(object, QStringLiteral("FP"));
    info.midPort = portOf(object, QStringLiteral("MP"));
    info.ipv4 = ipv4Addresses(base64Of(object, QStringLiteral("L4")));
    info.ipv6 = ipv6Addresses(base64Of(object, QStringLiteral("L6")));
    return info;
}

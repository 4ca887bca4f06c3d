#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What a relay tells about the manager of a base: its connection limit, the
// base's version, the manager's ports and LAN addresses, and the relay's
// forwarding port. Each port is set only when its key was present.
struct relayInfo
{
    bool limitExceeded = false;
    bool hasVersion = false;
    QString version;
    std::optional<quint16> lanPortTcp;
    std::optional<quint16> lanPortUdp;
    std::optional<quint16> filePort;
    std::optional<quint16> midPort;
    // The IPv4 addresses as given, in ascending text order.
    QStringList ipv4;
    // The non-null IPv6 addresses, in the order given.
    QStringList ipv6;

    // Reads the relay's JSON object; a payload that is no object reads as
    // one without a version.
    static relayInfo read(const QByteArray &payload);
};

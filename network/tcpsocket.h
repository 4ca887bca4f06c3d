#pragma once

#include <QString>
#include <QTcpSocket>

// A TCP socket that remembers the address text it was opened to, so that the
// client knows which of its LAN attempts connected.
class TcpSocket : public QTcpSocket
{
    Q_OBJECT
public:
    TcpSocket(const QString &address, QObject *parent = nullptr);

    const QString address;
};

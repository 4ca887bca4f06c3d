#pragma once

#include <QByteArray>
#include <QDtls>
#include <QDtlsClientVerifier>
#include <QObject>
#include <QSslConfiguration>
#include <QUdpSocket>

#include <memory>

// A fresh self-signed P-256 certificate and its key, in PEM.
bool selfSigned(QByteArray &certificatePem, QByteArray &keyPem);

// A DTLS server on 127.0.0.1 that knows no key and no key suite, only a
// self-signed certificate: a peer that does not speak the program's
// encrypted protocol.
// It lives on the thread that made it and counts the handshakes it finished
// and the application datagrams it could read.
class certificateServer : public QObject
{
public:
    certificateServer();

    // 0 when it could not be set up.
    quint16 port() const { return usable ? socket.localPort() : 0; }

    int datagrams = 0;
    int handshakes = 0;

private:
    void read();

    QUdpSocket socket;
    QDtlsClientVerifier verifier;
    QSslConfiguration configuration;
    std::unique_ptr<QDtls> peer;
    bool usable = false;
};

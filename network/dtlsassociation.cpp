#include "network/dtlsassociation.h"

#include <QDtls>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>
#include <QUdpSocket>

DtlsAssociation::DtlsAssociation(const QString &host, quint16 port, const QString &identity, const QByteArray &key,
                                 QObject *parent)
    : datagramLink(parent), host(host), identity(identity), port(port), key(key)
{
    socket = new QUdpSocket(this);
    crypto = new QDtls(QSslSocket::SslClientMode, this);
    configure();
    connect(crypto, &QDtls::handshakeTimeout, this, &DtlsAssociation::handshakeTimeout);
    connect(crypto, &QDtls::pskRequired, this, &DtlsAssociation::pskRequired);
    connect(this, &DtlsAssociation::EncryptedConnectionReady, this, &datagramLink::ready);
    connect(this, &DtlsAssociation::DatagramReceived, this, &datagramLink::datagramReceived);
    socket->connectToHost(host, port);
    connect(socket, &QUdpSocket::readyRead, this, &DtlsAssociation::readyRead);
    connect(socket, &QUdpSocket::stateChanged, this, &DtlsAssociation::stateChanged);
    connect(socket, &QUdpSocket::connected, this, &DtlsAssociation::udpSocketConnected);
}

DtlsAssociation::~DtlsAssociation()
{
    key.fill('\0');
}

void DtlsAssociation::configure()
{
    QSslConfiguration configuration = QSslConfiguration::defaultDtlsConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    crypto->setPeer(QHostAddress(host), port);
    crypto->setDtlsConfiguration(configuration);
}

bool DtlsAssociation::isEncrypted() const
{
    return crypto->isConnectionEncrypted();
}

QString DtlsAssociation::withIdentity(const char *text) const
{
    return QString::fromLatin1(text).arg(identity);
}

QString DtlsAssociation::withError(const char *text) const
{
    return QString::fromLatin1(text).arg(identity, crypto->dtlsErrorString());
}

void DtlsAssociation::startHandshake()
{
    if (socket->state() != QAbstractSocket::ConnectedState) {
        emit infoMessage(withIdentity("%1: connecting UDP socket first ..."));
        return;
    }
    if (!crypto->doHandshake(socket)) {
        emit errorMessage(withError("%1: failed to start a handshake - %2"));
        if (crypto->dtlsError() == QDtlsError::PeerVerificationError)
            crypto->abortHandshake(socket);
        return;
    }
    emit infoMessage(withIdentity("%1: starting a handshake"));
}

void DtlsAssociation::udpSocketConnected()
{
    // A host given by name has its address only now.
    if (crypto->peerAddress().isNull() && crypto->handshakeState() == QDtls::HandshakeNotStarted)
        crypto->setPeer(socket->peerAddress(), port);
    emit infoMessage(withIdentity("%1: UDP socket is now in ConnectedState, continue with handshake ..."));
    startHandshake();
}

void DtlsAssociation::stateChanged(QAbstractSocket::SocketState socketState)
{
    Q_UNUSED(socketState)
}

void DtlsAssociation::handshakeTimeout()
{
    if (!crypto->handleTimeout(socket))
        emit errorMessage(withError("%1: failed to re-transmit - %2"));
}

void DtlsAssociation::pskRequired(QSslPreSharedKeyAuthenticator *auth)
{
    emit infoMessage(withIdentity("%1: providing pre-shared key ..."));
    auth->setIdentity(identity.toLatin1());
    auth->setPreSharedKey(key);
}

void DtlsAssociation::readyRead()
{
    const qint64 pending = socket->pendingDatagramSize();
    if (pending < 0)
        return;
    if (pending == 0) {
        // Left unread, an empty datagram would stop the socket's reading for good.
        char none = 0;
        socket->readDatagram(&none, 0);
        emit warningMessage(withIdentity("%1: spurious read notification?"));
        return;
    }
    QByteArray datagram(int(pending), Qt::Uninitialized);
    const qint64 read = socket->readDatagram(datagram.data(), pending);
    if (read <= 0) {
        emit warningMessage(withIdentity("%1: spurious read notification?"));
        return;
    }
    datagram.resize(int(read));
    if (!crypto->isConnectionEncrypted()) {
        if (!crypto->doHandshake(socket, datagram)) {
            emit errorMessage(withError("%1: handshake error - %2"));
            return;
        }
        if (crypto->isConnectionEncrypted())
            emit EncryptedConnectionReady();
        return;
    }
    const QByteArray plain = crypto->decryptDatagram(socket, datagram);
    if (!plain.isEmpty()) {
        emit DatagramReceived(plain, socket->peerAddress().toString());
        return;
    }
    if (crypto->dtlsError() == QDtlsError::RemoteClosedConnectionError) {
        emit errorMessage(withIdentity("%1: shutdown alert received"));
        socket->close();
        return;
    }
    emit warningMessage(withIdentity("%1: zero-length datagram received?"));
}

void DtlsAssociation::writeDatagram(const QByteArray &datagram)
{
    crypto->writeDatagramEncrypted(socket, datagram);
    socket->flush();
}

void DtlsAssociation::stop()
{
    socket->blockSignals(true);
    crypto->blockSignals(true);
    if (crypto->isConnectionEncrypted())
        crypto->shutdown(socket);
}

void DtlsAssociation::reconnect(quint16 newPort)
{
    const quint16 oldPort = port;
    port = newPort;
    if (newPort != oldPort) {
        // The old peer hears of the end while the socket still points at it,
        // and the connection object is free for the new peer afterwards.
        if (crypto->isConnectionEncrypted())
            crypto->shutdown(socket);
        else if (crypto->handshakeState() != QDtls::HandshakeNotStarted)
            crypto->abortHandshake(socket);
        socket->disconnectFromHost();
        configure();
    }
    if (socket->state() == QAbstractSocket::ConnectedState)
        startHandshake();
    else
        socket->connectToHost(host, port);
}

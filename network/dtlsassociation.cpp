#include "network/dtlsassociation.h"

#include "core/trtext.h"

#include <QDtls>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>
#include <QUdpSocket>

DtlsAssociation::DtlsAssociation(const QString &host, quint16 port, const QString &identity, const QByteArray &key,
                                 QObject *parent, const QList<QSslCipher> &suites)
    : datagramLink(parent), host(host), identity(identity), port(port), key(key), suites(suites)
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

namespace {

// Suites whose only proof is the pre-shared key. A certificate suite would
// let any peer with a self-signed certificate in, since certificates go
// unverified.
bool keyOnly(const QSslCipher &cipher)
{
    const QString exchange = cipher.keyExchangeMethod();
    return exchange == QLatin1String("PSK") || exchange == QLatin1String("ECDHEPSK")
           || exchange == QLatin1String("DHEPSK");
}

// A peer that has none of the suites offered ends the hello with a
// handshake failure alert; one that refuses the name or the key says so
// with another alert.
bool noSuiteInCommon(const QString &error)
{
    return error.contains(QLatin1String("alert handshake failure"), Qt::CaseInsensitive);
}

} // namespace

QList<QSslCipher> DtlsAssociation::keyCiphers()
{
    QList<QSslCipher> ciphers;
    const QList<QSslCipher> supported = QSslConfiguration::supportedCiphers();
    for (const QSslCipher &cipher : supported) {
        if (keyOnly(cipher))
            ciphers << cipher;
    }
    return ciphers;
}

void DtlsAssociation::configure()
{
    QSslConfiguration configuration = QSslConfiguration::defaultDtlsConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setCiphers(suites);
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
    if (suites.isEmpty()) {
        tellTrouble(trouble::noKeySuite);
        return;
    }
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

QString DtlsAssociation::keyDoubtText()
{
    const QString text =
        QStringLiteral("The encrypted connection could not be set up: the connection key may differ from the server's.");
    return trText(text);
}

QString DtlsAssociation::noSharedSuiteText()
{
    return trText(QStringLiteral("The encrypted connection could not be set up: the server does not speak the "
                                 "program's encrypted protocol."));
}

QString DtlsAssociation::noKeySuiteText()
{
    return trText(QStringLiteral("The encrypted connection could not be set up: the TLS library of this computer "
                                 "offers no pre-shared-key suite."));
}

datagramLink::trouble DtlsAssociation::linkTrouble() const
{
    if (suites.isEmpty())
        return trouble::noKeySuite;
    if (told == trouble::noSharedSuite)
        return told;
    // Once up, the key was right: a link shut down since is no doubt.
    if (cameUp || crypto->isConnectionEncrypted())
        return trouble::none;
    if (told != trouble::none)
        return told;
    return peerAnswered ? trouble::keyDiffers : trouble::none;
}

void DtlsAssociation::tellTrouble(trouble found)
{
    if (told != trouble::none)
        return;
    told = found;
    const QString text = found == trouble::noKeySuite      ? noKeySuiteText()
                         : found == trouble::noSharedSuite ? noSharedSuiteText()
                                                           : keyDoubtText();
    emit errorMessage(QString::fromLatin1("%1: handshake error - %2").arg(identity, text));
}

void DtlsAssociation::handshakeTimeout()
{
    // A peer that answered the hellos but not the last flight could not read
    // it: DTLS drops what it cannot decrypt, so a differing key says nothing.
    if (peerAnswered && !crypto->isConnectionEncrypted())
        tellTrouble(trouble::keyDiffers);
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
    // Without a suite to offer no handshake began, and none may.
    if (suites.isEmpty())
        return;
    if (!crypto->isConnectionEncrypted()) {
        if (!crypto->doHandshake(socket, datagram)) {
            const QString error = crypto->dtlsErrorString();
            emit errorMessage(withError("%1: handshake error - %2"));
            // Said already, in the library's words.
            if (told == trouble::none)
                told = noSuiteInCommon(error) ? trouble::noSharedSuite : trouble::keyDiffers;
            return;
        }
        peerAnswered = true;
        if (!crypto->isConnectionEncrypted())
            return;
        if (!keyOnly(crypto->sessionCipher())) {
            refuseSession();
            return;
        }
        cameUp = true;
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

void DtlsAssociation::refuseSession()
{
    // Nothing of the client's may reach a peer that did not prove the key.
    crypto->shutdown(socket);
    socket->close();
    tellTrouble(trouble::noSharedSuite);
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
        peerAnswered = false;
        told = trouble::none;
        cameUp = false;
        configure();
    }
    if (socket->state() == QAbstractSocket::ConnectedState)
        startHandshake();
    else
        socket->connectToHost(host, port);
}

#include "network/dtlsassociation.h"

#include "core/trtext.h"

#include <QDtls>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>
#include <QUdpSocket>
#include <QVector>

#include <algorithm>
#include <limits>

namespace {
int leastHandshakeRecord(const QList<QSslCipher> &suites);
} // namespace

DtlsAssociation::DtlsAssociation(const QString &host, quint16 port, const QString &identity, const QByteArray &key,
                                 QObject *parent, const QList<QSslCipher> &suites)
    : datagramLink(parent), host(host), identity(identity), port(port), key(key), suites(suites),
      leastInHandshake(leastHandshakeRecord(suites))
{
    connect(this, &DtlsAssociation::EncryptedConnectionReady, this, &datagramLink::ready);
    connect(this, &DtlsAssociation::DatagramReceived, this, &datagramLink::datagramReceived);
    openSocket();
}

void DtlsAssociation::openSocket()
{
    if (socket) {
        // Deferred: the old socket's own signal may be running.
        socket->blockSignals(true);
        crypto->blockSignals(true);
        socket->close();
        socket->deleteLater();
        crypto->deleteLater();
    }
    socket = new QUdpSocket(this);
    crypto = new QDtls(QSslSocket::SslClientMode, this);
    configure();
    connect(crypto, &QDtls::handshakeTimeout, this, &DtlsAssociation::handshakeTimeout);
    connect(crypto, &QDtls::pskRequired, this, &DtlsAssociation::pskRequired);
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

// A DTLS record: type, version, epoch, 48-bit sequence number, length.
constexpr int recordHeaderSize = 13;
// Handshakes tried on an association before its failure is told.
constexpr int handshakeTries = 3;
// No record of DTLS is longer (RFC 6347, 4.1).
constexpr int largestRecord = 16384 + 2048;
// The library's replay window, in records.
constexpr quint64 replayWindow = 64;
// Without renegotiation, which Qt does not do, a session reads its records
// under the epoch its handshake ended with.
constexpr quint16 sessionEpoch = 1;

enum recordType : quint8 { changeCipherRecord = 20, alertRecord = 21, handshakeRecord = 22, dataRecord = 23 };

struct recordHeader
{
    quint8 type = 0;
    quint16 version = 0;
    quint16 epoch = 0;
    quint64 sequence = 0;
    int length = 0;
};

// The header of the record at `at`; false when the bytes from there are no
// whole record.
bool readRecord(const QByteArray &datagram, int at, recordHeader &header)
{
    if (datagram.size() - at < recordHeaderSize)
        return false;
    const auto *b = reinterpret_cast<const uchar *>(datagram.constData()) + at;
    header.type = b[0];
    header.version = quint16(b[1] << 8 | b[2]);
    header.epoch = quint16(b[3] << 8 | b[4]);
    header.sequence = 0;
    for (int i = 5; i < 11; ++i)
        header.sequence = header.sequence << 8 | b[i];
    header.length = b[11] << 8 | b[12];
    return header.length <= datagram.size() - at - recordHeaderSize;
}

quint16 recordVersion(QSsl::SslProtocol protocol)
{
    return protocol == QSsl::DtlsV1_0 ? quint16(0xfeff) : quint16(0xfefd);
}

// The shortest record the suite gives for `plain` bytes: the explicit nonce
// and the tag of an AEAD suite; for a block suite the IV and the MAC with the
// bytes and at least one byte of padding in blocks, the MAC outside them
// (encrypt-then-MAC) or inside, the lesser of the two. OpenSSL ends the
// session on a shorter encrypt-then-MAC record instead of dropping it.
int leastRecordLength(const QSslCipher &cipher, int plain = 0)
{
    const QString name = cipher.name();
    if (name.contains(QLatin1String("CCM8")))
        return 8 + 8 + plain;
    if (name.contains(QLatin1String("GCM")) || name.contains(QLatin1String("CCM")))
        return 8 + 16 + plain;
    if (name.contains(QLatin1String("CHACHA20")))
        return 16 + plain;
    const int mac = name.endsWith(QLatin1String("SHA384"))   ? 48
                    : name.endsWith(QLatin1String("SHA256")) ? 32
                    : name.endsWith(QLatin1String("SHA"))    ? 20
                                                             : 16;
    if (name.contains(QLatin1String("NULL")))
        return mac + plain;
    const int block = name.contains(QLatin1String("DES")) ? 8 : 16;
    const auto blocks = [block](int bytes) { return (bytes + block - 1) / block * block; };
    const int thenMac = block + blocks(plain + 1) + mac;
    const int macInside = block + blocks(plain + mac + 1);
    return std::min(thenMac, macInside);
}

// The Finished message: its handshake header and the verify data.
constexpr int finishedSize = 12 + 12;

// No record of the session's epoch that a handshake needs is shorter than
// the peer's Finished under the offered suite that gives the shortest.
int leastHandshakeRecord(const QList<QSslCipher> &suites)
{
    int least = std::numeric_limits<int>::max();
    for (const QSslCipher &cipher : suites)
        least = std::min(least, leastRecordLength(cipher, finishedSize));
    return suites.isEmpty() ? 0 : least;
}

// A peer that has none of the suites offered ends the hello with a fatal
// handshake_failure alert, or insufficient_security when it wants stronger
// suites (RFC 5246, 7.2.2); one that refuses the name or the key says so with
// another alert. Read from the record, since the library's text for it
// differs between versions.
bool refusesSuites(const QByteArray &datagram)
{
    constexpr uchar fatal = 2;
    constexpr uchar handshakeFailure = 40;
    constexpr uchar insufficientSecurity = 71;
    recordHeader record;
    for (int at = 0; readRecord(datagram, at, record); at += recordHeaderSize + record.length) {
        if (record.type != alertRecord || record.epoch != 0 || record.length != 2)
            continue;
        const auto level = uchar(datagram.at(at + recordHeaderSize));
        const auto description = uchar(datagram.at(at + recordHeaderSize + 1));
        if (level == fatal && (description == handshakeFailure || description == insufficientSecurity))
            return true;
    }
    return false;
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
    gaveUp = false;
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
        emit failed();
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
    // The refusal comes in the clear: a stranger with the server's address
    // can send it too.
    return trText(QStringLiteral("The encrypted connection could not be set up: it was refused on every try. The "
                                 "server does not speak the program's encrypted protocol, or another machine "
                                 "answers in its name."));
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
    if (!crypto->handleTimeout(socket)) {
        emit errorMessage(withError("%1: failed to re-transmit - %2"));
        emit failed();
    }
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
    // Handed to the library, any datagram would start a handshake again: a
    // stranger's alert would draw a new hello, as fast as it is sent.
    if (gaveUp) {
        sayDropped("%1: dropped a datagram after the last handshake try");
        return;
    }
    if (!crypto->isConnectionEncrypted()) {
        if (hidesShortSessionRecord(datagram)) {
            sayDropped("%1: dropped a datagram with a record of the session's epoch too short for the handshake");
            return;
        }
        if (!crypto->doHandshake(socket, datagram)) {
            handshakeFailed(datagram);
            return;
        }
        peerAnswered = true;
        if (!crypto->isConnectionEncrypted())
            return;
        if (!keyOnly(crypto->sessionCipher())) {
            refuseSession();
            emit failed();
            return;
        }
        cameUp = true;
        leastRecord = leastRecordLength(crypto->sessionCipher());
        sequenceKnown = false;
        emit EncryptedConnectionReady();
        return;
    }
    const QByteArray records = sessionRecords(datagram);
    if (records.isEmpty())
        return;
    const QByteArray plain = crypto->decryptDatagram(socket, records);
    if (!plain.isEmpty()) {
        noteAuthentic(records);
        emit DatagramReceived(plain, socket->peerAddress().toString());
        return;
    }
    if (crypto->dtlsError() == QDtlsError::RemoteClosedConnectionError) {
        emit errorMessage(withIdentity("%1: shutdown alert received"));
        socket->close();
        return;
    }
    const QDtlsError error = crypto->dtlsError();
    if (error == QDtlsError::TlsNonFatalError || error == QDtlsError::TlsFatalError
        || !crypto->isConnectionEncrypted()) {
        // The library refused a record that passed the checks above (a
        // block suite's bad MAC) and reads nothing of the session from here
        // on, whatever it calls the error.
        ended = withError("%1: the TLS library ended the session - %2");
        socket->close();
        emit lost();
        return;
    }
    // The library drops without a word a record it cannot authenticate
    // (an AEAD suite's bad tag) and one it has read already.
    sayDropped(isCopy(records) ? "%1: dropped a copy of a record already read"
                               : "%1: dropped a record that failed its check");
}

void DtlsAssociation::handshakeFailed(const QByteArray &datagram)
{
    // Anyone on the road can send an alert in the clear: only a refusal
    // that came on every try is taken as the peer's.
    refusedEveryTry = refusedEveryTry && refusesSuites(datagram);
    if (++failedTries < handshakeTries) {
        emit warningMessage(withError("%1: handshake error - %2; trying again"));
        openSocket();
        // A socket given an address is connected at once, before its
        // signal could be heard.
        startHandshake();
        return;
    }
    emit errorMessage(withError("%1: handshake error - %2"));
    gaveUp = true;
    // Said already, in the library's words.
    if (told == trouble::none)
        told = refusedEveryTry ? trouble::noSharedSuite : trouble::keyDiffers;
    emit failed();
}

bool DtlsAssociation::hidesShortSessionRecord(const QByteArray &datagram) const
{
    // Where the library may read a record header: after a whole record, and
    // right after a header it throws away alone (another version, a length
    // past the datagram), so inside what looks like a record's body.
    QVector<bool> header(datagram.size() + 1, false);
    header[0] = true;
    for (int at = 0; at + recordHeaderSize <= datagram.size(); ++at) {
        if (!header[at])
            continue;
        recordHeader record;
        const bool whole = readRecord(datagram, at, record);
        if (whole && record.epoch == sessionEpoch && record.length < leastInHandshake)
            return true;
        header[at + recordHeaderSize] = true;
        if (whole)
            header[at + recordHeaderSize + record.length] = true;
    }
    return false;
}

QByteArray DtlsAssociation::sessionRecords(const QByteArray &datagram)
{
    const quint16 version = recordVersion(crypto->sessionProtocol());
    QByteArray kept;
    int at = 0;
    while (at < datagram.size()) {
        recordHeader record;
        if (!readRecord(datagram, at, record)) {
            sayDropped("%1: dropped bytes that are no whole record");
            break;
        }
        const char *dropped = nullptr;
        if (record.type == changeCipherRecord || record.type == handshakeRecord)
            dropped = "%1: dropped a handshake or change-cipher record after the handshake";
        else if (record.type != dataRecord && record.type != alertRecord)
            dropped = "%1: dropped a record of an unknown type";
        else if (record.version != version)
            dropped = "%1: dropped a record of another protocol version";
        else if (record.epoch != sessionEpoch)
            dropped = "%1: dropped a record of another epoch";
        else if (record.length < leastRecord || record.length > largestRecord)
            dropped = "%1: dropped a record of a length the session's suite cannot give";
        else if (sequenceKnown && record.sequence + replayWindow <= highestSequence)
            dropped = "%1: dropped a record behind the replay window";
        const int size = recordHeaderSize + record.length;
        if (dropped)
            sayDropped(dropped);
        else
            kept += datagram.mid(at, size);
        at += size;
    }
    return kept;
}

void DtlsAssociation::sayDropped(const char *kind)
{
    const quint64 count = ++dropped[QByteArray(kind)];
    quint64 decade = 1;
    while (decade < count && decade <= std::numeric_limits<quint64>::max() / 10)
        decade *= 10;
    if (count == 1)
        emit warningMessage(withIdentity(kind));
    else if (count == decade)
        emit warningMessage(withIdentity(kind) + QStringLiteral(" (%1 so far)").arg(count));
}

void DtlsAssociation::noteAuthentic(const QByteArray &datagram)
{
    // Only a lone record is surely the one the library read.
    recordHeader record;
    if (!readRecord(datagram, 0, record) || recordHeaderSize + record.length != datagram.size())
        return;
    if (!sequenceKnown || record.sequence > highestSequence) {
        const quint64 shift = sequenceKnown ? record.sequence - highestSequence : replayWindow;
        readWindow = (shift >= replayWindow ? 0 : readWindow << shift) | 1;
        highestSequence = record.sequence;
    } else if (highestSequence - record.sequence < replayWindow) {
        readWindow |= quint64(1) << (highestSequence - record.sequence);
    }
    sequenceKnown = true;
}

bool DtlsAssociation::isCopy(const QByteArray &datagram) const
{
    recordHeader record;
    if (!sequenceKnown || !readRecord(datagram, 0, record) || recordHeaderSize + record.length != datagram.size()
        || record.sequence > highestSequence || highestSequence - record.sequence >= replayWindow)
        return false;
    return ((readWindow >> (highestSequence - record.sequence)) & 1) != 0;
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
        failedTries = 0;
        refusedEveryTry = true;
        dropped.clear();
        configure();
    }
    if (socket->state() == QAbstractSocket::ConnectedState)
        startHandshake();
    else
        socket->connectToHost(host, port);
}

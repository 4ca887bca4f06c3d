/*
 * Plays both ends of a DTLS link over loopback sockets, moving the datagrams by direct calls.
 * carry alternates linkTakes, which peeks at the link's socket and emits its readyRead, with
 * peerTakes, which reads the peer's socket and runs its server sessions. Each sends a fresh mark
 * behind what is queued and stops on meeting it, so the end of the queue shows without a timeout.
 * The peer keeps its sessions by the link's port, so a link that comes from another socket is a
 * new client to it.
 */
#include "tests/support/network/dtlsroad.h"

#include "core/settings.h"
#include "tests/support/network/forgedrecords.h"

#include <QDtls>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>
#include <QUdpSocket>

#include <poll.h>
#include <sys/socket.h>

namespace {

// The longest datagram of IPv4.
constexpr int largestDatagram = 65507;
// Bounds two sides that would keep answering each other.
constexpr int carryRounds = 32;
// Datagrams one side is given in one carrying, at most: a link that read
// nothing of what it is told of would keep it going.
constexpr int takesPerCarry = 4096;
// Only a mark lost on the way is waited for this long.
constexpr int markWaitMs = 5000;
// Sixteen random bytes shared by the marks of one road, then a four-byte counter.
constexpr int markSize = 20;

// A timeout and a poll error both give false, which ends the caller's reading.
bool waitReadable(qintptr descriptor)
{
    pollfd polled {int(descriptor), POLLIN, 0};
    return ::poll(&polled, 1, markWaitMs) > 0;
}

const QHostAddress &loopback()
{
    static const QHostAddress address(QHostAddress::LocalHost);
    return address;
}

} // namespace

DtlsRoad::DtlsRoad(const QList<QSslCipher> &suites)
    : suites(suites), key(Settings::defaultDtlsPsk().toUtf8())
{
    peerSocket = new QUdpSocket(&context);
    markSocket = new QUdpSocket(&context);
    verifier = new QDtlsClientVerifier(&context);
    // Port 0 lets the system choose a free one; peerPort reads it back.
    peerSocket->bind(loopback(), 0);
    markSocket->bind(loopback(), 0);
    // Marks no stranger's datagram can copy by chance.
    markPrefix.resize(markSize - 4);
    // The count is in 32-bit words: 16 bytes are 4 of them.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(markPrefix.data()), (markSize - 4) / 4);
}

DtlsRoad::~DtlsRoad()
{
    // The link goes first, while the peer's sockets and sessions, which belong to `context`, still
    // exist.
    association.reset();
}

quint16 DtlsRoad::peerPort() const
{
    return peerSocket->localPort();
}

void DtlsRoad::openLink()
{
    association = std::make_unique<DtlsAssociation>(QStringLiteral("127.0.0.1"), peerPort(), QStringLiteral("Shop"),
                                                    key, nullptr, suites);
    // Cleared only after the assignment above has destroyed the old association, so that nothing
    // it said on its way out counts for the new one.
    ready = failed = lost = 0;
    received.clear();
    warnings.clear();
    errors.clear();
    DtlsAssociation *link = association.get();
    QObject::connect(link, &DtlsAssociation::warningMessage, &context, [this](const QString &text) { warnings << text; });
    QObject::connect(link, &DtlsAssociation::errorMessage, &context, [this](const QString &text) { errors << text; });
    QObject::connect(link, &datagramLink::ready, &context, [this] { ++ready; });
    QObject::connect(link, &datagramLink::failed, &context, [this] { ++failed; });
    QObject::connect(link, &datagramLink::lost, &context, [this] { ++lost; });
    QObject::connect(link, &datagramLink::datagramReceived, &context,
                     [this](const QByteArray &datagram) { received << datagram; });
    // The handlers are connected by now, so a signal given during the start is recorded too.
    link->startHandshake();
    carry();
}

void DtlsRoad::setPeerReads(int count)
{
    // Sets the allowance only; datagrams set aside earlier are handled by the next carry.
    readsLeft = count;
}

void DtlsRoad::carry()
{
    for (int round = 0; round < carryRounds; ++round) {
        const int toLink = linkTakes();
        const int toPeer = peerTakes();
        // An answer the peer wrote in this round came from a datagram it took, so toPeer is not
        // zero and the next round brings the answer to the link.
        if (toLink == 0 && toPeer == 0)
            return;
    }
}

void DtlsRoad::sendPlain(const QByteArray &bytes)
{
    if (QUdpSocket *socket = linkSocket()) {
        peerSocket->writeDatagram(bytes.left(largestDatagram), loopback(), socket->localPort());
        carry();
    }
}

bool DtlsRoad::sendSealed(const QByteArray &plain)
{
    QUdpSocket *socket = linkSocket();
    // The peer knows the link by its port, so a session made for an earlier socket is not found
    // here.
    QDtls *session = socket ? sessions.value(socket->localPort()) : nullptr;
    if (!session || !session->isConnectionEncrypted() || session->writeDatagramEncrypted(peerSocket, plain) < 0)
        return false;
    carry();
    return true;
}

QUdpSocket *DtlsRoad::linkSocket() const
{
    if (!association)
        return nullptr;
    // A socket the link let go is closed, though not deleted yet.
    const QList<QUdpSocket *> sockets = association->findChildren<QUdpSocket *>();
    for (QUdpSocket *socket : sockets) {
        if (socket->state() == QAbstractSocket::ConnectedState)
            return socket;
    }
    return nullptr;
}

QByteArray DtlsRoad::nextMark()
{
    const quint32 number = ++marks;
    return markPrefix + QByteArray(reinterpret_cast<const char *>(&number), 4);
}

// Matches the marks of earlier carryings as well; the callers compare the whole datagram to know
// their own.
bool DtlsRoad::isMark(const QByteArray &datagram) const
{
    return datagram.size() == markSize && datagram.startsWith(markPrefix);
}

int DtlsRoad::linkTakes()
{
    QUdpSocket *socket = linkSocket();
    if (!socket)
        return 0;
    const QByteArray mark = nextMark();
    // Sent from the peer's socket, because a connected UDP socket receives only from the address
    // it is connected to.
    peerSocket->writeDatagram(mark, loopback(), socket->localPort());
    const int descriptor = int(socket->socketDescriptor());
    QByteArray buffer(largestDatagram + 1, Qt::Uninitialized);
    int given = 0;
    // The link reads its socket when told that it may; once it changes its
    // socket, what is left on the old one is lost, as on the road.
    while (given < takesPerCarry && socket == linkSocket() && waitReadable(descriptor)) {
        // The peek leaves the datagram queued for the link to read by itself. Only a mark is taken
        // off here, before the link is told of it.
        const ssize_t size = ::recv(descriptor, buffer.data(), size_t(buffer.size()), MSG_PEEK | MSG_DONTWAIT);
        if (size < 0)
            break;
        const QByteArray datagram = buffer.left(int(size));
        if (isMark(datagram)) {
            ::recv(descriptor, buffer.data(), size_t(buffer.size()), MSG_DONTWAIT);
            if (datagram == mark)
                break;
            // A mark left over from an earlier carrying is dropped, and the reading goes on to the
            // present one.
            continue;
        }
        delivered << datagram;
        ++given;
        // Stands in for the event loop, which would emit this when the socket becomes readable.
        emit socket->readyRead();
    }
    return given;
}

// Returns how many datagrams the peer handled. Those only set aside do not count, so carry can
// come to rest while they wait.
int DtlsRoad::peerTakes()
{
    int taken = 0;
    // What was set aside came earlier than what is on the socket, so it is handled first.
    while (!unread.isEmpty() && readsLeft != 0) {
        const QPair<QByteArray, quint16> next = unread.takeFirst();
        peerHandles(next.first, next.second);
        ++taken;
    }
    // With no reads left the socket is not touched, and new datagrams wait in it.
    if (readsLeft == 0)
        return taken;
    const QByteArray mark = nextMark();
    markSocket->writeDatagram(mark, loopback(), peerPort());
    for (int read = 0; read < takesPerCarry && waitReadable(peerSocket->socketDescriptor()); ++read) {
        const QNetworkDatagram got = peerSocket->receiveDatagram(largestDatagram + 1);
        // An error of an earlier datagram: a port of the link that is closed.
        if (!got.isValid())
            continue;
        const QByteArray datagram = got.data();
        if (isMark(datagram)) {
            if (datagram == mark)
                break;
            continue;
        }
        const auto port = quint16(got.senderPort());
        // The allowance ran out within this loop. With 2 reads left and five datagrams waiting,
        // two are handled, three are kept in `unread`, and 2 is returned.
        if (readsLeft == 0) {
            unread << qMakePair(datagram, port);
            continue;
        }
        peerHandles(datagram, port);
        ++taken;
    }
    return taken;
}

void DtlsRoad::peerHandles(const QByteArray &datagram, quint16 port)
{
    // A negative allowance is never counted down, so it stays without limit.
    if (readsLeft > 0)
        --readsLeft;
    ++peerRead;
    QDtls *session = sessions.value(port);
    if (!session) {
        welcome(datagram, port);
        return;
    }
    if (!session->isConnectionEncrypted()) {
        // A failed handshake removes the session, so the next datagram from that port is treated
        // as a new client's.
        if (!session->doHandshake(peerSocket, datagram))
            forget(port);
        return;
    }
    // An empty result ends the session only when the link has closed it; a record that merely
    // fails to decrypt leaves it up.
    const QByteArray plain = session->decryptDatagram(peerSocket, datagram);
    if (!plain.isEmpty())
        peerReceived << plain;
    else if (session->dtlsError() == QDtlsError::RemoteClosedConnectionError)
        forget(port);
}

void DtlsRoad::welcome(const QByteArray &datagram, quint16 port)
{
    // A port is alerted once, so its second hello, with the cookie, does not use up another of the
    // alerts.
    if (alertsLeft > 0 && !alerted.contains(port)) {
        alerted.insert(port);
        --alertsLeft;
        peerSocket->writeDatagram(clearAlert(40, alertSequence++), loopback(), port);
    }
    // A link passes here twice: its first hello is answered with a cookie, and the one that
    // returns the cookie is verified and gets a session.
    if (!verifier->verifyClient(peerSocket, datagram, loopback(), port))
        return; // the cookie went out, or the hello was no hello
    auto *session = new QDtls(QSslSocket::SslServerMode, &context);
    QSslConfiguration configuration = QSslConfiguration::defaultDtlsConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    session->setDtlsConfiguration(configuration);
    session->setPeer(loopback(), port);
    // Any other identity is given no key, so its handshake cannot succeed.
    QObject::connect(session, &QDtls::pskRequired, &context, [this](QSslPreSharedKeyAuthenticator *auth) {
        if (auth->identity() == "Shop")
            auth->setPreSharedKey(key);
    });
    sessions.insert(port, session);
    if (!session->doHandshake(peerSocket, verifier->verifiedHello()))
        forget(port);
}

// Deletes the session at once: a caller must not use its pointer afterwards. A port without a
// session is no error.
void DtlsRoad::forget(quint16 port)
{
    delete sessions.take(port);
}

#include "tests/support/gui/linkednetworker.h"

#include "network/dtlsassociation.h"
#include "network/tcpsocket.h"

#include <QMutexLocker>

namespace {

QList<QHostAddress> testMachineAddresses()
{
    return {QHostAddress(QHostAddress::LocalHost), QHostAddress(localManagerAddress())};
}

} // namespace

QString localManagerAddress()
{
    return QStringLiteral("192.0.2.1");
}

QString localManagerL4()
{
    const quint32 address = QHostAddress(localManagerAddress()).toIPv4Address();
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char((address >> shift) & 0xFF);
    return QString::fromLatin1(bytes.toBase64());
}

QList<QHostAddress> LinkedNetWorker::ownAddresses() const
{
    return testMachineAddresses();
}

void LinkedNetWorker::connectTcp(TcpSocket *socket, const QString &address, quint16 port,
                                 QAbstractSocket::NetworkLayerProtocol protocol)
{
    if (QHostAddress(address).isLoopback())
        netWorker::connectTcp(socket, address, port, protocol);
}

datagramLink *LocalNetWorker::newLink(const QString &address, quint16 port)
{
    if (!QHostAddress(address).isLoopback())
        return new FakeDatagramLink(this);
    if (offered)
        return makeAssociation(address, port, *offered);
    return netWorker::newLink(address, port);
}

QList<QHostAddress> LocalNetWorker::ownAddresses() const
{
    return testMachineAddresses();
}

QList<openedLink> LinkedNetWorker::links() const
{
    QMutexLocker lock(&mutex);
    return opened;
}

QStringList LinkedNetWorker::peers() const
{
    QStringList list;
    for (const openedLink &made : links())
        list << made.peer();
    return list;
}

datagramLink *LinkedNetWorker::newLink(const QString &address, quint16 port)
{
    auto *link = new FakeDatagramLink(this);
    QMutexLocker lock(&mutex);
    opened << openedLink {address, port, link, link->record()};
    return link;
}

#include "tests/support/gui/fakenetworker.h"

#include <QTest>

SearchRun::SearchRun(const Settings &settings, const netTimings &timings)
{
    client = new LinkedNetWorker(QStringLiteral("Shop"), settings, timings);
    QObject::connect(client, &netClient::AddToQueue, &receiver, [this](const packetUdp &p) { packets << p; });
    QObject::connect(client, &netClient::RequestTimeout, &receiver, [this](const QString &msg) { timeouts << msg; });
    thread = startNetThread(client);
    onThread(client, [] {}); // init has run
}

SearchRun::~SearchRun()
{
    stopNetThread(QPointer<netClient>(client.data()), thread);
}

void SearchRun::start()
{
    LinkedNetWorker *worker = client;
    QMetaObject::invokeMethod(worker, [worker] {
        worker->setConnectionParams(QStringLiteral("Shop"), QStringLiteral("anna"), QStringLiteral("pw"));
    }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(worker, [worker] { worker->lookForHost(); }, Qt::QueuedConnection);
}

openedLink SearchRun::waitForLink(int n, int timeoutMs) const
{
    if (!QTest::qWaitFor([this, n] { return client && client->links().size() >= n; }, timeoutMs))
        return openedLink();
    return client->links().at(n - 1);
}

QList<linkDatagram> SearchRun::sentBy(int n) const
{
    const QList<openedLink> made = client ? client->links() : QList<openedLink>();
    return n <= made.size() ? made.at(n - 1).record->datagrams() : QList<linkDatagram>();
}

void SearchRun::answer(int n, qint8 code, qint8 subcode, quint8 number, const QByteArray &payload, quint8 clientId)
{
    const openedLink made = waitForLink(n);
    if (!made.link)
        return;
    const QByteArray datagram = packetUdp(code, subcode, number, clientId, payload).toDatagrams(16, 100, {}, 1000).first();
    made.link->inject(datagram, made.address);
}

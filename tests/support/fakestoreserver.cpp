/*
 * Runs a TCP server on a thread of its own that cuts framed JSON requests out of the byte stream,
 * records them and writes back what the script returns. The constructor starts the thread and
 * listens there; an accepted socket gets a fakeStoreConnection, which does the reading and
 * answering. The script therefore runs on the store's thread, while the test takes copies of the
 * records from its own, and the mutex guards the records and the greeting between the two.
 */
#include "tests/support/fakestoreserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

FakeStoreReply FakeStoreReply::json(const QJsonObject &answer)
{
    FakeStoreReply reply;
    reply.payload = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return reply;
}

// One client connection, read and answered on the store's thread.
class fakeStoreConnection : public QObject
{
public:
    // The socket is the parent, so its deleteLater on disconnect frees this object too. The
    // greeting is written before control returns to the event loop, hence ahead of any answer.
    fakeStoreConnection(FakeStoreServer *store, QTcpSocket *socket) : QObject(socket), store(store), socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { read(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QMutexLocker lock(&store->mutex);
        if (!store->greeting.isEmpty())
            socket->write(store->greeting);
    }

private:
    void read()
    {
        buffer += socket->readAll();
        // One readyRead may bring part of a frame or several frames: whole ones are cut off in
        // turn and the rest stays in buffer for the next signal.
        while (buffer.size() >= 12) {
            // The size comes from the 4 bytes at offset 8. A payload of 5 bytes makes a frame of
            // 17, so with 16 bytes buffered the loop waits for more.
            const quint32 size = qFromBigEndian<quint32>(buffer.constData() + 8);
            if (buffer.size() < 12 + qint64(size))
                return;
            const QByteArray whole = buffer.left(12 + int(size));
            buffer.remove(0, 12 + int(size));
            const QJsonObject request = QJsonDocument::fromJson(whole.mid(12)).object();
            // Recorded before it is answered, so a client that has its answer finds the request in
            // requests().
            store->received(whole, request);
            // Without a script the default reply has an empty payload and goes out as 12 zero
            // bytes.
            answer(store->script ? store->script(request) : FakeStoreReply());
        }
    }

    void answer(const FakeStoreReply &reply)
    {
        if (reply.silent)
            return;
        const QByteArray bytes = reply.raw.isEmpty() ? FakeStoreServer::frame(reply.payload) : reply.raw;
        int at = 0;
        QThread::msleep(ulong(reply.pauseMs));
        // 20 bytes with pieces 5 and 5 go out as 5, 5 and a last write of 10. Flushing and waiting
        // hands each piece to the system before the pause.
        for (const int piece : reply.pieces) {
            socket->write(bytes.mid(at, piece));
            socket->flush();
            socket->waitForBytesWritten(1000);
            at += piece;
            QThread::msleep(ulong(reply.pauseMs));
        }
        if (at < bytes.size()) {
            socket->write(bytes.mid(at));
            socket->flush();
        }
    }

    FakeStoreServer *store;
    QTcpSocket *socket;
    QByteArray buffer;
};

FakeStoreServer::FakeStoreServer(Script script) : script(std::move(script))
{
    thread = new QThread;
    thread->start();
    server = new QTcpServer;
    server->moveToThread(thread);
    // A socket object must be used on the thread it lives in, so listen() runs there. The blocking
    // call also means that listenPort is set, or left 0 on failure, before the constructor
    // returns.
    QMetaObject::invokeMethod(
        server,
        [this] {
            QObject::connect(server, &QTcpServer::newConnection, server, [this] {
                while (QTcpSocket *socket = server->nextPendingConnection())
                    new fakeStoreConnection(this, socket);
            });
            if (server->listen(QHostAddress::LocalHost, 0))
                listenPort = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

FakeStoreServer::~FakeStoreServer()
{
    // Deleted on its own thread while the event loop still runs; the sockets still open are its
    // children and go with it.
    QMetaObject::invokeMethod(server, [this] { delete server; }, Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
    delete thread;
}

void FakeStoreServer::received(const QByteArray &whole, const QJsonObject &request)
{
    QMutexLocker lock(&mutex);
    frameList << whole;
    requestList << request;
}

void FakeStoreServer::greetWith(const QByteArray &bytes)
{
    QMutexLocker lock(&mutex);
    greeting = bytes;
}

QList<QJsonObject> FakeStoreServer::requests() const
{
    QMutexLocker lock(&mutex);
    return requestList;
}

QList<QByteArray> FakeStoreServer::frames() const
{
    QMutexLocker lock(&mutex);
    return frameList;
}

bool FakeStoreServer::waitForRequests(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (requests().size() < count) {
        if (deadline.hasExpired())
            return false;
        // Lets a client on the calling thread do its sending while this waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

QByteArray FakeStoreServer::frame(const QByteArray &payload)
{
    // A payload of 300 bytes gives 00 00 00 00 00 00 01 2C, then 00 00 01 2C, then the payload.
    QByteArray bytes(12, '\0');
    qToBigEndian<qint64>(payload.size(), bytes.data());
    qToBigEndian<quint32>(quint32(payload.size()), bytes.data() + 8);
    return bytes + payload;
}

QByteArray FakeStoreServer::frame(const QJsonObject &json)
{
    return frame(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

FakeStoreServer::Script FakeStoreServer::keeping(std::shared_ptr<QHash<QString, QByteArray>> files)
{
    // The script shares the map with the test, which can fill it beforehand and look into it
    // afterwards.
    return [files](const QJsonObject &request) {
        const QString code = request.value(QStringLiteral("code")).toString();
        const QString folder = request.value(QStringLiteral("objId")).toString() + QLatin1Char('/')
                               + request.value(QStringLiteral("rid")).toString() + QLatin1Char('/');
        const QString name = request.value(QStringLiteral("fn")).toString();
        QJsonObject answer;
        if (code == QLatin1String("1")) {
            const bool thumb = request.value(QStringLiteral("th")).toString() == QLatin1String("1");
            const QString key = folder + (thumb ? QStringLiteral("~~") : QString()) + name;
            if (!files->contains(key))
                return FakeStoreReply::json({{QStringLiteral("error"), QStringLiteral("-1")}});
            answer = {{QStringLiteral("objId"), request.value(QStringLiteral("objId"))},
                      {QStringLiteral("rid"), request.value(QStringLiteral("rid"))},
                      {QStringLiteral("fn"), name},
                      {QStringLiteral("cont64"), QString::fromLatin1(files->value(key).toBase64())}};
        } else if (code == QLatin1String("2")) {
            // For "a:b::c" with only a and c kept the answer is "a:c"; empty names are dropped.
            QStringList existing;
            for (const QString &one : name.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
                if (files->contains(folder + one))
                    existing << one;
            }
            answer = {{QStringLiteral("exist"), existing.join(QLatin1Char(':'))}};
        } else if (code == QLatin1String("3")) {
            files->insert(folder + name,
                          QByteArray::fromBase64(request.value(QStringLiteral("cont64")).toString().toLatin1()));
        } else if (code == QLatin1String("4")) {
            files->remove(folder + name);
        }
        // Codes 3 and 4, like an unknown code, are answered with an empty object.
        return FakeStoreReply::json(answer);
    };
}

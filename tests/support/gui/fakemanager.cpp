/*
 * Controls a server object that lives on a thread of its own and collects what it saw in a shared
 * record. Settings are passed with blocking calls, so the server has taken them when the setter
 * returns; push() and sendPlain() are queued and return at once. freeze() and freezeAt() share one
 * semaphore, so just one of them can be in effect until thaw(). The record is written and read
 * under its mutex, as server and test use it from different threads.
 */
#include "tests/support/gui/fakemanager.h"

#include "core/settings.h"
#include "tests/support/gui/engineresponder.h"
#include "tests/support/gui/fakemanagerserver.h"

FakeManager::FakeManager(const QString &identity, const QByteArray &key, QObject *parent)
    : FakeManager(identity, key, 0, parent)
{
}

FakeManager::FakeManager(const QString &identity, quint16 port, QObject *parent)
    : FakeManager(identity, defaultKey(), port, parent)
{
}

FakeManager::FakeManager(const QString &identity, const QByteArray &key, quint16 port, QObject *parent)
    : QObject(parent), seen(std::make_shared<FakeManagerRecord>())
{
    thread.setObjectName(QStringLiteral("fake manager"));
    // The server gets no parent, because an object with a parent cannot be moved to another
    // thread; the thread's finished signal has it deleted instead.
    server = new FakeManagerServer(identity, key, seen);
    server->moveToThread(&thread);
    connect(&thread, &QThread::finished, server.data(), &QObject::deleteLater);
    thread.start();
    FakeManagerServer *serving = server;
    // Blocks until the server has tried to bind, so boundPort, written on the server's thread, is
    // settled before port() can be called.
    QMetaObject::invokeMethod(
        server, [this, serving, port] { boundPort = serving->listen(port); }, Qt::BlockingQueuedConnection);
}

FakeManager::~FakeManager()
{
    // A request the manager froze at is lost with it.
    killed->store(true);
    // thaw() comes after killed is set, so a gate opened now sees it and refuses the request.
    // Without the thaw a frozen thread would stay blocked and wait() would never return.
    thaw();
    thread.quit();
    thread.wait();
}

QByteArray FakeManager::defaultKey()
{
    return Settings::defaultDtlsPsk().toUtf8();
}

void FakeManager::setFaults(const fakeManagerFaults &faults)
{
    QMetaObject::invokeMethod(server, [s = server.data(), faults] { s->setFaults(faults); },
                              Qt::BlockingQueuedConnection);
}

void FakeManager::serveSuites(const QList<QSslCipher> &suites)
{
    QMetaObject::invokeMethod(server, [s = server.data(), suites] { s->serveSuites(suites); },
                              Qt::BlockingQueuedConnection);
}

void FakeManager::setChunkSize(quint16 size)
{
    QMetaObject::invokeMethod(server, [s = server.data(), size] { s->setChunkSize(size); },
                              Qt::BlockingQueuedConnection);
}

void FakeManager::setWaitUnit(quint8 unit)
{
    QMetaObject::invokeMethod(server, [s = server.data(), unit] { s->setWaitUnit(unit); },
                              Qt::BlockingQueuedConnection);
}

void FakeManager::setClientId(quint8 id)
{
    QMetaObject::invokeMethod(server, [s = server.data(), id] { s->setClientId(id); }, Qt::BlockingQueuedConnection);
}

void FakeManager::scriptAnswer(Enums::RCode code, const QByteArray &answer)
{
    QMetaObject::invokeMethod(server, [s = server.data(), code, answer] { s->scriptAnswer(qint8(code), answer); },
                              Qt::BlockingQueuedConnection);
}

void FakeManager::setLoginAnswer(const QByteArray &answer)
{
    QMetaObject::invokeMethod(server, [s = server.data(), answer] { s->setLoginAnswer(answer); },
                              Qt::BlockingQueuedConnection);
}

void FakeManager::setRelayInfo(const QByteArray &info, bool wrapped)
{
    QMetaObject::invokeMethod(server, [s = server.data(), info, wrapped] { s->setRelayInfo(info, wrapped); },
                              Qt::BlockingQueuedConnection);
}

void FakeManager::answerWith(EngineResponder *responder)
{
    QMetaObject::invokeMethod(server, [s = server.data(), responder] { s->answerWith(responder); },
                              Qt::BlockingQueuedConnection);
}

void FakeManager::push(Enums::RCode code, const QByteArray &payload)
{
    // Queued behind the calls made before it; a blocking setter called afterwards returns only
    // once this message has had its turn.
    QMetaObject::invokeMethod(server, [s = server.data(), code, payload] { s->push(qint8(code), payload); },
                              Qt::QueuedConnection);
}

void FakeManager::sendPlain(const QByteArray &bytes)
{
    QMetaObject::invokeMethod(server, [s = server.data(), bytes] { s->sendPlain(bytes); }, Qt::QueuedConnection);
}

void FakeManager::holdAnswers(Enums::RCode code)
{
    QMetaObject::invokeMethod(server, [s = server.data(), code] { s->holdAnswers(qint8(code)); },
                              Qt::BlockingQueuedConnection);
}

void FakeManager::releaseHeld(int copies)
{
    QMetaObject::invokeMethod(server, [s = server.data(), copies] { s->releaseHeld(copies); },
                              Qt::BlockingQueuedConnection);
}

int FakeManager::heldAnswers() const
{
    int count = 0;
    // count is captured by reference, which holds because the call waits for the lambda to finish.
    QMetaObject::invokeMethod(server, [s = server.data(), &count] { count = s->heldAnswers(); },
                              Qt::BlockingQueuedConnection);
    return count;
}

void FakeManager::freeze()
{
    // freezeAt() sets frozen too, so while its request is still awaited this does nothing and the
    // thread keeps running.
    if (frozen)
        return;
    frozen = std::make_shared<QSemaphore>();
    auto entered = std::make_shared<QSemaphore>();
    // The lambda shares ownership of both semaphores, as thaw() drops frozen while the thread may
    // still be inside acquire().
    QMetaObject::invokeMethod(server, [gate = frozen, entered] {
        entered->release();
        gate->acquire();
    }, Qt::QueuedConnection);
    // Frozen once the thread stands still.
    entered->acquire();
}

void FakeManager::freezeAt(Enums::RCode code)
{
    if (frozen)
        return;
    frozen = std::make_shared<QSemaphore>();
    // This returns once the gate is set, not once the thread is frozen. The gate waits for thaw()
    // on the thread that calls it, then returns true to let the request through, or false if the
    // manager is being destroyed.
    QMetaObject::invokeMethod(server, [s = server.data(), code, gate = frozen, dead = killed] {
        s->freezeAt(qint8(code), [gate, dead] {
            gate->acquire();
            return !dead->load();
        });
    }, Qt::BlockingQueuedConnection);
}

void FakeManager::thaw()
{
    if (!frozen)
        return;
    // If the request awaited by freezeAt() has not come yet, the permit stays in the semaphore and
    // the gate later passes without waiting.
    frozen->release();
    frozen.reset();
}

int FakeManagerRecord::handshakes() const
{
    QMutexLocker lock(&mutex);
    return done;
}

int FakeManagerRecord::failedHandshakes() const
{
    QMutexLocker lock(&mutex);
    return failed;
}

int FakeManagerRecord::closes() const
{
    QMutexLocker lock(&mutex);
    return closed;
}

void FakeManagerRecord::addClose()
{
    QMutexLocker lock(&mutex);
    ++closed;
}

QStringList FakeManagerRecord::identities() const
{
    QMutexLocker lock(&mutex);
    return names;
}

QList<QPair<packetUdp, udpChunk>> FakeManagerRecord::datagrams() const
{
    QMutexLocker lock(&mutex);
    return list;
}

QList<packetUdp> FakeManagerRecord::messages() const
{
    QMutexLocker lock(&mutex);
    return whole;
}

namespace {

QList<packetUdp> ofCode(const QList<packetUdp> &packets, qint8 code)
{
    QList<packetUdp> found;
    for (const packetUdp &packet : packets) {
        if (packet.code == code)
            found << packet;
    }
    return found;
}

} // namespace

QList<packetUdp> FakeManagerRecord::messagesOf(qint8 code) const
{
    // messages() has locked, copied and unlocked by the time the filter runs; holding the lock
    // here while calling it would deadlock, as the mutex is not recursive.
    return ofCode(messages(), code);
}

QList<packetUdp> FakeManagerRecord::handled() const
{
    QMutexLocker lock(&mutex);
    return acted;
}

QList<packetUdp> FakeManagerRecord::handledOf(qint8 code) const
{
    return ofCode(handled(), code);
}

void FakeManagerRecord::addHandled(const packetUdp &request)
{
    QMutexLocker lock(&mutex);
    acted << request;
}

void FakeManagerRecord::addHandshake(bool completed)
{
    QMutexLocker lock(&mutex);
    // The conditional picks the counter itself, not a copy: true raises done, false raises failed.
    ++(completed ? done : failed);
}

void FakeManagerRecord::addIdentity(const QString &identity)
{
    QMutexLocker lock(&mutex);
    names << identity;
}

void FakeManagerRecord::addDatagram(const packetUdp &header, const udpChunk &chunk)
{
    QMutexLocker lock(&mutex);
    if (traffic)
        list << qMakePair(header, chunk);
}

void FakeManagerRecord::addMessage(const packetUdp &message)
{
    QMutexLocker lock(&mutex);
    if (traffic)
        whole << message;
}

void FakeManagerRecord::keepTraffic(bool keep)
{
    QMutexLocker lock(&mutex);
    // Turning it off keeps what is already stored, and handshakes, closes, identities and handled
    // requests go on being recorded.
    traffic = keep;
}

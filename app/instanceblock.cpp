/*
 * Passes one message at a time between two program starts through shared memory, locking it for
 * each copy. After open(), the second start calls send and then waitHandled, while the running one
 * calls peek and then markHandled. The state byte alone tells both sides whether a message is
 * waiting.
 */
#include "app/instanceblock.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstring>

InstanceBlock::InstanceBlock(const QString &key)
{
    memory.setKey(key);
}

InstanceBlock::Role InstanceBlock::open()
{
    if (memory.attach(QSharedMemory::ReadWrite))
        memory.detach();
    if (memory.create(blockSize, QSharedMemory::ReadWrite)) {
        write(QByteArrayLiteral("0"));
        return First;
    }
    if (memory.error() == QSharedMemory::AlreadyExists && memory.attach(QSharedMemory::ReadWrite))
        return Second;
    // Nothing is attached in this role, so sends fail, peek finds nothing and waitHandled returns
    // false at once.
    return Unguarded;
}

bool InstanceBlock::write(const QByteArray &bytes)
{
    if (!memory.isAttached() || !memory.lock())
        return false;
    // An overlong message is cut to the block and loses its zero byte; peek then takes everything
    // up to the block's end.
    const int count = qMin(bytes.size(), memory.size());
    std::memcpy(memory.data(), bytes.constData(), size_t(count));
    memory.unlock();
    return true;
}

QByteArray InstanceBlock::read()
{
    if (!memory.isAttached() || !memory.lock())
        return QByteArray();
    const QByteArray bytes(static_cast<const char *>(memory.constData()), memory.size());
    memory.unlock();
    return bytes;
}

bool InstanceBlock::send(const QString &message)
{
    QByteArray bytes("1");
    bytes += message.toUtf8();
    bytes += '\0';
    return write(bytes);
}

bool InstanceBlock::peek(QString *message)
{
    const QByteArray bytes = read();
    if (bytes.isEmpty() || bytes.at(0) == '0')
        return false;
    const QByteArray body = bytes.mid(1);
    const int end = body.indexOf('\0');
    *message = QString::fromUtf8(end < 0 ? body : body.left(end));
    return true;
}

void InstanceBlock::markHandled()
{
    write(QByteArrayLiteral("0"));
}

bool InstanceBlock::waitHandled(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const QByteArray bytes = read();
        if (bytes.isEmpty())
            return false;
        if (bytes.at(0) == '0')
            return true;
        // Tested after the read, so even a timeout of 0 looks at the state once.
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
    }
}

#pragma once

#include <QSharedMemory>
#include <QString>

// The shared-memory block through which a second start hands a message to the
// running instance. Byte 0 is the state ("0" idle, anything else a waiting
// message); the UTF-8 message follows, ended by a zero byte.
class InstanceBlock
{
public:
    enum Role { First, Second, Unguarded };

    // Whole pages on every platform, so that a path fits.
    static constexpr int blockSize = 4096;

    explicit InstanceBlock(const QString &key);

    // Attaches to a live instance's block or creates one. A block left behind
    // by a killed instance is dropped on the way (the detach of its last user
    // removes it), so it is not taken for a live instance.
    Role open();

    // Writes the state byte "1", the message and a zero byte.
    bool send(const QString &message);
    // The waiting message, or false when the state byte is "0".
    bool peek(QString *message);
    // Puts the state byte back to "0".
    void markHandled();
    // The sender's side: true once the running instance has put the state
    // byte back, false after the timeout.
    bool waitHandled(int timeoutMs);

private:
    bool write(const QByteArray &bytes);
    QByteArray read();

    QSharedMemory memory;
};

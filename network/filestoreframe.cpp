#include "network/filestoreframe.h"

#include <QIODevice>
#include <QtEndian>

namespace fileStoreFrame {

QByteArray build(const QByteArray &payload)
{
    // What a version-15 big-endian data stream writes for a qint64 and a
    // non-null byte array, in one buffer.
    QByteArray frame(headerSize, Qt::Uninitialized);
    fillHeader(frame, payload.size());
    frame.reserve(headerSize + payload.size());
    frame.append(payload);
    return frame;
}

void fillHeader(QByteArray &text)
{
    fillHeader(text, text.size() - headerSize);
}

void fillHeader(QByteArray &text, qint64 payloadSize)
{
    qToBigEndian<qint64>(payloadSize, text.data());
    qToBigEndian<quint32>(quint32(payloadSize), text.data() + 8);
}

Header peek(QIODevice *device, qint64 *frameSize)
{
    if (device->bytesAvailable() < headerSize)
        return Header::Incomplete;
    const QByteArray head = device->peek(headerSize);
    if (head.size() < headerSize)
        return Header::Incomplete;
    const qint64 length = qFromBigEndian<qint64>(head.constData());
    const quint32 arrayLength = qFromBigEndian<quint32>(head.constData() + 8);
    // 0xffffffff is a null array, never a sound answer.
    if (length < 0 || arrayLength == 0xffffffffu || qint64(arrayLength) > maxPayload)
        return Header::Broken;
    if (length != qint64(arrayLength) && length != qint64(arrayLength) + 4)
        return Header::Broken;
    *frameSize = headerSize + qint64(arrayLength);
    return Header::Ready;
}

QByteArray beginPayload(QIODevice *device, qint64 frameSize)
{
    if (device->skip(headerSize) != headerSize)
        return QByteArray();
    // Room only: the pages are touched as the bytes come in.
    return QByteArray(int(frameSize - headerSize), Qt::Uninitialized);
}

bool readPayload(QIODevice *device, QByteArray &payload, qint64 *received)
{
    const qint64 wanted = payload.size() - *received;
    if (wanted > 0) {
        const qint64 got = device->read(payload.data() + *received, qMin(wanted, device->bytesAvailable()));
        if (got > 0)
            *received += got;
    }
    return *received == payload.size();
}

} // namespace fileStoreFrame

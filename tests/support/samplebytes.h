#pragma once

#include <QByteArray>

// `size` bytes of every value, in no period of three, so that each group of
// a Base64 text differs from its neighbours.
inline QByteArray sampleBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + 17) & 0xff);
    return bytes;
}

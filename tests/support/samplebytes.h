#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// `size` bytes of every value, in no period of three, so that each group of
// a Base64 text differs from its neighbours.
inline QByteArray sampleBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + 17) & 0xff);
    return bytes;
}

// A qCompress block of `content` whose first four bytes announce `announced`
// bytes instead of the true length.
inline QByteArray lyingBlock(const QByteArray &content, quint32 announced)
{
    QByteArray block = qCompress(content);
    block[0] = char(announced >> 24);
    block[1] = char((announced >> 16) & 0xff);
    block[2] = char((announced >> 8) & 0xff);
    block[3] = char(announced & 0xff);
    return block;
}

// `size` pseudo-random bytes, the same for the same seed; they do not
// compress, so a message of them keeps its size on the wire.
inline QByteArray noiseBytes(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &byte : bytes)
        byte = char(random.generate());
    return bytes;
}

// `size` pseudo-random small letters, the same for the same seed: a text
// that packs about as loosely as a person's, so that a part of it is
// never taken for markup repeated without end.
inline QByteArray noiseLetters(int size, quint32 seed)
{
    QByteArray letters(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &letter : letters)
        letter = char('a' + random.bounded(26));
    return letters;
}

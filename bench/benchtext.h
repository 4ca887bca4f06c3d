#pragma once

#include <QByteArray>

// A pseudo-random lower-case word of 4 to 12 letters; the same seed gives the
// same words, so every run of a benchmark reads the same data.
inline QByteArray benchWord(quint32 &seed)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    QByteArray text;
    const int length = 4 + int(seed % 9);
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        text += letters[(seed >> 16) % 26];
    }
    return text;
}

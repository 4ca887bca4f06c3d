#pragma once

#include <QByteArray>
#include <QtGlobal>

// The scrambler of texts kept inside the program. It holds a 64-bit key split
// into eight key parts; without a key it refuses to work.
class StringScrambler
{
public:
    StringScrambler();
    explicit StringScrambler(quint64 key);

    void setKey(quint64 key);
    bool hasKey() const { return !keyParts.isEmpty(); }
    quint64 key() const { return m_key; }

private:
    quint64 m_key = 0;
    QByteArray keyParts; // byte i is bits 8*i..8*i+7 of the key; empty until keyed
};

#include "formula/stringscrambler.h"

StringScrambler::StringScrambler() = default;

StringScrambler::StringScrambler(quint64 key)
{
    setKey(key);
}

void StringScrambler::setKey(quint64 key)
{
    m_key = key;
    keyParts.resize(8);
    for (int i = 0; i < 8; ++i)
        keyParts[i] = char((key >> (8 * i)) & 0xff);
}

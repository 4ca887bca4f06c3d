#pragma once

#include <QtGlobal>

namespace unicodeUtf8 {

// Reads one character and moves p past it. A byte below 0xC0 stands alone; a lead
// byte takes the continuation bytes that follow it. Overlong forms, surrogates and
// the two non-characters U+FFFE and U+FFFF read as U+FFFD.
inline quint32 read(const uchar *&p, const uchar *end)
{
    quint32 c = *p++;
    if (c < 0xC0)
        return c;
    c = c >= 0xFE ? 0 : c >= 0xFC ? c & 0x01 : c >= 0xF8 ? c & 0x03
        : c >= 0xF0 ? c & 0x07 : c >= 0xE0 ? c & 0x0F : c & 0x1F;
    while (p < end && (*p & 0xC0) == 0x80)
        c = (c << 6) + (*p++ & 0x3F);
    if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE)
        c = 0xFFFD;
    return c;
}

} // namespace unicodeUtf8

#include "network/base64bytes.h"

#include <array>
#include <cstring>

namespace base64Bytes {

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Per character its six bits, 0xff for any other character.
std::array<unsigned char, 256> decodeTable()
{
    std::array<unsigned char, 256> table;
    table.fill(0xff);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
    return table;
}

} // namespace

int encodedSize(int size)
{
    return (size + 2) / 3 * 4;
}

void encodeTo(const char *data, int size, char *out)
{
    // Two characters per twelve bits: one look-up for each half of a group.
    static const std::array<char, 8192> pairs = [] {
        std::array<char, 8192> table{};
        for (int i = 0; i < 4096; ++i) {
            table[2 * i] = alphabet[i >> 6];
            table[2 * i + 1] = alphabet[i & 0x3f];
        }
        return table;
    }();
    const auto *in = reinterpret_cast<const unsigned char *>(data);
    int i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned chunk = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8) | unsigned(in[i + 2]);
        std::memcpy(out, &pairs[2 * (chunk >> 12)], 2);
        std::memcpy(out + 2, &pairs[2 * (chunk & 0xfff)], 2);
        out += 4;
    }
    const int left = size - i;
    if (left == 0)
        return;
    unsigned chunk = unsigned(in[i]) << 16;
    if (left == 2)
        chunk |= unsigned(in[i + 1]) << 8;
    out[0] = alphabet[(chunk >> 18) & 0x3f];
    out[1] = alphabet[(chunk >> 12) & 0x3f];
    out[2] = left == 2 ? alphabet[(chunk >> 6) & 0x3f] : '=';
    out[3] = '=';
}

QByteArray decode(const char *text, int size)
{
    static const std::array<unsigned char, 256> table = decodeTable();
    const auto *in = reinterpret_cast<const unsigned char *>(text);
    QByteArray bytes(size / 4 * 3 + 3, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(bytes.data());
    int i = 0;
    // Whole groups of four alphabet characters; the first group holding any
    // other character (padding too) and all after it go the general way.
    for (; i + 4 <= size; i += 4) {
        const unsigned a = table[in[i]];
        const unsigned b = table[in[i + 1]];
        const unsigned c = table[in[i + 2]];
        const unsigned d = table[in[i + 3]];
        if ((a | b | c | d) & 0x80)
            break;
        const unsigned chunk = (a << 18) | (b << 12) | (c << 6) | d;
        out[0] = static_cast<unsigned char>(chunk >> 16);
        out[1] = static_cast<unsigned char>(chunk >> 8);
        out[2] = static_cast<unsigned char>(chunk);
        out += 3;
    }
    int written = int(out - reinterpret_cast<unsigned char *>(bytes.data()));
    bytes.truncate(written);
    if (i < size)
        bytes.append(QByteArray::fromBase64(QByteArray::fromRawData(text + i, size - i)));
    return bytes;
}

} // namespace base64Bytes

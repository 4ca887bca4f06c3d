#include "network/base64bytes.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace base64Bytes {

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Per character and position in its group of four, its six bits placed
// where they land in the three decoded bytes read as a little-endian word;
// any other character sets a bit above them.
struct DecodeTables
{
    quint32 at[4][256];
};

constexpr quint32 badCharacter = 0x01000000u;

DecodeTables decodeTables()
{
    DecodeTables tables;
    for (auto &position : tables.at)
        std::fill(std::begin(position), std::end(position), badCharacter);
    for (quint32 v = 0; v < 64; ++v) {
        const auto c = static_cast<unsigned char>(alphabet[v]);
        tables.at[0][c] = v << 2;
        tables.at[1][c] = (v >> 4) | ((v & 0x0f) << 12);
        tables.at[2][c] = ((v >> 2) << 8) | ((v & 0x03) << 22);
        tables.at[3][c] = v << 16;
    }
    return tables;
}

} // namespace

int encodedSize(int size)
{
    return (size + 2) / 3 * 4;
}

void encodeTo(const char *data, int size, char *out)
{
    // Each group of three is read before its four characters are written,
    // which lets encodeInPlace run over one buffer.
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

int decodeTo(const char *text, int size, char *out)
{
    static const DecodeTables tables = decodeTables();
    const auto *in = reinterpret_cast<const unsigned char *>(text);
    char *const begin = out;
    int i = 0;
    // Whole groups of four alphabet characters; the first group holding any
    // other character (padding too) and all after it go the general way,
    // which starts there with nothing pending. Each group is read before its
    // word is written, so `out` may trail `text` in the same buffer.
    for (; i + 4 <= size; i += 4) {
        const quint32 word = tables.at[0][in[i]] | tables.at[1][in[i + 1]] | tables.at[2][in[i + 2]]
                             | tables.at[3][in[i + 3]];
        if (word & badCharacter)
            break;
        const quint32 little = qToLittleEndian(word);
        std::memcpy(out, &little, 4);
        out += 3;
    }
    if (i < size) {
        const QByteArray rest = QByteArray::fromBase64(QByteArray::fromRawData(text + i, size - i));
        std::memmove(out, rest.constData(), size_t(rest.size()));
        out += rest.size();
    }
    return int(out - begin);
}

QByteArray decode(const char *text, int size)
{
    // One spare byte: each group writes a whole word.
    QByteArray bytes(size / 4 * 3 + 4, Qt::Uninitialized);
    bytes.truncate(decodeTo(text, size, bytes.data()));
    return bytes;
}

void encodeInPlace(char *buffer, int size)
{
    // The bytes end where the text ends; group g is read from 3g past the
    // start of the bytes and written at 4g, never ahead of what is unread.
    const int encoded = encodedSize(size);
    encodeTo(buffer + encoded - size, size, buffer);
}

} // namespace base64Bytes

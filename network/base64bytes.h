#pragma once

#include <QByteArray>

// Base64 of whole files, written and read in place: the same text as
// QByteArray::toBase64 and the same bytes as QByteArray::fromBase64 with the
// default options, without a second copy of a large content.
namespace base64Bytes {

// The encoded size of `size` bytes, with padding.
int encodedSize(int size);

// Writes the encoding of `size` bytes at `data` to `out`, which has room for
// encodedSize(size) characters.
void encodeTo(const char *data, int size, char *out);

// Encodes the `size` bytes at the end of `buffer`, which holds
// encodedSize(size) bytes, so that the text fills the whole buffer.
void encodeInPlace(char *buffer, int size);

// The bytes of a Base64 text; characters outside the alphabet are skipped.
QByteArray decode(const char *text, int size);
// The same bytes written to `out`, which has room for size / 4 * 3 + 1 bytes
// and may be the start of the text's own buffer; their count.
int decodeTo(const char *text, int size, char *out);

} // namespace base64Bytes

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

// The bytes of a Base64 text; characters outside the alphabet are skipped.
QByteArray decode(const char *text, int size);

} // namespace base64Bytes

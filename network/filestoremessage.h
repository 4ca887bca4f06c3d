#pragma once

#include <QByteArray>
#include <QJsonObject>

class QIODevice;

// The JSON texts of the file store whose "cont64" holds a whole file in
// Base64: built and read without turning the file's text into a QString.
namespace fileStoreMessage {

// The compact JSON of `fields` with "cont64" set to the content in Base64.
// `headroom` bytes of room come first (for a frame's header).
QByteArray build(const QJsonObject &fields, const QByteArray &content, int headroom = 0);
// The same with the rest of `file` as the content, read straight into the
// text; empty when it cannot be read whole or is larger than maxContent.
QByteArray build(const QJsonObject &fields, QIODevice *file, int headroom = 0);
// The text of `fields` with "cont64" around its Base64: what comes before
// it and what after.
void around(const QJsonObject &fields, QByteArray *head, QByteArray *tail);
// The largest content whose message, its Base64 and a little text, still
// fits in one byte array.
constexpr qint64 maxContent = (qint64(2147483647) - (qint64(1) << 20)) / 4 * 3;

// The members besides the content are a few ids and names. The JSON parser,
// whose tree takes many times its text, sees no more than this much: the
// content is found in the text and decoded there.
constexpr int maxFields = 1 << 20;

// The fields of a JSON object text and the decoded "cont64" (hasContent false
// when it has none). False when the text is no JSON object, or when its
// members besides a plain "cont64" (Base64, its slashes escaped or not) pass
// maxFields.
bool read(const QByteArray &json, QJsonObject *fields, QByteArray *content, bool *hasContent);
// The same, the content decoded over the text's own bytes: `json` is used up.
bool readInPlace(QByteArray &json, QJsonObject *fields, QByteArray *content, bool *hasContent);

} // namespace fileStoreMessage

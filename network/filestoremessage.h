#pragma once

#include <QByteArray>
#include <QJsonObject>

// The JSON texts of the file store whose "cont64" holds a whole file in
// Base64: built and read without turning the file's text into a QString.
namespace fileStoreMessage {

// The compact JSON of `fields` with "cont64" set to the content in Base64.
// `headroom` bytes of room come first (for a frame's header).
QByteArray build(const QJsonObject &fields, const QByteArray &content, int headroom = 0);

// The fields of a JSON object text and the decoded "cont64" (hasContent false
// when it has none). False when the text is no JSON object.
bool read(const QByteArray &json, QJsonObject *fields, QByteArray *content, bool *hasContent);

} // namespace fileStoreMessage

#include "network/filestoremessage.h"

#include "network/base64bytes.h"

#include <QIODevice>
#include <QJsonDocument>

#include <algorithm>
#include <cstring>

namespace fileStoreMessage {

namespace {
const QByteArray contentKey = QByteArrayLiteral("cont64");

int skipSpace(const QByteArray &text, int at)
{
    while (at < text.size() && (text.at(at) == ' ' || text.at(at) == '\t' || text.at(at) == '\n'
                                || text.at(at) == '\r'))
        ++at;
    return at;
}

// The end (after the closing quote) of the string starting at `at`; -1 when
// there is none. Sets `escaped` when it holds an escape.
int stringEnd(const QByteArray &text, int at, bool *escaped)
{
    if (at >= text.size() || text.at(at) != '"')
        return -1;
    *escaped = false;
    // A long value (the content) is searched for its quote at memory speed.
    const char *begin = text.constData() + at + 1;
    const char *stop = text.constData() + text.size();
    const auto *quote = static_cast<const char *>(std::memchr(begin, '"', size_t(stop - begin)));
    if (quote && !std::memchr(begin, '\\', size_t(quote - begin)))
        return int(quote - text.constData()) + 1;
    for (int i = at + 1; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\\') {
            *escaped = true;
            ++i;
        } else if (c == '"') {
            return i + 1;
        }
    }
    return -1;
}

// Whether every escape between `start` and `end` is an escaped slash, which
// the Base64 decoding reads as the slash alone (it skips the backslash).
bool onlySlashEscapes(const QByteArray &text, int start, int end)
{
    for (int i = start; i < end; ++i) {
        if (text.at(i) != '\\')
            continue;
        if (i + 1 >= end || text.at(i + 1) != '/')
            return false;
        ++i;
    }
    return true;
}

// The span of the top-level "cont64" string value (without its quotes) in an
// object of string members; false when the text is not such an object or the
// value holds escapes other than of slashes (then the whole text is parsed
// the slow way).
bool contentSpan(const QByteArray &text, int *start, int *end)
{
    int at = skipSpace(text, 0);
    if (at >= text.size() || text.at(at) != '{')
        return false;
    at = skipSpace(text, at + 1);
    bool found = false;
    while (at < text.size() && text.at(at) != '}') {
        bool keyEscaped = false;
        const int keyEnd = stringEnd(text, at, &keyEscaped);
        if (keyEnd < 0)
            return false;
        const bool isContent = !keyEscaped && text.mid(at + 1, keyEnd - at - 2) == contentKey;
        at = skipSpace(text, keyEnd);
        if (at >= text.size() || text.at(at) != ':')
            return false;
        at = skipSpace(text, at + 1);
        bool valueEscaped = false;
        const int valueEnd = stringEnd(text, at, &valueEscaped);
        if (valueEnd < 0)
            return false;
        if (isContent) {
            if (found || (valueEscaped && !onlySlashEscapes(text, at + 1, valueEnd - 1)))
                return false;
            found = true;
            *start = at + 1;
            *end = valueEnd - 1;
        }
        at = skipSpace(text, valueEnd);
        if (at < text.size() && text.at(at) == ',')
            at = skipSpace(text, at + 1);
    }
    return found && at < text.size();
}

// The members of the text but its content, which lies between `start` and `end`.
bool readFields(const QByteArray &json, int start, int end, QJsonObject *fields)
{
    if (json.size() - (end - start) > maxFields)
        return false;
    QByteArray rest;
    rest.reserve(json.size() - (end - start));
    rest.append(json.constData(), start);
    rest.append(json.constData() + end, json.size() - end);
    const QJsonDocument document = QJsonDocument::fromJson(rest);
    if (!document.isObject())
        return false;
    *fields = document.object();
    fields->remove(QString::fromLatin1(contentKey));
    return true;
}

// A text read by the JSON parser alone.
bool readWhole(const QByteArray &json, QJsonObject *fields, QByteArray *content, bool *hasContent)
{
    if (json.size() > maxFields)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return false;
    *fields = document.object();
    *hasContent = fields->contains(QString::fromLatin1(contentKey));
    *content = *hasContent
                   ? QByteArray::fromBase64(fields->value(QString::fromLatin1(contentKey)).toString().toLatin1())
                   : QByteArray();
    fields->remove(QString::fromLatin1(contentKey));
    return true;
}

// The text of `fields` with room for `contentSize` bytes of Base64 in
// "cont64"; `*at` is where the encoding goes.
QByteArray withRoom(const QJsonObject &fields, int contentSize, int headroom, int *at)
{
    QByteArray head;
    QByteArray tail;
    around(fields, &head, &tail);
    const int encoded = base64Bytes::encodedSize(contentSize);
    QByteArray text(headroom + head.size() + encoded + tail.size(), Qt::Uninitialized);
    char *out = text.data();
    std::fill(out, out + headroom, '\0');
    std::copy(head.constBegin(), head.constEnd(), out + headroom);
    std::copy(tail.constBegin(), tail.constEnd(), out + headroom + head.size() + encoded);
    *at = headroom + head.size();
    return text;
}
} // namespace

void around(const QJsonObject &fields, QByteArray *head, QByteArray *tail)
{
    QJsonObject withPlace = fields;
    withPlace.insert(QString::fromLatin1(contentKey), QString());
    const QByteArray json = QJsonDocument(withPlace).toJson(QJsonDocument::Compact);
    // Every quote inside a value is escaped, so the member is found only as itself.
    const QByteArray place = QByteArrayLiteral("\"cont64\":\"\"");
    const int at = json.indexOf(place) + place.size() - 1;
    *head = json.left(at);
    *tail = json.mid(at);
}

QByteArray build(const QJsonObject &fields, const QByteArray &content, int headroom)
{
    int at = 0;
    QByteArray text = withRoom(fields, content.size(), headroom, &at);
    base64Bytes::encodeTo(content.constData(), content.size(), text.data() + at);
    return text;
}

QByteArray build(const QJsonObject &fields, QIODevice *file, int headroom)
{
    const qint64 size = file->size() - file->pos();
    if (size < 0 || size > maxContent)
        return QByteArray();
    int at = 0;
    QByteArray text = withRoom(fields, int(size), headroom, &at);
    // The file is read into the end of its text's place and encoded over itself.
    char *place = text.data() + at;
    char *bytes = place + base64Bytes::encodedSize(int(size)) - size;
    qint64 got = 0;
    while (got < size) {
        const qint64 read = file->read(bytes + got, size - got);
        if (read <= 0)
            return QByteArray();
        got += read;
    }
    base64Bytes::encodeInPlace(place, int(size));
    return text;
}

bool read(const QByteArray &json, QJsonObject *fields, QByteArray *content, bool *hasContent)
{
    int start = 0;
    int end = 0;
    if (contentSpan(json, &start, &end)) {
        if (!readFields(json, start, end, fields))
            return false;
        *content = base64Bytes::decode(json.constData() + start, end - start);
        *hasContent = true;
        return true;
    }
    return readWhole(json, fields, content, hasContent);
}

bool readInPlace(QByteArray &json, QJsonObject *fields, QByteArray *content, bool *hasContent)
{
    int start = 0;
    int end = 0;
    if (!contentSpan(json, &start, &end))
        return readWhole(json, fields, content, hasContent);
    if (!readFields(json, start, end, fields))
        return false;
    // The bytes are written from the text's first byte on, behind what is still to be read.
    char *text = json.data();
    json.truncate(base64Bytes::decodeTo(text + start, end - start, text));
    *content = std::move(json);
    json = QByteArray();
    *hasContent = true;
    return true;
}

} // namespace fileStoreMessage

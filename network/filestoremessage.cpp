#include "network/filestoremessage.h"

#include "network/base64bytes.h"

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

// The span of the top-level "cont64" string value (without its quotes) in an
// object of string members; false when the text is not such an object or the
// value holds escapes (then the whole text is parsed the slow way).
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
            if (valueEscaped || found)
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
} // namespace

QByteArray build(const QJsonObject &fields, const QByteArray &content, int headroom)
{
    QJsonObject withPlace = fields;
    withPlace.insert(QString::fromLatin1(contentKey), QString());
    QByteArray json = QJsonDocument(withPlace).toJson(QJsonDocument::Compact);
    // Every quote inside a value is escaped, so the member is found only as itself.
    const QByteArray place = QByteArrayLiteral("\"cont64\":\"\"");
    const int at = json.indexOf(place);
    // The content is encoded straight into its place in the text.
    const int head = at + place.size() - 1;
    const int tail = json.size() - head;
    const int encoded = base64Bytes::encodedSize(content.size());
    QByteArray text(headroom + head + encoded + tail, Qt::Uninitialized);
    char *out = text.data();
    std::fill(out, out + headroom, '\0');
    std::copy(json.constData(), json.constData() + head, out + headroom);
    base64Bytes::encodeTo(content.constData(), content.size(), out + headroom + head);
    std::copy(json.constData() + head, json.constData() + json.size(), out + headroom + head + encoded);
    return text;
}

bool read(const QByteArray &json, QJsonObject *fields, QByteArray *content, bool *hasContent)
{
    int start = 0;
    int end = 0;
    if (contentSpan(json, &start, &end)) {
        QByteArray rest;
        rest.reserve(json.size() - (end - start));
        rest.append(json.constData(), start);
        rest.append(json.constData() + end, json.size() - end);
        const QJsonDocument document = QJsonDocument::fromJson(rest);
        if (!document.isObject())
            return false;
        *fields = document.object();
        fields->remove(QString::fromLatin1(contentKey));
        *content = base64Bytes::decode(json.constData() + start, end - start);
        *hasContent = true;
        return true;
    }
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

} // namespace fileStoreMessage

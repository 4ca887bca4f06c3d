#include "documents/outlook/mailbody.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// The text with every piece from a "<" to the next ">" removed.
QString withoutTags(QString text)
{
    for (;;) {
        const int open = text.indexOf(QLatin1Char('<'));
        const int close = open < 0 ? -1 : text.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            return text;
        text.remove(open, close - open + 1);
    }
}

// A value as RTF text, which is ASCII: the backslash and the braces
// escaped, line breaks and tabs as control words (a bare one is ignored),
// every other character as \uN? with N its signed 16-bit UTF-16 unit and
// "?" the fallback of readers without Unicode; a character outside the BMP
// is thus its two surrogates.
QString rtfText(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const ushort unit = value.at(i).unicode();
        if (unit == '\\' || unit == '{' || unit == '}') {
            text += QLatin1Char('\\');
            text += QChar(unit);
        } else if (unit == '\r' || unit == '\n') {
            if (unit == '\r' && i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n'))
                ++i;
            text += QLatin1String("\\line ");
        } else if (unit == '\t') {
            text += QLatin1String("\\tab ");
        } else if (unit < 0x80) {
            text += QChar(unit);
        } else {
            text += QStringLiteral("\\u%1?").arg(static_cast<short>(unit));
        }
    }
    return text;
}

} // namespace

QString mailBody::member(int bodyFormat)
{
    switch (bodyFormat) {
    case html: return QStringLiteral("HTMLBody");
    case rich: return QStringLiteral("RTFBody");
    default: return QStringLiteral("Body");
    }
}

QString mailBody::escaped(const QString &value, int bodyFormat)
{
    switch (bodyFormat) {
    case html: return value.toHtmlEscaped();
    case rich: return rtfText(value);
    default: return value;
    }
}

QString mailBody::repairMarkers(const QString &body, const std::function<bool(const QString &)> &known)
{
    QString text = body;
    int from = 0;
    for (;;) {
        const int open = text.indexOf(QLatin1Char('['), from);
        const int close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            return text;
        const QString marker = text.mid(open, close - open + 1);
        const QString cleaned = withoutTags(marker);
        if (cleaned == marker) {
            from = close + 1;
            continue;
        }
        if (known && known(cleaned))
            text.replace(open, marker.size(), cleaned);
        // Not a marker: a later "[" before that "]" may still open one.
        from = open + 1;
    }
}

QString mailBody::replaceMarkers(const QString &text, const QHash<QString, QString> &values)
{
    if (values.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    int done = 0; // text before this is in the result
    int close = -1;
    for (int open = text.indexOf(QLatin1Char('[')); open >= 0; open = text.indexOf(QLatin1Char('['), open + 1)) {
        if (open < done)
            continue;
        if (close <= open)
            close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        const auto value = values.constFind(text.mid(open, close - open + 1));
        if (value == values.constEnd())
            continue;
        result += text.midRef(done, open - done);
        result += value.value();
        done = close + 1;
    }
    result += text.midRef(done);
    return result;
}

QString mailBody::pictureTag(const QString &fileName, const QSize &size)
{
    const QString name = fileName.toHtmlEscaped();
    if (!size.isValid())
        return QStringLiteral("<img src=\"cid:%1\">").arg(name);
    return QStringLiteral("<img src=\"cid:%1\" width=%2 height=%3>")
        .arg(name, QString::number(size.width()), QString::number(size.height()));
}

bool mailBody::isPicture(const QString &path)
{
    static const QStringList suffixes{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("bmp")};
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && suffixes.contains(file.suffix().toLower());
}

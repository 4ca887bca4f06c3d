#include "core/enums.h"

#include <QTextCodec>

static bool hasBase64Shape(const QString &text)
{
    if (text.size() <= 3 || text.size() % 4 != 0)
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')
                        || (u >= '0' && u <= '9') || u == '+' || u == '/' || u == '=';
        if (!ok)
            return false;
    }
    return true;
}

static QByteArray decodeBase64Bytes(const QString &text)
{
    QByteArray bytes = QByteArray::fromBase64(text.toUtf8());
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

QString Enums::fromBase64(const QString &text)
{
    return QString::fromUtf8(decodeBase64Bytes(text));
}

// Plain words of four letters ("Note", "Name") have the shape of Base64; a
// text counts as Base64 only when its bytes also read as valid UTF-8 without
// control characters other than tab, CR and LF.
bool Enums::isBase64(const QString &text)
{
    if (!hasBase64Shape(text))
        return false;
    const QByteArray bytes = decodeBase64Bytes(text);
    if (bytes.isEmpty())
        return false;
    QTextCodec::ConverterState state;
    const QString decoded = QTextCodec::codecForName("UTF-8")->toUnicode(
        bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return false;
    for (const QChar c : decoded) {
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\t')
            && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            return false;
    }
    return true;
}

QString Enums::decodeIfBase64(const QString &text)
{
    return isBase64(text) ? fromBase64(text) : text;
}

#include "barcode/interleaved2of5.h"

Interleaved2of5::Interleaved2of5(const QString &text, QObject *parent)
    : BarcodeCommon(text, parent)
{
    digitPatterns = QStringList{"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
}

QString Interleaved2of5::encode()
{
    if (m_text.size() % 2 == 1)
        m_text.prepend(QLatin1Char('0'));
    if (!isNumber(m_text))
        return QString();
    // A sign or surrounding blanks pass the number test but have no pattern of their own.
    for (const QChar c : qAsConst(m_text)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    }

    QString modules = QStringLiteral("1010");
    for (int i = 0; i < m_text.size(); i += 2)
        modules += encodePair(m_text.at(i), m_text.at(i + 1));
    modules += QStringLiteral("1101");
    return modules;
}

// The first digit of a pair gives the five bars, the second the five spaces between them.
QString Interleaved2of5::encodePair(QChar bars, QChar spaces) const
{
    const QString &barPattern = digitPatterns.at(bars.unicode() - '0');
    const QString &spacePattern = digitPatterns.at(spaces.unicode() - '0');
    QString modules;
    for (int e = 0; e < 5; ++e) {
        modules += barPattern.at(e) == QLatin1Char('W') ? QStringLiteral("11") : QStringLiteral("1");
        modules += spacePattern.at(e) == QLatin1Char('W') ? QStringLiteral("00") : QStringLiteral("0");
    }
    return modules;
}

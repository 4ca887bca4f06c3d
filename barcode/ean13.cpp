/*
 * Turns a digit string into a row of 113 modules, 1 for a bar and 0 for a space, and paints it
 * with the digits underneath. The constructor fills the code tables before it calls encode, which
 * leaves the modules and the three digit groups in members. paint works from those members alone,
 * so a new text has to go through encode first; draw does both.
 */
#include "barcode/ean13.h"

#include <QFont>
#include <QPainter>
#include <QPaintDevice>

namespace {

const int symbolModules = 113;
const QLatin1String quietZone("000000000");
const QLatin1String edgeGuard("101");
const QLatin1String centreGuard("01010");

} // namespace

Ean13::Ean13(const QString &digits)
{
    // Each R code is the L code with 0 and 1 exchanged, and each G code is the R code reversed.
    codesL = QStringList{"0001101", "0011001", "0010011", "0111101", "0100011",
                         "0110001", "0101111", "0111011", "0110111", "0001011"};
    codesG = QStringList{"0100111", "0110011", "0011011", "0100001", "0011101",
                         "0111001", "0000101", "0010001", "0001001", "0010111"};
    codesR = QStringList{"1110010", "1100110", "1101100", "1000010", "1011100",
                         "1001110", "1010000", "1000100", "1001000", "1110100"};
    parityPatterns = QStringList{"000000", "001011", "001101", "001110", "010011",
                                 "011001", "011100", "010101", "010110", "011010"};
    encode(digits);
}

// A non-digit counts as 0, so the result can index the ten-entry tables.
int Ean13::digitOf(QChar c)
{
    const int d = c.digitValue();
    return d >= 0 && d <= 9 ? d : 0;
}

void Ean13::encode(const QString &digits)
{
    if (digits.isEmpty())
        return;
    m_code = digits.left(13);

    // Weights alternate 1, 3 from the left: 400638133393 sums to 89 and gives check digit 1. The
    // outer % 10 maps 10 to 0.
    int sum = 0;
    for (int i = 0; i < m_code.size(); ++i)
        sum += digitOf(m_code.at(i)) * (i % 2 == 0 ? 1 : 3);
    m_checkDigit = (10 - sum % 10) % 10;
    m_code += QString::number(m_checkDigit);

    // The first digit has no bars of its own; it picks L or G codes for the next six: 4 gives
    // 010011, so L G L L G G.
    parity = parityPatterns.at(digitOf(m_code.at(0)));
    QString left;
    const QString leftDigits = m_code.mid(1, 6);
    for (int i = 0; i < leftDigits.size(); ++i) {
        const QStringList &codes = parity.at(i) == QLatin1Char('1') ? codesG : codesL;
        left += encodeDigits(leftDigits.mid(i, 1), codes);
    }
    modules = quietZone + edgeGuard + left + centreGuard + encodeDigits(m_code.mid(7, 6), codesR)
              + edgeGuard + quietZone;

    firstDigit = m_code.left(1);
    leftGroup = m_code.mid(1, 6);
    rightGroup = m_code.mid(7, 6);
}

QString Ean13::encodeDigits(const QString &digits, const QStringList &codes) const
{
    QString result;
    for (const QChar c : digits)
        result += codes.at(digitOf(c));
    return result;
}

void Ean13::paint(const QRectF &rect, QPainter *painter, bool antialias)
{
    if (modules.isEmpty()) {
        painter->end();
        return;
    }
    const int w = int(rect.width());
    const int h = int(rect.height());
    painter->save();
    painter->setViewport(int(rect.x()), int(rect.y()), w, h);
    painter->setWindow(0, 0, w, h);
    painter->fillRect(QRect(0, 0, w, h), Qt::white);

    const double m = rect.width() / symbolModules;
    const double height = rect.height();
    // Ratio to the nominal width in device pixels: 37.29 mm at 96 dpi is about 141, so a rect 282
    // wide doubles the font to 16 points.
    const double scale = rect.width() / (nominalWidth * painter->device()->logicalDpiX() / 25.4);

    painter->setRenderHint(QPainter::Antialiasing, antialias);
    painter->setRenderHint(QPainter::TextAntialiasing, antialias);
    QFont font(QStringLiteral("arial"));
    font.setPointSizeF(nominalFontSize * scale);
    // The render hint alone leaves glyphs smoothed.
    if (!antialias)
        font.setStyleStrategy(QFont::NoAntialias);
    painter->setFont(font);
    painter->setPen(QPen(Qt::black));
    painter->setBrush(QBrush(Qt::black));

    auto textBox = [painter](const QString &text) {
        return painter->boundingRect(QRectF(), Qt::AlignLeft | Qt::AlignTop, text);
    };
    const double digitHeight = textBox(modules.left(1)).height();

    // Digit modules stop above the digits; the guard bars run down to the bottom.
    painter->save();
    // An outline would widen the bars.
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < symbolModules; ++i) {
        if (i < modules.size() && modules.at(i) == QLatin1Char('1')) {
            // In a full symbol the long bars are the guards at 9, 11, 55, 57, 101 and 103. Modules
            // 12, 54 and 58 are spaces, so it makes no difference on which side of the ranges they
            // fall.
            const bool digitModule = (i >= 13 && i <= 54) || (i >= 58 && i <= 100);
            painter->drawRect(QRectF(0, 0, m, digitModule ? height - digitHeight : height));
        }
        painter->translate(m, 0);
    }
    painter->restore();

    const QRectF first = textBox(firstDigit);
    painter->translate(8 * m, height - first.height());
    painter->drawText(QRectF(-first.width(), 0, first.width(), first.height()),
                      Qt::AlignRight | Qt::AlignTop, firstDigit);
    auto drawCentred = [painter, &textBox](const QString &text) {
        const QRectF box = textBox(text);
        painter->drawText(QRectF(-box.width() / 2, 0, box.width(), box.height()),
                          Qt::AlignHCenter | Qt::AlignTop, text);
    };
    // Offsets add up: 8 + 25 = 33 and 33 + 47 = 80 are the middles of the left digits (12 to 54)
    // and the right digits (59 to 101).
    painter->translate(25 * m, 0);
    drawCentred(leftGroup);
    painter->translate(47 * m, 0);
    drawCentred(rightGroup);

    painter->restore();
    painter->end();
}

void Ean13::draw(const QRectF &rect, QPainter *painter, bool antialias, const QString &digits)
{
    encode(digits);
    paint(rect, painter, antialias);
}

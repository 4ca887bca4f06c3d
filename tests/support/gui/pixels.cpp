/*
 * Renders widgets and text into images and compares them pixel by pixel, so that tests can check
 * what was really painted. Images are brought to one format and scale first; the comparisons then
 * report either where two images differ or by how much.
 */
#include "tests/support/gui/pixels.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

namespace Pixels {

QImage grab(QWidget *widget)
{
    QPixmap pixmap = widget->grab();
    // Without this, a grab on a scaled screen would keep its ratio and later drawing or measuring
    // would not be in plain pixels.
    pixmap.setDevicePixelRatio(1);
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QColor blended(const QColor &over, const QColor &base)
{
    const double alpha = over.alphaF();
    // For example, 200 over 100 at alpha 0.2 gives 40 + 80 = 120.
    const auto mix = [alpha](int top, int bottom) { return qRound(top * alpha + bottom * (1.0 - alpha)); };
    return QColor(mix(over.red(), base.red()), mix(over.green(), base.green()), mix(over.blue(), base.blue()));
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    // Alpha is not compared.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QRect differenceBounds(const QImage &a, const QImage &b)
{
    QRect found;
    // Images of different sizes count as different throughout.
    if (a.size() != b.size())
        return a.rect() | b.rect();
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

int differingPixels(const QImage &a, const QImage &b, int tolerance)
{
    if (a.size() != b.size())
        return qMax(a.width() * a.height(), b.width() * b.height());
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += !near(a.pixelColor(x, y), b.pixelColor(x, y), tolerance);
    }
    return count;
}

QImage drawnText(const QFont &font, const QString &text, const QColor &colour)
{
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, 3 * metrics.height(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    // The painter must release the image before it is returned.
    painter.end();
    return image;
}

} // namespace Pixels

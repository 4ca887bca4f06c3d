#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QFont;
class QString;
class QWidget;

// Pixel checks of widgets rendered offscreen.
namespace Pixels {

// The widget rendered into an image of its own size (device pixel ratio 1).
QImage grab(QWidget *widget);
// `over` painted on `base` by source-over blending; the result is opaque.
QColor blended(const QColor &over, const QColor &base);
// Each channel within `tolerance` of the other colour's.
bool near(const QColor &a, const QColor &b, int tolerance = 2);
// The smallest rectangle of `area` holding every pixel that satisfies `test`;
// a null rectangle when none does.
template <class Test>
QRect boundsOf(const QImage &image, const QRect &area, Test test)
{
    QRect found;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (test(image.pixelColor(x, y)))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}
// The pixels that differ between two images of one size.
QRect differenceBounds(const QImage &a, const QImage &b);
// How many pixels of two images of one size are not `near` each other.
int differingPixels(const QImage &a, const QImage &b, int tolerance);
// The text drawn in one line on white, with room around it: what a label
// showing it whole leaves, to compare with a grab.
QImage drawnText(const QFont &font, const QString &text, const QColor &colour);

} // namespace Pixels

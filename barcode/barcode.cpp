/*
 * Draws a barcode by having the symbology's encoder turn the text into a module string and
 * painting that string as vertical bars. render runs the whole path and keeps the modules, the
 * text as the encoder left it and the picture in members. drawBars paints whatever modules the
 * last render stored, so on its own it gives a null image until a render has produced some.
 */
#include "barcode/barcode.h"

#include "barcode/code128.h"
#include "barcode/interleaved2of5.h"

#include <cstring>

namespace {

BarcodeCommon *makeEncoder(int symbology, const QString &text)
{
    switch (symbology) {
    case Barcode::BC_Interleaved2of5:
        return new Interleaved2of5(text);
    case Barcode::BC_Code128:
        return new Code128(text, Code128::Automatic);
    case Barcode::BC_Code128A:
        return new Code128(text, Code128::SetA);
    case Barcode::BC_Code128B:
        return new Code128(text, Code128::SetB);
    case Barcode::BC_Code128C:
        return new Code128(text, Code128::SetC);
    // An unknown symbology has no encoder, which render answers with a null image.
    default:
        return nullptr;
    }
}

} // namespace

Barcode::Barcode(int symbology, const QString &text, int width, int height, const QColor &foreground,
                 const QColor &background)
    : QObject(nullptr), symbology(symbology), m_text(text), width(width), height(height),
      foreground(foreground), background(background)
{
}

Barcode::~Barcode() = default;

QImage Barcode::render()
{
    if (m_text.trimmed().isEmpty() || symbology == BC_None)
        return QImage();
    // A size no image can have is refused before anything is encoded.
    if (!isDrawableSize(width, height))
        return QImage();
    modules.clear();
    encoder.reset(makeEncoder(symbology, m_text));
    if (!encoder) {
        picture = QImage();
        return QImage();
    }
    modules = encoder->encode();
    m_text = encoder->text();
    picture = drawBars();
    return picture.copy();
}

// Both limits apply together: 32767 by 8192 is 268427264 pixels and passes, while 32767 by 8193 is
// 268460031 and exceeds maxPixels.
bool Barcode::isDrawableSize(int width, int height)
{
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide
           && qint64(width) * height <= maxPixels;
}

QImage Barcode::drawBars()
{
    if (modules.isEmpty() || !isDrawableSize(width, height))
        return QImage();

    QImage image(width, height, QImage::Format_Mono);
    // Out of memory: there is no picture to paint into.
    if (image.isNull())
        return QImage();
    // The mono format stores one bit per pixel as an index into this table: 0 is background, 1 is
    // foreground.
    image.setColorTable({background.rgba(), foreground.rgba()});
    image.fill(0);

    const int n = modules.size();
    // Each module gets the same whole number of pixels, which keeps the bar proportions exact.
    // With 90 modules in 200 pixels a module is 2 wide, and the 20 left over put the first bar at
    // 10.
    const int w = width / n;
    const int offset = (width % n) / 2;
    // Too many modules for the width: the picture stays blank.
    if (w < 1)
        return image;

    // Bars run over the full height, so one scan line serves every row.
    for (int i = 0; i < n; ++i) {
        if (modules.at(i) != QLatin1Char('1'))
            continue;
        for (int x = offset + i * w; x < offset + (i + 1) * w; ++x)
            image.setPixel(x, 0, 1);
    }
    for (int y = 1; y < height; ++y)
        std::memcpy(image.scanLine(y), image.constScanLine(0), size_t(image.bytesPerLine()));
    return image;
}

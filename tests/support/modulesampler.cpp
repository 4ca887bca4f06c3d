/*
 * Turns one image row into a string of ones and zeros, empty for a null image, a row outside it or
 * no modules.
 */
#include "tests/support/modulesampler.h"

QString ModuleSampler::modulesOfRow(const QImage &image, int y, int modules)
{
    QString result;
    if (image.isNull() || modules <= 0 || y < 0 || y >= image.height())
        return result;
    for (int i = 0; i < modules; ++i) {
        // With 10 modules on 25 pixels, module 3 is read at 3.5 * 25 / 10 = 8.75, so at x = 8.
        const int x = int((i + 0.5) * image.width() / modules);
        result += qGray(image.pixel(x, y)) < 128 ? QLatin1Char('1') : QLatin1Char('0');
    }
    return result;
}

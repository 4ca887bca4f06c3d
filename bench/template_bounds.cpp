// Template markers with widths and sizes no document can hold, beside the plain Qt
// operation each one stands for: zero padding through QString::rightJustified (and
// Qt's own "%1" zero padding, which the padding used to go through), barcodes
// through the allocation of a two-colour QImage of the same size.

#include "formula/templateimages.h"
#include "formula/textfunc.h"
#include "barcode/barcode.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <functional>

namespace {

volatile qint64 sink = 0;

// Milliseconds per call, the best of three runs of the given number of calls.
double timeOf(int calls, const std::function<void()> &work)
{
    double best = -1;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < calls; ++i)
            work();
        const double ms = timer.nsecsElapsed() / 1e6 / calls;
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

void line(const char *name, double ours, double reference)
{
    std::printf("%-34s %10.4f %12.4f %9.3f\n", name, ours, reference,
                reference > 0 ? ours / reference : 0.0);
}

void pad(const char *name, int width, int calls, bool qtArg)
{
    const double ours = timeOf(calls, [width] { sink += TextFunc::padNumber("42", width).size(); });
    const double reference = timeOf(calls, [width, qtArg] {
        sink += qtArg ? QStringLiteral("%1").arg(42, width, 10, QLatin1Char('0')).size()
                      : QStringLiteral("42").rightJustified(width, QLatin1Char('0')).size();
    });
    line(name, ours, reference);
}

void barcode(const char *name, int width, int height, int calls)
{
    const double ours = timeOf(calls, [=] {
        Barcode code(Barcode::BC_Code128, QStringLiteral("A/B 12345"), width, height, Qt::black,
                     Qt::white);
        sink += code.render().height();
    });
    const double reference = timeOf(calls, [=] {
        QImage image(width, height, QImage::Format_Mono);
        if (!image.isNull())
            image.fill(0);
        sink += image.height();
    });
    line(name, ours, reference);
}

void templatePicture(const char *name, int height, int calls)
{
    const double ours = timeOf(calls, [=] {
        sink += TemplateImages::code128Picture(QStringLiteral("A/B 12345"), height).height();
    });
    const double reference = timeOf(calls, [=] {
        QImage image(250, height, QImage::Format_Mono);
        if (!image.isNull())
            image.fill(0);
        sink += image.height();
    });
    line(name, ours, reference);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::printf("%-34s %10s %12s %9s\n", "case", "ours_ms", "reference_ms", "ratio");
    pad("pad 10000 / rightJustified", 10000, 2000, false);
    pad("pad 10000 / Qt %1 padding", 10000, 200, true);
    pad("pad 100000 refused / Qt %1", 100000, 3, true);
    pad("pad 1000000 refused / rightJust.", 1000000, 20, false);
    barcode("code128 250x80 / QImage", 250, 80, 2000);
    barcode("code128 250x32767 / QImage", 250, 32767, 50);
    barcode("code128 250x2e9 refused / QImage", 250, 2000000000, 2000);
    barcode("code128 32768x10 refused / QImage", 32768, 10, 2000);
    templatePicture("template 250x2e9 refused / QImage", 2000000000, 2000);

    // No reference: a 2,000,000,000-character string would need 4 GB.
    const double huge = timeOf(20, [] { sink += TextFunc::padNumber("42", 2000000000).size(); });
    std::printf("%-34s %10.4f %12s %9s\n", "pad 2000000000 refused", huge, "-", "-");
    return sink == -1;
}

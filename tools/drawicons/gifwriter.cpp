#include "gifwriter.h"

#include <QColor>

namespace {

void put16(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// The nearest palette entry (index 0 is the transparent one and never chosen).
int nearest(QRgb pixel, const QVector<QRgb> &palette)
{
    int best = 1;
    int bestDistance = INT_MAX;
    for (int i = 1; i < palette.size(); ++i) {
        const int dr = qRed(pixel) - qRed(palette[i]);
        const int dg = qGreen(pixel) - qGreen(palette[i]);
        const int db = qBlue(pixel) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Packs codes least significant bit first, cut into sub-blocks of 255 bytes.
class CodeWriter
{
public:
    void write(int code, int width)
    {
        bits |= quint32(code) << count;
        count += width;
        while (count >= 8) {
            bytes.append(char(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    }
    QByteArray blocks()
    {
        if (count > 0)
            bytes.append(char(bits & 0xff));
        QByteArray out;
        for (int at = 0; at < bytes.size(); at += 255) {
            const QByteArray part = bytes.mid(at, 255);
            out.append(char(part.size()));
            out.append(part);
        }
        out.append(char(0));
        return out;
    }

private:
    QByteArray bytes;
    quint32 bits = 0;
    int count = 0;
};

QByteArray frameData(const QImage &frame, const QVector<QRgb> &palette)
{
    const int clear = 256;
    const int end = 257;
    // After a clear the table holds 258 entries and grows by one per code
    // after the first; at 512 the decoder would move to 10 bits.
    const int codesPerClear = 250;
    CodeWriter writer;
    writer.write(clear, 9);
    int sinceClear = 0;
    const QImage image = frame.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (sinceClear == codesPerClear) {
                writer.write(clear, 9);
                sinceClear = 0;
            }
            writer.write(qAlpha(line[x]) < 128 ? 0 : nearest(line[x], palette), 9);
            ++sinceClear;
        }
    }
    writer.write(end, 9);
    return writer.blocks();
}

} // namespace

QByteArray animatedGif(const QList<QImage> &frames, const QVector<QRgb> &palette, int delayMs)
{
    QByteArray out("GIF89a");
    const QSize size = frames.first().size();
    put16(out, size.width());
    put16(out, size.height());
    out.append(char(0xf7)); // global colour table of 256 entries, 8 bits per primary
    out.append(char(0));    // background index
    out.append(char(0));    // no aspect ratio
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // Loop for ever.
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
    put16(out, 0);
    out.append(char(0));
    for (const QImage &frame : frames) {
        // Graphic control: restore to background, transparent index 0.
        out.append("\x21\xf9\x04", 3);
        out.append(char(0x09));
        put16(out, delayMs / 10);
        out.append(char(0));
        out.append(char(0));
        out.append(char(0x2c));
        put16(out, 0);
        put16(out, 0);
        put16(out, size.width());
        put16(out, size.height());
        out.append(char(0));
        out.append(char(8)); // LZW minimum code size
        out.append(frameData(frame, palette));
    }
    out.append(char(0x3b));
    return out;
}

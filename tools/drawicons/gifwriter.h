#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// Writes an animated GIF (looping for ever) from frames of equal size. Qt
// reads GIF but cannot write it, so the format is written here: every frame
// is mapped to one shared palette (index 0 transparent for pixels less than
// half opaque) and stored as LZW codes that never grow past 9 bits (a clear
// code before the table fills), which any decoder reads.
QByteArray animatedGif(const QList<QImage> &frames, const QVector<QRgb> &palette, int delayMs);

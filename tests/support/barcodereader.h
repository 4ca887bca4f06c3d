#pragma once

#include <QImage>
#include <QString>
#include <QVector>

// Reads one-dimensional barcodes back from their bars, for tests of pictures and module
// strings. Every read answers a null string when the bars are no valid symbol.
class BarcodeReader
{
public:
    // Widths of the alternating dark and light runs, from the first dark to the last dark
    // module (dark: "1" in a module string, a grey value below 128 in a picture).
    static QVector<int> runsOfModules(const QString &modules);
    static QVector<int> runsOfRow(const QImage &image, int y);

    // Code 128 symbol values from start to stop (106), or empty; the check is not verified.
    static QVector<int> code128Values(const QVector<int> &runs);
    // The text of Code 128 symbol values, FNC1 to FNC4 as the code points 200 to 203;
    // null when the start, the check symbol or the stop is wrong.
    static QString code128Text(const QVector<int> &values);
    static QString readCode128(const QImage &image);

    static QString interleaved2of5Digits(const QVector<int> &runs);
    static QString readInterleaved2of5(const QImage &image);

    // The thirteen digits of an EAN-13 symbol crossed by row y; the check digit is not verified.
    static QString ean13Digits(const QVector<int> &runs);
    static QString readEan13(const QImage &image, int y);
};

#pragma once

#include "barcode/barcodecommon.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QScopedPointer>
#include <QString>

// The picture of a one-dimensional barcode of a given size in pixels: the encoder of
// the symbology gives the module string, the bars are centred in the picture.
class Barcode : public QObject
{
    Q_OBJECT
public:
    enum Symbology {
        BC_None = 0,
        BC_Interleaved2of5 = 7,
        BC_Code128 = 27,
        BC_Code128A = 28,
        BC_Code128B = 29,
        BC_Code128C = 30,
    };

    Barcode(int symbology, const QString &text, int width, int height, const QColor &foreground,
            const QColor &background);
    ~Barcode() override;

    // Encodes the text and returns the picture; a null image when there is nothing to draw
    // or the size cannot be a picture (checked before encoding).
    QImage render();
    // Paints the current module string.
    QImage drawBars();

    // Whether a picture of that size can be made at all: both sides positive and at
    // most maxSide pixels, and at most maxPixels pixels in all.
    static bool isDrawableSize(int width, int height);
    static constexpr int maxSide = 32767;
    static constexpr qint64 maxPixels = qint64(256) * 1024 * 1024;

    QString text() const { return m_text; }
    QString moduleString() const { return modules; }

protected:
    int symbology;
    QString m_text;
    int width;
    int height;
    QColor foreground;
    QColor background;
    QString modules;
    QImage picture;
    QScopedPointer<BarcodeCommon> encoder;
};

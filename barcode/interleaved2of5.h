#pragma once

#include "barcode/barcodecommon.h"

#include <QStringList>

// Interleaved 2 of 5 for digit strings: narrow elements of one module, wide ones of
// two; no check digit.
class Interleaved2of5 : public BarcodeCommon
{
    Q_OBJECT
public:
    explicit Interleaved2of5(const QString &text, QObject *parent = nullptr);

    // Puts a "0" in front of a text of odd length, then encodes it; an empty string
    // when the text is not a run of decimal digits within the 64-bit range.
    QString encode() override;

private:
    QString encodePair(QChar bars, QChar spaces) const;

    QStringList digitPatterns;
};

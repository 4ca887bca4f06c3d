#pragma once

#include <QObject>
#include <QString>

// Base of the one-dimensional barcode encoders: an encoder turns its text into a
// module string ("1" dark, "0" light, one character per module, left to right).
class BarcodeCommon : public QObject
{
    Q_OBJECT
public:
    explicit BarcodeCommon(const QString &text, QObject *parent = nullptr);

    // The module string of the text; empty when the text cannot be encoded.
    virtual QString encode();

    // The text as the encoder holds it (an encoder may change it while encoding).
    QString text() const { return m_text; }

    // True when the whole text is a signed 64-bit decimal integer (blanks around it
    // and a sign allowed, no group separators).
    static bool isNumber(const QString &text);

protected:
    QString m_text;
};

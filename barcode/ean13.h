#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// EAN-13 symbol with its human-readable digits, drawn into a rectangle of a painter at
// the proportions of the nominal 37.29 mm × 25.93 mm symbol (113 modules with the quiet
// zones, digits in an 8-point font at nominal size).
class Ean13
{
public:
    explicit Ean13(const QString &digits);

    // Takes the first 13 characters, appends the computed check digit and builds the
    // module string and the human-readable groups. An empty text changes nothing.
    void encode(const QString &digits);
    // Draws the symbol into rect and ends the painter.
    void paint(const QRectF &rect, QPainter *painter, bool antialias);
    void draw(const QRectF &rect, QPainter *painter, bool antialias, const QString &digits);

    QString encodeDigits(const QString &digits, const QStringList &codes) const;

    QString code() const { return m_code; }
    int checkDigit() const { return m_checkDigit; }
    QString moduleString() const { return modules; }

private:
    static int digitOf(QChar c);

    QStringList codesL;
    QStringList codesG;
    QStringList codesR;
    QStringList parityPatterns;
    static constexpr double nominalWidth = 37.29;
    static constexpr double nominalFontSize = 8.0;

    QString m_code;
    int m_checkDigit = 0;
    QString parity;
    QString modules;
    QString firstDigit;
    QString leftGroup;
    QString rightGroup;
};

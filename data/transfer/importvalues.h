#pragma once

#include <QByteArray>
#include <QLocale>

// Byte-level pieces of the data import, each giving exactly what the import's
// text route (decode, QString, QLocale) gives, only without that route where
// the input allows it.
namespace importValues
{
// Copies into a buffer whose room is kept from line to line, so that a file's
// lines reuse one allocation.
void copyBytes(QByteArray *target, const char *data, int size);

// True when the bytes are UTF-8 that decoding and encoding again would leave
// unchanged (so they can be stored as they are); false sends them the long way.
bool plainUtf8(const char *data, int size);

// The text a number field stores for a cell: the cell read as a number of the
// locale, 0 when it is none, written in C notation with the field's decimals.
class NumberText
{
public:
    explicit NumberText(const QLocale &locale);
    void write(const char *cell, int size, int decimals, QByteArray *out) const;

private:
    bool writePlain(const char *cell, int size, int decimals, QByteArray *out) const;

    QLocale locale;
    char point = 0;          // the locale's decimal point when it is one ASCII byte
    bool plainMinus = false; // the locale writes "-" for negative numbers
};
}

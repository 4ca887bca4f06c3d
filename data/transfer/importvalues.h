#pragma once

#include <QByteArray>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

class QTextCodec;
class omField;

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

// A time cell read as records hold it ("HHmm", "HH:mm") or as cards show it
// ("9:05"), blanks around it left out; invalid when it is none of these.
QTime importedTime(const QString &text);
// A time cell as cards store it: "HHmm" when the text reads as a time, else
// the text as it is.
QString storedTime(const QString &text);
// A combination cell as cards store it: "#a##b#", the chosen values in the
// field's order, read from the shown form "a, b" (as the export writes it) or
// from the stored one; values the field does not offer follow in the order
// given. Empty for no value.
QString storedCombination(const QString &text, const QStringList &variants);
// True when the field offers what the cell holds: one of a switch's values,
// only values of a combination's own; true for an empty cell and for the
// other types.
bool offered(const omField *field, const QString &text);

// Tells whether the import reads a cell's text (unquoted, its line feeds made
// blanks) as a value of its field type: a date in the date format, a number of
// the locale, a time; other types read any text, and an empty cell is empty.
class CellCheck
{
public:
    explicit CellCheck(const QString &dateFormat, const QLocale &locale = QLocale());
    // The types whose every text reads, so that their cells need no look.
    static bool readsAnyText(int fieldType);
    // Of a field: a switch and a combination read only the values they offer.
    static bool readsAnyText(const omField *field);
    bool readable(int fieldType, const QString &text);
    bool readable(const omField *field, const QString &text);
    // The same for the bytes of an unquoted cell in an encoding that keeps
    // ASCII as it is; plain numbers and times are read without decoding.
    bool readable(int fieldType, const char *data, int size, QTextCodec *codec);
    bool readable(const omField *field, const char *data, int size, QTextCodec *codec);

private:
    bool plainNumber(const char *data, int size) const;

    QString dateFormat;
    QLocale locale;
    char point = 0; // the locale's decimal point when it is one ASCII byte
    // Parsing a date by its format is slow and the dates of a file repeat:
    // by text, and by bytes in the one encoding of a check.
    QHash<QString, bool> dates;
    QHash<QByteArray, bool> dateBytes;
};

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

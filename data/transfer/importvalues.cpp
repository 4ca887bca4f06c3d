/*
 * Turns the bytes and texts of import cells into the forms that records store, and decides whether
 * a cell can be read as its field's type. The number, time and UTF-8 routines try a short path
 * over the raw bytes first and leave what it can't settle to Qt's decoding and locale functions. A
 * short path may therefore refuse freely, but must accept only input on which both ways agree.
 * Checking and storing share helpers, importedTime for times and combinationItems for
 * combinations, so that a cell is split and read alike in both. CellCheck also remembers its
 * verdicts on dates between calls.
 */
#include "data/transfer/importvalues.h"

#include "core/enums.h"
#include "core/str.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omtimefield.h"

#include <QDate>
#include <QSet>
#include <QTextCodec>

#include <cstring>

namespace importValues
{
void copyBytes(QByteArray *target, const char *data, int size)
{
    // A first text of 10 bytes reserves 64, a later one of 70 reserves 70, and a text of 5 after
    // that keeps the 70.
    if (target->capacity() < size)
        target->reserve(qMax(size, 64)); // reserved room is not given back on shorter texts
    target->resize(size);
    // An empty cell may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0)
        std::memcpy(target->data(), data, size_t(size));
}

bool plainUtf8(const char *data, int size)
{
    // Read as unsigned, since plain char may be signed and bytes from 0x80 up would then compare
    // as negative.
    const auto *s = reinterpret_cast<const unsigned char *>(data);
    // a byte order mark is dropped by the decoder at the start of a text
    if (size >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF)
        return false;
    int i = 0;
    while (i < size) {
        // eight ASCII bytes at a time
        if (size - i >= 8) {
            quint64 word;
            // Copied rather than read through a cast pointer, because s + i need not be aligned
            // for a quint64.
            std::memcpy(&word, s + i, sizeof word);
            // The mask holds the top bit of each of the eight bytes, so the byte order of the
            // machine makes no difference. One byte of 0x80 or more sends the whole group to the
            // single steps below.
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned code = 0;
        // The lead byte gives the length and the first bits of the code. 0xC0 and 0xC1 could only
        // begin an overlong form and 0xF5 upwards a code past 0x10FFFF, so they end in the refusal
        // with the stray continuation bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (size - i < length)
            return false;
        // Each further byte adds six bits: E2 82 AC starts with 0x2, becomes 0x82 and ends as
        // 0x20AC.
        for (int k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // The smallest code that needs this length. E0 80 80 gives 0, below 0x800, and is refused
        // as overlong; surrogate codes are refused with it, as UTF-8 has no place for them.
        const unsigned least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        // non-characters: left to the decoder, whatever it makes of them
        if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
            return false;
        i += length;
    }
    return true;
}

QTime importedTime(const QString &text)
{
    const QString bare = text.trimmed();
    // The stored forms are tried first; only a text they don't fit is read as "H:mm".
    const QTime time = omTimeField::readStored(bare);
    // as a card shows a time before ten
    return time.isValid() ? time : QTime::fromString(bare, QStringLiteral("H:mm"));
}

QString storedTime(const QString &text)
{
    const QTime time = importedTime(text);
    // An invalid time would be written as an empty string, so a text that is no time is returned
    // instead, with its blanks.
    return time.isValid() ? time.toString(Str::timeFormatCompact()) : text;
}

namespace
{
// The values a combination cell names, in its order and each once: the
// stored form's between "#" marks, else the shown form's between commas (a
// whole text that is one value may hold commas).
QStringList combinationItems(const QString &text, const QStringList &variants)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QStringList items;
    // "#a##b#" loses its outer marks and "a##b" is split into a and b. The size test keeps a lone
    // "#" from serving as both marks; it is then taken as an ordinary value.
    if (trimmed.size() > 1 && trimmed.startsWith(QLatin1Char('#')) && trimmed.endsWith(QLatin1Char('#')))
        items = trimmed.mid(1, trimmed.size() - 2).split(QStringLiteral("##"));
    else if (variants.contains(trimmed))
        items << trimmed;
    else
        items = trimmed.split(QLatin1Char(','));
    QStringList named;
    QSet<QString> seen;
    seen.reserve(items.size());
    for (const QString &item : qAsConst(items)) {
        // Blank pieces and repeats are dropped here for all three forms: "a, ,b,a" names a and b.
        const QString value = item.trimmed();
        if (!value.isEmpty() && !seen.contains(value)) {
            seen.insert(value);
            named << value;
        }
    }
    return named;
}
}

QString storedCombination(const QString &text, const QStringList &variants)
{
    const QStringList named = combinationItems(text, variants);
    // Without this return a cell that names nothing would be stored as "##".
    if (named.isEmpty())
        return QString();
    const QSet<QString> wanted(named.cbegin(), named.cend());
    QSet<QString> placed;
    QStringList ordered;
    // With the choices a, b, c the cell "c, x, a" gives a and c here, x follows in the next loop,
    // and the result is "#a##c##x#". The placed set also keeps a choice listed twice from being
    // written twice.
    for (const QString &variant : variants) {
        if (wanted.contains(variant) && !placed.contains(variant)) {
            placed.insert(variant);
            ordered << variant;
        }
    }
    for (const QString &value : named)
        if (!placed.contains(value))
            ordered << value;
    return QLatin1Char('#') + ordered.join(QStringLiteral("##")) + QLatin1Char('#');
}

bool offered(const omField *field, const QString &text)
{
    if (text.trimmed().isEmpty())
        return true;
    if (field->type == Enums::FT_Radio) {
        // The type tested just before is what makes the cast valid. The text is compared as it
        // stands, blanks included.
        const QStringList &variants = static_cast<const omRadioField *>(field)->variants;
        return variants.isEmpty() || variants.contains(text);
    }
    if (field->type != Enums::FT_Combi)
        return true;
    // A field without choices takes what it is given, as a switch does.
    const QStringList &variants = static_cast<const omCombiField *>(field)->variants;
    if (variants.isEmpty())
        return true;
    const QStringList named = combinationItems(text, variants);
    // The common single value is looked up directly, which spares building the set.
    if (named.size() == 1)
        return variants.contains(named.first());
    const QSet<QString> known(variants.cbegin(), variants.cend());
    // A cell such as "," names no value, so the loop finds nothing to refuse and the cell passes
    // like an empty one.
    for (const QString &value : named)
        if (!known.contains(value))
            return false;
    return true;
}

namespace
{
// The locale's decimal point when it is one ASCII byte and its digits are ASCII.
char asciiPoint(const QLocale &locale)
{
    const QString decimal = locale.decimalPoint();
    if (decimal.size() == 1 && decimal.at(0).unicode() < 0x80 && !decimal.at(0).isDigit()
        && locale.zeroDigit() == QLatin1Char('0'))
        return char(decimal.at(0).unicode());
    // 0 means there is no usable point: NumberText then gives up its short path, and plainNumber
    // takes whole numbers only.
    return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
}

CellCheck::CellCheck(const QString &dateFormat, const QLocale &locale)
    : dateFormat(dateFormat), locale(locale), point(asciiPoint(locale))
{
}

// Digits with a point between, led by a minus: what every locale reads alike.
bool CellCheck::plainNumber(const char *data, int size) const
{
    // The minus is stepped over only where the locale writes it so; otherwise it stays in front of
    // the digits and the cell is refused here. Refusal is not final, as readable then asks the
    // locale.
    int i = size > 0 && data[0] == '-' && locale.negativeSign() == QLatin1String("-") ? 1 : 0;
    const int start = i;
    while (i < size && isDigit(data[i]))
        ++i;
    // Without a digit this is false, and without a known point the digits must fill the cell.
    if (i == start || !point)
        return i == size && i > start;
    // "12.5" passes with one digit after the point; "12." fails, since i has not moved past
    // fraction.
    if (i < size && data[i] == point) {
        const int fraction = ++i;
        while (i < size && isDigit(data[i]))
            ++i;
        return i == size && i > fraction;
    }
    return i == size;
}

bool CellCheck::readable(int fieldType, const char *data, int size, QTextCodec *codec)
{
    if (readsAnyText(fieldType))
        return true;
    if (fieldType == Enums::FT_Number && size <= 15 && plainNumber(data, size))
        return true;
    // Four digits are settled here either way: "0930" gives 9 and 30 and passes, "2460" gives 24
    // and fails without being decoded.
    if (fieldType == Enums::FT_Time && size == 4 && isDigit(data[0]) && isDigit(data[1]) && isDigit(data[2])
        && isDigit(data[3]))
        return (data[0] - '0') * 10 + data[1] - '0' < 24 && (data[2] - '0') * 10 + data[3] - '0' < 60;
    // Only dates go on to the cache, whose keys hold no field type.
    if (fieldType != Enums::FT_Date)
        return readable(fieldType, codec->toUnicode(data, size));
    // The look-up key borrows the cell's bytes without a copy. The key inserted below must own its
    // bytes, because it outlives the line they came from.
    auto known = dateBytes.constFind(QByteArray::fromRawData(data, size));
    if (known == dateBytes.constEnd()) {
        // Bounds the memory of a file with many different dates. Clearing invalidates the
        // iterator, which the insert then sets anew.
        if (dateBytes.size() >= 100000)
            dateBytes.clear();
        known = dateBytes.insert(QByteArray(data, size), readable(fieldType, codec->toUnicode(data, size)));
    }
    return known.value();
}

bool CellCheck::readable(const omField *field, const char *data, int size, QTextCodec *codec)
{
    // This holds just for a switch and a combination: their type takes any text, but the field's
    // own choices decide.
    if (readsAnyText(field->type) && !readsAnyText(field))
        return offered(field, codec->toUnicode(data, size));
    return readable(field->type, data, size, codec);
}

bool CellCheck::readable(const omField *field, const QString &text)
{
    if (readsAnyText(field->type) && !readsAnyText(field))
        return offered(field, text);
    return readable(field->type, text);
}

bool CellCheck::readsAnyText(const omField *field)
{
    return readsAnyText(field->type) && field->type != Enums::FT_Radio && field->type != Enums::FT_Combi;
}

bool CellCheck::readsAnyText(int fieldType)
{
    return fieldType != Enums::FT_Date && fieldType != Enums::FT_Number && fieldType != Enums::FT_Time;
}

bool CellCheck::readable(int fieldType, const QString &text)
{
    // A blank cell is readable for every type, so it must be let through before the parsers, which
    // would refuse it.
    if (readsAnyText(fieldType) || text.trimmed().isEmpty())
        return true;
    if (fieldType == Enums::FT_Time)
        return importedTime(text).isValid();
    if (fieldType == Enums::FT_Number) {
        bool ok = false;
        locale.toDouble(text, &ok);
        return ok;
    }
    auto known = dates.constFind(text);
    if (known == dates.constEnd()) {
        if (dates.size() >= 100000)
            dates.clear();
        // Failures are kept as well, so a repeated unreadable date is parsed only once.
        known = dates.insert(text, QDate::fromString(text, dateFormat).isValid());
    }
    return known.value();
}

NumberText::NumberText(const QLocale &locale) : locale(locale), point(asciiPoint(locale))
{
    plainMinus = locale.negativeSign() == QLatin1String("-");
}

// A plain number with at most 15 digits in all once written with the decimals
// reads back and writes out to its own digits; anything else takes the long way.
bool NumberText::writePlain(const char *cell, int size, int decimals, QByteArray *out) const
{
    // Each refusal comes before out is touched. The cell must not lie in out's own buffer, which
    // is resized before the copy.
    if (!point || size == 0)
        return false;
    int i = 0;
    const bool negative = cell[0] == '-';
    if (negative) {
        if (!plainMinus)
            return false;
        ++i;
    }
    const int intStart = i;
    while (i < size && cell[i] >= '0' && cell[i] <= '9')
        ++i;
    const int intDigits = i - intStart;
    // no leading zeros, and no "-0…", whose sign the long way decides
    if (intDigits == 0 || (intDigits > 1 && cell[intStart] == '0')
        || (negative && cell[intStart] == '0'))
        return false;
    // Starts at the end of the cell, so that a number without a fraction later copies zero bytes
    // from a valid place.
    int fracStart = size;
    int fracDigits = 0;
    if (i < size) {
        if (cell[i] != point)
            return false;
        fracStart = ++i;
        while (i < size && cell[i] >= '0' && cell[i] <= '9')
            ++i;
        fracDigits = i - fracStart;
        if (i < size || fracDigits == 0)
            return false;
    }
    // More fraction digits than decimals would need rounding, and a double keeps only 15 decimal
    // digits for certain. Padding counts too, so the bound uses decimals and not fracDigits.
    if (fracDigits > decimals || intDigits + decimals > 15)
        return false;
    const int length = (negative ? 1 : 0) + intDigits + (decimals > 0 ? 1 + decimals : 0);
    out->resize(length);
    char *o = out->data();
    std::memcpy(o, cell, size_t(intStart + intDigits));
    o += intStart + intDigits;
    // The point written is always ".", whatever the locale's: "12,5" with two decimals becomes
    // "12.50", five bytes long. The check above keeps the count of padding zeros from going
    // negative.
    if (decimals > 0) {
        *o++ = '.';
        std::memcpy(o, cell + fracStart, size_t(fracDigits));
        std::memset(o + fracDigits, '0', size_t(decimals - fracDigits));
    }
    return true;
}

void NumberText::write(const char *cell, int size, int decimals, QByteArray *out) const
{
    decimals = qMax(0, decimals);
    if (writePlain(cell, size, decimals, out))
        return;
    bool ok = false;
    // Rounding happens here: "1.239" with two decimals has a digit too many for the short path and
    // becomes "1.24".
    const double value = locale.toDouble(QString::fromUtf8(cell, size), &ok);
    *out = QString::number(ok ? value : 0.0, 'f', decimals).toLatin1();
}
}

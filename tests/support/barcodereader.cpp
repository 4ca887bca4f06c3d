/*
 * Decodes barcodes from the widths of their bars and spaces. A picture row or a module string
 * first becomes a list of alternating runs that starts and ends dark, so even positions are bars
 * and odd ones spaces. The Code 128 and EAN-13 decoders scale groups of runs to whole modules and
 * look the widths up in tables, while Interleaved 2 of 5 sorts runs into narrow and wide. A failed
 * step answers an empty list or a null string, which the next step rejects in turn. No state is
 * kept between calls.
 */
#include "tests/support/barcodereader.h"

#include <QColor>
#include <QStringList>
#include <cmath>

namespace {

// Bar and space widths of the Code 128 symbols 0 to 106 (the stop without its final bar).
const char *const code128Widths[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "233111",
};

// Narrow (N) and wide (W) elements of the Interleaved 2 of 5 digits.
const char *const i25Digits[] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                 "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};

// EAN-13 set A widths (space, bar, space, bar); set C has the same widths starting with a
// bar, set B is set A mirrored.
const char *const eanWidths[] = {"3211", "2221", "2122", "1411", "1132",
                                 "1231", "1114", "1312", "1213", "3112"};
// The first EAN-13 digit has no bars of its own: the choice of set A or B for the six left digits
// tells it. The index is the digit, so "ABAABB" means 4.
const char *const eanFirstDigit[] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                     "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Runs measured in pixels, rounded to modules so that they fill the given number.
QString toModules(const QVector<int> &runs, int from, int count, int modules)
{
    // The range must lie inside the runs, so callers check the run count first. With 2 pixels to a
    // module, the runs 4 2 4 4 4 4 sum to 22 and become "212222" for 11 modules.
    int sum = 0;
    for (int i = from; i < from + count; ++i)
        sum += runs.at(i);
    QString widths;
    int total = 0;
    for (int i = from; i < from + count; ++i) {
        const int w = int(std::lround(double(runs.at(i)) * modules / sum));
        total += w;
        widths += QString::number(w);
    }
    // Rounding can miss the wanted total: three equal runs spread over 5 modules round to 2 each
    // and give 6. The null string answered then matches no table entry.
    return total == modules ? widths : QString();
}

// The position in the table is the decoded value, so the order of the entries matters.
int indexOf(const char *const *table, int size, const QString &entry)
{
    for (int i = 0; i < size; ++i) {
        if (entry == QLatin1String(table[i]))
            return i;
    }
    return -1;
}

QString reversed(const QString &s)
{
    QString r;
    for (int i = s.size() - 1; i >= 0; --i)
        r += s.at(i);
    return r;
}

} // namespace

QVector<int> BarcodeReader::runsOfModules(const QString &modules)
{
    QVector<int> runs;
    // Cutting at the outer dark modules drops the light margins: "0011010" gives the runs 2, 1, 1.
    const int first = modules.indexOf(QLatin1Char('1'));
    const int last = modules.lastIndexOf(QLatin1Char('1'));
    if (first < 0)
        return runs;
    // Starts as the null character, which differs from "1", so the first module opens a run before
    // the count goes up.
    QChar current;
    for (int i = first; i <= last; ++i) {
        if (modules.at(i) != current) {
            runs << 0;
            current = modules.at(i);
        }
        ++runs.last();
    }
    return runs;
}

QVector<int> BarcodeReader::runsOfRow(const QImage &image, int y)
{
    QString modules;
    for (int x = 0; x < image.width(); ++x)
        modules += qGray(image.pixel(x, y)) < 128 ? QLatin1Char('1') : QLatin1Char('0');
    return runsOfModules(modules);
}

QVector<int> BarcodeReader::code128Values(const QVector<int> &runs)
{
    QVector<int> values;
    // Six runs per symbol plus seven for the stop; 13 is one symbol and the stop.
    if (runs.size() < 13 || (runs.size() - 7) % 6 != 0)
        return values;
    const int symbols = (runs.size() - 7) / 6;
    for (int s = 0; s < symbols; ++s) {
        // Searching 106 entries leaves out the last one, the stop, so a stop pattern in the middle
        // of the symbol is rejected.
        const int v = indexOf(code128Widths, 106, toModules(runs, 6 * s, 6, 11));
        if (v < 0)
            return QVector<int>();
        values << v;
    }
    // The stop is the one pattern with seven runs and 13 modules, hence its separate check with
    // the final bar.
    if (toModules(runs, 6 * symbols, 7, 13) != QLatin1String("2331112"))
        return QVector<int>();
    values << 106;
    return values;
}

QString BarcodeReader::code128Text(const QVector<int> &values)
{
    if (values.size() < 3 || values.first() < 103 || values.first() > 105 || values.last() != 106)
        return QString();
    // The start value counts once and each later value times its position. Start B (104) and "A"
    // (33) give 104 + 33 = 137, and 137 % 103 = 34 must be the check value.
    int sum = values.first();
    for (int i = 1; i < values.size() - 2; ++i)
        sum += values.at(i) * i;
    if (sum % 103 != values.at(values.size() - 2))
        return QString();

    QChar set = QLatin1Char("ABC"[values.first() - 103]);
    bool shifted = false;
    // Empty but not null, so that a valid symbol without data differs from a failed read.
    QString text = QLatin1String("");
    for (int i = 1; i < values.size() - 2; ++i) {
        const int v = values.at(i);
        QChar in = set;
        if (shifted)
            in = set == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        // Cleared before the value is handled, so a shift lasts for one value and the set itself
        // stays.
        shifted = false;
        if (v == 102) {
            text += QChar(200);
        } else if (in == QLatin1Char('C')) {
            if (v < 100)
                text += QString::number(v).rightJustified(2, QLatin1Char('0'));
            else
                set = v == 100 ? QLatin1Char('B') : QLatin1Char('A');
        } else if (v < 64 || (in == QLatin1Char('B') && v < 96)) {
            // Values 0 to 63 mean the same in sets A and B; set B goes on to 95, code point 127.
            text += QChar(32 + v);
        } else if (v < 96) {
            // Just set A gets here: 64 to 95 are the control characters 0 to 31, so 77 is a
            // carriage return.
            text += QChar(v - 64);
        } else if (v == 96 || v == 97) {
            text += QChar(v == 96 ? 202 : 201);
        } else if (v == 98) {
            shifted = true;
        } else if (v == 99) {
            set = QLatin1Char('C');
        } else if ((in == QLatin1Char('A')) == (v == 101)) {
            // The value that would switch to the set already in use, 100 in B or 101 in A, stands
            // for FNC4 instead.
            text += QChar(203);
        } else {
            set = v == 100 ? QLatin1Char('B') : QLatin1Char('A');
        }
    }
    return text;
}

QString BarcodeReader::readCode128(const QImage &image)
{
    return code128Text(code128Values(runsOfRow(image, image.height() / 2)));
}

QString BarcodeReader::interleaved2of5Digits(const QVector<int> &runs)
{
    // Four runs of start, ten for each pair of digits and three of stop, so 17 is the shortest
    // symbol.
    if (runs.size() < 17 || (runs.size() - 7) % 10 != 0)
        return QString();
    // The start has four narrow elements, and their mean sets the scale. At 2 pixels, a run above
    // 3 counts as wide.
    const double narrow = (runs.at(0) + runs.at(1) + runs.at(2) + runs.at(3)) / 4.0;
    QString elements;
    for (int r : runs)
        elements += r > 1.5 * narrow ? QLatin1Char('W') : QLatin1Char('N');
    if (!elements.startsWith(QLatin1String("NNNN")) || !elements.endsWith(QLatin1String("WNN")))
        return QString();

    QString digits = QLatin1String("");
    for (int p = 4; p + 10 <= runs.size() - 3; p += 10) {
        QString bars, spaces;
        for (int e = 0; e < 5; ++e) {
            // Each pair is interleaved: its first digit lies in the five bars, its second in the
            // five spaces between them.
            bars += elements.at(p + 2 * e);
            spaces += elements.at(p + 2 * e + 1);
        }
        const int d1 = indexOf(i25Digits, 10, bars);
        const int d2 = indexOf(i25Digits, 10, spaces);
        if (d1 < 0 || d2 < 0)
            return QString();
        digits += QString::number(d1) + QString::number(d2);
    }
    return digits;
}

QString BarcodeReader::readInterleaved2of5(const QImage &image)
{
    return interleaved2of5Digits(runsOfRow(image, image.height() / 2));
}

QString BarcodeReader::ean13Digits(const QVector<int> &runs)
{
    // 3 runs of left guard, 24 for six digits, 5 of centre guard, 24 more and 3 of right guard
    // make 59. The offsets 3, 27, 32 and 56 below follow from this.
    if (runs.size() != 59)
        return QString();
    if (toModules(runs, 0, 3, 3) != QLatin1String("111") || toModules(runs, 27, 5, 5) != QLatin1String("11111")
        || toModules(runs, 56, 3, 3) != QLatin1String("111"))
        return QString();

    QString digits;
    QString sets;
    for (int i = 0; i < 6; ++i) {
        const QString widths = toModules(runs, 3 + 4 * i, 4, 7);
        int d = indexOf(eanWidths, 10, widths);
        sets += QLatin1Char('A');
        if (d < 0) {
            // No set A pattern is the mirror image of another, so trying A first cannot mistake a
            // B digit: "1123" fails as A and, mirrored to "3211", reads as 0.
            d = indexOf(eanWidths, 10, reversed(widths));
            sets.back() = QLatin1Char('B');
        }
        if (d < 0)
            return QString();
        digits += QString::number(d);
    }
    for (int i = 0; i < 6; ++i) {
        // The right half starts with a bar and uses set C alone, so there is no mirrored try. A
        // symbol read from right to left fails here.
        const int d = indexOf(eanWidths, 10, toModules(runs, 32 + 4 * i, 4, 7));
        if (d < 0)
            return QString();
        digits += QString::number(d);
    }
    const int first = indexOf(eanFirstDigit, 10, sets);
    if (first < 0)
        return QString();
    return QString::number(first) + digits;
}

QString BarcodeReader::readEan13(const QImage &image, int y)
{
    return ean13Digits(runsOfRow(image, y));
}

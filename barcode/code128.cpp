/*
 * Turns a text into the module string of a Code 128 symbol. encode drives three steps over the
 * shared token list: tokenize splits the text into characters and digit pairs, chooseCodeSet puts
 * in the start and switch tokens, and rowForToken finds the table row of each. A row's index is
 * also its symbol value, so bars, check symbol and stop all come from one table. tokenize must run
 * before chooseCodeSet, because it also resets the remembered start.
 */
#include "barcode/code128.h"

namespace {

// Indexed by symbol value, so the order must not change. Each pattern has 11 modules; encode adds
// the last two dark ones of the stop.
const char *const patterns[] = {
    "11011001100", "11001101100", "11001100110", "10010011000", "10010001100", "10001001100",
    "10011001000", "10011000100", "10001100100", "11001001000", "11001000100", "11000100100",
    "10110011100", "10011011100", "10011001110", "10111001100", "10011101100", "10011100110",
    "11001110010", "11001011100", "11001001110", "11011100100", "11001110100", "11101101110",
    "11101001100", "11100101100", "11100100110", "11101100100", "11100110100", "11100110010",
    "11011011000", "11011000110", "11000110110", "10100011000", "10001011000", "10001000110",
    "10110001000", "10001101000", "10001100010", "11010001000", "11000101000", "11000100010",
    "10110111000", "10110001110", "10001101110", "10111011000", "10111000110", "10001110110",
    "11101110110", "11010001110", "11000101110", "11011101000", "11011100010", "11011101110",
    "11101011000", "11101000110", "11100010110", "11101101000", "11101100010", "11100011010",
    "11101111010", "11001000010", "11110001010", "10100110000", "10100001100", "10010110000",
    "10010000110", "10000101100", "10000100110", "10110010000", "10110000100", "10011010000",
    "10011000010", "10000110100", "10000110010", "11000010010", "11001010000", "11110111010",
    "11000010100", "10001111010", "10100111100", "10010111100", "10010011110", "10111100100",
    "10011110100", "10011110010", "11110100100", "11110010100", "11110010010", "11011011110",
    "11011110110", "11110110110", "10101111000", "10100011110", "10001011110", "10111101000",
    "10111100010", "11110101000", "11110100010", "10111011110", "10111101110", "11101011110",
    "11110101110", "11010000100", "11010010000", "11010011100", "11000111010",
};

const int stopRow = 106;

// The function characters are tokens of one character, U+00C8 to U+00CB for 1 to 4. A text that
// holds U+00C8 thus encodes as FNC1.
QString fnc(int n)
{
    return QString(QChar(199 + n));
}

QStringList row(int value, const QString &a, const QString &b, const QString &c)
{
    // The stop row gets no value text, so a lookup by value cannot find it.
    return QStringList{value == stopRow ? QString() : QString::number(value), a, b, c,
                       QLatin1String(patterns[value])};
}

// Rows must be appended in value order, since the index serves as the value.
QVector<QStringList> makeTable()
{
    QVector<QStringList> rows;
    rows.reserve(stopRow + 1);
    // Sets A and B agree on values 0 to 63: value 33 is "A" in both and "33" in set C.
    for (int v = 0; v < 64; ++v) {
        const QString shared(QChar(32 + v));
        rows << row(v, shared, shared, QString::number(v).rightJustified(2, QLatin1Char('0')));
    }
    // The formula of the next loop would give a null character for set A here, so the cell stays
    // empty.
    rows << row(64, QString(), QStringLiteral("`"), QStringLiteral("64"));
    // From here the sets differ: value 65 is U+0001 in set A and "a" in set B.
    for (int v = 65; v < 96; ++v)
        rows << row(v, QString(QChar(v - 64)), QString(QChar(v + 32)), QString::number(v));
    rows << row(96, fnc(3), fnc(3), QStringLiteral("96"));
    rows << row(97, fnc(2), fnc(2), QStringLiteral("97"));
    rows << row(98, QStringLiteral("SHIFT"), QStringLiteral("SHIFT"), QStringLiteral("98"));
    rows << row(99, QStringLiteral("CODE_C"), QStringLiteral("CODE_C"), QStringLiteral("99"));
    // A switch to the set already in force makes no sense, so sets A and B use that cell for FNC4,
    // each in its own row.
    rows << row(100, QStringLiteral("CODE_B"), fnc(4), QStringLiteral("CODE_B"));
    rows << row(101, fnc(4), QStringLiteral("CODE_A"), QStringLiteral("CODE_A"));
    rows << row(102, fnc(1), fnc(1), fnc(1));
    for (const char *name : {"START_A", "START_B", "START_C", "STOP"}) {
        const QString text = QLatin1String(name);
        // The size before the append is the next value: START_A becomes 103 and STOP 106.
        rows << row(rows.size(), text, text, text);
    }
    return rows;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The last letter of such a token names the set it leads to; encode and chooseCodeSet read it with
// back(). SHIFT does not count as a switch.
bool isSwitch(const QString &token)
{
    return token.startsWith(QLatin1String("START_")) || token.startsWith(QLatin1String("CODE_"));
}

} // namespace

Code128::Code128(const QString &text, int mode, QObject *parent)
    : BarcodeCommon(text, parent), mode(mode)
{
    buildTable();
}

void Code128::buildTable()
{
    // Built once on first use; the encoders then share it through Qt's implicit sharing.
    static const QVector<QStringList> shared = makeTable();
    table = shared;
}

QString Code128::encode()
{
    tokenize();
    // Nothing to carry (also a text that is no number in set C): no symbol rather than an empty one.
    if (tokens.isEmpty())
        return QString();
    chooseCodeSet();

    QList<int> rows;
    QChar currentSet;
    for (const QString &token : qAsConst(tokens)) {
        const int r = rowForToken(token, currentSet);
        // One token without a row, such as "é", makes the whole result empty.
        if (r < 0)
            return QString();
        rows << r;
        // Changed only after the lookup, because a switch is itself read in the set it leaves.
        if (isSwitch(token))
            currentSet = token.back();
    }

    QString modules;
    for (int r : qAsConst(rows))
        modules += table.at(r).at(ColPattern);
    // The check symbol comes after the data and before the stop. A start, one character, the check
    // and the stop give 4 * 11 + 2 = 46 modules.
    modules += checkPattern(rows);
    modules += table.at(stopRow).at(ColPattern);
    modules += QLatin1String("11");
    return modules;
}

void Code128::tokenize()
{
    tokens.clear();
    chosenStart = -1;
    QString source = m_text;
    if (mode == SetA || mode == SetB) {
        for (const QChar c : qAsConst(source))
            tokens << QString(c);
        return;
    }
    if (mode == SetC) {
        // A sign passes this test but has no row in set C, so "-12" still ends as an empty result.
        if (!isNumber(source))
            return;
        // Set C carries digits in pairs: "123" becomes "0123" and gives "01" and "23". Only the
        // local copy changes, so text() still returns "123".
        if (source.size() % 2 == 1)
            source.prepend(QLatin1Char('0'));
    }

    // Digits pair up from the left of each run: "A12345" gives "A", "12", "34" and a single "5".
    QString pending;
    for (const QChar c : qAsConst(source)) {
        if (isDigit(c)) {
            if (pending.isEmpty()) {
                pending = c;
            } else {
                tokens << pending + c;
                pending.clear();
            }
            continue;
        }
        if (!pending.isEmpty()) {
            tokens << pending;
            pending.clear();
        }
        tokens << QString(c);
    }
    if (!pending.isEmpty())
        tokens << pending;
}

void Code128::chooseCodeSet()
{
    if (mode == SetA || mode == SetB || mode == SetC) {
        const char *start = mode == SetA ? "START_A" : mode == SetB ? "START_B" : "START_C";
        tokens.prepend(QLatin1String(start));
        return;
    }

    // Puts in a switch only where the current set does not cover the token: "AB12" becomes
    // START_A, A, B, CODE_C, 12, and "aB" becomes START_B, a, CODE_A, B.
    QChar currentSet;
    QStringList result;
    for (const QString &token : qAsConst(tokens)) {
        const QList<int> candidates = switchRowsFor(token);
        bool covered = false;
        if (!currentSet.isNull()) {
            for (int r : candidates) {
                for (int col = ColSetA; col <= ColSetC; ++col)
                    covered = covered || table.at(r).at(col).endsWith(currentSet);
            }
        }
        // A token that no set holds passes through unchanged, and encode then fails on it.
        if (!covered && !candidates.isEmpty()) {
            const QString name = switchName(candidates.first());
            result << name;
            currentSet = name.back();
        }
        result << token;
    }
    tokens = result;
}

// The start or switch rows that would make a token encodable. Characters that sets A
// and B share ask for set A only, since the set B text of the row matched in set A is
// not compared.
QList<int> Code128::switchRowsFor(const QString &token)
{
    // The first request of an encoding gets a start row and records it in chosenStart; later
    // requests get a CODE row. The calls therefore depend on their order.
    auto switchRow = [this](const char *start, const char *code) {
        if (chosenStart >= 0)
            return rowInAnySet(QLatin1String(code));
        chosenStart = rowInAnySet(QLatin1String(start));
        return chosenStart;
    };

    QList<int> candidates;
    if (token.size() == 2 && isDigit(token.at(0)) && isDigit(token.at(1))) {
        candidates << switchRow("START_C", "CODE_C");
        return candidates;
    }
    bool foundA = false;
    bool foundB = false;
    for (int r = 0; r < table.size() && !(foundA && foundB); ++r) {
        if (!foundA && table.at(r).at(ColSetA) == token) {
            foundA = true;
            candidates << switchRow("START_A", "CODE_A");
        } else if (!foundB && table.at(r).at(ColSetB) == token) {
            foundB = true;
            candidates << switchRow("START_B", "CODE_B");
        }
    }
    return candidates;
}

QList<int> Code128::rowsWhere(int column, const QString &text) const
{
    QList<int> rows;
    for (int r = 0; r < table.size(); ++r) {
        if (table.at(r).at(column) == text)
            rows << r;
    }
    return rows;
}

// Fixed sets look in their own column. The automatic mode looks in sets A, B and C, but
// in the current set first: FNC4 has a different value in sets A and B, and every other
// token is found in the same row either way.
int Code128::rowForToken(const QString &token, QChar currentSet) const
{
    // Relies on the set columns and the set modes being numbered in the same order, A, B, C.
    if (mode == SetA || mode == SetB || mode == SetC)
        return rowsWhere(ColSetA + mode - SetA, token).value(0, -1);
    if (!currentSet.isNull()) {
        const QList<int> rows = rowsWhere(ColSetA + currentSet.unicode() - 'A', token);
        if (!rows.isEmpty())
            return rows.first();
    }
    return rowInAnySet(token);
}

QString Code128::checkPattern(const QList<int> &rows) const
{
    // The start counts once and each later row by its position: rows 103, 33, 34, 99, 12 of "AB12"
    // sum to 103 + 33 + 68 + 297 + 48 = 549, and 549 % 103 is 34. The list must not be empty;
    // encode sees to that by returning early when there are no tokens.
    int sum = table.at(rows.first()).at(ColValue).toInt();
    for (int i = 1; i < rows.size(); ++i)
        sum += table.at(rows.at(i)).at(ColValue).toInt() * i;
    const QString check = QString::number(sum % 103);
    return table.at(rowsWhere(ColValue, check).first()).at(ColPattern);
}

int Code128::rowInAnySet(const QString &name) const
{
    for (int col = ColSetA; col <= ColSetC; ++col) {
        const QList<int> rows = rowsWhere(col, name);
        if (!rows.isEmpty())
            return rows.first();
    }
    return -1;
}

QString Code128::switchName(int row) const
{
    // The name may not be in the first column: row 101 holds FNC4 in set A, so CODE_A is found in
    // set B.
    for (int col = ColSetA; col <= ColSetC; ++col) {
        if (isSwitch(table.at(row).at(col)))
            return table.at(row).at(col);
    }
    return QString();
}

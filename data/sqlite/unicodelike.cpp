#include "data/sqlite/unicodelike.h"

#include "data/sqlite/unicodemaps.h"
#include "data/sqlite/unicodeutf8.h"

#include <QVarLengthArray>

namespace {

struct Token
{
    enum Kind { AnyRun, AnyOne, Key } kind;
    quint32 key;
};

using Tokens = QVarLengthArray<Token, 64>;

// Splits the pattern into wildcards and character keys. False when the pattern can
// never match: an escape that ends the pattern right after a "%".
bool tokenize(const uchar *p, const uchar *end, bool hasEscape, quint32 escape, Tokens &tokens)
{
    bool afterAnyRun = false;
    while (p < end) {
        const quint32 c = unicodeUtf8::read(p, end);
        if (hasEscape && c == escape) {
            if (p >= end)
                return !afterAnyRun;
            tokens.append({Token::Key, unicodeMaps::key(unicodeUtf8::read(p, end))});
            afterAnyRun = false;
        } else if (c == '%') {
            tokens.append({Token::AnyRun, 0});
            afterAnyRun = true;
        } else if (c == '_') {
            tokens.append({Token::AnyOne, 0});
        } else {
            tokens.append({Token::Key, unicodeMaps::key(c)});
            afterAnyRun = false;
        }
    }
    return true;
}

} // namespace

bool unicodeLikeMatch(const uchar *pattern, int patternBytes, const uchar *text, int textBytes,
                      bool hasEscape, quint32 escape)
{
    Tokens tokens;
    if (!tokenize(pattern, pattern + patternBytes, hasEscape, escape, tokens))
        return false;

    // Wildcard matching with one point to come back to: a later "%" makes the earlier
    // one's other choices unnecessary, so the work stays proportional to the sizes.
    const uchar *s = text;
    const uchar *end = text + textBytes;
    const int count = tokens.size();
    int t = 0;
    int backToToken = -1;
    const uchar *backToText = nullptr;
    while (true) {
        if (t < count && tokens[t].kind == Token::AnyRun) {
            backToToken = ++t;
            backToText = s;
            continue;
        }
        if (s >= end)
            break;
        if (t < count) {
            const uchar *next = s;
            const quint32 c = unicodeUtf8::read(next, end);
            if (tokens[t].kind == Token::AnyOne || tokens[t].key == unicodeMaps::key(c)) {
                s = next;
                ++t;
                continue;
            }
        }
        if (backToToken < 0)
            return false;
        unicodeUtf8::read(backToText, end);
        s = backToText;
        t = backToToken;
    }
    while (t < count && tokens[t].kind == Token::AnyRun)
        ++t;
    return t == count;
}

/*
 * Turns a LIKE pattern into tokens once, then walks a text against them character by character,
 * without recursion. The constructor resolves the escape and the comparison keys, so that matches
 * works on tokens alone and changes nothing in the pattern object.
 */
#include "sqlite/unicodelike.h"

#include "sqlite/unicodemaps.h"
#include "sqlite/unicodeutf8.h"

namespace {

// Most texts are ASCII: their keys come from a table made once.
struct AsciiKeys
{
    quint32 keys[0x80];
    AsciiKeys()
    {
        for (quint32 c = 0; c < 0x80; ++c)
            keys[c] = unicodeMaps::key(c);
    }
};

quint32 keyOf(quint32 c)
{
    static const AsciiKeys ascii;
    return c < 0x80 ? ascii.keys[c] : unicodeMaps::key(c);
}

} // namespace

UnicodeLikePattern::UnicodeLikePattern(const uchar *p, int patternBytes, bool hasEscape,
                                       quint32 escape)
    : escaped(hasEscape), escapeChar(escape)
{
    const uchar *end = p + patternBytes;
    bool afterAnyRun = false;
    while (p < end) {
        const quint32 c = unicodeUtf8::read(p, end);
        if (hasEscape && c == escape) {
            // An escape with nothing after it adds no token: after a "%" the pattern then matches
            // no text at all, elsewhere the tokens read so far decide.
            if (p >= end) {
                possible = !afterAnyRun;
                return;
            }
            tokens.append({Token::Key, keyOf(unicodeUtf8::read(p, end))});
            afterAnyRun = false;
        } else if (c == '%') {
            tokens.append({Token::AnyRun, 0});
            afterAnyRun = true;
        } else if (c == '_') {
            tokens.append({Token::AnyOne, 0});
        } else {
            tokens.append({Token::Key, keyOf(c)});
            afterAnyRun = false;
        }
    }
}

bool UnicodeLikePattern::matches(const uchar *text, int textBytes) const
{
    if (!possible)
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
        // Tested after the "%" step, so a trailing "%" is passed even with the text used up, and
        // "ab%" matches "ab".
        if (s >= end)
            break;
        if (t < count) {
            const uchar *after = s;
            const quint32 c = unicodeUtf8::read(after, end);
            if (tokens[t].kind == Token::AnyOne || tokens[t].key == keyOf(c)) {
                s = after;
                ++t;
                continue;
            }
        }
        if (backToToken < 0)
            return false;
        // The last "%" takes one more character and the tokens after it start anew. For "%ab" on
        // "aab", "b" fails at the second "a", the text goes back to offset 1, and "ab" then
        // matches.
        unicodeUtf8::read(backToText, end);
        s = backToText;
        t = backToToken;
    }
    while (t < count && tokens[t].kind == Token::AnyRun)
        ++t;
    // Tokens left over mean a failure: "ab_" on "ab" ends with t at 2 of 3.
    return t == count;
}

bool unicodeLikeMatch(const uchar *pattern, int patternBytes, const uchar *text, int textBytes,
                      bool hasEscape, quint32 escape)
{
    return UnicodeLikePattern(pattern, patternBytes, hasEscape, escape).matches(text, textBytes);
}

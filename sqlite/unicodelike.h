#pragma once

#include <QVarLengthArray>
#include <QtGlobal>

// SQL LIKE over UTF-8 texts: "%" matches any run of characters, "_" exactly one, the
// escape character (compared exactly) makes the next pattern character literal, and
// every other character matches a text character of the same comparison key, so case
// and accents do not count.
bool unicodeLikeMatch(const uchar *pattern, int patternBytes, const uchar *text, int textBytes,
                      bool hasEscape = false, quint32 escape = 0);

// A pattern read once into wildcards and character keys, so that a statement
// matching many rows against one pattern does not read it for every row.
class UnicodeLikePattern
{
public:
    UnicodeLikePattern(const uchar *pattern, int patternBytes, bool hasEscape, quint32 escape);
    bool matches(const uchar *text, int textBytes) const;
    bool sameEscape(bool hasEscape, quint32 escape) const
    {
        return hasEscape == escaped && (!hasEscape || escape == escapeChar);
    }

private:
    struct Token
    {
        enum Kind { AnyRun, AnyOne, Key } kind;
        quint32 key;
    };
    QVarLengthArray<Token, 64> tokens;
    bool possible = true; // false: an escape ends the pattern right after a "%"
    bool escaped = false;
    quint32 escapeChar = 0;
};

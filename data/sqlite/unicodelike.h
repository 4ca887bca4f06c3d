#pragma once

#include <QtGlobal>

// SQL LIKE over UTF-8 texts: "%" matches any run of characters, "_" exactly one, the
// escape character (compared exactly) makes the next pattern character literal, and
// every other character matches a text character of the same comparison key, so case
// and accents do not count.
bool unicodeLikeMatch(const uchar *pattern, int patternBytes, const uchar *text, int textBytes,
                      bool hasEscape = false, quint32 escape = 0);

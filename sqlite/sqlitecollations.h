#pragma once

struct sqlite3;

// The driver's UTF-16 collations of every connection: "LOCALE" (locale-aware) and
// "NOCASE" (Qt's case-insensitive comparison).
void registerCollations(sqlite3 *db);

// Texts are UTF-16 in the machine's byte order, lengths in bytes; read in place.
int localeCollation(void *userData, int length1, const void *text1, int length2, const void *text2);
int noCaseCollation(void *userData, int length1, const void *text1, int length2, const void *text2);

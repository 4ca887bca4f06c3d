#pragma once

#include <sqlite3.h>

// The Unicode SQL functions (unicode_version, like, fold, lower, upper, title,
// unaccent) and the UTF-8 "NOCASE" collation, so that LIKE and UPPER ignore case and
// accents for every script.

// Registers unicodeExtensionInit as an automatic extension of the SQLite library.
int unicodeExtensionLoad();
// Removes every automatic extension from the SQLite library.
void unicodeExtensionUnload();
// Registers the functions and collations on one connection; SQLite's result code.
int unicodeExtensionInit(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);

extern const char unicodeExtensionVersion[];

void unicodeCaseMap(sqlite3_context *context, int argc, sqlite3_value **argv);
void unicodeUnaccent(sqlite3_context *context, int argc, sqlite3_value **argv);
void unicodeLike(sqlite3_context *context, int argc, sqlite3_value **argv);

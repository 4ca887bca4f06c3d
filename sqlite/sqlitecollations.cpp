/*
 * Compares texts for SQLite with Qt's rules. registerCollations() attaches both comparison
 * functions to one connection, and SQLite then calls them with raw UTF-16 buffers.
 */
#include "sqlite/sqlitecollations.h"

#include <QString>

#include <sqlite3.h>

namespace {

// Wraps SQLite's buffer without copying it, so the string must not outlive the comparison. A
// length of 6 bytes gives 3 code units.
QString rawText(int length, const void *text)
{
    return QString::fromRawData(static_cast<const QChar *>(text), length / 2);
}

} // namespace

int localeCollation(void *, int length1, const void *text1, int length2, const void *text2)
{
    return QString::localeAwareCompare(rawText(length1, text1), rawText(length2, text2));
}

int noCaseCollation(void *, int length1, const void *text1, int length2, const void *text2)
{
    return QString::compare(rawText(length1, text1), rawText(length2, text2), Qt::CaseInsensitive);
}

void registerCollations(sqlite3 *db)
{
    sqlite3_create_collation16(db, u"LOCALE", SQLITE_UTF16, nullptr, localeCollation);
    sqlite3_create_collation16(db, u"NOCASE", SQLITE_UTF16, nullptr, noCaseCollation);
}

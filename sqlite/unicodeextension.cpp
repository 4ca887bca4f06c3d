/*
 * Supplies SQLite with LIKE and "NOCASE" comparisons by character key, the case mappings and the
 * removal of accents. unicodeExtensionLoad hands unicodeExtensionInit to the library, which then
 * calls it for connections opened later, and that call registers the functions and collations.
 * LIKE and the collations compare through unicodeMaps::key, while the case functions build new
 * text through unicodeMaps::map. Built texts come from SQLite's allocator and are handed over
 * together with sqlite3_free.
 */
#include "sqlite/unicodeextension.h"

#include "sqlite/unicodelike.h"
#include "sqlite/unicodemaps.h"
#include "sqlite/unicodeutf8.h"

#include <cstring>

const char unicodeExtensionVersion[] = "5.1.0.12";

namespace {

const int LikePatternLimit = 50000;

// SQLite keeps the addresses of these four as user data for as long as the functions stay
// registered, so they need static storage; locals in unicodeExtensionInit would dangle.
const unicodeMaps::Mapping foldMapping = unicodeMaps::Fold;
const unicodeMaps::Mapping lowerMapping = unicodeMaps::Lower;
const unicodeMaps::Mapping upperMapping = unicodeMaps::Upper;
const unicodeMaps::Mapping titleMapping = unicodeMaps::Title;

void *userData(const unicodeMaps::Mapping &mapping)
{
    return const_cast<unicodeMaps::Mapping *>(&mapping);
}

void versionFunction(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_text(context, unicodeExtensionVersion, -1, SQLITE_STATIC);
}

// Reads a UTF-16 character in the machine's byte order, a surrogate pair as one.
quint32 readUtf16(const uchar *&p, const uchar *end)
{
    quint16 unit;
    // Copied rather than read through a cast pointer, since p need not be aligned for a 16-bit
    // read. Two bytes must be left at p; noCaseCompare sees to that by passing even lengths.
    std::memcpy(&unit, p, 2);
    p += 2;
    // A high surrogate without a low one after it, or at the end of the text, is returned as it
    // stands. The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit < 0xDC00 && end - p >= 2) {
        quint16 low;
        std::memcpy(&low, p, 2);
        if (low >= 0xDC00 && low < 0xE000) {
            p += 2;
            return 0x10000 + ((quint32(unit) - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return unit;
}

// Compares by character keys; texts equal by keys are ordered by their byte lengths.
template <quint32 (*readChar)(const uchar *&, const uchar *)>
int compareByKeys(int length1, const void *text1, int length2, const void *text2)
{
    // The readers take their first unit without looking at the end, so empty texts must leave
    // here; an empty text sorts first, and two empty ones are equal.
    if (length1 == 0 || length2 == 0)
        return length1 - length2;
    const int n = qMin(length1, length2);
    const uchar *start1 = static_cast<const uchar *>(text1);
    const uchar *start2 = static_cast<const uchar *>(text2);
    const uchar *p1 = start1, *p2 = start2;
    quint32 key1 = unicodeMaps::key(readChar(p1, start1 + length1));
    quint32 key2 = unicodeMaps::key(readChar(p2, start2 + length2));
    while (p1 - start1 < n && p2 - start2 < n && *p1 != 0 && key1 == key2) {
        key1 = unicodeMaps::key(readChar(p1, start1 + length1));
        key2 = unicodeMaps::key(readChar(p2, start2 + length2));
    }
    if (key1 != key2)
        return key1 < key2 ? -1 : 1;
    return length1 - length2;
}

// The encoding pointer is no address but the SQLITE_UTF8 or SQLITE_UTF16 constant given at
// registration, and it picks the reader. An odd UTF-16 length loses its last byte, 5 becoming 4.
// Indexes on "NOCASE" columns are stored in this order, so a change to the comparison calls for
// rebuilding them.
int noCaseCompare(void *encoding, int length1, const void *text1, int length2, const void *text2)
{
    if (reinterpret_cast<quintptr>(encoding) == SQLITE_UTF16)
        return compareByKeys<readUtf16>(length1 & ~1, text1, length2 & ~1, text2);
    return compareByKeys<unicodeUtf8::read>(length1, text1, length2, text2);
}

// The UTF-16 argument as code units; false (and a NULL result) for NULL or no argument.
bool textArgument(sqlite3_context *context, int argc, sqlite3_value **argv,
                  const quint16 **units, int *count)
{
    if (argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return false;
    }
    // Static because the pointer outlives this call. The text is fetched before its size, since
    // fetching it may convert the value and change the byte count.
    static const quint16 empty = 0;
    *units = static_cast<const quint16 *>(sqlite3_value_text16(argv[0]));
    *count = sqlite3_value_bytes16(argv[0]) / 2;
    if (*units)
        return true;
    if (*count == 0) {
        *units = &empty; // an empty blob has no text pointer
        return true;
    }
    sqlite3_result_error_nomem(context);
    return false;
}

void deletePattern(void *pattern)
{
    delete static_cast<UnicodeLikePattern *>(pattern);
}

// The mapping of the ASCII code units, looked up once per mapping.
const quint16 *asciiTable(unicodeMaps::Mapping mapping)
{
    struct Tables {
        quint16 units[4][0x80];
        Tables()
        {
            for (int m = unicodeMaps::Fold; m <= unicodeMaps::Title; ++m)
                for (quint16 c = 0; c < 0x80; ++c)
                    units[m][c] = unicodeMaps::map(unicodeMaps::Mapping(m), c);
        }
    };
    static const Tables tables;
    return tables.units[mapping];
}

// ASCII text maps byte by byte in UTF-8, without a round trip through UTF-16;
// false when the text holds anything else.
bool asciiCaseMap(sqlite3_context *context, sqlite3_value *value, unicodeMaps::Mapping mapping)
{
    // True means that a result is set, be it text or an error; after false the caller must still
    // produce one.
    const uchar *text = sqlite3_value_text(value);
    const int bytes = sqlite3_value_bytes(value);
    if (!text)
        return false;
    int length = 0;
    while (length < bytes && text[length] != 0) {
        if (text[length] >= 0x80)
            return false;
        ++length;
    }
    // The extra byte keeps the request above zero for an empty text: sqlite3_malloc64(0) returns
    // null, which would pass for a lack of memory.
    auto *out = static_cast<char *>(sqlite3_malloc64(quint64(length) + 1));
    if (!out) {
        sqlite3_result_error_nomem(context);
        return true;
    }
    const quint16 *table = asciiTable(mapping);
    for (int i = 0; i < length; ++i) {
        const quint16 mapped = table[text[i]];
        // A letter mapped out of ASCII no longer fits one UTF-8 byte, so the work so far is
        // dropped and unicodeCaseMap maps the text again in UTF-16.
        if (mapped >= 0x80) {
            sqlite3_free(out);
            return false;
        }
        out[i] = char(mapped);
    }
    sqlite3_result_text(context, out, length, sqlite3_free);
    return true;
}

} // namespace

// Serves fold, lower, upper and title alike; the user data tells which one was called. Numbers and
// blobs skip the ASCII attempt and are read as UTF-16 text.
void unicodeCaseMap(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto mapping = *static_cast<const unicodeMaps::Mapping *>(sqlite3_user_data(context));
    if (argc >= 1 && sqlite3_value_type(argv[0]) == SQLITE_TEXT
        && asciiCaseMap(context, argv[0], mapping))
        return;
    const quint16 *units;
    int count;
    if (!textArgument(context, argc, argv, &units, &count))
        return;
    auto *out = static_cast<quint16 *>(sqlite3_malloc64(sizeof(quint16) * (quint64(count) + 1)));
    if (!out) {
        sqlite3_result_error_nomem(context);
        return;
    }
    int i = 0;
    for (; i < count && units[i] != 0; ++i)
        out[i] = unicodeMaps::map(mapping, units[i]);
    sqlite3_result_text16(context, out, i * 2, sqlite3_free);
}

void unicodeUnaccent(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const quint16 *units;
    int count;
    if (!textArgument(context, argc, argv, &units, &count))
        return;
    qint64 capacity = qint64(count) + 1;
    auto *out = static_cast<quint16 *>(sqlite3_malloc64(sizeof(quint16) * capacity));
    qint64 used = 0;
    for (int i = 0; out && i < count && units[i] != 0; ++i) {
        int length;
        const quint16 *base = unicodeMaps::unaccent(units[i], &length);
        // One unit can give up to 18, so the buffer grows on demand. A single unit with 18 base
        // letters starts at capacity 2; 0 + 18 >= 2 raises it to max(4, 19) = 19.
        if (used + length >= capacity) {
            capacity = qMax(capacity * 2, used + length + 1);
            auto *grown = static_cast<quint16 *>(sqlite3_realloc64(out, sizeof(quint16) * capacity));
            // A failed sqlite3_realloc64 leaves the old block allocated, so it is freed here; the
            // null pointer then leads to the memory error after the loop.
            if (!grown)
                sqlite3_free(out);
            out = grown;
            if (!out)
                break;
        }
        if (base)
            std::memcpy(out + used, base, sizeof(quint16) * length);
        else
            out[used] = units[i];
        used += length;
    }
    if (!out) {
        sqlite3_result_error_nomem(context);
        return;
    }
    sqlite3_result_text16(context, out, int(used * 2), sqlite3_free);
}

// SQLite turns "X LIKE Y ESCAPE Z" into like(Y, X, Z), so the pattern is the first argument and
// the text the second.
void unicodeLike(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const uchar *pattern = sqlite3_value_text(argv[0]);
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    if (patternBytes > LikePatternLimit) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    bool hasEscape = false;
    quint32 escape = 0;
    if (argc == 3) {
        const uchar *escapeText = sqlite3_value_text(argv[2]);
        if (!escapeText) {
            sqlite3_result_null(context);
            return;
        }
        const uchar *end = escapeText + sqlite3_value_bytes(argv[2]);
        const uchar *p = escapeText;
        if (p < end)
            escape = unicodeUtf8::read(p, end);
        if (escapeText == end || p != end) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        hasEscape = true;
    }
    const uchar *text = sqlite3_value_text(argv[1]);
    if (!pattern || !text) {
        sqlite3_result_null(context);
        return;
    }
    const int textBytes = sqlite3_value_bytes(argv[1]);
    // The pattern is read once per statement while it stays the same.
    auto *compiled = static_cast<UnicodeLikePattern *>(sqlite3_get_auxdata(context, 0));
    // The escape may differ from row to row while the pattern stays the same, and the tokens
    // depend on both.
    if (!compiled || !compiled->sameEscape(hasEscape, escape)) {
        sqlite3_set_auxdata(context, 0,
                            new UnicodeLikePattern(pattern, patternBytes, hasEscape, escape),
                            deletePattern);
        // SQLite may discard the new pattern at once and delete it, so the pointer is asked for
        // again; null sends this row through unicodeLikeMatch.
        compiled = static_cast<UnicodeLikePattern *>(sqlite3_get_auxdata(context, 0));
    }
    sqlite3_result_int(context, compiled ? compiled->matches(text, textBytes)
                                         : unicodeLikeMatch(pattern, patternBytes, text, textBytes,
                                                            hasEscape, escape));
}

int unicodeExtensionInit(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    struct Function
    {
        const char *name;
        int argc;
        void *data;
        void (*call)(sqlite3_context *, int, sqlite3_value **);
    };
    const Function functions[] = {
        {"unicode_version", 0, nullptr, versionFunction},
        {"like", 2, nullptr, unicodeLike},
        {"like", 3, nullptr, unicodeLike},
        {"fold", 1, userData(foldMapping), unicodeCaseMap},
        {"lower", 1, userData(lowerMapping), unicodeCaseMap},
        {"upper", 1, userData(upperMapping), unicodeCaseMap},
        {"title", 1, userData(titleMapping), unicodeCaseMap},
        {"unaccent", 1, nullptr, unicodeUnaccent},
    };
    for (const Function &f : functions) {
        const int rc = sqlite3_create_function_v2(db, f.name, f.argc, SQLITE_ANY, f.data, f.call,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, reinterpret_cast<void *>(SQLITE_UTF8),
                                noCaseCompare, nullptr);
    return sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF16,
                                       reinterpret_cast<void *>(SQLITE_UTF16), noCaseCompare,
                                       nullptr);
}

int unicodeExtensionLoad()
{
    // SQLite declares the entry point without parameters but calls it with the three of
    // unicodeExtensionInit, hence the cast.
    return sqlite3_auto_extension(reinterpret_cast<void (*)()>(unicodeExtensionInit));
}

void unicodeExtensionUnload()
{
    sqlite3_reset_auto_extension();
}

/*
 * Passes SQLite's file calls on to a wrapped file of the default VFS, encrypting and decrypting
 * data on the way. vfsOpen gives each file a kind, and codecVfsSetKey later puts a codec on the
 * main database file; a journal has none of its own and borrows its database's. Database access is
 * widened to whole chains, while in a journal only the page images are encrypted. The key
 * therefore has to be set after the open and before SQLite first reads the database or opens its
 * journal.
 */
#include "sqlite/codecvfs.h"

#include "sqlite/pagecodec.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

const int Chain = PageCodec::ChainSize;

// An OtherFile is never encrypted; the other two kinds are only when codecOf finds a codec for
// them.
enum FileKind { OtherFile, DatabaseFile, JournalFile };

// Built in place by vfsOpen in memory that SQLite owns, and destroyed by hand in fileClose or when
// the open fails.
struct CodecFile
{
    sqlite3_file base; // first, as SQLite sees it
    sqlite3_file *real = nullptr; // the wrapped file, stored right behind this struct
    FileKind kind = OtherFile;
    // Not owned, and followed on each journal access, so the database file has to outlive its
    // journal. Null when the main database belongs to another VFS.
    CodecFile *database = nullptr; // a journal's database file
    std::unique_ptr<PageCodec> codec; // a keyed database file's key
    QByteArray key;                   // the key it was made from, for keyed copies
    // Kept between calls only to reuse its memory; no call relies on what an earlier one left in
    // it.
    std::vector<uchar> scratch;
};

// Rounded up to a multiple of 8 so that the wrapped file starts aligned: a struct of 100 bytes
// gives 104, and one of 104 stays 104.
const size_t RealOffset = (sizeof(CodecFile) + 7) & ~size_t(7);

// First called before the codec VFS is registered, so the default found and kept here cannot be
// the codec VFS itself.
sqlite3_vfs *baseVfs()
{
    static sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

CodecFile *codecFile(sqlite3_file *file)
{
    return reinterpret_cast<CodecFile *>(file);
}

sqlite3_file *real(sqlite3_file *file)
{
    return codecFile(file)->real;
}

// Looked up anew on each access, so a journal follows the key its database has at that moment.
// Null means that data passes unchanged.
PageCodec *codecOf(CodecFile *file)
{
    if (file->kind == DatabaseFile)
        return file->codec.get();
    if (file->kind == JournalFile && file->database)
        return file->database->codec.get();
    return nullptr;
}

// A record's page image: a page size at an offset 4 past a multiple of 8 (the page
// number before it, headers at sector boundaries).
bool isJournalImage(int amount, sqlite3_int64 offset)
{
    // With 512-byte sectors and 4096-byte pages, the first record has its page number at 512 and
    // its image at 516, and 516 % 8 is 4. Image and checksum end at 4616, so the next image is at
    // 4620, again 4 past a multiple of 8.
    return amount >= Chain && amount <= 65536 && (amount & (amount - 1)) == 0 && offset % 8 == 4;
}

// Encrypts or decrypts whole chains of data, which begins at chain-aligned position
// start of a region whose codec pages are numbered from pageBase.
bool cryptChains(PageCodec *codec, bool forward, PageCodec::Region region, quint64 pageBase,
                 sqlite3_int64 start, uchar *data, sqlite3_int64 size)
{
    // size has to be whole chains: a shorter remainder would give a count of 0 below, and the loop
    // would not advance.
    sqlite3_int64 done = 0;
    while (done < size) {
        const sqlite3_int64 position = start + done;
        const quint64 page = pageBase + quint64(position / PageCodec::CodecPageSize);
        int chain = int(position % PageCodec::CodecPageSize) / Chain;
        uchar *at = data + done;
        // The first chain of the database goes through the header calls alone, and the next round
        // continues at chain 1. A journal's image of the same page is encrypted like any other.
        if (region == PageCodec::Database && page == 0 && chain == 0) {
            if (forward && !codec->encryptHeader(at, at))
                return false;
            if (!forward)
                codec->decryptHeader(at, at); // a wrong key leaves no header text for SQLite
            done += Chain;
            continue;
        }
        // A run stops at the end of its codec page: with three chains left there and five to do,
        // it takes three now and two from chain 0 of the next page.
        const int count = int(qMin<sqlite3_int64>(PageCodec::ChainsPerPage - chain, (size - done) / Chain));
        if (!(forward ? codec->encrypt(region, page, chain, count, at)
                      : codec->decrypt(region, page, chain, count, at)))
            return false;
        done += sqlite3_int64(count) * Chain;
    }
    return true;
}

// A size that cannot be read counts as 0.
sqlite3_int64 fileSize(sqlite3_file *file)
{
    sqlite3_int64 size = 0;
    return file->pMethods->xFileSize(file, &size) == SQLITE_OK ? size : 0;
}

// Reads and decrypts whole chains of the database file; chains past its end read as
// zeros, with SQLITE_IOERR_SHORT_READ. *valid is the number of bytes that exist.
int readPlain(CodecFile *file, uchar *target, sqlite3_int64 size, sqlite3_int64 start, sqlite3_int64 *valid)
{
    int rc = file->real->pMethods->xRead(file->real, target, int(size), start);
    *valid = size;
    // A tail shorter than a chain cannot be decrypted and counts as missing: if the file ends two
    // and a half chains after start, *valid is two chains. The lower bound of 0 covers a start
    // beyond the end.
    if (rc == SQLITE_IOERR_SHORT_READ) {
        *valid = qBound<sqlite3_int64>(0, fileSize(file->real) - start, size) / Chain * Chain;
        std::memset(target + *valid, 0, size_t(size - *valid));
    } else if (rc != SQLITE_OK) {
        return rc;
    }
    // Only chains that exist are decrypted; the zero fill would come out of the codec as garbage.
    if (!cryptChains(file->codec.get(), false, PageCodec::Database, 0, start, target, *valid))
        return SQLITE_IOERR_READ;
    return rc;
}

// SQLite reads whole pages at page boundaries, and a few header bytes of page 1.
int readDatabase(CodecFile *file, void *buffer, int amount, sqlite3_int64 offset)
{
    // The request is widened to chain boundaries on both sides. If a chain held 512 bytes, 16
    // bytes at offset 24 would give start 0 and size 512.
    const sqlite3_int64 start = offset / Chain * Chain;
    const sqlite3_int64 size = (offset + amount + Chain - 1) / Chain * Chain - start;
    // An aligned request is decrypted right in SQLite's buffer. Any other needs scratch, because
    // the widened range would overrun that buffer.
    const bool aligned = start == offset && size == amount;
    if (!aligned)
        file->scratch.resize(size_t(size));
    uchar *target = aligned ? static_cast<uchar *>(buffer) : file->scratch.data();
    sqlite3_int64 valid = 0;
    const int rc = readPlain(file, target, size, start, &valid);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return rc;
    if (!aligned)
        std::memcpy(buffer, target + (offset - start), size_t(amount));
    // Judged by the bytes asked for, not the widened range: when only the chains' padding lies
    // past the end, the read is still complete.
    return offset + amount <= start + valid ? SQLITE_OK : SQLITE_IOERR_SHORT_READ;
}

// SQLite writes whole pages; anything else is merged into the chains it touches.
int writeDatabase(CodecFile *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    const sqlite3_int64 start = offset / Chain * Chain;
    const sqlite3_int64 size = (offset + amount + Chain - 1) / Chain * Chain - start;
    // The encryption works on a copy, since the buffer is const and SQLite goes on using its
    // contents.
    file->scratch.resize(size_t(size));
    uchar *plain = file->scratch.data();
    // The other bytes of the touched chains have to be there in plain form before the chains are
    // encrypted again, or the write would destroy them. Past the end of the file they are zeros.
    if (start != offset || size != amount) {
        sqlite3_int64 valid = 0;
        const int rc = readPlain(file, plain, size, start, &valid);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
            return rc;
    }
    std::memcpy(plain + (offset - start), buffer, size_t(amount));
    if (!cryptChains(file->codec.get(), true, PageCodec::Database, 0, start, plain, size))
        return SQLITE_IOERR_WRITE;
    return file->real->pMethods->xWrite(file->real, plain, int(size), start);
}

int journalImage(CodecFile *file, bool forward, uchar *data, int amount, sqlite3_int64 offset)
{
    // Codec pages are numbered from 16 times the image's file offset, 8256 for offset 516, so a
    // read has to use the same offset as the write. Chains are counted from the start of the
    // image, hence the 0.
    return cryptChains(codecOf(file), forward, PageCodec::Journal, quint64(offset) * 16, 0, data, amount);
}

// Whether a journal may be opened: the first chain of the database must be encrypted
// with this connection's key, or plain on an unkeyed one, or not yet written.
bool journalAllowed(CodecFile *database)
{
    uchar chain[Chain];
    // Read from the wrapped file directly, because the check needs the bytes as they are stored.
    const int rc = database->real->pMethods->xRead(database->real, chain, Chain, 0);
    if (rc == SQLITE_IOERR_SHORT_READ)
        return fileSize(database->real) < Chain;
    if (rc != SQLITE_OK)
        return false;
    if (!database->codec)
        return PageCodec::isPlainHeader(chain);
    // The decrypted chain is dropped; only the codec's verdict on the header matters.
    return database->codec->decryptHeader(chain, chain);
}

bool allowedPragma(char **arguments)
{
    const char *name = arguments[1];
    const char *value = arguments[2];
    if (!value)
        return true;
    const char *refusal = nullptr;
    if (sqlite3_stricmp(name, "journal_mode") == 0 && sqlite3_stricmp(value, "wal") == 0)
        refusal = "an encrypted database has no write-ahead log";
    else if (sqlite3_stricmp(name, "temp_store") == 0 && sqlite3_stricmp(value, "memory") != 0
             && std::strcmp(value, "2") != 0)
        refusal = "an encrypted database keeps its temporary data in memory";
    if (!refusal)
        return true;
    // SQLite releases this text with sqlite3_free, so it has to be allocated by sqlite3_mprintf
    // and cannot be the literal itself.
    arguments[0] = sqlite3_mprintf("%s", refusal);
    return false;
}

// The methods of every file of the VFS.

int fileClose(sqlite3_file *file)
{
    // The wrapped file is closed first, as its pointer is in the struct. The memory itself is
    // SQLite's and is not freed here.
    CodecFile *p = codecFile(file);
    const int rc = p->real->pMethods ? p->real->pMethods->xClose(p->real) : SQLITE_OK;
    p->~CodecFile();
    return rc;
}

int fileRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    CodecFile *p = codecFile(file);
    if (p->kind == DatabaseFile && p->codec)
        return readDatabase(p, buffer, amount, offset);
    const int rc = p->real->pMethods->xRead(p->real, buffer, amount, offset);
    // An image is decrypted only after a full read; a short one goes back with its error code,
    // still encrypted.
    if (rc == SQLITE_OK && p->kind == JournalFile && codecOf(p) && isJournalImage(amount, offset)
        && !journalImage(p, false, static_cast<uchar *>(buffer), amount, offset))
        return SQLITE_IOERR_READ;
    return rc;
}

int fileWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    CodecFile *p = codecFile(file);
    if (p->kind == DatabaseFile && p->codec)
        return writeDatabase(p, buffer, amount, offset);
    // Journal headers and page numbers fail the image test and are written unchanged.
    if (p->kind == JournalFile && codecOf(p) && isJournalImage(amount, offset)) {
        p->scratch.assign(static_cast<const uchar *>(buffer), static_cast<const uchar *>(buffer) + amount);
        if (!journalImage(p, true, p->scratch.data(), amount, offset))
            return SQLITE_IOERR_WRITE;
        buffer = p->scratch.data();
    }
    return p->real->pMethods->xWrite(p->real, buffer, amount, offset);
}

// Chains are encrypted in place without growing, so SQLite's sizes and offsets hold for the
// wrapped file too.
int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return real(file)->pMethods->xTruncate(real(file), size);
}

int fileSync(sqlite3_file *file, int flags)
{
    return real(file)->pMethods->xSync(real(file), flags);
}

int fileFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}

int fileLock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xLock(real(file), level);
}

int fileUnlock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xUnlock(real(file), level);
}

int fileCheckReservedLock(sqlite3_file *file, int *result)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), result);
}

int fileControl(sqlite3_file *file, int op, void *argument)
{
    CodecFile *p = codecFile(file);
    if (op == SQLITE_FCNTL_PRAGMA && p->kind == DatabaseFile && p->codec
        && !allowedPragma(static_cast<char **>(argument)))
        return SQLITE_ERROR;
    return p->real->pMethods->xFileControl(p->real, op, argument);
}

int fileSectorSize(sqlite3_file *file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}

int fileDeviceCharacteristics(sqlite3_file *file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

// A wrapped file below version 2 has no shared-memory methods to call. Unmapping there succeeds,
// as nothing was mapped.
int fileShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    sqlite3_file *r = real(file);
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmMap(r, region, size, extend, memory) : SQLITE_IOERR;
}

int fileShmLock(sqlite3_file *file, int offset, int count, int flags)
{
    sqlite3_file *r = real(file);
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmLock(r, offset, count, flags) : SQLITE_IOERR;
}

void fileShmBarrier(sqlite3_file *file)
{
    sqlite3_file *r = real(file);
    if (r->pMethods->iVersion >= 2)
        r->pMethods->xShmBarrier(r);
}

int fileShmUnmap(sqlite3_file *file, int deleteFlag)
{
    sqlite3_file *r = real(file);
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmUnmap(r, deleteFlag) : SQLITE_OK;
}

// Mapped pages would bypass decryption: a keyed file maps nothing.
int fileFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pages)
{
    CodecFile *p = codecFile(file);
    *pages = nullptr;
    // A null page with SQLITE_OK is no error: SQLite then reads the page through fileRead.
    if ((p->kind == DatabaseFile && p->codec) || p->real->pMethods->iVersion < 3)
        return SQLITE_OK;
    return p->real->pMethods->xFetch(p->real, offset, amount, pages);
}

int fileUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pages)
{
    sqlite3_file *r = real(file);
    return r->pMethods->iVersion >= 3 ? r->pMethods->xUnfetch(r, offset, pages) : SQLITE_OK;
}

// Declares version 3 whatever the wrapped file has, which is why the shared-memory and mapping
// methods check its iVersion themselves.
const sqlite3_io_methods codecMethods = {
    3, fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileFileSize, fileLock, fileUnlock,
    fileCheckReservedLock, fileControl, fileSectorSize, fileDeviceCharacteristics, fileShmMap,
    fileShmLock, fileShmBarrier, fileShmUnmap, fileFetch, fileUnfetch,
};

// The method table is compared before the cast, because a file of another VFS has no CodecFile
// behind its pointer.
CodecFile *ourDatabase(sqlite3_file *file)
{
    return file && file->pMethods == &codecMethods && codecFile(file)->kind == DatabaseFile ? codecFile(file)
                                                                                           : nullptr;
}

// The methods of the VFS: opening wraps the file, the rest is the base VFS's.

int vfsOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    CodecFile *p = new (file) CodecFile;
    // Stays null until the open has succeeded, so SQLite does not call xClose after a failure; the
    // failing paths destroy the struct themselves.
    p->base.pMethods = nullptr;
    p->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + RealOffset);
    p->real->pMethods = nullptr;
    if (flags & SQLITE_OPEN_MAIN_DB) {
        p->kind = DatabaseFile;
    } else if (name && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL))) {
        CodecFile *database = ourDatabase(sqlite3_database_file_object(name));
        // Decided before the base VFS opens anything, so a refused journal is neither created nor
        // read. With a main database of another VFS, database is null and nothing is refused.
        const bool refused = (flags & SQLITE_OPEN_WAL) ? database && database->codec
                                                       : database && !journalAllowed(database);
        if (refused) {
            p->~CodecFile();
            return SQLITE_CANTOPEN;
        }
        if (flags & SQLITE_OPEN_MAIN_JOURNAL) {
            p->kind = JournalFile;
            p->database = database;
        }
    }
    const int rc = baseVfs()->xOpen(baseVfs(), name, p->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        p->~CodecFile();
        return rc;
    }
    p->base.pMethods = &codecMethods;
    return SQLITE_OK;
}

// The base VFS gets its own pointer, not the codec's, since its functions may find their data
// through it. The same goes for the methods below.
int vfsDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return baseVfs()->xDelete(baseVfs(), name, syncDir);
}

int vfsAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return baseVfs()->xAccess(baseVfs(), name, flags, result);
}

int vfsFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return baseVfs()->xFullPathname(baseVfs(), name, size, out);
}

void *vfsDlOpen(sqlite3_vfs *, const char *name)
{
    return baseVfs()->xDlOpen(baseVfs(), name);
}

void vfsDlError(sqlite3_vfs *, int size, char *message)
{
    baseVfs()->xDlError(baseVfs(), size, message);
}

void (*vfsDlSym(sqlite3_vfs *, void *library, const char *symbol))(void)
{
    return baseVfs()->xDlSym(baseVfs(), library, symbol);
}

void vfsDlClose(sqlite3_vfs *, void *library)
{
    baseVfs()->xDlClose(baseVfs(), library);
}

int vfsRandomness(sqlite3_vfs *, int size, char *out)
{
    return baseVfs()->xRandomness(baseVfs(), size, out);
}

int vfsSleep(sqlite3_vfs *, int microseconds)
{
    return baseVfs()->xSleep(baseVfs(), microseconds);
}

int vfsCurrentTime(sqlite3_vfs *, double *now)
{
    return baseVfs()->xCurrentTime(baseVfs(), now);
}

int vfsGetLastError(sqlite3_vfs *, int size, char *message)
{
    return baseVfs()->xGetLastError(baseVfs(), size, message);
}

// Needs a base of version 2, and the system-call methods below need version 3; codecVfsName claims
// no higher version than the base has.
int vfsCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return baseVfs()->xCurrentTimeInt64(baseVfs(), now);
}

int vfsSetSystemCall(sqlite3_vfs *, const char *name, sqlite3_syscall_ptr call)
{
    return baseVfs()->xSetSystemCall(baseVfs(), name, call);
}

sqlite3_syscall_ptr vfsGetSystemCall(sqlite3_vfs *, const char *name)
{
    return baseVfs()->xGetSystemCall(baseVfs(), name);
}

const char *vfsNextSystemCall(sqlite3_vfs *, const char *name)
{
    return baseVfs()->xNextSystemCall(baseVfs(), name);
}

} // namespace

const char *codecVfsName()
{
    // Static because SQLite keeps the pointer after registration.
    static sqlite3_vfs vfs;
    static const char *name = [] {
        sqlite3_vfs *base = baseVfs();
        vfs.iVersion = qMin(base->iVersion, 3);
        // SQLite allocates this much for each file: with a RealOffset of 200 and a base size of
        // 120 it would be 320 bytes.
        vfs.szOsFile = int(RealOffset) + base->szOsFile;
        vfs.mxPathname = base->mxPathname;
        vfs.zName = "veko-codec";
        vfs.xOpen = vfsOpen;
        vfs.xDelete = vfsDelete;
        vfs.xAccess = vfsAccess;
        vfs.xFullPathname = vfsFullPathname;
        vfs.xDlOpen = vfsDlOpen;
        vfs.xDlError = vfsDlError;
        vfs.xDlSym = vfsDlSym;
        vfs.xDlClose = vfsDlClose;
        vfs.xRandomness = vfsRandomness;
        vfs.xSleep = vfsSleep;
        vfs.xCurrentTime = vfsCurrentTime;
        vfs.xGetLastError = vfsGetLastError;
        vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
        vfs.xSetSystemCall = vfsSetSystemCall;
        vfs.xGetSystemCall = vfsGetSystemCall;
        vfs.xNextSystemCall = vfsNextSystemCall;
        // The 0 leaves the system's VFS as the default, so a connection gets the codec only by
        // naming this VFS.
        sqlite3_vfs_register(&vfs, 0);
        return vfs.zName;
    }();
    return name;
}

int codecVfsSetKey(sqlite3 *db, const QByteArray &key)
{
    sqlite3_file *file = nullptr;
    // SQLite answers with the file object it holds, which is the wrapper and not the wrapped file,
    // so ourDatabase can recognise it.
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK)
        return SQLITE_MISUSE;
    CodecFile *database = ourDatabase(file);
    if (!database)
        return SQLITE_MISUSE;
    // An empty key also drops a codec set earlier.
    database->codec.reset(key.isEmpty() ? nullptr : new PageCodec(key));
    database->key = key;
    return SQLITE_OK;
}

int codecVfsCopyKey(sqlite3 *from, sqlite3 *to)
{
    sqlite3_file *file = nullptr;
    CodecFile *source = nullptr;
    // A failed lookup counts as an unkeyed source; the result returned is that of keying the
    // target.
    if (sqlite3_file_control(from, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK)
        source = ourDatabase(file);
    return codecVfsSetKey(to, source ? source->key : QByteArray());
}

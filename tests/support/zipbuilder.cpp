/*
 * Writes zip archives through minizip, reads them back and alters finished ones. add and
 * addSymLink only queue entries; write then stores them in that order, with encryptedEntry
 * preparing the bytes of those that have a password. The static readers work on a file on disk,
 * while the functions that alter an archive take and return its bytes, changing header fields at
 * the fixed offsets of the zip format. They rest on readLe and writeLe32, as zip stores its
 * numbers little-endian.
 */
#include "tests/support/zipbuilder.h"

#include "archive/zipcrypto.h"

#include <QFile>

#include <functional>

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

// Returns the builder itself so that calls can be chained. Names are not compared, so adding one
// twice queues two entries.
ZipBuilder &ZipBuilder::add(const QByteArray &name, const QByteArray &data,
                            const QByteArray &password)
{
    entries.append(Entry {name, data, password, false});
    return *this;
}

// The target path is stored as the entry's data; only the flag tells a link from a plain file.
ZipBuilder &ZipBuilder::addSymLink(const QByteArray &name, const QByteArray &target)
{
    entries.append(Entry {name, target, QByteArray(), true});
    return *this;
}

// Raw deflate of the data, then the encryption header and the cipher: the
// zip library here writes no encrypted entries itself.
static QByteArray encryptedEntry(const QByteArray &data, const QByteArray &password, uLong crc)
{
    // Deflate is called once with Z_FINISH, so the buffer has to hold the whole result. The unused
    // tail is cut off afterwards by total_out.
    QByteArray deflated(int(compressBound(uLong(data.size()))) + 16, Qt::Uninitialized);
    z_stream stream {};
    // Negative window bits leave out the zlib header and trailer, since a zip entry holds a bare
    // deflate stream.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(deflated.data());
    stream.avail_out = uInt(deflated.size());
    deflate(&stream, Z_FINISH);
    deflated.resize(int(stream.total_out));
    deflateEnd(&stream);

    // The header is twelve bytes: ten of filler, then the two high bytes of the checksum, the
    // highest last. A checksum of 0x12345678 ends it with 0x34, 0x12. Readers compare the last
    // byte to tell a wrong password.
    QByteArray header("0123456789");
    header += char((crc >> 16) & 0xff);
    header += char((crc >> 24) & 0xff);
    // Header and data go through the cipher in one call, because its keys run on from the header
    // into the data.
    return zipCrypto(password).encrypt(header + deflated);
}

bool ZipBuilder::write(const QString &path) const
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const Entry &entry : entries) {
        zip_fileinfo info {};
        // The high byte of the "made by" field names the host system, 3 being Unix. Readers then
        // look for a Unix file mode in the upper 16 bits of the external attributes, where the
        // link type and permissions are put below.
        const uLong madeOnUnix = 3u << 8;
        if (entry.symLink)
            info.external_fa = uLong(0120777) << 16;
        // The checksum covers the plain data, before any packing or encryption.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(entry.data.constData()),
                                uInt(entry.data.size()));
        const bool encrypted = !entry.password.isEmpty();
        const QByteArray stored = encrypted ? encryptedEntry(entry.data, entry.password, crc) : entry.data;
        // Encrypted bytes are already deflated, so they are written in raw mode with flag bit 0
        // marking encryption. minizip cannot work out the unpacked size and checksum of raw data,
        // which is why the raw close is given both. The chain stops at the first step that fails.
        ok = zipOpenNewFileInZip4(zip, entry.name.constData(), &info, nullptr, 0, nullptr, 0,
                                  nullptr, Z_DEFLATED, 9, encrypted ? 1 : 0, -MAX_WBITS,
                                  DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeOnUnix,
                                  encrypted ? 1 : 0)
                 == ZIP_OK
             && zipWriteInFileInZip(zip, stored.constData(), unsigned(stored.size())) == ZIP_OK
             && (encrypted ? zipCloseFileInZipRaw(zip, uLong(entry.data.size()), crc)
                           : zipCloseFileInZip(zip))
                    == ZIP_OK;
        if (!ok)
            break;
    }
    // zipClose stands first so that the handle is released even when an entry failed.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

QStringList ZipBuilder::entryNames(const QString &path)
{
    QStringList names;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return names;
    // Reaching the end of the list is also a status other than UNZ_OK, and ends the loop.
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK)
            names << QString::fromUtf8(name);
    }
    unzClose(zip);
    return names;
}

QByteArray ZipBuilder::entryData(const QString &path, const QByteArray &entry)
{
    QByteArray data;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return data;
    // The last argument of unzLocateFile asks for a case-sensitive match.
    if (unzLocateFile(zip, entry.constData(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[65536];
        int read = 0;
        while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, read);
        // Closing comes first in the test so that it also happens after a failed read. It reports
        // a checksum mismatch once the entry was read to its end, and the data is then dropped.
        if (unzCloseCurrentFile(zip) != UNZ_OK || read < 0)
            data.clear();
    }
    unzClose(zip);
    return data;
}

namespace
{
// Goes from the last byte to the first: bytes 0x34, 0x12 with width 2 give 0x1234. The cast to
// uchar keeps bytes above 0x7f from being sign-extended.
quint32 readLe(const QByteArray &bytes, int at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | uchar(bytes.at(at + i));
    return value;
}

void writeLe32(QByteArray &bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}
}

namespace {

// The archive with one entry's field written anew in its central and local
// headers (the central one left when `centralAt` < 0); `change` makes the new
// value of the local one.
QByteArray withEntryField(QByteArray archive, const QByteArray &entry, int centralAt, int localAt,
                          const std::function<quint32(quint32)> &change)
{
    const QByteArray central("PK\x01\x02", 4);
    // A central record has 46 fixed bytes before its name, and the bound makes sure they can be
    // read. The loop does not stop at a match, so every record of that name is changed.
    for (int at = archive.indexOf(central); at >= 0 && at + 46 <= archive.size();
         at = archive.indexOf(central, at + 4)) {
        const int nameLength = int(readLe(archive, at + 28, 2));
        if (archive.mid(at + 46, nameLength) != entry)
            continue;
        if (centralAt >= 0)
            writeLe32(archive, at + centralAt, change(readLe(archive, at + centralAt, 4)));
        // Offset 42 holds the position of the entry's local header, whose fixed part is 30 bytes
        // long.
        const int local = int(readLe(archive, at + 42, 4));
        if (local + 30 <= archive.size())
            writeLe32(archive, local + localAt, change(readLe(archive, local + localAt, 4)));
    }
    return archive;
}

} // namespace

// The unpacked size lies at offset 24 of the central record and 22 of the local header.
QByteArray ZipBuilder::withDeclaredSize(QByteArray archive, const QByteArray &entry, quint32 size)
{
    return withEntryField(archive, entry, 24, 22, [size](quint32) { return size; });
}

// The packed size lies four bytes before the unpacked one in both headers.
QByteArray ZipBuilder::withDeclaredPackedSize(QByteArray archive, const QByteArray &entry, quint32 size)
{
    return withEntryField(archive, entry, 20, 18, [size](quint32) { return size; });
}

// Offset 14 is the local checksum. Inverting all its bits gives a different value whatever it was.
QByteArray ZipBuilder::withWrongLocalCrc(QByteArray archive, const QByteArray &entry)
{
    return withEntryField(archive, entry, -1, 14, [](quint32 crc) { return ~crc; });
}

QByteArray ZipBuilder::withCentralCopies(QByteArray archive, const QByteArray &entry, int copies)
{
    const QByteArray central("PK\x01\x02", 4);
    const int end = archive.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // Copies are numbered from 00 to 99, hence the limit of 100 and the need for a name of two
    // bytes or more.
    if (end < 0 || copies < 1 || copies > 100 || entry.size() < 2)
        return archive;
    for (int at = archive.indexOf(central); at >= 0 && at + 46 <= end; at = archive.indexOf(central, at + 4)) {
        const int nameLength = int(readLe(archive, at + 28, 2));
        if (archive.mid(at + 46, nameLength) != entry)
            continue;
        // A record's length is its fixed part plus the name, the extra field and the comment,
        // whose lengths stand at 28, 30 and 32.
        const int length = 46 + nameLength + int(readLe(archive, at + 30, 2)) + int(readLe(archive, at + 32, 2));
        const QByteArray record = archive.mid(at, length);
        QByteArray added;
        for (int i = 0; i < copies; ++i) {
            // For an entry data.txt the copy with i = 12 is named data.t12. Keeping the length the
            // same leaves the record's other fields valid.
            QByteArray copy = record;
            // A name of the same length, its last two letters a number.
            copy[46 + nameLength - 2] = char('0' + i / 10);
            copy[46 + nameLength - 1] = char('0' + i % 10);
            added += copy;
        }
        // The copies go in directly after their model, so the start of the central directory does
        // not move, nor do the local headers in front of it.
        archive.insert(at + length, added);
        const int moved = end + added.size();
        // The end record counts entries twice, for this disk at offset 8 and in total at 10. Both
        // get the new sum, and the directory size at 12 grows by the inserted bytes.
        const quint32 count = readLe(archive, moved + 10, 2) + quint32(copies);
        archive[moved + 8] = archive[moved + 10] = char(count & 0xff);
        archive[moved + 9] = archive[moved + 11] = char(count >> 8);
        writeLe32(archive, moved + 12, readLe(archive, moved + 12, 4) + quint32(added.size()));
        return archive;
    }
    return archive;
}

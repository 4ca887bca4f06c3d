#include "data/transfer/workbookpackage.h"

#include "data/transfer/memoryunzip.h"
#include "data/transfer/xmlbounds.h"

#include <QFile>

#include <zlib.h>

namespace
{
struct ZipHandle {
    unzFile zip = nullptr;
    ~ZipHandle()
    {
        if (zip)
            unzClose(zip);
    }
};

// Whether the entry could be XML to a parser: its first byte after a byte
// order mark and any blanks or control characters is "<". One that is no XML
// (a picture, a macro project) is only read to its end.
class XmlStart
{
public:
    enum Kind { Unknown, Xml, Other };

    Kind see(const char *data, int size)
    {
        static const char bom[] = "\xEF\xBB\xBF";
        for (int i = 0; i < size && kind == Unknown; ++i, ++at) {
            const uchar c = uchar(data[i]);
            if (at < 3 && c == uchar(bom[at]))
                continue;
            if (c > ' ')
                kind = c == '<' ? Xml : Other;
        }
        return kind;
    }

private:
    Kind kind = Unknown;
    qint64 at = 0;
};

void putLe(QByteArray &out, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

// The fields a local and a central header share, from "version needed" on.
QByteArray commonFields(const unz_file_info64 &info, quint32 flags, quint32 nameLength)
{
    QByteArray out;
    putLe(out, 20, 2); // version needed: deflate
    putLe(out, flags, 2);
    putLe(out, quint32(info.compression_method), 2);
    putLe(out, quint32(info.dosDate), 4);
    putLe(out, quint32(info.crc), 4);
    putLe(out, quint32(info.compressed_size), 4);
    putLe(out, quint32(info.uncompressed_size), 4);
    putLe(out, nameLength, 2);
    putLe(out, 0, 2); // extra field
    return out;
}

// Unpacks the current entry to its end: false when it cannot be opened, is
// shorter or longer than it declares, fails its checksum, or is XML past the
// bounds. `unpacked` counts the package's bytes so far.
bool verifyEntry(unzFile zip, const unz_file_info64 &info, qint64 *unpacked)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    static constexpr int chunkSize = 64 * 1024;
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    XmlBounds bounds;
    XmlStart start;
    quint64 size = 0;
    bool ok = true;
    int read = 0;
    while (ok && (read = unzReadCurrentFile(zip, buffer.data(), unsigned(chunkSize))) > 0) {
        size += quint64(read);
        *unpacked += read;
        ok = *unpacked <= WorkbookPackage::maxUnpackedSize;
        if (ok && start.see(buffer.constData(), read) == XmlStart::Xml)
            ok = bounds.add(buffer.constData(), read);
    }
    // The checksum is compared on closing, and only for an entry read to its
    // declared end: a stream ending early must be caught by its size.
    const int closed = unzCloseCurrentFile(zip);
    return ok && read == 0 && closed == UNZ_OK && size == info.uncompressed_size;
}

// The current entry's packed bytes as they are stored.
bool appendPacked(unzFile zip, const unz_file_info64 &info, QByteArray *out)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK)
        return false;
    const qint64 start = out->size();
    out->resize(int(start + qint64(info.compressed_size)));
    char *at = out->data() + start;
    quint64 left = info.compressed_size;
    int read = 1;
    while (left > 0 && (read = unzReadCurrentFile(zip, at, unsigned(qMin<quint64>(left, 1u << 20)))) > 0) {
        at += read;
        left -= quint64(read);
    }
    unzCloseCurrentFile(zip);
    return left == 0;
}

// The sum of what the entries declare, before any is unpacked; false when
// an entry claims more packed bytes than the file holds.
bool declaredWithinBounds(unzFile zip, qint64 fileSize)
{
    qint64 total = 0;
    int status = unzGoToFirstFile(zip);
    for (; status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.compressed_size > quint64(fileSize))
            return false;
        total += qint64(qMin<quint64>(info.uncompressed_size, quint64(WorkbookPackage::maxUnpackedSize) + 1));
        if (total > WorkbookPackage::maxUnpackedSize)
            return false;
    }
    return status == UNZ_END_OF_LIST_OF_FILE;
}
}

bool WorkbookPackage::read(const QString &path)
{
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize)
        return false;
    // Only what was read is checked and kept, should the file grow meanwhile.
    const QByteArray bytes = file.read(file.size());
    if (file.error() != QFileDevice::NoError)
        return false;
    return check(bytes);
}

bool WorkbookPackage::check(const QByteArray &file)
{
    clear();
    if (file.size() > maxFileSize)
        return false;
    ZipHandle handle;
    handle.zip = unzOpenMemory(file);
    unz_global_info64 global;
    if (!handle.zip || unzGetGlobalInfo64(handle.zip, &global) != UNZ_OK || global.number_entry > quint64(maxEntries)
        || !declaredWithinBounds(handle.zip, file.size()))
        return false;
    QByteArray out;
    QByteArray central;
    qint64 unpacked = 0;
    int count = 0;
    int status = unzGoToFirstFile(handle.zip);
    for (; status == UNZ_OK; status = unzGoToNextFile(handle.zip), ++count) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(handle.zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        QByteArray name(int(info.size_filename), Qt::Uninitialized);
        if (unzGetCurrentFileInfo64(handle.zip, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0)
            != UNZ_OK)
            break;
        // Encrypted entries, other methods and stored entries whose sizes
        // disagree are not read the same by every zip reader.
        const bool stored = info.compression_method == 0;
        if ((info.flag & 1) || (!stored && info.compression_method != Z_DEFLATED)
            || (stored && info.compressed_size != info.uncompressed_size))
            break;
        // Part names are alike without regard to case: two such entries
        // could be one to the sheet scan and the other to the library.
        const QByteArray key = name.toLower();
        if (sizes.contains(key) || !verifyEntry(handle.zip, info, &unpacked))
            break;
        sizes.insert(key, qint64(info.uncompressed_size));
        const quint32 flags = quint32(info.flag) & (1u << 11); // the name is UTF-8
        const quint32 offset = quint32(out.size());
        putLe(out, 0x04034b50, 4);
        out += commonFields(info, flags, quint32(name.size()));
        out += name;
        if (!appendPacked(handle.zip, info, &out))
            break;
        putLe(central, 0x02014b50, 4);
        putLe(central, 20, 2); // version made by
        central += commonFields(info, flags, quint32(name.size()));
        putLe(central, 0, 2); // comment
        putLe(central, 0, 2); // disk
        putLe(central, 0, 2); // internal attributes
        putLe(central, 0, 4); // external attributes
        putLe(central, offset, 4);
        central += name;
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        clear();
        return false;
    }
    const quint32 centralAt = quint32(out.size());
    out += central;
    putLe(out, 0x06054b50, 4);
    putLe(out, 0, 2);
    putLe(out, 0, 2);
    putLe(out, quint32(count), 2);
    putLe(out, quint32(count), 2);
    putLe(out, quint32(central.size()), 4);
    putLe(out, centralAt, 4);
    putLe(out, 0, 2); // comment
    package = out;
    return true;
}

void WorkbookPackage::clear()
{
    package.clear();
    sizes.clear();
}

#include "data/transfer/workbookpackage.h"

#include "data/transfer/deviceunzip.h"
#include "data/transfer/xmlbounds.h"

#include <QFile>
#include <QPair>
#include <QVector>

#include <algorithm>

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

// The name of an XML entry's root element, as its bytes arrive: what comes
// before it (the declaration, instructions, comments, a document type) is
// passed over, quoted values included.
class RootName
{
public:
    void see(const char *data, qint64 size)
    {
        for (qint64 i = 0; i < size && state != Done; ++i)
            step(data[i]);
    }
    // Empty until the root's name has been read.
    QByteArray localName() const
    {
        if (state != Done)
            return QByteArray();
        const int colon = name.indexOf(':');
        return colon < 0 ? name : name.mid(colon + 1);
    }

private:
    enum State { Text, Open, Instruction, Bang, Comment, Declaration, Name, Done };

    void step(char c)
    {
        if (quote) {
            quote = c == quote ? 0 : quote;
            return;
        }
        switch (state) {
        case Text:
            if (c == '<')
                state = Open;
            break;
        case Open:
            state = c == '?' ? Instruction : c == '!' ? Bang : Name;
            if (state == Name)
                nameChar(c);
            break;
        case Instruction:
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>' && last == '?')
                state = Text;
            break;
        case Bang:
            // "<!-" opens a comment, anything else a declaration.
            state = c == '-' ? Comment : Declaration;
            if (state == Declaration)
                declarationChar(c);
            break;
        case Comment:
            if (c == '>' && last == '-' && dashes >= 2)
                state = Text;
            dashes = c == '-' ? dashes + 1 : 0;
            break;
        case Declaration:
            declarationChar(c);
            break;
        case Name:
            nameChar(c);
            break;
        case Done:
            break;
        }
        last = c;
    }
    void nameChar(char c)
    {
        if (c == '>' || c == '/' || uchar(c) <= ' ' || name.size() >= 256)
            state = Done;
        else
            name += c;
    }
    void declarationChar(char c)
    {
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[')
            ++brackets;
        else if (c == ']')
            brackets = qMax(0, brackets - 1);
        else if (c == '>' && brackets == 0)
            state = Text;
    }

    State state = Text;
    QByteArray name;
    char quote = 0;
    char last = 0;
    int dashes = 0; // the run of dashes just seen in a comment ("<!-" counted)
    int brackets = 0;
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

// Watches an entry's unpacked bytes as they come: their count, the
// package's so far, and the bounds of XmlBounds when they are XML.
class EntryWatch
{
public:
    explicit EntryWatch(qint64 *unpacked) : unpacked(unpacked) {}

    bool add(const char *data, qint64 size)
    {
        count += size;
        *unpacked += size;
        crc = crc32_z(crc, reinterpret_cast<const Bytef *>(data), std::size_t(size));
        if (*unpacked > WorkbookPackage::maxUnpackedSize)
            return false;
        if (start.see(data, int(size)) != XmlStart::Xml)
            return true;
        root.see(data, size);
        return bounds.add(data, size);
    }
    bool matches(const unz_file_info64 &info) const
    {
        return quint64(count) == info.uncompressed_size && crc == info.crc;
    }
    QByteArray rootName() const { return root.localName(); }

private:
    qint64 *unpacked;
    qint64 count = 0;
    uLong crc = crc32(0, nullptr, 0);
    XmlStart start;
    RootName root;
    XmlBounds bounds;
};

// Unpacks an entry's packed bytes, as they stand in the package written
// anew, to their end: false when they are no whole stream, unpack to another
// size or checksum than the entry declares, or are XML past the bounds.
bool verifyPacked(const char *packed, qint64 size, const unz_file_info64 &info, qint64 *unpacked, QByteArray *root)
{
    static constexpr qint64 chunkSize = 64 * 1024;
    EntryWatch watch(unpacked);
    if (info.compression_method == 0) {
        for (qint64 at = 0; at < size; at += chunkSize)
            if (!watch.add(packed + at, qMin(chunkSize, size - at)))
                return false;
        *root = watch.rootName();
        return watch.matches(info);
    }
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    QByteArray buffer(int(chunkSize), Qt::Uninitialized);
    const char *in = packed;
    qint64 left = size;
    int status = Z_OK;
    bool ok = true;
    while (ok && status == Z_OK) {
        if (stream.avail_in == 0 && left > 0) {
            const uInt take = uInt(qMin<qint64>(left, 1 << 30));
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in));
            stream.avail_in = take;
            in += take;
            left -= take;
        }
        stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
        stream.avail_out = uInt(chunkSize);
        status = inflate(&stream, Z_NO_FLUSH);
        const qint64 produced = chunkSize - qint64(stream.avail_out);
        if (produced > 0)
            ok = watch.add(buffer.constData(), produced);
        // No progress, with room for output: all input was taken and the
        // stream is cut short.
        if (status == Z_BUF_ERROR)
            break;
    }
    inflateEnd(&stream);
    *root = watch.rootName();
    return ok && status == Z_STREAM_END && watch.matches(info);
}

// Appends the current entry's packed bytes as they are stored.
bool appendPacked(unzFile zip, const unz_file_info64 &info, QByteArray *out)
{
    int method = 0;
    int level = 0;
    // Opening compares the local header with the central directory.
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

// Where the current entry stands in the file, from its local header to the
// end of its packed bytes; false when its local header cannot be read.
bool localSpan(unzFile zip, const unz_file_info64 &info, QPair<quint64, quint64> *span)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK)
        return false;
    const quint64 data = unzGetCurrentFileZStreamPos64(zip);
    const int extra = unzGetLocalExtrafield(zip, nullptr, 0);
    unzCloseCurrentFile(zip);
    const quint64 header = 30 + info.size_filename + quint64(qMax(extra, 0));
    if (extra < 0 || data < header)
        return false;
    *span = qMakePair(data - header, data + info.compressed_size);
    return true;
}

// The sums of what the entries declare, before any is unpacked; false when
// the entries claim more packed bytes than the file holds, or when two
// records lead to one local entry or overlap: entries that share their
// header or bytes would be copied again and again.
bool declaredWithinBounds(unzFile zip, qint64 fileSize)
{
    qint64 total = 0;
    quint64 packed = 0;
    QVector<QPair<quint64, quint64>> spans;
    int status = unzGoToFirstFile(zip);
    for (; status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.compressed_size > quint64(fileSize))
            return false;
        packed += info.compressed_size;
        total += qint64(qMin<quint64>(info.uncompressed_size, quint64(WorkbookPackage::maxUnpackedSize) + 1));
        if (packed > quint64(fileSize) || total > WorkbookPackage::maxUnpackedSize)
            return false;
        QPair<quint64, quint64> span;
        if (!localSpan(zip, info, &span))
            return false;
        spans << span;
    }
    std::sort(spans.begin(), spans.end());
    for (int i = 1; i < spans.size(); ++i)
        if (spans.at(i).first < spans.at(i - 1).second)
            return false;
    return status == UNZ_END_OF_LIST_OF_FILE;
}
}

bool WorkbookPackage::read(const QString &path)
{
    clear();
    // Opened once: every byte the package is written anew from is read
    // from this one handle, and checked where it was copied to.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize)
        return false;
    const qint64 fileSize = file.size();
    ZipHandle handle;
    handle.zip = unzOpenDevice(&file);
    unz_global_info64 global;
    if (!handle.zip || unzGetGlobalInfo64(handle.zip, &global) != UNZ_OK || global.number_entry > quint64(maxEntries)
        || !declaredWithinBounds(handle.zip, fileSize))
        return false;
    // The headers written anew are no longer than the file's own: the
    // package fits the file's size, with no copy as it grows.
    QByteArray out;
    out.reserve(int(fileSize) + 1024);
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
        if (entries.contains(key))
            break;
        const quint32 flags = quint32(info.flag) & (1u << 11); // the name is UTF-8
        const quint32 offset = quint32(out.size());
        putLe(out, 0x04034b50, 4);
        out += commonFields(info, flags, quint32(name.size()));
        out += name;
        const qint64 packedAt = out.size();
        Entry entry;
        entry.size = qint64(info.uncompressed_size);
        if (!appendPacked(handle.zip, info, &out)
            || !verifyPacked(out.constData() + packedAt, out.size() - packedAt, info, &unpacked, &entry.root))
            break;
        entries.insert(key, entry);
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

QList<QByteArray> WorkbookPackage::entriesRootedAt(const QByteArray &localName) const
{
    QList<QByteArray> names;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        if (it.value().root == localName)
            names << it.key();
    return names;
}

void WorkbookPackage::clear()
{
    package.clear();
    entries.clear();
}

/*
 * Reads a file record by record, where line breaks inside quoted cells do not end a record. Unread
 * bytes wait in `pending` from `pos` on; fill() drops the consumed part and appends the next
 * chunk. Decoding replaces that buffer with the whole rest of the file as UTF-8, after which
 * nothing more is fetched. readLineData() hands the same records to the QFile line interface.
 */
#include "data/smartfile.h"

#include <QTextCodec>
#include <cstring>

SmartFile::SmartFile(const QString &name) : QFile(name) {}

// CR LF inside a record becomes LF and a last CR goes; most records have none.
static void endRecord(QByteArray *record)
{
    if (!record->contains('\r'))
        return;
    record->replace("\r\n", "\n");
    if (record->endsWith('\r'))
        record->chop(1);
}

void SmartFile::decodeToUtf8(QTextCodec *codec)
{
    // Bytes already buffered but not consumed come first, so decoding continues exactly at the
    // current position.
    QByteArray raw = pending.mid(pos);
    raw += QFile::readAll();
    pending = codec->toUnicode(raw).toUtf8();
    pos = 0;
    decoded = true;
}

// More bytes behind pending; false at the end of the file.
bool SmartFile::fill()
{
    if (decoded)
        return false;
    if (pos > 0) {
        pending.remove(0, pos);
        pos = 0;
    }
    char chunk[65536];
    const qint64 n = QFile::readData(chunk, sizeof chunk);
    if (n <= 0)
        return false;
    pending.append(chunk, int(n));
    return true;
}

int SmartFile::readRecord(QByteArray *record)
{
    record->clear();
    bool cellStart = true;
    bool inQuotes = false;
    int i = pos;
    int start = pos;
    for (;;) {
        if (i >= pending.size()) {
            // fill() may cut consumed bytes off the front and shift every index, so the scan
            // position is kept relative to the record: with start 100 and i 130, the scan resumes
            // at start 0 and i 30.
            const int offset = i - start;
            const int consumed = start;
            if (i - start > maxRecordSize)
                return -1;
            pos = consumed;
            const bool more = fill();
            start = pos;
            if (!more) {
                pos = pending.size();
                *record = pending.mid(start, offset);
                endRecord(record);
                // Only a true end of file gives 0; a last record holding just a CR is emptied by
                // endRecord() but still counts, as its offset is 1.
                return record->isEmpty() && offset == 0 ? 0 : 1;
            }
            i = start + offset;
            continue;
        }
        const char c = pending.at(i);
        // Inside quotes, separators, line breaks and NUL are plain content until the closing
        // quote.
        if (inQuotes) {
            if (c == '"')
                inQuotes = false;
            ++i;
            continue;
        }
        if (c == '\n' || c == '\0') {
            *record = pending.mid(start, i - start);
            pos = i + 1;
            if (record->size() > maxRecordSize)
                return -1;
            endRecord(record);
            return 1;
        }
        if (c == '"' && cellStart) {
            inQuotes = true;
            cellStart = false;
            ++i;
            continue;
        }
        // In "a""b" the second quote closes the cell and the third, right behind it, reopens it. A
        // quote in the middle of an unquoted cell changes nothing.
        if (c == '"') {
            // a closed quoted cell reopens on a doubled quote
            if (i > start && pending.at(i - 1) == '"')
                inQuotes = true;
            ++i;
            continue;
        }
        if (!sep.isEmpty() && c == sep.at(0) && pending.size() - i >= sep.size()
            && std::memcmp(pending.constData() + i, sep.constData(), size_t(sep.size())) == 0) {
            // the whole separator, so that a quote right behind a longer one opens a cell
            cellStart = true;
            i += sep.size();
            continue;
        }
        cellStart = false;
        ++i;
    }
}

qint64 SmartFile::readLineData(char *data, qint64 maxSize)
{
    QByteArray record;
    const int read = readRecord(&record);
    if (read <= 0)
        return -1;
    // One byte of the caller's buffer is reserved for the terminator.
    const qint64 n = qMin<qint64>(record.size(), maxSize - 1);
    std::memcpy(data, record.constData(), size_t(n));
    data[n] = '\0';
    return n;
}

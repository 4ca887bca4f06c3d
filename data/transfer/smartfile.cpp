/*
 * Cuts a file into records out of one buffer, pending, in which pos marks the first byte not yet
 * handed out. readRecord looks for a record's end there and has fill append chunks until one turns
 * up or the file ends. QFile's line reads take the same path through readLineData.
 */
#include "data/transfer/smartfile.h"

#include "data/transfer/importvalues.h"

#include <QTextCodec>
#include <cstring>

SmartFile::SmartFile(const QString &name) : QFile(name) { setSeparator(";"); }

void SmartFile::setSeparator(const QByteArray &separator)
{
    end.setSeparator(separator);
}

void SmartFile::decodeToUtf8(QTextCodec *codec)
{
    // Bytes buffered but not yet handed out go before the rest of the file, so none is lost when
    // records were already read.
    QByteArray raw = pending.mid(pos);
    raw += QFile::readAll();
    pending = codec->toUnicode(raw).toUtf8();
    pos = 0;
    decoded = true;
}

// More bytes behind pending, after dropping those before the record at *start,
// which moves with them. False at the end of the file.
bool SmartFile::fill(int *start)
{
    if (decoded)
        return false;
    if (*start > 0) {
        pending.remove(0, *start);
        end.dropped(*start);
        *start = 0;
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
    int start = pos;
    bool last = false;
    end.restart(start);
    for (;;) {
        const int at = end.find(pending.constData(), pending.size(), last);
        if (at >= 0) {
            if (at - start > maxRecordSize)
                return -1;
            importValues::copyBytes(record, pending.constData() + start, at - start);
            pos = at + 1;
            csvCells::RecordEnd::chopLineEnd(record);
            return 1;
        }
        const int size = pending.size();
        // Checked before each refill, so a record whose end never comes cannot pull the whole file
        // into memory.
        if (size - start > maxRecordSize)
            return -1;
        if (last) {
            pos = size;
            importValues::copyBytes(record, pending.constData() + start, size - start);
            csvCells::RecordEnd::chopLineEnd(record);
            return record->isEmpty() && size == start ? 0 : 1;
        }
        // At the end of the file the loop runs once more, so that find is told no bytes follow;
        // "a\nb" thus still gives "b" as its last record.
        last = !fill(&start);
    }
}

qint64 SmartFile::readLineData(char *data, qint64 maxSize)
{
    QByteArray record;
    const int read = readRecord(&record);
    if (read <= 0)
        return -1;
    const qint64 n = qMin<qint64>(record.size(), maxSize - 1);
    std::memcpy(data, record.constData(), size_t(n));
    data[n] = '\0';
    return n;
}

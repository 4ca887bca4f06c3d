#include "data/transfer/smartfile.h"

#include "data/transfer/importvalues.h"

#include <QTextCodec>
#include <cstring>

SmartFile::SmartFile(const QString &name) : QFile(name) { setSeparator(";"); }

// CR LF inside a record becomes LF and a last CR goes; most records have none.
static void endRecord(QByteArray *record)
{
    if (!record->contains('\r'))
        return;
    record->replace("\r\n", "\n");
    if (record->endsWith('\r'))
        record->chop(1);
}

void SmartFile::setSeparator(const QByteArray &separator)
{
    sep = separator;
    std::memset(special, 0, sizeof special);
    for (const char c : {'\n', '\0', '"'})
        special[uchar(c)] = true;
    if (!sep.isEmpty())
        special[uchar(sep.at(0))] = true;
}

void SmartFile::decodeToUtf8(QTextCodec *codec)
{
    QByteArray raw = pending.mid(pos);
    raw += QFile::readAll();
    pending = codec->toUnicode(raw).toUtf8();
    pos = 0;
    decoded = true;
}

// More bytes behind pending, after dropping those before the record at *start;
// *start and *i move with them. False at the end of the file.
bool SmartFile::fill(int *start, int *i)
{
    if (decoded)
        return false;
    if (*start > 0) {
        pending.remove(0, *start);
        *i -= *start;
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
    bool cellStart = true;
    bool inQuotes = false;
    bool fileEnd = false;
    int i = pos;
    int start = pos;
    for (;;) {
        if (i >= pending.size()) {
            if (i - start > maxRecordSize)
                return -1;
            if (!fill(&start, &i)) {
                pos = pending.size();
                importValues::copyBytes(record, pending.constData() + start, i - start);
                endRecord(record);
                return record->isEmpty() && i == start ? 0 : 1;
            }
            continue;
        }
        const char *data = pending.constData();
        const int size = pending.size();
        const char c = data[i];
        if (inQuotes) {
            if (c == '"')
                inQuotes = false;
            ++i;
            continue;
        }
        if (!special[uchar(c)]) {
            // the run of bytes that mean nothing here
            do
                ++i;
            while (i < size && !special[uchar(data[i])]);
            cellStart = false;
            continue;
        }
        if (c == '\n' || c == '\0') {
            if (i - start > maxRecordSize)
                return -1;
            importValues::copyBytes(record, data + start, i - start);
            pos = i + 1;
            endRecord(record);
            return 1;
        }
        if (c == '"' && cellStart) {
            inQuotes = true;
            cellStart = false;
            ++i;
            continue;
        }
        if (c == '"') {
            // a closed quoted cell reopens on a doubled quote
            if (i > start && data[i - 1] == '"')
                inQuotes = true;
            ++i;
            continue;
        }
        if (!sep.isEmpty() && c == sep.at(0) && size - i < sep.size() && !fileEnd) {
            // the separator may go on in the next chunk
            fileEnd = !fill(&start, &i);
            continue;
        }
        if (!sep.isEmpty() && c == sep.at(0) && size - i >= sep.size()
            && std::memcmp(data + i, sep.constData(), size_t(sep.size())) == 0) {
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
    const qint64 n = qMin<qint64>(record.size(), maxSize - 1);
    std::memcpy(data, record.constData(), size_t(n));
    data[n] = '\0';
    return n;
}

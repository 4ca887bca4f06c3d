#pragma once

#include "data/transfer/csvcells.h"

#include <QByteArray>
#include <QFile>

class QTextCodec;

// A file read record by record, records ending as csvCells::RecordEnd finds
// them: at LF or CR LF outside a quoted cell, so that quoted cells keep their
// line breaks as they are. Files in a multi-byte encoding are decoded whole
// first (see decodeToUtf8), so that their zero bytes never end a record.
class SmartFile : public QFile
{
    Q_OBJECT
public:
    explicit SmartFile(const QString &name);

    // Longest record accepted; a longer one makes readRecord fail.
    static constexpr int maxRecordSize = 16 * 1024 * 1024;

    // The separator opening a new cell, for telling quoted cells apart.
    void setSeparator(const QByteArray &separator);
    // Reads the rest of the file through the codec and serves it as UTF-8.
    void decodeToUtf8(QTextCodec *codec);
    // Next record without its line end: 1 read, 0 end of file, -1 too long.
    int readRecord(QByteArray *record);

protected:
    qint64 readLineData(char *data, qint64 maxSize) override;

private:
    bool fill(int *start);

    csvCells::RecordEnd end;
    QByteArray pending;
    int pos = 0;
    bool decoded = false;
};

#pragma once

#include <QByteArray>
#include <QJsonObject>

class QIODevice;

// The socket frame of one upload made a piece at a time from its file: the
// header and the text before the content, the file's Base64 read and encoded
// piece by piece, the text after it. The whole text is never in memory.
class fileStoreUpload
{
public:
    // False when the file's message would not fit in one byte array.
    bool start(const QJsonObject &fields, QIODevice *file);
    qint64 frameSize() const { return total; }

    enum class Piece { Ready, Done, Failed };
    // The next piece of at most about `limit` bytes; Failed when the file
    // gave fewer bytes than it had.
    Piece next(int limit, QByteArray *piece);

private:
    QIODevice *file = nullptr;
    QByteArray head;
    QByteArray tail;
    qint64 contentLeft = 0;
    qint64 total = 0;
    bool headSent = false;
    bool tailSent = false;
};

/*
 * Makes one upload frame in pieces: start() works out the whole payload size beforehand, since the
 * header goes out first, and next() then hands over head, encoded content and tail in that order.
 * The source must stay open and unread by others between the calls, as its position is the only
 * record of what comes next.
 */
#include "network/filestoreupload.h"

#include "network/base64bytes.h"
#include "network/filestoreframe.h"
#include "network/filestoremessage.h"

#include <QIODevice>

bool fileStoreUpload::start(const QJsonObject &fields, QIODevice *source)
{
    file = source;
    contentLeft = file->size() - file->pos();
    if (contentLeft < 0 || contentLeft > fileStoreMessage::maxContent)
        return false;
    QByteArray before;
    fileStoreMessage::around(fields, &before, &tail);
    const qint64 payload = before.size() + base64Bytes::encodedSize(int(contentLeft)) + tail.size();
    head = QByteArray(fileStoreFrame::headerSize, '\0') + before;
    total = fileStoreFrame::headerSize + payload;
    fileStoreFrame::fillHeader(head, payload);
    headSent = false;
    tailSent = false;
    return true;
}

fileStoreUpload::Piece fileStoreUpload::next(int limit, QByteArray *piece)
{
    if (!headSent) {
        headSent = true;
        *piece = head;
        return Piece::Ready;
    }
    // With a limit of 1048576, 786432 bytes are read and encode to exactly 1048576. An empty file
    // goes straight from head to tail.
    if (contentLeft > 0) {
        // Whole groups of three, so that only the last piece is padded.
        const int bytes = int(qMin<qint64>(contentLeft, qMax(3, limit / 4 * 3)));
        const int encoded = base64Bytes::encodedSize(bytes);
        // The last piece's room serves again: the socket copies what it is given.
        if (piece->size() != encoded)
            *piece = QByteArray(encoded, Qt::Uninitialized);
        char *place = piece->data();
        // Six bytes encode to eight, so they are read in at offset 2 and encoded from the front.
        char *start = place + encoded - bytes;
        qint64 got = 0;
        while (got < bytes) {
            const qint64 read = file->read(start + got, bytes - got);
            if (read <= 0)
                return Piece::Failed;
            got += read;
        }
        base64Bytes::encodeInPlace(place, bytes);
        contentLeft -= bytes;
        return Piece::Ready;
    }
    if (!tailSent) {
        tailSent = true;
        *piece = tail;
        return Piece::Ready;
    }
    return Piece::Done;
}

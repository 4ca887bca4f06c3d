/*
 * Checks that an upload cut into pieces gives, once joined, the same bytes as the frame built in
 * one go, and that it fails when its file gets shorter on the way. Both tests start an upload on
 * an open device and call next until it stops answering Ready. The last answer, Done or Failed, is
 * the result.
 */
#include "network/filestoreframe.h"
#include "network/filestoremessage.h"
#include "network/filestoreupload.h"
#include "tests/support/samplebytes.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

// An upload's frame made a piece at a time is the frame of its whole message.
class tst_FileStoreUpload : public QObject
{
    Q_OBJECT
private slots:
    void piecesMakeTheFrame_data();
    void piecesMakeTheFrame();
    void shrunkFileFails();
};

namespace {
const QJsonObject fields {{"code", "3"}, {"db", "Remote"}, {"fn", "a.bin"}, {"objId", "7"}, {"rid", "42"}};
} // namespace

void tst_FileStoreUpload::piecesMakeTheFrame_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::newRow("empty") << 0 << 16;
    // 3 bytes are one full base64 group; 100 and 100001 leave one and two bytes over, so their
    // content ends padded.
    QTest::newRow("one group") << 3 << 16;
    QTest::newRow("padded, small pieces") << 100 << 8;
    QTest::newRow("below the smallest piece") << 5 << 1;
    QTest::newRow("one piece") << 1000 << (1 << 20);
    QTest::newRow("many pieces, padded") << 100001 << 4096;
}

void tst_FileStoreUpload::piecesMakeTheFrame()
{
    QFETCH(int, size);
    QFETCH(int, limit);
    QByteArray bytes = sampleBytes(size);
    QBuffer file(&bytes);
    QVERIFY(file.open(QIODevice::ReadOnly));
    fileStoreUpload upload;
    QVERIFY(upload.start(fields, &file));
    QByteArray frame;
    QByteArray piece;
    fileStoreUpload::Piece step;
    while ((step = upload.next(limit, &piece)) == fileStoreUpload::Piece::Ready)
        frame += piece;
    QCOMPARE(step, fileStoreUpload::Piece::Done);
    QCOMPARE(frame, fileStoreFrame::build(fileStoreMessage::build(fields, bytes)));
    QCOMPARE(upload.frameSize(), qint64(frame.size()));
}

// The file gives fewer bytes than it had when the upload started.
void tst_FileStoreUpload::shrunkFileFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bin"));
    QFile writer(path);
    QVERIFY(writer.open(QIODevice::WriteOnly));
    writer.write(sampleBytes(9000));
    // Puts all 9000 bytes on disk before the second handle opens the file; QFile may otherwise
    // hold some back in its buffer.
    writer.flush();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    fileStoreUpload upload;
    QVERIFY(upload.start(fields, &file));
    // Cut after start. Some pieces may still be Ready, but 10 bytes cannot fill the rest.
    QVERIFY(writer.resize(10));
    QByteArray piece;
    fileStoreUpload::Piece step;
    while ((step = upload.next(1024, &piece)) == fileStoreUpload::Piece::Ready) {
    }
    QCOMPARE(step, fileStoreUpload::Piece::Failed);
}

QTEST_MAIN(tst_FileStoreUpload)
#include "tst_filestoreupload.moc"

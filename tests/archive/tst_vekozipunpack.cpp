#include "archive/vekozip.h"

#include "tests/support/zipbuilder.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

namespace {

const qint64 gigabyte = qint64(1) << 30;
const qint64 announcedAt = 30; // header, info, path and block length before it

QByteArray le32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

// An archive of the own format with the one entry "big.bin" holding `size`
// zero bytes, whose block announces `announced` bytes. The entry is deflated
// as a stream, so neither the test nor the archive ever holds it whole.
bool writeBomb(const QString &path, qint64 size, quint32 announced)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("Veko600" + le32(4) + "Bomb" + le32(7) + "big.bin");
    const qint64 lengthAt = file.pos();
    if (lengthAt + 4 != announcedAt)
        return false;
    QByteArray head = le32(0) + QByteArray(4, '\0');
    qToBigEndian<quint32>(announced, head.data() + 4);
    file.write(head);

    z_stream stream {};
    if (deflateInit(&stream, 9) != Z_OK)
        return false;
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out(256 * 1024, Qt::Uninitialized);
    qint64 left = size;
    qint64 packed = 0;
    int result = Z_OK;
    do {
        const qint64 take = qMin<qint64>(left, zeros.size());
        left -= take;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        stream.avail_in = uInt(take);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            result = deflate(&stream, flush);
            const qint64 have = out.size() - qint64(stream.avail_out);
            file.write(out.constData(), have);
            packed += have;
        } while (stream.avail_out == 0);
    } while (left > 0);
    deflateEnd(&stream);
    if (result != Z_STREAM_END || !file.seek(lengthAt))
        return false;
    file.write(le32(qint32(4 + packed)));
    return file.error() == QFileDevice::NoError;
}

// A copy of a bomb whose block announces another length.
bool copyAnnouncing(const QString &from, const QString &to, quint32 announced)
{
    QFile::remove(to);
    QFile copy(to);
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(announced, bytes.data());
    return QFile::copy(from, to) && copy.open(QIODevice::ReadWrite) && copy.seek(announcedAt)
           && copy.write(bytes) == 4;
}

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when missing.
qint64 statusKb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the peak of resident memory afresh at the current size, where the
// kernel allows it; the peak then only says what came after.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace

// Unpacking an archive whose entry inflates to far more than the archive
// itself: memory stays flat, and what the entries declare is checked against
// the free space and against what they really hold.
class tst_vekoZipUnpack : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bomb_data();
    void bomb();
    void zipBeyondFreeSpace();

private:
    QTemporaryDir shared;
    QString gigabyteBomb;
};

void tst_vekoZipUnpack::initTestCase()
{
    gigabyteBomb = shared.filePath(QStringLiteral("gigabyte.vbase"));
    QVERIFY(writeBomb(gigabyteBomb, gigabyte, quint32(gigabyte)));
}

void tst_vekoZipUnpack::bomb_data()
{
    QTest::addColumn<qint64>("size");      // zero bytes in the entry
    QTest::addColumn<qint64>("announced"); // the length its block declares
    QTest::addColumn<qint64>("freeSpace"); // -1: the volume's own
    QTest::addColumn<QString>("error");    // empty: unpacked when the volume has room

    QTest::newRow("one gigabyte, declared, the volume asked") << gigabyte << gigabyte << qint64(-1)
                                                              << QString();
    QTest::newRow("one gigabyte, more than the volume takes")
        << gigabyte << gigabyte << qint64(100) * 1024 * 1024
        << "There is not enough free space on the disk to unpack the archive.";
    QTest::newRow("one gigabyte, declared as a thousand bytes")
        << gigabyte << qint64(1000) << qint64(-1)
        << "The archive entry %1 unpacks to more than it declares.";
    QTest::newRow("ten megabytes, declared as twenty")
        << qint64(10) * 1024 * 1024 << qint64(20) * 1024 * 1024 << qint64(-1)
        << "The archive is damaged or incomplete.";
}

void tst_vekoZipUnpack::bomb()
{
    QFETCH(qint64, size);
    QFETCH(qint64, announced);
    QFETCH(qint64, freeSpace);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("bomb.vbase"));
    if (size == gigabyte)
        QVERIFY(copyAnnouncing(gigabyteBomb, archive, quint32(announced)));
    else
        QVERIFY(writeBomb(archive, size, quint32(announced)));
    QVERIFY(QFileInfo(archive).size() < 2 * 1024 * 1024); // a small file
    const QString target = dir.filePath(QStringLiteral("out"));
    const QString entry = target + QStringLiteral("/big.bin");

    const bool room = QStorageInfo(dir.path()).bytesAvailable() > announced + 64 * 1024 * 1024;
    if (error.isEmpty() && !room)
        error = QStringLiteral("There is not enough free space on the disk to unpack the archive.");
    unpackLimits limits;
    limits.freeSpace = freeSpace;

    resetPeak();
    const qint64 before = statusKb("VmHWM");
    QVERIFY(before > 0);
    QString message;
    const bool unpacked = vekoZip::unpack(archive, target, &message, limits);
    const qint64 grown = statusKb("VmHWM") - before;
    QVERIFY2(grown < 8 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(grown)));

    if (error.isEmpty()) {
        QVERIFY2(unpacked, qPrintable(message));
        QCOMPARE(QFileInfo(entry).size(), size);
        QFile::remove(entry);
    } else {
        QVERIFY(!unpacked);
        QCOMPARE(message, error.contains("%1") ? error.arg(entry) : error);
        QVERIFY(!QFile::exists(entry)); // nothing is left half written
    }
}

// The zip road checks what its directory declares the same way.
void tst_vekoZipUnpack::zipBeyondFreeSpace()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("z.vpr"));
    QVERIFY(ZipBuilder().add("small", QByteArray(100, 's')).add("big", QByteArray(5000, 'z')).write(archive));
    unpackLimits limits;
    limits.freeSpace = 5000;
    QString error;
    QVERIFY(!vekoZip::unpack(archive, dir.filePath(QStringLiteral("out")), &error, limits));
    QCOMPARE(error, QStringLiteral("There is not enough free space on the disk to unpack the archive."));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out/small"))));
    limits.freeSpace = 5100;
    QVERIFY2(vekoZip::unpack(archive, dir.filePath(QStringLiteral("out")), &error, limits),
             qPrintable(error));
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("out/big"))).size(), qint64(5000));
}

QTEST_GUILESS_MAIN(tst_vekoZipUnpack)
#include "tst_vekozipunpack.moc"

/*
 * Checks the page codec on memory buffers alone, without SQLite or files. Ordinary 512-byte chains
 * go through encrypt and decrypt, which must be given the same key, region, page and chain number
 * to restore the text. The first chain of a database has its own pair, encryptHeader and
 * decryptHeader, because some of its bytes stay readable. One test rebuilds the cipher text from
 * SHA-256 and OpenSSL calls, which ties the codec to a fixed format and not just to itself.
 */
#include "sqlite/pagecodec.h"

#include <QCryptographicHash>
#include <QtTest>

#include <openssl/evp.h>

namespace {

// Byte i is i * 31 + seed * 7 modulo 256, so seed 1 starts 7, 38, 69. The run repeats after 256
// bytes, so all chains of one buffer hold the same plain bytes.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 7) & 0xff);
    return bytes;
}

QByteArray plainHeaderChain()
{
    QByteArray chain = pattern(PageCodec::ChainSize, 3);
    chain.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    chain.replace(16, 8, QByteArray::fromHex("1000010100402020"));
    return chain;
}

// data() detaches a buffer shared with another QByteArray, so encrypting a copy leaves the plain
// original intact for the comparison.
uchar *bytes(QByteArray &data)
{
    return reinterpret_cast<uchar *>(data.data());
}

QByteArray sha256(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

QByteArray littleEndian64(quint64 value)
{
    QByteArray out;
    // Shifting gives the same bytes on any host: 0x0102030405 becomes 05 04 03 02 01 00 00 00.
    for (int i = 0; i < 8; ++i)
        out += char(value >> (8 * i));
    return out;
}

} // namespace

class tst_PageCodec : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<int>("region");
        QTest::addColumn<quint64>("page");
        QTest::addColumn<int>("firstChain");
        QTest::addColumn<int>("count");
        QTest::newRow("whole database page") << int(PageCodec::Database) << quint64(7) << 0 << 8;
        // Chain 0 of page 0 is the header chain with functions of its own, so this row takes the
        // seven after it.
        QTest::newRow("chains after the header") << int(PageCodec::Database) << quint64(0) << 1 << 7;
        QTest::newRow("one chain") << int(PageCodec::Database) << quint64(123456789) << 5 << 1;
        QTest::newRow("journal image") << int(PageCodec::Journal) << quint64(516 * 16 + 1) << 0 << 8;
    }
    void roundTrip()
    {
        QFETCH(int, region);
        QFETCH(quint64, page);
        QFETCH(int, firstChain);
        QFETCH(int, count);
        PageCodec codec("key");
        const QByteArray plain = pattern(count * PageCodec::ChainSize, 1);
        QByteArray data = plain;
        QVERIFY(codec.encrypt(PageCodec::Region(region), page, firstChain, count, bytes(data)));
        // Checked chain by chain, since comparing whole buffers would miss a single chain left
        // unencrypted.
        for (int i = 0; i < count; ++i)
            QVERIFY(data.mid(i * 512, 512) != plain.mid(i * 512, 512));
        // A second codec decrypts, so the result cannot rest on anything the first one remembers.
        PageCodec reader("key");
        QVERIFY(reader.decrypt(PageCodec::Region(region), page, firstChain, count, bytes(data)));
        QCOMPARE(data, plain);
    }

    // Every chain depends on its own position only, so a page of any size reads back
    // whatever size the pages had when it was written.
    void chainsStandAlone()
    {
        PageCodec codec("key");
        QByteArray together = pattern(4 * 512, 2);
        QByteArray apart = together;
        QVERIFY(codec.encrypt(PageCodec::Database, 9, 2, 4, bytes(together)));
        for (int i = 0; i < 4; ++i)
            QVERIFY(codec.encrypt(PageCodec::Database, 9, 2 + i, 1, bytes(apart) + i * 512));
        QCOMPARE(apart, together);
        QVERIFY(codec.decrypt(PageCodec::Database, 9, 3, 2, bytes(together) + 512));
        QCOMPARE(together.mid(512, 1024), pattern(4 * 512, 2).mid(512, 1024));
    }

    void bytesDependOnKeyAndPosition()
    {
        const QByteArray plain = pattern(512, 4);
        const auto encrypted = [&plain](const QByteArray &key, PageCodec::Region region, quint64 page, int chain) {
            PageCodec codec(key);
            QByteArray data = plain;
            codec.encrypt(region, page, chain, 1, bytes(data));
            return data;
        };
        const QByteArray reference = encrypted("key", PageCodec::Database, 3, 1);
        // Equal input must give equal bytes, or the differences checked below would prove nothing.
        QCOMPARE(encrypted("key", PageCodec::Database, 3, 1), reference);
        QVERIFY(encrypted("kez", PageCodec::Database, 3, 1) != reference);
        QVERIFY(encrypted("key", PageCodec::Journal, 3, 1) != reference);
        QVERIFY(encrypted("key", PageCodec::Database, 4, 1) != reference);
        QVERIFY(encrypted("key", PageCodec::Database, 3, 2) != reference);
    }

    // Files written today must read tomorrow: the bytes of a chain follow the
    // documented derivation exactly.
    void formatIsAsDocumented()
    {
        const QByteArray key = "documented";
        // Five different bytes, more than 32 bits can hold, expose a wrong byte order or a
        // shortened page number.
        const quint64 page = 0x0102030405ULL;
        const int chain = 6;
        const QByteArray position = QByteArray(1, 'D') + littleEndian64(page);
        const QByteArray pageKey = sha256(sha256(key) + position);
        QByteArray iv = sha256(pageKey + position).left(16);
        // The chain number enters the last IV byte alone, so the chains of a page share one key
        // and differ by IV. The largest SQLite page, 65536 bytes, has 128 chains, and their
        // numbers 0 to 127 fit in that byte.
        iv[15] = char(iv.at(15) ^ chain);

        const QByteArray plain = pattern(512, 5);
        QByteArray expected(512, Qt::Uninitialized);
        EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
        int written = 0;
        QVERIFY(EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr,
                                   reinterpret_cast<const uchar *>(pageKey.constData()),
                                   reinterpret_cast<const uchar *>(iv.constData())));
        // 512 bytes are 32 whole AES blocks, so the update yields the full chain without padding
        // or a final call.
        EVP_CIPHER_CTX_set_padding(context, 0);
        QVERIFY(EVP_EncryptUpdate(context, bytes(expected), &written,
                                  reinterpret_cast<const uchar *>(plain.constData()), 512));
        EVP_CIPHER_CTX_free(context);

        PageCodec codec(key);
        QByteArray data = plain;
        QVERIFY(codec.encrypt(PageCodec::Database, page, chain, 1, bytes(data)));
        QCOMPARE(data.toHex(), expected.toHex());
    }

    void headerChain_data()
    {
        QTest::addColumn<QByteArray>("versions");
        QTest::addColumn<QByteArray>("storedVersions");
        QTest::newRow("rollback journal") << QByteArray::fromHex("0101") << QByteArray::fromHex("0101");
        // A header marked for the write-ahead log is stored as a rollback one, and the 0202 does
        // not come back on reading.
        QTest::newRow("write-ahead log") << QByteArray::fromHex("0202") << QByteArray::fromHex("0101");
    }
    void headerChain()
    {
        QFETCH(QByteArray, versions);
        QFETCH(QByteArray, storedVersions);
        QByteArray plain = plainHeaderChain();
        plain.replace(18, 2, versions);
        PageCodec codec("key");
        QByteArray stored(512, Qt::Uninitialized);
        QVERIFY(codec.encryptHeader(reinterpret_cast<const uchar *>(plain.constData()), bytes(stored)));
        QVERIFY(!stored.contains("SQLite format 3"));
        QCOMPARE(stored.mid(16, 2), plain.mid(16, 2)); // the page size, readable
        QCOMPARE(stored.mid(18, 2), storedVersions);
        QCOMPARE(stored.mid(20, 4), plain.mid(20, 4));
        // These eight bytes are stored as zeros, yet the chain read back must equal the plain one
        // here too, so their content has to travel elsewhere in the chain.
        QCOMPARE(stored.mid(504), QByteArray(8, '\0'));
        QVERIFY(!PageCodec::isPlainHeader(reinterpret_cast<const uchar *>(stored.constData())));

        QByteArray read = stored;
        QVERIFY(PageCodec("key").decryptHeader(reinterpret_cast<const uchar *>(read.constData()), bytes(read)));
        QByteArray expected = plain;
        expected.replace(18, 2, storedVersions);
        QCOMPARE(read, expected);

        QByteArray wrong(512, Qt::Uninitialized);
        QVERIFY(!PageCodec("kez").decryptHeader(reinterpret_cast<const uchar *>(stored.constData()), bytes(wrong)));
        // Besides returning false, a wrong key leaves zeros where the header text would stand, so
        // the result cannot pass for a database. The buffer started uninitialised, so
        // decryptHeader itself has to write them.
        QCOMPARE(wrong.left(16), QByteArray(16, '\0'));
    }

    void headerChainNeedsTheHeaderText()
    {
        QByteArray plain = plainHeaderChain();
        plain[0] = 'X';
        QByteArray stored(512, '\0');
        QVERIFY(!PageCodec("key").encryptHeader(reinterpret_cast<const uchar *>(plain.constData()), bytes(stored)));
    }
};

QTEST_GUILESS_MAIN(tst_PageCodec)
#include "tst_pagecodec.moc"

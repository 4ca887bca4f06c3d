#include "network/chunkassembly.h"

#include <QtTest>

class tst_ChunkAssembly : public QObject
{
    Q_OBJECT
private slots:
    // Joined in index order whatever the order of arrival; a repeated chunk
    // replaces its copy and counts once.
    void joinsInIndexOrder()
    {
        chunkAssembly chunks(100);
        QCOMPARE(chunks.add(106, 4, 1, 2, 3, "cc"), chunkAssembly::outcome::stored);
        QCOMPARE(chunks.add(106, 4, 1, 0, 3, "a"), chunkAssembly::outcome::stored);
        QCOMPARE(chunks.add(106, 4, 1, 0, 3, "aa"), chunkAssembly::outcome::stored);
        QCOMPARE(chunks.heldCount(), 2);
        QCOMPARE(chunks.missing(), QList<quint16>({1}));
        QVERIFY(!chunks.isComplete());
        QCOMPARE(chunks.add(106, 4, 1, 1, 3, "b"), chunkAssembly::outcome::stored);
        QVERIFY(chunks.isComplete());
        QCOMPARE(chunks.take(), QByteArray("aabcc"));
        QVERIFY(chunks.isEmpty());
        QCOMPARE(chunks.heldCount(), 0);
    }

    // Once a message is taken, only a chunk with its header, count, index and
    // bytes is a copy of it; forgotten, nothing is.
    void knowsCopiesOfTheTakenMessage_data()
    {
        QTest::addColumn<int>("subcode");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<bool>("forget");
        QTest::addColumn<bool>("copy");
        QTest::newRow("the same chunk") << 23 << 0 << 1 << 2 << QByteArray("b") << false << true;
        QTest::newRow("other bytes") << 23 << 0 << 1 << 2 << QByteArray("x") << false << false;
        QTest::newRow("another index") << 23 << 0 << 0 << 2 << QByteArray("b") << false << false;
        QTest::newRow("another count") << 23 << 0 << 1 << 3 << QByteArray("b") << false << false;
        QTest::newRow("another sub-code") << 4 << 0 << 1 << 2 << QByteArray("b") << false << false;
        QTest::newRow("another number") << 23 << 1 << 1 << 2 << QByteArray("b") << false << false;
        QTest::newRow("forgotten") << 23 << 0 << 1 << 2 << QByteArray("b") << true << false;
    }

    void knowsCopiesOfTheTakenMessage()
    {
        QFETCH(int, subcode);
        QFETCH(int, number);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QByteArray, chunk);
        QFETCH(bool, forget);
        QFETCH(bool, copy);
        chunkAssembly chunks(100);
        QVERIFY(!chunks.repeatsTaken(106, 23, 0, 1, 2, "b"));
        chunks.add(106, 23, 0, 1, 2, "b");
        chunks.add(106, 23, 0, 0, 2, "a");
        QCOMPARE(chunks.take(), QByteArray("ab"));
        if (forget)
            chunks.forgetTaken();
        QCOMPARE(chunks.repeatsTaken(106, qint8(subcode), quint8(number), quint16(index), quint16(count), chunk), copy);
    }

    // While one message is incomplete, chunks of another (any of code,
    // sub-code and number differs) or of another count are refused and
    // change nothing.
    void refusesOtherMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("subcode");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("outcome");
        QTest::newRow("another code") << 1 << 4 << 1 << 2 << int(chunkAssembly::outcome::otherMessage);
        QTest::newRow("another sub-code") << 106 << 23 << 1 << 2 << int(chunkAssembly::outcome::otherMessage);
        QTest::newRow("pushed, numbered 0") << 106 << 4 << 0 << 2 << int(chunkAssembly::outcome::otherMessage);
        QTest::newRow("another count") << 106 << 4 << 1 << 3 << int(chunkAssembly::outcome::otherCount);
    }

    void refusesOtherMessages()
    {
        QFETCH(int, code);
        QFETCH(int, subcode);
        QFETCH(int, number);
        QFETCH(int, count);
        QFETCH(int, outcome);
        chunkAssembly chunks(100);
        chunks.add(106, 4, 1, 0, 2, "mine");
        QCOMPARE(int(chunks.add(qint8(code), qint8(subcode), quint8(number), 1, quint16(count), "theirs")), outcome);
        QCOMPARE(chunks.missing(), QList<quint16>({1}));
        chunks.add(106, 4, 1, 1, 2, "!");
        QCOMPARE(chunks.take(), QByteArray("mine!"));
    }

    // The bytes held for one message are capped: passing the cap lets the
    // whole message go; a repeated chunk is not counted twice.
    void capsTheBytesHeld()
    {
        chunkAssembly chunks(10);
        QCOMPARE(chunks.add(106, 4, 1, 0, 3, "12345"), chunkAssembly::outcome::stored);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(chunks.add(106, 4, 1, 0, 3, "54321"), chunkAssembly::outcome::stored);
        QCOMPARE(chunks.add(106, 4, 1, 1, 3, "12345"), chunkAssembly::outcome::stored);
        QCOMPARE(chunks.add(106, 4, 1, 2, 3, "x"), chunkAssembly::outcome::tooLarge);
        QVERIFY(chunks.isEmpty());
        // The next message starts afresh.
        QCOMPARE(chunks.add(106, 23, 0, 1, 2, "b"), chunkAssembly::outcome::stored);
        QCOMPARE(chunks.add(106, 23, 0, 0, 2, "a"), chunkAssembly::outcome::stored);
        QCOMPARE(chunks.take(), QByteArray("ab"));
    }
};

QTEST_GUILESS_MAIN(tst_ChunkAssembly)
#include "tst_chunkassembly.moc"

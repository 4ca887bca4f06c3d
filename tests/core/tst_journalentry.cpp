/*
 * Checks how JSON notices become journal entries and how a journal is read from a remembered
 * position. The same bytes go through journalEntry::fromNotice() and changeJournal::add(), which
 * must agree on what is kept. Marks count arrivals, while the entries handed back are ordered by
 * their time text.
 */
#include "core/journalentry.h"

#include <QtTest>

class tst_JournalEntry : public QObject
{
    Q_OBJECT

private slots:
    void fromNotice_data();
    void fromNotice();
    void readMark();
};

void tst_JournalEntry::fromNotice_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("entry"); // time|objId|recKey|action|user

    QTest::newRow("full") << QByteArray(R"({"time":"10:00","action":"2","objId":"12","recKey":"5","user":"ann"})")
                          << true << "10:00|12|5|2|ann";
    QTest::newRow("action only") << QByteArray(R"({"action":"3"})") << true << "|0||3|";
    // Only strings are read as values: the numbers 2 and 12 give 0, and the number and array give
    // empty texts. The notice is still kept, because its action key is present.
    QTest::newRow("numbers are no decimal texts")
        << QByteArray(R"({"action":2,"objId":12,"time":7,"user":["x"]})") << true << "|0||0|";
    // A missing action alone is enough to reject a notice, whatever else it holds.
    QTest::newRow("no action") << QByteArray(R"({"time":"10:00","objId":"12"})") << false << "";
    QTest::newRow("empty object") << QByteArray("{}") << false << "";
    QTest::newRow("array") << QByteArray(R"([{"action":"1"}])") << false << "";
    QTest::newRow("not json") << QByteArray("12") << false << "";
    QTest::newRow("nothing") << QByteArray() << false << "";
}

void tst_JournalEntry::fromNotice()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, kept);
    QFETCH(QString, entry);
    journalEntry read;
    QCOMPARE(journalEntry::fromNotice(data, &read), kept);
    if (kept)
        QCOMPARE(QStringList({read.time, QString::number(read.objId), read.recKey, QString::number(read.action),
                              read.user})
                     .join(QLatin1Char('|')),
                 entry);
    // A rejected notice must also leave the journal empty, not add a blank entry.
    changeJournal journal;
    QCOMPARE(journal.add(data), kept);
    QCOMPARE(journal.all().size(), kept ? 1 : 0);
}

void tst_JournalEntry::readMark()
{
    changeJournal journal;
    auto notice = [](const char *time, const char *key) {
        return QStringLiteral(R"({"time":"%1","action":"1","recKey":"%2"})")
            .arg(QLatin1String(time), QLatin1String(key))
            .toUtf8();
    };
    QVERIFY(journal.add(notice("09:00", "a")));
    const int first = journal.readMark();
    QVERIFY(journal.since(first).isEmpty());
    // These arrive after the mark but carry an earlier time than "a", so since(first) finds them
    // only if it goes by arrival.
    QVERIFY(journal.add(notice("08:00", "b")));
    QVERIFY(journal.add(notice("08:00", "c")));
    QVERIFY(!journal.add("junk"));
    const auto keysOf = [](const QMultiMap<QString, journalEntry> &notices) {
        QStringList keys;
        for (auto it = notices.cbegin(); it != notices.cend(); ++it)
            keys << it.key() + QLatin1Char(' ') + it->recKey;
        return keys;
    };
    // QMultiMap walks equal keys from the latest inserted to the earliest, so inserting in arrival
    // order would give c before b. The expected order is that of arrival within one time.
    QCOMPARE(keysOf(journal.since(first)), (QStringList{"08:00 b", "08:00 c"}));
    // Another window's older mark still sees everything; nothing is ever dropped.
    QCOMPARE(keysOf(journal.since(0)), (QStringList{"08:00 b", "08:00 c", "09:00 a"}));
    QCOMPARE(keysOf(journal.all()), keysOf(journal.since(0)));
    QVERIFY(journal.since(journal.readMark()).isEmpty());
    // A mark from beyond the journal's end reads nothing rather than failing.
    QVERIFY(journal.since(journal.readMark() + 5).isEmpty());
}

QTEST_MAIN(tst_JournalEntry)
#include "tst_journalentry.moc"

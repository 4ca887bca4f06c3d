// The lossy road's dice of the fake manager: a datagram's fate follows what
// it is and which copy of it, never how many other datagrams a run's timing
// put before it.
#include "core/enums.h"
#include "network/packetudp.h"
#include "tests/support/gui/roaddice.h"

#include <QtTest>

namespace {

// A request of one chunk as a client sends it, with the pacing and the wait
// unit of the moment.
QByteArray request(quint8 number, const QByteArray &payload, qint8 pacing = 16, qint8 wait = 20)
{
    return packetUdp(Enums::RC_ClientToManager, Enums::RC_FormData, number, 3, payload)
        .toDatagrams(pacing, wait, {}, 1000)
        .first();
}

QByteArray heartbeat()
{
    return packetUdp(Enums::RC_Heartbeat, 0, 0, 3, QByteArrayLiteral("112")).toDatagrams(16, 20, {}, 1000).first();
}

QString fateText(const roadFate &fate)
{
    return QStringLiteral("%1%2%3").arg(fate.drop ? 'd' : '-').arg(fate.duplicate ? '2' : '-').arg(fate.reorder ? 'r' : '-');
}

// The fates of requests 1..count, each sent `copies` times in a row; between
// two, `noise` heartbeats and resend-like strays, as a slower run has more.
QStringList fates(int count, int copies, int noise)
{
    roadDice dice(23);
    QStringList seen;
    for (int i = 1; i <= count; ++i) {
        for (int copy = 0; copy < copies; ++copy) {
            const roadFate fate = dice.fateOf(request(quint8(i), "page " + QByteArray::number(i)), true, 0.3, 0.2, 0.2);
            seen << fateText(fate);
            for (int n = 0; n < noise; ++n) {
                dice.fateOf(heartbeat(), true, 0.3, 0.2, 0.2);
                dice.fateOf(request(quint8(i), "stray " + QByteArray::number(n)), true, 0.3, 0.2, 0.2);
            }
        }
    }
    return seen;
}

} // namespace

class tst_RoadDice : public QObject
{
    Q_OBJECT

private slots:
    // However many heartbeats and strays come between, each request and
    // each of its copies meets the same fate.
    void fateIgnoresWhatCameBefore()
    {
        const QStringList quiet = fates(60, 3, 0);
        QCOMPARE(fates(60, 3, 1), quiet);
        QCOMPARE(fates(60, 3, 7), quiet);
        // And the dice are dice: not one fate for all.
        QVERIFY(QSet<QString>(quiet.begin(), quiet.end()).size() > 3);
    }

    // The pacing and the wait unit a datagram carries follow the timing of
    // the run: they change nothing. Its number and its bytes do.
    void fateIgnoresPacingAndWait()
    {
        int differ = 0;
        for (int i = 1; i <= 200; ++i) {
            roadDice first(5);
            roadDice second(5);
            const QByteArray payload = "card " + QByteArray::number(i);
            QCOMPARE(fateText(first.fateOf(request(quint8(i), payload, 16, 20), false, 0.5, 0.5, 0.5)),
                     fateText(second.fateOf(request(quint8(i), payload, 32, 90), false, 0.5, 0.5, 0.5)));
            roadDice other(5);
            if (fateText(other.fateOf(request(quint8(i), payload + "!"), false, 0.5, 0.5, 0.5))
                != fateText(roadDice(5).fateOf(request(quint8(i), payload), false, 0.5, 0.5, 0.5)))
                ++differ;
        }
        QVERIFY2(differ > 50, qPrintable(QString::number(differ)));
    }

    // A copy sent again meets a fate of its own, so a request lost once is
    // not lost for good; the shares hold over many datagrams, each way.
    void copiesAndShares()
    {
        roadDice dice(11);
        const QByteArray lost = request(9, "again");
        int dropped = 0;
        for (int copy = 0; copy < 100; ++copy)
            dropped += dice.fateOf(lost, true, 0.5, 0, 0).drop ? 1 : 0;
        QVERIFY2(dropped > 25 && dropped < 75, qPrintable(QString::number(dropped)));

        for (bool inbound : {true, false}) {
            int drops = 0;
            int doubles = 0;
            int holds = 0;
            for (int i = 0; i < 4000; ++i) {
                const roadFate fate =
                    dice.fateOf(request(quint8(i % 255 + 1), QByteArray::number(i)), inbound, 0.1, 0.05, 0.2);
                drops += fate.drop;
                doubles += fate.duplicate;
                holds += fate.reorder;
            }
            QVERIFY2(drops > 300 && drops < 500, qPrintable(QString::number(drops)));
            QVERIFY2(doubles > 120 && doubles < 280, qPrintable(QString::number(doubles)));
            QVERIFY2(holds > 680 && holds < 920, qPrintable(QString::number(holds)));
        }
        // No shares, no faults.
        const roadFate none = dice.fateOf(lost, true, 0, 0, 0);
        QVERIFY(!none.drop && !none.duplicate && !none.reorder);
    }
};

QTEST_GUILESS_MAIN(tst_RoadDice)
#include "tst_roaddice.moc"

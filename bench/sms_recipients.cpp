// The SMS form view sending one message to 5,000 recipients through a fake
// gateway client that answers each send from the event loop, as a gateway
// does, over the real engine: each result saved in the link record and the
// row read back. Prints the peak resident memory after the list is loaded
// and after 100, 1,000 and 5,000 recipients, and the growth per recipient
// after the first hundred. The host and the fake keep no traffic, so that
// what they would record is not the memory measured.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_sms_recipients [recipients]

#include "bench/memoryuse.h"
#include "runtime/sublists/avsublistequal.h"
#include "runtime/views/viewformsms.h"
#include "tests/support/fakesmssender.h"
#include "tests/support/runtime/smsfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <cstdio>
#include <map>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool given = false;
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&given) : 5000;
    if ((argc > 1 && !given) || count < 100) {
        std::fprintf(stderr, "usage: bench_sms_recipients [recipients, 100 or more]\n");
        return 2;
    }

    SmsFixture f;
    {
        QSqlDatabase db = f.project.db();
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO t22 (f0, f1, f2, f3) VALUES (?, ?, 1, ?)"));
        for (int id = 10; id < 10 + count; ++id) {
            insert.addBindValue(id);
            insert.addBindValue(QStringLiteral("+7900%1").arg(id, 7, 10, QLatin1Char('0')));
            insert.addBindValue(QStringLiteral("Recipient %1").arg(id));
            if (!insert.exec()) {
                std::fprintf(stderr, "the recipients were not written\n");
                return 1;
            }
        }
        QSqlQuery links(db);
        // Message 1 already has two recipients: the new ones follow them.
        if (!links.exec(QStringLiteral("INSERT INTO t20_22 (f1, f2, f3) SELECT 1, f0, 'Hello, this is the news' "
                                       "FROM t22 WHERE f0 >= 10"))
            || !db.commit()) {
            std::fprintf(stderr, "the links were not written\n");
            return 1;
        }
    }
    f.host.keepTraffic = false;
    // The fixture's two gateways; its recipients use both.
    for (const QString &key : {QStringLiteral("gw1"), QStringLiteral("gw2")}) {
        SmsGatewayInfo gateway;
        gateway.key = key;
        gateway.address = QStringLiteral("http://127.0.0.1:9/");
        f.host.smsKeys << key;
        f.host.smsGatewayTable.insert(key, gateway);
    }

    // Peak resident (kB) once the n-th recipient's row is done: taken as the
    // next send waits for its answer.
    std::map<int, qint64> peakAfter;
    const QList<int> marks{100, 1000, 5000};
    FakeSmsSender *sender = nullptr;
    f.host.smsSenderMaker = [&](QObject *parent) {
        sender = new FakeSmsSender(parent);
        sender->keepCalls = false;
        return sender;
    };
    viewFormSMS view(&f.host, f.form);
    f.host.host(view);
    view.resize(900, 600);
    view.show();
    if (!sender) {
        std::fprintf(stderr, "the view made no gateway client\n");
        return 1;
    }
    QObject::connect(sender, &FakeSmsSender::destroyed, [&] { sender = nullptr; });
    // Each send is answered from the event loop, after the view's call has returned.
    QTimer answering;
    answering.setInterval(0);
    int sent = 0;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (!sender || sender->unanswered() == 0)
            return;
        if (marks.contains(sender->made - 1))
            peakAfter[sender->made - 1] = memoryUse::peakKb();
        sender->answerNext(QStringLiteral("accepted %1").arg(++sent));
    });

    QElapsedTimer clock;
    clock.start();
    view.LoadData(1);
    const int rows = view.recipients->rowRecIds.size();
    if (rows != count + 2) {
        std::fprintf(stderr, "%d recipient rows loaded, not %d\n", rows, count + 2);
        return 1;
    }
    const qint64 loadMs = clock.elapsed();
    const qint64 loadedPeak = memoryUse::peakKb();
    memoryUse::resetPeak();

    auto *send = view.findChild<QPushButton *>(QStringLiteral("ctrl_Send"));
    if (!send || !send->isEnabled()) {
        std::fprintf(stderr, "the send button cannot be clicked\n");
        return 1;
    }
    clock.restart();
    answering.start();
    send->click();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!view.isSending() || clock.elapsed() > 600000)
            loop.quit();
    });
    poll.start(20);
    loop.exec();
    answering.stop();
    const qint64 sendMs = clock.elapsed();
    QSqlQuery stored(f.project.db());
    stored.exec(QStringLiteral("SELECT COUNT(*) FROM t20_22 WHERE f1 = 1 AND f9 LIKE 'accepted %'"));
    const int saved = stored.next() ? stored.value(0).toInt() : -1;
    if (view.isSending() || sent != count + 2 || saved != count + 2) {
        std::fprintf(stderr, "the run did not end whole: %d sent, %d results stored of %d (%d calls, %s)\n", sent,
                     saved, count + 2, sender ? sender->made : -1, view.isSending() ? "sending" : "stopped");
        return 1;
    }

    std::printf("%d recipients (+2 of the fixture): loaded in %lld ms, sent in %lld ms (%.2f ms each)\n", count,
                loadMs, sendMs, double(sendMs) / (count + 2));
    std::printf("peak resident after the load: %lld kB\n", loadedPeak);
    for (int mark : marks) {
        if (peakAfter.count(mark))
            std::printf("peak resident after %5d recipients: %lld kB\n", mark, peakAfter[mark]);
    }
    const int last = peakAfter.empty() ? 0 : peakAfter.rbegin()->first;
    if (peakAfter.count(100) && last > 100) {
        // Ours: the peak after the last mark; the reference: the peak after
        // the first hundred, once every row's road has run.
        const double perRecipient = double(peakAfter[last] - peakAfter[100]) * 1024 / (last - 100);
        std::printf("%-24s %10s %14s %7s\n", "case", "ours_kB", "reference_kB", "ratio");
        std::printf("%-24s %10lld %14lld %7.3f\n", qPrintable(QStringLiteral("peak_%1_vs_100").arg(last)),
                    peakAfter[last], peakAfter[100], double(peakAfter[last]) / double(peakAfter[100]));
        std::printf("growth per recipient after the first hundred: %.1f bytes (%lld kB over %d recipients)\n",
                    perRecipient, peakAfter[last] - peakAfter[100], last - 100);
    }
    return 0;
}

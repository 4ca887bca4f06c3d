#pragma once

#include "core/settings.h"
#include "network/dtlsassociation.h"
#include "network/networker.h"
#include "tests/support/gui/clockednetworker.h"
#include "tests/support/gui/fakenetworker.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include <atomic>

// A client on its own thread whose road to the manager is a real DTLS
// association offering `suites`, taken into use once its handshake is done.
struct dtlsClient
{
    dtlsClient(quint16 port, const netTimings &timings, const QList<QSslCipher> &suites = DtlsAssociation::keyCiphers())
    {
        clocked = new clockedNetWorker(QStringLiteral("Shop"), Settings(), timings);
        client = clocked;
        QObject::connect(client, &netClient::AddToQueue, &receiver, [this](const packetUdp &p) { packets << p; });
        QObject::connect(client, &netClient::RequestTimeout, &receiver,
                         [this](const QString &msg) { timeouts << msg; });
        thread = startNetThread(client);
        netWorker *worker = client;
        std::atomic<bool> *up = &linked;
        onThread(worker, [worker, port, up, suites] {
            DtlsAssociation *link = worker->makeAssociation(QStringLiteral("127.0.0.1"), port, suites);
            // Connected before the handshake starts, so that ready cannot be missed; linked is set
            // after useManagerLink, so a test that sees it true finds the link in use.
            QObject::connect(link, &datagramLink::ready, worker, [worker, link, up] {
                worker->useManagerLink(link, QStringLiteral("127.0.0.1"));
                *up = true;
            });
            link->startHandshake();
        });
    }
    // The thread is stopped before the members go, since a lambda run there writes to linked
    // through a bare pointer.
    ~dtlsClient() { stopNetThread(QPointer<netClient>(client.data()), thread); }

    void send(Enums::RCode code, const QByteArray &data, bool wait)
    {
        netWorker *worker = client;
        QMetaObject::invokeMethod(worker, [worker, code, data, wait] { worker->request(code, data, wait); },
                                  Qt::QueuedConnection);
    }

    QObject receiver;
    QPointer<netWorker> client;
    clockedNetWorker *clocked = nullptr;
    QPointer<QThread> thread;
    std::atomic<bool> linked {false};
    QList<packetUdp> packets;
    QStringList timeouts;
};

#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QList>
#include <QPair>

class TestFormHost;

// A remote project's road for a TestFormHost: requests are queued and answered
// later, from the real engine, when the test delivers them; the test may also
// push a notice, answer with an error or lose an answer. The host reports
// isLocal false while the road is attached.
class RemoteSimRoad
{
public:
    explicit RemoteSimRoad(TestFormHost &host);
    ~RemoteSimRoad();

    // Answers the queued requests in their order; returns how many.
    int deliverAll();
    // Answers the oldest queued request alone; false when none is queued.
    bool deliverNext();
    // Drops the oldest queued request without an answer.
    bool loseNext();
    // Answers the oldest queued request with an error text instead: the host
    // ends the request as failed (TestFormHost::requestFailed).
    bool failNext(const QString &message);
    // Drops the oldest queued request and lets the host's request time out.
    bool timeOutNext();
    // Answers the oldest queued request with an error code, as the server does.
    bool errorNext(int code, const QByteArray &text);
    // Takes the oldest queued request off the queue, for the test to answer
    // itself; false when none is queued.
    bool takeNext(Enums::RCode *code, QByteArray *payload);
    // An answer nobody asked for, as the server pushes it.
    void push(Enums::RCode code, const QByteArray &data);

    int pending() const { return queue.size(); }

private:
    TestFormHost &host;
    QList<QPair<Enums::RCode, QByteArray>> queue;
};

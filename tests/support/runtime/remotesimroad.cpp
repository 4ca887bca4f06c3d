/*
 * Puts a first-in, first-out queue between a TestFormHost and the local engine. While attached,
 * the host's requests wait here until the test delivers, drops, fails or takes them, oldest first.
 * Detaching makes the host local again and discards what is still queued.
 */
#include "tests/support/runtime/remotesimroad.h"

#include "data/engine/localrequest.h"
#include "tests/support/runtime/testformhost.h"

RemoteSimRoad::RemoteSimRoad(TestFormHost &h) : host(h)
{
    host.local = false;
    host.remote = [this](Enums::RCode code, const QByteArray &payload) { queue << qMakePair(code, payload); };
}

RemoteSimRoad::~RemoteSimRoad()
{
    // The callback captures this road, so it must be cleared before the queue is destroyed.
    host.remote = nullptr;
    host.local = true;
}

int RemoteSimRoad::deliverAll()
{
    int delivered = 0;
    // The queue is checked afresh each round: if the first of two answers triggers another
    // request, that one is delivered too and the result is 3.
    while (!queue.isEmpty()) {
        const auto request = queue.takeFirst();
        localRequest::run(&host, request.first, request.second);
        ++delivered;
    }
    return delivered;
}

bool RemoteSimRoad::deliverNext()
{
    if (queue.isEmpty())
        return false;
    const auto request = queue.takeFirst();
    localRequest::run(&host, request.first, request.second);
    return true;
}

bool RemoteSimRoad::loseNext()
{
    if (queue.isEmpty())
        return false;
    queue.removeFirst();
    return true;
}

bool RemoteSimRoad::failNext(const QString &message)
{
    if (queue.isEmpty())
        return false;
    queue.removeFirst();
    host.requestFailed(message);
    return true;
}

void RemoteSimRoad::push(Enums::RCode code, const QByteArray &data)
{
    // The queue is left alone, so pending requests still wait for their own answers.
    host.Response(int(code), data);
}

bool RemoteSimRoad::timeOutNext()
{
    // An empty queue raises no timeout.
    if (!loseNext())
        return false;
    host.requestTimeout();
    return true;
}

bool RemoteSimRoad::errorNext(int code, const QByteArray &text)
{
    if (queue.isEmpty())
        return false;
    queue.removeFirst();
    host.Response(code, text);
    return true;
}

bool RemoteSimRoad::takeNext(Enums::RCode *code, QByteArray *payload)
{
    if (queue.isEmpty())
        return false;
    const auto request = queue.takeFirst();
    *code = request.first;
    *payload = request.second;
    return true;
}

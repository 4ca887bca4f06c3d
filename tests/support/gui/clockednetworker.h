#pragma once

#include "network/networker.h"

#include <atomic>

// The client with its clock in the test's hands.
class clockedNetWorker : public netWorker
{
public:
    using netWorker::netWorker;

    // The client's clock moved on by ms, from any thread.
    void skipTime(qint64 ms) { skipped += ms; }

protected:
    qint64 now() const override { return netWorker::now() + skipped; }

private:
    std::atomic<qint64> skipped {0};
};

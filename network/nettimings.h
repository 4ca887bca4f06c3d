#pragma once

// The waits of the network client in milliseconds. The program uses the
// defaults; tests hand the client a table scaled down, so that no test waits
// seconds for a time-out.
struct netTimings
{
    int confirmWait = 3333;  // a waiting request's confirmation
    int loginWait = 1000;    // a login's confirmation, and after each resend
    int loginExtraWait = 2000; // a login's further waits after the resends
    int answerWait = 10000;  // the answer of a confirmed request
    int midLoginWait = 20000; // a login through the relay; a TCP answer
    int searchStep = 5000;   // one step of the manager search
    int lanTcpWait = 3000;   // the connection attempts to the LAN addresses
    int heartbeat = 3000;    // heartbeat period
    int repeat = 100;        // check for missing chunks
    int renewalSpan = 60000; // the span in which a lost association is renewed a few times at most
    // The first smoothed round trip, which the waits of a request and of a
    // message's missing chunks are counted in; it travels in every datagram.
    int waitUnit = 100;

    // Every wait divided by divisor, none below 1 ms, the wait unit none
    // below the 3 ms it never goes under.
    netTimings scaledDown(int divisor) const
    {
        netTimings t = *this;
        for (int *wait : {&t.confirmWait, &t.loginWait, &t.loginExtraWait, &t.answerWait, &t.midLoginWait,
                          &t.searchStep, &t.lanTcpWait, &t.heartbeat, &t.repeat, &t.renewalSpan})
            *wait = *wait / divisor > 0 ? *wait / divisor : 1;
        t.waitUnit = t.waitUnit / divisor > 3 ? t.waitUnit / divisor : 3;
        return t;
    }
};

/*
 * Records or counts each send and emits SendResult for it, moving the counters first so that a
 * slot which sends again finds them up to date.
 */
#include "tests/support/fakesmssender.h"

void FakeSmsSender::TrySend(const QString &gatewayKey, const QString &phone, const QString &text,
                            const QString &parameters, const QString &password)
{
    const Call call{gatewayKey, phone, text, parameters, password};
    ++made;
    if (keepCalls)
        calls << call;
    if (atOnce) {
        ++answered;
        emit SendResult(atOnce(call));
    }
}

bool FakeSmsSender::answerNext(const QString &result)
{
    if (answered >= made)
        return false;
    ++answered;
    emit SendResult(result);
    return true;
}

#include "tests/support/fakesmssender.h"

void FakeSmsSender::TrySend(const QString &gatewayKey, const QString &phone, const QString &text,
                            const QString &parameters, const QString &password)
{
    calls << Call{gatewayKey, phone, text, parameters, password};
    if (atOnce) {
        ++answered;
        emit SendResult(atOnce(calls.last()));
    }
}

bool FakeSmsSender::answerNext(const QString &result)
{
    if (answered >= calls.size())
        return false;
    ++answered;
    emit SendResult(result);
    return true;
}

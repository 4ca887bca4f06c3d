#pragma once

#include "core/smssender.h"

#include <QList>
#include <QString>

#include <functional>

// A gateway client that sends nothing: it keeps every call and answers it at
// once or when the test says so, in the order of the calls.
class FakeSmsSender : public SmsSender
{
    Q_OBJECT
public:
    struct Call {
        QString gateway;
        QString phone;
        QString text;
        QString parameters;
        QString password;
    };

    using SmsSender::SmsSender;

    void TrySend(const QString &gatewayKey, const QString &phone, const QString &text, const QString &parameters,
                 const QString &password) override;
    // Answers the oldest call not answered yet; false when there is none.
    bool answerNext(const QString &result);
    int unanswered() const { return made - answered; }

    QList<Call> calls;
    int made = 0; // calls made, kept or not
    int answered = 0;
    // Off: the calls are counted, not kept, for runs long enough that keeping
    // them would be the memory measured.
    bool keepCalls = true;
    // Set: each call is answered inside TrySend with what it returns.
    std::function<QString(const Call &)> atOnce;
};

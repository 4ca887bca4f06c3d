#pragma once

#include <QObject>
#include <QString>

// Sends one SMS message through a gateway of the table, as the windows below
// the network layer reach the sender. Every TrySend ends in one SendResult.
class SmsSender : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SmsSender() override = default;

    // gatewayKey, parameters and password are the Name, Parameters and
    // Password of a gateways-object record.
    virtual void TrySend(const QString &gatewayKey, const QString &phone, const QString &text,
                         const QString &parameters, const QString &password) = 0;

signals:
    void SendResult(QString result);
};

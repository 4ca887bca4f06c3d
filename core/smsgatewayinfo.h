#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// One SMS gateway as the sender reads it: how its request is built and under
// which names the recipient, the text, the password and the signature travel.
struct SmsGatewayInfo
{
    QString key;
    // The model of a record's Parameters field, placeholders in angle brackets.
    QString parameterTemplate;
    // Where the request goes; for a query gateway it ends where the first
    // parameter begins. Empty while the gateway is not in service.
    QString address;
    QStringList allowedParameters;
    QString phoneParameter;
    QString textParameter;
    // Set when the record's password is required.
    QString passwordParameter;
    QString signatureParameter;
    // Text to find -> what the request carries in its place.
    QMap<QString, QString> textReplacements;
    // Known for the other readers of the table; the sender does not use them.
    QString loginParameter;
    QString apiKeyParameter;

    // False for a key that names no gateway.
    bool isValid() const { return !key.isEmpty(); }
};

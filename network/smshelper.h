#pragma once

#include "core/smssender.h"

#include <QPointer>
#include <QString>

class MainHost;
class QNetworkAccessManager;
class QNetworkReply;
struct SmsGatewayInfo;

// Client of the SMS gateways of the host's table: one message per TrySend,
// sent as a query (or, for one gateway, as a JSON POST), its answer read by
// rules of the gateway it was sent to (a late answer too) into one result line.
class SMSHelper : public SmsSender
{
    Q_OBJECT
public:
    // The gateway table comes from the host; debug logging follows it.
    explicit SMSHelper(MainHost *host, QObject *parent = nullptr);

    void TrySend(const QString &gatewayKey, const QString &phone, const QString &text, const QString &parameters,
                 const QString &password) override;

    // The reading of one gateway's answer; empty for an unknown key.
    QString decodeResult(const QString &gatewayKey, const QString &answer) const;

private slots:
    void replyFinished(QNetworkReply *reply);

private:
    void log(const QString &text) const;
    void logAddress(const QString &address) const;
    QNetworkReply *sendJson(const SmsGatewayInfo &gateway, const QString &phone, const QString &text,
                            const QString &from, const QString &serviceKey);
    QNetworkReply *sendQuery(const SmsGatewayInfo &gateway, const QStringList &queryItems);

    QPointer<MainHost> host;
    QNetworkAccessManager *manager = nullptr;
    bool debug = false;
};

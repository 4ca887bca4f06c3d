#include "network/serviceanswer.h"

#include <QNetworkReply>

namespace {
const char cutProperty[] = "vekoAnswerCut";
}

QNetworkReply *limitServiceAnswer(QNetworkReply *reply, qint64 maxBytes)
{
    if (!reply)
        return reply;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64 total) {
        if ((received > maxBytes || total > maxBytes) && !reply->property(cutProperty).toBool()) {
            reply->setProperty(cutProperty, true);
            reply->abort();
        }
    });
    return reply;
}

bool serviceAnswerTooLong(const QNetworkReply *reply, qint64 maxBytes)
{
    return reply && (reply->property(cutProperty).toBool() || reply->bytesAvailable() > maxBytes);
}

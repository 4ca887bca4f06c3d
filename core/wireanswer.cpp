/*
 * Keeps a web answer within a byte bound and free of content encoding. askUncompressed belongs on
 * the request before it is sent, limit on the reply as soon as it exists, and refused is for the
 * finished reply; limit and refused share a dynamic property of the reply that marks an early end.
 */
#include "core/wireanswer.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
const char refusedProperty[] = "vekoAnswerRefused";

void refuse(QNetworkReply *reply)
{
    if (reply->property(refusedProperty).toBool())
        return;
    // Set before abort(), which emits finished() itself, so a slot run by that signal already
    // finds the reply refused.
    reply->setProperty(refusedProperty, true);
    reply->abort();
}

bool encoded(const QNetworkReply *reply)
{
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    return !encoding.isEmpty() && encoding != "identity";
}
} // namespace

namespace wireAnswer {

void askUncompressed(QNetworkRequest &request)
{
    // Set by the caller, the header keeps Qt from asking for gzip and from
    // inflating what comes.
    request.setRawHeader("Accept-Encoding", "identity");
}

QNetworkReply *limit(QNetworkReply *reply, qint64 maxBytes)
{
    if (!reply)
        return reply;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        if (encoded(reply))
            refuse(reply);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64 total) {
        // A length not announced comes as -1, which passes no bound of 0 or more, so the received
        // bytes decide.
        if (received > maxBytes || total > maxBytes)
            refuse(reply);
    });
    return reply;
}

bool refused(const QNetworkReply *reply, qint64 maxBytes)
{
    return reply
           && (reply->property(refusedProperty).toBool() || reply->bytesAvailable() > maxBytes || encoded(reply));
}

} // namespace wireAnswer

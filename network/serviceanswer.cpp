#include "network/serviceanswer.h"

#include "core/wireanswer.h"

#include <QNetworkRequest>

QNetworkRequest serviceRequest(const QUrl &address)
{
    QNetworkRequest request(address);
    wireAnswer::askUncompressed(request);
    return request;
}

QNetworkReply *limitServiceAnswer(QNetworkReply *reply, qint64 maxBytes)
{
    return wireAnswer::limit(reply, maxBytes);
}

bool serviceAnswerTooLong(const QNetworkReply *reply, qint64 maxBytes)
{
    return wireAnswer::refused(reply, maxBytes);
}

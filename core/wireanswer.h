#pragma once

#include <QtGlobal>

class QNetworkReply;
class QNetworkRequest;

// A web answer kept whole in memory, bounded by the bytes that come over the
// wire. Qt asks for gzip by itself and inflates before it tells any progress,
// so a bound on the received bytes would count bytes already inflated: the
// answer is asked for as it is sent, and one that comes encoded all the same
// is no answer this side can read.
namespace wireAnswer {

// Asks for the answer without any content encoding.
void askUncompressed(QNetworkRequest &request);
// Ends `reply` once the announced or the received length passes `maxBytes`,
// or once its headers say it comes encoded.
QNetworkReply *limit(QNetworkReply *reply, qint64 maxBytes);
// Whether the answer of a reply under limit is refused: ended early, or
// arrived whole past the bound before it could be.
bool refused(const QNetworkReply *reply, qint64 maxBytes);

} // namespace wireAnswer

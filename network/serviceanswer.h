#pragma once

#include <QtGlobal>

class QNetworkReply;
class QNetworkRequest;
class QUrl;

// The web services' answers (SMS gateways, declension, company data) are
// short texts, each kept whole to be read: one growing past `maxBytes` over
// the wire, or coming compressed, is ended, and is no answer to read (see
// core/wireanswer.h).
constexpr qint64 maxServiceAnswer = 4 * 1024 * 1024;
// A request of `address` asking for the answer uncompressed.
QNetworkRequest serviceRequest(const QUrl &address);
QNetworkReply *limitServiceAnswer(QNetworkReply *reply, qint64 maxBytes = maxServiceAnswer);
// Whether the answer of `reply` passed the bound: ended early, or arrived
// whole before it could be.
bool serviceAnswerTooLong(const QNetworkReply *reply, qint64 maxBytes = maxServiceAnswer);

#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

// The download of an HTML page's pictures, shared by the pages the program
// shows: only web addresses are fetched, a request carries the picture's
// name as the page writes it and the showing it belongs to, and a picture is
// kept in its file only when it arrived whole and can be read.
namespace pictureFetch {

// The most bytes a page or one of its pictures may bring; a longer answer is
// stopped and comes to nothing.
const qint64 maxBytes = 16 * 1024 * 1024;

// An http or https address.
bool isWeb(const QUrl &url);

// A GET of `address` that remembers `source` and `generation`; no redirect
// to a less safe address is followed, and one longer than maxBytes over the
// wire, or coming compressed, is aborted. Null for an address that is no web one.
QNetworkReply *get(QNetworkAccessManager *manager, const QUrl &address, const QString &source,
                   quint32 generation = 0);
QString sourceOf(const QNetworkReply *reply);
quint32 generationOf(const QNetworkReply *reply);

// The picture of a finished reply, its bytes written to `file` as they came
// (its folder made when missing); a null image for an error, a status other
// than 2xx, more than maxBytes or bytes that are no picture, and then nothing
// is written.
QImage keep(QNetworkReply *reply, const QString &file);

// Lays the browser's content out again, so that a picture added after the
// page shows.
void relayout(QTextBrowser *browser);

} // namespace pictureFetch

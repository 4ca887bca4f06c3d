/*
 * Runs a picture download in two halves. get starts the request with the picture's name and
 * generation attached as request attributes, so whoever handles the finished reply can read them
 * back with sourceOf and generationOf and needs no table of running downloads. keep then checks,
 * decodes and stores the body.
 */
#include "widgets/picturefetch.h"

#include "core/wireanswer.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTextBrowser>

namespace {
// The two numbers must differ, or the generation would overwrite the source in the request.
const auto sourceAttribute = QNetworkRequest::Attribute(QNetworkRequest::User);
const auto generationAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 1);
} // namespace

namespace pictureFetch {

bool isWeb(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QNetworkReply *get(QNetworkAccessManager *manager, const QUrl &address, const QString &source, quint32 generation)
{
    if (!manager || !isWeb(address))
        return nullptr;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(sourceAttribute, source);
    request.setAttribute(generationAttribute, generation);
    wireAnswer::askUncompressed(request);
    // Stopped as soon as the announced or the received length passes the limit,
    // before the body fills the memory.
    return wireAnswer::limit(manager->get(request), maxBytes);
}

QString sourceOf(const QNetworkReply *reply)
{
    return reply ? reply->request().attribute(sourceAttribute).toString() : QString();
}

quint32 generationOf(const QNetworkReply *reply)
{
    // 0 is also the default generation of get, so it does not tell a missing reply from an
    // unnumbered one.
    return reply ? reply->request().attribute(generationAttribute).toUInt() : 0;
}

QImage keep(QNetworkReply *reply, const QString &file)
{
    if (!reply || reply->error() != QNetworkReply::NoError || wireAnswer::refused(reply, maxBytes))
        return QImage();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply that carries no HTTP status reads as 0 and is turned away here too.
    if (status < 200 || status > 299)
        return QImage();
    // One byte over the limit is enough to tell: a body of exactly 16777216 bytes passes, one of
    // 16777217 does not. Reading consumes the reply, so keep works once per reply.
    const QByteArray body = reply->read(maxBytes + 1);
    if (body.size() > maxBytes)
        return QImage();
    // Decoded before anything is written, so unreadable bytes never replace a file. With an empty
    // file name the picture is only returned.
    const QImage picture = QImage::fromData(body);
    if (picture.isNull() || file.isEmpty())
        return picture;
    // The bytes are kept as they came: a format Qt cannot write stays too.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile replaces the target only on commit: a failed or short write leaves an earlier file
    // untouched, and the picture is returned all the same.
    QSaveFile saved(file);
    if (saved.open(QIODevice::WriteOnly) && saved.write(body) == body.size())
        saved.commit();
    return picture;
}

void relayout(QTextBrowser *browser)
{
    if (!browser)
        return;
    const QSize size = browser->size();
    // Setting the same size again would do nothing, so the browser is made one pixel smaller and
    // then put back.
    browser->resize(size - QSize(1, 1));
    browser->resize(size);
}

} // namespace pictureFetch

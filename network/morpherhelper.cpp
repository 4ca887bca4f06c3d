/*
 * Runs a declension as two chained HTTPS requests. TrySend checks its input and sends the text;
 * replyFinished keeps the raw answer and asks for the remaining quota, and the quota reply then
 * emits Result with both. Bad input or a first request that got no HTTP answer emits Result at
 * once with -1. One member holds the kept answer, so the next TrySend belongs after the previous
 * Result.
 */
#include "network/morpherhelper.h"

#include "core/enums.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "core/trtext.h"
#include "network/serviceanswer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// Marks a quota reply, since both kinds of reply reach replyFinished through the same signal.
const char *const kQuotaProperty = "quotaRequest";

QString declensionPath(int language)
{
    switch (language) {
    case 63: return QStringLiteral("/qazaq/declension");
    case 129: return QStringLiteral("/ukrainian/declension");
    default: return QStringLiteral("/russian/declension");
    }
}

} // namespace

MorpherHelper::MorpherHelper(QObject *parent)
    : MorpherHelper(Settings::readIniValue(programPath(Enums::iniFileName()), QStringLiteral("DeclensionHost"))
                        .toString(),
                    MainHost::instance() && MainHost::instance()->debugLog(), parent)
{
}

MorpherHelper::MorpherHelper(const QString &serviceHost, bool debugLog, QObject *parent)
    : QObject(parent), manager(new QNetworkAccessManager(this)), host(serviceHost), debug(debugLog)
{
    quotaAddress = QStringLiteral("https://") + host + QStringLiteral("/get_queries_left_for_today");
    connect(manager, &QNetworkAccessManager::finished, this, &MorpherHelper::replyFinished);
    connect(manager, &QNetworkAccessManager::sslErrors, this, &MorpherHelper::sslErrors);
}

void MorpherHelper::log(const QString &text) const
{
    if (!debug)
        return;
    if (logger *log = logger::instance())
        log->write(text);
}

// Input that cannot be sent is answered before the function returns, so a directly connected
// receiver runs inside this call.
void MorpherHelper::TrySend(const QString &text, int language, const QString &token, int tagValue)
{
    tag = tagValue;
    const QString source = text.trimmed();
    if (source.isEmpty()) {
        emit Result(trText(QStringLiteral("Message text not set")), -1);
        return;
    }
    if (host.isEmpty()) {
        emit Result(trText(QStringLiteral("Service address not set")), -1);
        return;
    }
    const QString path = QStringLiteral("https://") + host + declensionPath(language);
    // Percent-encoding keeps the text from being read as query syntax: a&b travels as a%26b.
    QString address = path + QStringLiteral("?s=") + QString::fromLatin1(QUrl::toPercentEncoding(source))
                      + QStringLiteral("&format=json");
    if (!token.isEmpty())
        address += QStringLiteral("&token=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
    log(QStringLiteral("MTrySend %1").arg(path));
    limitServiceAnswer(manager->get(serviceRequest(QUrl(address, QUrl::TolerantMode))));
}

void MorpherHelper::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    log(QStringLiteral("MH replyFinished %1").arg(int(reply->error())));
    if (reply->property(kQuotaProperty).toBool()) {
        const QString body = serviceAnswerTooLong(reply) ? QString() : QString::fromUtf8(reply->readAll());
        int remains = -1;
        const int start = body.indexOf(QLatin1String("<int>"));
        const int end = start < 0 ? -1 : body.indexOf(QLatin1String("</"), start);
        // The opening marker is five characters long: found at 0 with the closing one at 7, mid(5,
        // 2) takes the two digits between. Without the markers remains stays -1, and the kept
        // answer is still emitted.
        if (end >= 0)
            remains = body.mid(start + 5, end - start - 5).toInt();
        emit Result(QString::fromUtf8(declensionAnswer), remains);
        return;
    }
    // Without any HTTP answer there is nothing to pass on and no point in
    // asking for the quota.
    if (reply->error() != QNetworkReply::NoError
        && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        emit Result(QStringLiteral("%1 (%2)").arg(int(reply->error())).arg(reply->errorString()), -1);
        return;
    }
    if (serviceAnswerTooLong(reply)) {
        emit Result(trText(QStringLiteral("Unknown error")), -1);
        return;
    }
    // A reply with an HTTP error status also gets here, so its body is passed on as the answer.
    declensionAnswer = reply->readAll();
    QNetworkReply *quota = limitServiceAnswer(manager->get(serviceRequest(QUrl(quotaAddress, QUrl::TolerantMode))));
    // The event loop delivers finished, so setting the mark right after the call is early enough.
    quota->setProperty(kQuotaProperty, true);
}

// Only logs: without a call to ignoreSslErrors Qt fails the request, and replyFinished handles
// that.
void MorpherHelper::sslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    log(QStringLiteral("MH sslErrors %1").arg(int(reply->error())));
    for (int i = 0; i < errors.size(); ++i)
        log(QStringLiteral("ssl error %1: %2").arg(i).arg(errors[i].errorString()));
}

#include "network/dadatahelper.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "core/trtext.h"
#include "network/serviceanswer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

DadataHelper::DadataHelper(QObject *parent)
    : DadataHelper(Settings::readIniValue(programPath(Enums::iniFileName()), QStringLiteral("CompanyDataHost"))
                       .toString(),
                   MainHost::instance() && MainHost::instance()->debugLog(), parent)
{
}

DadataHelper::DadataHelper(const QString &serviceHost, bool debugLog, QObject *parent)
    : QObject(parent), manager(new QNetworkAccessManager(this)), host(serviceHost), debug(debugLog)
{
    connect(manager, &QNetworkAccessManager::finished, this, &DadataHelper::replyFinished);
}

void DadataHelper::findByInn(const QString &inn, const QString &apiKey, const QString &, int)
{
    const QString number = inn.trimmed();
    if (number.isEmpty()) {
        emit Result(trText(QStringLiteral("INN not set")), QString());
        return;
    }
    if (host.isEmpty()) {
        emit Result(trText(QStringLiteral("Service address not set")), QString());
        return;
    }
    QString key = apiKey;
    key.remove(QLatin1Char('\r'));
    key.remove(QLatin1Char('\n'));
    QNetworkRequest request = serviceRequest(QUrl(QStringLiteral("https://") + host
                                                      + QStringLiteral("/suggestions/api/4_1/rs/findById/party"),
                                                  QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Authorization", QStringLiteral("Token %1").arg(key).toUtf8());
    const QJsonObject body {{QStringLiteral("query"), number}};
    limitServiceAnswer(manager->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

QString DadataHelper::statusText(int status)
{
    switch (status) {
    case 200: return QStringLiteral("Запрос успешно обработан");
    case 400: return QStringLiteral("Некорректный запрос (невалидный JSON или XML)");
    case 401: return QStringLiteral("В запросе отсутствует API-ключ");
    case 403:
        return QStringLiteral("В запросе указан несуществующий API-ключ \nИли не подтверждена почта \n"
                              "Или исчерпан дневной лимит по количеству запросов");
    case 405: return QStringLiteral("Запрос сделан с методом, отличным от POST");
    case 413: return QStringLiteral("Слишком большая длина запроса или слишком много условий");
    case 429: return QStringLiteral("Слишком много запросов в секунду");
    default: break;
    }
    // 500 is the internal error itself.
    return status >= 500 ? QStringLiteral("Произошла внутренняя ошибка сервиса") : QString();
}

void DadataHelper::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (serviceAnswerTooLong(reply)) {
        emit Result(trText(QStringLiteral("Unknown error")), QString());
        return;
    }
    const QString status = statusText(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    if (reply->error() != QNetworkReply::NoError) {
        emit Result(QStringLiteral("%1 (%2)").arg(int(reply->error())).arg(reply->errorString()), status);
        return;
    }
    lastAnswer = reply->readAll();
    emit Result(QString::fromUtf8(lastAnswer), status);
}

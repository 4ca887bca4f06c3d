#include "network/smshelper.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/smsgatewayinfo.h"
#include "core/str.h"
#include "core/trtext.h"
#include "network/serviceanswer.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

QString percentEncoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString queryItem(const QString &name, const QString &value)
{
    return percentEncoded(name) + QLatin1Char('=') + percentEncoded(value);
}

// Each character percent-encoded once, unless the gateway's replacements
// name what it carries in its place (a blank as "+" or "%20"); a text can
// then neither add parameters nor cut the query short.
QString queryText(const QString &text, const QMap<QString, QString> &replacements)
{
    QString out;
    int at = 0;
    while (at < text.size()) {
        auto it = replacements.cbegin();
        while (it != replacements.cend() && (it.key().isEmpty() || !text.midRef(at).startsWith(it.key())))
            ++it;
        if (it != replacements.cend()) {
            out += it.value();
            at += it.key().size();
            continue;
        }
        const int length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        out += percentEncoded(text.mid(at, length));
        at += length;
    }
    return out;
}

QString hexDigest(const QByteArray &bytes, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex());
}

// The values in ascending order of their names, then the private key.
QString sumOfSortedNames(QMap<QString, QString> parameterMap, const QString &privateKey)
{
    parameterMap.insert(QStringLiteral("version"), QStringLiteral("3.0"));
    parameterMap.insert(QStringLiteral("action"), QStringLiteral("sendSMS"));
    QString joined;
    for (const QString &value : qAsConst(parameterMap))
        joined += value;
    joined += privateKey;
    return hexDigest(joined.toUtf8(), QCryptographicHash::Md5);
}

// The sorted values and the private key joined by ";", SHA-1 and then MD5.
QString signOfSortedValues(const QMap<QString, QString> &parameterMap, const QString &privateKey)
{
    QStringList values = parameterMap.values();
    values.sort();
    values << privateKey;
    const QString sha1 = hexDigest(values.join(QLatin1Char(';')).toUtf8(), QCryptographicHash::Sha1);
    return hexDigest(sha1.toUtf8(), QCryptographicHash::Md5);
}

QJsonObject jsonObject(const QString &answer)
{
    return QJsonDocument::fromJson(answer.toUtf8()).object();
}

// A member read as text whatever its JSON type; absent reads as empty.
QString textOf(const QJsonValue &value)
{
    return value.toVariant().toString();
}

int numberOf(const QJsonValue &value)
{
    return textOf(value).toInt();
}

QString pair(const QString &first, const QString &second)
{
    return QStringLiteral("%1 (%2)").arg(first, second);
}

QString pair(int first, const QString &second)
{
    return pair(QString::number(first), second);
}

QString accepted()
{
    return trText(QStringLiteral("The message is accepted for delivery."));
}

QString sentRu()
{
    return QStringLiteral("Сообщение отправлено.");
}

QString gw01Text(int number)
{
    switch (number) {
    case 100: return QStringLiteral("Сообщение принято к отправке.");
    case 200: return QStringLiteral("Неправильный api_id");
    case 201: return QStringLiteral("Не хватает средств на лицевом счету");
    case 202: return QStringLiteral("Неправильно указан получатель");
    case 203: return QStringLiteral("Нет текста сообщения");
    case 204: return QStringLiteral("Имя отправителя не согласовано с администрацией");
    case 205: return QStringLiteral("Сообщение слишком длинное (превышает 8 СМС)");
    case 206: return QStringLiteral("Будет превышен или уже превышен дневной лимит на отправку сообщений");
    case 207: return QStringLiteral("На этот номер нельзя отправлять сообщения");
    case 208: return QStringLiteral("Параметр time указан неправильно");
    case 209: return QStringLiteral("Вы добавили этот номер (или один из номеров) в стоп-лист");
    case 210: return QStringLiteral("Используется GET, где необходимо использовать POST");
    case 211: return QStringLiteral("Метод не найден");
    case 212: return QStringLiteral("Текст сообщения необходимо передать в кодировке UTF-8");
    case 220: return QStringLiteral("Сервис временно недоступен, попробуйте чуть позже.");
    case 230:
        return QStringLiteral("Сообщение не принято к отправке, так как на один номер в день нельзя отправлять более "
                              "60 сообщений.");
    case 300: return QStringLiteral("Неправильный token");
    case 301: return QStringLiteral("Неправильный пароль, либо пользователь не найден");
    case 302: return QStringLiteral("Пользователь авторизован, но аккаунт не подтвержден");
    default: return QString();
    }
}

QString gw06Text(int number)
{
    switch (number) {
    case 1: return QStringLiteral("Параметр project пуст");
    case 2: return QStringLiteral("Неверная подпись запроса(параметр sign)");
    case 3: return QStringLiteral("Параметр message пуст");
    case 4: return QStringLiteral("Параметр recipients пуст");
    case 5: return QStringLiteral("Проект с таким именем не найден");
    case 6: return QStringLiteral("Параметр recipients не содержит ни одного получателя");
    case 7: return QStringLiteral("Недостаточно денег на счету");
    case 8: return QStringLiteral("invalid sender");
    case 9: return QStringLiteral("Имя отправителя не проверено");
    case 10: return QStringLiteral("Проект выключен");
    default: return QString();
    }
}

QString gw07Text(int number)
{
    switch (number) {
    case -1: return QStringLiteral("недостаточно средств");
    case -2: return QStringLiteral("неправильный логин или пароль");
    case -3: return QStringLiteral("отсутствует текст сообщения");
    case -4: return QStringLiteral("некорректное значение номера получателя");
    case -5: return QStringLiteral("некорректное значение отправителя сообщения");
    case -6: return QStringLiteral("отсутствует логин");
    case -7: return QStringLiteral("отсутствует пароль");
    case -10: return QStringLiteral("сервис временно недоступен");
    case -11: return QStringLiteral("некорректное значение ID сообщения");
    case -12: return QStringLiteral("другая ошибка");
    case -13: return QStringLiteral("заблокировано");
    case -14: return QStringLiteral("запрос не укладывается в ограничения по времени на отправку SMS");
    case -15: return QStringLiteral("некорректное значение даты отправки рассылки");
    default: return QString();
    }
}

QString decodeGw01(const QString &answer)
{
    for (const QString &line : answer.split(QLatin1Char('\n'))) {
        const QString first = line.trimmed();
        if (first.isEmpty())
            continue;
        bool ok = false;
        const int number = first.toInt(&ok);
        const QString text = ok ? gw01Text(number) : QString();
        return text.isEmpty() ? QString() : pair(number, text);
    }
    return QString();
}

QString decodeGw03(const QJsonObject &answer)
{
    if (answer.contains(QLatin1String("error"))) {
        const QJsonObject error = answer.value(QLatin1String("error")).toObject();
        return pair(numberOf(error.value(QLatin1String("code"))),
                    textOf(error.value(QLatin1String("description_ru"))));
    }
    const QJsonArray send = answer.value(QLatin1String("send")).toArray();
    if (send.isEmpty())
        return QString();
    return pair(textOf(send.first().toObject().value(QLatin1String("status"))), accepted());
}

// Accepted without an "error" member; else its code (as a number when asked)
// and its text.
QString okOrError(const QJsonObject &answer, bool numericCode)
{
    if (!answer.contains(QLatin1String("error")))
        return pair(QStringLiteral("OK"), accepted());
    const QJsonValue code = answer.value(QLatin1String("code"));
    return pair(numericCode ? QString::number(numberOf(code)) : textOf(code),
                textOf(answer.value(QLatin1String("error"))));
}

QString decodeGw06(const QJsonObject &answer)
{
    const QString status = textOf(answer.value(QLatin1String("status")));
    if (!answer.contains(QLatin1String("error")) || status == QLatin1String("success"))
        return pair(status, sentRu());
    const int error = numberOf(answer.value(QLatin1String("error")));
    const QString text = gw06Text(error);
    return pair(error, text.isEmpty() ? textOf(answer.value(QLatin1String("message"))) : text);
}

QString decodeGw07(const QString &answer)
{
    bool ok = false;
    const int number = answer.toInt(&ok);
    if (!ok)
        return trText(QStringLiteral("Unknown error"));
    if (number > 0)
        return pair(QStringLiteral("OK"), sentRu());
    const QString text = gw07Text(number);
    return text.isEmpty() ? QString() : pair(number, text);
}

QString decodeGw10(const QJsonObject &answer)
{
    if (textOf(answer.value(QLatin1String("status"))) == QLatin1String("success"))
        return QStringLiteral("Message accepted for sending.");
    const QJsonArray errors = answer.value(QLatin1String("errors")).toArray();
    if (errors.isEmpty())
        return QStringLiteral("Undefined send result. Please contact the developers.");
    const QJsonObject first = errors.first().toObject();
    return pair(numberOf(first.value(QLatin1String("code"))), textOf(first.value(QLatin1String("message"))));
}

// What the Parameters text of a gateways record gives for the request.
struct RecordParameters
{
    QStringList queryItems;
    QMap<QString, QString> values;
    // Only summed, never sent.
    QString privateKey;
};

// Reads "name=value" pieces split at "," (at "&" when that gives one piece at
// most); the result line when they cannot be sent, else empty.
QString readParameters(const SmsGatewayInfo &gateway, const QString &parameters, RecordParameters &record)
{
    QStringList pieces = parameters.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (pieces.size() <= 1)
        pieces = parameters.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString &piece : qAsConst(pieces)) {
        const QStringList parts = piece.trimmed().split(QLatin1Char('='));
        if (parts.size() != 2)
            continue;
        const QString &name = parts.at(0);
        const QString &value = parts.at(1);
        if (!gateway.allowedParameters.contains(name))
            return trText(QStringLiteral("Parameter %1 not handled")).arg(name);
        if (value.isEmpty() || value == QStringLiteral("<%1>").arg(name))
            return trText(QStringLiteral("Parameter %1 not set")).arg(name);
        if (name == QLatin1String("privatekey")) {
            record.privateKey = value;
            continue;
        }
        record.queryItems << queryItem(name, value);
        record.values.insert(name, value);
    }
    if (record.values.isEmpty())
        return trText(QStringLiteral("Fill in the SMS gateway parameters"));
    return QString();
}

// The gateways whose answer must be a JSON object: for them anything else
// (an error page, an empty body) would otherwise read as accepted.
bool expectsObject(const QString &key)
{
    return key == Str::smsGateway2() || key == Str::smsGateway4() || key == Str::smsGateway5()
           || key == Str::smsGateway6() || key == Str::smsGateway8();
}

// The reply's property that names the gateway it was sent to.
const char *const gatewayKeyProperty = "gatewayKey";

} // namespace

SMSHelper::SMSHelper(MainHost *mainHost, QObject *parent)
    : SmsSender(parent), host(mainHost), manager(new QNetworkAccessManager(this)),
      debug(mainHost && mainHost->debugLog())
{
    connect(manager, &QNetworkAccessManager::finished, this, &SMSHelper::replyFinished);
}

void SMSHelper::log(const QString &text) const
{
    if (!debug)
        return;
    if (logger *log = logger::instance())
        log->write(text);
}

// A query carries the account's keys and password: only the address before
// it goes to the log.
void SMSHelper::logAddress(const QString &address) const
{
    const int query = address.indexOf(QLatin1Char('?'));
    log(QStringLiteral("TrySend %1").arg(query < 0 ? address : address.left(query)));
}

void SMSHelper::TrySend(const QString &gatewayKey, const QString &phone, const QString &text,
                        const QString &parameters, const QString &password)
{
    const QString message = text.trimmed();
    if (message.isEmpty()) {
        emit SendResult(trText(QStringLiteral("Message text not set")));
        return;
    }
    const SmsGatewayInfo gateway = host ? host->smsGateway(gatewayKey) : SmsGatewayInfo();

    RecordParameters record;
    const QString problem = readParameters(gateway, parameters, record);
    if (!problem.isEmpty()) {
        emit SendResult(problem);
        return;
    }
    if (!gateway.passwordParameter.isEmpty()) {
        if (password.isEmpty()) {
            emit SendResult(trText(QStringLiteral("Set password in object SMS gateways, field Password")));
            return;
        }
        record.values.insert(gateway.passwordParameter, password);
        record.queryItems << queryItem(gateway.passwordParameter, password);
    }
    if (gateway.address.isEmpty()) {
        emit SendResult(trText(QStringLiteral("SMS gateway is not in service")));
        return;
    }

    const bool gw04 = gatewayKey == Str::smsGateway4();
    const bool gw06 = gatewayKey == Str::smsGateway6();
    QString recipient = phone;
    if (gw04 || gw06)
        recipient.remove(QLatin1Char('+'));
    record.queryItems << queryItem(gateway.phoneParameter, recipient);
    record.queryItems << percentEncoded(gateway.textParameter) + QLatin1Char('=')
                             + queryText(message, gateway.textReplacements);
    record.values.insert(gateway.phoneParameter, recipient);
    record.values.insert(gateway.textParameter, message);
    // Signed over the raw values, as the gateway reads them back.
    if (gw04 || gw06) {
        const QString signature = gw04 ? sumOfSortedNames(record.values, record.privateKey)
                                       : signOfSortedValues(record.values, record.privateKey);
        record.queryItems << queryItem(gateway.signatureParameter, signature);
    }

    QNetworkReply *reply = gatewayKey == Str::smsGateway2()
                               ? sendJson(gateway, recipient, message, record.values.value(QStringLiteral("from")),
                                          record.values.value(QStringLiteral("key")))
                               : sendQuery(gateway, record.queryItems);
    // The answer is read by its own gateway's rules, however late it comes.
    reply->setProperty(gatewayKeyProperty, gatewayKey);
}

QNetworkReply *SMSHelper::sendJson(const SmsGatewayInfo &gateway, const QString &phone, const QString &text,
                                   const QString &from, const QString &serviceKey)
{
    QString key = serviceKey;
    key.remove(QLatin1Char('\r'));
    key.remove(QLatin1Char('\n'));
    QNetworkRequest request = serviceRequest(QUrl(gateway.address, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json;charset=UTF-8"));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("X-Service-Key", key.toUtf8());
    const QJsonObject body{{QStringLiteral("sender"), from},
                           {QStringLiteral("receiver"), phone},
                           {QStringLiteral("text"), text}};
    logAddress(gateway.address);
    return limitServiceAnswer(manager->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

QNetworkReply *SMSHelper::sendQuery(const SmsGatewayInfo &gateway, const QStringList &queryItems)
{
    logAddress(gateway.address);
    const QString address = gateway.address + queryItems.join(QLatin1Char('&'));
    return limitServiceAnswer(manager->get(serviceRequest(QUrl(address, QUrl::TolerantMode))));
}

void SMSHelper::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    const QString key = reply->property(gatewayKeyProperty).toString();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (serviceAnswerTooLong(reply)) {
        log(QStringLiteral("decodeResult for %1: an answer past %2 bytes").arg(key).arg(maxServiceAnswer));
        emit SendResult(QStringLiteral("%1: %2").arg(key, pair(status.toInt(), trText(QStringLiteral("Unknown error")))));
        return;
    }
    const QByteArray body = reply->readAll();
    // Without any HTTP answer there is no body to read: the failure itself
    // is the result, never a decoded empty answer.
    if (reply->error() != QNetworkReply::NoError && !status.isValid()) {
        const QString error = pair(int(reply->error()), reply->errorString());
        log(error);
        emit SendResult(QStringLiteral("%1: %2").arg(key, error));
        return;
    }
    const QString answer = QString::fromUtf8(body);
    if (expectsObject(key) && !QJsonDocument::fromJson(body).isObject()) {
        log(QStringLiteral("decodeResult for %1: %2").arg(key, answer));
        const QString unknown = pair(status.toInt(), trText(QStringLiteral("Unknown error")));
        emit SendResult(QStringLiteral("%1: %2").arg(key, unknown));
        return;
    }
    emit SendResult(QStringLiteral("%1: %2").arg(key, decodeResult(key, answer)));
}

QString SMSHelper::decodeResult(const QString &gatewayKey, const QString &answer) const
{
    log(QStringLiteral("decodeResult for %1: %2").arg(gatewayKey, answer));
    if (gatewayKey == Str::smsGateway1())
        return decodeGw01(answer);
    if (gatewayKey == Str::smsGateway7())
        return decodeGw07(answer);
    if (gatewayKey == Str::smsGateway9()) {
        bool ok = false;
        answer.toLongLong(&ok);
        return ok ? pair(QStringLiteral("OK"), accepted()) : answer;
    }
    const QJsonObject json = jsonObject(answer);
    if (gatewayKey == Str::smsGateway2()) {
        if (textOf(json.value(QLatin1String("result"))) == QLatin1String("error"))
            return pair(numberOf(json.value(QLatin1String("id"))), textOf(json.value(QLatin1String("message"))));
        return accepted();
    }
    if (gatewayKey == Str::smsGateway3())
        return decodeGw03(json);
    if (gatewayKey == Str::smsGateway4())
        return okOrError(json, true);
    if (gatewayKey == Str::smsGateway5()) {
        if (json.contains(QLatin1String("err")))
            return pair(textOf(json.value(QLatin1String("err"))), trText(QStringLiteral("Unknown error")));
        return accepted();
    }
    if (gatewayKey == Str::smsGateway6())
        return decodeGw06(json);
    if (gatewayKey == Str::smsGateway8())
        return okOrError(json, false);
    if (gatewayKey == Str::smsGateway10())
        return decodeGw10(json);
    return QString();
}

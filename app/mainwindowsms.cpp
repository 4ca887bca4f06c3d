// The table of the ten SMS gateways the SMS sender reads by gateway key.
#include "app/mainwindow.h"

#include "core/str.h"

#include <QUrl>

namespace {
struct GatewayRow {
    QString key;
    QString paramTemplate;
    QStringList params;
    QString recipient;
    QString text;
    QString login;
    QString password;
    QString signature;
    QString apiKey;
    QList<QPair<QString, QString>> replacements;
};

QList<GatewayRow> gatewayRows()
{
    const QString blankPlus = QStringLiteral("+");
    const QString blank20 = QStringLiteral("%20");
    const QString plus = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("+")));
    const QString blank = QStringLiteral(" ");
    return {
        {Str::smsGateway1(), QStringLiteral("api_id=<api_id>"),
         {QStringLiteral("api_id"), QStringLiteral("login"), QStringLiteral("from"), QStringLiteral("translit"),
          QStringLiteral("test")},
         QStringLiteral("to"), QStringLiteral("text"), QStringLiteral("login"), QStringLiteral("password"), {}, {},
         {{blank, blankPlus}, {QStringLiteral(":"), QStringLiteral("%3A")}, {QStringLiteral("/"), QStringLiteral("%2F")}}},
        {Str::smsGateway2(), QStringLiteral("id=<id>, key=<key>, from=<signature>"),
         {QStringLiteral("id"), QStringLiteral("key"), QStringLiteral("from")},
         QStringLiteral("to"), QStringLiteral("text"), {}, {}, {}, QStringLiteral("key"), {}},
        {Str::smsGateway3(), QStringLiteral("apikey=<apikey>"),
         {QStringLiteral("apikey"), QStringLiteral("from"), QStringLiteral("test")},
         QStringLiteral("to"), QStringLiteral("send"), {}, {}, {}, {}, {}},
        {Str::smsGateway4(), QStringLiteral("key=<key>, sender=<sender>, privatekey=<privatekey>"),
         {QStringLiteral("key"), QStringLiteral("sender"), QStringLiteral("test"), QStringLiteral("datetime"),
          QStringLiteral("sms_lifetime"), QStringLiteral("privatekey")},
         QStringLiteral("phone"), QStringLiteral("text"), {}, {}, QStringLiteral("sum"), {}, {{blank, blank20}}},
        {Str::smsGateway5(), QStringLiteral("login=<login>"),
         {QStringLiteral("login"), QStringLiteral("sender"), QStringLiteral("translit")},
         QStringLiteral("phones"), QStringLiteral("mes"), QStringLiteral("login"), QStringLiteral("psw"), {}, {},
         {{blank, blank20}}},
        {Str::smsGateway6(), QStringLiteral("project=<project>, sender=<sender>, privatekey=<privatekey>"),
         {QStringLiteral("sender"), QStringLiteral("test"), QStringLiteral("project"), QStringLiteral("privatekey")},
         QStringLiteral("recipients"), QStringLiteral("message"), {}, {}, QStringLiteral("sign"), {}, {}},
        {Str::smsGateway7(), QStringLiteral("user=<user>, sender=<sender>"),
         {QStringLiteral("user"), QStringLiteral("sender")},
         QStringLiteral("recipient"), QStringLiteral("message"), QStringLiteral("user"), QStringLiteral("password"), {},
         {}, {{blank, blank20}, {QStringLiteral("+"), plus}}},
        {Str::smsGateway8(), QStringLiteral("api_key=<api_key>, sender=<sender>"),
         {QStringLiteral("api_key"), QStringLiteral("sender")},
         QStringLiteral("phone"), QStringLiteral("text"), {}, {}, {}, {}, {}},
        {Str::smsGateway9(), QStringLiteral("user=<user>, sadr=<sadr>"),
         {QStringLiteral("sadr"), QStringLiteral("user")},
         QStringLiteral("dadr"), QStringLiteral("text"), QStringLiteral("user"), QStringLiteral("pwd"), {}, {}, {}},
        {Str::smsGateway10(), QStringLiteral("apiKey=<apiKey>, sender=<sender>"),
         {QStringLiteral("apiKey"), QStringLiteral("sender"), QStringLiteral("test")},
         QStringLiteral("numbers"), QStringLiteral("message"), {}, {}, {}, QStringLiteral("apiKey"), {}},
    };
}

void insertIfSet(QMap<QString, QString> &map, const QString &key, const QString &value)
{
    if (!value.isEmpty())
        map.insert(key, value);
}
} // namespace

void MainWindow::smsGateways()
{
    smsGatewayKeys.clear();
    smsParamTemplates.clear();
    smsBuiltinValues.clear();
    smsParams.clear();
    smsRecipientParam.clear();
    smsTextParam.clear();
    smsLoginParam.clear();
    smsPasswordParam.clear();
    smsSignatureParam.clear();
    smsApiKeyParam.clear();
    smsReplacements.clear();

    const QList<GatewayRow> rows = gatewayRows();
    for (int i = 0; i < rows.size(); ++i) {
        const GatewayRow &row = rows.at(i);
        smsGatewayKeys.append(row.key);
        smsParamTemplates.insert(row.key, row.paramTemplate);
        // Nothing secret is compiled in: the values come from the settings.
        smsBuiltinValues.insert(row.key, settings.smsBuiltins.value(i));
        // Read back newest first, as a multi-valued map hands them out.
        for (const QString &param : row.params)
            smsParams.insert(row.key, param);
        insertIfSet(smsRecipientParam, row.key, row.recipient);
        insertIfSet(smsTextParam, row.key, row.text);
        insertIfSet(smsLoginParam, row.key, row.login);
        insertIfSet(smsPasswordParam, row.key, row.password);
        insertIfSet(smsSignatureParam, row.key, row.signature);
        insertIfSet(smsApiKeyParam, row.key, row.apiKey);
        if (!row.replacements.isEmpty()) {
            QMap<QString, QString> &replacements = smsReplacements[row.key];
            for (const auto &replacement : row.replacements)
                replacements.insert(replacement.first, replacement.second);
        }
    }
}

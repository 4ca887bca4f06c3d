#include "platform/firewall.h"

QString firewall::command::text() const
{
    return (QStringList{program} + arguments).join(QLatin1Char(' '));
}

QVector<firewall::command> firewall::inboundRuleCommands(const QString &ruleName, const QString &programPath)
{
    const QString netsh = QStringLiteral("netsh");
    const QStringList rule{QStringLiteral("advfirewall"), QStringLiteral("firewall")};
    const QString name = QStringLiteral("name=%1").arg(ruleName);
    return {
        {netsh, rule + QStringList{QStringLiteral("delete"), QStringLiteral("rule"), name}},
        {netsh, rule + QStringList{QStringLiteral("add"), QStringLiteral("rule"), name, QStringLiteral("dir=in"),
                                   QStringLiteral("program=%1").arg(programPath), QStringLiteral("action=allow")}},
    };
}

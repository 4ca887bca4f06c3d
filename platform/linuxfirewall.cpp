#include "platform/linuxfirewall.h"

firewall *firewall::system()
{
    static linuxFirewall rules;
    return &rules;
}

bool linuxFirewall::run(const QVector<command> &)
{
    return false;
}

QString linuxFirewall::standIn() const
{
    return QStringLiteral("Firewall: no rule set; on this system inbound traffic to the program is whatever the "
                          "system's own firewall allows");
}

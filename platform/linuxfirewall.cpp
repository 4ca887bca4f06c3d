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

#pragma once

#include "platform/firewall.h"

// Linux has no firewall the program configures: nothing is run.
class linuxFirewall : public firewall
{
public:
    bool run(const QVector<command> &commands) override;
    QString standIn() const override;
};

#pragma once

#include "platform/automation.h"

// Linux has no automation runtime of its own: no ProgID is registered.
class linuxAutomation : public automation
{
public:
    bool initialize() override;
    void uninitialize() override;
    automationHandle createObject(const QString &progId) override;
};

#include "platform/linuxautomation.h"

automation *automation::system()
{
    static linuxAutomation runtime;
    return &runtime;
}

bool linuxAutomation::initialize()
{
    return true;
}

void linuxAutomation::uninitialize()
{
}

automationHandle linuxAutomation::createObject(const QString &progId)
{
    Q_UNUSED(progId)
    return automationHandle();
}

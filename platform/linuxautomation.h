#pragma once

#include "platform/automation.h"

// Linux registers one automation class: the office's service manager
// ("com.sun.star.ServiceManager"), served by the bridge helper of
// platform/uno/ while "soffice" is on PATH and the helper's Python has the
// office's "uno" module, both found without starting the office. Linux has
// no running objects and no persistent files.
class linuxAutomation : public automation
{
public:
    bool initialize() override;
    void uninitialize() override;
    automationHandle createObject(const QString &progId) override;
    qint32 classIdOf(const QString &progId, QUuid *classId) override;
    qint32 createInstance(const QUuid &classId, const QString &machine, automationHandle *object) override;

    // The class id the office registers for its service manager.
    static QUuid serviceManagerClassId();
};

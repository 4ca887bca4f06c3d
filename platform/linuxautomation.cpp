#include "platform/linuxautomation.h"

#include "platform/uno/unoclient.h"

#include <QProcess>

namespace {
// Whether the Python the bridge helper runs under imports the office's
// "uno" module (python3-uno), found once: installing it needs a new start.
bool bridgeModuleFound()
{
    static const bool found = [] {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-I"), QStringLiteral("-c"),
                                                          QStringLiteral("import uno")});
        return python.waitForFinished(10000) && python.exitStatus() == QProcess::NormalExit
               && python.exitCode() == 0;
    }();
    return found;
}
}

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

QUuid linuxAutomation::serviceManagerClassId()
{
    return QUuid(QStringLiteral("{82154420-0FBF-11d4-8313-005004526AB4}"));
}

qint32 linuxAutomation::classIdOf(const QString &progId, QUuid *classId)
{
    if (!classId)
        return automationResult::invalidArgument;
    // ProgIDs are read without regard to case, as the registry reads them.
    if (progId.compare(QLatin1String("com.sun.star.ServiceManager"), Qt::CaseInsensitive) != 0
        || !unoClient::officeInstalled() || !bridgeModuleFound())
        return automationResult::badClassText;
    *classId = serviceManagerClassId();
    return automationResult::ok;
}

qint32 linuxAutomation::createInstance(const QUuid &classId, const QString &machine, automationHandle *object)
{
    if (!object)
        return automationResult::invalidArgument;
    if (classId != serviceManagerClassId() || !machine.isEmpty())
        return automationResult::classNotRegistered;
    return unoClient::shared()->create(QStringLiteral("com.sun.star.ServiceManager"), object);
}

automationHandle linuxAutomation::createObject(const QString &progId)
{
    QUuid classId;
    automationHandle object;
    if (automationResult::succeeded(classIdOf(progId, &classId)))
        createInstance(classId, QString(), &object);
    return object;
}

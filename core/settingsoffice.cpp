// Office detection and the style sheet of the settings.
#include "core/settings.h"

#include "core/stylesheettemplate.h"
#include "platform/automation.h"
#include "platform/officeregistry.h"
#include "platform/processlist.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QFutureWatcher>
#include <QMutex>
#include <QUuid>
#include <QWaitCondition>
#include <QtConcurrent>

namespace {
// The start-up checks running now, and who waits for their end.
QMutex checksLock;
QWaitCondition checksEnded;
int checksRunning = 0;
int checkWaiters = 0;

void checkBegins()
{
    QMutexLocker locker(&checksLock);
    ++checksRunning;
}

void checkEnds()
{
    QMutexLocker locker(&checksLock);
    if (--checksRunning == 0)
        checksEnded.wakeAll();
}

// "Word.Application.16" gives 16; anything but three parts gives 0.
int officeVersion(const QString &className)
{
    QString text = officeRegistry::current()->currentVersion(className);
    if (text.isEmpty())
        text = QStringLiteral("0");
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    return parts.size() == 3 ? parts.at(2).toInt() : 0;
}
}

int Settings::wordVersion()
{
    return officeVersion(QStringLiteral("Word.Application"));
}

int Settings::excelVersion()
{
    return officeVersion(QStringLiteral("Excel.Application"));
}

int Settings::outlookVersion()
{
    return officeVersion(QStringLiteral("Outlook.Application"));
}

bool Settings::isLibreOffice()
{
    return officeRegistry::current()->textTemplateHandler().contains(QLatin1String("Libre"));
}

quint32 Settings::processIdByName(const QString &name)
{
    QVector<processList::entry> processes;
    if (!processList::current()->snapshot(processes))
        return 0;
    for (const processList::entry &process : processes) {
        if (process.name == name)
            return process.pid;
    }
    return 0;
}

bool Settings::officeSuiteFound()
{
    QUuid classId;
    return automationResult::succeeded(
        automation::current()->classIdOf(QStringLiteral("com.sun.star.ServiceManager"), &classId));
}

// The check runs on the global thread pool and touches no member; a watcher
// owned by this object brings the answer back to this object's thread, and
// goes with the object if it is destroyed first.
void Settings::checkOpenOffice()
{
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
        const bool ooInstalled = watcher->result();
        watcher->deleteLater();
        emit OpenOfficeCheckFinished(ooInstalled);
    });
    // Counted from here, so that an office user right after this waits.
    checkBegins();
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [] {
        const bool found = runOpenOfficeCheck();
        checkEnds();
        return found;
    }));
}

bool Settings::waitForOfficeCheck(int ms)
{
    QMutexLocker locker(&checksLock);
    const QDeadlineTimer deadline(ms);
    ++checkWaiters;
    while (checksRunning > 0 && checksEnded.wait(&checksLock, deadline)) {
    }
    --checkWaiters;
    return checksRunning == 0;
}

int Settings::officeCheckWaiters()
{
    QMutexLocker locker(&checksLock);
    return checkWaiters;
}

bool Settings::runOpenOfficeCheck()
{
    checkBegins();
    const bool wasRunning = processIdByName(QStringLiteral("soffice.bin")) != 0;
    automation *runtime = automation::current();
    const bool initialized = runtime->initialize();
    bool answer = false;
    {
        automationHandle manager = runtime->createObject(QStringLiteral("com.sun.star.ServiceManager"));
        if (manager) {
            answer = true;
            automationHandle desktop = manager->getObject(QStringLiteral("createInstance(%S)"),
                                                          {QStringLiteral("com.sun.star.frame.Desktop")});
            // Do not leave running an office that the check started itself.
            if (desktop && !wasRunning)
                desktop->callMethod(QStringLiteral("terminate()"));
        }
    } // the desktop and the service manager are released here
    if (initialized)
        runtime->uninitialize();
    checkEnds();
    return answer;
}

QString Settings::lightColor(const QString &color)
{
    QColor base(color);
    if (!base.isValid())
        base = QColor(Qt::black);
    const QColor light((base.red() + 255) / 2, (base.green() + 255) / 2, (base.blue() + 255) / 2);
    return light.name(QColor::HexRgb);
}

QString Settings::styleSheet() const
{
    const QString light = lightColor(color);
    return styleSheetFromTemplate(fontFamily, fontSize, color, fontHeight, density, light, light);
}

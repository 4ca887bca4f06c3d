// The first opening of a project on a day: archive, recalculation of the
// objects that use "~today", the error list and the day of the check.
#include "designer/structure/sdiobjects.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "designer/upkeep/errorlist.h"
#include "designer/upkeep/recalcengine.h"
#include "model/omobject.h"

#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QSettings>
#include <QtConcurrent>

namespace {

void log(const QString &text)
{
    if (logger *out = logger::instance())
        out->write(text);
}

} // namespace

// Runs at most one successful check per day and project, remembered under "td" in the project's
// settings. It returns only when the pool task has ended, which keeps the captured `this` and the
// local watcher valid.
void sdiObjects::dailyCheck(const QString &projectName)
{
    if (!mw || recalcBusy)
        return;
    const QString folder = existingProjectFolder(projectName);
    const QString iniPath = mw->projectIniPath(projectName);
    if (folder.isEmpty() || iniPath.isEmpty())
        return;
    today = now().date();
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Properties"));
    if (ini.contains(QStringLiteral("td"))
        && QDate::fromString(ini.value(QStringLiteral("td")).toString(), QStringLiteral("yyyyMMdd")) == today)
        return;

    recalcBusy = true;
    mw->showProgress(false, false, false);
    mw->setProgressText(trText(QStringLiteral("Creating daily backup")));
    // The archive comes first, so it holds the data as it was before the recalculation.
    autoArchive(projectName);

    mw->setProgressText(trText(QStringLiteral("Database recalc")));
    recalcErrors.clear();
    dailyObjects.clear();
    for (const omObject *object : qAsConst(objects))
        if (dependsOnToday(object))
            dailyObjects << object->id;
    recalcLog = mw->debugLog();
    // Copies `today` and recalcLog, so both must be set by now.
    takeRecalcSettings();

    // The task runs on the pool; the wait keeps events going so that the
    // progress text paints and the task's posted messages are shown.
    QFutureWatcher<bool> watcher;
    QEventLoop loop;
    // Connected before the future is set, so that the finished signal cannot be missed.
    connect(&watcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
    const QFuture<bool> task = QtConcurrent::run([this] { return doRecalcObjects(); });
    watcher.setFuture(task);
    // User input is held back because the task works with this window's objects and recalculation
    // state.
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ok = task.result();
    recalcBusy = false;

    // The task has ended, so its error list can be read here without a lock.
    QStringList lines = recalcErrors;
    lines.removeDuplicates();
    // Errors can exist even when the run succeeded, for example link columns that could not be
    // resolved.
    if (!lines.isEmpty()) {
        errorList::append(folder, now(), lines);
        if (mw->debugLog())
            log(trText(QStringLiteral("Database update failed.")) + QStringLiteral("\n\n")
                + lines.join(QStringLiteral("\n\n")));
    }
    if (!ok) {
        mw->longMessage(trText(QStringLiteral("Error")),
                        trText(QStringLiteral("Database update failed.")) + QStringLiteral("\n\n")
                            + lines.join(QStringLiteral("\n\n")),
                        false, this);
        // The day is not stored after a failure, so the next opening on the same day repeats the
        // archive and the recalculation.
        return;
    }
    ini.setValue(QStringLiteral("td"), today.toString(QStringLiteral("yyyyMMdd")));
    ini.endGroup();
    ini.sync();
}

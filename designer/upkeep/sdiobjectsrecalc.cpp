// Recalculation of the stored calculated and period fields of an object, by
// hand for the selected object and in the daily run for the objects that use
// "~today". The writing runs on a pool thread with a connection of its own.
#include "designer/structure/sdiobjects.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "data/schema/projectschema.h"
#include "data/sql/sqlident.h"
#include "designer/upkeep/modalrecalctoday.h"
#include "designer/upkeep/recalcengine.h"
#include "formula/usefulfunctions.h"
#include "model/omobject.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>

// Has to be called on the thread that will use the connection, because Qt ties a connection to the
// thread that created it. The object's address keeps two windows apart.
QString sdiObjects::taskConnectionName() const
{
    return QStringLiteral("recalc_%1_%2").arg(quintptr(this)).arg(quintptr(QThread::currentThreadId()));
}

// Shows a text from either thread. From the pool it is queued to the window's thread, and the run
// goes on without waiting for the user.
void sdiObjects::showFromRun(const QString &text)
{
    if (QThread::currentThread() == thread()) {
        showError(text);
        return;
    }
    QMetaObject::invokeMethod(this, [this, text] { showError(text); }, Qt::QueuedConnection);
}

// The invalid date stands for the current day, both in the question and in the run.
void sdiObjects::recalcObj_Full()
{
    if (recalcBusy || !askRecalc(QDate()))
        return;
    startRecalcForDate(QDate());
}

void sdiObjects::recalcObj_ForDate()
{
    if (recalcBusy || !mw)
        return;
    // The dialog deletes itself when it closes.
    auto *dialog = new modalRecalcToday(mw);
    connect(dialog, &modalRecalcToday::SetToday, this, &sdiObjects::doRecalcForDate);
    dialogOpen = true;
    dialog->styledExec();
    dialogOpen = false;
}

// Called from the dialog's signal while the dialog is still open, so the question appears before
// it closes.
void sdiObjects::doRecalcForDate(QDate date)
{
    if (recalcBusy || !date.isValid() || !askRecalc(date))
        return;
    startRecalcForDate(date);
}

// Also answers false, without asking, when there is no selected object, no open database or no
// record to update.
bool sdiObjects::askRecalc(const QDate &date)
{
    if (!mw || !objById(selectedId))
        return false;
    const QSqlDatabase db = mw->openDatabase(true);
    if (!db.isOpen())
        return false;
    const int count = projectSchema::recordCount(db, sqlIdent::table(selectedId));
    if (count <= 0)
        return false;
    usefulFunctions *uf = usefulFunctions::instance();
    const QString onDate = date.isValid()
        ? trText(QStringLiteral("Fields with ~today will be recalculated on %1."))
              .arg(date.toString(uf ? uf->dateFormat() : QStringLiteral("dd.MM.yyyy")))
        : trText(QStringLiteral("Fields with ~today will be recalculated on current date."));
    const QString text = trText(QStringLiteral("%1 records will be updated.")).arg(count) + QLatin1Char(' ') + onDate
        + QLatin1Char(' ') + trText(QStringLiteral("Continue?"));
    return mw->askYesNo(trText(QStringLiteral("Recalc")), text, true) == QMessageBox::Yes;
}

// The run settings are taken on the GUI thread; the task only reads them.
void sdiObjects::takeRecalcSettings()
{
    // Call it after `today` and recalcLog are set. Without an instance the evaluator stays null,
    // and the engine then refuses each field.
    usefulFunctions *uf = usefulFunctions::instance();
    recalc->evaluator = uf;
    recalc->today = today;
    recalc->dateFormat = uf ? uf->dateFormat() : QString();
    recalc->formulaDateFormat = uf ? uf->formulaDateFormat() : QString();
    recalc->logQueries = recalcLog;
    recalc->changedRows = 0;
}

// Prepares on the calling thread with the window's own connection; only the writing goes to the
// pool, which opens another one.
void sdiObjects::startRecalcForDate(const QDate &date)
{
    if (recalcBusy || !mw)
        return;
    recalcBusy = true;
    today = date.isValid() ? date : now().date();
    mw->showProgress(false, false, false);
    recalcObjectId = selectedId;
    recalcLog = mw->debugLog();
    takeRecalcSettings();
    // recalcObject() also returns true when there is nothing to do, so the empty record list is
    // tested separately. Both cases must release recalcBusy, since no task will call
    // finishRecalc().
    if (!recalcObject(mw->openDatabase(true)) || recalc->recordKeys.isEmpty()) {
        hideProgress();
        recalcBusy = false;
        return;
    }
    progressFormat = trText(QStringLiteral("Processing field %1 of %2"));
    // The pool thread advances this counter while the window reads it, hence the atomic store.
    progressCurrent.storeRelease(1);
    progressTotal = QString::number(recalc->calcOrder.size() + recalc->periodOrder.size());
    progressTimer->start(500);
    progressTimeout();
    recalcFuture = QtConcurrent::run([this] { recalcTask(); });
}

// Loads the records and prepares the engine. True with empty recordKeys means an object without
// value fields or records; false means it is gone or its formulas cannot be ordered. The daily run
// calls this on the pool, so messages go through showFromRun().
bool sdiObjects::recalcObject(QSqlDatabase db)
{
    recalc->clear();
    const omObject *object = objById(recalcObjectId);
    if (!object)
        return false;
    const int firstField = omObject::firstValueFieldId(object);
    if (firstField == -1)
        return true;
    // Filled after clear(), which would empty it, and before the fields are written, since
    // writeField() walks these ids.
    recalc->recordKeys = projectSchema::columnValues(db, sqlIdent::table(object->id), firstField);
    if (recalc->recordKeys.isEmpty())
        return true;
    QString failure;
    const bool prepared = recalc->prepare(object, exportHelper, &failure);
    if (!recalc->incomplete.isEmpty())
        recalcErrors << recalc->incomplete;
    if (!prepared)
        showFromRun(failure);
    return prepared;
}

// Writes the formulas first, then the periods. A failing field does not stop the others: it keeps
// its old stored values, and later formulas read those.
bool sdiObjects::doRecalcObj(QSqlDatabase db)
{
    if (!objById(recalc->objId))
        return false;
    bool ok = true;
    int done = 0;
    for (int fieldId : qAsConst(recalc->calcOrder)) {
        QString shown;
        if (!recalc->recalcCalcField(db, fieldId, &shown)) {
            ok = false;
            if (!shown.isEmpty())
                showFromRun(shown);
        }
        progressCurrent.storeRelease(++done);
    }
    for (int fieldId : qAsConst(recalc->periodOrder)) {
        QString shown;
        if (!recalc->recalcPeriodField(db, fieldId, &shown)) {
            ok = false;
            if (!shown.isEmpty())
                showFromRun(shown);
        }
        // The count goes on from the calculated fields: one total for both kinds.
        progressCurrent.storeRelease(++done);
    }
    // Copied now because clear() empties objectErrors when the next object is prepared.
    recalcErrors << recalc->objectErrors;
    return ok;
}

// Opens the connection on the pool thread, writes the prepared object and reports back. A
// connection that cannot be opened counts as a failed run.
void sdiObjects::recalcTask()
{
    const QString name = taskConnectionName();
    bool ok = false;
    if (mw->openTaskDatabase(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        ok = doRecalcObj(db);
        // The kept statements go first, then the connection. The handle `db` ends with this block,
        // as removeDatabase() requires that nothing uses the connection any more.
        recalc->finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // Queued, because finishRecalc() stops a timer and shows messages, which belong to the
    // window's thread.
    QMetaObject::invokeMethod(this, [this, ok] { finishRecalc(ok); }, Qt::QueuedConnection);
}

void sdiObjects::finishRecalc(bool ok)
{
    progressTimer->stop();
    progressFormat.clear();
    hideProgress();
    recalcBusy = false;
    if (!ok)
        recalcObjFailed();
}

// Handles the objects in dailyObjects one after another on a single connection. Fields already
// committed stay written when a later object fails.
bool sdiObjects::doRecalcObjects()
{
    QElapsedTimer timer;
    timer.start();
    const QString name = taskConnectionName();
    if (!mw || !mw->openTaskDatabase(name))
        return false;
    bool ok = true;
    bool stopped = false;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        for (int id : qAsConst(dailyObjects)) {
            recalcObjectId = id;
            // An object that cannot be prepared ends the whole run, while a failed write below
            // only marks the result and lets the next object proceed.
            if (!recalcObject(db)) {
                ok = false;
                stopped = true;
                break;
            }
            if (!recalc->recordKeys.isEmpty() && !doRecalcObj(db))
                ok = false;
        }
        recalc->finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!stopped && recalcLog && logger::instance())
        logger::instance()->write(QStringLiteral("doRecalcObjects, time %1").arg(timer.elapsed()));
    return ok;
}

void sdiObjects::hideProgress()
{
    if (mw)
        mw->hideProgress();
}

// Evaluator errors are still in the engine, as only the next clear() removes them. After a failed
// statement the list can be empty, and just the heading is shown.
void sdiObjects::recalcObjFailed()
{
    if (mw)
        mw->longMessage(trText(QStringLiteral("Error")),
                        trText(QStringLiteral("Database update failed.")) + QStringLiteral("\n\n")
                            + recalc->objectErrors.join(QStringLiteral("\n\n")),
                        false, this);
}

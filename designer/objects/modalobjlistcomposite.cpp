// The object designer's composite formula run: every record of the object
// gets the field's text, computed on a pool thread and written in one
// transaction, or none does.
#include "designer/objects/modalobjlist.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/schema/projectschema.h"
#include "data/sql/sqlident.h"
#include "designer/objects/compositevalues.h"
#include "designer/structure/sdiobjects.h"
#include "formula/textfunc.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkcompositefield.h"
#include "widgets/panelprogress.h"

#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtConcurrent>

// Adds at most one line per form: the inner loop stops at the first entry that redefines the
// field.
QString modalObjList::compositeWarnings(int fieldId) const
{
    QString lines;
    if (!structurePane)
        return lines;
    for (omForm *form : structurePane->formsOfObj(editedObject.id)) {
        if (form->type != 1)
            continue;
        // The cast is unchecked, so the test for type 1 has to stay ahead of it.
        const auto *linkForm = static_cast<const omFormLink *>(form);
        for (const omFormLinkField::Ptr &entry : omFormLink::fieldsOfType(linkForm, 9)) {
            const auto *composite = qobject_cast<const omFormLinkCompositeField *>(entry.data());
            // A childObjId of -1 means the form uses the field as the object defines it, so
            // nothing is reported.
            if (entry->id == fieldId && composite && composite->childObjId != -1) {
                lines += trText(QStringLiteral("Composite field is <b>redefined</b> in form %1!"))
                             .arg(form->fullName().toHtmlEscaped())
                    + QLatin1Char('\n');
                break;
            }
        }
    }
    return lines;
}

// Makes the checks, asks the user, prepares what the run needs and starts the worker; it returns
// before any record is written. The applying flag bars a second start until finishRun() clears it.
void modalObjList::applyCompositeFormula(int fieldId)
{
    if (!editMode || applying || !host() || !host()->isLocal())
        return;
    const QString warnings = compositeWarnings(fieldId);
    checkFields();
    const auto *field = omObject::fieldById(&editedObject, fieldId);
    if (!field || field->type != 9)
        return;
    QSqlDatabase db = host()->openDatabase(true);
    if (!db.isOpen())
        return;
    const int count = projectSchema::recordCount(db, sqlIdent::table(editedObject.id));
    if (count <= 0)
        return;
    const QString text = warnings + trText(QStringLiteral("%1 records will be updated.")).arg(count)
        + QLatin1Char(' ') + trText(QStringLiteral("Continue?"));
    if (host()->askYesNo(trText(QStringLiteral("Apply formula")), text, true) != QMessageBox::Yes)
        return;

    // Definitions and settings are taken here; the worker reads its copies.
    composite.reset(new compositeValues);
    composite->stringConstants = host()->stringConstants();
    if (usefulFunctions *uf = usefulFunctions::instance()) {
        composite->dateFormat = uf->dateFormat();
        composite->dateSeparator = uf->dateSeparator();
    }
    // The cast to omCompositeField rests on the check for type 9 above.
    composite->prepare(&editedObject, static_cast<const omCompositeField *>(field)->formula, exportHelper);
    runHost = host();

    // The worker reads these members without a lock, so everything it uses must be set before
    // QtConcurrent::run().
    fieldInProcess = fieldId;
    applying = true;
    showProgress(false);
    progressFormat = trText(QStringLiteral("Processing record %1 of %2"));
    // The one value both threads touch during the run: the worker stores it, the timer reads it.
    // Starting at 1 makes the first text read "record 1 of 250" for 250 records.
    progressCurrent.storeRelease(1);
    progressTotal = QString::number(count);
    progressTimer->start(1000);
    // The timer first fires after a second; this call shows the text at once.
    progressTimeout();
    worker = QtConcurrent::run(this, &modalObjList::doApplyCompositeFormula);
}

// Runs on the pool thread. It opens a connection of its own because Qt ties a connection to the
// thread that made it, and puts the dialog's address in the name so that two dialogs never share
// one.
void modalObjList::doApplyCompositeFormula()
{
    const QString name = QStringLiteral("composite_apply_%1").arg(quintptr(this));
    bool ok = false;
    if (runHost && runHost->openTaskDatabase(name)) {
        {
            // The inner block destroys this handle before removeDatabase(), which needs the
            // connection to be out of use.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            // The keys of this map are the record ids; the update below goes through them.
            firstValues = projectSchema::columnValues(db, sqlIdent::table(editedObject.id),
                                                      omObject::firstValueFieldId(&editedObject));
            ok = updateCompositeValues(db);
            composite->finishReading();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Queued because finishRun() touches widgets and belongs to the dialog's thread. It is posted
    // after a failure too, otherwise applying would stay set.
    QMetaObject::invokeMethod(this, [this, ok] { finishRun(ok); }, Qt::QueuedConnection);
}

// Writes all records in one transaction and returns true only after a successful commit. If record
// 40 of 100 fails, the 39 updates before it are rolled back.
bool modalObjList::updateCompositeValues(QSqlDatabase db)
{
    if (!db.transaction())
        return false;
    QSqlQuery update(db);
    // Table and column names cannot be bound, so they go into the text; the statement is prepared
    // once and only its two values change per record.
    if (!update.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE f0 = ?")
                            .arg(sqlIdent::table(editedObject.id), sqlIdent::column(fieldInProcess)))) {
        db.rollback();
        return false;
    }
    TextFunc words;
    int n = 0;
    for (auto it = firstValues.cbegin(); it != firstValues.cend(); ++it) {
        progressCurrent.storeRelease(++n);
        if (beforeRecord)
            beforeRecord(n);
        QMap<int, QString> values;
        QString error;
        if (!composite->readRecordValues(db, it.key(), &values, &error)) {
            db.rollback();
            // Blocks the worker until the dialog's thread has run the lambda, so this error comes
            // before the general message of finishRun(). It would deadlock if called on the
            // dialog's own thread.
            QMetaObject::invokeMethod(
                this, [this, error] {
                    if (host())
                        host()->messageBox(error, 0, this);
                },
                Qt::BlockingQueuedConnection);
            return false;
        }
        composite->setDisplayValues(values);
        // Values bind by position: the text for SET first, then the record id for WHERE.
        update.addBindValue(composite->calcComposite(words));
        update.addBindValue(it.key());
        if (!update.exec()) {
            db.rollback();
            return false;
        }
    }
    // With no records n stays 0, and the run ends in a rollback and counts as failed.
    if (n > 0 && db.commit())
        return true;
    db.rollback();
    return false;
}

// Back on the dialog's thread. The failure message comes before applying is cleared, so no new run
// can start while it is being shown.
void modalObjList::finishRun(bool ok)
{
    progressTimer->stop();
    hideProgress();
    if (!ok)
        applyFormulaFailed();
    applying = false;
    adminLog(QStringLiteral("Composite field - apply formula"));
}

void modalObjList::progressTimeout()
{
    setProgressText(progressFormat.arg(progressCurrent.loadAcquire()).arg(progressTotal));
}

// Minimum and maximum are both set to the current size, so the window cannot be resized away from
// the panel laid over it. hideProgress() must follow to release it.
void modalObjList::showProgress(bool showCancel)
{
    setMinimumSize(size());
    setMaximumSize(size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    progressPanel->ShowCancel(showCancel);
    progressPanel->SetLabelText(QString());
    progressPanel->setGeometry(0, 0, width(), height());
    progressPanel->raise();
    progressPanel->showProgress();
}

void modalObjList::setProgressText(const QString &text)
{
    // The worker runs on its own thread: the event loop paints the text.
    progressPanel->SetLabelText(text);
}

void modalObjList::hideProgress()
{
    setMinimumSize(0, 0);
    // QWIDGETSIZE_MAX is Qt's value for no upper limit; without it the dialog would keep its
    // frozen size.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (progressPanel->isVisible() || progressPanel->shown())
        progressPanel->hideProgress();
}

void modalObjList::applyFormulaFailed()
{
    if (host())
        host()->messageBox(trText(QStringLiteral("Database update failed.")), 0, this);
}

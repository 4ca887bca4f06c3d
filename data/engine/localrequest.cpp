/*
 * Routes a request of a local project to the engine, or refuses it while the import flag is set.
 * Sectioned codes have their payload split here, and the others pass it on whole.
 */
#include "data/engine/localrequest.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/engine/germ.h"
#include "data/engine/germcode.h"

namespace localRequest
{
bool isSectioned(Enums::RCode code)
{
    const GermCode *entry = Germ::codeOf(code);
    return entry && entry->sectioned();
}

QStringList sections(const QByteArray &payload)
{
    const int end = payload.indexOf('\0');
    const QString text = QString::fromUtf8(end < 0 ? payload : payload.left(end));
    return text.split(Str::sepSections(), Qt::SkipEmptyParts);
}

// One flag for the whole process, without a count: a single setImportRunning(false) ends the
// refusal however often it was set.
static bool importBusy = false;

bool importRunning() { return importBusy; }

void setImportRunning(bool running) { importBusy = running; }

void run(MainHost *mainWindow, Enums::RCode code, const QByteArray &payload)
{
    const GermCode *entry = Germ::codeOf(code);
    if (importBusy) {
        const QString text = trText("A data import is running. Wait until it ends or cancel it.");
        mainWindow->message(text);
        // The asking window stops waiting: the refusal is its answer.
        if (entry)
            Germ::deliver(mainWindow, entry->refusal(text));
        return;
    }
    if (entry && entry->sectioned()) {
        // The constructor does all the work and sends the answer, so the object is finished once
        // built.
        Germ engine(mainWindow, code, sections(payload), QStringList(), -1);
        Q_UNUSED(engine)
    } else {
        Germ::process(mainWindow, code, payload);
    }
}
}

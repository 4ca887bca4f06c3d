/*
 * Passes a local request to the engine, either split into sections or as the raw payload,
 * depending on its code. While an import is flagged as running, run() answers with a message box
 * and the request is dropped, not queued.
 */
#include "data/localrequest.h"

#include "core/str.h"
#include "core/trtext.h"
#include "core/mainhost.h"
#include "data/germ.h"

namespace localRequest
{
bool isSectioned(Enums::RCode code)
{
    switch (code) {
    case Enums::RC_FormData:
    case Enums::RC_SelectData:
    case Enums::RC_ReadModal:
    case Enums::RC_AddRecord:
    case Enums::RC_EditRecord:
    case Enums::RC_DeleteRecords:
    case Enums::RC_ImportData:
    case Enums::RC_DeleteSubRecord:
    case Enums::RC_ReadValues:
    case Enums::RC_ResultData:
    case Enums::RC_ResultDataPost:
    case Enums::RC_SaveValues:
    case Enums::RC_SubListData:
    case Enums::RC_Hint:
        return true;
    default:
        return false;
    }
}

QStringList sections(const QByteArray &payload)
{
    // The text ends at the first NUL byte, and whatever follows it is ignored; without a NUL the
    // whole payload is taken.
    const int end = payload.indexOf('\0');
    const QString text = QString::fromUtf8(end < 0 ? payload : payload.left(end));
    return text.split(Str::sepSections(), Qt::SkipEmptyParts);
}

// Whoever sets this must clear it again, or run() keeps turning requests away.
static bool importBusy = false;

bool importRunning() { return importBusy; }

void setImportRunning(bool running) { importBusy = running; }

void run(MainHost *mainWindow, Enums::RCode code, const QByteArray &payload)
{
    if (importBusy) {
        mainWindow->message(trText("A data import is running. Wait until it ends or cancel it."));
        return;
    }
    if (isSectioned(code)) {
        // Nothing is called on the object: the request is handled by constructing it.
        Germ engine(mainWindow, code, sections(payload), QStringList(), -1);
        Q_UNUSED(engine)
    } else {
        Germ::process(mainWindow, code, payload);
    }
}
}

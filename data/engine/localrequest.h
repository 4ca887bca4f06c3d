#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QStringList>

class MainHost;

// The local road of a request: the main window hands every request of a local
// project here and the engine answers through MainHost::Response before this
// returns, at most once (or not at all, as the code's handler decides).
namespace localRequest
{
// The codes answered section by section.
bool isSectioned(Enums::RCode code);

// The sections of a sectioned payload: UTF-8 text up to the first zero byte,
// split at "|||" without empty sections.
QStringList sections(const QByteArray &payload);

// Runs the request; while a data import runs it is refused with a message box
// and the refusal as its answer, since the import's progress lets events
// through inside its open transaction.
void run(MainHost *mainWindow, Enums::RCode code, const QByteArray &payload);

// Set by the data import for as long as it runs.
bool importRunning();
void setImportRunning(bool running);
}

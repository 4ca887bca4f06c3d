#pragma once

// Runs one of the structure pane's dialogs: registered with the host, run,
// freed, and the pane's dialog flag (set by the caller) cleared afterwards.
#include "core/mainhost.h"

#include <memory>

template <class Dialog>
void runDialog(MainHost *mw, bool &open, Dialog *dialog)
{
    std::unique_ptr<Dialog> owned(dialog);
    if (mw)
        mw->trackDialog(dialog);
    dialog->styledExec();
    open = false;
}

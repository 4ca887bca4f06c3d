#pragma once

#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QPointer>
#include <QWidget>

class QDialog;

// What a dialog of the designer needs around it: a temporary program folder
// holding the current project's folder (where closing dialogs store their
// sizes), a main window to be placed over and the recording host.
struct DialogFixture {
    DialogFixture();

    // Runs the deferred deletions; true when the dialog is gone.
    static bool deleted(const QPointer<QDialog> &dialog);

    TempHome home;
    QWidget window;
    FakeHost host;
};

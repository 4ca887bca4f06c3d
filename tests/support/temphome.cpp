/*
 * Swaps VEKO_HOME for a temporary folder, and afterwards restores its value or its absence.
 */
#include "tests/support/temphome.h"

TempHome::TempHome()
    : previous(qgetenv("VEKO_HOME")), hadPrevious(qEnvironmentVariableIsSet("VEKO_HOME"))
{
    qputenv("VEKO_HOME", dir.path().toUtf8());
}

TempHome::~TempHome()
{
    if (hadPrevious)
        qputenv("VEKO_HOME", previous);
    else
        qunsetenv("VEKO_HOME");
}

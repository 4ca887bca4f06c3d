/*
 * Points XDG_CONFIG_HOME at a temporary folder, then restores the old value, or unsets it if there
 * was none.
 */
#include "tests/support/tempconfighome.h"

TempConfigHome::TempConfigHome()
    : previous(qgetenv("XDG_CONFIG_HOME")), hadPrevious(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
}

TempConfigHome::~TempConfigHome()
{
    if (hadPrevious)
        qputenv("XDG_CONFIG_HOME", previous);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

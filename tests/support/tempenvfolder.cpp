#include "tests/support/tempenvfolder.h"

TempEnvFolder::TempEnvFolder(const char *variable)
    : name(variable), previous(qgetenv(variable)), hadPrevious(qEnvironmentVariableIsSet(variable))
{
    qputenv(name, dir.path().toUtf8());
}

TempEnvFolder::~TempEnvFolder()
{
    if (hadPrevious)
        qputenv(name, previous);
    else
        qunsetenv(name);
}

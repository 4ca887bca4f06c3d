#pragma once

#include "tests/support/tempenvfolder.h"

// A temporary program folder: VEKO_HOME points at it while the object lives.
class TempHome : public TempEnvFolder
{
public:
    TempHome() : TempEnvFolder("VEKO_HOME") {}
};

#pragma once

#include "tests/support/fakehost.h"

// Forgets what the recording host kept of one input, so that memory stays flat.
inline void fuzzClearHost(FakeHost &host)
{
    host.answers.clear();
    host.messages.clear();
    host.messageKinds.clear();
    host.progressCalls.clear();
    host.progressTexts.clear();
}

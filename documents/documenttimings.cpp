#include "documents/documenttimings.h"

documentTimings &documentTimings::current()
{
    static documentTimings timings;
    return timings;
}

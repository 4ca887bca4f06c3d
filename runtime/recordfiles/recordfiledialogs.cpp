#include "runtime/recordfiles/recordfiledialogs.h"

recordFileDialogs &recordFileDialogs::current()
{
    static recordFileDialogs dialogs;
    return dialogs;
}

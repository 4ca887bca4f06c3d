#include "runtime/picker/pickerdialogs.h"

pickerDialogs &pickerDialogs::current()
{
    static pickerDialogs dialogs;
    return dialogs;
}

/*
 * Keeps one shared filterDialogs, created on the first call.
 */
#include "runtime/filters/filterdialogs.h"

filterDialogs &filterDialogs::current()
{
    static filterDialogs dialogs;
    return dialogs;
}

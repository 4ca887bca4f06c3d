/*
 * Keeps one shared listDialogs, built on first use with its makers unset.
 */
#include "runtime/lists/listdialogs.h"

listDialogs &listDialogs::current()
{
    static listDialogs dialogs;
    return dialogs;
}

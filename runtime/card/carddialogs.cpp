/*
 * Keeps one program-wide set of dialog makers, created on first use.
 */
#include "runtime/card/carddialogs.h"

cardDialogs &cardDialogs::current()
{
    static cardDialogs dialogs;
    return dialogs;
}

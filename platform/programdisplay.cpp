/*
 * Decides from the environment alone; an offscreen or minimal plugin rules a display out even when
 * DISPLAY is set.
 */
#include "platform/programdisplay.h"

#include <QByteArray>
#include <QtGlobal>

bool programHasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

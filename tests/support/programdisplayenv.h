#pragma once

#include "tests/support/envvalue.h"

#include <QByteArray>

// The program as if it ran with a display (`display`, e.g. ":0") or without
// one, for the rule that decides whether office documents open in a window
// or are handed over, while the object lives. The platform plugin already
// loaded stays what it is.
class ProgramDisplayEnv
{
public:
    explicit ProgramDisplayEnv(const QByteArray &display)
        : platform("QT_QPA_PLATFORM", display.isEmpty() ? QByteArray("offscreen") : QByteArray("xcb"), true),
          x11("DISPLAY", display, !display.isEmpty()),
          wayland("WAYLAND_DISPLAY", QByteArray(), false)
    {
    }

private:
    EnvValue platform;
    EnvValue x11;
    EnvValue wayland;
};

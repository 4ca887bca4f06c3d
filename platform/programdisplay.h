#pragma once

// Whether the program runs with a display its windows, and an office's, can
// show on: a platform plugin that shows windows (QT_QPA_PLATFORM not
// "offscreen" or "minimal") and DISPLAY or WAYLAND_DISPLAY set. Read from
// the environment each time, so that the office the program starts and the
// way its documents are shown follow the same rule.
bool programHasDisplay();

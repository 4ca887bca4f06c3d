#pragma once

#include <QList>

class QAbstractButton;

// Button bars of the form property panels: checkable, auto-exclusive buttons
// in one frame. An auto-exclusive button cannot be unchecked by itself, so a
// fill that must show "no choice" goes through here.
namespace propBar {

// Checks the button at `index` and unchecks every other one; an index that
// names no button leaves the whole bar unchecked. Auto-exclusivity is off
// only while the states are set. clicked() is not emitted. Null buttons
// are skipped but keep their place.
void check(const QList<QAbstractButton *> &bar, int index);

// The index of the first checked button, or -1.
int checkedIndex(const QList<QAbstractButton *> &bar);

} // namespace propBar

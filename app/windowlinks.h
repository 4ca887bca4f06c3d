#pragma once

#include <QVector>

// A connection the main window makes by name: its windows come from makers
// that may put any class in their place, so the signals and slots are found
// at run time. The test of this table checks every name against the
// program's own classes.
struct NamedLink
{
    const char *signal; // as SIGNAL() gives it
    const char *slot;   // as SLOT() gives it
};

namespace windowLinks {
// From a main-area window of a FormWindowFactory kind to the main window.
QVector<NamedLink> toMainWindow(int kind);
// From a record card to the main window.
NamedLink cardRequest();
// From a record card to the pane, picker or view that opened it.
NamedLink cardUpdate();
// From a sub-record card to the link view that opened it.
NamedLink cardUpdateSub();
// From a card to a link view, when the card is cancelled.
NamedLink cardCancel();
// From a designer initial-record card to the structure pane.
NamedLink cardValues();
// From an HTML view in a window of its own to the main window.
NamedLink viewClosed();
} // namespace windowLinks

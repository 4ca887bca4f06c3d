#pragma once

#include <functional>

// Every wait of the document engine, in milliseconds, in one table: the
// program's values unless a test sets its own (zero: no waiting).
struct documentTimings
{
    int progressInterval = 1000; // the progress text's refresh
    int afterCopy = 50;          // before a copied block is read from the clipboard
    int beforePaste = 100;       // before each paste of a row block
    int beforePrint = 100;       // after "Sending to print" is shown
    int afterPrint = 500;        // after printing, before the previous printer comes back
    int officeCopy = 100;        // after an office's copy, and between its clipboard checks
    int clipboardLook = 20;      // before the result view's look at the clipboard for a Word row
    // Where the waits go: a test's own takes each one asked for instead.
    std::function<void(int)> waiter;

    // Waits `ms` (nothing for 0) with the GUI thread blocked.
    void wait(int ms) const;
    // Waits until `ready` holds, `ms` at the longest: at once when it holds
    // already. No events run meanwhile, so nothing can start a second
    // document or take the host away inside a fill. True when it held; a
    // test's waiter takes the longest wait in place of the polling.
    bool waitUntil(int ms, const std::function<bool()> &ready) const;

    static documentTimings &current();
};

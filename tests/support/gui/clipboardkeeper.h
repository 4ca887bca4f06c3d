#pragma once

#include <QMimeData>

#include <memory>

// Keeps what the clipboard held when it was made and puts it back when it
// goes, so that a test that copies or pastes leaves the user's clipboard alone.
class ClipboardKeeper
{
public:
    ClipboardKeeper();
    ~ClipboardKeeper();
    ClipboardKeeper(const ClipboardKeeper &) = delete;
    ClipboardKeeper &operator=(const ClipboardKeeper &) = delete;

private:
    std::unique_ptr<QMimeData> saved;
};

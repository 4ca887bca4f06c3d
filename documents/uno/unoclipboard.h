#pragma once

#include "documents/uno/officeclipboard.h"

// The office's own clipboard ("com.sun.star.datatransfer.clipboard.
// SystemClipboard") through the bridge. A headless office keeps it to
// itself; its saved copy is the office's transferable, which pastes as the
// office copied it.
class unoClipboard : public officeClipboard
{
public:
    explicit unoClipboard(const automationHandle &serviceManager);

    // True when the office's clipboard is one of its own, not the desktop's.
    bool isPrivate() const;

    QString text() const override;
    officeClipboardCopy save() const override;
    void restore(const officeClipboardCopy &copy) override;

private:
    QString flavorData(const automationHandle &contents, const QString &mimeType) const;

    automationHandle clipboard;
};

#pragma once

#include "documents/uno/officeclipboard.h"

#include <QHash>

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
    // The data of the flavor when its type is the one asked for; false when
    // it is not.
    bool dataOf(const automationHandle &contents, const QVariant &flavor, const QString &mimeType,
                QString *data) const;

    automationHandle clipboard;
    // Where in the office's list of flavors each type was found last: one
    // office copies the same kinds of content in the same order, and every
    // flavor looked at costs a call.
    mutable QHash<QString, int> flavorAt;
};

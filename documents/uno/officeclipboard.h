#pragma once

#include "platform/automation.h"

#include <QString>

#include <memory>

// A copy of the clipboard's content kept to be put back later: its HTML, or
// the office's own transferable when the office keeps a clipboard of its own.
struct officeClipboardCopy
{
    QString html;
    automationHandle transferable;
};

// The clipboard an office copies to and pastes from, which the list regions
// read between their copies: Qt's clipboard when the office shares the
// desktop's, the office's own when it runs headless (its copies never reach
// a clipboard Qt sees).
class officeClipboard
{
public:
    virtual ~officeClipboard() = default;

    // The plain text; empty when the clipboard holds none.
    virtual QString text() const = 0;
    virtual officeClipboardCopy save() const = 0;
    // Puts a saved copy back as HTML content.
    virtual void restore(const officeClipboardCopy &copy) = 0;

    // The office's own clipboard when the suite's is a private one (a
    // headless office), Qt's otherwise.
    static std::unique_ptr<officeClipboard> forSuite(const automationHandle &serviceManager);
};

// Qt's clipboard, which an office on the same desktop shares.
class qtOfficeClipboard : public officeClipboard
{
public:
    QString text() const override;
    officeClipboardCopy save() const override;
    void restore(const officeClipboardCopy &copy) override;
};

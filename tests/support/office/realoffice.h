#pragma once

#include "platform/automation.h"

#include <QString>

// What the tests against LibreOffice itself share.
namespace realOffice {
// Why a real-office test cannot run; it fails instead of skipping when
// VEKO_REQUIRE_OFFICE is 1.
extern const char *missing;
// Whether soffice is on PATH and the system's Python imports "uno".
bool available();
// A new document of the factory URL (or a stored one's URL), opened hidden.
qint32 openHidden(const automationHandle &manager, const automationHandle &desktop, const QString &url,
                  automationHandle *document);
// The documents the office holds open; -1 when it does not say.
int openDocuments(const automationHandle &desktop);
// Whether one of them is stored at the path.
bool holdsDocument(const automationHandle &desktop, const QString &path);
// Closes every document the office holds open, unsaved changes dropped.
void closeDocuments(const automationHandle &desktop);
}

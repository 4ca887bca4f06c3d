#pragma once

// The one check for addresses the program hands to the system browser: only
// http and https addresses with a host, so that no setting or typed text can
// make it open a file or start another program.
#include <QUrl>

bool isWebAddress(const QUrl &url);
// Hands a web address to the desktop; anything else opens nothing. True when
// it was handed over.
bool openWebAddress(const QUrl &url);

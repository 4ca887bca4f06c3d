#pragma once

#include "platform/com/comdispatch.h"
#include "platform/uno/unoclient.h"

#include <QString>
#include <QUrl>

#include <cstdio>

// A headless office on a profile of its own under `profileFolder`, through
// the shared client, with its service manager and desktop; false, said on
// stderr, when the office is not installed or does not start. A `callMs`
// above 0 is the client's wait per call.
inline bool startBenchOffice(const QString &profileFolder, int callMs, automationHandle *manager,
                             automationHandle *desktop)
{
    if (!unoClient::officeInstalled()) {
        std::fprintf(stderr, "soffice not found: install libreoffice-writer, libreoffice-calc and python3-uno\n");
        return false;
    }
    auto client = unoClient::shared();
    unoOffice office;
    office.profileUrl = QUrl::fromLocalFile(profileFolder + QStringLiteral("/office")).toString();
    office.headless = true;
    client->setOffice(office);
    if (callMs > 0)
        client->setCallTimeout(callMs);
    if (client->create(QStringLiteral("com.sun.star.ServiceManager"), manager) != automationResult::ok
        || comGetValue("o", desktop, *manager, "createInstance(%S)", {QStringLiteral("com.sun.star.frame.Desktop")})
               != automationResult::ok) {
        std::fprintf(stderr, "the office did not start\n");
        return false;
    }
    return true;
}

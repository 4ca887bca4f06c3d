#pragma once

#include "platform/platformservice.h"

#include <QString>

// What the system registers for the office programs.
class officeRegistry : public platformService<officeRegistry>
{
public:
    virtual ~officeRegistry() = default;

    // The default value of "CurVer" under a class name such as "Word.Application"
    // ("Word.Application.16"); empty when the class or its "CurVer" is missing.
    virtual QString currentVersion(const QString &className) = 0;

    // The default value registered for OpenDocument text templates (".ott");
    // empty when nothing is registered.
    virtual QString textTemplateHandler() = 0;

    static officeRegistry *system();
};

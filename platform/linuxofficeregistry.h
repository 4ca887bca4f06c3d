#pragma once

#include "platform/officeregistry.h"

// Linux has no Microsoft Office; the office suite counts as LibreOffice when
// "soffice" or "libreoffice" is on PATH.
class linuxOfficeRegistry : public officeRegistry
{
public:
    QString currentVersion(const QString &className) override;
    QString textTemplateHandler() override;
};

/*
 * Answers from what is on PATH: finding either executable yields one fixed handler name, finding
 * neither yields an empty text, and the version is empty for every class name.
 */
#include "platform/linuxofficeregistry.h"

#include <QStandardPaths>

officeRegistry *officeRegistry::system()
{
    static linuxOfficeRegistry registry;
    return &registry;
}

QString linuxOfficeRegistry::currentVersion(const QString &className)
{
    Q_UNUSED(className)
    return QString();
}

QString linuxOfficeRegistry::textTemplateHandler()
{
    if (!QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        || !QStandardPaths::findExecutable(QStringLiteral("libreoffice")).isEmpty())
        return QStringLiteral("LibreOffice.OdfTextTemplate");
    return QString();
}

#include "core/programfolder.h"

#include <QCoreApplication>
#include <QDir>

QString programFolder()
{
    const QString home = qEnvironmentVariable("VEKO_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString programPath(const QString &name)
{
    return QDir(programFolder()).filePath(name);
}

bool isPlainFolderName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1Char(':')) && name != QLatin1String(".") && name != QLatin1String("..");
}

bool projectsFolderCrowded(const QString &projectsFolder)
{
    const QStringList found = QDir(projectsFolder).entryList(
        {QStringLiteral("*.ini"), QStringLiteral("*.vdb"), QStringLiteral("*.vst")}, QDir::Files);
    return found.size() > 3;
}

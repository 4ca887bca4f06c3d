#include "core/programfolder.h"

#include "platform/programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString programFolder()
{
    const QString home = qEnvironmentVariable("VEKO_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    // An installed program's folder is not its user's to write in.
    if (qEnvironmentVariable("VEKO_PER_USER_HOME") == QLatin1String("1") || !runsFromBuildTree())
        return userProgramFolder();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString userProgramFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = QDir::cleanPath(base + QStringLiteral("/VekoBase"));
    if (QFileInfo(folder).isDir())
        return folder;
    // Made with its mode at once: the projects are never readable by others,
    // not even for a moment.
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        ::mkdir(QFile::encodeName(path).constData(), S_IRWXU);
    }
    return folder;
}

QString programPath(const QString &name)
{
    return QDir(programFolder()).filePath(name);
}

bool isOneFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull() || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool isPlainFolderName(const QString &name)
{
    return isOneFileName(name) && !name.contains(QLatin1Char(':'));
}

bool isTemplateFolderName(const QString &name)
{
    if (!isPlainFolderName(name))
        return false;
    for (const char *reserved : {"_files", "_resource", ".template", ".resource"})
        if (name.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

QString templateFolderPath(const QString &projectFolder, const QString &name, bool create)
{
    if (projectFolder.isEmpty() || !isTemplateFolderName(name))
        return QString();
    const QDir project(projectFolder);
    const QString path = project.absoluteFilePath(name);
    QFileInfo folder(path);
    if (create && !folder.exists() && !folder.isSymLink()) {
        if (!project.mkdir(name))
            return QString();
        folder.refresh();
    }
    if (folder.isSymLink() || !folder.isDir())
        return QString();
    return path;
}

bool projectsFolderCrowded(const QString &projectsFolder)
{
    const QStringList found = QDir(projectsFolder).entryList(
        {QStringLiteral("*.ini"), QStringLiteral("*.vdb"), QStringLiteral("*.vst")}, QDir::Files);
    return found.size() > 3;
}

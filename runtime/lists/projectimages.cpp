#include "runtime/lists/projectimages.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"

#include <QDir>
#include <QFileInfo>

namespace projectImages {

QString resourceFolder(MainHost *host)
{
    const QString name = host ? host->currentProject() : QString();
    const QString project = name.isEmpty() ? QString() : host->projectDir(name, false);
    // A project that is not there gives the projects' root back.
    if (project.isEmpty() || QFileInfo(project).fileName() != name || !QDir(project).exists())
        return QString();
    return QDir(project).filePath(Str::resourceSuffix());
}

QString key(const QString &name)
{
    return name.toLower();
}

QHash<QString, QString> imageFiles(const QString &resourceDir)
{
    QHash<QString, QString> files;
    if (resourceDir.isEmpty())
        return files;
    // The suffixes compared by hand: name filters build their patterns anew
    // at every listing, and a one-row update of a long list lists the folder.
    QStringList suffixes;
    for (const QString &filter : Enums::imageFileFilters())
        suffixes << filter.mid(2);
    const QDir dir(resourceDir);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!suffixes.contains(entry.suffix(), Qt::CaseInsensitive))
            continue;
        const QString fileName = entry.fileName();
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        QString name = dot > 0 ? fileName.left(dot) : fileName;
        if (name.startsWith(QLatin1Char('~')))
            name.remove(0, 1);
        const QString k = key(name);
        if (!k.isEmpty() && !files.contains(k))
            files.insert(k, entry.absoluteFilePath());
    }
    return files;
}

} // namespace projectImages

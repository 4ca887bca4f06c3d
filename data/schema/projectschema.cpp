#include "data/schema/projectschema.h"

#include "archive/vekozip.h"
#include "core/programfolder.h"
#include "core/trtext.h"

#include <QDir>
#include <QFileInfo>

// A project name names one folder directly inside "Project": anything that
// could climb out of it or point elsewhere is refused.
static bool isPlainFolderName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1Char(':')) && name != QLatin1String(".")
           && name != QLatin1String("..");
}

QByteArray projectSchema::readStructureFile(const QString &projectName, QString *error)
{
    const QString folder = programPath(QStringLiteral("Project")) + QLatin1Char('/') + projectName;
    if (!isPlainFolderName(projectName) || !QFileInfo(folder).isDir()) {
        if (error)
            *error = trText(QStringLiteral("Project folder not found: %1")).arg(projectName);
        return QByteArray();
    }
    return vekoZip::readCompressedFile(QDir(folder).filePath(QStringLiteral("Veko6_0.vst")), error);
}

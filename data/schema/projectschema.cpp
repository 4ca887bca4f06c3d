/*
 * Finds a project's structure file below the program folder and unpacks it. A rejected name is
 * never looked up on disk, and failures while reading the file are reported through the same
 * optional error pointer.
 */
#include "data/schema/projectschema.h"

#include "archive/vekozip.h"
#include "core/programfolder.h"
#include "core/trtext.h"
#include "model/omstructure.h"

#include <QDir>
#include <QFileInfo>

QByteArray projectSchema::readStructureFile(const QString &projectName, QString *error)
{
    const QString folder = programPath(QStringLiteral("Project")) + QLatin1Char('/') + projectName;
    if (!isPlainFolderName(projectName) || !QFileInfo(folder).isDir()) {
        if (error)
            *error = trText(QStringLiteral("Project folder not found: %1")).arg(projectName);
        return QByteArray();
    }
    return vekoZip::readCompressedFile(QDir(folder).filePath(QStringLiteral("Veko6_0.vst")), error,
                                       omStructure::maxFileText);
}

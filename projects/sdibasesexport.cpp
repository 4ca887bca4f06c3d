// The projects pane's export: the selected local project into a ".vbase"
// archive and, on request, its "_files" into a ".vfiles" archive beside it.
#include "projects/sdibases.h"

#include "ui_sdibases.h"

#include "archive/vekozip.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "data/schema/projectschema.h"
#include "formula/usefulfunctions.h"
#include "model/omstructure.h"
#include "projects/modalexport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString structureFile = QStringLiteral("Veko6_0.vst");
const QString filesFolder = QStringLiteral("_files");

// The structure's top-level object when it is one of the current version.
bool currentStructure(const QByteArray &text, QJsonObject *structure)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() || document.object().isEmpty())
        return false;
    *structure = document.object();
    return true;
}

// The structure text to export: the file's, or for a project whose structure
// was never saved (no object made yet) the empty structure of this version,
// so that the archive imports as a project again. Empty when the file is
// there but unreadable.
QByteArray exportedStructure(MainHost *host, const QString &name)
{
    const QByteArray text = projectSchema::readStructureFile(name);
    const QString folder = host->projectDir(name, false);
    if (!text.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir()
        || QFileInfo::exists(QDir(folder).filePath(structureFile)))
        return text;
    omStructure empty;
    QJsonObject document;
    if (!empty.writeStructure(document))
        return QByteArray();
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

// False when a files archive is there and stays.
bool removeStaleFilesArchive(const QString &path)
{
    const QFileInfo file(path);
    return !(file.isFile() || file.isSymLink()) || QFile::remove(path);
}

// The first twenty names, for a message.
QString shownNames(const QStringList &names)
{
    const int shown = 20;
    return names.mid(0, shown).join(QStringLiteral(", ")) + (names.size() > shown ? QStringLiteral(", …") : QString());
}
} // namespace

void sdiBases::exportVekoClicked()
{
    MainHost *host = MainHost::instance();
    const QString name = selectedName();
    if (!host || name.isEmpty() || unsafeProjectName(name))
        return;
    const QByteArray text = exportedStructure(host, name);
    if (text.isEmpty())
        return;
    QJsonObject structure;
    if (!currentStructure(text, &structure) || structure.value(QLatin1String("ver")).toString() != QLatin1String("6.0")) {
        host->message(trText(QStringLiteral("Project is created in another version - export is impossible.")));
        return;
    }
    auto *dialog = new modalExport(name, usefulFunctions::projectInfoFromJson(structure), host);
    connect(dialog, &modalExport::Export, this, &sdiBases::exportVeko);
    host->trackDialog(dialog);
    dialog->styledExec();
}

// The live structure file is never rewritten: the archive takes the
// structure with the entered name and remark from memory.
void sdiBases::exportVeko(const projectInfo &info, bool archiveFiles)
{
    MainHost *host = MainHost::instance();
    if (!host)
        return;
    host->showProgress(true, false, false);
    host->setProgressText(trText(QStringLiteral("Export project")));

    const QString name = selectedName();
    const QString folder = name.isEmpty() || unsafeProjectName(name) ? QString() : host->projectDir(name, false);
    QJsonObject structure;
    // A vanished folder would make the look-up give "Project" itself.
    if (!insideProjects(folder) || !QFileInfo(folder).isDir()
        || !currentStructure(exportedStructure(host, name), &structure)) {
        host->hideProgress();
        host->message(trText(QStringLiteral("Export project error")));
        return;
    }
    usefulFunctions::writeProjectInfo(structure, info);

    vekoZip project;
    project.memoryFilePath = structureFile;
    project.memoryFileContent = qCompress(QJsonDocument(structure).toJson(QJsonDocument::Compact), 9);
    QString error;
    const QString source = QFileInfo(folder).absoluteFilePath();
    bool packed = project.pack(source, info.path, info.name, &error);
    if (!packed && !error.isEmpty()) {
        host->hideProgress();
        host->message(error);
        return;
    }

    const QDir files(QDir(source).filePath(filesFolder));
    const QFileInfo archive(info.path);
    const QString filesArchive = archive.dir().filePath(archive.completeBaseName() + QStringLiteral(".vfiles"));
    const bool projectPacked = packed;
    bool filesPacked = false;
    QStringList leftOut;
    if (projectPacked && archiveFiles && files.exists()) {
        vekoZip attached;
        attached.keepEveryFile = true;
        error.clear();
        filesPacked = attached.pack(files.absolutePath(), filesArchive, info.name, &error);
        leftOut = attached.leftOut;
        if (!filesPacked)
            packed = false;
    }
    // The import takes whatever files archive lies beside the project
    // archive: one left from an earlier export would bring back its files.
    const bool staleKept = projectPacked && !filesPacked && !removeStaleFilesArchive(filesArchive);
    host->hideProgress();
    if (!packed) {
        host->message(error.isEmpty() ? trText(QStringLiteral("Export project error")) : error);
        return;
    }
    if (staleKept)
        host->warning(trText(QStringLiteral("The older attached-files archive %1 could not be removed, and an "
                                            "import of %2 would take its files: delete it by hand."))
                          .arg(QFileInfo(filesArchive).absoluteFilePath().toHtmlEscaped(),
                               archive.absoluteFilePath().toHtmlEscaped()));
    // The files travel in a second archive, which the import looks for only
    // beside the first: whoever moves one file alone loses them.
    if (!filesPacked)
        return;
    QString notice = trText(QStringLiteral("Project exported to %1, its attached files to %2. Move or copy both "
                                           "files together: the import finds the attached files only beside "
                                           "the project archive."))
                         .arg(archive.absoluteFilePath().toHtmlEscaped(),
                              QFileInfo(filesArchive).absoluteFilePath().toHtmlEscaped());
    if (!leftOut.isEmpty())
        notice += QLatin1Char(' ')
                  + trText(QStringLiteral("These attached files could not be packed and are missing from it: %1"))
                        .arg(shownNames(leftOut).toHtmlEscaped());
    host->messageBox(notice, leftOut.isEmpty() ? 2 : 1);
}

// The projects pane's import: a project archive of this or an older version
// unpacked into "Project/_import", checked, named in the import dialog and
// turned into a new project, which then opens.
#include "projects/sdibases.h"

#include "archive/vekozip.h"
#include "core/enums.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/settings.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/schema/projectschema.h"
#include "data/transfer/dbimporter.h"
#include "data/transfer/importedstructure.h"
#include "formula/usefulfunctions.h"
#include "model/omstructure.h"
#include "projects/modalimport.h"
#include "widgets/interaction/interaction.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>

namespace {
// The base name the unpacked files end up with. An older "Veko5_1.vst" becomes "Veko6_0.vst",
// which is the structureFile below.
const QString currentBaseName = QStringLiteral("Veko6_0");
const QString structureFile = QStringLiteral("Veko6_0.vst");
const QString archiveSuffix = QStringLiteral("vbase");

QString folderError()
{
    return trText(QStringLiteral("Error of work with import catalog"));
}

QString importError()
{
    return trText(QStringLiteral("Import project error"));
}

QString laterVersion()
{
    return trText(QStringLiteral("Project was created in a later version - import is impossible."));
}

// Older versions' base names, in the order they are tried.
const QStringList &olderBaseNames()
{
    // Newest first, and the order matters: renameOlderFiles stops at the first name that matches.
    // unpackImport also derives its size-limited file names from this list, so a name added here
    // is covered in both places.
    static const QStringList names {QStringLiteral("Veko5_1"), QStringLiteral("Veko5_0"), QStringLiteral("Veko4_5"),
                                    QStringLiteral("Veko4_4"), QStringLiteral("Veko4_3"), QStringLiteral("Veko4_2"),
                                    QStringLiteral("Veko4_1"), QStringLiteral("Veko401")};
    return names;
}

// An empty array counts as all zero too, so an archive that yields no header bytes is reported as
// corrupted.
bool allZero(const QByteArray &bytes)
{
    for (char byte : bytes) {
        if (byte != 0)
            return false;
    }
    return true;
}

// Renames the files of the first older base name that any file has.
void renameOlderFiles(QDir folder)
{
    // A structure under the current name means there is nothing to rename.
    if (folder.exists(structureFile))
        return;
    // The listing is taken once, before the first rename, so the loops do not see files change
    // names under them.
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &base : olderBaseNames()) {
        bool matched = false;
        for (const QFileInfo &file : files) {
            // Only the last suffix is cut off: "Veko5_1.vst" matches Veko5_1, "Veko5_1.old.vst"
            // does not.
            if (file.completeBaseName() != base)
                continue;
            matched = true;
            folder.rename(file.fileName(), currentBaseName + QLatin1Char('.') + file.suffix());
        }
        // Files of a second, older base stay as they are; they would be renamed to names the first
        // base has just taken.
        if (matched)
            return;
    }
}

// The structure read as this version's JSON, or false.
bool jsonStructure(const QByteArray &text, QJsonObject *structure)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Older XML text fails to parse here, which is how the caller tells the formats apart. On
    // false the output object is left untouched.
    if (error.error != QJsonParseError::NoError || !document.isObject() || document.object().isEmpty())
        return false;
    *structure = document.object();
    return true;
}

QList<QByteArray> legacyPasswords(const QStringList &stored)
{
    QList<QByteArray> passwords;
    for (const QString &password : stored)
        passwords << password.toUtf8();
    return passwords;
}

// Resets the import's flag however the import ends.
struct importRun {
    // Holds a reference, so it is the pane's own flag that changes. As the destructor clears it,
    // the many early returns of importVeko need no clean-up of their own.
    explicit importRun(bool &flag) : flag(flag) { flag = true; }
    ~importRun() { flag = false; }
    bool &flag;
};
} // namespace

void sdiBases::debugLine(const QString &text) const
{
    if (debugLog() && logger::instance())
        logger::instance()->write(text);
}

void sdiBases::importClicked()
{
    MainHost *host = MainHost::instance();
    if (!host)
        return;
    host->hidePopUp();
    // The filter reads "Veko projects (*.vbase *.vpr)" once the suffix is filled in.
    const QString path = Interaction::current().openFileName(
        host->mainWidget(), trText(QStringLiteral("Choose a file")), host->lastFolder(),
        QStringLiteral("Veko projects (*.%1 *.vpr)").arg(archiveSuffix));
    if (path.isEmpty())
        return;
    host->setLastFolder(QFileInfo(path).path());
    importVeko(path);
}

// Empties the working folder, unpacks into it, brings file names and structure up to this version,
// and only then shows the dialog. No project exists until ImportConfirm leads to importVekoReally;
// until then everything stays in the working folder.
void sdiBases::importVeko(const QString &archivePath)
{
    MainHost *host = MainHost::instance();
    if (!host)
        return;
    // A second instance may hand an archive over while the dialog is open.
    if (importing) {
        if (logger::instance())
            logger::instance()->write(QStringLiteral("Import of %1 ignored: another import is under way")
                                          .arg(archivePath));
        return;
    }
    // Must be a named variable: a temporary would be destroyed at the end of the statement and
    // clear the flag at once.
    importRun run(importing);
    importedArchives.append(archivePath);

    host->showProgress(true, false, false);
    host->setProgressText(trText(QStringLiteral("Import project")));
    host->setLastFolder(QFileInfo(archivePath).path());

    QDir root(projectsFolder());
    const QString folder = root.filePath(Str::importSuffix());
    // A leftover working folder is removed only if it is a real directory. A file or symbolic link
    // of that name, or a folder that cannot be removed, ends the import, so files of two archives
    // never mix and a link is not followed.
    if ((QFileInfo(folder).exists() || QFileInfo(folder).isSymLink())
        && !(QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink() && usefulFunctions::removeFolder(QDir(folder)))) {
        host->hideProgress();
        host->message(folderError());
        return;
    }
    if (!root.mkdir(Str::importSuffix())) {
        host->hideProgress();
        host->message(folderError());
        return;
    }
    // unpackImport has already hidden the progress and shown the message.
    if (!unpackImport(archivePath, QFileInfo(folder).absoluteFilePath()))
        return;
    const QByteArray header = vekoZip::readHeader(archivePath);

    // Has to come before the structure is read, so that an older archive's files are already under
    // the current names.
    renameOlderFiles(QDir(folder));
    const QStringList stored = Settings::readIniValue(settingsPath(), QStringLiteral("ZipPw")).toStringList();
    QString pastBound;
    // Read and parsed once: the converter takes the older structure's tree.
    projectSchema::importedStructure found =
        projectSchema::readImportedStructure(Str::importSuffix(), legacyPasswords(stored), &pastBound);
    // A message about the size bound goes first. Otherwise bytes 4 and 5 of the header are read as
    // a decimal number: "61" gives 61 and the later-version message, while "51" or anything that
    // is not a number gives the general error.
    if (found.isEmpty()) {
        if (!pastBound.isEmpty())
            host->message(pastBound);
        else
            host->message(header.mid(4, 2).toInt() > 60 ? laterVersion() : importError());
        return;
    }

    projectInfo info;
    QString versionText;
    QJsonObject structure;
    // Current means that no XML tree was found and the text parses as JSON; anything else takes
    // the older path through the tree.
    const bool current = found.document.isNull() && jsonStructure(found.text, &structure);
    // The parsed object is all that is needed from here on, so the text's memory is released
    // before the conversion.
    found.text.clear();
    if (current) {
        info = usefulFunctions::projectInfoFromJson(structure);
        versionText = structure.value(QLatin1String("ver")).toString();
    } else {
        const QDomElement rootElement = found.document.documentElement();
        if (rootElement.isNull()) {
            debugLine(QStringLiteral("Dom: root is null: ") + QString::fromLatin1(header.toHex()));
            host->message(importError());
            return;
        }
        // The three attributes are repacked as JSON so that projectInfoFromText can read them:
        // pname="A" ver="5.1" becomes {"pname":"A","ver":"5.1"}. An absent attribute stays absent
        // instead of turning into an empty value.
        QJsonObject attributes;
        for (const char *key : {"pname", "ver", "prem"}) {
            const QString name = QLatin1String(key);
            if (rootElement.hasAttribute(name))
                attributes.insert(name, rootElement.attribute(name));
        }
        info = usefulFunctions::projectInfoFromText(QString::fromUtf8(QJsonDocument(attributes).toJson()));
        versionText = rootElement.attribute(QStringLiteral("ver"));
    }
    // Catches a structure that could be read but names a newer version: "6.1" is refused, "6.0"
    // goes on. Text that is not a number converts to 0 and goes on as well.
    if (versionText.toDouble() > 6.0) {
        host->message(laterVersion());
        return;
    }

    // Ini files that came in the archive are dropped, so their settings do not become those of the
    // new project.
    const QDir unpacked(folder);
    for (const QString &ini : unpacked.entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden))
        QFile::remove(unpacked.filePath(ini));

    // Only an older structure is converted, whatever the archive's suffix.
    if (!current) {
        // Runs while the files are still in the working folder, before the user picks a name. The
        // importer's own message, if it has one, is preferred to the general one.
        if (!importer->readImport(found.document, Str::importSuffix(), info)) {
            host->message(importer->lastError.isEmpty() ? importError() : importer->lastError);
            return;
        }
    }

    auto *dialog = new modalImport(host, versionText, QFileInfo(archivePath).completeBaseName(), info,
                                   projectNames(), archivePath);
    connect(dialog, &modalImport::ImportConfirm, this, &sdiBases::importVekoReally);
    connect(dialog, &modalImport::ImportCancel, this, &sdiBases::importVekoCancel);
    host->trackDialog(dialog);
    dialog->styledExec();
}

// Reports its own failures and hides the progress on every way out, so the caller only looks at
// the result.
bool sdiBases::unpackImport(const QString &archivePath, const QString &importFolder)
{
    MainHost *host = MainHost::instance();
    const QByteArray header = vekoZip::readHeader(archivePath);
    if (allZero(header)) {
        host->hideProgress();
        host->message(trText(QStringLiteral("The archive is corrupted")));
        return false;
    }
    // The structure files are read whole after: one past the bound is not
    // written out at all.
    unpackLimits limits;
    // Unpacking comes before renaming, so the structure may still carry an older name; each
    // possible one gets the bound.
    limits.readWholeNames << structureFile;
    for (const QString &base : olderBaseNames())
        limits.readWholeNames << base + QStringLiteral(".vst");
    limits.maxReadWholeSize = omStructure::maxFileText;
    QString error;
    const bool unpacked = vekoZip::unpack(archivePath, importFolder, &error, limits);
    host->hideProgress();
    if (!unpacked) {
        debugLine(QStringLiteral("UnzF failed: ") + QString::fromLatin1(header.toHex()));
        // unpack gives its reason only as text, so the size error is recognised by comparing it
        // with the message built from the same limit. Other reasons become the general error.
        const QString pastBound = vekoZip::pastLimitMessage(limits.maxReadWholeSize);
        host->message(error == pastBound ? pastBound : importError());
        return false;
    }
    return true;
}

// The rename comes first because the later steps work on the project under its final name. The
// remark is stored before loadProject, so the project loads with it, and tables are pruned last,
// once the database can be opened.
void sdiBases::importVekoReally(const QString &destDbName, const projectInfo &info, const QString &archivePath)
{
    MainHost *host = MainHost::instance();
    if (!host)
        return;
    // renameFolder refuses a name whose folder already exists, so an import cannot land on another
    // project. The unpacked files then stay in the working folder, which the next import clears.
    if (unsafeProjectName(destDbName) || !renameFolder(Str::importSuffix(), destDbName)) {
        host->message(folderError());
        return;
    }
    host->showProgress(false, false, false);
    host->setProgressText(trText(QStringLiteral("Structure transformation...")));
    const QString folder = QDir(projectsFolder()).filePath(destDbName);
    importOlderResources(folder);
    importer->moveTemplateFiles(destDbName);
    unpackFilesArchive(folder, archivePath);
    keepEditedRemark(destDbName, info.remark);

    host->loadProject(destDbName);
    const QSqlDatabase db = host->openDatabase(true);
    if (db.isValid())
        projectSchema::pruneImportedTables(destDbName, db);
}

// Brings the older resource folder to its current name. Without a current folder a plain rename is
// enough; with both present the images are merged and the older folder is removed.
void sdiBases::importOlderResources(const QString &folder)
{
    QDir project(folder);
    const QString older = QStringLiteral(".resource");
    const QString current = QStringLiteral("_resource");
    if (!project.exists(older))
        return;
    if (!project.exists(current)) {
        project.rename(older, current);
        return;
    }
    const QDir from(project.filePath(older));
    const QDir to(project.filePath(current));
    for (const QString &image : from.entryList(Enums::imageFileFilters(), QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        // On equal names the image already in the current folder wins.
        if (!to.exists(image))
            QFile::copy(from.filePath(image), to.filePath(image));
    }
    usefulFunctions::removeFolder(from);
}

// Looks beside the archive for a file of the same base name, as exportVeko writes it: "shop.vbase"
// goes with "shop.vfiles". Having none is normal and ends quietly.
void sdiBases::unpackFilesArchive(const QString &folder, const QString &archivePath)
{
    MainHost *host = MainHost::instance();
    const QFileInfo archive(archivePath);
    const QString filesArchive = archive.dir().filePath(archive.completeBaseName() + QStringLiteral(".vfiles"));
    if (!QFileInfo(filesArchive).isFile())
        return;
    QDir project(folder);
    const QString files = QStringLiteral("_files");
    if (!project.exists(files))
        project.mkdir(files);
    host->showProgress(false, false, false);
    host->setProgressText(trText(QStringLiteral("Unpacking files...")));
    // A failure is reported but does not undo the import: the project still opens, with whatever
    // was unpacked.
    if (!vekoZip::unpack(filesArchive, QFileInfo(project.filePath(files)).absoluteFilePath()))
        host->message(trText(QStringLiteral("Error while unpacking file archive")));
    host->hideProgress();
}

// The remark edited in the dialog goes into the new project's structure;
// its name stays the structure's own.
void sdiBases::keepEditedRemark(const QString &projectName, const QString &remark)
{
    QJsonObject structure;
    if (!jsonStructure(projectSchema::readStructureFile(projectName), &structure))
        return;
    projectInfo stored = usefulFunctions::projectInfoFromJson(structure);
    // An unchanged remark leaves the structure file unwritten.
    if (stored.remark == remark)
        return;
    // Only the remark is replaced in the info read from the structure, so the other values go back
    // as they were.
    stored.remark = remark;
    usefulFunctions::writeProjectInfo(structure, stored);
    MainHost *host = MainHost::instance();
    const QString path = QDir(host->projectDir(projectName, false)).filePath(structureFile);
    vekoZip::writeCompressedFile(path, QString::fromUtf8(QJsonDocument(structure).toJson(QJsonDocument::Compact)));
}

// Throws away the unpacked files when the dialog is cancelled. At this point they exist only in
// the working folder, so no project is affected.
void sdiBases::importVekoCancel()
{
    MainHost *host = MainHost::instance();
    if (!host)
        return;
    usefulFunctions::removeFolder(QDir(host->projectDir(Str::importSuffix(), true)));
}

// The record's files on the card: gathered before the record is stored,
// checked against the record's folder or store (with the user's choice to
// replace), copied or uploaded with their thumbnails after the add or edit
// answer, and the failed ones listed. Also the single-file card.
#include "runtime/card/formmodal.h"

#include "core/clouddisk.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "model/omobject.h"
#include "runtime/card/carddialogs.h"
#include "runtime/controls/ctrlfile.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "ui_formmodal.h"
#include "widgets/panelprogress.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

namespace rules = recordFileRules;

namespace {
const int ownStore = 1;
const int cloudStore = 2;

bool samePath(const QString &a, const QString &b)
{
    // A path that does not exist has an empty canonical form, so a missing file equals nothing,
    // not even itself. Links and relative parts are resolved before the comparison.
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

// A new thumbnail beside the file; an older one goes first.
bool makeThumbnailOf(const QString &file, const QString &thumb, int quality)
{
    QFile::remove(thumb);
    return rules::makeThumbnail(file, thumb, quality);
}
} // namespace

// Does nothing for other kinds of storage, so cloud and cloudTimer are created together or not at
// all. Later code tests them for null before use, or runs only in a phase that needs the cloud.
void formModal::setupCloud()
{
    if (!mainWindow || mainWindow->fileStorage() != cloudStore)
        return;
    cloud = mainWindow->makeCloudDisk(this);
    if (!cloud)
        return;
    cloudTimer = new QTimer(this);
    cloudTimer->setSingleShot(true);
    connect(cloud, &CloudDisk::Finished, this, &formModal::yandexReady);
    connect(cloudTimer, &QTimer::timeout, this, &formModal::yandexTimeout);
}

void formModal::setBusyText(const QString &text)
{
    if (progressPanel) {
        progressPanel->SetLabelText(text);
        progressPanel->repaint();
    }
}

// One file, one record: the card is not shown.
void formModal::chooseFiles()
{
    const auto &choose = cardDialogs::current().chooseFile;
    const QString path = choose ? choose(mainWindow ? mainWindow->mainWidget() : nullptr,
                                         trText(QStringLiteral("Choose a file")),
                                         mainWindow ? mainWindow->lastFolder() : QString(),
                                         QStringLiteral("All files(*.*)"))
                                : QString();
    // A cancelled dialog gives an empty path, and without a field to hold the file name there is
    // nothing to store; both close the card as rejected.
    if (path.isEmpty() || singleFileFieldId == -1) {
        reject();
        return;
    }
    if (mainWindow)
        mainWindow->setLastFolder(QFileInfo(path).absolutePath());
    if (!changedFields.contains(singleFileFieldId))
        changedFields << singleFileFieldId;
    // prepareFiles takes the path from this list when saveReally gets to the files.
    chosenFiles = QStringList{path};
    saveReally();
}

// The first phase of a save.
void formModal::prepareFiles()
{
    // newFilePaths and uploadNames run in parallel: the name at index i belongs to the path at
    // index i. Whatever adds to or removes from one has to do the same to the other.
    newFilePaths.clear();
    uploadNames.clear();
    failedUploads.clear();
    for (int fid : qAsConst(changedFields)) {
        ctrlFile *file = fileControls.value(fid);
        // The same path chosen in two fields is gathered once; the second field also adds nothing
        // to replacedNames.
        if (!file || file->newPath.isEmpty() || newFilePaths.contains(file->newPath))
            continue;
        newFilePaths << file->newPath;
        uploadNames << QFileInfo(file->newPath).fileName();
        // The file the field held before is noted here, and cloudDeleteNext removes it from the
        // disk once the uploads are through.
        if (!file->originalName.isEmpty() && !replacedNames.contains(file->originalName))
            replacedNames << file->originalName;
    }
    filesPrepared = true;
    if (singleFileMode) {
        if (chosenFiles.isEmpty()) {
            endBusy();
            return;
        }
        // The path is taken out of the list, so a further call with nothing left stops at the
        // check above instead of storing the same file again.
        const QString path = chosenFiles.takeFirst();
        const QString name = QFileInfo(path).fileName();
        newFilePaths << path;
        uploadNames << name;
        recordValues.insert(singleFileFieldId, name);
    }
    // With no new files the file phase counts as finished before the save goes on.
    if (newFilePaths.isEmpty()) {
        filesDone = true;
        saveReally();
        return;
    }
    if (!needsExistenceCheck()) {
        saveReally();
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A check on the server or the cloud disk only starts here and its answer comes later through
    // CheckFilesExistReady, so the busy cursor covers no more than the call itself. The local
    // check runs to its end inside it, question to the user included.
    checkFilesExist();
    QApplication::restoreOverrideCursor();
}

// Only a stored record has a folder to clash with; a new record's files go
// into its own folder once the add answer names it. Kinds without a check
// store the record and list the files as failed.
bool formModal::needsExistenceCheck() const
{
    if (!mainWindow || mode != ModeEdit || recId < 0)
        return false;
    const int kind = mainWindow->fileStorage();
    return kind == ownStore || (kind == cloudStore && cloud);
}

// Three routes end in CheckFilesExistReady or its local equivalent: the server is asked for all
// names at once, a local store is looked at directly, and the cloud disk answers name by name.
// Each one calls replaceOrKeep and then saveReally. The caller has already made sure through
// needsExistenceCheck that mainWindow and the store are there.
void formModal::checkFilesExist()
{
    const int kind = mainWindow->fileStorage();
    if (kind == ownStore && !mainWindow->isLocal()) {
        // Set before the request goes out, because CheckFilesExistReady drops an answer that finds
        // the flag down.
        checkingFiles = true;
        mainWindow->CheckFiles(this, objId, recId, uploadNames);
        return;
    }
    if (kind == ownStore) {
        checkLocalFiles();
        return;
    }
    cloudExisting.clear();
    // One answer is expected for each name; yandexReady counts them down and ends the check at
    // zero.
    cloudPendingChecks = uploadNames.size();
    checkingFiles = true;
    setBusyText(trText(QStringLiteral("Checking files")));
    // One timer covers the whole check and is not restarted by single answers, so its time grows
    // with the number of names: three files get three times cloudTimeoutMs.
    cloudTimer->start(cloudTimeoutMs * std::max(1, int(uploadNames.size())));
    cloud->checkFiles(objId, recId, uploadNames);
}

void formModal::checkLocalFiles()
{
    const QString folder = rules::folderOf(mainWindow, objId, recId);
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    QStringList existing;
    for (int i = 0; i < newFilePaths.size(); ++i) {
        const QString target = rules::pathIn(folder, uploadNames.value(i));
        // The stored file itself chosen again is no clash.
        if (!target.isEmpty() && QFileInfo::exists(target) && !samePath(target, newFilePaths.at(i)))
            existing << uploadNames.at(i);
    }
    // The question comes before the save goes on, since it may take files out of the lists that
    // are stored later.
    replaceOrKeep(existing);
    saveReally();
}

// Yes keeps the clashing files to be replaced when they are stored; any other
// answer keeps the stored ones and stores the others.
void formModal::replaceOrKeep(const QStringList &existing)
{
    existingNames = existing;
    if (existingNames.isEmpty() || !mainWindow)
        return;
    QString lines = QStringLiteral("\n");
    for (const QString &name : qAsConst(existingNames))
        lines += QStringLiteral("- ") + name + QLatin1Char('\n');
    const int answer = mainWindow->askYesNo(trText(QStringLiteral("Confirmation")),
                                            trText(QStringLiteral("Files already exist: %1Replace?")).arg(lines), false);
    if (answer == QMessageBox::Yes)
        return;
    for (const QString &name : qAsConst(existingNames)) {
        // Name and path leave at the same index to keep the lists paired. With names a, b, c and b
        // declined, a and c remain with the first and third path.
        const int at = uploadNames.indexOf(name);
        if (at < 0)
            continue;
        uploadNames.removeAt(at);
        newFilePaths.removeAt(at);
    }
}

void formModal::CheckFilesExistReady(const QStringList &existFiles)
{
    // Only a check in progress takes an answer; a late or repeated one would otherwise ask the
    // user again and run saveReally a second time.
    if (!checkingFiles)
        return;
    checkingFiles = false;
    if (cloudTimer)
        cloudTimer->stop();
    QStringList existing;
    // The answer comes from outside, so only names that were asked about are kept, each once. An
    // empty result means no clash and no question.
    for (const QString &name : existFiles)
        if (rules::isSafeName(name) && uploadNames.contains(name) && !existing.contains(name))
            existing << name;
    replaceOrKeep(existing);
    saveReally();
}

void formModal::startFileUpload()
{
    setBusyText(trText(QStringLiteral("Uploading files")));
    uploadFiles();
}

// Handles each file by the kind of store. Local copies are finished inside the loop, while files
// for the server or the cloud disk are gathered in uploads and sent afterwards. One bad file goes
// to failedUploads and the rest carry on, so the save still reaches saveEnd.
void formModal::uploadFiles()
{
    const int kind = mainWindow->fileStorage();
    const bool remoteStore = kind == ownStore && !mainWindow->isLocal();
    const QString folder = rules::folderOf(mainWindow, objId, recId);
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    QStringList uploads;
    for (int i = 0; i < newFilePaths.size(); ++i) {
        const QString &path = newFilePaths.at(i);
        const QString name = uploadNames.value(i);
        // The file may have gone since it was chosen, so it is looked for again right before
        // storing.
        if (!QFileInfo::exists(path) || !rules::isSafeName(name)) {
            failedUploads << name;
        } else if (remoteStore) {
            uploads << QFileInfo(path).absoluteFilePath();
        } else if (kind == ownStore) {
            if (singleFileMode) {
                mainWindow->showProgress(true, false, false);
                mainWindow->setProgressText(trText(QStringLiteral("Uploading file %1")).arg(name));
            }
            if (!storeLocally(path, name, folder))
                failedUploads << name;
        } else if (kind == cloudStore && cloud) {
            // The result is not needed: false means that the chosen file is the record's own copy
            // already, which is neither uploaded nor listed as failed.
            prepareCloudCopy(path, name, folder, uploads);
        } else {
            failedUploads << name;
        }
    }
    // Nothing is left to wait for when the files were copied here or none qualified for sending,
    // so the save ends at once; otherwise UploadFileReady ends it.
    if ((kind == ownStore && !remoteStore) || uploads.isEmpty()) {
        filesDone = true;
        saveEnd();
        return;
    }
    // Raised before either kind of upload starts. Without a cloud account startCloudUpload reports
    // back before it returns, and UploadFileReady would ignore that with the flag down, leaving
    // the save without an end.
    uploadingFiles = true;
    if (remoteStore) {
        mainWindow->UploadFiles(this, objId, recId, uploads);
        return;
    }
    logDebug(QStringLiteral("fm:afts"));
    mainWindow->showProgress(true, false, false);
    mainWindow->setProgressText(trText(QStringLiteral("Uploading files")));
    startCloudUpload(uploads);
}

// The file's copy in the record's folder, with its thumbnail for an image.
bool formModal::storeLocally(const QString &path, const QString &name, const QString &folder)
{
    const QString target = rules::pathIn(folder, name);
    if (target.isEmpty())
        return false;
    // This has to come before the removal below, which would otherwise delete the very file that
    // is to be copied.
    if (samePath(path, target))
        return true;
    // Only a name the user agreed to replace, or a new one, reaches here.
    if (QFileInfo::exists(target)) {
        // QFile::copy does not overwrite, so the old file must go first, and on some systems a
        // read-only file cannot be removed until it is made writable.
        QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
        QFile::remove(target);
    }
    if (!QFile::copy(path, target))
        return false;
    // The copy takes over the permissions of its source; one made from a read-only file would be
    // hard to replace later.
    QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    // A thumbnail that cannot be made is only logged; the file itself counts as stored.
    if (rules::isImage(name.toLower(), rules::imageSuffixes())
        && !makeThumbnailOf(target, rules::pathIn(folder, rules::thumbnailName(name)), rules::localThumbnailQuality))
        logDebug(QStringLiteral("fm no thumbnail for %1").arg(name));
    return true;
}

// The cloud disk gets the file and its thumbnail; the record's folder keeps a copy.
bool formModal::prepareCloudCopy(const QString &path, const QString &name, const QString &folder,
                                 QStringList &uploads)
{
    const QString target = rules::pathIn(folder, name);
    if (!target.isEmpty() && samePath(path, target))
        return false;
    const QString thumb = rules::pathIn(folder, rules::thumbnailName(name));
    bool thumbMade = false;
    // The thumbnail is made from the chosen file and not from the copy, which does not exist yet
    // at this point.
    if (rules::isImage(name.toLower(), rules::imageSuffixes()) && !thumb.isEmpty()) {
        thumbMade = makeThumbnailOf(path, thumb, rules::cloudThumbnailQuality);
        if (!thumbMade)
            logDebug(QStringLiteral("fm no thumbnail for %1").arg(name));
    }
    if (!target.isEmpty()) {
        // The old copy is removed because QFile::copy refuses an existing target. The upload reads
        // the chosen file itself, so it does not depend on this copy succeeding.
        QFile::remove(target);
        QFile::copy(path, target);
    }
    uploads << QFileInfo(path).absoluteFilePath();
    // Only a thumbnail made just now is queued, right behind its file. An image thus takes two
    // places in the queue, and each is sent and judged separately.
    if (thumbMade)
        uploads << thumb;
    return true;
}

void formModal::startCloudUpload(const QStringList &paths)
{
    cloudUploaded.clear();
    cloudFailed.clear();
    // Without an account all paths are reported as failed through the usual end, so the save
    // finishes and can list them.
    if (!cloud || !cloud->hasAccount()) {
        cloudFailed = paths;
        cloudFinish();
        return;
    }
    cloudUploadQueue = paths;
    cloudUploadNext();
}

// Sends one file at a time. The answer to each PUT makes yandexReady call this again, until the
// queue is empty and the deletions begin. cloudCurrentUpload tells yandexReady which path the
// answer belongs to.
void formModal::cloudUploadNext()
{
    if (!cloudUploadQueue.isEmpty()) {
        cloudCurrentUpload = cloudUploadQueue.takeFirst();
        // The thumbnail name of an empty file name serves as the common beginning by which
        // thumbnails are recognised.
        const bool thumbnail = QFileInfo(cloudCurrentUpload).fileName().startsWith(rules::thumbnailName(QString()));
        // Restarted for each file, so the limit applies to one upload and not to the whole queue.
        cloudTimer->start(cloudTimeoutMs);
        cloud->putFile(objId, recId, cloudCurrentUpload, !thumbnail);
        return;
    }
    cloudDeleteNext();
}

// The earlier files of the changed fields go, unless a new file took the name.
void formModal::cloudDeleteNext()
{
    while (!replacedNames.isEmpty()) {
        const QString name = replacedNames.takeFirst();
        // Deleting comes after uploading, so a name that is in use again now stands for the new
        // file: when photo.jpg was replaced by another photo.jpg, a deletion would remove what was
        // just uploaded.
        if (uploadNames.contains(name) || !rules::isSafeName(name))
            continue;
        cloudCurrentDelete = name;
        cloudTimer->start(cloudTimeoutMs);
        cloud->deleteFile(objId, recId, name);
        // The loop is left after one request; the DELETE answer calls this method again for the
        // next name.
        return;
    }
    cloudFinish();
}

void formModal::cloudFinish()
{
    // The timer is stopped before the save goes on, so yandexTimeout cannot interrupt a save that
    // is already ending.
    stopCloud();
    UploadFileReady(cloudUploaded, cloudFailed);
}

// Late answers of the disk are dropped from here on.
void formModal::stopCloud()
{
    if (cloudTimer)
        cloudTimer->stop();
    if (cloud)
        cloud->setTimedOut();
    if (mainWindow)
        mainWindow->hideProgress();
    endBusy();
}

void formModal::yandexReady(int statusCode, const QString &verb, const QString &fileName)
{
    // An answer counts only when its verb fits the phase under way; after a timeout both flags are
    // down and whatever still arrives is ignored.
    if (verb == QLatin1String("PUT") && uploadingFiles) {
        cloudTimer->stop();
        // No HTTP answer at all is a failure too.
        if (statusCode > 299 || statusCode <= 0)
            cloudFailed << cloudCurrentUpload;
        else
            cloudUploaded << cloudCurrentUpload;
        // A failed file does not hold up the others; the queue goes on after either outcome.
        cloudUploadNext();
    } else if (verb == QLatin1String("PROPFIND") && checkingFiles) {
        // Failed answers are counted too, or the check would wait for its timeout. With three
        // names answered 207, 404 and 207, the count goes 3, 2, 1, 0 and two names are reported as
        // existing.
        --cloudPendingChecks;
        if (statusCode >= 200 && statusCode <= 299 && !fileName.isEmpty())
            cloudExisting << fileName;
        if (cloudPendingChecks <= 0)
            CheckFilesExistReady(cloudExisting);
    } else if (verb == QLatin1String("DELETE") && uploadingFiles) {
        // The status is not looked at: an old file that could not be deleted does not make the
        // save fail.
        cloudTimer->stop();
        cloudDeleteNext();
    }
}

// The cloud disk did not answer: the save stops and can be started again.
void formModal::yandexTimeout()
{
    stopCloud();
    // A check that did not end is made again by the next Save.
    if (checkingFiles)
        filesPrepared = false;
    checkingFiles = false;
    uploadingFiles = false;
    saving = false;
    if (mainWindow)
        mainWindow->messageBox(trText(QStringLiteral("Request timeout")), 0, this);
    ui->ctrl_Save->setEnabled(true);
}

void formModal::UploadFileReady(const QStringList &uploadedFiles, const QStringList &filesFailedToUpload)
{
    Q_UNUSED(uploadedFiles)
    if (!uploadingFiles)
        return;
    uploadingFiles = false;
    // The cloud route reports full paths while failedUploads holds names, so the folder is cut
    // off. A thumbnail that failed appears under its own name.
    for (const QString &path : filesFailedToUpload)
        failedUploads << QFileInfo(path).fileName();
    if (!singleFileMode)
        filesDone = true;
    saveEnd();
}

void formModal::fileOperationResult(const QByteArray &result)
{
    const QJsonObject answer = QJsonDocument::fromJson(result).object();
    if (answer.contains(QStringLiteral("error"))) {
        if (mainWindow)
            mainWindow->messageBox(answer.value(QStringLiteral("error")).toVariant().toString(), 0, this);
        return;
    }
    // Going through a variant accepts the number both as a JSON number and as text such as "2".
    const int code = answer.value(QStringLiteral("code")).toVariant().toInt();
    const int answerObjId = answer.value(QStringLiteral("objId")).toVariant().toInt();
    bool idOk = false;
    // The flag tells a missing or unreadable id from a real 0, since toInt gives 0 for both.
    const int answerRecId = answer.value(QStringLiteral("rid")).toVariant().toString().toInt(&idOk);
    if (answerObjId != objId || !idOk || answerRecId != recId)
        return;
    if (code == 2) {
        const QString exist = answer.value(QStringLiteral("exist")).toVariant().toString();
        // Names come joined by colons, and empty parts are skipped: "a.txt::b.txt" gives two
        // names, and an empty text gives none, which lets the save go on without a question.
        CheckFilesExistReady(exist.split(QLatin1Char(':'), Qt::SkipEmptyParts));
    } else if (code == 3) {
        const QString name = answer.value(QStringLiteral("fn")).toVariant().toString();
        if (rules::isSafeName(name) && uploadNames.contains(name))
            UploadFileReady(QStringList{name}, QStringList());
    }
}

// The object pane's side of the card's files: transfers through the host and
// the record's file value written once the host reports success.
#include "runtime/pane/formsdi.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "runtime/detail/areadetail.h"
#include "runtime/lists/arealist.h"
#include "runtime/recordfiles/recordfilerules.h"

#include <QFileInfo>

void formSdi::wireCardFiles()
{
    connect(detail, &areaDetail::DownloadFiles, this, [this](QStringList files, bool thumbs) {
        downloadFiles(files, thumbs, false);
    });
    connect(detail, &areaDetail::FileChanged, this, &formSdi::fileChanged);
    connect(detail, &areaDetail::RenameFile, this, &formSdi::renameFile);
    connect(detail, &areaDetail::DelFile, this, &formSdi::deleteFile);
    connect(detail, &areaDetail::YandexRename, this, &formSdi::renameFileYandex);
    connect(detail, &areaDetail::YandexDelete, this, &formSdi::deleteFileYandex);
}

void formSdi::downloadFiles(QStringList files, bool thumbs, bool forTemplate)
{
    if (!mainWindow)
        return;
    switch (mainWindow->fileStorage()) {
    case 1:
        mainWindow->downloadFile(this, files, thumbs, forTemplate);
        break;
    case 2:
        mainWindow->cloudDownloadFile(this, files, thumbs, forTemplate);
        break;
    default:
        break;
    }
}

void formSdi::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    // Downloads for documents continue with the documents.
    if (forTemplate)
        return;
    if (thumbs)
        detail->fillFiles();
    else
        detail->openFileReady();
}

void formSdi::startFileOperation(int recId, int fieldId, const QString &value)
{
    fileOperations.append({objId, recId, fieldId, value});
}

void formSdi::fileChanged(QString filePath, int recId)
{
    if (!mainWindow || !QFileInfo::exists(filePath))
        return;
    mainWindow->showProgress(true, false, false);
    mainWindow->setProgressText(trText(QStringLiteral("Updating file %1")).arg(QFileInfo(filePath).fileName()));
    const int kind = mainWindow->fileStorage();
    if (kind == 1 && !mainWindow->isLocal()) {
        startFileOperation(recId, -1, QString());
        mainWindow->UploadFiles(this, objId, recId, {filePath});
    } else if (kind == 2) {
        startFileOperation(recId, -1, QString());
        mainWindow->cloudPutFile(this, objId, recId, filePath);
    } else {
        // A local project's file already lies in its folder.
        mainWindow->hideProgress();
    }
}

void formSdi::renameFile(int fileFid, QString newName)
{
    if (!mainWindow)
        return;
    startFileOperation(currentRecId, fileFid, newName);
    if (mainWindow->isLocal()) {
        // The folder is the store: the new name holds at once.
        RenameDeleteFileReady(true);
        return;
    }
    const QString path =
        recordFileRules::pathIn(recordFileRules::folderOf(mainWindow, objId, currentRecId), newName);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        fileOperations.removeLast();
        return;
    }
    mainWindow->showProgress(true, false, false);
    mainWindow->setProgressText(trText(QStringLiteral("Updating file %1")).arg(newName));
    mainWindow->UploadFiles(this, objId, currentRecId, {path});
}

void formSdi::deleteFile(int fileFid, QString fileName)
{
    if (!mainWindow)
        return;
    startFileOperation(currentRecId, fileFid, QString());
    mainWindow->DelFile(this, objId, currentRecId, fileName);
}

void formSdi::renameFileYandex(int obj, int recId, QString fileName, QString newName)
{
    if (!mainWindow)
        return;
    startFileOperation(recId, detail->activeFileField(), newName);
    mainWindow->cloudMoveFile(this, obj, recId, fileName, newName);
}

void formSdi::deleteFileYandex(int obj, int recId, QString fileName)
{
    if (!mainWindow)
        return;
    startFileOperation(recId, detail->activeFileField(), QString());
    mainWindow->cloudDeleteFile(this, obj, recId, fileName);
}

void formSdi::RenameDeleteFileReady(bool ok)
{
    logLine(QStringLiteral("fSdi::RenameDeleteFileReady"));
    if (fileOperations.isEmpty())
        return;
    const fileOperation done = fileOperations.takeFirst();
    if (!ok || done.fieldId < 0 || !mainWindow)
        return;
    const QString item = Str::fmtPair().arg(Str::sepPair(), QString::number(done.fieldId), done.value);
    // The row text names the record in the journal; another record's row is not at hand.
    const QString rowText = done.recId == currentRecId ? listArea->currentRowText() : QString();
    const QStringList parts{QString::number(done.objId), table, item, QString(), rowText,
                            QString::number(done.recId)};
    emit RequestData(Enums::RC_EditRecord, parts.join(Str::sepParts()).toUtf8());
}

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
    if (mainWindow)
        recordFileOps::download(mainWindow, this, files, thumbs, forTemplate);
}

void formSdi::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    if (forTemplate) {
        // The record files of a document: it goes on. A batch that ends
        // after its document raises no overlay that nothing would hide.
        if (!documents || !documents->busy())
            return;
        if (mainWindow)
            mainWindow->showProgress(true, false, false);
        continueDocument();
        return;
    }
    if (thumbs)
        detail->fillFiles();
    else
        detail->openFileReady();
}

void formSdi::startFileOperation(int recId, int fieldId, const QString &value)
{
    fileOperations.start(objId, recId, fieldId, value);
}

void formSdi::fileChanged(QString filePath, int recId)
{
    fileOperations.uploadChanged(mainWindow, this, objId, recId, filePath);
}

void formSdi::renameFile(int fileFid, QString newName)
{
    fileOperations.uploadRenamed(mainWindow, this, objId, currentRecId, fileFid, newName);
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
    recordFileOps::op done;
    if (!fileOperations.finish(ok, &done) || !mainWindow)
        return;
    // The row text names the record in the journal; another record's row is not at hand.
    const QString rowText = done.recId == currentRecId ? listArea->currentRowText() : QString();
    emit RequestData(Enums::RC_EditRecord, recordFileOps::editPayload(done, table, rowText));
}

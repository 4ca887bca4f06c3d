// The link form view's record files: the card's and the sub-lists' downloads
// handed back to the widget that asked, a changed file uploaded, renames and
// deletions in the store, and the file field's new value written once the
// store has done them.
#include "runtime/views/viewformlink.h"

#include "core/mainhost.h"
#include "model/omobject.h"
#include "runtime/detail/avdetail.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/sublists/avsublist.h"
#include "runtime/sublists/sublistsection.h"

void viewFormLink::wireDetailFiles()
{
    connect(detail, &avDetail::FileChanged, this, &viewFormLink::fileChanged);
    connect(detail, &avDetail::RenameFile, this, &viewFormLink::renameFile);
    connect(detail, &avDetail::DelFile, this, &viewFormLink::deleteFile);
    connect(detail, &avDetail::YandexRename, this,
            [this](int objId, int rId, const QString &fileName, const QString &newName) {
                renameFileYandex(objId, rId, detail->currentFileField(), fileName, newName);
            });
    connect(detail, &avDetail::YandexDelete, this, [this](int objId, int rId, const QString &fileName) {
        deleteFileYandex(objId, rId, detail->currentFileField(), fileName);
    });
}

void viewFormLink::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    logLine(QStringLiteral("vfl::DownloadFilesReady %1").arg(thumbs ? 1 : 0));
    if (forTemplate) {
        // The document goes on with its engine.
        logLine(QStringLiteral("vfl:DFR"));
        mw->showProgress(false, false, false);
        if (documents)
            documents->startFileDownloads();
        return;
    }
    QObject *requester = fileRequester.data();
    if (requester && !cardDownloadReady(detail, thumbs))
        sublistSection::routeDownload(requester, thumbs);
}

void viewFormLink::fileChangedSub(QString filePath)
{
    Q_UNUSED(filePath)
}

void viewFormLink::renameFileSub(int subObjId, int subRecId, int fileFid, QString fileName)
{
    fileOps.uploadRenamed(mw, this, subObjId, subRecId, fileFid, fileName);
}

void viewFormLink::deleteFileSub(int subObjId, int subRecId, int fileFid, QString fileName)
{
    fileOps.deleteStored(mw, this, subObjId, subRecId, fileFid, fileName);
}

void viewFormLink::renameFileYandex(int objId, int rId, int fileFid, QString fileName, QString newName)
{
    fileOps.start(objId, rId, fileFid, newName);
    mw->cloudMoveFile(this, objId, rId, fileName, newName);
}

void viewFormLink::deleteFileYandex(int subObjId, int subRecId, int fileFid, QString fileName)
{
    fileOps.start(subObjId, subRecId, fileFid, QString());
    mw->cloudDeleteFile(this, subObjId, subRecId, fileName);
}

void viewFormLink::RenameDeleteFileReady(bool ok)
{
    recordFileOps::op done;
    const omObject *object = finishFileOp(ok, &done);
    if (!object)
        return;
    // The row naming the record in the journal: the list's for the main
    // record, the sub-list's for one of its rows.
    QString rowText;
    if (done.objId == mainObjId && done.recId == recId) {
        rowText = list->currentRowText();
    } else if (avSublist *sublist = sublistOf(done.objId)) {
        if (sublist->currentRecId == done.recId)
            rowText = sublist->currentRowText();
    }
    emit RequestData(Enums::RC_EditRecord, recordFileOps::editPayload(done, object->tableName(), rowText));
}

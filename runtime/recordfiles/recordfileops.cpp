#include "runtime/recordfiles/recordfileops.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "runtime/recordfiles/recordfilerules.h"
#include "widgets/requesterwindow.h"

#include <QFileInfo>
#include <QStringList>

void recordFileOps::start(int objId, int recId, int fieldId, const QString &value)
{
    pending.append({objId, recId, fieldId, value});
}

void recordFileOps::dropLast()
{
    if (!pending.isEmpty())
        pending.removeLast();
}

bool recordFileOps::finish(bool ok, op *done)
{
    if (pending.isEmpty())
        return false;
    const op first = pending.takeFirst();
    if (!ok || first.fieldId < 0)
        return false;
    *done = first;
    return true;
}

void recordFileOps::download(MainHost *host, QObject *requester, const QStringList &files, bool thumbs,
                             bool forTemplate)
{
    switch (host->fileStorage()) {
    case 1:
        host->downloadFile(requester, files, thumbs, forTemplate);
        break;
    case 2:
        host->cloudDownloadFile(requester, files, thumbs, forTemplate);
        break;
    default:
        break;
    }
}

QByteArray recordFileOps::editPayload(const op &done, const QString &table, const QString &rowText)
{
    const QString item = Str::fmtPair().arg(Str::sepPair(), QString::number(done.fieldId), done.value);
    return QStringList{QString::number(done.objId), table, item, QString(), rowText, QString::number(done.recId)}
        .join(Str::sepParts())
        .toUtf8();
}

void recordFileOps::uploadChanged(MainHost *host, QObject *requester, int objId, int recId, const QString &path)
{
    if (!host || !QFileInfo::exists(path))
        return;
    host->showProgress(true, false, false);
    host->setProgressText(trText(QStringLiteral("Updating file %1")).arg(QFileInfo(path).fileName()));
    const int kind = host->fileStorage();
    if (kind == 1 && !host->isLocal()) {
        start(objId, recId, -1, QString());
        host->UploadFiles(requester, objId, recId, {path});
    } else if (kind == 2) {
        start(objId, recId, -1, QString());
        host->cloudPutFile(requester, objId, recId, path);
    } else {
        // A local project's file already lies in its folder.
        host->hideProgress();
    }
}

void recordFileOps::uploadRenamed(MainHost *host, QObject *requester, int objId, int recId, int fieldId,
                                  const QString &newName)
{
    if (!host)
        return;
    start(objId, recId, fieldId, newName);
    if (host->isLocal()) {
        // The folder is the store: the new name holds at once.
        if (RequesterWindow *window = requesterWindow(requester))
            window->RenameDeleteFileReady(true);
        return;
    }
    const QString path = recordFileRules::pathIn(recordFileRules::folderOf(host, objId, recId), newName);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        dropLast();
        return;
    }
    host->showProgress(true, false, false);
    host->setProgressText(trText(QStringLiteral("Updating file %1")).arg(newName));
    host->UploadFiles(requester, objId, recId, {path});
}

void recordFileOps::deleteStored(MainHost *host, QObject *requester, int objId, int recId, int fieldId,
                                 const QString &fileName)
{
    if (!host)
        return;
    start(objId, recId, fieldId, QString());
    if (host->isInternetConnection())
        host->DelFile(requester, objId, recId, fileName);
    else if (RequesterWindow *window = requesterWindow(requester))
        window->RenameDeleteFileReady(true);
}

void recordDeletion::start(int object, int recId)
{
    objId = object;
    recIds = QStringList{QString::number(recId)};
}

recordDeletion recordDeletion::take()
{
    recordDeletion taken = *this;
    *this = recordDeletion();
    return taken;
}

void recordDeletion::trash(MainHost *host, QWidget *parent) const
{
    if (objId != -1 && !recIds.isEmpty())
        recordFileRules::trashRecordFolders(host, objId, recIds, parent);
}

#include "tests/support/gui/tapwindow.h"

TapWindow::TapWindow(const QString &kind, int id, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("%1_%2").arg(kind).arg(id));
}

void TapWindow::request(Enums::RCode code, const QByteArray &data, bool wait)
{
    requests.append({code, data, wait});
    if (wait)
        emit RequestData(code, data);
    else
        emit RequestData(code, data, false);
}

void TapWindow::requestWithFlag(Enums::RCode code, const QByteArray &data, bool wait)
{
    requests.append({code, data, wait});
    emit RequestData(code, data, wait);
}

void TapWindow::HandleAnswer(int code, const QByteArray &data)
{
    const QPair<QObject *, int> route = routing ? routing() : qMakePair<QObject *, int>(nullptr, 0);
    answers.append({code, data, route.first, route.second});
    calls.append(QStringLiteral("HandleAnswer %1").arg(code));
}

void TapWindow::UploadFileReady(const QStringList &uploaded, const QStringList &refused)
{
    calls.append(QStringLiteral("UploadFileReady %1|%2").arg(uploaded.join(QLatin1Char(',')),
                                                             refused.join(QLatin1Char(','))));
}

void TapWindow::CheckFilesExistReady(const QStringList &existing)
{
    calls.append(QStringLiteral("CheckFilesExistReady %1").arg(existing.join(QLatin1Char(','))));
}

void TapWindow::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    calls.append(QStringLiteral("DownloadFilesReady %1 %2").arg(int(thumbs)).arg(int(forTemplate)));
}

void TapWindow::RenameDeleteFileReady()
{
    calls.append(QStringLiteral("RenameDeleteFileReady"));
}

void TapWindow::resourcesLoaded()
{
    calls.append(QStringLiteral("resourcesLoaded"));
}

void TapWindow::startFileDownloads()
{
    calls.append(QStringLiteral("startFileDownloads"));
}

void TapWindow::AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel)
{
    calls.append(QStringLiteral("AfterAddEdit %1 %2 %3").arg(int(afterAddMain)).arg(modalObjId).arg(rIdToSel));
}

void TapWindow::AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int subRecId)
{
    calls.append(QStringLiteral("AfterAddEdit %1 %2 %3 %4")
                     .arg(int(afterAddMain))
                     .arg(modalObjId)
                     .arg(rIdToSel)
                     .arg(subRecId));
}

void TapWindow::LoadData(int rIdToSel, bool warnOnNavFail)
{
    calls.append(QStringLiteral("LoadData %1 %2").arg(rIdToSel).arg(int(warnOnNavFail)));
}

void TapWindow::Clear()
{
    calls.append(QStringLiteral("Clear"));
}

void TapWindow::cancelModal(int objId, int recId)
{
    calls.append(QStringLiteral("cancelModal %1 %2").arg(objId).arg(recId));
}

#pragma once

#include <QByteArray>
#include <QStringList>

class QObject;

// A window that asks for data. The main window hands it the answer to its
// request and the end of the file transfers it started; a window overrides
// what it takes part in.
class RequesterWindow
{
public:
    virtual ~RequesterWindow() = default;

    virtual void HandleAnswer(int code, const QByteArray &data) = 0;
    // The request ended without an answer: an error answer or a time-out.
    virtual void requestFailed() {}

    virtual void UploadFileReady(const QStringList &uploaded, const QStringList &refused)
    {
        Q_UNUSED(uploaded)
        Q_UNUSED(refused)
    }
    virtual void CheckFilesExistReady(const QStringList &existing) { Q_UNUSED(existing) }
    virtual void DownloadFilesReady(bool thumbs, bool forTemplate)
    {
        Q_UNUSED(thumbs)
        Q_UNUSED(forTemplate)
    }
    virtual void RenameDeleteFileReady(bool ok) { Q_UNUSED(ok) }
    virtual void resourcesLoaded() {}
    virtual void startFileDownloads() {}
};

// The requester behind an object, or null when it is none.
RequesterWindow *requesterWindow(QObject *object);

#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class TestFormHost;
class avDetail;
class avSublistEqual;

// The file road of an equal-link list or of the detail card as the link form
// view runs it: their DownloadFiles go to the host's file store (the own
// store or the cloud disk, by the host's storage kind) with this object as
// the requester, and a finished download goes back to the list's fillFiles
// or openFileReady, or to the card's refreshThumbnails or OpenFileReady.
class EqualFileRoad : public QObject
{
    Q_OBJECT
public:
    EqualFileRoad(TestFormHost &host, avSublistEqual &list);
    EqualFileRoad(TestFormHost &host, avDetail &card);

    QList<QPair<QStringList, bool>> asked; // every DownloadFiles: the list and thumbs

public slots:
    void DownloadFilesReady(bool thumbs, bool forTemplate);

private:
    void download(const QStringList &files, bool thumbs);

    TestFormHost &host;
    std::function<void(bool thumbs)> ready;
};

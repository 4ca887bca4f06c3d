#pragma once

#include <QObject>
#include <QStringList>

class TestFormHost;
class avSublistEqual;

// The file road of an equal-link list as the link form view runs it: the
// list's DownloadFiles go to the host's file store (the own store or the
// cloud disk, by the host's storage kind) with this object as the requester,
// and a finished download goes back to the list's fillFiles or openFileReady.
class EqualFileRoad : public QObject
{
    Q_OBJECT
public:
    EqualFileRoad(TestFormHost &host, avSublistEqual &list);

    QList<QPair<QStringList, bool>> asked; // every DownloadFiles: the list and thumbs

public slots:
    void DownloadFilesReady(bool thumbs, bool forTemplate);

private:
    TestFormHost &host;
    avSublistEqual &list;
};

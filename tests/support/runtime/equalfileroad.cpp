/*
 * Carries download requests from a list or a card to the test host and passes the finished
 * download back through a callback picked by the constructor. Each request is noted in asked
 * before it is sent on.
 */
#include "tests/support/runtime/equalfileroad.h"

#include "runtime/detail/avdetail.h"
#include "runtime/sublists/avsublistequal.h"
#include "runtime/sublists/sublistsection.h"
#include "tests/support/runtime/testformhost.h"

EqualFileRoad::EqualFileRoad(TestFormHost &h, avSublistEqual &list) : host(h)
{
    connect(&list, &avSublistEqual::DownloadFiles, this, &EqualFileRoad::download);
    // The callback holds a reference, so the list must still exist when DownloadFilesReady
    // arrives.
    ready = [&list](bool thumbs) { sublistSection::routeDownload(&list, thumbs); };
}

EqualFileRoad::EqualFileRoad(TestFormHost &h, avDetail &card) : host(h)
{
    connect(&card, &avDetail::DownloadFiles, this, &EqualFileRoad::download);
    ready = [&card](bool thumbs) {
        if (thumbs)
            card.refreshThumbnails();
        else
            card.OpenFileReady();
    };
}

void EqualFileRoad::download(const QStringList &files, bool thumbs)
{
    asked << qMakePair(files, thumbs);
    // Kind 2 selects the cloud disk; every other kind goes to the own store.
    if (host.fileStorage() == 2)
        host.cloudDownloadFile(this, files, thumbs, false);
    else
        host.downloadFile(this, files, thumbs, false);
}

void EqualFileRoad::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    Q_UNUSED(forTemplate)
    ready(thumbs);
}

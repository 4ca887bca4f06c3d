#include "tests/support/runtime/equalfileroad.h"

#include "runtime/sublists/avsublistequal.h"
#include "runtime/sublists/sublistsection.h"
#include "tests/support/runtime/testformhost.h"

EqualFileRoad::EqualFileRoad(TestFormHost &h, avSublistEqual &l) : host(h), list(l)
{
    connect(&list, &avSublistEqual::DownloadFiles, this, [this](const QStringList &files, bool thumbs) {
        asked << qMakePair(files, thumbs);
        if (host.fileStorage() == 2)
            host.cloudDownloadFile(this, files, thumbs, false);
        else
            host.downloadFile(this, files, thumbs, false);
    });
}

void EqualFileRoad::DownloadFilesReady(bool thumbs, bool forTemplate)
{
    Q_UNUSED(forTemplate)
    sublistSection::routeDownload(&list, thumbs);
}
